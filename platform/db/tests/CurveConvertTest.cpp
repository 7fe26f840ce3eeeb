// Conversion of curve entities to geometry curves and back: each standard
// curve keeps its kind, its ends and its points between them through a
// round trip; geometry curves that no entity holds are refused.
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbcurveconv.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "ge/ge.h"
#include "ge/geell3d.h"
#include "ge/gearc3d.h"
#include "ge/geline3d.h"
#include "ge/gelnsg3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// acos(-1) gives pi to double precision without relying on M_PI, which the C++ standard does not
// define.
const double kPi = std::acos(-1.0);

// The tolerance is an absolute distance of 1e-9, and the check is not fatal, so a test goes on
// after a miss and can report several bad points in one run.
void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, const char* what = "")
{
  EXPECT_LT(got.distanceTo(want), 1e-9) << what << ": " << got.x << "," << got.y << "," << got.z;
}

// Points at fractions of the curve's length, compared between two curves.
void expectSameShape(const AcDbCurve& a, const AcDbCurve& b)
{
  // Each length is the distance at the curve's own end parameter, so the two curves may be
  // parameterised differently and still match. A failed ASSERT in here leaves only this helper;
  // the calling test continues.
  double lenA = 0.0, lenB = 0.0, end = 0.0;
  ASSERT_EQ(a.getEndParam(end), Acad::eOk);
  ASSERT_EQ(a.getDistAtParam(end, lenA), Acad::eOk);
  ASSERT_EQ(b.getEndParam(end), Acad::eOk);
  ASSERT_EQ(b.getDistAtParam(end, lenB), Acad::eOk);
  EXPECT_NEAR(lenA, lenB, 1e-9);
  // Each curve is sampled at fractions of its own measured length, so a rounding difference
  // between lenA and lenB never asks for a point beyond the end of the shorter curve.
  for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    AcGePoint3d pa, pb;
    ASSERT_EQ(a.getPointAtDist(f * lenA, pa), Acad::eOk);
    ASSERT_EQ(b.getPointAtDist(f * lenB, pb), Acad::eOk);
    EXPECT_LT(pa.distanceTo(pb), 1e-6) << "at " << f;
  }
}

// A bulge is the tangent of a quarter of the arc's included angle, positive for counterclockwise.
// The 1.0 gives 4*atan(1), a half circle of radius 2 through (6,2); the -0.5 gives about 106
// degrees clockwise with radius 2.5. Open, the outline has three segments; closed, a straight
// fourth one runs from (0,4) back to (0,0).
std::unique_ptr<AcDbPolyline> bulgedPolyline(bool closed)
{
  auto pl = std::make_unique<AcDbPolyline>();
  pl->addVertexAt(0, AcGePoint2d(0, 0), 0.0);
  pl->addVertexAt(1, AcGePoint2d(4, 0), 1.0);  // half circle to (4,4), bulging outwards
  pl->addVertexAt(2, AcGePoint2d(4, 4), -0.5);
  pl->addVertexAt(3, AcGePoint2d(0, 4), 0.0);
  pl->setClosed(closed);
  pl->setElevation(2.0);
  return pl;
}

}  // namespace

TEST(CurveConvertTest, StandardCurvesRoundTrip)
{
  struct Row {
    const char* name;
    // The factory hands over a new entity that the caller must delete. The lambdas that use
    // `tilted` capture it by reference, so the rows may not outlive it.
    std::function<AcDbCurve*()> make;
    AcGe::EntityId geType;
  };
  const AcGeVector3d tilted = AcGeVector3d(1, 1, 1).normal();
  // The first arc runs from 5.5 to 1.0 and so passes through angle zero: its sweep is 2*pi - 4.5,
  // about 1.78 radians. A conversion that subtracts the angles without wrapping fails on that row.
  const Row rows[] = {
      {"line", [] { return new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3)); }, AcGe::kLineSeg3d},
      {"arc", [&] { return new AcDbArc(AcGePoint3d(1, 1, 0), tilted, 2.0, 5.5, 1.0); }, AcGe::kCircArc3d},
      {"arc -z", [] { return new AcDbArc(AcGePoint3d(0, 0, 0), -AcGeVector3d::kZAxis, 1.0, 0.0, kPi / 2); },
       AcGe::kCircArc3d},
      {"circle", [&] { return new AcDbCircle(AcGePoint3d(0, 0, 5), tilted, 3.0); }, AcGe::kCircArc3d},
      {"ellipse arc",
       [] {
         // The major axis (0,3,0) with ratio 0.5 gives a minor radius of 1.5. The trimmed range
         // 0.5 to 4.0 keeps this row from passing with a full ellipse.
         auto* e = new AcDbEllipse(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.5);
         e->setStartParam(0.5);
         e->setEndParam(4.0);
         return e;
       },
       AcGe::kEllipArc3d},
      {"spline",
       [] {
         AcGePoint3dArray fit;
         fit.append(AcGePoint3d(0, 0, 0));
         fit.append(AcGePoint3d(2, 1, 0));
         fit.append(AcGePoint3d(4, -1, 1));
         fit.append(AcGePoint3d(6, 0, 0));
         return new AcDbSpline(fit);
       },
       AcGe::kNurbCurve3d},
      {"open polyline", [] { return bulgedPolyline(false).release(); }, AcGe::kCompositeCrv3d},
      {"closed polyline", [] { return bulgedPolyline(true).release(); }, AcGe::kCompositeCrv3d},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<AcDbCurve> source(row.make());
    AcGeCurve3d* ge = nullptr;
    ASSERT_EQ(acdbConvertAcDbCurveToGelibCurve(source.get(), ge), Acad::eOk);
    // Ownership is taken before any further assertion, so a fatal failure below still frees the
    // converted curve.
    std::unique_ptr<AcGeCurve3d> geOwned(ge);
    ASSERT_NE(ge, nullptr);
    // Arcs and circles share one geometry type, and so do open and closed polylines, so this alone
    // does not tell the entity kinds apart; the class comparison after the way back does.
    EXPECT_EQ(ge->type(), row.geType);

    // The geometry curve runs over the same points as the entity.
    double start = 0.0;
    source->getStartParam(start);
    AcGePoint3d sp;
    source->getStartPoint(sp);
    AcGePoint3d gs;
    // The call reports false for a curve with no start, such as an unbounded line, so true also
    // shows that the result is bounded at that side.
    ASSERT_TRUE(ge->hasStartPoint(gs));
    expectPoint(gs, sp, "start");

    AcDbCurve* back = nullptr;
    ASSERT_EQ(acdbConvertGelibCurveToAcDbCurve(*ge, back), Acad::eOk);
    std::unique_ptr<AcDbCurve> backOwned(back);
    // isA gives the exact class rather than a base class, so a full circle that comes back as an
    // arc fails here although it covers the same points.
    EXPECT_EQ(back->isA(), source->isA()) << back->isA()->name();
    expectSameShape(*source, *back);
    EXPECT_EQ(back->isClosed(), source->isClosed());
  }
}

TEST(CurveConvertTest, PolylineKeepsVerticesBulgesAndPlane)
{
  auto source = bulgedPolyline(true);
  // With this normal, the elevation of 2 is measured along -y and puts the outline in the plane y
  // = -2, so a conversion that assumes the xy plane cannot pass.
  source->setNormal(AcGeVector3d(0, -1, 0));
  AcGeCurve3d* ge = nullptr;
  ASSERT_EQ(acdbConvertAcDbCurveToGelibCurve(source.get(), ge), Acad::eOk);
  std::unique_ptr<AcGeCurve3d> geOwned(ge);
  // Three pieces lie between the four vertices and the fourth closes the outline.
  EXPECT_EQ(static_cast<AcGeCompositeCurve3d*>(ge)->numCurves(), 4);

  AcDbCurve* back = nullptr;
  ASSERT_EQ(acdbConvertGelibCurveToAcDbCurve(*ge, back), Acad::eOk);
  std::unique_ptr<AcDbCurve> backOwned(back);
  auto* pl = AcDbPolyline::cast(back);
  ASSERT_NE(pl, nullptr);
  // The closing piece ends where the first one starts. It must set the closed flag and not add a
  // fifth vertex at (0,0). The check is fatal because the loop below indexes vertices 0 to 3.
  ASSERT_EQ(pl->numVerts(), 4u);
  EXPECT_TRUE(pl->isClosed());
  // Turning the normal round while negating elevation and bulges can describe the same points, so
  // normal, elevation and signed bulges are compared together to pin down one description.
  EXPECT_TRUE(pl->normal().isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_NEAR(pl->elevation(), 2.0, 1e-9);
  for (unsigned int i = 0; i < 4; ++i) {
    AcGePoint3d a, b;
    double ba = 0.0, bb = 0.0;
    source->getPointAt(i, a);
    pl->getPointAt(i, b);
    source->getBulgeAt(i, ba);
    pl->getBulgeAt(i, bb);
    expectPoint(b, a, "vertex");
    EXPECT_NEAR(bb, ba, 1e-9) << "bulge " << i;
  }
}

TEST(CurveConvertTest, GeometryCurvesBecomeTheirEntities)
{
  // The quarter arc about the origin seen from below: from (0,1,0) to (1,0,0).
  AcGeCircArc3d arc(AcGePoint3d::kOrigin, -AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 1.0, 0.0, kPi / 2);
  AcDbCurve* db = nullptr;
  ASSERT_EQ(acdbConvertGelibCurveToAcDbCurve(arc, db), Acad::eOk);
  std::unique_ptr<AcDbCurve> dbOwned(db);
  auto* dbArc = AcDbArc::cast(db);
  ASSERT_NE(dbArc, nullptr);
  // With the normal pointing down, angles grow clockwise as seen from above. From the reference
  // direction (0,1,0) a quarter turn therefore leads to (1,0,0), not (-1,0,0).
  EXPECT_TRUE(dbArc->normal().isEqualTo(-AcGeVector3d::kZAxis));
  AcGePoint3d p;
  dbArc->getStartPoint(p);
  expectPoint(p, AcGePoint3d(0, 1, 0), "arc start");
  dbArc->getEndPoint(p);
  expectPoint(p, AcGePoint3d(1, 0, 0), "arc end");

  // An elliptical arc whose minor axis is the longer one.
  AcGeEllipArc3d ell(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 1.0, 2.0, 0.2, 2.0);
  ASSERT_EQ(acdbConvertGelibCurveToAcDbCurve(ell, db), Acad::eOk);
  // The reset deletes the previous entity and so may come only after the conversion has replaced
  // the pointer in `db`.
  dbOwned.reset(db);
  auto* dbEll = AcDbEllipse::cast(db);
  ASSERT_NE(dbEll, nullptr);
  // The radii are 1.0 along x and 2.0 along y, and the entity's major axis has to be the longer
  // one, so the axes change roles. That shifts the parameter origin by a quarter turn, which is
  // why the end points are compared and not the parameters.
  EXPECT_NEAR(dbEll->majorRadius(), 2.0, 1e-12);
  dbEll->getStartPoint(p);
  expectPoint(p, ell.startPoint(), "ellipse start");
  dbEll->getEndPoint(p);
  expectPoint(p, ell.endPoint(), "ellipse end");

  // Lines only, in the xz plane: the polyline takes that plane.
  AcGeVoidPointerArray list;
  AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  AcGeLineSeg3d b(AcGePoint3d(2, 0, 0), AcGePoint3d(2, 0, 3));
  list.append(&a);
  list.append(&b);
  // Straight pieces carry no normal of their own. The directions (2,0,0) and (0,0,3) together fix
  // the plane, whose normal lies along y.
  ASSERT_EQ(acdbConvertGelibCurveToAcDbCurve(AcGeCompositeCurve3d(list), db), Acad::eOk);
  dbOwned.reset(db);
  ASSERT_NE(AcDbPolyline::cast(db), nullptr);
  db->getEndPoint(p);
  expectPoint(p, AcGePoint3d(2, 0, 3), "polyline end");
}

TEST(CurveConvertTest, RefusesWhatNoEntityHolds)
{
  // The pointer starts as a non-null dummy that is never dereferenced, so finding null afterwards
  // proves that the refused call cleared it.
  AcGeCurve3d* ge = reinterpret_cast<AcGeCurve3d*>(1);
  EXPECT_EQ(acdbConvertAcDbCurveToGelibCurve(nullptr, ge), Acad::eNullObjectPointer);
  EXPECT_EQ(ge, nullptr);
  AcDbPolyline empty;
  EXPECT_EQ(acdbConvertAcDbCurveToGelibCurve(&empty, ge), Acad::eDegenerateGeometry);

  AcDbCurve* db = nullptr;
  // An unbounded line has no two ends for a line entity to store, and no other entity is offered
  // in its place.
  EXPECT_EQ(acdbConvertGelibCurveToAcDbCurve(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis), db),
            Acad::eInvalidInput);
  EXPECT_EQ(db, nullptr);

  // Pieces that do not join, and pieces out of one plane.
  AcGeLineSeg3d a(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  // This piece starts at x = 3 while the one before it ends at x = 2, so the chain has a gap of
  // one unit.
  AcGeLineSeg3d gap(AcGePoint3d(3, 0, 0), AcGePoint3d(4, 0, 0));
  AcGeLineSeg3d up(AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0));
  AcGeLineSeg3d out(AcGePoint3d(2, 2, 0), AcGePoint3d(2, 2, 5));
  // In the second list all pieces join end to end, and the first two lie in the plane z = 0; only
  // the third, rising to z = 5, makes the chain impossible for a flat polyline.
  for (auto pieces : {std::vector<AcGeCurve3d*>{&a, &gap}, std::vector<AcGeCurve3d*>{&a, &up, &out}}) {
    AcGeVoidPointerArray list;
    for (AcGeCurve3d* c : pieces)
      list.append(c);
    EXPECT_EQ(acdbConvertGelibCurveToAcDbCurve(AcGeCompositeCurve3d(list), db), Acad::eInvalidInput);
    EXPECT_EQ(db, nullptr);
  }
}
