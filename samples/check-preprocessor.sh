#!/usr/bin/env bash
# Checks the drawing of the pre-processor module's objects with cadhost and
# the module loaded by name, which loads its prerequisite modules itself:
# its classes are there and none is a proxy, the audit finds no error, model
# space draws (the tendon in its colour with its position symbols and its
# number, the support line in colour 6 with its two values in drawing units),
# the module also starts from a folder that lacks one of its prerequisites
# (the axis-grid module), the drawing saves as DXF (the load-case parameters
# whole, the entities their host part) and in the binary format, and the
# binary copy reads back with the same listing and the same records.
#   check-preprocessor.sh CADHOST DRAWING.krvdwg OUTDIR
# Writes OUTDIR/preprocessor{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-dxf-list.txt,-without-axis-list.txt} and OUTDIR/without-axis/.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load marvexon201_x64.dbx)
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
for class in SegmentedCurveEntity KRV_TendonGeometry KRV_TendonSupportLine; do
  [ "$(objects "$class" "$list")" = 1 ] || fail "$drawing holds not one $class"
  grep -q "^[0-9A-F]*	$class	X___0001_VAVAZ	" "$list" || fail "the $class of $drawing is not on the database's layer"
done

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

# A folder of modules without the axis-grid module: the module starts all
# the same and reads the drawing alike.
modules="$(cd "$(dirname "$cadhost")" && pwd)"
rm -rf "$out/without-axis"
mkdir -p "$out/without-axis"
for file in "$modules"/*; do
  [ "$(basename "$file")" = krviaxis201_x64.dbx ] || ln -s "$file" "$out/without-axis/"
done
"$cadhost" --modules "$out/without-axis" "${load[@]}" --list "$drawing" > "$out/preprocessor-without-axis-list.txt" \
  2> "$out/preprocessor-without-axis-messages.txt" || fail "the module did not start without the axis-grid module"
grep -q "krviaxis201_x64.dbx" "$out/preprocessor-without-axis-messages.txt" ||
  fail "the axis-grid module was found in $out/without-axis"
diff <(grep -v "^Audit: " "$list") "$out/preprocessor-without-axis-list.txt" ||
  fail "without the axis-grid module $drawing lists other objects"

# DXF: the load-case parameters keep their record.
"$cadhost" "${load[@]}" --save "$out/preprocessor.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/preprocessor.dxf" > "$out/preprocessor-from-dxf-list.txt"
grep -q "^KRV_CLcPar	KRV_CLCPAr	KRV_OE_LOADER_201	2$" "$out/preprocessor-from-dxf-list.txt" ||
  fail "the DXF copy lost the load-case parameters"
for class in SegmentedCurveEntity KRV_TendonGeometry KRV_TendonSupportLine; do
  grep -q "^[0-9A-F]*	$class	X___0001_VAVAZ	" "$out/preprocessor-from-dxf-list.txt" || fail "the DXF copy lost the $class"
done
# Both records whole: the subclass, version 4, the numbers, codes and end marker.
records="$(awk '{ sub(/\r$/, ""); gsub(/^ +/, "") }
  prev == "100" && $0 == "KRV_CLCPAr" { n = 0; rec++ }
  rec && n >= 0 { v[n++] = $0 }
  n == 38 { print v[2] "," v[4] "," v[6] "," v[32] "," v[34] "," v[36]; n = -1 }
  { prev = $0 }' "$out/preprocessor.dxf" | sort | tr '\n' ' ')"
[ "$records" = "4,1,Eigengewicht,70001,1,30071996 4,10000,Verkehr,80000,10000,30071996 " ] ||
  fail "the DXF copy holds other load-case records: $records"

"$cadhost" "${load[@]}" --save "$out/preprocessor.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/preprocessor.krvdwg" > "$out/preprocessor-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/preprocessor-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/preprocessor.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-preprocessor: $drawing: the load-case parameters, the segmented curve, the tendon and the support line on the structural system, no proxy, no audit error, tendon and support line drawn, the module without its axis-grid prerequisite, the load cases whole in DXF, same records through the binary format"
