#pragma once
// KRV_YqxlineReinforcement: reinforcement laid along a straight line of a
// cross section. A segmented curve from the first to the second point that
// carries the cross-section program's record (a 72-byte structure whose
// bytes 12 to 15 name it), the sub-element index, the construction stages,
// the external names of its two end vertices, the generated flag and the
// section polygon it belongs to. It draws its line, and per viewport its
// title and a direction arrow at the middle.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"

#include <memory>
#include <vector>

class KRV_BRISVANE_EXPORT KRV_YqxlineReinforcement : public krv::geom::KRV_SegmentedCurve,
                                                     public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxlineReinforcement);

  // The marker of records that carry a version and the section polygon.
  static constexpr Adesk::Int32 kVersionedMarker = 123456788;

  KRV_YqxlineReinforcement();
  KRV_YqxlineReinforcement(krv::Blob& record, const AcGePoint3d& first, const AcGePoint3d& second, const int& birth,
                           const int& death, Adesk::Int32 subElemIndex);
  KRV_YqxlineReinforcement(const AcGePoint3d& first, const AcGePoint3d& second, Adesk::Int32 subElemIndex);
  // The segments of a curve of the drawing.
  KRV_YqxlineReinforcement(AcDbObjectId curveId, Adesk::Int32 subElemIndex);
  ~KRV_YqxlineReinforcement() override;

  void getLineReinforcementTitle(CString& title) const;
  bool getVertexPositionByExternalName(const CString& name, AcGePoint3d& position);

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& record);
  Adesk::Int32 getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(const int& index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(const int& stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(const int& stage);
  AcDbObjectId getIdSectionPolygon() const;
  void setIdSectionPolygon(AcDbObjectId id);
  bool getIsItGeneratedReinforcement() const;
  void setIsItGeneratedReinforcement(bool generated);
  // i must index an existing name.
  void setExternalNameOfVertexI(int i, CString& name) { m_vertexNames[static_cast<std::size_t>(i)] = name; }
  int getVertexIndexByExternalName(const CString& name) const;

  static KRV_YqxlineReinforcement_2ARX* getProtExt() { return s_protExt; }
  static void setProtExt(KRV_YqxlineReinforcement_2ARX* protExt) { s_protExt = protExt; }
  // Keeps a copy of the class id; null discards it.
  static void setClsid(const GUID* clsid);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const override;

  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

protected:
  void onPostClone() override;

private:
  void markAsCloned(AcDbDatabase* db) override;

  krv::Blob m_record;
  Adesk::Int32 m_subElemIndex = 0;
  std::vector<CString> m_vertexNames;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  bool m_generated = false;
  AcDbObjectId m_sectionPolygon;
  mutable bool m_highlighted = false;

  static KRV_YqxlineReinforcement_2ARX* s_protExt;
  static std::unique_ptr<GUID> s_clsid;
};
