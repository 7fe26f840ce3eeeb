#pragma once
// The test module of loads: KRV_TestLoadElement, a line entity carrying the
// element state that draws its plugins, and three loads on the three load
// bases: a free point load, an element line load and a generic area load.
#include "base.h"
#include "genericload.h"
#include "load_draw.h"

#include "db/dbentity.h"
#include "krvexport.h"
#include "rx/rxboiler.h"

class KRV_EXPORT KRV_TestLoadElement : public AcDbEntity, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_TestLoadElement);

  KRV_TestLoadElement() : ElementBase(static_cast<AcDbObject&>(*this)) {}

  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  AcGePoint3d m_start;
  AcGePoint3d m_end;
};

namespace krvtest {

class KRV_EXPORT TestPointLoad : public krv::elem::FreeLoadBase {
public:
  static const std::string& id();
  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> create();
  const std::string& pluginId() const override { return id(); }
  bool onUpdateVisualisationGeometry() override { return true; }
  const krv::elem::detail::LoadVisualizationData* vis() const { return m_vis.get(); }
  using FreeLoadBase::setFreeLoadType;

protected:
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return false;
  }
};

// A straight load from its first to its last vertex, linear between their values.
class KRV_EXPORT TestLineLoad : public krv::elem::ElementLoad {
public:
  TestLineLoad() { setDistribution(krv::elem::LD_LINE); }
  static const std::string& id();
  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> create();
  const std::string& pluginId() const override { return id(); }
  bool onUpdateVisualisationGeometry() override;
  const krv::elem::detail::LoadVisualizationData* vis() const { return m_vis.get(); }
  using GenericLoad::getElement;
  using GenericLoad::setElement;

protected:
  bool configureLoadInterpolation(const krv::System& system,
                                  krv::elem::detail::LoadVisualizationData& data) const override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  void onPostTransform(const AcGeMatrix3d& xform) override;
};

// A uniform load on the polygon through its vertices.
class KRV_EXPORT TestAreaLoad : public krv::elem::GenericLoad {
public:
  TestAreaLoad() { setDistribution(krv::elem::LD_AREA); }
  static const std::string& id();
  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> create();
  const std::string& pluginId() const override { return id(); }
  bool onUpdateVisualisationGeometry() override;
  const krv::elem::detail::LoadVisualizationData* vis() const { return m_vis.get(); }

protected:
  bool configureLoadInterpolation(const krv::System& system,
                                  krv::elem::detail::LoadVisualizationData& data) const override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  void onPostTransform(const AcGeMatrix3d& xform) override;
};

}  // namespace krvtest
