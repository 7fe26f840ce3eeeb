#pragma once
// KRV_YqxsectionNonEffective: a part of a cross section marked as not
// effective. A segmented curve from a first to a second point carrying the
// cross-section program's record (36 bytes: the name at bytes 12 to 15, the
// thickness at 32 to 35); with a thickness it draws the strip of that width
// along its line, with none the rectangle its two points span.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"

#include <memory>
#include <vector>

class KRV_BRISVANE_EXPORT KRV_YqxsectionNonEffective : public krv::geom::KRV_SegmentedCurve,
                                                       public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxsectionNonEffective);

  // The size of the record's structure.
  static constexpr std::size_t kRecordSize = 36;

  KRV_YqxsectionNonEffective();
  // `thicknessFlag`: the area without record is a strip 0.1 wide.
  KRV_YqxsectionNonEffective(krv::Blob& record, const AcGePoint3d& first, const AcGePoint3d& second,
                             const int& birth, const int& death, bool thicknessFlag);
  ~KRV_YqxsectionNonEffective() override;

  double getThickness();
  void getNonEffectiveTitle(CString& title) const;
  void getExternalNameOfVertexI(int i, CString& name) { name = m_vertexNames[static_cast<std::size_t>(i)]; }
  bool getVertexPositionByExternalName(const CString& name, AcGePoint3d& position);

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& record);
  Adesk::Int32 getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(const int& index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(const int& stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(const int& stage);
  bool getBThickness() const { return m_thicknessFlag; }
  void setBThickness(bool flag);
  // i must index an existing name.
  void setExternalNameOfVertexI(int i, CString& name) { m_vertexNames[static_cast<std::size_t>(i)] = name; }
  int getVertexIndexByExternalName(const CString& name) const;

  static KRV_YqxsectionNonEffective_2ARX* getProtExt() { return s_protExt; }
  static void setProtExt(KRV_YqxsectionNonEffective_2ARX* protExt) { s_protExt = protExt; }
  static void setClsid(const GUID* clsid);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;

  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

protected:
  void onPostClone() override;

private:
  void markAsCloned(AcDbDatabase* db) override;
  // Raises the size assertion for a record shorter than its structure.
  bool checkRecordSize() const;

  krv::Blob m_yqxBlob;
  Adesk::Int32 m_subElemIndex = 0;
  std::vector<CString> m_vertexNames;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  bool m_thicknessFlag = false;

  static KRV_YqxsectionNonEffective_2ARX* s_protExt;
  static std::unique_ptr<GUID> s_clsid;
};
