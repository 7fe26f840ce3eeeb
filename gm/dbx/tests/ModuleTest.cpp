// The module in the host: its two classes with names, parents, DXF names,
// proxy flags and application, the protocol extensions, the event reactor
// across drawing loads, the messages it ignores, and a clean unload.
#include "LevelMarkTestSupport.h"

#include "KRV_CLevelMarkAnno.h"
#include "krv_dimstyleanno.h"

#include "ap/demandload.h"
#include "db/dbobjcontext.h"
#include "filer/resbuf.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"

// Walks the module's class list beside a table of expected values, then asks the level mark's
// class for its two protocol extensions.
TEST_F(LevelMarkTest, ModuleRegistersItsClassesAndExtensions)
{
  struct Expected {
    const wchar_t* name;
    const wchar_t* dxfName;
    const wchar_t* parent;
    int proxyFlags;
  };
  // The rows stand in the order in which moduleClasses returns the classes, as the loop pairs them
  // by index. A class added to the module needs its row at the same place.
  const Expected kClasses[] = {{L"KRV_CHoehenKotenKette", L"KRV_HOEHENKOTENKETTE", L"AcDbEntity", 73},
                               {L"KRV_CHoehenKote", L"KRV_HOEHENKOTE", L"AcDbEntity", 73},
                               {L"KRV_CRectangle", L"KRV_RECTLWPOLYLINE", L"AcDbPolyline", 3071},
                               {L"KRV_CWoodHatch", L"KRV_WOODHATCH", L"AcDbHatch", 3071},
                               {L"KRVIhatchCurveReactor", L"KRVIHATCHCURVEREACTOR", L"AcDbObject", 0},
                               {L"KRVCPositioningStyle", L"KRV_POSSTYLE", L"AcDbObject", 0},
                               {L"KRV_CPosSymbol", L"KRV_POSSYMBOL", L"AcDbEntity", 0},
                               {L"KRV_CPosSingle", L"KRV_EINZELPOSITIONIERUNG", L"KRV_CPosSymbol", 0},
                               {L"KRV_CPosLine", L"KRV_LINIENPOSITIONIERUNG", L"KRV_CPosSymbol", 0},
                               {L"KRV_CPosArea", L"KRV_FLAECHENPOSITIONIERUNG", L"KRV_CPosSymbol", 0}};
  const std::vector<AcRxClass*> classes = krv::gm::moduleClasses();
  // The sizes must agree before the loop runs, since it uses the index of one list to read the
  // other.
  ASSERT_EQ(classes.size(), std::size(kClasses));
  for (std::size_t i = 0; i < classes.size(); ++i) {
    AcRxClass* cls = classes[i];
    ASSERT_TRUE(cls);
    // Finding the same descriptor by name shows that the class is registered and not merely listed
    // by the module.
    EXPECT_EQ(plat::rxFindClass(kClasses[i].name), cls);
    EXPECT_EQ(std::wstring(cls->dxfName()), kClasses[i].dxfName);
    EXPECT_EQ(std::wstring(cls->myParent()->name()), kClasses[i].parent);
    EXPECT_EQ(std::wstring(cls->appName()), L"TEKORAL_DBX");
    EXPECT_EQ(cls->proxyFlags(), kClasses[i].proxyFlags);
    // Both start at 0, so a call that left them unset would fail the comparisons.
    int version = 0, release = 0;
    cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
  }
  // A query can also be answered by an extension of a parent class. The cast to the module's own
  // type shows that the mark's class has its own.
  EXPECT_TRUE(dynamic_cast<KRV_CLevelMarkAnno*>(KRV_CHoehenKote::desc()->queryX(AcDbAnnotativeObjectPE::desc())));
  EXPECT_TRUE(
      dynamic_cast<KRV_CLevelMarkContext*>(KRV_CHoehenKote::desc()->queryX(AcDbObjectContextInterface::desc())));
  // No loader in the shared folder of this machine: no entry.
  EXPECT_FALSE(plat::findDemandLoadEntry(L"TEKORAL_DBX"));
  // The base module, whose setup object the level marks make, is loaded
  // with it and its classes are registered.
  EXPECT_TRUE(plat::rxFindClass(L"KRV_CObjSetup"));
}

TEST_F(LevelMarkTest, ModuleAddsTheReactorAtDrawingLoadsAndRemovesItAtTheLastClose)
{
  // The counts below hold only from this start, with no drawing load announced yet.
  EXPECT_EQ(krv::gm::eventReactor(), nullptr);
  ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  LMEventReactor* reactor = krv::gm::eventReactor();
  ASSERT_NE(reactor, nullptr);
  EXPECT_EQ(krv::gm::eventReactorCount(), 1);
  // With one load counted, a single unload removes the reactor and brings the count back to 0.
  ASSERT_TRUE(plat::sendAppMessage(AcRx::kUnloadDwgMsg));
  EXPECT_EQ(krv::gm::eventReactor(), nullptr);
  EXPECT_EQ(krv::gm::eventReactorCount(), 0);

  // Two drawings: the same reactor twice; closing either removes nothing.
  plat::sendAppMessage(AcRx::kLoadDwgMsg);
  reactor = krv::gm::eventReactor();
  plat::sendAppMessage(AcRx::kLoadDwgMsg);
  // The second load registers the same object again: the pointer stays, while the count goes from
  // 1 to 2.
  EXPECT_EQ(krv::gm::eventReactor(), reactor);
  EXPECT_EQ(krv::gm::eventReactorCount(), 2);
  plat::sendAppMessage(AcRx::kUnloadDwgMsg);
  EXPECT_EQ(krv::gm::eventReactor(), reactor);
  // With two loads counted, an unload leaves the count at 2 and does not lower it to 1.
  EXPECT_EQ(krv::gm::eventReactorCount(), 2);
  // Other messages change nothing.
  plat::sendAppMessage(AcRx::kQuitMsg);
  EXPECT_EQ(krv::gm::eventReactorCount(), 2);
}

TEST_F(LevelMarkTest, ModuleUnloadLeavesNoReactorExtensionOrClassBehind)
{
  // Two loads bring about the state in which an unload message removes nothing, so the reactor can
  // go only with the module itself.
  plat::sendAppMessage(AcRx::kLoadDwgMsg);
  plat::sendAppMessage(AcRx::kLoadDwgMsg);
  AcRxClass* markClass = KRV_CHoehenKote::desc();
  // Every suite of this program loaded the module once: unload as often.
  for (int i = 0; i < 16 && plat::rxFindClass(L"KRV_CHoehenKote"); ++i)
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(gmtest::moduleFile().c_str(), false));
  // Reached once the class is no longer found or after 16 unloads. The checks here tell the two
  // apart.
  EXPECT_EQ(krv::gm::eventReactor(), nullptr);
  EXPECT_EQ(plat::rxFindClass(L"KRV_CHoehenKote"), nullptr);
  EXPECT_EQ(plat::rxFindClass(L"KRV_CHoehenKotenKette"), nullptr);
  (void)markClass;
  // Loaded again it starts afresh.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(gmtest::moduleFile().c_str(), false));
  // Registration and the extension must both be back, as the unload took the class away.
  EXPECT_NE(plat::rxFindClass(L"KRV_CHoehenKote"), nullptr);
  EXPECT_TRUE(KRV_CHoehenKote::desc()->queryX(AcDbAnnotativeObjectPE::desc()));
}

TEST_F(LevelMarkTest, DimensionStylesAreAnnotativeByTheirSecondIntegerOfAcadAnnotative)
{
  struct Case {
    resbuf* data;
    bool annotative;
  };
  // In the third case the integers are 1, 1, 0: the strings between them are passed over, and the
  // second integer, 1, makes the style annotative. With 1, 0 the second is 0, with a single
  // integer there is none, and integers under another application's name do not count.
  const Case cases[] = {
      {nullptr, false},
      {acutBuildList(1001, L"AcadAnnotative", 1070, 1, 0), false},
      {acutBuildList(1001, L"AcadAnnotative", 1000, L"AnnotativeData", 1070, 1, 1000, L"x", 1070, 1, 1070, 0, 0),
       true},
      {acutBuildList(1001, L"AcadAnnotative", 1070, 1, 1070, 0, 0), false},
      {acutBuildList(1001, L"OtherApp", 1070, 1, 1070, 1, 0), false},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The running number keeps the style names apart, S0 to S4, so that no case sees the data of
    // the one before.
    const AcDbObjectId id = dimStyle((L"S" + std::to_wstring(n)).c_str());
    Open<AcDbDimStyleTableRecord> style(id, AcDb::kForWrite);
    // The first case sets nothing, which covers a style without extended data.
    if (c.data) {
      ASSERT_EQ(style->setXData(c.data), Acad::eOk);
      // The style keeps its own copy of the data, so the list is released here, once per case.
      acutRelRb(c.data);
    }
    EXPECT_EQ(krv_isDimStyleAnnotative(style.p), c.annotative) << n;
    ++n;
  }
}
