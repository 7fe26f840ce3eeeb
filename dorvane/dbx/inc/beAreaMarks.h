#pragma once
// Two plugins without data that give a structural area a role:
// krv::be::BEPlugin_StructuralOpeningData marks it as an opening of the
// model, krv::be::BEPlugin_MakePlanar as an area to be made planar.
#include "krvidorvane_export.h"

#include "base.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace be {

class KRVIDORVANE_EXPORT BEPlugin_StructuralOpeningData : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xfb45aea2u;

  ~BEPlugin_StructuralOpeningData() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::ElementBase::IPlugin::onLoad;
  using krv::elem::ElementBase::IPlugin::onSave;
};

// Its record is the bare plugin frame.
class KRVIDORVANE_EXPORT BEPlugin_MakePlanar : public krv::elem::ElementBase::IPlugin {
public:
  ~BEPlugin_MakePlanar() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

protected:
  // Checks that its owner is a structural area; the offset stays as given.
  void onPreMoveGrips(AcGeVector3d& offset) override;
  void onPreTransform(AcGeMatrix3d&) override {}
};

}  // namespace be
}  // namespace krv
