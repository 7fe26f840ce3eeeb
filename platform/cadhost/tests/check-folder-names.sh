#!/usr/bin/env bash
# The installation (the folder of cadhost) copied, as hard links where the
# file system allows, into a folder whose path holds non-ASCII letters and
# spaces and is longer than 260 characters: run from there, under the C
# locale and under C.UTF-8, cadhost finds its modules. A drawing copied into
# a folder of such a name opens with the loader as it opens from the build's
# installation, and saved there and opened again without --load, it
# demand-loads its modules through the entries the loader's modules wrote.
#   check-folder-names.sh CADHOST DRAWING OUTDIR
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
fail() { echo "check-folder-names: $*" >&2; exit 1; }
rm -rf "$out"
folder="$out/Installation é ü ß"
for i in 1 2 3 4 5 6 7 8 9 10; do folder="$folder/ein längerer Ordnername Nummer $i"; done
bin="$folder/bin"
[ "${#bin}" -gt 260 ] || fail "the installation's path is not long enough: $bin"
mkdir -p "$folder"
cp -al "$(dirname "$cadhost")" "$bin" 2> /dev/null || cp -r "$(dirname "$cadhost")" "$bin"
drawings="$out/Zeichnungen à l'été"
mkdir -p "$drawings"
copy="$drawings/Plan ö $(basename "$drawing")"
cp "$drawing" "$copy"
export KRV_REGISTRY_FILE="$out/registry.txt"
load=(--load krv_oe_loader201_x64.dbx)

"$cadhost" "${load[@]}" --list "$drawing" > "$out/reference-list.txt" 2>&1 || fail "$drawing does not open"
for locale in C C.UTF-8; do
  run="$out/$locale"
  mkdir -p "$run"
  rm -f "$KRV_REGISTRY_FILE"
  LC_ALL=$locale "$bin/cadhost" "${load[@]}" --list "$copy" > "$run/list.txt" 2>&1 ||
    fail "under $locale the drawing does not open from $bin: $(tail -n 3 "$run/list.txt")"
  diff "$out/reference-list.txt" "$run/list.txt" ||
    fail "under $locale the drawing lists otherwise from $bin"
  saved="$drawings/Kopie $locale ä.krvdwg"
  LC_ALL=$locale "$bin/cadhost" "${load[@]}" --save "$saved" "$copy" > "$run/save.txt" 2>&1 ||
    fail "under $locale the drawing was not saved to $saved: $(tail -n 3 "$run/save.txt")"
  LC_ALL=$locale "$bin/cadhost" --list "$saved" > "$run/demand-list.txt" 2>&1 ||
    fail "under $locale the saved drawing does not open without --load: $(tail -n 3 "$run/demand-list.txt")"
  ! grep -q "(proxy)" "$run/demand-list.txt" ||
    fail "under $locale the saved drawing opened without --load keeps proxies:" \
         "$(grep -m 3 "(proxy)" "$run/demand-list.txt")"
done
echo "check-folder-names: cadhost runs from $bin"
