// The block-record sink making model-space entities: regions in the plane
// of a polyline's first points (the closed 3D polyline when no region comes
// of it), 3D faces of shell faces, and the ids it collects.
#include "BaseTestSupport.h"

#include "KrvZeichneBlkRec.h"

#include "db/dbpoly3d.h"
#include "db/dbregion.h"
#include "db/dbsimple.h"

#include <functional>
#include <vector>

namespace {

// Point and index arrays go into a sink bound to the model space of the test database, and the
// entities behind the ids it collects are then opened and measured. inspect does the opening,
// class check and closing, while outline and corners use it to bring plain points back to the
// test. The sink can be bound only after the base SetUp has run, since it needs the id from db.
// Input the sink refuses shows up as a missing id and, for shells, as recorded assertions.
class KrvZeichneBlkRecTest : public BaseDbTest {
protected:
  // Runs check on the entity opened for read; fails for another class.
  template <class T>
  void inspect(AcDbObjectId id, const std::function<void(const T&)>& check)
  {
    AcDbObject* obj = nullptr;
    // A failed ASSERT leaves only this helper and the calling test goes on. outline and corners
    // then return an empty list.
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    const T* entity = T::cast(obj);
    // EXPECT is used because an ASSERT would return here and leave the object open. An ASSERT
    // inside check leaves only the lambda, so close still runs.
    EXPECT_NE(entity, nullptr) << "an entity of another class";
    if (entity) check(*entity);
    obj->close();
  }

  std::vector<AcGePoint3d> outline(AcDbObjectId id)
  {
    std::vector<AcGePoint3d> pts;
    inspect<AcDbRegion>(id, [&](const AcDbRegion& region) {
      AcGePoint3dArray vertices;
      AcGeDoubleArray bulges;
      EXPECT_EQ(region.getOutline(vertices, bulges), Acad::eOk);
      pts.assign(vertices.begin(), vertices.end());
    });
    return pts;
  }

  std::vector<AcGePoint3d> corners(AcDbObjectId id)
  {
    std::vector<AcGePoint3d> pts;
    inspect<AcDbFace>(id, [&](const AcDbFace& face) {
      for (Adesk::UInt16 i = 0; i < 4; ++i) {
        AcGePoint3d p;
        face.getVertexAt(i, p);
        pts.push_back(p);
      }
    });
    return pts;
  }

  // The null id is a placeholder until SetUp assigns the real sink.
  CKrvZeichneBlkRec sink{AcDbObjectId::kNull};
  void SetUp() override
  {
    BaseDbTest::SetUp();
    sink = CKrvZeichneBlkRec(db->modelSpaceId());
  }
};

}  // namespace

TEST_F(KrvZeichneBlkRecTest, FourCoplanarPointsMakeARegionInTheirPlane)
{
  // A rectangle 2 by 3 in the plane y = 0, hence a normal along Y and an area of 6.
  const KRV_Point3d pts[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3}};
  sink.Polyline(4, pts);
  ASSERT_EQ(sink.getCreatedIds().size(), 1u);
  inspect<AcDbRegion>(sink.getCreatedIds()[0], [](const AcDbRegion& region) {
    AcGeVector3d normal;
    ASSERT_EQ(region.getNormal(normal), Acad::eOk);
    // isParallelTo accepts both directions, so the winding of the points doesn't matter.
    EXPECT_TRUE(normal.isParallelTo(AcGeVector3d::kYAxis));
    double area = 0;
    region.getArea(area);
    EXPECT_NEAR(area, 6.0, 1e-9);
  });
  for (const AcGePoint3d& p : outline(sink.getCreatedIds()[0])) EXPECT_NEAR(p.y, 0.0, 1e-9);
}

TEST_F(KrvZeichneBlkRecTest, ThreePointsKeepTheXYPlane)
{
  // The triangle lies at z = 5, yet its region is expected at z = 0, because three points are not
  // given a plane of their own. The area is still 4 * 3 / 2 = 6.
  const KRV_Point3d pts[] = {{0, 0, 5}, {4, 0, 5}, {0, 3, 5}};
  sink.Polyline(3, pts);
  ASSERT_EQ(sink.getCreatedIds().size(), 1u);
  const auto drawn = outline(sink.getCreatedIds()[0]);
  // An empty outline would let the loop below pass without checking a point.
  ASSERT_FALSE(drawn.empty());
  for (const AcGePoint3d& p : drawn) EXPECT_NEAR(p.z, 0.0, 1e-9);
  inspect<AcDbRegion>(sink.getCreatedIds()[0], [](const AcDbRegion& region) {
    double area = 0;
    region.getArea(area);
    EXPECT_NEAR(area, 6.0, 1e-6);
  });
}

// A first point repeated gives no plane: the next three points are tried.
TEST_F(KrvZeichneBlkRecTest, APlaneIsSoughtPastRepeatedPoints)
{
  // The first and third points coincide, so the first three span no plane. All five have y = 0, so
  // a plane found further on has its normal along Y.
  const KRV_Point3d pts[] = {{0, 0, 1}, {1, 0, 1}, {0, 0, 1}, {1, 0, 2}, {0, 0, 2}};
  sink.Polyline(5, pts);
  ASSERT_EQ(sink.getCreatedIds().size(), 1u);
  for (const AcGePoint3d& p : outline(sink.getCreatedIds()[0])) EXPECT_NEAR(p.y, 0.0, 1e-9);
  inspect<AcDbRegion>(sink.getCreatedIds()[0], [](const AcDbRegion& region) {
    AcGeVector3d normal;
    region.getNormal(normal);
    EXPECT_TRUE(normal.isParallelTo(AcGeVector3d::kYAxis));
  });
}

TEST_F(KrvZeichneBlkRecTest, WithoutARegionTheClosedPolylineIsAdded)
{
  // Two points enclose no area, so no region can be made of them.
  const KRV_Point3d pts[] = {{0, 0, 0}, {3, 0, 0}};
  sink.Polyline(2, pts);
  ASSERT_EQ(sink.getCreatedIds().size(), 1u);
  inspect<AcDb3dPolyline>(sink.getCreatedIds()[0], [](const AcDb3dPolyline& pline) {
    EXPECT_TRUE(pline.isClosed());
    AcGePoint3d end;
    // Parameter 1 is the second vertex of the polyline.
    pline.getPointAtParam(1.0, end);
    EXPECT_EQ(end, AcGePoint3d(3, 0, 0));
  });
}

TEST_F(KrvZeichneBlkRecTest, ShellFacesBecomeThreeDFaces)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}};
  // A triangle given as -3, a quad with a negative index, a pentagon.
  const int faces[] = {-3, 0, 1, 2, 4, 0, -1, 2, 3, 5, 0, 1, 2, 3, 4};
  // Set before the shell is drawn, so that the colour index 256 (by layer) below shows it has no
  // effect.
  sink.setLineColor(3);
  // 15 counts the entries of faces, vertex counts included: 4 + 5 + 6.
  sink.Shell(5, pts, 15, faces);
  const auto& ids = sink.getCreatedIds();
  ASSERT_EQ(ids.size(), 3u);
  using P = AcGePoint3d;
  // A negative vertex count is taken by its absolute value. An AcDbFace has four corners, so a
  // triangle repeats its third.
  EXPECT_EQ(corners(ids[0]), (std::vector<P>{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(1, 1, 0)}));
  // The index -1 means point 1; the sign doesn't drop the vertex.
  EXPECT_EQ(corners(ids[1]), (std::vector<P>{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)}));
  // A pentagon gives a face of its first three points only, again with the third repeated.
  EXPECT_EQ(corners(ids[2]), (std::vector<P>{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(1, 1, 0)}));
  inspect<AcDbFace>(ids[0], [](const AcDbFace& face) {
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
      Adesk::Boolean visible = Adesk::kFalse;
      face.isEdgeVisibleAt(i, visible);
      EXPECT_TRUE(visible);
    }
    EXPECT_EQ(face.colorIndex(), 256);  // the attribute calls are ignored
  });
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(KrvZeichneBlkRecTest, ShellFacesItCannotMakeAreSkipped)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // Four faces: one with two vertices, one naming point 3 of a list ending at 2, a good one, and
  // one announcing three indices where two remain. Each bad face raises one assertion, and the
  // good one is still reached because a bad face doesn't end the loop.
  const int faces[] = {2, 0, 1, 3, 0, 1, 3, 3, 0, 1, 2, 3, 0, 1};
  sink.Shell(3, pts, 14, faces);
  EXPECT_EQ(sink.getCreatedIds().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised().size(), 3u);
}

TEST_F(KrvZeichneBlkRecTest, ACopyKeepsTheIdsAndAddsToTheSameBlock)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const int face[] = {3, 0, 1, 2};
  sink.Shell(3, pts, 4, face);
  // The copy takes over the ids so far but keeps its own list from then on: it grows to two while
  // the original stays at one.
  CKrvZeichneBlkRec copy(sink);
  copy.Shell(3, pts, 4, face);
  ASSERT_EQ(copy.getCreatedIds().size(), 2u);
  EXPECT_EQ(copy.getCreatedIds()[0], sink.getCreatedIds()[0]);
  EXPECT_EQ(sink.getCreatedIds().size(), 1u);
  inspect<AcDbFace>(copy.getCreatedIds()[1],
                    [&](const AcDbFace& face) { EXPECT_EQ(face.ownerId(), db->modelSpaceId()); });
}

TEST_F(KrvZeichneBlkRecTest, NothingIsCollectedWithoutABlock)
{
  // The id is valid but belongs to the layer table, not to a block, so neither faces nor regions
  // can be added.
  CKrvZeichneBlkRec nowhere(db->layerTableId());
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const int face[] = {3, 0, 1, 2};
  nowhere.Shell(3, pts, 4, face);
  nowhere.Polyline(3, pts);
  EXPECT_TRUE(nowhere.getCreatedIds().empty());
}
