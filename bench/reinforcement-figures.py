#!/usr/bin/python3
"""The reinforcement module's drawings at building size: makes them with
krv_make_reinforcement (10,000 and 100,000 reinforcement objects by default),
times each step of cadhost on them with krv_reinforcement_bench (open, audit,
draw model space to SVG, save as DXF and in the binary format; each drawing
opened from both formats) and prints the figures and their ratios to the
targets:
  - every step grows linearly: the largest drawing's time at most 12 times
    the smallest's for ten times the objects;
  - a reinforcement object costs at most 10 times a standard polyline to read
    and to write (the polyline's cost from krv_drawing_bench's JSON, --ours);
  - reading peaks at under 3 KB per object;
  - a reinforcement object read from DXF costs at most 6 polylines, also
    with a polyline file read (krv_drawing_bench's reading benchmark, a
    process of its own) after each opening of the largest drawing from DXF.
The machine may be busy with other work: every drawing is run --runs times in
turn and the medians taken.

    /usr/bin/python3 bench/reinforcement-figures.py --build BUILD [--ours BENCH.json]
        [--runs N] [--sizes 10000,100000] [FOLDER]
"""
import json
import pathlib
import re
import statistics
import subprocess
import sys

from stepfigures import FORMATS, Figures, command_line, drawing_bench_read, met, print_steps

def make(build, folder, objects):
    """Makes the drawing of about `objects` reinforcement objects (unless it is
    there and newer than the maker); answers its name and its count."""
    name = f"reinforcement-{objects}"
    maker = build / "bin" / "krv_make_reinforcement"
    count_file = folder / f"{name}.count"
    files = [folder / (name + ext) for ext in [".dxf", ".krvdwg", ".count"]]
    if all(f.is_file() and f.stat().st_mtime > maker.stat().st_mtime for f in files):
        return name, int(count_file.read_text())
    done = subprocess.run([str(maker), "--objects", str(objects), "--name", name, str(folder)],
                          check=True, capture_output=True, text=True)
    match = re.search(r": (\d+) reinforcement objects", done.stdout)
    if not match:
        sys.exit(f"reinforcement-figures: the maker did not say how many objects it made: {done.stdout}")
    count_file.write_text(match.group(1))
    return name, int(match.group(1))


def polyline_costs(path):
    """Microseconds per polyline of krv_drawing_bench (medians), by
    (read|write, dxf|binary)."""
    if not path or not path.is_file():
        return {}
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    rates = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred") or b.get("run_type") == "aggregate" or not b.get("entities/s"):
            continue
        match = re.fullmatch(r"BM_(Read|Write)/polylines_(dxf|binary)", b["name"])
        if match:
            rates.setdefault((match.group(1).lower(), match.group(2)), []).append(b["entities/s"])
    return {key: 1e6 / statistics.median(r) for key, r in rates.items()}


args, folder, out, sizes = command_line(lambda parser: parser.add_argument("--ours", type=pathlib.Path, help="JSON output of krv_drawing_bench (for the polyline's cost)"))

figures, counts = Figures(), {}
# A polyline read right after each opening of the largest drawing from DXF,
# so that each pair of times was taken on the machine as it was then.
polylines_in_turns = []
def polyline_after(fmt):
    if fmt == "dxf":
        polylines_in_turns.append(drawing_bench_read(args.build, "polylines_dxf", "reinforcement-figures"))
for size in sizes:
    name, counts[size] = make(args.build, folder, size)
    drawings = {fmt: {"build": args.build, "path": folder / (name + ext), "out": out} for fmt, ext in FORMATS.items()}
    figures.measure(size, drawings, args.runs, who="reinforcement-figures",
                    after=polyline_after if size == sizes[-1] else None)
ms, peak = figures.ms, figures.peak
large = sizes[-1]
print_steps(figures, "reinforcement drawings", sizes, counts, args.runs)
costs = polyline_costs(args.ours)
for way in ["read", "write"]:
    for fmt in FORMATS:
        key = (way, fmt)
        ours = ms(large, "open", fmt) if way == "read" else ms(large, f"save {fmt}")
        per_object = ours * 1000.0 / counts[large]
        if key in costs:
            ratio = per_object / costs[key]
            print(f"  {way} {fmt:<6} a reinforcement object / a polyline: {ratio:6.2f}  (at most 10; "
                  f"{per_object:.2f} us / {costs[key]:.2f} us)" + (f" {met(ratio <= 10)}" if way == "write" else ""))
for fmt in FORMATS:
    kb = peak(large, "open", fmt) * 1024.0 / counts[large]
    print(f"  peak memory reading {fmt:<6} per object, KB           : {kb:6.2f}  (under 3)")
# Building size: proxy graphics at a small cost, custom objects drawn
# quickly, read with little memory.
for fmt in FORMATS:
    ratio = ms(large, f'save {fmt}') / ms(large, f'save {fmt} plain')
    print(f"  save {fmt:<6} with proxy graphics / without          : {ratio:6.2f}  (at most 2) {met(ratio <= 2)}")
print(f"  draw svg per object, us                          : {ms(large, 'svg') * 1000.0 / counts[large]:6.2f}  "
      "(at most 20)")
print(f"  peak memory drawing svg per object, KB           : {peak(large, 'svg') * 1024.0 / counts[large]:6.2f}  "
      "(at most 2)")
print(f"  peak memory reading dxf per object, KB           : "
      f"{peak(large, 'open', 'dxf') * 1024.0 / counts[large]:6.2f}  (at most 2)")
if ("read", "dxf") in costs:
    print(f"  read dxf a reinforcement object / a polyline     : "
          f"{ms(large, 'open', 'dxf') * 1000.0 / counts[large] / costs[('read', 'dxf')]:6.2f}  (at most 6)")
pairs = list(zip(figures.each(large, "open", "dxf"), polylines_in_turns))
if pairs:
    ratio = statistics.median(opened * 1000.0 / counts[large] / polyline for opened, polyline in pairs)
    print(f"  read dxf a reinforcement object / a polyline, read in turns ({len(pairs)}): {ratio:6.2f}  (at most 6) "
          f"{'met' if ratio <= 6 else 'NOT MET'}")
    print("    (in turns, us a reinforcement object / a polyline: " +
          ", ".join(f"{o * 1000.0 / counts[large]:.2f}/{p:.2f}" for o, p in pairs) + ")")
