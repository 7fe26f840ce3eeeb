#pragma once
// The axis module's object: the shared module frame with the module's three
// prerequisites.
#include "DBX_Application.h"

namespace krv {
namespace vurn {
constexpr const wchar_t* kModuleFileName = L"krv_vurn201_x64.dbx";
}

class VURN_DBX_Application : public DBX_Application {
public:
  VURN_DBX_Application();
  // Base, geometry and structural-element modules, in this order.
  int loadPrerequisites(void* pkt) override;
};

}  // namespace krv
