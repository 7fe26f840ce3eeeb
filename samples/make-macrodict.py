#!/usr/bin/python3
"""Writes samples/macrodict.dxf: a few plain entities and, in the dictionary
KRV_MACRODICT of the named object dictionary, one macro object for each
macro type (wall, stair, shaft, column). DXF carries only the macro
object's version, so the objects read from it hold their defaults.

Run with the system Python, which has python3-ezdxf:
    /usr/bin/python3 samples/make-macrodict.py
"""
import pathlib

import ezdxf
from ezdxf.entities.dxfclass import DXFClass
from ezdxf.entities.dxfentity import DXFTagStorage
from ezdxf.lldxf.extendedtags import ExtendedTags

doc = ezdxf.new("R2013", setup=False)
doc.header["$INSUNITS"] = 4  # millimetres
doc.layers.add("Walls", color=7, lineweight=50)
doc.layers.add("Texts", color=3)
msp = doc.modelspace()

# A wall of 4 m by 240 mm, a column and their labels.
msp.add_lwpolyline([(0, 0), (4000, 0), (4000, 240), (0, 240)], close=True, dxfattribs={"layer": "Walls"})
msp.add_circle((5000, 120), 200, dxfattribs={"layer": "Walls"})
msp.add_line((4000, 120), (4800, 120), dxfattribs={"layer": "Walls", "color": 1})
msp.add_text("W1", dxfattribs={"layer": "Texts", "height": 250, "insert": (100, 400)})
msp.add_text("S1", dxfattribs={"layer": "Texts", "height": 250, "insert": (4850, 400)})

# The macro object's class as the module registers it: erase and cloning
# allowed (0x81), not an entity.
macro_class = DXFClass.new(doc=doc)
macro_class.update_dxf_attribs({
    "name": "KRV_MACRO_DICT_OBJ", "cpp_class_name": "KRV_CMacroDictObj", "app_name": "KRV_MacroDict",
    "flags": 0x81, "was_a_proxy": 0, "is_an_entity": 0})
doc.classes.register(macro_class)

# The macro objects: subclass marker and record version 1, nothing more.
macros = doc.rootdict.add_new_dict("KRV_MACRODICT")
for name in ("WALL", "STAIR", "SHAFT", "COLUMN"):
    macro = DXFTagStorage.load(ExtendedTags.from_text("0\nKRV_MACRO_DICT_OBJ\n100\nKRV_CMacroDictObj\n70\n1\n"), doc)
    doc.entitydb.add(macro)  # gives it a handle
    doc.objects.add_object(macro)
    macro.dxf.owner = macros.dxf.handle
    macros[name] = macro

doc.saveas(pathlib.Path(__file__).with_name("macrodict.dxf"))
