#include "KRV_CBarMarkTestSupport.h"

#include "BarEndTestEnd.h"

#include "KRV_CMeshParam.h"
#include "KRV_CRcParam.h"
#include "KRV_CSpiralData.h"

#include "ge/gepoly3d.h"

#include <functional>
#include <memory>

namespace {

// Answers likeness questions with a fixed answer and records what it was
// asked.
class LikeBridge : public BarMarkBridge {
public:
  int answer = 1;
  const KRV_CBarMark* asked = nullptr;
  const KRV_CBarMark* other = nullptr;
  bool flag = false;
  int likeBarMark(const KRV_CBarMark* barMark, const KRV_CBarMark* o, bool f) override
  {
    asked = barMark;
    other = o;
    flag = f;
    return answer;
  }
};

class BarMarkCompareTest : public BarMarkDbTest {
protected:
  // A free barmark (in no drawing) of that shape, 12 mm, B500B, with a
  // view id when views is set.
  std::unique_ptr<KRV_CBarMark> bar(KRV_CNBEnums::ShapeForm shape = KRV_CNBEnums::kC1, bool views = false)
  {
    std::unique_ptr<KRV_CBarMark> barMark(newBarMark(shape));
    barMark->getGeoDataNc().m_StDiam = 12.0;
    if (views) barMark->getViewIdsNc().append(addPoint());
    return barMark;
  }

  static KRV_CBarEndDefAcad hookAtStart(TestBarEnd::HookDir dir)
  {
    KRV_CBarEndDefAcad ends;
    ends.setStart(std::make_unique<TestBarEnd>(KRV_CBarEnd::kStandardHook, dir, 0.2, 0.25));
    return ends;
  }
};

TEST_F(BarMarkCompareTest, EqualityRulesInTheirOrder)
{
  struct Case {
    const char* what;
    std::function<void(KRV_CBarMark&, KRV_CBarMark&)> change;
    bool equal;
  };
  const KRV_CBarEndDefAcad left = hookAtStart(TestBarEnd::kLeft);
  const std::vector<Case> cases = {
      {"the same bar", [](KRV_CBarMark&, KRV_CBarMark&) {}, true},
      {"other stirrup-mesh type", [](KRV_CBarMark&, KRV_CBarMark& b) { b.setSMTypeDBX(L"Q1"); }, false},
      {"diameters within GL_EPS",
       [](KRV_CBarMark&, KRV_CBarMark& b) { b.getGeoDataNc().m_StDiam = 12.0 + 1e-12; }, true},
      {"other diameter", [](KRV_CBarMark&, KRV_CBarMark& b) { b.getGeoDataNc().m_StDiam = 14.0; }, false},
      {"other bar ends", [&](KRV_CBarMark&, KRV_CBarMark& b) { const_cast<KRV_CBarEndDefAcad&>(b.barEndDef()) = left; },
       false},
      {"other steel grade",
       [](KRV_CBarMark&, KRV_CBarMark& b) { const_cast<CString&>(b.getMaterial()) = L"B500A"; },
       false},
      {"other shape without views: shapes are not compared",
       [](KRV_CBarMark&, KRV_CBarMark& b) { b.getGeoDataNc().setShape(KRV_CNBEnums::kB2); }, true},
  };
  for (const Case& c : cases) {
    auto a = bar(), b = bar();
    c.change(*a, *b);
    EXPECT_EQ(*a == *b, c.equal) << c.what;
    EXPECT_EQ(*a != *b, !c.equal) << c.what;
    // The interface asks the other position for its answer.
    const KRV_CMeshBarBase& other = *b;
    EXPECT_EQ(*a == other, c.equal) << c.what;
    EXPECT_EQ(*a != other, !c.equal) << c.what;
  }
}

TEST_F(BarMarkCompareTest, ANewPositionForEveryBarmarkLeavesOnlyTheBarmarkItself)
{
  KRV_CRcParam::instanceNc(nullptr)->setNewPosOnEqual(1);
  auto a = bar(), b = bar();
  EXPECT_FALSE(*a == *b);
  EXPECT_TRUE(*a == *a);
}

TEST_F(BarMarkCompareTest, BarmarksOfDifferentDrawingsAreNeverEqual)
{
  const AcDbObjectId here = append(bar().release());
  AcDbDatabase* other = new AcDbDatabase(true, true);
  AcDbObject* space = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(space, other->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId there;
  KRV_CBarMark* foreign = bar().release();
  ASSERT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(there, foreign), Acad::eOk);
  space->close();

  KRV_CBarMark* mine = openForWrite<KRV_CBarMark>(here);
  auto loose = bar();
  EXPECT_FALSE(*mine == *foreign);
  // A barmark in no drawing is compared by its bar.
  EXPECT_TRUE(*mine == *loose);
  EXPECT_TRUE(*loose == *foreign);
  mine->close();
  foreign->close();
  destroyDatabase(other);
}

TEST_F(BarMarkCompareTest, ABarInSpaceAndAPlaneBarWithViewsAreNeverEqual)
{
  auto plane = bar(KRV_CNBEnums::kC1, true), space = bar(KRV_CNBEnums::kX3D, true);
  EXPECT_FALSE(*plane == *space);
  EXPECT_FALSE(*space == *plane);
  // Without views on both sides the shapes are not looked at.
  auto loose = bar(KRV_CNBEnums::kX3D, false);
  EXPECT_TRUE(*plane == *loose);
}

TEST_F(BarMarkCompareTest, SpiralsAreDecidedByTheirSpiralData)
{
  auto spiral = [this](double pitch) {
    if (pitch > 0.0) {
      KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
      waiting = new KRV_CSpiralData(nullptr);
      waiting->setDist(1, 2.0);
      waiting->setPitch(1, pitch);
    }
    return bar(KRV_CNBEnums::kE1);
  };
  auto a = spiral(0.1), b = spiral(0.1), c = spiral(0.15), none = spiral(0.0), noneToo = spiral(0.0);
  ASSERT_NE(a->getSpiralData(), nullptr);
  ASSERT_EQ(none->getSpiralData(), nullptr);
  EXPECT_TRUE(*a == *b);
  EXPECT_FALSE(*a == *c);
  // Spirals without spiral data cannot be shown to be the same bar.
  EXPECT_FALSE(*a == *none);
  EXPECT_FALSE(*none == *noneToo);
  // The spiral data decide before the stirrup-mesh rules are reached.
  a->setSMTypeDBX(L"Q1");
  b->setSMTypeDBX(L"Q1");
  EXPECT_TRUE(*a == *b);
}

TEST_F(BarMarkCompareTest, StirrupMeshBarsCompareTypeSideAndExtentWithinTheMeshTolerances)
{
  KRV_CMeshParam* meshParam = KRV_CMeshParam::instanceNc(nullptr);
  meshParam->setTolEqLong(0.5);   // 0.005 m for cross bars
  meshParam->setTolEqCross(2.0);  // 0.02 m for long bars
  struct Case {
    const char* what;
    int side, otherSide;
    double extent, otherExtent;
    bool equal;
  };
  const Case cases[] = {
      {"same extent", 0, 0, 2.0, 2.0, true},
      {"cross bars within the long tolerance", 0, 0, 2.0, 2.004, true},
      {"cross bars beyond the long tolerance", 0, 0, 2.0, 2.01, false},
      {"long bars within the cross tolerance", 1, 1, 2.0, 2.015, true},
      {"long bars beyond the cross tolerance", 1, 1, 2.0, 2.03, false},
      {"other side", 0, 1, 2.0, 2.0, false},
  };
  for (const Case& c : cases) {
    auto a = bar(), b = bar();
    a->setSMTypeDBX(L"Q257-B");
    b->setSMTypeDBX(L"Q257-B");
    a->setSMLongDBX(c.side);
    b->setSMLongDBX(c.otherSide);
    a->setSMLength(c.extent);
    b->setSMLength(c.otherExtent);
    // The diameters of stirrup-mesh bars are not compared.
    b->getGeoDataNc().m_StDiam = 8.0;
    EXPECT_EQ(*a == *b, c.equal) << c.what;
  }
}

TEST_F(BarMarkCompareTest, LikenessIsTheCompanionsAnswer)
{
  auto a = bar(), b = bar();
  EXPECT_FALSE(a->like(*b, true));
  EXPECT_FALSE(a->like(static_cast<const KRV_CMeshBarBase&>(*b), true));

  LikeBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  EXPECT_TRUE(a->like(*b, true));
  EXPECT_EQ(bridge.asked, a.get());
  EXPECT_EQ(bridge.other, b.get());
  EXPECT_TRUE(bridge.flag);
  // Through the interface the other barmark is asked about this one.
  EXPECT_TRUE(a->like(static_cast<const KRV_CMeshBarBase&>(*b), false));
  EXPECT_EQ(bridge.asked, b.get());
  EXPECT_EQ(bridge.other, a.get());
  EXPECT_FALSE(bridge.flag);
  bridge.answer = 2;
  EXPECT_FALSE(a->like(*b, true));
}

TEST_F(BarMarkCompareTest, MakeLikeTakesTheBarButKeepsEndsAndDiameters)
{
  auto a = bar(KRV_CNBEnums::kC1), b = bar(KRV_CNBEnums::kB2);
  b->getLabelNc() = L"7";
  b->getGeoDataNc().m_StDiam = 16.0;
  const_cast<CString&>(b->getMaterial()) = L"B500A";
  const_cast<KRV_CBarEndDefAcad&>(b->barEndDef()) = hookAtStart(TestBarEnd::kRight);
  b->deleteBendingRadius();
  a->makeLike(*b);
  EXPECT_EQ(a->getLabel(), CString(L"7"));
  EXPECT_EQ(a->getShape(), KRV_CNBEnums::kB2);
  EXPECT_EQ(a->getDiameter(), 16.0);
  EXPECT_EQ(a->getMaterial(), CString(L"B500A"));
  EXPECT_EQ(a->getNrOfHooks(), 0);
  EXPECT_EQ(a->getBendingRadius(), 1.0);
  EXPECT_EQ(a->getComment(), CString(L"note"));
}

TEST(Compare3DPoly, SegmentsAgreeWithinTheirOwnTolerance)
{
  auto poly = [](std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points) array.append(p);
    return AcGePolyline3d(array);
  };
  auto tolerances = [](std::initializer_list<double> values) {
    AcArray<double> array;
    for (double v : values) array.append(v);
    return array;
  };
  const AcGePolyline3d base = poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  struct Case {
    const char* what;
    AcGePolyline3d other;
    AcArray<double> tol;
    int expected;
  };
  const std::vector<Case> cases = {
      {"same points", poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), tolerances({0.01, 0.01}), 1},
      {"last leg longer within its tolerance", poly({{0, 0, 0}, {1, 0, 0}, {1, 1.05, 0}}), tolerances({0.01, 0.1}),
       1},
      {"last leg longer beyond its tolerance", poly({{0, 0, 0}, {1, 0, 0}, {1, 1.05, 0}}), tolerances({0.1, 0.01}),
       0},
      {"other number of points", poly({{0, 0, 0}, {1, 0, 0}}), tolerances({0.01, 0.01}), 0},
      {"closed against open", poly({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}), tolerances({5, 5}), 0},
      {"a segment without tolerance", poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), tolerances({0.01}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(compare3DPoly(base, c.other, c.tol), c.expected) << c.what;
  const AcGePolyline3d point = poly({{0, 0, 0}});
  EXPECT_EQ(compare3DPoly(point, point, tolerances({1.0})), 0);
}

}  // namespace
