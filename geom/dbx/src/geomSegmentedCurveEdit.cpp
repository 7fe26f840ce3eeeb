// KRV_SegmentedCurve: transformation, transformed copies, stretching,
// extents, object snaps and intersections, segment by segment.
#include "geomSegmentedCurve.h"

#include "krv_basecheck.h"

#include "SmartAssert.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

#include <memory>
#include <vector>

namespace krv {
namespace geom {

namespace {
// The source its reports name.
constexpr const char* kSource = "geom/dbx/src/geomSegmentedCurve";
}  // namespace

Acad::ErrorStatus KRV_SegmentedCurve::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  if (!canBeModified())
    return Acad::eNotApplicable;
  if (m_segs.empty())
    return Acad::eOk;
  AcGeMatrix3d mm = xform;
  onPreTransform(mm);
  for (const Segment& seg : m_segs)
    seg->transformBy(mm);
  recordGraphicsModified(true);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const
{
  assertReadEnabled();
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  std::unique_ptr<KRV_SegmentedCurve> clone(KRV_SegmentedCurve::cast(isA()->create()));
  KRV_ASSERT_AT(clone.get(), kSource, __LINE__);
  if (!clone)
    return Acad::eNotApplicable;
  clone->copyFrom(this);
  clone->markAsCloned(database());
  clone->clear();
  for (const Segment& seg : m_segs)
    clone->appendSegment(seg->makeClone(), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
  clone->transformBy(xform);
  copy = clone.release();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subGetGeomExtents(AcDbExtents& extents) const
{
  assertReadEnabled();
  for (const Segment& seg : m_segs) {
    AcDbExtents segExtents;
    krv::base::statusCheck(seg->getGeomExtents(segExtents), kSource, __LINE__);
    extents.addExt(segExtents);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subGetStretchPoints(AcGePoint3dArray& points) const
{
  assertReadEnabled();
  if (!canBeModified())
    return Acad::eNotApplicable;
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  for (const Segment& seg : m_segs) {
    AcGePoint3dArray segPoints;
    seg->getStretchPoints(segPoints);
    points.append(segPoints);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  KRV_ASSERT_AT(canBeModified(), kSource, __LINE__);
  if (m_segs.empty())
    return Acad::eNullEntityPointer;
  // The global index of the last stretch point of each segment.
  std::vector<int> last;
  int count = 0;
  for (const Segment& seg : m_segs) {
    AcGePoint3dArray segPoints;
    seg->getStretchPoints(segPoints);
    count += segPoints.length();
    last.push_back(count - 1);
  }
  std::vector<AcDbIntArray> local(m_segs.size());
  for (const int k : indices) {
    size_t j = 0;
    while (j < last.size() && last[j] < k)
      ++j;
    if (j >= last.size()) {
      const size_t iSeg = j, iSegCount = m_segs.size();
      KRV_ASSERT_AT(iSeg < iSegCount, kSource, __LINE__)(iSeg)(iSegCount);
      continue;
    }
    local[j].append(j == 0 ? k : k - last[j - 1] - 1);
  }
  for (size_t j = 0; j < m_segs.size(); ++j)
    if (!local[j].isEmpty())
      m_segs[j]->moveStretchPointsAt(local[j], offset);
  onGeometryChanged();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                        AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  for (const Segment& seg : m_segs)
    seg->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_SegmentedCurve::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                        AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
  assertReadEnabled();
  const std::uint64_t d = static_cast<std::uint64_t>(gsSelectionMark - m_firstSegmentGsMarker);
  if (m_firstSegmentGsMarker > 0 && d < m_segs.size()) {
    m_segs[d]->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                              insertionMat);
    return Acad::eOk;
  }
  for (const Segment& seg : m_segs)
    seg->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds, insertionMat);
  return Acad::eOk;
}

namespace {

template <class Ask>
Acad::ErrorStatus intersectSegments(const std::deque<KRV_SegmentedCurve::Segment>& segs, AcGePoint3dArray& points,
                                    Ask ask)
{
  Acad::ErrorStatus result = Acad::eInvalidInput;
  for (const KRV_SegmentedCurve::Segment& seg : segs) {
    AcGePoint3dArray found;
    if (ask(*seg, found) != Acad::eOk)
      continue;
    result = Acad::eOk;
    for (const AcGePoint3d& p : found) {
      bool known = false;
      for (const AcGePoint3d& q : points)
        known = known || q.isEqualTo(p);
      if (!known)
        points.append(p);
    }
  }
  return result;
}

}  // namespace

Acad::ErrorStatus KRV_SegmentedCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                       Adesk::GsMarker otherGsMarker) const
{
  assertReadEnabled();
  return intersectSegments(m_segs, points, [&](const KRV_GeomCurve& seg, AcGePoint3dArray& found) {
    return seg.intersectWith(other, type, found, thisGsMarker, otherGsMarker);
  });
}

Acad::ErrorStatus KRV_SegmentedCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                       Adesk::GsMarker thisGsMarker,
                                                       Adesk::GsMarker otherGsMarker) const
{
  assertReadEnabled();
  return intersectSegments(m_segs, points, [&](const KRV_GeomCurve& seg, AcGePoint3dArray& found) {
    return seg.intersectWith(other, type, projPlane, found, thisGsMarker, otherGsMarker);
  });
}

}  // namespace geom
}  // namespace krv
