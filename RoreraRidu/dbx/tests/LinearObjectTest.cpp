// The containment questions of linear objects, in a metre drawing (the
// tolerance is one millimetre).
#include "KRV_CEdgeModifier.h"
#include "KRV_CLinearObject.h"
#include "RoreraRiduTestSupport.h"

#include <cmath>

namespace {

class LinearObjectTest : public RoreraRiduTest {
protected:
  void SetUp() override
  {
    RoreraRiduTest::SetUp();
    db->setInsunits(AcDb::kUnitsMeters);
  }
};

AcGePoint3d pt(double x, double y) { return AcGePoint3d(x, y, 0.0); }

TEST_F(LinearObjectTest, IsOnEdgeMatchesOpenSegmentsEitherWayAndArcsOnlyWithTheirBulge)
{
  // A straight segment, an arc segment, and a closing segment back to the start.
  KRV_CLinearObject edge(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}, true, {0.0, 0.5, 0.0}));
  struct Case {
    const char* name;
    AcGePoint3d p, q;
    double bulge;
    bool on;
  };
  const Case cases[] = {
      {"straight", pt(0, 0), pt(10, 0), 0.0, true},
      {"straight reversed", pt(10, 0), pt(0, 0), 0.0, true},
      {"within the tolerance", pt(0.0005, 0), pt(10, 0.0005), 0.0, true},
      {"beyond the tolerance", pt(0.002, 0), pt(10, 0), 0.0, false},
      {"arc", pt(10, 0), pt(10, 10), 0.5, true},
      {"arc reversed with its bulge", pt(10, 10), pt(10, 0), 0.5, true},
      {"arc reversed with the negative bulge", pt(10, 10), pt(10, 0), -0.5, false},
      {"closing segment", pt(10, 10), pt(0, 0), 0.0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(edge.isOnEdge(c.p, c.q, c.bulge), c.on) << c.name;

  KRV_CLinearObject single(*rrtest::polyline({{0, 0}}, false));
  AcGePoint3d s, t;
  double b1 = 0, b2 = 0, b3 = 0;
  EXPECT_FALSE(single.isOnEdge(pt(0, 0), pt(0, 0), 0.0));
  EXPECT_FALSE(single.isContainedInEdge(pt(0, 0), pt(1, 0), 0.0, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
}

TEST_F(LinearObjectTest, TheOverlapOfALineRunsInTheSegmentsDirection)
{
  KRV_CLinearObject edge(*rrtest::polyline({{8, 0}, {2, 0}}, false));
  AcGePoint3d s, t;
  double b1 = 9, b2 = 9, b3 = 9;
  ASSERT_TRUE(edge.isContainedInEdge(pt(0, 0), pt(10, 0), 0.0, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
  EXPECT_TRUE(s.isEqualTo(pt(8, 0)));
  EXPECT_TRUE(t.isEqualTo(pt(2, 0)));
  EXPECT_EQ(b1 + b2 + b3, 0.0);

  // Clipped to the query; an overlap shorter than the tolerance at Q is none.
  ASSERT_TRUE(edge.isContainedInEdge(pt(5, 0), pt(20, 0), 0.0, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
  EXPECT_TRUE(s.isEqualTo(pt(8, 0)));
  EXPECT_TRUE(t.isEqualTo(pt(5, 0)));
  EXPECT_FALSE(edge.isContainedInEdge(pt(-5, 0), pt(2.0005, 0), 0.0, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
  EXPECT_TRUE(edge.isContainedInEdge(pt(7.9999, 0), pt(20, 0), 0.0, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
  EXPECT_FALSE(edge.isContainedInEdge(pt(0, 1), pt(10, 1), 0.0, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
}

TEST_F(LinearObjectTest, AnArcOverlapsAnArcOfTheSameCircle)
{
  // A half circle of radius 5 about (5, 0), from (0, 0) to (10, 0).
  const double half = 1.0;  // tan(180 / 4)
  KRV_CLinearObject edge(*rrtest::polyline({{10, 0}, {0, 0}}, false, {half}));
  AcGePoint3d s, t;
  double b1 = 0, b2 = 0, b3 = 0;
  // The query: a quarter circle from (10, 0) to (5, 5).
  ASSERT_TRUE(edge.isContainedInEdge(pt(10, 0), pt(5, 5), std::tan(3.141592653589793 / 8), AcGeVector3d::kZAxis, s,
                                     t, b1, b2, b3));
  EXPECT_TRUE(s.isEqualTo(pt(10, 0)));
  EXPECT_TRUE(t.isEqualTo(pt(5, 5)));
  EXPECT_NEAR(b1, 0.0, 1e-12);
  EXPECT_NEAR(b2, -std::tan(3.141592653589793 / 8), 1e-12);
  EXPECT_NEAR(b3, 0.0, 1e-12);
  // Another circle through the same ends does not match.
  EXPECT_FALSE(edge.isContainedInEdge(pt(10, 0), pt(5, 5), 0.2, AcGeVector3d::kZAxis, s, t, b1, b2, b3));
  // Nor does a normal across the polyline's.
  EXPECT_FALSE(edge.isContainedInEdge(pt(10, 0), pt(5, 5), 0.4, AcGeVector3d::kXAxis, s, t, b1, b2, b3));
}

}  // namespace

namespace {

// The audit of an outside application: answers what it is told to.
class AuditDouble : public KRV_CEdgeModifierDBX2ARX {
public:
  Acad::ErrorStatus audit(KRV_CEdgeModifier* modifier, AcDbAuditInfo*) override
  {
    audited = modifier;
    return Acad::eNotApplicable;
  }
  KRV_CEdgeModifier* audited = nullptr;
};

TEST_F(LinearObjectTest, AnEdgeModifiersAuditIsTheOutsideApplications)
{
  KRV_CEdgeModifier modifier(*rrtest::polyline({{0, 0}, {10, 0}}, false));
  AcDbAuditInfo info(true);
  EXPECT_EQ(modifier.audit(&info), Acad::eOk);
  AuditDouble outside;
  KRV_CEdgeModifier::setDBX2ARX(&outside);
  EXPECT_EQ(modifier.audit(&info), Acad::eNotApplicable);
  EXPECT_EQ(outside.audited, &modifier);
  KRV_CEdgeModifier::setDBX2ARX(nullptr);
  EXPECT_EQ(info.numErrors(), 0);
}

}  // namespace
