#pragma once
#include "rx/rxdict.h"

#include <optional>
#include <string>
#include <vector>

// The dynamic linker: loads modules by name, starts them through their
// acrxEntryPoint and unloads them again. It is the "DynamicLinker" entry
// of the system registry.
//
// A bare module name is looked for in the folder given to SetDllDirectoryW,
// then in the folders of the modules already loaded (by the linker or by
// LoadLibraryW), then in the folders added with plat::addModuleSearchFolder;
// a name with a folder is taken as it is. File names compare ignoring case,
// so the file may be spelt otherwise on disk. Mapping a module runs its
// static initialisers; then its acrxEntryPoint gets kInitAppMsg with the
// module's application id, and any answer but kRetOK fails the load and
// unmaps it again. Every load of a module whose file name is loaded already
// (from whatever folder) answers true without a second start-up and is
// counted: the module is unloaded
// (kUnloadAppMsg, then unmapped) by the unloadModule that matches its first
// load, so that one module's unload does not pull a module from under
// another that loaded it too. A started module is locked until it calls
// unlockApplication; a locked module is not unloaded.
//
// A file that is not a whole ELF shared object of this machine (cut short,
// another machine or word size, no ELF file at all) is refused before it
// is mapped, as a module that cannot be loaded; LoadLibraryW refuses it the
// same way. An unloaded module whose classes are still registered (their
// pseudo-constructors, callbacks or extension objects lie in its code, or
// it registered them) stays mapped as it is; loading it again starts it
// again with its statics, and so its kept descriptors, as they were.
class AcRxDynamicLinker : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

  // printIt: failures are printed on the command line (else recorded as
  // errors on the message sink). asCmd: loaded by a command; no effect here.
  virtual bool loadModule(const ACHAR* fileName, bool printIt, bool asCmd = false) = 0;
  // False for a module that is not loaded, is locked, or refuses its unload.
  virtual bool unloadModule(const ACHAR* fileName, bool asCmd = false) = 0;

  virtual bool lockApplication(void* appId) const = 0;
  virtual bool unlockApplication(void* appId) const = 0;
  virtual bool isApplicationLocked(const ACHAR* fileName) const = 0;
  virtual bool registerAppMDIAware(void* appId) const = 0;
  virtual bool isAppMDIAware(const ACHAR* fileName) const = 0;
};

#define acrxDynamicLinker AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))

// True while the module of that file name is started (or starting).
bool acrxAppIsLoaded(const ACHAR* fileName);
bool acrxRegisterAppMDIAware(void* appId);

namespace plat {
// Folders searched for bare module names after the DLL directory and the
// folders of loaded modules, in the order added.
void addModuleSearchFolder(const std::wstring& folder);
void clearModuleSearchFolders();
std::vector<std::wstring> moduleSearchFolders();

// File names of the started modules, in the order they were started.
std::vector<std::wstring> loadedModules();

// Sends a message (kLoadDwgMsg, kUnloadDwgMsg ...) to every started module,
// in load order, with its application id. True when every module answered
// kRetOK; each other answer is recorded on the message sink. kInitAppMsg and
// kUnloadAppMsg belong to the linker and are refused (false).
bool sendAppMessage(AcRx::AppMsgCode message);

// The text of the last exception that escaped a module's entry point (while
// it started, unloaded or handled a message; the linker took it as an error
// answer), cleared by asking; empty when none did since the last call.
std::wstring takeModuleException();

// A module file that was there but could not be loaded as a module, or a
// module that could load none of the modules it was to load: the file and
// what became of it ("could not be loaded: " and the dynamic loader's own
// message, "is a folder" ...). The linker and LoadLibraryW record each file
// they find but cannot load (a module name found nowhere is not recorded: an
// installation may leave modules out).
struct ModuleLoadFailure {
  std::wstring file;
  std::wstring reason;
};
void recordModuleLoadFailure(const ModuleLoadFailure& failure);
// Those recorded since the last take, oldest first; taking forgets them.
std::vector<ModuleLoadFailure> takeModuleLoadFailures();
// The one the last load (of the linker or LoadLibraryW) recorded, to name
// beside a message of one's own; nothing when it recorded none (or was
// taken). Like dlerror(), each load forgets the one before.
std::optional<ModuleLoadFailure> lastModuleLoadFailure();
}  // namespace plat
