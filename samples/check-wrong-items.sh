#!/usr/bin/env bash
# Opens the axes and level-mark samples with one group of a custom record
# replaced by a group of another kind, or by a handle to no object, with
# cadhost: every drawing opens, audits and draws, a record its reader
# refuses kept as read (one message naming the record, the listing showing
# it as a proxy with its reason, exit status 1); no run ends by a signal or
# a sanitizer report.
#   check-wrong-items.sh CADHOST AXES.dxf LEVELMARKS.dxf OUTDIR
set -euo pipefail
cadhost="$1" axes="$2" levelmarks="$3" out="$4"
mkdir -p "$out"
fail() { echo "check-wrong-items: $*" >&2; exit 1; }

# mutate SOURCE DXFNAME CODE VALUE NEWCODE NEWVALUE TARGET: in the first
# object of the DXF name, the first group CODE (of VALUE, when not "-")
# becomes NEWCODE NEWVALUE.
mutate() {
  python3 - "$@" <<'EOF'
import sys
source, name, code, value, newcode, newvalue, target = sys.argv[1:]
lines = open(source).read().split('\n')
i = next(k for k in range(len(lines) - 1) if lines[k].strip() == '0' and lines[k + 1] == name) + 2
while not (lines[i].strip() == code and (value == '-' or lines[i + 1] == value)):
    i += 2
lines[i], lines[i + 1] = newcode, newvalue
open(target, 'w').write('\n'.join(lines))
EOF
}

axisLoad=(--load krvibase201_x64.dbx --load krviaxis201_x64.dbx)
markLoad=(--load krvibase201_x64.dbx --load tekoral201_x64.dbx)

# name | sample | DXF name | code | value | new code | new value | loads | kept (the reason) or "opens"
cases=(
  "axis-label-real|$axes|KRV_AXIS|1|D|40|123456.789|axis|group 40 where group 1 belongs"
  "axis-label-handle|$axes|KRV_AXIS|1|D|330|29|axis|group 330 where group 1 belongs"
  "axis-style-real|$axes|KRV_AXIS|340|-|40|2.5|axis|group 40 where group 340 belongs"
  "axis-style-missing|$axes|KRV_AXIS|340|-|340|FFFF|axis|opens"
  "axis-type-256|$axes|KRV_AXIS|70|0|70|256|axis|opens"
  "grid-style-real|$axes|KRV_AXISRASTER|340|-|40|2.5|axis|group 40 where group 340 belongs"
  "chain-mark-real|$levelmarks|KRV_HOEHENKOTENKETTE|330|4C|40|2.5|mark|a count of 4 runs past its list of 1 entries"
  "chain-mark-text|$levelmarks|KRV_HOEHENKOTENKETTE|330|4C|1|4C|mark|a count of 4 runs past its list of 1 entries"
  "chain-mark-missing|$levelmarks|KRV_HOEHENKOTENKETTE|330|4C|330|FFFF|mark|opens"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name sample dxfname code value newcode newvalue loads expect <<< "$c"
  drawing="$out/$name.dxf"
  mutate "$sample" "$dxfname" "$code" "$value" "$newcode" "$newvalue" "$drawing"
  if [ "$loads" = axis ]; then load=("${axisLoad[@]}"); else load=("${markLoad[@]}"); fi
  status=0
  "$cadhost" "${load[@]}" --list --audit --svg "$out/$name.svg" "$drawing" > "$out/$name-list.txt" \
    2> "$out/$name-err.txt" || status=$?
  ! grep -q "Sanitizer\|runtime error" "$out/$name-err.txt" || fail "$name: a sanitizer report: $(head -3 "$out/$name-err.txt")"
  if [ "$expect" = opens ]; then
    [ "$status" -eq 0 ] || fail "$name: cadhost ended with $status: $(cat "$out/$name-err.txt")"
    grep -q "^Audit: " "$out/$name-list.txt" || fail "$name: no audit of the opened drawing"
  else
    [ "$status" -eq 1 ] || fail "$name: cadhost ended with $status, not a kept record: $(head -3 "$out/$name-err.txt")"
    [ "$(grep -c . "$out/$name-err.txt")" -eq 1 ] || fail "$name: not one message: $(cat "$out/$name-err.txt")"
    grep -q "was not read: $expect.*; kept as read$" "$out/$name-err.txt" || fail "$name: $(cat "$out/$name-err.txt")"
    grep -q "$(printf '\t')not read: $expect" "$out/$name-list.txt" || fail "$name: the listing shows no kept record"
    grep -q "^Audit: " "$out/$name-list.txt" || fail "$name: no audit of the opened drawing"
  fi
done
echo "check-wrong-items: ${#cases[@]} drawings opened, the refused records kept as read"
