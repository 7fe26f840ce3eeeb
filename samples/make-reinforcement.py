#!/usr/bin/python3
"""Writes samples/reinforcement.dxf: the sample drawing (sample.dxf) with the
reinforcement parameters of the reinforcement module tekoralb201_x64.dbx.

The parameters live in the named-object dictionary "KRV_RCPARAMDICT", entry
"KRV_RCPARAMETERS", an object of class KRV_CDictRcParam (application
"DIZAZAVU_ZAR") whose DXF record is written below field by field, in the
order the module reads it (version 1200). Run after make-sample.py:
    /usr/bin/python3 samples/make-reinforcement.py
"""
import pathlib

here = pathlib.Path(__file__).parent

MARKER = 12345663

# The parameters' DXF record: (group code, value) in filing order.
RECORD = [
    (90, 1200), (90, MARKER),
    # count modes of main and sub positions
    (70, 0), (70, 0),
    # prefix, count variable, suffix; the same for sub positions
    (1, "POS"), (1, "1"), (1, "-A"), (1, "."), (1, "1"), (1, ""),
    # equal and similar bars (end, middle), sub length, length sums, laying
    # distance, rounding limit, longest bar, hook angle (from pi)
    (40, 1.0), (40, 0.5), (40, 5.0), (40, 1.0), (40, 1.0), (40, 1.0), (40, 1.0),
    (40, 0.5), (40, 0.1), (40, 18.0), (40, 0.523598776),
    # bars shown per laying type: none
    (90, 0),
    # barmark lengths drawn
    (290, 0),
    # stages of construction: none, no current stage
    (90, 0), (1, ""),
    # stage text for rasters, barmark grid cell, schematic grid only, grid layer
    (1, "Stage of construction:"), (40, 4.0), (40, 3.0), (70, 0), (1, "T__STST"),
    # lap lengths
    (70, 0), (70, 0), (40, 500.0), (70, 0), (70, 0), (40, 1.0), (70, 0), (70, 0), (70, 0),
    (290, 0), (40, 0.0), (310, "00"),
    # design code in use, then six drawing and laying flags
    (70, 1), (70, 1), (70, 1), (70, 1), (70, 0), (70, 0), (70, 1),
    # the drawing's bar diameters: nominal, real, bar number
    (70, 2), (40, 16.0), (40, 19.0), (1, "16"), (40, 28.0), (40, 34.0), (1, "28"),
    # application texts
    (70, 2), (1, "PLATE P1"), (1, "C30/37"),
    # shape norm
    (70, 0),
    # detail frames: shown, plotted, supply length, text, numbered
    # distribution bars, summed demerged, addition
    (290, 1), (290, 0), (40, 0.0), (1, "lfdm"), (290, 0), (290, 0), (40, 20.0),
    # eleven dimensioning and rounding flags
    (290, 1), (290, 0), (290, 0), (290, 0), (290, 0), (290, 1), (290, 1), (290, 0),
    (290, 0), (290, 1), (290, 0),
    # shortest hook length shown, upper case part lengths, dimension affix,
    # hook length calculation, B1 hook dimension
    (40, 0.0), (290, 0), (1, "-"), (70, 0), (290, 0),
    # extension record (distribution-bar optimisation on)
    (310, "00000000000000000100000001000000020000000200000001000000030000000100000000000000"
          "000000000000F03F00000000000000000100000000000000000000000000000000000000000000"
          "000000000000000000010000000000000000000000000000000000000000000000010000000000"
          "0000010000000000000001000000000000007B14AE47E17A843F"),
    (90, MARKER),
]


def groups(pairs):
    return "".join(f"{code:>3}\n{value}\n" for code, value in pairs)


def insert_before(text, anchor, start, addition):
    at = text.index(anchor, start)
    return text[:at] + addition + text[at:]


dxf = (here / "sample.dxf").read_text()

seed_at = dxf.index("$HANDSEED\n  5\n") + len("$HANDSEED\n  5\n")
seed = int(dxf[seed_at:dxf.index("\n", seed_at)], 16)
dict_handle, holder_handle = f"{seed:X}", f"{seed + 1:X}"
dxf = dxf[:seed_at] + f"{seed + 2:X}" + dxf[dxf.index("\n", seed_at):]

classes = dxf.index("  2\nCLASSES\n")
dxf = insert_before(dxf, "  0\nENDSEC\n", classes, groups([
    (0, "CLASS"), (1, "KRV_CDictRcParam"), (2, "KRV_CDictRcParam"), (3, "DIZAZAVU_ZAR"),
    (90, 0), (91, 1), (280, 0), (281, 0)]))

objects = dxf.index("  2\nOBJECTS\n")
root = dxf.index("  0\nDICTIONARY\n", objects)
root_handle = dxf[root:].split("\n")[3]
dxf = insert_before(dxf, "  0\n", root + 4, groups([(3, "KRV_RCPARAMDICT"), (350, dict_handle)]))
dxf = insert_before(dxf, "  0\nENDSEC\n", objects, groups([
    (0, "DICTIONARY"), (5, dict_handle), (330, root_handle), (100, "AcDbDictionary"), (281, 1),
    (3, "KRV_RCPARAMETERS"), (350, holder_handle),
    (0, "KRV_CDictRcParam"), (5, holder_handle), (330, dict_handle), (100, "KRV_CDictRcParam"),
]) + groups(RECORD))

(here / "reinforcement.dxf").write_text(dxf)
