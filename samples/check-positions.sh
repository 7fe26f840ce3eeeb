#!/usr/bin/env bash
# Checks a position plan with cadhost, the base module (for the plan's
# setup) and the general CAD module loaded: its position styles, position
# symbols (single, line, area), rectangles, timber hatch and hatch-curve
# object are of the module's classes (no proxies), the audit finds no
# error, model space draws the rectangles, the symbols' labels, outlines,
# leaders and load arrows at the plan's scale and the timber hatch's rings,
# the DXF copy keeps every style record (version 4, the filled outline of
# one style), every rectangle as a closed four-vertex polyline, the symbol
# records (version 101 with their end markers), the timber hatch as a hatch
# record under its own name and the hatch-curve record (version 3), and the
# binary copy reads back identical.
#   check-positions.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/positions{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-binary.dxf,-from-binary.krvdwg}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load tekoral201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-positions: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/positions.svg" "$drawing" > "$out/positions-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/positions-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/positions-list.txt")"
styles="$(grep -c "^[0-9A-F]*	KRVCPositioningStyle	" "$out/positions-list.txt" || true)"
rects="$(grep -c "^[0-9A-F]*	KRV_CRectangle	" "$out/positions-list.txt" || true)"
[ "$styles" -eq 6 ] && [ "$rects" -gt 0 ] || fail "$drawing holds $styles styles and $rects rectangles of the module's classes"
grep -q "^KRVCPositioningStyle	KRV_POSSTYLE	TEKORAL_DBX	$styles$" "$out/positions-list.txt" ||
  fail "the class table of $drawing does not name the style class with its $styles styles"
grep -q "^KRV_CRectangle	KRV_RECTLWPOLYLINE	TEKORAL_DBX	$rects$" "$out/positions-list.txt" ||
  fail "the class table of $drawing does not name the rectangle class with its $rects rectangles"
rows="$(grep -c "^[0-9A-F]*	KRVIhatchCurveReactor	" "$out/positions-list.txt" || true)"
[ "$rows" -eq 1 ] || fail "$drawing holds $rows hatch-curve objects of the module's class, not one"
for cls in KRV_CPosSingle KRV_CPosLine KRV_CPosArea KRV_CWoodHatch; do
  n="$(grep -c "^[0-9A-F]*	$cls	" "$out/positions-list.txt" || true)"
  [ "$n" -eq 1 ] || fail "$drawing holds $n objects of class $cls, not one"
done
! grep -q "^KRV.* (proxy)" "$out/positions-list.txt" || fail "$drawing keeps objects of the module as proxies"

# The symbols draw their labels at the plan's scale of 1:50 (2.5 mm of
# "Standard" 125 mm, 3.5 mm of "KRVI35" 175 mm), the area symbol its load
# arrows of 3 mm (150 mm) from its outline, the timber hatch its rings.
for label in P1:125 P2:125 P3:175; do
  grep -q "font-size=\"${label#*:}\"[^>]*>${label%:*}</text>" "$out/positions.svg" ||
    fail "the label ${label%:*} is not drawn ${label#*:} mm high"
done
grep -q '<line x1="3000" y1="-3207.5" x2="3000" y2="-3357.5"' "$out/positions.svg" ||
  fail "the area symbol's north arrow is not drawn from its outline"
rings="$(grep -c '<path d="M4[0-9.]*,-[5-7][0-9.]* A' "$out/positions.svg" || true)"
[ "$rings" -gt 10 ] || fail "the timber hatch draws $rings rings"

# The rectangles draw their edges; without the module they draw nothing.
"$cadhost" --svg "$out/positions-without-module.svg" "$drawing"
! cmp -s "$out/positions.svg" "$out/positions-without-module.svg" || fail "the rectangles of $drawing draw nothing"

"$cadhost" "${load[@]}" --save "$out/positions.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/positions.krvdwg" "$drawing"
kept="$(grep -Pzo '\n100\nKRVCPositioningStyle\n 90\n4\n' "$out/positions.dxf" | tr '\0' '\n' | grep -c '^KRVCPositioningStyle$' || true)"
[ "$kept" -eq "$styles" ] || fail "$out/positions.dxf holds $kept of $styles style records of version 4"
filled="$(grep -Pzo '\n290\n1\n310\n01\n' "$out/positions.dxf" | tr '\0' '\n' | grep -c '^01$' || true)"
[ "$filled" -eq 1 ] || fail "$out/positions.dxf keeps the filled outline of $filled styles, not of one"
closed="$(grep -Pzo '\n100\nAcDbPolyline\n 90\n4\n 70\n1\n' "$out/positions.dxf" | tr '\0' '\n' | grep -c '^AcDbPolyline$' || true)"
[ "$closed" -ge "$rects" ] || fail "$out/positions.dxf holds $closed closed four-vertex polylines for $rects rectangles"
grep -Pzq '\n100\nKRVIhatchCurveReactor\n 70\n3\n' "$out/positions.dxf" ||
  fail "$out/positions.dxf lost the hatch-curve record"
symbols="$(grep -Pzo '\n100\nKRV_CPosSymbol\n 90\n101\n' "$out/positions.dxf" | tr '\0' '\n' | grep -c '^KRV_CPosSymbol$' || true)"
[ "$symbols" -eq 3 ] || fail "$out/positions.dxf holds $symbols position-symbol records of version 101, not three"
for cls in KRV_CPosSingle KRV_CPosLine KRV_CPosArea; do
  grep -Pzq "\n100\n$cls\n 90\n101\n" "$out/positions.dxf" || fail "$out/positions.dxf lost the record of $cls"
done
markers="$(grep -Pzo '\n 90\n64564564\n' "$out/positions.dxf" | tr '\0' '\n' | grep -c '^64564564$' || true)"
[ "$markers" -eq 6 ] || fail "$out/positions.dxf holds $markers end markers of the symbol records, not six"
grep -Pzq '\n  0\nKRV_WOODHATCH\n(.*\n)*?100\nAcDbHatch\n' "$out/positions.dxf" ||
  fail "$out/positions.dxf lost the timber hatch's hatch record"

# The binary copy lists the same objects and saves to the same bytes and the same DXF.
"$cadhost" "${load[@]}" --list "$out/positions.krvdwg" > "$out/positions-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/positions-list.txt") "$out/positions-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
"$cadhost" "${load[@]}" --save "$out/positions-from-binary.krvdwg" "$out/positions.krvdwg"
cmp -s "$out/positions.krvdwg" "$out/positions-from-binary.krvdwg" ||
  fail "the binary copy of $drawing does not read back identical"
"$cadhost" "${load[@]}" --save "$out/positions-from-binary.dxf" "$out/positions.krvdwg"
cmp -s "$out/positions.dxf" "$out/positions-from-binary.dxf" ||
  fail "$drawing through the binary format changed: diff $out/positions.dxf $out/positions-from-binary.dxf"
echo "check-positions: $drawing: $styles position styles, three position symbols, $rects rectangles, a timber hatch and a hatch-curve object of the module's classes, no audit error, drawn, same records through both formats"
