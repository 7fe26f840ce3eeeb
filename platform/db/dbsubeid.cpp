/*
 * Builds subentity paths from one object id and a part of that object, and fills the data of a
 * grip, mostly by storing the arguments.
 */
#include "db/dbsubeid.h"

#include "db/dbgrip.h"

const AcDbSubentId kNullSubentId;
const AcDbFullSubentPath kNullSubent;

AcDbFullSubentPath::AcDbFullSubentPath(AcDbObjectId entId, AcDb::SubentType type, Adesk::GsMarker index)
    : mSubentId(type, index)
{
  mObjectIds.append(entId);
}

AcDbFullSubentPath::AcDbFullSubentPath(AcDbObjectId entId, AcDbSubentId subentId) : mSubentId(subentId)
{
  mObjectIds.append(entId);
}

AcDbGripData::AcDbGripData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip,
                           GripOperationPtr hoverGrip, GripRtClkHandler rightClick, GripWorldDrawPtr worldDraw,
                           GripViewportDrawPtr viewportDraw, GripOpStatusPtr opStatus, GripToolTipPtr toolTip)
    : mPoint(point),
      mAppData(appData),
      mHotGrip(hotGrip),
      mHover(hoverGrip),
      mRightClick(rightClick),
      mWorldDraw(worldDraw),
      mViewportDraw(viewportDraw),
      mOpStatus(opStatus),
      mToolTip(toolTip)
{
}

// Null switches the alternate base off but leaves the old point in mAlternateBase, so that point
// counts only while the flag is set. The point is copied; the caller's need not outlive the call.
void AcDbGripData::setAlternateBasePoint(const AcGePoint3d* point)
{
  mHasAlternateBase = point != nullptr;
  if (point != nullptr)
    mAlternateBase = *point;
}
