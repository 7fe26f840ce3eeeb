// The bending symbol: construction, check, arrowheads, drawing entries and
// listing.
#include "KRV_CAdditionsTestSupport.h"

#include "krvb_globals.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_resources.h"

#include "ap/messagesink.h"
#include "db/dbline.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <cfloat>
#include <cmath>
#include <string>
#include <variant>

namespace {

// Checks a bending symbol largely without a real view: its state after construction, the
// assertions raised by check, the two strokes of an arrowhead, its behaviour while a drawing
// loads, and its listing. Results are read from shared collectors, namely the assertion recorder,
// the message sink and the set of objects to redraw. The first two are cleared before the call
// under test, so that only its own output is counted.
class BendingTest : public AdditionsDbTest {};

}  // namespace

TEST_F(BendingTest, ASymbolCarriesOnlyItsPlaneAndNoTexts)
{
  KRV_CRcBending empty;
  // -FLT_MAX stands for no factor, and check accepts it as such.
  EXPECT_EQ(empty.getFactor(), -FLT_MAX);
  EXPECT_EQ(empty.getShowLine(), 0);

  // A plain line can act as the view here, since only the stored id is compared.
  const AcDbObjectId view = append(new AcDbLine());
  KRV_CRcBending bending(view, 2, AcGePoint3d(1, 2, 0), 0.3, 4.0);
  EXPECT_EQ(bending.getViewObjId(), view);
  EXPECT_EQ(bending.getVertex(), 2);
  EXPECT_EQ(bending.getFactor(), 4.0);
  EXPECT_EQ(bending.getText(), L"");
  EXPECT_EQ(bending.getMaterial(), L"");
  EXPECT_EQ(bending.getShowLine(), 0);
  ASSERT_EQ(bending.numVerts(), 2u);
  for (unsigned i = 0; i < 2; ++i) {
    // Starting from (9, 9) shows that getPointAt really writes the origin and does not just leave
    // the point untouched.
    AcGePoint2d p(9, 9);
    bending.getPointAt(i, p);
    EXPECT_EQ(p, AcGePoint2d(0, 0));
  }
}

TEST_F(BendingTest, TheCheckWantsAPositiveFactorOrNone)
{
  const struct {
    double factor;
    // Both bounds are strict: 0.0 fails the lower one and FLT_MAX the upper one, while -FLT_MAX
    // passes through the second half of the condition.
    bool asserted;
  } cases[] = {{4.0, false}, {-FLT_MAX, false}, {0.0, true}, {-4.0, true}, {FLT_MAX, true}};
  for (const auto& c : cases) {
    AssertionRecorder::raised().clear();
    KRV_CRcBending(AcDbObjectId::kNull, 1, AcGePoint3d(), 0.0, c.factor).check();
    EXPECT_EQ(AssertionRecorder::raised().size(), c.asserted ? 1u : 0u) << c.factor;
    // EXPECT_EQ does not end the test, so front() is guarded against an empty list.
    if (c.asserted && !AssertionRecorder::raised().empty()) {
      EXPECT_EQ(AssertionRecorder::raised().front().expression,
                L"(m_Factor > 0. && m_Factor < FLT_MAX) || EQUAL ( m_Factor, -FLT_MAX, GL_EPS )");
    }
  }
  // The base's invariants are checked as well.
  AssertionRecorder::raised().clear();
  // The factor is valid here, so the single assertion can come only from the corner index -1.
  KRV_CRcBending(AcDbObjectId::kNull, -1, AcGePoint3d(), 0.0, 4.0).check();
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised().front().expression, L"m_Vertex >= 0.");
}

TEST_F(BendingTest, AnArrowheadIsTwoStrokesOpeningFromItsTip)
{
  KRV_CRcBending bending;
  plat::gi::Recorder recorder;
  const AcGePoint3d tip(1, 0, 0);
  EXPECT_EQ(bending.cDrawArrow(&recorder.worldDraw(), tip, AcGePoint3d(-1, 0, 0), AcGeVector3d::kZAxis), 0);
  std::vector<plat::gi::Polyline> strokes;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) strokes.push_back(*line);
  ASSERT_EQ(strokes.size(), 2u);
  // 0.27 of the way to the other end, turned by +0.2 and -0.2 radians.
  const double len = 2 * 0.27;
  const AcGePoint3d ends[2] = {tip + AcGeVector3d(-len * std::cos(0.2), -len * std::sin(0.2), 0),
                               tip + AcGeVector3d(-len * std::cos(0.2), len * std::sin(0.2), 0)};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(strokes[i].points.size(), 2u);
    EXPECT_EQ(strokes[i].points[0], tip);
    EXPECT_TRUE(strokes[i].points[1].isEqualTo(ends[i])) << i;
    EXPECT_EQ(strokes[i].normal, AcGeVector3d::kZAxis);
  }
}

TEST_F(BendingTest, InALayoutWhileLoadingASymbolWaitsForTheLoad)
{
  const AcDbObjectId id = append(new KRV_CRcBending(AcDbObjectId::kNull, 1, AcGePoint3d(), 0.0, 4.0));
  KRV_CRcBending* bending = openAs<KRV_CRcBending>(id);
  ASSERT_NE(bending, nullptr);
  plat::gi::Recorder recorder({}, {plat::gi::ViewportSpec()});
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  // While the load flag is 0, viewportDraw only notes the symbol in the set of objects to redraw.
  krv::reinf::MeshFieldStatics::setLoadComplete(0);
  bending->viewportDraw(&recorder.viewportDraw(0));
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getOBjects2Redraw().count(bending), 1u);
  // The flag is static and shared by the whole process, so it must not stay at 0 after this test.
  krv::reinf::MeshFieldStatics::setLoadComplete(1);
  bending->viewportDraw(&recorder.viewportDraw(0));
  EXPECT_EQ(bending->getWorldDrawActive(), 0);
  bending->close();
}

TEST_F(BendingTest, TheListingGivesTheFactorWithOneDecimal)
{
  using namespace krv::reinf;
  KRV_CRcBending bending(AcDbObjectId::kNull, 1, AcGePoint3d(1, 2, 3), 0.0, 4.0);
  bending.setDatabaseDefaults(db);
  // The sink must be empty, because the factor is expected at position 0 of the text.
  plat::messageSink().clear();
  bending.list();
  const std::wstring text = plat::messageSink().commandLineText();
  EXPECT_EQ(text.find(std::wstring(krv_loadResString(kIdsBendingDiameter, L"").GetString()) + L" 4.0"), 0u)
      << std::string(text.begin(), text.end());
  const std::size_t insertion = text.find(std::wstring(krv_loadResString(kIdsInsertionPoint, L"").GetString()) + L" : ");
  const std::size_t layer = text.find(std::wstring(krv_loadResString(kIdsLayer, L"").GetString()) + L" : 0");
  // Both positions must be real before they are compared: npos is the largest value, so a missing
  // layer line would otherwise pass as coming after the insertion point.
  ASSERT_NE(insertion, std::wstring::npos);
  ASSERT_NE(layer, std::wstring::npos);
  EXPECT_LT(insertion, layer);
}
