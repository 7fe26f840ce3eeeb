#include "dbcurvehelp.h"

#include "db/dbellipse.h"
#include "dxftable.h"
#include "entityhelp.h"
#include "ge/geplane.h"

#include "ge/gearc3d.h"
#include "ge/gebbox3d.h"
#include "ge/geintrvl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace plat::db::curve {

AcGeVector3d ecsXAxis(const AcGeVector3d& normal)
{
  AcGeVector3d x;
  plat::arbitraryXAxis(normal, x);
  return x;
}

double normalizeAngle(double angle)
{
  if (!std::isfinite(angle))
    return 0.0;
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a = 0.0;
  return a;
}

bool keepsShape(const AcGeMatrix3d& xform)
{
  return xform.isUniScaledOrtho();
}

bool mirrors(const AcGeMatrix3d& xform)
{
  // The axes' images are the matrix's columns: with finite entries the
  // products below would give them, a zero's sign aside, and no zero's sign
  // can turn the answer.
  const auto& e = xform.entry;
  if (std::isfinite(e[0][0]) && std::isfinite(e[0][1]) && std::isfinite(e[0][2]) && std::isfinite(e[1][0])
      && std::isfinite(e[1][1]) && std::isfinite(e[1][2]) && std::isfinite(e[2][0]) && std::isfinite(e[2][1])
      && std::isfinite(e[2][2])) {
    const AcGeVector3d cx(e[0][0], e[1][0], e[2][0]), cy(e[0][1], e[1][1], e[2][1]), cz(e[0][2], e[1][2], e[2][2]);
    return cx.crossProduct(cy).dotProduct(cz) < 0.0;
  }
  AcGeVector3d ex = AcGeVector3d::kXAxis;
  AcGeVector3d ey = AcGeVector3d::kYAxis;
  AcGeVector3d ez = AcGeVector3d::kZAxis;
  ex.transformBy(xform);
  ey.transformBy(xform);
  ez.transformBy(xform);
  return ex.crossProduct(ey).dotProduct(ez) < 0.0;
}

// The extrusion direction moves with the matrix like any vector.
bool transformNormal(const AcGeMatrix3d& xform, const AcGeVector3d& normal, AcGeVector3d& result)
{
  AcGeVector3d n = normal;
  n.transformBy(xform);
  if (!plat::db::ent::finite(n) || n.isZeroLength())
    return false;
  result = n.normal();
  return true;
}

void addArcExtents(AcDbExtents& ext, const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                   double startAngle, double endAngle)
{
  const AcGeVector3d x = ecsXAxis(normal);
  AcGeCircArc3d arc(center, normal, x, radius, startAngle, endAngle);
  AcGeInterval range;
  arc.getInterval(range);
  AcGePoint3d lo;
  AcGePoint3d hi;
  arc.orthoBoundBlock(range).getMinMaxPoints(lo, hi);
  ext.addPoint(lo);
  ext.addPoint(hi);
}

double closestParamAlong(const AcDbCurve* curve, double lo, double hi, const AcGePoint3d& given,
                         const AcGeVector3d& direction)
{
  const AcGeVector3d d = direction.normal();
  auto dist2 = [&](double t) {
    AcGePoint3d p;
    if (curve->getPointAtParam(t, p) != Acad::eOk)
      return std::numeric_limits<double>::max();
    AcGeVector3d v = p - given;
    v -= d * v.dotProduct(d);
    return v.lengthSqrd();
  };
  const int kSamples = static_cast<int>(std::min(20000.0, std::max(256.0, 64.0 * (hi - lo))));
  double best = lo;
  double bestValue = dist2(lo);
  const double step = (hi - lo) / kSamples;
  for (int i = 1; i <= kSamples; ++i) {
    const double t = i == kSamples ? hi : lo + step * i;
    const double v = dist2(t);
    if (v < bestValue) {
      bestValue = v;
      best = t;
    }
  }
  // Golden-section refinement around the best sample.
  double a = std::max(lo, best - step);
  double b = std::min(hi, best + step);
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  double c = b - g * (b - a);
  double e = a + g * (b - a);
  double fc = dist2(c);
  double fe = dist2(e);
  for (int i = 0; i < 200 && b - a > 1e-15 * std::max(1.0, std::fabs(a) + std::fabs(b)); ++i) {
    if (fc < fe) {
      b = e;
      e = c;
      fe = fc;
      c = b - g * (b - a);
      fc = dist2(c);
    } else {
      a = c;
      c = e;
      fc = fe;
      e = a + g * (b - a);
      fe = dist2(e);
    }
  }
  const double refined = 0.5 * (a + b);
  return dist2(refined) <= bestValue ? refined : best;
}

AcGePoint3d Circle::pointAt(double angle) const
{
  return center + xAxis() * (radius * std::cos(angle)) + yAxis() * (radius * std::sin(angle));
}

double Circle::angleOf(const AcGePoint3d& point) const
{
  const AcGeVector3d v = point - center;
  const double x = v.dotProduct(xAxis());
  const double y = v.dotProduct(yAxis());
  if (x == 0.0 && y == 0.0)
    return 0.0;
  return normalizeAngle(std::atan2(y, x));
}

AcGeVector3d Circle::firstDeriv(double angle) const
{
  return xAxis() * (-radius * std::sin(angle)) + yAxis() * (radius * std::cos(angle));
}

AcGeVector3d Circle::secondDeriv(double angle) const
{
  return xAxis() * (-radius * std::cos(angle)) + yAxis() * (-radius * std::sin(angle));
}

bool Circle::isOn(const AcGePoint3d& point) const
{
  const double tol = AcGeContext::gTol.equalPoint();
  const AcGeVector3d v = point - center;
  const double h = v.dotProduct(normal);
  if (std::fabs(h) > tol)
    return false;
  const double d = (v - normal * h).length();
  return std::fabs(d - radius) <= tol;
}

AcGePoint3d Circle::closestPoint(const AcGePoint3d& point) const
{
  return pointAt(angleOf(point));
}

double angleFrom(double start, double a)
{
  double d = std::fmod(a - start, kTwoPi);
  if (d < 0.0)
    d += kTwoPi;
  if (d >= kTwoPi)
    d = 0.0;
  return start + d;
}

void extrude(AcDbExtents& box, const AcGeVector3d& extrusion)
{
  const AcGePoint3d lo = box.minPoint();
  const AcGePoint3d hi = box.maxPoint();
  if (lo.x > hi.x)
    return;
  box.addPoint(lo + extrusion);
  box.addPoint(hi + extrusion);
}

double radiansFromDxf(double degrees)
{
  return degrees * kPi / 180.0;
}

double withinTurn(double radians)
{
  return std::fabs(radians) > kTwoPi ? std::fmod(radians, kTwoPi) : radians;
}

double radiansWithinTurnFromDxf(double degrees)
{
  return radiansFromDxf(std::fabs(degrees) > 360.0 ? std::fmod(degrees, 360.0) : degrees);
}

double dxfDegrees(double radians)
{
  const double exact = radians * 180.0 / kPi;
  if (!std::isfinite(exact))
    return exact;
  char text[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, exact);
    const double shorter = std::strtod(text, nullptr);
    if (radiansFromDxf(shorter) == radians)
      return shorter;
  }
  return exact;
}

AcGeMatrix3d projection(const AcGePlane& plane, const AcGeVector3d& direction)
{
  // p - d ((p - o).N) / (d.N)
  const AcGeVector3d n = plane.normal();
  const AcGeVector3d d = direction / direction.dotProduct(n);
  const double on = (plane.pointOnPlane() - AcGePoint3d::kOrigin).dotProduct(n);
  AcGeMatrix3d m;
  const double dv[3] = {d.x, d.y, d.z};
  const double nv[3] = {n.x, n.y, n.z};
  for (unsigned int r = 0; r < 3; ++r) {
    for (unsigned int c = 0; c < 3; ++c)
      m(r, c) = (r == c ? 1.0 : 0.0) - dv[r] * nv[c];
    m(r, 3) = dv[r] * on;
  }
  return m;
}

AcDbCurve* projectedArc(const AcDbEntity* source, const AcGePoint3d& center, const AcGeVector3d& normal,
                        double radius, double startAngle, double sweep, const AcGePlane& plane,
                        const AcGeVector3d& direction)
{
  if (!(radius > 0.0))
    return nullptr;
  const AcGeMatrix3d m = projection(plane, direction);
  AcGeVector3d x = ecsXAxis(normal) * radius;
  AcGeVector3d y = normal.crossProduct(ecsXAxis(normal)) * radius;
  x.transformBy(m);
  y.transformBy(m);
  if (x.crossProduct(y).length() <= AcGeContext::gTol.equalVector() * radius * radius)
    return nullptr;  // seen edge on
  auto* ellipse = new AcDbEllipse(center, normal, ecsXAxis(normal) * radius, 1.0);
  const bool whole = sweep >= kTwoPi;
  if ((!whole && (ellipse->setStartParam(startAngle) != Acad::eOk ||
                  ellipse->setEndParam(startAngle + sweep) != Acad::eOk)) ||
      ellipse->transformBy(m) != Acad::eOk || ellipse->isNull()) {
    delete ellipse;
    return nullptr;
  }
  ellipse->setPropertiesFrom(source);
  return ellipse;
}

void writeNormal(AcDbDxfFiler* filer, const AcGeVector3d& normal)
{
  if (!plat::db::ent::isZAxis(normal))
    filer->writeVector3d(AcDb::kDxfNormalX, normal);
}

void writeCircleDwg(AcDbDwgFiler* filer, const CircleFields& fields)
{
  filer->writePoint3d(fields.center);
  filer->writeDouble(fields.radius);
  filer->writeVector3d(fields.normal);
  filer->writeDouble(fields.thickness);
}

Acad::ErrorStatus readCircleDwg(AcDbDwgFiler* filer, CircleFields& fields)
{
  CircleFields read;
  filer->readPoint3d(&read.center);
  filer->readDouble(&read.radius);
  filer->readVector3d(&read.normal);
  filer->readDouble(&read.thickness);
  const Acad::ErrorStatus es = filer->filerStatus();
  if (es != Acad::eOk)
    return es;
  read.normal = plat::db::ent::normalOrZ(read.normal);
  fields = read;
  return Acad::eOk;
}

void writeCircleDxf(AcDbDxfFiler* filer, const CircleFields& fields)
{
  filer->writeString(AcDb::kDxfSubclass, L"AcDbCircle");
  if (fields.thickness != 0.0)
    filer->writeDouble(AcDb::kDxfThickness, fields.thickness);
  filer->writePoint3d(AcDb::kDxfXCoord, wcsToEcs(fields.normal) * fields.center);
  filer->writeDouble(AcDb::kDxfReal, fields.radius);
  writeNormal(filer, fields.normal);
}

Acad::ErrorStatus readCircleDxf(AcDbDxfFiler* filer, CircleFields& fields)
{
  namespace dxf = plat::db::dxf;
  CircleFields read;
  const Acad::ErrorStatus es = dxf::readSubclass(filer, L"AcDbCircle",
                                                 {{AcDb::kDxfThickness, &read.thickness},
                                                  {AcDb::kDxfXCoord, &read.center, dxf::kRequired},
                                                  {AcDb::kDxfReal, &read.radius, dxf::kRequired},
                                                  {AcDb::kDxfNormalX, &read.normal}});
  if (es != Acad::eOk)
    return es;
  read.normal = plat::db::ent::normalOrZ(read.normal);
  read.center = ecsToWcs(read.normal) * read.center;
  fields = read;
  return Acad::eOk;
}

}  // namespace plat::db::curve
