#!/usr/bin/env bash
# Checks the drawing of the finite-element module's objects with cadhost and
# the module loaded by name, which loads the pre-processor module itself:
# its classes are there and none is a proxy, the audit finds no error, model
# space draws (each node a circled cross in the node colour with its number,
# the supported node its support symbol in the support colour, the brick its
# twelve edges, the continuous beam its reference geometry dashed and its
# labels, the spring its coil and number, the kinematic constraint its three
# rings, the boundary its outline and number, the node load its offset line,
# arrow and head in the node-load colour, the beam, truss and cable loads
# their arrows and heads in the colours of their kind on their elements,
# which take their points from their nodes as the drawing is read; the
# truss, the cable,
# the beam element, the boundary load and the quad load nothing without
# their extension, whose absence the audit notes once), the drawing saves as
# DXF (quad, brick, truss, cable, beam element, spring, constraint, boundary
# and loads their records, nodes and continuous beam their host part, all on
# the database's layer; the beam element's record with its three stations
# and the loads' records come back the same through a second DXF copy) and
# in the binary format, and the binary copy reads back with the same listing
# and the same records.
#   check-fe.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/fe{-list.txt,.svg,.dxf,-again.dxf,.krvdwg,-from-binary-list.txt,-from-dxf-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krviquilmar201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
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
  KRV_CQuilmarCable:1 KRV_CBeam:1 KRV_CQuilmarSpring:1 KRV_CQuilmarKinematicConstraint:1 KRV_CQuilmarBoundary:1
  KRV_CQuilmarNodeLoad:1 KRV_CWzqQuadLoad:1 KRV_CBeamLoad:1 KRV_CQuilmarTrussLoad:1 KRV_CQuilmarCableLoad:1
  KRV_CQuilmarBoundaryLoad:1"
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
# Colour 51 of the display settings is the node colour and the node load's:
# the eight lines of the crosses and the two of the load.
[ "$(grep -c "<line [^>]*stroke=\"$node\"" "$svg")" = 10 ] || fail "the node crosses are not drawn"
for number in 1 2 3 4; do
  grep -q "fill=\"$node\">$number</text>" "$svg" || fail "the number of node $number is not drawn"
done
[ "$(grep -c "<path [^>]*fill=\"$support\"" "$svg")" = 5 ] || fail "the support symbol is not drawn"
# The node load on node 3 at (4, 3): the line to its point half a unit
# along X, the arrow of 12 along global Y from there and its head.
grep -q "<line x1=\"4\" y1=\"-3\" x2=\"4.5\" y2=\"-3\" stroke=\"$node\"" "$svg" ||
  fail "the node load's offset is not drawn"
grep -q "<line x1=\"4.5\" y1=\"-3\" x2=\"4.5\" y2=\"-1.42[0-9]*\" stroke=\"$node\"" "$svg" ||
  fail "the node load's arrow is not drawn"
grep -q "<polygon points=\"4.5,-3 [^\"]*\" [^>]*fill=\"$node\"" "$svg" || fail "the node load's arrow head is not drawn"
# The beam, truss and cable loads in colours 52, 53 and 54 (cyan, yellow,
# purple) on their elements, which take their points from their nodes as the
# drawing is read: one arrow per station of the stretch with its tip on the
# element and its head there, and the line over the tails. The beam load
# along global X over the middle half of beam element 22 from (4, 0) to
# (4, 3), the truss load along global Y from a fifth to seven tenths of truss
# 41 from (0, 0) to (4, 3), the cable load along global X over the first 0.3
# of cable 42 from (4, 0) to (0, 3). The quad load shares colour 54 and draws
# nothing of its own without the companion module.
checkLineLoad() {
  local colour="$1" what="$2" along="$3" tip x y arrow
  shift 3
  [ "$(grep -c "<line [^>]*stroke=\"$colour\"" "$svg")" = $(($# + 1)) ] || fail "the $what's arrows are not drawn"
  [ "$(grep -c "<polygon [^>]*fill=\"$colour\"" "$svg")" = $# ] || fail "the $what's arrow heads are not drawn"
  [ "$(grep -c "stroke=\"$colour\"" "$svg")" = $((2 * $# + 1)) ] || fail "more than the $what is drawn in $colour"
  for tip in "$@"; do
    x="${tip%,*}" y="${tip#*,}"
    if [ "$along" = X ]; then
      arrow="<line x1=\"[-0-9.]*\" y1=\"${y//./\\.}\" x2=\"${x//./\\.}\" y2=\"${y//./\\.}\" stroke=\"$colour\""
    else
      arrow="<line x1=\"${x//./\\.}\" y1=\"[-0-9.]*\" x2=\"${x//./\\.}\" y2=\"${y//./\\.}\" stroke=\"$colour\""
    fi
    grep -q "$arrow" "$svg" || fail "the $what's arrow along $along to ($x, $y) is not drawn"
    grep -q "<polygon points=\"${x//./\\.},${y//./\\.} [^\"]*\" [^>]*fill=\"$colour\"" "$svg" ||
      fail "the $what's arrow head at ($x, $y) is not drawn"
  done
}
checkLineLoad '#00ffff' "beam load" X 4,-0.75 4,-1.5 4,-2.25
checkLineLoad '#ffff00' "truss load" Y 0.8,-0.6 1.3,-0.975 1.8,-1.35 2.3,-1.725 2.8,-2.1
checkLineLoad '#a020f0' "cable load" X 4,0 3.4,-0.45 2.8,-0.9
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
# Truss 41 and cable 42 across the quad and beam element 22 on its right
# edge draw nothing without their extension, no line and no label: in the
# layer colour only the brick's edges and the support's outlines are drawn.
# The audit shows the notice of the missing extension once.
[ "$(grep -c 'stroke="#000000"' "$svg")" = 17 ] || fail "a line element is drawn without its extension"
! grep -Eq ">(4[12] (LC|QS) [23]|22 (LC|QS) 2-2)</text>" "$svg" ||
  fail "a line element's label is drawn without its extension"
notice="Load KRViQuilmar.arx module to modify Quad elements."
[ "$(grep -c "^$notice" "$list")" = 1 ] || fail "the audit does not note the missing line-element extension once"
# Spring 31 from node 1 to node 3: its coil leaves node 1 in the spring
# colour, its number stands halfway between the nodes, clear of their own
# numbers, in the spring-label colour (both red in these settings).
spring='#ff0000'
coil=$(grep -o "<polyline points=\"0,0 [^\"]*\" stroke=\"$spring\"" "$svg" | head -1)
[ "$(echo "$coil" | grep -o ',' | wc -l)" -ge 20 ] || fail "the spring's coil is not drawn"
grep -q "matrix(1 0 0 1 2 -1.5)\"[^>]*fill=\"$spring\">31</text>" "$svg" || fail "the spring's number is not drawn"
# Constraint 32 at node 2: a ring around each axis, two seen edge-on.
[ "$(grep -cE "<polyline points=\"(4,0.07|3.93,0|3.93,-0.07) [^\"]*\" stroke=\"$spring\"" "$svg")" = 3 ] ||
  fail "the constraint's rings are not drawn"
# Boundary 33 along nodes 4, 3 and 2 in the boundary colour, its number
# halfway along the first segment.
grep -q "<polyline points=\"0,-3 4,-3 4,0\" stroke=\"$spring\"" "$svg" || fail "the boundary's outline is not drawn"
grep -q "matrix(1 0 0 1 2 -3)\"[^>]*fill=\"$spring\">33</text>" "$svg" || fail "the boundary's number is not drawn"
# The boundary load's figure is the companion module's: in its colour 59
# (red) only the support, the spring, the constraint and the boundary.
[ "$(grep -c "stroke=\"$spring\"" "$svg")" = 10 ] && [ "$(grep -c "fill=\"$spring\"" "$svg")" = 7 ] ||
  fail "the boundary load draws without the companion module"

# DXF: quad and brick keep their records (their subclass after the host
# part), nodes and beam their host part.
"$cadhost" "${load[@]}" --save "$out/fe.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/fe.dxf" > "$out/fe-from-dxf-list.txt"
! grep -q "(proxy)" "$out/fe-from-dxf-list.txt" || fail "the DXF copy holds proxies"
for element in $elements; do
  class="${element%:*}" count="${element#*:}"
  [ "$(onLayer "$class" "$out/fe-from-dxf-list.txt")" = "$count" ] || fail "the DXF copy lost the $class"
done
for class in KRV_CWzqQuad KRV_CWzqBric KRV_CQUILMARTRUSS KRV_CQUILMARCABLE KRV_CQUILMARSPRING \
  KRV_CQUILMARKINEMATICCONSTRAINT KRV_CQUILMARBOUNDARY; do
  [ "$(tr -d '\r' < "$out/fe.dxf" | grep -cx "$class")" -ge 2 ] || fail "the DXF copy lost the record of the $class"
done
# Truss, cable and beam element each file the line element's part.
[ "$(tr -d '\r' < "$out/fe.dxf" | grep -cx KRV_CQUILMARLINEAR)" = 3 ] ||
  fail "the DXF copy lost the line-element part of the truss, the cable or the beam element"
# The beam element's entity in code and value pairs, from its 0 group on.
beamRecord() {
  tr -d '\r' < "$1" | awk 'NR % 2 { code = $0; next } { print code "\t" $0 }' |
    awk -F'\t' '$1 == "  0" { inside = ($2 == "KRV_CBEAM") } inside'
}
record="$(beamRecord "$out/fe.dxf")"
# Version 4, the line element's part, three stations at 0, 0.5 and 1 (the
# first with the start hinges 69, the middle one with cross section 3), the
# end marker.
for item in "100	KRV_CBEAM" " 90	4" "100	KRV_CQUILMARLINEAR" " 90	22" " 90	3" " 70	69" " 40	0.5" \
  " 90	40130877"; do
  grep -qxF "$item" <<< "$record" || fail "the DXF copy lost the beam element's item $item"
done
[ "$(grep -cx " 40	[01].0" <<< "$record")" = 2 ] || fail "the DXF copy lost the beam element's end stations"
# The loads' records: the common part with the node load's offset and the
# quad load's four values after it; read back and saved again, the same.
# The host's graphics that an entity part carries (92 and the 310 groups
# after it, in the beam load's second common part) are left out: they are
# drawn anew on every save.
loads() {
  tr -d '\r' < "$1" | awk 'NR % 2 { code = $0; next }
    $0 == "KRV_CQUILMARLOAD" { on = 1 } code == "  0" { on = 0 }
    code == " 92" { graphics = 1; next } graphics && code == "310" { next } { graphics = 0 }
    on { print code; print $0 }'
}
loads "$out/fe.dxf" | grep -A8 -x KRV_CQUILMARNODELOAD | tr '\n' ' ' | grep "^KRV_CQUILMARNODELOAD  90 2  10 0.5  20 0.0  30 0.0 " >/dev/null ||
  fail "the DXF copy lost the node load's offset"
loads "$out/fe.dxf" | grep -A8 -x KRV_CWZQQUADLOAD | tr '\n' ' ' | grep "^KRV_CWZQQUADLOAD  40 1.5  40 2.5  40 3.5  40 4.5" >/dev/null ||
  fail "the DXF copy lost the quad load's values"
# The beam load: version 6 and the common part once more, then its two
# eccentricities; truss and cable loads their version; the boundary load
# its version, spare value and the handles of nodes 4 and 2.
beamLoad="$(loads "$out/fe.dxf" | awk '/^KRV_CBEAMLOAD$/ { on = 1 } on' | tr '\n' ' ')"
grep -q "^KRV_CBEAMLOAD  90 6 .* KRV_CQUILMARLOAD  90 4 .* 40 0.125  40 0.25  40 0.375  40 0.5 310 " <<< "$beamLoad" ||
  fail "the DXF copy lost the beam load's fields"
for class in KRV_CQUILMARTRUSSLOAD KRV_CQUILMARCABLELOAD; do
  loads "$out/fe.dxf" | grep -A3 -x $class | tr '\n' ' ' | grep "^$class  90 3 310 " >/dev/null || fail "the DXF copy lost the $class's version"
done
nodeHandle() { awk -F'\t' '$2 == "KRV_CWzqNode" { n++; if (n == '"$1"') print $1 }' "$list"; }
loads "$out/fe.dxf" | grep -A10 -x KRV_CQUILMARBOUNDARYLOAD | tr '\n' ' ' |
  grep -q "^KRV_CQUILMARBOUNDARYLOAD  90 1  70 0 330 $(nodeHandle 4) 330 $(nodeHandle 2) 310 " ||
  fail "the DXF copy lost the boundary load's nodes"
"$cadhost" "${load[@]}" --save "$out/fe-again.dxf" "$out/fe.dxf"
diff <(loads "$out/fe.dxf") <(loads "$out/fe-again.dxf") > /dev/null || fail "the loads' DXF records change through DXF"
diff <(echo "$record") <(beamRecord "$out/fe-again.dxf") > /dev/null ||
  fail "the beam element read from DXF saves another record"

"$cadhost" "${load[@]}" --save "$out/fe.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/fe.krvdwg" > "$out/fe-from-binary-list.txt"
diff <(grep -v "^Audit: \|^$notice" "$list") "$out/fe-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/fe.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-fe: $drawing: nodes, a quad, a brick, a continuous beam, a truss, a cable, a beam element, a spring, a kinematic constraint, a boundary, a node load, a quad load, a beam load, a truss load, a cable load and a boundary load on the structural system, no proxy, no audit error, nodes, numbers, support, brick, beam, spring, constraint, boundary, node load, beam load, truss load and cable load drawn, truss, cable, beam element, boundary load and quad load not drawn without their extension, their records and the loads' fields in DXF, same records through the binary format"
