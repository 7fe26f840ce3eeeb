// The support-line plugin: fixities, beddings and walls, their archive
// record in every version and their key/value form.
#include "beSupportLine.h"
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

#include <cmath>
#include <string>
#include <utility>

namespace {
// Keeps a line's support bits, its list of bedding values and two wall descriptions, and moves
// them to and from two stored forms. The binary record starts with the base class data and a
// version number, which decides in onLoad which fields follow, and a marker closes it. The
// key/value form has no version: missing keys fall back to defaults, and the support width and
// group number pass through the owner's and the plugin's properties instead of members. Accessors
// to the bits, the list and the walls assert read or write access before touching data. A change
// to either save needs the same change in its load.
constexpr const char* kSource = krv::be::source::kSupportLine;
}  // namespace

namespace krv {
namespace be {

namespace {

// Runs during static initialisation. The id comes from a function-local static, so it is built on
// first use and is ready here whatever order the translation units start in.
const krv::elem::PluginCreatorRegistration s_registration(BEPlugin_SupportLine::static_pluginId(),
                                                          &BEPlugin_SupportLine::createPlugin);

// Legacy entries with no material and a value up to this are dropped.
constexpr double kNoBedding = 0.0011920928955078125;

// Takes the caller's line so that the report points at the setter that got the bad group, not at
// this helper.
void reportNegativeGroup(int grp, int line)
{
  KRV_REPORT_AT("grp >= 0", kSource, line)
      .printValue(grp, std::string("grp"))
      .debug("");
}

// The fixed entries of records of versions 2 and 3: (type, direction).
const std::pair<SEBedding::Type, SEBedding::Direction> kLegacyEntries[9] = {
    {SEBedding::TYPE_ROTATIONAL, 1}, {SEBedding::TYPE_AXIAL, 1},      {SEBedding::TYPE_LATERAL, 1},
    {SEBedding::TYPE_LATERAL, 4},    {SEBedding::TYPE_LATERAL, 4},    {SEBedding::TYPE_LATERAL, 4},
    {SEBedding::TYPE_ROTATIONAL, 4}, {SEBedding::TYPE_ROTATIONAL, 4}, {SEBedding::TYPE_ROTATIONAL, 4}};

// Drops the empty legacy entries: each is replaced by the last one, which
// is examined in its place.
void pruneLegacy(std::deque<SEBedding::Value>& values)
{
  // The index moves on only past an entry that stays, since a removal puts an unchecked entry at
  // the same place. The order is not kept: values 0, 5, 7 without material end as 7, 5.
  std::size_t i = 0;
  while (i < values.size()) {
    // Both conditions must hold, so an entry with a material stays even at value zero. The
    // magnitude is compared, so a clearly negative value stays too.
    if (values[i].material == 0 && std::fabs(values[i].value) <= kNoBedding) {
      // When i is already the last entry this swaps it with itself, and the pop then ends the
      // loop.
      std::swap(values[i], values.back());
      values.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace

// Key in the plugin's own property tree. The key/value form reads and writes the group number
// through it.
const char* const BEPlugin_SupportLine::kGroupProp = "group_number_of_supports";

BEPlugin_SupportLine::BEPlugin_SupportLine() = default;
BEPlugin_SupportLine::~BEPlugin_SupportLine() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_SupportLine::createPlugin()
{
  return boost::make_shared<BEPlugin_SupportLine>();
}

const std::string& BEPlugin_SupportLine::static_pluginId()
{
  // Also the name the creator is registered under, so changing the text changes which id finds
  // this plugin.
  static const std::string id = "krv.se.line.support";
  return id;
}

const std::string& BEPlugin_SupportLine::pluginId() const { return static_pluginId(); }

unsigned int BEPlugin_SupportLine::getSupports() const
{
  assertReadEnabled();
  return m_supports;
}

void BEPlugin_SupportLine::setSupports(unsigned int supports)
{
  assertWriteEnabled();
  m_supports = supports;
}

bool BEPlugin_SupportLine::getBeddingValuesEnabled() const
{
  assertReadEnabled();
  return m_beddingValuesEnabled;
}

void BEPlugin_SupportLine::setBeddingValuesEnabled(bool enabled)
{
  assertWriteEnabled();
  m_beddingValuesEnabled = enabled;
}

std::size_t BEPlugin_SupportLine::size() const
{
  assertReadEnabled();
  return m_bedding.size();
}

void BEPlugin_SupportLine::checkIndex(std::size_t idx) const
{
  checkListIndex(idx, m_bedding.size(), "idx < m_bedding.size()", "m_bedding.size()", kSource, __LINE__);
}

// The reference points into the list, so it must not be held across removeAt or clear.
// std::deque::at tests the range again and throws, whatever checkIndex does with a bad index.
const SEBedding::Value& BEPlugin_SupportLine::at(std::size_t idx) const
{
  assertReadEnabled();
  checkIndex(idx);
  return m_bedding.at(idx);
}

void BEPlugin_SupportLine::add(const SEBedding::Value& value)
{
  assertWriteEnabled();
  m_bedding.push_back(value);
}

void BEPlugin_SupportLine::setAt(std::size_t idx, const SEBedding::Value& value)
{
  assertWriteEnabled();
  checkIndex(idx);
  m_bedding.at(idx) = value;
}

void BEPlugin_SupportLine::removeAt(std::size_t idx)
{
  assertWriteEnabled();
  checkIndex(idx);
  removeSwapped(m_bedding, idx);
}

void BEPlugin_SupportLine::clear()
{
  assertWriteEnabled();
  m_bedding.clear();
}

const SLN::Wall& BEPlugin_SupportLine::getLowerWall() const
{
  assertReadEnabled();
  return m_lowerWall;
}

void BEPlugin_SupportLine::setLowerWall(const SLN::Wall& wall)
{
  assertWriteEnabled();
  m_lowerWall = wall;
}

const SLN::Wall& BEPlugin_SupportLine::getUpperWall() const
{
  assertReadEnabled();
  return m_upperWall;
}

void BEPlugin_SupportLine::setUpperWall(const SLN::Wall& wall)
{
  assertWriteEnabled();
  m_upperWall = wall;
}

void BEPlugin_SupportLine::setWallVerticalGroup(int grp)
{
  // The check only reports; the value is stored as given.
  if (grp < 0)
    reportNegativeGroup(grp, __LINE__);
  m_wallVerticalGroup = grp;
}

void BEPlugin_SupportLine::setWallRotationalGroup(int grp)
{
  if (grp < 0)
    reportNegativeGroup(grp, __LINE__);
  m_wallRotationalGroup = grp;
}

// ---------------------------------------------------------------- record

bool BEPlugin_SupportLine::save(const SLN::Wall& wall, krv::serialization::IOutArchive& ar) const
{
  // The order of the fields is the format, and load must read them in the same order. A wall
  // carries no version or marker of its own.
  ar & wall.material & wall.vertical & wall.rotational & wall.endFixity & wall.height & wall.thickness;
  return true;
}

// The version is left unnamed because a wall has one layout; onLoad decides by version whether
// walls are present at all.
bool BEPlugin_SupportLine::load(SLN::Wall& wall, krv::serialization::IInArchive& ar, unsigned int)
{
  ar & wall.material & wall.vertical & wall.rotational & wall.endFixity & wall.height & wall.thickness;
  return true;
}

bool BEPlugin_SupportLine::onSave(krv::serialization::IOutArchive& ar) const
{
  BEDataPlugin_Base::onSave(ar);
  // The version goes first because onLoad needs it to choose the layout. The size is cast to
  // unsigned int to match the type onLoad reads, as size_t can have another width.
  ar & kVersion & m_supports & static_cast<unsigned int>(m_bedding.size());
  // Direction and type are stored as unsigned short and the group as int; onLoad reads them into
  // variables of those same types before converting.
  for (const SEBedding::Value& v : m_bedding)
    ar & static_cast<unsigned short>(v.direction) & static_cast<unsigned short>(v.type) & v.material & v.value &
        v.support_width & static_cast<int>(v.group);
  ar & m_beddingValuesEnabled;
  save(m_lowerWall, ar);
  save(m_upperWall, ar);
  ar & m_wallVerticalGroup & m_wallRotationalGroup & kMagic;
  return true;
}

bool BEPlugin_SupportLine::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  BEDataPlugin_Base::onLoad(ar, version);
  // The record has its own version, separate from the parameter, which is passed only to the base
  // class.
  unsigned int recordVersion = 0;
  ar & recordVersion;
  if (krv::isNewerVersion(recordVersion, kVersion)) {
    const unsigned int supported = kVersion;
    KRV_REPORT_AT("version <= kVersion", kSource, __LINE__)
        .printValue(recordVersion, std::string("version"))
        .printValue(supported, std::string("kVersion"))
        .debug("version mismatch");
  }
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  ar & m_supports;
  // Loading replaces the list. Records below version 4 carry no count: versions 2 and 3 hold nine
  // fixed entries, and older ones leave the list empty.
  m_bedding.clear();
  if (recordVersion >= 4) {
    unsigned int count = 0;
    ar & count;
    // Bytes per entry grow with the version: 16 in version 4, 24 from version 5 with the width, 28
    // from version 7 with the group. With 100 bytes left in a version 7 record, a count of 3 (84
    // bytes) passes and 4 (112 bytes) is refused.
    const std::uint64_t itemBytes = 16 + (recordVersion >= 5 ? 8 : 0) + (recordVersion >= 7 ? 4 : 0);
    // Must come before the loop, or a damaged count would grow the list far beyond what the record
    // can hold. On refusal the support bits are already replaced and the list is empty.
    if (!countFitsRecord(ar, count, itemBytes)) {
      KRV_REPORT_AT("count fits the record", kSource, __LINE__)
          .printValue(count, std::string("count"))
          .debug("filing error");
      return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
      SEBedding::Value v;
      unsigned short direction = 0;
      unsigned short type = 0;
      ar & direction & type & v.material & v.value;
      v.direction = direction;
      v.type = static_cast<SEBedding::Type>(type);
      // Fields that an older version lacks keep the defaults of a new SEBedding::Value.
      if (recordVersion >= 5)
        ar & v.support_width;
      if (recordVersion >= 7) {
        int group = 0;
        ar & group;
        v.group = group;
      }
      m_bedding.push_back(v);
    }
  } else if (recordVersion >= 2) {
    // The old record stores only material and value; type and direction follow from the position
    // in the table.
    for (const auto& entry : kLegacyEntries) {
      SEBedding::Value v;
      v.type = entry.first;
      v.direction = entry.second;
      ar & v.material & v.value;
      m_bedding.push_back(v);
    }
    // Pruning waits until all nine pairs are read, because empty ones also take up space in the
    // record and skipping them would shift what follows.
    pruneLegacy(m_bedding);
  }
  // From here on, members that the version lacks keep what the object held before, unlike the
  // list. A version 3 record has this flag and then goes straight to the marker.
  if (recordVersion >= 3)
    ar & m_beddingValuesEnabled;
  if (recordVersion >= 6) {
    load(m_lowerWall, ar, recordVersion);
    load(m_upperWall, ar, recordVersion);
  }
  if (recordVersion >= 7)
    ar & m_wallVerticalGroup & m_wallRotationalGroup;
  // The marker stands last, so a record read out of step with its layout is likely to show up
  // here.
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, kSource, __LINE__);
}

// --------------------------------------------------------- key/value form

namespace {

const char* const kSupportPrefix = "sln/support/";

// Names are appended directly, so the prefix has to end with a slash.
void putWall(krv::KeyValueStorage& kv, const std::string& prefix, const SLN::Wall& wall)
{
  kv.put(prefix + "vertical", wall.vertical);
  kv.put(prefix + "rotational", wall.rotational);
  kv.put(prefix + "height", wall.height);
  kv.put(prefix + "thickness", wall.thickness);
  kv.put(prefix + "endfixity", wall.endFixity);
  kv.put(prefix + "material", static_cast<int>(wall.material));
}

void getWall(const krv::KeyValueStorage& kv, const std::string& prefix, SLN::Wall& wall)
{
  // Missing keys give false or zero, so a form without wall keys resets the wall instead of
  // leaving the old one.
  wall.vertical = kv.getValue<bool>(prefix + "vertical", false);
  wall.rotational = kv.getValue<bool>(prefix + "rotational", false);
  wall.height = kv.getValue<double>(prefix + "height", 0.0);
  wall.thickness = kv.getValue<double>(prefix + "thickness", 0.0);
  wall.endFixity = kv.getValue<double>(prefix + "endfixity", 0.0);
  // Undoes the cast to int made in putWall.
  wall.material = static_cast<unsigned int>(kv.getValue<int>(prefix + "material", 0));
}

// Bit of each support key: global 0 to 5, local 0 to 5, then local 6.
struct SupportKey {
  std::string key;
  // A bit position, not a mask; users shift 1u by it.
  unsigned int bit;
};

// Save and load both walk this table, so they cannot disagree on the bits. The thirteen keys cover
// bits 0 to 12 once each: local/0 is bit 7, local/5 is bit 12 and local/6 is bit 6. Supports of
// 129 therefore set global/0 and local/0.
std::deque<SupportKey> supportKeys(const std::string& prefix)
{
  std::deque<SupportKey> keys;
  for (unsigned int i = 0; i < 6; ++i) keys.push_back({prefix + "global/" + std::to_string(i), i});
  for (unsigned int i = 0; i < 6; ++i) keys.push_back({prefix + "local/" + std::to_string(i), i + 7});
  keys.push_back({prefix + "local/6", 6});
  return keys;
}

}  // namespace

bool BEPlugin_SupportLine::onSave(krv::KeyValueStorage& kv) const
{
  // False bits are written as well, so the form always carries the full set of keys.
  for (const SupportKey& k : supportKeys(kSupportPrefix)) kv.put(k.key, (m_supports & (1u << k.bit)) != 0);
  // The width belongs to the owning element, not to the plugin. Without an owner, or without the
  // property, zero is written.
  double width = 0.0;
  if (owner())
    width = owner()->getProperties().getValueNotThrow<double>(kSupportWidthProperty).value_or(0.0);
  kv.put("sln/support/width", width);
  kv.put("sln/support/enabled", m_beddingValuesEnabled);
  int group = 0;
  // The property may be missing or hold another type. The pointer form of any_cast gives null on a
  // mismatch instead of throwing, and the group then stays 0.
  if (const auto child = properties().get_child_optional(kGroupProp))
    if (const int* value = boost::any_cast<int>(&child->data()))
      group = *value;
  kv.put("sln/support/group", group);
  kv.put("sln/bedding/size", static_cast<int>(m_bedding.size()));
  for (std::size_t k = 0; k < m_bedding.size(); ++k) kv.put("sln/bedding/" + std::to_string(k), m_bedding[k]);
  putWall(kv, "sln/support/lower_wall/", m_lowerWall);
  putWall(kv, "sln/support/upper_wall/", m_upperWall);
  kv.put("sln/support/wall_group/vertical", m_wallVerticalGroup);
  kv.put("sln/support/wall_group/rotational", m_wallRotationalGroup);
  return true;
}

bool BEPlugin_SupportLine::onLoad(const krv::KeyValueStorage& kv)
{
  // The bits are rebuilt from zero, so a bit above 12, which has no key, does not survive a round
  // trip through this form.
  m_supports = 0;
  for (const SupportKey& k : supportKeys(kSupportPrefix))
    if (kv.getValue<bool>(k.key, false))
      m_supports |= 1u << k.bit;
  // A form without the width key sets the owner's width to zero.
  if (owner())
    owner()->setProperties().setValue<double>(kSupportWidthProperty, kv.getValue<double>("sln/support/width", 0.0));
  // Defaults to true, unlike the support and wall flags.
  m_beddingValuesEnabled = kv.getValue<bool>("sln/support/enabled", true);
  // Stored as int inside the any, the exact type onSave asks for.
  properties(AcDb::kForWrite).put(kGroupProp, boost::any(kv.getValue<int>("sln/support/group", 0)));
  m_bedding.clear();
  // The sign is tested before the cast to size_t, since -1 would otherwise become a huge number
  // and be reported.
  const int size = kv.getValue<int>("sln/bedding/size", 0);
  // A form cannot hold more values than entries: a larger size is damaged.
  if (size > 0 && static_cast<std::size_t>(size) > kv.m_values->size()) {
    KRV_REPORT_AT("size <= entries", kSource, __LINE__)
        .printValue(size, std::string("size"))
        .debug("bedding count beyond the form");
    // By now the supports, width, flag and group are replaced and the list is empty, while the
    // walls and their groups are still the old ones.
    return false;
  }
  // A size of zero or less adds nothing. A missing entry becomes a default value, so later entries
  // keep their index.
  for (int k = 0; k < size; ++k)
    m_bedding.push_back(kv.getValue<SEBedding::Value>("sln/bedding/" + std::to_string(k), SEBedding::Value()));
  getWall(kv, "sln/support/lower_wall/", m_lowerWall);
  getWall(kv, "sln/support/upper_wall/", m_upperWall);
  m_wallVerticalGroup = kv.getValue<int>("sln/support/wall_group/vertical", 0);
  m_wallRotationalGroup = kv.getValue<int>("sln/support/wall_group/rotational", 0);
  return true;
}

}  // namespace be
}  // namespace krv
