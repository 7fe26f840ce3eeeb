/*
 * Keeps string tables by module and language in one process-wide map and looks texts up by id. A
 * lookup falls back from the interface language to English and then to whatever table has the id;
 * the chain lookup repeats this module by module. One mutex guards the map, and texts are copied
 * out under it, so a caller's text outlives the removal of its table.
 */
#include "win/resources.h"
#include "win/modules.h"

#include "ap/language.h"

#include <cwchar>
#include <map>
#include <mutex>

namespace plat {
namespace {

using Table = std::map<UINT, std::wstring>;
using ModuleTables = std::map<WORD, Table>;  // by language

struct Registry {
  std::mutex mutex;
  std::map<HINSTANCE, ModuleTables> modules;
};

Registry& registry()
{
  // Never destroyed: modules may remove their tables while the process ends.
  static auto* r = new Registry;
  return *r;
}

// The pointer leads into the table, so it is good only while the caller holds the registry's
// mutex.
const std::wstring* inTable(const ModuleTables& tables, WORD language, UINT id)
{
  const auto t = tables.find(language);
  if (t == tables.end()) return nullptr;
  const auto s = t->second.find(id);
  return s == t->second.end() ? nullptr : &s->second;
}

// The exact language first, then any table of the same primary language.
const std::wstring* inLanguage(const ModuleTables& tables, WORD language, UINT id)
{
  if (const auto* s = inTable(tables, language, id)) return s;
  for (const auto& [lang, table] : tables) {
    // The exact table was searched already. Asked for 0x0807 (Swiss German), a table for 0x0407
    // (German) answers here.
    if (lang == language || primaryLanguage(lang) != primaryLanguage(language)) continue;
    const auto s = table.find(id);
    if (s != table.end()) return &s->second;
  }
  return nullptr;
}

// Only its address matters: a handle that is not null and that no other object shares.
char g_hostAnchor;
HINSTANCE g_resourceHandle = reinterpret_cast<HINSTANCE>(&g_hostAnchor);

}  // namespace

void registerStringTable(HINSTANCE module, WORD language, const StringResource* strings, std::size_t count)
{
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  Table& table = r.modules[module][language];
  // A second registration adds to the table and replaces texts with the same id. A null text is
  // stored as an empty one, so its id is found and does not fall through to another language.
  for (std::size_t i = 0; i < count; ++i) table[strings[i].id] = strings[i].text ? strings[i].text : L"";
}

void registerStringTable(HINSTANCE module, WORD language, std::initializer_list<StringResource> strings)
{
  registerStringTable(module, language, strings.begin(), strings.size());
}

void unregisterStringTables(HINSTANCE module)
{
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.modules.erase(module);
}

// Unlike loadString, this stays within the primary language asked for and never falls back to
// English.
std::optional<std::wstring> findString(HINSTANCE module, UINT id, WORD language)
{
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto m = r.modules.find(module);
  if (m == r.modules.end()) return std::nullopt;
  if (const auto* s = inLanguage(m->second, language, id)) return *s;
  return std::nullopt;
}

std::optional<std::wstring> loadString(HINSTANCE module, UINT id)
{
  auto& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  const auto m = r.modules.find(module);
  if (m == r.modules.end()) return std::nullopt;
  const ModuleTables& tables = m->second;
  if (const auto* s = inLanguage(tables, interfaceLanguage(), id)) return *s;
  if (const auto* s = inLanguage(tables, kLanguageEnglish, id)) return *s;
  // The map is ordered, so the lowest language number that has the id wins.
  for (const auto& [lang, table] : tables) {
    const auto s = table.find(id);
    if (s != table.end()) return s->second;
  }
  return std::nullopt;
}

std::optional<std::wstring> loadStringFromChain(UINT id)
{
  for (HINSTANCE module : resourceChain()) {
    if (auto text = loadString(module, id)) return text;
  }
  return std::nullopt;
}

// The host program is the module GetModuleHandleW(nullptr) names.
HINSTANCE hostInstance()
{
  static const HINSTANCE host = GetModuleHandleW(nullptr);
  return host ? host : reinterpret_cast<HINSTANCE>(&g_hostAnchor);
}

// Scopes have to end in the reverse order of their start, or an older handle is put back too late.
ScopedResourceHandle::ScopedResourceHandle(HINSTANCE module) : m_previous(AfxGetResourceHandle())
{
  AfxSetResourceHandle(module);
}

ScopedResourceHandle::~ScopedResourceHandle() { AfxSetResourceHandle(m_previous); }

}  // namespace plat

HINSTANCE AfxGetResourceHandle() { return plat::g_resourceHandle; }

void AfxSetResourceHandle(HINSTANCE module) { plat::g_resourceHandle = module; }

HINSTANCE AfxGetInstanceHandle() { return plat::hostInstance(); }

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int maxChars)
{
  if (!buffer || maxChars <= 0) return 0;
  const auto text = plat::loadString(module, id);
  if (!text) {
    buffer[0] = L'\0';
    return 0;
  }
  // One place is kept for the null: a buffer of 5 takes 4 characters of an 8-character text, and 4
  // is answered.
  const std::size_t n = text->size() < static_cast<std::size_t>(maxChars - 1) ? text->size() : static_cast<std::size_t>(maxChars - 1);
  std::wmemcpy(buffer, text->data(), n);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}
