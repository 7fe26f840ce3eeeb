#!/usr/bin/python3
"""Times python3-ezdxf reading and writing a DXF file, for comparison with
krv_drawing_bench, which writes the file (entities.dxf in its work folder).
Given the benchmark's JSON output (--ours), prints the ratios to the targets.
The machine may be busy with other work: reading is timed --reads times and
the median taken, and of our benchmarks' repetitions the medians are used.

    /usr/bin/python3 bench/ezdxf-time.py [--ours BENCH.json] [--reads N] [FILE.dxf]
"""
import argparse
import json
import os
import pathlib
import resource
import statistics
import sys
import tempfile
import time

import ezdxf


def peak_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0


def ours(path):
    """Entities per second and peak MB of each of our benchmarks, by name: the
    median of its repetitions where it was repeated (the peak is the highest
    of them all)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred") or b.get("run_type") == "aggregate":
            continue
        runs.setdefault(b["name"], []).append((b.get("entities/s"), b.get("peak MB")))
    return {name: (statistics.median(r[0] for r in rs), max(r[1] for r in rs)) for name, rs in runs.items()}


parser = argparse.ArgumentParser()
parser.add_argument("--ours", type=pathlib.Path, help="JSON output of krv_drawing_bench")
parser.add_argument("--reads", type=int, default=3, help="how often the file is read (the median is taken)")
parser.add_argument("file", nargs="?", type=pathlib.Path)
args = parser.parse_args()

default = pathlib.Path(os.environ.get("KRV_BENCH_DIR", pathlib.Path(tempfile.gettempdir()) / "krv-bench"))
path = args.file or default / "entities.dxf"
if not path.is_file():
    sys.exit(f"ezdxf-time: {path}: no such file (run krv_drawing_bench first)")

times = []
read_peak = None
for _ in range(max(1, args.reads)):
    doc = None
    start = time.perf_counter()
    doc = ezdxf.readfile(path)
    times.append(time.perf_counter() - start)
    if read_peak is None:
        read_peak = peak_mb()  # of the first read, with one drawing held
read_s = statistics.median(times)
entities = len(doc.modelspace())

out = path.with_name("entities-ezdxf.dxf")
start = time.perf_counter()
doc.saveas(out)
write_s = time.perf_counter() - start

print(f"ezdxf {ezdxf.__version__}: {entities} entities from {path}")
print(f"  read : {read_s * 1000:10.1f} ms  {entities / read_s:12.0f} entities/s  peak {read_peak:.1f} MB")
print(f"  write: {write_s * 1000:10.1f} ms  {entities / write_s:12.0f} entities/s  peak {peak_mb():.1f} MB")

if args.ours:
    rates = ours(args.ours)
    dxf = rates.get("BM_Read/dxf")
    binary = rates.get("BM_Read/binary")
    print("ratios (target):")
    if dxf and dxf[0]:
        print(f"  our DXF reading / ezdxf reading, entities/s : {dxf[0] / (entities / read_s):6.2f}  (at least 20)")
        print(f"  our DXF reading peak / ezdxf reading peak   : {dxf[1] / read_peak:6.2f}  (at most 0.33)")
    if dxf and binary and dxf[0] and binary[0]:
        print(f"  our binary reading / our DXF reading        : {binary[0] / dxf[0]:6.2f}  (at least 2.1)")
    if binary and binary[1]:
        print(f"  our binary reading peak / ezdxf reading peak: {binary[1] / read_peak:6.2f}")
