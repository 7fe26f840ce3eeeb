#!/usr/bin/env bash
# The main job: builds a release (build/release) of cadhost and the modules
# and lets cadhost open the sample drawing, audit it, draw it to SVG and save
# it as DXF and in the binary format; then it opens the binary copy again and
# lists it. With the reinforcement module loaded by name it checks the
# reinforcement sample the same way. Every output goes to build/release/out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${KRV_MAIN_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
# The host program and the modules an installation holds.
targets=(cadhost krv_assert krv_assert_mfc krv_propertytree_json krv_oe_loader krvibase tekoralb)
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" --target "${targets[@]}"

out="$build/out"
mkdir -p "$out"
cadhost="$build/bin/cadhost"
sample="$root/samples/sample.dxf"

"$cadhost" --audit --svg "$out/sample.svg" --save "$out/sample.dxf" "$sample"
"$cadhost" --save "$out/sample.krvdwg" "$out/sample.dxf"
"$cadhost" --list --svg "$out/sample-from-binary.svg" "$out/sample.krvdwg" > "$out/sample-list.txt"

# The reinforcement sample, with the reinforcement module loaded by name:
# listed and audited (no errors, no proxies), drawn, saved in both formats;
# the binary copy must list the same objects and keep the same records.
"$root/samples/check-reinforcement.sh" "$cadhost" "$root/samples/reinforcement.dxf" "$out"

echo "Wrote $out/sample.svg, sample.dxf, sample.krvdwg, sample-from-binary.svg and sample-list.txt"
echo "Wrote $out/reinforcement.svg, reinforcement.dxf, reinforcement.krvdwg, reinforcement-list.txt" \
  "and reinforcement-from-binary-list.txt"
