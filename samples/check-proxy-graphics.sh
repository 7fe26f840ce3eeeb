#!/usr/bin/env bash
# Checks a drawing saved with the reinforcement module, opened by cadhost
# without it: its objects are proxies, those that draw carry their graphics
# and are drawn from them, and saving keeps every graphics stream byte for
# byte. Puts the picture beside the one drawn with the module.
#   check-proxy-graphics.sh CADHOST DRAWING.dxf WITH-MODULE.svg OUTDIR
# Writes OUTDIR/reinforcement-without-module{-list.txt,.svg,.dxf} and
# OUTDIR/reinforcement-with-and-without-module.html.
set -euo pipefail
cadhost="$1" drawing="$2" with="$3" out="$4"
mkdir -p "$out"
name="$out/reinforcement-without-module"
fail() { echo "check-proxy-graphics: $*" >&2; exit 1; }

grep -q "^ 92$" "$drawing" || fail "$drawing carries no proxy graphics"
"$cadhost" --list --svg "$name.svg" --save "$name.dxf" "$drawing" > "$name-list.txt"
drawn=$(grep -c "(proxy) with graphics	" "$name-list.txt" || true)
[ "$drawn" -ge 20 ] || fail "only $drawn proxies of $drawing draw from their graphics"
# Every reinforcement entity is a proxy without the module.
! grep -q "^[0-9A-F]*	KRV_C[A-Za-z]*	" "$name-list.txt" || fail "$drawing has reinforcement objects without the module"
[ "$(grep -c "<text" "$name.svg")" -ge 50 ] || fail "$name.svg shows too few texts"
# The graphics streams (310 lines of the entities) are the same after the save.
diff <(grep -A1 "^310$" "$drawing" | grep -v "^310$\|^--$") <(grep -A1 "^310$" "$name.dxf" | grep -v "^310$\|^--$") > /dev/null ||
  fail "saving without the module changed the graphics of $drawing"
cat > "$out/reinforcement-with-and-without-module.html" <<HTML
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>The reinforcement sample with and without its module</title></head>
<body style="display:flex;gap:2em">
<figure><img src="$(basename "$with")" width="600"><figcaption>drawn by the reinforcement module</figcaption></figure>
<figure><img src="$(basename "$name.svg")" width="600"><figcaption>without the module: its proxies drawn from their graphics</figcaption></figure>
</body></html>
HTML
echo "check-proxy-graphics: $drawing without the module: $drawn proxies drawn from their graphics, kept byte for byte"
