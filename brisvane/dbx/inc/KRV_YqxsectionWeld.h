/*
 * Joins a host curve entity with the module's element data. The geometry belongs to the
 * segmented-curve base, while the record, index, stages and vertex names are fields of this class,
 * reached through the accessors. The host calls the protected overrides for drawing, erasing and
 * highlighting, and the filer pair carries the object to and from a drawing. The companion pointer
 * and the class id are static, so one value serves all welds.
 */
#pragma once
// KRV_YqxsectionWeld: a straight weld of a steel cross section, one segment
// between its two vertices, carrying the weld's record of the
// cross-section program. It draws as a band of the weld's thickness and,
// per viewport, its title and direction arrow.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"
#include "win/guid.h"

#include <memory>
#include <vector>

class KRV_BRISVANE_EXPORT KRV_YqxsectionWeld : public krv::geom::KRV_SegmentedCurve, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxsectionWeld);

  KRV_YqxsectionWeld();
  KRV_YqxsectionWeld(krv::Blob& blob, const AcGePoint3d& start, const AcGePoint3d& end, double thickness,
                     const int& stageBirth, const int& stageDeath, const int& subElemIndex);
  ~KRV_YqxsectionWeld() override;

  // Bytes 12 to 15 of the record; an empty record leaves `title` as it is.
  void getSectionWeldTitle(CString& title) const;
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
  // Hands out the member itself, not a copy, so the reference must not outlive the weld.
  const std::vector<CString>& vertexNames() const { return m_vertexNames; }
  bool isHighlighted() const { return m_highlighted; }
  void check() const {}

  static KRV_YqxsectionWeld_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxsectionWeld_2ARX* protExt) { ms_pProtExt = protExt; }
  static void setClsid(const GUID* clsid);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;
  void onPostClone() override;
  void markAsCloned(AcDbDatabase* db) override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId,
                                   const Adesk::Boolean highlightAll) const override;

private:
  krv::Blob m_blob;
  Adesk::Int32 m_subElemIndex = 0;
  // Two empty names exist from construction on, one for each end, so indexes 0 and 1 are valid
  // before a name is set.
  std::vector<CString> m_vertexNames = std::vector<CString>(2);
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  // Mutable because subHighlight and subUnhighlight are const overrides and could not change the
  // flag otherwise.
  mutable bool m_highlighted = false;

  static KRV_YqxsectionWeld_2ARX* ms_pProtExt;
  // A unique_ptr can be empty, so having no class id is a state of its own, distinct from any GUID
  // value.
  static std::unique_ptr<GUID> s_clsid;
};
