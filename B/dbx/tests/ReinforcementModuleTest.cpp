/*
 * Exercises the reinforcement module inside the test process, through the dynamic linker and by
 * sending single application messages to its exported entry point. The fixture loads the module
 * once the database is set up and fetches that entry point; the tests then check what a message
 * changes in the parameters, the registered classes and the load reactor. The module, the registry
 * value and the companion pointer belong to the whole process, so what a test changes there
 * outlives it unless it is put back.
 */
#include "DIZAZAVU_ZAR.h"
#include "KRV_CDictRcParam.h"
#include "KRV_CRcStyle.h"
#include "krvb_classtable.h"
#include "krvb_companion.h"
#include "RcParamTestSupport.h"

#include "krv_regkeys.h"

#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxevent.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ReinforcementModule, LoadsWithTheBaseModuleAndUnloads)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_NE(linker, nullptr);
  ASSERT_TRUE(linker->loadModule(L"tekoralb201_x64.dbx", false, false));
  EXPECT_TRUE(acrxAppIsLoaded(L"krvibase201_x64.dbx"));
  EXPECT_TRUE(linker->unloadModule(L"tekoralb201_x64.dbx", false));
}

TEST(ReinforcementModule, ExperimentalSwitchIsReadUntilFound)
{
  // Removes a value left by an earlier run, so the first call finds nothing. The order matters:
  // once a DWORD has been read the answer stays, and neither false result could be seen after it.
  krv_delKey(HKEY_CURRENT_USER, L"Software\\Korvalis", L"Experimental");
  EXPECT_FALSE(isExperimental());
  // A value of another type is not taken: the registry is read again.
  ASSERT_EQ(krv_writeKey(CString(L"1"), L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_FALSE(isExperimental());
  // Every stored DWORD counts, 0xFFFFFFFF too, and is kept once read.
  krv_writeKey(-1, L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER);
  EXPECT_TRUE(isExperimental());
  krv_writeKey(0, L"Experimental", L"Software\\Korvalis", HKEY_CURRENT_USER);
  EXPECT_TRUE(isExperimental());  // kept once read
  krv_delKey(HKEY_CURRENT_USER, L"Software\\Korvalis", L"Experimental");
}

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

// Needs the module loaded already: GetModuleHandleW neither loads it nor adds a reference, so the
// pointer holds only until the unload.
EntryPoint moduleEntry()
{
  return reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::reinf::kModuleFileName), "acrxEntryPoint"));
}

class ReinforcementModuleMessages : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(krv::reinf::kModuleFileName, false, false));
    entry = moduleEntry();
    ASSERT_NE(entry, nullptr);
  }
  void TearDown() override
  {
    // The database goes first, because the module cannot be unloaded while objects of its classes
    // are open.
    RcParamDbTest::TearDown();
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(krv::reinf::kModuleFileName, false));
  }
  EntryPoint entry = nullptr;
};

}  // namespace

TEST_F(ReinforcementModuleMessages, OnlyTheDrawingLoadedMessageDoesDrawingWork)
{
  ASSERT_EQ(KRV_CRcParam::instance(nullptr)->getVEOptimizeNew(), 0);
  for (const AcRx::AppMsgCode other :
       {AcRx::kNullMsg, AcRx::kUnloadDwgMsg, AcRx::kInvkSubrMsg, AcRx::kSaveMsg, AcRx::kQuitMsg,
        AcRx::kPreQuitMsg, AcRx::kSuspendMsg, static_cast<AcRx::AppMsgCode>(-1), static_cast<AcRx::AppMsgCode>(99)}) {
    EXPECT_EQ(entry(other, nullptr), AcRx::kRetOK) << other;
    EXPECT_EQ(KRV_CRcParam::instance(nullptr)->getVEOptimizeNew(), 0) << other;
  }
  EXPECT_EQ(entry(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(KRV_CRcParam::instance(nullptr)->getVEOptimizeNew(), 1);
}

TEST_F(ReinforcementModuleMessages, SecondStartUpKeepsTheRegisteredClasses)
{
  // Compared by address below: a start-up that built the classes anew would leave pointers taken
  // before it pointing at the wrong descriptors.
  AcRxClass* const holder = KRV_CDictRcParam::desc();
  AcRxClass* const style = KRV_CRcStyle::desc();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(KRV_CDictRcParam::desc(), holder);
  EXPECT_EQ(KRV_CRcStyle::desc(), style);
  EXPECT_EQ(plat::rxFindClass(L"KRV_CDictRcParam"), holder);
  EXPECT_EQ(plat::rxFindClass(L"KRV_CRcStyle"), style);
  // Its unload takes away the one reactor; a second unload finds none.
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  // Leaves the module started again, so that TearDown unloads it from its usual state.
  EXPECT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
}

namespace {

// A companion application that refuses every change of the parameters.
class RefusingViewObject : public KRV_CViewObject2ARX {
public:
  void assertRcParamWriteEnabled() override { throw std::runtime_error("read only"); }
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
};

}  // namespace

TEST_F(ReinforcementModuleMessages, AnExceptionInTheWorkIsAnsweredWithAnError)
{
  RefusingViewObject refusing;
  krv::reinf::CompanionExtensions::viewObject = &refusing;
  EXPECT_EQ(entry(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetError);
  // Cleared at once, since it points to a local. The setting is still 0, and the same message
  // succeeds when nothing refuses.
  krv::reinf::CompanionExtensions::viewObject = nullptr;
  EXPECT_EQ(KRV_CRcParam::instance(nullptr)->getVEOptimizeNew(), 0);
  EXPECT_EQ(entry(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
}

TEST_F(ReinforcementModuleMessages, TheLoadReactorListensWhileTheModuleIsLoaded)
{
  KRV_CDocData<bool> fadedOut(false);
  krv::reinf::fadedOutObjtsFlag() = &fadedOut;
  // Runs on an early return too, and before fadedOut is destroyed, so the module never keeps a
  // pointer to a dead local.
  struct Reset {
    ~Reset() { krv::reinf::fadedOutObjtsFlag() = nullptr; }
  } reset;
  fadedOut.get(db) = true;
  plat::fireDxfInComplete(db);
  EXPECT_FALSE(fadedOut.get(db));  // reported and cleared

  // Only the message is sent; the module itself stays loaded until TearDown.
  EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
  fadedOut.get(db) = true;
  plat::fireDxfInComplete(db);
  EXPECT_TRUE(fadedOut.get(db));  // nobody listens
}
