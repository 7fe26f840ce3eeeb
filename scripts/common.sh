# Sourced by the build scripts: the compile cache settings, the job count and
# the timing of each phase. Expects $root (the checkout's root folder).

# The compile cache is shared by every checkout on the machine: paths below
# the checkout are hashed relative to it and the build folder is left out of
# the hash, so a clone in another folder reuses what earlier builds compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

krv_jobs="${KRV_JOBS:-$(nproc)}"

# krv_phase NAME COMMAND...: runs the command and reports how long it took,
# on stderr and, when $KRV_PHASE_LOG names a file, as a line "NAME<TAB>seconds"
# appended to it.
krv_phase() {
  local name="$1"
  shift
  local start=$SECONDS
  "$@"
  local took=$((SECONDS - start))
  echo "== $name: ${took} s" >&2
  if [ -n "${KRV_PHASE_LOG:-}" ]; then
    printf '%s\t%s\n' "$name" "$took" >> "$KRV_PHASE_LOG"
  fi
}

# krv_configure_build BUILD_DIR TARGETS -- CMAKE_OPTIONS...: configures the
# build folder with Ninja and builds the targets.
krv_configure_build() {
  local build="$1"
  shift
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    targets+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  cmake -S "$root" -B "$build" -G Ninja "$@"
  cmake --build "$build" --parallel "$krv_jobs" --target "${targets[@]}"
}
