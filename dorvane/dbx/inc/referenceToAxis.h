#pragma once
// krv::Plugin_ReferenceToAxis: a table of named references on an element,
// each an object id with a value, two texts, a matrix, an integer, a flag
// and free properties. Companion modules fill it; the module files it.
#include "krvidorvane_export.h"

#include "base.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"

#include <boost/any.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace krv {

class KRVIDORVANE_EXPORT Plugin_ReferenceToAxis : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x4B57AA23u;

  struct ReferenceData {
    AcDbObjectId objectId;
    double value = 0.0;
    std::string text;
    AcGeMatrix3d xform;
    int intValue = 0;
    std::string text2;
    bool flag = true;
    // Not filed.
    std::map<std::string, boost::any> properties;
  };
  using References = std::map<std::string, ReferenceData>;

  Plugin_ReferenceToAxis();
  ~Plugin_ReferenceToAxis() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  bool empty() const;
  boost::optional<ReferenceData> get(const std::string& key) const;
  const References& get() const;
  // Replaces an entry of that key in all its fields.
  void set(const std::string& key, const ReferenceData& data);

protected:
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override {}
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::ElementBase::IPlugin::onLoad;
  using krv::elem::ElementBase::IPlugin::onSave;

private:
  References m_references;
};

}  // namespace krv
