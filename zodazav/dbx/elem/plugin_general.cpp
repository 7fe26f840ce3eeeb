// The general plugin: its archive record (version 4), its key/value entries,
// the hooks left to a companion module, and the BIM id helpers.
#include "plugin_general.h"

#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "ztbwords.h"

#include "SmartAssert.h"
#include "win/rpc.h"
#include "krv_versionrule.h"

#include <cstdint>
#include <cstring>
#include <vector>
#include <boost/make_shared.hpp>

namespace krv {

namespace {
// Stores an element's name, number, BIM id and text offset, and files them in a binary archive or
// in key/value form. Numbering, cloning and erasing are passed to one extension object shared by
// all plugins through s_protExt, which has to be set before those calls have any effect. Loading
// an archive brings the older BIM id formats to the present text form with the bimid helpers,
// which also make new ids and pack the text into words.
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\base";

#define KRV_GENERAL_ASSERT(expression) KRV_REPORT_AT(expression, kFile, __LINE__)
}  // namespace

namespace elem {

// Null until setProtExt is called. The plugin never deletes the object, so whoever sets it must
// keep it alive or set null again.
Plugin_General_PE* Plugin_General::s_protExt = nullptr;

Plugin_General::Plugin_General() = default;
Plugin_General::~Plugin_General() = default;

boost::shared_ptr<ElementBase::IPlugin> Plugin_General::createPlugin()
{
  return boost::make_shared<Plugin_General>();
}

const std::string& Plugin_General::static_pluginId()
{
  static const std::string id("krv.base.general");
  return id;
}

const std::string& Plugin_General::pluginId() const { return static_pluginId(); }

const std::wstring& Plugin_General::getName() const
{
  assertReadEnabled();
  return m_name;
}

void Plugin_General::setName(const std::wstring& name)
{
  assertWriteEnabled();
  m_name = name;
}

unsigned int Plugin_General::getNumber() const
{
  assertReadEnabled();
  return m_number;
}

// Callers do nothing when this returns false, so without an extension a number change, a clone or
// an erase is reported and otherwise ignored.
bool Plugin_General::haveProtExt()
{
  if (!s_protExt)
    KRV_GENERAL_ASSERT("getProtExt()").debug("This functionality is only available when the ARX is loaded!");
  return s_protExt != nullptr;
}

// Stores nothing itself: m_number is left to the extension, and there is no write check here.
void Plugin_General::setNumber(unsigned int number)
{
  if (haveProtExt())
    s_protExt->setNumber(*this, number);
}

void Plugin_General::onPostClone()
{
  if (haveProtExt())
    s_protExt->onPostClone(*this);
}

void Plugin_General::onErase(bool erasing)
{
  if (haveProtExt())
    s_protExt->onErase(*this, erasing);
}

const std::string& Plugin_General::getBIMID() const
{
  assertReadEnabled();
  return m_bimId;
}

void Plugin_General::setBIMID(const std::string& id)
{
  assertWriteEnabled();
  m_bimId = id;
}

// The old id is dropped first and is not restored, so the id is empty when generate cannot make a
// UUID.
void Plugin_General::createBIMID()
{
  assertWriteEnabled();
  m_bimId.clear();
  m_bimId = krv::bimid::generate();
}

const AcGeVector3d& Plugin_General::getTextAttachmentOffset() const
{
  assertReadEnabled();
  return m_textAttachmentOffset;
}

void Plugin_General::setTextAttachmentOffset(const AcGeVector3d& offset)
{
  assertWriteEnabled();
  m_textAttachmentOffset = offset;
}

boost::optional<AcGeMatrix3d> Plugin_General::getCoordinateSystem() const { return boost::none; }

// onLoad reads the fields in this same order, so a change of order or type needs a higher kVersion
// and a branch for the older records.
bool Plugin_General::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & m_name & m_number & m_bimId & m_textAttachmentOffset.x & m_textAttachmentOffset.y &
      m_textAttachmentOffset.z & kMagic;
  return true;
}

bool Plugin_General::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  // Set before the version check, so it also holds the version of a record that is then refused.
  m_lastLoadVersion = version;
  if (krv::isNewerVersion(version, kVersion)) {
    const unsigned int current = kVersion;
    KRV_GENERAL_ASSERT("version <= kVersion").printValue(version, "version").printValue(current, "kVersion");
  }
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"ZODaZAV.ARX");
  // A newer record is refused before any of its fields is read, which leaves name, number, id and
  // offset as they were.
  if (krv::isNewerVersion(version, kVersion))
    return false;
  unsigned int number = 0;
  ar & m_name & number;
  m_bimId.clear();
  // Up to version 2 the id is filed as the raw bytes of a GUID and is turned into text here.
  if (version <= 2) {
    krv::GUID guid;
    std::memset(&guid, 0, sizeof guid);
    krv::serialization::VoidPtrData block{&guid, sizeof guid};
    ar & block;
    krv::bimid::assign(m_bimId, guid);
  } else if (version == 3) {
    krv::Blob oldid;
    ar & oldid;
    // Version 3 files the GUID as a block with a length. 16 bytes are converted and 0 bytes leave
    // the id empty; any other length, such as 12, is reported and gets a newly made id.
    if (oldid.len == sizeof(krv::GUID)) {
      krv::GUID guid;
      std::memcpy(&guid, oldid.data, sizeof guid);
      krv::bimid::assign(m_bimId, guid);
    } else if (oldid.len != 0) {
      KRV_GENERAL_ASSERT("oldid.size() == sizeof(GUID)")
          .debug("Cannot not convert from previous GUID format - creating new GUID.");
      createBIMID();
    }
  } else {
    ar & m_bimId;
  }
  ar & m_textAttachmentOffset.x & m_textAttachmentOffset.y & m_textAttachmentOffset.z;
  // The number waits in a local until the offset has been read. The magic check comes later, so a
  // false result still leaves the loaded values in place.
  m_number = number;
  unsigned int magic = 0;
  ar & magic;
  if (magic == kMagic)
    return true;
  const unsigned int expected = kMagic;
  KRV_GENERAL_ASSERT("magic == kMagic").printValue(magic, "magic").printValue(expected, "kMagic").debug("filing error");
  return false;
}

// This form holds only group, number and name; the BIM id and the text offset are not written, and
// the matching onLoad leaves them alone. The group belongs to the owner's properties, which is why
// an owner is required.
bool Plugin_General::onSave(krv::KeyValueStorage& kv) const
{
  if (!owner()) {
    KRV_GENERAL_ASSERT("owner()");
    return false;
  }
  const boost::optional<unsigned int> group =
      owner()->getProperties().getValueNotThrow<unsigned int>(kGroupProperty);
  if (group)
    kv.put("general/group", static_cast<int>(*group));
  kv.put("general/number", static_cast<int>(m_number));
  kv.put("general/name", m_name);
  return true;
}

bool Plugin_General::onLoad(const krv::KeyValueStorage& kv)
{
  if (!owner()) {
    KRV_GENERAL_ASSERT("owner()");
    return false;
  }
  // A missing group reads as -1 and is stored in the unsigned property as 4294967295; a later save
  // writes that as -1 again.
  const int group = kv.getValue<int>("general/group", -1);
  owner()->setProperties().setValue<unsigned int>(kGroupProperty, static_cast<unsigned int>(group));
  m_number = static_cast<unsigned int>(kv.getValue<int>("general/number", 0));
  m_name = kv.getValue<std::wstring>("general/name", std::wstring());
  return true;
}

void registerPluginGeneral()
{
  ElementPluginRegistry::registerCreator(Plugin_General::static_pluginId(), &Plugin_General::createPlugin);
}

namespace {
const bool generalRegistered = (registerPluginGeneral(), true);
}

}  // namespace elem

namespace bimid {

std::string generate()
{
  UUID uuid;
  std::memset(&uuid, 0, sizeof uuid);
  UuidCreateSequential(&uuid);
  RPC_STATUS status = RPC_S_OK;
  // The UUID was zeroed beforehand, so one that is still nil means none was made. This test
  // decides the outcome, not the status of the call that creates it.
  if (UuidIsNil(&uuid, &status))
    return std::string();
  std::string text;
  assign(text, uuid);
  return text;
}

void assign(std::string& target, const krv::GUID& guid)
{
  RPC_CSTR text = nullptr;
  if (UuidToStringA(&guid, &text) == RPC_S_OK && text) {
    target = std::string("guid:128:") + reinterpret_cast<const char*>(text);
    // The RPC runtime allocated the text, so it has to be released with its own function once it
    // has been copied.
    RpcStringFreeA(&text);
  } else {
    target = "invalid:failed_to_convert";
  }
}

std::string toString(const std::string& id) { return id; }

krv::Blob toZTB(const std::string& id)
{
  // Rounds up to whole words. An id of 45 characters, the 9 of the prefix and 36 of the UUID,
  // takes (45 + 3) / 4 = 12 words and a block of 4 + 48 = 52 bytes. An empty id gives just the 4
  // leading bytes.
  const int words = static_cast<int>((id.size() + 3) / 4);
  krv::Blob data;
  data.allocate(4 + 4 * static_cast<std::size_t>(words));
  const std::int32_t identifier = 999;
  std::memcpy(data.data, &identifier, 4);
  if (words) {
    std::vector<std::int32_t> packed(static_cast<std::size_t>(words));
    krv::ztb::textToWords(packed.data(), words, id.c_str());
    std::memcpy(data.data + 4, packed.data(), 4 * static_cast<std::size_t>(words));
  }
  return data;
}

void fromZTB(const krv::Blob& data, std::string& target)
{
  target.clear();
  if (data.len <= sizeof(int)) {
    const std::size_t size = data.len;
    KRV_GENERAL_ASSERT("data.size() > sizeof(int)").printValue(size, "data.size()");
  }
  // Must come before the subtraction below, which would wrap around for fewer than 4 bytes. A
  // block of exactly 4 bytes passes but has no words, so the target stays empty.
  if (data.len < sizeof(int))
    return;
  const std::int32_t sizeWithoutId = static_cast<std::int32_t>(data.len - 4);
  if (sizeWithoutId <= 0)
    KRV_GENERAL_ASSERT("sizeWithoutId > 0").debug("GUID record without data");
  // Bytes beyond the last whole word are ignored: a block of 10 bytes has 6 after the leading
  // number, which makes 1 word.
  const int words = sizeWithoutId / 4;
  if (words <= 0)
    return;
  std::vector<std::int32_t> packed(static_cast<std::size_t>(words));
  std::memcpy(packed.data(), data.data + 4, 4 * static_cast<std::size_t>(words));
  // The extra zero byte ends the text even when the words are full; 12 words need 49 characters.
  // The assignment to target stops at the first zero.
  std::vector<char> text(4 * static_cast<std::size_t>(words) + 1, '\0');
  krv::ztb::wordsToText(packed.data(), words, text.data());
  target = text.data();
}

std::string fromZTB(const krv::Blob& data)
{
  std::string text;
  fromZTB(data, text);
  return text;
}

}  // namespace bimid
}  // namespace krv
