#!/usr/bin/env bash
# Checks a drawing of the alignment-sections module with cadhost and the
# base and alignment-sections modules loaded: standard cross sections, cross
# sections, gradient and cross-fall bands and regions are of the module's
# classes (no proxies), the audit finds no error, the entities draw (and,
# without the module, their proxies draw the same), the DXF copy keeps the
# standard cross sections as marker alone and the entities' version-105
# records, it reads back without proxies, and the binary copy lists the
# same objects and keeps the records.
#   check-alignment.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/alignment{-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-dxf-list.txt,-without-module.svg,-without-module-list.txt,
# -text-faults.txt,-without-module-text-faults.txt}.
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

# The entities draw: the bands with their names.
for name in Gradiente Querneigung; do
  grep -q ">$name</text>" "$out/alignment.svg" || fail "the band \"$name\" of $drawing is not drawn"
done
# Opened without the module, the entities are proxies that draw the
# graphics the module filed for them: the picture the module draws, as
# readable.
"$cadhost" --list --svg "$out/alignment-without-module.svg" "$drawing" > "$out/alignment-without-module-list.txt"
for class in KRV_CVGrad KRV_CVQnb KRV_CV164CrSect KRV_CVRegion; do
  grep -q "^$class (proxy)	" "$out/alignment-without-module-list.txt" || fail "$drawing without the module holds no $class proxy"
done
"$(dirname "$0")/svg-text-overlaps.py" "$out/alignment-without-module.svg" --smallest 0.005 \
  > "$out/alignment-without-module-text-faults.txt" ||
  fail "$drawing without the module is drawn with texts that cannot be read: $(head -3 "$out/alignment-without-module-text-faults.txt")"
cmp -s "$out/alignment.svg" "$out/alignment-without-module.svg" ||
  fail "the proxies of $drawing draw otherwise than the module: diff $out/alignment.svg $out/alignment-without-module.svg"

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
# Saved, and that copy saved again, the drawing keeps its records and the
# graphics filed for its proxies.
"$cadhost" "${load[@]}" --save "$out/alignment-again.krvdwg" "$out/alignment.krvdwg"
for copy in "$out/alignment.krvdwg" "$out/alignment-again.krvdwg"; do
  cmp -s "$drawing" "$copy" || fail "$drawing saved in the binary format changed its records: cmp $drawing $copy"
done
echo "check-alignment: $drawing: $standards standard cross sections, ${entities[KRV_CV164CrSect]} cross sections, ${entities[KRV_CVGrad]} gradient bands, ${entities[KRV_CVQnb]} cross-fall bands and ${entities[KRV_CVRegion]} regions of the module's classes, no proxy, no audit error, drawn, their records through both formats"
