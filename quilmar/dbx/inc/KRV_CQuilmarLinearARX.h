#pragma once
// The protocol extension of the line elements: the editing, drawing, cloning
// and curve queries that the companion application supplies. The module
// declares it and calls it; it never creates, owns or frees one. Each
// concrete line element class keeps its own pointer (null until the
// companion application sets it) and takes fixed fallbacks without one.
#include "quilmar_export.h"

#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxobject.h"
#include "win/guid.h"

#include <utility>

class AcDbAuditInfo;
class AcDbIdMapping;
class AcDbObject;
class AcGeMatrix3d;
class AcGePlane;
class AcGiViewportDraw;
class AcGiWorldDraw;
class KRV_CQuilmarLinear;

class QUILMAR_EXPORT KRV_CQuilmarLinearARX : public AcRxObject {
public:
  ~KRV_CQuilmarLinearARX() override;

  virtual void infoEdit(KRV_CQuilmarLinear* element) = 0;
  virtual Acad::ErrorStatus audit(KRV_CQuilmarLinear* element, AcDbAuditInfo* info) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarLinear* element, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CQuilmarLinear* element, const AcGeMatrix3d& matrix) = 0;
  virtual Acad::ErrorStatus onMoved(KRV_CQuilmarLinear* element) = 0;
  virtual Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarLinear* element, const AcDbObjectId& nodeId,
                                           const AcGePoint3d& position) = 0;
  virtual Acad::ErrorStatus orientToGravity(KRV_CQuilmarLinear* element) = 0;
  virtual std::pair<Acad::ErrorStatus, bool> splitAt(KRV_CQuilmarLinear* element, const AcDbObjectId& nodeId,
                                                     AcDbObjectId& firstNewId, AcDbObjectId& secondNewId,
                                                     short flag) = 0;
  virtual Adesk::Boolean worldDraw(KRV_CQuilmarLinear* element, AcGiWorldDraw* worldDraw) = 0;
  virtual void viewportDraw(KRV_CQuilmarLinear* element, AcGiViewportDraw* viewportDraw) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarLinear* element, const AcDbVoidPtrArray& gripAppData,
                                             const AcGeVector3d& offset, int bitflags) = 0;
  virtual Acad::ErrorStatus erase(KRV_CQuilmarLinear* element, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                      Adesk::Boolean isPrimary, const KRV_CQuilmarLinear* element) = 0;
  virtual Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary, const KRV_CQuilmarLinear* element) = 0;
  virtual Acad::ErrorStatus extend(KRV_CQuilmarLinear* element, double newParam) = 0;
  virtual Acad::ErrorStatus extend(KRV_CQuilmarLinear* element, Adesk::Boolean extendStart,
                                   const AcGePoint3d& toPoint) = 0;
  virtual Acad::ErrorStatus getClosestPointTo(const KRV_CQuilmarLinear* element, const AcGePoint3d& givenPoint,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) = 0;
  virtual Acad::ErrorStatus getClosestPointTo(const KRV_CQuilmarLinear* element, const AcGePoint3d& givenPoint,
                                              const AcGeVector3d& direction, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) = 0;
  virtual Acad::ErrorStatus getSplitCurves(const KRV_CQuilmarLinear* element, const AcGeDoubleArray& params,
                                           AcDbVoidPtrArray& curveSegments) = 0;
  virtual Acad::ErrorStatus getEndPoint(const KRV_CQuilmarLinear* element, AcGePoint3d& point) = 0;
  virtual Adesk::Boolean isPlanar(const KRV_CQuilmarLinear* element) = 0;
  virtual Acad::ErrorStatus getPlane(const KRV_CQuilmarLinear* element, AcGePlane& plane,
                                     AcDb::Planarity& planarity) = 0;
  virtual Acad::ErrorStatus getFirstDeriv(const KRV_CQuilmarLinear* element, const AcGePoint3d& point,
                                          AcGeVector3d& derivative) = 0;
  virtual Acad::ErrorStatus getOffsetCurves(const KRV_CQuilmarLinear* element, double distance,
                                            AcDbVoidPtrArray& offsetCurves) = 0;
  // Used by the concrete classes' class-id query.
  virtual Acad::ErrorStatus getClassID(CLSID* classId) = 0;
};

// The kinds the concrete line elements register.
class QUILMAR_EXPORT KRV_CQuilmarTrussARX : public KRV_CQuilmarLinearARX {
public:
  ~KRV_CQuilmarTrussARX() override;
};

class QUILMAR_EXPORT KRV_CQuilmarCableARX : public KRV_CQuilmarLinearARX {
public:
  ~KRV_CQuilmarCableARX() override;
};

class QUILMAR_EXPORT KRV_CBeamARX : public KRV_CQuilmarLinearARX {
public:
  ~KRV_CBeamARX() override;
};
