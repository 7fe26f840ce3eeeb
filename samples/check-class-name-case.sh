#!/usr/bin/env bash
# Checks that a class named in other letter case keeps its records through
# every trip: for each CLASS of a module in the drawing's DXF copy, that
# copy with the class's C++ name in swapped letter case (a class no module
# has, whose records are proxies of that name) goes DXF -> binary -> DXF ->
# binary -> DXF, and every read of the way lists the same objects, each of
# the same class and layer (an entity has one). A binary drawing's class
# table gets each module class in swapped case the same way, through
# binary -> DXF -> binary -> DXF -> binary -> DXF: the reads from the
# second DXF copy on list the same (the first DXF copy brings the tables
# DXF has for other readers, and records a module makes beside the proxies
# while the file is read take their class from the second). Owners are not compared: a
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

# binaryRenamed SOURCE NAME TARGET: the class table's class NAME in swapped
# case (its UTF-16 text, as long).
binaryRenamed() {
  python3 - "$@" <<'PY'
import sys
source, name, target = sys.argv[1:]
data = open(source, 'rb').read()
was = name.encode('utf-16-le')
at = data.find(was)
if at < 0:
    sys.exit('no class ' + name)
open(target, 'wb').write(data[:at] + name.swapcase().encode('utf-16-le') + data[at + len(was):])
PY
}

# trips DIR FIRST KEPT STEPS...: reads DIR/FIRST and each copy of the way,
# each saved as the next step; the reads from number KEPT on (the first is
# 0) must list the same.
trips() {
  local dir="$1" current="$2" kept="$3" step previous=""
  shift 3
  local n=0
  for step in "$@" end; do
    local target="$dir/$step"
    [ "$step" = end ] && target="$dir/end.dxf"
    objects "$dir/$current" "$target" > "$dir/$n-list.txt" || fail "$dir/$current was not read or saved"
    if [ "$n" -gt "$kept" ]; then
      diff "$dir/$previous" "$dir/$n-list.txt" > /dev/null ||
        fail "class $name in swapped case: $dir/$current lists other objects than the read before it: diff $dir/$previous $dir/$n-list.txt"
    fi
    previous="$n-list.txt" current="$step" n=$((n + 1))
    [ "$step" = end ] && break
  done
  return 0
}

# The C++ names of the module classes a binary drawing's class table lists
# (after the magic, the format version and the header record: per class
# three texts, two 32-bit integers and two flags), one a line.
binaryClassNames() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
at = 12
at += 4 + struct.unpack_from('<I', data, at)[0]
at += 4 + 1
count = struct.unpack_from('<i', data, at)[0]
at += 4
for _ in range(count):
    texts = []
    for _ in range(3):
        n = struct.unpack_from('<I', data, at + 1)[0]
        texts.append(data[at + 5:at + 5 + 2 * n].decode('utf-16-le'))
        at += 5 + 2 * n
    at += 2 * 5 + 2 * 2
    if not texts[0].startswith('AcDb'):
        print(texts[0])
PY
}

checked=0
while read -r name; do
  dir="$out/$name"
  mkdir -p "$dir"
  renamed "$out/drawing.dxf" "$name" "$dir/0.dxf"
  trips "$dir" 0.dxf 0 1.krvdwg 2.dxf 3.krvdwg 4.dxf
  checked=$((checked + 1))
done < <(classNames "$out/drawing.dxf")
if [ "${drawing##*.}" = krvdwg ]; then
  while read -r name; do
    dir="$out/binary/$name"
    mkdir -p "$dir"
    binaryRenamed "$drawing" "$name" "$dir/0.krvdwg"
    trips "$dir" 0.krvdwg 3 1.dxf 2.krvdwg 3.dxf 4.krvdwg 5.dxf
    checked=$((checked + 1))
  done < <(binaryClassNames "$drawing")
fi
[ "$checked" -gt 0 ] || fail "$drawing: no class of a module in its DXF copy"
echo "check-class-name-case: $checked classes in other case keep their records through every trip"
