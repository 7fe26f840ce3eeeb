#pragma once
// Stands in for the host's linker while it lives: records every load (by
// lower-case file name) and every unload, and hands them to the host's own
// linker. A load of the module named `refused` fails as for a module
// missing from the installation; unloads are handed on only while
// `forwardUnloads` is set (otherwise an unload answers whether the module
// is already gone).
#include "ap/demandload.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/modules.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace krvtest {

inline std::wstring moduleFileNameOf(const ACHAR* path)
{
  std::wstring name = std::filesystem::path(plat::toUtf8(path)).filename().wstring();
  std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
  return name;
}

class RecordingLinker : public AcRxDynamicLinker {
public:
  explicit RecordingLinker(bool forwardUnloads = true) : forwardUnloads(forwardUnloads), m_host(acrxDynamicLinker)
  {
    acrxSysRegistry()->atPut(ACRX_DYNAMIC_LINKER, this);
  }
  ~RecordingLinker() override { acrxSysRegistry()->atPut(ACRX_DYNAMIC_LINKER, m_host); }
  RecordingLinker(const RecordingLinker&) = delete;
  RecordingLinker& operator=(const RecordingLinker&) = delete;

  bool loadModule(const ACHAR* fileName, bool printIt, bool asCmd) override
  {
    loads.push_back(moduleFileNameOf(fileName));
    if (!refused.empty() && loads.back() == refused) {
      ++refusedLoads;
      return false;
    }
    return m_host->loadModule(fileName, printIt, asCmd);
  }
  bool unloadModule(const ACHAR* fileName, bool asCmd) override
  {
    unloads.emplace_back(fileName, asCmd);
    return forwardUnloads ? m_host->unloadModule(fileName, asCmd) : !acrxAppIsLoaded(fileName);
  }
  bool lockApplication(void* appId) const override { return m_host->lockApplication(appId); }
  bool unlockApplication(void* appId) const override { return m_host->unlockApplication(appId); }
  bool isApplicationLocked(const ACHAR* fileName) const override { return m_host->isApplicationLocked(fileName); }
  bool registerAppMDIAware(void* appId) const override { return m_host->registerAppMDIAware(appId); }
  bool isAppMDIAware(const ACHAR* fileName) const override { return m_host->isAppMDIAware(fileName); }

  bool forwardUnloads;
  std::wstring refused;
  int refusedLoads = 0;
  std::vector<std::wstring> loads;
  std::vector<std::pair<std::wstring, bool>> unloads;

private:
  AcRxDynamicLinker* m_host;
};

// The demand-load entry a module's start-up writes goes again at the end,
// unless it was there before.
struct DemandLoadEntryRemoval {
  explicit DemandLoadEntryRemoval(std::wstring name = L"KRV_OE_LOADER_201")
      : name(std::move(name)), wasThere(plat::findDemandLoadEntry(this->name.c_str()).has_value())
  {
  }
  ~DemandLoadEntryRemoval()
  {
    if (wasThere) return;
    const std::wstring key = std::wstring(plat::kDemandLoadKey) + L"\\" + name;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) RegDeleteTreeW(root, key.c_str());
  }
  DemandLoadEntryRemoval(const DemandLoadEntryRemoval&) = delete;
  DemandLoadEntryRemoval& operator=(const DemandLoadEntryRemoval&) = delete;

  const std::wstring name;
  const bool wasThere;
};

// The demand-load entry a start-up of `module` wrote: loaded at start-up
// and on command (reasons 9), from the loader beside the module when there
// is one, else from the module itself.
inline void expectDemandLoadEntryOf(HMODULE module)
{
  const auto written = plat::findDemandLoadEntry(L"KRV_OE_LOADER_201");
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->loadReasons, 9u);
  std::vector<wchar_t> path(1024);
  path.resize(GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size())));
  const std::filesystem::path own(plat::toUtf8(std::wstring(path.begin(), path.end())));
  const std::filesystem::path loader = own.parent_path() / "krv_oe_loader201_x64.dbx";
  EXPECT_EQ(written->modulePath, std::filesystem::exists(loader) ? loader.wstring() : own.wstring());
}

}  // namespace krvtest
