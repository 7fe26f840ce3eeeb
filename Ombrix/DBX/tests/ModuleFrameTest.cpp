// The module's frame beside its classes: the event reactor that follows a
// drawing file being opened, and the COM server, which serves its class
// table only after a drawing has been loaded.
#include "CarpetTestSupport.h"
#include "ombrix_com.h"

#include "win/com.h"
#include "win/modules.h"
#include "win/registry.h"

namespace {

using GetClassObject = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
using PlainCall = HRESULT (*)();

class ModuleFrameTest : public CarpetTest {
protected:
  template <class Fn>
  static Fn entry(const char* name)
  {
    HMODULE module = GetModuleHandleW(L"krv_ombrix201_x64.dbx");
    return module ? reinterpret_cast<Fn>(GetProcAddress(module, name)) : nullptr;
  }

  static HRESULT classOfProgId(CLSID& found)
  {
    return CLSIDFromProgID(L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet.1", &found);
  }

  static std::wstring inprocServer()
  {
    HKEY key = nullptr;
    const std::wstring path = L"CLSID\\" + plat::guidToString(krv::ombrix::CLSID_KRV_OMBRIX_Carpet) + L"\\InprocServer32";
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
    wchar_t text[4096] = {};
    DWORD size = sizeof text;
    const LONG r = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
    RegCloseKey(key);
    return r == ERROR_SUCCESS ? text : L"<no value>";
  }
};

TEST_F(ModuleFrameTest, ADrawingFileCountsAsLoadingFromItsOpeningUntilItsOpenIsComplete)
{
  EXPECT_FALSE(KRV_COMBRIX_Properties::isBeingLoaded(db));
  plat::fireDwgFileOpened(db, L"plan.dwg");
  EXPECT_TRUE(KRV_COMBRIX_Properties::isBeingLoaded(db));
  AcDbDatabase other(true, true);
  EXPECT_FALSE(KRV_COMBRIX_Properties::isBeingLoaded(&other));
  plat::fireInitialDwgFileOpenComplete(db);
  EXPECT_FALSE(KRV_COMBRIX_Properties::isBeingLoaded(db));
}

TEST_F(ModuleFrameTest, ClassTableIsServedAndRegisteredOnlyAfterADrawingLoad)
{
  const auto getClassObject = entry<GetClassObject>("DllGetClassObject");
  const auto canUnload = entry<PlainCall>("DllCanUnloadNow");
  const auto registerServer = entry<PlainCall>("DllRegisterServer");
  const auto unregisterServer = entry<PlainCall>("DllUnregisterServer");
  ASSERT_TRUE(getClassObject && canUnload && registerServer && unregisterServer);
  EXPECT_EQ(canUnload(), S_FALSE);

  // Before any drawing was loaded nothing is served or registered.
  void* factory = reinterpret_cast<void*>(1);
  EXPECT_EQ(getClassObject(krv::ombrix::CLSID_KRV_OMBRIX_Carpet, IID_IClassFactory, &factory),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(registerServer(), S_OK);
  CLSID found = GUID_NULL;
  EXPECT_EQ(classOfProgId(found), CO_E_CLASSSTRING);

  // A drawing load activates the table: the carpet's class is registered
  // for this module and its factory is served.
  ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  EXPECT_TRUE(krv::ombrix::ComModule::instance().active());
  EXPECT_EQ(registerServer(), S_OK);
  EXPECT_EQ(classOfProgId(found), S_OK);
  EXPECT_EQ(found, krv::ombrix::CLSID_KRV_OMBRIX_Carpet);
  EXPECT_NE(inprocServer().find(L"krv_ombrix201_x64.dbx"), std::wstring::npos) << plat::toUtf8(inprocServer());
  ASSERT_EQ(getClassObject(krv::ombrix::CLSID_KRV_OMBRIX_Carpet, IID_IClassFactory, &factory), S_OK);
  static_cast<IClassFactory*>(factory)->Release();

  EXPECT_EQ(unregisterServer(), S_OK);
  EXPECT_EQ(classOfProgId(found), CO_E_CLASSSTRING);
  EXPECT_EQ(inprocServer(), L"<no key>");
}

}  // namespace
