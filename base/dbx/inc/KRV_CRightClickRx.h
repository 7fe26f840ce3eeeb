#pragma once
// Protocol extension through which a companion application takes part in
// the context menu and in the operations of the object modules' entities.
// Entity classes ask for the extension attached to their class
// (x(KRV_CRightClickRx::desc())) and forward to it; this base answers every
// operation neutrally, so an extension may override only some of them.
#include "krvibase_export.h"

#include "acarray.h"
#include "db/dbdefs.h"
#include "db/dbid.h"
#include "filer/filerdefs.h"
#include "rx/rxobject.h"

class AcDbAuditInfo;
class AcDbEntity;
class AcDbExtents;
class AcDbFullSubentPath;
class AcDbIdMapping;
class AcDbObject;
class AcGeMatrix3d;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;
class AcGiWorldDraw;

class KRVIBASE_EXPORT KRV_CRightClickRx : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRightClickRx);

  KRV_CRightClickRx();
  ~KRV_CRightClickRx() override;

  virtual void infoEdit(AcDbEntity* entity) const;
  virtual void krviMach(const AcDbEntity* entity) const;
  virtual int infoEditEnabled(const AcDbEntity* entity) const;
  virtual int infoEditMultiEnabled(const AcDbEntity* entity, const AcArray<AcDbObjectId>& selection) const;
  virtual int krviMachEnabled(const AcDbEntity* entity) const;
  virtual int krviExplodeEnabled(const AcDbEntity* entity) const;
  virtual Acad::ErrorStatus audit(AcDbObject* object, AcDbAuditInfo* info);
  virtual Acad::ErrorStatus decomposeForSave(AcDbObject* object, AcDb::AcDbDwgVersion version,
                                             AcDbObject*& replaceObj, AcDbObjectId& replaceId, int& exchangeXData);
  virtual Acad::ErrorStatus deepClone(const AcDbObject* object, AcDbObject* owner, AcDbObject*& clone,
                                      AcDbIdMapping& idMap, int isPrimary);
  virtual Acad::ErrorStatus subErase(AcDbObject* object, int erasing);
  virtual void list(const AcDbEntity* entity);
  virtual void modified(const AcDbObject* object);
  virtual void erased(const AcDbObject* object, int erasing);
  virtual Acad::ErrorStatus explode(const AcDbEntity* entity, AcArray<void*>& entitySet);
  virtual Acad::ErrorStatus wblockClone(const AcDbObject* object, AcRxObject* owner, const AcDbObject* source,
                                        AcDbObject*& clone, AcDbIdMapping& idMap, int isPrimary);
  virtual void saveAs(AcDbEntity* entity, AcGiWorldDraw* worldDraw, AcDb::SaveType saveType);
  virtual Acad::ErrorStatus getGripPoints(const AcDbEntity* entity, AcArray<AcGePoint3d>& gripPoints,
                                          AcArray<int>& osnapModes, AcArray<int>& geomIds);
  virtual Acad::ErrorStatus getOsnapPoints(const AcDbEntity* entity, AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                           AcArray<int>& geomIds);
  virtual Acad::ErrorStatus getStretchPoints(const AcDbEntity* entity, AcArray<AcGePoint3d>& stretchPoints);
  virtual Acad::ErrorStatus getPlane(const AcDbEntity* entity, AcGePlane& plane, AcDb::Planarity& planarity);
  virtual Acad::ErrorStatus getSubentPathsAtGsMarker(const AcDbEntity* entity, unsigned long type, int gsMark,
                                                     const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                     int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                     int numInserts, AcDbObjectId* entAndInsertStack);
  virtual Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbEntity* entity, const AcDbFullSubentPath& subPath,
                                                     AcArray<int>& gsMarkers);
  virtual AcDbEntity* subentPtr(const AcDbEntity* entity, const AcDbFullSubentPath& id);
  virtual Acad::ErrorStatus moveGripPointsAt(AcDbEntity* entity, const AcArray<int>& indices,
                                             const AcGeVector3d& offset);
  virtual Acad::ErrorStatus moveStretchPointsAt(AcDbEntity* entity, const AcArray<int>& indices,
                                                const AcGeVector3d& offset);
  virtual Acad::ErrorStatus transformBy(AcDbEntity* entity, const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus getGeomExtents(AcDbEntity* entity, AcDbExtents& extents);
};
