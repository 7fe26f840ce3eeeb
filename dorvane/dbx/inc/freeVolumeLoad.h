#pragma once
// krv::elem::FreeVolumeLoad: the volume load that starts at a structural
// point: the load value of vertex 0 with an increment value and direction
// kept for the load's consumers, drawn as a cone in the increment direction.
#include "krvidorvane_export.h"

#include "genericload.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace elem {

struct FreeVolumeLoadData {
  // 0 the system's gravity, then +X, -X, +Y, -Y, +Z, -Z of the world.
  enum IncrementDirection : int {
    ID_GRAVITY = 0,
    ID_POS_X = 1,
    ID_NEG_X = 2,
    ID_POS_Y = 3,
    ID_NEG_Y = 4,
    ID_POS_Z = 5,
    ID_NEG_Z = 6
  };
  double incrementValue = 0.0;
  IncrementDirection incrementDirection = ID_GRAVITY;
};

class KRVIDORVANE_EXPORT FreeVolumeLoad : public FreeLoadBase {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x016dc7b2u;

  FreeVolumeLoad();
  ~FreeVolumeLoad() override;

  static boost::shared_ptr<ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  FreeVolumeLoadData::IncrementDirection getLoadIncrementDirection() const;
  void setLoadIncrementDirection(FreeVolumeLoadData::IncrementDirection direction);
  double getLoadIncrementValue() const;
  void setLoadIncrementValue(double value);
  // The unit vector of the direction; +Z, reported, for an unknown code.
  AcGeVector3d getIncrementDirectionVector(const krv::System& system) const;

  bool onUpdateVisualisationGeometry() override;

protected:
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  void onMoved() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const override;

private:
  AcGePoint3d getFirstPoint() const;
  // Ten database length units from the first point in the increment direction.
  AcGePoint3d getSecondPoint(const krv::System& system) const;

  FreeVolumeLoadData m_data;
};

}  // namespace elem
}  // namespace krv
