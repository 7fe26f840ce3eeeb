#pragma once
#include "rx/rxdlinkr.h"

#include <string>
#include <vector>

// The modules a cadhost run loads: the ones asked for on the command line
// and the ones the demand-load entries name for a drawing's applications.
// Every module loaded is unloaded again, last first, when the host ends.
namespace cadhost {

class ModuleHost {
public:
  // installationFolder: where bare module names are looked for (after the
  // folders the linker searches first).
  explicit ModuleHost(const std::wstring& installationFolder);
  ~ModuleHost();
  ModuleHost(const ModuleHost&) = delete;
  ModuleHost& operator=(const ModuleHost&) = delete;

  // Loads a module by name or path through the dynamic linker. False, with
  // the reason in `error`, when it cannot be loaded or refuses to start.
  bool load(const std::wstring& module, std::string& error);

  // For each application whose demand-load entry asks to be loaded when a
  // drawing holds its objects, loads the entry's module. Applications
  // without such an entry are passed over (their objects stay proxies); a
  // module that fails to load is reported in `failures` and passed over too.
  // An entry is followed only into this installation's folder (or the
  // platform library's): one that names a module of any other folder (another
  // installation's, with or without a platform library of its own) loads the
  // module of that name in this installation, or fails when this one has
  // none: never another folder's modules beside this one's platform library.
  void demandLoad(const std::vector<std::wstring>& applications, std::vector<std::string>& failures);

  // Unloads what this host loaded, last first. Modules that stay (locked,
  // or refusing) are left to the end of the process. Answers the text of
  // the first exception a module threw while unloading (empty when none).
  std::string unloadAll();

  // Whether a load of this host failed so and said it.
  bool told(const plat::ModuleLoadFailure& failure) const;

  // The modules this host loaded, in order.
  const std::vector<std::wstring>& loaded() const { return mLoaded; }

private:
  // False, with the reason, for a module of another folder that this
  // installation lacks; `module` becomes this installation's module of its
  // name.
  bool ownModule(std::wstring& module, std::string& refusal) const;

  std::wstring mInstallation;
  std::vector<std::wstring> mLoaded;
  std::vector<plat::ModuleLoadFailure> mTold;
};

// The folder of the running program.
std::wstring programFolder();

}  // namespace cadhost
