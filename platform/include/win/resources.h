#pragma once
#include "win/handles.h"
#include "win/windef.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// String resources of modules. A module registers its string tables (one
// per language: English 1033, German 1031) under its instance handle when it
// is loaded and removes them when it is unloaded; the texts are copied.
//
// Lookup in one module: the interface language (ap/language.h), then
// English, then any other language the module carries, so a text that exists
// only in German is found under an English interface. A language matches
// exactly first, then by its primary language.
//
// The resource chain, searched by CString::LoadString(id): the current
// resource module (AfxGetResourceHandle), then the extension modules
// (CDynLinkLibrary) in the order they joined.
namespace plat {

struct StringResource {
  UINT id;
  const wchar_t* text;
};

void registerStringTable(HINSTANCE module, WORD language, std::initializer_list<StringResource> strings);
void registerStringTable(HINSTANCE module, WORD language, const StringResource* strings, std::size_t count);
void unregisterStringTables(HINSTANCE module);

// Only the table of that exact language (or of its primary language).
std::optional<std::wstring> findString(HINSTANCE module, UINT id, WORD language);
// With the language fallbacks described above.
std::optional<std::wstring> loadString(HINSTANCE module, UINT id);
// Through the resource chain.
std::optional<std::wstring> loadStringFromChain(UINT id);
std::vector<HINSTANCE> resourceChain();

// The host program's own instance: AfxGetInstanceHandle and the initial
// resource handle.
HINSTANCE hostInstance();

// Makes a module's resources current for a scope and puts the previous
// resource handle back when the scope ends, also by an exception.
class ScopedResourceHandle {
public:
  explicit ScopedResourceHandle(HINSTANCE module);
  ~ScopedResourceHandle();
  ScopedResourceHandle(const ScopedResourceHandle&) = delete;
  ScopedResourceHandle& operator=(const ScopedResourceHandle&) = delete;

private:
  HINSTANCE m_previous;
};

}  // namespace plat

HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();

// Copies the text of string id of the module (with the language fallbacks)
// into buffer, cut to maxChars - 1 characters and terminated; answers the
// number of characters copied, 0 when there is no such string or no room.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int maxChars);

// Extension modules. A module's DLL entry initialises its record once and
// creates a CDynLinkLibrary on the heap for it; from then on its resources
// are part of the chain. AfxTermExtensionModule deletes the CDynLinkLibrary
// objects of that module (of every module with all = TRUE).
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
};

// Answers FALSE for a null module; a record already initialised stays as it is.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class CDynLinkLibrary {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HINSTANCE m_hResource;
  BOOL m_bSystem;
};
