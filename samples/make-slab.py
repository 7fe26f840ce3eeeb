#!/usr/bin/python3
"""Writes samples/slab.dxf: a slab model of krvitasvine201_x64.dbx: a
structural area of 10 m by 8 m bounded by four structural edges, a hole in
it bounded by four more, the eight structural points the edges join (the
area's corners with columns above and below the slab), a NURBS structural
edge over the slab, and loads attached to the area, a point and an edge.
Each edge refers to a plain polyline that carries it in the drawing; the
loads are plain lines. DXF carries no elastic supports.

Each record is written group by group in the order the module writes it.
Run with the system Python, which has python3-ezdxf:
    /usr/bin/python3 samples/make-slab.py
"""
import io
import pathlib
import struct

import ezdxf

here = pathlib.Path(__file__).parent

doc = ezdxf.new("R2013", setup=False)
doc.header["$INSUNITS"] = 6  # metres
for name, colour in (("Slab", 7), ("Edges", 3), ("Points", 1), ("Loads", 5)):
    doc.layers.add(name, color=colour)
msp = doc.modelspace()

outer = [(0, 0), (10, 0), (10, 8), (0, 8)]
inner = [(4, 3), (6, 3), (6, 5), (4, 5)]


def sides(corners):
    return [(corners[i], corners[(i + 1) % len(corners)]) for i in range(len(corners))]


# The carriers of the edges, and the loads.
carriers = [msp.add_lwpolyline([a, b], dxfattribs={"layer": "Edges"}).dxf.handle
            for a, b in sides(outer) + sides(inner)]
area_load = msp.add_line((2, 2), (2, 6), dxfattribs={"layer": "Loads"}).dxf.handle
point_load = msp.add_line((0, 0), (0, -1), dxfattribs={"layer": "Loads"}).dxf.handle
edge_load = msp.add_line((5, 0), (5, -1), dxfattribs={"layer": "Loads"}).dxf.handle

model_space = msp.block_record.dxf.handle
stream = io.StringIO()
doc.write(stream)
dxf = stream.getvalue()


def groups(pairs):
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def insert_before(text, anchor, start, addition):
    at = text.index(anchor, start)
    return text[:at] + addition + text[at:]


def xyz(code, p):
    return [(code, float(p[0])), (code + 10, float(p[1])), (code + 20, float(p[2]) if len(p) > 2 else 0.0)]


def chunk(data):
    return (310, data.hex().upper())


seed_at = dxf.index("$HANDSEED\n  5\n") + len("$HANDSEED\n  5\n")
seed = int(dxf[seed_at:dxf.index("\n", seed_at)], 16)
handles = iter(range(seed, seed + 100))


def handle():
    return f"{next(handles):X}"


def entity(dxf_name, own, layer):
    return [(0, dxf_name), (5, own), (330, model_space), (100, "AcDbEntity"), (8, layer)]


def column(a, b, width_x, width_y, length, fixity, material):
    """A point's column support: both widths, as the module files them."""
    return [(a, width_x), (a + 1, width_y), (a + 2, length), (a + 3, fixity), (b, material)]


corners = outer + inner
points = [handle() for _ in corners]
edges = [handle() for _ in corners]
area, hole, nurbs = handle(), handle(), handle()

entities = []
for i, (own, (x, y)) in enumerate(zip(points, corners)):
    number = i + 1
    columns = 3 if i < 4 else 0  # the area's corners stand on columns above and below
    # Parent entity number, create macro, check-parent flag, the rectangular
    # and present flags of the two columns.
    point_chunk = struct.pack("<iiiBBxxii", 0, 0, 1, 1, 1, columns & 1, columns >> 1)
    entities += entity("KRV_STRUCT_POINT", own, "Points")
    entities += [(100, "KRV_STRUCT_POINT"), (1, f"P{number}"), (70, 128), (71, number), (72, 7 if i < 4 else 0)]
    entities += xyz(10, (x, y)) + xyz(210, (1, 0, 0)) + xyz(211, (0, 1, 0))
    entities += [(40, 0.4 if i < 4 else 0.0), (41, 0.4 if i < 4 else 0.0), (42, 0.0), (43, 0.0), (44, 0.0),
                 (45, 0.0), (46, 0.0), (47, 0.0), (48, 0.25), (73, columns)]
    if columns:
        entities += column(140, 170, 0.4, 0.4, 3.0, 1.0, 2) + column(144, 171, 0.3, 0.5, 2.75, 0.5, 3)
    loads = [point_load] if i == 0 else []
    entities += [(74, len(loads))] + [(330, load) for load in loads] + [chunk(point_chunk)]

ends = sides(list(range(4))) + [(4 + a, 4 + b) for a, b in sides(list(range(4)))]
for i, (own, (a, b)) in enumerate(zip(edges, ends)):
    number = i + 1
    loads = [edge_load] if i == 0 else []
    entities += entity("KRV_STRUCT_EDGE", own, "Edges")
    entities += [(100, "AcDbPolyline"), (90, 2), (70, 0), (43, 0.0),
                 (10, float(corners[a][0])), (20, float(corners[a][1])),
                 (10, float(corners[b][0])), (20, float(corners[b][1]))]
    entities += [(100, "KRV_STRUCT_EDGE"), (1, f"E{number}"), (2, "outer" if i < 4 else "hole"), (70, 128),
                 (71, number), (72, 3), (73, a + 1), (74, b + 1), (75, 1 if i < 4 else 2), (76, 0),
                 (40, 0.0), (41, 0.0), (42, 0.0), (340, points[a]), (341, points[b]), (77, 0), (49, 0.0),
                 (342, 0), (90, 0), (343, carriers[i]), (290, 1), (291, 0),
                 (78, len(loads))] + [(330, load) for load in loads] + [chunk(bytes(16))]

entities += entity("KRV_STRUCT_AREA", area, "Slab")
entities += [(100, "AcDbMText")] + xyz(10, (5, 4)) + [(40, 0.25), (71, 1), (72, 1), (1, "Slab 1"), (7, "Standard")]
entities += xyz(210, (0, 0, 1)) + xyz(11, (1, 0, 0))
entities += [(100, "KRV_STRUCT_AREA"), (70, 128), (71, 1), (72, 4), (73, 1), (73, 2), (73, 3), (73, 1),
             (40, 0.25), (40, 0.0), (40, 0.0), (40, 0.0), (40, 0.0), (41, 10000.0), (41, -2.0)]
entities += [(340, e) for e in edges[:4]] + [chunk(bytes(4)), (330, 0), (74, 1), (331, area_load)]

entities += entity("KRV_STRUCT_HOLE", hole, "Slab")
entities += [(100, "KRV_STRUCT_HOLE"), (70, 128)] + [(340, e) for e in edges[4:]] + [chunk(struct.pack("<i", 1))]

# A rational quadratic arch from (0, 9) over (5, 12) to (10, 9).
entities += entity("KRV_CNURBSSTRUCTURALEDGE", nurbs, "Edges")
entities += [(100, "KRV_CNURBSSTRUCTURALEDGE"), (90, 128), (90, 2), (90, 0),
             (90, 6), (41, 1e-09)] + [(40, k) for k in (0.0, 0.0, 0.0, 1.0, 1.0, 1.0)]
entities += [(90, 3)] + xyz(10, (0, 9)) + xyz(10, (5, 12)) + xyz(10, (10, 9))
entities += [(90, 3), (42, 1.0), (42, 0.5), (42, 1.0)]

classes = [
    ("KRV_STRUCT_POINT", "KRV_CStructPoint", 0),
    ("KRV_STRUCT_EDGE", "KRV_CStructEdge", 0),
    ("KRV_STRUCT_HOLE", "KRV_CStructHole", 0),
    ("KRV_STRUCT_AREA", "KRV_CStructArea", 0),
    ("KRV_CNURBSSTRUCTURALEDGE", "KRV_CNurbsStructuralEdge", 75),
]

dxf = dxf[:seed_at] + f"{next(handles):X}" + dxf[dxf.index("\n", seed_at):]
class_section = dxf.index("  2\nCLASSES\n")
dxf = insert_before(dxf, "  0\nENDSEC\n", class_section, "".join(
    groups([(0, "CLASS"), (1, dxf_name), (2, cpp), (3, "KRV_OE_LOADER_201"), (90, flags), (91, 1), (280, 0),
            (281, 1)])
    for dxf_name, cpp, flags in classes))
dxf = insert_before(dxf, "  0\nENDSEC\n", dxf.index("  2\nENTITIES\n"), groups(entities))

(here / "slab.dxf").write_text(dxf)
