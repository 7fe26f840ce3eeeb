// The carpet's plugin on slab objects: its basic laying pairs and steel
// areas, the viewports in which it hides its slab, the outside
// application's page, and its record in both formats and older versions.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_CSlabObject.h"

#include "krv_regkeys.h"
#include "krvibase_module.h"

#include "db/dbpline.h"
#include "db/dbviewport.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "rx/rxregsvc.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;
using Reals = std::array<double, 9>;
using Switches = std::array<bool, 4>;

constexpr double kPi = 3.141592653589793;

// (xsi direction, lower layer) of the four pairs.
const std::pair<bool, bool> kPairs[] = {{true, true}, {false, true}, {true, false}, {false, false}};

Switches switchesOf(const KRV_COMBRIX_SlabPlugin& plugin)
{
  return {plugin.visibility(0), plugin.visibility(1), plugin.visibility(2), plugin.visibility(3)};
}

// The diameter and spacing of the four pairs, in kPairs order.
std::array<std::pair<double, double>, 4> pairsOf(const KRV_COMBRIX_SlabPlugin& plugin)
{
  std::array<std::pair<double, double>, 4> result;
  for (std::size_t i = 0; i < 4; ++i)
    plugin.getReinfPara(kPairs[i].first, kPairs[i].second, result[i].first, result[i].second);
  return result;
}

// A plugin record as a given version wrote it: the nine reals in record
// order (reserved, lower xsi, lower eta, upper xsi, upper eta pairs), the
// switches from version 2 on, the test value.
void writeDwg(plat::MemoryDwgFiler& filer, int version, const Reals& reals, const Switches& switches)
{
  const KRV_COMBRIX_SlabPlugin blank;
  blank.KRV_CSlabObjectPlugin::dwgOutFields(&filer);
  filer.writeInt32(version);
  if (version > 50) return;
  for (double r : reals) filer.writeDouble(r);
  if (version >= 2)
    for (bool s : switches) filer.writeBool(s);
  filer.writeInt32(KRV_COMBRIX_SlabPlugin::ms_dUzurOvede);
}

void writeDxf(plat::MemoryDxfFiler& filer, int version, const Reals& reals, const Switches& switches)
{
  const KRV_COMBRIX_SlabPlugin blank;
  blank.KRV_CSlabObjectPlugin::dxfOutFields(&filer);
  filer.writeString(AcDb::kDxfSubclass, L"KRV_COMBRIX_SlabPlugin");
  filer.writeInt32(AcDb::kDxfInt32, version);
  for (double r : reals) filer.writeDouble(AcDb::kDxfReal, r);
  if (version >= 2)
    for (bool s : switches) filer.writeBool(AcDb::kDxfBool, s);
}

const Reals kReals = {3.5, 10, 0.15, 12, 0.2, 14, 0.1, 16, 0.125};

// The outside application, with a page for the plugin and a transfer that
// sets the upper xsi pair.
struct PageBridge : carpettest::Bridge {
  std::unique_ptr<CPropertyPage> slabInfoPage(KRV_COMBRIX_SlabPlugin* plugin) override
  {
    asked = plugin;
    return std::make_unique<CPropertyPage>();
  }
  void transferSlabFromDlg(KRV_COMBRIX_SlabPlugin* plugin, CPropertyPage* page) override
  {
    plugin->setReinfPara(true, false, 20.0, 0.3);
    transferred = page;
  }
  KRV_COMBRIX_SlabPlugin* asked = nullptr;
  CPropertyPage* transferred = nullptr;
};

class SlabPluginTest : public CarpetTest {
protected:
  static void SetUpTestSuite()
  {
    CarpetTest::SetUpTestSuite();
    KRV_COMBRIX_SlabPlugin::rxInit();
    KRV_COMBRIX_PartitionEdgePlugin::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    CarpetTest::SetUp();
    krv_delKey(HKEY_CURRENT_USER, krv::base::kProductKey, L"NEW_VERSION_WARNING");
  }

  AcDbObjectId append(AcDbObjectId space, AcDbEntity* entity)
  {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
    block->close();
    entity->close();
    return id;
  }

  // A paper-space viewport, with its own display record when one is given.
  AcDbObjectId viewport(const Def* own)
  {
    const AcDbObjectId id = append(db->paperSpaceId(), new AcDbViewport());
    if (own) KRV_COMBRIX_PaperSpaceDefinition::instance().addDefForId(id, *own);
    return id;
  }

  static Def shows(int upper, int lower, int xsi, int eta)
  {
    Def record;
    record.m_upperLayer = upper;
    record.m_lowerLayer = lower;
    record.m_xsiDirection = xsi;
    record.m_etaDirection = eta;
    return record;
  }

  // A 4 x 3 slab in model space with a new carpet plugin; the plugin's id.
  AcDbObjectId addSlab(AcDbObjectId& pluginId)
  {
    AcDbPolyline outline;
    const AcGePoint2d corners[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (unsigned int i = 0; i < 4; ++i) outline.addVertexAt(i, corners[i]);
    outline.setClosed(Adesk::kTrue);
    auto* slab = new KRV_CSlabObject(outline, 0.0, 0.25);
    const AcDbObjectId id = addToModelSpace(slab);
    slab->addPlugin(L"OMBRIX", std::make_unique<KRV_COMBRIX_SlabPlugin>());
    pluginId = slab->getPlugin(L"OMBRIX");
    slab->close();
    return id;
  }

  // Per viewport: whether the slab drew anything there.
  std::vector<bool> drawnIn(AcDbObjectId slabId, const std::vector<AcDbObjectId>& viewports)
  {
    std::vector<plat::gi::ViewportSpec> specs;
    for (std::size_t i = 0; i < viewports.size(); ++i) {
      plat::gi::ViewportSpec spec;
      spec.number = i + 2;
      spec.objectId = viewports[i];
      specs.push_back(spec);
    }
    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), specs);
    KRV_CSlabObject* slab = nullptr;
    EXPECT_EQ(acdbOpenObject(slab, slabId, AcDb::kForRead), Acad::eOk);
    recorder.draw(slab);
    slab->close();
    std::vector<bool> drawn(viewports.size(), false);
    for (const plat::gi::DisplayEntry& e : recorder.displayList())
      if (e.viewport >= 0) drawn[static_cast<std::size_t>(e.viewport)] = true;
    return drawn;
  }

  std::size_t dialogs() const
  {
    std::size_t n = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::Dialog) ++n;
    return n;
  }
};

}  // namespace

TEST_F(SlabPluginTest, BothPluginClassesAreRegisteredUnderTheirRecordNames)
{
  const struct {
    AcRxClass* cls;
    const wchar_t *name, *parent, *dxf;
  } cases[] = {
      {KRV_COMBRIX_SlabPlugin::desc(), L"KRV_COMBRIX_SlabPlugin", L"KRV_CSlabObjectPlugin", L"KRV_OMBRIX_SLAB_PLUGIN"},
      {KRV_COMBRIX_PartitionEdgePlugin::desc(), L"KRV_COMBRIX_PartitionEdgePlugin", L"KRV_CEdgeModifierPlugin",
       L"KRV_OMBRIX_PARTIONION_EDGE_PLUGIN"},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.cls, nullptr);
    EXPECT_EQ(std::wstring(c.cls->name()), c.name);
    ASSERT_NE(c.cls->myParent(), nullptr) << c.name;
    EXPECT_EQ(std::wstring(c.cls->myParent()->name()), c.parent);
    EXPECT_EQ(std::wstring(c.cls->dxfName()), c.dxf);
    EXPECT_EQ(std::wstring(c.cls->appName()), L"KRV_OMBRIX_DBX");
    EXPECT_EQ(c.cls->proxyFlags(), 4095);
    int dwg = 0, release = 0;
    c.cls->getClassVersion(dwg, release);
    EXPECT_EQ(std::make_pair(dwg, release), std::make_pair(31, 81)) << c.name;
  }
  // The creators make plugins as new.
  std::unique_ptr<AcRxObject> slab(KRV_COMBRIX_SlabPlugin::desc()->create());
  ASSERT_NE(KRV_COMBRIX_SlabPlugin::cast(slab.get()), nullptr);
  EXPECT_NEAR(KRV_COMBRIX_SlabPlugin::cast(slab.get())->erfAs(false, false), 2.0106, 1e-4);
  std::unique_ptr<AcRxObject> edge(KRV_COMBRIX_PartitionEdgePlugin::desc()->create());
  ASSERT_NE(KRV_COMBRIX_PartitionEdgePlugin::cast(edge.get()), nullptr);
  EXPECT_EQ(KRV_COMBRIX_PartitionEdgePlugin::cast(edge.get())->staggeringLength(), 0.0);
  EXPECT_EQ(KRV_COMBRIX_SlabPlugin::cast(edge.get()), nullptr);
}

TEST_F(SlabPluginTest, PairsAreChosenByXsiDirectionThenLowerLayer)
{
  KRV_COMBRIX_SlabPlugin plugin;
  for (const auto& p : kPairs) {
    double d = 0, s = 0;
    plugin.getReinfPara(p.first, p.second, d, s);
    EXPECT_EQ(d, 8.0);
    EXPECT_EQ(s, 0.25);
    EXPECT_NEAR(plugin.erfAs(p.first, p.second), 2.0106, 1e-4);
  }
  EXPECT_EQ(switchesOf(plugin), (Switches{true, true, true, true}));

  // Only the lower eta pair changes.
  plugin.setReinfPara(false, true, 10.0, 0.15);
  const std::array<std::pair<double, double>, 4> expected = {
      {{8.0, 0.25}, {10.0, 0.15}, {8.0, 0.25}, {8.0, 0.25}}};
  EXPECT_EQ(pairsOf(plugin), expected);
  EXPECT_NEAR(plugin.erfAs(false, true), 10.0 * 10.0 * kPi / 400 / 0.15, 1e-12);

  // The pairs are the named members: a record of distinct values puts the
  // lower xsi pair under (true, true) and the upper eta pair under (false,
  // false).
  plat::MemoryDwgFiler filer;
  writeDwg(filer, 50, kReals, {true, true, true, true});
  filer.rewind();
  ASSERT_EQ(plugin.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(pairsOf(plugin), (std::array<std::pair<double, double>, 4>{{{10, 0.15}, {12, 0.2}, {14, 0.1}, {16, 0.125}}}));
  EXPECT_NEAR(plugin.erfAs(true, true), 10.0 * 10.0 * kPi / 400 / 0.15, 1e-12);
  EXPECT_NEAR(plugin.erfAs(false, false), 16.0 * 16.0 * kPi / 400 / 0.125, 1e-12);

  // With the outside application the area is its answer.
  carpettest::Bridge bridge;
  EXPECT_EQ(plugin.erfAs(true, true), 7.0);
}

TEST_F(SlabPluginTest, SlabIsHiddenInViewportsWhoseRecordShowsNoneOfThePluginsCombinations)
{
  AcDbObjectId pluginId;
  const AcDbObjectId slab = addSlab(pluginId);
  // The paper-space layout's record, with switches stored as 2, applies to
  // the viewport without a record of its own.
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
  const AcDbObjectId layout = paper->getLayoutId();
  paper->close();
  ASSERT_TRUE(layout.isValid());
  KRV_COMBRIX_PaperSpaceDefinition::instance().addDefForId(layout, shows(2, 0, 2, 0));

  const Def records[] = {shows(1, 1, 1, 1), shows(0, 0, 1, 1), shows(1, 1, 0, 0), shows(0, 1, 1, 0),
                         shows(1, 0, 1, 0), shows(1, 0, 0, 1), shows(0, 1, 1, 1)};
  std::vector<AcDbObjectId> viewports;
  for (const Def& r : records) viewports.push_back(viewport(&r));
  viewports.push_back(viewport(nullptr));

  const struct {
    Switches plugin;
    std::vector<bool> drawn;
  } cases[] = {
      // A new plugin: hidden where no layer or no direction is shown.
      {{true, true, true, true}, {true, false, false, true, true, true, true, true}},
      // Only the upper layer's xsi direction.
      {{false, false, true, false}, {true, false, false, false, true, false, false, true}},
      // Only the lower layer's eta direction.
      {{false, true, false, false}, {true, false, false, false, false, false, true, false}},
      // None: hidden everywhere.
      {{false, false, false, false}, {false, false, false, false, false, false, false, false}},
  };
  for (const auto& c : cases) {
    KRV_COMBRIX_SlabPlugin* plugin = nullptr;
    ASSERT_EQ(acdbOpenObject(plugin, pluginId, AcDb::kForWrite), Acad::eOk);
    plugin->setVisibility(c.plugin[0], c.plugin[1], c.plugin[2], c.plugin[3]);
    plugin->close();
    EXPECT_EQ(drawnIn(slab, viewports), c.drawn)
        << c.plugin[0] << c.plugin[1] << c.plugin[2] << c.plugin[3];
  }
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(SlabPluginTest, OnlyViewportDrawsAreAskedAndShowingIsNeverForced)
{
  KRV_COMBRIX_SlabPlugin plugin;
  plugin.setVisibility(false, false, false, false);
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  const struct {
    const char* name;
    AcGiCommonDraw* draw;
    bool hide;
  } cases[] = {{"no draw", nullptr, false},
               {"world draw", &recorder.worldDraw(), false},
               {"viewport draw", &recorder.viewportDraw(0), true}};
  for (const auto& c : cases) {
    bool hide = !c.hide, forceShow = true;
    plugin.showObject(c.draw, hide, forceShow);
    EXPECT_EQ(hide, c.hide) << c.name;
    EXPECT_FALSE(forceShow) << c.name;
  }
}

TEST_F(SlabPluginTest, PageAndTransferGoThroughTheOutsideApplicationOnly)
{
  KRV_COMBRIX_SlabPlugin plugin;
  CPropertyPage page;
  EXPECT_FALSE(plugin.infoEdit());
  plugin.transferFromDlgToObj(&page);
  EXPECT_EQ(pairsOf(plugin)[2], std::make_pair(8.0, 0.25));

  PageBridge bridge;
  EXPECT_TRUE(plugin.infoEdit());
  EXPECT_EQ(bridge.asked, &plugin);
  plugin.transferFromDlgToObj(&page);
  EXPECT_EQ(bridge.transferred, &page);
  EXPECT_EQ(pairsOf(plugin)[2], std::make_pair(20.0, 0.3));
}

TEST_F(SlabPluginTest, RecordReadsBackInBothFormatsAndCopiesKeepEverything)
{
  // Every value, the reserved one included, from a record.
  KRV_COMBRIX_SlabPlugin plugin;
  {
    plat::MemoryDwgFiler filer;
    writeDwg(filer, 50, kReals, {true, false, true, false});
    filer.rewind();
    ASSERT_EQ(plugin.dwgInFields(&filer), Acad::eOk);
  }
  plat::MemoryDwgFiler original;
  ASSERT_EQ(plugin.dwgOutFields(&original), Acad::eOk);
  EXPECT_EQ(carpettest::lastInt32(original.stream()), 0x71A23D45);

  auto expectSame = [&](const KRV_COMBRIX_SlabPlugin& back, const char* how) {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(back.dwgOutFields(&filer), Acad::eOk) << how;
    EXPECT_EQ(filer.stream().bytes(), original.stream().bytes()) << how;
    EXPECT_EQ(switchesOf(back), (Switches{true, false, true, false})) << how;
  };
  {
    original.rewind();
    KRV_COMBRIX_SlabPlugin back;
    ASSERT_EQ(back.dwgInFields(&original), Acad::eOk);
    EXPECT_EQ(original.stream().position(), original.stream().itemCount());
    expectSame(back, "dwg");
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(plugin.dxfOutFields(&filer), Acad::eOk);
    // After the marker: the version, the nine reals in record order, the
    // four switches, and no test value.
    const std::vector<plat::DxfItem>& items = filer.items();
    std::size_t at = 0;
    while (at < items.size() && !(items[at].code == 100 && items[at].value.string == L"KRV_COMBRIX_SlabPlugin")) ++at;
    ASSERT_EQ(items.size(), at + 15);
    EXPECT_EQ(items[at + 1].code, 90);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(items[at + 2 + i].code, 40) << i;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(items[at + 11 + i].code, 290) << i;
    filer.rewindFiler();
    KRV_COMBRIX_SlabPlugin back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSame(back, "dxf");
  }
  const KRV_COMBRIX_SlabPlugin copy(plugin);
  expectSame(copy, "copy");
  KRV_COMBRIX_SlabPlugin assigned;
  assigned = plugin;
  expectSame(assigned, "assignment");
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(SlabPluginTest, OlderAndNewerRecords)
{
  const Switches off = {false, false, false, false};
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "dxf" : "dwg");
    // Version 1 holds no switches: the slab shows for all.
    for (int version : {1, 2}) {
      KRV_COMBRIX_SlabPlugin back;
      back.setVisibility(false, false, false, false);
      Acad::ErrorStatus status;
      if (dxf) {
        plat::MemoryDxfFiler filer;
        writeDxf(filer, version, kReals, off);
        filer.rewindFiler();
        status = back.dxfInFields(&filer);
        EXPECT_TRUE(filer.atEOF());
      } else {
        plat::MemoryDwgFiler filer;
        writeDwg(filer, version, kReals, off);
        filer.rewind();
        status = back.dwgInFields(&filer);
        EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());  // the test value read
      }
      ASSERT_EQ(status, Acad::eOk) << version;
      EXPECT_EQ(switchesOf(back), version == 1 ? (Switches{true, true, true, true}) : off) << version;
      EXPECT_EQ(pairsOf(back)[3], std::make_pair(16.0, 0.125)) << version;
    }
  }
  // The older-version notice, once for the drawing.
  EXPECT_EQ(dialogs(), 1u);

  // A newer record is refused with nothing read after its version.
  plat::MemoryDwgFiler newer;
  writeDwg(newer, 51, kReals, off);
  const std::size_t end = newer.stream().itemCount();
  newer.writeDouble(1.0);
  newer.rewind();
  KRV_COMBRIX_SlabPlugin back;
  EXPECT_EQ(back.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(newer.stream().position(), end);
  EXPECT_EQ(pairsOf(back)[0], std::make_pair(8.0, 0.25));

  plat::MemoryDxfFiler dxf;
  writeDxf(dxf, 51, kReals, off);
  dxf.rewindFiler();
  EXPECT_EQ(back.dxfInFields(&dxf), Acad::eMakeMeProxy);

  // A DXF record without its marker.
  plat::MemoryDxfFiler unmarked;
  writeDxf(unmarked, 50, kReals, off);
  std::vector<plat::DxfItem> items = unmarked.items();
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->code == 100 && it->value.string == L"KRV_COMBRIX_SlabPlugin") {
      items.erase(it);
      break;
    }
  unmarked.setItems(items);
  EXPECT_EQ(back.dxfInFields(&unmarked), Acad::eBadDxfSequence);
}
