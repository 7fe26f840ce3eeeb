#!/usr/bin/env bash
# Checks the drawing of the prestressing module's duct and tendon with
# cadhost and the structural-element and prestressing modules loaded by
# name (the structural-element module loads its prerequisites itself): the
# axis, the two structural lines and the network are there and none is a
# proxy, the audit finds no error, model space draws the axis, the duct and
# the tendon with the tendon's three direction arrows (middle, start and
# end, each pointing into the line), the drawing saves as DXF (lines and
# network with their host part only) and in the binary format, and the
# binary copy reads back with the same listing and the same records.
# Opened without the prestressing module the network stays a proxy and the
# plugins go unread; that copy, opened with the module again, saves to the
# same records.
#   check-prestressing.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/prestressing{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,...}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
base=(--load krvidorvane201_x64.dbx)
load=("${base[@]}" --load krv_prestressing201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-prestressing: $*" >&2; exit 1; }

list="$out/prestressing-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/prestressing.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
grep -q "^KRV_GeomAxis	KRV_GEOM_AXIS	KRV_OE_LOADER_201	1$" "$list" || fail "$drawing holds no axis"
grep -q "^KRV_BECurve	KRV_BECURVE	KRV_OE_LOADER_201	2$" "$list" || fail "$drawing holds not two structural lines"
grep -q "^KRV_AssocNetwork	KRV_ASSOCNETWORK	KRV_ASSOC_DBX	1$" "$list" || fail "$drawing holds no network"
grep -q ">Axis: P1</text>" "$out/prestressing.svg" || fail "the axis P1 is not drawn with its name"

# The axis (with its name), the duct and the tendon; the tendon's arrows lie on it (y = 1
# in the drawing's picture) at 49 % of its length and at its two ends, each
# tip ahead of its base along the direction it shows.
svg="$out/prestressing.svg"
for y in -2 0 1; do
  grep -q "<line x1=\"0\" y1=\"$y\" x2=\"20\" y2=\"$y\" " "$svg" || fail "the line at y=$y is not drawn"
done
arrows="$(awk -F'"' '/<polygon / { split($2, p, /[ ,]/); printf "%s:%s:%s ", (p[1] > p[3] ? "+" : "-"), int(p[1] + 0.5), p[2] }' "$svg")"
[ "$arrows" = "+:10:1 +:0:1 -:20:1 " ] || fail "the tendon's arrows are not drawn as middle, start and end: $arrows"
counts="$(for tag in circle line path polygon text; do printf '%s=%s ' "$tag" "$(grep -c "<$tag " "$svg")"; done)"
[ "$counts" = "circle=0 line=3 path=0 polygon=3 text=1 " ] || fail "$drawing draws other shapes: $counts"

# DXF: the lines and the network keep their host part.
"$cadhost" "${load[@]}" --save "$out/prestressing.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/prestressing.dxf" > "$out/prestressing-from-dxf-list.txt"
! grep -q "(proxy)" "$out/prestressing-from-dxf-list.txt" || fail "the DXF copy holds proxies"
[ "$(awk -F'\t' '$2 == "KRV_BECurve"' "$out/prestressing-from-dxf-list.txt" | wc -l)" = 2 ] ||
  fail "the DXF copy lost the lines"
# The group codes of an entity kind's records up to its next entity, without
# those of the proxy graphics (92, 310) the lines carry.
groups() { awk -v k="$1" '{ sub(/\r$/, ""); gsub(/^ +/, "") } NR % 2 == 1 { code = $0; next }
  code == "0" { on = ($0 == k); next } on && code != "92" && code != "310" { printf "%s ", code }' "$2"; }
line="5 102 330 102 330 100 8 "
[ "$(groups KRV_BECURVE "$out/prestressing.dxf")" = "$line$line" ] ||
  fail "the DXF copy holds more of the lines than their host part: $(groups KRV_BECURVE "$out/prestressing.dxf")"
[ "$(groups KRV_ASSOCNETWORK "$out/prestressing.dxf")" = "5 330 " ] ||
  fail "the DXF copy holds more of the network than its host part: $(groups KRV_ASSOCNETWORK "$out/prestressing.dxf")"

"$cadhost" "${load[@]}" --save "$out/prestressing.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/prestressing.krvdwg" > "$out/prestressing-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/prestressing-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/prestressing.krvdwg" || fail "$drawing saved in the binary format changed its records"

# Without the prestressing module: the network is a proxy, the plugins are
# kept unread, and the copy saved so gives the drawing back with the module.
# The folder lacks the module: the structural-element module's demand-load
# entry names the object-enabler loader, which would load it from bin/.
without="$out/prestressing-without-module"
rm -rf "$without" && mkdir -p "$without"
for file in "$(cd "$(dirname "$cadhost")" && pwd)"/*; do
  [ "$(basename "$file")" = krv_prestressing201_x64.dbx ] || ln -s "$file" "$without/"
done
"$cadhost" --modules "$without" "${base[@]}" --list --save "$without.krvdwg" "$drawing" > "$without-list.txt" 2>&1 ||
  fail "$drawing does not open without the prestressing module"
grep -q "^[0-9A-F]*	KRV_AssocNetwork (proxy)	" "$without-list.txt" ||
  fail "without the prestressing module the network of $drawing is not kept as a proxy"
for id in pt.duct.1 pt.tendon.1; do
  grep -q "Warning: Plugin type not registered: $id!" "$without-list.txt" || fail "the missing plugin $id went unnoticed"
done
"$cadhost" "${load[@]}" --list --save "$without-again.krvdwg" "$without.krvdwg" > "$without-again-list.txt"
diff <(grep -v "^Audit: " "$list") "$without-again-list.txt" ||
  fail "$drawing saved without the prestressing module lists other objects with it"
cmp -s "$drawing" "$without-again.krvdwg" ||
  fail "$drawing saved without the prestressing module changed its records"
echo "check-prestressing: $drawing: an axis, a duct and a tendon on structural lines related in the network, no proxy, no audit error, the tendon's three arrows drawn, host parts only in DXF, same records through the binary format, kept whole without the prestressing module"
