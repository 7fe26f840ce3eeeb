#!/usr/bin/python3
"""Lookups that once grew with the square of what they look through, each at
two sizes ten apart:
  - one axis grid of 10,000 and 100,000 axes (krv_make_axis_grid), timed
    with krv_reinforcement_bench (open, audit, draw model space to SVG, save
    as DXF and in the binary format; each drawing opened from both formats):
    each axis asks, while the grid is drawn and saved, which family it is of;
  - the host's demand-load lookup for a drawing naming 1,000 and 10,000
    applications, each with an entry in a registry of as many entries
    (krv_demandload_bench);
  - the lookups by name a reading makes for every object, for 80,000 and
    800,000 objects each naming its own (krv_lookup_bench): the stage of
    construction of barmarks, the symbol block of level marks, the mesh
    type of meshes (entered into the steel-list catalogue);
  - cadhost --list on a file of 20 MB and 200 MB of null bytes, one line
    without a line feed (as a crash can leave a file), read until it is
    refused;
  - one timber hatch of 12 and 120 edges each reaching a vertex a billion
    units away (krv_make_far_hatch), timed as the grid: every edge meets
    every ring the ring cap leaves, until the meetings reach their bound.
Every step grows linearly: the larger size's time at most 12 times the
smaller one's; each growth says whether it meets that. The machine may be
busy with other work: every size is run --runs times in turn and the medians
taken.

    /usr/bin/python3 bench/scale-figures.py --build BUILD [--runs N] [FOLDER]
"""
import json
import statistics
import subprocess
import sys
import time

from stepfigures import FORMATS, Figures, command_line, made, met, print_steps

AXES = [10000, 100000]
APPLICATIONS = [1000, 10000]
NAMED = [80000, 800000]
NULL_MB = [20, 200]
FAR_EDGES = [12, 120]


def grid(build, folder, axes):
    """The drawing of one grid of `axes` axes (unless it is there and newer
    than the maker): its name."""
    name = f"axis-grid-{axes}"
    maker = build / "bench" / "krv_make_axis_grid"
    if not made(maker, [folder / (name + ext) for ext in FORMATS.values()]):
        subprocess.run([str(maker), str(axes), str(folder / name)], check=True, capture_output=True)
    return name


def far_hatch(build, folder, edges):
    """The drawing of one timber hatch of `edges` far edges (unless it is
    there and newer than the maker): its name."""
    name = f"far-hatch-{edges}"
    maker = build / "bench" / "krv_make_far_hatch"
    if not made(maker, [folder / (name + ext) for ext in FORMATS.values()]):
        subprocess.run([str(maker), str(edges), str(folder / name)], check=True, capture_output=True)
    return name


def lookup_ms(build, applications):
    done = subprocess.run([str(build / "bench" / "krv_demandload_bench"), str(applications)], capture_output=True,
                          text=True)
    if done.returncode != 0:
        sys.exit(f"scale-figures: krv_demandload_bench {applications}: {done.stderr.strip()}")
    return json.loads(done.stdout)["ms"]


def named_ms(build, lookup, items):
    done = subprocess.run([str(build / "bench" / "krv_lookup_bench"), lookup, str(items)], capture_output=True,
                          text=True)
    if done.returncode != 0:
        sys.exit(f"scale-figures: krv_lookup_bench {lookup} {items}: {done.stderr.strip()}")
    return json.loads(done.stdout)["ms"]


def null_file(folder, megabytes):
    path = folder / f"null-{megabytes}mb.dxf"
    if not path.is_file() or path.stat().st_size != megabytes << 20:
        with open(path, "wb") as out:
            block = bytes(1 << 20)
            for _ in range(megabytes):
                out.write(block)
    return path


def list_ms(build, path):
    start = time.monotonic()
    subprocess.run([str(build / "bin" / "cadhost"), "--list", str(path)], capture_output=True)
    return (time.monotonic() - start) * 1000.0


def print_growth(what, unit, sizes, times, runs):
    small, large = sizes
    growth = statistics.median(times[large]) / statistics.median(times[small])
    print(f"{what}: {small} and {large} {unit}; medians of {runs} runs: "
          f"{statistics.median(times[small]):.1f} ms and {statistics.median(times[large]):.1f} ms")
    print(f"  growth of {what}, {small} to {large} {unit}: {growth:6.2f}  (at most 12.0) {met(growth <= 12.0)}")


args, folder, out, _ = command_line()
figures = Figures()
for axes in AXES:
    name = grid(args.build, folder, axes)
    drawings = {fmt: {"build": args.build, "path": folder / (name + ext), "out": out} for fmt, ext in FORMATS.items()}
    # The loader: the axis module draws with the base module beside it.
    figures.measure(axes, drawings, args.runs, "krv_oe_loader201_x64.dbx", who="scale-figures")
print_steps(figures, "one axis grid (axes)", AXES, {a: a for a in AXES}, args.runs, mark=True)

times = {n: [] for n in APPLICATIONS}
for _ in range(max(1, args.runs)):
    for n in APPLICATIONS:
        times[n].append(lookup_ms(args.build, n))
print_growth("the demand-load lookup", "applications", APPLICATIONS, times, args.runs)

for lookup, what in (("stages", "the stages of barmarks looked up"), ("blocks", "the symbol blocks of level marks offered"),
                     ("meshes", "the mesh types of meshes entered")):
    times = {n: [] for n in NAMED}
    for _ in range(max(1, args.runs)):
        for n in NAMED:
            times[n].append(named_ms(args.build, lookup, n))
    print_growth(what, "objects", NAMED, times, args.runs)

files = {mb: null_file(folder, mb) for mb in NULL_MB}
times = {mb: [] for mb in NULL_MB}
for _ in range(max(1, args.runs)):
    for mb in NULL_MB:
        times[mb].append(list_ms(args.build, files[mb]))
print_growth("a file of null bytes read", "MB", NULL_MB, times, args.runs)

figures = Figures()
for edges in FAR_EDGES:
    name = far_hatch(args.build, folder, edges)
    drawings = {fmt: {"build": args.build, "path": folder / (name + ext), "out": out} for fmt, ext in FORMATS.items()}
    figures.measure(edges, drawings, args.runs, "tekoral201_x64.dbx", who="scale-figures")
print_steps(figures, "one timber hatch of far edges (edges)", FAR_EDGES, {e: e for e in FAR_EDGES}, args.runs,
            mark=True)
