#pragma once
// krv::be::BEPlugin_General: the general data of a structural line, point or
// area (name, number, BIM id, text attachment offset), with the element's
// label and its coordinate system taken from the element's geometry.
#include "krvidorvane_export.h"
#include "plugin_general.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace be {

// Implemented and registered by the companion application; nothing in this
// module calls through it.
class KRVIDORVANE_EXPORT BEPlugin_General_PE {
public:
  virtual ~BEPlugin_General_PE();
};

class KRVIDORVANE_EXPORT BEPlugin_General : public krv::elem::Plugin_General {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xc67aafe7u;

  BEPlugin_General();
  ~BEPlugin_General() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Set by the companion application, never deleted here.
  static BEPlugin_General_PE* getProtExt() { return s_protExt; }
  static void setProtExt(BEPlugin_General_PE* pe) { s_protExt = pe; }

  // A point's or area's local transform; for a line its start point with
  // the tangent at half its length, its normal, and normal x tangent.
  boost::optional<AcGeMatrix3d> getCoordinateSystem() const override;

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override {}
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  void onViewportDraw(krv::AcadViewportDraw&, krv::System&) override {}
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  // The name, then " (number)" when the number is not 0.
  std::wstring _createText() const;

  static BEPlugin_General_PE* s_protExt;
};

}  // namespace be
}  // namespace krv
