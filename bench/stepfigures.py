"""What the building-size figures share: cadhost's steps on a drawing timed by
krv_reinforcement_bench (open, audit, draw model space to SVG, save as DXF and
in the binary format, the saves without proxy graphics; each drawing opened
from both formats), their medians over repeated runs and the table of steps
with their growth from the smallest drawing to the largest."""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

FORMATS = {"dxf": ".dxf", "binary": ".krvdwg"}
# The rows: reading in each format, then the steps on the open drawing.
ROWS = [("read dxf", "open", "dxf"), ("read binary", "open", "binary"), ("audit", "audit", None),
        ("draw svg", "svg", None), ("write dxf", "save dxf", None), ("write binary", "save binary", None),
        ("write dxf PG0", "save dxf plain", None), ("write bin PG0", "save binary plain", None)]


def command_line(extra=None):
    """The figures' command line (--build, --runs, --sizes, FOLDER and what
    `extra` adds to the parser): the arguments, the folder (made), its out/
    folder (made) and the sizes, smallest first."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", type=pathlib.Path, required=True, help="the release build folder")
    if extra:
        extra(parser)
    parser.add_argument("--runs", type=int, default=3, help="how often each drawing is run (the median is taken)")
    parser.add_argument("--sizes", default="10000,100000", help="the numbers of objects, smallest first")
    parser.add_argument("folder", nargs="?", type=pathlib.Path)
    args = parser.parse_args()
    folder = args.folder or pathlib.Path(os.environ.get("KRV_BENCH_DIR",
                                                        pathlib.Path(tempfile.gettempdir()) / "krv-bench"))
    folder.mkdir(parents=True, exist_ok=True)
    out = folder / "out"
    out.mkdir(exist_ok=True)
    return args, folder, out, [int(s) for s in args.sizes.split(",")]


def made(maker, files):
    """Whether every file is there and newer than the maker that makes them."""
    return all(f.is_file() and f.stat().st_mtime > maker.stat().st_mtime for f in files)


def bench(build, drawing, out, module=None, who="step-figures"):
    """One run of the steps on `drawing`: {step: {"ms": …, "peak_mb": …}}."""
    command = [str(build / "bench" / "krv_reinforcement_bench"), str(build / "bin"), str(drawing), str(out)]
    done = subprocess.run(command + ([module] if module else []), capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{who}: {drawing}: {done.stderr.strip()}")
    return json.loads(done.stdout)


def drawing_bench_read(build, benchmark, who="step-figures"):
    """One run of krv_drawing_bench's reading benchmark BM_Read/`benchmark`
    (`dxf`, `polylines_dxf`, ...) as a process of its own: microseconds an
    entity (processor time)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        command = [str(build / "bench" / "krv_drawing_bench"), f"--benchmark_filter=^BM_Read/{benchmark}$",
                   "--benchmark_repetitions=1", f"--benchmark_out={out.name}", "--benchmark_out_format=json"]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"{who}: {' '.join(command)} failed: {done.stderr.strip()}")
        rates = [b["entities/s"] for b in json.load(out).get("benchmarks", [])
                 if not b.get("error_occurred") and b.get("run_type") != "aggregate" and b.get("entities/s")]
    if not rates:
        sys.exit(f"{who}: krv_drawing_bench gave no rate for BM_Read/{benchmark}")
    return 1e6 / statistics.median(rates)


class Figures:
    """The runs of every step by drawing size and format opened."""

    def __init__(self):
        self.runs = {}  # size -> (step, format) -> [(ms, peak MB), ...]

    def measure(self, size, drawings, runs, module=None, who="step-figures", after=None):
        """Runs the steps `runs` times on the drawing of each format
        (`drawings`: format -> path), in turn; `after(fmt)`, when given, is
        called after each run of a format."""
        self.runs.setdefault(size, {})
        for _ in range(max(1, runs)):
            for fmt, drawing in drawings.items():
                for step, value in bench(drawing["build"], drawing["path"], drawing["out"], module, who).items():
                    self.runs[size].setdefault((step, fmt), []).append((value["ms"], value["peak_mb"]))
                if after:
                    after(fmt)

    def each(self, size, step, fmt):
        """The times of a step in the order of its runs."""
        return [r[0] for r in self.runs[size].get((step, fmt), [])]

    def _all(self, size, step, fmt):
        return [r for (s, f), rs in self.runs[size].items() if s == step and fmt in (None, f) for r in rs]

    def ms(self, size, step, fmt=None):
        """The median time of a step; of both formats opened unless one is named."""
        return statistics.median(r[0] for r in self._all(size, step, fmt))

    def peak(self, size, step, fmt=None):
        return statistics.median(r[1] for r in self._all(size, step, fmt))


def print_steps(figures, what, sizes, counts, runs, mark=False):
    """The table of steps and the growth ratios (with their target) of the
    drawings of `sizes`, `counts[size]` objects each; `mark`: each growth
    says whether it meets its target."""
    small, large = sizes[0], sizes[-1]
    print(f"{what}: {', '.join(f'{counts[s]} objects' for s in sizes)}; medians of {runs} runs "
          "per format opened")
    print(f"  {'step':<13}" + "".join(f"{f'ms @{counts[s]}':>14}" for s in sizes) +
          f"{'us/object':>11}{'peak MB':>9}{'growth':>8}   (us/object, peak MB: at {counts[large]} objects)")
    for label, step, fmt in ROWS:
        cells = "".join(f"{figures.ms(s, step, fmt):14.1f}" for s in sizes)
        per_object = figures.ms(large, step, fmt) * 1000.0 / counts[large]
        growth = figures.ms(large, step, fmt) / figures.ms(small, step, fmt)
        print(f"  {label:<13}{cells}{per_object:11.2f}{figures.peak(large, step, fmt):9.1f}{growth:8.2f}")

    print("ratios (target):")
    # Linear growth with 20 % to spare: 12 for ten times the objects (the
    # makers' counts are a little above the sizes asked for), for each
    # tenfold step between the sizes.
    for smaller, larger in zip(sizes, sizes[1:]):
        limit = 12 * counts[larger] / counts[smaller] / 10
        for label, step, fmt in ROWS:
            growth = figures.ms(larger, step, fmt) / figures.ms(smaller, step, fmt)
            text = f"  growth of {label + ',':<13} {counts[smaller]} to {counts[larger]} objects: {growth:6.2f}  (at most {limit:.1f})"
            print(text + (f" {met(growth <= limit)}" if mark else ""))


def met(holds):
    return "met" if holds else "NOT MET"
