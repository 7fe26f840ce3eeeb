#pragma once
#include "rx/rxboiler.h"
#include "win/windef.h"

// Base of a module's application object. A module defines one with static
// storage and hands the messages its acrxEntryPoint receives to the handler
// of their code; every handler answers kRetOK unless a module overrides it.
//
// The start-up step (On_kInitAppMsg) remembers the module's instance handle,
// unlocks the application and registers it as MDI-aware with the dynamic
// linker as the two flags say, calls onInitApp(), then registers every class
// of the module's object-entry table (ACDB_REGISTER_OBJECT_ENTRY_AUTO) and,
// when there was one, rebuilds the class hierarchy. The unload step
// (On_kUnloadAppMsg) deletes the classes of the table it registered, each
// after the classes of the table registered below it.
class AcRxDbxApp {
public:
  AcRxDbxApp() = default;

  // Handlers in the order of their codes 1 to 15, then code 0.
  virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt);
  virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
  virtual AcRx::AppRetCode On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kCfgMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kSaveMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kEndDialogMsg(void*) { return AcRx::kRetOK; }
  virtual AcRx::AppRetCode On_kNullMsg(void*) { return AcRx::kRetOK; }
  virtual void onInitApp() {}

protected:
  HINSTANCE m_hdllInstance = nullptr;  // the module, once started
  bool m_bUnlockAppOnInit = true;
  bool m_bMDIAwareOnInit = true;
};

namespace plat {
// One row of a module's object-entry table: a static object of the module,
// so the table knows which module it belongs to.
class RxObjectEntry {
public:
  RxObjectEntry(AcRxClass* (*descFunc)(), void (*rxInitFunc)());
  ~RxObjectEntry();
  RxObjectEntry(const RxObjectEntry&) = delete;
  RxObjectEntry& operator=(const RxObjectEntry&) = delete;

  AcRxClass* (*const desc)();
  void (*const rxInit)();
  bool registered = false;
};
}  // namespace plat

// Puts a class into the object-entry table of the module this line is
// compiled into; AcRxDbxApp's start-up registers it.
#define ACDB_REGISTER_OBJECT_ENTRY_AUTO(CLASS_NAME)                                   \
  static plat::RxObjectEntry KRV_RX_CONCAT(krvRxObjectEntry_, __COUNTER__)(          \
      &CLASS_NAME::desc, static_cast<void (*)()>(&CLASS_NAME::rxInit));
