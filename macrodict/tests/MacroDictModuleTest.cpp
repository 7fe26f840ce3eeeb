// The macro dictionary module in the host: its class and service live from
// start-up to unload, and its class refuses another class of its name.
#include "KRV_CMacroDictObj.h"

#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"
#include "win/modules.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr const wchar_t* kModule = L"KRV_MacroDict201_x64.dbx";
constexpr const wchar_t* kService = L"KRV_MACRODICT_DBXSERVICE";

AcRxClass* registeredClass() { return AcRxClass::cast(acrxClassDictionary->at(L"KRV_CMacroDictObj")); }
}  // namespace

TEST(MacroDictModule, ClassAndServiceLiveFromStartUpToUnload)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker->loadModule(kModule, false, false));
  AcRxClass* cls = registeredClass();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, KRV_CMacroDictObj::desc());
  EXPECT_EQ(std::wstring(cls->dxfName()), L"KRV_MACRO_DICT_OBJ");
  EXPECT_EQ(std::wstring(cls->appName()), L"KRV_MacroDict");
  EXPECT_EQ(cls->myParent(), AcDbObject::desc());
  EXPECT_EQ(cls->proxyFlags(), 0x81);
  EXPECT_TRUE(acrxServiceIsRegistered(kService));

  // The class makes objects of its own.
  AcRxObject* made = cls->create();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(KRV_CMacroDictObj::cast(made), nullptr);
  EXPECT_EQ(KRV_CMacroDictObj::cast(made)->m_macroType, 0);
  delete made;

  EXPECT_TRUE(linker->unloadModule(kModule, false));
  EXPECT_EQ(registeredClass(), nullptr);
  EXPECT_FALSE(acrxServiceIsRegistered(kService));
  EXPECT_EQ(acrxServiceDictionary->at(kService), nullptr);

  // Loaded again, it registers both anew.
  ASSERT_TRUE(linker->loadModule(kModule, false, false));
  EXPECT_NE(registeredClass(), nullptr);
  EXPECT_TRUE(acrxServiceIsRegistered(kService));
  EXPECT_TRUE(linker->unloadModule(kModule, false));
}

TEST(MacroDictModule, StringTableHoldsItsName)
{
  const auto name = plat::loadString(GetModuleHandleW(kModule), 100);
  ASSERT_TRUE(name.has_value());
  EXPECT_EQ(*name, L"MacroDict");
}

TEST(MacroDictModuleDeathTest, AnotherClassUnderItsNameStopsTheHost)
{
  // The module's class stays registered (and alive) while another class
  // takes its name. Deleting it first would leave the kept descriptor
  // dangling, and the other class could be made at its very address (as an
  // optimised build's allocator does), which is the same class to rxInit.
  EXPECT_DEATH(
      {
        KRV_CMacroDictObj::rxInit();
        newAcRxClass(L"KRV_CMacroDictObj", L"AcDbObject");
        KRV_CMacroDictObj::rxInit();
      },
      "Class mismatch");
}
