// The structural area's geometry check: an empty or open outline, an
// outline crossing itself and a plane area's outline leaving its plane are
// warnings of the element log.
#include "beArea.h"

#include "ElementLog.h"
#include "SmartAssert.h"
#include "doc.h"
#include "geomTol.h"
#include "geomUtils.h"
#include "krv_basecheck.h"
#include "usesystem.h"

#include "ge/geplane.h"
#include "ge/getol.h"

#include <boost/any.hpp>

namespace krv {
namespace be {

namespace {

// Decides whether the area's outline can be used and writes what it finds to the element log.
// checkGeometry clears the earlier results, stops at an empty or open outline, and then runs the
// crossing and plane tests that suit the surface kind. Each test gathers its points in one entry,
// and the entries carry a common flag by which they are counted. The area is valid when that count
// is zero; the drawing later reads both the result and the points.
constexpr unsigned int kCheckFlag = 1;

krv::ElementLog::Entry warning(unsigned long long msgId)
{
  krv::ElementLog::Entry entry;
  entry.level = krv::WARNING;
  entry.msgId = msgId;
  entry.flags = kCheckFlag;
  return entry;
}

}  // namespace

bool KRV_BEArea::checkGeometry()
{
  // Set before the first return, so that an empty or open outline leaves the area invalid.
  m_geometryValid = false;
  krv::ElementLog& log = assertLog();
  // Earlier findings have to go first, because validity is taken from the number of flagged
  // entries at the end; a leftover one would keep a mended outline invalid.
  log.clear(kCheckFlag);
  log.remove(kMsgNotClosed);
  log.remove(kMsgNotPlanar);
  if (empty()) {
    log.append(warning(kMsgEmpty));
    return false;
  }
  if (getSegmentCount() == 0)
    ::krv::smartassert::createSmartAssert("this->getSegmentCount() > 0").setFileContext(__FILE__, __LINE__);
  if (!isClosed()) {
    log.append(warning(kMsgNotClosed));
    return false;
  }
  const SurfaceType kind = getSurfaceType();
  // Outlines of these two kinds are not tested for crossings; they can still fail as empty or
  // open.
  if (kind != ST_LOOP_ON_NURB_SURFACE && kind != ST_EXTERNAL_SURFACE)
    _checkSelfIntersection();
  if (kind == ST_PLANAR)
    _checkPlanar();
  m_geometryValid = log.count(kCheckFlag) == 0;
  return m_geometryValid;
}

void KRV_BEArea::_checkPlanar()
{
  krv::ElementLog::Entry entry = warning(kMsgNotPlanar);
  // Four segments span a patch; they need not lie in one plane.
  if (getSurfaceType() == ST_PLANAR && getSegmentCount() != 4 && !_isPlanar(&entry, false))
    assertLog().append(entry);
}

bool KRV_BEArea::_isPlanar(krv::ElementLog::Entry* entry, bool normalFromSegments) const
{
  krv::UseSystem system(this);
  if (!system) {
    ::krv::smartassert::createSmartAssert("system")
        .setFileContext(__FILE__, __LINE__)
        .debug("Cannot continue with checks: Element needs to have a system/database assigned! (for tolerance "
               "settings)");
    return false;
  }
  if (empty())
    return false;
  // A tenth of the system's point size, converted to drawing lengths. With a point size of 0.01
  // and a factor of 1000 the tolerance is 0.01 * 1000 * 0.1 = 1.
  const double tolerance = system->pointSize() * system->converter().scaleFromZtb * 0.1;
  AcGeTol tol;
  tol.setEqualPoint(tolerance);
  tol.setEqualVector(tolerance);

  AcGeVector3d n = m_localXform * AcGeVector3d::kZAxis;
  if (normalFromSegments) {
    const boost::optional<AcGeVector3d> fromSegments = getNormalFromSegments();
    if (!fromSegments) {
      ::krv::smartassert::createSmartAssert("n").setFileContext(__FILE__, __LINE__);
      return false;
    }
    n = *fromSegments;
  }
  // The plane passes through the outline's start point, so deviations are measured from there and
  // not from a mean plane.
  const AcGePlane plane(startPoint(), n);

  bool planar = true;
  for (std::size_t i = 0; i < getSegmentCount(); ++i) {
    const krv::geom::KRV_GeomCurve* thisSeg = getSegmentAt(i);
    if (!thisSeg) {
      ::krv::smartassert::createSmartAssert("thisSeg").setFileContext(__FILE__, __LINE__);
      continue;
    }
    // The middle point finds a curved segment that has both ends in the plane but bulges out of
    // it.
    for (const AcGePoint3d& p :
         {thisSeg->startPoint(), thisSeg->endPoint(), thisSeg->getPointAtNormalizedDist(0.5)}) {
      if (plane.isOn(p, tol))
        continue;
      // Without an entry to fill, the first point off the plane settles the answer; with one, the
      // loop goes on to collect them all.
      if (!entry)
        return false;
      planar = false;
      // Each point is followed directly by its distance. The log markers depend on this order when
      // they label a point with the distance after it.
      entry->values.push_back(p);
      entry->values.push_back(plane.distanceTo(p));
    }
  }
  return planar;
}

void KRV_BEArea::_checkSelfIntersection()
{
  krv::ElementLog::Entry entry = warning(kMsgSelfIntersection);
  const std::size_t count = getSegmentCount();
  for (std::size_t s = 0; s < count; ++s) {
    const krv::geom::KRV_GeomCurve* segS = getSegmentAt(s);
    if (!segS || segS->length() <= krv::geom::GL_EPS)
      continue;
    // A segment against itself: every one that has a later one, splines
    // excepted.
    if (s + 1 < count && segS->getCurveType() != krv::geom::CT_SPLINE) {
      AcArray<AcGePoint3d> own;
      if (krv::geom::intersect(*segS, *segS, own, 1))
        for (const AcGePoint3d& p : own)
          entry.values.push_back(p);
    }
    double startParam = 0.0, endParam = 0.0;
    krv::base::statusCheck(segS->getStartParam(startParam), __FILE__, __LINE__);
    krv::base::statusCheck(segS->getEndParam(endParam), __FILE__, __LINE__);
    // Starting after s takes each pair of segments once.
    for (std::size_t t = s + 1; t < count; ++t) {
      const krv::geom::KRV_GeomCurve* segT = getSegmentAt(t);
      if (!segT || segT->length() <= krv::geom::GL_EPS)
        continue;
      AcGePoint3dArray crossings;
      segS->intersectWith(segT, AcDb::kOnBothOperands, crossings, 0, 0);
      for (const AcGePoint3d& p : crossings) {
        // The joints of the chain.
        if (t == s + 1 && p.isEqualTo(segS->endPoint()))
          continue;
        // The closing joint, where the last segment meets the first. With four segments this is s
        // = 0 and t = 3; with two, the pair 0 and 1 shares both joints and both tests apply.
        if (s == 0 && t == count - 1 && p.isEqualTo(segS->startPoint()))
          continue;
        double param = 0.0;
        if (segS->getParamAtPoint(p, param) != Acad::eOk)
          continue;
        // The crossing must also lie within the parameter range of segment s; a point for which no
        // parameter is found was dropped above.
        if (param >= startParam && param <= endParam)
          entry.values.push_back(p);
      }
    }
  }
  if (!entry.values.empty())
    assertLog().append(entry);
}

}  // namespace be
}  // namespace krv
