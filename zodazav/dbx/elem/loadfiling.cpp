// Filing of the load plugins: the archive records of GenericLoad (version
// 3), ElementLoad (2) and FreeLoadBase (4), their key/value form, the
// registry form of LoadData and the visualisation-curve block.
#include "genericload.h"

#include "elemassert.h"
#include "keyvalue_tree.h"
#include "loadbase.h"
#include "loadvertexfiling.h"
#include "ztb.h"

#include "geomSegmentedCurve.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "acstring.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "rx/rxdefs.h"
#include "rx/rxdict.h"
#include "krv_versionrule.h"

#include <boost/lexical_cast.hpp>

namespace krv {
namespace elem {

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\loadbase";
#define KRV_LOAD_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)

// The version read against the reader's: assertion and warning; false when newer.
bool acceptVersion(unsigned int version, unsigned int current)
{
  if (krv::isNewerVersion(version, current))
    KRV_LOAD_ASSERT("version <= kVersion").printValue(version, "version").printValue(current, "kVersion");
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(current), L"ZODaZAV.ARX");
  return !krv::isNewerVersion(version, current);
}

bool checkMagic(krv::serialization::IInArchive& ar, unsigned int expected)
{
  unsigned int magic = 0;
  ar & magic;
  if (magic == expected)
    return true;
  KRV_LOAD_ASSERT("magic == kMagic").printValue(magic, "magic").printValue(expected, "kMagic").debug("filing error");
  return false;
}

void readNumbers(krv::serialization::IInArchive& ar, std::set<unsigned int>& numbers)
{
  numbers.clear();
  unsigned int count = 0;
  ar & count;
  for (unsigned int i = 0; i < count; ++i) {
    unsigned int n = 0;
    ar & n;
    numbers.insert(n);
  }
}

void writeNumbers(krv::serialization::IOutArchive& ar, const std::set<unsigned int>& numbers)
{
  ar & static_cast<unsigned int>(numbers.size());
  for (unsigned int n : numbers)
    ar & n;
}

void checkStatus(Acad::ErrorStatus errorStatus, int line)
{
  if (!krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, line))
    throw LoadFilingError(errorStatus);
}

template <class T>
std::string toText(const T& value)
{
  return boost::lexical_cast<std::string>(value);
}
}  // namespace

// ---- GenericLoad

bool GenericLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & static_cast<unsigned short>(m_type) & static_cast<unsigned short>(m_class) &
      static_cast<unsigned short>(m_category) & static_cast<unsigned short>(m_distribution) &
      AcDbSoftPointerId(m_element) & static_cast<unsigned int>(m_vertices.size());
  for (const Vertex& v : m_vertices)
    detail::saveLoadVertex(ar, v);
  writeNumbers(ar, m_loadCases);
  ar & kMagic;
  return true;
}

bool GenericLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  if (!acceptVersion(version, kVersion))
    return false;
  m_refresh = true;
  if (version <= 1) {
    m_vertices.clear();
    m_loadCases.clear();
    return checkMagic(ar, kMagic);
  }
  unsigned short type = 0, kind = 0, category = 0, distribution = 0;
  ar & type & kind & category & distribution;
  m_type = type;
  m_class = static_cast<LOAD_KIND>(kind);
  m_category = static_cast<LoadTypeCategory>(category);
  m_distribution = static_cast<LoadDistribution>(distribution);
  m_visCurve.reset();
  if (version >= 3) {
    AcDbSoftPointerId element;
    ar & element;
    m_element = element;
    // The element the load refers to: an entity of the drawing read.
    plat::takeLink(ar.holder(), m_element, AcDbEntity::desc());
  } else {
    m_element = AcDbObjectId::kNull;
  }
  m_vertices.clear();
  unsigned int count = 0;
  ar & count;
  for (unsigned int i = 0; i < count; ++i) {
    Vertex v;
    detail::loadLoadVertex(ar, v, true);
    m_vertices.push_back(v);
  }
  readNumbers(ar, m_loadCases);
  return checkMagic(ar, kMagic);
}

bool GenericLoad::onSave(krv::KeyValueStorage& kv) const
{
  std::string p;
  LoadBase::createSaveString(m_distribution, m_element.isNull(), p);
  kv.put(p + "name", getProperties().getValue<std::wstring>(30001, std::wstring()));
  if (!m_loadCases.empty())
    kv.put(p + "loadcase", static_cast<int>(*m_loadCases.begin()));
  kv.put(p + "kind", static_cast<int>(m_class));
  kv.put(p + "type", m_type);
  for (std::size_t i = 0; i < m_vertices.size(); ++i)
    kv.put(p + "values/" + std::to_string(i), m_vertices[i].value);
  if (m_vertices.size() >= 2) {
    const double a = m_vertices.front().param.s;
    const double c = std::fabs(1.0 - m_vertices.back().param.s);
    kv.put(p + "relative", m_vertices.front().param.kind == 0);
    kv.put(p + "a", a);
    kv.put(p + "b", std::fabs(1.0 - a - c));
    kv.put(p + "c", c);
  }
  return true;
}

// ---- ElementLoad

bool ElementLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  GenericLoad::onSave(ar);
  ar & kVersion & AcDbSoftPointerId(m_elementLoadElement) & kMagic;
  return true;
}

bool ElementLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!GenericLoad::onLoad(ar, version))
    return false;
  unsigned int own = 0;
  ar & own;
  if (!acceptVersion(own, kVersion))
    return false;
  if (own >= 2) {
    AcDbSoftPointerId element;
    ar & element;
    m_elementLoadElement = element;
    plat::takeLink(ar.holder(), m_elementLoadElement, AcDbEntity::desc());
  } else {
    m_elementLoadElement = AcDbObjectId::kNull;
  }
  return checkMagic(ar, kMagic);
}

// ---- FreeLoadBase

bool FreeLoadBase::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion;
  GenericLoad::onSave(ar);
  ar & static_cast<unsigned int>(m_freeLoadType) & static_cast<unsigned int>(m_projectionType) & m_depth &
      static_cast<unsigned int>(m_referenceType);
  writeNumbers(ar, m_affectedNos);
  ar & kMagic;
  return true;
}

bool FreeLoadBase::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  unsigned int own = 0;
  ar & own;
  if (!acceptVersion(own, kVersion))
    return false;
  if (own >= 4 && !GenericLoad::onLoad(ar, version))
    return false;
  unsigned int nature = 0;
  ar & nature;
  m_freeLoadType = static_cast<LoadNature>(nature);
  if (own == 1) {
    m_referenceType = FreeLoadReference::ANY;
    m_projectionType = FreeLoadProjection::NONE;
    m_depth = 0.0;
  } else {
    unsigned int projection = 0, reference = 0;
    ar & projection & m_depth & reference;
    m_projectionType = static_cast<FreeLoadProjection::Type>(projection);
    m_referenceType = static_cast<FreeLoadReference::Type>(reference);
  }
  readNumbers(ar, m_affectedNos);
  return checkMagic(ar, kMagic);
}

bool FreeLoadBase::onSave(krv::KeyValueStorage& kv) const
{
  GenericLoad::onSave(kv);
  std::string q;
  LoadBase::createSaveString(getDistribution(), true, q);
  kv.put(q + "reference_type", static_cast<int>(m_referenceType));
  if (!m_affectedNos.empty()) {
    kv.put(q + "referenced_numbers/size", static_cast<int>(m_affectedNos.size()));
    int i = 0;
    for (unsigned int n : m_affectedNos)
      kv.put(q + "referenced_numbers/" + std::to_string(i++), static_cast<int>(n));
  }
  kv.put(q + "projection_direction", static_cast<int>(m_projectionType));
  kv.put(q + "depth", m_depth);
  return true;
}

// ---- LoadData in the registry tree

void LoadData::save(KeyValueTreeReaderWriter& rw, const LoadData& d)
{
  rw.keyvalue("name", krv::toNarrow(d.name));
  rw.keyvalue("loadCases/count", toText(d.loadCases.size()));
  int i = 0;
  for (unsigned int n : d.loadCases)
    rw.keyvalue("loadCases/" + std::to_string(i++), toText(n));
  rw.keyvalue("kind", toText(d.kind));
  rw.keyvalue("type", toText(d.type));
  rw.keyvalue("has_distribution", d.distribution ? "1" : "0");
  if (d.distribution)
    rw.keyvalue("distribution", toText(*d.distribution));
  rw.keyvalue("has_distributionCurve", d.distributionCurve ? "1" : "0");
  if (d.distributionCurve)
    rw.keyvalue("distributionCurve", toText(*d.distributionCurve));
  rw.keyvalue("value1", toText(d.value1));
  rw.keyvalue("has_value2", d.value2 ? "1" : "0");
  if (d.value2)
    rw.keyvalue("value2", toText(*d.value2));
  rw.keyvalue("has_value3", d.value3 ? "1" : "0");
  if (d.value3)
    rw.keyvalue("value3", toText(*d.value3));
  rw.keyvalue("has_geometryParameters", d.geometryParameters ? "1" : "0");
  if (d.geometryParameters) {
    rw.keyvalue("geometryParameters/p1", toText(d.geometryParameters->first.s));
    rw.keyvalue("geometryParameters/p2", toText(d.geometryParameters->second.s));
  }
}

void LoadData::load(KeyValueTreeReaderWriter& rw, LoadData& d)
{
  d = LoadData();
  d.name = krv::smartassert::toWideString(rw.get_keyvalue("name", std::string()));
  const int count = readKeyValue<int>(rw, "loadCases/count", 0);
  for (int i = 0; i < count; ++i)
    d.loadCases.insert(static_cast<unsigned int>(readKeyValue<int>(rw, "loadCases/" + std::to_string(i), 0)));
  d.kind = readKeyValue<int>(rw, "kind", 1);
  d.type = readKeyValue<int>(rw, "type", 10);
  if (readKeyValue<bool>(rw, "has_distribution", false))
    d.distribution = readKeyValue<int>(rw, "distribution", 0);
  if (readKeyValue<bool>(rw, "has_distributionCurve", false))
    d.distributionCurve = readKeyValue<int>(rw, "distributionCurve", 1);
  d.value1 = readKeyValue<double>(rw, "value1", 0.0);
  if (readKeyValue<bool>(rw, "has_value2", false))
    d.value2 = readKeyValue<double>(rw, "value2", 0.0);
  if (readKeyValue<bool>(rw, "has_value3", false))
    d.value3 = readKeyValue<double>(rw, "value3", 0.0);
  if (readKeyValue<bool>(rw, "has_geometryParameters", false)) {
    EditTwoVerticesData g;
    g.first.s = readKeyValue<double>(rw, "geometryParameters/p1", 0.0);
    g.second.s = readKeyValue<double>(rw, "geometryParameters/p2", 1.0);
    d.geometryParameters = g;
  }
}

// ---- the visualisation-curve block

void writeLoadVisCurve(AcDbDwgFiler& filer, const GenericLoad& load)
{
  const krv::geom::KRV_SegmentedCurve* curve = load.m_visCurve.get();
  checkStatus(filer.writeBool(curve != nullptr), __LINE__);
  if (!curve)
    return;
  // Only a curve of a registered class can be read back by its name.
  const AcRxClass* rx = curve->isA();
  if (!rx)
    throw LoadFilingError(Acad::eNotApplicable);
  checkStatus(filer.writeString(AcString(rx->name())), __LINE__);
  checkStatus(curve->dwgOutFields(&filer), __LINE__);
}

void readLoadVisCurve(AcDbDwgFiler& filer, GenericLoad& load)
{
  load.m_visCurve.reset();
  bool hasCurve = false;
  checkStatus(filer.readBool(&hasCurve), __LINE__);
  if (!hasCurve)
    return;
  AcString rxclsName;
  checkStatus(filer.readString(rxclsName), __LINE__);
  AcRxDictionary* classes = acrxClassDictionary;
  AcRxClass* rx = classes ? AcRxClass::cast(classes->at(rxclsName.kwszPtr())) : nullptr;
  if (!rx) {
    KRV_LOAD_ASSERT("rx").printValue(std::wstring(rxclsName.kwszPtr()), "rxclsName.kwszPtr()");
    throw LoadFilingError(Acad::eMakeMeProxy);
  }
  AcRxObject* created = rx->create();
  auto* curve = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(created);
  if (!curve) {
    KRV_LOAD_ASSERT("load.m_visCurve.get()");
    delete created;
    throw LoadFilingError(Acad::eMakeMeProxy);
  }
  load.m_visCurve.reset(curve);
  checkStatus(curve->dwgInFields(&filer), __LINE__);
}

}  // namespace elem
}  // namespace krv
