#include "modulehost.h"

#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/files.h"

#include <filesystem>

namespace cadhost {

ModuleHost::ModuleHost(const std::wstring& installationFolder)
{
  if (!installationFolder.empty()) {
    const std::vector<std::wstring> folders = plat::moduleSearchFolders();
    bool known = false;
    for (const std::wstring& f : folders)
      known = known || f == installationFolder;
    if (!known)
      plat::addModuleSearchFolder(installationFolder);
  }
}

ModuleHost::~ModuleHost() { unloadAll(); }

bool ModuleHost::load(const std::wstring& module, std::string& error)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  if (linker == nullptr) {
    error = "no dynamic linker";
    return false;
  }
  plat::takeModuleException();
  if (!linker->loadModule(module.c_str(), true)) {
    error = "cannot load module '" + plat::toUtf8KeepingBytes(module) + "'";
    const std::wstring thrown = plat::takeModuleException();
    if (!thrown.empty())
      error += ": exception: " + plat::toUtf8(thrown);
    return false;
  }
  mLoaded.push_back(module);
  return true;
}

void ModuleHost::demandLoad(const std::vector<std::wstring>& applications, std::vector<std::string>& warnings)
{
  for (const std::wstring& app : applications) {
    const std::optional<plat::DemandLoadEntry> entry = plat::findDemandLoadEntry(app);
    if (!entry || (entry->loadReasons & AcadApp::kOnProxyDetection) == 0)
      continue;
    std::string error;
    if (!load(entry->modulePath, error))
      warnings.push_back(error + " for application '" + plat::toUtf8(app) + "'; its objects stay proxies");
  }
}

std::string ModuleHost::unloadAll()
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  std::string fault;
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
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return {};
  return plat::widePath(self.parent_path());
}

}  // namespace cadhost
