// Editing the node: grips, object snap, transform, erase, cloning, audit and
// explode. Most of it belongs to the node extension; without one the node
// keeps its data.
#include "KRV_CWzqNode.h"

#include "GripManager.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "ge/getol.h"

namespace {

// Answers the host's editing calls for a node, mostly by passing them to the extension that
// getProtExt returns. Dragging runs through the grip manager: subGetGripPoints registers
// moveNodeGrip as the callback for the node's point, and subMoveGripPointsAt hands the manager the
// offset. Index-based moves, transforms, cloning, audit and class id go to the extension instead.
// Without one, grip requests return eNotImplementedYet, erasing falls back to AcDbEntity, and
// those other calls return eOk and change nothing.
constexpr const char* kSrc = "quilmar/dbx/src/node/node_edit";

// The offset is relative: a node at (1,2,0) dragged by (0,3,0) is set to (1,5,0). A zero offset
// returns early, so the node isn't recorded as moved.
void moveNodeGrip(AcDbEntity* entity, const AcDbObjectId& id, void*, const AcGeVector3d& offset)
{
  if (offset.isZeroLength()) return;
  KRV_CWzqNode* node = KRV_CWzqNode::cast(entity);
  if (!node) {
    krv::base::raiseAssert("elem", kSrc, __LINE__);
    return;
  }
  node->setKnotPoint(node->getKnotPoint() + offset);
  KRV_CQuilmarBase::addMovedElement(id);
}

}  // namespace

Acad::ErrorStatus KRV_CWzqNode::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                 const AcGeVector3d&, const int) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  krv::GripManager::ScopedCreator creator(objectId(), grips);
  creator.createPointGrip(m_knotPoint, &moveNodeGrip, krv::GripManager::IconFn(), std::wstring());
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  gripPoints.append(m_knotPoint);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int)
{
  assertWriteEnabled();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  // With no grip data or no distance there is nothing to move, which counts as success.
  if (gripAppData.isEmpty() || offset.isZeroLength()) return Acad::eOk;
  krv::GripManager::instance().onMove(this, gripAppData, offset);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  KRV_CWzqNodeARX* protExt = getProtExt();
  return protExt ? protExt->moveGripPointsAt(this, indices, offset) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  // The public call comes back to the index-based subMoveGripPointsAt above, so stretching a node
  // moves it as that grip call does.
  return moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus KRV_CWzqNode::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                  const AcGePoint3d&, const AcGeMatrix3d&,
                                                  AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
  assertReadEnabled();
  switch (osnapMode) {
  case AcDb::kOsModeEnd:
  case AcDb::kOsModeMid:
  case AcDb::kOsModeCen:
  case AcDb::kOsModeNode:
  case AcDb::kOsModeQuad:
  case AcDb::kOsModeNear:
    // A node is a single point, so all these modes answer with it, whatever the pick point or the
    // view. Other modes get eInvalidInput and no point.
    snapPoints.append(m_knotPoint);
    return Acad::eOk;
  default:
    return Acad::eInvalidInput;
  }
}

Acad::ErrorStatus KRV_CWzqNode::subTransformBy(const AcGeMatrix3d& matrix)
{
  // Tested before assertWriteEnabled, which would also record undo data. During undo or redo the
  // call leaves the node as it is and returns eOk.
  if (KRV_VUVTransactionManager::getUndoRedoActive()) {
    krv::base::raiseAssert("!KRV_VUVTransactionManager::getUndoRedoActive()", kSrc, __LINE__);
    return Acad::eOk;
  }
  assertWriteEnabled();
  KRV_CWzqNodeARX* protExt = getProtExt();
  return protExt ? protExt->transformBy(this, matrix) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::audit(AcDbAuditInfo* info)
{
  KRV_CWzqNodeARX* protExt = getProtExt();
  return protExt ? protExt->audit(this, info) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subErase(Adesk::Boolean erasing)
{
  assertWriteEnabled();
  KRV_CWzqNodeARX* protExt = getProtExt();
  return protExt ? protExt->erase(this, erasing) : AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus KRV_CWzqNode::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
  KRV_CWzqNodeARX* protExt = getProtExt();
  return protExt ? protExt->deepClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subGetClassID(CLSID* classId) const
{
  KRV_CWzqNodeARX* protExt = getProtExt();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqNode::subExplode(AcDbVoidPtrArray&) const
{
  // Adds no pieces, so the caller's array stays as it was.
  return Acad::eOk;
}
