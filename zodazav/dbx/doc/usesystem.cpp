// Finding the structural system of an entity.
#include "usesystem.h"

#include "dbelement.h"
#include "system.h"

#include "SmartAssert.h"
#include "db/dbentity.h"
#include "rx/acutmem.h"

#include <string>

namespace krv {

// Resolves an entity to its system in the constructor, trying the link's entry id, then the link's
// database name, then the layer name. A drawing not yet examined is examined first. The system
// pointer is not owned, so the handle must not be used past the drawing's next initFromDatabase.
// The layer buffer is owned and released on reset or destruction.
KRV_CSaveLayer::~KRV_CSaveLayer()
{
  if (m_name)
    acutDelBuffer(m_name);
}

void KRV_CSaveLayer::reset(ACHAR* name)
{
  if (m_name)
    acutDelBuffer(m_name);
  m_name = name;
}

UseSystem::UseSystem(const AcDbEntity* ent)
{
  if (!ent) {
    KRV_ASSERT(ent).error("You passed a null pointer! Cannot determine the database!");
    return;
  }
  m_layer.reset(ent->layer());
  auto* link = dynamic_cast<doc::DatabaseElementBase*>(const_cast<AcDbEntity*>(ent));
  AcDbDatabase* drawing = ent->database();
  // An entity outside a drawing has no database, but its link's id can still tell one.
  if (!drawing && link && !link->getNodDatabaseId().isNull())
    drawing = link->getNodDatabaseId().database();
  if (!drawing) {
    KRV_ASSERT(0);
    return;
  }
  SystemManager& manager = SystemManager::instance();
  if (!manager.wasDatabaseCheckedAtLeastOnce(drawing))
    manager.initFromDatabase(drawing);
  if (link) {
    const AcDbObjectId id = link->getNodDatabaseId();
    if (!id.isNull())
      m_system = manager.getSystemById(id).get();
    if (!m_system)
      m_system = manager.getSystemByName(drawing, link->getNodDatabaseName()).get();
  }
  if (!m_system) {
    const std::wstring layerName = m_layer.c_str();
    if (layerName.size() > 9) {
      // Skips a nine-character prefix: a 12-character layer name leaves its last three characters.
      const std::wstring dbName = layerName.substr(9);
      m_system = manager.getSystemByName(drawing, dbName).get();
      KRV_ASSERT(m_system)(dbName)(layerName).debug("system not found");
    }
  }
}

UseSystem::~UseSystem() = default;

System& UseSystem::operator*() const
{
  KRV_ASSERT(m_system);
  return *m_system;
}

System& UseSystem::get() const
{
  if (!m_system) {
    KRV_ASSERT(m_system).debug("attempt to dereference 0 pointer");
    throw krv::Exception("attempt to dereference 0 pointer");
  }
  return *m_system;
}

}  // namespace krv
