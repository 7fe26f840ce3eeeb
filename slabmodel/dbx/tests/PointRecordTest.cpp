// The structural point's DWG and DXF records: round trips, the decodes of
// older versions, refused versions and items, and the column supports
// whose rectangular flag is cleared.
#include "KRV_CStructPoint.h"
#include "SlabTestSupport.h"

#include "db/dbentity.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks how a structural point is filed by writing a record into an in-memory DWG or DXF filer,
// rewinding it and reading it into a fresh point. Current records come from the point's own
// writers. Older and refused DWG records are laid out item by item by OldRecord, so its order must
// match what dwgInFields consumes. Bad DXF records are mostly made by changing single groups of a
// well-formed one. The message sink and the recorded assertions are shared state that tests count,
// so loops that count them clear them before each case.
class PointRecord : public SlabDbTest {
protected:
  static void SetUpTestSuite()
  {
    // Registration has to come first: acrxBuildClassHierarchy links the classes registered up to
    // then into the runtime class tree.
    KRV_CStructPoint::rxInit();
    acrxBuildClassHierarchy();
  }

  // A point with every field of the DWG record set.
  static void fill(KRV_CStructPoint& p, AcDbObjectId load)
  {
    p.SetNr(12);
    p.SetName(L"P12");
    p.setIBC(5);
    p.setCoupled(3);
    p.CountSet(2);
    p.setPosition(AcGePoint3d(1, 2, 3));
    // The X axis is given alone. With the normal along Z the round trips expect Y = Z x X, here
    // (0,0,1) x (0,1,0) = (-1,0,0).
    p.setXAxis(AcGeVector3d(0, 1, 0));
    p.setBX(0.4);
    p.setBY(0.5);
    p.setRX(0.1);
    p.setRY(0.2);
    p.SetDepth(0.3);
    p.setBX1(1.1);
    p.setBY1(1.2);
    p.setBX2(1.3);
    p.setBY2(1.4);
    p.setForm(4);
    KRV_CColumnSup upper(true);
    upper.m_widthX = 0.4;
    upper.m_widthY = 0.6;
    upper.m_length = 3.5;
    upper.m_fixity = 1;
    upper.m_material = 2;
    upper.m_present = 1;
    p.setOben(upper);
    // The lower support is a copy that differs in length and presence flag alone, so a reader that
    // swaps the two supports shows up in those two fields.
    KRV_CColumnSup lower(upper);
    lower.m_length = 2.5;
    lower.m_present = 0;
    p.setUnten(lower);
    KRV_CElasticSupport z(KRV_CElasticSupport::kLocalZ);
    z.m_values[0] = 7;
    z.m_int4 = 9;
    p.setElasticZ(z);
    KRV_CElasticSupport constr(KRV_CElasticSupport::kConstraint);
    constr.m_value10 = 4.5;
    p.setElasticConstr(constr);
    p.setHasSpecialConstraint(1);
    // Entries other than index 8 keep the values the constructor gave them.
    tagZTB_GPT_KIN kin;
    kin.field[8] = 99;
    p.setZtbGptKin(kin);
    p.setHasHalfSpacePiles(1);
    tagZTB_GPT_HPI hpi;
    hpi.field7 = 77;
    p.setZtbGptHpi(hpi);
    p.setCreateMacro(6);
    p.SetParentEntityNr(8);
    p.SetCheckParent(false);
    // A null id leaves the load set empty; otherwise the set holds exactly this id.
    if (!load.isNull()) p.getElementLoadsRef().insert(load);
  }

  // Widths, fixity and material are fixed here because fill and OldRecord write the same numbers
  // for them. A change to those values in one place must be made in all three.
  static void expectColumn(const KRV_CColumnSup& sup, double length, int present, bool rectangular)
  {
    EXPECT_EQ(sup.m_widthX, 0.4);
    EXPECT_EQ(sup.m_widthY, 0.6);
    EXPECT_EQ(sup.m_length, length);
    EXPECT_EQ(sup.m_fixity, 1.0);
    EXPECT_EQ(sup.m_material, 2);
    EXPECT_EQ(sup.m_present, present);
    EXPECT_EQ(sup.m_rectangular, rectangular);
  }

  // Comparing the normal with x cross y also demands a right-handed system. The translation has to
  // be zero: the callers' points sit at (1,2,3), so the transformation carries the axes but not
  // the position.
  static void expectAxes(const KRV_CStructPoint& p, const AcGeVector3d& x, const AcGeVector3d& y)
  {
    EXPECT_TRUE(p.xAxis().isEqualTo(x));
    EXPECT_TRUE(p.yAxis().isEqualTo(y));
    EXPECT_TRUE(p.normal().isEqualTo(x.crossProduct(y)));
    EXPECT_EQ(p.transformation().translation(), AcGeVector3d(0, 0, 0));
  }
};

// The DWG record of a given stored version, the rows that version carries.
struct OldRecord {
  int version = 128;
  // Written below version 126 and read as degrees: 90 turns the X axis by half of pi.
  double angle = 0.0;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double depth = 0.0;
  double bx1 = 0.0, by1 = 0.0;
  double legacy[3] = {0, 0, 0};
  // Written unchanged even when it is negative or huge, while at most four points follow, so a
  // count can disagree with the data behind it.
  Adesk::Int32 outlineCount = 0;
  // Bit 1 stands for the upper support and bit 2 for the lower one.
  Adesk::Int32 columns = 0;
  Adesk::Int32 kinLength = 36;
  Adesk::Int32 number = 4;

  // Lays the items out in reading order, each version test adding or replacing the items of that
  // version. An item moved or left out here shifts everything after it, and the reader then takes
  // wrong values without any type check in this struct.
  void write(plat::MemoryDwgFiler& f) const
  {
    KRV_CStructPoint probe;
    // The qualified call writes just the entity's part, which precedes the point's own items. The
    // probe is a throwaway object needed to make that call.
    probe.AcDbEntity::dwgOutFields(&f);
    const int v = version;
    f.writeInt32(v);
    f.writeInt32(0);
    f.writePoint3d(AcGePoint3d(5, 6, 7));
    // From version 126 both axes are stored; before that an angle and a normal stand in their
    // place, and the reader has to build the axes from them.
    if (v >= 126) {
      f.writeVector3d(AcGeVector3d::kXAxis);
      f.writeVector3d(AcGeVector3d::kYAxis);
    } else {
      f.writeDouble(angle);
      f.writeVector3d(normal);
    }
    f.writeInt32(number);
    f.writeInt32(1);
    // A fixed block of 33 bytes, zero-filled behind the text, so the item has the same length for
    // any name.
    char name[33] = "old";
    f.writeBytes(name, sizeof name);
    for (double value : {0.4, 0.5, 0.0, 0.0, depth}) f.writeDouble(value);
    if (v <= 6)
      for (double value : legacy) f.writeDouble(value);
    if (v > 1) f.writeInt32(3);
    // Versions 1 and 2 hold a point outline where later ones hold four head dimensions. With a
    // count of 3 three points are written, with -1 none, and with a huge count four.
    if (v > 2) {
      for (double value : {bx1, by1, 0.0, 0.0}) f.writeDouble(value);
    } else {
      f.writeInt32(outlineCount);
      for (int i = 0; i < outlineCount && i < 4; ++i) f.writePoint3d(AcGePoint3d(i, 0, 0));
    }
    if (v > 3) {
      f.writeInt32(columns);
      // Both supports are written as soon as the word is positive, whichever bits are set. With
      // the word 2 the upper block is still there and must be read past to reach the lower one.
      for (int k = 0; columns > 0 && k < 2; ++k) {
        for (double value : {0.4, 0.6, 3.5, 1.0}) f.writeDouble(value);
        f.writeInt32(2);
      }
    }
    // Present from version 6. A version 5 record ends up with its slab thickness taken from the
    // depth instead.
    if (v > 5) f.writeDouble(0.2);
    // Four elastic supports from version 123, three for 7 to 122 and none up to 6, where the three
    // legacy values serve instead.
    const int supports = v > 122 ? 4 : v > 6 ? 3 : 0;
    for (int s = 0; s < supports; ++s) {
      // The 999 at index 5 tells the reading rules apart: a version 125 record keeps it, a version
      // 122 record reads it as 0.
      for (int i = 0; i < 9; ++i) f.writeDouble(i == 5 ? 999.0 : 1.0);
      if (v > 102) f.writeInt32(1);
      if (v >= 123) {
        f.writeInt32(2);
        f.writeInt32(3);
        f.writeDouble(4.0);
        f.writeInt32(5);
      }
    }
    if (v > 123) f.writeInt32(0);
    if (v > 100) {
      f.writeInt32(0);
      // Versions 101 to 122 have nine plain doubles here; from 123 a fourth elastic support is
      // written above instead.
      if (v < 123)
        for (int i = 0; i < 9; ++i) f.writeDouble(i + 1);
    }
    if (v > 120) {
      f.writeInt32(1);
      // Length item and block size come from the same field, so a kinLength of 40 gives a
      // consistent record that the reader must still refuse because of its size.
      std::vector<char> bytes(static_cast<std::size_t>(kinLength), 0);
      f.writeInt32(kinLength);
      f.writeBytes(bytes.data(), bytes.size());
      f.writeInt32(0);
    }
    if (v > 4) {
      KRV_CStructPoint::PointChunk chunk;
      // The literal 24 has to equal the size of PointChunk, since the bytes are taken straight
      // from the object.
      ads_binary binary{24, reinterpret_cast<char*>(&chunk)};
      f.writeBChunk(binary);
    }
    if (v > 6) f.writeInt32(0x53545054);
    // Leaves the filer at its start, so callers read at once without rewinding.
    f.rewind();
  }
};

}  // namespace

TEST_F(PointRecord, DwgRoundTripKeepsEveryFiledMember)
{
  const AcDbObjectId load = addPoint();
  KRV_CStructPoint stored;
  fill(stored, load);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(stored.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CStructPoint back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.GetNr(), 12);
  EXPECT_EQ(back.GetName(), L"P12");
  EXPECT_EQ(back.getIBC(), 5);
  EXPECT_EQ(back.getCoupled(), 3);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.position(), AcGePoint3d(1, 2, 3));
  expectAxes(back, AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
  EXPECT_EQ(back.getBX(), 0.4);
  EXPECT_EQ(back.getBY(), 0.5);
  EXPECT_EQ(back.getRX(), 0.1);
  EXPECT_EQ(back.getRY(), 0.2);
  EXPECT_EQ(back.GetDepth(), 0.3);
  EXPECT_EQ(back.getBY2(), 1.4);
  EXPECT_EQ(back.getForm(), 4);
  expectColumn(back.getOben(), 3.5, 1, true);
  expectColumn(back.getUnten(), 2.5, 0, true);
  EXPECT_EQ(back.getElasticZ().m_values[0], 7.0);
  EXPECT_EQ(back.getElasticZ().m_int4, 9);
  EXPECT_EQ(back.getElasticConstr().m_value10, 4.5);
  EXPECT_EQ(back.getZtbGptKin().field[8], 99);
  EXPECT_EQ(back.getZtbGptHpi().field7, 77);
  // Not set by fill: the constructor's value has to survive the trip as well.
  EXPECT_EQ(back.getZtbGptHpi().factor, 1.0f);
  EXPECT_EQ(back.getCreateMacro(), 6);
  EXPECT_EQ(back.GetParentEntityNr(), 8);
  EXPECT_FALSE(back.GetCheckParent());
  EXPECT_EQ(back.getElementLoads(), KRV_CWzqElementWithLoads::LoadIds{load});
  // Reading a record of the current version shows the user nothing, unlike the older one in
  // VersionIsSetBackAfterReading.
  EXPECT_EQ(shownToUser(), 0);
}

TEST_F(PointRecord, ANonRectangularSupportReadsBackIntoAFreshPoint)
{
  KRV_CStructPoint stored;
  KRV_CColumnSup narrow(false);
  narrow.m_widthX = 0.4;
  narrow.m_widthY = 0.6;
  narrow.m_length = 3.5;
  narrow.m_fixity = 1;
  narrow.m_material = 2;
  narrow.m_present = 1;
  stored.setOben(narrow);
  KRV_CColumnSup lower(true);
  lower.m_widthX = 0.4;
  lower.m_widthY = 0.6;
  lower.m_length = 2.5;
  lower.m_fixity = 1;
  lower.m_material = 2;
  lower.m_present = 1;
  stored.setUnten(lower);
  stored.setBY(0.75);

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(stored.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CStructPoint fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  // Width Y comes back as 0.6 although the flag is off. The point files both widths whatever the
  // flag says, whereas a support's own DWG record leaves width Y out when it is not rectangular.
  expectColumn(fromDwg.getOben(), 3.5, 1, false);
  expectColumn(fromDwg.getUnten(), 2.5, 1, true);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(stored.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CStructPoint fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  // DXF takes no flag from the chunk: the fresh point's supports stay rectangular.
  expectColumn(fromDxf.getOben(), 3.5, 1, true);
  expectColumn(fromDxf.getUnten(), 2.5, 1, true);
  EXPECT_EQ(fromDxf.getBY(), 0.75);
}

TEST_F(PointRecord, DxfKeepsItsGroupsAndLeavesTheRestAtDefaults)
{
  const AcDbObjectId load = addPoint();
  KRV_CStructPoint stored;
  fill(stored, load);
  stored.setCoupled(1);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(stored.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  // A fresh object, so a field missing from the DXF record shows its constructor value and not the
  // one fill set.
  KRV_CStructPoint back;
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.GetName(), L"P12");
  EXPECT_EQ(back.GetNr(), 12);
  EXPECT_EQ(back.getIBC(), 5);
  EXPECT_EQ(back.getCoupled(), 1);
  EXPECT_EQ(back.position(), AcGePoint3d(1, 2, 3));
  expectAxes(back, AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
  EXPECT_EQ(back.GetDepth(), 0.3);
  EXPECT_EQ(back.getRY(), 0.2);
  expectColumn(back.getOben(), 3.5, 1, true);
  EXPECT_EQ(back.getElementLoads(), KRV_CWzqElementWithLoads::LoadIds{load});
  EXPECT_EQ(back.getCreateMacro(), 6);
  EXPECT_FALSE(back.GetCheckParent());
  // Not in the DXF record.
  EXPECT_EQ(back.GetCount(), 0);
  EXPECT_EQ(back.getForm(), 0);
  EXPECT_EQ(back.getBX1(), 0.0);
  EXPECT_EQ(back.getElasticZ().m_values[0], 0.0);
  EXPECT_EQ(back.getZtbGptKin().field[0], 11);

  plat::MemoryDxfFiler other(AcDb::kFileFiler, db);
  // The marker of another class stands where the point's own is expected, which ends the read with
  // a sequence error.
  other.writeString(AcDb::kDxfSubclass, L"KRV_STRUCT_EDGE");
  other.rewindFiler();
  KRV_CStructPoint refused;
  EXPECT_EQ(refused.dxfInFields(&other), Acad::eBadDxfSequence);
}

TEST_F(PointRecord, OlderVersionsAreUpgraded)
{
  struct Case {
    const char* what;
    OldRecord record;
    std::function<void(const KRV_CStructPoint&)> check;
  };
  OldRecord v5;
  v5.version = 5;
  // The value moves: afterwards the slab thickness is 0.25 and the depth 0.
  v5.depth = 0.25;
  OldRecord v6;
  v6.version = 6;
  // Three different numbers show where each goes: 10 to index 0 of the Z support, 20 to index 2 of
  // X and 30 to index 2 of Y. This upgrade also records one assertion.
  v6.legacy[0] = 10;
  v6.legacy[1] = 20;
  v6.legacy[2] = 30;
  OldRecord v125;
  v125.version = 125;
  v125.angle = 90;
  // Length 2, so the test also covers scaling the stored normal back to a unit vector.
  v125.normal = AcGeVector3d(0, 0, 2);
  OldRecord flags2;
  flags2.version = 122;
  flags2.columns = 2;
  OldRecord negative;
  negative.version = 128;
  // Negative head dimensions make the reader reset the depth, so the 0.5 below comes back as 0.
  negative.bx1 = negative.by1 = -1;
  negative.depth = 0.5;
  OldRecord outline;
  outline.version = 2;
  outline.outlineCount = 3;
  const Case cases[] = {
      {"slab thickness from the depth", v5,
       [](const KRV_CStructPoint& p) {
         EXPECT_EQ(p.slabThickness(), 0.25);
         EXPECT_EQ(p.GetDepth(), 0.0);
       }},
      {"legacy support values", v6,
       [](const KRV_CStructPoint& p) {
         EXPECT_EQ(p.getElasticZ().m_values[0], 10.0);
         EXPECT_EQ(p.getElasticX().m_values[2], 20.0);
         EXPECT_EQ(p.getElasticY().m_values[2], 30.0);
         EXPECT_EQ(raised(L"false"), 1);
       }},
      {"angle and normal", v125,
       [](const KRV_CStructPoint& p) {
         // Rebuilds the expected axis as the reader must: the perpendicular vector of the unit
         // normal, turned about it by the stored 90 degrees.
         AcGeVector3d x = AcGeVector3d::kZAxis.perpVector().normal();
         x.rotateBy(3.141592653589793 / 2, AcGeVector3d::kZAxis);
         EXPECT_TRUE(p.normal().isEqualTo(AcGeVector3d::kZAxis));
         EXPECT_TRUE(p.xAxis().isEqualTo(x));
         EXPECT_TRUE(p.yAxis().isEqualTo(AcGeVector3d::kZAxis.crossProduct(x)));
         EXPECT_EQ(p.getElasticX().m_values[5], 999.0);
       }},
      {"column flags word 2", flags2,
       [](const KRV_CStructPoint& p) {
         EXPECT_EQ(p.getOben().m_present, 0);
         EXPECT_EQ(p.getUnten().m_present, 1);
         EXPECT_EQ(p.getUnten().m_length, 3.5);
         EXPECT_EQ(p.getElasticX().m_values[5], 0.0);
         EXPECT_EQ(p.getElasticX().m_int1, 1);
       }},
      {"negative head dimensions", negative, [](const KRV_CStructPoint& p) { EXPECT_EQ(p.GetDepth(), 0.0); }},
      {"old outline dropped", outline, [](const KRV_CStructPoint& p) { EXPECT_EQ(p.getBX(), 0.4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The legacy support case expects exactly one recorded assertion, so those of earlier cases
    // must be gone.
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler filer;
    c.record.write(filer);
    KRV_CStructPoint point;
    ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(point.GetNr(), 4);
    EXPECT_EQ(point.GetName(), L"old");
    c.check(point);
  }
}

TEST_F(PointRecord, DepthNoticeOnlyBeforeVersion122)
{
  for (const int version : {121, 122}) {
    // SetUp clears the sink once per test, but here each version needs its own count.
    plat::messageSink().clear();
    OldRecord record;
    record.version = version;
    record.depth = 0.3;
    record.number = 17;
    plat::MemoryDwgFiler filer;
    record.write(filer);
    KRV_CStructPoint point;
    ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
    // The depth is kept in both versions; the boundary between 121 and 122 decides about the
    // notice alone.
    EXPECT_EQ(point.GetDepth(), 0.3);
    int notices = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.text.find(L"Please check structural point 17") != std::wstring::npos) ++notices;
    EXPECT_EQ(notices, version == 121 ? 1 : 0) << version;
  }
}

TEST_F(PointRecord, RefusedRecordsAnswer301)
{
  // A newer version: refused before any notice, in DWG and DXF.
  OldRecord newer;
  newer.version = 129;
  plat::MemoryDwgFiler newerDwg;
  newer.write(newerDwg);
  // The using-declaration makes the base's version member public in this local type, so the test
  // can look at it after the failed read.
  struct VersionProbe : KRV_CStructPoint {
    using KRV_CStructElem::m_version;
  } refused;
  EXPECT_EQ(refused.dwgInFields(&newerDwg), Acad::eMakeMeProxy);
  // The refused number 129 must not stick: the object still holds the current version.
  EXPECT_EQ(refused.m_version, 128);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  KRV_CStructPoint probe;
  // The entity's groups go first, then the subclass marker, then the version in group 70, which is
  // as far as the reader needs to get to refuse.
  probe.AcDbEntity::dxfOutFields(&dxf);
  dxf.writeString(AcDb::kDxfSubclass, L"KRV_STRUCT_POINT");
  dxf.writeInt16(AcDb::DxfCode(70), 129);
  dxf.rewindFiler();
  EXPECT_EQ(KRV_CStructPoint().dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_EQ(shownToUser(), 0);

  // Items and counts larger than the record holds.
  OldRecord longItem;
  longItem.kinLength = 40;
  OldRecord hugeOutline;
  hugeOutline.version = 2;
  // Four points follow this count, so a reader that looped by it would run far past the record.
  // The count itself has to be refused.
  hugeOutline.outlineCount = 0x7FFFFFF0;
  OldRecord negativeOutline;
  negativeOutline.version = 1;
  negativeOutline.outlineCount = -1;
  for (const OldRecord& record : {longItem, hugeOutline, negativeOutline}) {
    plat::MemoryDwgFiler filer;
    record.write(filer);
    KRV_CStructPoint point;
    EXPECT_EQ(point.dwgInFields(&filer), Acad::eMakeMeProxy) << record.version;
  }
}

namespace {

// The DXF record of a point with its column flags word replaced.
std::vector<plat::DxfItem> withColumnWord(const KRV_CStructPoint& point, AcDbDatabase* db, Adesk::Int64 word)
{
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  EXPECT_EQ(point.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // Group 73 holds the column flags word. The other groups, the binary chunk among them, stay as
  // written, so the word can contradict the chunk.
  for (plat::DxfItem& item : items)
    if (item.code == 73) item.value.integer = word;
  return items;
}

// The point chunk record a writer filed: the bytes of group 310, or of the
// binary chunk at the record's end.
std::vector<std::uint8_t> dxfChunk(const KRV_CStructPoint& point, AcDbDatabase* db)
{
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  EXPECT_EQ(point.dxfOutFields(&dxf), Acad::eOk);
  // Returns the first group 310, or an empty vector if there is none, which is why callers check
  // the size before copying out of it.
  for (const plat::DxfItem& item : dxf.items())
    if (item.code == 310) return item.value.binary;
  return {};
}

}  // namespace

TEST_F(PointRecord, BothReadersRefuseAColumnFlagsWordPastBothSupports)
{
  // Two bits are defined, so valid words run from 0 to 3. 77 is 64 + 8 + 4 + 1 and has a valid bit
  // among foreign ones, 4 is the first bit too high, and -1 has all bits set.
  for (const Adesk::Int32 word : {77, 4, -1}) {
    OldRecord record;
    record.columns = word;
    plat::MemoryDwgFiler dwg;
    record.write(dwg);
    KRV_CStructPoint fromDwg;
    EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eMakeMeProxy) << word;

    KRV_CStructPoint stored;
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    dxf.setItems(withColumnWord(stored, db, word));
    KRV_CStructPoint fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eDxfReadFailed) << word;
    EXPECT_NE(std::wstring(dxf.errorMessage()).find(L"column flags word"), std::wstring::npos) << word;
  }
}

TEST_F(PointRecord, TheLowerSupportAloneIsFiledAlikeByBothWriters)
{
  // Written with the upper support only, read back with the word 2: the
  // chunk read with the record still names the upper support.
  KRV_CStructPoint stored;
  KRV_CColumnSup upper(true);
  upper.m_present = 1;
  stored.setOben(upper);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  // Group 73 now names the lower support while the chunk still names the upper one. The checks
  // below show that the word wins.
  dxf.setItems(withColumnWord(stored, db, 2));
  KRV_CStructPoint read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getOben().m_present, 0);
  EXPECT_EQ(read.getUnten().m_present, 1);

  const std::vector<std::uint8_t> chunk = dxfChunk(read, db);
  // Must stop the test on failure: the memcpy below reads a whole PointChunk from this buffer.
  ASSERT_EQ(chunk.size(), 24u);
  KRV_CStructPoint::PointChunk filed;
  std::memcpy(&filed, chunk.data(), sizeof filed);
  EXPECT_EQ(filed.upperPresent, 0);
  EXPECT_EQ(filed.lowerPresent, 1);

  // The binary copy holds the same record.
  KRV_CStructPoint copy;
  binaryCopy(read, copy);
  // Comparing the raw bytes covers the whole chunk, not just the two presence fields.
  EXPECT_EQ(dxfChunk(copy, db), chunk);
  EXPECT_EQ(copy.getUnten().m_present, 1);
}

TEST_F(PointRecord, LegacySupportValuesAreKeptByDxfOnly)
{
  // Filed in DXF only: the first binary copy loses them, and from then on
  // both formats agree.
  KRV_CStructPoint stored;
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(stored.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // Groups 45 to 47 carry the legacy values. Each gets its own code as its value, so a mixed-up
  // order would be visible.
  for (plat::DxfItem& item : items)
    if (item.code >= 45 && item.code <= 47) item.value.coords[0] = item.code;
  dxf.setItems(items);
  KRV_CStructPoint read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);

  const auto legacy = [&](const KRV_CStructPoint& point) {
    plat::MemoryDxfFiler out(AcDb::kFileFiler, db);
    EXPECT_EQ(point.dxfOutFields(&out), Acad::eOk);
    std::vector<double> values;
    for (const plat::DxfItem& item : out.items())
      if (item.code >= 45 && item.code <= 47) values.push_back(item.value.coords[0]);
    return values;
  };
  EXPECT_EQ(legacy(read), std::vector<double>({45, 46, 47}));
  // The first copy goes through a DWG record of the current version, which has no place for these
  // values. The second shows that the result no longer changes.
  KRV_CStructPoint once, twice;
  binaryCopy(read, once);
  binaryCopy(once, twice);
  EXPECT_EQ(legacy(once), std::vector<double>({0, 0, 0}));
  EXPECT_EQ(legacy(twice), std::vector<double>({0, 0, 0}));
}

TEST_F(PointRecord, VersionIsSetBackAfterReading)
{
  OldRecord record;
  record.version = 127;
  plat::MemoryDwgFiler filer;
  record.write(filer);
  KRV_CStructPoint point;
  ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
  plat::MemoryDwgFiler out;
  ASSERT_EQ(point.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  KRV_CStructPoint probe;
  // Takes the entity's part off the stream, so that the next integer is the version.
  probe.AcDbEntity::dwgInFields(&out);
  Adesk::Int32 version = 0;
  out.readInt32(&version);
  EXPECT_EQ(version, 128);
  // The one box comes from reading a record older than the current version.
  EXPECT_EQ(shownToUser(), 1);
}
