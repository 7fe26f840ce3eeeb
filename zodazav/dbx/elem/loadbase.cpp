// The older load data: accessors, its archive block (version 8) and the
// key/value form of loads.
#include "loadbase.h"

#include "elemassert.h"
#include "loadvertexfiling.h"

#include "krv_versionwarn.h"
#include "krvserialization.h"

#include "db/dbentity.h"
#include "db/dblinks.h"

namespace krv {
namespace elem {

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\loadbase";
#define KRV_LOAD_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)

bool inBounds(int i, std::size_t n)
{
  if (i >= 0 && static_cast<std::size_t>(i) < n)
    return true;
  KRV_LOAD_ASSERT("indexInBounds");
  return false;
}

const std::wstring& emptyText()
{
  static const std::wstring empty;
  return empty;
}
}  // namespace

LoadBase::LoadBase(AcDbObject& object) : ElementBase(object) {}

int LoadBase::getType() const
{
  acdb_assertReadEnabled();
  return m_type;
}

void LoadBase::setType(int type)
{
  acdb_assertWriteEnabled();
  m_type = type;
}

LOAD_KIND LoadBase::getClass() const
{
  acdb_assertReadEnabled();
  return m_class;
}

void LoadBase::setClass(LOAD_KIND kind)
{
  acdb_assertWriteEnabled();
  m_class = kind;
}

LoadTypeCategory LoadBase::getCategory() const
{
  acdb_assertReadEnabled();
  return m_category;
}

void LoadBase::setCategory(LoadTypeCategory category)
{
  acdb_assertWriteEnabled();
  m_category = category;
}

LoadDistribution LoadBase::getDistribution() const
{
  acdb_assertReadEnabled();
  return m_distribution;
}

void LoadBase::setDistribution(LoadDistribution distribution)
{
  acdb_assertWriteEnabled();
  m_distribution = distribution;
}

const AcDbObjectId& LoadBase::getElement() const
{
  acdb_assertReadEnabled();
  return m_element;
}

void LoadBase::setElement(const AcDbObjectId& id)
{
  acdb_assertWriteEnabled();
  m_element = id;
}

void LoadBase::takeElement(AcDbObject* holder)
{
  // Any other object, an erased one or one the drawing lacks leaves none
  // once the drawing is read.
  plat::takeLink(holder, m_element, AcDbEntity::desc());
}

const std::set<unsigned int>& LoadBase::getLoadCases() const
{
  acdb_assertReadEnabled();
  return m_loadCases;
}

void LoadBase::setLoadCase(unsigned int loadCase)
{
  acdb_assertWriteEnabled();
  m_loadCases.clear();
  m_loadCases.insert(loadCase);
}

void LoadBase::setLoadCases(const std::set<unsigned int>& loadCases)
{
  acdb_assertWriteEnabled();
  if (&loadCases != &m_loadCases)
    m_loadCases = loadCases;
}

LoadBase::Vertices& LoadBase::getVertices()
{
  acdb_assertWriteEnabled();
  return m_vertices;
}

const LoadBase::Vertices& LoadBase::getVertices() const
{
  acdb_assertReadEnabled();
  return m_vertices;
}

void LoadBase::setVertices(const Vertices& vertices)
{
  acdb_assertWriteEnabled();
  if (&vertices != &m_vertices)
    m_vertices = vertices;
  if (m_udl && m_vertices.size() >= 2)
    for (std::size_t i = 1; i < m_vertices.size(); ++i)
      m_vertices[i].value = m_vertices.front().value;
}

void LoadBase::appendVertex(const Vertex& vertex)
{
  acdb_assertWriteEnabled();
  m_vertices.push_back(vertex);
}

unsigned long long LoadBase::numVertices() const
{
  acdb_assertReadEnabled();
  return m_vertices.size();
}

const std::wstring& LoadBase::getTextAt(int index) const
{
  acdb_assertReadEnabled();
  if (!inBounds(index, m_vertices.size()))
    return emptyText();
  return m_vertices[static_cast<std::size_t>(index)].text;
}

void LoadBase::setTextAt(int index, const std::wstring& text)
{
  acdb_assertWriteEnabled();
  if (inBounds(index, m_vertices.size()))
    m_vertices[static_cast<std::size_t>(index)].text = text;
}

const std::wstring& LoadBase::getTextAtStart() const { return getTextAt(0); }
void LoadBase::setTextAtStart(const std::wstring& text) { setTextAt(0, text); }
const std::wstring& LoadBase::getTextAtEnd() const { return getTextAt(static_cast<int>(m_vertices.size()) - 1); }
void LoadBase::setTextAtEnd(const std::wstring& text) { setTextAt(static_cast<int>(m_vertices.size()) - 1, text); }

const std::wstring& LoadBase::getUnitText() const
{
  acdb_assertReadEnabled();
  return m_unitText;
}

void LoadBase::setUnitText(const std::wstring& text)
{
  acdb_assertWriteEnabled();
  m_unitText = text;
}

bool LoadBase::isUDL() const
{
  acdb_assertReadEnabled();
  return m_udl;
}

void LoadBase::setUDL(bool udl)
{
  acdb_assertWriteEnabled();
  m_udl = udl;
}

void LoadBase::createSaveString(LoadDistribution distribution, bool isFree, std::string& path)
{
  path = "load/";
  switch (distribution) {
  case LD_POINT: path += "point/"; break;
  case LD_LINE: path += "line/"; break;
  case LD_AREA: path += "area/"; break;
  case LD_VOLUME: path += "volume/"; break;
  default:
    KRV_LOAD_ASSERT("0");
    path += "unknown/";
  }
  path += isFree ? "free/" : "element_based/";
}

bool LoadBase::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion;
  if (!ElementBase::onSave(ar))
    return false;
  ar & static_cast<unsigned short>(m_type) & static_cast<unsigned short>(m_class) &
      static_cast<unsigned short>(m_category) & static_cast<unsigned short>(m_distribution) & m_udl &
      static_cast<unsigned int>(m_vertices.size());
  for (const Vertex& v : m_vertices)
    detail::saveLoadVertex(ar, v);
  ar & static_cast<unsigned int>(m_loadCases.size());
  for (unsigned int n : m_loadCases)
    ar & n;
  ar & m_unitText & m_polygonal & kMagic;
  return true;
}

bool LoadBase::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  unsigned int v = 0;
  ar & v;
  if (v > kVersion) {
    const unsigned int current = kVersion;
    KRV_LOAD_ASSERT("version <= kVersion").printValue(v, "version").printValue(current, "kVersion");
  }
  krv_warnOnNewVersion(static_cast<int>(v), static_cast<int>(kVersion), L"ZODaZAV.ARX");
  if (v > kVersion || !ElementBase::onLoad(ar, version))
    return false;
  unsigned short type = 0, kind = 0;
  ar & type & kind;
  m_type = type;
  m_class = static_cast<LOAD_KIND>(kind);
  if (v >= 3) {
    unsigned short category = 0, distribution = 0;
    ar & category & distribution;
    m_category = static_cast<LoadTypeCategory>(category);
    m_distribution = static_cast<LoadDistribution>(distribution);
  }
  m_udl = false;
  if (v >= 4)
    ar & m_udl;
  m_vertices.clear();
  unsigned int n = 0;
  ar & n;
  for (unsigned int i = 0; i < n; ++i) {
    Vertex vertex;
    detail::loadLoadVertex(ar, vertex, v >= 8);
    m_vertices.push_back(vertex);
  }
  const int last = static_cast<int>(n) - 1;
  if (v >= 2 && v <= 4) {
    std::wstring start, end;
    ar & start;
    setTextAt(0, start);
    ar & end;
    setTextAt(last, end);
  }
  m_loadCases.clear();
  if (v >= 5) {
    unsigned int m = 0;
    ar & m;
    for (unsigned int i = 0; i < m; ++i) {
      unsigned int loadCase = 0;
      ar & loadCase;
      m_loadCases.insert(loadCase);
    }
    if (v <= 7) {
      unsigned int k = 0;
      ar & k;
      for (unsigned int i = 0; i < k; ++i) {
        std::wstring text;
        ar & text;
        if (i > 1)
          KRV_LOAD_ASSERT("i <= 1");
        setTextAt(i == 0 ? 0 : last, text);
      }
    }
  }
  m_unitText.clear();
  if (v >= 6)
    ar & m_unitText;
  if (v >= 7)
    ar & m_polygonal;
  else
    m_polygonal = m_vertices.size() != 4;
  unsigned int magic = 0;
  ar & magic;
  if (magic == kMagic)
    return true;
  const unsigned int expected = kMagic;
  KRV_LOAD_ASSERT("magic == kMagic").printValue(magic, "magic").printValue(expected, "kMagic").debug("filing error");
  return false;
}

bool LoadBase::onSave(krv::KeyValueStorage& kv) const
{
  const FreeLoadBase* freeLoad = getPlugin<FreeLoadBase>();
  std::string path;
  createSaveString(m_distribution, freeLoad != nullptr, path);
  kv.put(path + "name", getProperties().getValue<std::wstring>(30001, std::wstring()));
  if (!m_loadCases.empty())
    kv.put(path + "loadcase", static_cast<int>(*m_loadCases.begin()));
  kv.put(path + "kind", static_cast<int>(m_class));
  kv.put(path + "type", m_type);
  kv.put(path + "uniform_distribution_checked", m_udl);
  for (std::size_t i = 0; i < m_vertices.size(); ++i)
    kv.put(path + "values/" + std::to_string(i), m_vertices[i].value);
  if (freeLoad)
    freeLoad->save(kv);
  return true;
}

bool LoadBase::onLoad(const krv::KeyValueStorage&) { return true; }

}  // namespace elem
}  // namespace krv
