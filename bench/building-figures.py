#!/usr/bin/python3
"""The building drawing at building size: makes it with krv_make_building
(as many bays as give 10,000 and 100,000 objects by default; an object is
one of a module's classes, as `cadhost --list` counts them), saves its DXF
copy with cadhost, times each step of cadhost on both with
krv_reinforcement_bench and every module loaded through the object-enabler
loader (open, audit, draw model space to SVG, save as DXF and in the binary
format; each drawing opened from both formats) and prints the figures and
their growth beside the reinforcement drawings':
  - every step grows linearly: each drawing's time at most 12 times the
    next smaller one's for ten times the objects;
  - drawing model space to SVG costs at most 20 us an object;
  - reading costs at most 12 us an object in either format, and the binary
    format reads at least as fast as DXF (the medians of both).
The DXF copy keeps only the host part of the records that live in the binary
format alone, as any DXF copy of such a drawing does.
The machine may be busy with other work: every drawing is run --runs times in
turn and the medians taken.

    /usr/bin/python3 bench/building-figures.py --build BUILD [--runs N]
        [--sizes 10000,100000] [FOLDER]
"""
import math
import pathlib
import subprocess
import sys

from stepfigures import FORMATS, Figures, command_line, met, print_steps

LOADER = "krv_oe_loader201_x64.dbx"


def cadhost(build, *args):
    done = subprocess.run([str(build / "bin" / "cadhost"), "--load", LOADER, *args], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"building-figures: cadhost {' '.join(args)}: {done.stderr.strip()}")
    return done.stdout


def count_objects(build, drawing):
    """The objects of the modules' classes in a drawing: the counts of its
    class table, but the host's own classes."""
    total = 0
    for line in cadhost(build, "--list", str(drawing)).splitlines()[1:]:
        if line.startswith("# "):
            break
        fields = line.split("\t")
        if len(fields) == 4 and fields[3].isdigit() and not fields[0].startswith("AcDb"):
            total += int(fields[3])
    return total


def make(build, folder, bays):
    """The drawing of `bays` bays and its DXF copy (unless they are there and
    newer than the maker); answers its folder and its count of objects."""
    maker = build / "bin" / "krv_make_building"
    place = folder / f"building-{bays}"
    files = [place / "building.krvdwg", place / "building.dxf", place / "count"]
    if all(f.is_file() and f.stat().st_mtime > maker.stat().st_mtime for f in files):
        return place, int(files[2].read_text())
    place.mkdir(parents=True, exist_ok=True)
    subprocess.run([str(maker), str(place), "--bays", str(bays)], check=True)
    cadhost(build, "--save", str(files[1]), str(files[0]))
    count = count_objects(build, files[0])
    files[2].write_text(str(count))
    return place, count


args, folder, out, sizes = command_line()

# The objects of one bay and of the frame around the bays, from the
# drawings of one and two bays.
one = make(args.build, folder, 1)[1]
per_bay = max(1, make(args.build, folder, 2)[1] - one)
frame = one - per_bay
figures, counts = Figures(), {}
for size in sizes:
    place, counts[size] = make(args.build, folder, max(1, math.ceil((size - frame) / per_bay)))
    drawings = {fmt: {"build": args.build, "path": place / ("building" + ext), "out": out} for fmt, ext in FORMATS.items()}
    figures.measure(size, drawings, args.runs, LOADER, who="building-figures")
print_steps(figures, f"building drawings ({per_bay} objects a bay)", sizes, counts, args.runs, mark=True)
large = sizes[-1]
per_object = lambda step, fmt=None: figures.ms(large, step, fmt) * 1000.0 / counts[large]
print(f"  draw svg per object, us                          : {per_object('svg'):6.2f}  (at most 20) "
      f"{met(per_object('svg') <= 20)}")
for fmt in FORMATS:
    print(f"  read {fmt:<6} per object, us                      : {per_object('open', fmt):6.2f}  (at most 12) "
          f"{met(per_object('open', fmt) <= 12)}")
ratio = figures.ms(large, "open", "binary") / figures.ms(large, "open", "dxf")
print(f"  read binary / read dxf                           : {ratio:6.2f}  (at most 0.8) {met(ratio <= 0.8)}")
