#pragma once
// The object-enabler loader's application object. Its prerequisite step
// loads the support libraries and every object module of the installation
// in one fixed order, skipping what is loaded already, stopping at the first
// failure and reporting every problem in one message box.
#include "DBX_Application.h"
#include "LoaderConfiguration.h"

#include <list>
#include <sstream>
#include <string>

namespace krv::oe {

// One start-up's state of the load sequence.
struct LoadContext {
  explicit LoadContext(LoaderConfiguration& configuration) : config(configuration) {}
  LoaderConfiguration& config;
  std::wostringstream messages;
};

// The paths to load, in order; false (with a message) when a folder is not set.
bool buildModuleList(LoadContext& context, std::list<std::wstring>& modules);
// Loads the paths in order up to the first failure.
bool loadModuleList(LoadContext& context, const std::list<std::wstring>& modules);
// Loads one path: a ".dll" as a library, a ".dbx" through the dynamic linker.
bool loadOneModule(LoadContext& context, const std::wstring& path);
// The loader's message box with the given lines.
void showLoaderMessages(const std::wstring& lines);

class KRV_OE_Loader : public krv::DBX_Application {
public:
  KRV_OE_Loader();
  int loadPrerequisites(void* pkt) override;

  static constexpr const wchar_t* kLoaderName = L"krv_oe_loader201_x64.dbx";
};

}  // namespace krv::oe
