#!/usr/bin/env bash
# Checks a drawing with level marks with cadhost and the general CAD module
# loaded: marks and chains are of the module's classes (no proxies), the
# audit finds no error, model space draws the marks' dots, strokes, symbols
# and height texts, the DXF copy keeps each mark's record (subclass marker,
# version 9 and the later fields after group 76), and the binary copy reads
# back identical.
#   check-levelmarks.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/levelmarks{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-binary.dxf,-from-binary.krvdwg}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load tekoral201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-levelmarks: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/levelmarks.svg" "$drawing" > "$out/levelmarks-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/levelmarks-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/levelmarks-list.txt")"
marks="$(grep -c "^[0-9A-F]*	KRV_CHoehenKote	" "$out/levelmarks-list.txt" || true)"
chains="$(grep -c "^[0-9A-F]*	KRV_CHoehenKotenKette	" "$out/levelmarks-list.txt" || true)"
[ "$marks" -gt 0 ] && [ "$chains" -gt 0 ] || fail "$drawing holds no level marks or no chains of the module's classes"
grep -q "^KRV_CHoehenKote	KRV_HOEHENKOTE	TEKORAL_DBX	$marks$" "$out/levelmarks-list.txt" ||
  fail "the class table of $drawing does not name the level-mark class with its $marks marks"
grep -q "^KRV_CHoehenKotenKette	KRV_HOEHENKOTENKETTE	TEKORAL_DBX	$chains$" "$out/levelmarks-list.txt" ||
  fail "the class table of $drawing does not name the chain class with its $chains chains"
! grep -q "KRV_CHoehenKote.* (proxy)" "$out/levelmarks-list.txt" || fail "$drawing keeps level marks or chains as proxies"

# Every mark draws its height text; without the module nothing of it is drawn.
texts="$(grep -c "<text" "$out/levelmarks.svg" || true)"
[ "$texts" -ge "$marks" ] || fail "$out/levelmarks.svg holds $texts texts for $marks marks"
"$cadhost" --svg "$out/levelmarks-without-module.svg" "$drawing"
! cmp -s "$out/levelmarks.svg" "$out/levelmarks-without-module.svg" || fail "the level marks of $drawing draw nothing"

"$cadhost" "${load[@]}" --save "$out/levelmarks.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/levelmarks.krvdwg" "$drawing"
kept="$(grep -Pzo '\n100\nKRV_CHoehenKote\n 90\n9\n' "$out/levelmarks.dxf" | tr '\0' '\n' | grep -c '^KRV_CHoehenKote$' || true)"
[ "$kept" -eq "$marks" ] || fail "$out/levelmarks.dxf holds $kept of $marks level-mark records of version 9"
later="$(grep -Pzo '\n 76\n9\n' "$out/levelmarks.dxf" | tr '\0' '\n' | grep -c '^9$' || true)"
[ "$later" -eq "$marks" ] || fail "$out/levelmarks.dxf holds the later fields of $later of $marks level marks"

# The binary copy lists the same objects as the DXF copy (saving draws the
# marks for their proxy graphics, which gives the drawing its setup object)
# and saves to the same bytes and the same DXF.
"$cadhost" "${load[@]}" --list "$out/levelmarks.dxf" > "$out/levelmarks-saved-list.txt"
"$cadhost" "${load[@]}" --list "$out/levelmarks.krvdwg" > "$out/levelmarks-from-binary-list.txt"
diff "$out/levelmarks-saved-list.txt" "$out/levelmarks-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
"$cadhost" "${load[@]}" --save "$out/levelmarks-from-binary.krvdwg" "$out/levelmarks.krvdwg"
cmp -s "$out/levelmarks.krvdwg" "$out/levelmarks-from-binary.krvdwg" ||
  fail "the binary copy of $drawing does not read back identical"
# A chain's binary record takes its display options from the drawing's
# setup object, which saving gives the drawing when it draws the marks for
# their proxy graphics: the DXF copies compared are those of the two binary
# files.
"$cadhost" "${load[@]}" --save "$out/levelmarks-binary-copy.dxf" "$out/levelmarks.krvdwg"
"$cadhost" "${load[@]}" --save "$out/levelmarks-from-binary.dxf" "$out/levelmarks-from-binary.krvdwg"
cmp -s "$out/levelmarks-binary-copy.dxf" "$out/levelmarks-from-binary.dxf" ||
  fail "$drawing through the binary format changed: diff $out/levelmarks-binary-copy.dxf $out/levelmarks-from-binary.dxf"
echo "check-levelmarks: $drawing: $marks level marks and $chains chains of the module's classes, no audit error, drawn with their texts, same records through both formats"
