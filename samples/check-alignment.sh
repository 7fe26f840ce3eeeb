#!/usr/bin/env bash
# Checks a drawing of the alignment-sections module with cadhost and the
# base and alignment-sections modules loaded: standard cross sections, cross
# sections, gradient and cross-fall bands and regions are of the module's
# classes (no proxies), the audit finds no error, the entities draw, the DXF
# copy keeps the standard cross sections as marker alone and the entities'
# version-105 records, it reads back without proxies, and the binary copy
# lists the same objects and keeps the records.
#   check-alignment.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/alignment{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-dxf-list.txt,-without-module.svg,-text-faults.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load krvibase201_x64.dbx --load tekoralv201_x64.dbx)
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-alignment: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/alignment.svg" "$drawing" > "$out/alignment-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/alignment-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/alignment-list.txt")"
! grep -q "(proxy)" "$out/alignment-list.txt" || fail "$drawing holds proxies"
# Readable on the whole picture: no text over another, none lower than
# half a hundredth of the picture's width.
"$(dirname "$0")/svg-text-overlaps.py" "$out/alignment.svg" --smallest 0.005 > "$out/alignment-text-faults.txt" ||
  fail "$drawing is drawn with texts that cannot be read: $(head -3 "$out/alignment-text-faults.txt")"
count() { grep -P "^$1\t$2\tTEKORALV_DBX\t[1-9][0-9]*$" "$out/alignment-list.txt" | cut -f4; }
standards="$(count KRV_CV164StCrSect KRV_V_STANDARDCROSSSECTION)"
[ -n "$standards" ] || fail "$drawing holds no standard cross section of the module's class"
declare -A entities
for pair in KRV_CV164CrSect:KRV_V_164CROSSSECTION KRV_CVGrad:KRV_V_GRADIENT KRV_CVQnb:KRV_V_QNB KRV_CVRegion:KRV_V_REGION; do
  class="${pair%%:*}"
  entities[$class]="$(count "$class" "${pair#*:}")"
  [ -n "${entities[$class]}" ] || fail "$drawing holds no $class of the module's class"
done

# The entities draw: without the module the picture lacks them.
"$cadhost" --svg "$out/alignment-without-module.svg" "$drawing" > /dev/null
! cmp -s "$out/alignment.svg" "$out/alignment-without-module.svg" || fail "the entities of $drawing draw nothing"

"$cadhost" "${load[@]}" --save "$out/alignment.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/alignment.krvdwg" "$drawing"
# DXF: a standard cross section is its subclass marker and the marker 123456789
# alone; the entities start their records with version 105.
kept="$(grep -Pzo '\n100\nKRV_CV164StCrSect\n 90\n123456789\n  0\n' "$out/alignment.dxf" | tr '\0' '\n' | grep -c '^KRV_CV164StCrSect$' || true)"
[ "$kept" -eq "$standards" ] || fail "$out/alignment.dxf holds $kept of $standards standard cross sections as marker alone"
for class in "${!entities[@]}"; do
  kept="$(grep -Pzo "\n100\n$class\n 70\n105\n" "$out/alignment.dxf" | tr '\0' '\n' | grep -c "^$class\$" || true)"
  [ "$kept" -eq "${entities[$class]}" ] || fail "$out/alignment.dxf holds $kept of ${entities[$class]} $class records"
done
"$cadhost" "${load[@]}" --list --audit "$out/alignment.dxf" > "$out/alignment-from-dxf-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/alignment-from-dxf-list.txt" ||
  fail "the DXF copy of $drawing does not audit clean"
! grep -q "(proxy)" "$out/alignment-from-dxf-list.txt" || fail "the DXF copy of $drawing reads back with proxies"

# The binary copy lists the same objects and keeps the same records.
"$cadhost" "${load[@]}" --list "$out/alignment.krvdwg" > "$out/alignment-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/alignment-list.txt") "$out/alignment-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
# The copy saved again keeps its records (the first save makes the proxy
# graphics from the drawing as read: a drawing made in memory may draw its
# station texts otherwise).
"$cadhost" "${load[@]}" --save "$out/alignment-again.krvdwg" "$out/alignment.krvdwg"
cmp -s "$out/alignment.krvdwg" "$out/alignment-again.krvdwg" || fail "$drawing saved in the binary format changed its records"
echo "check-alignment: $drawing: $standards standard cross sections, ${entities[KRV_CV164CrSect]} cross sections, ${entities[KRV_CVGrad]} gradient bands, ${entities[KRV_CVQnb]} cross-fall bands and ${entities[KRV_CVRegion]} regions of the module's classes, no proxy, no audit error, drawn, their records through both formats"
