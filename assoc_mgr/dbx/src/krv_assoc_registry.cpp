// The action and dependency implementation registries.
#include "krv_assoc_registry.h"

#include "SmartAssert.h"

namespace krv {
namespace assoc {

namespace {

template <class Map>
void addUnique(Map& m_reg, const std::string& kind, const typename Map::mapped_type& fn, const char* message)
{
  auto r = m_reg.emplace(kind, fn);
  KRV_ASSERT(r.second == true).printValue(kind, std::string("id")).error(message);
}

template <class Map>
typename Map::mapped_type findImpl(const Map& m_reg, const std::string& kind)
{
  auto impl = m_reg.find(kind);
  if (impl != m_reg.end()) return impl->second;
  KRV_ASSERT(impl != m_reg.end()).error("Missing implementation!");
  return {};
}

}  // namespace

ActionImplRegistry& ActionImplRegistry::instance()
{
  static ActionImplRegistry registry;
  return registry;
}

void ActionImplRegistry::add(const std::string& kind, const function& fn)
{
  addUnique(m_reg, kind, fn, "Action implementation with this key already exists!");
}

ActionImplRegistry::function ActionImplRegistry::get_evaluate(const std::string& kind) const
{
  return findImpl(m_reg, kind);
}

void ActionImplRegistry::remove(const std::string& kind)
{
  m_reg.erase(kind);
}

DependencyImplRegistry& DependencyImplRegistry::instance()
{
  static DependencyImplRegistry registry;
  return registry;
}

void DependencyImplRegistry::add(const std::string& kind, const function& fn)
{
  addUnique(m_reg, kind, fn, "Dependency implementation with this key already exists!");
}

DependencyImplRegistry::function DependencyImplRegistry::get_update(const std::string& kind) const
{
  return findImpl(m_reg, kind);
}

void DependencyImplRegistry::remove(const std::string& kind)
{
  m_reg.erase(kind);
}

}  // namespace assoc
}  // namespace krv
