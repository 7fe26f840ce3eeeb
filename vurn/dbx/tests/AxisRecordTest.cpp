// The axis record: the current layout round trip of both types, the older
// layouts converted on reading, refused records, counts the record cannot
// hold, and the type and geometry-type rules with the cloning mark.
#include "DwgRecordDamage.h"
#include "KRV_VURN_Axis.h"
#include "VurnTestSupport.h"

#include "beElementProperties.h"

#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using krv::Blob;
using krv::KRV_VURN_Axis;

// Makes a zero-filled record of any size. The second integer is written from 8 bytes up, so a
// shorter record silently ignores that argument.
Blob record(std::int32_t kind, std::int32_t second = 0, std::size_t size = 16)
{
  std::vector<unsigned char> bytes(size, 0);
  // The copy is cut to the record's size, so a 3-byte record gets a partial kind instead of a
  // write past its end.
  std::memcpy(bytes.data(), &kind, std::min(size, sizeof(kind)));
  if (size >= 8) std::memcpy(bytes.data() + 4, &second, sizeof(second));
  return Blob(bytes.data(), bytes.size());
}

std::vector<std::int32_t> kinds(const std::list<Blob>& blobs)
{
  std::vector<std::int32_t> out;
  for (const Blob& b : blobs) {
    // Set to -1 for each record, so one whose kind is not read cannot repeat the kind of the
    // record before it.
    std::int32_t kind = -1;
    krv::ztbaxis::recordKind(b, kind);
    out.push_back(kind);
  }
  return out;
}

// Tells a missing mark from a mark that is false: the result says whether the mark exists, and
// value is written only if it does. Callers set value to true first, so a false afterwards must
// come from the axis. A mark of another type than bool makes any_cast throw.
bool hasCloneMark(const KRV_VURN_Axis& axis, bool& value)
{
  const auto child = axis.properties().get_child_optional(krv::be::kCanBeClonedKey);
  if (!child) return false;
  value = boost::any_cast<bool>(child->data());
  return true;
}

// An older axis record, field by field.
struct OlderRecord {
  // Decides which fields are written and how, so a test can move one record across a version
  // boundary by changing this alone.
  Adesk::UInt32 version = 10;
  std::string name = "X1";
  // Zero makes a primary axis. Any other number makes a secondary axis named by the letter at
  // index + 64, so 3 gives C.
  Adesk::Int32 index = 0;
  std::vector<Blob> records;
  std::vector<std::pair<AcGePoint3d, double>> points = {{AcGePoint3d(0, 0, 0), 0.0}, {AcGePoint3d(10, 0, 0), 10.0}};
  std::vector<std::pair<std::string, AcDbObjectId>> placements;
  // Replaced by a test to spoil the end of a record that is otherwise well formed.
  Adesk::UInt32 marker = KRV_VURN_Axis::kMagic;

  // The order and width of the fields must match what the axis reads for the same version. One
  // field too many or too few shifts all that follow, and the end marker no longer falls where it
  // is expected.
  void write(plat::MemoryDwgFiler& filer) const
  {
    filer.writeUInt32(version);
    krv::be::KRV_BECurve line;
    line.dwgOutFields(&filer);
    krv::geom::KRV_GeomCurve curve;
    curve.dwgOutFields(&filer);
    curve.dwgOutFields(&filer);
    for (double d : {1.0, 2.0, 3.0}) filer.writeDouble(d);
    filer.writeVector3d(AcGeVector3d(0, 1, 0));
    filer.writeString(AcString(name.c_str(), false));
    // Before version 11 the index is a flag, so those records can tell primary from secondary but
    // cannot carry a number above 1.
    if (version < 11)
      filer.writeBoolean(index);
    else
      filer.writeInt32(index);
    if (version >= 9) filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writeUInt32(static_cast<Adesk::UInt32>(records.size()));
    for (const Blob& b : records) b.dwgOut(&filer);
    filer.writeUInt32(static_cast<Adesk::UInt32>(points.size()));
    for (const auto& p : points) {
      filer.writePoint3d(p.first);
      filer.writeDouble(p.second);
    }
    // Versions up to 5 have no placement list at all, not even a zero count.
    if (version >= 6) {
      filer.writeUInt32(static_cast<Adesk::UInt32>(placements.size()));
      for (const auto& p : placements) {
        filer.writeString(AcString(p.first.c_str(), false));
        filer.writeHardPointerId(AcDbHardPointerId(p.second));
      }
    }
    // The graph is embedded from version 5 to version 9, so versions 4 and 10 both go without it,
    // for opposite reasons.
    if (version >= 5 && version <= 9) krv::AssocGraph().dwgOut(filer);
    if (version >= 7) filer.writeSoftPointerId(AcDbSoftPointerId());
    // Records from version 8 on state their geometry type here. Older ones have nothing to read at
    // this point, and the axis derives the type from the kinds of its records.
    if (version >= 8) {
      filer.writeInt32(1);
      filer.writeInt32(1);
      filer.writeBool(false);
    }
    filer.writeUInt32(marker);
  }

  // Writes and reads through one memory filer, which must be rewound in between because writing
  // leaves it at the end. The status is handed back unchecked, so tests can expect a refusal too.
  Acad::ErrorStatus readInto(KRV_VURN_Axis& axis) const
  {
    plat::MemoryDwgFiler filer;
    write(filer);
    filer.rewind();
    return axis.dwgInFields(&filer);
  }
};

using AxisRecordTest = vurntest::AxisDbTest;

TEST_F(AxisRecordTest, CurrentRecordKeepsEverythingOfBothTypes)
{
  KRV_VURN_Axis primary;
  primary.setType(KRV_VURN_Axis::T_PRIMARY);
  primary.setPrimaryAxisName("X1");
  primary.common().setZAxis(AcGeVector3d(0, 1, 0));
  krv::ztbaxis::GeomPoint p0, p1;
  p0.point = AcGePoint3d(1, 2, 3);
  // Set to a value other than the default so that its loss in the record shows below.
  p0.tag = 7;
  p0.s = 0.5;
  p1.point = AcGePoint3d(4, 5, 6);
  p1.s = 4.25;
  primary.setPoints({p0, p1});
  primary.setBlobs({record(104, 2), record(110)});
  primary.setParametrization(KRV_VURN_Axis::P_PLANE, AcGePlane(AcGePoint3d(1, 1, 1), AcGeVector3d::kXAxis));

  KRV_VURN_Axis readPrimary;
  ASSERT_EQ(vurntest::roundTrip(primary, readPrimary), Acad::eOk);
  EXPECT_TRUE(readPrimary.isPrimaryAxis());
  EXPECT_EQ(readPrimary.primaryAxisName(), std::string("X1"));
  EXPECT_TRUE(readPrimary.common().getZAxis().isEqualTo(AcGeVector3d(0, 1, 0)));
  ASSERT_EQ(readPrimary.getPoints().size(), 2u);
  EXPECT_EQ(readPrimary.getPoints()[0].point, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(readPrimary.getPoints()[0].s, 0.5);
  // The tag is not kept by the record: the 7 set above comes back as 0, while the point and its
  // station survive.
  EXPECT_EQ(readPrimary.getPoints()[0].tag, 0);
  EXPECT_EQ(readPrimary.getPoints()[1].s, 4.25);
  EXPECT_EQ(kinds(readPrimary.getBlobs()), (std::vector<std::int32_t>{104, 110}));
  // The plane belongs to the parametrization and does not change the geometry type, which stays
  // GT_FOLLOW_NORMAL.
  EXPECT_EQ(readPrimary.getGeometryType(), KRV_VURN_Axis::GT_FOLLOW_NORMAL);
  EXPECT_EQ(readPrimary.getParametrizationType(), KRV_VURN_Axis::P_PLANE);
  ASSERT_TRUE(readPrimary.getPlane());
  EXPECT_TRUE(readPrimary.getPlane()->pointOnPlane().isEqualTo(AcGePoint3d(1, 1, 1)));
  EXPECT_TRUE(readPrimary.getPlane()->normal().isParallelTo(AcGeVector3d::kXAxis));

  KRV_VURN_Axis secondary;
  secondary.setType(KRV_VURN_Axis::T_SECONDARY);
  secondary.setSecondaryAxisName('C');
  KRV_VURN_Axis readSecondary;
  ASSERT_EQ(vurntest::roundTrip(secondary, readSecondary), Acad::eOk);
  EXPECT_TRUE(readSecondary.isSecondaryAxis());
  EXPECT_EQ(readSecondary.secondaryAxisName(), 'C');
  EXPECT_EQ(readSecondary.getGeometryType(), KRV_VURN_Axis::GT_SECONDARY);
  EXPECT_FALSE(readSecondary.getPlane());
  bool mark = true;
  ASSERT_TRUE(hasCloneMark(readSecondary, mark));
  // A secondary axis comes out of reading with the mark set to false, though nothing here set it
  // by hand.
  EXPECT_FALSE(mark);
  EXPECT_EQ(vurntest::axisRaised(), 0);
}

TEST_F(AxisRecordTest, OlderRecordsTakeTheirTypeNameAndRecordsByVersion)
{
  struct Case {
    Adesk::UInt32 version;
    Adesk::Int32 index;
    KRV_VURN_Axis::Type type;
    std::vector<std::int32_t> kept;
  };
  // The same five kinds go into every record. Versions before 12 lose 9 and 200 on reading, and
  // version 12 keeps all five.
  const std::vector<std::int32_t> all = {9, 101, 104, 200, 182};
  // The pairs sit on the version boundaries: 10 and 11 differ in how the index is stored, 11 and
  // 12 in which kinds are kept. The list is empty for secondary axes because their records are not
  // compared.
  const Case cases[] = {
      {10, 1, KRV_VURN_Axis::T_SECONDARY, {}},
      {10, 0, KRV_VURN_Axis::T_PRIMARY, {101, 104, 182}},
      {11, 0, KRV_VURN_Axis::T_PRIMARY, {101, 104, 182}},
      {12, 0, KRV_VURN_Axis::T_PRIMARY, all},
      {12, 3, KRV_VURN_Axis::T_SECONDARY, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " index " << c.index);
    OlderRecord old;
    old.version = c.version;
    old.index = c.index;
    for (std::int32_t kind : all) old.records.push_back(record(kind));
    KRV_VURN_Axis axis;
    ASSERT_EQ(old.readInto(axis), Acad::eOk);
    EXPECT_EQ(axis.getType(), c.type);
    EXPECT_EQ(axis.getPoints().size(), 2u);
    EXPECT_TRUE(axis.common().getZAxis().isEqualTo(AcGeVector3d(0, 1, 0)));
    if (c.type == KRV_VURN_Axis::T_PRIMARY) {
      EXPECT_EQ(axis.primaryAxisName(), std::string("X1"));
      EXPECT_EQ(kinds(axis.getBlobs()), c.kept);
    } else {
      // Index 1 gives 65, the letter A, and index 3 gives 67, the letter C. The stored name X1 is
      // not used for a secondary axis.
      EXPECT_EQ(axis.secondaryAxisName(), static_cast<char>(c.index + 64));
      EXPECT_FALSE(axis.primaryAxisName());
    }
  }
}

TEST_F(AxisRecordTest, RecordsBeforeVersionEightDeriveTheGeometryTypeFromTheirRecords)
{
  OlderRecord old;
  // Version 7 is the last one without a stored geometry type, so the result below can come only
  // from the records.
  old.version = 7;
  old.records = {record(104, 1), record(121)};
  KRV_VURN_Axis axis;
  ASSERT_EQ(old.readInto(axis), Acad::eOk);
  // Kind 121 leads to GT_PLANE_Z0, and with that type come the parametrization by a plane, the
  // plane through the origin with its normal along z, and the mark set to false.
  EXPECT_EQ(axis.getGeometryType(), KRV_VURN_Axis::GT_PLANE_Z0);
  EXPECT_EQ(axis.getParametrizationType(), KRV_VURN_Axis::P_PLANE);
  ASSERT_TRUE(axis.getPlane());
  EXPECT_TRUE(axis.getPlane()->pointOnPlane().isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(axis.getPlane()->normal().isParallelTo(AcGeVector3d::kZAxis));
  bool mark = true;
  ASSERT_TRUE(hasCloneMark(axis, mark));
  EXPECT_FALSE(mark);

  // Read again as geometry type 1, the mark goes.
  OlderRecord plain;
  plain.version = 12;
  // The same axis object is read a second time on purpose: reading must also remove what an
  // earlier read left behind, not just set new values.
  ASSERT_EQ(plain.readInto(axis), Acad::eOk);
  EXPECT_EQ(axis.getGeometryType(), KRV_VURN_Axis::GT_FOLLOW_NORMAL);
  EXPECT_FALSE(hasCloneMark(axis, mark));
}

TEST_F(AxisRecordTest, NewerVersionsAndWrongEndMarkersAreRefused)
{
  KRV_VURN_Axis axis;
  {
    plat::MemoryDwgFiler filer;
    // One above the current version 13. Nothing follows it in the filer, so the refusal has to
    // come from the number alone.
    filer.writeUInt32(14);
    filer.rewind();
    EXPECT_EQ(axis.dwgInFields(&filer), Acad::eMakeMeProxy);
  }
  OlderRecord old;
  // All fields before the marker are valid, so the record is read through to its last word and
  // refused there.
  old.marker = 0x1FE8A322;
  EXPECT_EQ(old.readInto(axis), Acad::eMakeMeProxy);
  EXPECT_EQ(vurntest::axisRaised(L"magic == kMagic"), 1);
  // The filing state must be ended on the refused path as well, or the axis would go on as if it
  // were still being read.
  EXPECT_FALSE(axis.inFiling());
}

TEST_F(AxisRecordTest, CountsTheRecordCannotHoldFailTheRead)
{
  // Current layout with a huge point count.
  {
    plat::MemoryDwgFiler filer;
    filer.writeUInt32(13);
    krv::be::KRV_BECurve().dwgOutFields(&filer);
    filer.writeInt8(1);
    filer.writeVector3d(AcGeVector3d::kZAxis);
    // Claims 2147483647 points while four more bytes follow. The count must be held against what
    // is left before any room is made for it.
    filer.writeUInt32(0x7fffffff);
    // Taken right after the count, so reading even one point would move the filer past this
    // position.
    const Adesk::Int64 afterCount = filer.tell();
    filer.writeUInt32(KRV_VURN_Axis::kMagic);
    filer.rewind();
    KRV_VURN_Axis axis;
    EXPECT_EQ(axis.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
    // Nothing was read on the count's word.
    EXPECT_EQ(filer.tell(), afterCount);
    EXPECT_TRUE(axis.getPoints().empty());
  }
  // Record and placement counts of an older record.
  for (int which = 0; which < 2; ++which) {
    // Pass 0 puts the impossible count on the records. Pass 1 gives valid zero counts for records
    // and points first, so the reader gets as far as the placements.
    SCOPED_TRACE(which);
    plat::MemoryDwgFiler filer;
    // Written by hand because OlderRecord takes its counts from its vectors and so cannot state
    // one that its contents do not match.
    filer.writeUInt32(12);
    krv::be::KRV_BECurve().dwgOutFields(&filer);
    krv::geom::KRV_GeomCurve curve;
    curve.dwgOutFields(&filer);
    curve.dwgOutFields(&filer);
    for (double d : {1.0, 2.0, 3.0}) filer.writeDouble(d);
    filer.writeVector3d(AcGeVector3d::kZAxis);
    filer.writeString(AcString("A", false));
    filer.writeInt32(0);
    filer.writeSoftPointerId(AcDbSoftPointerId());
    if (which == 0) {
      filer.writeUInt32(1000000);
    } else {
      filer.writeUInt32(0);
      filer.writeUInt32(0);
      filer.writeUInt32(5000000);
    }
    const Adesk::Int64 afterCount = filer.tell();
    filer.writeUInt32(KRV_VURN_Axis::kMagic);
    filer.rewind();
    KRV_VURN_Axis axis;
    EXPECT_EQ(axis.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
    EXPECT_EQ(filer.tell(), afterCount);
  }
}

// A project-database record whose bytes the filer refuses ends the filing
// with one check, at the axis's source, in both directions.
TEST_F(AxisRecordTest, ARefusedRecordBlockIsReportedOnceAtTheAxisSource)
{
  // Used for both the record and the filer, so the two sizes cannot drift apart.
  constexpr std::size_t kSize = 37;
  KRV_VURN_Axis axis;
  axis.setType(KRV_VURN_Axis::T_PRIMARY);
  axis.setPrimaryAxisName("X1");
  axis.setBlobs({record(110, 0, kSize)});
  ASSERT_EQ(axis.getBlobs().size(), 1u);
  // The first pass refuses the write. The second writes undisturbed to get a good record, then
  // refuses while it is read back.
  for (const bool reading : {false, true}) {
    SCOPED_TRACE(reading ? "read" : "written");
    dwgdamage::BytesRefused filer(kSize);
    filer.armed = !reading;
    AssertionRecorder::raised().clear();
    // One comparison for both passes: the write must fail when the filer is armed and succeed when
    // it is not.
    ASSERT_EQ(axis.dwgOutFields(&filer) == Acad::eOk, reading);
    if (reading) {
      filer.armed = true;
      filer.rewind();
      AssertionRecorder::raised().clear();
      KRV_VURN_Axis read;
      EXPECT_NE(read.dwgInFields(&filer), Acad::eOk);
    }
    // The first count takes in every source and the second those of the axis. Both being 1 means
    // that no lower layer reported the same failure again.
    EXPECT_EQ(raised(L"es == es2"), 1);
    EXPECT_EQ(vurntest::axisRaised(L"es == es2"), 1);
  }
}

TEST_F(AxisRecordTest, TypeChangesOnceAndSecondaryAxesHaveGeometryTypeThree)
{
  KRV_VURN_Axis axis;
  axis.setType(KRV_VURN_Axis::T_SECONDARY);
  EXPECT_EQ(axis.getGeometryType(), KRV_VURN_Axis::GT_SECONDARY);
  axis.setType(KRV_VURN_Axis::T_PRIMARY);
  // Fatal on a wrong count, because back() on an empty recorder would be undefined.
  ASSERT_EQ(vurntest::axisRaised(), 1);
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"m_type == T_UNKNOWN");
  EXPECT_EQ(AssertionRecorder::raised().back().level, krv::smartassert::AL_ERROR);
  // The second setType is reported and otherwise ignored; the first type stays.
  EXPECT_TRUE(axis.isSecondaryAxis());
}

TEST_F(AxisRecordTest, GeometryTypeFromTheRecords)
{
  struct Case {
    std::vector<Blob> records;
    KRV_VURN_Axis::GeometryType expected;
  };
  // One deciding record is enough wherever it stands: 122 after 110 and 102 after 182 both give
  // GT_PLANE_Z0. Kinds 104 and 181 do not lead there, and an axis without records falls back to
  // GT_FOLLOW_NORMAL.
  const Case cases[] = {
      {{record(110), record(122)}, KRV_VURN_Axis::GT_PLANE_Z0},
      {{record(104), record(181)}, KRV_VURN_Axis::GT_FOLLOW_NORMAL},
      {{record(182), record(102)}, KRV_VURN_Axis::GT_PLANE_Z0},
      {{}, KRV_VURN_Axis::GT_FOLLOW_NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records.size());
    OlderRecord old;
    // Any version below 8 would do, since those records do not state the geometry type themselves.
    old.version = 6;
    old.records = c.records;
    KRV_VURN_Axis axis;
    ASSERT_EQ(old.readInto(axis), Acad::eOk);
    EXPECT_EQ(axis.getGeometryType(), c.expected);
  }
}

TEST_F(AxisRecordTest, BlobOperations)
{
  KRV_VURN_Axis axis;
  axis.setType(KRV_VURN_Axis::T_PRIMARY);
  axis.addBlob(Blob());
  EXPECT_TRUE(axis.getBlobs().empty());
  // Setting records filters them: kind 9, the empty one and the 3-byte one, too short for a
  // four-byte kind, are dropped, and 101 and 182 stay in order.
  axis.setBlobs({record(9), record(101), Blob(), record(182), record(3, 0, 3)});
  EXPECT_EQ(kinds(axis.getBlobs()), (std::vector<std::int32_t>{101, 182}));

  KRV_VURN_Axis secondary;
  secondary.setType(KRV_VURN_Axis::T_SECONDARY);
  // A secondary axis has no records to return a reference to, so the call raises its check and
  // then throws.
  EXPECT_THROW(secondary.getBlobs(), std::runtime_error);
  EXPECT_EQ(raised(L"m_type == T_PRIMARY"), 1);
}

}  // namespace
