#!/usr/bin/env bash
# Checks a drawing of the reinforcement module's objects with cadhost and the
# module loaded: every class of the module that a drawing keeps is there and
# none is a proxy, the audit finds no error, model space draws, and the
# drawing saved as DXF and in the binary format reads back with the same
# listing and the same records. A binary reader may change a value the
# first time a drawing goes through the binary format (a name the drawing
# lacks replaced, an unset size read as 0), never the second time: the
# second trip is compared with the first. The sample names only text styles
# and linetypes it holds, so its first trip changes nothing either.
#   check-reinforcement.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE is what cadhost loads (default the reinforcement module by name;
# the main job may name the object-enabler loader instead).
# Writes OUTDIR/reinforcement{-list.txt,.svg,-layout.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -from-binary.dxf,-from-binary.krvdwg,-from-binary-again.dxf,-text-faults.txt,-layout-text-faults.txt}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
load=(--load "${4:-tekoralb201_x64.dbx}")
fail() { echo "check-reinforcement: $*" >&2; exit 1; }

"$cadhost" "${load[@]}" --list --audit --svg "$out/reinforcement.svg" "$drawing" > "$out/reinforcement-list.txt"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$out/reinforcement-list.txt" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$out/reinforcement-list.txt")"
! grep -q "(proxy)" "$out/reinforcement-list.txt" || fail "$drawing holds proxies"
# Model space readable on the whole picture: no text over another, none
# lower than half a hundredth of the picture's width.
"$(dirname "$0")/svg-text-overlaps.py" "$out/reinforcement.svg" --smallest 0.005 > "$out/reinforcement-text-faults.txt" ||
  fail "$drawing is drawn with texts that cannot be read: $(head -3 "$out/reinforcement-text-faults.txt")"
# The classes a drawing keeps; single bars, sets of bars and set lists of
# older drawings become views when they are read (check-reinforcement-older.sh).
for class in KRV_CDictParam KRV_CDictRcParam KRV_CMeshStyle KRV_CRcStyle KRV_CAcMeshField KRV_CBarMark \
             KRV_CRcBMView KRV_CRcSLView KRV_CRcSoBView KRV_CRcSBView KRV_CRcCoupling KRV_CRcThread KRV_CRcNut \
             KRV_CRcBending KRV_CRcBMStVar KRV_CBMGrid KRV_CCPRMFrame KRV_CCPRMLaying; do
  grep -q "^$class	.*	DIZAZAVU_ZAR	[1-9][0-9]*$" "$out/reinforcement-list.txt" || fail "$drawing holds no $class"
done

# The sheet with its detail viewports, drawn as its tab shows it, its texts
# read as those of model space.
"$cadhost" "${load[@]}" --layout Layout1 --svg "$out/reinforcement-layout.svg" "$drawing" ||
  fail "the layout of $drawing was not drawn"
"$(dirname "$0")/svg-text-overlaps.py" "$out/reinforcement-layout.svg" --smallest 0.005 > "$out/reinforcement-layout-text-faults.txt" ||
  fail "the layout of $drawing is drawn with texts that cannot be read: $(head -3 "$out/reinforcement-layout-text-faults.txt")"

# Both formats, saved without drawing (drawing gives the views records of
# the viewports they are seen in).
"$cadhost" "${load[@]}" --save "$out/reinforcement.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/reinforcement.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/reinforcement.krvdwg" > "$out/reinforcement-from-binary-list.txt"
diff <(grep -v "^Audit: " "$out/reinforcement-list.txt") "$out/reinforcement-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
"$cadhost" "${load[@]}" --save "$out/reinforcement-from-binary.dxf" "$out/reinforcement.krvdwg"
# The DXF reader keeps what it reads.
cmp -s "$drawing" "$out/reinforcement.dxf" || fail "$drawing saved as DXF changed: diff $drawing $out/reinforcement.dxf"
# Its entries name text styles and linetypes the drawing holds, which the
# binary readers keep as well: through the binary format it saves the same
# bytes.
cmp -s "$drawing" "$out/reinforcement-from-binary.dxf" ||
  fail "$drawing through the binary format changed: diff $drawing $out/reinforcement-from-binary.dxf"
# The second trip through the binary format changes nothing the first left.
"$cadhost" "${load[@]}" --save "$out/reinforcement-from-binary.krvdwg" "$out/reinforcement.krvdwg"
"$cadhost" "${load[@]}" --save "$out/reinforcement-from-binary-again.dxf" "$out/reinforcement-from-binary.krvdwg"
cmp -s "$out/reinforcement-from-binary.dxf" "$out/reinforcement-from-binary-again.dxf" ||
  fail "$drawing through the binary format twice changed: diff $out/reinforcement-from-binary.dxf $out/reinforcement-from-binary-again.dxf"
echo "check-reinforcement: $drawing: $(grep -c 'DIZAZAVU_ZAR' "$out/reinforcement-list.txt") classes of the module, no proxy, no audit error, same records through both formats"
