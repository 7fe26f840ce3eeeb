#!/usr/bin/env bash
# Seeds krv_fuzz_modules with every sample drawing in both formats, each
# file led by the target's format byte ('0' DXF, '1' binary), into
# fuzz/corpus/modules (or the folder given):
#   sample-NAME.EXT               the sample as it stands;
#   sample-NAME-EXT-saved.krvdwg  its binary copy as cadhost saves it, with
#                                 every module of the loader's list loaded;
#   sample-NAME-EXT-saved.dxf     the DXF copy of a binary sample;
#   sample-NAME-EXT-v1.krvdwg     its binary copy in version 1, whose records
#                                 stand uncompressed.
# A sample that does not open so is named, and the status is 1.
# Uses the fuzz build (build/fuzz, scripts/build-fuzz.sh builds it).
#   fuzz/make-sample-seeds.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/loader-modules.sh"
bin="${KRV_FUZZ_BUILD_DIR:-$root/build/fuzz}/bin"
folder="${1:-$root/fuzz/corpus/modules}"
mkdir -p "$folder"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

loads=()
while read -r module; do loads+=(--load "$module"); done < <(krv_loader_modules "$bin")

# The sanitizers' leak check is the fuzz targets' business, not the seeds'.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
status=0
samples=()
for sample in "$root"/samples/*.dxf "$root"/samples/*.krvdwg; do
  name="$(basename "$sample")"
  stem="${name%.*}-${name##*.}"
  case "$name" in
  *.dxf) byte=0 ;;
  *) byte=1 ;;
  esac
  { printf '%s' "$byte"; cat "$sample"; } > "$folder/sample-$name"
  if "$bin/cadhost" "${loads[@]}" --save "$work/$stem.krvdwg" "$sample" > /dev/null 2> "$work/err"; then
    { printf 1; cat "$work/$stem.krvdwg"; } > "$folder/sample-$stem-saved.krvdwg"
  else
    echo "make-sample-seeds: $name: no binary copy: $(cat "$work/err")" >&2
    status=1
  fi
  samples+=("$sample")
done
# Named as the samples are, with the prefix.
"$bin/krv_fuzz_sample_seeds" "$work" "${samples[@]}" || status=1
for seed in "$work"/*-v1.krvdwg "$work"/*-saved.dxf; do
  [ -e "$seed" ] && mv "$seed" "$folder/sample-$(basename "$seed")"
done
exit "$status"
