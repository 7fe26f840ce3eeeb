#pragma once
// krv::elem::FreeLineLoad: the line load along a segmented-curve entity of
// the structural-element module: uniform, linear between two values or one
// of ten predefined shapes scaled by one value; free along its owner or
// bound to a structural line whose part between its first and last vertex
// the owner copies.
#include "krvidorvane_export.h"

#include "genericload.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace geom {
class KRV_SegmentedCurve;
}
namespace elem {

// 0 uniform, 1 linear from vertex 0 to vertex 1, 2 a predefined curve.
enum LineLoadDistribution : int { LLD_UNIFORM = 0, LLD_LINEAR = 1, LLD_PREDEFINED = 2 };
// The predefined shapes 1 to 10 (see the value functions bound for each).
using LineLoadDistributionCurve = int;

class KRVIDORVANE_EXPORT FreeLineLoad : public FreeLoadBase {
public:
  static constexpr unsigned int kVersion = 2;
  static constexpr unsigned int kMagic = 0x8265a7c1u;

  FreeLineLoad();
  ~FreeLineLoad() override;

  static boost::shared_ptr<ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  LineLoadDistribution getLineLoadDistribution() const;
  void setLineLoadDistribution(LineLoadDistribution distribution);
  LineLoadDistributionCurve getPredefDistributionCurve() const;
  void setPredefDistributionCurve(LineLoadDistributionCurve curve);

  bool onUpdateVisualisationGeometry() override;
  void postprocessInterpolationData(detail::LoadVisualizationData& data) const override;

protected:
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const override;
  void onValuesChanged() override;
  void onElementChanged() override;
  void onLoadTypeChanged() override;

private:
  void updateVertexPoints(const krv::geom::KRV_SegmentedCurve& curve);
  void updateDrawBaseCurve();

  LineLoadDistribution m_distribution = LLD_UNIFORM;
  LineLoadDistributionCurve m_curve = 1;
};

}  // namespace elem
}  // namespace krv
