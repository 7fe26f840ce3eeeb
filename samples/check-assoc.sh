#!/usr/bin/env bash
# Checks the drawing of the associativity module's network object with
# cadhost and the base, geometry and associativity modules loaded by name
# (the associativity module loads the document module itself): the network
# class is there and is no proxy, the audit finds no error, model space
# draws, the drawing saves as DXF (the network object's host part only) and
# in the binary format, and the binary copy reads back with the same listing
# and the same records.
#   check-assoc.sh CADHOST DRAWING.krvdwg OUTDIR
# Writes OUTDIR/assoc{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load krv_assoc201_x64.dbx)
fail() { echo "check-assoc: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/assoc.svg" "$drawing" > "$out/assoc-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/assoc-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/assoc-list.txt")"
! grep -q "(proxy)" "$out/assoc-list.txt" || fail "$drawing holds proxies"
grep -q "^KRV_AssocNetwork	KRV_ASSOCNETWORK	KRV_ASSOC_DBX	[1-9][0-9]*$" "$out/assoc-list.txt" ||
  fail "$drawing holds no KRV_AssocNetwork"
"$cadhost" "${load[@]}" --save "$out/assoc.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/assoc.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/assoc.krvdwg" > "$out/assoc-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/assoc-list.txt") "$out/assoc-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/assoc.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-assoc: $drawing: the network class, no proxy, no audit error, same records through the binary format"
