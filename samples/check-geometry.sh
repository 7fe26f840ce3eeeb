#!/usr/bin/env bash
# Checks the drawing of the geometry module's curve entities with cadhost and
# the module loaded: the three classes are there and none is a proxy, the
# audit finds no error, model space draws, the drawing saves as DXF (entity
# part only) and in the binary format, and the binary copy reads back with
# the same listing and the same records.
#   check-geometry.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/geometry{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-geometry: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/geometry.svg" "$drawing" > "$out/geometry-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/geometry-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/geometry-list.txt")"
! grep -q "(proxy)" "$out/geometry-list.txt" || fail "$drawing holds proxies"
for class in KRV_GeomCurve KRV_SegmentedCurve KRV_GeomAxis; do
  grep -q "^$class	KRV_GEOM_[A-Z]*	KRV_OE_LOADER_201	[1-9][0-9]*$" "$out/geometry-list.txt" ||
    fail "$drawing holds no $class"
done
"$cadhost" "${load[@]}" --save "$out/geometry.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/geometry.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/geometry.krvdwg" > "$out/geometry-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/geometry-list.txt") "$out/geometry-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/geometry.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-geometry: $drawing: the three curve classes, no proxy, no audit error, same records through the binary format"
