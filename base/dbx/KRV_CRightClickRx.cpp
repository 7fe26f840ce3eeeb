/*
 * Gives neutral answers to a set of calls about entities and objects: editing, cloning, saving,
 * grips, snaps and subentities. No method looks at its arguments or keeps state. The actions do
 * nothing, the enabling queries answer 0, and the status methods return eOk except explode and
 * getPlane, which return eNotApplicable. Output arguments therefore stay as the caller set them.
 */
#include "KRV_CRightClickRx.h"

#include "rx/rxboiler.h"

// The NO_CONS form registers the class without a constructor function, so the runtime cannot
// create an instance from the class descriptor.
ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CRightClickRx, AcRxObject)

KRV_CRightClickRx::KRV_CRightClickRx() = default;
KRV_CRightClickRx::~KRV_CRightClickRx() = default;

void KRV_CRightClickRx::infoEdit(AcDbEntity*) const {}
void KRV_CRightClickRx::krviMach(const AcDbEntity*) const {}
// The four queries answer 0 for any entity, null included, because the pointer is never used.
int KRV_CRightClickRx::infoEditEnabled(const AcDbEntity*) const { return 0; }
int KRV_CRightClickRx::infoEditMultiEnabled(const AcDbEntity*, const AcArray<AcDbObjectId>&) const { return 0; }
int KRV_CRightClickRx::krviMachEnabled(const AcDbEntity*) const { return 0; }
int KRV_CRightClickRx::krviExplodeEnabled(const AcDbEntity*) const { return 0; }
Acad::ErrorStatus KRV_CRightClickRx::audit(AcDbObject*, AcDbAuditInfo*) { return Acad::eOk; }
// The replacement object and its id are not set, so a caller has to initialise both before the
// call.
Acad::ErrorStatus KRV_CRightClickRx::decomposeForSave(AcDbObject*, AcDb::AcDbDwgVersion, AcDbObject*&, AcDbObjectId&,
                                                      int&)
{
  return Acad::eOk;
}
// eOk does not mean that a clone exists: the clone pointer keeps the value it had before the call.
Acad::ErrorStatus KRV_CRightClickRx::deepClone(const AcDbObject*, AcDbObject*, AcDbObject*&, AcDbIdMapping&, int)
{
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CRightClickRx::subErase(AcDbObject*, int) { return Acad::eOk; }
void KRV_CRightClickRx::list(const AcDbEntity*) {}
void KRV_CRightClickRx::modified(const AcDbObject*) {}
void KRV_CRightClickRx::erased(const AcDbObject*, int) {}
// The status differs from eOk so that the caller can tell an array left unfilled from a completed
// explode.
Acad::ErrorStatus KRV_CRightClickRx::explode(const AcDbEntity*, AcArray<void*>&) { return Acad::eNotApplicable; }
Acad::ErrorStatus KRV_CRightClickRx::wblockClone(const AcDbObject*, AcRxObject*, const AcDbObject*, AcDbObject*&,
                                                 AcDbIdMapping&, int)
{
  return Acad::eOk;
}
void KRV_CRightClickRx::saveAs(AcDbEntity*, AcGiWorldDraw*, AcDb::SaveType) {}
// Nothing is appended, so points already in the arrays remain there.
Acad::ErrorStatus KRV_CRightClickRx::getGripPoints(const AcDbEntity*, AcArray<AcGePoint3d>&, AcArray<int>&,
                                                   AcArray<int>&)
{
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CRightClickRx::getOsnapPoints(const AcDbEntity*, AcDb::OsnapMode, int, const AcGePoint3d&,
                                                    const AcGePoint3d&, const AcGeMatrix3d&, AcArray<AcGePoint3d>&,
                                                    AcArray<int>&)
{
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CRightClickRx::getStretchPoints(const AcDbEntity*, AcArray<AcGePoint3d>&) { return Acad::eOk; }
// Neither plane nor planarity is set, and the status tells the caller not to use them.
Acad::ErrorStatus KRV_CRightClickRx::getPlane(const AcDbEntity*, AcGePlane&, AcDb::Planarity&)
{
  return Acad::eNotApplicable;
}
// Count and path pointer are left alone; a caller that loops over the count must start it at zero.
Acad::ErrorStatus KRV_CRightClickRx::getSubentPathsAtGsMarker(const AcDbEntity*, unsigned long, int,
                                                              const AcGePoint3d&, const AcGeMatrix3d&, int&,
                                                              AcDbFullSubentPath*&, int, AcDbObjectId*)
{
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CRightClickRx::getGsMarkersAtSubentPath(const AcDbEntity*, const AcDbFullSubentPath&,
                                                              AcArray<int>&)
{
  return Acad::eOk;
}
AcDbEntity* KRV_CRightClickRx::subentPtr(const AcDbEntity*, const AcDbFullSubentPath&) { return nullptr; }
Acad::ErrorStatus KRV_CRightClickRx::moveGripPointsAt(AcDbEntity*, const AcArray<int>&, const AcGeVector3d&)
{
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CRightClickRx::moveStretchPointsAt(AcDbEntity*, const AcArray<int>&, const AcGeVector3d&)
{
  return Acad::eOk;
}
Acad::ErrorStatus KRV_CRightClickRx::transformBy(AcDbEntity*, const AcGeMatrix3d&) { return Acad::eOk; }
Acad::ErrorStatus KRV_CRightClickRx::getGeomExtents(AcDbEntity*, AcDbExtents&) { return Acad::eOk; }
