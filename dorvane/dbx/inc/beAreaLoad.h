#pragma once
// krv::be::legacy::SEAreaLoad: makes an older load entity act as an area
// load on a structural area: a small record, display geometry along the
// area's outline, and arrow heads with a text in viewport drawing.
#include "krvidorvane_export.h"

#include "genericload.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace geom {
class KRV_SegmentedCurve;
}
namespace elem {
namespace legacy {
class KRV_Load;
}
}  // namespace elem

namespace be {
namespace legacy {

class KRVIDORVANE_EXPORT SEAreaLoad : public krv::elem::ElementLoad {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x81A7A7C1u;

  SEAreaLoad();
  ~SEAreaLoad() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // The owning load's vertices follow the area's outline: one per corner
  // and the first again, all with the first vertex's value.
  bool onUpdateVisualisationGeometry() override;

  // Arrow heads at the start of each segment of the outline (projected for
  // projected load types) pointing along the load direction d, reversed for
  // a negative value, and the load's text beside them.
  static bool drawAlongOutline(krv::AcadViewportDraw& draw, krv::System& system,
                               const krv::elem::legacy::KRV_Load& load,
                               const krv::geom::KRV_SegmentedCurve& outline, AcGeVector3d d);

protected:
  void onAttached() override {}
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override {}
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::ElementLoad::onLoad;
  using krv::elem::ElementLoad::onSave;
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return true;
  }
};

}  // namespace legacy
}  // namespace be
}  // namespace krv
