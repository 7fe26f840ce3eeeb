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
# -from-binary.dxf,-from-binary.krvdwg} and the copies of the radial grid, axes-radial*.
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
# The grid's type as stored: any value but 0 is radial and is kept. The
# sample with its grid type set to 2 opens, lists its grid and saves the 2
# in both formats. gridtype DRAWING.dxf [VALUE]: prints the first grid's
# type (the first of its two 16-bit groups in a row), or sets it to VALUE.
gridtype() {
  python3 - "$@" <<'EOF'
import sys
lines = open(sys.argv[1]).read().split('\n')
i = next(k for k in range(len(lines) - 1) if lines[k].strip() == '0' and lines[k + 1] == 'KRV_AXISRASTER') + 2
while not (lines[i].strip() == '70' and lines[i + 2].strip() == '70'):
    i += 2
if len(sys.argv) > 2:
    lines[i + 1] = sys.argv[2]
    open(sys.argv[1], 'w').write('\n'.join(lines))
else:
    print(lines[i + 1].strip())
EOF
}
cp "$drawing" "$out/axes-radial.dxf"
gridtype "$out/axes-radial.dxf" 2
"$cadhost" "${load[@]}" --list --audit "$out/axes-radial.dxf" > "$out/axes-radial-list.txt" ||
  fail "a grid of type 2 does not open: $(tail -1 "$out/axes-radial-list.txt")"
grep -q "^[0-9A-F]*	KRV_CAxisRaster	" "$out/axes-radial-list.txt" || fail "a grid of type 2 is not listed as a grid"
"$cadhost" "${load[@]}" --save "$out/axes-radial-saved.dxf" "$out/axes-radial.dxf"
"$cadhost" "${load[@]}" --save "$out/axes-radial.krvdwg" "$out/axes-radial.dxf"
"$cadhost" "${load[@]}" --save "$out/axes-radial-from-binary.dxf" "$out/axes-radial.krvdwg"
for copy in axes-radial-saved.dxf axes-radial-from-binary.dxf; do
  [ "$(gridtype "$out/$copy")" = 2 ] || fail "$copy holds the grid type $(gridtype "$out/$copy"), not 2"
done

echo "check-axes: $drawing: axes and an axis grid of the module's classes, no audit error, $circles circled labels drawn, same records through both formats, a grid type of 2 kept"
