// The carpet area's record in DWG and DXF with its version history, the
// undo reading, the bounded counts, the audit and the mirroring.
#include "AreaTestAccess.h"
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "db/dbaudit.h"

namespace {

using areatest::CP;

// The record of an area as version v wrote it: an outline of three
// points (staggered from 17 on), one reinforcement area of the given
// legacy flags and kind code, one hole.
void writeArea(carpettest::Sink& s, int v, bool flagA, bool flagB, std::uint32_t kindCode)
{
  // The order of these calls is the record's layout. The readers take the items one after another,
  // so an item added, dropped or moved here shifts everything behind it. The tests on v decide
  // which items exist at all, and the sink lets one sequence serve both DWG and DXF.
  s.line(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(0, 1)));
  for (int k = 0; k < 3; ++k) s.defId();
  // A point is a leading 0, then the stagger if there is one, then the position. Hole points pass
  // false for withStagger, so they carry no stagger item even from version 17 on.
  auto point = [&](const AcGePoint2d& p, bool withStagger) {
    s.dbl(0.0);
    if (withStagger && v >= 17) s.dbl(0.25);
    s.pt(p);
  };
  s.u32(3);
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(0, 3)}) point(p, true);
  for (double as : {1.0, 2.0, 3.0, 4.0}) s.dbl(as);
  s.u32(1);
  s.u32(3);
  for (const AcGePoint2d& p : {AcGePoint2d(1, 1), AcGePoint2d(2, 1), AcGePoint2d(1, 2)}) point(p, true);
  for (double as : {5.0, 6.0, 7.0, 8.0}) s.dbl(as);
  if (v >= 9) s.u32(77);
  // Versions 11 to 14 hold flagA alone, versions 15 to 17 hold both flags, and from 18 the kind
  // code replaces them. A version 12 record therefore has to yield its kind from a single flag.
  if (v >= 11 && v <= 17) s.boolean(flagA);
  if (v >= 15 && v <= 17) s.boolean(flagB);
  if (v >= 15) {
    s.dbl(12.0);
    s.dbl(0.1);
    s.boolean(false);
    s.boolean(false);
  }
  if (v >= 18) s.u32(kindCode);
  s.u32(1);
  s.u32(3);
  for (const AcGePoint2d& p : {AcGePoint2d(3, 0.5), AcGePoint2d(3.5, 0.5), AcGePoint2d(3, 1)}) point(p, false);
  if (v >= 2) s.id();
  if (v >= 3) s.str(L"C25/30");
  // Four pairs of laying values, one for each combination of lower and xsi. Before version 5 they
  // are not in the stream, and the reader has to supply zeros.
  if (v >= 5)
    for (double d : {10.0, 0.15, 12.0, 0.2, 14.0, 0.25, 16.0, 0.3}) s.dbl(d);
  if (v >= 13) s.boolean(true);
  if (v >= 24) s.id();
}

struct Read {
  KRV_COMBRIX_Area area{L"", AcDbObjectId()};
  bool consumedAll = false;
};

// Writes a record of version v into a memory filer, rewinds it and reads it into an empty area.
// The stream holds no version number, so the reader must be given the same v as the writer. The
// default flags lead to kind 0.
Read readDwg(int v, bool flagA = false, bool flagB = true, std::uint32_t kindCode = 0)
{
  plat::MemoryDwgFiler filer;
  carpettest::DwgSink sink(&filer);
  writeArea(sink, v, flagA, flagB, kindCode);
  filer.rewind();
  Read r;
  r.area.dwgInFields(&filer, v);
  // Both conditions are needed: a reader that skips a field stops before the last item, while one
  // that runs into an error shows it in the filer's status.
  r.consumedAll = filer.stream().position() == filer.stream().itemCount() && filer.filerStatus() == Acad::eOk;
  return r;
}

Read readDxf(int v, bool flagA = false, bool flagB = true, std::uint32_t kindCode = 0)
{
  plat::MemoryDxfFiler filer;
  carpettest::DxfSink sink(&filer);
  writeArea(sink, v, flagA, flagB, kindCode);
  filer.rewindFiler();
  Read r;
  r.area.dxfInFields(&filer, v);
  r.consumedAll = filer.atEOF() && filer.filerStatus() == Acad::eOk;
  return r;
}

class AreaRecordTest : public CarpetTest {};

// Builds an area whose fields differ from one another and mostly from their defaults, so that a
// field lost or swapped on the way through a filer shows up in the comparison.
KRV_COMBRIX_Area fullArea()
{
  KRV_COMBRIX_Area area(L"C30/37", AcDbObjectId());
  area.setBoundary({{AcGePoint2d(0, 0), 0.5, 0.4}, {AcGePoint2d(5, 0), 0.0, 0.0}, {AcGePoint2d(5, 4), -0.2, 0.0}});
  area.setStartingEdge(AcGeLine2d(AcGePoint2d(1, 2), AcGeVector2d(1, 1)));
  area.setBasicErfAs(false, true, 1.5);
  area.setBasicErfAs(true, false, 2.5);
  area.setBasicLayingParams(true, true, 12, 0.2);
  KRV_COMBRIX_Area::AreaList list(4);
  int kind = 0;
  for (KRV_COMBRIX_Area::ReinforcementArea& a : list) {
    a.polygon = areatest::square(kind, 0, 1);
    // The increment happens here, so the lines below see kind one higher than the kind just
    // stored. The four areas get kinds 0 to 3, but requiredAs[1] of 3, 6, 9 and 12 and feTag 41 to
    // 44. The one with parameter2 0.0 is the third, of kind 2.
    a.kind = kind++;
    a.requiredAs[1] = 3.0 * kind;
    a.feTag = 40u + kind;
    a.parameter1 = 10;
    a.parameter2 = kind == 3 ? 0.0 : 0.15;
    // Bar count, anchorage and exclusive are set only so that expectFiledFields can show that they
    // do not survive filing. With default values here that check would prove nothing.
    a.barCount = 5;
    a.upperLayer = kind % 2 == 0;
    a.xsiDirection = true;
    a.anchorage = a.exclusive = true;
  }
  area.setReinforcementAreas(list);
  area.setHoles({areatest::square(2, 2, 0.5)});
  return area;
}

void expectFiledFields(const KRV_COMBRIX_Area& back, const KRV_COMBRIX_Area& area)
{
  EXPECT_EQ(back.boundary(), area.boundary());
  // Compares the lines as infinite lines, so another base point on the same line would also pass.
  EXPECT_TRUE(back.getStartingEdge().isColinearTo(area.getStartingEdge()));
  for (bool lower : {false, true})
    for (bool xsi : {false, true}) {
      EXPECT_EQ(back.getBasicErfAs(lower, xsi), area.getBasicErfAs(lower, xsi));
      double d1, s1, d2, s2;
      back.getBasicLayingParams(lower, xsi, d1, s1);
      area.getBasicLayingParams(lower, xsi, d2, s2);
      EXPECT_EQ(d1, d2);
      EXPECT_EQ(s1, s2);
    }
  // The loop below advances b in step with the areas of the original. Without this stop, a shorter
  // list read back would move b past its end.
  ASSERT_EQ(back.reinforcementAreas().size(), 4u);
  auto b = back.reinforcementAreas().begin();
  for (const KRV_COMBRIX_Area::ReinforcementArea& a : area.reinforcementAreas()) {
    EXPECT_EQ(b->kind, a.kind);
    EXPECT_EQ(b->polygon, a.polygon);
    EXPECT_EQ(b->requiredAs[1], a.requiredAs[1]);
    EXPECT_EQ(b->feTag, a.feTag);
    EXPECT_EQ(b->parameter2, a.parameter2);
    EXPECT_EQ(b->upperLayer, a.upperLayer);
    // Not filed: the synchronisation sets them again.
    EXPECT_EQ(b->barCount, 0);
    EXPECT_FALSE(b->anchorage);
    EXPECT_FALSE(b->exclusive);
    ++b;
  }
  EXPECT_EQ(back.holes(), area.holes());
  EXPECT_EQ(back.concreteMaterial(), CString(L"C30/37"));
  // Reading at version 50 must leave nothing pending, whereas a version 16 record, read in the
  // test of the older versions, leaves the flag set.
  EXPECT_FALSE(back.feAreasPending());
}

TEST_F(AreaRecordTest, CurrentRecordReadsBackInBothFormats)
{
  const KRV_COMBRIX_Area area = fullArea();
  {
    plat::MemoryDwgFiler filer;
    area.dwgOutFields(&filer);
    filer.rewind();
    KRV_COMBRIX_Area back(L"", AcDbObjectId());
    back.dwgInFields(&filer, 50);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    expectFiledFields(back, area);
  }
  {
    plat::MemoryDxfFiler filer;
    area.dxfOutFields(&filer);
    filer.rewindFiler();
    KRV_COMBRIX_Area back(L"", AcDbObjectId());
    const AcDbObjectId kept = db->modelSpaceId();
    // Any valid id will do as a marker here. It is set before reading, so finding it unchanged
    // afterwards proves that the DXF reader leaves the linetypes alone.
    AreaTestAccess::setLinetypes(back, kept);
    back.dxfInFields(&filer, 50);
    EXPECT_TRUE(filer.atEOF());
    expectFiledFields(back, area);
    // The linetypes are no part of the DXF record.
    EXPECT_EQ(AreaTestAccess::boundaryLinetype(back), kept);
  }
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(AreaRecordTest, OlderVersionsReadTheirOwnFieldsAndDefaultTheRest)
{
  // Version 16: no stagger items in the stream, every stagger 0.
  Read r = readDwg(16);
  EXPECT_TRUE(r.consumedAll);
  for (const CP& cp : r.area.boundary()) EXPECT_EQ(cp.stagger, 0.0);
  EXPECT_TRUE(r.area.feAreasPending());
  EXPECT_EQ(readDwg(17).area.boundary()[0].stagger, 0.25);
  EXPECT_TRUE(readDwg(17).consumedAll);

  // The kind of older reinforcement areas comes from the legacy flags.
  struct KindCase {
    int version;
    bool flagA, flagB;
    std::uint32_t code;
    int kind;
  };
  // In versions 11 to 17 a set flagA gives kind 1 whatever flagB says. With flagA clear, flagB
  // chooses 0 when set and 2 when clear, and version 12, which has no flagB, gives 0. From 18 the
  // code counts and the flags are ignored: 3 stays 3, but 7 is no known kind and becomes 0.
  for (const KindCase& c : {KindCase{15, false, false, 0, 2}, KindCase{15, true, false, 0, 1},
                            KindCase{15, true, true, 0, 1}, KindCase{15, false, true, 0, 0},
                            KindCase{12, false, true, 0, 0}, KindCase{12, true, true, 0, 1},
                            KindCase{18, true, true, 3, 3}, KindCase{50, false, false, 7, 0}})
    for (Read (*read)(int, bool, bool, std::uint32_t) : {&readDwg, &readDxf}) {
      // Default arguments do not apply to a call through a function pointer, so all four values
      // are passed.
      const Read k = read(c.version, c.flagA, c.flagB, c.code);
      ASSERT_TRUE(k.consumedAll) << c.version;
      ASSERT_EQ(k.area.reinforcementAreas().size(), 1u);
      const KRV_COMBRIX_Area::ReinforcementArea& a = k.area.reinforcementAreas().front();
      EXPECT_EQ(a.kind, c.kind) << "version " << c.version << " code " << c.code;
      if (c.version < 15) {
        EXPECT_TRUE(a.upperLayer);
        EXPECT_TRUE(a.xsiDirection);
      }
    }

  // Version 4: the basic laying is all 0; version 2: the material default
  // differs between the formats.
  const Read v4 = readDwg(4);
  EXPECT_TRUE(v4.consumedAll);
  for (bool lower : {false, true})
    for (bool xsi : {false, true}) {
      // Starting at -1 makes the test fail if the getter leaves its output arguments untouched.
      double d = -1, s = -1;
      v4.area.getBasicLayingParams(lower, xsi, d, s);
      EXPECT_EQ(d, 0.0);
      EXPECT_EQ(s, 0.0);
    }
  EXPECT_EQ(readDwg(2).area.concreteMaterial(), CString(L"B25"));
  EXPECT_EQ(readDxf(2).area.concreteMaterial(), CString(L"B35"));
  EXPECT_EQ(readDxf(3).area.concreteMaterial(), CString(L"C25/30"));
  // Versions 8 and 9 lie on either side of the step that added the tag: the older record gives 0,
  // the newer one the 77 from the stream. Versions 12 and 13 below do the same for the own FE area
  // flag.
  EXPECT_EQ(readDwg(8).area.reinforcementAreas().front().feTag, 0u);
  EXPECT_EQ(readDwg(9).area.reinforcementAreas().front().feTag, 77u);
  EXPECT_TRUE(readDxf(20).consumedAll);
  EXPECT_FALSE(readDxf(20).area.getBaseAreaObject().isValid());
  EXPECT_TRUE(readDwg(24).consumedAll);
  EXPECT_TRUE(readDwg(13).area.useOwnFEArea());
  EXPECT_FALSE(readDwg(12).area.useOwnFEArea());
}

TEST_F(AreaRecordTest, UndoReadingResetsTheChangeStamps)
{
  const KRV_COMBRIX_Area area = fullArea();
  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler}) {
    plat::MemoryDwgFiler filer(type);
    area.dwgOutFields(&filer);
    filer.rewind();
    KRV_COMBRIX_Area back(L"", AcDbObjectId());
    // The stamps belong to the object being read into and not to the record. A copy filer must
    // leave 5 and 6 standing, while an undo filer must set both to 0.
    back.setChangeStamps(5, 6);
    back.dwgInFields(&filer, 50);
    EXPECT_EQ(back.holeChangeStamp(), type == AcDb::kUndoFiler ? 0u : 5u);
    EXPECT_EQ(back.reinfAreaChangeStamp(), type == AcDb::kUndoFiler ? 0u : 6u);

    plat::MemoryDxfFiler dxf(type);
    area.dxfOutFields(&dxf);
    dxf.rewindFiler();
    // Set again because the DWG read above has already cleared them in the undo round.
    back.setChangeStamps(5, 6);
    back.dxfInFields(&dxf, 50);
    EXPECT_EQ(back.holeChangeStamp(), type == AcDb::kUndoFiler ? 0u : 5u);
  }
}

TEST_F(AreaRecordTest, ACountBeyondAnySoundRecordFailsTheRead)
{
  plat::MemoryDwgFiler filer;
  carpettest::DwgSink sink(&filer);
  sink.line(AcGeLine2d());
  for (int k = 0; k < 3; ++k) sink.id();
  // This count is the number of outline points. The reader has to refuse it by setting an error
  // status and must leave the outline empty, not try to make room for some four billion points.
  sink.u32(0xFFFFFFF0u);
  filer.rewind();
  KRV_COMBRIX_Area area(L"", AcDbObjectId());
  area.dwgInFields(&filer, 50);
  EXPECT_NE(filer.filerStatus(), Acad::eOk);
  EXPECT_TRUE(area.boundary().empty());

  plat::MemoryDxfFiler dxf;
  carpettest::DxfSink dxfSink(&dxf);
  dxfSink.line(AcGeLine2d());
  dxfSink.u32(0);
  for (int k = 0; k < 4; ++k) dxfSink.dbl(0);
  // Here the outline is empty and valid, and the excessive count is that of the reinforcement
  // areas. 0x7FFFFFFF is still positive as a signed 32-bit number, so a test for negative counts
  // would not catch it.
  dxfSink.u32(0x7FFFFFFFu);
  dxf.rewindFiler();
  area.dxfInFields(&dxf, 50);
  EXPECT_NE(dxf.filerStatus(), Acad::eOk);
}

TEST_F(AreaRecordTest, FixingAuditDropsRepeatedPoints)
{
  struct Case {
    KRV_COMBRIX_Area::Polygon outline;
    std::size_t left;
  };
  // The outline is treated as closed, so a last point equal to the first is a repeat: four points
  // leave three, with one error and one fix. A single point is its own neighbour and goes too,
  // leaving 0. The plain square loses nothing and reports nothing.
  for (const Case& c : {Case{areatest::polygon({{0, 0}, {1, 0}, {1, 1}, {0, 0}}), 3u},
                        Case{areatest::polygon({{2, 2}}), 0u}, Case{areatest::square(0, 0, 1), 4u}}) {
    KRV_COMBRIX_Area area = areatest::areaOf(c.outline);
    AcDbAuditInfo info;
    info.setFixErrors(true);
    EXPECT_EQ(area.audit(&info), Acad::eOk);
    EXPECT_EQ(area.boundary().size(), c.left);
    EXPECT_EQ(static_cast<std::size_t>(info.numErrors()), c.outline.size() - c.left);
    EXPECT_EQ(static_cast<std::size_t>(info.numFixes()), c.outline.size() - c.left);
  }
}

TEST_F(AreaRecordTest, MirroringTwiceRestoresEveryPoint)
{
  KRV_COMBRIX_Area area = fullArea();
  const KRV_COMBRIX_Area before = area;
  area.mirrorXDirections();
  // Checks the state after one mirroring, since a method that did nothing would also pass the
  // comparison after two.
  EXPECT_EQ(area.boundary()[1].point, AcGePoint2d(-5, 0));
  EXPECT_EQ(area.boundary()[0].bulge, 0.5);
  area.mirrorXDirections();
  EXPECT_EQ(area.boundary(), before.boundary());
  EXPECT_EQ(area.holes(), before.holes());
  EXPECT_TRUE(area.reinforcementAreas() == before.reinforcementAreas());
}

TEST(AreaTextAreaTest, RectanglesThatTouchCollide)
{
  const KRV_COMBRIX_Area::TextArea a(0, 1, 0, 1);
  // The arguments are two ranges, first x and then y. The shared edge at x = 1 already counts as a
  // collision, while a gap of 0.01 in either direction is enough to separate the rectangles.
  EXPECT_TRUE(a.collidesWith(KRV_COMBRIX_Area::TextArea(1, 2, 0, 1)));
  EXPECT_TRUE(a.collidesWith(KRV_COMBRIX_Area::TextArea(0.5, 0.7, 0.5, 3)));
  EXPECT_FALSE(a.collidesWith(KRV_COMBRIX_Area::TextArea(1.01, 2, 0, 1)));
  EXPECT_FALSE(a.collidesWith(KRV_COMBRIX_Area::TextArea(0, 1, -2, -0.01)));
}

}  // namespace
