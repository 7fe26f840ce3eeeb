/*
 * Checks when two barmarks count as the same shape and which tolerance applies to each segment.
 * SetUp gives the four limits different values, so that a wrong choice of limit shows in the
 * result. barMarkWithView stores a view and a barmark one after the other and then links them in a
 * transaction, where both are open for writing. The tests reopen the barmarks by id and compare
 * them through the free compare functions and, for most of them, the equality operator too.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CHookBarEnd.h"
#include "KRV_CRcParam.h"
#include "KRV_CStyleSub.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <vector>

namespace {

using S = KRV_CNBEnums;
using Pts = std::vector<AcGePoint2d>;

class BarMarkShapeCompareTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcParam* param = KRV_CRcParam::instanceNc(db);
    // The limits are set in centimetres but come back as metres: 1.0 here is 0.01 in the expected
    // tolerances.
    param->setEqualMid(1.0);  // centimetres
    param->setEqualEnd(2.0);
    param->setSimMid(3.0);
    param->setSimEnd(4.0);
  }

  // A barmark of that shape with an original view through pts, its first
  // segment bent by firstBulge; a hook at its start when hooked, turned to
  // that side.
  AcDbObjectId barMarkWithView(const Pts& pts, S::ShapeForm shape = S::kX1, bool hooked = false,
                               double firstBulge = 0.0, KRV_CBarEnd::HookDir side = KRV_CBarEnd::kLeft)
  {
    // The new view brings vertices of its own; they are removed so that the outline is exactly
    // pts.
    KRV_CRcBMView* view = newView({pts[0]});
    while (view->numVerts() > 0) view->removeVertexAt(0);
    for (unsigned int i = 0; i < pts.size(); ++i) view->addVertexAt(i, pts[i], i == 0 ? firstBulge : 0.0);
    const AcDbObjectId viewId = append(view);
    view->close();
    KRV_CBarMark* barMark = newBarMark(shape);
    barMark->getLabelNc() = L"1";
    // The hook must be set while the barmark is still open for writing, before the close.
    if (hooked) barMark->barEndDef().setStart(std::make_unique<KRV_CAngleHookBarEnd>(side, 10.0));
    const AcDbObjectId id = append(barMark);
    barMark->close();
    KRV_VUVTransactionManager trans(db);
    krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)
        ->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite));
    return id;
  }
};

}  // namespace

TEST_F(BarMarkShapeCompareTest, TolerancesFollowTheSegmentsOfTheFirstView)
{
  struct Case {
    S::ShapeForm shape;
    bool equal;
    std::vector<double> expected;
  };
  const double e = krv::reinf::GL_EPS;
  // Four points give three segments: end, middle, end. For equality X1 uses 2 cm, 1 cm, 2 cm,
  // while B1 applies the middle limit of 1 cm to its end segments as well. For the tripled segment
  // the epsilon is tripled along with the limit.
  const std::vector<Case> cases = {
      {S::kX1, true, {0.02 + e, 0.01 + e, 0.02 + e}},
      {S::kB1, true, {0.01 + e, 0.01 + e, 0.01 + e}},
      // Shape 13 widens the similarity of its second segment threefold,
      // never its equality.
      {S::kE3, false, {0.04 + e, 3 * (0.03 + e), 0.04 + e}},
      {S::kE3, true, {0.02 + e, 0.01 + e, 0.02 + e}},
      {S::kX1, false, {0.04 + e, 0.03 + e, 0.04 + e}},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = barMarkWithView({{0, 0}, {1, 0}, {1, 1}, {2, 1}}, c.shape);
    KRV_VUVTransactionManager trans(db);
    AcArray<double> tol;
    // An entry left from before: the length of 3, not 4, shows that the array is refilled and not
    // appended to.
    tol.append(9.0);
    krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead)->setTolerances4Compare(tol, c.equal);
    ASSERT_EQ(tol.length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(tol[i], c.expected[i]) << c.shape << " " << i;
  }
}

TEST_F(BarMarkShapeCompareTest, PlaneBarsAreTheSameWhenTheirOutlinesAndBarEndsAgree)
{
  struct Case {
    Pts a;
    Pts b;
    bool hookA;
    bool hookB;
    bool same;
  };
  const Pts l = {{0, 0}, {2, 0}, {2, 1}};
  // The legs of l are 2 and 1. A first leg of 2.005 is off by 0.005, below both 0.01 and 0.02; one
  // of 2.5 is off by 0.5 and fails.
  const std::vector<Case> cases = {
      {l, l, false, false, true},
      // Moved and mirrored: the same bar.
      {l, {{5, 5}, {3, 5}, {3, 6}}, false, false, true},
      // Within the tolerance of the middle and end segments.
      {l, {{0, 0}, {2.005, 0}, {2.005, 1}}, false, false, true},
      {l, {{0, 0}, {2.5, 0}, {2.5, 1}}, false, false, false},
      // Different bar ends.
      {l, l, true, false, false},
      // Laid the other way round: the bar ends must be exchanged too.
      {l, {{2, 1}, {2, 0}, {0, 0}}, false, false, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const AcDbObjectId a = barMarkWithView(c.a, S::kX1, c.hookA);
    const AcDbObjectId b = barMarkWithView(c.b, S::kX1, c.hookB);
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* ma = krvGetObject<KRV_CBarMark>(trans, a, AcDb::kForRead);
    const KRV_CBarMark* mb = krvGetObject<KRV_CBarMark>(trans, b, AcDb::kForRead);
    EXPECT_EQ(compare2DShapes(*ma, *mb, true), c.same) << i;
    EXPECT_EQ(*ma == *mb, c.same) << i;
  }
}

TEST_F(BarMarkShapeCompareTest, ABarInSpaceNeedsAnOriginalViewOnBothSides)
{
  const AcDbObjectId a = barMarkWithView({{0, 0}, {1, 0}}, S::kX3D);
  const AcDbObjectId b = barMarkWithView({{0, 0}, {1, 0}}, S::kX3D);
  KRV_VUVTransactionManager trans(db);
  KRV_CBarMark* mb = krvGetObject<KRV_CBarMark>(trans, b, AcDb::kForWrite);
  // The outlines are identical, so the changed view type of one side is the sole reason for the
  // unequal result.
  mb->getBMOrigNc()->setViewType(KRV_CViewObject::kCopy_BM);
  const KRV_CBarMark* ma = krvGetObject<KRV_CBarMark>(trans, a, AcDb::kForRead);
  EXPECT_FALSE(compare3DShapes(*ma, *mb, true));
  EXPECT_FALSE(*ma == *mb);
}

TEST_F(BarMarkShapeCompareTest, Shape37WithFirstArcsTurningOppositeWaysNeedsMirroredBarEnds)
{
  // The same bar, its first arc turning left or, mirrored, right.
  const Pts left = {{0, 0}, {2, 0}, {2, 1}};
  // Mirroring at the x axis also flips the sign of the bulge: positive turns left, negative turns
  // right. That is why this outline goes with -0.5 below.
  const Pts right = {{0, 0}, {2, 0}, {2, -1}};
  using H = KRV_CBarEnd;
  struct Case {
    const char* name;
    double bulgeB;
    const Pts* b;
    H::HookDir sideB;
    bool same;
  };
  const Case cases[] = {
      {"same way, same hook", 0.5, &left, H::kLeft, true},
      {"same way, mirrored hook", 0.5, &left, H::kRight, false},
      {"opposite ways, mirrored hook", -0.5, &right, H::kRight, true},
      {"opposite ways, same hook", -0.5, &right, H::kLeft, false},
  };
  for (const Case& c : cases) {
    // Barmark a is the same in each case, with an arc to the left and a left hook; only b varies.
    const AcDbObjectId a = barMarkWithView(left, S::k67, true, 0.5, H::kLeft);
    const AcDbObjectId b = barMarkWithView(*c.b, S::k67, true, c.bulgeB, c.sideB);
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* ma = krvGetObject<KRV_CBarMark>(trans, a, AcDb::kForRead);
    const KRV_CBarMark* mb = krvGetObject<KRV_CBarMark>(trans, b, AcDb::kForRead);
    EXPECT_EQ(compare2DShapes(*ma, *mb, true), c.same) << c.name;
  }
}
