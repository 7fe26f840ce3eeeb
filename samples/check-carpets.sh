#!/usr/bin/env bash
# Checks the carpet sample with cadhost and the carpet module loaded by name
# (it loads the construction-component and reinforcement modules itself):
# the eight carpets, the two area entities, the steel list, the information
# block, the carpet plugins of slab objects and edge modifiers and the
# reinforcement-area objects load as the module's classes, the viewports
# keep their display records, the paper-space definition keeps its record
# and its plans' viewports, the
# mirror-inverted carpet brings its notice once and is repaired by the
# audit (which sets every carpet's edges and belts where its bars end), the
# drawing's carpet properties and addresses are kept whole,
# model space draws the carpets' names, and the repaired drawing saved as
# DXF and in the binary format reads back with the same listing and the
# same records.
#   check-carpets.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/carpets{-list.txt,-messages.txt,.svg,.dxf,.krvdwg,
# -from-binary-list.txt,-from-binary.dxf,-text-faults.txt}. The saved copies
# also hold the carrier of the drawing's carpet properties.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krv_ombrix201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-carpets: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/carpets.svg" --save "$out/carpets.dxf" "$drawing" \
  > "$out/carpets-list.txt" 2> "$out/carpets-messages.txt"
grep -q "^KRV_COMBRIX_Carpet	KRV_OMBRIX_CARPET	KRV_OMBRIX_DBX	8$" "$out/carpets-list.txt" ||
  fail "$drawing does not hold its eight carpets as the module's class"
grep -q "^KRV_COMBRIX_AreaSpec	KRV_OMBRIX_AREA_SPEC	KRV_OMBRIX_DBX	2$" "$out/carpets-list.txt" ||
  fail "$drawing does not hold its two area entities as the module's class"
for class in "KRV_COMBRIX_SlabPlugin	KRV_OMBRIX_SLAB_PLUGIN	KRV_OMBRIX_DBX	2" \
             "KRV_COMBRIX_PartitionEdgePlugin	KRV_OMBRIX_PARTIONION_EDGE_PLUGIN	KRV_OMBRIX_DBX	2" \
             "KRV_CReinfAreaObject	KRV_REINF_AREA_OBJECT	KRV_OMBRIX_DBX	3"; do
  grep -q "^$class$" "$out/carpets-list.txt" || fail "$drawing does not hold its ${class%%	*} as the module's class"
done
for class in "KRV_COMBRIX_SteelList	KRV_OMBRIX_STEELLIST" "KRV_COMBRIX_BasicParameters	KRV_OMBRIX_BASICPARAMETERS" \
             "KRV_COMBRIX_PaperSpaceDefinition	KRV_OMBRIX_PAPERSPACEDEFINITION"; do
  grep -q "^$class	KRV_OMBRIX_DBX	1$" "$out/carpets-list.txt" ||
    fail "$drawing does not hold its ${class%%	*} as the module's class"
done
! grep -q "(proxy)	[^	]*	KRV_OMBRIX_DBX	" "$out/carpets-list.txt" || fail "$drawing keeps objects of the carpet module as proxies"
notices="$(grep -c "The carpets were created mirror-inverted" "$out/carpets-messages.txt" || true)"
[ "$notices" -eq 1 ] || fail "the mirror-inverted carpet brought $notices notices instead of one"
# The mirror-inverted carpet is the one error; the edges and belts the
# repair sets where the bars end are no error.
grep -q "^Audit: .* 1 errors found, 1 fixed, 0 remaining$" "$out/carpets-list.txt" ||
  fail "the audit of $drawing did not repair the mirror-inverted carpet: $(grep '^Audit:' "$out/carpets-list.txt")"
! grep -q "edges and belts" "$out/carpets-list.txt" ||
  fail "the audit of $drawing counted the edges it set as an error"
grep -q "Mirror-inverted carpets were repaired" "$out/carpets-list.txt" "$out/carpets-messages.txt" ||
  fail "the repair was not reported"
# The drawing's carpet properties and addresses load as the module's
# objects and are saved with every text they hold; the paper-space
# definition with its record and the viewports of its plans.
for carrier in "KRV_COMBRIX_PropDictProxy	KRV_COMBRIX_PROPDICTPROXY" "KRV_COMBRIX_AdresseInfoProxy	KRV_COMBRIX_ADRESSEINFOPROXY"; do
  grep -q "^$carrier	KRV_OMBRIX_DBX	1$" "$out/carpets-list.txt" || fail "$drawing does not hold ${carrier%%	*} as the module's object"
done
record() { awk -v kind="$1" '$0 == "  0" { getline name; keep = (name == kind); if (keep) n = 0; next }
                             keep && ++n > 4 { print }' "$2"; }
for kind in KRV_COMBRIX_PROPDICTPROXY KRV_COMBRIX_ADRESSEINFOPROXY KRV_OMBRIX_PAPERSPACEDEFINITION; do
  diff <(record "$kind" "$drawing") <(record "$kind" "$out/carpets.dxf") >/dev/null ||
    fail "the saved copy changed the record of $kind: diff <(record $kind $drawing) <(record $kind $out/carpets.dxf)"
done
# The carpet plugins are objects and come back as they were read; of the
# reinforcement-area objects (which the saved copy gives proxy graphics)
# their own part does. The older area entity is saved in the current
# version with its finite-element factor.
for kind in KRV_OMBRIX_SLAB_PLUGIN KRV_OMBRIX_PARTIONION_EDGE_PLUGIN; do
  diff <(record "$kind" "$drawing") <(record "$kind" "$out/carpets.dxf") >/dev/null ||
    fail "the saved copy changed the record of $kind: diff <(record $kind $drawing) <(record $kind $out/carpets.dxf)"
done
own() { awk -v marker="$1" '$0 == "  0" { keep = 0 } $0 == "100" { getline name; if (name == marker) keep = 1 }
                            keep { print }' "$2"; }
diff <(own KRV_CReinfAreaObject "$drawing") <(own KRV_CReinfAreaObject "$out/carpets.dxf") >/dev/null ||
  fail "the saved copy changed the reinforcement-area objects: diff <(own KRV_CReinfAreaObject $drawing) <(own KRV_CReinfAreaObject $out/carpets.dxf)"
[ "$(own KRV_COMBRIX_AreaSpec "$out/carpets.dxf" | grep -c -x "70000")" -eq 1 ] ||
  fail "the saved copy lost the finite-element factor of the older area entity"
for name in "U D12.1 XSI" "O D12.2 ETA" "U D13.1 XSI" "U D16.1 XSI" "U D17.1 XSI"; do
  grep -q ">$name<" "$out/carpets.svg" || fail "model space does not show the carpet $name"
done

# The carpets over areas (D14 on old areas, D15 on a slab object beside an
# edge modifier) show their check plans, and so does D18, laid automatically
# with its bars: the basic required steel of the three (5.2), D14's
# required-steel area (8.0) and both areas from finite-element results
# (7.5); D15 uses new areas, whose required-steel area is not shown. D14's
# type-B area is hatched (many short strokes in the boundary colour) and
# its hole drawn in the hole colour. Two more slab objects carry the carpet
# plugin, and two more edge modifiers a partition-edge plugin.
for kind in "KRV_CSlabObject	KRV_SLAB_OBJECT	KRV_RoreraRiduDBX	3" "KRV_CEdgeModifier	KRV_EDGE_MODIFIER	KRV_SLAB_ELEMENTS_DBX	3"; do
  grep -q "^$kind$" "$out/carpets-list.txt" || fail "$drawing does not hold its ${kind%%	*}"
done
for value in "5.2:12" "8.0:4" "7.5:8"; do
  shown="$(grep -o ">${value%%:*}<" "$out/carpets.svg" | wc -l)"
  [ "$shown" -eq "${value##*:}" ] || fail "model space shows the required steel ${value%%:*} $shown times, not ${value##*:}"
done
hatch="$(grep -o 'stroke="#00ff00"' "$out/carpets.svg" | wc -l)"
[ "$hatch" -ge 100 ] || fail "the type-B area is not hatched ($hatch strokes in the boundary colour)"
holes="$(grep -o 'stroke="#ff00ff"' "$out/carpets.svg" | wc -l)"
[ "$holes" -ge 6 ] || fail "the hole of D14 is not drawn in the hole colour"
# The reinforcement-area objects show their parameters in model space: the
# required steel of both directions, the bars at a spacing, the count of
# bars.
for text in "3.50cm" "0.00cm" "⌀10mm, 15.00cm" "5x⌀12mm"; do
  grep -q ">$text<" "$out/carpets.svg" || fail "model space does not show the reinforcement-area text $text"
done
# No text of model space over another, and none lower than a two-hundredth
# of the picture's width (the raised 2 of the reinforcement-area objects'
# steel areas the lowest).
"$(dirname "$0")/svg-text-overlaps.py" "$out/carpets.svg" --smallest 0.005 > "$out/carpets-text-faults.txt" ||
  fail "$drawing draws texts over others or too small to read: $(head -3 "$out/carpets-text-faults.txt")"
# ---- end of the carpets over areas

# The repaired copy: no error left, the carpet properties' carrier saved
# with it, the same listing and records through the binary format.
"$cadhost" "${load[@]}" --list --audit "$out/carpets.dxf" > "$out/carpets-repaired-list.txt" 2>/dev/null
grep -q "^KRV_COMBRIX_PropDictProxy	KRV_COMBRIX_PROPDICTPROXY	KRV_OMBRIX_DBX	1$" "$out/carpets-repaired-list.txt" ||
  fail "the saved copy does not hold the carpet properties' carrier"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/carpets-repaired-list.txt" ||
  fail "the repaired copy still has errors: $(grep '^Audit:' "$out/carpets-repaired-list.txt")"
records="$(grep -A1 -x "1001" "$out/carpets.dxf" | grep -c -x "KRV_OMBRIX" || true)"
[ "$records" -eq 5 ] || fail "the saved copy keeps $records display records of viewports instead of five"
"$cadhost" "${load[@]}" --save "$out/carpets.krvdwg" "$out/carpets.dxf" 2>/dev/null
"$cadhost" "${load[@]}" --list "$out/carpets.krvdwg" > "$out/carpets-from-binary-list.txt" 2>/dev/null
diff <(grep -v "^Audit: " "$out/carpets-repaired-list.txt") "$out/carpets-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $out/carpets.dxf"
# The binary format keeps no label text directions (each draw sets them
# again), so the copy read from it is drawn before it is saved.
"$cadhost" "${load[@]}" --svg "$out/carpets-from-binary.svg" --save "$out/carpets-from-binary.dxf" \
  "$out/carpets.krvdwg" 2>/dev/null
cmp -s "$out/carpets.dxf" "$out/carpets-from-binary.dxf" ||
  fail "$out/carpets.dxf through the binary format changed: diff $out/carpets.dxf $out/carpets-from-binary.dxf"
# The carpet with bars keeps them: its bar of too big a diameter is still
# there after the audit and through the binary format.
[ "$(grep -c '^-20.0$' "$out/carpets-from-binary.dxf")" -eq 1 ] || fail "the bars of carpet D16 were not kept"
echo "check-carpets: $drawing: 8 carpets, 2 area entities, a steel list, an information block, a paper-space definition, 2 slab plugins, 2 partition-edge plugins, 3 reinforcement-area objects, the carpet properties and addresses of the module, the mirror-inverted carpet repaired, same records through both formats"
