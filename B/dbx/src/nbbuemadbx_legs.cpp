#include "krvb_leglengths.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "krvb_lengthtext.h"
#include "nbbuemadbx_filing.h"

#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbpline.h"
#include "ge/gearc3d.h"
#include "ge/gegbl.h"
#include "ge/geline3d.h"

namespace {

// What every straight leg gets on top, so that a length lying on a rounding
// boundary rounds up.
constexpr double kStraightAddition = 2.220446049250313e-09;

// The radius of arc segment `seg`, divided by the scale.
double arcRadius(const AcDbPolyline& pline, unsigned int seg, double scale)
{
  AcGeCircArc3d arc;
  KRV_EX_CHECK(pline.getArcSegAt(seg, arc));
  return arc.radius() / scale;
}

// The measure of a leg as it is drawn: along a straight leg (projected onto
// `direction` when given) or along its arc. `measured`: false when the leg
// has no start vertex.
double drawnLeg(const AcDbPolyline& pline, int leg, const double& scale, const AcGeVector3d* direction, bool& measured)
{
  measured = false;
  const int numVerts = static_cast<int>(pline.numVerts());
  if (leg < 0 || leg >= numVerts) return 0.0;
  const auto index = static_cast<unsigned int>(leg);
  AcGePoint3d p0;
  KRV_EX_CHECK(pline.getPointAt(index, p0));
  measured = true;
  AcGePoint3d p1 = p0;
  KRV_EX_CHECK(pline.getPointAt(leg == numVerts - 1 ? index - 1 : index + 1, p1));
  if (pline.segType(index) == AcDbPolyline::kArc) {
    AcGeCircArc3d arc;
    KRV_EX_CHECK(pline.getArcSegAt(index, arc));
    return arc.length(arc.paramOf(p0), arc.paramOf(p1), AcGeContext::gTol.equalPoint()) / scale;
  }
  const AcGePoint3d q = direction ? AcGeLine3d(p0, *direction).closestPointTo(p1) : p1;
  return p0.distanceTo(q) / scale + kStraightAddition;
}

// Leg numbers of "25" from 3 on measure other legs of its polyline.
int measuredLeg(KRV_CNBEnums::ShapeForm code, int leg)
{
  if (code != KRV_CNBEnums::k25) return leg;
  if (leg == 3) return 0;
  if (leg == 4) return 2;
  return leg >= 5 ? leg - 1 : leg;
}

// What a straight leg of an X1 or "99" drawn by a bar view loses at acute
// corners, while the drawing's parameters ask for it; stirrups lose
// nothing.
double acuteLoss(const AcDbPolyline& shape, int leg, KRV_CNBEnums::ShapeForm code)
{
  if (code != KRV_CNBEnums::kX1 && code != KRV_CNBEnums::k99) return 0.0;
  const KRV_CRcBMView* view = dynamic_cast<const KRV_CRcBMView*>(&shape);
  const KRV_CBarMark* mark = view ? view->getBarMark() : nullptr;
  if (!mark || mark->isAStirrup()) return 0.0;
  const KRV_CRcParam* param = KRV_CRcParam::instance(shape.database());
  if (!param || param->getDim4AcuteAngle() == 0) return 0.0;
  return correct4AcuteAngles(view, leg);
}

}  // namespace

const AcDbPolyline& LegShapeCopy::copy()
{
  if (!m_made) {
    krv_copyPoly(m_shape, m_copy);
    m_made = true;
  }
  return m_copy;
}

double calcLegLength(int leg, const AcDbPolyline& shape, int, int, KRV_CNBEnums::ShapeForm code, const double& scale,
                     double, double, double, int, double, const AcGeVector3d* direction, const double* step,
                     const AcDbPolyline* view)
{
  LegShapeCopy copy(shape);
  return calcLegLength(leg, copy, code, scale, direction, step, view);
}

double calcLegLength(int leg, LegShapeCopy& shapeCopy, KRV_CNBEnums::ShapeForm code, const double& scale,
                     const AcGeVector3d* direction, const double* step, const AcDbPolyline* view)
{
  const AcDbPolyline& shape = shapeCopy.shape();
  // Spirals and 3D shapes are measured on their bar view: a spiral by the
  // diameter of its barmark (already in metres), a 3D leg between the
  // view's points in space.
  const bool spiral = code == KRV_CNBEnums::kE1 || code == KRV_CNBEnums::k77;
  if (spiral || code == KRV_CNBEnums::kX3D) {
    const auto* barView = dynamic_cast<const KRV_CRcBMView*>(view);
    if (!barView) return 0.0;
    double length = 0.0;
    if (spiral) {
      const KRV_CBarMark* mark = barView->getBarMark();
      if (!mark) return 0.0;
      length = mark->getSpiralDiameter(nullptr);
    } else {
      AcGePoint3d p0;
      AcGePoint3d p1;
      if (leg < 0 || barView->getPointAt(static_cast<unsigned int>(leg), p0) != Acad::eOk ||
          barView->getPointAt(static_cast<unsigned int>(leg) + 1, p1) != Acad::eOk)
        return 0.0;
      length = p0.distanceTo(p1) / scale;
    }
    if (step) {
      specialRound(length, false, *step);
      length = krv_round1(length, *step);
    }
    return length;
  }

  const AcDbPolyline& pline = shapeCopy.copy();

  double length = 0.0;
  if (code == KRV_CNBEnums::kE3 && leg == 1) {
    length = 2.0 * arcRadius(pline, 0, scale);
  } else if ((leg == 1 && (code == KRV_CNBEnums::kE2 || code == KRV_CNBEnums::k12b || code == KRV_CNBEnums::k13 ||
                           code == KRV_CNBEnums::k33)) ||
             (leg == 2 && code == KRV_CNBEnums::kD3a)) {
    length = arcRadius(pline, static_cast<unsigned int>(leg), scale);
    if (code == KRV_CNBEnums::k13 || code == KRV_CNBEnums::k33) length *= 2.0;
  } else {
    bool measured = false;
    length = drawnLeg(pline, measuredLeg(code, leg), scale, direction, measured);
    if (!measured) return 0.0;
    if (pline.segType(static_cast<unsigned int>(measuredLeg(code, leg))) != AcDbPolyline::kArc)
      length -= acuteLoss(shape, leg, code);
  }

  // The straight legs beside the arc of "12", "13" and "33" reach to the
  // intersection of the tangents.
  if ((leg == 0 || leg == 2) &&
      (code == KRV_CNBEnums::k12b || code == KRV_CNBEnums::k13 || code == KRV_CNBEnums::k33)) {
    double radius = arcRadius(pline, 1, scale);
    if (code == KRV_CNBEnums::k33 && leg == 2) radius *= 2.0;
    length += radius;
  }

  if (step) {
    specialRound(length, false, *step);
    length = krv_round1(length, *step);
  }
  return length;
}
