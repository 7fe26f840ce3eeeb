#!/usr/bin/env bash
# Checks the drawing of axes and an axis grid with cadhost and the axis-grid
# module loaded by name (after the base module, whose setup object gives the
# drawing scale): both classes are there and neither is a proxy, the audit
# finds no error, model space draws the axes with their circled labels, the
# drawing saves as DXF and in the binary format, and the binary copy reads
# back with the same listing and saves to the same records.
#   check-axes.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/axes{-list.txt,-module-alone-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-binary.dxf,-from-binary.krvdwg}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load krviaxis201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-axes: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/axes.svg" "$drawing" > "$out/axes-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/axes-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/axes-list.txt")"
! grep -q "^KRV_CAxis\(Raster\)\? (proxy)" "$out/axes-list.txt" || fail "$drawing keeps axes as proxies"
grep -q "^KRV_CAxis	KRV_AXIS	KRV_OE_LOADER_201	[1-9][0-9]*$" "$out/axes-list.txt" || fail "$drawing holds no axis"
grep -q "^KRV_CAxisRaster	KRV_AXISRASTER	KRV_OE_LOADER_201	[1-9][0-9]*$" "$out/axes-list.txt" ||
  fail "$drawing holds no axis grid"

# The axis-grid module alone registers both classes.
"$cadhost" --load krviaxis201_x64.dbx --list "$drawing" > "$out/axes-module-alone-list.txt"
for class in KRV_CAxis KRV_CAxisRaster; do
  grep -q "^$class	KRV_AXIS[A-Z]*	KRV_OE_LOADER_201	[1-9][0-9]*$" "$out/axes-module-alone-list.txt" ||
    fail "krviaxis201_x64.dbx alone does not register $class"
done

# Model space shows the symbol circles and the labels of the axes.
circles="$(grep -c "<circle" "$out/axes.svg" || true)"
labels="$(grep -c "<text" "$out/axes.svg" || true)"
[ "$circles" -gt 0 ] && [ "$labels" -ge "$circles" ] ||
  fail "$out/axes.svg shows $circles symbol circles and $labels labels"

"$cadhost" "${load[@]}" --save "$out/axes.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/axes.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/axes.krvdwg" > "$out/axes-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/axes-list.txt") "$out/axes-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
# The copies compared are saved from the binary copy: the axes draw their
# proxy graphics from the drawing as read, and a drawing read from DXF gives
# them other linetype changes than one read from the binary format.
"$cadhost" "${load[@]}" --save "$out/axes-from-binary.krvdwg" "$out/axes.krvdwg"
"$cadhost" "${load[@]}" --save "$out/axes-from-binary-again.krvdwg" "$out/axes-from-binary.krvdwg"
cmp -s "$out/axes-from-binary.krvdwg" "$out/axes-from-binary-again.krvdwg" ||
  fail "the binary copy of $drawing does not read back identical"
"$cadhost" "${load[@]}" --save "$out/axes-binary-copy.dxf" "$out/axes.krvdwg"
"$cadhost" "${load[@]}" --save "$out/axes-from-binary.dxf" "$out/axes-from-binary.krvdwg"
cmp -s "$out/axes-binary-copy.dxf" "$out/axes-from-binary.dxf" ||
  fail "$drawing through the binary format changed: diff $out/axes-binary-copy.dxf $out/axes-from-binary.dxf"
echo "check-axes: $drawing: axes and an axis grid of the module's classes, no audit error, $circles circled labels drawn, same records through both formats"
