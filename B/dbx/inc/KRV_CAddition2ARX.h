#pragma once
// The editing interface of bar additions. The companion application
// implements and registers it (KRV_CAdditions::setProtExt); without it
// additions cannot be erased, moved or changed by editing commands. Each
// operation receives the addition and the host call's arguments, and its
// status is the host call's answer. The order of the operations is the
// layout the companion application is built against.
#include "acadstrc.h"
#include "acarray.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbAuditInfo;
class AcDbObject;
class AcGeMatrix3d;
class KRV_CAdditions;

class KRV_CAddition2ARX {
public:
  virtual ~KRV_CAddition2ARX() = default;
  virtual Acad::ErrorStatus audit(KRV_CAdditions* addition, AcDbAuditInfo* info) = 0;
  virtual Acad::ErrorStatus decomposeForSave(KRV_CAdditions* addition, AcDb::AcDbDwgVersion version,
                                             AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData) = 0;
  virtual Acad::ErrorStatus subErase(KRV_CAdditions* addition, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus subGetStretchPoints(const KRV_CAdditions* addition, AcGePoint3dArray& stretchPoints) = 0;
  virtual Acad::ErrorStatus subMoveStretchPointsAt(KRV_CAdditions* addition, const AcDbIntArray& indices,
                                                   const AcGeVector3d& offset) = 0;
  virtual Acad::ErrorStatus subTransformBy(KRV_CAdditions* addition, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CAdditions* addition, AcDbGripDataPtrArray& grips,
                                             double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir,
                                             int bitflags) = 0;
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CAdditions* addition, const AcDbIntArray& indices,
                                                const AcGeVector3d& offset, int bitflags) = 0;
};
