#include "moduletable.h"

#include "modulefile.h"
#include "namefold.h"
#include "rxcore.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <dlfcn.h>
#include <link.h>
#include <system_error>

namespace fs = std::filesystem;

namespace plat::rxdetail {
namespace {

struct MappedObject {
  std::string name;  // as the loader reports it; empty for the program
  const void* address = nullptr;
};

// The loader's counts of objects mapped and unmapped so far, and, when
// asked for, what is mapped.
struct Mapping {
  bool counted = false;  // the loader gave its counts
  unsigned long long adds = 0;
  unsigned long long subs = 0;
  std::vector<MappedObject>* objects = nullptr;  // null: the counts only
};

constexpr std::size_t kCountsEnd = offsetof(dl_phdr_info, dlpi_subs) + sizeof(dl_phdr_info::dlpi_subs);

int collectMappedObject(dl_phdr_info* info, size_t size, void* data)
{
  auto* mapping = static_cast<Mapping*>(data);
  if (!mapping->counted && size >= kCountsEnd) {
    mapping->counted = true;
    mapping->adds = info->dlpi_adds;
    mapping->subs = info->dlpi_subs;
  }
  if (!mapping->objects) return 1;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type == PT_LOAD && ph.p_memsz > 0) {
      const auto address = reinterpret_cast<const void*>(info->dlpi_addr + ph.p_vaddr);
      mapping->objects->push_back({info->dlpi_name ? info->dlpi_name : "", address});
      break;
    }
  }
  return 0;
}

fs::path absoluteNormal(const fs::path& p)
{
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  return (ec ? p : abs).lexically_normal();
}

fs::path programPath()
{
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

// Why the entry at path is no module file ("is a folder" ...); empty for a
// regular file and for nothing there.
std::wstring whatIsNoModuleFile(const fs::path& path)
{
  std::error_code ec;
  const fs::file_status entry = fs::symlink_status(path, ec);
  if (ec || !fs::exists(entry)) return {};
  const fs::file_status target = fs::status(path, ec);
  if (fs::is_symlink(entry) && !fs::exists(target)) return L"is a dangling link";
  if (fs::is_directory(target)) return L"is a folder";
  if (!fs::is_regular_file(target)) return L"is not a regular file";
  return {};
}

// The entry of folder whose name equals fileName ignoring case; the exact
// spelling wins, then the first in name order. An entry of that name that
// is no module file is passed over; the first one is kept in `noModule`
// with what it is.
struct NoModuleFile {
  fs::path entry;
  std::wstring what;
};

std::optional<fs::path> findInFolder(const fs::path& folder, const fs::path& fileName,
                                     std::optional<NoModuleFile>& noModule)
{
  const auto passOver = [&](const fs::path& entry) {
    const std::wstring what = whatIsNoModuleFile(entry);
    if (!noModule && !what.empty()) noModule = NoModuleFile{absoluteNormal(entry), what};
  };
  std::error_code ec;
  const fs::path exact = folder / fileName;
  if (fs::is_regular_file(exact, ec)) return absoluteNormal(exact);
  passOver(exact);
  const std::wstring wanted = widePath(fileName);
  std::optional<fs::path> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path candidate = it->path();
    if (!equalNoCase(widePath(candidate.filename()), wanted)) continue;
    std::error_code fileEc;
    if (!fs::is_regular_file(candidate, fileEc)) {
      passOver(candidate);
      continue;
    }
    if (!best || candidate.filename() < best->filename()) best = candidate;
  }
  if (best) return absoluteNormal(*best);
  return std::nullopt;
}

}  // namespace

void ModuleRecord::setPath(fs::path p)
{
  path = std::move(p);
  wideFileName = widePath(path.filename());
}

void* linkMapOf(const void* address)
{
  Dl_info info;
  void* linkMap = nullptr;
  if (!address || !dladdr1(address, &info, &linkMap, RTLD_DL_LINKMAP)) return nullptr;
  return linkMap;
}

ModuleTable& moduleTable()
{
  // Never destroyed: modules' static destructors may still ask at exit.
  static ModuleTable* const table = new ModuleTable();
  return *table;
}

void ModuleTable::refresh()
{
  if (m_walked) {
    Mapping counts;
    dl_iterate_phdr(&collectMappedObject, &counts);
    if (counts.counted && counts.adds == m_adds && counts.subs == m_subs) return;
  }
  std::vector<MappedObject> mapped;
  Mapping walk;
  walk.objects = &mapped;
  dl_iterate_phdr(&collectMappedObject, &walk);
  m_adds = walk.adds;
  m_subs = walk.subs;
  m_walked = walk.counted;
  std::vector<const void*> seen;
  for (const MappedObject& object : mapped) {
    const bool program = object.name.empty();
    // Objects without a file (the kernel's vDSO) are not modules.
    if (!program && object.name.find('/') == std::string::npos) continue;
    void* linkMap = linkMapOf(object.address);
    if (!linkMap) continue;
    seen.push_back(linkMap);
    if (findByHandle(linkMap)) continue;
    auto record = std::make_unique<ModuleRecord>();
    record->linkMap = linkMap;
    record->mainProgram = program;
    record->setPath(program ? programPath() : absoluteNormal(object.name));
    m_records.push_back(std::move(record));
  }
  m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                 [&](const std::unique_ptr<ModuleRecord>& r) {
                                   return !r->held() && std::find(seen.begin(), seen.end(),
                                                                  r->linkMap) == seen.end();
                                 }),
                  m_records.end());
}

ModuleRecord* ModuleTable::findByHandle(const void* linkMap)
{
  for (const auto& r : m_records)
    if (r->linkMap == linkMap) return r.get();
  return nullptr;
}

ModuleRecord* ModuleTable::findByFileName(const std::wstring& fileName)
{
  for (const auto& r : m_records)
    if (equalNoCase(r->fileName(), fileName)) return r.get();
  return nullptr;
}

ModuleRecord* ModuleTable::findByPath(const std::wstring& path)
{
  const std::wstring wanted = widePath(absoluteNormal(pathFromWide(path)));
  for (const auto& r : m_records)
    if (equalNoCase(widePath(r->path), wanted)) return r.get();
  return nullptr;
}

ModuleRecord* ModuleTable::mainProgram()
{
  for (const auto& r : m_records)
    if (r->mainProgram) return r.get();
  return nullptr;
}

std::optional<fs::path> ModuleTable::resolve(const std::wstring& name, std::wstring* whyNot)
{
  // Something there that cannot be a module is a failure to load; nothing
  // there is not.
  std::optional<NoModuleFile> noModule;
  const auto notFound = [&](const fs::path& looked) {
    if (noModule) {
      plat::recordModuleLoadFailure({widePath(noModule->entry), L"cannot be loaded: it " + noModule->what});
      if (whyNot) *whyNot = L"Module \"" + widePath(noModule->entry) + L"\" " + noModule->what;
    } else if (whyNot) {
      *whyNot = L"Module \"" + widePath(looked) + L"\" was not found";
    }
    return std::nullopt;
  };
  if (name.empty()) return std::nullopt;
  const fs::path wanted = pathFromWide(name);
  if (wanted.has_parent_path()) {
    const fs::path full = absoluteNormal(wanted);
    const std::size_t length = full.native().size();
    if (length >= PATH_MAX) {
      noModule = NoModuleFile{full, L"has a path of " + std::to_wstring(length) + L" bytes, longer than the system takes (" +
                                        std::to_wstring(PATH_MAX - 1) + L")"};
      return notFound(full);
    }
    if (auto found = findInFolder(full.parent_path(), full.filename(), noModule)) return found;
    return notFound(full);
  }
  std::vector<fs::path> folders;
  if (!dllDirectory.empty()) folders.push_back(pathFromWide(dllDirectory));
  for (const auto& r : m_records)
    if (r->held()) folders.push_back(r->path.parent_path());
  for (const std::wstring& folder : searchFolders) folders.push_back(pathFromWide(folder));

  std::vector<fs::path> tried;
  for (const fs::path& folder : folders) {
    const fs::path normal = absoluteNormal(folder);
    if (std::find(tried.begin(), tried.end(), normal) != tried.end()) continue;
    tried.push_back(normal);
    if (auto found = findInFolder(normal, wanted, noModule)) return found;
  }
  return notFound(wanted);
}

ModuleRecord* ModuleTable::open(const fs::path& path, std::wstring& error, LinkedName name)
{
  ModuleRecord* record = map(path, error, name);
  if (!record) plat::recordModuleLoadFailure({widePath(absoluteNormal(path)), L"cannot be loaded: " + error});
  return record;
}

ModuleRecord* ModuleTable::map(const fs::path& path, std::wstring& error, LinkedName name)
{
  if (!checkModuleFile(path, error) ||
      (name != LinkedName::Any && !checkLinkedName(path, error, name == LinkedName::Own)) ||
      !checkBuildOfWhatMaps(path, error))
    return nullptr;
  dlerror();
  // The module's initialisers may look modules up while it maps: the next
  // look walks again.
  m_walked = false;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = plat::fromUtf8KeepingBytes(reason ? reason : "the file could not be mapped");
    return nullptr;
  }
  void* linkMap = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &linkMap) != 0 || !linkMap) {
    dlclose(handle);
    error = L"the loader gave no link map";
    return nullptr;
  }
  // The module's static initialisers may have asked for it already.
  ModuleRecord* record = findByHandle(linkMap);
  if (!record) {
    auto fresh = std::make_unique<ModuleRecord>();
    fresh->linkMap = linkMap;
    fresh->setPath(absoluteNormal(path));
    record = fresh.get();
    m_records.push_back(std::move(fresh));
  }
  record->dlHandle = handle;
  return record;
}

bool ModuleTable::checkBuildOfWhatMaps(const fs::path& path, std::wstring& error)
{
  std::vector<fs::path> pending{path};
  std::vector<fs::path> seen;
  constexpr std::size_t kMaxFiles = 256;
  while (!pending.empty() && seen.size() < kMaxFiles) {
    const fs::path file = pending.back();
    pending.pop_back();
    if (std::find(seen.begin(), seen.end(), file) != seen.end()) continue;
    seen.push_back(file);
    std::wstring why;
    const std::vector<std::string> needed = neededLibraries(file);
    if (!checkInstrumentation(needed, why)) {
      error = file == path ? why : L"it needs \"" + widePath(file) + L"\": " + why;
      return false;
    }
    for (const std::string& library : needed) {
      if (findByFileName(widePath(library))) continue;
      std::error_code ec;
      const fs::path beside = file.parent_path() / library;
      if (fs::is_regular_file(beside, ec)) pending.push_back(beside);
    }
  }
  return true;
}

void ModuleTable::close(ModuleRecord* record)
{
  if (!record || !record->dlHandle) return;
  void* handle = record->dlHandle;
  bool keepMapped = false;
  // A module that stays mapped is found again by the next walk.
  m_walked = false;
  if (!record->held()) {
    // Classes the module left registered call into its code (their
    // pseudo-constructors ...): while they are, the module keeps its last
    // reference and stays mapped, as it is, for a later load to take up.
    keepMapped = core().classes.holdsCodeOf(record->linkMap);
    m_records.erase(std::find_if(m_records.begin(), m_records.end(),
                                 [&](const std::unique_ptr<ModuleRecord>& r) { return r.get() == record; }));
  }
  // Static destructors run now; they may call back into this table.
  if (!keepMapped) dlclose(handle);
}

void* ModuleTable::symbol(const ModuleRecord* record, const char* name) const
{
  if (!record || !name) return nullptr;
  // A library mapped by other means is asked through a handle of its own
  // (a link map the loader did not open has no symbol scope).
  void* handle = record->dlHandle;
  void* borrowed = nullptr;
  if (!handle) {
    borrowed = record->mainProgram ? dlopen(nullptr, RTLD_LAZY)
                                   : dlopen(record->path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!borrowed) return nullptr;
    handle = borrowed;
  }
  dlerror();
  void* address = dlsym(handle, name);
  if (borrowed) dlclose(borrowed);
  // Only what the module defines itself; dlsym also searches what it uses.
  if (!address || linkMapOf(address) != record->linkMap) return nullptr;
  return address;
}

std::vector<ModuleRecord*> ModuleTable::records() const
{
  std::vector<ModuleRecord*> out;
  for (const auto& r : m_records) out.push_back(r.get());
  return out;
}

}  // namespace plat::rxdetail
