#!/usr/bin/env bash
# Builds every test program and what the tests load and runs every test
# through ctest in parallel; then every test program once whole and once
# shuffled, each in one process (scripts/run-test-programs.py), which ctest,
# one test per process, does not.
#   scripts/test.sh [sanitize|release]
# sanitize (the default): with AddressSanitizer and UndefinedBehaviorSanitizer
# in build/sanitize. release: optimised, in the main job's build/release, so
# that the main job finds its programs and modules built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/common.sh"
"$root/scripts/install-deps.sh"

kind="${1:-sanitize}"
case "$kind" in
  sanitize)
    build="${KRV_TEST_BUILD_DIR:-$root/build/sanitize}"
    options=(-DCMAKE_BUILD_TYPE=Debug -DKRV_SANITIZE=ON) ;;
  release)
    build="${KRV_MAIN_BUILD_DIR:-$root/build/release}"
    options=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "test.sh: the build is sanitize or release, not $kind" >&2; exit 2 ;;
esac
krv_phase "$kind configure+build" krv_configure_build "$build" krv_tests -- "${options[@]}"

# The sanitizer runtime of g++ 12 takes a dynamic TLS block that happens to
# start 16 bytes into a page for one with an old C library's header, and the
# leak check's tracer then reads an address out of the block and dies with
# signal 11 at exit ("Tracer caught signal 11"), at random as the heap is laid
# out. Dynamic TLS blocks are heap blocks here, which the check scans anyway.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
krv_phase "$kind tests" ctest --test-dir "$build" --parallel "$krv_jobs" --output-on-failure --timeout 300
krv_phase "$kind tests whole and shuffled" "$root/scripts/run-test-programs.py" "$build" "$krv_jobs"
