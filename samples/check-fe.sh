#!/usr/bin/env bash
# Checks the drawing of the finite-element module's objects with cadhost and
# the module loaded by name, which loads the pre-processor module itself:
# its classes are there and none is a proxy, the audit finds no error, model
# space draws (each node a circled cross in the node colour with its number,
# the supported node its support symbol in the support colour), the drawing
# saves as DXF (the nodes their host part on the database's layer) and in
# the binary format, and the binary copy reads back with the same listing
# and the same records.
#   check-fe.sh CADHOST DRAWING.krvdwg OUTDIR
# Writes OUTDIR/fe{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,-from-dxf-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krviquilmar201_x64.dbx)
fail() { echo "check-fe: $*" >&2; exit 1; }
# The number of objects of a class in a listing.
objects() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 && $4 ~ /^[0-9]+$/ { print $4 }' "$2"; }
# The number of objects of a class on the database's layer in a listing.
onLayer() { awk -F'\t' -v c="$1" '$2 == c && $3 == "X___0001_VAVAZ"' "$2" | wc -l; }

list="$out/fe-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/fe.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
[ "$(objects KRV_CWzqNode "$list")" = 4 ] || fail "$drawing holds not four nodes"
[ "$(onLayer KRV_CWzqNode "$list")" = 4 ] || fail "the nodes of $drawing are not on the database's layer"

# Nodes: a circle and a cross in the node colour (blue) and the number; the
# supported node's pyramid in the support colour (red), filled.
svg="$out/fe.svg"
node='#0000ff' support='#ff0000'
[ "$(grep -c "<circle [^>]*stroke=\"$node\"" "$svg")" = 4 ] || fail "the node circles are not drawn"
[ "$(grep -c "<line [^>]*stroke=\"$node\"" "$svg")" = 8 ] || fail "the node crosses are not drawn"
for number in 1 2 3 4; do
  grep -q "fill=\"$node\">$number</text>" "$svg" || fail "the number of node $number is not drawn"
done
[ "$(grep -c "<path [^>]*fill=\"$support\"" "$svg")" = 5 ] || fail "the support symbol is not drawn"

# DXF: the nodes keep their host part.
"$cadhost" "${load[@]}" --save "$out/fe.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/fe.dxf" > "$out/fe-from-dxf-list.txt"
! grep -q "(proxy)" "$out/fe-from-dxf-list.txt" || fail "the DXF copy holds proxies"
[ "$(onLayer KRV_CWzqNode "$out/fe-from-dxf-list.txt")" = 4 ] || fail "the DXF copy lost the nodes"

"$cadhost" "${load[@]}" --save "$out/fe.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/fe.krvdwg" > "$out/fe-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/fe-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/fe.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-fe: $drawing: four nodes on the structural system, no proxy, no audit error, nodes, their numbers and the support drawn, the nodes' host part in DXF, same records through the binary format"
