// Drawings with construction components saved and read back in both
// formats: every object with its plugin ids, and the audit's repair.
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CSlabObject.h"
#include "RoreraRiduTestSupport.h"

#include "db/dbaudit.h"
#include "db/dbobjiter.h"
#include "io/drawingfile.h"

#include <cstdint>

namespace {

class DrawingTest : public RoreraRiduTest {
protected:
  void fill()
  {
    auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {1000, 0}, {1000, 800}, {0, 800}}), 0.03, 0.25);
    slabId = addToModelSpace(slab);
    slab->addPlugin(L"carpet", std::make_unique<KRV_CSlabObjectPlugin>());
    slab->close();
    auto* hole = new KRV_CHoleObject(*rrtest::polyline({{100, 100}, {200, 100}, {200, 200}, {100, 200}}), 0.01);
    hole->activeLower(false);
    holeId = addToModelSpace(hole);
    hole->close();
    auto* modifier = new KRV_CEdgeModifier(*rrtest::polyline({{0, 0}, {1000, 0}}, false));
    modifierId = addToModelSpace(modifier);
    modifier->addPlugin(L"edge", std::make_unique<KRV_CEdgeModifierPlugin>());
    modifier->close();
  }
  AcDbObjectId slabId, holeId, modifierId;
};

// The handle of the plugin an owner names, after reading the drawing.
template <class Owner>
AcDbHandle pluginHandle(AcDbDatabase* database, const AcDbHandle& owner, const wchar_t* name)
{
  AcDbObjectId id;
  EXPECT_EQ(database->getAcDbObjectId(id, false, owner), Acad::eOk);
  Owner* object = nullptr;
  EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
  if (!object) return AcDbHandle();
  const AcDbObjectId plugin = object->getPlugin(name);
  object->close();
  return plugin.handle();
}

TEST_F(DrawingTest, ReadingADrawingKeepsEveryPluginId)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  fill();
  const AcDbHandle slab = slabId.handle(), modifier = modifierId.handle();
  AcDbObjectId carpet;
  {
    KRV_CSlabObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, slabId, AcDb::kForRead), Acad::eOk);
    carpet = opened->getPlugin(L"carpet");
    opened->close();
  }
  const AcDbHandle carpetHandle = carpet.handle();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);

  for (int format = 0; format < 2; ++format) {
    SCOPED_TRACE(format == 0 ? "DXF" : "binary");
    auto* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    ASSERT_EQ(format == 0 ? plat::readDxf(read, text, L"c.dxf") : plat::readBinaryDrawing(read, bytes, L"c.krvdwg"),
              Acad::eOk);
    EXPECT_EQ(pluginHandle<KRV_CSlabObject>(read, slab, L"carpet"), carpetHandle);
    EXPECT_FALSE(pluginHandle<KRV_CEdgeModifier>(read, modifier, L"edge").isNull());
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
  EXPECT_TRUE(rrtest::asserts().empty());
}

TEST_F(DrawingTest, TheAuditRepairsASpikedSlab)
{
  auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0, 0.2);
  const AcDbObjectId id = addToModelSpace(slab);
  slab->close();

  AcDbAuditInfo check(false), fix(true);
  KRV_CSlabObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
  // An outline as a drawing may hold it, with a needle at (20, 5).
  opened->KRV_CAreaObject::setPolyline(*rrtest::polyline({{0, 0}, {10, 0}, {10, 5}, {20, 5}, {12, 5}, {0, 10}}));
  EXPECT_EQ(opened->audit(&check), Acad::eOk);
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_EQ(opened->polyline().numVerts(), 6u);
  EXPECT_EQ(opened->audit(&fix), Acad::eOk);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_EQ(opened->polyline().numVerts(), 5u);
  EXPECT_TRUE(opened->checkPolyline(const_cast<AcDbPolyline*>(&opened->polyline())));
  opened->close();
}

// A fine sawtooth: every vertex turns back by less than a degree, the two
// ends of its closing segment too.
std::vector<AcGePoint2d> sawtooth(unsigned int n)
{
  std::vector<AcGePoint2d> points;
  for (unsigned int i = 0; i < n; ++i) points.emplace_back(i % 2 ? 1000.0 : 0.0, i * 0.001);
  return points;
}

// What one audit with fixes of a drawing read from `bytes` found and did;
// the drawing is saved again into `bytes`.
struct Audited {
  int found = 0;
  int fixed = 0;
  int notRepairable = 0;
  std::vector<std::wstring> lines;
  unsigned int vertices = 0;
};

Audited auditAndSave(std::vector<std::uint8_t>& bytes, const AcDbHandle& slab, AcDbDatabase* home)
{
  Audited audited;
  auto* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(read);
  EXPECT_EQ(plat::readBinaryDrawing(read, bytes, L"s.krvdwg"), Acad::eOk);
  plat::messageSink().clear();
  AcDbAuditInfo fix(true);
  EXPECT_EQ(read->audit(&fix), Acad::eOk);
  audited.found = fix.numErrors();
  audited.fixed = fix.numFixes();
  audited.notRepairable = fix.numNotRepairable();
  for (const plat::Message& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::CommandLine) audited.lines.push_back(m.text);
  AcDbObjectId id;
  KRV_CSlabObject* opened = nullptr;
  if (read->getAcDbObjectId(id, false, slab) == Acad::eOk && acdbOpenObject(opened, id, AcDb::kForRead) == Acad::eOk) {
    audited.vertices = opened->polyline().numVerts();
    opened->close();
  }
  bytes.clear();
  EXPECT_EQ(plat::writeBinaryDrawing(read, bytes), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(home);
  plat::fireDatabaseToBeDestroyed(read);
  delete read;
  return audited;
}

TEST_F(DrawingTest, TheAuditRemovesOnlyWhatTurnsBackOrLeavesTheOutlineAndSettlesAtOnce)
{
  struct Case {
    const char* name;
    std::vector<AcGePoint2d> outline;
    unsigned int left;  // vertices after the first audit
    bool fixed;
  };
  const double a05 = 0.5 * 3.141592653589793 / 180.0;
  const Case cases[] = {
      {"fine sawtooth", sawtooth(10000), 10000, false},
      {"needle", {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {12, 5}, {0, 10}}, 5, true},
      {"needle of two steps", {{0, 0}, {10, 0}, {10, 5}, {15, 5}, {20, 5}, {12, 5}, {0, 10}}, 5, true},
      {"vertex far out", {{0, 0}, {10, 0}, {10, 10}, {1e17, 1e17}, {0, 10}}, 4, true},
      // Its neighbours turn back towards it too: removing them all leaves
      // a line.
      {"vertex far out between two", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {1e17, 5}}, 5, false},
      // Far out, the square's corners are one point.
      {"square far out", {{1e17, 1e17}, {1e17 + 1, 1e17}, {1e17 + 1, 1e17 + 1}, {1e17, 1e17 + 1}}, 4, false},
      {"sliver of half a degree", {{0, 0}, {10, 0}, {10 * std::cos(a05), 10 * std::sin(a05)}}, 3, false},
      {"collinear triangle", {{0, 0}, {5, 0}, {10, 0}}, 3, false},
      {"two vertices", {{0, 0}, {10, 0}}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* slab = new KRV_CSlabObject(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.03, 0.2);
    const AcDbObjectId id = addToModelSpace(slab);
    AcDbPolyline outline;
    for (const AcGePoint2d& p : c.outline) outline.addVertexAt(outline.numVerts(), p);
    outline.setClosed(true);
    // An outline as a drawing may hold it.
    slab->KRV_CAreaObject::setPolyline(outline);
    slab->close();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);

    const Audited first = auditAndSave(bytes, id.handle(), db);
    EXPECT_EQ(first.found, 1);
    EXPECT_EQ(first.fixed, c.fixed ? 1 : 0);
    // What is kept is the one defect of its kind no audit repairs.
    EXPECT_EQ(first.notRepairable, c.fixed ? 0 : 1);
    EXPECT_EQ(first.vertices, c.left);
    // One line naming the slab, nothing else (no vertices printed).
    EXPECT_EQ(first.lines.size(), 1u);
    if (!first.lines.empty()) {
      EXPECT_NE(first.lines[0].find(L"KRV_CSlabObject("), std::wstring::npos) << first.lines[0];
    }

    // Read again, it is as the first audit left it.
    const Audited second = auditAndSave(bytes, id.handle(), db);
    EXPECT_EQ(second.found, c.fixed ? 0 : 1);
    EXPECT_EQ(second.fixed, 0);
    EXPECT_EQ(second.notRepairable, c.fixed ? 0 : 1);
    EXPECT_EQ(second.vertices, c.left);
    EXPECT_EQ(second.lines.size(), c.fixed ? 0u : 1u);

    AcDbEntity* erased = nullptr;
    ASSERT_EQ(acdbOpenObject(erased, id, AcDb::kForWrite), Acad::eOk);
    erased->erase();
    erased->close();
  }
  EXPECT_TRUE(rrtest::asserts().empty());
}

}  // namespace
