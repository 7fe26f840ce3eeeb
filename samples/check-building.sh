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
# The audit's lines: its summary and the finite-element module's notice
# that the quads' extension is missing.
quadNotice="Load KRViQuilmar.arx module to modify Quad elements."
diff <(grep -v "^Audit: \|^$quadNotice$" "$out/building-list.txt") "$out/building-from-binary-list.txt" ||
  fail "the binary copy lists other objects than $drawing"
cmp -s "$drawing" "$out/building.krvdwg" || fail "$drawing saved in the binary format changed its records"
# analysismodel.cpp: bay 0's analysis region (x 0 to 24, y 60 to 78). The
# finite elements take their points from their nodes as the drawing is read:
# the quads' outlines run through the nodes, each node draws its number at
# its point, the spring its number halfway between its nodes, the loads their
# arrows with the tips on their elements. The slab model shows the carriers
# of its edges only; in DXF the area and the hole name their edges, each edge
# its two points and its carrier. No text of the region stands over another.
/usr/bin/python3 - "$out/building.svg" "$out/building.dxf" <<'PY' || fail "the analysis model of bay 0 is not drawn or not linked as made"
import re
import sys

svg = open(sys.argv[1]).read()
status = 0


def bad(what):
    global status
    print(f"check-building: analysis model: {what}", file=sys.stderr)
    status = 1


def inside(x, y):
    return -0.5 <= x <= 24.5 and 59.5 <= -y <= 79.0


def lines(colour):
    found = set()
    for m in re.finditer(r'<line x1="([-0-9.]+)" y1="([-0-9.]+)" x2="([-0-9.]+)" y2="([-0-9.]+)" stroke="' + colour, svg):
        x1, y1, x2, y2 = (round(float(v), 3) for v in m.groups())
        if inside(x1, y1) and inside(x2, y2):
            found.add(tuple(sorted([(x1, -y1), (x2, -y2)])))
    return found


texts = []
for m in re.finditer(r'<text transform="matrix\(([^)]*)\)" font-size="([^"]*)" textLength="([^"]*)"[^>]*fill="([^"]*)">([^<]*)</text>', svg):
    a, b, c, d, e, f = map(float, m.group(1).split())
    if inside(e, f):
        texts.append((e, -f, float(m.group(2)), float(m.group(3)), m.group(4), m.group(5)))

# Quads of 3 m over axes A to B between axes 1 and 3, in the quad colour.
quad = {tuple(sorted([(x, y), (x + dx, y + dy)])) for x in (0, 3, 6, 9, 12) for y in (60, 63, 66)
        for dx, dy in ((3, 0), (0, 3)) if x + dx <= 12 and y + dy <= 66}
if lines("#00ff00") != quad:
    bad("the quads' outlines do not run through their nodes")
# Node n's number in the node colour at its point.
where = {(t[5], t[4]): (t[0], t[1]) for t in texts}
for n in range(1, 21):
    row, column = divmod(n - 1, 5)
    if where.get((str(n), "#0000ff")) != (3.0 * column, 60.0 + (0, 3, 6, 12)[row]):
        bad(f"node {n}'s number is not drawn at its node")
if where.get(("36", "#ff0000")) != (3.0, 69.0):
    bad("the spring's number is not drawn halfway between its nodes")
for label in ("32-1", "32-2", "32-3", "CS 1 CE 1", "3 segments"):
    if (label, "#00ffff") not in where:
        bad(f"the continuous beam's label {label} is not drawn")
# Arrow heads: the beam load's on beam element 35 along axis 2, the truss
# load's on truss 33 along axis C, the cable load's on cable 34 along axis 3,
# the node load's beside node 14.
for colour, what, on in (("#00ffff", "beam load", lambda x, y: x == 6 and 66 < y < 72),
                         ("#ffff00", "truss load", lambda x, y: y == 72 and 0 < x < 6),
                         ("#a020f0", "cable load", lambda x, y: x == 12 and 66 <= y < 72),
                         ("#0000ff", "node load", lambda x, y: (x, y) == (9.5, 66))):
    tips = [(float(x), -float(y)) for x, y in
            re.findall(r'<polygon points="([-0-9.]+),([-0-9.]+) [^"]*" [^>]*fill="' + colour, svg)]
    tips = [t for t in tips if inside(t[0], -t[1])]
    if not tips or not all(on(*t) for t in tips):
        bad(f"the {what}'s arrows are not drawn on its element")
# The slab model's carriers: the slab between axes 3 and 5 and its hole.
def outline(points):
    return {tuple(sorted([points[k], points[(k + 1) % 4]])) for k in range(4)}


slab = outline([(12, 60), (24, 60), (24, 78), (12, 78)]) | outline([(19.5, 67.5), (22.5, 67.5), (22.5, 70.5), (19.5, 70.5)])
if not slab <= lines("#000000"):
    bad("the carriers of the slab model's edges are not drawn")
for i, a in enumerate(texts):
    for b in texts[i + 1:]:
        if a[0] < b[0] + b[3] and b[0] < a[0] + a[3] and a[1] < b[1] + b[2] and b[1] < a[1] + a[2]:
            bad(f"the text {a[5]} stands over the text {b[5]}")

# The slab model's links in DXF.
rows = open(sys.argv[2]).read().split("\n")
entities, current = {}, None
for k in range(0, len(rows) - 1, 2):
    code, value = rows[k].strip(), rows[k + 1].strip()
    if code == "0":
        current = [value]
    elif code == "5" and current is not None and len(current) == 1:
        entities[value] = current
    elif current is not None:
        current.append((code, value))
kind = {h: e[0] for h, e in entities.items()}


def refs(entity, code):
    return [v for c, v in entity[1:] if c == code]


areas = [e for e in entities.values() if e[0] == "KRV_STRUCT_AREA"]
holes = [e for e in entities.values() if e[0] == "KRV_STRUCT_HOLE"]
if not areas or not holes:
    bad("the drawing holds no structural area or no hole")
for owner in areas + holes:
    edges = refs(owner, "340")
    if len(edges) != 4 or any(kind.get(h) != "KRV_STRUCT_EDGE" for h in edges):
        bad(f"the {owner[0]} does not name its four edges")
        continue
    for h in edges:
        edge = entities[h]
        points = refs(edge, "340") + refs(edge, "341")
        if len(points) != 2 or any(kind.get(p) != "KRV_STRUCT_POINT" for p in points):
            bad(f"edge {h} does not name its two points")
        if [kind.get(c) for c in refs(edge, "343")] != ["LWPOLYLINE"]:
            bad(f"edge {h} does not name its carrier")
if not any(e[0] == "KRV_CNURBSSTRUCTURALEDGE" for e in entities.values()):
    bad("the drawing holds no NURBS structural edge")
sys.exit(status)
PY
echo "check-building: $drawing: every family's classes, no proxy, no audit error, model space and ${#names[@]} layouts drawn, same records through the binary format"
