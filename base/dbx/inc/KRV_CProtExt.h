#pragma once
// Bridges through which companion applications outside the system offer
// document locks, region editing and the current command. The base module
// calls a bridge where one is installed and takes its fallback otherwise; it
// never creates, owns or deletes one.
#include "krvibase_export.h"

#include "acadstrc.h"
#include "adesk.h"
#include "db/dbarrays.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;
class AcDbRegion;

// Document-lock bridge.
class KRV_CSimpleDocLock2ARX {
public:
  virtual ~KRV_CSimpleDocLock2ARX() = default;
  // Locks the document of that database; null: the current document.
  virtual void lockDocument(const AcDbDatabase* db) = 0;
  virtual void unlockDocument() = 0;
  // Non-zero while the current viewport is maximised.
  virtual int isViewportMaximized(int, int) = 0;
  // The application's drawing units per metre.
  virtual double drawingUnitsPerMeter() = 0;
  // 1 when the point lies inside the region.
  virtual int isPointInRegion(AcDbRegion* region, const AcGePoint3d& point) = 0;
};

// Region bridge.
class KRV_CRegion2ARX {
public:
  virtual ~KRV_CRegion2ARX() = default;
  virtual Acad::ErrorStatus subErase(const AcDbObject* object, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus explode(const AcDbEntity* entity, AcDbVoidPtrArray& entitySet) = 0;
  virtual Acad::ErrorStatus transformBy(AcDbEntity* entity, const AcGeMatrix3d& xform) = 0;
  virtual Acad::ErrorStatus getGripPoints(const AcDbEntity* entity, AcDbGripDataPtrArray& grips,
                                          const double curViewUnitSize, const int gripSize,
                                          const AcGeVector3d& curViewDir, const int bitflags) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(AcDbEntity* entity, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset, const int bitflags,
                                             const AcDbVoidPtrArray& gripAppData) = 0;
  virtual void lockDocument(const AcDbDatabase* db) = 0;
  virtual void lockCurrentDocument() = 0;
  virtual void unlockDocument() = 0;
  // The command in progress.
  virtual CString currentCommandName() = 0;
};

// Secondary-scale bridge: editing of a region's information.
class KRV_CSecondaryScale2ARX {
public:
  virtual ~KRV_CSecondaryScale2ARX() = default;
  virtual void infoEdit(AcDbEntity* entity) = 0;
};

// Multiplier-area bridge: installed by companion applications, never called.
class KRV_CMultiplArea2ARX {
public:
  virtual ~KRV_CMultiplArea2ARX() = default;
};

// Viewport bridge: the viewport current in the companion application.
class KRV_CGiViewportDraw2ARX {
public:
  virtual ~KRV_CGiViewportDraw2ARX() = default;
  virtual AcDbObjectId currentViewportId() = 0;
};

// Holder of the document-lock bridge.
class KRVIBASE_EXPORT KRV_CProtExtBase {
public:
  static KRV_CSimpleDocLock2ARX* getProtExt();
  static void setProtExt(KRV_CSimpleDocLock2ARX* bridge);

  static KRV_CSimpleDocLock2ARX* ms_pProtExt;
};
