/*
 * Tracks the extension modules of the process in one shared list and derives from it the order in
 * which resources are searched. CDynLinkLibrary objects add themselves on construction and remove
 * themselves on destruction; the list holds plain pointers. AfxTermExtensionModule deletes the
 * objects it selects, so those must have been created with new.
 */
#include "win/resources.h"

#include <algorithm>
#include <vector>

namespace {

// Extension modules in the order they joined.
std::vector<CDynLinkLibrary*>& libraries()
{
  // Never destroyed: modules may leave the chain while the process ends.
  static auto* list = new std::vector<CDynLinkLibrary*>;
  return *list;
}

}  // namespace

namespace plat {

std::vector<HINSTANCE> resourceChain()
{
  // The current resource handle comes first, then the modules in joining order. A handle already
  // present is skipped, so each is searched once, at its earliest place.
  std::vector<HINSTANCE> chain{AfxGetResourceHandle()};
  for (const CDynLinkLibrary* lib : libraries()) {
    if (std::find(chain.begin(), chain.end(), lib->m_hResource) == chain.end()) chain.push_back(lib->m_hResource);
  }
  return chain;
}

}  // namespace plat

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
  // A repeated call succeeds and leaves the handles of the first one in place.
  if (state.bInitialized) return TRUE;
  if (!module) return FALSE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all)
{
  // Collected first, because each destructor erases from the list and would invalidate a loop
  // running over it.
  std::vector<CDynLinkLibrary*> doomed;
  for (CDynLinkLibrary* lib : libraries()) {
    if (all || lib->m_hModule == state.hModule) doomed.push_back(lib);
  }
  for (CDynLinkLibrary* lib : doomed) delete lib;  // each leaves the chain
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(system)
{
  libraries().push_back(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource)
    : m_hModule(module), m_hResource(resource), m_bSystem(FALSE)
{
  libraries().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
  auto& list = libraries();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
