#include "modulehost.h"

#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"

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
  if (!linker->loadModule(module.c_str(), true)) {
    error = "cannot load module '" + plat::toUtf8(module) + "'";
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

void ModuleHost::unloadAll()
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  while (!mLoaded.empty()) {
    if (linker != nullptr)
      linker->unloadModule(mLoaded.back().c_str());
    mLoaded.pop_back();
  }
}

std::wstring programFolder()
{
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return {};
  return self.parent_path().wstring();
}

}  // namespace cadhost
