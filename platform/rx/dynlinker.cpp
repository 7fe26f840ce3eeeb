#include "rx/rxdlinkr.h"

#include "ap/messagesink.h"
#include "db/dbplat.h"
#include "moduletable.h"
#include "rx/rxexception.h"
#include "rxcore.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxDynamicLinker)

namespace plat::rxdetail {
namespace {

void report(bool printIt, const std::wstring& text)
{
  if (printIt)
    plat::messageSink().post(plat::MessageKind::CommandLine, L"\n" + text + L"\n");
  else
    postError(text);
}

// The last exception that escaped a module (see plat::takeModuleException).
std::wstring& lastModuleException()
{
  static std::wstring text;
  return text;
}

// Sends a message to one module; an exception escaping the module counts as
// an error answer, and its text is kept.
AcRx::AppRetCode send(const ModuleRecord& record, AcRx::AppMsgCode message)
{
  try {
    return record.entry(message, record.linkMap);
  } catch (...) {
    lastModuleException() = plat::currentExceptionText();
    return AcRx::kRetError;
  }
}

// The answer of a module as the linker reports it.
std::wstring answerText(AcRx::AppRetCode answer)
{
  std::wstring text = L"answer " + std::to_wstring(static_cast<int>(answer));
  if (!lastModuleException().empty())
    text += L", exception: " + lastModuleException();
  return text;
}

std::vector<plat::ModuleLoadFailure>& loadFailures()
{
  static std::vector<plat::ModuleLoadFailure> failures;
  return failures;
}

// The failure of the load that began last, if it recorded one.
std::optional<plat::ModuleLoadFailure>& lastLoadFailure()
{
  static std::optional<plat::ModuleLoadFailure> failure;
  return failure;
}

std::wstring fileNameOf(const ACHAR* name)
{
  return widePath(pathFromWide(name).filename());
}

ModuleRecord* startedOrStarting(const ACHAR* fileName)
{
  if (!fileName || !*fileName) return nullptr;
  ModuleTable& table = moduleTable();
  ModuleRecord* record = table.findByFileName(fileNameOf(fileName));
  return record && (record->state == AppState::Started || record->state == AppState::Starting)
             ? record
             : nullptr;
}

class DynamicLinker : public AcRxDynamicLinker {
public:
  bool loadModule(const ACHAR* fileName, bool printIt, bool /*asCmd*/) override
  {
    beginModuleLoad();
    if (!fileName || !*fileName) {
      report(printIt, L"loadModule: no module name given");
      return false;
    }
    const std::wstring name = fileName;
    ModuleTable& table = moduleTable();
    table.refresh();
    ModuleRecord* record = table.findByFileName(fileNameOf(fileName));
    if (record && (record->state == AppState::Started || record->state == AppState::Starting)) {
      ++record->appLoads;
      return true;
    }
    if (record && record->state == AppState::Stopping) {
      report(printIt, L"Module \"" + name + L"\" cannot be loaded while it is being unloaded");
      return false;
    }
    std::wstring whyNot;
    const std::optional<std::filesystem::path> path =
        record ? std::optional<std::filesystem::path>(record->path) : table.resolve(name, &whyNot);
    if (!path) {
      report(printIt, whyNot);
      return false;
    }
    std::wstring error;
    record = table.open(*path, error, ModuleTable::LinkedName::OwnIfNamed);
    if (!record) {
      report(printIt, L"Module \"" + widePath(*path) + L"\" could not be loaded: " + error);
      return false;
    }
    auto entry = reinterpret_cast<EntryPoint>(table.symbol(record, "acrxEntryPoint"));
    if (!entry) {
      table.close(record);
      plat::recordModuleLoadFailure({widePath(*path), L"cannot be loaded: it has no acrxEntryPoint"});
      report(printIt, L"Module \"" + widePath(*path) + L"\" has no acrxEntryPoint");
      return false;
    }
    record->entry = entry;
    record->state = AppState::Starting;
    record->appLoads = 1;
    record->locked = true;
    record->mdiAware = false;
    lastModuleException().clear();
    const AcRx::AppRetCode answer = send(*record, AcRx::kInitAppMsg);
    if (answer != AcRx::kRetOK) {
      record->state = AppState::None;
      record->appLoads = 0;
      record->entry = nullptr;
      table.close(record);
      report(printIt, L"Module \"" + name + L"\" failed to start (" + answerText(answer) + L")");
      return false;
    }
    record->state = AppState::Started;
    table.appOrder.push_back(record->linkMap);
    return true;
  }

  bool unloadModule(const ACHAR* fileName, bool /*asCmd*/) override
  {
    ModuleTable& table = moduleTable();
    ModuleRecord* record = startedOrStarting(fileName);
    if (!record || record->state != AppState::Started) return false;
    if (record->appLoads > 1) {
      --record->appLoads;
      return true;
    }
    const std::wstring name = record->fileName();
    if (record->locked) {
      postError(L"Module \"" + name + L"\" is locked and stays loaded");
      return false;
    }
    // Objects of its classes in a drawing would call into unmapped code.
    const void* linkMap = record->linkMap;
    std::unordered_map<const void*, bool> ofModule;  // by virtual table: objects of a class share one
    const std::size_t inUse = plat::countObjectsOfCode([&](const void* code) {
      const auto known = ofModule.find(code);
      return known != ofModule.end() ? known->second : (ofModule[code] = linkMapOf(code) == linkMap);
    });
    if (inUse > 0) {
      postError(L"Module \"" + name + L"\" stays loaded: " + std::to_wstring(inUse) +
                (inUse == 1 ? L" object" : L" objects") + L" of its classes are in open drawings");
      return false;
    }
    record->state = AppState::Stopping;
    lastModuleException().clear();
    const AcRx::AppRetCode answer = send(*record, AcRx::kUnloadAppMsg);
    if (answer != AcRx::kRetOK) {
      record->state = AppState::Started;
      postError(L"Module \"" + name + L"\" refused to unload (" + answerText(answer) + L")");
      return false;
    }
    record->state = AppState::None;
    record->appLoads = 0;
    record->entry = nullptr;
    table.appOrder.erase(std::remove(table.appOrder.begin(), table.appOrder.end(), record->linkMap),
                         table.appOrder.end());
    table.close(record);
    return true;
  }

  bool lockApplication(void* appId) const override { return setLocked(appId, true); }
  bool unlockApplication(void* appId) const override { return setLocked(appId, false); }

  bool isApplicationLocked(const ACHAR* fileName) const override
  {
    const ModuleRecord* record = startedOrStarting(fileName);
    return record && record->locked;
  }

  bool registerAppMDIAware(void* appId) const override
  {
    ModuleRecord* record = application(appId);
    if (record) record->mdiAware = true;
    return record != nullptr;
  }

  bool isAppMDIAware(const ACHAR* fileName) const override
  {
    const ModuleRecord* record = startedOrStarting(fileName);
    return record && record->mdiAware;
  }

private:
  static ModuleRecord* application(void* appId)
  {
    ModuleRecord* record = appId ? moduleTable().findByHandle(appId) : nullptr;
    return record && record->state != AppState::None ? record : nullptr;
  }

  static bool setLocked(void* appId, bool locked)
  {
    ModuleRecord* record = application(appId);
    if (record) record->locked = locked;
    return record != nullptr;
  }
};

}  // namespace

void beginModuleLoad()
{
  lastLoadFailure().reset();
}

AcRxObject* makeDynamicLinker()
{
  return new DynamicLinker();
}

}  // namespace plat::rxdetail

using namespace plat::rxdetail;

bool acrxAppIsLoaded(const ACHAR* fileName)
{
  return startedOrStarting(fileName) != nullptr;
}

bool acrxRegisterAppMDIAware(void* appId)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  return linker && linker->registerAppMDIAware(appId);
}

namespace plat {

void addModuleSearchFolder(const std::wstring& folder)
{
  if (!folder.empty()) moduleTable().searchFolders.push_back(folder);
}

void clearModuleSearchFolders()
{
  moduleTable().searchFolders.clear();
}

std::vector<std::wstring> moduleSearchFolders()
{
  return moduleTable().searchFolders;
}

std::vector<std::wstring> loadedModules()
{
  std::vector<std::wstring> names;
  ModuleTable& table = moduleTable();
  for (void* linkMap : table.appOrder)
    if (const ModuleRecord* record = table.findByHandle(linkMap)) names.push_back(record->fileName());
  return names;
}

std::wstring takeModuleException()
{
  return std::exchange(lastModuleException(), std::wstring());
}

void recordModuleLoadFailure(const ModuleLoadFailure& failure)
{
  loadFailures().push_back(failure);
  lastLoadFailure() = failure;
}

std::vector<ModuleLoadFailure> takeModuleLoadFailures()
{
  lastLoadFailure().reset();
  return std::exchange(loadFailures(), {});
}

std::optional<ModuleLoadFailure> lastModuleLoadFailure()
{
  return lastLoadFailure();
}

bool sendAppMessage(AcRx::AppMsgCode message)
{
  if (message == AcRx::kInitAppMsg || message == AcRx::kUnloadAppMsg) return false;
  ModuleTable& table = moduleTable();
  bool allOk = true;
  // A module may load or unload others while it handles the message.
  const std::vector<void*> order = table.appOrder;
  for (void* linkMap : order) {
    ModuleRecord* record = table.findByHandle(linkMap);
    if (!record || record->state != AppState::Started) continue;
    const std::wstring name = record->fileName();
    lastModuleException().clear();
    const AcRx::AppRetCode answer = send(*record, message);
    if (answer != AcRx::kRetOK) {
      allOk = false;
      std::wstring text = L"Module \"" + name + L"\" answered " + std::to_wstring(static_cast<int>(answer)) +
                          L" to message " + std::to_wstring(static_cast<int>(message));
      if (!lastModuleException().empty())
        text += L" (exception: " + lastModuleException() + L")";
      postError(text);
    }
  }
  return allOk;
}

}  // namespace plat
