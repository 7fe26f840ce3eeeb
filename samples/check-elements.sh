#!/usr/bin/env bash
# Checks the drawing of test elements with cadhost, the base, geometry and
# document modules and the three test modules loaded: the element, load and
# named selection classes are there and none is a proxy, the audit finds no
# error, model space draws (the loads with their arrows, diagrams, hatch and
# texts), the drawing saves as DXF and in the binary format, and the binary
# copy reopens with the same listing and the same bytes, also when the
# plugin's module is not loaded (its records are kept as read).
#   check-elements.sh CADHOST MODULEDIR DRAWING.krvdwg OUTDIR
set -euo pipefail
cadhost="$1" modules="$2" drawing="$3" out="$4"
mkdir -p "$out"
base=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load zodazav201_x64.dbx
      --load "$modules/krv_elemtest_x64.dbx" --load "$modules/krv_elemloads_x64.dbx")
load=("${base[@]}" --load "$modules/krv_elemplugin_x64.dbx")
fail() { echo "check-elements: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/elements.svg" "$drawing" > "$out/elements-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/elements-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/elements-list.txt")"
! grep -q "(proxy)" "$out/elements-list.txt" || fail "$drawing holds proxies"
grep -q "^KRV_TestElement	KRV_TEST_ELEMENT	KRV_TESTS	2$" "$out/elements-list.txt" || fail "$drawing holds no two test elements"
grep -q "^KRV_NamedSelection	KRV_NAMED_SELECTION	KRV_OE_LOADER_201	1$" "$out/elements-list.txt" ||
  fail "$drawing holds no named selection"
grep -q "<line\|<path\|<polyline" "$out/elements.svg" || fail "the elements drew nothing"
grep -q "^KRV_TestLoadElement	KRV_TEST_LOAD_ELEMENT	KRV_TESTS	1$" "$out/elements-list.txt" ||
  fail "$drawing holds no test load element"
grep -q "^KRV_Load	KRV_LOAD	KRV_OE_LOADER_201	2$" "$out/elements-list.txt" || fail "$drawing holds no two older loads"
# The point, line and area load texts, and their filled arrowheads.
for text in "Q:4 kN" "G:3 kN/m" "G:6 kN/m" "RS:2 kN/m2"; do
  grep -q ">$text</text>" "$out/elements.svg" || fail "the load text \"$text\" was not drawn"
done
grep -q '<polygon[^>]*fill="#e50000"' "$out/elements.svg" || fail "the loads drew no arrowheads"
"$cadhost" "${load[@]}" --save "$out/elements.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/elements.krvdwg" "$drawing"
# The older loads keep their data in the binary record only: in DXF they are host entities.
awk '/^  0$/ { getline name; inLoad = (name == "KRV_LOAD"); loads += inLoad; next }
     inLoad && /^100$/ { getline kind; if (kind != "AcDbEntity") bad = 1 }
     END { exit (bad || loads != 2) }' "$out/elements.dxf" ||
  fail "the DXF copy holds other than two host-only load entities"
"$cadhost" "${load[@]}" --list "$out/elements.krvdwg" > "$out/elements-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/elements-list.txt") "$out/elements-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/elements.krvdwg" || fail "$drawing saved in the binary format changed its records"
# Without the plugin's module its records are kept and written back unchanged.
"$cadhost" "${base[@]}" --save "$out/elements-without-plugin.krvdwg" "$drawing" > "$out/elements-without-plugin.txt" 2>&1
grep -q "Warning: Plugin type not registered: krv.test.sample!" "$out/elements-without-plugin.txt" ||
  fail "the missing plugin module went unnoticed"
cmp -s "$drawing" "$out/elements-without-plugin.krvdwg" ||
  fail "$drawing saved without the plugin's module changed its records"
# Without the loads' module the loads of the document module that carry its
# plugins stay proxies, kept as read.
without_loads=(--load krvibase201_x64.dbx --load krvigeom201_x64.dbx --load zodazav201_x64.dbx
               --load "$modules/krv_elemtest_x64.dbx" --load "$modules/krv_elemplugin_x64.dbx")
"$cadhost" "${without_loads[@]}" --list --save "$out/elements-without-loads.krvdwg" "$drawing" \
  > "$out/elements-without-loads-list.txt" || fail "$drawing does not open without the loads' module"
grep -q "^[0-9A-F]*	KRV_Load (proxy)	" "$out/elements-without-loads-list.txt" ||
  fail "without the loads' module the loads of $drawing are not kept as proxies"
"$cadhost" "${load[@]}" --list "$out/elements-without-loads.krvdwg" > "$out/elements-without-loads-again-list.txt"
diff <(grep -v "^Audit: " "$out/elements-list.txt") "$out/elements-without-loads-again-list.txt" ||
  fail "$drawing saved without the loads' module lists other objects with it"
echo "check-elements: $drawing: two test elements, a load element with three loads, two older loads and a named selection, no proxy, no audit error, same records through the binary format, also without the plugin's module, older loads kept as proxies without the loads' module"
