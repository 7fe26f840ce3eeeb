// Editing the boundary: grips per segment through temporary lines, and what
// it hands to the boundary extension. Without the extension the boundary
// keeps its data.
#include "KRV_CQuilmarBoundary.h"

#include "fe/line_grips.h"
#include "krv_basecheck.h"

namespace {

constexpr const char* kSrc = "krv_cquilmarboundary";

}  // namespace

void KRV_CQuilmarBoundary::infoEdit()
{
  if (KRV_CQuilmarBoundaryPE* protExt = getProtExt()) protExt->infoEdit(this);
}

Acad::ErrorStatus KRV_CQuilmarBoundary::audit(AcDbAuditInfo*)
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::onMoved()
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->onMoved(this) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point)
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->fixOnMovedNode(this, nodeId, point) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subErase(Adesk::Boolean erasing)
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->erase(this, erasing) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                     Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->deepClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                       Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->wblockClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subExplode(AcDbVoidPtrArray& entitySet) const
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->explode(this, entitySet) : Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subGetClassID(CLSID* classId) const
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subTransformBy(const AcGeMatrix3d& matrix)
{
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->transformBy(this, matrix) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  KRV_CQuilmarBoundaryPE* protExt = getProtExt();
  return protExt ? protExt->moveGripPointsAt(this, indices, offset) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarBoundary::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                         AcDbIntArray&) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  for (const NodeHolder& holder : m_nodes) gripPoints.append(holder.point);
  return Acad::eOk;
}

// Each segment hands out the grips of a line between its two points; each
// grip's application data remembers its segment.
Acad::ErrorStatus KRV_CQuilmarBoundary::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                         const int gripSize, const AcGeVector3d& curViewDir,
                                                         const int bitflags) const
{
  assertReadEnabled();
  m_gripSegments.clear();
  if (!getProtExt() || m_nodes.size() < 2) return Acad::eNotImplementedYet;
  const int before = grips.length();
  for (std::size_t k = 0; k + 1 < m_nodes.size(); ++k) {
    AcDbGripDataPtrArray segmentGrips;
    krv::base::statusCheck(krv::fe::lineGripData(m_nodes[k].point, m_nodes[k + 1].point, segmentGrips,
                                                 curViewUnitSize, gripSize, curViewDir, bitflags),
                           kSrc, __LINE__);
    for (int i = 0; i < segmentGrips.length(); ++i) {
      m_gripSegments[segmentGrips[i]->appData()] = k;
      grips.append(segmentGrips[i]);
    }
  }
  return grips.length() > before ? Acad::eOk : Acad::eNotImplementedYet;
}

// Only the first grip moves, on its segment; the nodes stay where they are.
Acad::ErrorStatus KRV_CQuilmarBoundary::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                            const AcGeVector3d& offset, const int bitflags)
{
  assertWriteEnabled();
  if (!getProtExt() || m_nodes.size() < 2 || m_gripSegments.empty()) return Acad::eNotImplementedYet;
  if (gripAppData.isEmpty() || offset.isZeroLength()) return Acad::eOk;
  const auto found = m_gripSegments.find(gripAppData[0]);
  if (found == m_gripSegments.end() || found->second >= m_nodes.size() - 1) {
    krv::base::raiseAssert("0", kSrc, __LINE__);
    return Acad::eNotImplementedYet;
  }
  const std::size_t k = found->second;
  AcDbVoidPtrArray first;
  first.append(gripAppData[0]);
  const krv::fe::LineGripMove move =
      krv::fe::moveLineGrips(m_nodes[k].point, m_nodes[k + 1].point, first, offset, bitflags, kSrc);
  if (move.apply) {
    m_nodes[k].point = move.start;
    m_nodes[k + 1].point = move.end;
    addMovedElement(objectId());
  }
  return Acad::eOk;
}
