// The continuous beam's fixed subdivision parameters and its reference
// geometry.
#include "KRV_CQuilmarContinuousBeam.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "geomSegmentedCurve.h"
#include "system.h"
#include "usesystem.h"

#include <cmath>

namespace {

using krv::ParameterOnCurve;

// Start and end distance of the curve; both 0 when a query fails.
void distanceRange(const AcDbCurve& curve, double& startDist, double& endDist)
{
  double startParam = 0.0;
  double endParam = 0.0;
  startDist = endDist = 0.0;
  // The results go to locals first, so a failure of the second query cannot leave one output set
  // and the other at 0.
  double a = 0.0;
  double b = 0.0;
  if (curve.getStartParam(startParam) != Acad::eOk || curve.getEndParam(endParam) != Acad::eOk ||
      curve.getDistAtParam(startParam, a) != Acad::eOk || curve.getDistAtParam(endParam, b) != Acad::eOk)
    return;
  startDist = a;
  endDist = b;
}

// Compares e, a stored parameter, with p, the one looked for. Two distances may differ by less
// than tol, two fractions by less than 0.001 whatever the length of the curve. In mixed modes the
// fraction is turned into a distance first: with len 8, a stored fraction 0.25 matches the
// distance 2.0, as 8 * 0.25 - 2.0 is 0.
bool matches(const ParameterOnCurve& e, const ParameterOnCurve& p, double tol, double len)
{
  if (e.mode == p.mode) {
    if (e.mode == ParameterOnCurve::M_ABSOLUTE) return std::fabs(e.s - p.s) < tol;
    if (e.mode == ParameterOnCurve::M_RELATIVE) return std::fabs(e.s - p.s) < 0.001;
    return false;
  }
  if (p.mode == ParameterOnCurve::M_ABSOLUTE) return std::fabs(len * e.s - p.s) < tol;
  return std::fabs(e.s - len * p.s) < tol;
}

// The caller passes its own line, so that the report names the place of the call and not this
// helper.
void warnNoReferenceGeometry(int line)
{
  KRV_REPORT_AT("m_refGeometry != 0", __FILE__, line)
      .debug("explicit subdivisions do not make much sense without a reference geometry");
}

}  // namespace

void KRV_CQuilmarContinuousBeam::insertFixedSubdivisionParameter(const krv::ParameterOnCurve& parameter, bool update)
{
  assertWriteEnabled();
  doInsertFixedSubdivisionParameter(parameter, update);
}

bool KRV_CQuilmarContinuousBeam::insertFixedSubdivisionParameter(const AcGePoint3d& point, bool)
{
  assertWriteEnabled();
  if (!m_refGeometry) {
    warnNoReferenceGeometry(__LINE__);
    return false;
  }
  double dist = 0.0;
  // The point must have a distance on the curve; if the curve yields none, nothing is inserted.
  if (m_refGeometry->getDistAtPoint(point, dist) != Acad::eOk) return false;
  doInsertFixedSubdivisionParameter(ParameterOnCurve(ParameterOnCurve::M_ABSOLUTE, dist), true);
  return true;
}

// Both public overloads end here, so the range check is made in one place. Without a reference
// curve there is no range to check against, and the parameter is dropped with a warning.
void KRV_CQuilmarContinuousBeam::doInsertFixedSubdivisionParameter(const krv::ParameterOnCurve& poc, bool update)
{
  assertWriteEnabled();
  if (!m_refGeometry) {
    warnNoReferenceGeometry(__LINE__);
    return;
  }
  if (poc.mode == ParameterOnCurve::M_ABSOLUTE) {
    double startDist = 0.0;
    double endDist = 0.0;
    distanceRange(*m_refGeometry, startDist, endDist);
    // Both ends of the range are allowed. If the distances cannot be queried the range is 0 to 0,
    // so any other distance is refused.
    if (poc.s < startDist || poc.s > endDist) {
      KRV_ASSERT(poc.s >= startDist && poc.s <= endDist).error("");
      return;
    }
  } else if (poc.s < 0. || poc.s > 1.) {
    KRV_ASSERT(poc.s >= 0. && poc.s <= 1.).error("");
    return;
  }
  m_fixedSubdivisions.insert(poc);
  // With update false the caller has to see to the rebuild, which allows several inserts with a
  // single one at the end.
  if (update) updateGeometryFromSegmentator();
}

// Answers end() for every kind of failure: no curve, no system, a system that is not editable, or
// no match. Callers need test only for that.
KRV_CQuilmarContinuousBeam::FixedSubdivisions::const_iterator
KRV_CQuilmarContinuousBeam::getFixedSubdivisionIt(const krv::ParameterOnCurve& p) const
{
  assertReadEnabled();
  if (!m_refGeometry) {
    warnNoReferenceGeometry(__LINE__);
    return m_fixedSubdivisions.end();
  }
  krv::UseSystem system(this);
  if (!system) {
    krv::smartassert::createSmartAssert("system == true").setFileContext(__FILE__, __LINE__).error("");
    return m_fixedSubdivisions.end();
  }
  if (!system->editable()) return m_fixedSubdivisions.end();
  // The tolerance is scaled by the system, so it means the same in drawings with different units.
  const double tol = 0.1 * system->scaleZtb2Wcs();
  double startDist = 0.0;
  double endDist = 0.0;
  distanceRange(*m_refGeometry, startDist, endDist);
  const double len = std::fabs(endDist - startDist);
  // Takes the first match in container order, which need not be the nearest one.
  for (auto it = m_fixedSubdivisions.begin(); it != m_fixedSubdivisions.end(); ++it)
    if (matches(*it, p, tol, len)) return it;
  return m_fixedSubdivisions.end();
}

KRV_CQuilmarContinuousBeam::FixedSubdivisions::const_iterator
KRV_CQuilmarContinuousBeam::getFixedSubdivisionIt(const AcGePoint3d& point) const
{
  assertReadEnabled();
  double dist = 0.0;
  if (!m_refGeometry) {
    warnNoReferenceGeometry(__LINE__);
    return m_fixedSubdivisions.end();
  }
  if (m_refGeometry->getDistAtPoint(point, dist) != Acad::eOk) return m_fixedSubdivisions.end();
  return getFixedSubdivisionIt(ParameterOnCurve(ParameterOnCurve::M_ABSOLUTE, dist));
}

// The lookup works with tolerances, so the parameter need not equal the stored one and may be
// given in the other mode. False means that nothing was removed and nothing rebuilt.
bool KRV_CQuilmarContinuousBeam::removeFixedSubdivisionParameter(const krv::ParameterOnCurve& parameter, bool update)
{
  assertWriteEnabled();
  if (!m_refGeometry) {
    warnNoReferenceGeometry(__LINE__);
    return false;
  }
  const auto it = getFixedSubdivisionIt(parameter);
  if (it == m_fixedSubdivisions.end()) return false;
  m_fixedSubdivisions.erase(it);
  if (update) updateGeometryFromSegmentator();
  return true;
}

bool KRV_CQuilmarContinuousBeam::removeFixedSubdivisionParameter(const AcGePoint3d& point, bool)
{
  assertWriteEnabled();
  if (!m_refGeometry) {
    warnNoReferenceGeometry(__LINE__);
    return false;
  }
  double dist = 0.0;
  if (m_refGeometry->getDistAtPoint(point, dist) != Acad::eOk) return false;
  // The point becomes a distance, which also finds entries stored as fractions.
  return removeFixedSubdivisionParameter(ParameterOnCurve(ParameterOnCurve::M_ABSOLUTE, dist), true);
}

// Replaces the whole set and rebuilds once. The entries do not pass the range check of
// doInsertFixedSubdivisionParameter(), so they must already suit the curve.
void KRV_CQuilmarContinuousBeam::setFixedSubdivisionParameters(const FixedSubdivisions& parameters)
{
  assertWriteEnabled();
  m_fixedSubdivisions = parameters;
  updateGeometryFromSegmentator();
}

void KRV_CQuilmarContinuousBeam::clearFixedSubdivisionParameters()
{
  assertWriteEnabled();
  m_fixedSubdivisions.clear();
  updateGeometryFromSegmentator();
}

// Refers to the member itself: it changes with the beam and must not outlive it. Copy it before
// altering the beam in a loop over it.
const KRV_CQuilmarContinuousBeam::FixedSubdivisions& KRV_CQuilmarContinuousBeam::getFixedSubdivisionParameters() const
{
  assertReadEnabled();
  return m_fixedSubdivisions;
}

// Joins the parts in the given order, each to the start or the end of what is there already, so
// the order must let every part connect. The segmentator is not run here.
bool KRV_CQuilmarContinuousBeam::setReferenceGeometry(const std::deque<boost::shared_ptr<krv::geom::KRV_GeomCurve>>& curves)
{
  assertWriteEnabled();
  if (curves.empty()) {
    KRV_ASSERT(!curves.empty()).debug("cannot instantiate segmentator without geometry");
    return false;
  }
  boost::shared_ptr<krv::geom::KRV_SegmentedCurve> curve(new krv::geom::KRV_SegmentedCurve());
  std::size_t attached = 0;
  for (const auto& part : curves)
    if (curve->appendAtStartOrEnd(part, krv::geom::KRV_SegmentedCurve::AF_SNAP_ENDPOINT |
                                            krv::geom::KRV_SegmentedCurve::AF_NOTIFY_CHANGE))
      ++attached;
  // All or nothing: if only one part fails to attach, the new curve is thrown away and the beam
  // keeps its former one.
  if (attached != curves.size()) return false;
  m_refGeometry = curve;
  return true;
}

void KRV_CQuilmarContinuousBeam::clearReferenceGeometry()
{
  // While an undo or redo is running the curve is left as it is.
  if (KRV_VUVTransactionManager::getUndoRedoActive()) {
    KRV_ASSERT(!KRV_VUVTransactionManager::getUndoRedoActive()).error("");
    return;
  }
  assertWriteEnabled();
  // Segments and fixed subdivisions remain. The subdivisions can no longer be looked up or changed
  // singly until there is a curve again.
  m_refGeometry.reset();
}

bool KRV_CQuilmarContinuousBeam::hasReferenceGeometry() const
{
  assertReadEnabled();
  return m_refGeometry != nullptr;
}

// The beam keeps its share in the curve. The result is null without reference geometry, and must
// not be used once the curve has been replaced or cleared.
const krv::geom::KRV_SegmentedCurve* KRV_CQuilmarContinuousBeam::getReferenceGeometry() const
{
  assertReadEnabled();
  return m_refGeometry.get();
}
