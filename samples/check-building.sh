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
# reinforcement.cpp: the reinforcement detail and the cross sections: per
# bay a cross section and its reinforcement detail (8 barmarks, each with
# its view, 2 mesh fields), the grids of the positions once; in the DXF copy
# every barmark and its view name each other, every laying view names its
# barmark or the laying it belongs to, every addition names the view it
# sits on, every view names the reinforcement style, every mesh field its
# mesh style, the laying its detail frame, the table its barmark; drawn,
# the coupling, the thread and the nut of every bay, and no text of a detail
# drawn level over another.
count() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 { print $4 }' "$out/building-list.txt"; }
bays="$(count KRV_YqxmainFrame)"
for expected in KRV_CBarMark:8 KRV_CRcBMView:8 KRV_CAcMeshField:2 KRV_CCPRMLaying:1 KRV_CRcCoupling:1 KRV_CRcThread:1 \
                KRV_CRcNut:1 KRV_Yqxcalculate:1; do
  class="${expected%:*}"
  [ "$(count "$class")" = "$((${expected#*:} * bays))" ] ||
    fail "$drawing holds $(count "$class") $class for $bays cross sections, not ${expected#*:} each"
done
[ "$(count KRV_CBMGrid)" = 2 ] || fail "$drawing holds $(count KRV_CBMGrid) grids of positions, not 2"
# Handle, class, and the class and handle of each object its record names
# (its owner left out; "- -" once for every object).
links="$out/building-reinforcement-links.txt"
awk 'NR % 2 == 1 { code = $0; gsub(/ /, "", code); next }
     FNR == NR { if (code == "0") kind = $0; else if (code == "5") class[$0] = kind; next }
     code == "0" { kind = $0; handle = ""; owner = 1; next }
     code == "5" { handle = $0; if (kind ~ /^KRV_B_/) print handle, kind, "-", "-"; next }
     (code == "330" || code == "340") && kind ~ /^KRV_B_/ && $0 != "0" {
       if (code == "330" && owner) { owner = 0; next }
       print handle, kind, class[$0], $0 }' "$out/building.dxf" "$out/building.dxf" > "$links"
# Whether every object of the class names one of the other class (with a
# third argument: and is named back by it).
names() {
  local all linked
  all="$(awk -v c="$1" '$2 == c { print $1 }' "$links" | sort -u | wc -l)"
  linked="$(awk -v c="$1" -v t="$2" '$2 == c && $3 == t { print $1 }' "$links" | sort -u | wc -l)"
  if [ "$all" = 0 ] || [ "$all" != "$linked" ]; then fail "of the $all $1 of $drawing, $linked name a $2"; fi
  if [ $# -ge 3 ]; then
    linked="$(join <(awk -v c="$1" -v t="$2" '$2 == c && $3 == t { print $1 "-" $4 }' "$links" | sort -u) \
                   <(awk -v c="$1" -v t="$2" '$2 == t && $3 == c { print $4 "-" $1 }' "$links" | sort -u) |
              cut -d- -f1 | sort -u | wc -l)"
    [ "$all" = "$linked" ] || fail "of the $all $1 of $drawing, $linked are named back by their $2"
  fi
}
names KRV_B_VODIVE_BARMARK_VIEW KRV_B_VODIVE_BARMARK back
names KRV_B_VODIVE_BARMARK_VIEW KRV_B_VODIVE_RCSTYLE
names KRV_B_VODIVE_SETLIST_VIEW KRV_B_VODIVE_BARMARK back
names KRV_B_VODIVE_SETOFBARS_VIEW KRV_B_VODIVE_SETLIST_VIEW back
names KRV_B_VODIVE_SINGLEBAR_VIEW KRV_B_VODIVE_SETOFBARS_VIEW back
for addition in BENDING COUPLINGBOX THREAD NUT; do names "KRV_B_VODIVE_$addition" KRV_B_VODIVE_BARMARK_VIEW back; done
names KRV_B_CPRMLAYING KRV_B_CPRMFRAME
names KRV_B_VODIVE_BARMARK_STVAR KRV_B_VODIVE_BARMARK
names KRV_B_REINFORCEMENT_MESH KRV_CMeshStyle
# Drawn: the texts of the detail regions (x from 0 to 24 of each bay of 60,
# y from -35 to -5, drawn downwards), each as the six numbers of its
# placement, its height, its length, its bay and the text; the additions'
# texts among them once in every bay, none over another (their rectangles
# apart along one of their sides; texts that only touch are apart).
texts="$out/building-detail-texts.txt"
sed -n 's/.*<text transform="matrix(\([^)]*\))" font-size="\([^"]*\)" textLength="\([^"]*\)"[^>]*>\([^<]*\)<.*/\1 \2 \3 \4/p' \
  "$out/building.svg" |
  awk '{ b = int($5 / 60); x = $5 - 60 * b }
       x >= 0 && x <= 24 && $6 >= 5 && $6 <= 35 { $8 = $8 " " b; print }' > "$texts"
for text in C1 T1 N1; do
  [ "$(awk -v t="$text" '$10 == t && NF == 10' "$texts" | wc -l)" = "$bays" ] ||
    fail "$drawing does not draw $text once in each reinforcement detail"
done
overlaps="$(awk '
  # The corners of text i: its baseline from the placement point, its height
  # upwards (the placement turns the text and turns y down).
  function corners(i,   u, v, k) {
    for (k = 0; k < 4; k++) {
      u = (k == 1 || k == 2) ? len[i] : 0
      v = (k >= 2) ? -0.75 * h[i] : 0
      cx[i, k] = a[i] * u + c[i] * v + e[i]
      cy[i, k] = b[i] * u + d[i] * v + f[i]
    }
  }
  # Whether a side of text i keeps text j on its outer side.
  function apart(i, j,   k, nx, ny, n, lo1, hi1, lo2, hi2, p, m) {
    for (k = 0; k < 2; k++) {
      nx = cy[i, k + 1] - cy[i, k]; ny = cx[i, k] - cx[i, k + 1]
      n = sqrt(nx * nx + ny * ny); if (n == 0) continue
      nx /= n; ny /= n; lo1 = lo2 = 1e300; hi1 = hi2 = -1e300
      for (m = 0; m < 4; m++) {
        p = cx[i, m] * nx + cy[i, m] * ny; if (p < lo1) lo1 = p; if (p > hi1) hi1 = p
        p = cx[j, m] * nx + cy[j, m] * ny; if (p < lo2) lo2 = p; if (p > hi2) hi2 = p
      }
      if (hi1 <= lo2 + 0.001 || hi2 <= lo1 + 0.001) return 1
    }
    return 0
  }
  { a[NR] = $1; b[NR] = $2; c[NR] = $3; d[NR] = $4; e[NR] = $5; f[NR] = $6; h[NR] = $7; len[NR] = $8
    corners(NR); at[$9] = at[$9] " " NR }
  END { for (bay in at) { k = split(at[bay], ids, " ")
          for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++)
            if (!apart(ids[i], ids[j]) && !apart(ids[j], ids[i])) m++ }
        print m + 0 }' "$texts")"
[ "$overlaps" = 0 ] || fail "$drawing draws $overlaps texts of its reinforcement details over others"

echo "check-building: $drawing: every family's classes, no proxy, no audit error, model space and ${#names[@]} layouts drawn, same records through the binary format"
