// Editing the kinematic constraint: its grips through a temporary line
// between its two points, and what it hands to the constraint extension.
// Without the extension the constraint offers no grips and keeps its data.
#include "KRV_CQuilmarKinematicConstraint.h"

#include "fe/line_grips.h"

namespace {

// Passed to moveLineGrips, which reports a failed grip move under this name.
constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarkinematicconstraint";

}  // namespace

void KRV_CQuilmarKinematicConstraint::infoEdit()
{
  if (KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt()) protExt->infoEdit(this);
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::audit(AcDbAuditInfo* info)
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->audit(this, info) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subTransformBy(const AcGeMatrix3d& matrix)
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->transformBy(this, matrix) : Acad::eOk;
}

// The node's id comes with its new point, so that the extension can tell which of the two
// references to adjust. Neither reference is compared or changed here.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::fixOnMovedNode(const AcDbObjectId& nodeId,
                                                                 const AcGePoint3d& point)
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->fixOnMovedNode(this, nodeId, point) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::onMoved()
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->onMoved(this) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subErase(Adesk::Boolean erasing)
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->erase(this, erasing) : Acad::eOk;
}

// Without the extension, clone stays exactly as the caller passed it although the result is eOk,
// so eOk alone does not prove that a clone was made. The same holds for subWblockClone, and for
// classId in subGetClassID.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subDeepClone(AcDbObject* owner, AcDbObject*& clone,
                                                               AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->deepClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subWblockClone(AcRxObject* owner, AcDbObject*& clone,
                                                                 AcDbIdMapping& idMap,
                                                                 Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->wblockClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subGetClassID(CLSID* classId) const
{
  KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}

// Succeeds without adding any pieces: the caller's array stays as it was.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subExplode(AcDbVoidPtrArray&) const
{
  return Acad::eOk;
}

// Offers one grip for a constraint at a single node and two when the second reference is set. The
// two integer arrays are left untouched.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                                                   AcDbIntArray&) const
{
  assertReadEnabled();
  // The extension is only tested for presence; the grip points themselves come from the members.
  if (!getProtExt()) return Acad::eNotImplementedYet;
  gripPoints.append(m_node.point);
  if (!m_referenceNode2.id.isNull()) gripPoints.append(m_referenceNode2.point);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                   const double curViewUnitSize, const int gripSize,
                                                                   const AcGeVector3d& curViewDir,
                                                                   const int bitflags) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  return krv::fe::lineGripData(m_node.point, m_referenceNode2.point, grips, curViewUnitSize, gripSize, curViewDir,
                               bitflags);
}

// Moves the points through a temporary line, so the members keep their old values until the result
// is known to be usable.
Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                      const AcGeVector3d& offset,
                                                                      const int bitflags)
{
  assertWriteEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  // No grips or a zero offset means no change, so the constraint is not put on the moved-element
  // list either.
  if (gripAppData.isEmpty() || offset.isZeroLength()) return Acad::eOk;
  const krv::fe::LineGripMove move =
      krv::fe::moveLineGrips(m_node.point, m_referenceNode2.point, gripAppData, offset, bitflags, kSrc);
  // Both points change together or not at all. With points (0,0,0) and (1,0,0), dragging the
  // second by (-1,0,0) makes them coincide: apply is false, the members stay, and the status
  // returned is still eOk.
  if (move.apply) {
    m_node.point = move.start;
    m_referenceNode2.point = move.end;
    // The list takes ids only, and addMovedElement drops a null one, so a constraint that is not
    // yet in a database is moved but not listed.
    addMovedElement(objectId());
  }
  return move.status;
}
