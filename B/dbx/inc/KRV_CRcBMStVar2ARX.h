#pragma once
// The variable-length table's bridge to the companion editing application,
// which implements and registers it (KRV_CRcBMStVar::setProtExt). Without
// it a table cannot be erased, moved or edited by grips. The order of
// declaration is the layout the companion application is built against.
#include "acadstrc.h"
#include "acarray.h"
#include "db/dbdefs.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gevec3d.h"

class AcDbAuditInfo;
class AcDbObject;
class AcGeMatrix3d;
class KRV_CRcBMStVar;

class KRV_CRcBMStVar2ARX {
public:
  virtual ~KRV_CRcBMStVar2ARX() = default;
  virtual Acad::ErrorStatus audit(KRV_CRcBMStVar* table, AcDbAuditInfo* info) = 0;
  virtual Acad::ErrorStatus decomposeForSave(KRV_CRcBMStVar* table, AcDb::AcDbDwgVersion version,
                                             AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData) = 0;
  virtual Acad::ErrorStatus subErase(KRV_CRcBMStVar* table, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus subTransformBy(KRV_CRcBMStVar* table, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CRcBMStVar* table, AcDbGripDataPtrArray& grips,
                                             double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir,
                                             int bitflags) = 0;
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcBMStVar* table, const AcArray<int>& indices,
                                                const AcGeVector3d& offset, int bitflags) = 0;
};

// Kept for the companion application; the module never uses it.
class KRV_CStVarContextMenu;
