// The attribute area: its switches and group id, the embedded area data
// as the carrier of the values, both filing forms and its colour.
#include "beAttributeAreaData.h"

#include "areaplugins/areaColouring.h"
#include "areaplugins/pluginRecordChecks.h"

#include "SmartAssert.h"
#include "krvserialization.h"

#include <boost/make_shared.hpp>

namespace krv {
namespace be {

namespace {

// Holds a pattern of switches that say which attributes an attribute area sets, while the values
// themselves sit in the embedded m_areaData. Both filing forms write the switches and group id
// first and then pass the same archive or storage on to the embedded data. The binary form stores
// the pattern as one integer; the key-value form gives listed switches a key each and works out
// the thickness switch on load. The embedded data needs the owner set in onAttached.
const krv::elem::PluginCreatorRegistration registration("krv.se.attribute_area.data",
                                                        &BEPlugin_AttributeAreaData::createPlugin);

constexpr unsigned int kColourSwitch = 124;
constexpr unsigned int kDisplayColour = 105;

// The switches filed under keys of their own, in the order they are written.
struct SwitchKey {
  const char* key;
  int bit;
};
// onSave and onLoad address these entries by position, with the group id filed between the first
// and the second. Reordering the table would put a switch under the wrong key.
const SwitchKey kDirectKeys[] = {
    {"attribute_area/group/enabled", BEPlugin_AttributeAreaData::ATTR_GROUP},
    {"attribute_area/material/bedding/enabled", BEPlugin_AttributeAreaData::ATTR_BEDDING_MATERIAL},
    {"attribute_area/material/reinforcement/enabled", BEPlugin_AttributeAreaData::ATTR_REINFORCEMENT_MATERIAL},
};
const SwitchKey kLaterDirectKeys[] = {
    {"attribute_area/meshing/enabled", BEPlugin_AttributeAreaData::ATTR_MESHING},
    {"attribute_area/direction/enabled", BEPlugin_AttributeAreaData::ATTR_DIRECTION},
    {"attribute_area/support/enabled", BEPlugin_AttributeAreaData::ATTR_SUPPORT},
};
const SwitchKey kEnabledKeys[] = {
    {"attribute_area/bedding/vertical/enabled", BEPlugin_AttributeAreaData::ATTR_VERTICAL_BEDDING},
    {"attribute_area/bedding/tangential/enabled", BEPlugin_AttributeAreaData::ATTR_TANGENTIAL_BEDDING},
    {"attribute_area/alignment/enabled", BEPlugin_AttributeAreaData::ATTR_ALIGNMENT},
    {"attribute_area/stiffness/enabled", BEPlugin_AttributeAreaData::ATTR_STIFFNESS},
};

const char* const kConstantThicknessKey = "attribute_area/constant_thickness/enabled";

// An id outside 0 to 31 asserts and is then reduced to its low five bits, so 33 becomes 1. This
// keeps the shifts in the callers within the width of the pattern.
int checkedBit(int attributeId)
{
  if (!(0 <= attributeId && attributeId <= 31))
    ::krv::smartassert::createSmartAssert("0 <= attributeId && attributeId <= 31")
        .setFileContext(__FILE__, __LINE__)
        .printValue(attributeId, std::string("attributeId"));
  return attributeId & 31;
}

}  // namespace

BEPlugin_AttributeAreaData::BEPlugin_AttributeAreaData() = default;
BEPlugin_AttributeAreaData::~BEPlugin_AttributeAreaData() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_AttributeAreaData::createPlugin()
{
  return boost::make_shared<BEPlugin_AttributeAreaData>();
}

const std::string& BEPlugin_AttributeAreaData::static_pluginId()
{
  static const std::string id("krv.se.attribute_area.data");
  return id;
}

const std::string& BEPlugin_AttributeAreaData::pluginId() const
{
  return static_pluginId();
}

// The work is done on unsigned values so that bit 31 can be shifted and masked like the rest. With
// the pattern 0101, turning bit 1 on gives 0111, and turning bit 0 off gives 0100. The bit must
// already be in range.
void BEPlugin_AttributeAreaData::setBit(int bit, bool on)
{
  const unsigned int mask = 1u << bit;
  const unsigned int bits = static_cast<unsigned int>(m_bitpattern);
  m_bitpattern = static_cast<int>(on ? (bits | mask) : (bits & ~mask));
}

void BEPlugin_AttributeAreaData::enableAttribute(int attributeId, bool on)
{
  setBit(checkedBit(attributeId), on);
}

bool BEPlugin_AttributeAreaData::isAttributeEnabled(int attributeId) const
{
  return (static_cast<unsigned int>(m_bitpattern) & (1u << checkedBit(attributeId))) != 0;
}

// The embedded data is not attached on its own, so it is given this plugin's owner here.
// BEPlugin_StructuralAreaData refuses key-value filing without one.
void BEPlugin_AttributeAreaData::onAttached()
{
  m_areaData.setOwner(owner());
}

void BEPlugin_AttributeAreaData::onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw)
{
  colourAreaBeforeDraw(entity, draw, kColourSwitch, kDisplayColour);
}

bool BEPlugin_AttributeAreaData::onSave(krv::serialization::IOutArchive& ar) const
{
  // onLoad reads in exactly this order, with the embedded record between the group id and the
  // magic number.
  ar & kVersion & m_bitpattern & m_constantThickness & m_orthotropic & m_groupId;
  m_areaData.save(ar);
  ar & kMagic;
  return true;
}

bool BEPlugin_AttributeAreaData::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  unsigned int recordVersion = 0;
  ar & recordVersion;
  checkPluginVersion(recordVersion, kVersion, __FILE__, __LINE__);
  ar & m_bitpattern & m_constantThickness & m_orthotropic & m_groupId;
  // The embedded data gets the version passed in by the caller, not the recordVersion read above.
  m_areaData.load(ar, version);
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, __FILE__, __LINE__);
}

// The switches are read from one unsigned copy of the pattern. ATTR_THICKNESS and m_orthotropic
// get no key from this method; onLoad derives the first and takes the second from the orthotropic
// key.
bool BEPlugin_AttributeAreaData::onSave(krv::KeyValueStorage& kv) const
{
  const unsigned int bits = static_cast<unsigned int>(m_bitpattern);
  const auto bit = [bits](int b) { return (bits & (1u << b)) != 0; };
  kv.put(kDirectKeys[0].key, bit(ATTR_GROUP));
  kv.put("attribute_area/group/value", m_groupId);
  kv.put(kDirectKeys[1].key, bit(ATTR_BEDDING_MATERIAL));
  kv.put(kDirectKeys[2].key, bit(ATTR_REINFORCEMENT_MATERIAL));
  kv.put(kConstantThicknessKey, m_constantThickness);
  for (const SwitchKey& s : kLaterDirectKeys) kv.put(s.key, bit(s.bit));
  for (const SwitchKey& s : kEnabledKeys) kv.put(s.key, bit(s.bit));
  m_areaData.save(kv);
  return true;
}

// Switches whose keys are missing are turned off. Bits that have no key and are not derived below
// keep their present state.
bool BEPlugin_AttributeAreaData::onLoad(const krv::KeyValueStorage& kv)
{
  setBit(ATTR_GROUP, kv.getValue<bool>(kDirectKeys[0].key, false));
  m_groupId = kv.getValue<int>("attribute_area/group/value", 0);
  setBit(ATTR_BEDDING_MATERIAL, kv.getValue<bool>(kDirectKeys[1].key, false));
  setBit(ATTR_REINFORCEMENT_MATERIAL, kv.getValue<bool>(kDirectKeys[2].key, false));
  m_constantThickness = kv.getValue<bool>(kConstantThicknessKey, false);
  for (const SwitchKey& s : kLaterDirectKeys) setBit(s.bit, kv.getValue<bool>(s.key, false));
  for (const SwitchKey& s : kEnabledKeys) enableAttribute(s.bit, kv.getValue<bool>(s.key, false));
  // This is the key under which BEPlugin_StructuralAreaData files its orthotropic flag, so the
  // plugin's flag follows the area data.
  m_orthotropic = kv.getValue<bool>("sar/geometry/ortho/enabled", false);
  // The thickness switch is on when either form of thickness is: constant false and orthotropic
  // true still turn it on. Both flags must be loaded before this line.
  enableAttribute(ATTR_THICKNESS, m_constantThickness || m_orthotropic);
  m_areaData.load(kv);
  return true;
}

}  // namespace be
}  // namespace krv
