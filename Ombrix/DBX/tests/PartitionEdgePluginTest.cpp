// The carpet's plugin on edge modifiers: which plugins the audit counts as
// identical, the outside application's page, and the record in both
// formats and other versions.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_PartitionEdgePlugin.h"

#include "krv_regkeys.h"
#include "krvibase_module.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxregsvc.h"

#include <memory>

namespace {

using Plugin = KRV_COMBRIX_PartitionEdgePlugin;

// An edge-modifier plugin of another module.
class OtherPlugin : public KRV_CEdgeModifierPlugin {};

// The base class part comes first through the qualified call, then the version, the length and the
// closing marker. Version and length are free to choose, which the plugin's own writer does not
// offer.
void writeDwg(plat::MemoryDwgFiler& filer, int version, double staggering)
{
  const Plugin blank;
  blank.KRV_CEdgeModifierPlugin::dwgOutFields(&filer);
  filer.writeInt32(version);
  filer.writeDouble(staggering);
  filer.writeInt32(Plugin::ms_dUzurOvede);
}

// Without the marker the version follows the base part directly. DXF has no closing marker.
void writeDxf(plat::MemoryDxfFiler& filer, int version, double staggering, bool marker = true)
{
  const Plugin blank;
  blank.KRV_CEdgeModifierPlugin::dxfOutFields(&filer);
  if (marker) filer.writeString(AcDb::kDxfSubclass, L"KRV_COMBRIX_PartitionEdgePlugin");
  filer.writeInt32(AcDb::kDxfInt32, version);
  filer.writeDouble(AcDb::kDxfReal, staggering);
}

// Remembers what it was handed, and sets a length of 1.25 that no test starts from, so a transfer
// that took place can be seen. The stored pointers are not owned.
struct PageBridge : carpettest::Bridge {
  std::unique_ptr<CPropertyPage> partitionEdgeInfoPage(Plugin* plugin) override
  {
    asked = plugin;
    return std::make_unique<CPropertyPage>();
  }
  void transferPartitionEdgeFromDlg(Plugin* plugin, CPropertyPage* page) override
  {
    *plugin = Plugin(1.25);
    transferred = page;
  }
  Plugin* asked = nullptr;
  CPropertyPage* transferred = nullptr;
};

class PartitionEdgePluginTest : public CarpetTest {
protected:
  static void SetUpTestSuite()
  {
    CarpetTest::SetUpTestSuite();
    // The class has to be registered before the hierarchy is built, or the runtime would not know
    // it when its records are handled.
    Plugin::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    CarpetTest::SetUp();
    // The dialog about an older version comes once, so the stored value is removed before each
    // test; the count would otherwise depend on earlier runs.
    krv_delKey(HKEY_CURRENT_USER, krv::base::kProductKey, L"NEW_VERSION_WARNING");
  }
  std::size_t dialogs() const
  {
    // Counts dialogs alone; other kinds of message in the sink are passed over.
    std::size_t n = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::Dialog) ++n;
    return n;
  }
};

}  // namespace

TEST_F(PartitionEdgePluginTest, IdenticalWhenTheStaggeringLengthsAgree)
{
  EXPECT_EQ(Plugin().staggeringLength(), 0.0);
  // A gap of 1e-10 passes at 0.5. Against 0, 1e-9 is already a difference while 1e-11 is not, and
  // the 1e-9 case is tried in both orders.
  const struct {
    double a, b;
    bool identical;
  } cases[] = {{0.5, 0.5000000001, true}, {0.5, 0.6, false}, {0.0, 1e-9, false},
               {1e-9, 0.0, false},        {0.0, 0.0, true},  {1e-11, 0.0, true}};
  for (const auto& c : cases) {
    const Plugin other(c.b);
    EXPECT_EQ(Plugin(c.a).auditDropIdentical(&other), c.identical) << c.a << " " << c.b;
  }
  const Plugin plugin(0.5);
  const OtherPlugin other;
  // A plugin of another class, or none at all, counts as identical too, whatever the length is.
  EXPECT_TRUE(plugin.auditDropIdentical(&other));
  EXPECT_TRUE(plugin.auditDropIdentical(nullptr));
}

TEST_F(PartitionEdgePluginTest, PageAndTransferGoThroughTheOutsideApplicationOnly)
{
  Plugin plugin(0.5);
  CPropertyPage page;
  // Without a bridge there is no page, and the transfer leaves the length at 0.5.
  EXPECT_FALSE(plugin.infoEdit());
  plugin.transferFromDlgToObj(&page);
  EXPECT_EQ(plugin.staggeringLength(), 0.5);

  // In use from its construction on, so the same two calls now reach it.
  PageBridge bridge;
  EXPECT_TRUE(plugin.infoEdit());
  EXPECT_EQ(bridge.asked, &plugin);
  plugin.transferFromDlgToObj(&page);
  EXPECT_EQ(bridge.transferred, &page);
  EXPECT_EQ(plugin.staggeringLength(), 1.25);
}

TEST_F(PartitionEdgePluginTest, RecordReadsBackInBothFormats)
{
  const Plugin plugin(0.75);
  {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(plugin.dwgOutFields(&filer), Acad::eOk);
    // The record ends in the plugin's own closing marker, behind the length.
    EXPECT_EQ(carpettest::lastInt32(filer.stream()), 1981394403);
    filer.rewind();
    Plugin back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(back.staggeringLength(), 0.75);
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(plugin.dxfOutFields(&filer), Acad::eOk);
    // The marker, the version and the length close the record.
    const std::vector<plat::DxfItem>& items = filer.items();
    // Guards the indexes below, which count back from the end because the base part in front may
    // vary in size.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[items.size() - 3].code, 100);
    EXPECT_EQ(items[items.size() - 3].value.string, L"KRV_COMBRIX_PartitionEdgePlugin");
    EXPECT_EQ(items[items.size() - 2].code, 90);
    EXPECT_EQ(items.back().code, 40);
    filer.rewindFiler();
    Plugin back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(back.staggeringLength(), 0.75);
  }
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(PartitionEdgePluginTest, OlderNewerAndUnmarkedRecords)
{
  // Version 50 and 49 read alike; the older one tells the user once.
  for (int version : {50, 49}) {
    plat::MemoryDwgFiler filer;
    writeDwg(filer, version, 0.75);
    filer.rewind();
    Plugin back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(back.staggeringLength(), 0.75);
    EXPECT_EQ(dialogs(), version == 49 ? 1u : 0u);
  }
  {
    plat::MemoryDxfFiler filer;
    writeDxf(filer, 49, 0.5);
    filer.rewindFiler();
    Plugin back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.staggeringLength(), 0.5);
  }

  // One object takes three refused reads in a row, so the last check shows that none of them
  // touched its length of 0.25.
  Plugin back(0.25);
  plat::MemoryDwgFiler newer;
  writeDwg(newer, 51, 0.75);
  newer.rewind();
  EXPECT_EQ(back.dwgInFields(&newer), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler newerDxf;
  writeDxf(newerDxf, 51, 0.75);
  newerDxf.rewindFiler();
  EXPECT_EQ(back.dxfInFields(&newerDxf), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler unmarked;
  // The version is a current one, so the missing marker is the sole reason for the refusal.
  writeDxf(unmarked, 50, 0.75, false);
  unmarked.rewindFiler();
  EXPECT_EQ(back.dxfInFields(&unmarked), Acad::eBadDxfSequence);
  EXPECT_EQ(back.staggeringLength(), 0.25);
}
