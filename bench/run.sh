#!/usr/bin/env bash
# Builds a release and runs the drawing-file benchmarks and the timber hatch's
# (its growth from 100,000 to 1,000,000 vertices), then times the peer
# DXF libraries (dime, dxflib, where their packages were found) and ezdxf on
# the DXF file the benchmarks wrote, then times cadhost's steps on the
# reinforcement module's drawings and on the building drawing at building
# size, then the steps that once grew with the square of a drawing (the
# reinforcement sample copied, one long level-mark chain) and on one entity
# that owns a long list (a polyline of 10,000 and 100,000 vertices, a hatch
# of as many loops), then the lookups that once grew with the square of what
# they look through (an axis grid's members, the demand-load entries, the
# stages, symbol blocks and mesh types named by the objects read, a long
# line of a DXF file, a timber hatch's rings met by far edges), and prints the ratios to the targets (medians of
# repeated runs).
# Files go to $KRV_BENCH_DIR (default /tmp/krv-bench).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KRV_MAIN_BUILD_DIR:-$root/build/release}"
dir="${KRV_BENCH_DIR:-${TMPDIR:-/tmp}/krv-bench}"
mkdir -p "$dir"
export KRV_BENCH_DIR="$dir"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" \
  --target krv_drawing_bench krv_hatch_bench krv_reinforcement_bench krv_installation krv_make_reinforcement \
  krv_make_building krv_make_levelmark_chain krv_make_long_entity krv_make_axis_grid krv_make_far_hatch krv_demandload_bench krv_lookup_bench
# The peers, where their packages were found when configuring.
for peer in krv_dime_bench krv_dxflib_bench; do
  # grep reads the whole list: stopping at the first match would end cmake
  # with SIGPIPE, which pipefail takes for a failure.
  if cmake --build "$build" --target help | grep "^$peer:" > /dev/null; then
    cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" --target "$peer"
  fi
done
# Repeated in mixed order, as the machine may be busy: the ratios take the
# medians.
"$build/bench/krv_drawing_bench" --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true --benchmark_out="$dir/bench.json" \
  --benchmark_out_format=json "$@"
"$build/bench/krv_hatch_bench" --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true \
  --benchmark_out="$dir/hatch.json" --benchmark_out_format=json
/usr/bin/python3 "$root/bench/hatch-figures.py" "$dir/hatch.json"
/usr/bin/python3 "$root/bench/drawing-figures.py" --build "$build" --ours "$dir/bench.json" \
  --runs "${KRV_BENCH_RUNS:-5}" "$dir"
/usr/bin/python3 "$root/bench/ezdxf-time.py" --ours "$dir/bench.json"
/usr/bin/python3 "$root/bench/reinforcement-figures.py" --build "$build" --ours "$dir/bench.json" \
  --runs "${KRV_BENCH_RUNS:-5}" "$dir"
/usr/bin/python3 "$root/bench/building-figures.py" --build "$build" --runs "${KRV_BENCH_RUNS:-5}" "$dir"
/usr/bin/python3 "$root/bench/growth-figures.py" --build "$build" --runs "${KRV_BENCH_RUNS:-5}" "$dir"
/usr/bin/python3 "$root/bench/entity-figures.py" --build "$build" --runs "${KRV_BENCH_RUNS:-5}" "$dir"
/usr/bin/python3 "$root/bench/scale-figures.py" --build "$build" --runs "${KRV_BENCH_RUNS:-5}" "$dir"
