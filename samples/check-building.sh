#!/usr/bin/env bash
# Checks the building drawing (samples/buildingmaker/) with cadhost and every
# module loaded through the object-enabler loader, as an installation opens
# it: listed and audited (no errors, no proxies), an object of every class
# that buildingmaker/classes.txt names, model space and each layout drawn,
# saved as DXF and in the binary format, the binary copy listing the same
# objects and keeping the records byte for byte.
#   check-building.sh CADHOST DRAWING.krvdwg OUTDIR
# Writes OUTDIR/building{-list.txt,.svg,-<layout>.svg,.dxf,.krvdwg,-from-binary-list.txt,
# -plan-text-faults.txt,-analysis-text-faults.txt}.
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
# Every persistent class of the loaded modules (one with a DXF name) is named
# there or, with its reason, in not-in-building.txt.
sed -n '/^# classes of the loaded modules/,$p' "$out/building-list.txt" |
  awk -F'\t' 'NF >= 2 && $2 != "" { sub(/^  /, "", $1); print $1 }' | sort -u > "$out/building-module-classes.txt"
grep -hEv '^(#|$)' "$here/buildingmaker/classes.txt" "$here/buildingmaker/not-in-building.txt" | cut -f1 |
  sort -u > "$out/building-named-classes.txt"
unnamed="$(comm -23 "$out/building-module-classes.txt" "$out/building-named-classes.txt")"
[ -z "$unnamed" ] || fail "classes of the modules neither in the drawing nor named as left out: $(echo $unnamed)"

# Model space and every layout drawn.
layouts="$("$cadhost" "${load[@]}" --svg /dev/null --layout "?" "$drawing" 2>&1 >/dev/null |
           sed -n 's/.*(the drawing has: \(.*\))$/\1/p')" || true
[ -n "$layouts" ] || fail "the layouts of $drawing were not named"
IFS=',' read -ra names <<< "$layouts"
sheets=0
for name in "${names[@]}"; do
  name="${name# }"
  [ "$name" = Model ] && continue
  "$cadhost" "${load[@]}" --layout "$name" --svg "$out/building-$name.svg" "$drawing" > /dev/null ||
    fail "the layout $name of $drawing was not drawn"
  grep -q "<svg" "$out/building-$name.svg" || fail "the layout $name of $drawing drew no picture"
  sheets=$((sheets + 1))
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
# slabandcarpets.cpp: the carpet module's plugins owned by the slab and the
# edge modifier they extend; in model space the carpet laid by hand drawn
# with its name, the three laid automatically with their check plans: the
# position labels in their panels, none of the carpets' texts over another;
# and the sheet "Lists": its viewports, steel list and information block on
# it, the steel list's rows of the carpet's positions with their weights,
# the production plan drawn from the viewport's display record, the block
# reading the carpet it names, no text of the sheet over another or lower
# than a two-hundredth of its width.
objects="$out/building-list.txt"
owner_class() {  # the classes of the owners of the objects of class $1
  awk -F'\t' -v c="$1" 'NR == FNR { if (NF == 4 && $1 ~ /^[0-9A-F]+$/) class[$1] = $2; next }
                          NF == 4 && $2 == c { print class[$4] }' "$objects" "$objects" | sort -u
}
[ "$(owner_class KRV_COMBRIX_SlabPlugin)" = KRV_CSlabObject ] || fail "a carpet slab plugin is not owned by a slab"
[ "$(owner_class KRV_CSlabObjectPlugin)" = KRV_CSlabObject ] || fail "a slab plugin is not owned by a slab"
[ "$(owner_class KRV_COMBRIX_PartitionEdgePlugin)" = KRV_CEdgeModifier ] ||
  fail "a partition-edge plugin is not owned by an edge modifier"
grep -q ">U D1.1 XSI</text>" "$out/building.svg" || fail "the carpet U D1.1 XSI is not drawn in model space"
python3 - "$out/building.svg" "$out/building-Lists.svg" <<'PY' || fail "the carpets' positions are not drawn as laid"
import re, sys
def texts(path):
    pattern = r'<text transform="matrix\(([^)]*)\)" font-size="([^"]*)" textLength="([^"]*)"[^>]*>([^<]*)</text>'
    return [(m.group(4), float(m.group(2)), float(m.group(3)), list(map(float, m.group(1).split())))
            for m in re.finditer(pattern, open(path).read())]
def bad(what):
    print("check-building: slab and carpets: " + what, file=sys.stderr)
    sys.exit(1)
# A text's rectangle in the model (x right, y up): along its direction its
# length, across it its height.
def box(size, length, m):
    a, b, c, d, e, f = m
    corners = [(a * u + c * v + e, b * u + d * v + f) for u, v in ((0, 0), (length, 0), (length, -size), (0, -size))]
    return [(x, -y) for x, y in corners]
def apart(p, q):
    for poly in (p, q):
        for i in range(4):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % 4]
            n = (y1 - y2, x2 - x1)
            pa = [n[0] * x + n[1] * y for x, y in p]
            qa = [n[0] * x + n[1] * y for x, y in q]
            if max(pa) <= min(qa) + 1e-9 or max(qa) <= min(pa) + 1e-9:
                return True
    return False
model = [(t, box(s, l, m)) for t, s, l, m in texts(sys.argv[1])]
def inside(poly, x0, y0, x1, y1):
    return all(x0 <= x <= x1 and y0 <= y <= y1 for x, y in poly)
# The labels of each automatically laid carpet of bay 0 within its panel:
# number and "count diameter - spacing" of every position, a label per
# group of bars (D2-2's bars beside the shaft and those above and below it).
panels = {"D1-2": ((12.25, 0.25, 17.75, 5.75), ["1", "20⌀10-15.0", "2", "37⌀10-15.0"]),
          "D2-1": ((0.25, 6.25, 11.75, 11.75), ["1", "23⌀8-25.0"]),
          "D2-2": ((12.25, 6.25, 17.75, 11.75), ["1", "1", "2", "5⌀8-25.0", "5⌀8-25.0", "18⌀8"])}
for carpet, (panel, labels) in panels.items():
    drawn = sorted(t for t, poly in model if inside(poly, *panel) and (t in labels))
    if drawn != sorted(labels):
        bad(f"the carpet {carpet} draws the labels {drawn}, not {sorted(labels)}")
mine = [(t, poly) for t, poly in model if inside(poly, 0.0, 0.0, 24.0, 12.0)]
for i in range(len(mine)):
    for j in range(i + 1, len(mine)):
        if not apart(mine[i][1], mine[j][1]):
            bad(f"the text {mine[i][0]!r} stands over the text {mine[j][0]!r} in model space")
# The steel list's rows of D1-1: position, pieces, diameter, length and
# weight on one line (10 mm bars 0.617 kg/m, 12 mm 0.888 kg/m).
rows = {}
for t, s, l, m in texts(sys.argv[2]):
    rows.setdefault(round(m[5], 2), []).append((m[4], t))
rows = {y: [t for _, t in sorted(cells)] for y, cells in rows.items()}
for row in (["1", "17", "12", "5.00", "85.00", "75.480"], ["2", "37", "10", "11.50", "425.50", "262.534"]):
    if not any(cells[:len(row)] == row for cells in rows.values()):
        bad(f"the steel list has no row {row}")
PY
[ -f "$out/building-Lists.svg" ] || fail "$drawing has no layout Lists"
sheet="$(awk -F'\t' '$2 == "KRV_COMBRIX_SteelList" { print $4 }' "$objects" | sort -u)"
[ -n "$sheet" ] && [ "$(awk -F'\t' -v s="$sheet" '$4 == s { print $2 }' "$objects" | sort | uniq -c | tr -s ' ')" = \
  " 2 AcDbViewport
 1 KRV_COMBRIX_BasicParameters
 1 KRV_COMBRIX_SteelList" ] || fail "the sheet of lists does not hold two viewports, the steel list and the information block"
grep -q ">Pos.</text>" "$out/building-Lists.svg" || fail "the steel list is not drawn on the sheet of lists"
grep -q ">Name of the</text>" "$out/building-Lists.svg" || fail "the production plan is not drawn on the sheet of lists"
grep -q ">U D1.1 XSI:</text>" "$out/building-Lists.svg" && grep -q "as = 5.24 cm<" "$out/building-Lists.svg" ||
  fail "the information block does not read its carpet's basic laying"
"$here/svg-text-overlaps.py" "$out/building-Lists.svg" --smallest 0.005 > "$out/building-Lists-text-faults.txt" ||
  fail "the sheet of lists draws texts over others or too small to read: $(head -3 "$out/building-Lists-text-faults.txt")"

# loadsandtendon.cpp: the pre-processor's objects once per bay on the
# database's layer (the load cases' and design parameters' records once),
# drawn through that database: the tendon with its number, the support line
# with its two values, the volume load's circle; the prestressed beam's
# tendon with its three arrows on its line, the axis and both lines in the
# network. One bay per tendon.
loadsObjects() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 && $4 ~ /^[0-9]+$/ { print $4 }' "$out/building-list.txt"; }
bays="$(loadsObjects KRV_TendonGeometry)"
[ -n "$bays" ] || fail "$drawing holds no tendon"
for class in SegmentedCurveEntity KRV_TendonSupportLine KRV_CFreeSingleLoad KRV_CFreeLineLoad KRV_CFreeAreaLoad \
  KRV_CWzqFreeVolumeLoad KRV_CWzqLoadDistributionArea; do
  [ "$(loadsObjects "$class")" = "$bays" ] || fail "$drawing holds not one $class for each of its $bays tendons"
done
for class in SegmentedCurveEntity KRV_TendonGeometry KRV_TendonSupportLine KRV_CFreeSingleLoad KRV_CFreeLineLoad \
  KRV_CFreeAreaLoad KRV_CWzqFreeVolumeLoad KRV_CWzqLoadDistributionArea; do
  [ "$(grep -c "^[0-9A-F]*	$class	X___0001_VAVAZ	" "$out/building-list.txt")" = "$bays" ] ||
    fail "not every $class of $drawing is on the database's layer"
done
[ "$(loadsObjects KRV_CLcPar)" = 2 ] || fail "$drawing holds not the two load cases' parameters"
[ "$(loadsObjects KRV_CObjDesignPar)" = 1 ] || fail "$drawing holds not one design-parameter record"
for ((bay = 0; bay < bays; ++bay)); do
  x=$((bay * 60))
  grep -q "fill=\"#00c864\">$((bay + 1))</text>" "$out/building.svg" ||
    fail "tendon $((bay + 1)) is not drawn with its number"
  grep -q "<circle cx=\"$((x + 12))\" cy=\"-94.5\" r=\"10\" " "$out/building.svg" ||
    fail "the volume load of bay $bay is not drawn"
  for value in "$((x + 13)) -103.5)\"[^>]*>0.10" "$((x + 24)) -103.5)\"[^>]*>0.25"; do
    grep -q "<text transform=\"matrix(1 0 0 1 $value</text>" "$out/building.svg" ||
      fail "the support line of bay $bay is not drawn with its values"
  done
  # The arrows at the prestressing tendon's start, middle and end, on its line.
  arrows="$(awk -F'"' -v x="$x" '/<polygon points="[-0-9.]*,-105 / { split($2, p, /[ ,]/); d = p[1] - x
    if (d > 1.9 && d < 22.1) printf "%d ", int(d + 0.5) }' "$out/building.svg")"
  [ "$arrows" = "12 2 22 " ] || fail "the prestressed beam of bay $bay does not draw its tendon's arrows: $arrows"
done
# The network watches the axis, the duct and the tendon of every beam.
watched="$(awk '{ sub(/\r$/, ""); gsub(/^ +/, "") } NR % 2 == 1 { code = $0; next }
  code == "0" { kind = $0; take = 0 } code == "5" && kind == "KRV_ASSOCNETWORK" { network[$0] = 1 }
  code == "102" { take = ($0 == "{ACAD_REACTORS") } take && code == "330" { reactor[kind] = reactor[kind] " " $0 }
  END { for (k in reactor) { n = split(reactor[k], r, " "); for (i = 1; i <= n; ++i) if (r[i] in network) c[k]++ }
        printf "%d %d", c["KRV_GEOM_AXIS"], c["KRV_BECURVE"] }' "$out/building.dxf")"
read -r axes lines <<< "$watched"
[ "$axes" -ge "$bays" ] && [ "$lines" -ge $((2 * bays)) ] ||
  fail "the network of $drawing does not watch the axis and both lines of each prestressed beam: $watched"

# plansymbols.cpp: the plan's level marks, position symbols and timber hatch, the side region's alignment section,
# macro objects and base-module objects. The links as the DXF copy keeps them: every chain lists its four marks and
# each mark names its chain; each position symbol names the plan's style "Building"; each hatch-curve object names
# its edge, which has it as its reactor; every bay has its four macro objects. What model space draws: the marks'
# heights, the symbols' labels, the band and section texts, the first bay's flat cross section enlarged by its
# secondary scale, the regions' labels; and no text of the family's parts of the first bay over another.
python3 - "$out/building.dxf" "$out/building.svg" "$(grep -c "	KRV_CHoehenKotenKette	" "$out/building-list.txt")" <<'EOF' ||
import re, sys
dxf, svg, bays = sys.argv[1], open(sys.argv[2]).read(), int(sys.argv[3])
lines = open(dxf).read().split("\n")
pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
objects, current = {}, None
for code, value in pairs:
    if code == "0":
        current = [("0", value)]
    elif current is not None:
        current.append((code, value))
        if code == "5" and len(current) == 2:
            objects[value] = current
def after(obj, marker):
    i = obj.index(("100", marker))
    return obj[i + 1:]
def kind(handle):
    return objects[handle][0][1] if handle in objects else None
def fail(text):
    print("check-building: plan symbols: " + text, file=sys.stderr)
    sys.exit(1)
chains = [o for o in objects.values() if o[0][1] == "KRV_HOEHENKOTENKETTE"]
if len(chains) != bays or bays < 1:
    fail(f"{len(chains)} level-mark chains for {bays} bays")
for chain in chains:
    own = after(chain, "KRV_CHoehenKotenKette")
    count = int(next(v for c, v in own if c == "91"))
    marks = [v for c, v in own if c == "330"][:count]
    if count != 4 or any(kind(m) != "KRV_HOEHENKOTE" for m in marks):
        fail(f"the chain {chain[1][1]} lists {count} marks: {marks}")
    for m in marks:
        if next(v for c, v in after(objects[m], "KRV_CHoehenKote") if c == "330") != chain[1][1]:
            fail(f"the level mark {m} does not name its chain {chain[1][1]}")
styles = {}
for o in objects.values():
    if o[0][1] == "DICTIONARY":
        names = [v for c, v in o if c == "3"]
        ids = [v for c, v in o if c == "350"]
        styles.update({h: n for n, h in zip(names, ids) if kind(h) == "KRV_POSSTYLE"})
symbols = [o for o in objects.values() if any(c == "100" and v == "KRV_CPosSymbol" for c, v in o)]
if len(symbols) != 4 * bays:
    fail(f"{len(symbols)} position symbols for {bays} bays")
for s in symbols:
    style = next(v for c, v in after(s, "KRV_CPosSymbol") if c == "340")
    if styles.get(style) != "Building":
        fail(f"the position symbol {s[1][1]} names the style {style} ({styles.get(style)}), not Building")
rows = [o for o in objects.values() if o[0][1] == "KRVIHATCHCURVEREACTOR"]
if len(rows) != bays:
    fail(f"{len(rows)} hatch-curve objects for {bays} bays")
for row in rows:
    curve = next(v for c, v in after(row, "KRVIhatchCurveReactor") if c == "330")
    if kind(curve) != "LWPOLYLINE" or ("330", row[1][1]) not in objects[curve]:
        fail(f"the hatch-curve object {row[1][1]} and its edge {curve} do not name each other")
macros = [o for o in objects.values() if o[0][1] == "DICTIONARY" and any(c == "3" and v.endswith(":WALL") for c, v in o)]
entries = [v for c, v in macros[0] if c == "350"] if len(macros) == 1 else []
if len(entries) != 4 * bays or any(kind(h) != "KRV_MACRO_DICT_OBJ" for h in entries):
    fail(f"the macro dictionary holds {len(entries)} macro objects for {bays} bays")

texts = [(m.group(3), float(m.group(2)), list(map(float, m.group(1).split())))
         for m in re.finditer(r'<text transform="matrix\(([^)]*)\)" font-size="([^"]*)"[^>]*>([^<]*)</text>', svg)]
drawn = {(t, s) for t, s, _ in texts}
for text, size in [("+2,80", 0.4), ("+6,15", 0.4), ("P1", 0.35), ("P2", 0.35), ("P3", 0.35), ("P4", 0.35),
                   ("0+18.0000", 0.3), ("Gradiente", 0.3), ("Querneigung", 0.3), ("-0.088", 0.35),
                   ("W1 Wand", 0.4), ("Technik", 0.5), ("2 X", 0.5), (" 33.33", 0.5)]:
    if (text, size) not in drawn:
        fail(f"the text {text!r} is not drawn {size} high")
if not re.search(r'<line x1="38.5" y1="-14.96875" x2="40.75" ', svg) or not re.search(r'x2="53.5" y2="-14.96875"', svg):
    fail("the first bay's flat cross section is not drawn 1.5 times its size")
EOF
  exit 1
# No text of the family's parts of the first bay over another: the plan's panel row and the side region.
"$here/svg-text-overlaps.py" "$out/building.svg" --region 0 24 12 18 --region 31 57 -1000 1000 \
  > "$out/building-plan-text-faults.txt" ||
  fail "plan symbols: texts stand over others: $(head -3 "$out/building-plan-text-faults.txt")"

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
# No text of bay 0's analysis region over another.
"$here/svg-text-overlaps.py" "$out/building.svg" --region -0.5 24.5 59.5 79 > "$out/building-analysis-text-faults.txt" ||
  fail "analysis model: texts stand over others: $(head -3 "$out/building-analysis-text-faults.txt")"

# reinforcement.cpp: the reinforcement detail and the cross sections: per
# bay a cross section and its reinforcement detail (8 barmarks, each with
# its view, 2 mesh fields), the grids of the positions once; in the DXF copy
# every barmark and its view name each other, every laying view names its
# barmark or the laying it belongs to, every addition names the view it
# sits on, every view names the reinforcement style, every mesh field its
# mesh style, the laying its detail frame, the table its barmark; drawn,
# the coupling, the thread and the nut of every bay, and no text of a detail
# drawn level over another.
count() { awk -F'\t' -v c="$1" '$1 == c && NF == 4 { print $4 }' "$out/building-list.txt"; }
bays="$(count KRV_YqxmainFrame)"
for expected in KRV_CBarMark:8 KRV_CRcBMView:8 KRV_CAcMeshField:2 KRV_CCPRMLaying:1 KRV_CRcCoupling:1 KRV_CRcThread:1 \
                KRV_CRcNut:1 KRV_Yqxcalculate:1; do
  class="${expected%:*}"
  [ "$(count "$class")" = "$((${expected#*:} * bays))" ] ||
    fail "$drawing holds $(count "$class") $class for $bays cross sections, not ${expected#*:} each"
done
[ "$(count KRV_CBMGrid)" = 2 ] || fail "$drawing holds $(count KRV_CBMGrid) grids of positions, not 2"
# Handle, class, and the class and handle of each object its record names
# (its owner left out; "- -" once for every object).
links="$out/building-reinforcement-links.txt"
awk 'NR % 2 == 1 { code = $0; gsub(/ /, "", code); next }
     FNR == NR { if (code == "0") kind = $0; else if (code == "5") class[$0] = kind; next }
     code == "0" { kind = $0; handle = ""; owner = 1; next }
     code == "5" { handle = $0; if (kind ~ /^KRV_B_/) print handle, kind, "-", "-"; next }
     (code == "330" || code == "340") && kind ~ /^KRV_B_/ && $0 != "0" {
       if (code == "330" && owner) { owner = 0; next }
       print handle, kind, class[$0], $0 }' "$out/building.dxf" "$out/building.dxf" > "$links"
# Whether every object of the class names one of the other class (with a
# third argument: and is named back by it).
names() {
  local all linked
  all="$(awk -v c="$1" '$2 == c { print $1 }' "$links" | sort -u | wc -l)"
  linked="$(awk -v c="$1" -v t="$2" '$2 == c && $3 == t { print $1 }' "$links" | sort -u | wc -l)"
  if [ "$all" = 0 ] || [ "$all" != "$linked" ]; then fail "of the $all $1 of $drawing, $linked name a $2"; fi
  if [ $# -ge 3 ]; then
    linked="$(join <(awk -v c="$1" -v t="$2" '$2 == c && $3 == t { print $1 "-" $4 }' "$links" | sort -u) \
                   <(awk -v c="$1" -v t="$2" '$2 == t && $3 == c { print $4 "-" $1 }' "$links" | sort -u) |
              cut -d- -f1 | sort -u | wc -l)"
    [ "$all" = "$linked" ] || fail "of the $all $1 of $drawing, $linked are named back by their $2"
  fi
}
names KRV_B_VODIVE_BARMARK_VIEW KRV_B_VODIVE_BARMARK back
names KRV_B_VODIVE_BARMARK_VIEW KRV_B_VODIVE_RCSTYLE
names KRV_B_VODIVE_SETLIST_VIEW KRV_B_VODIVE_BARMARK back
names KRV_B_VODIVE_SETOFBARS_VIEW KRV_B_VODIVE_SETLIST_VIEW back
names KRV_B_VODIVE_SINGLEBAR_VIEW KRV_B_VODIVE_SETOFBARS_VIEW back
for addition in BENDING COUPLINGBOX THREAD NUT; do names "KRV_B_VODIVE_$addition" KRV_B_VODIVE_BARMARK_VIEW back; done
names KRV_B_CPRMLAYING KRV_B_CPRMFRAME
names KRV_B_VODIVE_BARMARK_STVAR KRV_B_VODIVE_BARMARK
names KRV_B_REINFORCEMENT_MESH KRV_CMeshStyle
# Drawn: the texts of the detail regions (x from 0 to 24 of each bay of 60,
# y from -35 to -5, drawn downwards), each as the six numbers of its
# placement, its height, its length, its bay and the text; the additions'
# texts among them once in every bay, none over another (their rectangles
# apart along one of their sides; texts that only touch are apart).
texts="$out/building-detail-texts.txt"
sed -n 's/.*<text transform="matrix(\([^)]*\))" font-size="\([^"]*\)" textLength="\([^"]*\)"[^>]*>\([^<]*\)<.*/\1 \2 \3 \4/p' \
  "$out/building.svg" |
  awk '{ b = int($5 / 60); x = $5 - 60 * b }
       x >= 0 && x <= 24 && $6 >= 5 && $6 <= 35 { $8 = $8 " " b; print }' > "$texts"
for text in C1 T1 N1; do
  [ "$(awk -v t="$text" '$10 == t && NF == 10' "$texts" | wc -l)" = "$bays" ] ||
    fail "$drawing does not draw $text once in each reinforcement detail"
done
"$here/svg-text-overlaps.py" "$out/building.svg" --region 0 24 -35 -5 --period 60 \
  > "$out/building-detail-text-faults.txt" ||
  fail "$drawing draws texts of its reinforcement details over others: $(head -3 "$out/building-detail-text-faults.txt")"

# axesandstructure.cpp: the maker moved the axis line of axis 2 in the model
# region 0.5 m along x (x 6 to 6.5 of bay 0, y 30 to 48 drawn as -30 to
# -48); the building-model axis 2, beam 2 and the three pieces on it must be
# drawn where it went, and beam 2 no longer where it was.
for followed in 'x1="6.5" y1="-28.5" x2="6.5" y2="-49.5"' 'x1="6.5" y1="-30" x2="6.5" y2="-48"' \
                'x1="6.5" y1="-30" x2="6.5" y2="-36"' 'x1="6.5" y1="-36" x2="6.5" y2="-42"' \
                'x1="6.5" y1="-42" x2="6.5" y2="-48"'; do
  grep -q "<line $followed " "$out/building.svg" || fail "nothing on the moved axis 2 is drawn at $followed"
done
! grep -q '<line x1="6" y1="-30" x2="6" y2="-48" ' "$out/building.svg" ||
  fail "beam 2 is still drawn where axis 2 stood before it moved"

# sheets.cpp: the drawing is saved with model space active, its sheets are
# those of bay 0's regions and "Lists", no default sheet left; every text
# of a sheet at least half a percent of the sheet's width, none over
# another; and every text a region shows in model space shown on its
# sheets.
grep -A2 '^\$TILEMODE$' "$out/building.dxf" | tail -1 | grep -qx ' *1' || fail "$drawing was not saved with model space active"
[ "$(printf '%s\n' "${names[@]# }" | sort | tr '\n' ',')" = \
  "Analysis,Detail,Lists,Loads,Model,Plan,Plan symbols,Side,Structural model," ] ||
  fail "$drawing has the layouts $layouts, not one sheet for each region and Lists"
regionSheets=("-4 30.5 -1 25:Plan:Plan symbols" "-3 26 27 50:Structural model" "-1 25 59 79:Analysis"
              "-1 26 89 109:Loads" "-1 28 -36 -2:Detail" "31 56.5 -36 109:Side")
for entry in "${regionSheets[@]}"; do
  IFS=':' read -ra parts <<< "$entry"
  for name in "${parts[@]:1}"; do
    "$here/svg-text-overlaps.py" "$out/building-$name.svg" --smallest 0.005 > "$out/building-$name-text-faults.txt" ||
      fail "the sheet $name draws texts a reader cannot read: $(head -3 "$out/building-$name-text-faults.txt")"
  done
done
python3 - "$here/svg-text-overlaps.py" "$out" "${regionSheets[@]}" <<'PY' || fail "a region's texts are not on its sheets"
import collections, importlib.util, sys
spec = importlib.util.spec_from_file_location("overlaps", sys.argv[1])
overlaps = importlib.util.module_from_spec(spec)
spec.loader.exec_module(overlaps)
def shown(name):
    svg = open("%s/building%s.svg" % (sys.argv[2], name), encoding="utf-8").read()
    return overlaps.shown(svg, *map(float, overlaps.VIEW.search(svg).group(1).split()))
model = shown("")
for entry in sys.argv[3:]:
    box, *sheets = entry.split(":")
    x0, x1, y0, y1 = map(float, box.split())
    wanted = collections.Counter(t.strip() for t, _, _, (x, y) in model if x0 <= x <= x1 and y0 <= y <= y1)
    drawn = collections.Counter(t.strip() for sheet in sheets for t, *_ in shown("-" + sheet))
    if wanted - drawn:
        sys.exit("check-building: sheets: the texts %s of model space are on none of the sheets %s"
                 % (sorted((wanted - drawn).elements()), ", ".join(sheets)))
PY

echo "check-building: $drawing: every family's classes, no proxy, no audit error, model space and $sheets layouts drawn, same records through the binary format"
