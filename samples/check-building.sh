#!/usr/bin/env bash
# Checks the building drawing (samples/buildingmaker/) with cadhost and every
# module loaded through the object-enabler loader, as an installation opens
# it: listed and audited (no errors, no proxies), an object of every class
# that buildingmaker/classes.txt names, model space and each layout drawn,
# saved as DXF and in the binary format, the binary copy listing the same
# objects and keeping the records byte for byte.
#   check-building.sh CADHOST DRAWING.krvdwg OUTDIR
# Writes OUTDIR/building{-list.txt,.svg,-<layout>.svg,.dxf,.krvdwg,-from-binary-list.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
load=(--load krv_oe_loader201_x64.dbx)
fail() { echo "check-building: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/building.svg" "$drawing" > "$out/building-list.txt" ||
  fail "$drawing was not read, audited or drawn"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/building-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/building-list.txt")"
! grep -q "(proxy)" "$out/building-list.txt" || fail "$drawing holds proxies: $(grep -m3 '(proxy)' "$out/building-list.txt")"

# An object of every class the families name.
missing=()
while read -r class; do
  grep -q "^$class	[^	]*	[^	]*	[1-9][0-9]*$" "$out/building-list.txt" || missing+=("$class")
done < <(grep -Ev '^(#|$)' "$here/buildingmaker/classes.txt")
[ "${#missing[@]}" = 0 ] || fail "$drawing holds no object of ${missing[*]}"

# Model space and every layout drawn.
layouts="$("$cadhost" "${load[@]}" --svg "$out/none.svg" --layout "?" "$drawing" 2>&1 >/dev/null |
           sed -n 's/.*(the drawing has: \(.*\))$/\1/p')" || true
[ -n "$layouts" ] || fail "the layouts of $drawing were not named"
IFS=',' read -ra names <<< "$layouts"
for name in "${names[@]}"; do
  name="${name# }"
  [ "$name" = Model ] && continue
  "$cadhost" "${load[@]}" --layout "$name" --svg "$out/building-$name.svg" "$drawing" > /dev/null ||
    fail "the layout $name of $drawing was not drawn"
  grep -q "<svg" "$out/building-$name.svg" || fail "the layout $name of $drawing drew no picture"
done

"$cadhost" "${load[@]}" --save "$out/building.dxf" "$drawing" > /dev/null || fail "$drawing was not saved as DXF"
"$cadhost" "${load[@]}" --save "$out/building.krvdwg" "$drawing" > /dev/null ||
  fail "$drawing was not saved in the binary format"
"$cadhost" "${load[@]}" --list "$out/building.krvdwg" > "$out/building-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/building-list.txt") "$out/building-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/building.krvdwg" || fail "$drawing saved in the binary format changed its records"
# axesandstructure.cpp: the maker moved the axis line of axis 2 in the model
# region 0.5 m along x (x 6 to 6.5 of bay 0, y 30 to 48 drawn as -30 to
# -48); the building-model axis 2, beam 2 and the three pieces on it must be
# drawn where it went, and beam 2 no longer where it was.
for followed in 'x1="6.5" y1="-28.5" x2="6.5" y2="-49.5"' 'x1="6.5" y1="-30" x2="6.5" y2="-48"' \
                'x1="6.5" y1="-30" x2="6.5" y2="-36"' 'x1="6.5" y1="-36" x2="6.5" y2="-42"' \
                'x1="6.5" y1="-42" x2="6.5" y2="-48"'; do
  grep -q "<line $followed " "$out/building.svg" || fail "nothing on the moved axis 2 is drawn at $followed"
done
! grep -q '<line x1="6" y1="-30" x2="6" y2="-48" ' "$out/building.svg" ||
  fail "beam 2 is still drawn where axis 2 stood before it moved"

echo "check-building: $drawing: every family's classes, no proxy, no audit error, model space and ${#names[@]} layouts drawn, same records through the binary format"
