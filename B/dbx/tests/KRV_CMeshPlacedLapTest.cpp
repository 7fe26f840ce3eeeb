#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "krvb_meshlap.h"

#include "AssertingDbTestSupport.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;

class MeshPlacedLap : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
    field = new KRV_CAcMeshField;
    styleId = get_MeshStyleObj(L"KRVI25", db, nullptr);
    field->setMeshStyle(styleId);
    Access::meshType(*field).m_Type = L"Q257";
    Access::length(*field) = 5.0;
    Access::width(*field) = 3.65;
    Access::makeRows(*field, 1, 2);
    place(mesh(0), 0.0, 5.0, 2.0);
    place(mesh(1), 1.65, 5.0, 2.0);
    editStyle([](KRV_CMeshStyle& style) { style.setUnit(KRV_CNBEnums::Units(0)); });
  }
  void TearDown() override
  {
    delete field;
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh(int i) { return Access::mesh(*field, 0, i); }
  static void place(KRV_CMeshPlaced& m, double x, double length, double width)
  {
    const AcGeVector2d d(x, 0.0);
    m.initGeoPL(&d, &length, &width, nullptr, nullptr, nullptr, nullptr);
  }
  template <class F>
  void editStyle(F change)
  {
    KRV_CMeshStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    change(*style);
    style->close();
  }
  std::vector<plat::gi::Text> texts(const plat::gi::Recorder& recorder) const
  {
    std::vector<plat::gi::Text> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
        if (!text->text.empty()) found.push_back(*text);
    return found;
  }

  KRV_CAcMeshField* field = nullptr;
  AcDbObjectId styleId;
};

}  // namespace

TEST_F(MeshPlacedLap, LapLineScaleIsTenWithoutAnEntryOrScale)
{
  const KRV_CMeshStyle* style = field->getMS();
  ASSERT_NE(style, nullptr);
  editStyle([](KRV_CMeshStyle& s) {
    KRV_CStyleLine line = s.getMSLine(2);
    line.m_Length = -3.4028234663852886e38;
    s.setMSLine(2, line);
    line = s.getMSLine(10);
    line.m_Length = 7.0;
    s.setMSLine(10, line);
  });
  style = field->getMS();
  EXPECT_EQ(setLCLapL(*style, nullptr, field, 0), 10.0);
  EXPECT_EQ(setLCLapL(*style, nullptr, field, 1), 7.0);
  EXPECT_EQ(setLCLapL(*style, nullptr, field, 2), 10.0);
}

TEST_F(MeshPlacedLap, TheLapBetweenNeighboursIsWrittenOnceAndCounted)
{
  plat::gi::Recorder recorder;
  const AcGePoint3d pt = mesh(0).getCornerPt(KRV_CNBEnums::CornerPT(2));
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, nullptr);
  std::vector<plat::gi::Text> drawn = texts(recorder);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, L"35");
  EXPECT_LT(drawn[0].position.distanceTo(pt), 1.0);
  EXPECT_EQ(field->getLapLengthCounter(), 1);
  EXPECT_EQ(field->getLapLengthSize(), 1u);

  // A once-flag already used draws nothing; a fresh one writes the field's
  // minimal lap and is used up.
  recorder.clear();
  int once = 1;
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, &once);
  EXPECT_TRUE(texts(recorder).empty());
  once = 0;
  Access::minLap(*field)[0] = 0.4;
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, &once);
  drawn = texts(recorder);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, L"40");
  EXPECT_EQ(once, 1);

  // Side and mesh-position views write no laps; neither does a lap beyond
  // half the field.
  recorder.clear();
  Access::meshView(*field) = 2;
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, nullptr);
  Access::meshView(*field) = 0;
  place(mesh(1), 0.1, 5.0, 2.0);
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, nullptr);
  EXPECT_TRUE(texts(recorder).empty());
}

TEST_F(MeshPlacedLap, SectionArrowsCrossBothEndsWithTheirHeads)
{
  editStyle([](KRV_CMeshStyle& s) {
    KRV_CStyleLine line = s.getMSLine(15);
    line.m_Length = -3.4028234663852886e38;
    s.setMSLine(15, line);
  });
  plat::gi::Recorder recorder;
  const AcGePoint3d p[2] = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}};
  drawSVArrows(&recorder.worldDraw(), p, mesh(0));
  std::vector<std::vector<AcGePoint3d>> lines;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(line->points);
  // Without a scale the arrows are 0.05 long.
  const std::vector<std::vector<AcGePoint3d>> expected = {
      {{0, 0.05, 0}, {0, -0.05, 0}},         {{0.0375, 0.01875, 0}, {0, 0, 0}},
      {{0.0375, -0.01875, 0}, {0, 0, 0}},    {{10, 0.05, 0}, {10, -0.05, 0}},
      {{9.9625, 0.01875, 0}, {10, 0, 0}},    {{9.9625, -0.01875, 0}, {10, 0, 0}},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 2u);
    EXPECT_TRUE(lines[i][0].isEqualTo(expected[i][0])) << i;
    EXPECT_TRUE(lines[i][1].isEqualTo(expected[i][1])) << i;
  }
}
