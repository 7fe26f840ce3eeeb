// The continuous beam as a host curve: its parameter is the distance along
// the chain of segments from the start of the first one.
#include "KRV_CQuilmarContinuousBeam.h"

#include "SmartAssert.h"

#include <cmath>

namespace {

// Absolute tolerance in the unit of the segment lengths, not a fraction of them. It only decides
// when getPointAtParam answers with a segment's end point.
constexpr double kEndTol = 2.220446049250313e-10;

}  // namespace

// The sum is formed anew on each call, so it follows changes of the chain at once. Segments of 3
// and 4 give 7, an empty chain gives 0, and a null segment adds nothing after its assertion.
double KRV_CQuilmarContinuousBeam::getLengthOfBeams() const
{
  assertReadEnabled();
  double total = 0.0;
  for (const auto& seg : m_beams) {
    KRV_ASSERT(seg);
    if (seg) total += seg->length();
  }
  return total;
}

// The answer stays false even where the last end point meets the first start point.
Adesk::Boolean KRV_CQuilmarContinuousBeam::isClosed() const
{
  return Adesk::kFalse;
}

Adesk::Boolean KRV_CQuilmarContinuousBeam::isPeriodic() const
{
  return Adesk::kFalse;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getStartParam(double& param) const
{
  param = 0.0;
  return Acad::eOk;
}

// The parameter range is thus 0 to the summed length, and an empty chain answers 0 with eOk.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getEndParam(double& param) const
{
  param = getLengthOfBeams();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getStartPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  // On an empty chain the caller's point stays as it was.
  if (m_beams.empty()) return Acad::eInvalidInput;
  point = m_beams.front()->startPoint();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getEndPoint(AcGePoint3d& point) const
{
  assertReadEnabled();
  if (m_beams.empty()) return Acad::eInvalidInput;
  point = m_beams.back()->endPoint();
  return Acad::eOk;
}

// Parameter and distance are the same number, so the method only checks the range and copies. With
// a length of 7, both 0 and 7 pass, while 7.1 raises the assertion and leaves dist unchanged.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getDistAtParam(double param, double& dist) const
{
  const double Lseg = getLengthOfBeams();
  if (!(param >= 0. && param <= Lseg)) {
    KRV_ASSERT(param >= 0. && param <= Lseg)(param)(Lseg).error("");
    return Acad::eInvalidInput;
  }
  dist = param;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getParamAtDist(double dist, double& param) const
{
  const double Lseg = getLengthOfBeams();
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
  if (!(dist >= 0. && dist <= Lseg)) {
    KRV_ASSERT(dist >= 0. && dist <= Lseg)(dist)(Lseg).error("");
    return Acad::eInvalidInput;
  }
  param = dist;
  return Acad::eOk;
}

// Walks the chain with s0 as the distance at which the current segment starts. With lengths 3 and
// 4, parameter 5 is past the first segment (0 to 3) and falls in the second (3 to 7) at local
// distance 2.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getPointAtParam(double param, AcGePoint3d& point) const
{
  assertReadEnabled();
  if (m_beams.empty()) return Acad::eInvalidInput;
  double s0 = 0.0;
  for (const auto& seg : m_beams) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    const double length = seg->length();
    if (s0 <= param && param <= s0 + length) {
      // Close to its end the segment's own end point is taken instead of a computed one. At the
      // joint of the example, parameter 3, the first segment therefore answers.
      if (std::fabs(param - s0 - length) < kEndTol) {
        point = seg->endPoint();
        return Acad::eOk;
      }
      // A segment that fails here does not end the search: the walk goes on, and at a joint the
      // next segment can still answer.
      if (seg->getPointAtDist(param - s0, point) == Acad::eOk) return Acad::eOk;
    }
    s0 += length;
  }
  return Acad::eInvalidInput;
}

// Unlike getPointAtParam, the first segment whose range holds the distance decides: its status is
// returned even when it is an error. An empty chain, or a distance outside the chain, ends in
// eInvalidInput.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getPointAtDist(double dist, AcGePoint3d& point) const
{
  assertReadEnabled();
  double s0 = 0.0;
  for (const auto& seg : m_beams) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    const double length = seg->length();
    if (s0 <= dist && dist <= s0 + length) {
      const double localDist = dist - s0;
      const Acad::ErrorStatus es = seg->getPointAtDist(localDist, point);
      KRV_ASSERT(es == Acad::eOk)(es)(dist)(localDist).error("");
      return es;
    }
    s0 += length;
  }
  return Acad::eInvalidInput;
}

// The first segment that accepts the point decides, so a point at a joint is measured along the
// earlier segment if that one accepts it. The lengths of the segments passed over are added to the
// local distance.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  assertReadEnabled();
  double s0 = 0.0;
  for (const auto& seg : m_beams) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    double local = 0.0;
    if (seg->getDistAtPoint(point, local) == Acad::eOk) {
      dist = s0 + local;
      return Acad::eOk;
    }
    s0 += seg->length();
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  return getDistAtPoint(point, param);
}

namespace {

// The nearest of the points the segments deliver; an earlier segment wins
// a tie.
template <class Segments, class Query>
Acad::ErrorStatus closestOfSegments(const Segments& segments, const AcGePoint3d& givenPoint,
                                    AcGePoint3d& pointOnCurve, Query&& query)
{
  bool found = false;
  double best = 0.0;
  for (const auto& seg : segments) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    AcGePoint3d candidate = seg->startPoint();
    if (query(*seg, candidate) != Acad::eOk) continue;
    const double distance = candidate.distanceTo(givenPoint);
    // The found flag lets the first candidate in whatever its distance, since best holds no real
    // distance before that.
    if (!found || distance < best) {
      found = true;
      best = distance;
      pointOnCurve = candidate;
    }
  }
  // When no segment delivers a point, pointOnCurve has not been written.
  return found ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                AcGePoint3d& pointOnCurve,
                                                                Adesk::Boolean extend) const
{
  assertReadEnabled();
  return closestOfSegments(m_beams, givenPoint, pointOnCurve, [&](const KRV_CQuilmarLinear& seg, AcGePoint3d& p) {
    return seg.getClosestPointTo(givenPoint, p, extend);
  });
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                const AcGeVector3d& direction,
                                                                AcGePoint3d& pointOnCurve,
                                                                Adesk::Boolean extend) const
{
  assertReadEnabled();
  // The direction only steers the query of each segment. The results are still ranked by their
  // straight distance to givenPoint.
  return closestOfSegments(m_beams, givenPoint, pointOnCurve, [&](const KRV_CQuilmarLinear& seg, AcGePoint3d& p) {
    return seg.getClosestPointTo(givenPoint, direction, p, extend);
  });
}
