#!/usr/bin/python3
"""The growth of drawing and saving one timber hatch from 100,000 to
1,000,000 outline vertices, from krv_hatch_bench's JSON output: the median
time of each benchmark at each size and their ratio, which linear work keeps
within 12 for the tenfold size (10 with 20 % to spare).

    /usr/bin/python3 bench/hatch-figures.py BENCH.json
"""
import json
import statistics
import sys

SMALL, LARGE = 100000, 1000000

if len(sys.argv) != 2:
    sys.exit(__doc__)
with open(sys.argv[1], encoding="utf-8") as f:
    data = json.load(f)
times = {}
for b in data.get("benchmarks", []):
    if b.get("error_occurred") or b.get("run_type") == "aggregate":
        continue
    name, _, size = b["run_name"].rpartition("/")
    times.setdefault(name, {}).setdefault(int(size), []).append(b["real_time"])

print(f"timber hatch of {SMALL} and {LARGE} vertices, medians (ms):")
for name, by_size in sorted(times.items()):
    cells = "  ".join(f"{statistics.median(by_size[s]):10.1f}" if s in by_size else f"{'n/a':>10}" for s in (SMALL, LARGE))
    print(f"  {name:22s}: {cells}")
print("ratios (target):")
for name, by_size in sorted(times.items()):
    text = f"growth of {name}, {SMALL} to {LARGE} vertices"
    if SMALL in by_size and LARGE in by_size:
        ratio = statistics.median(by_size[LARGE]) / statistics.median(by_size[SMALL])
        print(f"  {text:58s}: {ratio:6.2f}  (at most 12) {'met' if ratio <= 12 else 'NOT MET'}")
    else:
        print(f"  {text:58s}:    n/a  (at most 12)")
