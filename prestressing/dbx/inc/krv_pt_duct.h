#pragma once
// krv::pt::Plugin_Duct: the element plugin "pt.duct.1" that marks its
// element as a prestressing duct. Its values live in the plugin's property
// tree; the axis it follows and the tendons that follow it are found in the
// drawing's associativity network.
#include "krv_prestressing_export.h"

#include "base.h"

#include "db/dbid.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>

namespace krv {
namespace assoc {
namespace arx {
class AccessNetwork;
}
}  // namespace assoc

namespace pt {

// Stored as int; the values are the applications'.
enum PrestressingElementType : int {};

constexpr unsigned int Plugin_Duct_kVersion = 7;
constexpr unsigned int Plugin_Duct_kMagic = 0xd7d6a5a4u;

class KRV_PRESTRESSING_EXPORT Plugin_Duct : public krv::elem::ElementBase::IPlugin {
public:
  Plugin_Duct();
  ~Plugin_Duct() override;

  const std::string& pluginId() const override;
  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();

  // "pt_type", 0 when absent.
  PrestressingElementType prestressingElementType() const;
  void setPrestressingElementType(PrestressingElementType type);
  // "axis_id" when present (null too), else the reading side of the duct's
  // "pt/erase_duct" action.
  AcDbObjectId axisId(krv::assoc::arx::AccessNetwork& network) const;
  // The tendons written by the duct's tendon-follows-duct actions.
  std::set<AcDbObjectId> findTendons(krv::assoc::arx::AccessNetwork& network) const;

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override;
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;
};

}  // namespace pt
}  // namespace krv
