#!/usr/bin/python3
"""Writes samples/positions.dxf: a position plan in millimetres with the
position styles, position symbols, parametric rectangles and a timber hatch
of tekoral201_x64.dbx. The
drawing's dictionary "KRV_POSITIONING" holds the six default styles, the
first one, "Standard", current; "KRVI50" fills its outline and draws a
stadium from four label characters. Model space holds a slab outline, two
rectangles (a column at 0 degrees and a beam turned by 30 degrees) and an
edge polyline along which a row of insulation symbols is laid; the row's
data is the hatch-curve object in the dictionary "KRVI_HATCHCURVE", a
persistent reactor of the polyline. Three position symbols label the plan:
a single-member symbol "P1" with leaders to the column and the beam, a line
symbol "P2" along the slab's upper edge and an area symbol "P3" across the
slab with its four load arrows. A timber hatch fills a cut timber post.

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


# The drawing setup of the base module ("SETUP" in "TEKORAL"): a plan at
# 1:50, so that the symbols' texts of 2.5 mm on paper stand 125 mm high.
SETUP = [(100, "KRV_CObjSetup"), (70, 100)] + [(70, v) for v in (6, 7, 1, 2, 3, 4, 5, 6)] + [
    (40, 0.0175), (1, "Layers.ldf"), (40, 50.0), (1, "20.1 Build")] + [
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
setup = DXFTagStorage.load(ExtendedTags.from_text("0\nKRV_CObjSetup\n" + groups(SETUP)), doc)
doc.entitydb.add(setup)
doc.objects.add_object(setup)
setup.dxf.owner = tekoral.dxf.handle
tekoral["SETUP"] = setup

add_class("KRV_RECTLWPOLYLINE", "KRV_CRectangle", 3071, True)
add_class("KRV_POSSTYLE", "KRVCPositioningStyle", 0, False)
add_class("KRVIHATCHCURVEREACTOR", "KRVIhatchCurveReactor", 0, False)
add_class("KRV_EINZELPOSITIONIERUNG", "KRV_CPosSingle", 0, True)
add_class("KRV_LINIENPOSITIONIERUNG", "KRV_CPosLine", 0, True)
add_class("KRV_FLAECHENPOSITIONIERUNG", "KRV_CPosArea", 0, True)
add_class("KRV_WOODHATCH", "KRV_CWoodHatch", 3071, True)

text_style = doc.styles.get("Standard").dxf.handle
linetype = doc.linetypes.get("ByLayer").dxf.handle
styles = doc.rootdict.add_new_dict("KRV_POSITIONING")
style_handles = {}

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
    style_handles[name] = handle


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


# The position symbols: the base record of every symbol, then its own.
END = 64564564


def point(code, p):
    return [(code, float(p[0])), (code + 10, float(p[1])), (code + 20, float(p[2]) if len(p) > 2 else 0.0)]


def symbol_entity(dxf_name, subclass, label, position, xdir, top, down, own):
    handle = doc.entitydb.next_handle()
    body = [(0, dxf_name), (5, handle), (100, "AcDbEntity"), (8, "Positions"), (100, "KRV_CPosSymbol"), (90, 101),
            (340, style_handles["KRVI35" if subclass == "KRV_CPosArea" else "Standard"])]
    body += point(210, (0, 0, 1)) + point(10, position) + point(210, xdir)
    body += [(1, label), (1, ""), (1, top), (1, down)]
    for _ in range(4):
        body += point(210, (0, 0, 0))
    body += [(90, 0), (310, "01000000"), (90, END), (100, subclass), (90, 101)] + own + [(310, "00"), (90, END)]
    entity = DXFTagStorage.load(ExtendedTags.from_text(groups(body)), doc)
    doc.entitydb.add(entity)
    msp.add_entity(entity)
    entity.dxf.owner = msp.layout_key


# P1 at the column's upper right with leaders to the column and to the beam.
symbol_entity("KRV_EINZELPOSITIONIERUNG", "KRV_CPosSingle", "P1", (1800, 2400, 0), (1, 0, 0), "Stuetze 40/40", "",
              [(90, 2)] + point(10, (1400, 1400, 0)) + point(10, (3000, 2000, 0)))
# P2 on the slab's upper edge, at the middle; the symbol stands beside the line.
line_start, line_end = (0, 4000, 0), (6000, 4000, 0)
symbol_entity("KRV_LINIENPOSITIONIERUNG", "KRV_CPosLine", "P2", (3000, 4300, 0), (1, 0, 0), "Randbalken", "",
              point(10, line_start) + point(10, line_end) + [(290, 0), (40, 0.0), (290, 1), (290, 0)])
# P3 across the slab with its load arrows north, west, south and east.
area_start, area_end = (500, 3000, 0), (5500, 3000, 0)
symbol_entity("KRV_FLAECHENPOSITIONIERUNG", "KRV_CPosArea", "P3", (3000, 3000, 0), (1, 0, 0), "Decke d=20",
              "C30/37\\nq=5 kN/m2",
              point(10, area_start) + point(10, area_end) + [(290, 0), (40, 0.0), (290, 0)] +
              point(210, (1, 0, 0)) + point(210, (0, 1, 0)) + [(290, 1), (290, 1), (290, 1), (290, 1)])

# A timber post 300 x 200 cut, hatched with annual rings: a hatch of the
# platform's pattern written under the timber hatch's name.
post = msp.add_hatch(color=30, dxfattribs={"layer": "Positions"})
post.set_pattern_fill("ANSI31", scale=20.0)
post.paths.add_polyline_path([(4000, 500), (4300, 500), (4300, 700), (4000, 700)], is_closed=True, flags=1)
post_handle = post.dxf.handle

target = pathlib.Path(__file__).with_name("positions.dxf")
doc.saveas(target)
text = target.read_text()
marker = f"  0\nHATCH\n  5\n{post_handle}\n"
assert text.count(marker) == 1, "the timber post's hatch is not in the drawing once"
target.write_text(text.replace(marker, f"  0\nKRV_WOODHATCH\n  5\n{post_handle}\n"))
