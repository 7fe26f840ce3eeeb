#!/usr/bin/env bash
# Checks the drawing of the finite-element module's objects with cadhost and
# the module loaded by name, which loads the pre-processor module itself:
# its classes are there and none is a proxy, the audit finds no error, model
# space draws (each node a circled cross in the node colour with its number,
# the supported node its support symbol in the support colour, the brick its
# twelve edges, the continuous beam its reference geometry dashed and its
# labels; the truss and the cable nothing without their extension, whose
# absence the audit notes once), the drawing saves as DXF (quad, brick,
# truss and cable their records, nodes and beam their host part, all on the
# database's layer) and in the binary format, and the binary copy reads back
# with the same listing and the same records.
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
# Quad 5 in the picture $1: its outline in the quad colour (green) through
# its corner nodes, whose positions the quad takes as the drawing is read.
checkQuadOutline() {
  local quad='#00ff00' x1 y1 x2 y2
  [ "$(grep -c "<line [^>]*stroke=\"$quad\"" "$1")" = 4 ] || fail "the quad's outline is not drawn"
  while read -r x1 y1 x2 y2; do
    grep -q "<line x1=\"$x1\" y1=\"$y1\" x2=\"$x2\" y2=\"$y2\" stroke=\"$quad\"" "$1" ||
      fail "the quad's edge from ($x1, $y1) to ($x2, $y2) is not drawn"
  done <<< $'0 0 4 0\n4 0 4 -3\n4 -3 0 -3\n0 -3 0 0'
}

list="$out/fe-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/fe.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
# The classes of the drawing's elements and how many of each it holds.
elements="KRV_CWzqNode:4 KRV_CWzqQuad:1 KRV_CWzqBric:1 KRV_CQuilmarContinuousBeam:1 KRV_CQuilmarTruss:1
  KRV_CQuilmarCable:1"
for element in $elements; do
  class="${element%:*}" count="${element#*:}"
  [ "$(objects "$class" "$list")" = "$count" ] || fail "$drawing holds not $count $class"
  [ "$(onLayer "$class" "$list")" = "$count" ] || fail "the $class of $drawing is not on the database's layer"
done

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
# The brick's edges in the colour of its layer.
[ "$(grep -c "<line [^>]*stroke=\"#000000\"" "$svg")" = 12 ] || fail "the brick's edges are not drawn"
checkQuadOutline "$svg"
# Beam 12: the reference line of 9 in dashes of 0.5 and gaps of 0.25 (12
# dashes), the labels of its three segments and of the beam.
beam='#6666cc' labels='#00ffff'
[ "$(grep -o "<path d=\"[^\"]*\" [^>]*stroke=\"$beam\"" "$svg" | grep -o M | wc -l)" = 12 ] ||
  fail "the beam's reference geometry is not drawn dashed"
for label in 12-1 12-2 12-3 "CS 1 CE 1" "3 segments"; do
  grep -q "fill=\"$labels\">$label</text>" "$svg" || fail "the beam's label $label is not drawn"
done
# Truss 41 and cable 42 across the quad draw nothing without their
# extension, no line and no label: in the layer colour only the brick's
# edges and the support's outlines are drawn. The audit shows the notice of
# the missing extension once.
[ "$(grep -c 'stroke="#000000"' "$svg")" = 17 ] || fail "a line element is drawn without its extension"
! grep -Eq ">4[12] (LC|QS) [23]</text>" "$svg" || fail "a line element's label is drawn without its extension"
notice="Load KRViQuilmar.arx module to modify Quad elements."
[ "$(grep -c "^$notice" "$list")" = 1 ] || fail "the audit does not note the missing line-element extension once"

# DXF: quad and brick keep their records (their subclass after the host
# part), nodes and beam their host part.
"$cadhost" "${load[@]}" --save "$out/fe.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/fe.dxf" > "$out/fe-from-dxf-list.txt"
! grep -q "(proxy)" "$out/fe-from-dxf-list.txt" || fail "the DXF copy holds proxies"
for element in $elements; do
  class="${element%:*}" count="${element#*:}"
  [ "$(onLayer "$class" "$out/fe-from-dxf-list.txt")" = "$count" ] || fail "the DXF copy lost the $class"
done
for class in KRV_CWzqQuad KRV_CWzqBric KRV_CQUILMARTRUSS KRV_CQUILMARCABLE; do
  [ "$(tr -d '\r' < "$out/fe.dxf" | grep -cx "$class")" -ge 2 ] || fail "the DXF copy lost the record of the $class"
done
# Truss and cable each file the line element's part before their own.
[ "$(tr -d '\r' < "$out/fe.dxf" | grep -cx KRV_CQUILMARLINEAR)" = 2 ] ||
  fail "the DXF copy lost the line-element part of the truss or the cable"

"$cadhost" "${load[@]}" --save "$out/fe.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/fe.krvdwg" > "$out/fe-from-binary-list.txt"
diff <(grep -v "^Audit: \|^$notice" "$list") "$out/fe-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/fe.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-fe: $drawing: nodes, a quad, a brick, a continuous beam, a truss and a cable on the structural system, no proxy, no audit error, nodes, numbers, support, brick and beam drawn, truss and cable not drawn without their extension, quad, brick, truss and cable records in DXF, same records through the binary format"
