#!/usr/bin/env bash
# Checks that a module left out of an installation costs a drawing nothing:
# for each module of the object-enabler loader's list in turn, an
# installation of everything beside cadhost but that module (the loader
# stops at the first module of its list it cannot load, so the modules after
# it are missing too) opens each drawing given through the loader, lists and
# audits it (the objects no module reads stay proxies) and saves it in both
# formats; each copy, opened with every module, lists what the drawing
# itself lists so. A drawing that lists the same from the partial
# installation has nothing of the missing modules, and its copies are not
# made.
#   check-partial-installation.sh CADHOST OUTDIR DRAWING...
# Runs the cases side by side ($KRV_JOBS at a time, default the processor
# count). Writes OUTDIR/without-<module>/<drawing>{-list.txt,.krvdwg,.dxf,...}.
# The same cases, one at a time (the tests run each as one of their own):
#   check-partial-installation.sh --reference CADHOST OUTDIR DRAWING
#     what the drawing and its copies list with every module, into
#     OUTDIR/every-module/;
#   check-partial-installation.sh --without MODULE CADHOST OUTDIR DRAWING
#     the drawing from the installation without MODULE (a name of the
#     loader's list, in any case), held to what --reference wrote; into
#     OUTDIR/without-<module>/<drawing>/. Exit status 77 when the build
#     holds no such module.
set -euo pipefail
mode=all module=""
case "${1:-}" in
  --reference) mode=reference; shift ;;
  --without) mode=without module="$2"; shift 2 ;;
esac
cadhost="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" out="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/loader-modules.sh"
bin="$(dirname "$cadhost")"
load=(--load krv_oe_loader201_x64.dbx)
jobs="${KRV_JOBS:-$(nproc)}"
fail() { echo "check-partial-installation: $*" >&2; exit 1; }

# What each drawing lists with every module, and what its copies saved with
# every module list, opened again so: the copies saved from a partial
# installation are held to those (a save may add what a module keeps in
# every drawing, and a binary drawing's records may keep only their host
# part in DXF).
reference() {
  local drawing="$1" name format
  name="$(basename "$drawing")"
  "$cadhost" "${load[@]}" --list "$drawing" > "$out/every-module/$name-list.txt" 2>&1 ||
    { echo "$drawing does not open with every module"; return 1; }
  for format in krvdwg dxf; do
    "$cadhost" "${load[@]}" --save "$out/every-module/$name.$format" "$drawing" > /dev/null 2>&1 &&
      "$cadhost" "${load[@]}" --list "$out/every-module/$name.$format" > "$out/every-module/$name.$format-list.txt" 2>&1 ||
      { echo "$drawing saved as $format with every module does not open again"; return 1; }
  done
}

# An installation of everything beside cadhost but that module, in folder.
installation() {
  local module="$1" folder="$2" file
  mkdir -p "$folder"
  for file in "$bin"/*; do
    [ "$(basename "$file")" = "$module" ] || ln -s "$file" "$folder/"
  done
}

# One drawing from the installation without one module, in folder; what it
# writes goes to dir.
without() {
  local module="$1" drawing="$2" folder="$3" dir="$4" name list
  name="$(basename "$drawing")"
  list="$dir/$name-list.txt"
  "$cadhost" --modules "$folder" "${load[@]}" --list --audit "$drawing" > "$list" 2>&1 ||
    { echo "$name does not open or audit without $module: $(grep -v '^[0-9A-F]*	' "$list" | tail -n 3)"; return 1; }
  grep -q "^Audit: .* 0 remaining$" "$list" || { echo "$name audited without $module: $(grep '^Audit:' "$list")"; return 1; }
  # Nothing of the missing modules: the same objects, none a proxy.
  if ! grep -q "(proxy)" "$list" &&
    diff -q <(grep '^[0-9A-F]*	' "$list") <(grep '^[0-9A-F]*	' "$out/every-module/$name-list.txt") > /dev/null; then
    return 0
  fi
  local copy format reopened formats=(krvdwg dxf)
  # The drawings whose records keep only their host part in DXF: their DXF
  # copies are saved and opened, but held to nothing (as in
  # check-both-formats.sh).
  case "${name%.*}" in
    document | preprocessor | fe | structural | crosssections | prestressing | buildingaxes | building)
      formats=(krvdwg) ;;
  esac
  for format in krvdwg dxf; do
    copy="$dir/$name.$format" reopened="$dir/$name.$format-list.txt"
    "$cadhost" --modules "$folder" "${load[@]}" --save "$copy" "$drawing" > "$dir/$name.$format-save.txt" 2>&1 ||
      { echo "$name not saved as $format without $module: $(tail -n 3 "$dir/$name.$format-save.txt")"; return 1; }
    "$cadhost" "${load[@]}" --list "$copy" > "$reopened" 2>&1 ||
      { echo "$name saved as $format without $module does not open with every module"; return 1; }
    [[ " ${formats[*]} " == *" $format "* ]] || continue
    # The objects (handle, class, layer, owner) of the drawing, or those of
    # its copy saved with every module (a module missing from the
    # installation adds nothing on saving); the messages may differ (the
    # records of what stayed a proxy are written back in their version).
    objects "$reopened" > "$reopened.objects"
    cmp -s "$reopened.objects" <(objects "$out/every-module/$name-list.txt") ||
      diff <(objects "$out/every-module/$name.$format-list.txt") "$reopened.objects" > "$reopened.diff" ||
      { echo "$name saved as $format without $module lists other objects than with every module: $(head -n 6 "$reopened.diff")"; return 1; }
  done
}
objects() { grep '^[0-9A-F]*	' "$1" || true; }

# Runs "$@" as one of the cases side by side; its complaint goes to a file
# of its own.
cases=0
side_by_side() {
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  cases=$((cases + 1))
  ("$@" > "$out/complaint-$cases.txt" 2>&1 || true) &
}

case "$mode" in
reference)
  drawing="$1"
  mkdir -p "$out/every-module"
  rm -f "$out/every-module/$(basename "$drawing")"*
  reference "$drawing" || fail "$(basename "$drawing"): see above"
  echo "check-partial-installation: $(basename "$drawing") listed with every module"
  exit 0
  ;;
without)
  drawing="$1" name="$(basename "$1")"
  found="$(krv_loader_modules "$bin" | grep -ixF "$module" || true)"
  [ -n "$found" ] || { echo "check-partial-installation: $bin holds no $module" >&2; exit 77; }
  [ -f "$out/every-module/$name-list.txt" ] || fail "no listing of $name with every module: run --reference first"
  dir="$out/without-$found/$name"
  rm -rf "$dir"
  installation "$found" "$dir/installation"
  without "$found" "$drawing" "$dir/installation" "$dir" >&2 ||
    fail "a module left out of the installation cost a drawing some of its objects"
  echo "check-partial-installation: $name from the installation without $found"
  exit 0
  ;;
esac

rm -rf "$out" && mkdir -p "$out/every-module"
mapfile -t modules < <(krv_loader_modules "$bin")
[ "${#modules[@]}" -gt 0 ] || fail "$bin holds no module of the loader's list"

for drawing in "$@"; do side_by_side reference "$drawing"; done
wait
cat "$out"/complaint-*.txt | grep . >&2 && fail "the drawings do not all open with every module"

for module in "${modules[@]}"; do
  installation "$module" "$out/without-$module/installation"
  for drawing in "$@"; do
    side_by_side without "$module" "$drawing" "$out/without-$module/installation" "$out/without-$module"
  done
done
wait
if cat "$out"/complaint-*.txt | grep . >&2; then
  fail "a module left out of the installation cost a drawing some of its objects"
fi
echo "check-partial-installation: $# drawings, each from ${#modules[@]} installations lacking one module of the loader's list: opened, audited, saved in both formats and read back with every module as they list with it"
