#!/usr/bin/env bash
# Checks the drawing of the structural-element module's objects with cadhost
# and the module loaded by name, which loads its prerequisite modules itself:
# the line, point, grouper, area and segmented-curve classes are there and none is a proxy, the
# audit finds no error, model space draws (the two lines and the grouper's
# rectangle, the points with their supports and the point loads, the end
# markers of the line with general data and its plugins' world drawing),
# every element is on the layer the module names for it, the areas in the
# roles of the attribute, opening and make-planar plugins file those plugins
# as made, the drawing saves as DXF (lines, points and the grouper with their
# host part only) and in the binary format, and the binary copy reads back
# with the same listing and the same records, its plugins all read by their
# classes.
#   check-structural.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/structural{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,-from-dxf-list.txt,
# -text-faults.txt,-areas.txt,-messages.txt,-from-binary-messages.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
here="$(dirname "$0")"
mkdir -p "$out"
load=(--load krvidorvane201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-structural: $*" >&2; exit 1; }
# The number of objects of a class in a listing.
objects() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 && $4 ~ /^[0-9]+$/ { print $4 }' "$2"; }
# The number of objects of a class on a layer in a listing.
onLayer() { awk -F'\t' -v c="$1" -v l="$2" '$2 == c && $3 == l' "$3" | wc -l; }

list="$out/structural-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/structural.svg" "$drawing" > "$list" 2> "$out/structural-messages.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
for class in KRV_CCSysPar KRV_ZtbRecord; do
  grep -q "^$class	KRV_[A-Za-z_]*	KRV_OE_LOADER_201	[1-9][0-9]*$" "$list" || fail "$drawing holds no $class"
done
grep -q "^KRV_BECurve	KRV_BECURVE	KRV_OE_LOADER_201	5$" "$list" || fail "$drawing holds not five structural lines"
grep -q "^KRV_BEPoint	KRV_BEPOINT	KRV_OE_LOADER_201	4$" "$list" || fail "$drawing holds not four structural points"
grep -q "^KRV_BEGrouper	KRV_BEGROUPER	KRV_OE_LOADER_201	1$" "$list" || fail "$drawing holds not one grouper"
grep -q "^KRV_BESegmentedCurve	KRV_BESEGMENTEDCURVE	KRV_OE_LOADER_201	1$" "$list" ||
  fail "$drawing holds not one structural segmented curve of its own"
[ "$(onLayer KRV_BECurve X___IXXX_VAVAZ "$list")" = 3 ] || fail "the lines of $drawing are not on X___IXXX_VAVAZ"
[ "$(onLayer KRV_BEPoint X___ISPT_VAVAZ "$list")" = 4 ] || fail "the points of $drawing are not on X___ISPT_VAVAZ"
# The older point load on the point at (10, 0, 0): one load entity, read by
# its class, in the drawing and in its DXF copy (the entity draws nothing).
grep -q "^KRV_Load	KRV_LOAD	KRV_OE_LOADER_201	1$" "$list" || fail "$drawing holds not one older point load"

# The two lines from the corner, along x and along y.
svg="$out/structural.svg"
grep -q '<line x1="0" y1="0" x2="10" y2="0" ' "$svg" || fail "the line along x is not drawn"
grep -q '<line x1="0" y1="0" x2="0" y2="-6" ' "$svg" || fail "the line along y is not drawn"
# The grouper's rectangle around them, side by side.
for side in 'x1="-1" y1="1" x2="11" y2="1"' 'x1="11" y1="1" x2="11" y2="-7"' 'x1="11" y1="-7" x2="-1" y2="-7"' \
  'x1="-1" y1="-7" x2="-1" y2="1"'; do
  grep -q "<line $side " "$svg" || fail "the grouper's side $side is not drawn"
done
# The structural segmented curve left of the grouper: its chain of two lines.
for piece in 'x1="-9" y1="-2" x2="-6" y2="-2"' 'x1="-6" y1="-2" x2="-6" y2="-4"'; do
  grep -q "<line $piece " "$svg" || fail "the segmented curve's piece $piece is not drawn"
done
counts="$(for tag in circle line path polygon text; do printf '%s=%s ' "$tag" "$(grep -c "<$tag " "$svg")"; done)"
[ "$counts" = "circle=6 line=60 path=98 polygon=2 text=9 " ] || fail "$drawing draws other shapes: $counts"
# Readable on the whole picture: no text over another, none lower than half
# a hundredth of the picture's width.
"$here/svg-text-overlaps.py" "$svg" --smallest 0.005 > "$out/structural-text-faults.txt" ||
  fail "$drawing is drawn with texts that cannot be read: $(head -3 "$out/structural-text-faults.txt")"
# The line along x carries general data: filled end markers of radius
# 0.3 x size 101 at both ends, drawn with its line weight, and its plugins
# draw in the world draw too (the interface element's two sides and their
# filled marks).
for end in 'cx="0" cy="0"' 'cx="10" cy="0"'; do
  grep -q "<circle $end r=\"0.03\" .*fill=\"#000000\"" "$svg" || fail "the end marker at $end is not drawn"
done
grep -q '<line x1="0" y1="0" x2="10" y2="0" stroke="#000000" stroke-width="0.3mm" ' "$svg" ||
  fail "the line along x is not drawn with its line weight"
[ "$(grep -c '<line x1="0" y1="0" x2="10" y2="0" stroke="#ff0000" ' "$svg")" = 2 ] ||
  fail "the interface element of the line along x is not drawn on both sides"
# The free point load's value at the far end of the line along x.
grep -q '>5 kN</text>' "$svg" || fail "the point load's text is not drawn"

# The structural areas: a plane slab, a patch and a loop on a NURBS surface
# drawn as their outlines, a polygon mesh of 3 x 4 points as its host mesh,
# in a row below the corner, and in a row below them three rectangles in the
# roles of the area plugins; none is a proxy, and DXF keeps their segmented
# curves' host part.
grep -q "^KRV_BEArea	KRV_BEAREA	KRV_OE_LOADER_201	7$" "$list" || fail "$drawing holds not seven structural areas"
for side in 'x1="-10" y1="10" x2="-5" y2="10"' 'x1="-4" y1="11" x2="1" y2="11"' 'x1="7" y1="10" x2="10" y2="10"'; do
  grep -q "<line $side " "$svg" || fail "the area side $side is not drawn"
done
[ "$(grep -c '<polyline points="[2-5],' "$svg")" = 7 ] || fail "the mesh area is not drawn as three rows and four columns"
grep -q '<polyline points="2,8.5 3,8.5 4,8.5 5,8.5" ' "$svg" || fail "the mesh area's middle row is not drawn"
# The plane slab's area data shows its coordinate system at its centre
# (-7.5, -8), of the 0.6 m the drawing's system gives its symbols: the local
# x axis in red, y in green, each lettered 0.12 high; its edge data, all
# zero, draws nothing in plan.
grep -q '<line x1="-7.5" y1="8" x2="-7.05" y2="8" stroke="#ff0000" ' "$svg" || fail "the slab's x axis is not drawn"
grep -q '<line x1="-7.5" y1="8" x2="-7.5" y2="7.55" stroke="#00ff00" ' "$svg" || fail "the slab's y axis is not drawn"
[ "$(grep -c 'font-size="0.12" [^>]*>[XYZ]</text>' "$svg")" = 3 ] || fail "the slab's axes are not lettered 0.12 high"

# The lower row: an attribute area, an opening and an area to be made
# planar, each 5 by 4 and drawn by its sides. Their records hold the
# plugins as made: the attribute area's switches 0x1021 (group, thickness
# and meshing), no constant thickness, not orthotropic, group 3, its
# embedded area data 0.25 thick and its end marker 0xb0d542cc; the
# opening's version 1 and marker 0xfb45aea2; the make-planar plugin's bare
# frame (the frame's version and end marker).
for x in -10 -4 2; do
  grep -q "<line x1=\"$x\" y1=\"17\" x2=\"$((x + 5))\" y2=\"17\" " "$svg" || fail "the area at x $x of the lower row is not drawn"
done
records="$out/structural-areas.txt"
"$here/dump-records.py" "$drawing" KRV_BEArea > "$records" || fail "the areas' records of $drawing cannot be read"
# The bytes of the record of plugin $1, as the dump shows them.
payload() { awk -v id="$1" '$0 == "String \"" id "\"" { getline; getline; print; exit }' "$records"; }
attribute="$(payload krv.se.attribute_area.data)"
for part in '"\x01\x00\x00\x00\x01\x00\x00\x00!\x10\x00\x00\x00\x00\x03\x00\x00\x00' '\x00\x00\x00\x00\x00\x00\xd0?' \
  '\xccB\xd5\xb0\xe5}\xdb\xaf"'; do
  [[ $attribute == *"$part"* ]] || fail "the attribute area's plugin record lacks $part: $attribute"
done
[ "$(payload krv.se.opening.data)" = 'Bytes "\x01\x00\x00\x00\x01\x00\x00\x00\xa2\xaeE\xfb\xe5}\xdb\xaf"' ] ||
  fail "the opening's plugin record is not as made: $(payload krv.se.opening.data)"
[ "$(payload krv.se.area.make_planar)" = 'Bytes "\x01\x00\x00\x00\xe5}\xdb\xaf"' ] ||
  fail "the make-planar plugin's record is not its bare frame: $(payload krv.se.area.make_planar)"

# The line on axis "A" (0,-3,0) to (10,-3,0) spans stations 2 to 8, its
# geometry made from the axis; the elastic link's line from (10,0,0) to
# (10,6,0) carries a spring between its halves, the constraint link's line
# from (0,6,0) to (10,6,0) its chain; each link line on its own layer and
# numbering its ends 1 and 2; the new point at (10,6,0).
grep -q "^KRV_GeomAxis	KRV_GEOM_AXIS	KRV_OE_LOADER_201	1$" "$list" || fail "$drawing holds not one axis"
grep -q '<line x1="0" y1="3" x2="10" y2="3" ' "$svg" || fail "the axis is not drawn"
grep -q '<line x1="2" y1="3" x2="8" y2="3" stroke="#000000" ' "$svg" || fail "the line on the axis is not drawn from station 2 to 8"
for layer in X___ISPR_VAVAZ X___ICON_VAVAZ; do
  [ "$(onLayer KRV_BECurve $layer "$list")" = 1 ] || fail "$drawing holds no link line on $layer"
done
for half in 'x1="10" y1="0" x2="10" y2="-3"' 'x1="10" y1="-3" x2="10" y2="-6"'; do
  grep -q "<line $half " "$svg" || fail "the elastic link's spring half $half is not drawn"
done
grep -q '<line x1="1.565657" y1="-6" x2="8.434343" y2="-6" ' "$svg" || fail "the constraint link's chain is not drawn"
# Its rings: polylines between x 0 and 10 lying about y 6.
ring='<polyline points="(([0-9]|10)(\.[0-9]+)?,-(6|5\.957576|6\.042424|6\.060606|5\.939394) )+[0-9.]+,-[0-9.]+" '
[ "$(grep -cE "$ring" "$svg")" = 29 ] || fail "the constraint link's chain has not its 29 rings"
for end in '1</text>' '2</text>'; do
  [ "$(grep -c "font-size=\"0.15\".*>$end" "$svg")" = 2 ] || fail "the link lines do not number their ends with $end"
done

# DXF: the lines and points keep their host part on their layers.
"$cadhost" "${load[@]}" --save "$out/structural.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/structural.dxf" > "$out/structural-from-dxf-list.txt"
! grep -q "(proxy)" "$out/structural-from-dxf-list.txt" || fail "the DXF copy holds proxies"
[ "$(onLayer KRV_BECurve X___IXXX_VAVAZ "$out/structural-from-dxf-list.txt")" = 3 ] || fail "the DXF copy lost the lines"
[ "$(onLayer KRV_BEPoint X___ISPT_VAVAZ "$out/structural-from-dxf-list.txt")" = 4 ] || fail "the DXF copy lost the points"
grep -q "^KRV_Load	KRV_LOAD	KRV_OE_LOADER_201	1$" "$out/structural-from-dxf-list.txt" || fail "the DXF copy lost the point load"
grep -q "^KRV_BESegmentedCurve	KRV_BESEGMENTEDCURVE	KRV_OE_LOADER_201	1$" "$out/structural-from-dxf-list.txt" ||
  fail "the DXF copy lost the segmented curve"
for layer in X___ISPR_VAVAZ X___ICON_VAVAZ; do
  [ "$(onLayer KRV_BECurve $layer "$out/structural-from-dxf-list.txt")" = 1 ] || fail "the DXF copy lost the link line on $layer"
done
# The group codes of an entity kind's records up to its next entity, without
# those of the proxy graphics (92, 310) the lines carry.
groups() { awk -v k="$1" '{ sub(/\r$/, ""); gsub(/^ +/, "") } NR % 2 == 1 { code = $0; next }
  code == "0" { on = ($0 == k); next } on && code != "92" && code != "310" { printf "%s ", code }' "$2"; }
host="5 330 100 8 "
[ "$(groups KRV_BECURVE "$out/structural.dxf")" = "$host$host$host$host$host" ] ||
  fail "the DXF copy holds more of the lines than their host part: $(groups KRV_BECURVE "$out/structural.dxf")"
[ "$(groups KRV_BEPOINT "$out/structural.dxf")" = "$host$host$host$host" ] ||
  fail "the DXF copy holds more of the points than their host part: $(groups KRV_BEPOINT "$out/structural.dxf")"
[ "$(groups KRV_BEGROUPER "$out/structural.dxf")" = "$host" ] ||
  fail "the DXF copy holds more of the grouper than its host part: $(groups KRV_BEGROUPER "$out/structural.dxf")"
[ "$(groups KRV_BEAREA "$out/structural.dxf")" = "$host$host$host$host$host$host$host" ] ||
  fail "the DXF copy holds more of the areas than their host part: $(groups KRV_BEAREA "$out/structural.dxf")"
grep -q "^KRV_BEArea	KRV_BEAREA	KRV_OE_LOADER_201	7$" "$out/structural-from-dxf-list.txt" || fail "the DXF copy lost the areas"

"$cadhost" "${load[@]}" --save "$out/structural.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/structural.krvdwg" > "$out/structural-from-binary-list.txt" \
  2> "$out/structural-from-binary-messages.txt"
diff <(grep -v "^Audit: " "$list") "$out/structural-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/structural.krvdwg" || fail "$drawing saved in the binary format changed its records"
# Every plugin, those of the lower row's areas among them, read by its class.
for messages in "$out/structural-messages.txt" "$out/structural-from-binary-messages.txt"; do
  ! grep -q "not registered" "$messages" || fail "a plugin type is not registered: $(grep "not registered" "$messages")"
done
# The moving load on the line along x: its copies and station texts come
# only from a recalculation (checked in process), so none is drawn here.
! grep -q '>LC ' "$svg" || fail "$drawing draws moving-load stations before any recalculation"

echo "check-structural: $drawing: five structural lines (one on an axis, two link lines), four structural points, a grouper, a segmented curve and seven structural areas (an attribute area, an opening and one to be made planar among them) on the structural system and their layers, no proxy, no audit error, lines and the grouper drawn, the area plugins filed as made, host parts only in DXF, same records through the binary format"
