// Editing the tendon geometry in the host: erasing, transforming, grips and
// clones, all of which need the companion module's extension.
#include "KRV_TendonGeometry.h"

#include "SmartAssert.h"
#include "tendon/tendonchecks.h"

#include "ge/getol.h"

namespace krv {

Acad::ErrorStatus KRV_TendonGeometry::subErase(Adesk::Boolean erasing)
{
  triggerOnErase(erasing);
  if (!ms_protocolExtension)
    return Acad::eNotApplicable;
  KRV_TENDON_STATUS(SegmentedCurveEntity::subErase(erasing));
  if (erasing)
    ms_protocolExtension->onErase(*this);
  else
    ms_protocolExtension->onUnerase(*this);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_TendonGeometry::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!ms_protocolExtension)
    return Acad::eOk;
  addToMoved();
  AcGeMatrix3d matrix = xform;
  triggerOnPreTransform(matrix);
  const Acad::ErrorStatus es = SegmentedCurveEntity::subTransformBy(matrix);
  triggerOnPostTransform(matrix);
  return es;
}

Acad::ErrorStatus KRV_TendonGeometry::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                       const int gripSize, const AcGeVector3d& curViewDir,
                                                       const int bitflags) const
{
  if (!ms_protocolExtension)
    return Acad::eNotImplementedYet;
  return SegmentedCurveEntity::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_TendonGeometry::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                       AcDbIntArray& geomIds) const
{
  if (!ms_protocolExtension)
    return Acad::eOk;
  KRV_TENDON_STATUS(SegmentedCurveEntity::subGetGripPoints(points, osnapModes, geomIds));
  const AcGePoint3d start = startPoint();
  const AcGePoint3d end = endPoint();
  for (const PointOnGeometry& pt : m_positions) {
    const std::pair<bool, AcGePoint3d> at = getPointForDist(pt.m_param);
    if (at.first && !at.second.isEqualTo(start, AcGeContext::gTol) && !at.second.isEqualTo(end, AcGeContext::gTol))
      points.append(at.second);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_TendonGeometry::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!ms_protocolExtension)
    return Acad::eOk;
  addToMoved();
  AcGePoint3dArray curveGrips;
  AcDbIntArray osnapModes, geomIds;
  SegmentedCurveEntity::subGetGripPoints(curveGrips, osnapModes, geomIds);
  const int c = curveGrips.length();
  bool curveMoved = false;
  for (int k = 0; k < indices.length(); ++k) {
    const int index = indices[k];
    if (index < c) {
      if (curveMoved)
        continue;
      curveMoved = true;
      SegmentedCurveEntity::subMoveGripPointsAt(indices, offset);
      const double newLength = curve_.length();
      if (m_positions.empty())
        continue;
      // The end position follows the new end; positions beyond it go.
      PointOnGeometry last = m_positions.back();
      m_positions.pop_back();
      for (auto it = m_positions.begin(); it != m_positions.end();) {
        const bool beyond = it != m_positions.begin() && it->m_param - newLength > -kDistanceEps;
        it = beyond ? m_positions.erase(it) : it + 1;
      }
      last.m_param = newLength;
      m_positions.push_back(last);
      continue;
    }
    // Grip c + j is the j-th position that is drawn as a grip of its own.
    const AcGePoint3d start = startPoint();
    const AcGePoint3d end = endPoint();
    int j = index - c;
    for (PointOnGeometry& pt : m_positions) {
      const std::pair<bool, AcGePoint3d> at = getPointForDist(pt.m_param);
      if (!at.first || at.second.isEqualTo(start, AcGeContext::gTol) || at.second.isEqualTo(end, AcGeContext::gTol))
        continue;
      if (j-- != 0)
        continue;
      const std::pair<bool, double> moved = getDistForPoint(at.second + offset);
      if (moved.first)
        pt.m_param = moved.second;
      break;
    }
  }
  return Acad::eOk;
}

// ---- clones

Acad::ErrorStatus KRV_TendonGeometry::onPostDeepClone(const SegmentedCurveEntity& source)
{
  return afterClone(source);
}

Acad::ErrorStatus KRV_TendonGeometry::onPostWblockClone(const SegmentedCurveEntity& source)
{
  return afterClone(source);
}

Acad::ErrorStatus KRV_TendonGeometry::afterClone(const SegmentedCurveEntity& source)
{
  addToMoved();
  removePositions(PT_HIGH_POINT, FlagFilter<PartialMatch>(PF_AUTO));
  const KRV_TendonGeometry* tendon = KRV_TendonGeometry::cast(&source);
  if (tendon && tendon != this)
    m_stressingTechnique = tendon->m_stressingTechnique;
  return Acad::eOk;
}

void KRV_TendonGeometry::onPostClone()
{
  if (ms_protocolExtension)
    ms_protocolExtension->onPostClone(*this);
}

}  // namespace krv
