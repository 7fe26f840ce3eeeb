#!/usr/bin/env bash
# Checks the drawing of the document module's objects with cadhost and the
# base, geometry and document modules loaded by name: the record classes and
# the system parameters and named selection classes are there and none is a proxy, the audit finds
# no error, model space draws, the drawing saves as DXF (record objects with
# their host part only, system parameters whole) and in the binary format,
# and the binary copy reads back with the same listing and the same records.
#   check-document.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/document{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,-from-dxf-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load zodazav201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-document: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/document.svg" "$drawing" > "$out/document-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/document-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/document-list.txt")"
! grep -q "(proxy)" "$out/document-list.txt" || fail "$drawing holds proxies"
for class in KRV_ZtbRecord KRV_CObjZtbRecord KRV_CCSysPar KRV_NamedSelection; do
  grep -q "^$class	KRV_[A-Za-z_]*	KRV_OE_LOADER_201	[1-9][0-9]*$" "$out/document-list.txt" ||
    fail "$drawing holds no $class"
done
"$cadhost" "${load[@]}" --save "$out/document.dxf" "$drawing"
"$cadhost" "${load[@]}" --list "$out/document.dxf" > "$out/document-from-dxf-list.txt"
grep -q "^KRV_CCSysPar	" "$out/document-from-dxf-list.txt" || fail "the DXF copy lost the system parameters"
"$cadhost" "${load[@]}" --save "$out/document.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/document.krvdwg" > "$out/document-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/document-list.txt") "$out/document-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/document.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-document: $drawing: the record, system parameters and named selection classes, no proxy, no audit error, same records through the binary format"
