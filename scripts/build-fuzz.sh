#!/usr/bin/env bash
# Builds the libFuzzer targets of the drawing-file readers with clang in
# build/fuzz. Running them is a separate step, e.g.:
#   build/fuzz/bin/krv_fuzz_dxf -max_total_time=300 fuzz/corpus/dxf
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/common.sh"
"$root/scripts/install-deps.sh"

build="${KRV_FUZZ_BUILD_DIR:-$root/build/fuzz}"
krv_phase "fuzz configure+build" krv_configure_build "$build" krv_fuzz_dxf krv_fuzz_binary krv_fuzz_modules -- \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKRV_FUZZ=ON
