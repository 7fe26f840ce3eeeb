#!/usr/bin/python3
"""Times the peer DXF libraries on the file krv_drawing_bench wrote
(entities.dxf in its work folder): dime reading and writing it
(krv_dime_bench), dxflib reading it (krv_dxflib_bench), each --runs times as
a process of its own, the medians taken; then dime's reading and ours
(krv_drawing_bench's reading benchmark, a process of its own) in turns, the
median of the pairs' ratios taken. Given the benchmark's JSON output
(--ours), prints our figures beside them and every ratio to its target.

    /usr/bin/python3 bench/drawing-figures.py --build BUILD --ours BENCH.json [--runs N] [FOLDER]
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

from stepfigures import drawing_bench_read

ENTITIES = 100000


def ours(path):
    """Per benchmark: entities/s (median), peak MB and held MB (highest)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred") or b.get("run_type") == "aggregate":
            continue
        runs.setdefault(b["name"], []).append(b)
    out = {}
    for name, rs in runs.items():
        out[name] = {
            "rate": statistics.median(r["entities/s"] for r in rs),
            "peak": max(r["peak MB"] for r in rs),
            "held": max(r.get("held MB", 0.0) for r in rs),
        }
    return out


def peer(command, runs):
    """The lines a peer program prints, by step: median ms, highest peak and held MB."""
    steps = {}
    for _ in range(runs):
        done = subprocess.run(command, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            sys.exit(f"drawing-figures: {' '.join(map(str, command))} failed: {done.stderr.strip()}")
        for line in done.stdout.splitlines():
            step, *fields = line.split()
            values = dict(f.split("=") for f in fields)
            steps.setdefault(step, []).append({k: float(v) for k, v in values.items()})
    return {
        step: {
            "ms": statistics.median(v["ms"] for v in vs),
            "peak": max(v["peak_mb"] for v in vs),
            "held": max(v["held_mb"] for v in vs),
            "entities": int(vs[0]["entities"]),
        }
        for step, vs in steps.items()
    }


parser = argparse.ArgumentParser()
parser.add_argument("--build", type=pathlib.Path, required=True, help="build folder (its bench/ holds the peers)")
parser.add_argument("--ours", type=pathlib.Path, required=True, help="JSON output of krv_drawing_bench")
parser.add_argument("--runs", type=int, default=5, help="runs of each peer (the median is taken)")
parser.add_argument("folder", nargs="?", type=pathlib.Path)
args = parser.parse_args()

folder = args.folder or pathlib.Path(os.environ.get("KRV_BENCH_DIR", pathlib.Path(tempfile.gettempdir()) / "krv-bench"))
dxf = folder / "entities.dxf"
binary = folder / "entities.krvdwg"
if not dxf.is_file() or not binary.is_file():
    sys.exit(f"drawing-figures: {folder}: no entities.dxf and entities.krvdwg (run krv_drawing_bench first)")

rates = ours(args.ours)
figures = {}
dime = args.build / "bench" / "krv_dime_bench"
dxflib = args.build / "bench" / "krv_dxflib_bench"
# Dime and our reader in turns, each a process of its own, so that each
# pair of times was taken on the machine as it was at that moment.
turns = []
if dime.is_file():
    figures.update(peer([dime, dxf, folder / "entities-dime.dxf"], max(1, args.runs)))
    for turn in range(max(5, args.runs)):
        pair = {}
        for who in (("dime", "ours") if turn % 2 == 0 else ("ours", "dime")):
            if who == "dime":
                pair[who] = peer([dime, dxf, folder / "entities-dime.dxf"], 1)["dime-read"]["ms"]
            else:
                pair[who] = drawing_bench_read(args.build, "dxf", "drawing-figures") * ENTITIES / 1000.0
        turns.append(pair)
else:
    print("drawing-figures: dime (libdime-dev) was not found when building: no dime figures")
if dxflib.is_file():
    figures.update(peer([dxflib, dxf], max(1, args.runs)))
else:
    print("drawing-figures: dxflib (libdxflib-dev) was not found when building: no dxflib figures")

dxf_mb = dxf.stat().st_size / 1e6
binary_mb = binary.stat().st_size / 1e6
print(f"peers on {dxf} ({dxf_mb:.1f} MB; the binary file {binary_mb:.1f} MB), medians of {args.runs} runs:")
for step, f in sorted(figures.items()):
    rate = f["entities"] / (f["ms"] / 1000.0)
    print(f"  {step:12s}: {f['ms']:8.1f} ms  {rate:12.0f} entities/s  peak {f['peak']:.1f} MB")
for name in ("BM_Write/dxf", "BM_Read/dxf", "BM_Write/binary", "BM_Read/binary"):
    if name in rates:
        r = rates[name]
        held = f"  held {r['held']:.1f} MB" if r["held"] else ""
        print(f"  {name:15s}: {ENTITIES / r['rate'] * 1000:8.1f} ms  {r['rate']:12.0f} entities/s  peak {r['peak']:.1f} MB{held}")


def rate_of(step):
    f = figures.get(step)
    return f["entities"] / (f["ms"] / 1000.0) if f else None


def line(text, value, target, holds):
    if value is None:
        print(f"  {text:58s}:    n/a  ({target})")
    else:
        print(f"  {text:58s}: {value:6.2f}  ({target}) {'met' if holds(value) else 'NOT MET'}")


write_dxf = rates.get("BM_Write/dxf")
read_dxf = rates.get("BM_Read/dxf")
write_bin = rates.get("BM_Write/binary")
read_bin = rates.get("BM_Read/binary")
dime_read, dime_write, dxflib_read = rate_of("dime-read"), rate_of("dime-write"), rate_of("dxflib-read")
at_least = lambda t: (lambda v: v >= t)
at_most = lambda t: (lambda v: v <= t)
print("ratios (target):")
line("our DXF writing / dime writing, entities/s", write_dxf and dime_write and write_dxf["rate"] / dime_write,
     "at least 2", at_least(2))
line("our DXF writing / our DXF reading, entities/s", write_dxf and read_dxf and write_dxf["rate"] / read_dxf["rate"],
     "at least 0.5", at_least(0.5))
line("our binary writing / our DXF reading, entities/s",
     write_bin and read_dxf and write_bin["rate"] / read_dxf["rate"], "at least 1", at_least(1))
line("our DXF reading / dime reading, entities/s", read_dxf and dime_read and read_dxf["rate"] / dime_read,
     "at least 5", at_least(5))
line(f"our DXF reading / dime reading, read in turns ({len(turns)}), entities/s",
     statistics.median(t["dime"] / t["ours"] for t in turns) if turns else None, "at least 4", at_least(4))
if turns:
    print("    (in turns, ms ours / dime: " + ", ".join(f"{t['ours']:.0f}/{t['dime']:.0f}" for t in turns) + ")")
line("our DXF reading, MB of file per second", read_dxf and dxf_mb * read_dxf["rate"] / ENTITIES,
     "at least 100", at_least(100))
line("our DXF reading / dxflib reading, entities/s", read_dxf and dxflib_read and read_dxf["rate"] / dxflib_read,
     "no target", lambda v: True)
line("our DXF writing peak / drawing held",
     write_dxf["peak"] / write_dxf["held"] if write_dxf and write_dxf["held"] else None, "at most 1.10", at_most(1.10))
line("our binary writing peak / drawing held",
     write_bin["peak"] / write_bin["held"] if write_bin and write_bin["held"] else None, "at most 1.10", at_most(1.10))
line("our DXF reading peak / dime reading peak",
     read_dxf and "dime-read" in figures and read_dxf["peak"] / figures["dime-read"]["peak"], "at most 1",
     at_most(1))
line("our binary reading peak / dime reading peak",
     read_bin and "dime-read" in figures and read_bin["peak"] / figures["dime-read"]["peak"], "at most 1",
     at_most(1))
line("binary file size / DXF file size", binary_mb / dxf_mb, "at most 0.5", at_most(0.5))
line("our binary reading / our DXF reading, entities/s", read_bin and read_dxf and read_bin["rate"] / read_dxf["rate"],
     "at least 2.1", at_least(2.1))
