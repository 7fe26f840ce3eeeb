#!/usr/bin/env bash
# check-picture-page.sh CADHOST OUTDIR: draws the standard-entity sample and
# the macro sample with and without its module into OUTDIR, writes the
# picture page there (write-picture-index.py) and checks it
# (check-picture-index.py): every picture shown exists and is SVG, each with
# its sample's line. A page whose picture is missing or broken must fail the
# check.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cadhost="$1" out="$2"
fail() { echo "check-picture-page: $*" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out/every-module"
"$cadhost" --svg "$out/sample.svg" "$here/sample.dxf" >/dev/null
"$cadhost" --load krv_oe_loader201_x64.dbx --svg "$out/macrodict.svg" "$here/macrodict.dxf" >/dev/null
"$cadhost" --svg "$out/macrodict-without-module.svg" "$here/macrodict.dxf" >/dev/null
cp "$out/sample.svg" "$out/every-module/sample.dxf.svg"
# A drawing read on its sheets, one of them named with a space.
cp "$out/sample.svg" "$out/building.svg"
cp "$out/sample.svg" "$out/building-Structural model.svg"
"$here/write-picture-index.py" "$out"
"$here/check-picture-index.py" "$out" || fail "the page of good pictures fails its check"
for line in "standard entities (sample.svg)" "macro objects (macrodict.svg)" \
            "macro objects, drawn without its module" "standard entities, with every module" \
            "every module, the whole drawing at a glance, read on its sheets (building.svg)" \
            "every module, the sheet Structural model: axes, beams" 'src="building-Structural%20model.svg"'; do
  grep -qF "$line" "$out/index.html" || fail "the page lacks the line \"$line\""
done
# Each picture broken in turn: cut short, not SVG, gone.
cp "$out/macrodict.svg" "$out/kept.svg"
for broken in cut other gone; do
  case "$broken" in
    cut) head -c 200 "$out/kept.svg" > "$out/macrodict.svg" ;;
    other) echo '<html/>' > "$out/macrodict.svg" ;;
    gone) rm "$out/macrodict.svg" ;;
  esac
  if "$here/check-picture-index.py" "$out" 2>/dev/null; then fail "a $broken picture passes the check"; fi
done
echo "check-picture-page: the page shows every picture, each an SVG with its line"
