// The non-effective area: the thickness, the strip or rectangle it draws
// (wireframe and shaded), its record through the binary filer and the title.
#include "PartsTestSupport.h"

#include "KRV_YqxsectionNonEffective.h"

#include <gtest/gtest.h>

using namespace partstest;

namespace {

class NonEffectiveAreaTest : public PartsDbTest {};

// A 36-byte record with the name and the thickness.
krv::Blob areaRecord(const char (&name)[5], float thickness, std::size_t size = 36)
{
  krv::Blob record = namedRecord(name, 36);
  std::memcpy(record.data + 32, &thickness, sizeof(thickness));
  record.resize(size);
  return record;
}

using Points = std::vector<AcGePoint3d>;

}  // namespace

TEST_F(NonEffectiveAreaTest, OutlineIsTheStripOrTheSpannedRectangle)
{
  struct Case {
    const char* what;
    bool withRecord;
    float thickness;
    bool flag;
    double lengthFactor;  // 0: no companion
    AcGePoint3d from, to;
    Points outline;
  };
  const Case cases[] = {
      {"no record, no flag", false, 0, false, 0, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0),
       {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}, {0, 0, 0}}},
      {"no record, flag", false, 0, true, 0, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0),
       {{0, -0.05, 0}, {4, -0.05, 0}, {4, 0.05, 0}, {0, 0.05, 0}, {0, -0.05, 0}}},
      {"thickness 0.3, length factor 2", true, 0.3f, false, 2, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0),
       {{0, -0.075, 0}, {4, -0.075, 0}, {4, 0.075, 0}, {0, 0.075, 0}, {0, -0.075, 0}}},
      {"thickness 1e-10 counts as none", true, 1e-10f, false, 0, AcGePoint3d(1, 1, 0), AcGePoint3d(3, 2, 0),
       {{1, 1, 0}, {1, 2, 0}, {3, 2, 0}, {3, 1, 0}, {1, 1, 0}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Companion> companion(c.lengthFactor > 0 ? new Companion : nullptr);
    if (companion) companion->lengthFactor = c.lengthFactor;
    krv::Blob record = c.withRecord ? areaRecord("NE  ", c.thickness) : krv::Blob();
    const AcDbObjectId id = append(new KRV_YqxsectionNonEffective(record, c.from, c.to, 0, 0, c.flag));
    const auto drawn = outlines(draw(id), 5);
    ASSERT_EQ(drawn.size(), 1u) << c.what;
    EXPECT_TRUE(samePoints(drawn[0], c.outline)) << c.what;
  }
}

TEST_F(NonEffectiveAreaTest, ShadedViewDrawsTheRegionWithItsMaterial)
{
  const AcDbObjectId structural = material(L"Korvalis_StructuralArea");
  krv::Blob record = areaRecord("NE  ", 0.5f);
  const AcDbObjectId id =
      append(new KRV_YqxsectionNonEffective(record, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0, 0, false));
  const auto shaded = draw(id, kAcGiShadedDisplay);
  // The region's boundary, drawn with the material; no bare outline.
  int regionOutlines = 0;
  for (const auto& e : shaded)
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive))
      if (p->points.size() == 5) {
        EXPECT_EQ(e.traits.material, structural);
        ++regionOutlines;
      }
  EXPECT_EQ(regionOutlines, 1);
  const auto wire = draw(id);
  EXPECT_EQ(outlines(wire, 5).size(), 1u);
  for (const auto& e : wire) EXPECT_NE(e.traits.material, structural);
}

TEST_F(NonEffectiveAreaTest, RecordRoundTripAndTheUnfiledFlag)
{
  krv::Blob record = areaRecord("NE  ", 0.25f);
  KRV_YqxsectionNonEffective area(record, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 3, 8, true);
  area.setSubElemIndex(5);
  CString a(L"0501"), b(L"0502");
  area.setExternalNameOfVertexI(0, a);
  area.setExternalNameOfVertexI(1, b);
  KRV_YqxsectionNonEffective once, twice;
  plat::MemoryDwgFiler f1, f2;
  ASSERT_EQ(roundTrip(area, once, f1), Acad::eOk);
  ASSERT_EQ(roundTrip(once, twice, f2), Acad::eOk);
  EXPECT_EQ(bytesOf(twice.getBlob()), bytesOf(record));
  EXPECT_EQ(twice.getSubElemIndex(), 5);
  EXPECT_EQ(twice.getConstructionStageBirth(), 3);
  EXPECT_EQ(twice.getConstructionStageDeath(), 8);
  CString name;
  twice.getExternalNameOfVertexI(1, name);
  EXPECT_EQ(name, CString(L"0502"));
  EXPECT_EQ(twice.getVertexIndexByExternalName(L"0501"), 0);
  EXPECT_DOUBLE_EQ(twice.getThickness(), 0.25);
  EXPECT_FALSE(twice.getBThickness());

  // Without record the flag set before saving is gone after reading: the
  // area draws as the spanned rectangle again.
  krv::Blob none;
  KRV_YqxsectionNonEffective flagged(none, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0), 0, 0, true);
  auto* read = new KRV_YqxsectionNonEffective;
  plat::MemoryDwgFiler f3;
  ASSERT_EQ(roundTrip(flagged, *read, f3), Acad::eOk);
  const auto drawn = outlines(draw(append(read)), 5);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(samePoints(drawn[0], {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}, {0, 0, 0}}));
}

TEST_F(NonEffectiveAreaTest, TitleAtTheMiddleAndShortRecords)
{
  Companion companion;
  companion.frameId = mainFrame(20.0);
  show({206});
  krv::Blob record = areaRecord("NE  ", 0.1f);
  const AcDbObjectId id =
      append(new KRV_YqxsectionNonEffective(record, AcGePoint3d(0, 0, 3), AcGePoint3d(1, 0, 3), 0, 0, false));
  const auto texts = primitives<plat::gi::Text>(draw(id), true);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"NE");
  EXPECT_EQ(texts[0].position, AcGePoint3d(0.5, 0, 0));
  EXPECT_DOUBLE_EQ(texts[0].style.textSize(), 0.125);
  EXPECT_EQ(raised(L"m_yqxBlob.size() >= sizeof(typeZTB_SECT_NER)"), 0);

  // A record holding the name but not the thickness: the size assertion,
  // the title, and a thickness of 0 (the spanned rectangle).
  krv::Blob named = areaRecord("AB  ", 0.1f, 20);
  const AcDbObjectId shortOne =
      append(new KRV_YqxsectionNonEffective(named, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0), 0, 0, true));
  const auto list = draw(shortOne);
  ASSERT_EQ(primitives<plat::gi::Text>(list, true).size(), 1u);
  EXPECT_EQ(raised(L"m_yqxBlob.size() >= sizeof(typeZTB_SECT_NER)"), 2);
  ASSERT_EQ(outlines(list, 5).size(), 1u);
  EXPECT_TRUE(samePoints(outlines(list, 5)[0], {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}, {0, 0, 0}}));
  // Too short for the name: nothing of it is read, no title.
  krv::Blob tiny = areaRecord("AB  ", 0.1f, 8);
  const AcDbObjectId tinyOne =
      append(new KRV_YqxsectionNonEffective(tiny, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0), 0, 0, false));
  EXPECT_TRUE(primitives<plat::gi::Text>(draw(tinyOne), true).empty());
}

TEST_F(NonEffectiveAreaTest, AnAreaReadBackFromItsUndoImageForgetsTheThicknessFlag)
{
  // No record: the set flag draws the strip 0.1 wide while the area keeps
  // it; an area given back its earlier state (a cancel plays the undo
  // image through the reader) draws the spanned rectangle.
  for (const bool cancelled : {false, true}) {
    krv::Blob none;
    const AcDbObjectId id =
        append(new KRV_YqxsectionNonEffective(none, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0), 0, 0, false));
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    KRV_YqxsectionNonEffective::cast(obj)->setBThickness(true);
    if (cancelled)
      obj->cancel();
    else
      obj->close();
    const auto drawn = outlines(draw(id), 5);
    ASSERT_EQ(drawn.size(), 1u) << cancelled;
    if (cancelled)
      EXPECT_TRUE(samePoints(drawn[0], {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}, {0, 0, 0}}));
    else
      EXPECT_NEAR(drawn[0][0].distanceTo(drawn[0][3]), 0.1, 1e-9);
  }
}

TEST_F(NonEffectiveAreaTest, ALineWithoutSegmentsDrawsNoAreaAndNoTitle)
{
  // As read from a DXF copy, which keeps no segments; with or without a
  // record, the title switched on.
  Companion companion;
  companion.frameId = mainFrame(20.0);
  show({206});
  for (const bool withRecord : {false, true}) {
    auto* area = new KRV_YqxsectionNonEffective;
    krv::Blob record = withRecord ? areaRecord("NE  ", 0.1f) : krv::Blob();
    area->setBlob(record);
    const auto list = draw(append(area));
    EXPECT_TRUE(outlines(list, 5).empty()) << withRecord;
    EXPECT_TRUE(primitives<plat::gi::Text>(list, true).empty()) << withRecord;
  }
  EXPECT_EQ(raised(L"!empty()"), 0);
}
