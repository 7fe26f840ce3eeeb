// The boundary of areas and holes: membership, nearest edge, the reference
// counts of its edges and facet points along a curve.
#include "EdgeTestSupport.h"

#include "db/dbarc.h"
#include "db/dbline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class Bound : public EdgeDbTest {
protected:
  // An edge along y = offset from x 0 to 10, numbered.
  AcDbObjectId edgeAt(double offset, long number)
  {
    return addEdge({AcGePoint2d(0, offset), AcGePoint2d(10, offset)}, [&](KRV_CStructEdge& e) { e.SetNr(number); });
  }

  AcDbObjectId holeWith(const AcArray<AcDbObjectId>& ids)
  {
    AcArray<AcDbObjectId> copy = ids;
    auto* hole = new KRV_CStructHole(copy);
    hole->setDatabaseDefaults(db);
    return append(hole);
  }
};

}  // namespace

TEST_F(Bound, MembershipAndNearestEdge)
{
  const AcDbObjectId below = edgeAt(-2, 1), above = edgeAt(2, 2), far = edgeAt(9, 3);
  AcArray<AcDbObjectId> ids;
  for (const AcDbObjectId& id : {far, below, above, below}) ids.append(id);
  Opened<KRV_CStructHole> hole(holeWith(ids), AcDb::kForRead);
  int index = -5;
  EXPECT_EQ(hole->HasEdge(below, index), 1);
  EXPECT_EQ(index, 1);
  index = -5;
  EXPECT_EQ(hole->HasEdge(addPoint(), index), 0);
  EXPECT_EQ(index, -5);
  // Equally near: the first listed wins.
  int number = 0;
  EXPECT_DOUBLE_EQ(hole->Dist2NearestEdge(AcGePoint3d(5, 0, 0), number), 2.0);
  EXPECT_EQ(number, 1);
  std::set<AcDbObjectId> unique;
  hole->getEdgeIdArray(unique);
  EXPECT_EQ(unique.size(), 3u);
}

TEST_F(Bound, NearestEdgeWithoutUsableEdges)
{
  const AcDbObjectId gone = edgeAt(1, 4);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(object, gone, AcDb::kForWrite), Acad::eOk);
  object->erase();
  object->close();
  AcArray<AcDbObjectId> ids;
  ids.append(gone);
  ids.append(addPoint());
  ids.append(AcDbObjectId::kNull);
  Opened<KRV_CStructHole> hole(holeWith(ids), AcDb::kForRead);
  int number = 99;
  EXPECT_EQ(hole->Dist2NearestEdge(AcGePoint3d(0, 0, 0), number), std::numeric_limits<double>::max());
  EXPECT_EQ(number, 99);
}

TEST_F(Bound, EdgeCountsFollowTheList)
{
  const AcDbObjectId fresh = edgeAt(0, 1), counted = edgeAt(1, 2);
  {
    Opened<KRV_CStructEdge> edge(counted, AcDb::kForWrite);
    edge->CountSet(3);
  }
  AcArray<AcDbObjectId> ids;
  for (const AcDbObjectId& id : {fresh, counted, counted}) ids.append(id);
  const AcDbObjectId holeId = holeWith(ids);
  {
    Opened<KRV_CStructHole> hole(holeId, AcDb::kForRead);
    hole->EdgeRefsMinus();
  }
  EXPECT_EQ(countOf(fresh), 0);
  EXPECT_EQ(countOf(counted), 1);
  {
    Opened<KRV_CStructHole> hole(holeId, AcDb::kForRead);
    hole->EdgeRefsPlus();
  }
  EXPECT_EQ(countOf(fresh), 1);
  EXPECT_EQ(countOf(counted), 3);
}

TEST_F(Bound, FacetPointShortensTheChordToTheTolerance)
{
  Opened<KRV_CStructHole> hole(holeWith(AcArray<AcDbObjectId>()), AcDb::kForRead);
  // A straight curve: the chord lies on it at once.
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcGePoint3d start(0, 0, 0), end(10, 0, 0);
  hole->getFacetPointOnCurve(&line, start, end, 0.01);
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(10, 0, 0)));
  // A quarter circle of radius 10 with tolerance 0.1: the span halves
  // until the sagitta 10 (1 - cos(t / 2)) is at most 0.1, at t = pi / 16.
  AcDbArc arc(AcGePoint3d::kOrigin, 10.0, 0.0, M_PI / 2);
  AcGePoint3d arcStart(10, 0, 0), arcEnd(0, 10, 0);
  hole->getFacetPointOnCurve(&arc, arcStart, arcEnd, 0.1);
  EXPECT_NEAR(arcEnd.x, 10 * std::cos(M_PI / 16), 1e-9);
  EXPECT_NEAR(arcEnd.y, 10 * std::sin(M_PI / 16), 1e-9);
  EXPECT_TRUE(arcStart.isEqualTo(AcGePoint3d(10, 0, 0)));
  // A tolerance that no chord meets still ends, at the start.
  AcGePoint3d s2(10, 0, 0), e2(0, 10, 0);
  hole->getFacetPointOnCurve(&arc, s2, e2, -1.0);
  EXPECT_LT(e2.distanceTo(s2), 1e-6);
}
