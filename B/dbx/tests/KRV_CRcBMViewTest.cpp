/*
 * Exercises KRV_CRcBMView as a database object and as a curve: its class registration, its answers
 * to parameter, distance and derivative queries, the frame of a bar bent in space, and its edit
 * calls. Most tests build a view in memory with newView and delete it themselves; the edit test
 * appends it to the drawing, reopens it by id and closes it. Curve answers come from the
 * polyline's own vertices until 3D bar data is set, and from that data afterwards. Edits go
 * through the companion that setProtExt installs.
 */
#include "ModuleClassTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "DIZAZAVU_ZAR.h"
#include "krvb_classtable.h"
#include "krvpolyline.h"

#include "db/dbassocpersubent.h"
#include "rx/rxdlinkr.h"

#include "db/dbpoly3d.h"
#include "ge/geplane.h"
#include "rx/rxclass.h"
#include "win/guid.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using VO = KRV_CViewObject;

class BMViewTest : public BMViewDbTest {
protected:
  // A barmark of that shape in model space, as the view's barmark.
  AcDbObjectId addShapedBarMark(KRV_CNBEnums::ShapeForm shape)
  {
    KRV_CBarMark* barMark = newBarMark(shape);
    return append(barMark);
  }
};

// Makes one control point per argument, repeats included. A bar of n points therefore has
// parameters from 0 to n - 1, a whole number at each point.
AcGePolyline3d bar3d(std::initializer_list<AcGePoint3d> pts)
{
  AcGePoint3dArray list;
  for (const AcGePoint3d& p : pts) list.append(p);
  return AcGePolyline3d(list);
}

}  // namespace

TEST_F(BMViewTest, ClassIsRegisteredOnceAsAPolylineOfTheModule)
{
  AcRxClass* cls = KRV_CRcBMView::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(std::wstring(cls->dxfName()), L"KRV_B_VODIVE_BARMARK_VIEW");
  EXPECT_EQ(std::wstring(cls->appName()), L"DIZAZAVU_ZAR");
  EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbPolyline");
  // A second rxInit must leave the existing descriptor in place, since pointers taken earlier,
  // like cls here, are compared by address.
  KRV_CRcBMView::rxInit();
  EXPECT_EQ(KRV_CRcBMView::desc(), cls);

  // The class's factory makes an empty view of no kind yet.
  AcRxObject* made = cls->create();
  auto* view = KRV_CRcBMView::cast(made);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewType(), VO::kUndefined);
  EXPECT_EQ(view->getExInFwReestablish(), 1);
  EXPECT_EQ(view->getCreateVersion(), 1200);
  EXPECT_EQ(view->getSoCIdRaw(), -1);
  EXPECT_EQ(view->getScaleFactorRaw(), 1.0);
  delete made;
}

TEST_F(BMViewTest, PlaneViewsAnswerAsTheirPolylineButNeverWithADistanceBelowAHundredThousandth)
{
  KRV_CRcBMView* view = newView({{0, 0}, {4, 0}, {4, 3}});
  // The bulge turns segment 1 into an arc, so the parameters below cover a straight leg (0.5) and
  // an arc (1.25 and 1.9).
  view->setBulgeAt(1, 0.5);
  AcDbPolyline plain;
  for (unsigned int i = 0; i < view->numVerts(); ++i) {
    AcGePoint2d p;
    // The qualified call reads the vertex from the base class, so the plain copy is built without
    // help from the view's own functions.
    view->AcDbPolyline::getPointAt(i, p);
    double bulge = 0;
    view->getBulgeAt(i, bulge);
    plain.addVertexAt(i, p, bulge);
  }
  double a = 0, b = 0;
  AcGePoint3d pa, pb;
  AcGeVector3d va, vb;
  EXPECT_EQ(view->getEndParam(a), plain.getEndParam(b));
  // Exact equality is meant here and below: for plane views the results must be the base
  // polyline's own numbers, not merely close ones.
  EXPECT_EQ(a, b);
  for (double param : {0.5, 1.25, 1.9}) {
    view->getPointAtParam(param, pa);
    plain.getPointAtParam(param, pb);
    EXPECT_EQ(pa, pb) << param;
    view->getDistAtParam(param, a);
    plain.getDistAtParam(param, b);
    EXPECT_EQ(a, b) << param;
    view->getFirstDeriv(param, va);
    plain.getFirstDeriv(param, vb);
    EXPECT_EQ(va, vb) << param;
    view->getSecondDeriv(param, va);
    plain.getSecondDeriv(param, vb);
    EXPECT_EQ(va, vb) << param;
    view->getParamAtDist(2.5, a);
    plain.getParamAtDist(2.5, b);
    EXPECT_EQ(a, b);
  }
  view->getParamAtPoint(AcGePoint3d(2, 0, 0), a);
  plain.getParamAtPoint(AcGePoint3d(2, 0, 0), b);
  EXPECT_EQ(a, b);
  // The one place where the two differ: a plain polyline has distance 0 at its start, the view
  // reports 1e-5 instead.
  EXPECT_EQ(view->getDistAtParam(0.0, a), Acad::eOk);
  EXPECT_EQ(a, 1e-5);
  EXPECT_TRUE(view->isPlanar());
  delete view;
}

TEST_F(BMViewTest, ThreeDimensionalBarsAnswerFromTheirOwnPolyline)
{
  KRV_CRcBMView* view = newView({{0, 0}, {9, 9}});
  // The 3D bar shares only its start with the plane vertices (0,0) and (9,9), so an answer taken
  // from the wrong geometry shows up in the checks below. The legs are 3, 4 and 5 long.
  view->get3DBarDataNc() = bar3d({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 5}});
  ASSERT_TRUE(view->isA3DBar());
  double param = -1, dist = 0;
  AcGePoint3d pt;
  AcGeVector3d deriv;
  view->getStartParam(param);
  EXPECT_EQ(param, 0.0);
  view->getEndParam(param);
  EXPECT_EQ(param, 3.0);
  view->getEndPoint(pt);
  EXPECT_EQ(pt, AcGePoint3d(3, 4, 5));
  // Parameter 1.5 is halfway along the second leg: 2 of its 4 units up from (3,0,0).
  view->getPointAtParam(1.5, pt);
  EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(3, 2, 0)));
  // Parameter 2 is the end of the second leg, so the distance is 3 + 4 = 7.
  view->getDistAtParam(2.0, dist);
  EXPECT_NEAR(dist, 7.0, 1e-9);
  view->getPointAtDist(9.0, pt);
  EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(3, 4, 2)));
  // Distance 9 lies 2 beyond the first two legs, and 2 of the last leg's 5 is 0.4, hence parameter
  // 2.4.
  view->getParamAtDist(9.0, param);
  EXPECT_NEAR(param, 2.4, 1e-9);
  view->getDistAtPoint(AcGePoint3d(3, 2, 0), dist);
  EXPECT_NEAR(dist, 5.0, 1e-9);
  EXPECT_EQ(view->getFirstDeriv(AcGePoint3d(3, 4, 1), deriv), Acad::eOk);
  EXPECT_TRUE(deriv.isCodirectionalTo(AcGeVector3d::kZAxis));
  EXPECT_EQ(view->getFirstDeriv(0.5, deriv), Acad::eOk);
  EXPECT_TRUE(deriv.isCodirectionalTo(AcGeVector3d::kXAxis));

  // A point off the bar has parameter 0.
  EXPECT_EQ(view->getParamAtPoint(AcGePoint3d(7, 7, 7), param), Acad::eOk);
  EXPECT_EQ(param, 0.0);

  // Bent in space: not planar.
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  EXPECT_FALSE(view->isPlanar());
  EXPECT_EQ(view->getPlane(plane, planarity), Acad::eNotPlanar);
  // Without the last point the remaining three lie in the XY plane, and the same two queries must
  // now succeed.
  view->get3DBarDataNc() = bar3d({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
  EXPECT_TRUE(view->isPlanar());
  EXPECT_EQ(view->getPlane(plane, planarity), Acad::eOk);
  EXPECT_EQ(planarity, AcDb::kPlanar);
  delete view;
}

TEST_F(BMViewTest, TheFrameOfA3DBar)
{
  KRV_CRcBMView* view = newView({{0, 0}, {1, 0}});
  // Repeated points are passed over: origin at the first real segment.
  view->get3DBarDataNc() = bar3d({{1, 1, 1}, {1, 1, 1}, {3, 1, 1}, {3, 1, 1}, {3, 1, 4}});
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  EXPECT_TRUE(view->get3DBarCoord(origin, x, y, z));
  EXPECT_EQ(origin, AcGePoint3d(1, 1, 1));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(-AcGeVector3d::kZAxis));  // x cross (x cross w)
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kYAxis));

  // On one line: the polyline's normal and its arbitrary X axis.
  view->get3DBarDataNc() = bar3d({{0, 0, 0}, {0, 0, 2}, {0, 0, 5}});
  view->setNormal(AcGeVector3d(0, 1, 0));
  // With all points on one line there is no second direction to span a plane. The result is false,
  // yet the axes are still filled in and usable.
  EXPECT_FALSE(view->get3DBarCoord(origin, x, y, z));
  EXPECT_TRUE(x.isEqualTo(krv_GetArbitraryXAxis(AcGeVector3d(0, 1, 0))));
  EXPECT_TRUE(y.isEqualTo(x.crossProduct(AcGeVector3d(0, 1, 0)).normal()));

  // The view matrices take the frame to the world axes; no rotation
  // without angles.
  view->get3DBarDataNc() = bar3d({{1, 1, 1}, {3, 1, 1}, {3, 1, 4}});
  AcGeMatrix3d toWorld, rotX, rotY;
  // The bar's origin (1,1,1) goes to zero, so its second point, 2 further along x, lands on
  // (2,0,0). The angles are 0 for the X rotation and 0.5 for the Y rotation, so only the second
  // matrix may differ from the identity.
  view->get3DBarViewMatrices(toWorld, rotX, rotY, 0.0, 0.5);
  EXPECT_TRUE(AcGePoint3d(3, 1, 1).transformBy(toWorld).isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_EQ(rotX, AcGeMatrix3d::kIdentity);
  EXPECT_NE(rotY, AcGeMatrix3d::kIdentity);
  // Unlike the matrix query above, this call changes the stored bar itself, which is why the
  // control points are read back.
  view->rotate3DBarToZero(1);
  EXPECT_TRUE(view->get3DBarData().controlPointAt(0).isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(view->get3DBarData().controlPointAt(1).isEqualTo(AcGePoint3d(2, 0, 0)));
  delete view;
}

TEST_F(BMViewTest, FirstLegDirectionByShape)
{
  struct Case {
    KRV_CNBEnums::ShapeForm shape;
    int follow;
    AcGeVector3d expected;
  };
  // Vertices: 0 (0,0), 1 (0,2), 2 (1,2), 3 (1,2) repeated, 4 (1,5).
  const Case cases[] = {
      {KRV_CNBEnums::ShapeForm(1), 1, AcGeVector3d(0, 3, 0)},   // B2: from vertex 2, past the repeat
      {KRV_CNBEnums::ShapeForm(29), 1, AcGeVector3d(1, 0, 0)},  // 25: from vertex 1
      {KRV_CNBEnums::ShapeForm(0), 1, AcGeVector3d(0, 2, 0)},   // B1: from vertex 0
      {KRV_CNBEnums::ShapeForm(1), 0, AcGeVector3d(0, 2, 0)},   // own bar ends: vertex 0
  };
  // The expected vectors carry the leg's full length, not a unit length: (1,5) - (1,2) gives
  // (0,3,0). Each case gets a barmark of its own because the shape is read through the barmark's
  // id.
  for (const Case& c : cases) {
    const AcDbObjectId barMark = addShapedBarMark(c.shape);
    KRV_CRcBMView* view = newView({{0, 0}, {0, 2}, {1, 2}, {1, 2}, {1, 5}}, VO::kFormwork_BM);
    view->setBarMarkId(barMark);
    view->setExInFwReestablish(c.follow);
    EXPECT_TRUE(view->get1stVec().isEqualTo(c.expected)) << c.shape << " " << c.follow;
    delete view;
  }
}

TEST_F(BMViewTest, PolylineAngleFollowsTheFirstLeg)
{
  KRV_CRcBMView* view = newView({{0, 0}, {0, 2}, {3, 2}});
  AcGeVector3d leg;
  // The call stores the angle and also hands the leg back through the pointer. A leg of (0,2)
  // points straight up, hence pi/2.
  view->setAnglePoly(&leg);
  EXPECT_NEAR(view->getAnglePoly(), M_PI / 2, 1e-12);
  EXPECT_EQ(leg, AcGeVector3d(0, 2, 0));
  delete view;
}

TEST_F(BMViewTest, FollowingViewsAreNotExtended)
{
  KRV_CRcBMView* view = newView({{0, 0}, {2, 0}});
  // Both overloads report success although nothing is lengthened; the end point read afterwards is
  // the real check.
  EXPECT_EQ(view->extend(Adesk::kFalse, AcGePoint3d(5, 0, 0)), Acad::eOk);
  EXPECT_EQ(view->extend(2.0), Acad::eOk);
  AcGePoint3d end;
  view->getEndPoint(end);
  EXPECT_EQ(end, AcGePoint3d(2, 0, 0));
  delete view;
}

TEST_F(BMViewTest, EditsWithoutTheCompanionFallBackAndWithItAreHandedOver)
{
  KRV_CRcBMView* view = newView({{0, 0}, {2, 0}});
  // From here on the view belongs to the drawing, so it is used through the pointer opened for
  // writing and closed at the end, never deleted.
  view = openObj(append(view));
  AcDbVoidPtrArray set;
  AcGePoint3dArray pts;
  AcDbGripDataPtrArray grips;
  // With no companion set, erasing and exploding are refused with a status, while transforming and
  // the grip queries report success and do nothing. The end point still at (2,0,0) proves that the
  // translation was dropped.
  EXPECT_EQ(view->subErase(Adesk::kTrue), Acad::eCannotBeErasedByCaller);
  EXPECT_EQ(view->subExplode(set), Acad::eCannotExplodeEntity);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  EXPECT_EQ(view->subGetStretchPoints(pts), Acad::eOk);
  EXPECT_EQ(view->subGetGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_TRUE(pts.isEmpty());
  EXPECT_TRUE(grips.isEmpty());
  EXPECT_EQ(view->krviExplodeEnabled(), 0);
  EXPECT_EQ(view->audit(nullptr), Acad::eOk);
  AcGePoint3d end;
  view->getEndPoint(end);
  EXPECT_EQ(end, AcGePoint3d(2, 0, 0));

  // The companion lives on the stack and is registered by address only; the fixture's TearDown
  // sets the pointer back to null as its first step.
  ViewCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  // The companion merely counts the call and answers eOk, so the view is not really erased and can
  // be used further.
  EXPECT_EQ(view->subErase(Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
  EXPECT_EQ(companion.transforms, 1);
  // A zero move of a stored view reaches nobody; a real one goes with the
  // grips' indices.
  AcDbVoidPtrArray appData;
  EXPECT_EQ(view->subMoveGripPointsAt(appData, AcGeVector3d(0, 0, 0), 0), Acad::eOk);
  // The companion answers each grip move with eInvalidInput, so that status shows the call reached
  // it, and eOk for the zero move shows it did not.
  EXPECT_EQ(view->subMoveGripPointsAt(appData, AcGeVector3d(1, 0, 0), 0), Acad::eInvalidInput);
  // Makes the companion's subErase throw. The view must catch the exception and return
  // eNotApplicable.
  companion.fail = true;
  EXPECT_EQ(view->subErase(Adesk::kTrue), Acad::eNotApplicable);
  CLSID id{};
  EXPECT_EQ(view->subGetClassID(&id), Acad::eOk);
  GUID expected{};
  plat::guidFromString(L"{0053E7FB-2010-464B-8B6E-E7CF50709974}", expected);
  EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
  view->close();
}

TEST(BMViewModule, TheLoadedModuleRegistersTheViewWithItsSubentityIds)
{
  // This test has no fixture, so it supplies its own working database.
  AcDbDatabase* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  expectModuleRegistersWithSubentityIds({
      {&KRV_CRcBMView::desc, L"KRV_CRcBMView", L"KRV_B_VODIVE_BARMARK_VIEW", AcDbPolyline::desc()},
  });
  // The working database is cleared before the destruction event and the delete, so nothing can
  // pick up the dying database as the current one.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  plat::fireDatabaseToBeDestroyed(db);
  delete db;
}
