#!/usr/bin/python3
"""Writes samples/carpets.dxf: the sample drawing (sample.dxf) with eight
reinforcement carpets of krv_ombrix201_x64.dbx beside its contents: two
carpets of element D12 (one in the lower layer along the first direction,
one in the upper layer along the second, with a type-B and an in-between
additional laying) and a carpet of element D13 that an older version
created mirror-inverted, which the host's audit repairs; an area entity
holding the region of element D14 that carpets are laid out from; carpets of
elements D14 and D15 over areas of their own; a carpet of element D16 with
its bars (basic bars, one of them segmented, bars of an additional and of
the manual laying, and one whose diameter no allowed one reaches), their
positions and labels; on the paper-space layout, viewports whose display
records choose the production, laying and check plan, the first carpet's
steel list and the information block over that carpet, and a paper-space
definition listing those viewports; and the drawing's
carpet properties and the four addresses of the machine-control file
(producer, orderer, building site, planning office), each held by its
object in the named-object dictionary; slab objects carrying the carpet
plugin, edge modifiers carrying partition-edge plugins, reinforcement-area
objects of every type and two viewports that choose one layer and direction;
an older carpet of element D17 laid out from an area entity of an older
record version, and a carpet of element D18 laid automatically with its
bars, whose positions carry their labels of the reinforcement module. The
drawing carries the application "KRV_OMBRIX" of the display records.

Each carpet is written group by group in the order the module reads its
record: the realisation, the basic laying, the definition with its area,
name and belts, the additional layings, the manual laying and the carpet's
own fields. The belts lie where the module lays them (the first at 0.525
from the left edge, then every 1.55) and the name where its drawing puts
it, so that only the audit changes the drawing.
Run after make-sample.py (an argument names another file to write):
    /usr/bin/python3 samples/make-carpets.py
"""
import pathlib
import sys

here = pathlib.Path(__file__).parent

BELT_DISTANCE = 1.55
BELT_START = 0.525
NAME_OFFSET = 2 * 3.5 / (1000 * 0.02)  # twice the name's height in model space


def groups(pairs):
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def insert_before(text, anchor, start, addition):
    at = text.index(anchor, start)
    return text[:at] + addition + text[at:]


def point(code, x, y):
    return [(code, float(x)), (code + 10, float(y))]


def matrix(rows):
    return [(40, float(v)) for row in rows for v in row]


def laying(kind, descriptor):
    """An additional laying without pieces: the laying rule's fields, then its own."""
    run = [(140, 0.15), (140, 10.0), (140, -1.0), (90, 0), (90, descriptor), (290, 1), (290, 0)]
    return run + ([(90, 3)] if kind == 2 else [])


def carpet(handle, owner, element, number, width, length, frame, lower, xsi, layings=()):
    left, right = 0.0, float(width)
    middle = left + (right - left) / 2
    arrow = (middle, length / 2)
    text = (arrow[0] - NAME_OFFSET, arrow[1])
    belts = []
    a = left + BELT_START
    while a < right:
        belts.append(a)
        a += BELT_DISTANCE
    outline = [(0, 0), (width, 0), (width, length), (0, length)]

    run = [(0, "KRV_OMBRIX_CARPET"), (5, handle), (330, owner), (100, "AcDbEntity"), (8, "0"),
           (100, "KRV_COMBRIX_Carpet"), (90, 50)] + matrix(frame) + [(290, int(lower)), (290, int(xsi))]
    # The realisation: no bars yet.
    run += [(40, 0.15), (90, 0), (40, 0), (90, 0), (90, 0), (40, 0.0)] + point(11, 0, 1) + [(90, 0), (290, 0)]
    # The basic laying.
    run += [(140, 0.15), (140, 10.0), (140, 5.24), (90, 0), (90, 1), (140, 5.24), (290, 0), (90, 0),
            (140, 0.0), (140, 0.0), (140, 0.0), (140, 0.5)]
    # The definition with its area, name and belts.
    run += point(11, 0, 1) + point(10, 0, 0) + point(11, 1, 0)
    run += [(140, left), (140, right), (140, 0.0), (140, 0.0)] + point(10, 0, 0) + point(10, width, 0)
    run += point(10, 0, 0) + point(10, 1, 0) + [(90, len(outline))]
    for x, y in outline:
        run += [(40, 0.0), (40, 0.0)] + point(10, x, y)
    run += [(40, 5.24), (40, 5.24), (40, 5.24), (40, 5.24), (90, 0), (90, 0), (340, 0), (300, "C30/37")]
    run += [(40, 10.0), (40, 0.15)] * 4 + [(290, 0), (340, 0)]
    run += [(90, 0), (300, "OMBRIX"), (90, 1), (90, number), (300, element)]
    run += [(140, 0.0)] + point(10, *arrow) + [(140, float(length)), (140, 1.0)] + point(10, *text)
    run += [(290, 0), (140, BELT_START), (90, len(belts))]
    for x in belts:
        run += point(10, x, 0) + point(10, x, length)
    # The additional layings, each with its kind.
    run += [(90, len(layings))]
    for descriptor, kind in enumerate(layings):
        run += [(90, kind)] + laying(kind, descriptor)
    # The manual laying and the carpet's own fields.
    run += [(140, 0.0), (140, 0.0), (140, -1.0), (90, 0)]
    run += [(300, "B500A"), (300, "B500A"), (140, 0.25), (90, 0), (90, 0), (290, 0), (40, 1.0),
            (90, 0), (90, 0), (290, 0), (290, 0), (290, 0), (290, 1), (310, "00")]
    return run


def area_record(outline, material):
    """A carpet area in the order the module files it: starting edge, outline,
    basic steel areas, no reinforcement areas or holes, the material and the
    basic layings per layer and direction."""
    run = point(10, 0, 0) + point(10, 1, 0) + [(90, len(outline))]
    for x, y in outline:
        run += [(40, 0.0), (40, 0.0)] + point(10, x, y)
    run += [(40, 5.24)] * 4 + [(90, 0), (90, 0), (340, 0), (300, material)]
    return run + [(40, 10.0), (40, 0.15)] * 4 + [(290, 0), (340, 0)]


def area_spec(handle, owner, width, length, frame):
    """The area entity: its coordinate system, its area, the display switches
    (lower layer only), no finite-element link."""
    outline = [(0, 0), (width, 0), (width, length), (0, length)]
    run = [(0, "KRV_OMBRIX_AREA_SPEC"), (5, handle), (330, owner), (100, "AcDbEntity"), (8, "0"),
           (100, "KRV_COMBRIX_AreaSpec"), (90, 50)] + matrix(frame)
    run += area_record(outline, "C30/37")
    run += [(290, 1), (290, 1), (290, 0), (290, 0), (330, 0), (10, 0.0), (20, 0.0), (30, 0.0), (90, 0),
            (290, 0), (310, "00")]
    return run


dxf = (here / "sample.dxf").read_text()

# This drawing is in metres, the unit the carpet module draws its plans and
# the reinforcement-area objects their texts for. The sample drawing's base
# plate, drawn in millimetres, stands beside the carpets as a detail at
# 20:1 (a fiftieth of its millimetres in metres), so that its texts read
# beside theirs.
PLATE_SCALE, PLATE_AT = 0.02, (0.0, 27.5)


def as_detail(section):
    """The entities' points and lengths (radii, text heights, widths) scaled
    and moved to the detail's place; bulges and angles stay."""
    lines = section.split("\n")
    for i in range(0, len(lines) - 1, 2):
        code = int(lines[i])
        if code in (10, 11, 20, 21, 30, 31, 40, 41):
            value = float(lines[i + 1]) * PLATE_SCALE + {10: PLATE_AT[0], 11: PLATE_AT[0],
                                                         20: PLATE_AT[1], 21: PLATE_AT[1]}.get(code, 0.0)
            lines[i + 1] = repr(round(value, 9))
    return "\n".join(lines)


entities_at = dxf.index("  2\nENTITIES\n")
entities_end = dxf.index("  0\nENDSEC\n", entities_at)
dxf = dxf[:entities_at] + as_detail(dxf[entities_at:entities_end]) + dxf[entities_end:]
units_at = dxf.index("$INSUNITS\n 70\n") + len("$INSUNITS\n 70\n")
dxf = dxf[:units_at] + "6" + dxf[dxf.index("\n", units_at):]  # metres

seed_at = dxf.index("$HANDSEED\n  5\n") + len("$HANDSEED\n  5\n")
seed = int(dxf[seed_at:dxf.index("\n", seed_at)], 16)
handles = iter(range(seed, seed + 100))


def handle():
    return f"{next(handles):X}"


model_space = dxf[dxf.index("  0\nLWPOLYLINE\n"):].split("\n")[5]


def frame(x, y, mirrored=False, turned=False):
    """Plane to world (both in metres): moved; mirrored turns the plane over
    about its y axis, turned turns it a quarter to the left (its x along the
    world's y)."""
    if turned:
        return [(0, -1, 0, x), (1, 0, 0, y), (0, 0, 1, 0), (0, 0, 0, 1)]
    s = -1 if mirrored else 1
    return [(s, 0, 0, x), (0, 1, 0, y), (0, 0, s, 0), (0, 0, 0, 1)]


PAPER_SPACE = "1B"


def display_record(plan):
    """A viewport's display record as XData of KRV_OMBRIX: every switch
    relays to the layout except the plan switch given (6 production, 7
    laying, 8 check), then the closing pair with an empty text."""
    switches = [2] * 12
    switches[plan - 1] = 1
    return [(1001, "KRV_OMBRIX")] + [(1071, v) for v in switches] + [(1071, 1), (1000, "")]


def viewport(handle_, number, x, plan):
    """A paper-space viewport of 100 x 80 at x showing model space from above."""
    run = [(0, "VIEWPORT"), (5, handle_), (330, PAPER_SPACE), (100, "AcDbEntity"), (67, 1), (8, "0"),
           (100, "AcDbViewport"), (10, float(x)), (20, 60.0), (30, 0.0), (40, 100.0), (41, 80.0),
           (68, 1), (69, number), (12, 4.25), (22, 10.25), (16, 0.0), (26, 0.0), (36, 1.0), (45, 10.0)]
    return run + display_record(plan)


def steel_list(handle_, carpet_handle):
    """A steel list of the carpet at (10, 250) of the layout, 180 wide."""
    run = [(0, "KRV_OMBRIX_STEELLIST"), (5, handle_), (330, PAPER_SPACE), (100, "AcDbEntity"), (67, 1), (8, "0"),
           (100, "KRV_COMBRIX_SteelList"), (90, 50), (340, carpet_handle)]
    run += matrix([(1, 0, 0, 10), (0, 1, 0, 250), (0, 0, 1, 0), (0, 0, 0, 1)])
    return run + [(140, 2.5), (140, 1.0), (140, 0.0), (140, 120.0), (140, 180.0), (310, "00")]


def information_block(handle_, carpet_handles, viewport_handles):
    """The information block at (220, 250) over the carpets and viewports given."""
    run = [(0, "KRV_OMBRIX_BASICPARAMETERS"), (5, handle_), (330, PAPER_SPACE), (100, "AcDbEntity"), (67, 1),
           (8, "0"), (100, "KRV_COMBRIX_BasicParameters"), (90, 50)]
    run += matrix([(1, 0, 0, 220), (0, 1, 0, 250), (0, 0, 1, 0), (0, 0, 0, 1)])
    run += [(140, 2.5), (140, 0.0), (140, 0.0), (140, 0.0), (140, -1.0), (90, len(carpet_handles))]
    run += [(330, h) for h in carpet_handles] + [(90, len(viewport_handles))]
    return run + [(330, h) for h in viewport_handles] + [(310, "00")]


entities = []
first_carpet = handle()
entities += carpet(first_carpet, model_space, "D12", 1, 4, 6, frame(0, 7), lower=True, xsi=True)
entities += carpet(handle(), model_space, "D12", 2, 4, 3, frame(4.5, 7), lower=False, xsi=False, layings=(1, 2))
entities += carpet(handle(), model_space, "D13", 1, 2, 5, frame(6.5, 14, mirrored=True), lower=True, xsi=True)
entities += area_spec(handle(), model_space, 4, 6, frame(0, 20.5))
# A production-plan layout: viewports of the production, laying and check
# plans, the first carpet's steel list and the information block.
views = [handle() for _ in range(3)]
for number, (view, plan) in enumerate(zip(views, (6, 7, 8)), start=2):
    entities += viewport(view, number, 60 + 110 * (number - 2), plan)
entities += steel_list(handle(), first_carpet)
entities += information_block(handle(), [first_carpet], views)

classes = [("KRV_OMBRIX_CARPET", "KRV_COMBRIX_Carpet", "KRV_OMBRIX_DBX", 0, 1),
           ("KRV_OMBRIX_AREA_SPEC", "KRV_COMBRIX_AreaSpec", "KRV_OMBRIX_DBX", 0, 1),
           ("KRV_OMBRIX_STEELLIST", "KRV_COMBRIX_SteelList", "KRV_OMBRIX_DBX", 0, 1),
           ("KRV_OMBRIX_BASICPARAMETERS", "KRV_COMBRIX_BasicParameters", "KRV_OMBRIX_DBX", 0, 1)]

# ---- Carpets over areas of their own. D14 uses old areas: its area holds
# a hole and reinforcement areas of every kind (required steel, from
# finite-element results, type B, in between). D15 is linked to a slab
# object whose outline is its own and beside which an edge modifier runs;
# it uses new areas, so without the carpet bridge only its area from
# finite-element results stays once the area is asked for them. Both are
# laid automatically, so model space shows their check plans: outline,
# required-steel texts, the hatched type-B area and the hole, on the
# layer KRV_OMBRIX that the block adds.


def polygon_groups(points, with_stagger=True):
    run = [(90, len(points))]
    for x, y in points:
        run += [(40, 0.0)] + ([(40, 0.0)] if with_stagger else []) + point(10, x, y)
    return run


def square_at(x, y, size):
    return [(x, y), (x + size, y), (x + size, y + size), (x, y + size)]


def reinforcement_area(points, required, kind, diameter=0.0, spacing=0.0, upper=0, xsi=0):
    return (polygon_groups(points) + [(40, float(a)) for a in required]
            + [(90, 0), (40, diameter), (40, spacing), (290, upper), (290, xsi), (90, kind)])


def over_areas(run, areas=(), holes=(), base_area="0", old_areas=True):
    """The carpet's groups with the reinforcement areas and holes in its
    area, the slab object it is based on, laid automatically."""
    run = list(run)
    empty = [(40, 5.24)] * 4 + [(90, 0), (90, 0), (340, 0)]
    at = next(i for i in range(len(run)) if run[i:i + len(empty)] == empty) + 4
    inner = [(90, len(areas))] + [g for a in areas for g in a] + [(90, len(holes))]
    inner += [g for h in holes for g in polygon_groups(h, with_stagger=False)]
    run[at:at + 2] = inner
    laying = [(40, 10.0), (40, 0.15)] * 4 + [(290, 0), (340, 0)]
    at = next(i for i in range(at, len(run)) if run[i:i + len(laying)] == laying) + len(laying) - 1
    run[at] = (340, base_area)
    assert run[-5:] == [(290, 0), (290, 0), (290, 0), (290, 1), (310, "00")]
    run[-5:] = [(290, int(old_areas)), (290, 0), (290, 1), (290, 1), (310, "00")]
    return run


areas = [reinforcement_area(square_at(0.5, 0.5, 1), [8.0] * 4, 0),
         reinforcement_area(square_at(2.5, 0.5, 1), [7.5] * 4, 1),
         reinforcement_area(square_at(0.5, 2.5, 1), [0.0] * 4, 2, 12.0, 0.2, 0, 1),
         reinforcement_area(square_at(2.5, 2.5, 1), [0.0] * 4, 3, 10.0, 0.0, 0, 1)]
entities += over_areas(carpet(handle(), model_space, "D14", 1, 4, 6, frame(0, 14), lower=True, xsi=True),
                       areas=areas, holes=[square_at(1.5, 4.5, 0.7)])

slab, modifier = handle(), handle()
slab_outline = [(0, 0), (4, 0), (4, 6), (0, 6)]  # the carpet's outline


def embedded(points, closed=True):
    """An outline or real border as the host files a polyline: owner (none),
    entity part on the object's layer, count, flags, the constant width 0 and
    the vertices (no elevation, thickness, bulges or normal: all at their
    defaults)."""
    run = [(330, 0), (100, "AcDbEntity"), (8, "0"),
           (100, "AcDbPolyline"), (90, len(points)), (70, 1 if closed else 0), (43, 0.0)]
    for x, y in points:
        run += [(10, float(x)), (20, float(y))]
    return run


entities += ([(0, "KRV_SLAB_OBJECT"), (5, slab), (330, model_space), (100, "AcDbEntity"), (8, "0"),
              (100, "KRV_CAreaObject"), (90, 3)] + embedded(slab_outline) + [(90, 0), (290, 1)]
             + [(100, "KRV_CSlabObject"), (90, 3), (40, 0.0), (340, 0), (40, 0.25), (11, 1.0), (21, 0.0),
                (11, 0.0), (21, 1.0), (11, 0.0), (21, 0.0), (1, "C30/37"), (1, "B500B"), (90, 0)]
             + embedded(slab_outline))
entities += ([(0, "KRV_EDGE_MODIFIER"), (5, modifier), (330, model_space), (100, "AcDbEntity"), (8, "0"),
              (100, "KRV_CLinearObject"), (90, 3)] + embedded([(0, 0), (4, 0)], closed=False)
             + [(90, 1), (1, "OMBRIX"), (290, 0), (100, "KRV_CEdgeModifier"), (90, 3), (90, 0)])
entities += over_areas(carpet(handle(), model_space, "D15", 1, 4, 6, frame(0, 0), lower=False, xsi=True),
                       areas=[reinforcement_area(square_at(0.5, 0.5, 1), [8.0] * 4, 0),
                              reinforcement_area(square_at(2.5, 2.5, 1), [7.5] * 4, 1)],
                       base_area=slab, old_areas=False)
classes += [("KRV_SLAB_OBJECT", "KRV_CSlabObject", "KRV_RoreraRiduDBX", 0, 1),
            ("KRV_EDGE_MODIFIER", "KRV_CEdgeModifier", "KRV_SLAB_ELEMENTS_DBX", 0, 1)]
layer_table = dxf.index("  2\nLAYER\n")
dxf = insert_before(dxf, "  0\nENDTAB\n", layer_table, groups(
    [(0, "LAYER"), (5, handle()), (330, 1), (100, "AcDbSymbolTableRecord"), (100, "AcDbLayerTableRecord"),
     (2, "KRV_OMBRIX"), (70, 0), (62, 3), (6, "Continuous"), (370, -3), (390, 13), (347, 21)]))
# ---- end of the carpets over areas

# ---- A carpet with its bars: basic bars (one of them segmented), bars of an
# additional laying and of the manual laying, and a bar whose diameter no
# allowed one reaches (drawn as damaged). The realisation and the layings
# replace the empty ones of carpet(); every bar lies on its slot, holds its
# piece and has its position and label, so that the audit finds nothing.
GRID = 0.15


def piece_groups(a, b, y, diameter, descriptor, strategy=None):
    run = [(90, 0 if strategy is None else 1)] + point(10, a, y) + point(10, b, y)
    run += [(140, float(diameter)), (90, descriptor), (290, 0), (290, 0), (290, 0), (290, 0)]
    return run + ([] if strategy is None else [(90, strategy)])


def realised(run, bars, positions, labels, b_labels=None):
    """bars: (slot, a, b, piece diameter, bar diameter, laying, strategy); laying 0 basic, 1 additional, 2 manual.
    b_labels: the labels the positions carry in the reinforcement module's position list (none: not listed)."""
    realisation = [(40, GRID), (90, len(bars))]
    for d, (slot, a, b, _, diameter, _, _) in enumerate(bars):
        y = slot * GRID
        ends = point(10, a, y) + point(10, b, y)
        realisation += [(90, d)] + ends + [(140, float(diameter)), (140, abs(float(diameter)))] + ends
    slots = max(bar[0] for bar in bars) + 1
    realisation += [(40, float(slots))]
    for slot in range(slots):
        on = [d for d, bar in enumerate(bars) if bar[0] == slot]
        realisation += [(40, float(len(on)))] + [(40, float(d)) for d in on]
    realisation += [(90, len(positions))]
    for number, (diameter, length, entries) in enumerate(positions, 1):
        realisation += [(90, number), (140, float(diameter)), (140, float(length)), (90, len(entries))]
        realisation += [pair for d, k in entries for pair in ((90, d), (90, k))]
        realisation += [(300, b_labels[number - 1] if b_labels else "")]
    realisation += [(90, 1), (40, 0.02), (90, len(labels))]
    for number, x, y, entries in labels:
        realisation += point(10, x, y) + point(10, x, y) + [(290, 0)] + point(11, 1, 0)
        realisation += [(90, number), (40, -1.0), (90, len(entries))]
        realisation += [pair for d, k in entries for pair in ((90, d), (90, k))]
    realisation += [(40, 0.0)] + point(11, 0, 1) + [(90, 0), (290, 0)]

    def pieces(laying):
        chosen = [(d, bar) for d, bar in enumerate(bars) if bar[5] == laying]
        out = [(90, len(chosen))]
        for d, (slot, a, b, diameter, _, _, strategy) in chosen:
            out += piece_groups(a, b, slot * GRID, diameter, d, strategy)
        return out

    # The belts reach as far as the farthest bar they cross.
    belts_at = run.index((140, BELT_START)) + 2
    for k in range(run[belts_at - 1][1]):
        x = run[belts_at + 4 * k][1]
        run[belts_at + 4 * k + 3] = (20, max(bar[0] * GRID for bar in bars if bar[1] <= x <= bar[2]))
    start = run.index((90, 50)) + 16 + 3
    basic_at = start + 10
    basic = [(140, 0.3), (140, 10.0), (140, 2.62)] + pieces(0)
    basic += [(90, 2), (140, 2.62), (290, 0), (90, 1), (140, 6.0), (140, 1.0), (140, 0.0), (140, 0.5)]
    manual_at = run.index((300, "B500A")) - 4
    additional = [(90, 1), (90, 0), (140, 0.3), (140, 12.0), (140, -1.0)] + pieces(1) + [(90, 0), (290, 1), (290, 0)]
    manual = [(140, 0.0), (140, 0.0), (140, -1.0)] + pieces(2)
    return (run[:start] + realisation + basic + run[basic_at + 12:manual_at - 1] + additional + manual
            + run[manual_at + 4:])


BARS = [(0, 0, 12, 10, 10, 0, None), (1, 2, 5, 12, 12, 1, None), (2, 0, 12, 10, 10, 0, 1), (3, 2, 5, 12, 12, 1, None),
        (4, 0, 12, 10, 10, 0, None), (5, 7, 10, 8, 8, 2, None), (6, 0, 12, 10, 10, 0, None),
        (7, 4, 7, 20, -20, 2, None)]
POSITIONS = [(10, 12.0, [(0, 0), (4, 0), (6, 0)]), (12, 3.0, [(1, 0), (3, 0)]), (10, 6.0, [(2, 1), (2, 2)]),
             (10, 1.0, [(2, 3)]), (8, 3.0, [(5, 0)]), (20, 3.0, [(7, 0)])]
LABELS = [(1, -0.75, 0.0, [(0, 0), (4, 0), (6, 0)]), (2, 1.25, 0.15, [(1, 0), (3, 0)]), (3, -0.75, 0.3, [(2, 1)]),
          (3, 4.75, 0.3, [(2, 2)]), (4, 10.25, 0.3, [(2, 3)]), (5, 6.25, 0.75, [(5, 0)]), (6, 3.25, 1.05, [(7, 0)])]
entities += realised(carpet(handle(), model_space, "D16", 1, 12, 1.2, frame(5.7, 20.5, turned=True), lower=True, xsi=True),
                     BARS, POSITIONS, LABELS)

# The drawing's carpet properties and the process's four addresses, each
# held by its object in the named-object dictionary.
PROPERTIES = [(40, 0.3), (40, 0.0), (300, "NEW VERSION"), (300, ":0.1"), (40, 0.1), (40, 0.05),
              (300, "BST 500 (DIN 1045)"), (300, "B 25 (DIN 1045)"), (300, "plan-a3.dwt"), (300, ""),
              (40, 1.0), (300, "DIN 1045-1"), (90, 50), (300, ":0.0"), (300, ".\\"), (300, "D12"),
              (300, "din_1045-1.ini"), (300, ""), (300, "XSI"), (300, "ETA"), (90, 0), (90, 1), (90, 1)] + \
             [(300, "KRV_OMBRIX")] * 6 + \
             [(90, 0), (90, 0), (90, 1), (40, 12.0), (90, 5), (40, 1.55), (300, "T"), (40, 0.05), (40, 0.25),
              (40, 0.525), (40, 0.06), (40, 15.0), (90, 0), (300, ""), (300, ""), (300, ""), (300, "")]
ADDRESSES = [
    ("Korvalis Mattenwerk", "Werk Nord", "Hafenstrasse 4", "20457 Hamburg", "Deutschland", "+49 40 1234", "+49 40 1235", "werk@example.org"),
    ("Bauunternehmung Lenz", "", "Ringweg 12", "80331 Muenchen", "Deutschland", "+49 89 555", "", "bau@example.org"),
    ("Wohnanlage Am Park", "Haus B", "Parkallee 3", "80333 Muenchen", "Deutschland", "", "", ""),
    ("Ingenieurbuero Adler", "Tragwerksplanung", "Domplatz 1", "50667 Koeln", "Deutschland", "+49 221 77", "+49 221 78", "adler@example.org")]
named_objects = dxf.index("  0\nDICTIONARY\n", dxf.index("  2\nOBJECTS\n"))
nod_handle = dxf[named_objects:].split("\n")[3]
properties_handle, addresses_handle = handle(), handle()
dxf = insert_before(dxf, "  0\n", named_objects + 1, groups(
    [(3, "KRV_OMBRIX_ADRESS_INFO"), (350, addresses_handle), (3, "KRV_OMBRIX_PROPERTIES"), (350, properties_handle)]))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nOBJECTS\n"), groups(
    [(0, "KRV_COMBRIX_PROPDICTPROXY"), (5, properties_handle), (330, nod_handle),
     (100, "KRV_COMBRIX_PROPDICTPROXY")] + PROPERTIES +
    [(0, "KRV_COMBRIX_ADRESSEINFOPROXY"), (5, addresses_handle), (330, nod_handle),
     (100, "KRV_COMBRIX_ADRESSEINFOPROXY"), (90, 50)] + [(300, text) for address in ADDRESSES for text in address]))
classes += [("KRV_COMBRIX_PROPDICTPROXY", "KRV_COMBRIX_PropDictProxy", "KRV_OMBRIX_DBX", 0, 0),
            ("KRV_COMBRIX_ADRESSEINFOPROXY", "KRV_COMBRIX_AdresseInfoProxy", "KRV_OMBRIX_DBX", 0, 0)]

# ---- The carpet's objects on slab objects, and an older carpet. Two slab
# objects carry the carpet plugin under "OMBRIX", each standing for one
# layer and direction only (the first for the lower layer along the first
# direction, the second for the upper layer along the second), and an edge
# modifier on an edge of each carries a partition-edge plugin with its
# staggering length. Reinforcement-area objects of every type lie on them:
# required steel in both directions of the upper layer, 10 mm bars every
# 0.15 (exclusive) and five 12 mm bars of the lower layer. Two more
# viewports show only the first slab's layer and direction and only the
# second's. D17 is an older carpet laid out from its area entity, whose
# record is of version 20 (before the entity kept the flag for old areas);
# D18 is laid automatically with its bars, so its positions are listed in
# the reinforcement module's position list under their labels.
SLAB_PLUGIN_SWITCHES = {"lower xsi": (1, 0, 0, 0), "upper eta": (0, 0, 0, 1)}


def area_object_part(subclass_groups, outline_points, list_names=("OMBRIX",)):
    """The entity part and the shared part of the component module's area objects."""
    return ([(100, "AcDbEntity"), (8, "0"), (100, "KRV_CAreaObject"), (90, 3)] + embedded(outline_points)
            + [(90, len(list_names))] + [(1, n) for n in list_names] + [(290, 0 if list_names else 1)]
            + subclass_groups)


def slab_with_plugin(slab_handle, plugin_handle, outline_points, pairs, switches):
    """A slab object with the carpet plugin, and the plugin's record: the
    reserved value, the four diameter and spacing pairs (lower xsi, lower
    eta, upper xsi, upper eta) and the four switches in the same order."""
    entity = [(0, "KRV_SLAB_OBJECT"), (5, slab_handle), (330, model_space)] + area_object_part(
        [(100, "KRV_CSlabObject"), (90, 3), (40, 0.0), (340, 0), (40, 0.25), (11, 1.0), (21, 0.0), (11, 0.0),
         (21, 1.0), (11, 0.0), (21, 0.0), (1, "C30/37"), (1, "B500B"), (90, 1), (1, "OMBRIX"),
         (360, plugin_handle)] + embedded(outline_points), outline_points, list_names=())
    plugin = [(0, "KRV_OMBRIX_SLAB_PLUGIN"), (5, plugin_handle), (330, slab_handle),
              (100, "KRV_CSlabObjectPlugin"), (90, 3), (100, "KRV_COMBRIX_SlabPlugin"), (90, 50), (40, 0.0)]
    plugin += [(40, float(v)) for pair in pairs for v in pair] + [(290, v) for v in switches]
    return entity, plugin


def edge_with_plugin(modifier_handle, plugin_handle, points, staggering):
    entity = ([(0, "KRV_EDGE_MODIFIER"), (5, modifier_handle), (330, model_space), (100, "AcDbEntity"), (8, "0"),
               (100, "KRV_CLinearObject"), (90, 3)] + embedded(points, closed=False)
              + [(90, 1), (1, "OMBRIX"), (290, 0), (100, "KRV_CEdgeModifier"), (90, 3), (90, 1), (1, "OMBRIX"),
                 (360, plugin_handle)])
    plugin = [(0, "KRV_OMBRIX_PARTIONION_EDGE_PLUGIN"), (5, plugin_handle), (330, modifier_handle),
              (100, "KRV_CEdgeModifierPlugin"), (90, 3), (100, "KRV_COMBRIX_PartitionEdgePlugin"), (90, 50),
              (40, float(staggering))]
    return entity, plugin


def direction(active, kind=0, req_as=0.0, diameter=8.0, distance=0.15, count=1, exclusive=0, at=(0, 0),
              towards=(1, 0)):
    """One direction of a reinforcement-area object: type, steel area,
    diameter, spacing, count, flags (active, anchorage, exclusive), then its
    display point and direction."""
    return [(90, kind), (40, float(req_as)), (40, float(diameter)), (40, float(distance)), (90, count),
            (290, int(active)), (290, 0), (290, exclusive), (10, float(at[0])), (20, float(at[1])), (30, 0.0),
            (11, float(towards[0])), (21, float(towards[1])), (31, 0.0)]


def reinforcement_area_object(handle_, points, upper, xsi, eta):
    return [(0, "KRV_REINF_AREA_OBJECT"), (5, handle_), (330, model_space)] + area_object_part(
        [(100, "KRV_CReinfAreaObject"), (90, 50), (290, int(upper))] + xsi + eta, points)


def centre(points):
    xs, ys = [x for x, _ in points], [y for _, y in points]
    return ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)


objects = []
first_slab_outline = [(4.5, 0), (8.5, 0), (8.5, 3), (4.5, 3)]
second_slab_outline = [(4.5, 3.5), (8.5, 3.5), (8.5, 6.5), (4.5, 6.5)]
for outline_points, pairs, switches, edge, staggering in (
        (first_slab_outline, [(10.0, 0.15), (8.0, 0.25), (8.0, 0.25), (8.0, 0.25)],
         SLAB_PLUGIN_SWITCHES["lower xsi"], [(4.5, 0), (8.5, 0)], 0.75),
        (second_slab_outline, [(8.0, 0.25), (8.0, 0.25), (8.0, 0.25), (12.0, 0.2)],
         SLAB_PLUGIN_SWITCHES["upper eta"], [(4.5, 3.5), (4.5, 6.5)], 0.5)):
    entity, plugin = slab_with_plugin(handle(), handle(), outline_points, pairs, switches)
    entities += entity
    objects += plugin
    entity, plugin = edge_with_plugin(handle(), handle(), edge, staggering)
    entities += entity
    objects += plugin

required = square_at(5.5, 4.5, 1)
bars_every = square_at(5, 0.5, 1)
bar_count = square_at(6.5, 1.5, 1)
# The required steel of both directions shown apart: the first direction's
# text below the middle, the second's left of it, so that they do not cross.
required_middle = centre(required)
entities += reinforcement_area_object(handle(), required, True,
                                      direction(True, 0, 3.5, at=(required_middle[0], required_middle[1] - 0.3),
                                                towards=(1, 0)),
                                      direction(True, 0, 0.0, at=(required_middle[0] - 0.45, required_middle[1]),
                                                towards=(0, 1)))
entities += reinforcement_area_object(handle(), bars_every, False,
                                      direction(True, 1, diameter=10.0, distance=0.15, exclusive=1,
                                                at=centre(bars_every), towards=(1, 0)),
                                      direction(False, at=centre(bars_every), towards=(0, 1)))
entities += reinforcement_area_object(handle(), bar_count, False,
                                      direction(False, at=centre(bar_count), towards=(1, 0)),
                                      direction(True, 2, diameter=12.0, count=5, at=centre(bar_count),
                                                towards=(0, 1)))


def chosen_record(upper, lower, eta, xsi):
    """A display record that chooses layers and directions and no plan."""
    switches = [2, upper, lower, eta, xsi, 0, 0, 0, 2, 2, 2, 2]
    return [(1001, "KRV_OMBRIX")] + [(1071, v) for v in switches] + [(1071, 1), (1000, "")]


for number, x, record in ((5, 390, chosen_record(0, 1, 0, 1)), (6, 500, chosen_record(1, 0, 1, 0))):
    entities += [(0, "VIEWPORT"), (5, handle()), (330, PAPER_SPACE), (100, "AcDbEntity"), (67, 1), (8, "0"),
                 (100, "AcDbViewport"), (10, float(x)), (20, 60.0), (30, 0.0), (40, 100.0), (41, 80.0),
                 (68, 1), (69, number), (12, 6.5), (22, 3.25), (16, 0.0), (26, 0.0), (36, 1.0),
                 (45, 4.0)] + record

# The older carpet and its area entity of version 20: finite-element factor,
# no flag for old areas (so it uses them), an area without a base object.
older_spec = handle()
spec_outline = [(0, 0), (4, 0), (4, 3), (0, 3)]
entities += ([(0, "KRV_OMBRIX_AREA_SPEC"), (5, older_spec), (330, model_space), (100, "AcDbEntity"), (8, "0"),
              (100, "KRV_COMBRIX_AreaSpec"), (90, 20)] + matrix(frame(4.5, 10.5))
             + area_record(spec_outline, "C30/37")[:-1]
             + [(290, 1), (290, 1), (290, 1), (290, 1), (330, 0), (10, 2.0), (20, 1.5), (30, 0.0), (90, 70000),
                (310, "00")])
older = carpet(handle(), model_space, "D17", 1, 4, 3, frame(4.5, 10.5), lower=True, xsi=True)
link_at = older.index((340, 0))
older[link_at] = (340, older_spec)
assert older[-5:] == [(290, 0), (290, 0), (290, 0), (290, 1), (310, "00")]
older[-5] = (290, 1)  # old areas
entities += older

AUTOMATIC_BARS = [(0, 0, 12, 10, 10, 0, None), (1, 0, 12, 10, 10, 0, None), (2, 2, 5, 12, 12, 1, None)]
AUTOMATIC_POSITIONS = [(10, 12.0, [(0, 0), (1, 0)]), (12, 3.0, [(2, 0)])]
AUTOMATIC_LABELS = [(1, -0.75, 0.0, [(0, 0), (1, 0)]), (2, 1.25, 0.3, [(2, 0)])]
automatic = realised(carpet(handle(), model_space, "D18", 1, 12, 1.2, frame(8.2, 20.5, turned=True), lower=True, xsi=True),
                     AUTOMATIC_BARS, AUTOMATIC_POSITIONS, AUTOMATIC_LABELS, b_labels=["41", "42"])
assert automatic[-5:] == [(290, 0), (290, 0), (290, 0), (290, 1), (310, "00")]
automatic[-3] = (290, 1)  # laid automatically
entities += automatic

dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nOBJECTS\n"), groups(objects))
classes += [("KRV_OMBRIX_SLAB_PLUGIN", "KRV_COMBRIX_SlabPlugin", "KRV_OMBRIX_DBX", 4095, 0),
            ("KRV_OMBRIX_PARTIONION_EDGE_PLUGIN", "KRV_COMBRIX_PartitionEdgePlugin", "KRV_OMBRIX_DBX", 4095, 0),
            ("KRV_REINF_AREA_OBJECT", "KRV_CReinfAreaObject", "KRV_OMBRIX_DBX", 0, 1)]
# ---- end of the objects on slab objects and the older carpet

app_handle = handle()
definition_handle = handle()
dxf = dxf[:seed_at] + f"{next(handles):X}" + dxf[dxf.index("\n", seed_at):]

# A paper-space definition of the production plans, held in the named-object
# dictionary (its entries in name order): its own record shows the
# production plan of the first carpet only, and its list holds the
# production-, laying- and check-plan viewports.
PLANS_RECORD = [1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0]
named_objects = dxf.index("  0\nDICTIONARY\n", dxf.index("  2\nOBJECTS\n"))
dxf = insert_before(dxf, "  3\nKRV_OMBRIX_PROPERTIES\n", named_objects, groups(
    [(3, "KRV_OMBRIX_PAPERSPACEDEFINITION"), (350, definition_handle)]))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nOBJECTS\n"), groups(
    [(0, "KRV_OMBRIX_PAPERSPACEDEFINITION"), (5, definition_handle), (330, nod_handle),
     (100, "KRV_COMBRIX_PaperSpaceDefinition"), (90, 50)] + [(290, v) for v in PLANS_RECORD] +
    [(90, 0), (90, 1), (330, first_carpet), (90, len(views))] + [(330, v) for v in views] + [(310, "00")]))
classes += [("KRV_OMBRIX_PAPERSPACEDEFINITION", "KRV_COMBRIX_PaperSpaceDefinition", "KRV_OMBRIX_DBX", 0, 0)]
class_section = dxf.index("  2\nCLASSES\n")
dxf = insert_before(dxf, "  0\nENDSEC\n", class_section, "".join(
    groups([(0, "CLASS"), (1, dxf_name), (2, cpp), (3, app), (90, flags), (91, 3), (280, 0), (281, entity)])
    for dxf_name, cpp, app, flags, entity in classes))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nENTITIES\n"), groups(entities))
# The drawing carries the application of the display records.
apps = dxf.index("  2\nAPPID\n")
count_at = dxf.index(" 70\n", apps) + len(" 70\n")
count_end = dxf.index("\n", count_at)
dxf = dxf[:count_at] + str(int(dxf[count_at:count_end]) + 1) + dxf[count_end:]
dxf = insert_before(dxf, "  0\nENDTAB\n", apps, groups(
    [(0, "APPID"), (5, app_handle), (330, "3"), (100, "AcDbSymbolTableRecord"), (100, "AcDbRegAppTableRecord"),
     (2, "KRV_OMBRIX"), (70, 0)]))

pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else here / "carpets.dxf").write_text(dxf)
