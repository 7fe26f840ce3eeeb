#!/usr/bin/env bash
# Checks a drawing with macro dictionary objects with cadhost and the macro
# dictionary module loaded: the objects are of the module's class (no
# proxies), the audit finds no error, model space draws as without the
# module (the objects draw nothing), the DXF copy keeps each object's
# version alone, and the binary copy reads back identical.
#   check-macrodict.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/macrodict{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-binary.dxf,-from-binary.krvdwg}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load KRV_MacroDict201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-macrodict: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/macrodict.svg" "$drawing" > "$out/macrodict-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/macrodict-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/macrodict-list.txt")"
objects="$(grep -c "^[0-9A-F]*	KRV_CMacroDictObj	" "$out/macrodict-list.txt" || true)"
[ "$objects" -gt 0 ] || fail "$drawing holds no macro object of the module's class"
grep -q "^KRV_CMacroDictObj	KRV_MACRO_DICT_OBJ	KRV_MacroDict	$objects$" "$out/macrodict-list.txt" ||
  fail "the class table of $drawing does not name the module's class with its $objects objects"
! grep -q "KRV_CMacroDictObj (proxy)" "$out/macrodict-list.txt" || fail "$drawing keeps macro objects as proxies"

# The macro objects add nothing to the picture.
"$cadhost" --svg "$out/macrodict-without-module.svg" "$drawing"
cmp -s "$out/macrodict.svg" "$out/macrodict-without-module.svg" || fail "the macro objects of $drawing draw"

"$cadhost" "${load[@]}" --save "$out/macrodict.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/macrodict.krvdwg" "$drawing"
# DXF: the subclass marker and version 1, then the next object.
kept="$(grep -Pzo '\n100\nKRV_CMacroDictObj\n 70\n1\n  0\n' "$out/macrodict.dxf" | tr '\0' '\n' | grep -c '^KRV_CMacroDictObj$' || true)"
[ "$kept" -eq "$objects" ] || fail "$out/macrodict.dxf holds $kept of $objects macro objects as marker and version alone"

# The binary copy lists the same objects and saves to the same bytes and the same DXF.
"$cadhost" "${load[@]}" --list "$out/macrodict.krvdwg" > "$out/macrodict-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/macrodict-list.txt") "$out/macrodict-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
"$cadhost" "${load[@]}" --save "$out/macrodict-from-binary.krvdwg" "$out/macrodict.krvdwg"
cmp -s "$out/macrodict.krvdwg" "$out/macrodict-from-binary.krvdwg" || fail "the binary copy of $drawing does not read back identical"
"$cadhost" "${load[@]}" --save "$out/macrodict-from-binary.dxf" "$out/macrodict.krvdwg"
cmp -s "$out/macrodict.dxf" "$out/macrodict-from-binary.dxf" ||
  fail "$drawing through the binary format changed: diff $out/macrodict.dxf $out/macrodict-from-binary.dxf"
echo "check-macrodict: $drawing: $objects macro objects of the module's class, no audit error, nothing drawn by them, same records through both formats"
