#include "rx/rxclass.h"
#include "rx/rxdbxapp.h"
#include "win/modules.h"

#include <gtest/gtest.h>

// Classes in the object-entry table of the test program itself.
class RxtEntryBase : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(RxtEntryBase);
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxtEntryBase, AcDbObject)

class RxtEntryLeaf : public RxtEntryBase {
public:
  ACRX_DECLARE_MEMBERS(RxtEntryLeaf);
};
ACRX_NO_CONS_DEFINE_MEMBERS(RxtEntryLeaf, RxtEntryBase)

ACDB_REGISTER_OBJECT_ENTRY_AUTO(RxtEntryBase)
ACDB_REGISTER_OBJECT_ENTRY_AUTO(RxtEntryLeaf)

namespace {

class App : public AcRxDbxApp {
public:
  int initCalls = 0;
  bool classesAtInit = true;
  void onInitApp() override
  {
    ++initCalls;
    classesAtInit = plat::rxFindClass(L"RxtEntryBase") != nullptr;
  }
  HINSTANCE instance() const { return m_hdllInstance; }
};

TEST(RxDbxApp, StartUpRegistersTheModulesEntriesAndUnloadDeletesThem)
{
  App app;
  EXPECT_EQ(app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
  EXPECT_EQ(app.initCalls, 1);
  EXPECT_FALSE(app.classesAtInit);  // onInitApp runs before the table
  EXPECT_EQ(app.instance(), GetModuleHandleW(nullptr));

  AcRxClass* base = plat::rxFindClass(L"RxtEntryBase");
  AcRxClass* leaf = plat::rxFindClass(L"RxtEntryLeaf");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->myParent(), base);
  EXPECT_STREQ(base->myParent()->name(), L"AcDbObject");

  EXPECT_EQ(app.On_kUnloadAppMsg(nullptr), AcRx::kRetOK);
  EXPECT_EQ(plat::rxFindClass(L"RxtEntryBase"), nullptr);
  EXPECT_EQ(plat::rxFindClass(L"RxtEntryLeaf"), nullptr);

  // A start-up after the unload registers them again.
  EXPECT_EQ(app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
  EXPECT_NE(plat::rxFindClass(L"RxtEntryLeaf"), nullptr);
  EXPECT_EQ(app.On_kUnloadAppMsg(nullptr), AcRx::kRetOK);
}

TEST(RxDbxApp, OtherHandlersAnswerOk)
{
  App app;
  using Handler = AcRx::AppRetCode (AcRxDbxApp::*)(void*);
  const Handler handlers[] = {
      &AcRxDbxApp::On_kLoadDwgMsg,     &AcRxDbxApp::On_kUnloadDwgMsg, &AcRxDbxApp::On_kInvkSubrMsg,
      &AcRxDbxApp::On_kCfgMsg,         &AcRxDbxApp::On_kEndMsg,       &AcRxDbxApp::On_kQuitMsg,
      &AcRxDbxApp::On_kSaveMsg,        &AcRxDbxApp::On_kDependencyMsg, &AcRxDbxApp::On_kNoDependencyMsg,
      &AcRxDbxApp::On_kOleUnloadAppMsg, &AcRxDbxApp::On_kPreQuitMsg,  &AcRxDbxApp::On_kInitDialogMsg,
      &AcRxDbxApp::On_kEndDialogMsg,   &AcRxDbxApp::On_kNullMsg,
  };
  for (Handler h : handlers) EXPECT_EQ((app.*h)(nullptr), AcRx::kRetOK);
}

}  // namespace
