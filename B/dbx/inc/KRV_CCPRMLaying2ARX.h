#pragma once
// The editing interface of detail-frame layings, implemented and registered
// by the companion application (KRV_CCPRMLaying::setProtExt). The laying
// forwards its editing overrides to it and keeps fixed answers while none is
// registered. The order of declaration is the layout the companion
// application is built against.
#include "acadstrc.h"
#include "acarray.h"
#include "adesk.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "filer/filerdefs.h"
#include "db/dbgrip.h"
#include "db/dbid.h"

class AcDbAuditInfo;
class AcDbObject;
class AcGeMatrix3d;
class AcGeVector3d;
class KRV_CCPRMLaying;

// The context-menu object of layings; the module only keeps its pointer for
// the companion application.
class KRV_CCPRMLayingContextMenu;

class KRV_CCPRMLaying2ARX {
public:
  virtual ~KRV_CCPRMLaying2ARX() = default;
  virtual Acad::ErrorStatus decomposeForSave(KRV_CCPRMLaying* laying, AcDb::AcDbDwgVersion version,
                                             AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData) = 0;
  virtual Acad::ErrorStatus erase(KRV_CCPRMLaying* laying, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus explode(const KRV_CCPRMLaying* laying, AcDbVoidPtrArray& entitySet) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CCPRMLaying* laying, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus getGripPoints(const KRV_CCPRMLaying* laying, AcDbGripDataPtrArray& grips,
                                          double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir,
                                          int bitflags) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CCPRMLaying* laying, const AcArray<int>& indices,
                                             const AcGeVector3d& offset, int bitflags) = 0;
  virtual Acad::ErrorStatus audit(KRV_CCPRMLaying* laying, AcDbAuditInfo* info) = 0;
};
