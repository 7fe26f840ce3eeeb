#!/usr/bin/python3
"""Writes samples/sample.dxf: a small drawing of standard entities.

Run with the system Python, which has python3-ezdxf:
    /usr/bin/python3 samples/make-sample.py
"""
import math
import pathlib

import ezdxf

doc = ezdxf.new("R2013", setup=False)
doc.header["$INSUNITS"] = 4  # millimetres
doc.layers.add("Outline", color=7, lineweight=50)
doc.layers.add("Holes", color=1)
doc.layers.add("Axes", color=5, lineweight=18)
doc.layers.add("Texts", color=3)
msp = doc.modelspace()

# A plate 200 x 120 with rounded corners: a closed polyline with bulges.
r = 10.0
bulge = math.tan(math.pi / 8)  # a quarter circle
msp.add_lwpolyline(
    [(r, 0, 0), (200 - r, 0, bulge), (200, r, 0), (200, 120 - r, bulge), (200 - r, 120, 0),
     (r, 120, bulge), (0, 120 - r, 0), (0, r, bulge)],
    format="xyb", close=True, dxfattribs={"layer": "Outline"})

# Holes, their axes and a slot of two arcs and two lines.
for x, y in ((30, 30), (170, 30), (30, 90), (170, 90)):
    msp.add_circle((x, y), 8, dxfattribs={"layer": "Holes"})
    msp.add_line((x - 12, y), (x + 12, y), dxfattribs={"layer": "Axes"})
    msp.add_line((x, y - 12), (x, y + 12), dxfattribs={"layer": "Axes"})
msp.add_arc((80, 60), 10, 90, 270, dxfattribs={"layer": "Holes"})
msp.add_arc((120, 60), 10, 270, 90, dxfattribs={"layer": "Holes"})
msp.add_line((80, 50), (120, 50), dxfattribs={"layer": "Holes"})
msp.add_line((80, 70), (120, 70), dxfattribs={"layer": "Holes"})

# A wide polyline: a reinforcement bar 2 wide, its hook a bulge.
msp.add_lwpolyline([(20, 108, 2, 2, 0), (150, 108, 2, 2, -1), (150, 100, 2, 2, 0)],
                   format="xyseb", dxfattribs={"layer": "Outline", "color": 6})

# Texts.
msp.add_text("PLATE P1", dxfattribs={"layer": "Texts", "height": 7, "insert": (10, -15)})
msp.add_text("t = 20 mm", dxfattribs={"layer": "Texts", "height": 3.5, "insert": (10, -24)})
msp.add_text("%%c16", dxfattribs={"layer": "Texts", "height": 3.5, "insert": (174, 76),
                                  "rotation": 90, "color": 1})

doc.saveas(pathlib.Path(__file__).with_name("sample.dxf"))
