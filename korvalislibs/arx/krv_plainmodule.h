#pragma once
// What a module with its own entry point (no module frame) does the same
// way as every other: the extension-module record that makes its string
// tables reachable while it is mapped, and the answer to the host's module
// messages.
#include "rx/rxentry.h"
#include "win/resources.h"

namespace krv::arx {

// Attached when the module is mapped, detached when it is unmapped; each
// once.
struct ExtensionModule {
  AFX_EXTENSION_MODULE record = {};
  BOOL attached = FALSE;

  void attach(HINSTANCE instance)
  {
    if (attached)
      return;
    attached = AfxInitExtensionModule(record, instance);
    if (attached)
      new CDynLinkLibrary(record);
  }

  void detach()
  {
    if (!attached)
      return;
    AfxTermExtensionModule(record, FALSE);
    attached = FALSE;
  }
};

// Runs load(appId) for the start message and unload() for the unload
// message; an exception of either answers kRetError, so none reaches the
// host.
template <class Load, class Unload>
AcRx::AppRetCode answerModuleMessage(AcRx::AppMsgCode msg, void* appId, Load load, Unload unload)
{
  try {
    switch (msg) {
    case AcRx::kInitAppMsg: load(appId); break;
    case AcRx::kUnloadAppMsg: unload(); break;
    default: break;
    }
  } catch (...) {
    return AcRx::kRetError;
  }
  return AcRx::kRetOK;
}

}  // namespace krv::arx
