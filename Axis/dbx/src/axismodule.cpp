// Start-up and unload of the axis-grid module: the host's module messages,
// the class table, the demand-load entry, the extension-module record that
// makes the module's string tables reachable, and the texts of the listing
// in English and German.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "axis_internal.h"
#include "krv_plainmodule.h"

#include "ap/demandload.h"
#include "ap/language.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/modules.h"
#include "win/paths.h"
#include "win/resources.h"
#include "win/shlobj.h"

#include <boost/algorithm/string/replace.hpp>

#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace {

// Kept as a static object because MFC goes on referring to the record until the module is
// detached; attached tells whether there is anything to undo.
struct ExtensionModule {
  AFX_EXTENSION_MODULE record = {};
  BOOL attached = FALSE;
  HINSTANCE previousResource = nullptr;
};

ExtensionModule g_extension;
// Stays null until moduleAttach has found the module; loadString then answers with empty texts.
HINSTANCE g_moduleInstance = nullptr;

// The classes in registration order.
void (*const kClassTable[])() = {
    static_cast<void (*)()>(&KRV_CAxis::rxInit),
    static_cast<void (*)()>(&KRV_CAxisRaster::rxInit),
};

// Both language tables hold the same ids in the same order. A new id needs a row in each, or the
// listing lacks that text in one language.
const plat::StringResource kEnglish[] = {
    {krv::axis::kIdsLabel, L"Label"},
    {krv::axis::kIdsTextHeight, L"Textheight [mm]"},
    {krv::axis::kIdsStartPoint, L"Startpoint"},
    {krv::axis::kIdsEndPoint, L"Endpoint"},
    {krv::axis::kIdsTextStyle, L"Textstyle"},
    {krv::axis::kIdsTextColor, L"Textcolor"},
    {krv::axis::kIdsSymbol, L"Symbol"},
    {krv::axis::kIdsCaptionStart, L"Caption start"},
    {krv::axis::kIdsCaptionEnd, L"Caption end"},
    {krv::axis::kIdsDirectionZero, L"Direction 0\u00b0"},
    {krv::axis::kIdsMinimumSize, L"Minimum size of symbol"},
    {krv::axis::kIdsNone, L"None"},
    {krv::axis::kIdsCircle, L"Circle"},
    {krv::axis::kIdsCenter, L"center point"},
    {krv::axis::kIdsRadius, L"radius"},
    {krv::axis::kIdsStartAngle, L"start angle"},
    {krv::axis::kIdsEndAngle, L"end angle"},
    {krv::axis::kIdsYes, L"Yes"},
    {krv::axis::kIdsNo, L"No"},
};

// Umlauts and the sharp s are written as escapes, so the texts don't depend on the encoding the
// source is compiled with.
const plat::StringResource kGerman[] = {
    {krv::axis::kIdsLabel, L"Bezeichnung"},
    {krv::axis::kIdsTextHeight, L"Texth\u00f6he [mm]"},
    {krv::axis::kIdsStartPoint, L"Startpunkt"},
    {krv::axis::kIdsEndPoint, L"Endpunkt"},
    {krv::axis::kIdsTextStyle, L"Textstil"},
    {krv::axis::kIdsTextColor, L"Textfarbe"},
    {krv::axis::kIdsSymbol, L"Symbol"},
    {krv::axis::kIdsCaptionStart, L"Beschriftung Anfang"},
    {krv::axis::kIdsCaptionEnd, L"Beschriftung Ende"},
    {krv::axis::kIdsDirectionZero, L"Horizontal"},
    {krv::axis::kIdsMinimumSize, L"Minimale Symbolgr\u00f6\u00dfe"},
    {krv::axis::kIdsNone, L"Kein"},
    {krv::axis::kIdsCircle, L"Kreis"},
    {krv::axis::kIdsCenter, L"Mittelpunkt"},
    {krv::axis::kIdsRadius, L"Radius"},
    {krv::axis::kIdsStartAngle, L"Startwinkel"},
    {krv::axis::kIdsEndAngle, L"Endwinkel"},
    {krv::axis::kIdsYes, L"Ja"},
    {krv::axis::kIdsNo, L"Nein"},
};

// Runs when the library is loaded, ahead of the host's first message to acrxEntryPoint, so the
// texts are in place by then. If the module can't be found under its file name, nothing is
// attached or registered.
__attribute__((constructor)) void moduleAttach()
{
  HINSTANCE instance = GetModuleHandleW(krv::axis::kModuleFileName);
  if (!g_extension.attached && instance) {
    g_extension.attached = AfxInitExtensionModule(g_extension.record, instance);
    if (g_extension.attached) {
      g_extension.previousResource = AfxGetResourceHandle();
      g_extension.record.hResource = instance;
      // The pointer isn't kept, since the object enters itself in MFC's list of libraries and
      // AfxTermExtensionModule removes it again.
      new CDynLinkLibrary(g_extension.record);
    }
  }
  g_moduleInstance = instance;
  if (instance) {
    plat::registerStringTable(instance, plat::kLanguageEnglish, kEnglish, std::size(kEnglish));
    plat::registerStringTable(instance, plat::kLanguageGerman, kGerman, std::size(kGerman));
  }
}

// Undoes moduleAttach in reverse: the string tables go first, then the extension record, and each
// step is taken only if its counterpart succeeded.
__attribute__((destructor)) void moduleDetach()
{
  if (g_moduleInstance) plat::unregisterStringTables(g_moduleInstance);
  if (g_extension.attached) {
    AfxTermExtensionModule(g_extension.record, FALSE);
    g_extension.attached = FALSE;
  }
}

// The host's demand-load entry for this module's name, naming the
// object-enabler loader in the shared folder; nothing when it is not there.
void writeDemandLoadEntry()
{
  try {
    std::wstring folder;
    wchar_t common[MAX_PATH] = {};
    if (SHGetSpecialFolderPathW(nullptr, common, CSIDL_PROGRAM_FILES_COMMON, FALSE))
      folder = plat::joinPath(common, L"Razirave Shared");
    const std::wstring loader = L"krv_oe_loader201_x64.dbx";
    // Without a common folder the bare file name is used, which is looked up in the current
    // directory.
    const std::filesystem::path file = folder.empty() ? std::filesystem::path(plat::toUtf8(loader))
                                                      : std::filesystem::path(plat::toUtf8(folder)) / plat::toUtf8(loader);
    // symlink_status examines the link itself, so a link counts as present even if its target is
    // missing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file))) return;
    std::wstring moduleName = plat::fromUtf8(std::filesystem::absolute(file).string());
    // The registry entry gets backslashes throughout: /a/b.dbx is entered as \a\b.dbx.
    boost::algorithm::replace_all(moduleName, L"/", L"\\");
    AcadAppInfo info;
    info.setAppName(krv::axis::kDemandLoadAppName);
    // The host loads the module when it meets a proxy of one of its classes, or on request.
    info.setLoadReason(AcadApp::kOnProxyDetection | AcadApp::kOnLoadRequest);
    info.setModuleName(moduleName.c_str());
    info.writeToRegistry(true, false);
  } catch (const std::exception&) {
  }
}

// The classes have to be registered before the hierarchy is built, because acrxBuildClassHierarchy
// links the descriptors known at that moment. The demand-load entry comes last, as nothing else
// depends on it.
void onLoad(void* appId)
{
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(appId);
  acrxRegisterAppMDIAware(appId);
  for (auto registerClass : kClassTable) registerClass();
  acrxBuildClassHierarchy();
  writeDemandLoadEntry();
}

void onUnload()
{
  if (AcRxClass* axis = KRV_CAxis::desc()) deleteAcRxClass(axis);
  // Cleared after the deletion, so that desc() no longer returns a freed descriptor and a later
  // load can register the class anew.
  KRV_CAxis::gpDesc = nullptr;
  if (AcRxClass* raster = KRV_CAxisRaster::desc()) deleteAcRxClass(raster);
  KRV_CAxisRaster::gpDesc = nullptr;
}

}  // namespace

CString krv::axis::loadString(int id)
{
  // Makes this module's resources current for the duration of the call and restores the earlier
  // handle on return. An id without a text yields an empty string.
  plat::ScopedResourceHandle scope(g_moduleInstance);
  CString text;
  if (g_moduleInstance) text.LoadString(g_moduleInstance, UINT(id));
  return text;
}

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  // onLoad and onUnload are handed over as callbacks; which message triggers them is settled in
  // answerModuleMessage.
  return krv::arx::answerModuleMessage(msg, appId, onLoad, onUnload);
}

// Exports the interface version that the host asks for before it accepts the module.
ACRX_DEFINE_API_VERSION()
