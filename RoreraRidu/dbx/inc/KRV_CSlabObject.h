#pragma once
// The slab object: a closed outline kept free of spikes, a signed concrete
// cover and the real border it gives, reinforcement directions, grades and
// named plugin objects that decide where the slab is shown and draw with it.
#include "KRV_CAreaObject.h"
#include "KRV_CSlabObjectPlugin.h"

#include "db/dbaudit.h"
#include "ge/gevec2d.h"

#include <map>
#include <memory>

class AcGiCommonDraw;

class RORERARIDU_EXPORT KRV_CSlabObject : public KRV_CAreaObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CSlabObject);

  static const Adesk::Int32 ms_dUzurOvede;

  KRV_CSlabObject() = default;
  KRV_CSlabObject(const AcDbPolyline& outline, double coverage, double slabWidth);

  void setPolyline(const AcDbPolyline& outline);
  void changeCoverage(double coverage);
  double coverage() const { return m_coverage; }
  const AcDbPolyline& getOffsetPoly() const { return m_realBorder; }
  void concreteGrade(const CString& grade);
  CString concreteGrade() const;
  void steelGrade(const CString& grade);
  CString steelGrade() const;
  void slabWidth(double width);
  double slabWidth() const;
  void reinfMainDir(const AcGeVector3d& dir);
  AcGeVector2d reinfMainDir() const;
  void reinfCrossDir(const AcGeVector3d& dir);
  AcGeVector2d reinfCrossDir() const;
  void reinfThirdDir(const AcGeVector3d& dir);
  AcGeVector2d reinfThirdDir() const;
  AcDbObjectId realBorderLinetypeId() const { return m_realBorderLinetypeId; }

  // Adds the plugin to the slab's drawing (the working drawing while the
  // slab has none), owned by the slab, under the name.
  void addPlugin(const CString& name, std::unique_ptr<KRV_CSlabObjectPlugin> plugin);
  AcDbObjectId getPlugin(const CString& name) const;
  const std::map<CString, AcDbObjectId>& plugins() const { return m_plugins; }

  Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId id, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* name, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLayer(const ACHAR* name, Adesk::Boolean doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId id, Adesk::Boolean doSubents = true);
  void setPropertiesToSubobjects() override;

  // Drawn per viewport: the world draw answers false.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  virtual void commonDraw(AcGiCommonDraw* draw);
  void saveAs(AcGiWorldDraw* wd, AcDb::SaveType type) override;
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Outline valid: at least two vertices, no spike, three vertices or an arc.
  bool checkPolyline(AcDbPolyline* outline) const;
  // Removes the vertices that turn back (spikes) until none is left, when
  // that leaves a valid outline, else leaves it as it is; a two-vertex
  // outline without an arc erases a slab that is in a drawing.
  void fixPolyline(AcDbPolyline* outline);

protected:
  KRV_CSlabObject(const AcDbPolyline& outline, const KRV_CSlabObject& model);
  KRV_CAreaObject* makeNewObj(const AcDbPolyline& outline) const override;
  void borderChanged() override { calcRealBorder(); }
  void calcRealBorder();
  AcDbPolyline* offsetCurve(double d) const;

private:
  void lookUpLinetype();
  void reapplyBorderLinetype();
  bool showObject(AcGiCommonDraw* draw) const;
  AcGeVector2d transformToPlane(const AcGeVector3d& v) const;

  double m_coverage = -1.0;
  AcDbObjectId m_realBorderLinetypeId;
  AcDbPolyline m_realBorder;
  double m_slabWidth = -1.0;
  AcGeVector2d m_reinfMainDir{0.0, 0.0};
  AcGeVector2d m_reinfCrossDir{0.0, 0.0};
  AcGeVector2d m_reinfThirdDir{0.0, 0.0};
  CString m_concreteGrade;
  CString m_steelGrade;
  std::map<CString, AcDbObjectId> m_plugins;
};
