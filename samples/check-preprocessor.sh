#!/usr/bin/env bash
# Checks the drawing of the pre-processor module's objects with cadhost and
# the module loaded by name, which loads its prerequisite modules itself:
# its classes are there and none is a proxy, the audit finds no error, model
# space draws (the tendon in its colour with its position symbols and its
# number, the support line in colour 6 with its two values in drawing units,
# the volume load's symbol; the other free loads and the load-distribution
# area draw nothing),
# the module also starts from a folder that lacks one of its prerequisites
# (the axis-grid module), the drawing saves as DXF (the load-case parameters,
# the free loads and the load-distribution area whole, the other entities and
# the design parameters their host part) and in the binary format, and the
# binary copy reads back with the same listing and the same records.
#   check-preprocessor.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/preprocessor{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-dxf-list.txt,-without-axis-list.txt,-text-faults.txt} and OUTDIR/without-axis/.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
# The module by name, also for the run without its axis-grid prerequisite.
own=(--load marvexon201_x64.dbx)
load=("${own[@]}")
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-preprocessor: $*" >&2; exit 1; }
# The number of objects of a class in a listing.
objects() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 && $4 ~ /^[0-9]+$/ { print $4 }' "$2"; }

list="$out/preprocessor-list.txt"
"$cadhost" "${load[@]}" --list --audit --svg "$out/preprocessor.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
! grep -q "(proxy)" "$list" || fail "$drawing holds proxies"
grep -q "^KRV_CLcPar	KRV_CLCPAr	KRV_OE_LOADER_201	2$" "$list" || fail "$drawing holds not two load-case parameters"
for class in KRV_CCSysPar KRV_ZtbRecord; do
  grep -q "^$class	KRV_[A-Za-z_]*	KRV_OE_LOADER_201	[1-9][0-9]*$" "$list" || fail "$drawing holds no $class"
done
entities="SegmentedCurveEntity KRV_TendonGeometry KRV_TendonSupportLine KRV_CFreeSingleLoad KRV_CFreeLineLoad
  KRV_CFreeAreaLoad KRV_CWzqFreeVolumeLoad KRV_CWzqLoadDistributionArea"
for class in $entities; do
  [ "$(objects "$class" "$list")" = 1 ] || fail "$drawing holds not one $class"
  grep -q "^[0-9A-F]*	$class	X___0001_VAVAZ	" "$list" || fail "the $class of $drawing is not on the database's layer"
done
[ "$(objects KRV_CObjDesignPar "$list")" = 1 ] || fail "$drawing holds not one design-parameter object"

# The tendon: its curve, two triangles for each of its five positions and the
# arrow's head in RGB 0,200,100, and its number; the support line in colour
# 6 with its values 0.1 and 0.25 times the 1000 drawing units of a metre.
svg="$out/preprocessor.svg"
tendon='#00c864' magenta='#ff00ff'
[ "$(grep -c "<polygon [^>]*fill=\"$tendon\"" "$svg")" = 11 ] || fail "the tendon's position symbols are not drawn"
grep -q "fill=\"$tendon\">7</text>" "$svg" || fail "the tendon's number is not drawn"
grep -q "<line [^>]*stroke=\"$tendon\"" "$svg" || fail "the tendon's curve is not drawn"
grep -q "<line [^>]*stroke=\"$magenta\"" "$svg" || fail "the support line is not drawn"
for value in 100.00 250.00; do
  grep -q "fill=\"$magenta\">$value</text>" "$svg" || fail "the support line's value $value is not drawn"
done
# The volume load at (5500, 3000) seen along its increment +Z: the circle of
# ten metres, the line to the target and the six cone lines from the
# reference point, the arrow head's eight faces and its base there. Nothing
# else: the other free loads and the load-distribution area draw nothing.
[ "$(grep -c '<circle cx="5500" cy="-3000" r="9999.99' "$svg")" = 1 ] || fail "the volume load's circle is not drawn"
[ "$(grep -c '<line x1="5500" y1="-3000" ' "$svg")" = 7 ] || fail "the volume load's lines are not drawn"
[ "$(grep -c '<path d="M[0-9.]*,-[0-9.]* L5500,-3000 L' "$svg")" = 8 ] || fail "the volume load's arrow head is not drawn"
# Readable on the whole picture: no text over another, none lower than half
# a hundredth of the picture's width.
"$(dirname "$0")/svg-text-overlaps.py" "$svg" --smallest 0.005 > "$out/preprocessor-text-faults.txt" ||
  fail "$drawing is drawn with texts that cannot be read: $(head -3 "$out/preprocessor-text-faults.txt")"
counts="$(for tag in circle line path polygon text; do printf '%s=%s ' "$tag" "$(grep -c "<$tag " "$svg")"; done)"
[ "$counts" = "circle=1 line=12 path=11 polygon=11 text=3 " ] || fail "$drawing draws other shapes: $counts"

# A folder of modules without the axis-grid module: the module starts all
# the same and reads the drawing alike.
modules="$(cd "$(dirname "$cadhost")" && pwd)"
rm -rf "$out/without-axis"
mkdir -p "$out/without-axis"
for file in "$modules"/*; do
  [ "$(basename "$file")" = krviaxis201_x64.dbx ] || ln -s "$file" "$out/without-axis/"
done
"$cadhost" --modules "$out/without-axis" "${own[@]}" --list "$drawing" > "$out/preprocessor-without-axis-list.txt" \
  2> "$out/preprocessor-without-axis-messages.txt" || fail "the module did not start without the axis-grid module"
grep -q "krviaxis201_x64.dbx" "$out/preprocessor-without-axis-messages.txt" ||
  fail "the axis-grid module was found in $out/without-axis"
# The drawing's classes and objects; the classes the modules offer differ.
drawn() { sed '/^# classes of the loaded modules/,$d' "$1"; }
diff <(drawn "$list") <(drawn "$out/preprocessor-without-axis-list.txt") ||
  fail "without the axis-grid module $drawing lists other objects"

# DXF: the load-case parameters keep their record.
"$cadhost" "${load[@]}" --save "$out/preprocessor.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/preprocessor.dxf" > "$out/preprocessor-from-dxf-list.txt"
grep -q "^KRV_CLcPar	KRV_CLCPAr	KRV_OE_LOADER_201	2$" "$out/preprocessor-from-dxf-list.txt" ||
  fail "the DXF copy lost the load-case parameters"
for class in $entities; do
  grep -q "^[0-9A-F]*	$class	X___0001_VAVAZ	" "$out/preprocessor-from-dxf-list.txt" || fail "the DXF copy lost the $class"
done
[ "$(objects KRV_CObjDesignPar "$out/preprocessor-from-dxf-list.txt")" = 1 ] ||
  fail "the DXF copy lost the design parameters"
! grep -q "(proxy)" "$out/preprocessor-from-dxf-list.txt" || fail "the DXF copy holds proxies"
# The groups of a subclass record, from its marker to the next subclass or object.
record() { awk -v m="$2" '{ sub(/\r$/, ""); gsub(/^ +/, "") } NR % 2 == 1 { code = $0; next }
  code == "0" || code == "100" { on = (code == "100" && $0 == m) } on { printf "%s:%s ", code, $0 }' "$1"; }
volume="$(record "$out/preprocessor.dxf" KRV_CWZQFREEVOLUMELOAD)"
[ "$volume" = "100:KRV_CWZQFREEVOLUMELOAD 90:2 90:10 40:5.0 40:0.5 10:5500.0 20:3000.0 30:0.0 90:5 90:-999 90:2 90:3 90:4 310:00 90:40087356 " ] ||
  fail "the DXF copy holds another volume-load record: $volume"
area="$(record "$out/preprocessor.dxf" KRV_CWZQLOADDISTRIBUTIONAREA)"
[ "$area" = "100:KRV_CWZQLOADDISTRIBUTIONAREA 90:1 90:2 90:0 40:0.2 90:3 90:1 90:3 90:-1 310:00 " ] ||
  fail "the DXF copy holds another load-distribution area record: $area"
# Each record of the loads and the area comes back alike from the DXF copy.
"$cadhost" "${load[@]}" --save "$out/preprocessor-again.dxf" "$out/preprocessor.dxf"
for marker in KRV_CFreeLoad KRV_CFreeSingleLoad KRV_CFreeLineLoad KRV_CFreeAreaLoad KRV_CWZQFREEVOLUMELOAD \
  KRV_CWZQLOADDISTRIBUTIONAREA; do
  first="$(record "$out/preprocessor.dxf" "$marker")"
  [ -n "$first" ] || fail "the DXF copy holds no $marker record"
  [ "$first" = "$(record "$out/preprocessor-again.dxf" "$marker")" ] || fail "the $marker records do not read back alike"
done
# The design parameters keep their host part only.
designpar="$(awk '{ sub(/\r$/, ""); gsub(/^ +/, "") } NR % 2 == 1 { code = $0; next }
  code == "0" { on = ($0 == "KRV_DESIGNPAR"); next } on { printf "%s ", code }' "$out/preprocessor.dxf")"
[ "$designpar" = "5 330 " ] || fail "the DXF copy holds more of the design parameters than their host part: $designpar"

"$cadhost" "${load[@]}" --save "$out/preprocessor.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/preprocessor.krvdwg" > "$out/preprocessor-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/preprocessor-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/preprocessor.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-preprocessor: $drawing: the load-case parameters, the segmented curve, the tendon, the support line, the four free loads, the load-distribution area and the design parameters on the structural system, no proxy, no audit error, tendon, support line and volume load drawn, the module without its axis-grid prerequisite, the load cases, loads and area whole in DXF, same records through the binary format"
