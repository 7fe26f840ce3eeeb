#!/usr/bin/env bash
# Builds every test program and what the tests load with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test through ctest in parallel;
# then every test program once whole and once shuffled, each in one process
# (scripts/run-test-programs.py), which ctest, one test per process, does not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/common.sh"
"$root/scripts/install-deps.sh"

build="${KRV_TEST_BUILD_DIR:-$root/build/sanitize}"
krv_phase "sanitize configure+build" krv_configure_build "$build" krv_tests -- \
  -DCMAKE_BUILD_TYPE=Debug -DKRV_SANITIZE=ON

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
krv_phase "tests" ctest --test-dir "$build" --parallel "$krv_jobs" --output-on-failure --timeout 300
krv_phase "tests whole and shuffled" "$root/scripts/run-test-programs.py" "$build" "$krv_jobs"
