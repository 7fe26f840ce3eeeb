#pragma once
// krv::elem::FreePointLoad: the single load of a structural point, at its
// owner point or following the structural point it is bound to; a free load
// of a local type is drawn as a neutral symbol with its value.
#include "krvidorvane_export.h"

#include "genericload.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace elem {

class KRVIDORVANE_EXPORT FreePointLoad : public FreeLoadBase {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x81b5a9c1u;

  FreePointLoad();
  ~FreePointLoad() override;

  static boost::shared_ptr<ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  bool onUpdateVisualisationGeometry() override;

protected:
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  void onMoved() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using FreeLoadBase::onSave;
  // A point has no outline to sample.
  bool configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const override;

private:
  // Local directions without an element to refer to.
  bool drawnAsSymbol() const;
  void drawSymbol(krv::AcadViewportDraw& draw, krv::System& system);
};

}  // namespace elem
}  // namespace krv
