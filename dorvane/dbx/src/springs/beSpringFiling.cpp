// The spring records in the element's archive record, in the key/value form
// and (the older record) in the registry's key/value tree.
#include "beSpringTypes.h"
#include "base/assertSources.h"

#include "keyvalue_storage.h"
#include "keyvalue_tree.h"

#include "SmartAssert.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include <boost/lexical_cast.hpp>

#include <cmath>

namespace {
constexpr const char* kSource = krv::be::source::kSpringTypes;
}  // namespace

namespace krv {
namespace SPT {

namespace {

const wchar_t* const kCompanion = L"VAVIDUREDI.RUR";

void reportMarker(std::uint32_t magic, std::uint32_t expected, const char* expression, const char* expectedName,
                  int line)
{
  KRV_REPORT_AT(expression, kSource, line)
      .printValue(magic, std::string("magic"))
      .printValue(expected, std::string(expectedName))
      .debug("filing error");
}

// A limit as a presence flag and, when present, the value.
void saveLimit(krv::serialization::IOutArchive& ar, const boost::optional<float>& limit)
{
  ar & limit.has_value();
  if (limit)
    ar & *limit;
}

boost::optional<float> loadLimit(krv::serialization::IInArchive& ar)
{
  bool present = false;
  ar & present;
  if (!present)
    return boost::none;
  float value = 0.0f;
  ar & value;
  return value;
}

}  // namespace

void SpringConnection::save(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & static_cast<std::uint32_t>(m_data.number) & static_cast<std::uint32_t>(m_data.group) &
      m_nonlinear & static_cast<int>(m_data.worklaw);
  ar & m_data.cp & m_data.cq & m_data.cm & m_data.pre & m_data.gap;
  saveLimit(ar, m_riss);
  saveLimit(ar, m_flie);
  ar & m_data.mue & m_data.coh & m_data.dil & static_cast<int>(m_direction);
  ar & m_customDirection.has_value();
  if (m_customDirection)
    ar & *m_customDirection;
  ar & m_data.aref & kMagic;
}

void SpringConnection::load(krv::serialization::IInArchive& ar)
{
  std::uint32_t version = 0;
  ar & version;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), kCompanion);
  std::uint32_t number = 0;
  std::uint32_t group = 0;
  ar & number & group & m_nonlinear;
  m_data.number = static_cast<std::int32_t>(number);
  m_data.group = static_cast<std::int32_t>(group);
  int worklaw = 0;
  if (version >= 2)
    ar & worklaw;
  m_data.worklaw = worklaw;
  ar & m_data.cp & m_data.cq & m_data.cm & m_data.pre & m_data.gap;
  m_riss = loadLimit(ar);
  m_flie = loadLimit(ar);
  int direction = 0;
  ar & m_data.mue & m_data.coh & m_data.dil & direction;
  m_direction = direction;
  bool hasVector = false;
  ar & hasVector;
  m_customDirection.reset();
  if (hasVector) {
    AcGeVector3d vector;
    ar & vector;
    m_customDirection = vector;
  }
  if (version >= 3)
    ar & m_data.aref;
  std::uint32_t magic = 0;
  ar & magic;
  if (magic != kMagic)
    reportMarker(magic, kMagic, "magic == SpringConnection::kMagic", "SpringConnection::kMagic", __LINE__);
}

bool SpringConnection::save(krv::KeyValueStorage& kv, const std::string& prefix) const
{
  kv.put(prefix + "number", static_cast<int>(m_data.number));
  kv.put(prefix + "group", static_cast<int>(m_data.group));
  kv.put(prefix + "direction", static_cast<int>(m_direction));
  if (m_customDirection) {
    kv.put(prefix + "custom_direction/x", m_customDirection->x);
    kv.put(prefix + "custom_direction/y", m_customDirection->y);
    kv.put(prefix + "custom_direction/z", m_customDirection->z);
  }
  const StiffnessType type = getStiffnessTypeFromSpring(*this);
  kv.put(prefix + "stiffness_type", static_cast<int>(type));
  kv.put(prefix + "explicit_cp", static_cast<double>(m_data.cp));
  kv.put(prefix + "explicit_cq", static_cast<double>(m_data.cq));
  kv.put(prefix + "explicit_cm", static_cast<double>(m_data.cm));
  kv.put(prefix + "explicit_prestress", static_cast<double>(m_data.pre));
  if (type == 1) {
    kv.put(prefix + "material", static_cast<int>(m_data.worklaw));
    kv.put(prefix + "reference_area", static_cast<double>(m_data.aref));
  } else if (type == 2) {
    kv.put(prefix + "working_law", static_cast<int>(m_data.worklaw));
  }
  kv.put(prefix + "nonlinear", m_nonlinear);
  kv.put(prefix + "slip", static_cast<double>(m_data.gap));
  kv.put(prefix + "riss/enabled", m_riss.has_value());
  kv.put(prefix + "riss/value", m_riss ? static_cast<double>(*m_riss) : 0.0);
  kv.put(prefix + "flie/enabled", m_flie.has_value());
  kv.put(prefix + "flie/value", m_flie ? static_cast<double>(*m_flie) : 0.0);
  kv.put(prefix + "friction", static_cast<double>(m_data.mue));
  kv.put(prefix + "cohesion", static_cast<double>(m_data.coh));
  kv.put(prefix + "dilatancy", static_cast<double>(m_data.dil));
  return true;
}

bool SpringConnection::load(const krv::KeyValueStorage& kv, const std::string& prefix)
{
  auto real = [&](const char* key) { return static_cast<float>(kv.getValue<double>(prefix + key, 0.0)); };
  m_data.number = kv.getValue<int>(prefix + "number", 0);
  m_data.group = kv.getValue<int>(prefix + "group", 0);
  m_direction = kv.getValue<int>(prefix + "direction", 0);
  const AcGeVector3d vector(kv.getValue<double>(prefix + "custom_direction/x", 0.0),
                            kv.getValue<double>(prefix + "custom_direction/y", 0.0),
                            kv.getValue<double>(prefix + "custom_direction/z", 0.0));
  if (!vector.isZeroLength(AcGeContext::gTol))
    m_customDirection = vector;
  m_data.cp = real("explicit_cp");
  m_data.cq = real("explicit_cq");
  m_data.cm = real("explicit_cm");
  m_data.pre = real("explicit_prestress");
  m_data.aref = real("reference_area");
  const bool worklawNumber = std::fabs(m_data.aref) <= 0.0011920929f;
  m_data.worklaw = kv.getValue<int>(prefix + (worklawNumber ? "working_law" : "material"), 0);
  m_nonlinear = kv.getValue<bool>(prefix + "nonlinear", false);
  m_data.gap = real("slip");
  // An enabled limit is taken as it stands, without the marker test.
  if (kv.getValue<bool>(prefix + "riss/enabled", false))
    m_riss = real("riss/value");
  if (kv.getValue<bool>(prefix + "flie/enabled", false))
    m_flie = real("flie/value");
  m_data.mue = real("friction");
  m_data.coh = real("cohesion");
  m_data.dil = real("dilatancy");
  return true;
}

void load(krv::serialization::IInArchive& ar, Spring& spring)
{
  std::uint32_t version = 0;
  ar & version;
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(Spring::kVersion), kCompanion);
  ar & spring.iri & spring.cp & spring.cq & spring.cm & spring.pre & spring.gap & spring.riss & spring.flie &
      spring.mue & spring.coh & spring.dil;
  spring.nwl = 0;
  if (version >= 9)
    ar & spring.nwl;
  AcDbSoftPointerId id;
  ar & id;
  spring.objectId = id;
  if (version <= 9)
    spring.fixIRI();
  std::uint32_t magic = 0;
  ar & magic;
  if (magic != Spring::kMagic)
    reportMarker(magic, Spring::kMagic, "magic == Spring::kMagic", "Spring::kMagic", __LINE__);
}

void write(KeyValueTreeReaderWriter& tree, const Spring& spring)
{
  using boost::lexical_cast;
  tree.keyvalue("iri", lexical_cast<std::string>(spring.iri));
  tree.keyvalue("ipc", lexical_cast<std::string>(spring.ipc));
  tree.keyvalue("nwl", lexical_cast<std::string>(spring.nwl));
  const std::pair<const char*, float> values[] = {
      {"cp", spring.cp},     {"cq", spring.cq},     {"cm", spring.cm},   {"pre", spring.pre}, {"gap", spring.gap},
      {"riss", spring.riss}, {"flie", spring.flie}, {"mue", spring.mue}, {"coh", spring.coh}, {"dil", spring.dil}};
  // lexical_cast writes a float with 9 significant digits: read back exactly.
  for (const auto& value : values) tree.keyvalue(value.first, lexical_cast<std::string>(value.second));
}

void read(KeyValueTreeReaderWriter& tree, Spring& spring)
{
  spring = Spring();
  spring.iri = readKeyValue<std::int32_t>(tree, "iri", 0);
  spring.ipc = readKeyValue<std::int32_t>(tree, "ipc", 0);
  spring.nwl = readKeyValue<std::int32_t>(tree, "nwl", 0);
  float* const values[] = {&spring.cp,   &spring.cq,  &spring.cm,  &spring.pre, &spring.gap,
                           &spring.riss, &spring.flie, &spring.mue, &spring.coh, &spring.dil};
  const char* const names[] = {"cp", "cq", "cm", "pre", "gap", "riss", "flie", "mue", "coh", "dil"};
  for (std::size_t i = 0; i < 10; ++i) *values[i] = readKeyValue<float>(tree, names[i], 0.0f);
}

}  // namespace SPT
}  // namespace krv
