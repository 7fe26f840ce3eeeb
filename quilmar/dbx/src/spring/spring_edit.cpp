// Editing the spring: its grips through a temporary line between its points,
// and what it hands to the spring extension. Without the extension the
// spring keeps its data and answers success.
#include "KRV_CQuilmarSpring.h"

#include "fe/line_grips.h"

namespace {

// Passes the spring's edits, audit, erasing and cloning on to the object getProtExt() returns, and
// works out most of its grip handling here. The extension is looked up afresh in each call, so no
// pointer to it is kept and each method copes with a null one. The grip code treats m_startPoint
// and m_endPoint as a plain line, which helpers in krv::fe turn into grips and move. Without an
// extension the grip calls answer eNotImplementedYet, except the index form of the move, which
// answers eOk.
constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarspring";

}  // namespace

void KRV_CQuilmarSpring::infoEdit()
{
  if (KRV_CQuilmarSpringPE* protExt = getProtExt()) protExt->infoEdit(this);
}

Acad::ErrorStatus KRV_CQuilmarSpring::audit(AcDbAuditInfo* info)
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->audit(this, info) : Acad::eOk;
}

// The points are not transformed here. Without an extension they stay where they are and the
// caller still gets eOk.
Acad::ErrorStatus KRV_CQuilmarSpring::subTransformBy(const AcGeMatrix3d& matrix)
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->transformBy(this, matrix) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point)
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->fixOnMovedNode(this, nodeId, point) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::onMoved()
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->onMoved(this) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::subErase(Adesk::Boolean erasing)
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->erase(this, erasing) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->deepClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                     Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->wblockClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::subGetClassID(CLSID* classId) const
{
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}

// Adds nothing to the array, so the caller sees success with no pieces rather than an error.
Acad::ErrorStatus KRV_CQuilmarSpring::subExplode(AcDbVoidPtrArray&) const
{
  return Acad::eOk;
}

// The two integer arrays stay untouched. The end point becomes a grip only for ST_BETWEEN_NODES;
// any other type offers the start point alone.
Acad::ErrorStatus KRV_CQuilmarSpring::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                       AcDbIntArray&) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  gripPoints.append(m_startPoint);
  if (m_type == KRV_FE::Spring::ST_BETWEEN_NODES) gripPoints.append(m_endPoint);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarSpring::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                       const int gripSize, const AcGeVector3d& curViewDir,
                                                       const int bitflags) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  return krv::fe::lineGripData(m_startPoint, m_endPoint, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_CQuilmarSpring::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                          const AcGeVector3d& offset, const int bitflags)
{
  assertWriteEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  // With no grip chosen or no distance to move, this returns before the helper runs, so the spring
  // is not recorded as moved.
  if (gripAppData.isEmpty() || offset.isZeroLength()) return Acad::eOk;
  const krv::fe::LineGripMove move =
      krv::fe::moveLineGrips(m_startPoint, m_endPoint, gripAppData, offset, bitflags, kSrc);
  // The helper works on copies in move, so the members change only when it says apply. Both points
  // are stored before addMovedElement gets the id, and the helper's status goes back to the caller
  // even when nothing was applied.
  if (move.apply) {
    m_startPoint = move.start;
    m_endPoint = move.end;
    addMovedElement(objectId());
  }
  return move.status;
}

// This form does not use the line helper: the extension alone decides what each index moves.
Acad::ErrorStatus KRV_CQuilmarSpring::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  KRV_CQuilmarSpringPE* protExt = getProtExt();
  return protExt ? protExt->moveGripPointsAt(this, indices, offset) : Acad::eOk;
}
