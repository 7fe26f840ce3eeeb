#!/usr/bin/env bash
# The main job: builds a release (build/release) and lets cadhost open the
# sample drawing, audit it, draw it to SVG and save it as DXF and in the
# binary format; then it opens the binary copy again and lists it. Every
# output goes to build/release/out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${KRV_MAIN_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" --target cadhost

out="$build/out"
mkdir -p "$out"
cadhost="$build/bin/cadhost"
sample="$root/samples/sample.dxf"

"$cadhost" --audit --svg "$out/sample.svg" --save "$out/sample.dxf" "$sample"
"$cadhost" --save "$out/sample.krvdwg" "$out/sample.dxf"
"$cadhost" --list --svg "$out/sample-from-binary.svg" "$out/sample.krvdwg" > "$out/sample-list.txt"

echo "Wrote $out/sample.svg, sample.dxf, sample.krvdwg, sample-from-binary.svg and sample-list.txt"
