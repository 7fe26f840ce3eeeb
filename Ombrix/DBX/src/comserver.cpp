// The carpet module's COM server: the class table, its activation and end,
// and the four exports through which COM reaches it.
#include "ombrix_com.h"
#include "carpetcom.h"
#include "om_module.h"

#include "krvexport.h"

#include "win/com.h"
#include "win/modules.h"

#include <string>

namespace krv {
namespace ombrix {

namespace {

// What the carpet class's registration script writes.
plat::ComServerClass carpetRegistration()
{
  plat::ComServerClass cls;
  cls.clsid = CLSID_KRV_OMBRIX_Carpet;
  cls.description = L"KRV_OMBRIX_Carpet Class";
  cls.progId = L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet.1";
  cls.versionIndependentProgId = L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet";
  wchar_t path[4096] = {};
  const DWORD length = GetModuleFileNameW(moduleInstance(), path, DWORD(std::size(path)));
  // A length of 0 means the call failed, and a length equal to the buffer means the path was cut
  // off. Of 4096 characters the longest path accepted is 4095; otherwise the bare module file name
  // is registered.
  cls.modulePath = length > 0 && length < std::size(path) ? std::wstring(path, length) : std::wstring(kModuleFileName);
  // Has COM run the carpet objects in a single-threaded apartment, so calls from other threads are
  // marshalled.
  cls.threadingModel = L"Apartment";
  cls.programmable = true;
  return cls;
}

// Fills both callback slots of the table entry with a call that does nothing.
void noHook(bool) {}

IClassFactory* carpetClassObject() { return KRV_CCarpetCOM::CreateClassObject(); }

}  // namespace

const std::vector<ComClassEntry>& comClassTable()
{
  // Built on the first call and kept until the module ends, so the returned reference stays valid.
  static const std::vector<ComClassEntry> table = {
      {&CLSID_KRV_OMBRIX_Carpet, &carpetRegistration, &carpetClassObject, &noHook, &noHook},
  };
  return table;
}

const std::vector<ComClassEntry>& comAutomaticTable()
{
  static const std::vector<ComClassEntry> table;
  return table;
}

ComModule& ComModule::instance()
{
  static ComModule module;
  return module;
}

// Takes the path from the registration data, so the fallback name applies here too.
HRESULT ComModule::registerServer() { return registerServer(carpetRegistration().modulePath); }

}  // namespace ombrix
}  // namespace krv

// Answering S_FALSE keeps COM from unloading the module when it frees unused libraries.
KRV_EXPORT_C HRESULT DllCanUnloadNow() { return S_FALSE; }

KRV_EXPORT_C HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out)
{
  return krv::ombrix::ComModule::instance().getClassObject(clsid, iid, out);
}

KRV_EXPORT_C HRESULT DllRegisterServer() { return krv::ombrix::ComModule::instance().registerServer(); }

KRV_EXPORT_C HRESULT DllUnregisterServer() { return krv::ombrix::ComModule::instance().unregisterServer(); }
