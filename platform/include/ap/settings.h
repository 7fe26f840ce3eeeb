#pragma once
#include "ap/colorsettings.h"

#include <string>

// Settings of the stand-in host: special folders, the product's identity and
// its current colours. Each has a default; tests and cadhost set them. The
// folders also come from environment variables.
namespace plat {

// The Common Files folder: the value set here, else $KRV_COMMON_FILES, else
// "Common Files" beside libcadplatform.so.
std::wstring commonFilesFolder();
void setCommonFilesFolder(const std::wstring& folder);  // empty: not set

// The host's shared folder, where the demand-load entries point: the value
// set here, else $KRV_HOST_SHARED, else "Razirave Shared" in the Common Files
// folder (where the modules place the loader).
std::wstring hostSharedFolder();
void setHostSharedFolder(const std::wstring& folder);  // empty: not set

// The product name (host application services' product()), default "CadHost".
const std::wstring& product();
void setProduct(const std::wstring& name);
// The product name of the host's drawing viewer, which shows drawings but
// never tells users about them; modules compare product() with it.
const std::wstring& viewerProductName();
// The product name of the host's full drawing editor, whose colour settings
// modules may ask for.
const std::wstring& editorProductName();

constexpr int kProdcodeDatabaseOnly = 4;
// The product code, default 4: a host with the database only.
int prodcode();
void setProdcode(int code);

// The release, default 20.1.
int releaseMajorVersion();
int releaseMinorVersion();
void setRelease(int major, int minor);

// Model background black, layout backgrounds white by default.
AcColorSettings currentColors();
void setCurrentColors(const AcColorSettings& colors);

// Every setting back to its default.
void resetSettings();

}  // namespace plat
