// KRV_GeomAxis: stations measured in plan, work planes and cross sections
// from the attached records, pieces between stations, drawing, erasing,
// extents and transformation.
#include "geomAxis.h"

#include "krv_draw.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomAxis";
}  // namespace

namespace {

// Slack at both ends of the station range: a station up to 0.001 outside minS..maxS is still
// accepted, and one nearer than that to an end is moved to 0.001 inside it.
constexpr double kStationTol = 0.001;
constexpr double kEndMatch = 0.01;
// Largest absolute difference at which a record's station counts as the one asked for.
// getWorkPlaneAt also uses it as the smallest record angle it turns the plane by.
constexpr double kStationMatch = 0.0011920928955078125;
constexpr std::int32_t kAxisSectionRecord = 103;
constexpr std::size_t kAxisSectionSize = 156;
const ColourRGBA kAxisColour{0.6, 0.6, 1.0, 1.0};

bool check(Acad::ErrorStatus es, const char* expression, int line)
{
  return arx::checkErrorStatusEqual(es, Acad::eOk, expression, kSource, line);
}

// Copies the bytes with memcpy, so the offset need not be aligned for T. The length is not tested
// here: the caller must know that offset plus sizeof(T) fits in the blob.
template <class T>
T field(const krv::Blob& b, std::size_t offset)
{
  T value;
  std::memcpy(&value, b.data + offset, sizeof value);
  return value;
}

// The axis cross-section records among the blobs, short ones reported.
template <class Fn>
void forEachSectionRecord(const std::deque<krv::Blob>& blobs, Fn fn)
{
  for (const krv::Blob& b : blobs) {
    // The length test comes first because the record tag is read from those four bytes.
    if (b.len < 4 || field<std::int32_t>(b, 0) != kAxisSectionRecord)
      continue;
    if (b.len < kAxisSectionSize) {
      smartassert::createSmartAssert("b.size () >= sizeof(typeZTB_AXIS_ITB)").setFileContext(kSource, __LINE__);
      continue;
    }
    // The callback ends the walk by returning false.
    if (!fn(b))
      return;
  }
}

// Distances along the curve at its two ends. They start at zero and the chain stops at the first
// failed call, so callers use max(d0, d1) as the upper bound; std::clamp needs one that is not
// below the lower.
void distRange(const AcDbCurve& crv, double& d0, double& d1)
{
  double ps = 0.0, pe = 0.0;
  d0 = d1 = 0.0;
  if (crv.getStartParam(ps) == Acad::eOk && crv.getEndParam(pe) == Acad::eOk && crv.getDistAtParam(ps, d0) == Acad::eOk)
    crv.getDistAtParam(pe, d1);
}

void reportFailure(Acad::ErrorStatus es, const char* message, int line)
{
  const int esValue = es;
  KRV_REPORT_AT("es == Acad::eOk", kSource, line)
      .printValue(esValue, std::string("es"))
      .debug(message);
}

AcGePoint3d endOf(const AcDbCurve& crv, bool atStart)
{
  double param = 0.0;
  AcGePoint3d pt;
  check(atStart ? crv.getStartParam(param) : crv.getEndParam(param),
        atStart ? "crv.getStartParam(param)" : "crv.getEndParam(param)", __LINE__);
  check(crv.getPointAtParam(param, pt), "crv.getPointAtParam(param,pt)", __LINE__);
  return pt;
}

}  // namespace

// Flattens the axis along zAxis onto the plane through its own start point, so lengths on the
// result are plan lengths without the slope. The caller owns the new curve and deletes it, also on
// failure.
Acad::ErrorStatus KRV_GeomAxis::projectToPlan(AcDbCurve*& projected) const
{
  projected = nullptr;
  const AcGePoint3d start = endOf(m_vis3d, true);
  return m_vis3d.getOrthoProjectedCurve(AcGePlane(start, m_common.zAxis), projected);
}

// Takes s as a distance along the flattened curve, evaluates the plan point there and lifts it
// back to the 3D curve along zAxis. The returned status is that of the evaluation; pt is written
// even when it failed, so test the status before using pt.
Acad::ErrorStatus KRV_GeomAxis::getPointAtStation(double s, AcGePoint3d& pt) const
{
  assertReadEnabled();
  KRV_ASSERT_AT(!m_geomPoints.empty(), kSource, __LINE__);
  if (m_geomPoints.empty())
    return Acad::eGeneralModelingFailure;
  if (s < m_common.minS - kStationTol || s > m_common.maxS + kStationTol)
    return Acad::eInvalidInput;
  // With minS 0 and maxS 100, a station of -0.0005 becomes 0.001 and 100.0005 becomes 99.999,
  // while -0.002 has been refused above.
  if (s < m_common.minS + kStationTol)
    s = m_common.minS + kStationTol;
  else if (s > m_common.maxS - kStationTol)
    s = m_common.maxS - kStationTol;
  AcDbCurve* projected = nullptr;
  if (const Acad::ErrorStatus es = projectToPlan(projected); es != Acad::eOk) {
    reportFailure(es, "failed to project curve", __LINE__);
    delete projected;
    return es;
  }
  double d0 = 0.0, d1 = 0.0;
  distRange(*projected, d0, d1);
  s = std::clamp(s, d0, std::max(d0, d1));
  AcGePoint3d out;
  const Acad::ErrorStatus es = projected->getPointAtDist(s, out);
  delete projected;
  if (es != Acad::eOk)
    reportFailure(es, "failed to evaluate", __LINE__);
  AcGePoint3d ptOnCrv;
  check(m_vis3d.getClosestPointTo(out, m_common.zAxis, ptOnCrv, false),
        "m_vis3d.getClosestPointTo(out, m_common.zAxis, ptOnCrv)", __LINE__);
  pt = ptOnCrv;
  return es;
}

// The inverse of getPointAtStation: the distance along the flattened curve is the station. s is
// left unchanged when no distance can be found.
Acad::ErrorStatus KRV_GeomAxis::getStationAtPoint(const AcGePoint3d& pt, double& s) const
{
  assertReadEnabled();
  KRV_ASSERT_AT(!m_geomPoints.empty(), kSource, __LINE__);
  if (m_geomPoints.empty())
    return Acad::eGeneralModelingFailure;
  AcDbCurve* projected = nullptr;
  if (const Acad::ErrorStatus es = projectToPlan(projected); es != Acad::eOk) {
    reportFailure(es, "failed to project curve", __LINE__);
    delete projected;
    return es;
  }
  double d = 0.0;
  // The exact lookup fails for a point that is not on the flattened curve; the closest point on
  // the curve is then measured instead.
  Acad::ErrorStatus es = projected->getDistAtPoint(AcGePoint3d(pt.x, pt.y, 0.0), d);
  if (es != Acad::eOk) {
    AcGePoint3d closest;
    es = projected->getClosestPointTo(pt, closest, false);
    if (es == Acad::eOk)
      es = projected->getDistAtPoint(closest, d);
  }
  if (es == Acad::eOk) {
    double d0 = 0.0, d1 = 0.0;
    distRange(*projected, d0, d1);
    s = std::clamp(d, d0, std::max(d0, d1));
  }
  delete projected;
  if (es != Acad::eOk)
    reportFailure(es, "failed to evaluate", __LINE__);
  return es;
}

Acad::ErrorStatus KRV_GeomAxis::getFirstDerivAtStation(double s, AcGeVector3d& deriv) const
{
  AcGePoint3d pt;
  if (const Acad::ErrorStatus es = getPointAtStation(s, pt); es != Acad::eOk)
    return es;
  const Acad::ErrorStatus es = m_vis3d.getFirstDeriv(pt, deriv);
  check(es, "es", __LINE__);
  return es;
}

// Builds an upright plane across the axis at s, turned by the angle of a section record at the
// same station. Failures on the way are reported only, and the optional is filled on every path.
boost::optional<std::pair<AcGePlane, AcGeMatrix3d>> KRV_GeomAxis::getWorkPlaneAt(double s) const
{
  assertReadEnabled();
  AcGePoint3d pt = AcGePoint3d::kOrigin;
  check(getPointAtStation(s, pt), "this->getPointAtStation(s, pt)", __LINE__);
  AcGeVector3d tangent = AcGeVector3d::kIdentity;
  check(getFirstDerivAtStation(s, tangent), "this->getFirstDerivAtStation(s, tangent)", __LINE__);
  // Dropping the z part keeps the plane vertical where the axis climbs.
  tangent = tangent.project(AcGeVector3d::kZAxis, AcGeVector3d::kZAxis).normal();
  const AcGeVector3d down = -AcGeVector3d::kZAxis;
  // For travel along (1,0,0) this gives (0,-1,0), the right-hand side seen from above.
  AcGeVector3d side = down.crossProduct(tangent).normal();
  forEachSectionRecord(m_blobs, [&](const krv::Blob& b) {
    const double f = field<float>(b, 32);
    const double d = f - s;
    // The relative part takes over for large stations, where a float is coarser: at f = 1000 it
    // allows about 0.012 instead of 0.0012.
    const bool match =
        std::fabs(d) <= kStationMatch || (f != 0.0 && s != 0.0 && std::fabs(d) <= std::fabs(f) * kStationMatch * 0.01);
    if (!match)
      return true;
    const double angle = field<float>(b, 44);
    // The angle is in radians about the vertical. The first record that matches decides, and the
    // walk ends there.
    if (std::fabs(angle) > kStationMatch)
      side.rotateBy(angle, AcGeVector3d::kZAxis);
    return false;
  });
  AcGeMatrix3d frame;
  frame.setCoordSystem(pt, side, down, down.crossProduct(side));
  return std::make_pair(AcGePlane(pt, side, down), frame);
}

// Gives the section number in force at s, carried on from the last record that set one, or 0 if
// none did.
int KRV_GeomAxis::getCrossSectionAt(double s) const
{
  assertReadEnabled();
  int result = 0;
  forEachSectionRecord(m_blobs, [&](const krv::Blob& b) {
    // Stopping here relies on the records being in rising station order. With records at 0, 50 and
    // 100, s = 60 reads the first two and stops at the third.
    if (field<float>(b, 32) > s)
      return false;
    // The value at offset 24 goes before the one at 20. If neither is positive, the number from an
    // earlier record stays.
    if (field<std::int32_t>(b, 24) > 0)
      result = field<std::int32_t>(b, 24);
    else if (field<std::int32_t>(b, 20) > 0)
      result = field<std::int32_t>(b, 20);
    return true;
  });
  return result;
}

// Cuts the 3D curve at two stations and hands the piece between them to the caller, who owns it.
// The status is eOk also when no piece fits, so test curve for null.
Acad::ErrorStatus KRV_GeomAxis::createCurve(double fromS, double toS, AcDbCurve*& curve) const
{
  assertReadEnabled();
  curve = nullptr;
  KRV_ASSERT_AT(m_vis3d.getCurve(), kSource, __LINE__);
  AcGePoint3d from = AcGePoint3d::kOrigin, to = AcGePoint3d::kOrigin;
  check(getPointAtStation(fromS, from), "this->getPointAtStation( fromS, from )", __LINE__);
  check(getPointAtStation(toS, to), "this->getPointAtStation( toS, to )", __LINE__);
  AcGePoint3dArray points;
  points.append(from);
  points.append(to);
  AcDbVoidPtrArray pieces;
  const Acad::ErrorStatus es = m_vis3d.getSplitCurves(points, pieces);
  KRV_ASSERT_AT(es == Acad::eOk, kSource, __LINE__);
  for (void* p : pieces) {
    AcDbCurve* crv = AcDbCurve::cast(static_cast<AcRxObject*>(p));
    // The piece must run from the first point to the second, each within kEndMatch. The first fit
    // is kept and all other pieces are deleted.
    if (crv && !curve && endOf(*crv, true).distanceTo(from) < kEndMatch &&
        endOf(*crv, false).distanceTo(to) < kEndMatch) {
      curve = crv;
      continue;
    }
    delete static_cast<AcDbEntity*>(p);
  }
  return Acad::eOk;
}

std::wstring KRV_GeomAxis::label() const
{
  std::wstring text = L"Axis: " + std::wstring(m_common.name.begin(), m_common.name.end());
  if (m_common.secondaryAxisId != 0) {
    text += L".";
    // A secondary axis gets a letter from its number: 1 gives B, 2 gives C, so an axis named A1
    // reads "Axis: A1.B (secondary)".
    text += static_cast<wchar_t>(static_cast<unsigned char>(65 + m_common.secondaryAxisId));
    text += L" (secondary)";
  }
  return text;
}

Adesk::Boolean KRV_GeomAxis::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  if (!worldDraw)
    return false;
  AcadWorldDraw draw(*worldDraw, *this);
  draw.color(kAxisColour);
  // With a working plane active the axis is seen in section, so the curve and its label are left
  // out here and subViewportDraw marks the crossing point instead. Returning false makes AutoCAD
  // call that method.
  if (!s_activeWorkingPlane.get()) {
    m_vis3d.worldDraw(worldDraw);
    if (!m_geomPoints.empty())
      draw.text(m_geomPoints.front().point, label());
  }
  return false;
}

void KRV_GeomAxis::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  if (!viewportDraw)
    return;
  const boost::optional<WorkingPlane>& workPlane = s_activeWorkingPlane.get();
  if (!workPlane)
    return;
  AcadViewportDraw draw(*viewportDraw, *this);
  draw.color(kAxisColour);
  AcGePoint3d pt = AcGePoint3d::kOrigin;
  check(getPointAtStation(workPlane->s, pt), "getPointAtStation(workPlane->s,pt)", __LINE__);
  draw.text(pt, label());
  draw.subEntityTraits().setFillType(kAcGiFillAlways);
  draw.geometry().circle(pt, 0.025, workPlane->plane.normal());
}

Acad::ErrorStatus KRV_GeomAxis::subErase(Adesk::Boolean erasing)
{
  // The erase reaction is a replaceable function; until one is set, erasing is refused with this
  // status.
  if (!s_subEraseFn)
    return Acad::eNotImplementedYet;
  s_subEraseFn(*this, erasing == 1);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_GeomAxis::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  m_vis3d.getGeomExtents(extents);
  return Acad::eOk;
}

// The axis ignores transforms but reports success, so a move or rotate that includes it goes on
// for the other entities.
Acad::ErrorStatus KRV_GeomAxis::subTransformBy(const AcGeMatrix3d&) { return Acad::eOk; }

}  // namespace geom
}  // namespace krv
