#!/usr/bin/python3
"""Writes samples/components.dxf: the sample drawing (sample.dxf) with the
construction components of krv_roreraridu201_x64.dbx: a slab carrying two
plugins (one of a class that no module of the system provides, which the
host keeps as a proxy whatever modules are loaded), a second slab whose outline has a spike that an audit
repairs, two holes that each cut one reinforcement layer, an area object
of its own visible only for the names its filter lists, a linear object and
an edge modifier with a plugin.

Each record is written group by group in the order the module reads it;
outlines and real borders are embedded polylines in the host's own DXF
form (owner, entity part, polyline part).
Run after make-sample.py:
    /usr/bin/python3 samples/make-components.py
"""
import pathlib

here = pathlib.Path(__file__).parent


def groups(pairs):
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def insert_before(text, anchor, start, addition):
    at = text.index(anchor, start)
    return text[:at] + addition + text[at:]


def outline(points, closed=True, layer="0"):
    """An embedded polyline as the host files it: owner (none), entity part,
    count, flags, the constant width 0, vertices; no elevation, thickness,
    bulges or normal, which are at their defaults."""
    run = [(330, 0), (100, "AcDbEntity"), (8, layer),
           (100, "AcDbPolyline"), (90, len(points)), (70, 1 if closed else 0), (43, 0.0)]
    for x, y in points:
        run += [(10, float(x)), (20, float(y))]
    return run


def curve_part(subclass, points, closed=True, names=(), exclude=True, layer="0"):
    """The entity part and the shared part of area and linear objects; the
    outline carries the object's layer."""
    return ([(100, "AcDbEntity"), (8, layer), (100, subclass), (90, 3)] + outline(points, closed, layer)
            + [(90, len(names))] + [(1, n) for n in sorted(names)] + [(290, 1 if exclude else 0)])


dxf = (here / "sample.dxf").read_text()

seed_at = dxf.index("$HANDSEED\n  5\n") + len("$HANDSEED\n  5\n")
seed = int(dxf[seed_at:dxf.index("\n", seed_at)], 16)
handles = iter(range(seed, seed + 100))


def handle():
    return f"{next(handles):X}"


model_space = dxf[dxf.index("  0\nLWPOLYLINE\n"):].split("\n")[5]

slab, slab_plugin, foreign_plugin = handle(), handle(), handle()
spiked, hole_upper, hole_lower = handle(), handle(), handle()
linear, modifier, edge_plugin = handle(), handle(), handle()
area = handle()

square = [(0, 0), (200, 0), (200, 120), (0, 120)]
cover = 0.005  # 5 mm in this millimetre drawing
border = [(-5, -5), (205, -5), (205, 125), (-5, 125)]

entities = []
entities += [(0, "KRV_SLAB_OBJECT"), (5, slab), (330, model_space)]
entities += curve_part("KRV_CAreaObject", square, layer="Outline")
entities += [(100, "KRV_CSlabObject"), (90, 3), (40, cover), (340, 0), (40, 0.25),
             (11, 1.0), (21, 0.0), (11, 0.0), (21, 1.0), (11, 0.0), (21, 0.0),
             (1, "C30/37"), (1, "B500B"),
             (90, 2), (1, "Zeta"), (360, foreign_plugin), (1, "alpha"), (360, slab_plugin)]
entities += outline(border, layer="Outline")

# A slab of its own whose outline turns back on itself at (260, 60).
spike = [(220, 0), (300, 0), (300, 60), (260, 60), (300, 60.5), (300, 120), (220, 120)]
entities += [(0, "KRV_SLAB_OBJECT"), (5, spiked), (330, model_space)]
entities += curve_part("KRV_CAreaObject", spike, layer="Outline")
entities += [(100, "KRV_CSlabObject"), (90, 3), (40, 0.0), (340, 0), (40, 0.2),
             (11, 0.0), (21, 0.0), (11, 0.0), (21, 0.0), (11, 0.0), (21, 0.0),
             (1, ""), (1, ""), (90, 0)]
entities += outline(spike, layer="Outline")

for h, box, upper, lower in ((hole_upper, [(20, 20), (40, 20), (40, 40), (20, 40)], 1, 0),
                             (hole_lower, [(160, 80), (180, 80), (180, 100), (160, 100)], 0, 1)):
    (x0, y0), (x1, y1) = box[0], box[2]
    real = [(x0 - 2, y0 - 2), (x1 + 2, y0 - 2), (x1 + 2, y1 + 2), (x0 - 2, y1 + 2)]
    entities += [(0, "KRV_HOLE_OBJECT"), (5, h), (330, model_space)]
    entities += curve_part("KRV_CAreaObject", box, names=("OMBRIX",), exclude=False, layer="Holes")
    entities += [(100, "KRV_CHoleObject"), (90, 3), (40, 0.002)] + outline(real, layer="Holes")
    entities += [(340, 0), (290, upper), (290, lower)]

# An area of its own, shown only where the names of its filter are.
entities += [(0, "KRV_AREA_OBJECT"), (5, area), (330, model_space)]
entities += curve_part("KRV_CAreaObject", [(60, 60), (140, 60), (140, 100), (60, 100)],
                       names=("PLAN", "OMBRIX"), exclude=False, layer="Outline")

entities += [(0, "KRV_LINEAR_OBJECT"), (5, linear), (330, model_space)]
entities += curve_part("KRV_CLinearObject", [(0, 140), (100, 140), (200, 140)], closed=False, layer="Axes")

entities += [(0, "KRV_EDGE_MODIFIER"), (5, modifier), (330, model_space)]
entities += curve_part("KRV_CLinearObject", [(0, 0), (200, 0)], closed=False)
entities += [(100, "KRV_CEdgeModifier"), (90, 3), (90, 1), (1, "partition"), (360, edge_plugin)]

objects = [
    (0, "KRV_SLAB_OBJECT_PLUGIN"), (5, slab_plugin), (330, slab),
    (100, "KRV_CSlabObjectPlugin"), (90, 3),
    # A plugin of a class that no module of the system has: its record is
    # the base record followed by fields of its own.
    (0, "KRV_FOREIGN_SLAB_PLUGIN"), (5, foreign_plugin), (330, slab),
    (100, "KRV_CSlabObjectPlugin"), (90, 3), (100, "KRV_CForeignSlabPlugin"), (90, 7), (1, "carpet 12"),
    (0, "KRV_EDGE_MODIFIER_PLUGIN"), (5, edge_plugin), (330, modifier),
    (100, "KRV_CEdgeModifierPlugin"), (90, 3),
]

classes = [
    ("KRV_AREA_OBJECT", "KRV_CAreaObject", "KRV_SLAB_ELEMENTS_DBX", 0, 1),
    ("KRV_HOLE_OBJECT", "KRV_CHoleObject", "KRV_RoreraRiduDBX", 0, 1),
    ("KRV_SLAB_OBJECT", "KRV_CSlabObject", "KRV_RoreraRiduDBX", 0, 1),
    ("KRV_SLAB_OBJECT_PLUGIN", "KRV_CSlabObjectPlugin", "KRV_RoreraRiduDBX", 4095, 0),
    ("KRV_LINEAR_OBJECT", "KRV_CLinearObject", "KRV_SLAB_ELEMENTS_DBX", 0, 1),
    ("KRV_EDGE_MODIFIER", "KRV_CEdgeModifier", "KRV_SLAB_ELEMENTS_DBX", 0, 1),
    ("KRV_EDGE_MODIFIER_PLUGIN", "KRV_CEdgeModifierPlugin", "KRV_RoreraRiduDBX", 4095, 0),
    ("KRV_FOREIGN_SLAB_PLUGIN", "KRV_CForeignSlabPlugin", "KRV_ForeignDBX", 4095, 0),
]

dxf = dxf[:seed_at] + f"{next(handles):X}" + dxf[dxf.index("\n", seed_at):]
class_section = dxf.index("  2\nCLASSES\n")
dxf = insert_before(dxf, "  0\nENDSEC\n", class_section, "".join(
    groups([(0, "CLASS"), (1, dxf_name), (2, cpp), (3, app), (90, flags), (91, 1), (280, 0), (281, entity)])
    for dxf_name, cpp, app, flags, entity in classes))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nENTITIES\n"), groups(entities))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nOBJECTS\n"), groups(objects))

(here / "components.dxf").write_text(dxf)
