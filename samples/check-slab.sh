#!/usr/bin/env bash
# Checks the slab-model drawing with cadhost and the slab-model module loaded
# by name, which loads its prerequisite modules itself: its five classes are
# there and none is a proxy, the audit counts no error (each object answers
# its audit with 120), model space draws only the plain polylines that carry
# the edges and the lines of the loads (the module's objects draw nothing),
# the module also starts from a folder that lacks a module of its
# prerequisites' chain (the axis-grid module), the drawing saves as DXF and
# in the binary format, the binary copy reads back identical, and both DXF
# copies keep every group of the module's records.
#   check-slab.sh CADHOST DRAWING.dxf OUTDIR [MODULE]
# MODULE, when given, is all that cadhost loads for the module's own runs (the
# main job names the object-enabler loader, which loads every module).
# Writes OUTDIR/slab{-list.txt,.svg,.dxf,.krvdwg,-from-binary.dxf,-from-binary.krvdwg,
# -from-binary-again.krvdwg,-without-axis-list.txt} and OUTDIR/slab-without-axis/.
set -euo pipefail
cadhost="$1" drawing="$2" out="$3"
mkdir -p "$out"
# The module by name, also for the run without its axis-grid prerequisite.
own=(--load krvitasvine201_x64.dbx)
load=("${own[@]}")
if [ $# -ge 4 ]; then load=(--load "$4"); fi
fail() { echo "check-slab: $*" >&2; exit 1; }
list="$out/slab-list.txt"

"$cadhost" "${load[@]}" --list --audit --svg "$out/slab.svg" "$drawing" > "$list"
grep -q "^Audit: .* 0 errors found, 0 fixed, 0 remaining$" "$list" ||
  fail "the audit of $drawing found errors: $(grep '^Audit:' "$list")"
classes() {
  for row in "KRV_CStructPoint	KRV_STRUCT_POINT	8" "KRV_CStructEdge	KRV_STRUCT_EDGE	8" \
             "KRV_CStructHole	KRV_STRUCT_HOLE	1" "KRV_CStructArea	KRV_STRUCT_AREA	1" \
             "KRV_CNurbsStructuralEdge	KRV_CNURBSSTRUCTURALEDGE	1"; do
    IFS=$'\t' read -r class dxfname count <<< "$row"
    grep -q "^$class	$dxfname	KRV_OE_LOADER_201	$count$" "$1" ||
      fail "$2: no $count objects of $class (or kept as proxies)"
  done
}
classes "$list" "$drawing"

# The module's objects draw nothing: what shows are the drawing's plain
# polylines and lines, one element each.
plain="$(grep -c "^LWPOLYLINE$\|^LINE$" "$drawing" || true)"
drawn="$(grep -c "<line\|<polyline\|<path" "$out/slab.svg" || true)"
[ "$drawn" -eq "$plain" ] || fail "$out/slab.svg draws $drawn elements for $plain plain entities"

# A folder of modules without the axis-grid module, which the pre-processor
# module asks for: the slab model starts all the same.
rm -rf "$out/slab-without-axis"
mkdir -p "$out/slab-without-axis"
for file in "$(cd "$(dirname "$cadhost")" && pwd)"/*; do
  [ "$(basename "$file")" = krviaxis201_x64.dbx ] || ln -s "$file" "$out/slab-without-axis/"
done
"$cadhost" --modules "$out/slab-without-axis" "${own[@]}" --list "$drawing" > "$out/slab-without-axis-list.txt" \
  2> "$out/slab-without-axis-messages.txt" || fail "the module did not start without the axis-grid module"
classes "$out/slab-without-axis-list.txt" "$drawing without the axis-grid module"

"$cadhost" "${load[@]}" --save "$out/slab.dxf" "$drawing"
"$cadhost" "${load[@]}" --save "$out/slab.krvdwg" "$drawing"
"$cadhost" "${load[@]}" --list "$out/slab.krvdwg" > "$out/slab-from-binary-list.txt"
diff <(grep -v "^Audit: " "$list") "$out/slab-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
"$cadhost" "${load[@]}" --save "$out/slab-from-binary.krvdwg" "$out/slab.krvdwg"
"$cadhost" "${load[@]}" --save "$out/slab-from-binary-again.krvdwg" "$out/slab-from-binary.krvdwg"
cmp -s "$out/slab.krvdwg" "$out/slab-from-binary.krvdwg" &&
  cmp -s "$out/slab-from-binary.krvdwg" "$out/slab-from-binary-again.krvdwg" ||
  fail "the binary copy of $drawing does not read back identical"
"$cadhost" "${load[@]}" --save "$out/slab-from-binary.dxf" "$out/slab.krvdwg"

# Every group of the module's records from its subclass marker on, by handle,
# the same in the DXF copies as in the drawing (reals within 1e-12).
/usr/bin/python3 - "$drawing" "$out/slab.dxf" "$out/slab-from-binary.dxf" <<'PY' || fail "a DXF copy of $drawing changed the module's records"
import sys

MARKERS = {"KRV_STRUCT_POINT", "KRV_STRUCT_EDGE", "KRV_STRUCT_HOLE", "KRV_STRUCT_AREA", "KRV_CNURBSSTRUCTURALEDGE"}


def records(path):
    lines = open(path).read().split("\n")
    pairs = [(int(lines[i]), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]
    found, current, name = {}, None, None
    for code, value in pairs:
        if code == 0:
            current, name = (None, value) if value in MARKERS else (None, None)
        elif name and code == 5 and current is None:
            current = found.setdefault(value, [])
        elif current is not None:
            current.append((code, value))
    return {h: r[r.index((100, next(v for c, v in r if c == 100 and v in MARKERS))):] for h, r in found.items()}


def same(a, b):
    if a == b:
        return True
    try:
        return abs(float(a) - float(b)) <= 1e-12 * max(1.0, abs(float(a)))
    except ValueError:
        return False


expected = records(sys.argv[1])
status = 0 if len(expected) == 19 else 1
for copy in sys.argv[2:]:
    got = records(copy)
    for handle, groups in expected.items():
        mine = got.get(handle)
        if mine is None or len(mine) != len(groups) or any(
                ca != cb or not same(va, vb) for (ca, va), (cb, vb) in zip(groups, mine)):
            print(f"{copy}: record {handle} differs", file=sys.stderr)
            status = 1
sys.exit(status)
PY
echo "check-slab: $drawing: points, edges, an area with a hole and a NURBS edge of the module's classes, no audit error, $plain plain entities drawn and nothing else, the module without the axis-grid module, the records whole through both formats"
