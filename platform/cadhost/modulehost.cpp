/*
 * Loads modules through the dynamic linker, keeps their names in load order and unloads them in
 * reverse. For the applications of a drawing, demandLoad finds the registered module, ownModule
 * settles which file may stand for it, and load brings it in. Load failures are remembered, so
 * that a caller can ask told() and not report them twice.
 */
#include "modulehost.h"

#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/files.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>

namespace cadhost {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlatformLibrary = "libcadplatform.so";

// The folder of the platform library this program runs on.
fs::path platformFolder()
{
  // RTLD_NOLOAD finds the library only if it is already in the process. It still adds a reference,
  // which dlclose gives back once the path has been copied.
  void* handle = dlopen(kPlatformLibrary, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return {};
  link_map* map = nullptr;
  fs::path folder;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) folder = fs::path(map->l_name).parent_path();
  dlclose(handle);
  return folder;
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
  // An unknown folder matches nothing, not even another unknown one; otherwise an empty
  // installation folder would equal a platform folder that was not found.
  if (a.empty() || b.empty()) return false;
  std::error_code ea, eb;
  const fs::path ca = fs::weakly_canonical(a, ea), cb = fs::weakly_canonical(b, eb);
  return !ea && !eb && ca == cb;
}

}  // namespace

ModuleHost::ModuleHost(const std::wstring& installationFolder) : mInstallation(installationFolder)
{
  if (!installationFolder.empty()) {
    const std::vector<std::wstring> folders = plat::moduleSearchFolders();
    bool known = false;
    // Compared by spelling, so a second host for the same folder does not add it again.
    for (const std::wstring& f : folders)
      known = known || f == installationFolder;
    if (!known)
      plat::addModuleSearchFolder(installationFolder);
  }
}

// The text unloadAll returns is lost here; a caller that wants it calls unloadAll first, which
// leaves nothing for this call to do.
ModuleHost::~ModuleHost() { unloadAll(); }

bool ModuleHost::load(const std::wstring& module, std::string& error)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  if (linker == nullptr) {
    error = "no dynamic linker";
    return false;
  }
  // Discards an exception text left from earlier work, so that the one taken below belongs to this
  // load.
  plat::takeModuleException();
  if (!linker->loadModule(module.c_str(), true)) {
    error = "cannot load module '" + plat::toUtf8KeepingBytes(module) + "'";
    // Told here, not again after the run.
    const std::optional<plat::ModuleLoadFailure> failure = plat::lastModuleLoadFailure();
    std::error_code ec;
    // Without a recorded failure, only a name with a folder is checked on disk, as a bare name
    // does not say where it was sought. The link itself is tested, so a dangling link is not
    // called "no such file".
    if (failure) {
      error += ": " + plat::toUtf8KeepingBytes(failure->file) + " " + plat::toUtf8KeepingBytes(failure->reason);
      mTold.push_back(*failure);
    } else if (plat::pathFromWide(module).has_parent_path() &&
             !fs::exists(fs::symlink_status(plat::pathFromWide(module), ec)))
      error += ": no such file";
    const std::wstring thrown = plat::takeModuleException();
    if (!thrown.empty())
      error += ": exception: " + plat::toUtf8(thrown);
    return false;
  }
  // Entered only on success and once per load, so a module loaded twice is also unloaded twice.
  mLoaded.push_back(module);
  return true;
}

// Decides which file may be loaded for a registered path, trying the cheap answers first. `module`
// changes only when a namesake in the installation replaces it: with installation /opt/a,
// /opt/b/Wall.so becomes /opt/a/wall.so if that is the file there. On false, `refusal` holds the
// reason.
bool ModuleHost::ownModule(std::wstring& module, std::string& refusal) const
{
  const fs::path path = plat::pathFromWide(module);
  if (!path.has_parent_path()) return true;
  const fs::path folder = path.parent_path();
  const fs::path installation = plat::pathFromWide(mInstallation);
  if (sameFolder(folder, installation) || sameFolder(folder, platformFolder())) return true;
  // A module of that file name that runs already is the one loaded again
  // (a module loaded with --load from a folder of its own names itself).
  if (acrxAppIsLoaded(plat::widePath(path.filename()).c_str())) return true;
  // A module of another folder, with a platform library of its own or not:
  // the one of that name in this installation.
  if (!mInstallation.empty()) {
    if (const auto own = plat::findPathIgnoringCase(plat::widePath(installation / path.filename()))) {
      module = *own;
      return true;
    }
  }
  refusal = "'" + plat::toUtf8KeepingBytes(module) + "' is a module outside this installation ('" +
            plat::toUtf8KeepingBytes(mInstallation) + "'), which has no module of its name";
  return false;
}

void ModuleHost::demandLoad(const std::vector<std::wstring>& applications, std::vector<std::string>& failures)
{
  for (const std::wstring& app : applications) {
    const std::optional<plat::DemandLoadEntry> entry = plat::findDemandLoadEntry(app);
    // An application that is not registered, or not for loading on proxies, is passed over without
    // a failure.
    if (!entry || (entry->loadReasons & AcadApp::kOnProxyDetection) == 0)
      continue;
    std::wstring module = entry->modulePath;
    std::string error;
    // The order matters: ownModule may replace the path that load then uses. Whichever fails fills
    // `error`, and the remaining applications are still tried.
    if (!ownModule(module, error) || !load(module, error))
      failures.push_back(error + " for application '" + plat::toUtf8(app) + "'; its objects stay proxies");
  }
}

bool ModuleHost::told(const plat::ModuleLoadFailure& failure) const
{
  // File and reason must both match, so the same file failing for another reason still counts as
  // news.
  for (const plat::ModuleLoadFailure& t : mTold)
    if (t.file == failure.file && t.reason == failure.reason) return true;
  return false;
}

std::string ModuleHost::unloadAll()
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  std::string fault;
  // Last loaded goes first, as a later module may rely on an earlier one. Each entry is dropped
  // even if its unloading throws or there is no linker, so the loop ends; only the first exception
  // is returned.
  while (!mLoaded.empty()) {
    if (linker != nullptr) {
      plat::takeModuleException();
      linker->unloadModule(mLoaded.back().c_str());
      const std::wstring thrown = plat::takeModuleException();
      if (!thrown.empty() && fault.empty())
        fault = "unloading '" + plat::toUtf8(mLoaded.back()) + "': exception: " + plat::toUtf8(thrown);
    }
    mLoaded.pop_back();
  }
  return fault;
}

std::wstring programFolder()
{
  std::error_code ec;
  // The link names the running binary itself, whatever the working folder or the name it was
  // started by.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return {};
  return plat::widePath(self.parent_path());
}

}  // namespace cadhost
