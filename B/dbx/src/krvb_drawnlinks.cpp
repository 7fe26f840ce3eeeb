#include "krvb_drawnlinks.h"

#include "db/dbobject.h"

namespace krv {
namespace reinf {

// The host draws on one thread: one draw at a time, nested ones inside.
DrawnLinks* DrawnLinks::s_current = nullptr;
unsigned long DrawnLinks::s_draws = 0;

namespace {

// A draw that links to more objects than this opens the rest each time;
// the search stays short.
constexpr std::size_t kMaxKept = 32;

}  // namespace

DrawnLinks::DrawnLinks() : m_outermost(s_current == nullptr)
{
  if (!m_outermost) return;
  s_current = this;
  m_serial = ++s_draws;
}

DrawnLinks::~DrawnLinks()
{
  if (m_outermost) s_current = nullptr;
}

AcDbObject* DrawnLinks::find(const AcDbObjectId& id, bool openErased) const
{
  for (const Entry& entry : m_entries)
    if (entry.id == id && entry.openErased == openErased)
      // One erased since it was kept is opened again, as it was asked for.
      return openErased || !entry.object->isErased() ? entry.object : nullptr;
  return nullptr;
}

void DrawnLinks::keep(const AcDbObjectId& id, bool openErased, AcDbObject* obj)
{
  if (m_entries.size() < kMaxKept) m_entries.push_back(Entry{id, openErased, obj});
}

}  // namespace reinf
}  // namespace krv
