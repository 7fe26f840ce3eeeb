#pragma once
// The barmark grid's editing interface. The companion application
// implements and registers it (KRV_CBMGrid::setProtExt); without it a grid
// cannot be changed by editing commands. The order of the operations is the
// layout the companion application is built against.
#include "acadstrc.h"
#include "acarray.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbObject;
class AcGeMatrix3d;
class KRV_CBMGrid;

class KRV_CBMGrid2ARX {
public:
  virtual ~KRV_CBMGrid2ARX() = default;
  virtual Acad::ErrorStatus decomposeForSave(KRV_CBMGrid* grid, AcDb::AcDbDwgVersion version,
                                             AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData) = 0;
  virtual Acad::ErrorStatus subErase(KRV_CBMGrid* grid, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus subExplode(const KRV_CBMGrid* grid, AcDbVoidPtrArray& entitySet) = 0;
  virtual Acad::ErrorStatus subTransformBy(KRV_CBMGrid* grid, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CBMGrid* grid, AcDbGripDataPtrArray& grips,
                                             double curViewUnitSize, int gripSize,
                                             const AcGeVector3d& curViewDir, int bitflags) = 0;
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CBMGrid* grid, const AcArray<int>& indices,
                                                const AcGeVector3d& offset, int bitflags) = 0;
  // A reference point of the table, told while the grid draws.
  virtual void setDrawnPoint(const KRV_CBMGrid* grid, const AcGePoint3d& point) = 0;
};

// Kept for the companion application; the grid never calls it.
class KRV_CBMGridContextMenu;
