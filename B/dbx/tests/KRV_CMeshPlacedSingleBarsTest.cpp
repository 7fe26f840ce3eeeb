// The single bars of placed list meshes and standard meshes: laid out from
// the mesh type's layout, mirrored in y, scaled, turned and moved with the
// field onto the placed mesh, and drawn in the style's single-bar line.
#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CAllLima.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CPtsDiam.h"
#include "KRV_CViewObject.h"
#include "krvb_companion.h"

#include "AssertingDbTestSupport.h"
#include "CommandBridgeTestSupport.h"
#include "RcParamTestSupport.h"

#include "db/dbopen.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;
using Line = std::pair<AcGePoint3d, AcGePoint3d>;

constexpr double kPi = 3.141592653589793;
constexpr Adesk::Int16 kBarColour = 6;

// The companion's diameter popups: index into the listed diameters.
struct DiameterPopups : KRV_CMeshField2ARX {
  static constexpr double kListed[] = {0.008, 0.010};
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double diameter) override
  {
    for (int i = 0; i < 2; ++i)
      if (std::fabs(kListed[i] - diameter) < 1e-9) return i;
    return -1;
  }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int popupIndex) override
  {
    return popupIndex >= 0 && popupIndex < 2 ? kListed[popupIndex] : -1.7976931348623157e308;
  }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
};

// 1.2 long and 1.0 wide: lengthwise d 10 every 0.25 from x 0.125 (four
// bars), crosswise d 8 every 0.5 from y 0.1 (three bars).
KRV_CLimaData layout(const wchar_t* name)
{
  KRV_CLimaData d;
  d.setName(name);
  d.m_LengthL = 1.2;
  d.m_SpacingL = 0.25;
  d.m_DiameterL = 0.010;
  d.m_StartDistL = 0.1;
  d.m_EndDistL = 0.1;
  d.m_LengthQ = 1.0;
  d.m_SpacingQ = 0.5;
  d.m_DiameterQ = 0.008;
  d.m_StartDistQ = 0.125;
  d.m_EndDistQ = 0.125;
  return d;
}

std::vector<Line> drawnLines(const plat::gi::Recorder& recorder, Adesk::Int16 colour)
{
  std::vector<Line> lines;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive))
      if (line->points.size() == 2 && entry.traits.color.colorIndex() == colour)
        lines.emplace_back(line->points[0], line->points[1]);
  return lines;
}

std::vector<Line> linesOf(const std::list<KRV_CPtsDiam>& bars)
{
  std::vector<Line> lines;
  for (const KRV_CPtsDiam& bar : bars) lines.emplace_back(bar.m_start, bar.m_end);
  return lines;
}

bool sameLine(const Line& a, const Line& b)
{
  return a.first.distanceTo(b.first) < 1e-9 && a.second.distanceTo(b.second) < 1e-9;
}

// Every expected line once, in any order.
::testing::AssertionResult sameLines(const std::vector<Line>& drawn, const std::vector<Line>& expected)
{
  if (drawn.size() != expected.size())
    return ::testing::AssertionFailure() << drawn.size() << " lines instead of " << expected.size();
  for (const Line& e : expected)
    if (std::none_of(drawn.begin(), drawn.end(), [&](const Line& d) { return sameLine(d, e); }))
      return ::testing::AssertionFailure() << "no line (" << e.first.x << ", " << e.first.y << ") - (" << e.second.x
                                           << ", " << e.second.y << ")";
  return ::testing::AssertionSuccess();
}

class MeshPlacedSingleBars : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    krv::reinf::CompanionExtensions::meshField = &popups;
    KRV_CMeshStyle::rxInit();
    KRV_CAllLima& store = KRV_CMeshParam::instanceNc(nullptr)->getAllLimaNc();
    store.listMeshes()[L"LM1"] = layout(L"LM1");
    store.listMeshes()[L"Q1"] = layout(L"Q1");

    field = new KRV_CAcMeshField;
    const AcDbObjectId styleId = get_MeshStyleObj(L"KRVI25", db, nullptr);
    KRV_CMeshStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    KRV_CStyleLine line = style->getMSLine(KRV_CMSEnums::LineName(4));
    line.m_Color = kBarColour;
    style->setMSLine(KRV_CMSEnums::LineName(4), line);
    style->close();
    field->setMeshStyle(styleId);

    // At (10, 20), turned a quarter, drawn at twice the size.
    Access::ptInsert(*field).set(10, 20, 0);
    Access::angle(*field) = kPi / 2;
    Access::nm(*field) = 2.0;
    Access::length(*field) = 1.2;
    Access::width(*field) = 1.0;
    Access::makeRows(*field, 1, 2);
    for (std::size_t i = 0; i < 2; ++i) {
      const double length = 1.2, width = 1.0;
      const AcGeVector2d displacement(i * 1.0, 0.0);
      mesh(i).initGeoPL(&displacement, &length, &width, nullptr, nullptr, nullptr, nullptr);
      mesh(i).setLabel(L"M1");
      Access::drawBars(mesh(i)) = 1;
    }
  }
  void TearDown() override
  {
    delete field;
    krv::reinf::CompanionExtensions::meshField = nullptr;
    AssertingDbTest::TearDown();
  }

  void setType(const wchar_t* name, KRV_MeshInfo::KindOfMesh kind)
  {
    Access::meshType(*field).m_Type = name;
    Access::meshType(*field).m_KindOfMesh = kind;
  }

  KRV_CMeshPlaced& mesh(std::size_t i = 0) { return Access::mesh(*field, 0, i); }

  // The bars of the layout on the placed mesh i: mirrored in y, twice the
  // size (or at the size given), turned a quarter about the mesh's
  // insertion corner.
  std::vector<Line> expectedBars(std::size_t i = 0, double size = 2.0)
  {
    const AcGePoint3d p = mesh(i).getInsertPt();
    auto at = [&](double x, double y) { return p + AcGeVector3d(-size * (1.2 - y), size * x, 0.0); };
    std::vector<Line> bars;
    for (double y : {0.1, 0.6, 1.1}) bars.emplace_back(at(0.0, y), at(1.0, y));
    for (double x : {0.125, 0.375, 0.625, 0.875}) bars.emplace_back(at(x, 0.0), at(x, 1.2));
    return bars;
  }

  DiameterPopups popups;
  KRV_CAcMeshField* field = nullptr;
};

}  // namespace

TEST_F(MeshPlacedSingleBars, AStandardMeshDrawsEachBarOfItsLayoutWithinItsOutline)
{
  setType(L"Q1", KRV_MeshInfo::kStandardMesh);
  // The first bars: crosswise at y 0.1 from the start, lengthwise at x 0.125.
  const std::vector<Line> expected = expectedBars();
  ASSERT_TRUE(sameLine(expected[0], Line(AcGePoint3d(7.8, 20, 0), AcGePoint3d(7.8, 22, 0))));
  ASSERT_TRUE(sameLine(expected[3], Line(AcGePoint3d(7.6, 20.25, 0), AcGePoint3d(10, 20.25, 0))));

  plat::gi::Recorder recorder;
  EXPECT_EQ(mesh().commonDraw(&recorder.worldDraw(), KRV_CNBEnums::kSingleMesh, 0, 0, 0), 0);
  const std::vector<Line> drawn = drawnLines(recorder, kBarColour);
  ASSERT_EQ(drawn.size(), expected.size());
  // In the order of the layout: crosswise, then lengthwise.
  for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(sameLine(drawn[i], expected[i])) << i;

  // The second mesh of the row draws its bars on itself.
  recorder.clear();
  mesh(1).cDrawSingleBars(&recorder.worldDraw(), nullptr, 0);
  EXPECT_TRUE(sameLines(drawnLines(recorder, kBarColour), expectedBars(1)));

  // Without a draw context the bars only go into the list.
  std::list<KRV_CPtsDiam> bars;
  EXPECT_EQ(mesh().cDrawSingleBars(nullptr, &bars, 0), 1);
  EXPECT_TRUE(sameLines(linesOf(bars), expected));
  ASSERT_EQ(bars.size(), 7u);
  EXPECT_DOUBLE_EQ(bars.front().m_diameter, 0.008);
  EXPECT_DOUBLE_EQ(bars.back().m_diameter, 0.010);

  // Given a draw context and a list, the bars are added to the list and
  // drawn; what the list held before is kept but not drawn.
  std::list<KRV_CPtsDiam> held(1);
  held.front().m_end.set(1, 1, 0);
  recorder.clear();
  mesh().cDrawSingleBars(&recorder.worldDraw(), &held, 0);
  EXPECT_EQ(held.size(), 8u);
  EXPECT_TRUE(sameLines(drawnLines(recorder, kBarColour), expected));

  // A stirrup mesh, or a mesh without its switch, draws no bars.
  for (int stirrup : {1, 0}) {
    Access::isAStirrup(*field) = stirrup;
    Access::drawBars(mesh()) = stirrup;
    recorder.clear();
    mesh().commonDraw(&recorder.worldDraw(), KRV_CNBEnums::kSingleMesh, 0, 0, 0);
    EXPECT_TRUE(drawnLines(recorder, kBarColour).empty()) << stirrup;
  }
  EXPECT_TRUE(assertingdb::asserts().empty());
}

TEST_F(MeshPlacedSingleBars, AListMeshDrawsItsBarsThroughADrawingMeshOnEachPlacedMesh)
{
  setType(L"LM1", KRV_MeshInfo::kListMesh);
  plat::gi::Recorder recorder;
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    recorder.clear();
    EXPECT_EQ(mesh(i).commonDraw(&recorder.worldDraw(), KRV_CNBEnums::kSingleMesh, 0, 0, 0), 0);
    EXPECT_TRUE(sameLines(drawnLines(recorder, kBarColour), expectedBars(i)));
  }
  // The drawing mesh marks each bar on its own.
  std::vector<Adesk::GsMarker> markers;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (entry.traits.color.colorIndex() == kBarColour) markers.push_back(entry.traits.marker);
  EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{0, 1, 2, 3, 4, 5, 6}));

  // Without a draw context the bars go into the list at their true size,
  // turned and moved onto the mesh, not scaled by the field's correction of
  // 2; with one they are drawn scaled and listed once, unscaled.
  std::list<KRV_CPtsDiam> bars;
  EXPECT_EQ(mesh(1).cDrawSingleBars(nullptr, &bars, 0), 1);
  EXPECT_TRUE(sameLines(linesOf(bars), expectedBars(1, 1.0)));
  bars.clear();
  recorder.clear();
  EXPECT_EQ(mesh(1).cDrawSingleBars(&recorder.worldDraw(), &bars, 0), 1);
  EXPECT_TRUE(sameLines(linesOf(bars), expectedBars(1, 1.0)));
  EXPECT_TRUE(sameLines(drawnLines(recorder, kBarColour), expectedBars(1)));
  EXPECT_TRUE(assertingdb::asserts().empty());
}

TEST_F(MeshPlacedSingleBars, BarsWithoutKnownDiameterAreLeftOutOfStandardMeshesOnly)
{
  // Without the companion no diameter of the layout is known.
  krv::reinf::CompanionExtensions::meshField = nullptr;
  struct Case {
    const wchar_t* type;
    KRV_MeshInfo::KindOfMesh kind;
    std::size_t bars;
  } cases[] = {{L"Q1", KRV_MeshInfo::kStandardMesh, 0u}, {L"LM1", KRV_MeshInfo::kListMesh, 7u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    setType(c.type, c.kind);
    std::list<KRV_CPtsDiam> bars;
    mesh().getEndPointsLima(bars, nullptr, 0);
    EXPECT_EQ(bars.size(), c.bars);
    plat::gi::Recorder recorder;
    mesh().cDrawSingleBars(&recorder.worldDraw(), nullptr, 0);
    EXPECT_EQ(drawnLines(recorder, kBarColour).size(), c.bars);
  }
}

TEST_F(MeshPlacedSingleBars, TheDrawingMeshOfAListMeshGetsTheBarsUnscaledBeforeTheFieldsTurnAndMove)
{
  setType(L"LM1", KRV_MeshInfo::kListMesh);
  KRV_CDrawingMesh drawingMesh(field);
  std::list<KRV_CPtsDiam> bars;
  mesh(1).getEndPointsLima(bars, &drawingMesh, 0);
  EXPECT_TRUE(sameLines(linesOf(bars), expectedBars(1, 1.0)));
  // Sorted by direction, mirrored in y.
  ASSERT_EQ(drawingMesh.bars(0).size(), 3u);
  ASSERT_EQ(drawingMesh.bars(1).size(), 4u);
  EXPECT_TRUE(drawingMesh.bars(0)[0].m_start.isEqualTo(AcGePoint3d(0.0, 1.1, 0.0)));
  EXPECT_TRUE(drawingMesh.bars(0)[0].m_end.isEqualTo(AcGePoint3d(1.0, 1.1, 0.0)));
  EXPECT_TRUE(drawingMesh.bars(1)[3].m_start.isEqualTo(AcGePoint3d(0.875, 1.2, 0.0)));
  EXPECT_TRUE(drawingMesh.bars(1)[3].m_end.isEqualTo(AcGePoint3d(0.875, 0.0, 0.0)));
  EXPECT_DOUBLE_EQ(drawingMesh.bars(1)[3].m_diameter, 0.010);

  // Drawn, the drawing mesh puts them where the list has them.
  drawingMesh.invertYBarSequence();
  plat::gi::Recorder recorder;
  drawingMesh.commonDraw(&recorder.worldDraw(), nullptr, nullptr, 1, &mesh(1));
  EXPECT_TRUE(sameLines(drawnLines(recorder, kBarColour), expectedBars(1)));
}

TEST_F(MeshPlacedSingleBars, ADoubleBarIsOneBarWhenTheListIsAskedForAndTwoWhenLaidOutSo)
{
  setType(L"LM1", KRV_MeshInfo::kListMesh);
  KRV_CLimaData doubled = layout(L"LM1");
  doubled.m_Flags = KRV_CLimaData::kDoubleBars;
  KRV_CMeshParam::instanceNc(nullptr)->getAllLimaNc().listMeshes()[L"LM1"] = doubled;

  std::list<KRV_CPtsDiam> bars;
  mesh().cDrawSingleBars(nullptr, &bars, 1);
  ASSERT_EQ(bars.size(), 7u);
  EXPECT_EQ(bars.back().m_doubleBar, 1);
  EXPECT_TRUE(sameLines(linesOf(bars), expectedBars(0, 1.0)));

  // Laid out with both bars: the second one a diameter further along x.
  bars.clear();
  mesh().getEndPointsLima(bars, nullptr, 1);
  ASSERT_EQ(bars.size(), 3u + 2 * 4u);
  const KRV_CPtsDiam& second = bars.back();
  EXPECT_EQ(second.m_doubleBar, 0);
  const AcGePoint3d p = mesh().getInsertPt();
  EXPECT_TRUE(second.m_start.isEqualTo(p + AcGeVector3d(-1.2, 0.875 + 0.010, 0.0)));
}

TEST_F(MeshPlacedSingleBars, ADrawingMeshTypeDrawsTheStoredMeshOfItsName)
{
  // Two x-bars of the stored drawing mesh ZM1, 0.3 and 0.9 from the edge.
  auto stored = std::make_unique<KRV_CDrawingMesh>();
  for (double y : {0.3, 0.9}) {
    KRV_CPtsDiam bar;
    bar.m_start.set(0.0, y, 0.0);
    bar.m_end.set(1.0, y, 0.0);
    bar.m_diameter = 0.008;
    stored->appendBar(1, bar);
  }
  KRV_CMeshParam::instanceNc(nullptr)->getAllLimaNc().drawingMeshes()[L"ZM1"] = std::move(stored);
  setType(L"ZM1", KRV_MeshInfo::kDrawingMesh);
  const AcGePoint3d p = Access::ptInsert(*field);
  const std::vector<Line> expected = {{p + AcGeVector3d(-0.6, 0, 0), p + AcGeVector3d(-0.6, 2, 0)},
                                      {p + AcGeVector3d(-1.8, 0, 0), p + AcGeVector3d(-1.8, 2, 0)}};

  // The mode forces the bars even where the mesh does not show them.
  Access::drawBars(mesh()) = 0;
  plat::gi::Recorder recorder;
  EXPECT_EQ(mesh().cDrawSingleBars(&recorder.worldDraw(), nullptr, 0), 1);
  EXPECT_TRUE(drawnLines(recorder, kBarColour).empty());
  EXPECT_EQ(mesh().cDrawSingleBars(&recorder.worldDraw(), nullptr, 1), 1);
  EXPECT_TRUE(sameLines(drawnLines(recorder, kBarColour), expected));
  std::list<KRV_CPtsDiam> bars;
  mesh().cDrawSingleBars(nullptr, &bars, 1);
  EXPECT_TRUE(sameLines(linesOf(bars), expected));

  // A plan view of such a mesh with its dimensions shown draws them, but
  // no bars where the mesh does not show them; an unknown name draws
  // nothing.
  Access::drawZMDim(*field) = Adesk::kTrue;
  recorder.clear();
  mesh().commonDraw(&recorder.worldDraw(), KRV_CNBEnums::kSingleMesh, 0, 0, 0);
  EXPECT_TRUE(drawnLines(recorder, kBarColour).empty());
  std::size_t texts = 0;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    texts += std::holds_alternative<plat::gi::Text>(entry.primitive) ? 1 : 0;
  EXPECT_GT(texts, 1u);
  setType(L"ZM2", KRV_MeshInfo::kDrawingMesh);
  recorder.clear();
  mesh().cDrawSingleBars(&recorder.worldDraw(), nullptr, 1);
  EXPECT_TRUE(drawnLines(recorder, kBarColour).empty());
}

TEST_F(MeshPlacedSingleBars, AStandardMeshDrawnForTheScreenIsRecordedAsUsed)
{
  struct ViewCompanion : KRV_CViewObject2ARX {
    void assertRcParamWriteEnabled() override {}
    int onRcParamTextsRead() override { return 0; }
    int onRcParamTextsWrite() override { return 0; }
  } viewCompanion;
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  struct Case {
    const wchar_t* type;
    KRV_MeshInfo::KindOfMesh kind;
    AcGiRegenType regen;
    bool companion;
    const wchar_t* command;
    bool recorded;
  } cases[] = {
      {L"S1", KRV_MeshInfo::kStandardMesh, kAcGiStandardDisplay, true, L"", true},
      {L"S2-B", KRV_MeshInfo::kStandardMesh, kAcGiStandardDisplay, true, L"MOVE", true},
      {L"S3", KRV_MeshInfo::kListMesh, kAcGiStandardDisplay, true, L"", false},
      {L"S4", KRV_MeshInfo::kStandardMesh, kAcGiHideOrShadeCommand, true, L"", false},
      {L"S5", KRV_MeshInfo::kStandardMesh, kAcGiStandardDisplay, false, L"", false},
      {L"S6", KRV_MeshInfo::kStandardMesh, kAcGiStandardDisplay, true, L"3DORBIT", false},
      {L"S7", KRV_MeshInfo::kStandardMesh, kAcGiStandardDisplay, true, L"WBLOCK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.kind);
    setType(c.type, c.kind);
    KRV_CViewObject::setProtExt(c.companion ? &viewCompanion : nullptr);
    bridge.command = c.command;
    plat::gi::RecorderOptions options;
    options.regenType = c.regen;
    plat::gi::Recorder recorder(options);
    mesh().commonDraw(&recorder.worldDraw(), KRV_CNBEnums::kSingleMesh, 0, 0, 0);
    // A stirrup mesh counts under its name before the dash.
    const CString name = CString(c.type).SpanExcluding(L"-");
    EXPECT_EQ(KRV_CMeshParam::instance(nullptr)->getAllLima().usedStdMeshes().count(name), c.recorded ? 1u : 0u);
  }
  KRV_CViewObject::setProtExt(nullptr);
  KRV_CRegion::setProtExt(nullptr);
}
