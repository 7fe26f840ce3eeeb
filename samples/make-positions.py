#!/usr/bin/python3
"""Writes samples/positions.dxf: a position plan in millimetres with the
position styles and parametric rectangles of tekoral201_x64.dbx. The
drawing's dictionary "KRV_POSITIONING" holds the six default styles, the
first one, "Standard", current; "KRVI50" fills its outline and draws a
stadium from four label characters. Model space holds a slab outline, two
rectangles (a column at 0 degrees and a beam turned by 30 degrees) and an
edge polyline along which a row of insulation symbols is laid; the row's
data is the hatch-curve object in the dictionary "KRVI_HATCHCURVE", a
persistent reactor of the polyline.

The style records are written group by group in the order the module reads
them. Run with the system Python, which has python3-ezdxf:
    /usr/bin/python3 samples/make-positions.py
"""
import math
import pathlib

import ezdxf
from ezdxf.entities.dxfclass import DXFClass
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags


def groups(pairs):
    return "".join(f"{code}\n{value}\n" for code, value in pairs)


doc = ezdxf.new("R2013", setup=False)
doc.header["$INSUNITS"] = 4  # millimetres
doc.layers.add("Slab", color=7)
doc.layers.add("Positions", color=1)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (6000, 0), (6000, 4000), (0, 4000)], close=True, dxfattribs={"layer": "Slab"})


def add_class(dxf_name, cpp_name, flags, entity):
    cls = DXFClass.new(doc=doc)
    cls.update_dxf_attribs({"name": dxf_name, "cpp_class_name": cpp_name, "app_name": "TEKORAL_DBX",
                            "flags": flags, "was_a_proxy": 0, "is_an_entity": 1 if entity else 0})
    doc.classes.register(cls)


add_class("KRV_RECTLWPOLYLINE", "KRV_CRectangle", 3071, True)
add_class("KRV_POSSTYLE", "KRVCPositioningStyle", 0, False)
add_class("KRVIHATCHCURVEREACTOR", "KRVIhatchCurveReactor", 0, False)

text_style = doc.styles.get("Standard").dxf.handle
linetype = doc.linetypes.get("ByLayer").dxf.handle
styles = doc.rootdict.add_new_dict("KRV_POSITIONING")

# name, label height, shape, text length to the stadium, fill, current
defaults = [("Standard", 2.5, 0, 4, False, True), ("KRVI18", 1.8, 0, 4, False, False),
            ("KRVI25", 2.5, 0, 4, False, False), ("KRVI35", 3.5, 0, 4, False, False),
            ("KRVI50", 5.0, 0, 3, True, False), ("KRVI70", 7.0, 2, 4, False, False)]
for name, height, shape, ellipse, fill, current in defaults:
    handle = doc.entitydb.next_handle()
    body = [(0, "KRV_POSSTYLE"), (5, handle), (330, styles.dxf.handle), (100, "KRVCPositioningStyle"), (90, 4),
            (40, height), (70, 1), (40, height), (70, 1), (70, shape), (40, 2.5), (70, 1),
            (340, text_style), (340, text_style), (340, text_style), (70, 1), (340, linetype), (370, -1),
            (290, 1 if current else 0), (70, ellipse), (290, 1), (310, "01" if fill else "00")]
    style = DXFTagStorage.load(ExtendedTags.from_text(groups(body)), doc)
    doc.entitydb.add(style)
    doc.objects.add_object(style)
    styles.take(name) if name in styles else None
    styles[name] = style


def rectangle(corners):
    handle = doc.entitydb.next_handle()
    body = [(0, "KRV_RECTLWPOLYLINE"), (5, handle), (100, "AcDbEntity"), (8, "Positions"),
            (100, "AcDbPolyline"), (90, 4), (70, 1)]
    for x, y in corners:
        body += [(10, round(x, 6)), (20, round(y, 6))]
    entity = DXFTagStorage.load(ExtendedTags.from_text(groups(body)), doc)
    doc.entitydb.add(entity)
    msp.add_entity(entity)
    entity.dxf.owner = msp.layout_key


# A column 400 x 400, its corners from the lower left clockwise.
rectangle([(1000, 1000), (1000, 1400), (1400, 1400), (1400, 1000)])
# A beam 2400 long and 300 wide, turned by 30 degrees about its first corner.
a = math.radians(30)
along, across = (math.cos(a), math.sin(a)), (-math.sin(a), math.cos(a))
o = (2500, 1500)
rectangle([o, (o[0] + 300 * across[0], o[1] + 300 * across[1]),
           (o[0] + 300 * across[0] + 2400 * along[0], o[1] + 300 * across[1] + 2400 * along[1]),
           (o[0] + 2400 * along[0], o[1] + 2400 * along[1])])

# The row of symbols along the slab's lower edge: its symbol block, the edge
# polyline and the hatch-curve object that keeps how the row was laid.
symbol = doc.blocks.new("KRV_HatchSymbol")
symbol.add_line((0, 0), (0, 100))
edge = msp.add_lwpolyline([(0, -200), (6000, -200)], dxfattribs={"layer": "Slab"})
rows = doc.rootdict.add_new_dict("KRVI_HATCHCURVE")
handle = doc.entitydb.next_handle()
body = [(0, "KRVIHATCHCURVEREACTOR"), (5, handle), (330, rows.dxf.handle), (100, "KRVIhatchCurveReactor"),
        (70, 3), (330, edge.dxf.handle), (71, 1), (72, 0), (73, 1), (331, symbol.block_record.dxf.handle),
        (290, 1), (40, 250.0), (41, 1.0), (42, 100.0), (43, 100.0), (74, 0)]
body += [(10, 0.0), (20, 0.0), (30, 0.0), (44, 0.0), (45, 1.0), (90, 0), (310, "00"), (46, 0.0), (75, 0),
         (76, 1), (77, 1), (1, "D"), (1, "1")]
row = DXFTagStorage.load(ExtendedTags.from_text(groups(body)), doc)
doc.entitydb.add(row)
doc.objects.add_object(row)
rows["Edge"] = row
edge.set_reactors([handle])

doc.saveas(pathlib.Path(__file__).with_name("positions.dxf"))
