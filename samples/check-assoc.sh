#!/usr/bin/env bash
# Checks the drawing of the associativity module's network object and global
# link graph with cadhost and the base, geometry and associativity modules
# loaded by name (the associativity module loads the document module
# itself): the network and reactor classes are there and are no proxies, the
# audit finds no error, model space draws, the drawing saves as DXF (both
# objects' host part only, the reactor class named for this module) and in
# the binary format, and the binary copy reads back with the same listing
# and the same records.
#   check-assoc.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/assoc{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load krv_assoc201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-assoc: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/assoc.svg" "$drawing" > "$out/assoc-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/assoc-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/assoc-list.txt")"
! grep -q "(proxy)" "$out/assoc-list.txt" || fail "$drawing holds proxies"
grep -q "^KRV_AssocNetwork	KRV_ASSOCNETWORK	KRV_ASSOC_DBX	[1-9][0-9]*$" "$out/assoc-list.txt" ||
  fail "$drawing holds no KRV_AssocNetwork"
grep -q "^KRV_AssocObjectReactor	KRV_ASSOCOBJECTREACTOR1	KRV_OE_LOADER_201	1$" "$out/assoc-list.txt" ||
  fail "$drawing holds no global link graph (KRV_AssocObjectReactor)"
"$cadhost" "${load[@]}" --save "$out/assoc.dxf" "$drawing"
# In the DXF: the reactor class goes by this module's application name, and
# each object of the two classes has its host groups only (handle, reactors,
# owner, extension dictionary).
awk 'NR % 2 == 1 { code = $1 + 0; next }
     { value = $0; sub(/\r$/, "", value) }
     code == 0 { inClass = (value == "CLASS"); inObject = (value == "KRV_ASSOCNETWORK" || value == "KRV_ASSOCOBJECTREACTOR1")
                 if (inObject) objects++ }
     inClass && code == 1 { className = value }
     inClass && code == 3 && className == "KRV_ASSOCOBJECTREACTOR1" && value == "KRV_ASSOC_DBX" { named = 1 }
     inObject && code != 0 && code != 5 && code != 102 && code != 330 && code != 360 { extra = 1 }
     END { exit !(named && objects == 2 && !extra) }' "$out/assoc.dxf" ||
  fail "$out/assoc.dxf: the reactor class is not named for KRV_ASSOC_DBX, or the network and reactor objects carry more than their host part"
"$cadhost" "${load[@]}" --save "$out/assoc.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/assoc.krvdwg" > "$out/assoc-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/assoc-list.txt") "$out/assoc-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/assoc.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-assoc: $drawing: the network and link graph classes, no proxy, no audit error, host parts in DXF, same records through the binary format"
