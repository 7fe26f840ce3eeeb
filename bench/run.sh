#!/usr/bin/env bash
# Builds a release and runs the drawing-file benchmarks, then times ezdxf on
# the DXF file the benchmarks wrote. Files go to $KRV_BENCH_DIR (default
# /tmp/krv-bench).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KRV_MAIN_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" --target krv_drawing_bench
"$build/bench/krv_drawing_bench" "$@"
/usr/bin/python3 "$root/bench/ezdxf-time.py"
