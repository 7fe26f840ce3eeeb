#!/usr/bin/python3
"""Writes samples/axes.dxf: a plan at 1:100 laid out on the axes of krviaxis201_x64.dbx:
a grid of three along axes (A to C) and four cross axes (1 to 4) at 6 m,
labelled at both ends, a free straight axis D above it, a free arc axis R
over the grid, and a diagonal axis whose label runs in the drawing's 0
degree direction; a few walls and columns drawn with plain entities.

Each record is written group by group in the order the module reads it.
Run with the system Python, which has python3-ezdxf:
    /usr/bin/python3 samples/make-axes.py
"""
import io
import math
import pathlib

import ezdxf
from ezdxf.entities.dxfclass import DXFClass
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags

here = pathlib.Path(__file__).parent

doc = ezdxf.new("R2013", setup=False)
doc.header["$INSUNITS"] = 4  # millimetres
doc.layers.add("Axes", color=1)
doc.layers.add("Walls", color=7, lineweight=50)
msp = doc.modelspace()
for x in (0, 6000, 12000, 18000):
    for y in (0, 6000, 12000):
        msp.add_lwpolyline([(x - 200, y - 200), (x + 200, y - 200), (x + 200, y + 200), (x - 200, y + 200)],
                           close=True, dxfattribs={"layer": "Walls"})
msp.add_lwpolyline([(-300, -300), (18300, -300), (18300, 12300), (-300, 12300)], close=True,
                   dxfattribs={"layer": "Walls"})

# The drawing setup of the base module ("SETUP" in "TEKORAL"): a plan at
# 1:100, so that labels of 5 mm on paper stand 500 mm high.
SETUP = [(100, "KRV_CObjSetup"), (70, 100)] + [(70, v) for v in (6, 7, 1, 2, 3, 4, 5, 6)] + [
    (40, 0.0175), (1, "Layers.ldf"), (40, 100.0), (1, "20.1 Build")] + [
    (370, w) for w in (18, 25, 35, 50, 70, 100, 140)] + [
    (70, 1), (70, 0), (310, "00"), (70, 1), (40, 1.0), (210, 0.0), (220, 0.0), (230, 1.0), (40, 0.0),
    (90, 0), (90, 0), (90, 1), (1, "POS0")] + [(40, h) for h in (1.8, 2.5, 3.5, 5.0, 7.0, 10.0, 14.0)] + [
    (1, f"KRVI{n}") for n in (18, 25, 35, 50, 70, 100, 140)] + [(90, 1)]
setup_class = DXFClass.new(doc=doc)
setup_class.update_dxf_attribs({
    "name": "KRV_CObjSetup", "cpp_class_name": "KRV_CObjSetup", "app_name": "KRV_OE_LOADER_201",
    "flags": 0, "was_a_proxy": 0, "is_an_entity": 0})
doc.classes.register(setup_class)
tekoral = doc.rootdict.add_new_dict("TEKORAL")
setup = DXFTagStorage.load(ExtendedTags.from_text(
    "0\nKRV_CObjSetup\n" + "".join(f"{code}\n{value}\n" for code, value in SETUP)), doc)
doc.entitydb.add(setup)
doc.objects.add_object(setup)
setup.dxf.owner = tekoral.dxf.handle
tekoral["SETUP"] = setup

model_space = doc.modelspace().block_record.dxf.handle
standard = doc.styles.get("Standard").dxf.handle
stream = io.StringIO()
doc.write(stream)
dxf = stream.getvalue()


def groups(pairs):
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def insert_before(text, anchor, start, addition):
    at = text.index(anchor, start)
    return text[:at] + addition + text[at:]


def point(code, p):
    return [(code, float(p[0])), (code + 10, float(p[1])), (code + 20, float(p[2]) if len(p) > 2 else 0.0)]


def axis_groups(start=(0, 0), end=(1, 0), label="", arc=None, text_height=5.0, text_colour=256, symbol=1,
                caption_start=1, caption_end=0, angle_zero=0, circle_size=0):
    """The axis record after its subclass marker (a member axis: all of it)."""
    centre, radius, start_angle, end_angle = arc if arc else ((0, 0), 0.0, 0.0, 0.0)
    return ([(70, 102)] + point(10, start) + point(11, end) + point(210, (0, 0, 1))
            + [(40, text_height), (1, label), (340, standard), (71, text_colour), (72, symbol),
               (70, 1 if arc else 0), (40, float(radius)), (40, start_angle), (40, end_angle)]
            + point(10, centre)
            + [(290, caption_start), (291, caption_end), (292, angle_zero), (293, circle_size), (310, "00")])


seed_at = dxf.index("$HANDSEED\n  5\n") + len("$HANDSEED\n  5\n")
seed = int(dxf[seed_at:dxf.index("\n", seed_at)], 16)
handles = iter(range(seed, seed + 100))


def handle():
    return f"{next(handles):X}"


def entity(dxf_name, subclass, layer="Axes"):
    return [(0, dxf_name), (5, handle()), (330, model_space), (100, "AcDbEntity"), (8, layer), (100, subclass)]


entities = []

# The grid: its reference line runs along X from the origin; both families
# carry their labels at both ends.
along = [axis_groups((-1500, y), (19500, y), label) for label, y in (("A", 0), ("B", 6000), ("C", 12000))]
cross = [axis_groups((x, -1500), (x, 13500), label) for label, x in (("1", 0), ("2", 6000), ("3", 12000), ("4", 18000))]
entities += entity("KRV_AXISRASTER", "KRV_AXISRASTER")
entities += axis_groups((0, 0), (1, 0), caption_start=1, caption_end=1, circle_size=1)
entities += [(70, 102), (90, len(along))] + sum(along, [])
entities += [(90, 1), (90, 3), (40, 6000.0)]
entities += [(90, len(cross))] + sum(cross, [])
entities += [(90, 1), (90, 2), (40, 6000.0)]
entities += [(70, 0), (70, 2), (40, 5.0), (90, 256), (90, 3),
             (290, 1), (290, 1), (40, 1.0), (40, 1.0), (40, 0.0),
             (290, 1), (290, 1), (40, 1.0), (40, 1.0), (40, 0.0),
             (1, "1"), (310, "00"), (90, 0x123ABC12)]

# A free axis above the grid, labelled at its start.
entities += entity("KRV_AXIS", "KRV_AXIS")
entities += axis_groups((-1500, 16000), (19500, 16000), "D")
# An arc axis over the grid, labelled at both ends.
entities += entity("KRV_AXIS", "KRV_AXIS")
entities += axis_groups(label="R", arc=((9000, 3000), 15000.0, math.radians(35), math.radians(145)),
                        caption_start=1, caption_end=1)
# A diagonal axis whose label runs in the drawing's 0 degree direction.
entities += entity("KRV_AXIS", "KRV_AXIS")
entities += axis_groups((21000, -1500), (27000, 13500), "E", angle_zero=1, text_colour=3)

classes = [
    ("KRV_AXIS", "KRV_CAxis", "KRV_OE_LOADER_201", 0xBFF, 1),
    ("KRV_AXISRASTER", "KRV_CAxisRaster", "KRV_OE_LOADER_201", 0, 1),
]

dxf = dxf[:seed_at] + f"{next(handles):X}" + dxf[dxf.index("\n", seed_at):]
class_section = dxf.index("  2\nCLASSES\n")
dxf = insert_before(dxf, "  0\nENDSEC\n", class_section, "".join(
    groups([(0, "CLASS"), (1, dxf_name), (2, cpp), (3, app), (90, flags), (91, 1), (280, 0), (281, is_entity)])
    for dxf_name, cpp, app, flags, is_entity in classes))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nENTITIES\n"), groups(entities))

(here / "axes.dxf").write_text(dxf)
