#include "ap/settings.h"

#include "win/codepage.h"

#include <cstdlib>

#include <dlfcn.h>

namespace plat {

namespace {

struct Settings {
  std::wstring commonFiles;
  std::wstring hostShared;
  std::wstring product = L"CadHost";
  int prodcode = kProdcodeDatabaseOnly;
  int releaseMajor = 20;
  int releaseMinor = 1;
  AcColorSettings colors{RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
};

Settings& settings()
{
  static Settings s;
  return s;
}

std::wstring fromEnvironment(const char* name)
{
  const char* v = std::getenv(name);
  return v ? fromUtf8(v) : std::wstring();
}

std::wstring libraryFolder()
{
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&libraryFolder), &info) || !info.dli_fname) return L".";
  const std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? L"." : fromUtf8(path.substr(0, slash));
}

}  // namespace

std::wstring commonFilesFolder()
{
  if (!settings().commonFiles.empty()) return settings().commonFiles;
  const std::wstring env = fromEnvironment("KRV_COMMON_FILES");
  return env.empty() ? libraryFolder() + L"/Common Files" : env;
}

void setCommonFilesFolder(const std::wstring& folder) { settings().commonFiles = folder; }

std::wstring hostSharedFolder()
{
  if (!settings().hostShared.empty()) return settings().hostShared;
  const std::wstring env = fromEnvironment("KRV_HOST_SHARED");
  return env.empty() ? commonFilesFolder() + L"/Razirave Shared" : env;
}

void setHostSharedFolder(const std::wstring& folder) { settings().hostShared = folder; }

const std::wstring& product() { return settings().product; }

void setProduct(const std::wstring& name) { settings().product = name; }

const std::wstring& viewerProductName()
{
  static const std::wstring name = L"CadHost Viewer";
  return name;
}

const std::wstring& editorProductName()
{
  static const std::wstring name = L"CadHost Editor";
  return name;
}

int prodcode() { return settings().prodcode; }

void setProdcode(int code) { settings().prodcode = code; }

int releaseMajorVersion() { return settings().releaseMajor; }

int releaseMinorVersion() { return settings().releaseMinor; }

void setRelease(int major, int minor)
{
  settings().releaseMajor = major;
  settings().releaseMinor = minor;
}

AcColorSettings currentColors() { return settings().colors; }

void setCurrentColors(const AcColorSettings& colors) { settings().colors = colors; }

void resetSettings() { settings() = Settings(); }

}  // namespace plat
