#!/usr/bin/python3
"""The steps whose work once grew with the square of a drawing, each on two
drawings ten times apart, timed with krv_reinforcement_bench (open, audit,
draw model space to SVG, save as DXF and in the binary format; each drawing
opened from both formats):
  - the reinforcement sample copied 100 and 1,000 times side by side
    (krv_make_reinforcement --copies), every copy with the sample's labels:
    a set-of-bars view's pointer finds the single bars of its position in
    every copy, and its cut marks are sought among them when it is drawn
    (model space to SVG, and the saves with proxy graphics);
  - one level-mark chain of 10,000 and 100,000 marks
    (krv_make_levelmark_chain): the audit checks each mark against its
    chain.
Every step grows linearly: the larger drawing's time at most 12 times the
smaller one's for ten times the objects; each growth says whether it meets
that. The machine may be busy with other work: every drawing is run --runs
times in turn and the medians taken.

    /usr/bin/python3 bench/growth-figures.py --build BUILD [--runs N] [FOLDER]
"""
import re
import subprocess
import sys

from stepfigures import FORMATS, Figures, command_line, made, print_steps

COPIES = [100, 1000]
MARKS = [10000, 100000]


def copied_sample(build, folder, copies):
    """The sample copied `copies` times (unless it is there and newer than
    the maker): its name and its count of reinforcement objects."""
    name = f"reinforcement-copies-{copies}"
    maker = build / "bin" / "krv_make_reinforcement"
    count = folder / f"{name}.count"
    if not made(maker, [folder / (name + ext) for ext in FORMATS.values()] + [count]):
        done = subprocess.run([str(maker), "--copies", str(copies), "--name", name, str(folder)], check=True,
                              capture_output=True, text=True)
        found = re.search(r": (\d+) reinforcement objects", done.stdout)
        if not found:
            sys.exit(f"growth-figures: the maker did not say how many objects it made: {done.stdout}")
        count.write_text(found.group(1))
    return name, int(count.read_text())


def chain(build, folder, marks):
    """The drawing of one chain of `marks` marks (unless it is there and
    newer than the maker): its name and its count of objects."""
    name = f"levelmark-chain-{marks}"
    maker = build / "bench" / "krv_make_levelmark_chain"
    if not made(maker, [folder / (name + ext) for ext in FORMATS.values()]):
        subprocess.run([str(maker), str(marks), str(folder / name)], check=True, capture_output=True)
    return name, marks + 1


args, folder, out, _ = command_line()
for what, sizes, make, module in [("reinforcement sample copied", COPIES, copied_sample, None),
                                  ("one level-mark chain", MARKS, chain, "tekoral201_x64.dbx")]:
    figures, counts = Figures(), {}
    for size in sizes:
        name, counts[size] = make(args.build, folder, size)
        drawings = {fmt: {"build": args.build, "path": folder / (name + ext), "out": out} for fmt, ext in FORMATS.items()}
        figures.measure(size, drawings, args.runs, module, who="growth-figures")
    print_steps(figures, what, sizes, counts, args.runs, mark=True)
