#!/usr/bin/env bash
# Checks the drawing of the building-model axis module's objects with
# cadhost and the module loaded by name, which loads its prerequisite
# modules itself: the axis and point classes are there and none is a proxy,
# the audit finds no error, model space draws the two axes in the axis
# colour with their circled names A1 and A1.B and the placed point with its
# placement square and its label P1, the network holds the module's
# forward-point action as made, the drawing saves as DXF (the axes and the
# network with their host part only) and in the binary format, and the
# binary copy reads back with the same listing and the same records.
#   check-buildingaxes.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/buildingaxes{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,-from-dxf-list.txt,
# -network.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krv_vurn201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-buildingaxes: $*" >&2; exit 1; }

list="$out/buildingaxes-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/buildingaxes.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
grep -q "^KRV_VURN_Axis	KRV_VURN_AXIS	KRV_OE_LOADER_201	2$" "$list" || fail "$drawing holds not two axes"
grep -q "^KRV_BEPoint	KRV_BEPOINT	KRV_OE_LOADER_201	1$" "$list" || fail "$drawing holds not one placed point"

# The primary axis along x, the secondary along y, each with its name in a
# circle before its start, in the axis colour.
svg="$out/buildingaxes.svg"
colour='stroke="#9999ff"'
grep -q "<line x1=\"0\" y1=\"0\" x2=\"20\" y2=\"0\" $colour" "$svg" || fail "the primary axis is not drawn"
grep -q "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"-12\" $colour" "$svg" || fail "the secondary axis is not drawn"
[ "$(grep -c "<circle .*$colour" "$svg")" = 2 ] || fail "the axes' names are not circled"
grep -q '>A1</text>' "$svg" || fail "the primary axis is not named A1"
grep -q '>A1.B</text>' "$svg" || fail "the secondary axis is not named A1.B"
# The point placed at station 8: its placement square, its label P1 with the
# leader from the point and the arrow at its end.
grep -q '<path d="M7,1 L9,1 L9,-1 L7,-1 Z" ' "$svg" || fail "the placement square of the point is not drawn"
grep -q '>P1</text>' "$svg" || fail "the point's label P1 is not drawn"
grep -q '<line x1="8" y1="0" x2="8" y2="3" ' "$svg" || fail "the label's leader is not drawn"
grep -q '<polygon points="8,3 ' "$svg" || fail "the label's arrow is not drawn"
# The older graph's reactor the link records on the point.
grep -q "^KRV_AssocObjectReactor	KRV_ASSOCOBJECTREACTOR1	KRV_OE_LOADER_201	1$" "$list" ||
  fail "$drawing holds not one reactor of the older graph"

# The network, read with the axis module by its action's kind: one
# forward-point action handing what its dependency on the placement of P1
# cached, the work plane of station 8 (a matrix moving by 8 along x), to the
# start of A1.B, as the point "start" and the transform "start_plane".
grep -q "^KRV_AssocNetwork	KRV_ASSOCNETWORK	KRV_ASSOC_DBX	1$" "$list" || fail "$drawing holds no network"
"$(dirname "$0")/dump-records.py" "$drawing" KRV_AssocNetwork > "$out/buildingaxes-network.txt" ||
  fail "the network's record of $drawing cannot be read"
network="$(tr '\n' '|' < "$out/buildingaxes-network.txt")"
# The point and the secondary axis, the last axis listed.
point="$(awk -F'\t' '$2 == "KRV_BEPoint" { print $1 }' "$list")"
secondary="$(awk -F'\t' '$2 == "KRV_VURN_Axis" { h = $1 } END { print h }' "$list")"
for part in "|Int32 1|UInt32 19|Bytes \"Action_ForwardPoint\"|Int32 1|UInt32 24|Bytes \"DependsOn_PlacementXform\"|Int8 111|SoftPointerId $point|" \
  '|Bytes "cached"|Int8 109|Double 1.0|Double 0.0|Double 0.0|Double 8.0|Double 0.0|Double 1.0|' \
  "|Int32 1|UInt32 15|Bytes \"WriteDependency\"|Int8 111|SoftPointerId $secondary|" \
  '|Bytes "endpointId"|Int8 115|UInt32 5|Bytes "start"|' '|Bytes "xformId"|Int8 115|UInt32 11|Bytes "start_plane"|'; do
  [[ $network == *"$part"* ]] || fail "the network's record lacks $part"
done

# DXF: the axes and the network keep their host part only.
"$cadhost" "${load[@]}" --save "$out/buildingaxes.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/buildingaxes.dxf" > "$out/buildingaxes-from-dxf-list.txt"
! grep -q "(proxy)" "$out/buildingaxes-from-dxf-list.txt" || fail "the DXF copy holds proxies"
groups() { awk -v k="$1" '{ sub(/\r$/, ""); gsub(/^ +/, "") } NR % 2 == 1 { code = $0; next }
  code == "0" { on = ($0 == k); next } on && code != "92" && code != "310" { printf "%s ", code }' "$2"; }
host="5 330 100 8 "
[ "$(groups KRV_VURN_AXIS "$out/buildingaxes.dxf")" = "$host$host" ] ||
  fail "the DXF copy holds more of the axes than their host part: $(groups KRV_VURN_AXIS "$out/buildingaxes.dxf")"
[ "$(groups KRV_ASSOCNETWORK "$out/buildingaxes.dxf")" = "5 330 " ] ||
  fail "the DXF copy holds more of the network than its host part: $(groups KRV_ASSOCNETWORK "$out/buildingaxes.dxf")"

"$cadhost" "${load[@]}" --save "$out/buildingaxes.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/buildingaxes.krvdwg" > "$out/buildingaxes-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/buildingaxes-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/buildingaxes.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-buildingaxes: $drawing: a primary and a secondary axis and a placed point on the structural system, no proxy, no audit error, axes drawn with their circled names, the point with its placement square and label, a forward-point action in the network, host parts only in DXF, same records through the binary format"
