// How a mesh field answers the host's editing and query requests, with and
// without the companion application.
#include "KRV_CAcMeshFieldDrawTestSupport.h"

#include "CommandBridgeTestSupport.h"
#include "RcParamTestSupport.h"

#include "AssertingDbTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CGripAppData.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CViewObject.h"

#include "db/dbidmap.h"
#include "db/dbopen.h"
#include "db/dbsubeid.h"
#include "ge/geplane.h"

#include <cmath>

namespace {

using Access = KRV_CAcMeshFieldDrawTestAccess;

// The view-object interface of a companion application; its presence lets
// mesh fields be copied.
struct ViewCompanion : KRV_CViewObject2ARX {
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
};

class MeshFieldEditTest : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CAcMeshField::rxInit();
    KRV_CRegion::setProtExt(&bridge);
  }
  void TearDown() override
  {
    KRV_CRegion::setProtExt(nullptr);
    KRV_CViewObject::setProtExt(nullptr);
    AssertingDbTest::TearDown();
  }

  // A rectangular field 4 wide and 6 long at (1, 2), turned by 90 degrees.
  static void shape(KRV_CAcMeshField& f)
  {
    Access::ptInsert(f).set(1, 2, 0);
    Access::width(f) = 4;
    Access::length(f) = 6;
    Access::angle(f) = M_PI / 2;
  }

  CommandBridge bridge;
  RecordingMeshFieldExt ext;
  ViewCompanion viewCompanion;
};

void expectPoints(const AcGePoint3dArray& pts, const std::vector<AcGePoint3d>& expected)
{
  ASSERT_EQ(pts.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < pts.length(); ++i)
    EXPECT_LT(pts[i].distanceTo(expected[static_cast<std::size_t>(i)]), 1e-9)
        << "point " << i << ": " << pts[i].x << "," << pts[i].y << "," << pts[i].z;
}

}  // namespace

TEST_F(MeshFieldEditTest, WithoutTheCompanionTheFieldKeepsItsFixedAnswers)
{
  KRV_CAcMeshField field;
  shape(field);
  AcDbVoidPtrArray entities;
  EXPECT_EQ(field.explode(entities), Acad::eCannotExplodeEntity);
  EXPECT_EQ(entities.length(), 0);
  EXPECT_EQ(field.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_EQ(field.getPtInsert(), AcGePoint3d(1, 2, 0));
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(field.getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  AcGePoint3dArray stretch;
  EXPECT_EQ(field.getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(stretch.length(), 0);
  AcDbIntArray snapModes, geomIds;
  EXPECT_EQ(field.getGripPoints(stretch, snapModes, geomIds), Acad::eOk);
  EXPECT_EQ(stretch.length(), 0);
  AcDbIntArray indices;
  indices.append(0);
  EXPECT_EQ(field.moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(field.getPtInsert(), AcGePoint3d(1, 2, 0));

  // Erasing is refused but in the bar-extract view, both ways.
  for (int view : {0, 2, 3, 4}) {
    Access::meshView(field) = view;
    const Acad::ErrorStatus expected = view == 4 ? Acad::eOk : Acad::eCannotBeErasedByCaller;
    EXPECT_EQ(field.subErase(Adesk::kTrue), expected) << view;
    EXPECT_EQ(field.subErase(Adesk::kFalse), expected) << view;
  }
}

TEST_F(MeshFieldEditTest, TheCompanionGetsEachEditAndItsStatusIsAnswered)
{
  const MeshFieldExtScope scope(&ext);
  KRV_CAcMeshField field;
  shape(field);
  AcDbVoidPtrArray entities;
  EXPECT_EQ(field.explode(entities), Acad::eInvalidInput);
  EXPECT_EQ(entities.length(), 1);
  EXPECT_EQ(field.transformBy(AcGeMatrix3d::kIdentity), Acad::eInvalidInput);
  ext.eraseStatus = Acad::eWasErased;
  Access::meshView(field) = 4;
  EXPECT_EQ(field.subErase(Adesk::kTrue), Acad::eWasErased);
  EXPECT_EQ(field.subErase(Adesk::kFalse), Acad::eWasErased);
  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  EXPECT_EQ(field.getOsnapPoints(AcDb::kOsModeEnd, 7, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds),
            Acad::eInvalidInput);
  expectPoints(snaps, {AcGePoint3d(9, 9, 9)});
  EXPECT_EQ(ext.calls, (std::vector<std::string>{"explode", "transform", "erase", "unerase", "osnap 7"}));
}

TEST_F(MeshFieldEditTest, AStretchIsAGripMoveOfTheCompanionsGrips)
{
  const MeshFieldExtScope scope(&ext);
  ext.gripPoints = {AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0), AcGePoint3d(5, 6, 0)};
  auto* field = new KRV_CAcMeshField;
  const AcDbObjectId id = appendEntity(db, field);
  KRV_CAcMeshField* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);

  AcGePoint3dArray stretch;
  EXPECT_EQ(open->getStretchPoints(stretch), Acad::eOk);
  expectPoints(stretch, ext.gripPoints);

  AcDbIntArray indices;
  indices.append(0);
  indices.append(2);
  EXPECT_EQ(open->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eInvalidInput);
  // A zero offset does not reach the companion for a field in a drawing.
  KRV_CGripAppDataHull hull;
  krvCopyIntArray2AppData(indices, hull);
  EXPECT_EQ(open->moveGripPointsAt(hull, AcGeVector3d(0, 0, 0), 3), Acad::eOk);
  EXPECT_EQ(open->moveGripPointsAt(hull, AcGeVector3d(0, 1, 0), 3), Acad::eInvalidInput);
  open->close();
  // A new field goes on with a zero offset.
  KRV_CAcMeshField loose;
  EXPECT_EQ(loose.moveGripPointsAt(hull, AcGeVector3d(0, 0, 0), 1), Acad::eInvalidInput);
  EXPECT_EQ(ext.calls, (std::vector<std::string>{"grips", "move 0 2 flags 0 items 2", "move 0 2 flags 3 items 2",
                                                 "move 0 2 flags 1 items 2"}));
}

TEST_F(MeshFieldEditTest, SubentityPathsAndMarkersShiftByOne)
{
  const AcDbObjectId id = appendEntity(db, new KRV_CAcMeshField);
  KRV_CAcMeshField* field = nullptr;
  ASSERT_EQ(acdbOpenObject(field, id, AcDb::kForRead), Acad::eOk);
  struct Case {
    AcDb::SubentType type;
    Adesk::GsMarker marker;
    Acad::ErrorStatus status;
    std::vector<Adesk::GsMarker> indices;
  };
  for (const Case& c : {Case{AcDb::kEdgeSubentType, 0, Acad::eInvalidInput, {}},
                        Case{AcDb::kEdgeSubentType, 5, Acad::eNotApplicable, {4}},
                        Case{AcDb::kVertexSubentType, 5, Acad::eNotApplicable, {4, 5}},
                        Case{AcDb::kFaceSubentType, 5, Acad::eNotApplicable, {}}}) {
    int count = -1;
    AcDbFullSubentPath* paths = reinterpret_cast<AcDbFullSubentPath*>(1);
    EXPECT_EQ(field->getSubentPathsAtGsMarker(c.type, c.marker, AcGePoint3d(), AcGeMatrix3d(), count, paths),
              c.status);
    ASSERT_EQ(count, static_cast<int>(c.indices.size())) << c.marker;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(paths[i].subentId().type(), c.type);
      EXPECT_EQ(paths[i].subentId().index(), c.indices[static_cast<std::size_t>(i)]);
      EXPECT_EQ(paths[i].objectIds().last(), id);
    }
    if (count == 0) {
      EXPECT_EQ(paths, nullptr);
    }
    delete[] paths;
  }
  struct Back {
    AcDb::SubentType type;
    Adesk::GsMarker index;
    std::vector<Adesk::GsMarker> markers;
  };
  for (const Back& b : {Back{AcDb::kEdgeSubentType, 0, {1}}, Back{AcDb::kVertexSubentType, 0, {1}},
                        Back{AcDb::kVertexSubentType, 3, {3}}, Back{AcDb::kFaceSubentType, 3, {}}}) {
    AcGsMarkerArray markers;
    EXPECT_EQ(field->getGsMarkersAtSubentPath(AcDbFullSubentPath(id, b.type, b.index), markers), Acad::eOk);
    EXPECT_EQ(std::vector<Adesk::GsMarker>(markers.begin(), markers.end()), b.markers);
  }
  // A rectangular field has no sub-entities of its own.
  EXPECT_EQ(field->subentPtr(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 0)), nullptr);
  field->close();
}

TEST_F(MeshFieldEditTest, EndPointsFarEndFirst)
{
  KRV_CAcMeshField field;
  shape(field);
  // Corners: c0 (1,2), c1 = c0 + width along y (1,6), c3 = c0 - length along x (-5,2).
  AcGePoint3dArray pts;
  Access::sideView(field) = 0;
  EXPECT_EQ(Access::osnapEnd(field, pts), Acad::eOk);
  expectPoints(pts, {AcGePoint3d(-5, 2, 0), AcGePoint3d(1, 2, 0)});
  pts.setLogicalLength(0);
  Access::sideView(field) = 1;
  Access::osnapEnd(field, pts);
  expectPoints(pts, {AcGePoint3d(1, 6, 0), AcGePoint3d(1, 2, 0)});

  pts.setLogicalLength(0);
  Access::rectangular(field) = 0;
  field.setPointAt(0, AcGePoint2d(7, 8));
  field.setPointAt(1, AcGePoint2d(9, 10));
  Access::osnapEnd(field, pts);
  expectPoints(pts, {AcGePoint3d(9, 10, 0), AcGePoint3d(7, 8, 0)});
}

TEST_F(MeshFieldEditTest, PerpendicularFeetByView)
{
  KRV_CAcMeshField field;
  Access::width(field) = 4;
  Access::length(field) = 6;
  const AcGePoint3d from(2, 3, 0);
  AcGePoint3dArray pts;
  EXPECT_EQ(Access::osnapPerp(field, from, pts), Acad::eOk);
  expectPoints(pts, {AcGePoint3d(2, 0, 0), AcGePoint3d(4, 3, 0), AcGePoint3d(2, 6, 0), AcGePoint3d(0, 3, 0)});

  // Side view along the width with a second side 0.5 away (below).
  Access::meshView(field) = 2;
  Access::distBothSides(field) = 0.5;
  pts.setLogicalLength(0);
  Access::osnapPerp(field, from, pts);
  ASSERT_EQ(pts.length(), 5);
  EXPECT_LT(pts[4].distanceTo(AcGePoint3d(2, -0.5, 0)), 1e-9);
  Access::distBothSides(field) = 0.0;
  pts.setLogicalLength(0);
  Access::osnapPerp(field, from, pts);
  EXPECT_EQ(pts.length(), 4);

  Access::meshView(field) = 3;
  Access::ptInsert(field).set(8, 9, 0);
  pts.setLogicalLength(0);
  Access::osnapPerp(field, from, pts);
  expectPoints(pts, {AcGePoint3d(8, 9, 0)});

  Access::meshView(field) = 4;
  pts.setLogicalLength(0);
  Access::osnapPerp(field, from, pts);
  EXPECT_EQ(pts.length(), 0);
}

TEST_F(MeshFieldEditTest, CopiesOnlyWithTheCompanionAndNeverDuringAGripStretch)
{
  const AcDbObjectId id = appendEntity(db, new KRV_CAcMeshField);
  const auto copied = [&]() {
    AcArray<AcDbObjectId> ids;
    ids.append(id);
    AcDbIdMapping copies;
    EXPECT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), copies), Acad::eOk);
    AcDbIdPair pair(id, AcDbObjectId::kNull, true);
    return copies.compute(pair) && !pair.value().isNull();
  };
  const auto open = [&]() {
    KRV_CAcMeshField* field = nullptr;
    EXPECT_EQ(acdbOpenObject(field, id, AcDb::kForRead), Acad::eOk);
    return field;
  };
  bridge.command = L"COPY";
  EXPECT_FALSE(copied());
  KRV_CAcMeshField* field = open();
  AcDbIdMapping map;
  AcDbObject* clone = field;
  EXPECT_EQ(field->subDeepClone(nullptr, clone, map, Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = field;
  EXPECT_EQ(field->subWblockClone(nullptr, clone, map, Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(clone, nullptr);

  KRV_CViewObject::setProtExt(&viewCompanion);
  bridge.command = L"GRIP_STRETCH";
  clone = field;
  EXPECT_EQ(field->subDeepClone(nullptr, clone, map, Adesk::kTrue), Acad::eNotApplicable);
  EXPECT_EQ(clone, field);
  field->close();
  EXPECT_FALSE(copied());
  // The command name is compared exactly.
  bridge.command = L"grip_stretch";
  EXPECT_TRUE(copied());
  bridge.command = L"COPY";
  EXPECT_TRUE(copied());
}

TEST_F(MeshFieldEditTest, CurveQueries)
{
  KRV_CAcMeshField field;
  shape(field);
  field.setPointAt(1, AcGePoint2d(10, 0));
  double dist = -1.0;
  EXPECT_EQ(field.getDistAtParam(0.0, dist), Acad::eOk);
  EXPECT_EQ(dist, 1e-5);
  EXPECT_EQ(field.getDistAtParam(1.0, dist), Acad::eOk);
  EXPECT_EQ(dist, 10.0);
  double param = -1.0;
  EXPECT_EQ(field.getStartParam(param), Acad::eOk);
  EXPECT_EQ(param, 0.0);
  AcDbSpline* spline = nullptr;
  EXPECT_EQ(field.getSpline(spline), Acad::eNotApplicable);
  EXPECT_EQ(spline, nullptr);
  EXPECT_EQ(field.extend(2.0), Acad::eOk);
  EXPECT_EQ(field.extend(Adesk::kTrue, AcGePoint3d(20, 0, 0)), Acad::eOk);
  EXPECT_EQ(field.numVerts(), 2u);
  EXPECT_TRUE(field.isPlanar());

  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  EXPECT_EQ(field.getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kPlanar);
  EXPECT_LT(plane.pointOnPlane().distanceTo(AcGePoint3d(1, 2, 0)), 1e-12);
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
}

TEST_F(MeshFieldEditTest, WithoutTheCompanionSnapsComeFromWhatTheFieldDraws)
{
  KRV_CMeshStyle::rxInit();
  KRV_CGiWorldDraw::rxInit();
  KRV_CGiViewportDraw::rxInit();
  init_MeshStyle(db);
  auto* field = new KRV_CAcMeshField;
  Access::rectangular(*field) = 0;
  Access::styleId(*field) = get_MeshStyleObj(L"STANDARD", db, nullptr);
  field->setPointAt(0, AcGePoint2d(0, 0));
  field->setPointAt(1, AcGePoint2d(10, 0));
  field->addVertexAt(2, AcGePoint2d(10, 10));
  field->setClosed(Adesk::kTrue);
  Access::setRows(*field, {{{L"M1", 3.0, 2.0}}});
  const AcDbObjectId id = appendEntity(db, field);
  KRV_CAcMeshField* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  EXPECT_EQ(open->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(9, 1, 0), AcGePoint3d(), AcGeMatrix3d(), snaps,
                                 geomIds),
            Acad::eOk);
  open->close();
  // Drawn under the drawing-scale matrix.
  const AcGePoint3d far = KRV_CDrawScaler::getScaleMatrix() * AcGePoint3d(10, 10, 0);
  bool corner = false;
  for (const AcGePoint3d& p : snaps) corner = corner || p.distanceTo(far) < 1e-9;
  EXPECT_TRUE(corner) << snaps.length();
}

TEST_F(MeshFieldEditTest, NodeSnapsAreTheLapEndsOfThePlacedMeshesInThePlanAndSideViews)
{
  KRV_CAcMeshField field;
  Access::mesh(field).m_LapLength[0] = 0.5;
  Access::mesh(field).m_LapLength[1] = 0.4;
  Access::setRows(field, {{{L"M1", 3.0, 2.0}, {L"M1", 3.0, 2.0}}, {{L"M2", 2.0, 2.0}}});
  AcGePoint3dArray expected;
  for (const KRV_CMeshRow& row : Access::rows(field))
    for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) mesh->osnapNode(expected);
  ASSERT_EQ(expected.length(), 24);
  for (int view : {0, 1, 3, 4}) {
    Access::meshView(field) = view;
    AcGePoint3dArray nodes;
    EXPECT_EQ(Access::osnapNode(field, nodes), Acad::eOk);
    if (view <= 1) {
      ASSERT_EQ(nodes.length(), expected.length()) << view;
      for (int i = 0; i < nodes.length(); ++i) EXPECT_TRUE(nodes[i].isEqualTo(expected[i])) << i;
    } else {
      EXPECT_EQ(nodes.length(), 0) << view;
    }
  }
}
