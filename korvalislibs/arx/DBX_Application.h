#pragma once
// The application object of an object module: turns the host's module
// messages into one start-up and unload order, loads and remembers the
// modules this module stands on, offers hooks for prerequisites and class
// registration, and writes the demand-load entry that makes the host load the
// object-enabler loader when a drawing holds the system's objects.
//
// Each module that uses the frame compiles its own copy and defines exactly
// one application object with static storage; its acrxEntryPoint forwards to
// dispatch().
#include "rx/rxdbxapp.h"
#include "rx/rxdefs.h"
#include "win/windef.h"

#include <deque>
#include <string>

class AcRxDynamicLinker;

namespace krv {

class DBX_Application : public AcRxDbxApp {
public:
  // name: the file name of the module that defines the application object.
  explicit DBX_Application(const std::wstring& moduleName);

  // Sends the message to its handler: 1 initApp, 2 unloadApp, 3 to 15 the
  // base handlers, 0 the null-message handler; other codes answer 0.
  AcRx::AppRetCode dispatch(AcRx::AppMsgCode msg, void* pkt);

  virtual AcRx::AppRetCode initApp(void* pkt);
  virtual AcRx::AppRetCode unloadApp(void* pkt);

  void onInitApp() override {}
  // Loads a module through the host's dynamic linker and remembers it, so
  // that this module's unload unloads it again (in reverse order).
  virtual void loadDependentModule(const wchar_t* name);
  // Non-zero stops the start-up and is answered to the host.
  virtual int loadPrerequisites(void* pkt);
  virtual int registerClasses(void* pkt);
  virtual void onDemandLoadRegistered() {}

  const std::wstring& moduleName() const { return m_moduleName; }
  const std::wstring& modulePath() const { return m_modulePath; }
  HINSTANCE instance() const { return m_instance; }
  const std::deque<std::wstring>& loadedModules() const { return m_loadedModules; }

  // The host's dynamic linker, looked up afresh for every use; null when the
  // registry's "DynamicLinker" is missing or of another class.
  static AcRxDynamicLinker* dynamicLinker();
  // The full path of a mapped module, however long; empty for a null or
  // unknown handle.
  static std::wstring moduleFileName(HMODULE module);

  static constexpr const wchar_t* kDemandLoadAppName = L"KRV_OE_LOADER_201";
  static constexpr const wchar_t* kLoaderFileName = L"krv_oe_loader201_x64.dbx";

private:
  void writeDemandLoadEntry();
  // Unloads the dependent modules (last loaded first; their list is not
  // cleared), ends the extension module and removes the module's runtime
  // classes.
  void releaseStartUp(void* pkt);

  std::wstring m_moduleName;
  std::wstring m_modulePath;
  HINSTANCE m_instance = nullptr;
  std::deque<std::wstring> m_loadedModules;
};

}  // namespace krv
