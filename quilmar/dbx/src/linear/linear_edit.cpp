// What the line element hands to the protocol extension of its class:
// editing, cloning, erasing, grips and the curve queries, with the fixed
// answers it gives without an extension. Explode and stretch points never
// need one.
#include "KRV_CQuilmarLinear.h"

#include "KRV_FE.h"
#include "KRV_VUVTransactionManager.h"
#include "fe/node_links.h"
#include "frame/quilmar_resources.h"

#include "ap/commandline.h"

namespace {

bool undoRedoActive()
{
  return KRV_VUVTransactionManager::getUndoRedoActive();
}

}  // namespace

void KRV_CQuilmarLinear::showLoadArxNotice()
{
  if (!ms_displayLoadArxWarning) return;
  const CString text = KRV_FE::krv_quilmarDbx_str(krv::quilmar::IDS_LOAD_QUILMAR_ARX,
                                                   CString(L"Load KRViQuilmar.arx module to modify Quad elements."));
  acutPrintf(L"%s", static_cast<const wchar_t*>(text));
  ms_displayLoadArxWarning = false;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subErase(Adesk::Boolean erasing)
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->erase(this, erasing) : AcDbObject::subErase(erasing);
}

// The node links are checked here, the rest by the extension.
Acad::ErrorStatus KRV_CQuilmarLinear::audit(AcDbAuditInfo* info)
{
  krv::fe::auditNodeLinks(*this, info, {&m_startNode, &m_endNode});
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->audit(this, info);
  showLoadArxNotice();
  return Acad::eAuditFixedErrors;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                   Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->deepClone(owner, clone, idMap, isPrimary, this) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                     Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->wblockClone(owner, clone, idMap, isPrimary, this) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subTransformBy(const AcGeMatrix3d& matrix)
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->transformBy(this, matrix) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::transformLineBy(const AcGeMatrix3d& matrix)
{
  assertWriteEnabled();
  return AcDbLine::subTransformBy(matrix);
}

Acad::ErrorStatus KRV_CQuilmarLinear::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                       const int gripSize, const AcGeVector3d& curViewDir,
                                                       const int bitflags) const
{
  assertReadEnabled();
  if (!getProtocolExtension()) return Acad::eNotImplementedYet;
  return AcDbEntity::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_CQuilmarLinear::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                       AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  if (!getProtocolExtension()) return Acad::eNotImplementedYet;
  return AcDbEntity::subGetGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus KRV_CQuilmarLinear::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  assertReadEnabled();
  AcDbIntArray osnapModes;
  AcDbIntArray geomIds;
  return AcDbEntity::subGetGripPoints(stretchPoints, osnapModes, geomIds);
}

Acad::ErrorStatus KRV_CQuilmarLinear::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->moveGripPointsAt(this, indices, offset) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                          const AcGeVector3d& offset, const int bitflags)
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->moveGripPointsAt(this, gripAppData, offset, bitflags) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->moveGripPointsAt(this, indices, offset) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  entitySet.append(new AcDbLine(startPoint(), endPoint()));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->extend(this, extendStart, toPoint);
  showLoadArxNotice();
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KRV_CQuilmarLinear::extend(double newParam)
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->extend(this, newParam);
  showLoadArxNotice();
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                        Adesk::Boolean extend) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
    return protExt->getClosestPointTo(this, givenPoint, pointOnCurve, extend);
  showLoadArxNotice();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
    return protExt->getClosestPointTo(this, givenPoint, direction, pointOnCurve, extend);
  showLoadArxNotice();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getEndPoint(AcGePoint3d& point) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->getEndPoint(this, point);
  showLoadArxNotice();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& derivative) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->getFirstDeriv(this, point, derivative);
  showLoadArxNotice();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getOffsetCurves(double distance, AcDbVoidPtrArray& offsetCurves) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
    return protExt->getOffsetCurves(this, distance, offsetCurves);
  showLoadArxNotice();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->getPlane(this, plane, planarity);
  showLoadArxNotice();
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::getSplitCurves(const AcGeDoubleArray& params,
                                                     AcDbVoidPtrArray& curveSegments) const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
    return protExt->getSplitCurves(this, params, curveSegments);
  showLoadArxNotice();
  return Acad::eOk;
}

Adesk::Boolean KRV_CQuilmarLinear::isPlanar() const
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) return protExt->isPlanar(this);
  showLoadArxNotice();
  return Adesk::kFalse;
}

void KRV_CQuilmarLinear::infoEdit()
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension()) protExt->infoEdit(this);
}

Acad::ErrorStatus KRV_CQuilmarLinear::onMoved()
{
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->onMoved(this) : Acad::eNoExtensionDictionary;
}

Acad::ErrorStatus KRV_CQuilmarLinear::fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& position)
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->fixOnMovedNode(this, nodeId, position) : Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::orientToGravity()
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  KRV_CQuilmarLinearARX* protExt = getProtocolExtension();
  return protExt ? protExt->orientToGravity(this) : Acad::eOk;
}

std::pair<Acad::ErrorStatus, bool> KRV_CQuilmarLinear::splitAt(const AcDbObjectId& nodeId, AcDbObjectId& firstNewId,
                                                               AcDbObjectId& secondNewId, short flag)
{
  if (KRV_CQuilmarLinearARX* protExt = getProtocolExtension())
    return protExt->splitAt(this, nodeId, firstNewId, secondNewId, flag);
  return {Acad::eInvalidInput, false};
}
