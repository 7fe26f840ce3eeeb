/*
 * Maps wide names to object pointers, iterates over them, and keeps the named services in such a
 * dictionary. Look-ups answer null for a null or unknown key. atPut and remove hand back the
 * pointer they displaced and delete nothing, so ownership stays with the callers.
 */
#include "rx/rxdict.h"

#include "rxcore.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxIterator)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxDictionaryIterator)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxDictionary)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxService)

namespace {

// Walks a copy of the entries, so changing the dictionary meanwhile neither disturbs the walk nor
// shows up in it. The objects themselves are not copied.
class DictionaryIterator : public AcRxDictionaryIterator {
public:
  explicit DictionaryIterator(std::vector<std::pair<std::wstring, AcRxObject*>> entries)
      : m_entries(std::move(entries))
  {
  }
  bool done() const override { return m_pos >= m_entries.size(); }
  bool next() override
  {
    if (!done()) ++m_pos;
    return !done();
  }
  AcRxObject* object() const override { return done() ? nullptr : m_entries[m_pos].second; }
  const ACHAR* key() const override { return done() ? nullptr : m_entries[m_pos].first.c_str(); }

private:
  std::vector<std::pair<std::wstring, AcRxObject*>> m_entries;
  std::size_t m_pos = 0;
};

}  // namespace

AcRxObject* AcRxDictionary::at(const ACHAR* key) const
{
  if (!key) return nullptr;
  const auto it = m_entries.find(std::wstring_view(key));
  return it == m_entries.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* object)
{
  if (!key) return nullptr;
  // A null object is never stored by this method: putting one removes the key.
  if (!object) return remove(key);
  // A new key gets a null slot here, which is then answered as the previous object.
  AcRxObject*& slot = m_entries[key];
  AcRxObject* previous = slot;
  slot = object;
  return previous;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key)
{
  if (!key) return nullptr;
  const auto it = m_entries.find(std::wstring_view(key));
  if (it == m_entries.end()) return nullptr;
  AcRxObject* removed = it->second;
  m_entries.erase(it);
  return removed;
}

bool AcRxDictionary::has(const ACHAR* key) const
{
  return key && m_entries.count(std::wstring_view(key)) != 0;
}

AcRxDictionaryIterator* AcRxDictionary::newIterator() const
{
  // The iterator is allocated for the caller, and nothing here keeps track of it.
  return new DictionaryIterator({m_entries.begin(), m_entries.end()});
}

AcRxObject* acrxRegisterService(const ACHAR* serviceName)
{
  if (!serviceName || !*serviceName) return nullptr;
  AcRxDictionary& services = plat::rxdetail::core().serviceDictionary;
  // Registering a name again answers the object already there.
  if (AcRxObject* existing = services.at(serviceName)) return existing;
  auto* service = new AcRxService();
  services.atPut(serviceName, service);
  return service;
}

bool acrxServiceIsRegistered(const ACHAR* serviceName)
{
  return plat::rxdetail::core().serviceDictionary.has(serviceName);
}
