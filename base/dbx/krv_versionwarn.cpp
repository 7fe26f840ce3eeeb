#include "krv_versionwarn.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CMessageWithOptionDlg.h"
#include "krv_regkeys.h"
#include "krvibase_module.h"
#include "krvibase_strings.h"

#include "ap/settings.h"
#include "db/dbhostapp.h"
#include "win/messagebox.h"
#include "win/modules.h"
#include "win/resources.h"
#include "krv_versionrule.h"

namespace {

// The file version of the base module.
constexpr int kVersionMajor = 20;
constexpr int kVersionMinor = 1;
constexpr int kServicePack = 3;
constexpr int kBuild = 0;

HINSTANCE baseResources() { return GetModuleHandleW(krv::base::kModuleFileName); }

bool hostIsViewer()
{
  const ACHAR* product = acdbHostApplicationServices()->product();
  return product && plat::viewerProductName() == product;
}

}  // namespace

CString krv::base::buildVersionText()
{
  CString text;
  text.Format(L"%d/%d/%d/%d", kVersionMajor, kVersionMinor, kServicePack, kBuild);
  return text;
}

void krv_warnOnNewVersion(int foundVersion, int supportedVersion, const CString&)
{
  static KRV_CDocData<bool> olderReported(false);
  static KRV_CDocData<bool> newerReported(false);

  if (foundVersion == supportedVersion) return;
  const bool older = !krv::isNewerVersion(foundVersion, supportedVersion);
  KRV_CDocData<bool>& reported = older ? olderReported : newerReported;
  if (reported.get()) return;

  plat::ScopedResourceHandle resources(baseResources());
  if (!hostIsViewer()) {
    if (older) {
      krv_versionDependentMessage(krv::base::kProductKey, L"NEW_VERSION_WARNING", L"Korvalis",
                                  krv_loadResString(krv::base::IDS_OLDER_VERSION, CString()),
                                  LoadIcon(nullptr, IDI_WARNING));
    } else {
      AfxMessageBox(krv_loadResString(krv::base::IDS_NEWER_VERSION, CString()), MB_ICONERROR, 0);
    }
  }
  reported.get() = true;
}

void krv_versionDependentMessage(const CString& keyPath, const CString& valueName, const CString& caption,
                                 const CString& message, HICON icon)
{
  CString stored;
  krv_readKey(stored, valueName, keyPath, HKEY_CURRENT_USER);
  const CString build = krv::base::buildVersionText();
  if (stored == build) return;

  KRV_CMessageWithOptionDlg dialog(caption, message, icon, CString());
  dialog.DoModal();
  if (dialog.m_optionState == 1) krv_writeKey(build, valueName, keyPath, HKEY_CURRENT_USER);
}

void krv_ReinfDisplayDependentMessage(const CString& keyPath, const CString& valueName, const CString& caption,
                                      const CString& message, HICON icon, const CString& optionText)
{
  plat::ScopedResourceHandle resources(baseResources());
  int suppressed = 0;
  krv_readKey(suppressed, valueName, keyPath, HKEY_CURRENT_USER);
  if (suppressed != 0) return;

  KRV_CMessageWithOptionDlg dialog(caption, message, icon, optionText);
  dialog.DoModal();
  if (dialog.m_optionState == 1) krv_writeKey(1, valueName, keyPath, HKEY_CURRENT_USER);
}
