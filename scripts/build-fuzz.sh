#!/usr/bin/env bash
# Builds the libFuzzer targets of the drawing-file readers with clang in
# build/fuzz, with the programs that write the seeds of krv_fuzz_modules
# (krv_fuzz_modules_seeds, and krv_fuzz_sample_seeds that
# fuzz/make-sample-seeds.sh uses) and every module the target loads.
# Running them is a separate step, e.g.:
#   build/fuzz/bin/krv_fuzz_dxf -max_total_time=300 fuzz/corpus/dxf
#   build/fuzz/bin/krv_fuzz_modules -fork=4 -ignore_crashes=1 NEW fuzz/corpus/modules
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/common.sh"
"$root/scripts/install-deps.sh"

build="${KRV_FUZZ_BUILD_DIR:-$root/build/fuzz}"
krv_phase "fuzz configure+build" krv_configure_build "$build" krv_fuzz_dxf krv_fuzz_binary krv_fuzz_modules \
  krv_fuzz_modules_seeds krv_fuzz_sample_seeds -- \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKRV_FUZZ=ON
