#pragma once
// krv::elem::legacy::KRV_Load: the drawing entity of the older load model.
// It draws nothing itself; its record holds the element record with the
// load data, the load's element and the visualisation curves of its load
// plugins. Grips, stretching and transforms edit its vertices.
#include "loadbase.h"
#include "zodazav_export.h"

#include "db/dbentity.h"
#include "rx/rxboiler.h"

class AcDbAuditInfo;

namespace krv {
namespace elem {
namespace legacy {

class KRV_Load;

// The audit of load entities, given by a companion application module.
class LoadPE {
public:
  virtual ~LoadPE() = default;
  virtual Acad::ErrorStatus audit(KRV_Load& load, AcDbAuditInfo* info) = 0;
};

class ZODAZAV_EXPORT KRV_Load : public AcDbEntity, public krv::elem::LoadBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_Load);

  static constexpr unsigned int kVersion = 3;
  static constexpr unsigned int kMagic = 0xaffe6325u;

  KRV_Load();
  ~KRV_Load() override;

  static LoadPE* getProtExt() { return ms_protExt; }
  static void setProtExt(LoadPE* pe) { ms_protExt = pe; }

  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
  // The record after the host's part; dwgInFields drops the plugins its
  // element part made when the rest fails or turns the load into a proxy.
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  // The free-load plugin's reaction to a geometry edit.
  void geometryEdited();
  static void moveVertex(AcDbEntity* entity, std::size_t index, const AcGeVector3d& offset);

  static LoadPE* ms_protExt;
};

}  // namespace legacy
}  // namespace elem
}  // namespace krv
