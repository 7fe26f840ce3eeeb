#!/usr/bin/env bash
# Checks that looking at a drawing changes nothing it files: each drawing
# given, opened with every module loaded through the object-enabler loader,
# is saved as DXF and in the binary format as it was read; then opened,
# audited (when its audit finds nothing to fix), drawn (model space and,
# each in a run of its own, every layout) and saved in both formats: each
# copy must equal the one saved as read, byte for byte. A copy saved as read
# and saved once more (in the binary format, and as DXF for a DXF drawing)
# must be the same again. A binary drawing's DXF copy, which keeps only the
# host part of several modules' records, may change when it is saved once
# more, but not after that: saved once more and again, it is the same (it
# settles at its second trip).
#   check-looking.sh [--kind KIND] [--views PART/PARTS] CADHOST OUTDIR DRAWING...
# --kind checks the copies of one format only (krvdwg or dxf); --views draws
# only the views (model space first, then the layouts in their order) whose
# place in that order leaves PART when divided by PARTS, so that the runs of
# a drawing with many layouts can be shared out among several checks.
# Writes OUTDIR/<name>/.
set -euo pipefail
kinds=(krvdwg dxf) part=0 parts=1
while [ $# -gt 0 ]; do
  case "$1" in
    --kind) kinds=("$2"); shift 2 ;;
    --views) part="${2%/*}" parts="${2#*/}"; shift 2 ;;
    *) break ;;
  esac
done
cadhost="$1" out="$2"
shift 2
load=(--load krv_oe_loader201_x64.dbx)
fail() { echo "check-looking: $*" >&2; exit 1; }
[[ "$part" =~ ^[0-9]+$ && "$parts" =~ ^[1-9][0-9]*$ && "$part" -lt "$parts" ]] || fail "no views $part/$parts"
for kind in "${kinds[@]}"; do
  case "$kind" in krvdwg | dxf) ;; *) fail "no kind of copy $kind" ;; esac
done
# Whether this check draws the view at that place of the order.
mine() { [ $(($1 % parts)) = "$part" ]; }

for drawing in "$@"; do
  name="$(basename "$drawing")"
  dir="$out/${name%.*}"
  rm -rf "$dir"
  mkdir -p "$dir"
  run() { "$cadhost" "${load[@]}" "$@" > /dev/null 2>> "$dir/messages.txt"; }

  # Saved again in the format it came from and in the binary format (DXF
  # keeps only the host part of several modules' records, so a binary
  # drawing's DXF copy is not read back whole, and is checked from its
  # second trip on).
  for kind in "${kinds[@]}"; do
    run --save "$dir/read.$kind" "$drawing" || fail "$drawing was not saved as $kind"
  done
  for kind in "${kinds[@]}"; do
    run --save "$dir/read-again.$kind" "$dir/read.$kind" || fail "$dir/read.$kind was not saved again"
    settled="$dir/read.$kind"
    if [ "$kind" = dxf ] && [ "${name##*.}" != dxf ]; then
      run --save "$dir/read-thrice.$kind" "$dir/read-again.$kind" ||
        fail "$dir/read-again.$kind was not saved again"
      settled="$dir/read-thrice.$kind"
    fi
    cmp -s "$settled" "$dir/read-again.$kind" ||
      fail "$settled saved once more differs: $(cmp "$settled" "$dir/read-again.$kind" || true)"
  done

  # The audit only counts when it has nothing to fix: a repair may change
  # what the drawing files (and must say so).
  # (The model-space view is the one audited.)
  audit=()
  if mine 0; then
    report="$("$cadhost" "${load[@]}" --audit "$drawing" 2>/dev/null | grep '^Audit:' || true)"
    case "$report" in
      *" 0 errors found, 0 fixed, 0 remaining") audit=(--audit) ;;
      *" errors found, "*) ;;
      *) fail "$drawing was not audited: $report" ;;
    esac
  fi
  layouts="$("$cadhost" "${load[@]}" --svg /dev/null --layout "?" "$drawing" 2>&1 >/dev/null |
             sed -n 's/.*(the drawing has: \(.*\))$/\1/p')" || true
  IFS=',' read -ra sheets <<< "$layouts"

  for kind in "${kinds[@]}"; do
    if mine 0; then
      run ${audit[@]+"${audit[@]}"} --svg "$dir/model.svg" --save "$dir/looked.$kind" "$drawing" ||
        fail "$drawing was not audited, drawn or saved as $kind"
      cmp -s "$dir/read.$kind" "$dir/looked.$kind" ||
        fail "$drawing audited, drawn and saved as $kind differs from it saved as read:" \
             "$(cmp "$dir/read.$kind" "$dir/looked.$kind" || true)"
    fi
    view=0
    for sheet in ${sheets[@]+"${sheets[@]}"}; do
      sheet="${sheet# }"
      [ "$sheet" = Model ] && continue
      view=$((view + 1))
      mine "$view" || continue
      run --layout "$sheet" --svg "$dir/sheet.svg" --save "$dir/looked-sheet.$kind" "$drawing" ||
        fail "the layout $sheet of $drawing was not drawn or saved as $kind"
      cmp -s "$dir/read.$kind" "$dir/looked-sheet.$kind" ||
        fail "$drawing with its layout $sheet drawn and saved as $kind differs from it saved as read:" \
             "$(cmp "$dir/read.$kind" "$dir/looked-sheet.$kind" || true)"
    done
  done
done
