/*
 * Builds the list of module paths from the loader's configuration and loads them in order,
 * stopping at the first that fails. loadPrerequisites drives the steps: the configuration first,
 * then buildModuleList, then loadModuleList, which hands each path to loadOneModule. One
 * LoadContext goes through these calls and gathers the message lines, which are shown together in
 * a single box at the end. When the list can't be built, or an exception ends the work, the reason
 * is also recorded with the host. loadPrerequisites returns 0 in every case, so its result tells
 * nothing about success.
 */
#include "KRV_OE_Loader.h"

#include "rx/rxdlinkr.h"
#include "win/casefold.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/messagebox.h"
#include "win/modules.h"
#include "win/window.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <optional>
#include <climits>
#include <vector>

namespace krv::oe {

namespace {

// Names which of two folders a core file comes from. The choice matters only with
// loadBinariesFromLoaderPath set; otherwise buildModuleList uses dbxFolder for both.
struct Row {
  bool library;  // from the libraries folder, else from the enabler folder
  const wchar_t* file;
};

// Always loaded.
const Row kCoreRows[] = {
    {true, L"krv_assert_31_x64.dll"},
    {true, L"krv_assert_mfc_31_x64.dll"},
    {true, L"krv_propertytree_json_31_x64.dll"},
    {false, L"krvibase201_x64.dbx"},
    {false, L"krviaxis201_x64.dbx"},
    {false, L"krvigeom201_x64.dbx"},
};

// Loaded when the enabler folder holds the group's first module.
const wchar_t* const kCadGroup[] = {
    L"tekoral201_x64.dbx",       L"tekoralb201_x64.dbx",   L"krv_MacroDict201_x64.dbx",
    L"krv_RoreraRidu201_x64.dbx", L"krv_ombrix201_x64.dbx", L"tekoralv201_x64.dbx",
};
// The first entry is also the file buildModuleList probes for, so putting another one first
// changes when the whole group is loaded. The entries are loaded in the order they stand here.
const wchar_t* const kDocumentGroup[] = {
    L"zodazav201_x64.dbx",        L"marvexon201_x64.dbx",     L"krviquilmar201_x64.dbx",
    L"krvitasvine201_x64.dbx",    L"krv_assoc201_x64.dbx",    L"krvidorvane201_x64.dbx",
    L"krv_brisvane201_x64.dbx",   L"krv_vurn201_x64.dbx",     L"krv_prestressing201_x64.dbx",
};

// Takes both kinds of separator, even mixed: "a\b/c.dbx" gives "c.dbx". A path without any comes
// back whole.
std::wstring fileNameOf(const std::wstring& path)
{
  std::wstring slashed = path;
  std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
  const auto slash = slashed.find_last_of(L'/');
  return slash == std::wstring::npos ? slashed : slashed.substr(slash + 1);
}

// Keeps the dot, as the comparisons in loadOneModule expect: "a.b.dbx" gives ".dbx". It needs a
// bare file name, since a dot in a folder name would be found too.
std::wstring extensionOf(const std::wstring& fileName)
{
  const auto dot = fileName.find_last_of(L'.');
  return dot == std::wstring::npos ? std::wstring() : fileName.substr(dot);
}

// `what` brings its own leading "- ", the bullet that recordNoneLoaded strips again.
void fail(LoadContext& context, const char* what, const std::wstring& path)
{
  appendMessage(context.messages, std::string(what) + narrow(path) + "\n");
}

// A file of the list that the host found but could not load, named with
// the host's reason.
void failToLoad(LoadContext& context, const std::wstring& path)
{
  std::string line = "- Failed to load: " + narrow(path);
  const std::optional<plat::ModuleLoadFailure> failure = plat::lastModuleLoadFailure();
  // The host's last failure may concern another module, so its reason is added only if the file
  // names agree. Folder and case are ignored.
  if (failure && plat::equalNoCase(fileNameOf(failure->file), fileNameOf(path)))
    line += " (" + narrow(failure->reason) + ")";
  appendMessage(context.messages, line + "\n");
}

// The lines of a message box that stopped the loader before any module of
// its list, told to the host as its failure to load them.
void recordNoneLoaded(const std::wstring& lines)
{
  std::wstring reason = lines;
  // After a cut the search resumes at the same position, as the text has moved up. "- A.\n- B.\n"
  // ends as "A. B.": bullets cut, trailing breaks trimmed, and the inner break turned into a
  // space.
  for (std::wstring::size_type at = 0; (at = reason.find(L"- ", at)) != std::wstring::npos;)
    reason.erase(at, 2);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L' ')) reason.pop_back();
  std::replace(reason.begin(), reason.end(), L'\n', L' ');
  std::wstring loader = modulePathOf(KRV_OE_Loader::kLoaderName);
  if (loader.empty()) loader = KRV_OE_Loader::kLoaderName;
  plat::recordModuleLoadFailure({loader, L"could not load its modules: " + reason});
}

}  // namespace

// Appends the paths in load order, core files first. On false a message has been added and
// `modules` is untouched, as both folders are checked before the first push.
bool buildModuleList(LoadContext& context, std::list<std::wstring>& modules)
{
  const LoaderConfiguration& config = context.config;
  const std::wstring enabler = config.loadBinariesFromLoaderPath ? config.loaderFolder : config.dbxFolder;
  if (enabler.empty()) {
    appendMessage(context.messages, "- The Korvalis Object Enabler directory is not set.\n");
    return false;
  }
  const std::wstring libraries = config.loadBinariesFromLoaderPath ? config.librariesFolder : config.dbxFolder;
  if (libraries.empty()) {
    appendMessage(context.messages, "- The Korvalis Object Enabler korvalislibs directory is not set.\n");
    return false;
  }

  for (const Row& row : kCoreRows) modules.push_back(joinFolder(row.library ? libraries : enabler, row.file));
  // Only the first file decides. Once it exists the whole group is listed, and a missing later
  // member then stops the load as a file not found.
  const bool withCad = entryExists(joinFolder(enabler, kCadGroup[0]));
  const bool withDocument = entryExists(joinFolder(enabler, kDocumentGroup[0]));
  if (withCad)
    for (const wchar_t* file : kCadGroup) modules.push_back(joinFolder(enabler, file));
  if (withDocument)
    for (const wchar_t* file : kDocumentGroup) modules.push_back(joinFolder(enabler, file));
  return true;
}

// True means the module was loaded now or was there already. Each false return has added its line
// to the messages first, so callers need not add one.
bool loadOneModule(LoadContext& context, const std::wstring& path)
{
  // Such a path is not found whatever the folder holds: say so instead.
  if (plat::fileSystemPath(path).size() >= PATH_MAX) {
    // PATH_MAX counts the terminating null, so a path of exactly that length is already too long.
    fail(context, "- Path longer than the file system takes: ", path);
    plat::recordModuleLoadFailure({path, L"has a path longer than the file system takes"});
    return false;
  }
  if (!entryExists(path)) {
    fail(context, "- File not found: ", path);
    return false;
  }
  const std::wstring fileName = fileNameOf(path);
  const std::wstring extension = extensionOf(fileName);
  // Looked up by file name alone, so a library of the same name mapped from another folder counts
  // as well.
  const bool mapped = GetModuleHandleW(fileName.c_str()) != nullptr;
  if (plat::equalNoCase(extension, L".dll")) {
    if (mapped) return true;
    // Checked as the modules are: the file is the library it names.
    if (!plat::loadListedLibrary(path.c_str())) {
      failToLoad(context, path);
      return false;
    }
    return true;  // never freed by the loader
  }
  if (plat::equalNoCase(extension, L".dbx")) {
    // A module can be mapped without running: one that another module
    // links to, or one that stayed mapped after its unload. Only a module
    // the host has started is skipped.
    if (acrxAppIsLoaded(fileName.c_str())) return true;
    // The linker gets a copy with backslashes; the messages keep the path as it was listed.
    std::wstring hostPath = path;
    std::replace(hostPath.begin(), hostPath.end(), L'/', L'\\');
    AcRxDynamicLinker* linker = DBX_Application::dynamicLinker();
    if (!linker || !linker->loadModule(hostPath.c_str(), true, false)) {
      failToLoad(context, path);
      return false;
    }
    return true;
  }
  // Any other extension passes only if the module is already mapped, for nothing here would load
  // it.
  if (mapped) return true;
  fail(context, "- Failed to load: ", path);
  return false;
}

bool loadModuleList(LoadContext& context, const std::list<std::wstring>& modules)
{
  std::vector<wchar_t> saved(260, L'\0');
  const DWORD savedLength = GetDllDirectoryW(static_cast<DWORD>(saved.size()), saved.data());
  const std::wstring savedFolder(saved.data(), savedLength < saved.size() ? savedLength : 0);
  const std::wstring enabler =
      context.config.loadBinariesFromLoaderPath ? context.config.loaderFolder : context.config.dbxFolder;
  // This setting holds for the whole process. It lets the libraries that the listed modules link
  // to be found in the enabler folder, and has to be put back after the loop.
  SetDllDirectoryW(enabler.c_str());

  bool ok = true;
  for (const std::wstring& path : modules) {
    if (!loadOneModule(context, path)) {
      ok = false;
      // Leaves the loop rather than the function, so that the search folder is still restored
      // below. Later modules are not tried.
      break;
    }
  }
  // No folder before means the default search order again.
  SetDllDirectoryW(savedFolder.empty() ? nullptr : savedFolder.c_str());
  return ok;
}

void showLoaderMessages(const std::wstring& lines)
{
  CWinThread* thread = AfxGetThread();
  // Without a main window yet the owner is null, and the box simply has no owner.
  HWND owner = thread && thread->m_pMainWnd ? thread->m_pMainWnd->GetSafeHwnd() : nullptr;
  const std::wstring text = L"The Korvalis Object Enabler Loader encountered issues:\n\n" + lines;
  MessageBoxW(owner, text.c_str(), L"Korvalis Object Enabler Loader", MB_ICONERROR);
}

KRV_OE_Loader::KRV_OE_Loader() : DBX_Application(L"KRV_OE_LOADER201_x64.dbx") {}

int KRV_OE_Loader::loadPrerequisites(void*)
{
  try {
    LoaderConfiguration config = LoaderConfiguration::build(kLoaderName);
    if (config.hasMessages()) {
      showLoaderMessages(config.messages.str());
      recordNoneLoaded(config.messages.str());
      return 0;
    }
    LoadContext context(config);
    std::list<std::wstring> modules;
    if (!buildModuleList(context, modules)) {
      showLoaderMessages(context.messages.str());
      recordNoneLoaded(context.messages.str());
    } else if (!loadModuleList(context, modules)) {
      // Nothing is recorded as "none loaded" here, because modules ahead of the failing one may
      // already be in.
      showLoaderMessages(context.messages.str());
    }
  } catch (const std::exception& e) {
    // The context's messages are out of scope in the handler, so the box shows the exception's
    // text alone.
    std::wostringstream line;
    appendMessage(line, std::string("- ") + e.what() + "\n");
    showLoaderMessages(line.str());
    recordNoneLoaded(line.str());
  } catch (...) {
    showLoaderMessages(L"- Unexpected error.\n");
    recordNoneLoaded(L"- Unexpected error.\n");
  }
  return 0;
}

}  // namespace krv::oe
