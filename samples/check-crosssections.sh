#!/usr/bin/env bash
# Checks the drawing of the cross-section module's entities with cadhost and
# the structural-element and cross-section modules loaded by name: its
# classes are there and none is a proxy, the audit finds no error, model
# space draws what needs no companion application (the calculation object's
# circles, texts and main axes, the section polygon's outline with its
# vertex discs and names, the bands of the non-effective area, the panel
# and the weld seam, the shear cut's line, the section circle and the
# circular reinforcement, the stress point's circled cross, the line
# reinforcement's line, the pieces of the peripheral reinforcement, the
# point reinforcement's disc, the inserted steel section's profile outline
# and circle from its record; the standard section, whose entities are not
# filed, draws nothing), the drawing saves as DXF (each entity its host part
# under its class's DXF name) and in the binary format, and the binary copy
# reads back with the same listing and the same records.
#   check-crosssections.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/crosssections{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,-from-dxf-list.txt} and the
# copies saved without the modules, OUTDIR/crosssections{-proxies*,-from-proxies*}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvidorvane201_x64.dbx --load krv_brisvane201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-crosssections: $*" >&2; exit 1; }
# The number of objects of a class in a listing.
objects() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 && $4 ~ /^[0-9]+$/ { print $4 }' "$2"; }
# The number of objects of a class on a layer in a listing.
onLayer() { awk -F'\t' -v c="$1" -v l="$2" '$2 == c && $3 == l' "$3" | wc -l; }

# Class, DXF name, layer of each entity of the drawing. The calculation
# object and the standard section file no host part: they reopen on layer 0.
entities="KRV_YqxmainFrame:KRV_YQX_MAIN_FRAME:X___0001_VAVAZ
  KRV_YqxsectionPolygon:KRV_YQX_SECTION_POLYGON:X___0001_VAVAZ
  KRV_YqxsectionNonEffective:KRV_YQX_SECTION_NON_EFFECTIVE:X___0001_VAVAZ
  KRV_YqxsectionPanel:KRV_YQX_SECTION_PANEL:X___0001_VAVAZ
  KRV_YqxsectionWeld:KRV_YQX_SECTION_WELD:X___0001_VAVAZ
  KRV_YqxshearCut:KRV_YQX_SHEAR_CUT:X___0001_VAVAZ
  KRV_YqxsectionPeriphericReinforcement:KRV_YQX_SECTION_PERIPHERIC_REINFORCEMENT:X___0001_VAVAZ
  KRV_YqxinsertedSteelSection:KRV_YQX_INSERTED_STEELSECTION:X___0001_VAVAZ
  KRV_YqxstandardSection:KRV_YQX_STANDARD_SECTION:0
  KRV_YqxsectionCircle:KRV_YQX_SECTION_CIRCLE:X___0001_VAVAZ
  KRV_YqxcircularReinforcement:KRV_YQX_CIRCULAR_REINFORCEMENT:X___0001_VAVAZ
  KRV_YqxstressPoint:KRV_YQX_STRESS_POINT:X___0001_VAVAZ
  KRV_Yqxcalculate:KRV_YQX_CALCULATE:0
  KRV_YqxlineReinforcement:KRV_YQX_LINE_REINFORCEMENT:X___0001_VAVAZ
  KRV_YqxpointReinforcement:KRV_YQX_POINT_REINFORCEMENT:X___0001_VAVAZ
  KRV_YqxcsecPointRef99:KRV_YQX_CSEC_POINT_REFERENCE:X___0001_VAVAZ"

list="$out/crosssections-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/crosssections.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
[ "$(awk -F'\t' '$1 ~ /^KRV_Yqx/ && $3 == "KRV_OE_LOADER_201"' "$list" | wc -l)" = 16 ] ||
  fail "the sixteen classes are not registered"
for entity in $entities; do
  IFS=: read -r class dxfName layer <<< "$entity"
  [ "$(objects "$class" "$list")" = 1 ] || fail "$drawing holds not one $class"
  [ "$(onLayer "$class" "$layer" "$list")" = 1 ] || fail "the $class of $drawing is not on layer $layer"
done

svg="$out/crosssections.svg"
black='#000000'
# The calculation object: circles of 0.125 and 0.15 round its points (4,3)
# and (6,5), the texts C and SC, and its two main axes of length 10 through
# (4,3), turned by 15 degrees.
grep -q "<circle cx=\"4\" cy=\"-3\" r=\"0.125\" stroke=\"$black\"" "$svg" || fail "the circle C is not drawn"
grep -q "<circle cx=\"6\" cy=\"-5\" r=\"0.15\" stroke=\"$black\"" "$svg" || fail "the circle SC is not drawn"
for text in C SC; do
  grep -q "fill=\"$black\">$text</text>" "$svg" || fail "the text $text is not drawn"
done
grep -q '<line x1="8.829629" y1="-4.294095" x2="-0.829629" y2="-1.705905"' "$svg" || fail "the first main axis is not drawn"
grep -q '<line x1="5.294095" y1="1.829629" x2="2.705905" y2="-7.829629"' "$svg" || fail "the second main axis is not drawn"
# The section polygon: the rectangle from (0.5,0.5) to (9.5,7.5), a disc
# and the internal name of sub-element 1 at each corner.
while read -r x1 y1 x2 y2; do
  grep -q "<line x1=\"$x1\" y1=\"$y1\" x2=\"$x2\" y2=\"$y2\" stroke=\"$black\"" "$svg" ||
    fail "the section polygon's edge from ($x1, $y1) to ($x2, $y2) is not drawn"
done <<< $'0.5 -0.5 9.5 -0.5\n9.5 -0.5 9.5 -7.5\n9.5 -7.5 0.5 -7.5\n0.5 -7.5 0.5 -0.5'
[ "$(grep -c "<circle [^>]*r=\"0.05\" [^>]*fill=\"$black\"" "$svg")" = 4 ] || fail "the polygon's vertex discs are not drawn"
for name in 0100 0101 0102 0103; do
  grep -q ">$name (0)</text>" "$svg" || fail "the polygon's vertex $name is not named"
done
# Bands: the non-effective area 0.5 wide along (1,6) to (9,6), the panel
# 0.2 wide along (1,4) to (5,4), the weld 0.1 wide along (5,4) to (5,6).
while IFS='|' read -r what points; do
  grep -q "<polyline points=\"$points\" stroke=\"$black\"" "$svg" || fail "the $what's band is not drawn"
done <<< $'non-effective area|1,-5.75 9,-5.75 9,-6.25 1,-6.25 1,-5.75
panel|1,-3.9 5,-3.9 5,-4.1 1,-4.1 1,-3.9
weld|5.05,-4 5.05,-6 4.95,-6 4.95,-4 5.05,-4'
# The shear cut from (6,0.5) to (6,3); the section circle of 0.5 round
# (7.5,2.5) and the circular reinforcement of 0.3 round (3,2.5); stress
# point 7 at (8,3): a cross and a circle of 0.15.
for shape in '<line x1="6" y1="-0.5" x2="6" y2="-3"' '<circle cx="7.5" cy="-2.5" r="0.5"' \
             '<circle cx="3" cy="-2.5" r="0.3"' '<line x1="7.85" y1="-3" x2="8.15" y2="-3"' \
             '<line x1="8" y1="-2.85" x2="8" y2="-3.15"' '<circle cx="8" cy="-3" r="0.15"'; do
  grep -q "$shape stroke=\"$black\"" "$svg" || fail "$shape is not drawn"
done
# The peripheral reinforcement's two line pieces along y = 7.
for piece in 'x1="1" y1="-7" x2="5" y2="-7"' 'x1="5" y1="-7" x2="9" y2="-7"'; do
  grep -q "<line $piece stroke=\"$black\"" "$svg" || fail "the peripheral reinforcement's piece $piece is not drawn"
done
# The line reinforcement from (1,1) to (9,1); the point reinforcement's disc at (2,2).
grep -q "<line x1=\"1\" y1=\"-1\" x2=\"9\" y2=\"-1\" stroke=\"$black\"" "$svg" || fail "the line reinforcement is not drawn"
grep -q "<circle cx=\"2\" cy=\"-2\" r=\"0.0625\" [^>]*fill=\"$black\"" "$svg" ||
  fail "the point reinforcement's disc is not drawn"
# The inserted steel section's record, placed at (7,4): the profile's
# outline in colour 1 round the square to (8,5), and its circle of 0.3
# round (7.5,4.5).
while read -r x1 y1 x2 y2; do
  grep -q "<line x1=\"$x1\" y1=\"$y1\" x2=\"$x2\" y2=\"$y2\" stroke=\"#ff0000\"" "$svg" ||
    fail "the steel profile's outline from ($x1, $y1) to ($x2, $y2) is not drawn"
done <<< $'7 -4 8 -4\n8 -4 8 -5\n8 -5 7 -5\n7 -5 7 -4'
grep -q "<circle cx=\"7.5\" cy=\"-4.5\" r=\"0.3\" stroke=\"$black\"" "$svg" || fail "the steel profile's circle is not drawn"

# DXF: every entity keeps its host part under its class's DXF name.
"$cadhost" "${load[@]}" --save "$out/crosssections.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/crosssections.dxf" > "$out/crosssections-from-dxf-list.txt"
! grep -q "(proxy)" "$out/crosssections-from-dxf-list.txt" || fail "the DXF copy holds proxies"
for entity in $entities; do
  IFS=: read -r class dxfName layer <<< "$entity"
  [ "$(tr -d '\r' < "$out/crosssections.dxf" | grep -cx "$dxfName")" -ge 2 ] ||
    fail "the DXF copy lost the $class"
  [ "$(objects "$class" "$out/crosssections-from-dxf-list.txt")" = 1 ] || fail "the DXF copy does not read back the $class"
done

"$cadhost" "${load[@]}" --save "$out/crosssections.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/crosssections.krvdwg" > "$out/crosssections-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/crosssections-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/crosssections.krvdwg" || fail "$drawing saved in the binary format changed its records"
# Opened without the modules, every entity is a proxy (the calculation
# object and the standard section with their records whole) and the drawing
# saves; opened with the modules again, that copy lists and saves as the
# original, and so does its DXF copy list.
"$cadhost" --list --save "$out/crosssections-proxies.krvdwg" "$drawing" > "$out/crosssections-proxies-list.txt" ||
  fail "$drawing does not open without the modules"
for entity in $entities; do
  IFS=: read -r class dxfName layer <<< "$entity"
  [ "$(objects "$class (proxy)" "$out/crosssections-proxies-list.txt")" = 1 ] ||
    fail "$drawing opened without the modules holds not one proxy of $class"
done
"$cadhost" "${load[@]}" --list "$out/crosssections-proxies.krvdwg" > "$out/crosssections-from-proxies-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/crosssections-from-proxies-list.txt" ||
  fail "the copy saved without the modules lists other objects than $drawing"
"$cadhost" "${load[@]}" --save "$out/crosssections-from-proxies.krvdwg" "$out/crosssections-proxies.krvdwg"
cmp -s "$drawing" "$out/crosssections-from-proxies.krvdwg" ||
  fail "the copy saved without the modules does not save as $drawing"
"$cadhost" --save "$out/crosssections-proxies.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/crosssections-proxies.dxf" > "$out/crosssections-from-proxies-dxf-list.txt"
! grep -q "(proxy)" "$out/crosssections-from-proxies-dxf-list.txt" || fail "the DXF copy saved without the modules holds proxies"
for entity in $entities; do
  IFS=: read -r class dxfName layer <<< "$entity"
  [ "$(objects "$class" "$out/crosssections-from-proxies-dxf-list.txt")" = 1 ] &&
    [ "$(onLayer "$class" "$layer" "$out/crosssections-from-proxies-dxf-list.txt")" = 1 ] ||
    fail "the DXF copy saved without the modules does not read back the $class"
done

echo "check-crosssections: $drawing: a main frame, a calculation object and one entity of each other class on the structural system, no proxy, no audit error, the calculation object, polygon, bands, cut, circles, stress point, reinforcement lines and disc and the steel profile drawn, each host part in DXF, same records through the binary format, kept whole as proxies without the modules"
