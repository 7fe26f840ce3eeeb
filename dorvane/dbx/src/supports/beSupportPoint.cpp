// The support-point plugin: fixities and spring connections, the record of
// every version with the older spring records converted, and the key/value
// form.
#include "beSupportPoint.h"
#include "base/assertSources.h"

#include "plugins/recordCount.h"

#include "areaplugins/pluginRecordChecks.h"
#include "supports/supportList.h"

#include "keyvalue_storage.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"
#include "krv_versionrule.h"

#include <boost/make_shared.hpp>

#include <string>
#include <utility>

namespace {
// Keeps a point's support bits and its list of spring connections, and stores them in a versioned
// binary record and a key/value form. onLoad picks one of two readers by record version: versions
// 4 to 9 hold older springs, which loadLegacySprings converts one by one into connections, while
// the others hold connections that load themselves. Both readers check the count against the
// record before the list grows, and both end at the same closing marker. Accessors assert read or
// write access first.
constexpr const char* kSource = krv::be::source::kSupportPoint;
}  // namespace

namespace krv {
namespace be {

namespace {

// The id is a function-local static, so it exists by the time this initialiser asks for it.
const krv::elem::PluginCreatorRegistration s_registration(BEPlugin_SupportPoint::static_pluginId(),
                                                          &BEPlugin_SupportPoint::createPlugin);

// The fewest bytes a spring takes in a record: a connection of version 1
// or an older spring record with its version and marker.
constexpr std::uint64_t kConnectionBytes = 52;
// Eleven fields of 4 bytes: iri and the ten values after it. The object id of versions 6 and 7 is
// left out, as this is only a lower bound. With 100 bytes left, 2 springs pass and 3 are refused.
constexpr std::uint64_t kLegacySpringBytes = 44;
constexpr std::uint64_t kSpringRecordBytes = 52;

// Returns false so that a loader can report and fail in one statement.
bool reportCount(unsigned int count)
{
  KRV_REPORT_AT("count fits the record", kSource, __LINE__)
      .printValue(count, std::string("count"))
      .debug("filing error");
  return false;
}

}  // namespace

BEPlugin_SupportPoint::BEPlugin_SupportPoint() = default;
BEPlugin_SupportPoint::~BEPlugin_SupportPoint() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_SupportPoint::createPlugin()
{
  return boost::make_shared<BEPlugin_SupportPoint>();
}

const std::string& BEPlugin_SupportPoint::static_pluginId()
{
  static const std::string id = "krv.se.point.support";
  return id;
}

const std::string& BEPlugin_SupportPoint::pluginId() const { return static_pluginId(); }

unsigned int BEPlugin_SupportPoint::getSupports() const
{
  assertReadEnabled();
  return m_supports;
}

void BEPlugin_SupportPoint::setSupports(unsigned int supports)
{
  assertWriteEnabled();
  m_supports = supports;
}

std::size_t BEPlugin_SupportPoint::size() const
{
  assertReadEnabled();
  return m_springs.size();
}

void BEPlugin_SupportPoint::checkIndex(std::size_t idx) const
{
  checkListIndex(idx, m_springs.size(), "idx < m_springs.size()", "m_springs.size()", kSource, __LINE__);
}

// The reference points into the list and must not be held across removeAt or clear.
const SPT::SpringConnection& BEPlugin_SupportPoint::at(std::size_t idx) const
{
  assertReadEnabled();
  checkIndex(idx);
  return m_springs.at(idx);
}

void BEPlugin_SupportPoint::setAt(std::size_t idx, const SPT::SpringConnection& connection)
{
  assertWriteEnabled();
  checkIndex(idx);
  m_springs.at(idx) = connection;
}

void BEPlugin_SupportPoint::add(const SPT::SpringConnection& connection)
{
  assertWriteEnabled();
  m_springs.push_back(connection);
}

void BEPlugin_SupportPoint::removeAt(std::size_t idx)
{
  assertWriteEnabled();
  checkIndex(idx);
  removeSwapped(m_springs, idx);
}

void BEPlugin_SupportPoint::clear()
{
  assertWriteEnabled();
  m_springs.clear();
}

bool BEPlugin_SupportPoint::onSave(krv::serialization::IOutArchive& ar) const
{
  BEDataPlugin_Base::onSave(ar);
  // onLoad reads in this same order. Each connection writes its own fields, so its layout is kept
  // in SpringConnection.
  ar & kVersion & m_supports & static_cast<unsigned int>(m_springs.size());
  for (const SPT::SpringConnection& connection : m_springs) connection.save(ar);
  ar & kMagic;
  return true;
}

bool BEPlugin_SupportPoint::loadLegacySprings(krv::serialization::IInArchive& ar, unsigned int version)
{
  // Up to version 8 a flag stands before the count. It is no longer used but must be read, or the
  // count would be taken from the wrong bytes.
  if (version <= 8) {
    bool dropped = false;
    ar & dropped;
  }
  unsigned int count = 0;
  ar & count;
  if (!countFitsRecord(ar, count, version >= 8 ? kSpringRecordBytes : kLegacySpringBytes))
    return reportCount(count);
  for (unsigned int i = 0; i < count; ++i) {
    SPT::Spring spring;
    // From version 8 a spring is a record that SPT::load reads whole; before that its fields lie
    // loose in the archive.
    if (version >= 8) {
      SPT::load(ar, spring);
    } else {
      ar & spring.iri;
      // Version 4 numbers iri one lower, so 0 becomes 1 and 2 becomes 3. Negative values are left
      // as they are.
      if (version == 4 && spring.iri >= 0)
        ++spring.iri;
      ar & spring.cp & spring.cq & spring.cm & spring.pre & spring.gap & spring.riss & spring.flie & spring.mue &
          spring.coh & spring.dil;
      // Before version 7 these two values were stored in another form and are converted once,
      // here. Doing so for later versions would convert them twice.
      if (version < 7) {
        spring.riss = static_cast<float>(SPT::rissflie_fromUItoZTB(spring.riss));
        spring.flie = static_cast<float>(SPT::rissflie_fromUItoZTB(spring.flie));
      }
      if (version >= 6) {
        // Read through a local soft pointer id, the type the archive holds, and then assigned to
        // the spring.
        AcDbSoftPointerId id;
        ar & id;
        spring.objectId = id;
      }
      // Runs after the version 4 shift, so it sees the same numbering for all loose-field
      // versions.
      spring.fixIRI();
    }
    m_springs.emplace_back();
    m_springs.back().setFromSPTSpring(spring);
  }
  return true;
}

bool BEPlugin_SupportPoint::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  BEDataPlugin_Base::onLoad(ar, version);
  unsigned int recordVersion = 0;
  ar & recordVersion;
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  // A newer record is refused before the supports or springs are touched, so only the base class
  // data has been loaded.
  if (krv::isNewerVersion(recordVersion, kVersion))
    return false;
  ar & m_supports;
  // Version 2 alone has this extra value; it is read just to stay in step.
  if (recordVersion == 2) {
    unsigned short dropped = 0;
    ar & dropped;
  }
  m_springs.clear();
  // Versions up to 3 and from 10 on share the connection branch below.
  if (recordVersion >= 4 && recordVersion <= 9) {
    if (!loadLegacySprings(ar, recordVersion))
      return false;
  } else {
    unsigned int count = 0;
    ar & count;
    if (!countFitsRecord(ar, count, kConnectionBytes))
      return reportCount(count);
    // The element is created first and then loads itself in place, which avoids a copy of the
    // connection.
    for (unsigned int i = 0; i < count; ++i) {
      m_springs.emplace_back();
      m_springs.back().load(ar);
    }
  }
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, kSource, __LINE__);
}

bool BEPlugin_SupportPoint::onSave(krv::KeyValueStorage& kv) const
{
  // The size tells a reader how many numbered prefixes exist; the first spring's keys start with
  // spt/support/springs/0/.
  kv.put("spt/support/springs/size", static_cast<int>(m_springs.size()));
  for (std::size_t k = 0; k < m_springs.size(); ++k)
    m_springs[k].save(kv, "spt/support/springs/" + std::to_string(k) + "/");
  // Global keys map straight to bits 0 to 5. Local 0 to 5 sit at bits 7 to 12, so local/2 is bit
  // 9, value 512, and local/6 takes bit 6 in between.
  for (unsigned int i = 0; i < 6; ++i)
    kv.put("spt/support/global/" + std::to_string(i), (m_supports & (1u << i)) != 0);
  for (unsigned int i = 0; i < 6; ++i)
    kv.put("spt/support/local/" + std::to_string(i), (m_supports & (1u << (i + 7))) != 0);
  kv.put("spt/support/local/6", (m_supports & (1u << 6)) != 0);
  return true;
}

}  // namespace be
}  // namespace krv
