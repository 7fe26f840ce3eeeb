#!/usr/bin/env bash
# Checks a drawing of an older program version whose layings are still
# described by set lists, sets of bars and single bars: without the
# reinforcement module cadhost lists them (as proxies); with it they are
# turned into the data of their laying views while the drawing is read, so
# that the drawing lists the same views and none of the old objects, audits
# clean, draws, and saved as DXF and in the binary format reads back with
# the same listing and the same records.
#   check-reinforcement-older.sh CADHOST DRAWING.krvdwg OUTDIR [MODULE]
# MODULE is what cadhost loads (default the reinforcement module by name).
# Writes OUTDIR/reinforcement-older{-before-list.txt,-list.txt,.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -text-faults.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load "${4:-tekoralb201_x64.dbx}")
name="$out/reinforcement-older"
fail() { echo "check-reinforcement-older: $*" >&2; exit 1; }
# The number of objects of the class in a listing ("" when it has none).
count() { awk -F'\t' -v c="$1" '$1 == c || $1 == c " (proxy)" { print $4 }' "$2"; }

old_classes=(KRV_CSetList KRV_CSetOfBars KRV_CSingleBar)
views=(KRV_CBarMark KRV_CRcBMView KRV_CRcSLView KRV_CRcSoBView KRV_CRcSBView)

# As the drawing holds them.
"$cadhost" --list "$drawing" > "$name-before-list.txt"
for class in "${old_classes[@]}"; do
  [ -n "$(count "$class" "$name-before-list.txt")" ] || fail "$drawing holds no $class"
done

# Read with the module: the old objects are gone, their views stay.
"$cadhost" "${load[@]}" --list --audit --svg "$name.svg" "$drawing" > "$name-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$name-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$name-list.txt")"
! grep -q "(proxy)" "$name-list.txt" || fail "$drawing holds proxies with the module loaded"
for class in "${old_classes[@]}"; do
  [ -z "$(count "$class" "$name-list.txt")" ] || fail "$class of $drawing outlived its reading"
done
for class in "${views[@]}"; do
  before="$(count "$class" "$name-before-list.txt")"
  [ -n "$before" ] && [ "$before" = "$(count "$class" "$name-list.txt")" ] ||
    fail "$drawing lists ${before:-no} $class before reading and $(count "$class" "$name-list.txt") after"
done

# Readable on the whole picture: no text over another, none lower than half
# a hundredth of the picture's width; the bottom laying shows its multiplier
# and its text, both left of its frame.
"$(dirname "$0")/svg-text-overlaps.py" "$name.svg" --smallest 0.005 > "$name-text-faults.txt" ||
  fail "$drawing is drawn with texts that cannot be read: $(head -3 "$name-text-faults.txt")"
for text in '2\*' ' bottom'; do
  grep -q ">$text</text>" "$name.svg" || fail "the bottom laying's label lacks \"$text\""
done

# Both formats, and the binary copy the same drawing.
"$cadhost" "${load[@]}" --save "$name.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$name.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$name.krvdwg" > "$name-from-binary-list.txt"
diff <(grep -v "^Audit: " "$name-list.txt") "$name-from-binary-list.txt" ||
  fail "the binary copy of $drawing lists other objects"
"$cadhost" "${load[@]}" --save "$name-from-binary.dxf" "$name.krvdwg"
cmp -s "$name.dxf" "$name-from-binary.dxf" ||
  fail "the binary copy of $drawing saved as DXF changed: diff $name.dxf $name-from-binary.dxf"
! grep -qE "^KRV_B_VODIVE_(SETLIST|SETOFBARS|SINGLEBAR)$" "$name.dxf" || fail "$name.dxf holds old objects"
held="$(for c in "${old_classes[@]}"; do echo "$(count "$c" "$name-before-list.txt") $c"; done | paste -sd, - | sed 's/,/, /g')"
echo "check-reinforcement-older: $drawing: $held turned into their views; no proxy, no audit error," \
  "same records through both formats"
