#!/usr/bin/python3
"""Writes samples/levelmarks.dxf: a section of a building in metres with the
level marks of tekoral201_x64.dbx. The drawing holds the four symbol blocks
the marks take their symbols from, the dimension style "KRV_LM" of their
height texts (three decimals, decimal comma, rounding to 5 mm), one chain
with its reference at the ground floor (base height 0.000) and a mark of each
kind 0 to 3 on it: the raw floor slab, the finished floor, the window sill
(half and half) and the roof in top view, the last one annotative at 1:50.

The mark and chain records are written group by group in the order the
module reads them. Run with the system Python, which has python3-ezdxf:
    /usr/bin/python3 samples/make-levelmarks.py
"""
import math
import pathlib

import ezdxf
from ezdxf.entities.dxfclass import DXFClass
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags


def groups(pairs):
    return "".join(f"{code}\n{value}\n" for code, value in pairs)


def point(code, p):
    return [(code, p[0]), (code + 10, p[1]), (code + 20, 0.0)]


doc = ezdxf.new("R2013", setup=False)
doc.header["$INSUNITS"] = 6  # metres
doc.layers.add("Section", color=7)
doc.layers.add("Levels", color=1)
msp = doc.modelspace()

# The section: ground slab, a wall with a window, the roof slab.
msp.add_lwpolyline([(0, -0.3), (8, -0.3), (8, 0), (0, 0)], close=True, dxfattribs={"layer": "Section"})
msp.add_lwpolyline([(0, 0), (0.3, 0), (0.3, 3.0), (0, 3.0)], close=True, dxfattribs={"layer": "Section"})
msp.add_lwpolyline([(0, 3.0), (8, 3.0), (8, 3.25), (0, 3.25)], close=True, dxfattribs={"layer": "Section"})
msp.add_line((0.3, 0.9), (0.3, 2.1), dxfattribs={"layer": "Section", "color": 5})
msp.add_line((0.3, 0.08), (8, 0.08), dxfattribs={"layer": "Section", "color": 8})

# The symbol blocks, drawn one unit high (the marks scale them by the text
# size of their dimension style); the tip of each symbol is its insertion point.
raw = doc.blocks.new("KRV_LevelMark_Raw")
raw.add_lwpolyline([(0, 0), (-0.6, 1), (0.6, 1)], close=True)
finished = doc.blocks.new("KRV_LevelMark_Finished")
finished.add_solid([(0, 0), (-0.6, 1), (0.6, 1)])
half = doc.blocks.new("KRV_LevelMark_Half")
half.add_lwpolyline([(0, 0), (-0.6, 1), (0.6, 1)], close=True)
half.add_solid([(0, 0), (0, 1), (0.6, 1)])
top = doc.blocks.new("KRV_LevelMark_TopView")
top.add_circle((0, 0.5), 0.5)
top.add_line((-0.5, 0.5), (0.5, 0.5))
top.add_line((0, 0), (0, 1))

# The dimension style of the height texts: red lines, green text.
style = doc.dimstyles.new("KRV_LM")
style.dxf.dimtxt = 0.25
style.dxf.dimscale = 1.0
style.dxf.dimaltd = 0
style.dxf.dimdec = 3
style.dxf.dimdsep = ord(",")
style.dxf.dimrnd = 0.005
style.dxf.dimlfac = 1.0
style.dxf.dimclrd = 1
style.dxf.dimclrt = 3


def add_class(dxf_name, cpp_name):
    cls = DXFClass.new(doc=doc)
    # Erasing, layer and visibility changes allowed on proxies (73); entities.
    cls.update_dxf_attribs({"name": dxf_name, "cpp_class_name": cpp_name, "app_name": "TEKORAL_DBX",
                            "flags": 73, "was_a_proxy": 0, "is_an_entity": 1})
    doc.classes.register(cls)


add_class("KRV_HOEHENKOTENKETTE", "KRV_CHoehenKotenKette")
add_class("KRV_HOEHENKOTE", "KRV_CHoehenKote")


def custom_entity(dxf_name, handle, body):
    entity = DXFTagStorage.load(ExtendedTags.from_text(groups([(0, dxf_name), (5, handle)] + body)), doc)
    doc.entitydb.add(entity)
    msp.add_entity(entity)
    entity.dxf.owner = msp.layout_key
    return entity


# (kind, reference point, symbol base point, annotative)
marks = [
    (0, (2.0, -0.3), (2.0, -0.3), False),  # raw underside of the ground slab
    (1, (3.5, 0.08), (5.0, 0.08), False),  # finished floor, symbol off to the side
    (2, (0.3, 0.9), (1.2, 1.4), False),  # window sill, extension line with a knee
    (3, (6.0, 3.25), (6.0, 3.25), True),  # roof in top view, annotative at 1:50
]
chain_handle = doc.entitydb.next_handle()
mark_handles = [doc.entitydb.next_handle() for _ in marks]

# The chain: zero direction x, heights growing along y, reference point at
# the floor, base height 0, plus sign, superscript display option.
chain_body = [(100, "AcDbEntity"), (8, "Levels"), (100, "KRV_CHoehenKotenKette"), (90, 2)]
chain_body += point(10, (1.0, 0.0)) + [(40, math.pi / 2), (41, 0.0)] + point(11, (0.0, 0.0))
chain_body += [(70, 1), (91, len(mark_handles))] + [(330, h) for h in mark_handles]
chain_body += [(71, 0), (310, "0000000001000000")]
custom_entity("KRV_HOEHENKOTENKETTE", chain_handle, chain_body)

for (kind, ref, base, annotative), handle in zip(marks, mark_handles):
    body = [(100, "AcDbEntity"), (8, "Levels"), (100, "KRV_CHoehenKote"), (90, 9)]
    body += [(210, 0.0), (220, 0.0), (230, 1.0)]
    body += point(10, base) + point(11, ref) + point(12, base)
    body += [(290, 0), (71, 0), (72, kind), (2, ""), (330, chain_handle), (40, 1.0), (3, "KRV_LM"),
             (300, ""), (301, ""), (291, 1), (292, 1), (293, 0), (41, 0.0), (42, 0.0), (310, "00000000"),
             (76, 9), (294, 1), (294, 0)] + point(13, ref) + [(294, 0)] + point(13, ref)
    body += [(43, 1.0), (295, 1 if annotative else 0)]
    body += [(90, 1), (300, "1:50")] if annotative else [(90, 0)]
    custom_entity("KRV_HOEHENKOTE", handle, body)

doc.saveas(pathlib.Path(__file__).with_name("levelmarks.dxf"))
