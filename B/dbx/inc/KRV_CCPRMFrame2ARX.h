#pragma once
// The editing interface of detail frames, implemented and registered by the
// companion application (KRV_CCPRMFrame::setProtExt). The frame forwards its
// editing overrides to it and keeps fixed answers while none is registered.
// The order of declaration is the layout the companion application is built
// against.
#include "acadstrc.h"
#include "acarray.h"
#include "adesk.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "filer/filerdefs.h"
#include "db/dbgrip.h"
#include "db/dbid.h"

class AcDbObject;
class AcGeMatrix3d;
class AcGeVector3d;
class KRV_CCPRMFrame;

// The context-menu object of detail frames; the module only keeps its
// pointer for the companion application.
class KRV_CCPRMFrameContextMenu;

class KRV_CCPRMFrame2ARX {
public:
  virtual ~KRV_CCPRMFrame2ARX() = default;
  virtual Acad::ErrorStatus decomposeForSave(KRV_CCPRMFrame* frame, AcDb::AcDbDwgVersion version,
                                             AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData) = 0;
  virtual Acad::ErrorStatus erase(KRV_CCPRMFrame* frame, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus explode(const KRV_CCPRMFrame* frame, AcDbVoidPtrArray& entitySet) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CCPRMFrame* frame, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus getGripPoints(const KRV_CCPRMFrame* frame, AcDbGripDataPtrArray& grips,
                                          double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir,
                                          int bitflags) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CCPRMFrame* frame, const AcArray<int>& indices,
                                             const AcGeVector3d& offset, int bitflags) = 0;
};
