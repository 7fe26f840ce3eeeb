// Tangents at curve ends, host arcs from geometric arcs, offset arcs.
#include "geomUtils.h"

#include "geomTol.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "ge/gemat3d.h"

#include <cmath>

namespace krv {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

double oneTurn(double angle)
{
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// The x axis of the plane system of a normal (arbitrary-axis rule).
AcGeVector3d planeXAxis(const AcGeVector3d& normal)
{
  return AcGeVector3d(AcGeVector3d::kXAxis).transformBy(AcGeMatrix3d::planeToWorld(normal));
}

}  // namespace

void to_arc(const AcGeCircArc3d& geArc, AcDbArc& arc)
{
  const AcGeVector3d normal = geArc.normal();
  arc.setCenter(geArc.center());
  arc.setNormal(normal);
  arc.setRadius(geArc.radius());
  // The angle of the geometric arc's reference vector in the host arc's frame.
  const AcGeVector3d x = planeXAxis(normal);
  const AcGeVector3d y = normal.crossProduct(x);
  const AcGeVector3d ref = geArc.refVec();
  const double shift = std::atan2(ref.dotProduct(y), ref.dotProduct(x));
  arc.setStartAngle(oneTurn(geArc.startAng() + shift));
  arc.setEndAngle(oneTurn(geArc.endAng() + shift));
}

namespace geom {

namespace {

AcGeVector3d tangentAt(const AcDbCurve& crv, bool atStart)
{
  double param = 0.0;
  const Acad::ErrorStatus es = atStart ? crv.getStartParam(param) : crv.getEndParam(param);
  arx::checkErrorStatusEqual(es, Acad::eOk, atStart ? "crv.getStartParam(param)" : "crv.getEndParam(param)",
                             __FILE__, __LINE__);
  AcGeVector3d deriv;
  if (crv.getFirstDeriv(param, deriv) != Acad::eOk) {
    const double inside = atStart ? param + GL_EPS : param - GL_EPS;
    arx::checkErrorStatusEqual(crv.getFirstDeriv(inside, deriv), Acad::eOk,
                               atStart ? "crv.getFirstDeriv(param+GL_EPS,deriv)"
                                       : "crv.getFirstDeriv(param-GL_EPS,deriv)",
                               __FILE__, __LINE__);
  }
  return deriv.normal(AcGeContext::gTol);
}

}  // namespace

AcGeVector3d getStartTangent(const AcDbCurve& crv) { return tangentAt(crv, true); }

AcGeVector3d getEndTangent(const AcDbCurve& crv) { return tangentAt(crv, false); }

Acad::ErrorStatus getOffsetArcGivenPlaneNormal(const AcDbArc& arc, const AcGeVector3d& normal, double offset,
                                               AcDbArc*& result)
{
  result = nullptr;
  KRV_ASSERT(!normal.isZeroLength());
  if (normal.isZeroLength(AcGeContext::gTol))
    return Acad::eInvalidInput;
  result = new AcDbArc(arc.center(), arc.normal(), arc.radius() + offset, arc.startAngle(), arc.endAngle());
  return Acad::eOk;
}

}  // namespace geom
}  // namespace krv
