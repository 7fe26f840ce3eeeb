// The chain of segments: its container operations, the queries by distance
// along the chain, and the operations every segment answers in turn.
#include "SegmentedCurve.h"

#include "SmartAssert.h"

#include <algorithm>
#include <cmath>

namespace krv {
namespace seg {

namespace {

// Whether pos names an element of the container; reported when not.
template <class Container>
bool isPosition(const Container& ctr, std::uint64_t pos)
{
  KRV_ASSERT(!ctr.empty())(pos);
  KRV_ASSERT(pos < ctr.size())(pos)(ctr.size());
  return pos < ctr.size();
}

}  // namespace

SegmentedCurve::SegmentedCurve() = default;

SegmentedCurve::SegmentedCurve(const SegmentedCurve& other)
{
  _cloneSegments(other.segments_, segments_);
}

SegmentedCurve& SegmentedCurve::operator=(const SegmentedCurve& other)
{
  if (this == &other) return *this;
  segments_.clear();
  _cloneSegments(other.segments_, segments_);
  return *this;
}

SegmentedCurve::~SegmentedCurve() = default;

void SegmentedCurve::append(ISegment* seg)
{
  KRV_ASSERT(seg);
  if (seg) segments_.push_back(SegmentPtr(seg));
}

void SegmentedCurve::remove(std::uint64_t pos)
{
  Segments& ctr = segments_;
  if (isPosition(ctr, pos)) ctr.erase(ctr.begin() + static_cast<std::ptrdiff_t>(pos));
}

void SegmentedCurve::clear()
{
  segments_.clear();
}

SegmentedCurve::ISegment* SegmentedCurve::at(std::uint64_t pos)
{
  return const_cast<ISegment*>(static_cast<const SegmentedCurve&>(*this).at(pos));
}

const SegmentedCurve::ISegment* SegmentedCurve::at(std::uint64_t pos) const
{
  KRV_ASSERT(!segments_.empty());
  KRV_ASSERT(pos < segments_.size())(pos)(segments_.size());
  return pos < segments_.size() ? segments_[pos].get() : nullptr;
}

SegmentedCurve::ISegment* SegmentedCurve::first()
{
  return segments_.empty() ? nullptr : segments_.front().get();
}

const SegmentedCurve::ISegment* SegmentedCurve::first() const
{
  return segments_.empty() ? nullptr : segments_.front().get();
}

SegmentedCurve::ISegment* SegmentedCurve::last()
{
  return segments_.empty() ? nullptr : segments_.back().get();
}

const SegmentedCurve::ISegment* SegmentedCurve::last() const
{
  return segments_.empty() ? nullptr : segments_.back().get();
}

double SegmentedCurve::length() const
{
  double sum = 0.0;
  for (auto it = segments_.begin(); it != segments_.end(); ++it) {
    KRV_ASSERT(*it);
    if (*it) sum += (*it)->length();
  }
  return sum;
}

std::pair<bool, AcGePoint3d> SegmentedCurve::getPointForDist(double dist) const
{
  const std::pair<bool, AcGePoint3d> none(false, AcGePoint3d::kOrigin);
  if (segments_.empty()) return none;
  if (std::fabs(dist) < kEndTolerance && first()) return {true, first()->startPoint()};
  if (std::fabs(dist - length()) < kEndTolerance && last()) return {true, last()->endPoint()};
  double r = dist;
  for (auto it = segments_.begin(); it != segments_.end(); ++it) {
    KRV_ASSERT(*it);
    if (!*it) continue;
    const double l = (*it)->length();
    if (r - l < 0.0) return (*it)->getPointForDist(r);
    r -= l;
  }
  return none;
}

std::pair<bool, AcGeVector3d> SegmentedCurve::getFirstDerivForDist(double dist) const
{
  const std::pair<bool, AcGeVector3d> none(false, AcGeVector3d::kIdentity);
  if (segments_.empty()) return none;
  const double total = length();
  if (std::fabs(dist) < kEndTolerance && first()) return first()->getFirstDerivForDist(kEndNudge);
  if (std::fabs(dist - total) < kEndTolerance && last()) {
    const double b = getDistForPoint(last()->startPoint()).second;
    return last()->getFirstDerivForDist(total - b - kEndNudge);
  }
  double r = dist;
  for (auto it = segments_.begin(); it != segments_.end(); ++it) {
    KRV_ASSERT(*it);
    if (!*it) continue;
    const double l = (*it)->length();
    if (r - l < 0.0) return (*it)->getFirstDerivForDist(r);
    r -= l;
  }
  return none;
}

std::pair<bool, double> SegmentedCurve::getDistForPoint(const AcGePoint3d& point) const
{
  double s = 0.0;
  for (auto it = segments_.begin(); it != segments_.end(); ++it) {
    KRV_ASSERT(*it);
    if (!*it) continue;
    const std::pair<bool, double> on = (*it)->getDistForPoint(point);
    if (on.first) return {true, s + on.second};
    s += (*it)->length();
  }
  return {false, 0.0};
}

Acad::ErrorStatus SegmentedCurve::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                Adesk::GsMarker otherMarker) const
{
  for (const SegmentPtr& seg : segments_) {
    KRV_ASSERT(seg);
    if (seg) seg->intersectWith(other, type, points, thisMarker, otherMarker);
  }
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurve::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                const AcGePlane& plane, AcGePoint3dArray& points,
                                                Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const
{
  for (const SegmentPtr& seg : segments_) {
    KRV_ASSERT(seg);
    if (seg) seg->intersectWith(other, type, plane, points, thisMarker, otherMarker);
  }
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurve::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                 const AcGePoint3d& pick, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
  for (const SegmentPtr& seg : segments_) {
    KRV_ASSERT(seg);
    if (seg) seg->getOsnapPoints(mode, marker, pick, lastPoint, view, snapPoints, geomIds);
  }
  return Acad::eOk;
}

Acad::ErrorStatus SegmentedCurve::extend(bool extendStart, const AcGePoint3d& toPoint)
{
  ISegment* seg = extendStart ? first() : last();
  if (!seg) return Acad::eInvalidInput;
  return seg->extend(extendStart ? 1 : 0, toPoint);
}

void SegmentedCurve::invert()
{
  for (const SegmentPtr& seg : segments_)
    if (seg) seg->invert();
  std::reverse(segments_.begin(), segments_.end());
}

void SegmentedCurve::transformBy(const AcGeMatrix3d& matrix)
{
  for (const SegmentPtr& seg : segments_) {
    KRV_ASSERT(seg);
    if (seg) seg->transformBy(matrix);
  }
}

AcGeVector3d SegmentedCurve::normal() const
{
  return AcGeVector3d::kZAxis;
}

void SegmentedCurve::worldDraw(AcGiWorldDraw* wd) const
{
  if (!wd) return;
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const SegmentPtr& seg = segments_[i];
    KRV_ASSERT(seg)(i);
    if (seg) seg->worldDraw(*wd);
  }
}

}  // namespace seg
}  // namespace krv
