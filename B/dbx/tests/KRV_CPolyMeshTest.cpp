/*
 * Checks polygonal mesh outline records: their defaults, their holes, how they are written to and
 * read from DWG and DXF, and their self-check. Most records are not filled through setters but
 * read from a small DWG stream that makeRecord lays out, so nearly every test also depends on the
 * DWG reader. Holes are polylines built locally and compared vertex by vertex after reading. The
 * self-check tests collect assertion texts in a shared vector through a registered handler, and
 * reach the raster value, which no test reads directly, by way of the check.
 */
#include "KRV_CPolyMesh.h"

#include "KRV_CPolyMeshTestSupport.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gepnt3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_asserts;
void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  g_asserts.push_back(std::string(context.getExpression().begin(), context.getExpression().end()));
}

// Builds a square with one bulged side, so a lost bulge shows up after reading. At most four
// vertices can be asked for, the number of corners in the table; 0 gives a polyline without
// points.
std::unique_ptr<AcDbPolyline> polygon(double size, bool closed = true, int vertices = 4)
{
  auto pline = std::make_unique<AcDbPolyline>();
  const AcGePoint2d corners[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
  for (int i = 0; i < vertices; ++i) pline->addVertexAt(i, corners[i], i == 1 ? 0.5 : 0.0);
  pline->setClosed(closed);
  return pline;
}

using polymeshtest::makeRecord;
using polymeshtest::Values;

void expectSameHole(const AcDbPolyline& read, const AcDbPolyline& written, const std::string& where)
{
  // A fatal assertion leaves only this helper, but that is enough to keep the loop below from
  // asking for vertices the read polyline does not have.
  ASSERT_EQ(read.numVerts(), written.numVerts()) << where;
  EXPECT_EQ(read.isClosed(), written.isClosed()) << where;
  // A hole belongs to its record and is not an object in a database, so it has no id of its own.
  EXPECT_EQ(read.objectId(), AcDbObjectId::kNull) << where;
  for (unsigned i = 0; i < written.numVerts(); ++i) {
    AcGePoint2d p, q;
    double b = 0.0, c = 0.0;
    read.getPointAt(i, p);
    written.getPointAt(i, q);
    read.getBulgeAt(i, b);
    written.getBulgeAt(i, c);
    EXPECT_EQ(p, q) << where << i;
    EXPECT_EQ(b, c) << where << i;
  }
}

// The raster is not compared here; the tests judge it through the self-check.
void expectValues(const KRV_CPolyMesh& record, const Values& v, const std::string& where)
{
  EXPECT_EQ(record.getDrawExcess(), v.drawExcess) << where;
  EXPECT_EQ(record.getMinimalSize(), v.minimalSize) << where;
}

}  // namespace

TEST(PolyMesh, DefaultsAndHoleAccess)
{
  KRV_CPolyMesh record;
  EXPECT_EQ(record.getDrawExcess(), 1);
  EXPECT_EQ(record.getNrOfHoles(), 0);
  EXPECT_EQ(record.getMinimalSize(), AcGePoint2d(-1.0, -1.0));
  // Access is range-checked: with no holes even index 0 throws, and with one hole both 1 and -1
  // do.
  EXPECT_THROW(record.getaHole(0), std::out_of_range);

  const auto hole = polygon(10.0);
  makeRecord(record, {hole.get()});
  ASSERT_EQ(record.getNrOfHoles(), 1);
  expectSameHole(record.getaHole(0), *hole, "hole");
  EXPECT_THROW(record.getaHole(1), std::out_of_range);
  EXPECT_THROW(record.getaHole(-1), std::out_of_range);
}

TEST(PolyMesh, RoundTripsWithItsHolesThroughDwgAndDxf)
{
  const auto a = polygon(10.0);
  const auto b = polygon(4.0);
  KRV_CPolyMesh record;
  makeRecord(record, {a.get(), b.get()});

  // The kind of filer matters: a file filer carries the holes, while the id translation filer used
  // further down does not.
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(record.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(record.dxfOutFields(&dxf), Acad::eOk);
  // Group codes in order: the draw-excess flag, the minimal size, the raster, a one-byte chunk, a
  // fixed number and the hole count, followed by the holes. In the DWG layout the count and the
  // holes come directly after the flag instead.
  const std::vector<int> head = {290, 10, 70, 310, 90, 90};
  ASSERT_GT(dxf.items().size(), head.size());
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(dxf.items()[i].code, head[i]) << i;
  EXPECT_EQ(dxf.items()[1].value.coords[0], 2.5);
  EXPECT_EQ(dxf.items()[1].value.coords[1], 3.0);
  // The minimal size is a 2D point written as a 3D group, so its third coordinate is zero.
  EXPECT_EQ(dxf.items()[1].value.coords[2], 0.0);
  EXPECT_EQ(dxf.items()[4].value.integer, 12345663);
  EXPECT_EQ(dxf.items()[5].value.integer, 2);

  // Pass 0 reads the DWG form, pass 1 the DXF form, and both must give the same record.
  for (int form = 0; form < 2; ++form) {
    dwg.rewind();
    dxf.rewindFiler();
    KRV_CPolyMesh read;
    makeRecord(read, {b.get()});  // holes held before are replaced
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk) << form;
    expectValues(read, Values(), std::to_string(form));
    ASSERT_EQ(read.getNrOfHoles(), 2) << form;
    expectSameHole(read.getaHole(0), *a, std::to_string(form));
    expectSameHole(read.getaHole(1), *b, std::to_string(form));
    // The raster came back too: a raster of 2 passes the check.
    g_asserts.clear();
    // This test has no fixture to do it, so the handler is registered just around the check and
    // removed again.
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
    read.check();
    krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
    EXPECT_TRUE(g_asserts.empty()) << form;
  }
  // The DXF reader must have used up every group, including those of the last hole.
  EXPECT_TRUE(dxf.atEOF());
}

// A hole read from DXF has no owner, as one read from the binary record:
// the owner its embedded record names is not kept.
TEST(PolyMesh, AHoleKeepsNoOwnerItsDxfRecordNames)
{
  AcDbDatabase db;
  const auto hole = polygon(10.0);
  KRV_CPolyMesh record;
  makeRecord(record, {hole.get()});
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(record.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // None of the record's own leading groups has code 330, so the first one found belongs to the
  // embedded hole.
  auto owner = std::find_if(items.begin(), items.end(), [](const plat::DxfItem& i) { return i.code == 330; });
  ASSERT_NE(owner, items.end());
  // A real, non-null id is put in. Otherwise a null owner after reading would not prove that the
  // reader dropped it.
  owner->value.id = db.blockTableId();
  dxf.setItems(items);
  KRV_CPolyMesh fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf, 1200), Acad::eOk);
  ASSERT_EQ(fromDxf.getNrOfHoles(), 1);
  EXPECT_TRUE(fromDxf.getaHole(0).ownerId().isNull());

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(fromDxf.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CPolyMesh fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg, 1200), Acad::eOk);
  ASSERT_EQ(fromDwg.getNrOfHoles(), 1);
  EXPECT_EQ(fromDwg.getaHole(0).ownerId(), fromDxf.getaHole(0).ownerId());
}

TEST(PolyMesh, IdTranslationFilesNoHolesAndKeepsThoseThereAre)
{
  const auto a = polygon(10.0);
  const auto b = polygon(4.0);
  KRV_CPolyMesh record;
  makeRecord(record, {a.get()});
  plat::MemoryDwgFiler xlate(AcDb::kIdXlateFiler);
  ASSERT_EQ(record.dwgOutFields(&xlate), Acad::eOk);
  xlate.rewind();

  // The target holds two holes and other values, the stream one record written from a single hole.
  // Afterwards the values come from the stream while both old holes are still there, in their old
  // order.
  KRV_CPolyMesh read;
  Values other;
  other.drawExcess = 1;
  other.minimalSize.set(-1.0, 7.0);
  makeRecord(read, {b.get(), a.get()}, other);
  ASSERT_EQ(read.dwgInFields(&xlate, 1200), Acad::eOk);
  expectValues(read, Values(), "xlate");
  ASSERT_EQ(read.getNrOfHoles(), 2);
  expectSameHole(read.getaHole(0), *b, "kept");
  Adesk::Int32 next = 0;
  // Nothing may be left over. If the writer filed a field that the reader skips, this read would
  // succeed.
  EXPECT_NE(xlate.readInt32(&next), Acad::eOk);  // the record was read whole
}

TEST(PolyMesh, OlderOwnersCarryTheHoleCountAfterTheFirstDxfGroup)
{
  plat::MemoryDxfFiler dxf;
  dxf.writeBoolean(AcDb::kDxfBool, 0);
  // The hole count stands second here, not last as in the newer layout.
  dxf.writeInt32(AcDb::kDxfInt32, 0);
  dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(0.5, 1.5, 0.0));
  dxf.writeInt16(AcDb::kDxfInt16, 3);
  unsigned char byte = 0;
  dxf.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, reinterpret_cast<char*>(&byte)});
  dxf.writeInt32(AcDb::kDxfInt32, 12345663);
  dxf.writeString(AcDb::kDxfText, L"next");  // the owner's next group
  dxf.rewindFiler();

  const auto a = polygon(10.0);
  KRV_CPolyMesh read;
  makeRecord(read, {a.get()});
  // The version passed in selects the layout. With 899 the reader expects the count early, with
  // the 1200 of the other tests at the end.
  ASSERT_EQ(read.dxfInFields(&dxf, 899), Acad::eOk);
  EXPECT_EQ(read.getDrawExcess(), 0);
  // The record held one hole before, so a count of zero clears the old holes rather than leaving
  // them.
  EXPECT_EQ(read.getNrOfHoles(), 0);
  EXPECT_EQ(read.getMinimalSize(), AcGePoint2d(0.5, 1.5));
  resbuf rb{};
  // The owner goes on reading from the same filer, so the record must stop right before the
  // owner's group and not swallow it.
  ASSERT_EQ(dxf.readResBuf(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, AcDb::kDxfText);
}

// A count beyond what the record holds ends at the first hole that cannot
// be read, and the owner learns of it from the filer.
TEST(PolyMesh, HolesThatCannotBeReadFailTheRecord)
{
  const auto a = polygon(10.0);
  {
    plat::MemoryDwgFiler dwg;
    dwg.writeBoolean(1);
    // The count promises far more holes than the single one that follows. The first is read and
    // kept, the second fails, and the failure reaches the caller.
    dwg.writeInt32(0x7fffffff);
    a->dwgOutFields(&dwg);
    dwg.rewind();
    KRV_CPolyMesh read;
    EXPECT_NE(read.dwgInFields(&dwg, 1200), Acad::eOk);
    EXPECT_EQ(read.getNrOfHoles(), 1);
  }
  {
    // A hole of a polyline record newer than the host's: the polyline
    // refuses it without failing the filer itself.
    plat::MemoryDwgFiler dwg;
    dwg.writeBoolean(1);
    dwg.writeInt32(2);
    // Naming the base class bypasses the virtual call, so only the curve part is written. The
    // number after it is then read where the polyline expects its own version.
    a->AcDbCurve::dwgOutFields(&dwg);
    dwg.writeInt16(2);
    dwg.rewind();
    KRV_CPolyMesh read;
    EXPECT_NE(read.dwgInFields(&dwg, 1200), Acad::eOk);
    EXPECT_EQ(read.getNrOfHoles(), 0);
  }
  {
    KRV_CPolyMesh record;
    makeRecord(record, {a.get()});
    plat::MemoryDxfFiler dxf;
    record.dxfOutFields(&dxf);
    std::vector<plat::DxfItem> items = dxf.items();
    // Item 5 is the hole count, by the group order checked in the round trip test. Only one hole
    // follows it.
    items[5].value.integer = 1000000;
    dxf.setItems(items);
    KRV_CPolyMesh read;
    EXPECT_NE(read.dxfInFields(&dxf, 1200), Acad::eOk);
    EXPECT_EQ(read.getNrOfHoles(), 1);
  }
  {
    // A negative count is no hole at all.
    plat::MemoryDwgFiler negative;
    negative.writeBoolean(0);
    negative.writeInt32(-5);
    negative.writePoint2d(AcGePoint2d(1, 1));
    negative.writeInt16(0);
    unsigned char byte = 0;
    negative.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
    negative.writeInt32(12345663);
    negative.rewind();
    KRV_CPolyMesh read;
    EXPECT_EQ(read.dwgInFields(&negative, 1200), Acad::eOk);
    EXPECT_EQ(read.getNrOfHoles(), 0);
    // Getting (1, 1) shows that the reader went straight on to the minimal size after the negative
    // count.
    EXPECT_EQ(read.getMinimalSize(), AcGePoint2d(1, 1));
  }
}

class PolyMeshCheck : public ::testing::Test {
protected:
  void SetUp() override
  {
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
    g_asserts.clear();
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
    DebugCheckActive = 1;
  }
};

TEST_F(PolyMeshCheck, EachBrokenRuleRaisesItsAssertionInOrder)
{
  const auto closed = polygon(10.0);
  const auto open = polygon(10.0, false);
  const auto empty = polygon(10.0, true, 0);
  KRV_CPolyMesh fine;
  // A default record passes: its minimal size of -1 in both directions is an accepted special
  // value, and having no holes is fine.
  fine.check();
  makeRecord(fine, {closed.get()});
  fine.check();
  EXPECT_TRUE(g_asserts.empty());

  Values halfNegative;
  // -0.5 is neither zero or more nor equal to -1, while 2.0 is valid, so just the X rule reports.
  halfNegative.minimalSize.set(-0.5, 2.0);
  KRV_CPolyMesh record;
  makeRecord(record, {}, halfNegative);
  record.check();
  EXPECT_EQ(g_asserts, std::vector<std::string>{"m_MinimalSize[X] >= 0. || EQUAL ( m_MinimalSize[X],-1., GL_EPS )"});

  g_asserts.clear();
  Values bad;
  bad.drawExcess = 2;
  bad.minimalSize.set(0.0, -3.0);
  bad.raster = 4;
  // Three bad values and two bad holes give five assertions: the flag, Y and the raster, then the
  // open hole and the one without vertices. The X value of 0.0 and the closed hole between them
  // add nothing.
  makeRecord(record, {open.get(), closed.get(), empty.get()}, bad);
  record.check();
  const std::vector<std::string> expected = {
      "m_DrawExcess == Adesk::kTrue || m_DrawExcess == Adesk::kFalse",
      "m_MinimalSize[Y] >= 0. || EQUAL ( m_MinimalSize[Y],-1., GL_EPS )",
      "m_MinSizeRaster == KRV_CNBEnums::kAnySize || m_MinSizeRaster == KRV_CNBEnums::kLOnlyHalf || "
      "m_MinSizeRaster == KRV_CNBEnums::kLOnlyThird || m_MinSizeRaster == KRV_CNBEnums::kOnlyQuarter",
      "pPoly && pPoly->isClosed()",
      "pPoly && pPoly->numVerts() >= 1",
  };
  EXPECT_EQ(g_asserts, expected);

  // The module's check switch does not stop it; an undo or redo does.
  g_asserts.clear();
  DebugCheckActive = 0;
  record.check();
  EXPECT_EQ(g_asserts, expected);
  g_asserts.clear();
  DebugCheckActive = 1;
  // The undo flag is set and cleared while a temporary database is the working one. The former
  // database must be put back before the temporary one is destroyed at the end of the scope.
  AcDbDatabase* const working = acdbHostApplicationServices()->workingDatabase();
  AcDbDatabase db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  record.check();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(working);
  EXPECT_TRUE(g_asserts.empty());
}

namespace {
// Points to a local record of the test below, so it is set just for one check and cleared before
// that record goes away.
KRV_CPolyMesh* g_inner = nullptr;
void checkInnerToo(const krv::smartassert::SmartAssertContext& context)
{
  recordAssert(context);
  // Runs while the outer record's check is still under way, which is how the test provokes
  // nesting.
  if (g_inner) g_inner->check();
}
void throwOnAssert(const krv::smartassert::SmartAssertContext&) { throw std::runtime_error("stop"); }
}  // namespace

// Only one outline record is checked at a time, and a check left by an
// exception lets the next one run.
TEST_F(PolyMeshCheck, ChecksDoNotNest)
{
  Values bad;
  bad.drawExcess = 3;
  KRV_CPolyMesh outer, inner;
  makeRecord(outer, {}, bad);
  makeRecord(inner, {}, bad);
  // The nesting handler calls recordAssert itself. With both registered, each assertion would be
  // recorded twice.
  krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
  krv::smartassert::SmartAssert::regHandlerFn(checkInnerToo);
  g_inner = &inner;
  outer.check();
  g_inner = nullptr;
  krv::smartassert::SmartAssert::unregHandlerFn(checkInnerToo);
  // Both records break the flag rule, so a nested check would add a second entry. A single one
  // shows that the inner check returned without testing anything.
  EXPECT_EQ(g_asserts.size(), 1u);

  krv::smartassert::SmartAssert::regHandlerFn(throwOnAssert);
  // The exception passes through the running check, which has to give up its "check in progress"
  // state on the way out.
  EXPECT_THROW(outer.check(), std::runtime_error);
  krv::smartassert::SmartAssert::unregHandlerFn(throwOnAssert);
  // Registered again for the last step, and so that the fixture's TearDown finds the handler it
  // removes.
  krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
  g_asserts.clear();
  inner.check();
  // No entry at all would mean that the interrupted check still blocked later ones.
  EXPECT_EQ(g_asserts.size(), 1u);
}
