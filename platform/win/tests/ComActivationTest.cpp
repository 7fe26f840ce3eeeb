/*
 * Exercises class activation from several sides: factories registered in the process, class keys
 * written to the registry, and running objects registered under a class id, with a last test for
 * error objects and COM initialization. The activation tests share kWidgetClass and check
 * ownership by counting: refs on factories and stack objects, Widget::live for heap objects. A
 * registration holds a pointer to an object on the test's stack, so a test must take it back
 * before that object goes out of scope.
 */
#include "win/com.h"
#include "win/registry.h"

#include "ComTestObjects.h"
#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const CLSID kWidgetClass = {0x6B1D0A51, 0x3C2E, 0x4F7A, {0x9E, 0x10, 0x22, 0x41, 0x5D, 0x0C, 0x7B, 0x33}};
const GUID kWidgetLibrary = {0x6B1D0A52, 0x3C2E, 0x4F7A, {0x9E, 0x10, 0x22, 0x41, 0x5D, 0x0C, 0x7B, 0x33}};
const IID kOtherInterface = {0x6B1D0A53, 0x3C2E, 0x4F7A, {0x9E, 0x10, 0x22, 0x41, 0x5D, 0x0C, 0x7B, 0x33}};

// Reads a text value below HKEY_CLASSES_ROOT; a null name means the key's default value. A missing
// key and a missing value come back as different marker texts, so one comparison tells the two
// apart. A value that does not fit the 128 characters makes the query fail and also reads as "<no
// value>".
std::wstring defaultText(const std::wstring& path, const wchar_t* name = nullptr)
{
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<no key>";
  wchar_t text[128] = {};
  DWORD size = sizeof text;
  const LONG r = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size);
  RegCloseKey(key);
  return r == ERROR_SUCCESS ? text : L"<no value>";
}

}  // namespace

TEST(ComActivation, CreatesObjectsThroughTheRegisteredFactory)
{
  WidgetFactory factory;
  // Starts non-null, so the null check after the failed call shows that the call itself cleared
  // the pointer.
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);

  ASSERT_EQ(plat::registerClassFactory(kWidgetClass, &factory), S_OK);
  // One reference is the factory's own from construction, the other belongs to the registration.
  EXPECT_EQ(factory.refs, 2u);
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&dispatch)),
            S_OK);
  // CreateInstance has already dropped its creation reference, so dispatch holds the sole one and
  // its Release destroys the widget.
  EXPECT_EQ(Widget::live, 1);
  dispatch->Release();
  EXPECT_EQ(Widget::live, 0);

  // With an outer object the factory refuses before it makes a Widget.
  CountedObject outer;
  EXPECT_EQ(CoCreateInstance(kWidgetClass, &outer, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            CLASS_E_NOAGGREGATION);
  // Here a Widget is made, turns down the interface and is destroyed by the factory's own Release,
  // which is why live is 0 again below.
  EXPECT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_ALL, kOtherInterface, reinterpret_cast<void**>(&object)),
            E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(Widget::live, 0);
  // The factory counts as an in-process server, so a request for a local server alone does not
  // find it.
  EXPECT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr), E_POINTER);

  WidgetFactory replacement;
  ASSERT_EQ(plat::registerClassFactory(kWidgetClass, &replacement), S_OK);
  // Registering the class again lets go of the earlier factory: its count falls from 2 to the 1 it
  // started with.
  EXPECT_EQ(factory.refs, 1u);
  EXPECT_EQ(plat::unregisterClassFactory(kWidgetClass), S_OK);
  EXPECT_EQ(replacement.refs, 1u);
  // S_FALSE is a success code: there was nothing left to unregister.
  EXPECT_EQ(plat::unregisterClassFactory(kWidgetClass), S_FALSE);
  EXPECT_EQ(CoCreateInstance(kWidgetClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
}

TEST(ComActivation, ServerRegistrationWritesTheClassKeysThatProgIdsResolveThrough)
{
  TempRegistry registry;
  plat::ComServerClass cls;
  cls.clsid = kWidgetClass;
  cls.description = L"Widget Class";
  cls.progId = L"Krv.Widget.1";
  cls.versionIndependentProgId = L"Krv.Widget";
  cls.modulePath = L"/opt/krv/widget.dll";
  cls.typeLibrary = kWidgetLibrary;
  cls.programmable = true;
  ASSERT_EQ(plat::registerComServerClass(cls), S_OK);

  const std::wstring classKey = L"CLSID\\" + plat::guidToString(kWidgetClass);
  EXPECT_EQ(defaultText(classKey), L"Widget Class");
  EXPECT_EQ(defaultText(classKey + L"\\ProgID"), L"Krv.Widget.1");
  EXPECT_EQ(defaultText(classKey + L"\\VersionIndependentProgID"), L"Krv.Widget");
  EXPECT_EQ(defaultText(classKey + L"\\InprocServer32"), L"/opt/krv/widget.dll");
  // The test sets no threading model, so Apartment is what a registration gets by default.
  EXPECT_EQ(defaultText(classKey + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
  EXPECT_EQ(defaultText(classKey + L"\\TypeLib"), plat::guidToString(kWidgetLibrary));
  // "<no value>" proves that the key exists without default text; a missing key would read "<no
  // key>".
  EXPECT_EQ(defaultText(classKey + L"\\Programmable"), L"<no value>");
  EXPECT_EQ(defaultText(L"Krv.Widget\\CurVer"), L"Krv.Widget.1");

  CLSID found = GUID_NULL;
  EXPECT_EQ(CLSIDFromProgID(L"Krv.Widget.1", &found), S_OK);
  EXPECT_EQ(found, kWidgetClass);
  // Cleared before each successful lookup, so that the id found by the previous one cannot satisfy
  // the comparison.
  found = GUID_NULL;
  EXPECT_EQ(CLSIDFromProgID(L"KRV.WIDGET", &found), S_OK);  // through CurVer
  EXPECT_EQ(found, kWidgetClass);
  found = GUID_NULL;
  // CLSIDFromString takes a ProgID as well as the braced form of an id.
  EXPECT_EQ(CLSIDFromString(L"Krv.Widget", &found), S_OK);
  EXPECT_EQ(found, kWidgetClass);
  EXPECT_EQ(CLSIDFromProgID(L"Krv.Unknown", &found), CO_E_CLASSSTRING);
  // A ProgID never walks into other keys.
  EXPECT_EQ(CLSIDFromProgID((classKey + L"\\..").c_str(), &found), CO_E_CLASSSTRING);

  // The client's way: ProgID, creation, running, interface.
  WidgetFactory factory;
  ASSERT_EQ(plat::registerClassFactory(kWidgetClass, &factory), S_OK);
  IUnknown* object = nullptr;
  ASSERT_EQ(CLSIDFromProgID(L"Krv.Widget", &found), S_OK);
  ASSERT_EQ(CoCreateInstance(found, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(OleRun(object), S_OK);
  IDispatch* dispatch = nullptr;
  // This adds a second reference to the same widget, so both Release calls below are needed to
  // bring live back to 0.
  EXPECT_EQ(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
  dispatch->Release();
  object->Release();
  EXPECT_EQ(Widget::live, 0);
  plat::unregisterClassFactory(kWidgetClass);

  // Registering again rewrites the class key whole.
  cls.programmable = false;
  cls.modulePath = L"/opt/krv/widget2.dll";
  ASSERT_EQ(plat::registerComServerClass(cls), S_OK);
  // The subkey written by the first registration is gone, which overwriting values alone would not
  // achieve.
  EXPECT_EQ(defaultText(classKey + L"\\Programmable"), L"<no key>");
  EXPECT_EQ(defaultText(classKey + L"\\InprocServer32"), L"/opt/krv/widget2.dll");

  ASSERT_EQ(plat::unregisterComServerClass(cls), S_OK);
  EXPECT_EQ(CLSIDFromProgID(L"Krv.Widget", &found), CO_E_CLASSSTRING);
  EXPECT_EQ(defaultText(classKey), L"<no key>");
  EXPECT_EQ(defaultText(L"CLSID"), L"<no value>");  // the CLSID key itself stays
  // Removing a class that is no longer registered succeeds, so the call can be repeated.
  EXPECT_EQ(plat::unregisterComServerClass(cls), S_OK);

  // A backslash separates registry keys, so this ProgID would name a nested key.
  cls.progId = L"Bad\\ProgId";
  EXPECT_EQ(plat::registerComServerClass(cls), E_INVALIDARG);
  cls.progId.clear();
  cls.modulePath.clear();
  EXPECT_EQ(plat::registerComServerClass(cls), E_INVALIDARG);
}

TEST(ComActivation, RunningObjectsAreFoundByClassUntilRevoked)
{
  CountedObject strong, weak;
  DWORD strongCookie = 0, weakCookie = 0;
  // The weak registration comes first to fix the lookup order. It adds no reference, so weak stays
  // at 1, while the strong one raises its object to 2.
  ASSERT_EQ(RegisterActiveObject(&weak, kWidgetClass, ACTIVEOBJECT_WEAK, &weakCookie), S_OK);
  ASSERT_EQ(RegisterActiveObject(&strong, kWidgetClass, ACTIVEOBJECT_STRONG, &strongCookie), S_OK);
  EXPECT_EQ(weak.refs, 1u);
  EXPECT_EQ(strong.refs, 2u);

  IUnknown* found = nullptr;
  ASSERT_EQ(GetActiveObject(kWidgetClass, nullptr, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(&weak));  // the first registered
  // The caller gets a reference of its own even when the registration is weak, and must release
  // it.
  EXPECT_EQ(weak.refs, 2u);
  found->Release();
  EXPECT_EQ(RevokeActiveObject(weakCookie, nullptr), S_OK);
  ASSERT_EQ(GetActiveObject(kWidgetClass, nullptr, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(&strong));
  found->Release();

  // found still holds the pointer released above, so the null check shows that a failed lookup
  // clears it.
  EXPECT_EQ(GetActiveObject(kWidgetLibrary, nullptr, &found), MK_E_UNAVAILABLE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(RevokeActiveObject(strongCookie, nullptr), S_OK);
  EXPECT_EQ(strong.refs, 1u);
  // The first revoke used up the cookie.
  EXPECT_EQ(RevokeActiveObject(strongCookie, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetActiveObject(kWidgetClass, nullptr, &found), MK_E_UNAVAILABLE);
  EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
}

TEST(ComError, CarriesTheHresultAndItsSystemMessage)
{
  try {
    _com_issue_error(E_POINTER);
    FAIL() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
    EXPECT_STREQ(e.ErrorMessage(), L"Invalid pointer");
  }
  // This code has no system text, so the message falls back to the number in hexadecimal.
  EXPECT_STREQ(_com_error(MAKE_HRESULT_CODE(0x80001234u)).ErrorMessage(), L"Unknown error 0x80001234");
  EXPECT_STREQ(_com_error(E_INVALIDARG).ErrorMessage(), L"The parameter is incorrect.");

  static_assert(sizeof(HRESULT) == 4, "HRESULT is 32 bits");
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_EQ(static_cast<std::uint32_t>(CLASS_E_CLASSNOTAVAILABLE), 0x80040111u);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  // A nested call answers S_FALSE but still counts, so it needs its own CoUninitialize. S_OK on
  // the third call shows that the two calls below brought the count back to zero.
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}
