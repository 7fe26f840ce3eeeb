/*
 * Loads the carpet module for a whole suite and gives each test its own drawing, set as the
 * working database and deleted afterwards. Tests build carpets with makeCarpet or filledCarpet,
 * put them into the drawing through addToModelSpace and can compare them by the lines that
 * `records` returns. A Bridge is the registered KRV_COMBRIX_ARX_Interface instance for as long as
 * it lives; it answers from public fields a test can set and notes calls in others. Raised
 * assertions and shown messages gather in lists that outlive a test, so SetUp clears them.
 */
#pragma once
// A drawing made the working database for one test with the carpet module
// loaded, the assertions raised meanwhile recorded, a bridge double that
// records what it is asked, and carpets as tests build them.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"

#include "win/propertypage.h"

#include "SmartAssert.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "win/com.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace carpettest {

// A stored sample drawing of the source tree.
inline std::wstring sampleFile(const char* name)
{
  // The environment variable wins over the default compiled in. lexically_normal removes "." and
  // ".." from the text of the path without looking at the disk, so a missing file shows up when it
  // is opened, not here.
  const char* root = std::getenv("KRV_SOURCE_DIR");
  const std::filesystem::path base(root ? root : KRV_SOURCE_DIR_DEFAULT);
  return plat::fromUtf8((base / "samples" / name).lexically_normal().string());
}

// Joins the name to the test binaries' directory and does not check that the file exists.
inline std::wstring moduleFile(const char* name = "krv_ombrix201_x64.dbx")
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / name).string());
}

// The static inside an inline function is one list for the whole program, whichever source file
// calls it, and it is created on first use. Its contents stay until someone clears them.
inline std::vector<std::string>& asserts()
{
  static std::vector<std::string> raised;
  return raised;
}

// A plain function, so the pointer given to regHandlerFn can be given again to unregHandlerFn to
// take the handler out.
inline void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  asserts().emplace_back(context.getExpression().begin(), context.getExpression().end());
}

// The outside application: texts by id, fixed answers, every argument of
// the length and grip calls recorded.
class Bridge : public KRV_COMBRIX_ARX_Interface {
public:
  // Creating a Bridge registers it and destroying it leaves null, not the instance that was there
  // before. Keep one alive at a time: when an inner one ends, an outer one is no longer
  // registered.
  Bridge() { setInstance(this); }
  ~Bridge() override { setInstance(nullptr); }

  CString getString(int id) override { return L"text " + CString(std::to_wstring(id).c_str()); }
  void notifyCarpetErase() override { ++eraseNotices; }
  void carpetErased(const AcDbObjectId& id) override { erased.push_back(id); }
  AcDbObjectId currentViewport() override { return viewport; }
  bool transformLinkedFEObject(const AcDbObjectId& id) override
  {
    // The id is noted even when transformAnswer is false, so a test can check that a refused
    // transformation was asked for.
    transformed.push_back(id);
    return transformAnswer;
  }
  std::vector<double> existingDiameters() override { return diameters; }
  std::vector<std::pair<double, double>> distanceForErfAs(double, bool) override { return spacings; }
  double distanceForErfAs(double, double, bool) override { return 0.5; }
  double getAs(double, double) override { return 7.0; }
  int appendPointToArray(AcArray<AcGePoint3d>& points, const AcGePoint3d& point) override
  {
    points.append(point);
    return 1;
  }
  void propertiesLoaded() override { ++propertiesNotices; }
  double anchorageLength(const CString& standard, bool, double diameter, const CString&, const CString&, double,
                         double) override
  {
    // One entry goes into each list per call, so equal indexes belong to the same call.
    // overlapLength with nine parameters appends to the same two lists; the longer overloads of
    // both functions answer 0.0 and note nothing.
    lengthStandards.push_back(standard);
    lengthDiameters.push_back(diameter);
    return anchorage;
  }
  double anchorageLength(const CString&, bool, double, const CString&, const CString&, double, double, double,
                         double) override
  {
    return 0.0;
  }
  double overlapLength(const CString& standard, bool, double diameter, const CString&, const CString&, double,
                       double, double, double) override
  {
    lengthStandards.push_back(standard);
    lengthDiameters.push_back(diameter);
    // Twice the anchorage, so the result tells which length was used: with the default 0.4 the
    // anchorage is 0.4 and the overlap 0.8.
    return 2 * anchorage;
  }
  double overlapLength(const CString&, bool, double, const CString&, const CString&, double, double, double, double,
                       double, double) override
  {
    return 0.0;
  }

  // Fixed answers of the bar layout's questions (the bar tests script
  // them, see BarTestSupport.h) and of the slots without a caller.
  double selectDiameter(KRV_COMBRIX_SteelbarRealisation&, double diameter,
                        const KRV_COMBRIX_Properties::InputUnit&) override
  {
    return diameter;
  }
  void reserved8() override {}
  // The user takes the proposals.
  void chooseStandardAndScale(double scale, const CString& standard, const CString& table, double& outScale,
                              CString& outStandard, CString& outTable) override
  {
    // Hands the proposed values back unchanged, as if the dialog had been confirmed without edits.
    outScale = scale;
    outStandard = standard;
    outTable = table;
  }
  int colorIndexForDiameter(double) override { return 7; }
  void createLayer(const CString& name) override { createdLayers.push_back(name); }
  void reserved16() override {}
  CString templateDirectory() override { return CString(); }
  CString stliTabDirectory() override { return CString(); }
  std::vector<CString> stliTabFiles() override { return {}; }
  AcDbObjectId findTitleBlock(AcDbBlockTableRecord*, const CString&, bool) override { return AcDbObjectId(); }
  void calculateBars(KRV_COMBRIX_AdditionalReinforcement*, const AcGeMatrix3d&, bool, bool&) override {}
  void calculateBars(KRV_COMBRIX_AdditionalReinforcementTypeB*, const AcGeMatrix3d&, bool, bool&) override {}
  void calculateBars(KRV_COMBRIX_AdditionalReinforcementInbetween*, const AcGeMatrix3d&, bool, bool&) override {}
  void reserved34() override {}
  void reserved35() override {}
  // The empty braces make a null unique_ptr, so there is no page to show.
  std::unique_ptr<CPropertyPage> partitionEdgeInfoPage(KRV_COMBRIX_PartitionEdgePlugin*) override { return {}; }
  std::unique_ptr<CPropertyPage> slabInfoPage(KRV_COMBRIX_SlabPlugin*) override { return {}; }
  void transferPartitionEdgeFromDlg(KRV_COMBRIX_PartitionEdgePlugin*, CPropertyPage*) override {}
  void transferSlabFromDlg(KRV_COMBRIX_SlabPlugin*, CPropertyPage*) override {}

  // Settings by "section/key"; what is not there gives the default.
  CString getProfile(const CString& section, const CString& key, const CString& defaultValue) override
  {
    // Section and key are joined with a slash, so section "A" and key "B" are looked up as "A/B".
    const auto it = profile.find(section + L"/" + key);
    return it == profile.end() ? defaultValue : it->second;
  }
  double getProfile(const CString& section, const CString& key, double defaultValue) override
  {
    const auto it = profile.find(section + L"/" + key);
    // The default serves only for a missing entry. An entry that does not start with a number is
    // read by wcstod as 0, not as the default.
    return it == profile.end() ? defaultValue : std::wcstod(static_cast<const wchar_t*>(it->second), nullptr);
  }
  int getProfile(const CString& section, const CString& key, int defaultValue) override
  {
    const auto it = profile.find(section + L"/" + key);
    // Base 10 and whole digits only: "2.7" gives 2 and "010" gives 10.
    return it == profile.end() ? defaultValue : static_cast<int>(std::wcstol(static_cast<const wchar_t*>(it->second), nullptr, 10));
  }
  void syncViewportDefinitions(std::vector<AcDbObjectId>& viewportIds) override
  {
    ++viewportSyncs;
    // Replaces the caller's list instead of adding to it, so with `viewports` left empty the
    // caller ends up with none.
    viewportIds = viewports;
  }
  // Grows with the square of the diameter: 10 gives 0.617 and 20 gives 2.468.
  double weightPerMeter(double diameter) override { return diameter * diameter * 0.00617; }
  void getDefsOfViewports(AcDbObjectId layoutBlock, std::vector<AcDbObjectId>& viewportIds) override
  {
    // The block is noted, but the answer does not depend on it: every layout gets the same
    // `viewports`, the list syncViewportDefinitions also hands out.
    layoutBlocks.push_back(layoutBlock);
    viewportIds = viewports;
  }
  void updateCarpetIds(std::vector<AcDbObjectId>& carpetIds) override { carpetIds = carpets; }

  std::map<CString, CString> profile;
  std::vector<AcDbObjectId> viewports;
  std::vector<AcDbObjectId> carpets;
  std::vector<AcDbObjectId> layoutBlocks;
  int viewportSyncs = 0;
  int eraseNotices = 0;
  int propertiesNotices = 0;
  bool transformAnswer = true;
  std::vector<AcDbObjectId> transformed;
  std::vector<AcDbObjectId> erased;
  AcDbObjectId viewport;
  std::vector<double> diameters{6, 8, 10, 12};
  std::vector<std::pair<double, double>> spacings{{8, 0.2}, {10, 0.15}, {12, 0.1}};
  std::vector<double> lengthDiameters;
  std::vector<CString> lengthStandards;
  std::vector<CString> createdLayers;
  double anchorage = 0.4;

  // The CAD application the outside application runs in: its automation
  // object runs while the bridge is registered. Entry 90 of its table
  // answers the longest bar with `result`: `cadMaximalBarLength`, or the
  // working drawing's stored length while that is negative.
  struct CadApplication : IDispatch {
    // Answers for IUnknown and for id() alone; other interfaces, IDispatch among them, get
    // E_NOINTERFACE and a null pointer. A successful query adds a reference, which COM requires
    // the caller to release.
    HRESULT QueryInterface(REFIID riid, void** out) override
    {
      *out = riid == IID_IUnknown || riid == id() ? this : nullptr;
      if (!*out) return E_NOINTERFACE;
      AddRef();
      return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    // Reaching zero deletes nothing, because the object is a member of RunningCadApplication and
    // lives exactly as long as that does.
    ULONG Release() override { return --references; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
// Each use declares one more virtual method, so it takes up one more slot of the table. The
// parameter list has no effect on the position, only the order of declaration has.
#define CARPETTEST_ENTRY(n) \
  virtual HRESULT entry##n(double*) { return E_NOTIMPL; }
// Pastes a digit behind the given ten: CARPETTEST_TEN(1) declares entry10 to entry19.
#define CARPETTEST_TEN(d) CARPETTEST_ENTRY(d##0) CARPETTEST_ENTRY(d##1) CARPETTEST_ENTRY(d##2) CARPETTEST_ENTRY(d##3) \
  CARPETTEST_ENTRY(d##4) CARPETTEST_ENTRY(d##5) CARPETTEST_ENTRY(d##6) CARPETTEST_ENTRY(d##7) CARPETTEST_ENTRY(d##8) \
  CARPETTEST_ENTRY(d##9)
    // Fills the table up to getMaximalBarLength. IUnknown and IDispatch take slots 0 to 6, the
    // three single entries 7 to 9 and the eight tens 10 to 89, so the next virtual method lands on
    // 90. Adding, removing or moving a virtual method before it shifts that slot, and a caller
    // going by position would reach the wrong one.
    CARPETTEST_ENTRY(7) CARPETTEST_ENTRY(8) CARPETTEST_ENTRY(9) CARPETTEST_TEN(1) CARPETTEST_TEN(2) CARPETTEST_TEN(3)
    CARPETTEST_TEN(4) CARPETTEST_TEN(5) CARPETTEST_TEN(6) CARPETTEST_TEN(7) CARPETTEST_TEN(8)
#undef CARPETTEST_TEN
#undef CARPETTEST_ENTRY
    virtual HRESULT getMaximalBarLength(double* value)
    {
      // Counts every call, failing ones included. The value is written whatever `result` says, and
      // 0 counts as a set answer: only a negative `answer` falls back to the stored length.
      ++asked;
      *value = answer >= 0 ? answer : KRV_COMBRIX_Properties::instance().maxSteelbarLength(false);
      return result;
    }
    // Serves both as the interface id that QueryInterface accepts and as the class id under which
    // the object is registered, so the two always agree.
    static const GUID& id()
    {
      static const GUID application = {0x0053E134, 0x2010, 0x464B, {0x8B, 0x6E, 0xE7, 0xCF, 0x50, 0x70, 0x99, 0x74}};
      return application;
    }
    // Starts at one for the owner that holds the object as a member.
    ULONG references = 1;
    double answer = -1.0;
    HRESULT result = S_OK;
    int asked = 0;
  };
  struct RunningCadApplication {
    // The strong registration makes the running object table hold its own reference; the cookie is
    // what revokes it later.
    RunningCadApplication() { RegisterActiveObject(&application, CadApplication::id(), ACTIVEOBJECT_STRONG, &cookie); }
    ~RunningCadApplication() { stop(); }
    // Can be called early, to let a test go on without a running application. Clearing the cookie
    // makes the destructor's second call do nothing.
    void stop()
    {
      if (cookie) RevokeActiveObject(cookie, nullptr);
      cookie = 0;
    }
    // The destructor's body revokes the registration before the members are destroyed, so the
    // table never points at a dead object.
    CadApplication application;
    DWORD cookie = 0;
  };
  RunningCadApplication cad;
  // An alias, so setting it changes the application's answer directly. Left at -1.0 the stored
  // length is given; set to 12.0, the next call gives 12.0.
  double& cadMaximalBarLength = cad.application.answer;
};

// What a DXF writer wrote, one "code value" line an item.
template <typename Writer>
std::vector<std::string> dxfLines(Writer write)
{
  // The writer gets a pointer to a filer in memory, and each item it writes becomes one line, so
  // comparing two lists shows the first group that differs.
  plat::MemoryDxfFiler filer;
  write(&filer);
  std::vector<std::string> lines;
  for (const plat::DxfItem& item : filer.items())
    lines.push_back(std::to_string(item.code) + " " + plat::dxfValueText(item.value));
  return lines;
}

// The carpet's records, DWG as a file files it and DXF, line by line.
inline std::vector<std::string> records(const KRV_COMBRIX_Carpet& carpet)
{
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  EXPECT_EQ(carpet.dwgOutFields(&dwg), Acad::eOk);
  const std::vector<std::uint8_t>& bytes = dwg.stream().bytes();
  // The whole binary record becomes the first item. It is built from an iterator range, so zero
  // bytes inside do not cut it short. The DXF lines follow from index 1.
  std::vector<std::string> lines{std::string(bytes.begin(), bytes.end())};
  for (const std::string& line : dxfLines([&](AcDbDxfFiler* f) { carpet.dxfOutFields(f); })) lines.push_back(line);
  return lines;
}

// A rectangular area of the carpet plane.
inline KRV_COMBRIX_Area rectangle(double width, double length)
{
  // The null id means that no KRV_COMBRIX_AreaSpec is linked. The four corners run
  // counterclockwise from the origin, and the first is not repeated at the end.
  KRV_COMBRIX_Area area(L"C30/37", AcDbObjectId());
  KRV_COMBRIX_Area::Polygon outline;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(width, 0), AcGePoint2d(width, length),
                               AcGePoint2d(0, length)})
    outline.push_back({p, 0.0, 0.0});
  area.setBoundary(outline);
  return area;
}

// A carpet over a rectangle: definition line along x at y = 0, rolled out
// along y, edges 0 and width, its belts laid.
inline KRV_COMBRIX_Carpet* makeCarpet(double width = 4.0, double length = 6.0, const CString& element = L"E",
                                      unsigned long number = 1)
{
  // Returns an open carpet that is in no drawing yet. The caller either appends it, for instance
  // with addToModelSpace, and closes it, or remains its owner.
  auto* carpet = new KRV_COMBRIX_Carpet();
  auto* name = new KRV_COMBRIX_CarpetNameOmbrix(element);
  name->setCarpetNumber(number);
  KRV_COMBRIX_CarpetDefinition definition(rectangle(width, length), name, AcGeVector2d(0, 1));
  carpet->setDefinition(definition);
  carpet->getDefinition().setParameters(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(width, 0)), AcGePoint2d(0, 0),
                                        AcGeVector2d(1, 0), 0.0, width);
  // The same 0 and width as in the setParameters call above, so definition line and edges cover
  // one span: with the default width the line runs from (0, 0) to (4, 0) and the edges lie at 0
  // and 4.
  carpet->getDefinition().setEdges(0.0, width);
  carpet->setSteelMaterials(L"B500A", L"B500B");
  return carpet;
}

// A carpet with something in every filed member.
inline KRV_COMBRIX_Carpet* filledCarpet()
{
  KRV_COMBRIX_Carpet* carpet = makeCarpet(4.0, 6.0, L"E", 3);
  carpet->setLayerAndDirection(false, false);
  carpet->setSlabWidth(0.3);
  carpet->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0)));
  // The two tables differ in length and content, as do the blocking lengths below, so mixing up
  // the two would change the record.
  carpet->setDiameterTables({{10, true}, {12, false}}, {{8, true}});
  carpet->setBlockingLengths({{10, 1.5}}, {{8, 0.5}, {12, 2.5}});
  carpet->setLayingFlags(false, true);
  carpet->ignoreMandatoryEdges(true);
  carpet->ignoreExistingReinf(false);
  carpet->percentInBasicReinforcement(0.75);
  carpet->madeManualChange();
  // One of each of the three kinds, with the arguments 2, 0 and 1. They do not rise with the order
  // of appending, so a sorted list would differ from a kept one.
  carpet->appendAdditionalReinforcement(new KRV_COMBRIX_AdditionalReinforcementInbetween(2));
  carpet->appendAdditionalReinforcement(new KRV_COMBRIX_AdditionalReinforcement(0));
  carpet->appendAdditionalReinforcement(new KRV_COMBRIX_AdditionalReinforcementTypeB(1));
  // One realised bar made of a piece of the basic laying.
  auto* piece = new KRV_COMBRIX_Steelbar(carpet, AcGePoint2d(0, 0.1), AcGePoint2d(4, 0.1), false, true, 10,
                                         &carpet->getBasicReinforcement());
  // The same piece is shared with the realised bar below through a KRV_CRefCountPtr, so both refer
  // to a single object, not to two equal bars.
  carpet->getBasicReinforcement().appendBar(piece);
  KRV_COMBRIX_CarpetRealisation realisation;
  realisation.grid(0.15);
  realisation.setCarpet(carpet);
  // addBar yields the number that ties the parts together: the piece takes it as its descriptor
  // and the position refers to the bar by it, so it has to come before both.
  const unsigned long d = realisation.addBar(KRV_COMBRIX_SteelbarRealisation(KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece)), 0);
  piece->descriptor(d);
  // Diameter 10 and length 4.0 repeat the piece's own, which runs from (0, 0.1) to (4, 0.1).
  realisation.getPositionManagement()->addPosition(10, 4.0, d, 0);
  // Handed over last, once the bar, its descriptor and its position are all in place.
  carpet->setRealisation(realisation);
  return carpet;
}

}  // namespace carpettest

// Each suite loads the module and unloads it again: the next suite (the
// module's own life-cycle tests among them) finds it as the program began.
class ModuleSuiteTest : public ::testing::Test {
protected:
  // gtest calls this once before the suite's first test, so the module is already loaded when any
  // SetUp runs.
  static void SetUpTestSuite() { ASSERT_TRUE(acrxDynamicLinker->loadModule(carpettest::moduleFile().c_str(), false)); }
  static void TearDownTestSuite() { acrxDynamicLinker->unloadModule(carpettest::moduleFile().c_str()); }
};

// Base of the tests that need a drawing. `db` is valid from SetUp to the end of TearDown, so
// objects and ids taken from it must not be used beyond the test.
class CarpetTest : public ModuleSuiteTest {
protected:

  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // Both lists are shared by the whole program. Clearing them before the handler is registered
    // leaves the test with nothing but its own entries.
    carpettest::asserts().clear();
    plat::messageSink().clear();
    krv::smartassert::SmartAssert::regHandlerFn(carpettest::recordAssert);
  }
  void TearDown() override
  {
    // The handler goes first, so assertions raised while the drawing is taken down are not
    // recorded.
    krv::smartassert::SmartAssert::unregHandlerFn(carpettest::recordAssert);
    // Sent while the drawing still exists, so listeners can let go of what they hold on it; after
    // the delete the pointer is dead.
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  // Adds the entity to model space; the caller closes it.
  AcDbObjectId addToModelSpace(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // Appending makes the drawing the owner of the entity and fills in its id. Only the block
    // record is closed here; the entity stays open, so the caller can still change it but must
    // close it and not delete it.
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    return id;
  }

  // The texts of the message boxes shown since the test began.
  std::vector<std::wstring> boxes() const
  {
    // Returns copies, so clearing the sink later does not affect them; messages of other kinds are
    // left out.
    std::vector<std::wstring> texts;
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::MessageBox) texts.push_back(m.text);
    return texts;
  }

  AcDbDatabase* db = nullptr;
};
