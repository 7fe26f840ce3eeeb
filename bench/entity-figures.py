#!/usr/bin/python3
"""The steps on one standard entity that owns a long list, each at two sizes
ten apart, timed with krv_reinforcement_bench (open, audit, draw model space
to SVG, save as DXF and in the binary format; each drawing opened from both
formats), made by krv_make_long_entity:
  - a 2D polyline of 10,000 and 100,000 vertices (VERTEX records in DXF:
    each one joins its polyline's list as it is read);
  - a 3D polyline of as many vertices;
  - a hatch of 10,000 and 100,000 loops (an outline holding unit squares as
    islands): drawing it finds, for each loop, the loops that hold it.
Every step grows linearly: the larger drawing's time at most 12 times the
smaller one's for ten times the vertices or loops; each growth says whether
it meets that. The machine may be busy with other work: every drawing is run
--runs times in turn and the medians taken.

    /usr/bin/python3 bench/entity-figures.py --build BUILD [--runs N] [--sizes A,B] [FOLDER]
"""
import subprocess

from stepfigures import FORMATS, Figures, command_line, made, print_steps

KINDS = [("2D polyline", "polyline2d", "vertices"), ("3D polyline", "polyline3d", "vertices"),
         ("hatch", "hatch", "loops")]


def drawing(build, folder, kind, size):
    """The drawing of one entity of `size` (unless it is there and newer
    than the maker): its name."""
    name = f"long-{kind}-{size}"
    maker = build / "bench" / "krv_make_long_entity"
    if not made(maker, [folder / (name + ext) for ext in FORMATS.values()]):
        subprocess.run([str(maker), kind, str(size), str(folder / name)], check=True, capture_output=True)
    return name


args, folder, out, sizes = command_line()
for what, kind, unit in KINDS:
    figures = Figures()
    for size in sizes:
        name = drawing(args.build, folder, kind, size)
        drawings = {fmt: {"build": args.build, "path": folder / (name + ext), "out": out} for fmt, ext in FORMATS.items()}
        figures.measure(size, drawings, args.runs, who="entity-figures")
    print_steps(figures, f"one {what} ({unit})", sizes, {s: s for s in sizes}, args.runs, mark=True)
