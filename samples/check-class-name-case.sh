#!/usr/bin/env bash
# Checks that a class named in other letter case keeps its records through
# every trip: for each CLASS of a module in the drawing's DXF copy, that
# copy with the class's C++ name in swapped letter case (a class no module
# has, whose records are proxies of that name) goes DXF -> binary -> DXF ->
# binary -> DXF, and every read of the way lists the same objects, each of
# the same class and layer (an entity has one). Owners are not compared: a
# proxy whose owner reading erases keeps that owner in the binary format
# alone.
#   check-class-name-case.sh CADHOST OUTDIR DRAWING [--load MODULE]...
set -euo pipefail
cadhost="$1" out="$2" drawing="$3"
shift 3
load=("$@")
fail() { echo "check-class-name-case: $*" >&2; exit 1; }
mkdir -p "$out"
"$cadhost" ${load[@]+"${load[@]}"} --save "$out/drawing.dxf" "$drawing" > /dev/null 2>&1 ||
  fail "$drawing was not saved as DXF"

# The C++ names of the module classes the CLASSES section lists, one a line.
classNames() {
  python3 - "$1" <<'PY'
import sys
lines = open(sys.argv[1], encoding='utf-8', errors='surrogateescape').read().split('\n')
section, kind = None, None
for i in range(0, len(lines) - 1, 2):
    code, value = lines[i].strip(), lines[i + 1]
    if code == '0':
        kind = value
    elif code == '2' and kind == 'SECTION':
        section = value
    elif code == '2' and kind == 'CLASS' and section == 'CLASSES' and not value.startswith('AcDb'):
        print(value)
PY
}

# renamed SOURCE NAME TARGET: the CLASS naming NAME names it in swapped case.
renamed() {
  python3 - "$@" <<'PY'
import sys
source, name, target = sys.argv[1:]
lines = open(source, encoding='utf-8', errors='surrogateescape').read().split('\n')
kind = None
for i in range(0, len(lines) - 1, 2):
    code = lines[i].strip()
    if code == '0':
        kind = lines[i + 1]
    elif code == '2' and kind == 'CLASS' and lines[i + 1] == name:
        lines[i + 1] = name.swapcase()
open(target, 'w', encoding='utf-8', errors='surrogateescape').write('\n'.join(lines))
PY
}

# The objects of a drawing's listing (handle, class, layer), saving it as
# the second file.
objects() {
  "$cadhost" ${load[@]+"${load[@]}"} --list --save "$2" "$1" 2>/dev/null |
    sed -n '/^# objects/,/^# classes of the loaded modules/p' | cut -f 1-3
}

checked=0
while read -r name; do
  dir="$out/$name"
  mkdir -p "$dir"
  renamed "$out/drawing.dxf" "$name" "$dir/0.dxf"
  objects "$dir/0.dxf" "$dir/1.krvdwg" > "$dir/0-list.txt" || fail "$dir/0.dxf was not read or saved"
  previous=0
  for step in 1.krvdwg 2.dxf 3.krvdwg 4.dxf; do
    next=$((${step%%.*} + 1))
    ext=$([ "${step##*.}" = dxf ] && echo krvdwg || echo dxf)
    objects "$dir/$step" "$dir/$next.$ext" > "$dir/${step%%.*}-list.txt" || fail "$dir/$step was not read or saved"
    diff "$dir/$previous-list.txt" "$dir/${step%%.*}-list.txt" > /dev/null ||
      fail "class $name in swapped case: $dir/$step lists other objects than the read before it: diff $dir/$previous-list.txt $dir/${step%%.*}-list.txt"
    previous=${step%%.*}
  done
  checked=$((checked + 1))
done < <(classNames "$out/drawing.dxf")
[ "$checked" -gt 0 ] || fail "$drawing: no class of a module in its DXF copy"
echo "check-class-name-case: $checked classes in other case keep their records through every trip"
