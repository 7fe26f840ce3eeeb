#pragma once
// KRV_YqxsectionPanel: a thin-walled plate of a cross section, a straight
// piece of wall from a start to an end point. Its record is the plate
// record of the cross-section program (the number at byte 4, the flag word
// at 8, the title at 12 to 15, the thickness at 32); it draws the rectangle
// of that thickness around its axis, its label and a direction arrow.
// Inserted steel sections draw temporary panels of their plates.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"

#include <memory>
#include <vector>

class KRV_BRISVANE_EXPORT KRV_YqxsectionPanel : public krv::geom::KRV_SegmentedCurve, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxsectionPanel);

  // The thickness of a panel without record.
  static constexpr double kDefaultThickness = 0.005;

  KRV_YqxsectionPanel();
  // The thickness argument is not kept: the drawn thickness is the record's.
  KRV_YqxsectionPanel(const krv::Blob& record, const AcGePoint3d& start, const AcGePoint3d& end, double thickness);
  KRV_YqxsectionPanel(const krv::Blob& record, const AcGePoint3d& start, const AcGePoint3d& end, double thickness,
                      const int& birth, const int& death);
  KRV_YqxsectionPanel(const AcGePoint3d& start, const AcGePoint3d& end, double thickness);
  // The segments of a curve of the drawing.
  explicit KRV_YqxsectionPanel(AcDbObjectId curveId);
  ~KRV_YqxsectionPanel() override;

  krv::Blob getBlob() const;
  void setBlob(const krv::Blob& record);
  Adesk::Int32 getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(const int& index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(int stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(int stage);
  void getVariableThickness(CString& text) const;
  void setVariableThickness(const CString& text);
  // Bytes 12 to 15 of the record; nothing for a record without them.
  void getSectionPanelTitle(CString& title) const;
  void getExternalNameOfVertexI(int i, CString& name) const { name = m_vertexNames[static_cast<std::size_t>(i)]; }
  // i must index an existing name.
  void setExternalNameOfVertexI(int i, CString& name) { m_vertexNames[static_cast<std::size_t>(i)] = name; }
  int getVertexIndexByExternalName(const CString& name) const;
  bool getVertexPositionByExternalName(const CString& name, AcGePoint3d& position) const;

  static KRV_YqxsectionPanel_2ARX* getProtExt() { return s_protExt; }
  static void setProtExt(KRV_YqxsectionPanel_2ARX* protExt) { s_protExt = protExt; }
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
  void onReversed() override;
  void onPostClone() override;

private:
  void markAsCloned(AcDbDatabase* db) override;

  krv::Blob m_record;
  Adesk::Int32 m_subElemIndex = 0;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  std::vector<CString> m_vertexNames;
  CString m_variableThickness;
  mutable bool m_highlighted = false;

  static KRV_YqxsectionPanel_2ARX* s_protExt;
  static std::unique_ptr<GUID> s_clsid;
};
