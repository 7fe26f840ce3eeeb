// The beam plugin: its record, its key/value form with the hinge codes and
// meshing options, and the two drawing moments.
#include "bePluginBeam.h"
#include "base/assertSources.h"

#include "SmartAssert.h"
#include "doc/doc.h"
#include "krv_draw.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "gi/gidraw.h"
#include "krv_versionrule.h"

#include <string>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kBeam;
}  // namespace

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration registration("krv.se.line.beam", &BEPlugin_Beam::createPlugin);

// The flags are bits 0 to 6 of a hinge code; the working law starts at bit 16.
const unsigned int kHingeFlagCount = 7;

// The caller passes its own __LINE__, so the report names the place of the failed check and not
// this helper.
void raiseNoOwner(int line)
{
  KRV_REPORT_AT("owner()", kSource, line);
}

// A property value replaces what the key held, of whatever type.
template <class T>
void replaceOrAdd(AcadObjectProperties& props, unsigned int key, const T& value)
{
  props.remove(key);
  props.addValue<T>(key, value);
}

template <class T>
T propertyOr(const AcadObjectProperties& props, unsigned int key, const T& fallback)
{
  const boost::optional<T> value = props.getValueNotThrow<T>(key);
  return value ? *value : fallback;
}

// "<prefix>hinges/<i>" for the seven flags, the working law's switch and value.
void saveHingeCode(krv::KeyValueStorage& kv, const std::string& prefix, unsigned int code)
{
  // Code 0x20005 sets flags 0 and 2, because 5 is binary 101. Bits 7 to 15 have no key in this
  // form.
  for (unsigned int i = 0; i < kHingeFlagCount; ++i)
    kv.put(prefix + "hinges/" + std::to_string(i), ((code >> i) & 1u) != 0);
  // For 0x20005 the shift leaves 2, stored as value 2 with the switch on. Law 0 means no working
  // law, so the switch is derived from the value and holds nothing of its own.
  const unsigned int law = code >> 16;
  kv.put(prefix + "working_law/enabled", law > 0);
  kv.put(prefix + "working_law/value", static_cast<int>(law));
}

// Rebuilds the code written by saveHingeCode. Missing keys count as cleared flags and law 0, so a
// storage without hinge data gives code 0.
unsigned int loadHingeCode(const krv::KeyValueStorage& kv, const std::string& prefix)
{
  unsigned int code = 0;
  for (unsigned int i = 0; i < kHingeFlagCount; ++i)
    if (kv.getValue<bool>(prefix + "hinges/" + std::to_string(i), false))
      code |= 1u << i;
  // Only the value is read; the "enabled" key adds nothing to it.
  const int law = kv.getValue<int>(prefix + "working_law/value", 0);
  // Saving shifts by 16 and loading multiplies by the factor, so the two agree only while the
  // factor is 65536. Law 2 with flags 0 and 2 then gives 131072 + 5, which is 0x20005 again. The
  // flags stay below the factor, so the sum cannot carry into the law.
  return code + static_cast<unsigned int>(law) * BEPlugin_Beam::HINGES_WORKING_LAW_FACTOR;
}

}  // namespace

// Both hooks are static and so shared by all beams. They start empty, and createSolid and
// onWorldDraw do nothing further while their hook is not set.
BEPlugin_Beam::CreateSolidFn BEPlugin_Beam::s_fnCreateSolid;
BEPlugin_Beam::WorldDrawFn BEPlugin_Beam::s_fnWorldDraw;

BEPlugin_Beam::BEPlugin_Beam() = default;
BEPlugin_Beam::~BEPlugin_Beam() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_Beam::createPlugin()
{
  return boost::make_shared<BEPlugin_Beam>();
}

const std::string& BEPlugin_Beam::static_pluginId()
{
  static const std::string id("krv.se.line.beam");
  return id;
}

const std::string& BEPlugin_Beam::pluginId() const { return static_pluginId(); }

BEPlugin_Beam::Type BEPlugin_Beam::getType() const
{
  assertReadEnabled();
  return m_type;
}

void BEPlugin_Beam::setType(Type type)
{
  assertWriteEnabled();
  m_type = type;
}

unsigned int BEPlugin_Beam::getMaterial() const
{
  assertReadEnabled();
  return m_material;
}

void BEPlugin_Beam::setMaterial(unsigned int material)
{
  assertWriteEnabled();
  m_material = material;
}

unsigned int BEPlugin_Beam::getStartCrossSection() const
{
  assertReadEnabled();
  return m_startCrossSection;
}

void BEPlugin_Beam::setStartCrossSection(unsigned int cs)
{
  assertWriteEnabled();
  m_startCrossSection = cs;
}

unsigned int BEPlugin_Beam::getEndCrossSection() const
{
  assertReadEnabled();
  return m_endCrossSection;
}

void BEPlugin_Beam::setEndCrossSection(unsigned int cs)
{
  assertWriteEnabled();
  m_endCrossSection = cs;
}

void BEPlugin_Beam::setCrossSections(unsigned int start, unsigned int end)
{
  assertWriteEnabled();
  m_startCrossSection = start;
  m_endCrossSection = end;
}

unsigned int BEPlugin_Beam::getBoreProfile() const
{
  assertReadEnabled();
  return m_boreProfile;
}

void BEPlugin_Beam::setBoreProfile(unsigned int profile)
{
  assertWriteEnabled();
  m_boreProfile = profile;
}

void BEPlugin_Beam::createSolid(krv::System& system)
{
  // The owner is checked before the hook, so a plugin without an element is reported even when no
  // hook is set.
  if (!owner()) {
    raiseNoOwner(__LINE__);
    return;
  }
  if (s_fnCreateSolid)
    s_fnCreateSolid(*owner(), *this, system);
}

void BEPlugin_Beam::onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw& wd)
{
  // Type -1 and a cross section of 0 both leave the line weight alone, as does a disabled plugin.
  if (!isEnabled() || m_type == -1 || m_startCrossSection == 0 || m_endCrossSection == 0)
    return;
  const AcGiRegenType regen = wd.regenType();
  // Hide, shade and render passes belong to onWorldDraw, which returns for every other
  // regeneration type. A beam thus gets either the heavier line or the hook's drawing in one pass,
  // not both.
  if (regen == kAcGiHideOrShadeCommand || regen == kAcGiRenderCommand)
    return;
  wd.subEntityTraits().setLineWeight(AcDb::kLnWt030);
}

void BEPlugin_Beam::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  if (!isEnabled() || m_startCrossSection == 0 || m_endCrossSection == 0)
    return;
  if (system.visSettings().isOff(251))
    return;
  const AcGiRegenType regen = draw.wd().regenType();
  // This is the counterpart of the test in onPreWorldDraw; change the two together.
  if (regen != kAcGiHideOrShadeCommand && regen != kAcGiRenderCommand)
    return;
  if (!owner()) {
    raiseNoOwner(__LINE__);
    return;
  }
  if (s_fnWorldDraw)
    s_fnWorldDraw(*owner(), *this, draw, system);
}

bool BEPlugin_Beam::onSave(krv::serialization::IOutArchive& ar) const
{
  BEDataPlugin_Base::onSave(ar);
  // The current layout is always written, whatever version the beam was loaded from. Type -1 goes
  // out as the unsigned 4294967295 and turns back into -1 through the cast in onLoad.
  ar & kVersion & m_material & m_startCrossSection & m_endCrossSection & m_boreProfile &
      static_cast<unsigned int>(m_type) & kMagic;
  return true;
}

bool BEPlugin_Beam::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  BEDataPlugin_Base::onLoad(ar, version);
  unsigned int recordVersion = 0;
  ar & recordVersion;
  // A newer layout is unknown here, so reading ends before any field of this class is changed.
  if (krv::isNewerVersion(recordVersion, kVersion)) {
    KRV_REPORT_AT("version <= kVersion", kSource, __LINE__)
        .printValue(recordVersion, std::string("version"))
        .printValue(kVersion, std::string("kVersion"));
    return false;
  }
  krv_warnOnNewVersion(static_cast<int>(recordVersion), static_cast<int>(kVersion), L"VAVIDUREDI.RUR");
  ar & m_material & m_startCrossSection & m_endCrossSection;
  // The version decides which fields follow the first three. Version 1 has none, 2 has one dropped
  // value, 3 the dropped value and the type, 4 the type only, and 5 the bore profile and then the
  // type. Reading one field too many or too few shifts everything after it.
  if (recordVersion >= 5)
    ar & m_boreProfile;
  if (recordVersion == 2 || recordVersion == 3) {
    // The value is not used, but it has to be read so that the next read starts at the right
    // place.
    unsigned int dropped = 0;
    ar & dropped;
  }
  if (recordVersion >= 3) {
    unsigned int type = 0;
    ar & type;
    m_type = static_cast<Type>(type);
  } else {
    // Records before version 3 carry no type, so the default is set in place of whatever the
    // object held.
    m_type = 0;
  }
  unsigned int magic = 0;
  // The marker comes last, so a read that got out of step shows up here. The fields have been
  // replaced by then, even if the result is false.
  ar & magic;
  if (magic == kMagic)
    return true;
  KRV_REPORT_AT("magic == kMagic", kSource, __LINE__)
      .printValue(magic, std::string("magic"))
      .printValue(kMagic, std::string("kMagic"));
  return false;
}

bool BEPlugin_Beam::onSave(krv::KeyValueStorage& kv) const
{
  const AcadObjectProperties& own = getProperties();
  unsigned int startHinges = 0;
  unsigned int endHinges = 0;
  bool hingesOnEachElement = false;
  // Hinges are kept in the properties of the element, while the meshing options are kept in those
  // of the plugin. Without an owner the hinge defaults are written, so the keys exist in either
  // case.
  if (const krv::elem::ElementBase* element = owner()) {
    const AcadObjectProperties& props = element->getProperties();
    startHinges = propertyOr<unsigned int>(props, kPropStartHinges, 0);
    endHinges = propertyOr<unsigned int>(props, kPropEndHinges, 0);
    hingesOnEachElement = propertyOr<bool>(props, kPropHingesOnEachElement, false);
  }
  kv.put("sln/beam/type", static_cast<int>(m_type));
  kv.put("sln/beam/bore_profile", static_cast<int>(m_boreProfile));
  kv.put("sln/beam/cs_end", static_cast<int>(m_endCrossSection));
  kv.put("sln/beam/cs_start", static_cast<int>(m_startCrossSection));
  kv.put("sln/beam/material", static_cast<int>(m_material));
  kv.put("sln/beam/meshing_options", propertyOr<int>(own, kPropMeshingOptions, 0));
  kv.put("sln/beam/max_edge_length", propertyOr<double>(own, kPropMaxEdgeLength, 0.0));
  kv.put("sln/beam/do_intersect", propertyOr<bool>(own, kPropDoIntersect, true));
  // The prefix ends in a slash and the helper adds its own part, which gives keys like
  // "sln/beam/hinges/start/hinges/0".
  saveHingeCode(kv, "sln/beam/hinges/start/", startHinges);
  saveHingeCode(kv, "sln/beam/hinges/end/", endHinges);
  kv.put("sln/beam/hinges/hinges_on_each_element", hingesOnEachElement);
  return true;
}

bool BEPlugin_Beam::onLoad(const krv::KeyValueStorage& kv)
{
  // Every field is assigned, and a missing key resets it to its default instead of keeping the old
  // value. The defaults for the options are the same as in onSave, with do_intersect true.
  m_material = static_cast<unsigned int>(kv.getValue<int>("sln/beam/material", 0));
  m_startCrossSection = static_cast<unsigned int>(kv.getValue<int>("sln/beam/cs_start", 0));
  m_endCrossSection = static_cast<unsigned int>(kv.getValue<int>("sln/beam/cs_end", 0));
  m_boreProfile = static_cast<unsigned int>(kv.getValue<int>("sln/beam/bore_profile", 0));
  m_type = kv.getValue<int>("sln/beam/type", 0);
  AcadObjectProperties& own = setProperties();
  replaceOrAdd<int>(own, kPropMeshingOptions, kv.getValue<int>("sln/beam/meshing_options", 0));
  replaceOrAdd<double>(own, kPropMaxEdgeLength, kv.getValue<double>("sln/beam/max_edge_length", 0.0));
  replaceOrAdd<bool>(own, kPropDoIntersect, kv.getValue<bool>("sln/beam/do_intersect", true));
  const unsigned int startHinges = loadHingeCode(kv, "sln/beam/hinges/start/");
  const unsigned int endHinges = loadHingeCode(kv, "sln/beam/hinges/end/");
  const bool hingesOnEachElement = kv.getValue<bool>("sln/beam/hinges/hinges_on_each_element", false);
  // Without an owner there is no place for the hinges, so the values read above are dropped and
  // the load still succeeds.
  if (krv::elem::ElementBase* element = owner()) {
    AcadObjectProperties& props = element->setProperties();
    replaceOrAdd<unsigned int>(props, kPropStartHinges, startHinges);
    replaceOrAdd<unsigned int>(props, kPropEndHinges, endHinges);
    replaceOrAdd<bool>(props, kPropHingesOnEachElement, hingesOnEachElement);
  }
  return true;
}

}  // namespace be
}  // namespace krv
