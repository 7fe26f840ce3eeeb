/*
 * Keeps two outlines in step: the one inherited from the base classes and a second polyline
 * derived from it by the offset. A change of the outline reaches calcRealBorder through the
 * borderChanged hook. The property setters are overridden because there is a second polyline to
 * look after, whose linetype is held apart.
 */
#pragma once
// The hole object: an opening in a slab with a signed offset, the real
// border it gives, and the layers it cuts.
#include "KRV_CAreaObject.h"
#include "KRV_CMDIDataManager.h"

class RORERARIDU_EXPORT KRV_CHoleObject : public KRV_CAreaObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CHoleObject);

  static const Adesk::Int32 ms_dUzurOvede;
  // Shared by all holes, as it is static.
  static KRV_CDocData<KRV_CRoreraRiduObjectCache> m_objCache;

  KRV_CHoleObject();
  KRV_CHoleObject(const AcDbPolyline& outline, double offset);

  void activeUpper(bool active) { m_activeUpper = active; }
  bool activeUpper() const { return m_activeUpper; }
  void activeLower(bool active) { m_activeLower = active; }
  bool activeLower() const { return m_activeLower; }
  void changeOffset(double offset);
  double offset() const { return m_offset; }
  // A reference to the member, not a copy: it shows later recalculations and ends with the hole.
  const AcDbPolyline& getOffsetPoly() const { return m_realBorder; }
  AcDbObjectId realBorderLinetypeId() const { return m_realBorderLinetypeId; }

  static std::vector<AcDbObjectId> getHoles(const CString& listName, AcDbDatabase* db = nullptr);
  static bool getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids, unsigned long& number,
                              AcDbDatabase* db = nullptr);

  Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId id, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* name, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents = true) override;
  // Not marked override, unlike the setters above, so the compiler does not check these two
  // against a base declaration.
  Acad::ErrorStatus setLayer(const ACHAR* name, Adesk::Boolean doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId id, Adesk::Boolean doSubents = true);
  void setPropertiesToSubobjects() override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  // The base turns split pieces and projections into objects through makeNewCurve, which forwards
  // here.
  KRV_CAreaObject* makeNewObj(const AcDbPolyline& outline) const override;
  // Not reached while a base constructor runs, since virtual calls do not yet lead to this class.
  void borderChanged() override { calcRealBorder(); }
  void calcRealBorder();
  AcDbPolyline* offsetCurve(double d) const;

private:
  void reapplyBorderLinetype();

  double m_offset = 0.0;
  bool m_activeUpper = true;
  bool m_activeLower = true;
  AcDbObjectId m_realBorderLinetypeId;
  // Derived from the outline and m_offset, so a change of either calls for a new calculation.
  AcDbPolyline m_realBorder;
};
