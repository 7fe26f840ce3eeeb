#!/usr/bin/python3
"""Times python3-ezdxf reading and writing a DXF file, for comparison with
krv_drawing_bench, which writes the file (entities.dxf in its work folder).
Given the benchmark's JSON output (--ours), prints the ratios to the targets.

    /usr/bin/python3 bench/ezdxf-time.py [--ours BENCH.json] [FILE.dxf]
"""
import argparse
import json
import os
import pathlib
import resource
import sys
import tempfile
import time

import ezdxf


def peak_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0


def ours(path):
    """Entities per second and peak MB of each of our benchmarks, by name."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return {b["name"]: (b.get("entities/s"), b.get("peak MB")) for b in data.get("benchmarks", [])
            if not b.get("error_occurred")}


parser = argparse.ArgumentParser()
parser.add_argument("--ours", type=pathlib.Path, help="JSON output of krv_drawing_bench")
parser.add_argument("file", nargs="?", type=pathlib.Path)
args = parser.parse_args()

default = pathlib.Path(os.environ.get("KRV_BENCH_DIR", pathlib.Path(tempfile.gettempdir()) / "krv-bench"))
path = args.file or default / "entities.dxf"
if not path.is_file():
    sys.exit(f"ezdxf-time: {path}: no such file (run krv_drawing_bench first)")

start = time.perf_counter()
doc = ezdxf.readfile(path)
read_s = time.perf_counter() - start
read_peak = peak_mb()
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
        print(f"  our binary reading / our DXF reading        : {binary[0] / dxf[0]:6.2f}  (at least 2)")
    if binary and binary[1]:
        print(f"  our binary reading peak / ezdxf reading peak: {binary[1] / read_peak:6.2f}")
