#include "krvb_drawnlinks.h"

#include "db/dbobject.h"
#include "db/dbproxygraphics.h"

#include <cstdint>
#include <unordered_map>

namespace krv {
namespace reinf {

// The host draws on one thread: one draw at a time, nested ones inside.
DrawnLinks* DrawnLinks::s_current = nullptr;
unsigned long DrawnLinks::s_draws = 0;
DrawnLinks::LinetypeList DrawnLinks::s_saveLinetypes;
DrawnLinks::SpaceList DrawnLinks::s_saveSpaces;

namespace {

// A draw that links to more objects than this opens the rest each time;
// the search stays short.
constexpr std::size_t kMaxKept = 32;

// The objects the draws of one save's graphics opened, by id and erased
// flag (the low bit of the key), and the save they belong to.
struct SaveKept {
  std::uint64_t save = 0;
  std::unordered_map<std::uintptr_t, AcDbObject*> objects;
};
SaveKept s_saveKept;

std::uintptr_t keyOf(const AcDbObjectId& id, bool openErased)
{
  return static_cast<std::uintptr_t>(id.asOldId()) << 1 | (openErased ? 1u : 0u);
}

}  // namespace

DrawnLinks::DrawnLinks() : m_outermost(s_current == nullptr)
{
  if (!m_outermost) return;
  s_current = this;
  m_serial = ++s_draws;
  m_save = plat::db::ProxyGraphicsSave::current();
  if (m_save != 0 && m_save != s_saveKept.save) {
    // What an earlier save kept means nothing now.
    s_saveKept.objects.clear();
    s_saveLinetypes.clear();
    s_saveSpaces.clear();
    s_saveKept.save = m_save;
  }
}

DrawnLinks::~DrawnLinks()
{
  if (m_outermost) s_current = nullptr;
}

AcDbObject* DrawnLinks::find(const AcDbObjectId& id, bool openErased) const
{
  if (m_save != 0) {
    const auto found = s_saveKept.objects.find(keyOf(id, openErased));
    if (found == s_saveKept.objects.end()) return nullptr;
    return openErased || !found->second->isErased() ? found->second : nullptr;
  }
  for (const Entry& entry : m_entries)
    if (entry.id == id && entry.openErased == openErased)
      // One erased since it was kept is opened again, as it was asked for.
      return openErased || !entry.object->isErased() ? entry.object : nullptr;
  return nullptr;
}

void DrawnLinks::keep(const AcDbObjectId& id, bool openErased, AcDbObject* obj)
{
  if (m_save != 0)
    s_saveKept.objects[keyOf(id, openErased)] = obj;
  else if (m_entries.size() < kMaxKept)
    m_entries.push_back(Entry{id, openErased, obj});
}

}  // namespace reinf
}  // namespace krv
