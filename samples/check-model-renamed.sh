#!/usr/bin/env bash
# Checks that a drawing whose model layout has another name than "Model"
# draws the same from its DXF copy and from its binary copy, and as the
# drawing under its usual name: the model layout is the one of the model
# space's block record. The reinforcement sample's model layout is renamed
# in its DXF text; that drawing and its binary copy are drawn (model space)
# and saved as DXF: the pictures show the same texts as the sample's own,
# and the saved copies carry the same proxy graphics.
#   check-model-renamed.sh CADHOST DRAWING.dxf OUTDIR
# Writes OUTDIR/{renamed.dxf,copy.krvdwg,*.svg,*-saved.dxf}.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
fail() { echo "check-model-renamed: $*" >&2; exit 1; }
load=(--load tekoralb201_x64.dbx)
mkdir -p "$out"

# Group 1 of the layout record named "Model" becomes "Grundriss".
python3 - "$drawing" "$out/renamed.dxf" <<'PY'
import sys
source, target = sys.argv[1:]
lines = open(source).read().split('\n')
renamed = 0
for k in range(0, len(lines) - 3, 2):
    if lines[k].strip() == '100' and lines[k + 1] == 'AcDbLayout' and lines[k + 2].strip() == '1' and lines[k + 3] == 'Model':
        lines[k + 3] = 'Grundriss'
        renamed += 1
if renamed != 1:
    sys.exit('%d model layouts named "Model" in %s' % (renamed, source))
open(target, 'w').write('\n'.join(lines))
PY

"$cadhost" "${load[@]}" --save "$out/copy.krvdwg" "$out/renamed.dxf" > /dev/null 2>&1 ||
  fail "the renamed drawing was not saved in the binary format"
"$cadhost" "${load[@]}" --svg "$out/sample.svg" "$drawing" > /dev/null 2>&1 || fail "$drawing was not drawn"
for copy in renamed.dxf copy.krvdwg; do
  "$cadhost" "${load[@]}" --svg "$out/$copy.svg" --save "$out/$copy-saved.dxf" "$out/$copy" > /dev/null 2>&1 ||
    fail "$out/$copy was not drawn and saved"
done
texts() { grep -o '<text[^>]*>[^<]*</text>' "$1" | sed 's/<text[^>]*>//; s/<\/text>//' | sort; }
[ "$(texts "$out/sample.svg" | wc -l)" -ge 20 ] || fail "$drawing shows too few texts"
diff <(texts "$out/renamed.dxf.svg") <(texts "$out/copy.krvdwg.svg") ||
  fail "the renamed drawing shows other texts from DXF than from its binary copy"
diff <(texts "$out/sample.svg") <(texts "$out/renamed.dxf.svg") ||
  fail "the renamed drawing shows other texts than the sample"
graphics() { grep -A1 "^310$" "$1" | grep -v "^310$\|^--$"; }
[ -n "$(graphics "$out/renamed.dxf-saved.dxf")" ] || fail "the renamed drawing saves no proxy graphics"
diff <(graphics "$out/renamed.dxf-saved.dxf") <(graphics "$out/copy.krvdwg-saved.dxf") > /dev/null ||
  fail "the renamed drawing saves other proxy graphics from DXF than from its binary copy"
echo "check-model-renamed: $drawing with its model layout renamed draws alike from DXF and its binary copy"
