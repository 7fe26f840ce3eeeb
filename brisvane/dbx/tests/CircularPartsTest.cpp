// The circular reinforcement and the section circle: the section-circle
// record of addBlob, their record through the binary filer, the circle
// from the drawing and the outline or the shaded disc with its material.
#include "PartsTestSupport.h"

#include "KRV_YqxcircularReinforcement.h"
#include "KRV_YqxsectionCircle.h"

#include "db/dbcircle.h"

#include <gtest/gtest.h>

using namespace partstest;

namespace {

// Compares the two circle classes by the bytes of their records and by what they draw. The fixed
// cases go through addBlob and are read back field by field; the filer test then takes records
// through writing and reading, one of them put together by hand. The last test draws each kind in
// wireframe and shaded, where the element type decides the material.
class CircularPartsTest : public PartsDbTest {};

// The nine 4-byte fields, the floats at 16, 20 and 24 as such.
std::vector<double> fields(const krv::Blob& b)
{
  std::vector<double> out;
  // Steps by whole fields, so 36 bytes give nine numbers and a rest shorter than 4 bytes is left
  // out.
  for (std::size_t at = 0; at + 4 <= b.len; at += 4) {
    std::int32_t i;
    float f;
    // The same four bytes are read both ways, and the offset then picks the reading that fits the
    // field.
    std::memcpy(&i, b.data + at, 4);
    std::memcpy(&f, b.data + at, 4);
    out.push_back(at >= 16 && at <= 24 ? f : i);
  }
  return out;
}

}  // namespace

TEST_F(CircularPartsTest, AddBlobBuildsTheSectionCircleRecord)
{
  struct Case {
    const wchar_t* kind;
    std::vector<double> expected;
  };
  // The centre (3, 4) is stored with both signs turned, as -3 and -4. The radius 2 stays positive
  // for the cross section and becomes -2 for the opening, whose third field is 0 instead of 1.
  const Case cases[] = {{L"KreisQuerschnitt", {102, 1, 1, 0, -3, -4, 2, 0, 0}},
                        {L"KreisAussparung", {102, 1, 0, 0, -3, -4, -2, 0, 0}}};
  // Both objects start with an empty record, so all the bytes compared come from addBlob.
  krv::Blob none;
  for (const Case& c : cases) {
    KRV_YqxcircularReinforcement ring(none, AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 2, 0, 0);
    KRV_YqxsectionCircle circle(none, AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 2, 0, 0);
    ring.addBlob(c.kind);
    circle.addBlob(c.kind);
    EXPECT_EQ(fields(ring.getBlob()), c.expected);
    EXPECT_EQ(fields(circle.getBlob()), c.expected);
  }
  // From a circle of the drawing, which stays where it is.
  auto* drawn = new AcDbCircle(AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 2);
  const AcDbObjectId id = append(drawn);
  KRV_YqxsectionCircle copied(id, L"KreisQuerschnitt");
  EXPECT_EQ(fields(copied.getBlob()), cases[0].expected);
  EXPECT_EQ(copied.center(), AcGePoint3d(3, 4, 0));
  // The kind given to the constructor shapes the record only; it is not kept as the element type.
  EXPECT_EQ(copied.getElemType(), CString());
  Opened<AcDbCircle> original(id, AcDb::kForRead);
  EXPECT_TRUE(original && !original->isErased());
}

TEST_F(CircularPartsTest, RecordRoundTripKeepsBytesStagesAndCircle)
{
  krv::Blob record = namedRecord("CR  ", 40);
  KRV_YqxcircularReinforcement ring(record, AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 0.5, 3, 7);
  KRV_YqxcircularReinforcement read;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(roundTrip(ring, read, filer), Acad::eOk);
  EXPECT_EQ(bytesOf(read.getBlob()), bytesOf(record));
  EXPECT_EQ(read.getConstructionStageBirth(), 3);
  EXPECT_EQ(read.getConstructionStageDeath(), 7);
  EXPECT_EQ(read.center(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(read.radius(), 0.5);

  // An empty record: count 0 and no bytes; another end marker reads silently.
  krv::Blob none;
  KRV_YqxsectionCircle circle(none, AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1, 0, 0);
  circle.setElemType(L"KreisAussparung");
  plat::MemoryDwgFiler out;
  ASSERT_EQ(circle.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  KRV_YqxsectionCircle probe;
  // Reads the curve's part alone, which leaves the filer exactly at the count of the record's
  // bytes.
  ASSERT_EQ(probe.krv::geom::KRV_GeomCurve::dwgInFields(&out), Acad::eOk);
  // Preset to 7, so that the 0 must have come from the filer.
  Adesk::UInt32 count = 7;
  out.readUInt32(&count);
  EXPECT_EQ(count, 0u);
  Adesk::Int32 birth = -1;
  EXPECT_EQ(out.readInt32(&birth), Acad::eOk);
  // The birth stage follows the count directly, which shows that an empty record files no bytes.
  EXPECT_EQ(birth, 0);

  plat::MemoryDwgFiler changed;
  ASSERT_EQ(circle.krv::geom::KRV_GeomCurve::dwgOutFields(&changed), Acad::eOk);
  krv::Blob().dwgOut(&changed);
  // In filing order: birth stage 1, death stage 2, and 42 in the place of the end marker.
  for (Adesk::Int32 v : {1, 2, 42}) changed.writeInt32(v);
  changed.rewind();
  KRV_YqxsectionCircle older;
  EXPECT_EQ(older.dwgInFields(&changed), Acad::eOk);
  EXPECT_EQ(older.getConstructionStageDeath(), 2);
  EXPECT_EQ(older.getElemType(), CString());  // not filed
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(CircularPartsTest, OutlineOrShadedDiscWithItsMaterial)
{
  const AcDbObjectId global = material(L"Global");
  const AcDbObjectId structural = material(L"Korvalis_StructuralArea");
  krv::Blob none;
  struct Case {
    const char* what;
    AcDbEntity* entity;
    AcDbObjectId material;
  };
  auto* opening = new KRV_YqxsectionCircle(none, AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1, 0, 0);
  // Only the type sets this circle apart from the one without a type, yet it moves the material
  // from the structural to the global one.
  opening->setElemType(L"KreisAussparung");
  const Case cases[] = {
      {"circular reinforcement", new KRV_YqxcircularReinforcement(none, AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1, 0, 0),
       global},
      {"section circle without type", new KRV_YqxsectionCircle(none, AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1, 0, 0),
       structural},
      {"opening", opening, global},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = append(c.entity);
    const auto wire = draw(id, kAcGiStandardDisplay);
    ASSERT_EQ(primitives<plat::gi::Arc>(wire).size(), 1u) << c.what;
    // In wireframe an element may carry no material or a different one, but not the one expected
    // in the shaded view.
    for (const auto& e : wire) EXPECT_TRUE(e.traits.material.isNull() || e.traits.material != c.material) << c.what;
    const auto shaded = draw(id, kAcGiShadedDisplay);
    ASSERT_FALSE(shaded.empty()) << c.what;
    for (const auto& e : shaded) EXPECT_EQ(e.traits.material, c.material) << c.what;
  }
}
