// Mesh rows: corners and outlines of runs, and drawing a row as a whole or
// mesh by mesh.
#include "KRV_CMeshRow.h"

#include "KRV_CMeshRowDrawTestSupport.h"

#include "KRV_CMeshStyle.h"
#include "krvb_meshdraw.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

using namespace meshrowtest;

namespace {
class MeshRowDraw : public MeshRowDrawTest {};
}  // namespace

TEST_F(MeshRowDraw, EqualMeshesAreDrawnAsOneRun)
{
  KRV_CMeshRow& r = row({5.0, 5.0, 5.0});
  plat::gi::Recorder recorder;
  int counter = 10;
  r.commonDraw(&recorder.worldDraw(), 1, counter);
  EXPECT_EQ(counter, 11);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r[static_cast<int>(i)].getGSMarker(), 11);
  const std::vector<AcGePoint3d> outline{{0, 0, 0}, {6, 0, 0}, {6, 5, 0}, {0, 5, 0}, {0, 0, 0}};
  bool found = false;
  for (const auto& p : polylines(recorder.displayList())) found = found || samePoints(p, outline);
  EXPECT_TRUE(found);

  // Draw type 2 draws mesh by mesh, each under a marker of its own.
  counter = 0;
  plat::gi::Recorder singles;
  r.commonDraw(&singles.worldDraw(), 2, counter);
  EXPECT_EQ(counter, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i].getGSMarker(), i + 1);
  for (const auto& p : polylines(singles.displayList())) EXPECT_FALSE(samePoints(p, outline));
}

TEST_F(MeshRowDraw, DifferingEndMeshesAreDrawnSingly)
{
  const struct {
    std::vector<double> lengths;
    int markers;
    std::vector<AcGePoint3d> run;
  } cases[] = {
      {{5.0, 5.0, 4.0}, 2, {{0, 0, 0}, {4, 0, 0}, {4, 5, 0}, {0, 5, 0}, {0, 0, 0}}},
      {{4.5, 5.0, 5.0, 4.0}, 3, {{2, 0, 0}, {6, 0, 0}, {6, 5, 0}, {2, 5, 0}, {2, 0, 0}}},
  };
  for (const auto& c : cases) {
    KRV_CMeshRow& r = row(c.lengths);
    plat::gi::Recorder recorder;
    int counter = 0;
    r.commonDraw(&recorder.worldDraw(), 1, counter);
    EXPECT_EQ(counter, c.markers) << c.lengths.size();
    bool found = false;
    for (const auto& p : polylines(recorder.displayList())) found = found || samePoints(p, c.run);
    EXPECT_TRUE(found) << c.lengths.size();
    EXPECT_EQ(r[static_cast<int>(c.lengths.size()) - 1].getGSMarker(), c.markers);
  }
}

TEST_F(MeshRowDraw, HiddenLabelsAndLayoutExport)
{
  KRV_CMeshRow& r = row({5.0, 5.0, 5.0});
  KRV_CAcMeshField::getStaticVisibleLabels().insert(L"P9");
  plat::gi::Recorder hidden;
  int counter = 0;
  r.commonDraw(&hidden.worldDraw(), 1, counter);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(polylines(hidden.displayList()).empty());
  KRV_CAcMeshField::getStaticVisibleLabels().clear();

  KRV_CViewObject::setExportLayoutIsActive(true);
  plat::gi::Recorder exported;
  EXPECT_EQ(r.commonDraw(&exported.worldDraw(), 1, counter), 0);
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(exported.displayList().empty());
}

TEST_F(MeshRowDraw, UnsetLapPercentagesBecomeTen)
{
  KRV_CMeshStyle* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, standardStyle(), AcDb::kForWrite), Acad::eOk);
  KRV_CStyleText text = style->getMSText(KRV_CMSEnums::kTxLapA0);
  text.m_Scale = krv::reinf::kUnsetValue;
  style->setMSText(KRV_CMSEnums::kTxLapA0, text);
  text.m_Scale = 50.0;
  style->setMSText(KRV_CMSEnums::kTxLapB0, text);
  style->close();

  KRV_CMeshRow& r = row({5.0, 4.0});
  plat::gi::Recorder recorder;
  int counter = 0;
  r.commonDraw(&recorder.worldDraw(), 2, counter);
  ASSERT_EQ(acdbOpenObject(style, standardStyle(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(style->getMSText(KRV_CMSEnums::kTxLapA0).m_Scale, 10.0);
  EXPECT_EQ(style->getMSText(KRV_CMSEnums::kTxLapB0).m_Scale, 50.0);
  style->close();
}

namespace {
std::vector<std::wstring> texts(const plat::gi::DisplayList& list)
{
  std::vector<std::wstring> out;
  for (const auto& entry : list)
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive))
      if (!t->text.empty()) out.push_back(t->text);
  return out;
}
}  // namespace

TEST_F(MeshRowDraw, ATwoMeshRowWhoseMeshesDifferGetsExactlyOneLapLabelBetweenThem)
{
  KRV_CMeshRow& r = row({5.0, 4.0});
  // The second mesh overlaps the first by 0.5.
  const AcGeVector2d d(1.5, 0.0);
  r.getMeshPlacedArray()[1]->initGeoPL(&d, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  const KRV_CMeshStyle* style = field->getMS();
  ASSERT_NE(style, nullptr);
  const std::wstring lap = lapLengthText(0.5, style->getUnit(), style->getLapPrecision()).GetString();
  plat::gi::Recorder recorder;
  int counter = 0;
  r.commonDraw(&recorder.worldDraw(), 1, counter);
  EXPECT_EQ(counter, 2);
  int laps = 0;
  for (const std::wstring& t : texts(recorder.displayList())) laps += t == lap ? 1 : 0;
  EXPECT_EQ(laps, 1);
}

TEST_F(MeshRowDraw, ARunInTheSideViewLabelsItsCountNegatedWithTheLapLengthOfTheRow)
{
  A::meshView(*field) = 2;
  A::sideView(*field) = 0;
  const KRV_CMeshStyle* style = field->getMS();
  ASSERT_NE(style, nullptr);
  const std::wstring prefix = (field->getMinLapLength(1) > 0 ? style->getOverlap() : style->getDistance()).GetString();
  ASSERT_FALSE(prefix.empty());
  // lengths: a run of three; a run of one between two differing meshes,
  // whose count of 1 only the negation makes ask for the lap length.
  const struct {
    std::vector<double> lengths;
    int markers;
    const wchar_t* type;
  } cases[] = {{{5.0, 5.0, 5.0}, 1, L" 3 Q188A"}, {{4.0, 5.0, 3.0}, 3, L" Q188A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lengths.size() * 10 + static_cast<std::size_t>(c.markers));
    KRV_CMeshRow& r = row(c.lengths);
    plat::gi::Recorder recorder;
    int counter = 0;
    r.commonDraw(&recorder.worldDraw(), 1, counter);
    EXPECT_EQ(counter, c.markers);
    int types = 0, laps = 0;
    for (const std::wstring& t : texts(recorder.displayList())) {
      types += t.find(c.type) != std::wstring::npos ? 1 : 0;
      laps += t.rfind(prefix + L" ", 0) == 0 ? 1 : 0;
    }
    EXPECT_GE(types, 1);
    // Only the run's label block shows the lap length.
    EXPECT_EQ(laps, 1);
  }
}
