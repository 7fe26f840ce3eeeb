// The base record of link actions and the registry of their creators.
#include "krv_assoc_link_action.h"

#include "SmartAssert.h"
#include "acstring.h"
#include "filer/dwgfiler.h"
#include "krv_checkstatus.h"
#include "krv_versionrule.h"

#include <boost/lexical_cast.hpp>

#define KRV_LINK_FILE(call)                                                                               \
  do {                                                                                                    \
    const Acad::ErrorStatus errorStatus = (call);                                                         \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__))    \
      return errorStatus;                                                                                 \
  } while (0)

namespace krv {

namespace {

template <class Map>
bool map_contains(const Map& m, const typename Map::key_type& key)
{
  return m.find(key) != m.end();
}

}  // namespace

AssocAction::~AssocAction() = default;

void AssocAction::unlink(const AcDbObjectId&, const AcDbObjectId&) {}

void AssocAction::getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const
{
  values.emplace_back("priority", boost::lexical_cast<std::string>(m_priority));
  values.emplace_back("name", m_name);
}

void AssocAction::setFlags(std::uint32_t f)
{
  m_flags = f;
  if (m_version < kVersion) m_version = kVersion;
}

Acad::ErrorStatus AssocAction::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_LINK_FILE(filer->writeUInt32(m_version));
  KRV_LINK_FILE(filer->writeBoolean(static_cast<Adesk::Boolean>(m_priority)));
  KRV_LINK_FILE(filer->writeString(AcString(m_name.c_str(), false)));
  if (m_version > 2) KRV_LINK_FILE(filer->writeUInt32(m_flags));
  KRV_LINK_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

bool AssocAction::readAndCheckVersion(AcDbDwgFiler* filer, std::uint32_t& version, Acad::ErrorStatus& es)
{
  version = 0;
  Adesk::UInt32 value = 0;
  es = filer->readUInt32(&value);
  if (!::krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", __FILE__, __LINE__)) return false;
  version = value;
  if (krv::isNewerVersion(version, kVersion)) {
    KRV_ASSERT(version <= kVersion);
    es = Acad::eMakeMeProxy;
    return false;
  }
  return true;
}

bool AssocAction::readAndCheckMagicNo(AcDbDwgFiler* filer, Acad::ErrorStatus& es)
{
  Adesk::UInt32 magic = 0;
  es = filer->readUInt32(&magic);
  if (!::krv::arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", __FILE__, __LINE__)) return false;
  if (magic != kMagic) {
    KRV_ASSERT(magic == kMagic)(magic)(kMagic);
    es = Acad::eMakeMeProxy;
    return false;
  }
  return true;
}

Acad::ErrorStatus AssocAction::dwgInFields(AcDbDwgFiler* filer)
{
  m_version = kVersion;
  Acad::ErrorStatus es = Acad::eOk;
  if (!readAndCheckVersion(filer, m_version, es)) return es;
  Adesk::Boolean priority = 0;
  KRV_LINK_FILE(filer->readBoolean(&priority));
  m_priority = priority;
  if (m_version < 2) {
    m_name.clear();
  } else {
    AcString name;
    KRV_LINK_FILE(filer->readString(name));
    m_name = name.ansiPtr();
  }
  if (m_version < 2)
    m_version = kMinimumVersion;
  else if (m_version >= 3)
    KRV_LINK_FILE(filer->readUInt32(&m_flags));
  if (!readAndCheckMagicNo(filer, es)) return es;
  return Acad::eOk;
}

AssocActionRegistry& AssocActionRegistry::instance()
{
  static AssocActionRegistry registry;
  return registry;
}

void AssocActionRegistry::add(const std::string& id, const creator& fn)
{
  KRV_ASSERT(!id.empty());
  KRV_ASSERT(fn);
  KRV_ASSERT(!map_contains(m_actions,id));
  m_actions[id] = fn;
}

AssocActionPtr AssocActionRegistry::create(const std::string& id) const
{
  KRV_ASSERT(!id.empty());
  auto it = m_actions.find(id);
  if (it == m_actions.end()) {
    KRV_ASSERT(it != m_actions.end())(id).debug("AssocActionRegistry: no registered creator for this id");
    return {};
  }
  return AssocActionPtr(it->second());
}

void AssocActionRegistry::remove(const std::string& id)
{
  KRV_ASSERT(!id.empty());
  auto it = m_actions.find(id);
  if (it == m_actions.end()) {
    KRV_ASSERT(it != m_actions.end())(id).debug("AssocActionRegistry: no registered creator for this id");
    return;
  }
  m_actions.erase(it);
}

}  // namespace krv
