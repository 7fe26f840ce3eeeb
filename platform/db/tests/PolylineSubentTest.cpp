/*
 * Checks how a polyline's edges, their graphics markers and the entities cut from them answer to
 * one another. The first test goes from a marker to a path, back from the path to the marker, and
 * on to a separate arc or line; the second asks for what does not exist. Markers and edge indices
 * count from 1, so edge 2 leaves vertex 1.
 */
#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsubeid.h"
#include "ge/gemat3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A closed outline: a straight edge, a half circle of bulge 1, a straight edge back.
void makeOutline(AcDbPolyline& pline)
{
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  // The bulge is the tangent of a quarter of the sweep and belongs to the segment leaving this
  // vertex: the chord of 2 up to (4, 2) gives radius 1.
  pline.addVertexAt(1, AcGePoint2d(4, 0), 1.0);
  pline.addVertexAt(2, AcGePoint2d(4, 2));
  pline.setClosed(true);
  pline.setColorIndex(3);
}

}  // namespace

TEST(PolylineSubent, EdgesAnswerTheirPathsMarkersAndGeometry)
{
  AcDbPolyline pline;
  makeOutline(pline);
  int numPaths = -1;
  AcDbFullSubentPath* paths = nullptr;
  ASSERT_EQ(pline.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 2, AcGePoint3d(), AcGeMatrix3d(), numPaths, paths),
            Acad::eOk);
  ASSERT_EQ(numPaths, 1);
  EXPECT_EQ(paths[0].subentId().index(), 2);
  AcGsMarkerArray markers;
  ASSERT_EQ(pline.getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
  ASSERT_EQ(markers.length(), 1);
  EXPECT_EQ(markers[0], 2);

  std::unique_ptr<AcDbEntity> arcPiece(pline.subentPtr(paths[0]));
  // The path array is the caller's to free; its last use was the call above.
  delete[] paths;
  auto* arc = AcDbArc::cast(arcPiece.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
  AcGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  EXPECT_NEAR(start.distanceTo(AcGePoint3d(4, 0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(end.distanceTo(AcGePoint3d(4, 2, 0)), 0.0, 1e-12);
  EXPECT_EQ(arc->colorIndex(), 3);

  // The closing segment is edge 3.
  std::unique_ptr<AcDbEntity> closing(pline.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 3)));
  auto* line = AcDbLine::cast(closing.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(4, 2, 0));
  EXPECT_EQ(line->endPoint(), AcGePoint3d(0, 0, 0));
}

TEST(PolylineSubent, MarkersOutsideTheSegmentsAreRefused)
{
  AcDbPolyline pline;
  makeOutline(pline);
  int numPaths = -1;
  AcDbFullSubentPath* paths = nullptr;
  // Three segments take markers 1 to 3, so 0 and 4 lie just outside.
  for (Adesk::GsMarker marker : {Adesk::GsMarker(0), Adesk::GsMarker(4), Adesk::GsMarker(-1)}) {
    EXPECT_EQ(pline.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, marker, AcGePoint3d(), AcGeMatrix3d(), numPaths,
                                             paths),
              Acad::eInvalidInput);
    // Refusal still writes the count, which starts at -1.
    EXPECT_EQ(numPaths, 0);
    EXPECT_EQ(paths, nullptr);
  }
  EXPECT_EQ(pline.getSubentPathsAtGsMarker(AcDb::kVertexSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), numPaths, paths),
            Acad::eInvalidInput);
  EXPECT_EQ(pline.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 9)), nullptr);
}
