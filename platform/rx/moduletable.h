#pragma once
// Internal to the platform: the one table of mapped modules behind the
// dynamic linker (loadModule) and the Win32 module functions (LoadLibraryW,
// GetModuleHandleW ...). It knows what either of them mapped and, through
// dl_iterate_phdr, every library the process has mapped otherwise (the
// program, its link-time libraries, dependencies of loaded modules).
#include "rx/rxdefs.h"
#include "win/files.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::rxdetail {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

// Where a module stands with the dynamic linker.
enum class AppState { None, Starting, Started, Stopping };

struct ModuleRecord {
  void* linkMap = nullptr;   // identity; answered as HMODULE and as the application id
  void* dlHandle = nullptr;  // what dlopen answered while references are held
  std::filesystem::path path;
  std::wstring wideFileName;  // path's file name, as the look-ups by name compare it
  bool mainProgram = false;
  unsigned libraryRefs = 0;  // LoadLibraryW references not yet freed
  unsigned appLoads = 0;     // loadModule calls not yet matched by unloadModule
  AppState state = AppState::None;
  EntryPoint entry = nullptr;
  bool locked = true;
  bool mdiAware = false;

  const std::wstring& fileName() const { return wideFileName; }
  void setPath(std::filesystem::path p);
  bool held() const { return libraryRefs > 0 || state != AppState::None; }
};

class ModuleTable {
public:
  // Brings the libraries mapped by other means up to date. Walks what the
  // process has mapped only when objects were mapped or unmapped since the
  // last walk (the loader's counters), or this table opened or closed one.
  void refresh();

  ModuleRecord* findByHandle(const void* linkMap);
  // By file name, ignoring case.
  ModuleRecord* findByFileName(const std::wstring& fileName);
  // By full path, ignoring case.
  ModuleRecord* findByPath(const std::wstring& path);
  ModuleRecord* mainProgram();

  // Finds the file a module name stands for: a name with a folder as it is
  // (the file name matched ignoring case), a bare name in the DLL
  // directory, the folders of the modules mapped through this table, then
  // the configured search folders.
  // Without a file, whyNot (when given) tells the host's message: the path
  // was not found, is too long, or names what is no module file there.
  std::optional<std::filesystem::path> resolve(const std::wstring& name, std::wstring* whyNot = nullptr);

  // Maps the file and answers its record; the caller holds one reference
  // that close() gives back. Null with the reason in error, also for a file
  // that is not a whole module of this machine (checkModuleFile) and for one
  // linked under another name than `name` asks (checkLinkedName): any name,
  // its own file name where it names one, or its own file name always.
  // Each file that cannot be mapped is recorded as a module load failure.
  enum class LinkedName { Any, OwnIfNamed, Own };
  ModuleRecord* open(const std::filesystem::path& path, std::wstring& error, LinkedName name = LinkedName::Any);
  // Gives one reference back; a record nothing holds any more is dropped.
  // The last reference unmaps the module, unless a registered class still
  // calls into its code: then it stays mapped.
  void close(ModuleRecord* record);

  // The address of a symbol defined by that module itself (not by a
  // library it depends on), or null.
  void* symbol(const ModuleRecord* record, const char* name) const;

  std::vector<ModuleRecord*> records() const;

  std::wstring dllDirectory;
  std::vector<std::wstring> searchFolders;
  std::vector<void*> appOrder;  // modules the linker started, in order

private:
  // open() without the record of a failure.
  ModuleRecord* map(const std::filesystem::path& path, std::wstring& error, LinkedName name);
  // The module and the libraries it needs from its own folder (where its
  // RUNPATH finds them) that are not mapped yet, which the dynamic loader
  // maps with it: each must be built with the platform's instrumentation
  // (checkInstrumentation). False with the reason in error.
  bool checkBuildOfWhatMaps(const std::filesystem::path& path, std::wstring& error);

  std::vector<std::unique_ptr<ModuleRecord>> m_records;
  // The loader's counts of objects mapped and unmapped at the last walk.
  unsigned long long m_adds = 0;
  unsigned long long m_subs = 0;
  bool m_walked = false;  // false until a walk, and after open() or close()
};

ModuleTable& moduleTable();

// A load (the linker's, LoadLibraryW's) begins: the last failure recorded
// is forgotten, so that lastModuleLoadFailure answers this load's.
void beginModuleLoad();

// The link map of the module whose memory holds address, or null.
void* linkMapOf(const void* address);

using plat::pathFromWide;
using plat::widePath;

}  // namespace plat::rxdetail
