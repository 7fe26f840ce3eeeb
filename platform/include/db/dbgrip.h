#pragma once
#include "acarray.h"
#include "adesk.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"

class AcDbGripData;
class AcGiViewportDraw;
class AcGiWorldDraw;
class AcRxClass;
struct HMENU__;
typedef HMENU__* HMENU;

namespace AcDbGripOperations {

enum ReturnValue { eOk = 0, eFailure = 1, eNoRedrawGrip = 2, eGripHotToDrag = 3, eGetNewGripPoints = 4 };

enum DrawType { kWarmGrip = 0, kHoverGrip = 1, kHotGrip = 2, kDragImageGrip = 3 };

enum GripStatus {
  kGripStart = 0,
  kGripEnd = 1,
  kGripAbort = 2,
  kStretch = 3,
  kMove = 4,
  kRotate = 5,
  kScale = 6,
  kMirror = 7,
  kDimFocusChanged = 8,
  kPopUpMenu = 9,
};

enum GripFlags {
  kSkipWhenShared = 0x1,
  kDisableRubberBandLine = 0x2,
  kDisableModeKeywords = 0x4,
  kDrawAtDragImageGripPoint = 0x8,
  kTriggerGrip = 0x10,
  kTurnOnForcedPick = 0x20,
  kMapGripHotToRtClk = 0x40,
  kGizmosEnabled = 0x80,
  kGripIsPerViewport = 0x100,
  kGripEditTip = 0x200,
  kGripIsDisabled = 0x400,
  kGripRightClickIsNewStyle = 0x800,
};

enum GetGripPointsFlags { kGripPointsOnly = 1, kCyclableGripsOnly = 2, kDynamicDimMode = 4, kNoMultiModesGrip = 8 };

enum MoveGripPointsFlags { kOsnapped = 1, kPolar = 2, kOtrack = 4, kZdir = 8, kKeyboard = 16, kDragging = 32 };

}  // namespace AcDbGripOperations

using AcDbGripDataPtrArray = AcArray<AcDbGripData*>;
using AcDbGripDataArray = AcArray<AcDbGripData>;

typedef AcDbGripOperations::ReturnValue (*GripOperationPtr)(AcDbGripData* grip, const AcDbObjectId& entId,
                                                            int contextFlags);
typedef bool (*GripWorldDrawPtr)(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entId,
                                 AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                 double gripSize);
typedef void (*GripViewportDrawPtr)(AcDbGripData* grip, AcGiViewportDraw* viewportDraw,
                                    const AcDbObjectId& entId, AcDbGripOperations::DrawType type,
                                    AcGePoint3d* imageGripPoint, int gripSize);
typedef void (*GripOpStatusPtr)(AcDbGripData* grip, const AcDbObjectId& entId,
                                AcDbGripOperations::GripStatus status);
typedef const ACHAR* (*GripToolTipPtr)(AcDbGripData* grip);
typedef void (*ContextMenuItemIndexPtr)(unsigned itemIndex);
typedef AcDbGripOperations::ReturnValue (*GripRtClkHandler)(AcDbGripDataArray& hotGrips,
                                                            const AcArray<AcDbObjectId>& ents, ACHAR*& menuName,
                                                            HMENU& menu, ContextMenuItemIndexPtr& callback);

// One grip of an entity: its point, the entity's own data for it, flags and
// the callbacks the grip machinery calls.
class AcDbGripData {
public:
  AcDbGripData() = default;
  AcDbGripData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip = nullptr,
               GripOperationPtr hoverGrip = nullptr, GripRtClkHandler rightClick = nullptr,
               GripWorldDrawPtr worldDraw = nullptr, GripViewportDrawPtr viewportDraw = nullptr,
               GripOpStatusPtr opStatus = nullptr, GripToolTipPtr toolTip = nullptr);
  virtual ~AcDbGripData() = default;

  const AcGePoint3d& gripPoint() const { return mPoint; }
  void setGripPoint(const AcGePoint3d& point) { mPoint = point; }
  const AcGePoint3d* alternateBasePoint() const { return mHasAlternateBase ? &mAlternateBase : nullptr; }
  void setAlternateBasePoint(const AcGePoint3d* point);
  void* appData() const { return mAppData; }
  void setAppData(void* appData) { mAppData = appData; }
  AcRxClass* appDataAcRxClass() const { return mAppDataClass; }
  void setAppDataAcRxClass(AcRxClass* cls) { mAppDataClass = cls; }

  GripOperationPtr hotGripFunc() const { return mHotGrip; }
  void setHotGripFunc(GripOperationPtr f) { mHotGrip = f; }
  GripOperationPtr hoverFunc() const { return mHover; }
  void setHoverFunc(GripOperationPtr f) { mHover = f; }
  GripRtClkHandler rtClk() const { return mRightClick; }
  void setRtClk(GripRtClkHandler f) { mRightClick = f; }
  GripWorldDrawPtr worldDraw() const { return mWorldDraw; }
  void setWorldDraw(GripWorldDrawPtr f) { mWorldDraw = f; }
  GripViewportDrawPtr viewportDraw() const { return mViewportDraw; }
  void setViewportDraw(GripViewportDrawPtr f) { mViewportDraw = f; }
  GripOpStatusPtr gripOpStatFunc() const { return mOpStatus; }
  void setGripOpStatFunc(GripOpStatusPtr f) { mOpStatus = f; }
  GripToolTipPtr toolTipFunc() const { return mToolTip; }
  void setToolTipFunc(GripToolTipPtr f) { mToolTip = f; }

  // Flags of AcDbGripOperations::GripFlags.
  unsigned int gripFlags() const { return mFlags; }
  void setGripFlags(unsigned int flags) { mFlags = flags; }
  bool skipWhenShared() const { return flag(AcDbGripOperations::kSkipWhenShared); }
  void setSkipWhenShared(bool on) { setFlag(AcDbGripOperations::kSkipWhenShared, on); }
  bool isRubberBandLineDisabled() const { return flag(AcDbGripOperations::kDisableRubberBandLine); }
  void disableRubberBandLine(bool on) { setFlag(AcDbGripOperations::kDisableRubberBandLine, on); }
  bool areModeKeywordsDisabled() const { return flag(AcDbGripOperations::kDisableModeKeywords); }
  void disableModeKeywords(bool on) { setFlag(AcDbGripOperations::kDisableModeKeywords, on); }
  bool drawAtDragImageGripPoint() const { return flag(AcDbGripOperations::kDrawAtDragImageGripPoint); }
  void setDrawAtDragImageGripPoint(bool on) { setFlag(AcDbGripOperations::kDrawAtDragImageGripPoint, on); }
  bool triggerGrip() const { return flag(AcDbGripOperations::kTriggerGrip); }
  void setTriggerGrip(bool on) { setFlag(AcDbGripOperations::kTriggerGrip, on); }
  bool forcedPickOn() const { return flag(AcDbGripOperations::kTurnOnForcedPick); }
  void setForcedPickOn(bool on) { setFlag(AcDbGripOperations::kTurnOnForcedPick, on); }
  bool mapGripHotToRtClk() const { return flag(AcDbGripOperations::kMapGripHotToRtClk); }
  void setMapGripHotToRtClk(bool on) { setFlag(AcDbGripOperations::kMapGripHotToRtClk, on); }
  bool gripIsPerViewport() const { return flag(AcDbGripOperations::kGripIsPerViewport); }
  void setGripIsPerViewport(bool on) { setFlag(AcDbGripOperations::kGripIsPerViewport, on); }
  bool gripIsDisabled() const { return flag(AcDbGripOperations::kGripIsDisabled); }
  void disableGrip(bool on) { setFlag(AcDbGripOperations::kGripIsDisabled, on); }
  bool gripRightClickIsNewStyle() const { return flag(AcDbGripOperations::kGripRightClickIsNewStyle); }

private:
  bool flag(unsigned int bit) const { return (mFlags & bit) != 0; }
  void setFlag(unsigned int bit, bool on) { mFlags = on ? (mFlags | bit) : (mFlags & ~bit); }

  AcGePoint3d mPoint;
  AcGePoint3d mAlternateBase;
  bool mHasAlternateBase = false;
  void* mAppData = nullptr;
  AcRxClass* mAppDataClass = nullptr;
  GripOperationPtr mHotGrip = nullptr;
  GripOperationPtr mHover = nullptr;
  GripRtClkHandler mRightClick = nullptr;
  GripWorldDrawPtr mWorldDraw = nullptr;
  GripViewportDrawPtr mViewportDraw = nullptr;
  GripOpStatusPtr mOpStatus = nullptr;
  GripToolTipPtr mToolTip = nullptr;
  unsigned int mFlags = 0;
};
