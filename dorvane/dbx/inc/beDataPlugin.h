#pragma once
// krv::be::BEDataPlugin_Base: the common base of the module's data plugins
// (point data, column head, beam, supports, interface element, old
// constraint data). It adds an enabled flag, filed in a small block in
// front of each derived plugin's own archive record.
#include "krvidorvane_export.h"

#include "base.h"

namespace krv {
namespace be {

class KRVIDORVANE_EXPORT BEDataPlugin_Base : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0x647af36au;

  ~BEDataPlugin_Base() override;

  bool isEnabled() const;
  void setEnabled(bool enabled);

protected:
  BEDataPlugin_Base();

  // The block: version 1, the flag, the marker. A derived plugin calls
  // these first and files its own fields after them.
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using krv::elem::ElementBase::IPlugin::onLoad;
  using krv::elem::ElementBase::IPlugin::onSave;

private:
  bool m_enabled = true;
};

}  // namespace be
}  // namespace krv
