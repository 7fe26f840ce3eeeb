// The structural area's DWG record: a fresh area's fields, the versions the
// reader takes (with their conversions) and refuses, mesh, NURBS and
// sub-division data, the checks of counts and statuses, and a drawing file.
#include "AreaTestSupport.h"

#include "krvrxuti_dbx.h"

#include "db/dbsubdmesh.h"
#include "filer/gedwgio.h"
#include "ge/ge.h"
#include "rx/acutmem.h"

#include <boost/filesystem.hpp>
#include <boost/optional.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace areatest;
using krv::be::KRV_BESegmentedCurve;

namespace {

// The area record as a drawing file of some version holds it.
struct Record {
  Adesk::Int32 version = KRV_BEArea::kVersion;
  // Filed from version 6 on; for earlier versions the value set here never reaches the record.
  AcGeVector3d x = AcGeVector3d::kXAxis;
  AcGeVector3d z = AcGeVector3d::kZAxis;
  std::vector<AcDbObjectId> loads;      // version 2 and 3
  std::vector<AcDbObjectId> edgeLines;  // version 3
  Adesk::UInt32 rows = 0, columns = 0;
  std::vector<AcGePoint3d> points;
  boost::optional<Adesk::UInt32> count;  // the points' count unless given
  AcDbObjectId external;                 // kind 5
  Adesk::Int32 magic = KRV_BEArea::kMagic;
};

// The count comes first, then the ids as hard pointers. Null ids are written and counted like the
// others, so a test can check how the reader treats them.
void writeIds(plat::MemoryDwgFiler& filer, const std::vector<AcDbObjectId>& ids)
{
  filer.writeUInt32(static_cast<Adesk::UInt32>(ids.size()));
  for (const AcDbObjectId& id : ids)
    filer.writeHardPointerId(id);
}

// outline: the chain filed first; element: whose element block is filed.
void writeRecord(plat::MemoryDwgFiler& filer, const krv::geom::KRV_SegmentedCurve& outline, const KRV_BEArea& element,
                 const Record& r)
{
  // The fields follow in the order the reader takes them, and the version decides which exist. A
  // failed assertion in here leaves only this helper, so the calling test goes on with an
  // unfinished record.
  curvetest::writeStructuralCurvePart(filer, outline, KRV_BESegmentedCurve::kVersion, KRV_BESegmentedCurve::kMagic);
  filer.writeInt32(r.version);
  ASSERT_EQ(element.ElementBase::dwgOutFields(filer), Acad::eOk);
  // The flag saying that the area's geometry is valid.
  filer.writeBool(true);
  if (r.version >= 6)
    filer.writeVector3d(r.x);
  filer.writeVector3d(r.z);
  // Version 2 has the list of loads alone and version 3 has loads and edge lines. From version 4
  // on neither list is filed.
  if (r.version == 2)
    writeIds(filer, r.loads);
  if (r.version == 3) {
    writeIds(filer, r.loads);
    writeIds(filer, r.edgeLines);
  }
  if (r.version >= 5) {
    // The mesh type, followed by the mesh size. These fields are filed for every kind of surface,
    // not only for meshes.
    filer.writeUInt32(0);
    filer.writeUInt32(r.rows);
    filer.writeUInt32(r.columns);
    // A count given by the test may contradict the points that follow; this is how a damaged
    // record is made.
    filer.writeUInt32(r.count ? *r.count : static_cast<Adesk::UInt32>(r.points.size()));
    for (const AcGePoint3d& p : r.points)
      filer.writePoint3d(p);
  }
  // The kind is no field of its own here. It travels in the element block, so it is taken from the
  // same element that was filed above.
  const auto kind = element.getSurfaceType();
  // False says that no surface follows. Records before version 7 lack the flag altogether.
  if (kind == KRV_BEArea::ST_LOOP_ON_NURB_SURFACE && r.version >= 7)
    filer.writeBool(false);
  if (kind == KRV_BEArea::ST_EXTERNAL_SURFACE)
    filer.writeSoftPointerId(r.external);
  // False again, this time for the sub-division mesh, a field that begins with version 8.
  if (r.version >= 8)
    filer.writeBool(false);
  const char reserved = 0;
  // The chunk type wants a pointer to writable memory, hence the cast; the byte is only read while
  // writing.
  filer.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
  filer.writeInt32(r.magic);
  // Back to the start, so the caller can read the record at once.
  filer.rewind();
}

// A null plugin and one of another type both give an empty list. A test that expects an empty
// plugin therefore has to check first that the plugin exists.
std::vector<AcDbObjectId> idsOf(const krv::elem::ElementBase::IPlugin* plugin)
{
  std::vector<AcDbObjectId> ids;
  if (const auto* connected = dynamic_cast<const Plugin_ConnectedElements*>(plugin))
    ids.assign(connected->begin(), connected->end());
  return ids;
}

bool sameVector(const AcGeVector3d& a, const AcGeVector3d& b)
{
  // Compared within the library's tolerance, because the axes are computed from tangents and cross
  // products and need not match to the last bit.
  return a.isEqualTo(b);
}

AcGeKnotVector knots(std::initializer_list<double> k)
{
  AcGeDoubleArray a;
  for (double v : k)
    a.append(v);
  return AcGeKnotVector(a);
}

// Throws at the first Bool it is asked to write or read.
class ThrowingFiler : public plat::MemoryDwgFiler {
public:
  using plat::MemoryDwgFiler::MemoryDwgFiler;
  // Writing throws a standard exception and reading a plain int, so a handler for standard
  // exceptions alone would let the second one through.
  Acad::ErrorStatus writeBool(bool) override { throw std::runtime_error("full"); }
  Acad::ErrorStatus readBool(bool*) override { throw 7; }
};

class AreaRecordTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    curvetest::startModule();
    edgeProps = std::make_unique<StandInRegistration>(kEdgePropsId, &ConnectedStandIn<kEdgePropsId>::create);
    loads = std::make_unique<StandInRegistration>(kLoadsId, &ConnectedStandIn<kLoadsId>::create);
  }
  static void TearDownTestSuite()
  {
    // The registrations end with the suite instead of lasting until the program's static objects
    // are destroyed.
    edgeProps.reset();
    loads.reset();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // Left-over messages would otherwise be counted by notices().
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }
  static std::size_t notices()
  {
    std::size_t n = 0;
    // Only message boxes and dialogs count; text printed on the command line does not.
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::MessageBox || m.kind == plat::MessageKind::Dialog) ++n;
    return n;
  }

  static std::unique_ptr<StandInRegistration> edgeProps;
  static std::unique_ptr<StandInRegistration> loads;
};

std::unique_ptr<StandInRegistration> AreaRecordTest::edgeProps;
std::unique_ptr<StandInRegistration> AreaRecordTest::loads;

}  // namespace

TEST_F(AreaRecordTest, AFreshAreaWritesItsFieldsInOrderAndReadsBackAsFresh)
{
  KRV_BEArea area;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(area.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();

  // An area's record begins with that of its outline, so the outline class can read its own part
  // and leave the filer at the area's version.
  KRV_BESegmentedCurve outline;
  ASSERT_EQ(outline.dwgInFields(&filer), Acad::eOk);
  Adesk::Int32 version = 0, magic = 0;
  ASSERT_EQ(filer.readInt32(&version), Acad::eOk);
  // This area only consumes the element block, to bring the filer to the fields behind it.
  KRV_BEArea scratch;
  ASSERT_EQ(scratch.ElementBase::dwgInFields(filer), Acad::eOk);
  // The flags and numbers start with values other than the expected ones, so a read that leaves
  // them untouched is noticed.
  bool valid = true, meshPresent = true;
  AcGeVector3d x, z;
  Adesk::UInt32 meshType = 9, rows = 9, columns = 9, count = 9;
  ads_binary reserved{0, nullptr};
  filer.readBool(&valid);
  filer.readVector3d(&x);
  filer.readVector3d(&z);
  filer.readUInt32(&meshType);
  filer.readUInt32(&rows);
  filer.readUInt32(&columns);
  filer.readUInt32(&count);
  filer.readBool(&meshPresent);
  filer.readBChunk(&reserved);
  filer.readInt32(&magic);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  // Nothing may follow the marker.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  EXPECT_EQ(version, 8);
  EXPECT_FALSE(valid);
  EXPECT_EQ(x, AcGeVector3d::kXAxis);
  EXPECT_EQ(z, AcGeVector3d::kZAxis);
  EXPECT_EQ(meshType + rows + columns + count, 0u);
  EXPECT_FALSE(meshPresent);
  EXPECT_EQ(reserved.clen, 1);
  // The marker's top bit is set, so as a signed number it is negative; the cast makes the
  // comparison one of bit patterns.
  EXPECT_EQ(static_cast<std::uint32_t>(magic), 0xAFFE6325u);
  // The filer allocated the chunk's buffer while reading, and the caller has to free it.
  acdbFree(reserved.buf);

  // The same record now goes through the area's own reader.
  filer.rewind();
  KRV_BEArea back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.getXform(), AcGeMatrix3d::kIdentity);
  EXPECT_EQ(back.getSurfaceType(), KRV_BEArea::ST_PLANAR);
  EXPECT_EQ(back.getSurfaceMeshM() + back.getSurfaceMeshN(), 0u);
  EXPECT_TRUE(back.getSurfaceMeshPoints().isEmpty());
  EXPECT_FALSE(back.hasNurbSurface());
  EXPECT_EQ(back.getZendrix(), nullptr);
  EXPECT_FALSE(back.isGeometryValid());
  // An area read without an edge-properties plugin gains an empty one.
  const auto* props = back.getFirstPlugin(kEdgePropsId);
  // Checked before the ids, as idsOf would also give an empty list for a missing plugin.
  ASSERT_NE(props, nullptr);
  EXPECT_TRUE(idsOf(props).empty());
  EXPECT_EQ(notices(), 0u);
}

// A new area holds the edge-properties plugin a read one always gains, so
// its record comes back the same when written again.
TEST_F(AreaRecordTest, AFreshAreaReadBackWritesTheSameRecord)
{
  KRV_BEArea area;
  square(area, 10);
  EXPECT_NE(area.getFirstPlugin(kEdgePropsId), nullptr);
  plat::MemoryDwgFiler first(AcDb::kFileFiler, db);
  ASSERT_EQ(area.dwgOutFields(&first), Acad::eOk);
  first.rewind();
  KRV_BEArea back;
  ASSERT_EQ(back.dwgInFields(&first), Acad::eOk);
  plat::MemoryDwgFiler second(AcDb::kFileFiler, db);
  ASSERT_EQ(back.dwgOutFields(&second), Acad::eOk);
  EXPECT_EQ(second.stream().bytes(), first.stream().bytes());
}

TEST_F(AreaRecordTest, ANewerRecordIsRefusedAfterTheNoticeBeforeItsElementPart)
{
  KRV_BEArea element;
  // A trace for the check below: the kind lies in the element block, so a reader that went that
  // far would have made the area a mesh.
  element.setSurfaceType(KRV_BEArea::ST_POLYMESH);
  krv::geom::KRV_SegmentedCurve outline;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  Record r;
  // One above the newest version the reader takes.
  r.version = 9;
  writeRecord(filer, outline, element, r);
  KRV_BEArea area;
  // The pointer is kept to show that the refused read neither replaced nor removed the plugin the
  // area already had.
  const auto* ownProps = area.getFirstPlugin(kEdgePropsId);
  // This status tells the host to keep the record as a proxy, so the data of a newer version
  // survives in the drawing.
  EXPECT_EQ(area.dwgInFields(&filer), Acad::eMakeMeProxy);
  EXPECT_EQ(notices(), 1u);
  EXPECT_EQ(area.getSurfaceType(), KRV_BEArea::ST_PLANAR);
  EXPECT_EQ(area.getFirstPlugin(kEdgePropsId), ownProps);
}

TEST_F(AreaRecordTest, OlderRecordsTakeTheirAxesFromTheStoredNormalAndTheOutline)
{
  struct Case {
    Adesk::Int32 version;
    bool withOutline;
    AcGeVector3d x;
  };
  const Case cases[] = {
      {5, true, AcGeVector3d::kYAxis},   // the first segment's start tangent
      {5, false, AcGeVector3d::kXAxis},  // nothing to follow
      {6, true, AcGeVector3d(-1, 0, 0)},  // stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.withOutline);
    krv::geom::KRV_SegmentedCurve outline;
    // The first side runs from (0, 0, 0) to (0, 4, 0), so its start tangent is the y axis.
    if (c.withOutline)
      closedPolygon(outline, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 0), AcGePoint3d(-4, 4, 0)});
    Record r;
    r.version = c.version;
    // Set in every case, but filed only for version 6. If version 5 gave this axis, it would not
    // have come from the outline.
    r.x = AcGeVector3d(-1, 0, 0);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, outline, KRV_BEArea(), r);
    KRV_BEArea area;
    ASSERT_EQ(area.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(sameVector(area.localX(), c.x));
    EXPECT_TRUE(sameVector(area.normal(), AcGeVector3d::kZAxis));
    // The third axis is normal cross x, which keeps the system right-handed: for x along the y
    // axis it is (-1, 0, 0).
    EXPECT_TRUE(sameVector(area.localY(), AcGeVector3d::kZAxis.crossProduct(c.x)));
    EXPECT_TRUE(area.isGeometryValid());
  }
}

TEST_F(AreaRecordTest, AVersionThreeRecordFillsTheLoadsAndEdgePropertiesFromItsLists)
{
  const AcDbObjectId a = addLine(db), b = addLine(db), c = addLine(db);
  KRV_BEArea element;
  // The element block carries c in its edge properties. Version 3 must replace it by its own list,
  // and version 4, which has no list, must keep it.
  dynamic_cast<Plugin_ConnectedElements*>(element.getFirstPlugin(kEdgePropsId))->add(c);
  krv::geom::KRV_SegmentedCurve outline;

  for (const Adesk::Int32 version : {3, 4}) {
    SCOPED_TRACE(version);
    Record r;
    r.version = version;
    // The null id in the middle is dropped by the reader, which leaves a and b in their order.
    r.loads = {a, AcDbObjectId::kNull, b};
    r.edgeLines = {b};
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, outline, element, r);
    KRV_BEArea area;
    ASSERT_EQ(area.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    if (version == 3) {
      EXPECT_EQ(idsOf(area.getFirstPlugin(kLoadsId)), (std::vector<AcDbObjectId>{a, b}));
      EXPECT_EQ(idsOf(area.getFirstPlugin(kEdgePropsId)), (std::vector<AcDbObjectId>{b}));
    } else {
      // The loads set above are not filed for version 4, so no loads plugin comes into being.
      EXPECT_EQ(area.getFirstPlugin(kLoadsId), nullptr);
      EXPECT_EQ(idsOf(area.getFirstPlugin(kEdgePropsId)), (std::vector<AcDbObjectId>{c}));
    }
  }
}

TEST_F(AreaRecordTest, AVersionTwoRecordMovesItsLoadsIntoTheCurrentLoadsPlugin)
{
  const AcDbObjectId a = addLine(db), b = addLine(db);
  Record r;
  r.version = 2;
  r.loads = {a, b};
  krv::geom::KRV_SegmentedCurve outline;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  writeRecord(filer, outline, KRV_BEArea(), r);
  KRV_BEArea area;
  ASSERT_EQ(area.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  EXPECT_EQ(curvetest::assertionsNamed(L"magicNo == kMagic"), 0u);
  // Both lists are sorted, so the test does not depend on the order in which the plugin holds the
  // loads.
  std::vector<AcDbObjectId> expected{a, b};
  std::sort(expected.begin(), expected.end());
  std::vector<AcDbObjectId> held = idsOf(area.getFirstPlugin(kLoadsId));
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, expected);
  // The loads are held under the current id alone; no plugin remains under this one.
  EXPECT_EQ(area.getFirstPlugin("krv.se.loads.1"), nullptr);
}

TEST_F(AreaRecordTest, AnExternalSurfaceIdIsReadInEveryVersionAndAnEarlyOneReported)
{
  const AcDbObjectId external = addLine(db);
  KRV_BEArea element;
  element.setSurfaceType(KRV_BEArea::ST_EXTERNAL_SURFACE);
  krv::geom::KRV_SegmentedCurve outline;
  for (const Adesk::Int32 version : {6, 8}) {
    SCOPED_TRACE(version);
    // Assertions add up over the loop, so each case is measured by the difference.
    const std::size_t before = curvetest::assertionsNamed(L"version >= 8");
    Record r;
    r.version = version;
    r.external = external;
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    writeRecord(filer, outline, element, r);
    KRV_BEArea area;
    ASSERT_EQ(area.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(area.getExternalGeometry(), external);
    // Version 6 is reported once and version 8 not at all, but the id is read in both.
    EXPECT_EQ(curvetest::assertionsNamed(L"version >= 8") - before, version < 8 ? 1u : 0u);
  }
}

TEST_F(AreaRecordTest, AMeshRecordRebuildsTheOutlineOnlyFromAFullMesh)
{
  Record r;
  r.rows = 3;
  r.columns = 4;
  // Row by row, four points to a row, with x growing along the columns and y along the rows.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      r.points.emplace_back(j * 2.0, i * 3.0, i * j * 0.1);
  // An outline that clearly differs from the mesh's border, so it shows whether the reader rebuilt
  // it.
  krv::geom::KRV_SegmentedCurve triangle;
  closedPolygon(triangle, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)});
  KRV_BEArea element;
  element.setSurfaceType(KRV_BEArea::ST_POLYMESH);

  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  writeRecord(filer, triangle, element, r);
  KRV_BEArea area;
  ASSERT_EQ(area.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(area.getSurfaceMeshM(), 3u);
  EXPECT_EQ(area.getSurfaceMeshN(), 4u);
  ASSERT_EQ(area.getSurfaceMeshPoints().length(), 12);
  // Index 5 is row 1, column 1, as 1 * 4 + 1 = 5, which gives (2, 3, 0.1).
  EXPECT_EQ(area.getSurfaceMeshPoints()[5], AcGePoint3d(2, 3, 0.1));
  // The triangle's three lines have given way to four splines, one for each border of the mesh.
  ASSERT_EQ(area.getSegmentCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(area.getSegmentTypeAt(i), krv::geom::CT_SPLINE);
  EXPECT_TRUE(area.isClosed());

  // The points do not fill three rows of four: the outline stays as read.
  r.points.pop_back();
  // The filed count follows the vector and is 11, so the record itself is sound and the read
  // succeeds; only 3 * 4 = 12 is not met.
  plat::MemoryDwgFiler shortMesh(AcDb::kFileFiler, db);
  writeRecord(shortMesh, triangle, element, r);
  KRV_BEArea partial;
  ASSERT_EQ(partial.dwgInFields(&shortMesh), Acad::eOk);
  EXPECT_EQ(partial.getSurfaceMeshPoints().length(), 11);
  ASSERT_EQ(partial.getSegmentCount(), 3u);
  EXPECT_EQ(partial.getSegmentTypeAt(0), krv::geom::CT_LINE);
}

TEST_F(AreaRecordTest, APointCountBeyondTheRecordFailsTheRead)
{
  Record r;
  // Rows times columns give 1000 * 1000000 = 1000000000, exactly the count claimed. Comparing
  // these numbers cannot expose the record, only the single point it really holds.
  r.rows = 1000;
  r.columns = 1000000;
  r.count = 1000000000u;
  r.points = {AcGePoint3d(1, 2, 3)};
  krv::geom::KRV_SegmentedCurve outline;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  writeRecord(filer, outline, KRV_BEArea(), r);
  KRV_BEArea area;
  EXPECT_EQ(area.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
  // The failed read leaves no partly filled mesh behind.
  EXPECT_TRUE(area.getSurfaceMeshPoints().isEmpty());
}

TEST_F(AreaRecordTest, NurbsSurfaceAndSubDivisionMeshTravelWithTheRecord)
{
  AcGePoint3dArray corners;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0), AcGePoint3d(5, 0, 1), AcGePoint3d(5, 5, 1)})
    corners.append(p);
  // Degree 1 both ways with two by two control points, so each direction needs 2 + 1 + 1 = 4
  // knots. The empty weights make the surface non-rational.
  const AcGeNurbSurface surface(1, 1, AcGe::kOpen, AcGe::kOpen, 2, 2, corners, AcGeDoubleArray(),
                                knots({0, 0, 1, 1}), knots({0, 0, 1, 1}));
  ASSERT_TRUE(surface.isValid());
  auto* mesh = new AcDbSubDMesh;
  AcArray<Adesk::Int32> faces;
  // The leading 4 is the number of corners of the face. The points are stored in rows, so 0, 1, 3,
  // 2 goes round the border, where 0, 1, 2, 3 would cross itself.
  for (Adesk::Int32 v : {4, 0, 1, 3, 2})
    faces.append(v);
  ASSERT_EQ(mesh->setSubDMesh(corners, faces, 0), Acad::eOk);

  KRV_BEArea area;
  // A NURBS loop without its surface writes that it has none.
  area.setSurfaceType(KRV_BEArea::ST_LOOP_ON_NURB_SURFACE);
  plat::MemoryDwgFiler none(AcDb::kFileFiler, db);
  ASSERT_EQ(area.dwgOutFields(&none), Acad::eOk);
  // The missing surface is reported once, but the writing goes on and succeeds.
  EXPECT_EQ(curvetest::assertionsNamed(L"m_curvedSurface.nurbSurface"), 1u);

  none.rewind();
  ASSERT_EQ(area.dwgInFields(&none), Acad::eOk);
  EXPECT_FALSE(area.hasNurbSurface());

  // The surface is written through the host's geometry filing.
  plat::MemoryDwgFiler withSurface(AcDb::kFileFiler, db);
  {
    // This record is filed by hand because writeRecord always files false for both the surface and
    // the mesh.
    KRV_BEArea element;
    element.setSurfaceType(KRV_BEArea::ST_LOOP_ON_NURB_SURFACE);
    curvetest::writeStructuralCurvePart(withSurface, element, 1, KRV_BESegmentedCurve::kMagic);
    withSurface.writeInt32(8);
    ASSERT_EQ(element.ElementBase::dwgOutFields(withSurface), Acad::eOk);
    withSurface.writeBool(false);
    withSurface.writeVector3d(AcGeVector3d::kXAxis);
    withSurface.writeVector3d(AcGeVector3d::kZAxis);
    // Mesh type, rows, columns and point count, all zero.
    for (int i = 0; i < 4; ++i)
      withSurface.writeUInt32(0);
    // True announces that the surface follows directly; the flag further down does the same for
    // the sub-division mesh.
    withSurface.writeBool(true);
    ASSERT_EQ(AcGeDwgIO::outFields(&withSurface, surface), Acad::eOk);
    withSurface.writeBool(true);
    ASSERT_EQ(mesh->dwgOut(&withSurface), Acad::eOk);
    const char reserved = 0;
    withSurface.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
    withSurface.writeInt32(KRV_BEArea::kMagic);
    withSurface.rewind();
  }
  ASSERT_EQ(area.dwgInFields(&withSurface), Acad::eOk);
  ASSERT_TRUE(area.hasNurbSurface());
  ASSERT_NE(area.getZendrix(), nullptr);

  // Written back and read again, both come out the same.
  area.setZendrix(mesh);
  plat::MemoryDwgFiler again(AcDb::kFileFiler, db);
  ASSERT_EQ(area.dwgOutFields(&again), Acad::eOk);
  again.rewind();
  KRV_BEArea copy;
  ASSERT_EQ(copy.dwgInFields(&again), Acad::eOk);
  // The reader has to take exactly as many items as were written. Too few or too many read for the
  // surface or the mesh would shift the fields after them.
  EXPECT_EQ(again.stream().position(), again.stream().itemCount());
  ASSERT_TRUE(copy.hasNurbSurface());
  ASSERT_NE(copy.getZendrix(), nullptr);
  AcGePoint3dArray vertices;
  ASSERT_EQ(copy.getZendrix()->getVertices(vertices), Acad::eOk);
  EXPECT_EQ(vertices, corners);
  EXPECT_EQ(copy.getSurfaceType(), KRV_BEArea::ST_LOOP_ON_NURB_SURFACE);
}

TEST_F(AreaRecordTest, AFailingFieldEndsTheFilingAndAnExceptionIsAnsweredWithTwo)
{
  krv::geom::KRV_SegmentedCurve outline;
  closedPolygon(outline, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)});
  plat::MemoryDwgFiler full(AcDb::kFileFiler, db);
  writeRecord(full, outline, KRV_BEArea(), Record());
  // Everything up to the normal.
  const std::vector<std::uint8_t>& bytes = full.stream().bytes();
  // The cut lies at the start of an item, nine before the end, so the record is too short but no
  // value is torn in two.
  const std::size_t end = full.stream().byteOffset(full.stream().itemCount() - 9);
  plat::MemoryDwgFiler cut(AcDb::kFileFiler, db);
  cut.stream() = plat::ItemStream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + end));
  KRV_BEArea area;
  // The failing read must add exactly one report, whatever was raised before.
  const std::size_t before = curvetest::assertionsNamed(L"es == es2");
  EXPECT_EQ(area.dwgInFields(&cut), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(curvetest::assertionsNamed(L"es == es2") - before, 1u);
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"es == es2");
  EXPECT_EQ(AssertionRecorder::raised().back().file, "beArea");  // the record's source, in any build
  // The axes were not taken over from the incomplete record.
  EXPECT_EQ(area.getXform(), AcGeMatrix3d::kIdentity);

  // Nothing escapes to the host; the critical-error text is printed once.
  const auto printedTimes = [] {
    // The text is searched in everything printed so far, so callers compare counts from before and
    // after.
    const std::wstring printed = plat::messageSink().commandLineText();
    std::size_t n = 0;
    for (std::size_t at = printed.find(L"Kritischer Fehler in Tekoral"); at != std::wstring::npos;
         at = printed.find(L"Kritischer Fehler in Tekoral", at + 1))
      ++n;
    return n;
  };
  // Two failing writes may print the text once at most. The bound is not an exact count, because
  // an earlier failure in the same run may already have used up the one printing.
  const std::size_t printedBefore = printedTimes();
  for (int i = 0; i < 2; ++i) {
    ThrowingFiler throwing(AcDb::kFileFiler, db);
    // The exception becomes a status, whose numeric value is the two in the test's name.
    EXPECT_EQ(area.dwgOutFields(&throwing), Acad::eNotApplicable);
  }
  EXPECT_LE(printedTimes() - printedBefore, 1u);
  for (int i = 0; i < 2; ++i) {
    ThrowingFiler throwing(AcDb::kFileFiler, db);
    // The complete record is handed over, so reading gets as far as the first Bool and fails there
    // by the exception, not for want of data.
    throwing.stream() = full.stream();
    throwing.rewind();
    EXPECT_EQ(area.dwgInFields(&throwing), Acad::eNotApplicable);
  }
  // Once per filer and run of the module.
  EXPECT_LE(printedTimes() - printedBefore, 2u);
  // The upper bounds alone would also hold if nothing were ever printed.
  EXPECT_GE(printedTimes(), 1u);
}

TEST_F(AreaRecordTest, AnAreaInADrawingFileIsReadBackAsItself)
{
  // On the heap, because the database takes ownership of the area once it is appended.
  auto* area = new KRV_BEArea;
  square(*area, 10);
  area->setDatabaseDefaults(db);
  // A kind other than the planar default, so finding it again proves that it was filed.
  area->setSurfaceType(KRV_BEArea::ST_QUADRILATERAL_PATCH);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, area), Acad::eOk);
  // The area and the block table record are both closed before the drawing is saved.
  area->close();
  space->close();

  // The random part of the name keeps test runs at the same time from using one file.
  const boost::filesystem::path file =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-area-%%%%%%%%.dwg");
  ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
  TestDatabase read(false);
  ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
  // Removed before the checks that follow, so a failure in those leaves no file behind.
  boost::filesystem::remove(file);
  AcDbObjectId backId;
  // Object ids hold for one session only, but the handle is saved with the drawing, so the area is
  // found again by its handle.
  ASSERT_EQ(read.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
  AcDbEntity* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, backId, AcDb::kForRead), Acad::eOk);
  // A refused record would have come back as a proxy, so this shows that the area's own class read
  // it.
  EXPECT_FALSE(back->isAProxy());
  const KRV_BEArea* readArea = KRV_BEArea::cast(back);
  ASSERT_NE(readArea, nullptr);
  EXPECT_EQ(readArea->getSegmentCount(), 4u);
  EXPECT_EQ(readArea->getSurfaceType(), KRV_BEArea::ST_QUADRILATERAL_PATCH);
  back->close();
  EXPECT_EQ(notices(), 0u);
}
