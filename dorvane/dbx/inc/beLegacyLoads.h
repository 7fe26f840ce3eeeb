#pragma once
// The loads of the older load model on structural elements: the point load
// shown on a structural point and the line load along a stretch of a
// structural line. Both read and write a version and an end marker after
// the element-load part.
#include "krvidorvane_export.h"

#include "genericload.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace be {
namespace legacy {

// Attached to a load entity of the older model (its element part a
// krv::elem::LoadBase with one vertex): keeps the vertex on the loaded
// point and draws the arrow with its text there.
class KRVIDORVANE_EXPORT SEPointLoad : public krv::elem::ElementLoad {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x81a7a7c1u;

  SEPointLoad();
  ~SEPointLoad() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // The owner's vertex moves to the loaded point's position; false when the
  // load's element is no structural point.
  bool onUpdateVisualisationGeometry() override;

protected:
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::GenericLoad::onLoad;
  using krv::elem::GenericLoad::onSave;
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return true;
  }
};

// A line load between two vertices given by their positions along the
// structural line; drawn as the two end arrows with their texts.
class KRVIDORVANE_EXPORT SELineLoad : public krv::elem::ElementLoad {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x81a7a7c1u;

  SELineLoad();
  ~SELineLoad() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Places the vertices on the line and takes the loaded stretch as the
  // visualisation curve; false when the element is no structural line.
  bool onUpdateVisualisationGeometry() override;

protected:
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override {}
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override;
  void onAppendElementInfo(krv::ElementInfoContext& ctx) const override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::GenericLoad::onLoad;
  using krv::elem::GenericLoad::onSave;
  bool configureLoadInterpolation(const krv::System&, krv::elem::detail::LoadVisualizationData&) const override
  {
    return true;
  }
};

// The trailer both write after the element-load part: version 1 and the
// marker. A newer version or a wrong marker is refused after the report,
// which names the caller's source and line.
KRVIDORVANE_EXPORT void writeLegacyLoadTrailer(krv::serialization::IOutArchive& ar);
KRVIDORVANE_EXPORT bool readLegacyLoadTrailer(krv::serialization::IInArchive& ar, const char* file, int line);

}  // namespace legacy
}  // namespace be
}  // namespace krv
