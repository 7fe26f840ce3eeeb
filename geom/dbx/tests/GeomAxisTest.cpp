// The geometry axis: its curve from the geometry points, its record, the
// stations measured in plan, cross sections and work planes from the
// attached records, pieces between stations, its label and erasing.
#include "AssertionRecorder.h"
#include "GeomCurveTestUtil.h"

#include "DwgBufferFiler.h"
#include "filer/memorydwgfiler.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "dbextents.h"
#include "db/dbspline.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using krv::geom::KRV_GeomAxis;
using namespace geomtest;

namespace {

const double kPi = std::acos(-1.0);

std::deque<KRV_GeomAxis::GeomPoint> points(std::initializer_list<AcGePoint3d> list)
{
  std::deque<KRV_GeomAxis::GeomPoint> out;
  // Code 7 and value 1.5 differ from 0, which lets RecordRoundTripAndRefusals show that neither is
  // filed.
  for (const AcGePoint3d& p : list)
    out.push_back({p, 7, 1.5});
  return out;
}

// An axis along x from 0 to 10, stations 0 to 10, plan normal +z.
std::unique_ptr<KRV_GeomAxis> straightAxis()
{
  auto axis = KRV_GeomAxis::create();
  // In order: name, first and last station, arc length, plan normal, secondary axis id.
  axis->common().setData("A1", 0.0, 10.0, 10.0, AcGeVector3d::kZAxis, 0);
  axis->setGeomPoints(points({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}));
  return axis;
}

// An axis cross-section record at a station.
krv::Blob sectionRecord(float station, std::int32_t at20, std::int32_t at24, float angle = 0.0f, size_t size = 156)
{
  krv::Blob b;
  b.allocate(size);
  const std::int32_t kind = 103;
  std::memcpy(b.data, &kind, 4);
  // The fields below reach up to byte 48. A blob under the full size gets its kind alone, so
  // nothing is written past its end.
  if (size >= 156) {
    std::memcpy(b.data + 20, &at20, 4);
    std::memcpy(b.data + 24, &at24, 4);
    std::memcpy(b.data + 32, &station, 4);
    std::memcpy(b.data + 44, &angle, 4);
  }
  return b;
}

class GeomAxisTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { registerClasses(); }
  AssertionRecorder recorder;
};

}  // namespace

TEST_F(GeomAxisTest, CurveFromGeometryPoints)
{
  KRV_GeomAxis axis;
  axis.setGeomPoints(points({AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)}));
  EXPECT_EQ(axis.getGeomPoints().size(), 2u);

  const AcGePoint3d a(0, 0, 0), b(4, 0, 0), c(8, 3, 0);
  // The repeated b stays in the stored list, which counts four, and the curve is built all the
  // same.
  axis.setGeomPoints(points({a, b, b, c}));
  EXPECT_EQ(axis.getGeomPoints().size(), 4u);
  axis.common().setData("S", 0, 20, 0, AcGeVector3d::kZAxis, 0);
  AcDbExtents ext;
  ASSERT_EQ(axis.getGeomExtents(ext), Acad::eOk);
  EXPECT_NEAR(ext.maxPoint().y, 3.0, 0.5);

  // Two positions within 0.001 and a third: a line from the first to the third.
  axis.setGeomPoints(points({a, AcGePoint3d(0.0005, 0, 0), c}));
  AcGePoint3d pt;
  ASSERT_EQ(axis.getPointAtStation(0.0, pt), Acad::eOk);
  EXPECT_LT(pt.distanceTo(a), 0.01);

  // Fewer than two positions: no curve, so no station can be evaluated.
  axis.setGeomPoints(points({a, AcGePoint3d(0.0005, 0, 0)}));
  EXPECT_NE(axis.getPointAtStation(0.0, pt), Acad::eOk);
}

TEST_F(GeomAxisTest, RecordRoundTripAndRefusals)
{
  auto axis = straightAxis();
  axis->common().setData("Achse 7", -1.0, 11.0, 12.5, AcGeVector3d(0, 0, 1), 1);
  axis->addBlob(sectionRecord(0.0f, 1, 0));
  axis->addBlob(krv::Blob("xyz", 3));
  axis->addBlob(krv::Blob());
  // Three blobs went in and two are kept: addBlob ignores an empty one. Reading a record differs,
  // as an entry of length 0 stays in the list there.
  ASSERT_EQ(axis->getBlobs().size(), 2u);

  KRV_GeomAxis back;
  ASSERT_EQ(roundTrip<KRV_GeomAxis>(*axis, back), Acad::eOk);
  EXPECT_EQ(back.common().getName(), "Achse 7");
  EXPECT_DOUBLE_EQ(back.common().getMinS(), -1.0);
  EXPECT_DOUBLE_EQ(back.common().getArcLength(), 12.5);
  EXPECT_EQ(back.common().getSecondaryAxisId(), 1);
  ASSERT_EQ(back.getBlobs().size(), 2u);
  EXPECT_EQ(std::memcmp(back.getBlobs()[1].data, "xyz", 3), 0);
  ASSERT_EQ(back.getGeomPoints().size(), 2u);
  // The record holds the positions alone, so the 7 and 1.5 set by points() come back as 0.
  EXPECT_EQ(back.getGeomPoints()[1].code, 0);
  EXPECT_DOUBLE_EQ(back.getGeomPoints()[1].value, 0.0);
  AcGePoint3d pt;
  ASSERT_EQ(back.getPointAtStation(5.0, pt), Acad::eOk);
  expectPoint(pt, AcGePoint3d(5, 0, 0), 1e-6);

  // A newer version is left to the host; counts the record cannot hold fail.
  for (const Adesk::UInt32 blobs : {0u, 0x7FFFFFFFu}) {
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    KRV_GeomAxis entityPart;
    entityPart.AcDbEntity::dwgOutFields(&filer);
    // blobs picks the record. With 0 it is a version 3 record, refused at its version number, so
    // nothing needs to follow. Otherwise it is a version 2 record announcing 2147483647 blobs with
    // none behind the count.
    filer.writeInt32(blobs == 0 ? 3 : 2);
    if (blobs != 0) {
      krv::geom::KRV_GeomCurve().dwgOutFields(&filer);
      for (int i = 0; i < 3; ++i)
        filer.writeDouble(0.0);
      filer.writeVector3d(AcGeVector3d::kZAxis);
      filer.writeString(L"n");
      filer.writeBoolean(0);
      filer.writeUInt32(blobs);
    }
    // Reading has to begin at the first field, not behind the last one written.
    filer.rewind();
    KRV_GeomAxis target;
    const Acad::ErrorStatus es = target.dwgInFields(&filer);
    EXPECT_EQ(es, blobs == 0 ? Acad::eMakeMeProxy : Acad::eDwgObjectImproperlyRead);
    EXPECT_TRUE(target.getBlobs().empty());
  }
}

namespace {

// An axis record written field by field: its version, its blobs and its end
// marker as given.
struct AxisRecord {
  Adesk::Int32 version = 2;
  std::vector<krv::Blob> blobs;
  // 390047416 in decimal, the form in which the report of a wrong marker shows it.
  Adesk::Int32 magic = 0x173FA6B8;

  // Writes the fields in the order dwgInFields takes them: entity, version, curve, first and last
  // station, arc length, normal, name, secondary axis id, blobs, points, a reserved chunk, end
  // marker. A field moved here would put those after it out of step.
  void write(plat::MemoryDwgFiler& filer) const
  {
    KRV_GeomAxis().AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(version);
    krv::geom::KRV_GeomCurve().dwgOutFields(&filer);
    filer.writeDouble(1.0);
    filer.writeDouble(2.0);
    filer.writeDouble(3.0);
    filer.writeVector3d(AcGeVector3d::kZAxis);
    filer.writeString(L"B2");
    if (version >= 2)
      filer.writeBoolean(1);
    filer.writeUInt32(static_cast<Adesk::UInt32>(blobs.size()));
    for (const krv::Blob& b : blobs) {
      filer.writeUInt32(static_cast<Adesk::UInt32>(b.len));
      // An empty blob is its length and nothing else.
      if (b.len)
        filer.writeBytes(b.data, static_cast<Adesk::UIntPtr>(b.len));
    }
    filer.writeUInt32(1);
    filer.writePoint3d(AcGePoint3d(4, 5, 6));
    char reserved = 0;
    filer.writeBChunk(ads_binary{1, &reserved});
    filer.writeInt32(magic);
    filer.rewind();
  }
};

}  // namespace

TEST_F(GeomAxisTest, OlderRecordsZeroLengthBlobsAndAWrongEndMarker)
{
  struct Case {
    const char* what;
    AxisRecord record;
    int secondaryAxisId;
    size_t filingErrors;
  };
  AxisRecord older;
  older.version = 1;
  AxisRecord emptyBlob;
  // The empty blob sits in the middle, so "c" arriving intact shows that the reader stayed in
  // step.
  emptyBlob.blobs = {krv::Blob("ab", 2), krv::Blob(), krv::Blob("c", 1)};
  AxisRecord wrongMarker;
  wrongMarker.magic = 12345;
  const Case cases[] = {
      {"version 1: no secondary axis id, the old one stays", older, 7, 0},
      {"a blob of length 0 stays in the list", emptyBlob, 1, 0},
      {"a wrong end marker is reported once and the record still reads", wrongMarker, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder belongs to the fixture and spans the cases; clearing it keeps one case's report
    // out of the next count.
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler filer(AcDb::kFileFiler);
    c.record.write(filer);
    KRV_GeomAxis target;
    // A preset that tells the versions apart: version 1 holds no id and 7 remains, version 2
    // brings 1.
    target.common().setSecondaryAxisId(7);
    ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(target.common().getName(), "B2");
    EXPECT_DOUBLE_EQ(target.common().getArcLength(), 3.0);
    EXPECT_EQ(target.common().getSecondaryAxisId(), c.secondaryAxisId);
    ASSERT_EQ(target.getBlobs().size(), c.record.blobs.size());
    for (size_t i = 0; i < c.record.blobs.size(); ++i) {
      EXPECT_EQ(target.getBlobs()[i].len, c.record.blobs[i].len);
      if (c.record.blobs[i].len) {
        EXPECT_EQ(std::memcmp(target.getBlobs()[i].data, c.record.blobs[i].data, c.record.blobs[i].len), 0);
      }
    }
    ASSERT_EQ(target.getGeomPoints().size(), 1u);
    expectPoint(target.getGeomPoints()[0].point, AcGePoint3d(4, 5, 6), 1e-12);
    size_t filingErrors = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised()) {
      if (a.expression != L"magicNo == kMagic")
        continue;
      ++filingErrors;
      EXPECT_EQ(a.level, krv::smartassert::AL_DEBUG);
      ASSERT_EQ(a.messages.size(), 1u);
      EXPECT_NE(a.messages[0].find(L"filing error"), std::wstring::npos);
      EXPECT_EQ(a.values.at(L"kVersion"), L"2");
      EXPECT_EQ(a.values.at(L"version"), L"2");
      EXPECT_EQ(a.values.at(L"kMagic"), L"390047416");
      EXPECT_EQ(a.values.at(L"magicNo"), L"12345");
    }
    EXPECT_EQ(filingErrors, c.filingErrors);
  }
}

TEST(GeomAxisDeathTest, AnotherClassUnderItsNameStopsTheHost)
{
  // Needed here because this test does not use the fixture that registers the classes. The
  // statement below runs in a child process, so the foreign class under the axis's name does not
  // reach the other tests.
  registerClasses();
  EXPECT_DEATH(
      {
        KRV_GeomAxis::rxInit();
        newAcRxClass(L"KRV_GeomAxis", L"AcDbEntity");
        KRV_GeomAxis::rxInit();
      },
      "Class mismatch");
}

// The module's own buffer filer keeps no positions: an axis copied through
// it comes back whole without asking it for one, and a count the buffer
// does not hold ends the list at its first failed read.
TEST_F(GeomAxisTest, CopiesThroughTheBufferFiler)
{
  auto axis = straightAxis();
  axis->addBlob(sectionRecord(2.0f, 0, 5));
  axis->addBlob(krv::Blob("ab", 2));
  {
    krv::DwgBufferFiler filer;
    ASSERT_EQ(axis->dwgOutFields(&filer), Acad::eOk);
    KRV_GeomAxis back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // seek and tell of this filer raise assertions, so an empty list shows that the axis called
    // neither.
    EXPECT_TRUE(AssertionRecorder::raised().empty());
    ASSERT_EQ(back.getBlobs().size(), 2u);
    EXPECT_EQ(back.getBlobs()[0].len, 156u);
    EXPECT_EQ(std::memcmp(back.getBlobs()[1].data, "ab", 2), 0);
    ASSERT_EQ(back.getGeomPoints().size(), 2u);
    expectPoint(back.getGeomPoints()[1].point, AcGePoint3d(10, 0, 0), 1e-12);
  }

  // The record ends after one of three promised points.
  krv::DwgBufferFiler filer;
  KRV_GeomAxis().AcDbEntity::dwgOutFields(&filer);
  filer.writeInt32(2);
  krv::geom::KRV_GeomCurve().dwgOutFields(&filer);
  for (int i = 0; i < 3; ++i)
    filer.writeDouble(0.0);
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeString(L"n");
  filer.writeBoolean(0);
  filer.writeUInt32(0);
  // Three points promised, one written. The second read fails and ends the loop, and the point
  // already read stays in the target.
  filer.writeUInt32(3);
  filer.writePoint3d(AcGePoint3d(1, 2, 3));
  KRV_GeomAxis target;
  EXPECT_NE(target.dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(target.getGeomPoints().size(), 1u);
  expectPoint(target.getGeomPoints()[0].point, AcGePoint3d(1, 2, 3), 1e-12);
}

TEST_F(GeomAxisTest, StationsAreMeasuredInPlan)
{
  auto axis = straightAxis();
  AcGePoint3d pt(7, 7, 7);
  // Stations are kept 0.001 inside the ends: 0.0 gives 0.001, and 10.0005, a little beyond the
  // last station, is still accepted and gives 9.999. A station 0.002 before the start is refused
  // and pt left as it was.
  const struct {
    double s;
    double x;
  } rows[] = {{0.0, 0.001}, {10.0005, 9.999}, {5.0, 5.0}};
  for (const auto& row : rows) {
    ASSERT_EQ(axis->getPointAtStation(row.s, pt), Acad::eOk) << row.s;
    expectPoint(pt, AcGePoint3d(row.x, 0, 0), 1e-9);
  }
  pt = AcGePoint3d(7, 7, 7);
  EXPECT_EQ(axis->getPointAtStation(-0.002, pt), Acad::eInvalidInput);
  expectPoint(pt, AcGePoint3d(7, 7, 7));
  double s = 0.0;
  // The point is projected on to the axis: its offsets of 3 in y and 2 in z do not count, and x =
  // 4 is the station.
  ASSERT_EQ(axis->getStationAtPoint(AcGePoint3d(4, 3, 2), s), Acad::eOk);
  EXPECT_NEAR(s, 4.0, 1e-9);

  // A 3-4-5 slope, 3 long in plan and 5 along the line. Station 1.5 is half the plan length and
  // gives (1.5, 0, 2); measured along the slope it would be (0.9, 0, 1.2).
  KRV_GeomAxis sloped;
  sloped.common().setData("S", 0.0, 3.0, 5.0, AcGeVector3d::kZAxis, 0);
  sloped.setGeomPoints(points({AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 4)}));
  ASSERT_EQ(sloped.getPointAtStation(1.5, pt), Acad::eOk);
  expectPoint(pt, AcGePoint3d(1.5, 0, 2), 1e-9);

  AcDbCurve* piece = nullptr;
  ASSERT_EQ(axis->createCurve(2.0, 5.0, piece), Acad::eOk);
  // The caller owns the piece. It is taken over before the checks, so a failing one does not leak
  // it.
  std::unique_ptr<AcDbCurve> owned(piece);
  ASSERT_NE(piece, nullptr);
  AcGePoint3d start, end;
  piece->getStartPoint(start);
  piece->getEndPoint(end);
  expectPoint(start, AcGePoint3d(2, 0, 0), 1e-9);
  expectPoint(end, AcGePoint3d(5, 0, 0), 1e-9);
}

TEST_F(GeomAxisTest, CrossSectionsAndWorkPlanes)
{
  auto axis = straightAxis();
  // The section number sits at offset 20 in one record and at 24 in the other, with the remaining
  // field 0; both are found. A record holds from its station to the next: 5 gives 1, 10 gives 2,
  // 12 still gives 2, and -1, before the first, gives 0.
  axis->addBlob(sectionRecord(0.0f, 1, 0));
  axis->addBlob(sectionRecord(10.0f, 0, 2));
  axis->addBlob(sectionRecord(0.0f, 9, 9, 0.0f, 40));  // too short: reported, ignored
  axis->addBlob(krv::Blob("ab", 2));                     // shorter than its kind: skipped
  const struct {
    double s;
    int section;
  } rows[] = {{-1.0, 0}, {5.0, 1}, {10.0, 2}, {12.0, 2}};
  for (const auto& row : rows)
    EXPECT_EQ(axis->getCrossSectionAt(row.s), row.section) << row.s;
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"b.size () >= sizeof(typeZTB_AXIS_ITB)");
  EXPECT_EQ(AssertionRecorder::raised().back().file, "geom/dbx/src/geomAxis");

  // For an axis running along +x, u points to its right and v down, while z of the second system
  // points back against it.
  auto wp = axis->getWorkPlaneAt(5.0);
  ASSERT_TRUE(wp);
  AcGePoint3d origin;
  AcGeVector3d u, v, x, y, z;
  wp->first.getCoordSystem(origin, u, v);
  // Overwrites the origin read from the plane, so the check below is on this system's origin.
  wp->second.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(u.isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 0, -1)));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d(-1, 0, 0)));
  expectPoint(origin, AcGePoint3d(5, 0, 0), 1e-9);

  // Added after the record for station 10 and still the one in force at 5. Its quarter turn about
  // the vertical takes u from (0, -1, 0) to (1, 0, 0).
  axis->addBlob(sectionRecord(5.0f, 3, 0, static_cast<float>(kPi / 2)));
  wp = axis->getWorkPlaneAt(5.0);
  wp->first.getCoordSystem(origin, u, v);
  // The record's angle is single precision.
  EXPECT_LT((u - AcGeVector3d(1, 0, 0)).length(), 1e-6) << u.x << "," << u.y << "," << u.z;
}

TEST_F(GeomAxisTest, LabelAndTransform)
{
  auto axis = straightAxis();
  for (int id : {0, 1}) {
    axis->common().setSecondaryAxisId(id);
    plat::gi::Recorder rec;
    rec.draw(axis.get());
    std::wstring text;
    for (const plat::gi::DisplayEntry& e : rec.displayList())
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive))
        text = t->text;
    EXPECT_EQ(text, id == 0 ? L"Axis: A1" : L"Axis: A1.B (secondary)");
  }

  // Answers eOk without moving the axis: station 5 stays at x = 5 and does not go to 10.
  EXPECT_EQ(axis->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  AcGePoint3d pt;
  axis->getPointAtStation(5.0, pt);
  expectPoint(pt, AcGePoint3d(5, 0, 0), 1e-9);
}

TEST_F(GeomAxisTest, ErasingAsksTheElementModulesHandler)
{
  AcDbDatabase db(false, true);
  // Released because the database owns the axis once it is added; the pointer stays in use until
  // close.
  KRV_GeomAxis* axis = straightAxis().release();
  AcDbObjectId id;
  ASSERT_EQ(db.addAcDbObject(id, axis), Acad::eOk);
  // Without a handler the axis refuses to be erased.
  EXPECT_NE(axis->erase(), Acad::eOk);
  EXPECT_FALSE(axis->isErased());
  std::vector<bool> calls;
  // The handler is static and so shared by all axes. It captures locals of this test by reference
  // and has to be cleared before they go out of scope.
  KRV_GeomAxis::s_subEraseFn = [&](KRV_GeomAxis& a, bool erasing) {
    EXPECT_EQ(&a, axis);
    calls.push_back(erasing);
  };
  EXPECT_EQ(axis->erase(), Acad::eOk);
  EXPECT_TRUE(axis->isErased());
  EXPECT_EQ(axis->erase(false), Acad::eOk);
  // Undoing the erase goes through the handler as well, with false.
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  KRV_GeomAxis::s_subEraseFn.clear();
  axis->close();
}
