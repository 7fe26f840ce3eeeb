#pragma once
// krv::elem::Plugin_General: the general data of an element (name, number,
// BIM id, text attachment offset), and the BIM id helpers of krv::bimid.
#include "base.h"
#include "zodazav_export.h"

#include "krv_blob.h"
#include "win/guid.h"

#include "ge/gemat3d.h"
#include "ge/gevec3d.h"

#include <boost/optional.hpp>

#include <string>

namespace krv {

using GUID = ::GUID;

namespace elem {

class Plugin_General;

// Implemented by a companion application module.
class Plugin_General_PE {
public:
  virtual ~Plugin_General_PE() = default;
  virtual void setNumber(Plugin_General& plugin, unsigned int number) = 0;
  virtual void onPostClone(Plugin_General& plugin) = 0;
  virtual void onErase(Plugin_General& plugin, bool erasing) = 0;
};

class ZODAZAV_EXPORT Plugin_General : public ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 4;
  static constexpr unsigned int kMagic = 0xc67aafe7u;
  // The owner element's group number: an unsigned int property.
  static constexpr unsigned int kGroupProperty = 30003;

  Plugin_General();
  ~Plugin_General() override;

  static boost::shared_ptr<ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  const std::wstring& getName() const;
  void setName(const std::wstring& name);
  unsigned int getNumber() const;
  // Left to the protocol extension.
  void setNumber(unsigned int number);
  const std::string& getBIMID() const;
  void setBIMID(const std::string& id);
  void createBIMID();
  const AcGeVector3d& getTextAttachmentOffset() const;
  void setTextAttachmentOffset(const AcGeVector3d& offset);
  virtual boost::optional<AcGeMatrix3d> getCoordinateSystem() const;

  static Plugin_General_PE* getProtExt() { return s_protExt; }
  static void setProtExt(Plugin_General_PE* pe) { s_protExt = pe; }

protected:
  unsigned int lastLoadVersion() const { return m_lastLoadVersion; }

  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override {}
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override {}
  void onErase(bool erasing) override;
  void onPostClone() override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  // Reports a missing extension; true when there is one.
  static bool haveProtExt();

  unsigned int m_lastLoadVersion = kVersion;
  std::wstring m_name;
  unsigned int m_number = 0;
  std::string m_bimId;
  AcGeVector3d m_textAttachmentOffset;

  static Plugin_General_PE* s_protExt;
};

ZODAZAV_EXPORT void registerPluginGeneral();

}  // namespace elem

namespace bimid {

// A new BIM id text; empty when no UUID could be made.
ZODAZAV_EXPORT std::string generate();
// "guid:128:" and the UUID text, or "invalid:failed_to_convert".
ZODAZAV_EXPORT void assign(std::string& target, const krv::GUID& guid);
ZODAZAV_EXPORT std::string toString(const std::string& id);
// 999, then the text four characters to a word.
ZODAZAV_EXPORT krv::Blob toZTB(const std::string& id);
ZODAZAV_EXPORT std::string fromZTB(const krv::Blob& data);
ZODAZAV_EXPORT void fromZTB(const krv::Blob& data, std::string& target);

}  // namespace bimid
}  // namespace krv
