#pragma once
// KRV_YqxshearCut: a cut line through a cross section along which the
// cross-section program evaluates shear: one line or the curves of a
// drawing curve, carrying the cut's record of the cross-section program.
// A calculated cut cannot be copied, transformed or moved by grips. It
// draws its segments and, per viewport, its title and direction arrow.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"
#include "win/guid.h"

#include <memory>
#include <vector>

class KRV_BRISVANE_EXPORT KRV_YqxshearCut : public krv::geom::KRV_SegmentedCurve, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxshearCut);

  KRV_YqxshearCut();
  KRV_YqxshearCut(krv::Blob& blob, const AcGePoint3d& start, const AcGePoint3d& end, const int& stageBirth,
                  const int& stageDeath, long subElemIndex);
  KRV_YqxshearCut(const AcGePoint3d& start, const AcGePoint3d& end, long subElemIndex);
  // The segments of a drawing curve; none for an object that is no curve.
  KRV_YqxshearCut(AcDbObjectId curveId, long subElemIndex);
  ~KRV_YqxshearCut() override;

  // Bytes 12 to 15 of the record; an empty record leaves `title` as it is.
  void getShearCutTitle(CString& title) const;
  int getVertexIndexByExternalName(const CString& name) const;
  bool getVertexPositionByExternalName(const CString& name, AcGePoint3d& point) const;

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& blob);
  int getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(int index);
  long getConstructionStageBirth() const;
  long getConstructionStageDeath() const;
  void setConstructionStageBirth(const int& stage);
  void setConstructionStageDeath(const int& stage);
  CString getExternalNameOfVertexI(int i) const;
  void setExternalNameOfVertexI(int i, CString& name);
  const std::vector<CString>& vertexNames() const { return m_vertexNames; }
  bool isHighlighted() const { return m_highlighted; }
  bool getCalculated() const;
  void setCalculated(bool calculated);
  void check() const {}

  static KRV_YqxshearCut_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxshearCut_2ARX* protExt) { ms_pProtExt = protExt; }
  static void setClsid(const GUID* clsid);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;
  void onPostClone() override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using KRV_SegmentedCurve::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId,
                                   const Adesk::Boolean highlightAll) const override;

private:
  krv::Blob m_blob;
  Adesk::Int32 m_subElemIndex = 0;
  std::vector<CString> m_vertexNames = std::vector<CString>(2);
  bool m_calculated = false;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  mutable bool m_highlighted = false;

  static KRV_YqxshearCut_2ARX* ms_pProtExt;
  static std::unique_ptr<GUID> s_clsid;
};
