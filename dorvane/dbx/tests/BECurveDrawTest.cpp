// The structural line in a viewport: its plugins draw there, after the
// pre-draw call, on a line of a structural system whose switch 0 is on.
#include "BaseTestSupport.h"
#include "beCurve.h"
#include "structuralsystem.h"

#include "KRV_CCSysPar.h"
#include "doc.h"
#include "krv_draw.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

struct ViewportCalls : krv::elem::ElementBase::IPlugin {
  const std::string& pluginId() const override
  {
    static const std::string id("krv.test.viewport");
    return id;
  }
  void onPreViewportDraw(const AcDbEntity&, AcGiViewportDraw&) override { calls.push_back("pre"); }
  void onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system) override
  {
    calls.push_back("draw");
    systems.push_back(&system);
    draw.line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
  }
  std::vector<std::string> calls;
  std::vector<krv::System*> systems;
};

class BECurveDrawTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    krv::be::KRV_BECurve::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }

  // A line of the system (or of none) carrying the recording plugin, drawn
  // once; the plugin's calls.
  std::vector<std::string> drawLine(bool linked, std::size_t* primitives = nullptr,
                                    krv::System** seen = nullptr)
  {
    auto* line = new krv::be::KRV_BECurve(boost::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    const boost::shared_ptr<ViewportCalls> plugin(new ViewportCalls);
    line->addPlugin(plugin);
    line->setDatabaseDefaults(db);
    if (linked) line->setNodDatabaseId(nameDict, L"VAVAZ");
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    space->close();
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(line);
    if (primitives) *primitives = recorder.displayList().size();
    if (seen && !plugin->systems.empty()) *seen = plugin->systems.front();
    line->close();
    return plugin->calls;
  }

  AcDbObjectId nameDict;
};

}  // namespace

TEST_F(BECurveDrawTest, PluginsDrawInTheViewportAfterThePreDrawCall)
{
  std::size_t primitives = 0;
  krv::System* seen = nullptr;
  EXPECT_EQ(drawLine(true, &primitives, &seen), (std::vector<std::string>{"pre", "draw"}));
  EXPECT_EQ(primitives, 2u);  // the line, then the plugin's stroke
  krv::be::KRV_BECurve probe;
  probe.setDatabaseDefaults(db);
  probe.setNodDatabaseId(nameDict, L"VAVAZ");
  const krv::UseSystem system(&probe);
  ASSERT_TRUE(system);
  EXPECT_EQ(seen, &*system);
}

TEST_F(BECurveDrawTest, NoSystemOrSwitchZeroOffDrawsNoPlugin)
{
  EXPECT_TRUE(drawLine(false).empty());

  krv::be::KRV_BECurve probe;
  probe.setDatabaseDefaults(db);
  probe.setNodDatabaseId(nameDict, L"VAVAZ");
  const krv::UseSystem system(&probe);
  ASSERT_TRUE(system);
  ASSERT_TRUE(system->visSettings().isOn(0));
  system->visSettings().setSwitch(0, 0);
  const std::vector<std::string> calls = drawLine(true);
  system->visSettings().setSwitch(0, 1);
  EXPECT_TRUE(calls.empty());
}
