#pragma once
// The hooks of the cross-section companion application: the module-wide
// KRV_YqxDbxArxProtExt and one interface per entity class (the class name
// with _2ARX). The companion sets them through the static setProtExt of
// the interface or of the class; the module never creates, deletes or
// resets them, and every caller tests the pointer first.
#include "brisvane_export.h"

#include "db/dbentity.h"

#include <cstddef>

class AcDbIdMapping;
class AcGiViewportDraw;
class AcGiWorldDraw;

class KRV_YqxmainFrame;
class KRV_YqxsectionPolygon;
class KRV_YqxsectionCircle;
class KRV_YqxlineReinforcement;
class KRV_YqxsectionPanel;
class KRV_YqxcsecPointRef99;
class KRV_YqxstressPoint;
class KRV_YqxshearCut;
class KRV_Yqxcalculate;
class KRV_YqxcircularReinforcement;
class KRV_YqxpointReinforcement;
class KRV_YqxsectionWeld;
class KRV_YqxsectionNonEffective;
class KRV_YqxinsertedSteelSection;
class KRV_YqxsectionPeriphericReinforcement;
class KRV_YqxstandardSection;

// The module-wide companion interface, fifteen operations in this order.
class KRV_BRISVANE_EXPORT KRV_YqxDbxArxProtExt {
public:
  // The name the cross-section program gives the 32-bit number at byte 12
  // of an entity's data block, into a zero-filled buffer of 8 characters.
  virtual void getNameOfNumber(const Adesk::Int32* number, char* name) = 0;
  // The drawing's current main frame, null when there is none.
  virtual AcDbObjectId getCurrentMainFrameId() = 0;
  // The divisor of display lengths.
  virtual double getLengthFactor() = 0;
  // Kept in its place; the module never calls it.
  virtual void reserved() = 0;
  virtual void postCloneShearCut(KRV_YqxshearCut* object) = 0;
  virtual void postClonePointRef(KRV_YqxcsecPointRef99* object) = 0;
  virtual void postCloneLineReinforcement(KRV_YqxlineReinforcement* object) = 0;
  virtual void postClonePointReinforcement(KRV_YqxpointReinforcement* object) = 0;
  virtual void postCloneNonEffective(KRV_YqxsectionNonEffective* object) = 0;
  virtual void postCloneWeld(KRV_YqxsectionWeld* object) = 0;
  virtual void postClonePanel(KRV_YqxsectionPanel* object) = 0;
  virtual void postCloneSectionPolygon(KRV_YqxsectionPolygon* object) = 0;
  virtual void postCloneStressPoint(KRV_YqxstressPoint* object) = 0;
  // Called by the entities' draws before they draw themselves.
  virtual void viewportDraw(AcDbEntity* entity, AcGiViewportDraw* draw) = 0;
  virtual void worldDraw(AcDbEntity* entity, AcGiWorldDraw* draw) = 0;

  static KRV_YqxDbxArxProtExt* getProtExt();
  static void setProtExt(KRV_YqxDbxArxProtExt* protExt);

protected:
  ~KRV_YqxDbxArxProtExt() = default;
};

// The erase notification that most classes send after the host's erase
// (or unerase) succeeded; its result is not looked at.
#define KRV_YQX_ERASE_INTERFACE(CLASS_NAME)                                          \
  class KRV_BRISVANE_EXPORT CLASS_NAME##_2ARX {                                     \
  public:                                                                           \
    virtual Acad::ErrorStatus onErase(CLASS_NAME* object, Adesk::Boolean erasing) = 0; \
                                                                                    \
  protected:                                                                        \
    ~CLASS_NAME##_2ARX() = default;                                                 \
  };

KRV_YQX_ERASE_INTERFACE(KRV_YqxmainFrame)
KRV_YQX_ERASE_INTERFACE(KRV_YqxlineReinforcement)
KRV_YQX_ERASE_INTERFACE(KRV_YqxpointReinforcement)
KRV_YQX_ERASE_INTERFACE(KRV_YqxsectionNonEffective)
KRV_YQX_ERASE_INTERFACE(KRV_YqxsectionPanel)
KRV_YQX_ERASE_INTERFACE(KRV_YqxsectionPeriphericReinforcement)
KRV_YQX_ERASE_INTERFACE(KRV_YqxsectionPolygon)
KRV_YQX_ERASE_INTERFACE(KRV_YqxsectionWeld)
KRV_YQX_ERASE_INTERFACE(KRV_YqxshearCut)
KRV_YQX_ERASE_INTERFACE(KRV_YqxstressPoint)

#undef KRV_YQX_ERASE_INTERFACE

// Grips of the inserted steel section come from the companion alone.
class KRV_BRISVANE_EXPORT KRV_YqxinsertedSteelSection_2ARX {
public:
  virtual Acad::ErrorStatus getGripPoints(const KRV_YqxinsertedSteelSection* object, AcDbGripDataPtrArray& grips,
                                          const double curViewUnitSize, const int gripSize,
                                          const AcGeVector3d& curViewDir, const int bitflags) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_YqxinsertedSteelSection* object,
                                             const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                             const int bitflags) = 0;

protected:
  ~KRV_YqxinsertedSteelSection_2ARX() = default;
};

// The point reference's grips, grip status, cloning and highlighted draw.
class KRV_BRISVANE_EXPORT KRV_YqxcsecPointRef99_2ARX {
public:
  virtual Acad::ErrorStatus getGripPoints(const KRV_YqxcsecPointRef99* object, AcDbGripDataPtrArray& grips,
                                          const double curViewUnitSize, const int gripSize,
                                          const AcGeVector3d& curViewDir, const int bitflags) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_YqxcsecPointRef99* object, const AcDbVoidPtrArray& gripAppData,
                                             const AcGeVector3d& offset, const int bitflags) = 0;
  virtual void gripStatus(KRV_YqxcsecPointRef99* object) = 0;
  virtual Acad::ErrorStatus deepClone(const KRV_YqxcsecPointRef99* object, AcDbObject* owner, AcDbObject*& clone,
                                      AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual void viewportDraw(const KRV_YqxcsecPointRef99* object, AcGiViewportDraw* draw) = 0;

protected:
  ~KRV_YqxcsecPointRef99_2ARX() = default;
};

// Draws a standard section from its record.
class KRV_BRISVANE_EXPORT KRV_YqxstandardSection_2ARX {
public:
  virtual void worldDraw(AcGiWorldDraw* draw, const unsigned char* record, std::size_t length) = 0;

protected:
  ~KRV_YqxstandardSection_2ARX() = default;
};

// Kept by the calculation object; the module never calls it.
class KRV_BRISVANE_EXPORT KRV_Yqxcalculate_2ARX {
protected:
  ~KRV_Yqxcalculate_2ARX() = default;
};
