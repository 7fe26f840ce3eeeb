// The load reactor's notifications and the S1 copies of styles for
// converted laying views.
#include "KRV_CLoadReactor.h"
#include "RcStyleTestSupport.h"
#include "krvb_classtable.h"

#include "db/dbdict.h"
#include "db/dbopen.h"
#include "rx/rxdlinkr.h"

namespace {

// A laying view as far as the conversion sees it.
class TestS2View : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(TestS2View);
  // Yields null when the id does not open or the object is not a KRV_CRcStyle. The style is closed
  // before its pointer is returned, and it remains the property of the database.
  const KRV_CRcStyle* getRcStyle() const
  {
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, m_style, AcDb::kForRead) != Acad::eOk || !obj) return nullptr;
    const KRV_CRcStyle* style = KRV_CRcStyle::cast(obj);
    obj->close();
    return style;
  }
  void setRcStyleId(AcDbObjectId id)
  {
    // Requires the view to be open for write, so a conversion has to open it that way before
    // giving it another style.
    assertWriteEnabled();
    m_style = id;
  }
  AcDbObjectId m_style;
};

}  // namespace

ACRX_DXF_DEFINE_MEMBERS(TestS2View, AcDbObject, 31, 81, 0, TEST_S2_VIEW, TEST_APP)

namespace {

class S2ConversionTest : public RcStyleDbTest {
protected:
  // The base fixture goes first because the database used here comes from it. The view class must
  // be registered before views are opened by type, and the style dictionary must exist before
  // addStyle opens it through dictId.
  void SetUp() override
  {
    RcStyleDbTest::SetUp();
    TestS2View::rxInit();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* dict = new AcDbDictionary();
    nod->setAt(kKrvRcStyleDict, dict, dictId);
    // Both dictionaries are closed here because the helpers open them again, partly for write,
    // which an object left open would block.
    dict->close();
    nod->close();
  }

  // A style read from a record of version 300 with the given old S2 radius.
  AcDbObjectId addStyle(const wchar_t* name, double radius)
  {
    auto* style = new KRV_CRcStyle();
    plat::MemoryDwgFiler filer;
    KRV_CRcStyle base;
    // Writes only the AcDbObject part, which dwgInFields expects ahead of the style's own fields;
    // writeOldRecord then appends those in the old layout.
    base.AcDbObject::dwgOutFields(&filer);
    OldValues values;
    values.radiusOldS2 = radius;
    values.ext = extBytes(defaultExt());
    writeOldRecord(filer, 300, values);
    filer.rewind();
    EXPECT_EQ(style->dwgInFields(&filer), Acad::eOk);
    AcDbDictionary* dict = nullptr;
    EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // From here on the database owns the style. The id it receives is what tests use, since the
    // object itself is closed.
    dict->setAt(name, style, id);
    style->close();
    dict->close();
    return id;
  }

  // Returns a pointer to a closed, database-resident view. A null style id is accepted and makes a
  // view without a style.
  TestS2View* addView(AcDbObjectId style)
  {
    auto* view = new TestS2View();
    view->m_style = style;
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    AcDbObjectId id;
    // The counter gives VIEW1, VIEW2 and so on; a repeated name would replace the earlier
    // dictionary entry.
    nod->setAt((L"VIEW" + std::to_wstring(++m_views)).c_str(), view, id);
    nod->close();
    view->close();
    return view;
  }

  // Opens the view afresh by its id, so the result is what the conversion stored in the drawing.
  AcDbObjectId styleOf(TestS2View* view)
  {
    TestS2View* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, view->objectId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectId id = opened->m_style;
    opened->close();
    return id;
  }

  // Looks the name up backwards from the id, because the name belongs to the dictionary entry and
  // not to the style.
  CString nameOf(AcDbObjectId styleId)
  {
    AcDbDictionary* dict = nullptr;
    acdbOpenObject(dict, dictId, AcDb::kForRead);
    std::wstring name;
    dict->nameAt(styleId, name);
    dict->close();
    return CString(name.c_str());
  }

  int styleCount()
  {
    AcDbDictionary* dict = nullptr;
    acdbOpenObject(dict, dictId, AcDb::kForRead);
    const int n = static_cast<int>(dict->numEntries());
    dict->close();
    return n;
  }

  AcDbObjectId dictId;
  int m_views = 0;
};

const wchar_t* const kNotice = L"In the drawing have been S2 layings";

}  // namespace

TEST_F(S2ConversionTest, CopyTakesTheOldS2LineAndRadius)
{
  // The expected diameters fit 0.4 times the radius, rounded to one decimal: 5.0 gives 2.0, 1.6
  // gives 0.64 and so 0.6, 1.7 gives 0.68 and so 0.7. Radius 0 yields 0.6 instead of zero.
  const struct {
    double radius;
    double minDiameter;
  } cases[] = {{0.0, 0.6}, {5.0, 2.0}, {1.6, 0.6}, {1.7, 0.7}};
  for (const auto& c : cases) {
    // Ten times the radius makes the names R0, R50, R16 and R17, so each case has its own
    // dictionary entry.
    const AcDbObjectId id = addStyle((L"R" + std::to_wstring(static_cast<int>(c.radius * 10))).c_str(), c.radius);
    KRV_CRcStyle* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    // Closed before copying, so krvCopyStyleForS2 gets the same kind of pointer that
    // TestS2View::getRcStyle hands out.
    opened->close();
    const KRV_CRcStyle* style = opened;
    KRV_CRcStyle* copy = krvCopyStyleForS2(style);
    ASSERT_NE(copy, nullptr);
    // The name can be looked up at once, which shows that the copy is already entered in the style
    // dictionary.
    EXPECT_EQ(nameOf(copy->objectId()), nameOf(id) + L"_S2");
    EXPECT_DOUBLE_EQ(copy->getMinDiameter(), c.minDiameter) << c.radius;
    EXPECT_EQ(copy->getRcLine(KRV_CRcEnums::kLnSetOfBars).m_Linetype, style->getLineOldS2().m_Linetype);
    EXPECT_EQ(copy->getLineColorIndex(KRV_CRcEnums::kLnSetOfBars), 99);
    EXPECT_EQ(copy->getLayer(), CString(L"LAYER"));
  }
}

TEST_F(S2ConversionTest, CopyNamesSkipNamesInUse)
{
  // STANDARD would become STANDARD_S2, but that entry exists, so the suffix is appended a second
  // time.
  const AcDbObjectId standard = addStyle(L"STANDARD", 5.0);
  addStyle(L"STANDARD_S2", 5.0);
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(krvS2StyleName(standard, dict), CString(L"STANDARD_S2_S2"));
  dict->close();
}

TEST_F(S2ConversionTest, ViewsSharingAStyleShareItsCopy)
{
  const AcDbObjectId a = addStyle(L"A", 5.0);
  const AcDbObjectId b = addStyle(L"B", 5.0);
  TestS2View* v1 = addView(a);
  TestS2View* v2 = addView(a);
  TestS2View* v3 = addView(b);
  // A view with a null style id must leave the queue like the others, but without gaining a style.
  TestS2View* orphan = addView(AcDbObjectId());
  // The set is ordered by address, so the order of conversion varies between runs and the checks
  // must not depend on it.
  std::set<TestS2View*> queue = {v1, v2, v3, orphan};
  // Clears whatever building the styles reported, so that only messages of the conversion are
  // counted.
  plat::messageSink().clear();
  krvConvertS2ToS1For(queue);
  EXPECT_TRUE(queue.empty());
  // Two originals and two copies; a copy per view would have made five.
  EXPECT_EQ(styleCount(), 4);
  EXPECT_EQ(nameOf(styleOf(v1)), CString(L"A_S2"));
  EXPECT_EQ(styleOf(v1), styleOf(v2));
  EXPECT_EQ(nameOf(styleOf(v3)), CString(L"B_S2"));
  EXPECT_TRUE(styleOf(orphan).isNull());
  // One notice for the pass (the copies may report linetypes the drawing lacks).
  int notices = 0;
  for (const plat::Message& m : plat::messageSink().messages()) notices += m.text.find(kNotice) != std::wstring::npos;
  EXPECT_EQ(notices, 1);
}

TEST_F(S2ConversionTest, EmptyQueueMakesNoStyleAndNoNotice)
{
  // An unused style is present, so a conversion that walked the dictionary instead of the queue
  // would raise the count to two.
  addStyle(L"A", 5.0);
  std::set<TestS2View*> queue;
  plat::messageSink().clear();
  krvConvertS2ToS1For(queue);
  EXPECT_EQ(styleCount(), 1);
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST(ReinforcementModuleStyles, LoadingRegistersTheStyleClass)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_TRUE(linker->loadModule(L"tekoralb201_x64.dbx", false, false));
  // The class description is fetched and read between loading and unloading; it is not touched
  // after the module is released.
  AcRxClass* cls = KRV_CRcStyle::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(std::wstring(cls->dxfName()), L"KRV_B_VODIVE_RCSTYLE");
  EXPECT_EQ(std::wstring(cls->appName()), L"DIZAZAVU_ZAR");
  EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbObject");
  EXPECT_TRUE(linker->unloadModule(L"tekoralb201_x64.dbx", false));
}

namespace {

// A host with the drawing editor: no working database switching.
class EditorHost : public AcDbHostApplicationServices {
public:
  // This product code is what keeps the reactor from switching drawings: with it, the spiral
  // correction runs in the working drawing instead of the opened one.
  ProdIdCode prodcode() override { return kProd_ACAD; }
};

const wchar_t* const kFadedOutNotice = L"One or more faded out reinforcement positions reside in the drawing";

// Message boxes showing the text.
int noticesWith(const wchar_t* text)
{
  // Counts message boxes only; the same text sent to the sink as another kind of message does not
  // count.
  int n = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    n += m.kind == plat::MessageKind::MessageBox && m.text.find(text) != std::wstring::npos;
  return n;
}

// The reactor's notifications with recording queues and a hidden-barmark
// flag in place of those of the reinforcement objects.
class LoadReactorTest : public ::testing::Test {
protected:
  // Two drawings are needed to tell which one is current at each step. The recorders note the
  // working database at the moment they are called, so a switch that is undone later is still
  // visible.
  void SetUp() override
  {
    working = new AcDbDatabase(true, true);
    opened = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(working);
    // The list is global and the lambda captures this fixture, so the entry must be removed before
    // the fixture dies.
    krv::reinf::oldSpiralCorrections().push_back(
        [this] { spiralsIn.push_back(acdbHostApplicationServices()->workingDatabase()); });
    krv::reinf::s2ConversionPasses().push_back(
        [this] { s2In.push_back(acdbHostApplicationServices()->workingDatabase()); });
    krv::reinf::fadedOutObjtsFlag() = &fadedOut;
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // Removes the last entry, which is this fixture's own as long as a test adds none and leaves
    // it behind.
    krv::reinf::oldSpiralCorrections().pop_back();
    krv::reinf::s2ConversionPasses().pop_back();
    krv::reinf::fadedOutObjtsFlag() = nullptr;
    // Must precede the next call: a test may have installed a host on its own stack, which no
    // longer exists here. Null brings back the default host.
    acdbSetHostApplicationServices(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // The working database was reset first, so nothing current points at a deleted drawing. The
    // notification comes before the delete, while listeners can still use the pointer.
    for (AcDbDatabase* db : {working, opened}) {
      plat::fireDatabaseToBeDestroyed(db);
      delete db;
    }
    plat::messageSink().clear();
  }

  KRV_CLoadReactor reactor;
  AcDbDatabase* working = nullptr;
  AcDbDatabase* opened = nullptr;
  // One flag per drawing, false until set; the reactor reaches it through the global pointer set
  // in SetUp.
  KRV_CDocData<bool> fadedOut{false};
  std::vector<AcDbDatabase*> spiralsIn;
  std::vector<AcDbDatabase*> s2In;
};

}  // namespace

TEST_F(LoadReactorTest, OpenedDrawingIsWorkingDrawingOnlyForTheSpiralCorrection)
{
  fadedOut.get(opened) = true;
  reactor.initialDwgFileOpenComplete(opened);
  // The opened drawing is current for the spiral pass, and the previous one is back before the S2
  // pass runs.
  EXPECT_EQ(spiralsIn, std::vector<AcDbDatabase*>{opened});
  EXPECT_EQ(s2In, std::vector<AcDbDatabase*>{working});
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), working);
  // The notice looks at the opened drawing.
  EXPECT_EQ(noticesWith(kFadedOutNotice), 1);
  // Showing the notice clears the flag, so the same drawing does not report twice.
  EXPECT_FALSE(fadedOut.get(opened));

  // Without a working drawing to go back to, the opened one stays working.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  reactor.initialDwgFileOpenComplete(opened);
  EXPECT_EQ(spiralsIn.back(), opened);
  EXPECT_EQ(s2In.back(), opened);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), opened);
}

TEST_F(LoadReactorTest, AnEditorHostCorrectsSpiralsInTheWorkingDrawing)
{
  EditorHost host;
  ASSERT_EQ(acdbSetHostApplicationServices(&host), Acad::eOk);
  // Set again because the working drawing is asked of whichever host is installed, and that is now
  // the local one.
  host.setWorkingDatabase(working);
  reactor.initialDwgFileOpenComplete(opened);
  EXPECT_EQ(spiralsIn, std::vector<AcDbDatabase*>{working});
  EXPECT_EQ(s2In, std::vector<AcDbDatabase*>{working});
  host.setWorkingDatabase(nullptr);
}

TEST_F(LoadReactorTest, WithoutADrawingOnlyTheConversionAndTheNoticeRun)
{
  // With no drawing passed in, the notice falls back to the working drawing, so the flag is set
  // there.
  fadedOut.get(working) = true;
  reactor.initialDwgFileOpenComplete(nullptr);
  EXPECT_TRUE(spiralsIn.empty());
  EXPECT_EQ(s2In.size(), 1u);
  EXPECT_EQ(noticesWith(kFadedOutNotice), 1);
  EXPECT_FALSE(fadedOut.get(working));
}

TEST_F(LoadReactorTest, DxfReadingOnlyReportsHiddenBarmarksOnce)
{
  fadedOut.get(opened) = true;
  fadedOut.get(working) = true;
  reactor.dxfInComplete(opened);
  // The first call has cleared the flag, so this repetition must stay silent.
  reactor.dxfInComplete(opened);
  EXPECT_TRUE(spiralsIn.empty());
  EXPECT_TRUE(s2In.empty());
  EXPECT_EQ(noticesWith(kFadedOutNotice), 1);
  EXPECT_FALSE(fadedOut.get(opened));
  EXPECT_TRUE(fadedOut.get(working));  // another drawing keeps its flag
  // A drawing without hidden barmarks gets no notice.
  reactor.initialDwgFileOpenComplete(opened);
  EXPECT_EQ(noticesWith(kFadedOutNotice), 1);
}
