// The single instance and the discovery of the registered design-code
// components: every class below HKEY_CLASSES_ROOT\CLSID with a
// "KRV_REINF_STANDARD" key names a standard (its default value) and may give
// its version ("Version"). Without any, the DIN 1045 component library is
// registered and taken on trust by its ProgID.
#include "KRV_CReinforcementStandards.h"

#include "reinfstandard_strings.h"
#include "standards_tables.h"

#include "win/messagebox.h"
#include "win/modules.h"
#include "win/resources.h"

#include <string>

using krv::reinfstd::standardsTable;

namespace {

constexpr const wchar_t* kFallbackStandard = L"DIN 1045";
constexpr const wchar_t* kFallbackProgId = L"Velnor_DIN1045.DIN1045";
constexpr const wchar_t* kFallbackLibrary = L"Velnor_DIN1045.dll";
constexpr const wchar_t* kSecondStandard = L"DIN 1045-1";
constexpr const wchar_t* kSecondLibrary = L"KRV_Velnor_DIN1045-1.dll";
constexpr const wchar_t* kMarkerKey = L"KRV_REINF_STANDARD";
// A standard whose components give no version are of version 2.
constexpr const wchar_t* kVersion2Standard = L"SIA";

constexpr DWORD kNameChars = 1024;
constexpr DWORD kStandardNameBytes = 1024;

void putFallbackEntry()
{
  standardsTable()[kFallbackStandard] = {kFallbackProgId, 0};
}

// Lets a component library write its registration; a library that is not
// found is skipped without a word.
void registerComponentLibrary(const wchar_t* fileName)
{
  SetErrorMode(SEM_FAILCRITICALERRORS);
  HMODULE library = LoadLibraryExW(fileName, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!library) return;
  using RegisterServer = HRESULT (*)();
  if (auto registerServer = reinterpret_cast<RegisterServer>(GetProcAddress(library, "DllRegisterServer")))
    registerServer();
  FreeLibrary(library);
}

// The default value of the marker key when it is a text.
bool readStandardName(HKEY marker, std::wstring& name)
{
  wchar_t buffer[kStandardNameBytes / sizeof(wchar_t)] = {};
  DWORD type = REG_NONE;
  DWORD bytes = sizeof buffer;
  if (RegQueryValueExW(marker, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return false;
  name.assign(buffer, bytes / sizeof(wchar_t));
  name.resize(name.find(L'\0') == std::wstring::npos ? name.size() : name.find(L'\0'));
  return true;
}

int readVersion(HKEY marker, const std::wstring& standard)
{
  DWORD version = 0;
  DWORD type = REG_NONE;
  DWORD bytes = sizeof version;
  if (RegQueryValueExW(marker, L"Version", nullptr, &type, reinterpret_cast<LPBYTE>(&version), &bytes) ==
          ERROR_SUCCESS &&
      type == REG_DWORD)
    return static_cast<int>(version);
  return standard == kVersion2Standard ? 2 : 0;
}

}  // namespace

KRV_CReinforcementStandards* KRV_CReinforcementStandards::m_instance = nullptr;

KRV_CReinforcementStandards& KRV_CReinforcementStandards::instance()
{
  if (!m_instance) {
    m_instance = new KRV_CReinforcementStandards();
    m_instance->initialize();
  }
  return *m_instance;
}

KRV_CReinforcementStandards& KRV_CReinforcementStandards::operator=(const KRV_CReinforcementStandards&)
{
  return *this;
}

void KRV_CReinforcementStandards::initialize()
{
  HKEY classes = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID", 0, KEY_ENUMERATE_SUB_KEYS, &classes) != ERROR_SUCCESS) {
    putFallbackEntry();
    return;
  }
  searchForStandardDLLs(classes);
  RegCloseKey(classes);

  if (standardsTable().empty()) {
    {
      const plat::ScopedResourceHandle ownResources(krv::reinfstd::moduleInstance());
      AfxMessageBox(krv::reinfstd::kIdsNoStandardFound, MB_OK);
    }
    registerComponentLibrary(kFallbackLibrary);
    putFallbackEntry();
  }
  // Found by the next process, once registered.
  if (!standardsTable().count(kSecondStandard)) registerComponentLibrary(kSecondLibrary);
}

void KRV_CReinforcementStandards::searchForStandardDLLs(HKEY classesKey)
{
  for (DWORD index = 0;; ++index) {
    wchar_t className[kNameChars] = {};
    DWORD length = kNameChars;
    if (RegEnumKeyExW(classesKey, index, className, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS)
      break;
    const std::wstring markerPath = std::wstring(className, length) + L"\\" + kMarkerKey;
    HKEY marker = nullptr;
    if (RegOpenKeyExW(classesKey, markerPath.c_str(), 0, KEY_READ, &marker) != ERROR_SUCCESS) continue;
    std::wstring standard;
    if (readStandardName(marker, standard))
      standardsTable()[standard] = {std::wstring(className, length), readVersion(marker, standard)};
    RegCloseKey(marker);
  }
}

void KRV_CReinforcementStandards::availableStandards(std::vector<CString>& names, int minimumVersion) const
{
  names.clear();
  for (const auto& [name, entry] : standardsTable())
    if (entry.version >= minimumVersion) names.emplace_back(name.c_str());
}
