/*
 * Checks DXF reading and writing against the Python library ezdxf. In one direction a sample
 * drawing is written here, and ezdxf reads and audits it. In the other, ezdxf builds a drawing,
 * the database reads and saves it, and compareWithEzdxf has ezdxf compare the copies with the
 * original. Further tests hand DXF text written out in the test straight to plat::readDxf. The
 * Python side reports through printed text that the tests search or compare as strings, so a
 * changed print statement needs a changed expectation. Drawings pass between the two sides as
 * files under tempPath.
 */
#include "IoTestSupport.h"

#include "io/drawingfile.h"
#include "db/dbattr.h"
#include "db/dbaudit.h"
#include "db/dbsymtb.h"
#include "rx/acutmem.h"
#include "win/codepage.h"

// Another DXF program on both sides: it reads what we write, and what it
// writes comes through us unchanged.

namespace {

// Runs ezdxf over the original and the copies saved here: prints what
// differs, then "entities N" for the model space of the original.
std::string compareWithEzdxf(const std::string& original, const std::vector<std::string>& copies, int& status)
{
  // Quotes and joins the paths for a Python list: copies a.dxf and b.dxf give 'a.dxf', 'b.dxf',
  // which lands between the brackets of the script's outer loop. With no copies the list is empty
  // and nothing is compared.
  std::string list;
  for (const std::string& copy : copies)
    list += (list.empty() ? "'" : ", '") + copy + "'";
  // Attributes are taken from the original, and one missing in the copy counts as its DXF default,
  // so a copy may leave out a default or add a derived value. Spline flags lose bit 8 first: 11
  // and 3 are equal. MTEXT rotation goes through get_rotation(), since it can be stored as an
  // angle or as a direction vector. Floats may differ by 1e-12. zip() stops at the shorter list,
  // so lengths are compared separately. Blocks whose names begin with * or $ are passed over, and
  // empty lists of the original are not looked up.
  const std::string compare =
      "import ezdxf, math, sys\n"
      "skip = {'handle', 'owner'}\n"
      "def value(e, k):\n"
      "    v = e.dxf.get(k)\n"
      "    v = v if v is not None else e.dxf.get_default(k)\n"
      "    return v & ~8 if e.dxftype() == 'SPLINE' and k == 'flags' else v  # planar: worked out here\n"
      "def attrs(e):\n"
      "    return {k for k in e.dxf.all_existing_dxf_attribs() if k not in skip and (k, e.dxftype()) != ('rotation', 'MTEXT')}\n"
      "def close(x, y):\n"
      "    if isinstance(x, float) or isinstance(y, float): return math.isclose(x, y, rel_tol=1e-12, abs_tol=1e-12)\n"
      "    if isinstance(x, (tuple, list, ezdxf.math.Vec3)) and isinstance(y, (tuple, list, ezdxf.math.Vec3)):\n"
      "        return len(x) == len(y) and all(close(a, b) for a, b in zip(x, y))\n"
      "    return x == y\n"
      "# What the original holds must come back (values derived on the way may be added).\n"
      "def same(e, f):\n"
      "    if e.dxftype() != f.dxftype(): return False\n"
      "    if not all(close(value(e, k), value(f, k)) for k in attrs(e)): return False\n"
      "    g = data(f)\n"
      "    return all(close(v, g.get(k)) for k, v in data(e).items() if len(v))\n"
      "def data(e):\n"
      "    d = {}\n"
      "    if e.dxftype() == 'LWPOLYLINE': d['points'] = list(e.get_points())\n"
      "    if e.dxftype() == 'POLYLINE': d['vertices'] = [tuple(v.dxf.location) for v in e.vertices]\n"
      "    if e.dxftype() == 'MTEXT': d.update(text=e.text, rotation=[e.get_rotation()])\n"
      "    if e.dxftype() == 'INSERT': d['attribs'] = [(a.dxf.tag, a.dxf.text, tuple(a.dxf.insert)) for a in e.attribs]\n"
      "    if e.dxftype() == 'HATCH': d['paths'] = [edges(p) for p in e.paths]\n"
      "    if e.dxftype() == 'SPLINE':\n"
      "        d.update(control=list(e.control_points), knots=list(e.knots), weights=list(e.weights), fit=list(e.fit_points))\n"
      "    return d\n"
      "def edges(p):\n"
      "    if hasattr(p, 'vertices'): return [tuple(v) for v in p.vertices]\n"
      "    return [(g.type, [v for k, v in sorted(vars(g).items()) if not isinstance(v, list) or len(v)]) for g in p.edges]\n"
      "def sameAll(x, y): return len(x) == len(y) and all(same(e, f) for e, f in zip(x, y))\n"
      "def ents(layout): return list(layout)\n"
      "a = ezdxf.readfile('" + original + "')\n"
      "for other in [" + list + "]:\n"
      "    b = ezdxf.readfile(other)\n"
      "    for e in b.audit().errors: print('audit error', e.message)\n"
      "    for e, f in zip(a.modelspace(), b.modelspace()):\n"
      "        if not same(e, f): print('differs', e.dxftype(), e.dxf.all_existing_dxf_attribs(), f.dxf.all_existing_dxf_attribs())\n"
      "    if len(a.modelspace()) != len(b.modelspace()): print('model space differs')\n"
      "    for blk in a.blocks:\n"
      "        if blk.name[0] in '*$': continue\n"
      "        if not sameAll(list(blk), list(b.blocks[blk.name])): print('block differs', blk.name)\n"
      "        if blk.block.dxf.base_point != b.blocks[blk.name].block.dxf.base_point: print('base differs')\n"
      "    for l in a.layers:\n"
      "        m = b.layers.get(l.dxf.name)\n"
      "        if (l.dxf.color, l.dxf.linetype) != (m.dxf.color, m.dxf.linetype): print('layer differs', l.dxf.name)\n"
      "print('entities', len(a.modelspace()))\n";
  // A difference is printed and does not end the script, so callers have to check the text as well
  // as the status.
  return runPython(compare, status);
}

}  // namespace

// Writes the sample drawing, lets ezdxf load and audit it, and looks for the expected pieces in
// what the script prints. Each expectation shows the whole output when it fails.
TEST_F(IoTest, EzdxfReadsWhatWeWriteAndItsAuditFindsNothing)
{
  buildSampleDrawing();
  const std::string path = tempPath("for-ezdxf.dxf");
  // Nothing below makes sense without the file, so a failed write ends the test here.
  ASSERT_EQ(db->dxfOut(plat::fromUtf8(path).c_str()), Acad::eOk);
  int status = 0;
  // The mesh is picked as the first POLYLINE of the model space and the loop takes those after it,
  // so the script depends on the order in which the sample's entities are written.
  const std::string output = runPython(
      "import ezdxf\n"
      "doc = ezdxf.readfile('" + path + "')\n"
      "auditor = doc.audit()\n"
      "for e in auditor.errors: print('error', e.code, e.message)\n"
      "msp = doc.modelspace()\n"
      "print('layers', sorted(l.dxf.name for l in doc.layers))\n"
      "print('blocks', sorted(b.name for b in doc.blocks))\n"
      "print('modelspace', [e.dxftype() for e in msp])\n"
      "print('sample', doc.rootdict['KRV_SAMPLE'].dxftype())\n"
      "mesh = msp.query('POLYLINE')[0]\n"
      "print('mesh', mesh.get_mode(), [tuple(v.dxf.location) for v in mesh.vertices])\n"
      "for p in msp.query('POLYLINE')[1:]: print('polyline', p.get_mode(), p.is_closed, len(p.vertices))\n"
      "insert = msp.query('INSERT')[0]\n"
      "print('insert', insert.dxf.name, [(a.dxf.tag, a.dxf.text) for a in insert.attribs])\n",
      status);
  EXPECT_EQ(status, 0) << output;
  // Each audit finding is printed on a line that starts with this word, so its absence means the
  // audit reported nothing. No name in the sample may contain it, or the check would fail without
  // a finding.
  EXPECT_EQ(output.find("error"), std::string::npos) << output;
  EXPECT_NE(output.find("'Bewehrung'"), std::string::npos) << output;
  EXPECT_NE(output.find("'KRV_BLOCK'"), std::string::npos) << output;
  // This is the printed form of a Python list, so it fixes the order of the entities as well as
  // their types. Three entries read POLYLINE: the first is the mesh, the last two are the 2D and
  // the 3D polyline, told apart below by get_mode().
  EXPECT_NE(output.find("modelspace ['KRV_IOMARK', 'POLYLINE', 'TEXT', 'POINT', 'LINE', 'CIRCLE', 'ARC', 'LWPOLYLINE', 'MTEXT', "
                        "'INSERT', 'POLYLINE', 'POLYLINE']"), std::string::npos) << output;
  EXPECT_NE(output.find("sample KRV_IOSAMPLE"), std::string::npos) << output;
  // The attribute is found through its insert, which shows that it was written as part of the
  // reference and not as a loose entity.
  EXPECT_NE(output.find("insert KRV_BLOCK [('POS', 'Pos. 7')]"), std::string::npos) << output;
  // Both lines are matched as one string with the line break between them, so the closed polyline
  // with 3 vertices must come directly before the open one with 4.
  EXPECT_NE(output.find("polyline AcDb2dPolyline True 3\npolyline AcDb3dPolyline False 4"), std::string::npos) << output;
  // The 2 by 2 mesh lists its vertices with the second index running fastest: (0, 0), (0, 1), (1,
  // 0), (1, 1). Written in the other order, the two middle points would change places.
  EXPECT_NE(output.find("mesh AcDbPolygonMesh [(0.0, 0.0, 0.0), (0.0, 1.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 1.0)]"),
            std::string::npos)
      << output;
}

// Sends a drawing made by ezdxf through the database twice and compares both results with the
// original. The second pass reads our own output, so it catches a value that survives the first
// save but is not read back from it.
TEST_F(IoTest, DrawingOfEzdxfOpensAndSavesWithNothingLost)
{
  const std::string original = tempPath("ezdxf.dxf");
  const std::string saved = tempPath("saved.dxf");
  const std::string savedTwice = tempPath("saved-twice.dxf");
  int status = 0;
  // Backslashes are halved twice, by C++ and by Python: the four before P reach the MTEXT as one,
  // giving the paragraph break \P. The polyline format 'xyb' means x, y and bulge, so (5, 0, 0.5)
  // starts an arc segment while points without a third number start straight ones.
  std::string output = runPython(
      "import ezdxf\n"
      "doc = ezdxf.new('R2013')\n"
      "doc.layers.add('Walls', color=3, linetype='Continuous')\n"
      "doc.layers.add('Texts', color=5)\n"
      "blk = doc.blocks.new('DOOR', base_point=(1, 2))\n"
      "blk.add_line((0, 0), (1, 0), dxfattribs={'layer': 'Walls'})\n"
      "blk.add_circle((0.5, 0.5), 0.25)\n"
      "msp = doc.modelspace()\n"
      "msp.add_line((0, 0, 0), (10, 5, 0), dxfattribs={'layer': 'Walls', 'color': 1})\n"
      "msp.add_arc((5, 5), 2.5, 30, 120, dxfattribs={'layer': 'Walls'})\n"
      "msp.add_circle((3, 4), 1.25)\n"
      "msp.add_lwpolyline([(0, 0), (5, 0, 0.5), (5, 5), (0, 5)], format='xyb', close=True)\n"
      "msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])\n"
      "msp.add_text('Grundriss \\u00dc', dxfattribs={'layer': 'Texts', 'height': 0.5, 'insert': (1, 1)})\n"
      "msp.add_mtext('Zeile 1\\\\PZeile 2', dxfattribs={'layer': 'Texts', 'char_height': 0.35})\n"
      "ref = msp.add_blockref('DOOR', (20, 10), dxfattribs={'xscale': 2, 'rotation': 90})\n"
      "doc.saveas('" + original + "')\n",
      status);
  // A script that failed may have left no drawing to read, so its output is shown and the test
  // ends.
  ASSERT_EQ(status, 0) << output;

  // The argument false asks for a database without the default drawing content, as is needed when
  // a file is to be read into it.
  AcDbDatabase read(false);
  ASSERT_EQ(read.dxfIn(plat::fromUtf8(original).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  ASSERT_EQ(read.dxfOut(plat::fromUtf8(saved).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // A fresh database is used, so nothing held in memory from the first reading can make up for
  // something absent from the saved file.
  AcDbDatabase again(false);
  ASSERT_EQ(again.dxfIn(plat::fromUtf8(saved).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  ASSERT_EQ(again.dxfOut(plat::fromUtf8(savedTwice).c_str()), Acad::eOk);

  // Both copies are held against the original and not against each other, so a loss in the first
  // save cannot pass unseen by being repeated in the second.
  output = compareWithEzdxf(original, {saved, savedTwice}, status);
  EXPECT_EQ(status, 0) << output;
  // Differences are printed ahead of this line, so comparing the whole output also proves that
  // there were none. The 8 are line, arc, circle, lightweight polyline, 3D polyline, text, MTEXT
  // and insert.
  EXPECT_EQ(output, "entities 8\n");
}

// Reads two points from text that has nothing but an ENTITIES section, then checks that they
// landed in the model space with their layer, their class and handles of their own.
TEST_F(IoTest, AMinimalDxfOfEntitiesAloneGetsEverythingElseMade)
{
  // No header, no tables, no handles, no owners: what small programs write.
  const std::string text =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nPOINT\n100\nAcDbEntity\n8\nAchsen\n100\nAcDbPoint\n10\n1.0\n20\n2.0\n30\n0.0\n"
      "0\nPOINT\n100\nAcDbEntity\n8\nAchsen\n100\nAcDbPoint\n10\n3.0\n20\n4.0\n30\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  AcDbDatabase read(false);
  // The text is read from memory, so no file named minimal.dxf has to exist.
  ASSERT_EQ(plat::readDxf(&read, text, L"minimal.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  // The ids are taken out as a vector, so the block record can be closed before the entities are
  // opened one by one.
  const std::vector<AcDbObjectId> ids = ms->entityIds();
  ms->close();
  // The checks after the loop index the first two ids, so the test must stop here if there are
  // fewer.
  ASSERT_EQ(ids.size(), 2u);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
    ACHAR* layer = entity->layer();
    // No LAYER table defines this name; the entities alone mention it, and it must still come back
    // as their layer.
    EXPECT_EQ(std::wstring(layer), L"Achsen");
    // layer() hands out a string that the caller has to free.
    acutDelBuffer(layer);
    EXPECT_EQ(std::wstring(entity->isA()->name()), L"AcDbPoint");
    entity->close();
  }
  // Neither point brought a handle, so both were given one while reading, in the order of the
  // file.
  EXPECT_GT(ids[1].handle(), ids[0].handle());
  // The seed is the next handle to be given out. If it were not above the handles in use, a later
  // object could get one that is already taken.
  EXPECT_GT(read.handseed(), ids[1].handle());
}

// Repeats the comparison with ezdxf for three releases, with one save each. The script adds the
// entity types that release 12 does not have for the later two.
TEST_F(IoTest, DrawingsOfEzdxfOfEveryReleaseOpenWithNothingLost)
{
  // Release 12 has no subclass markers and no block records; splines leave
  // their tolerances out, may hold fit points alone, and file their
  // weights apart from their control points; a reference laid out as an
  // array has a marker of its own (it is kept as it is); spline edges of
  // hatches have fit data only from release 2010 on.
  for (const std::string release : {"R12", "R2000", "R2018"}) {
    // Names the release in failure messages, since the three rounds share the same lines.
    SCOPED_TRACE(release);
    const std::string original = tempPath("ezdxf-" + release + ".dxf");
    const std::string saved = tempPath("saved-" + release + ".dxf");
    int status = 0;
    // The version test compares strings: 'AC1009' is release 12, and the later codes, such as
    // 'AC1015' for release 2000, sort after it. The mesh vertex (i, j) gets the height i * j, so
    // (1, 2) lies at 2 and swapped rows and columns would show. In 'xyseb' the two numbers after x
    // and y are start and end width, then comes the bulge. The spline edge needs 8 knots for its 4
    // control points: 4 + degree 3 + 1.
    std::string output = runPython(
        "import ezdxf\n"
        "doc = ezdxf.new('" + release + "')\n"
        "doc.layers.add('Walls', color=3)\n"
        "blk = doc.blocks.new('TAG')\n"
        "blk.add_line((0, 0), (1, 0), dxfattribs={'layer': 'Walls'})\n"
        "blk.add_attdef('POS', (0, 1), dxfattribs={'height': 0.5})\n"
        "msp = doc.modelspace()\n"
        "msp.add_line((0, 0, 0), (10, 5, 0), dxfattribs={'layer': 'Walls', 'color': 1, 'thickness': 2})\n"
        "msp.add_circle((3, 4), 1.25, dxfattribs={'extrusion': (0, 0, -1)})\n"
        "msp.add_arc((5, 5), 2.5, 30, 120)\n"
        "msp.add_text('Achse A', dxfattribs={'height': 0.5, 'rotation': 30, 'insert': (1, 1)})\n"
        "msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], close=True)\n"
        "msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])\n"
        "ref = msp.add_blockref('TAG', (20, 10), dxfattribs={'xscale': 2, 'rotation': 90})\n"
        "ref.add_attrib('POS', 'Pos. 3', (20, 11))\n"
        "mesh = msp.add_polymesh((2, 3))\n"
        "for i in range(2):\n"
        "    for j in range(3): mesh.set_mesh_vertex((i, j), (i, j, i * j))\n"
        "msp.add_blockref('TAG', (1, 1), dxfattribs={'column_count': 2, 'row_count': 3, 'row_spacing': 2})\n"
        "if doc.dxfversion > 'AC1009':\n"
        "    msp.add_lwpolyline([(0, 0, 0.1, 0.2, 0), (5, 0, 0, 0, 0.5), (5, 5, 0, 0, 0)], format='xyseb', close=True)\n"
        "    msp.add_mtext('Zeile 1\\\\PZeile 2', dxfattribs={'char_height': 0.35, 'width': 10, 'rotation': 15})\n"
        "    msp.add_ellipse((0, 0), (2, 1, 0), 0.5, 0.1, 3.0)\n"
        "    msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4)])\n"
        "    msp.add_spline(fit_points=[(0, 0), (1, 2), (3, 1), (4, 4)])\n"
        "    msp.add_rational_spline([(0, 0), (1, 2), (3, 1), (4, 4)], [1, 2, 0.5, 1])\n"
        "    h = msp.add_hatch(color=2)\n"
        "    h.paths.add_polyline_path([(0, 0), (4, 0), (4, 3)], is_closed=True)\n"
        "    h = msp.add_hatch()\n"
        "    h.set_pattern_fill('ANSI31', scale=0.5)\n"
        "    e = h.paths.add_edge_path()\n"
        "    e.add_line((0, 0), (10, 0))\n"
        "    e.add_arc((10, 5), 5, -90, 90)\n"
        "    e.add_ellipse((5, 10), (5, 0), 0.5, 0, 180)\n"
        "    e.add_spline(control_points=[(0, 10), (0, 7), (0, 3), (0, 0)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1])\n"
        "doc.saveas('" + original + "')\n",
        status);
    ASSERT_EQ(status, 0) << output;

    AcDbDatabase read(false);
    ASSERT_EQ(read.dxfIn(plat::fromUtf8(original).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    ASSERT_EQ(read.dxfOut(plat::fromUtf8(saved).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    output = compareWithEzdxf(original, {saved}, status);
    EXPECT_EQ(status, 0) << output;
    // Nine entities are made for each release: line, circle, arc, text, two polylines, two
    // references and the mesh. The later releases add eight more: lightweight polyline, MTEXT,
    // ellipse, three splines and two hatches, which makes 17.
    EXPECT_EQ(output, release == "R12" ? "entities 9\n" : "entities 17\n");
  }
}

// A block reference laid out as an array is read as an array of inserts:
// its columns, rows and attributes stay with it through the audit and both
// formats.
TEST_F(IoTest, TheAttributesOfAReferenceKeptAsReadStayWithIt)
{
  const std::string original = tempPath("array.dxf");
  const std::string saved = tempPath("array-saved.dxf");
  const std::string again = tempPath("array-again.dxf");
  int status = 0;
  // The two counts and the two spacings all differ (2 and 3, 4.5 and 6), so columns taken for rows
  // would show in the final text.
  std::string output = runPython(
      "import ezdxf\n"
      "doc = ezdxf.new('R2013')\n"
      "blk = doc.blocks.new('TAG')\n"
      "blk.add_attdef('POS', (0, 1))\n"
      "ref = doc.modelspace().add_blockref('TAG', (1, 1), dxfattribs={'column_count': 2, 'row_count': 3,\n"
      "                                     'column_spacing': 4.5, 'row_spacing': 6})\n"
      "ref.add_attrib('POS', 'Pos. 3', (1, 2))\n"
      "doc.saveas('" + original + "')\n",
      status);
  ASSERT_EQ(status, 0) << output;
  AcDbDatabase read(false);
  ASSERT_EQ(read.dxfIn(plat::fromUtf8(original).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  AcDbAuditInfo fixing(true);
  // The audit runs between reading and writing, so anything it removed or changed in the reference
  // would show in both saved files.
  read.audit(&fixing);
  EXPECT_EQ(fixing.numErrors(), 0);
  ASSERT_EQ(read.dxfOut(plat::fromUtf8(saved).c_str()), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  // The binary format is tested in memory: the drawing goes into these bytes and is read back into
  // a second database, which then writes DXF so that ezdxf can look at the result.
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, bytes), Acad::eOk);
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"array.krvdwg"), Acad::eOk);
  // The database read from the binary form gets its own audit, as the reference and its attribute
  // had to be linked up again there.
  AcDbAuditInfo checking(false);
  fromBinary.audit(&checking);
  EXPECT_EQ(checking.numErrors(), 0);
  ASSERT_EQ(fromBinary.dxfOut(plat::fromUtf8(again).c_str()), Acad::eOk);
  output = runPython(
      "import ezdxf\n"
      "for name in ['" + saved + "', '" + again + "']:\n"
      "    doc = ezdxf.readfile(name)\n"
      "    for e in doc.audit().errors: print('audit error', e.message)\n"
      "    print([(e.dxftype(), e.dxf.column_count, e.dxf.row_count, e.dxf.column_spacing, e.dxf.row_spacing,\n"
      "            [a.dxf.text for a in e.attribs]) for e in doc.modelspace()])\n",
      status);
  EXPECT_EQ(status, 0) << output;
  // One line is expected per file. Each holds a list with a single tuple, so an array split up
  // into separate inserts would fail as well. The spacing given as 6 comes back as 6.0 because
  // ezdxf reads it as a float.
  EXPECT_EQ(output, "[('INSERT', 2, 3, 4.5, 6.0, ['Pos. 3'])]\n[('INSERT', 2, 3, 4.5, 6.0, ['Pos. 3'])]\n");
}

// Reads the same attribute definition in two layouts and expects the same result. The difficulty
// is group 73: in a text part it is the vertical mode, in the attribute definition part it is the
// field length.
TEST_F(IoTest, AFileWithoutVersionReadsRecordsWithAndWithoutSubclassMarkers)
{
  // No header: a record without markers is read as one of release 12, a
  // record with them as a later one; the block is made without its record.
  const std::string marked =
      "0\nATTDEF\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n1\n20\n2\n30\n0\n40\n0.5\n1\nX\n72\n1\n11\n1\n21\n2\n31\n0\n"
      "100\nAcDbText\n73\n2\n100\nAcDbAttributeDefinition\n3\nPosition\n2\nPOS\n70\n0\n73\n12\n74\n2\n";
  // Release 12 mixes the groups of text and attribute definition.
  const std::string unmarked =
      "0\nATTDEF\n8\n0\n10\n1\n20\n2\n30\n0\n40\n0.5\n1\nX\n3\nPosition\n2\nPOS\n70\n0\n73\n12\n72\n1\n74\n2\n"
      "11\n1\n21\n2\n31\n0\n";
  // With markers, 73 occurs twice: 2 under AcDbText and 12 under AcDbAttributeDefinition. Without
  // markers it occurs once, as 12, and must be taken as the field length, while 74 carries the
  // vertical mode.
  for (const auto& [what, record] : {std::pair{"with markers", marked}, std::pair{"without markers", unmarked}}) {
    SCOPED_TRACE(what);
    // The block consists of BLOCK and ENDBLK around the record, with no BLOCK_RECORD table in the
    // text. Flag 70 with the value 2 says that the block has attribute definitions.
    const std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nTAG\n70\n2\n10\n0\n20\n0\n30\n0\n3\nTAG\n" + record +
                             "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nEOF\n";
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"attdef.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(read.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(blocks->getAt(L"TAG", block, AcDb::kForRead), Acad::eOk);
    // The table is needed just to find the record; once that is open, the table can be closed.
    blocks->close();
    const std::vector<AcDbObjectId> ids = block->entityIds();
    block->close();
    ASSERT_EQ(ids.size(), 1u);
    AcDbAttributeDefinition* definition = nullptr;
    // Opening through a pointer of this type also checks the class: an object of another kind
    // gives an error instead of eOk.
    ASSERT_EQ(acdbOpenObject(definition, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(definition->tagConst(), L"POS");
    EXPECT_STREQ(definition->promptConst(), L"Position");
    // A reader that mixed up the two uses of group 73 would give 2 here, or 12 as the vertical
    // mode below.
    EXPECT_EQ(definition->fieldLength(), 12);
    EXPECT_EQ(definition->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(definition->verticalMode(), AcDb::kTextVertMid);
    // The point comes from groups 11, 21 and 31. It counts for this text because its horizontal
    // and vertical modes are not the default ones.
    EXPECT_EQ(definition->alignmentPoint(), AcGePoint3d(1, 2, 0));
    definition->close();
  }
}
