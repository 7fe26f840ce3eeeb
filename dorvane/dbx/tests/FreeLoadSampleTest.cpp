// The free loads are created from their ids as element records name them,
// and the structural sample's points carry theirs.
#include "FreeLoadTestSupport.h"
#include "bePoint.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "freePointLoad.h"
#include "freeVolumeLoad.h"

#include "io/drawingfile.h"

#include <cstdlib>
#include <memory>

namespace {

// Checks the free loads in two ways: through the plugin registry alone, and as they come out of a
// stored drawing. The registry check needs the right class and the same id from instance and
// class, and a null plugin stops at the cast. The sample check reads the drawing into its own
// database, walks model space and counts the loads found on structural points, comparing their
// stored values on the way.
template <class T>
bool creates(const std::string& id)
{
  const boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = krv::elem::ElementPluginRegistry::create(id);
  return dynamic_cast<T*>(plugin.get()) && plugin->pluginId() == id && T::static_pluginId() == id;
}

TEST(FreeLoadRegistration, EveryFreeLoadIsCreatedByItsId)
{
  EXPECT_TRUE(creates<krv::elem::FreeAreaLoad>("krv.load.freeareaload.1"));
  EXPECT_TRUE(creates<krv::elem::FreeLineLoad>("krv.load.freelineload.1"));
  EXPECT_TRUE(creates<krv::elem::FreePointLoad>("krv.load.freepointload.1"));
  EXPECT_TRUE(creates<krv::elem::FreeVolumeLoad>("krv.load.freevolumeload.1"));
}

class FreeLoadSampleTest : public freeloadtest::FreeLoadTest {};

TEST_F(FreeLoadSampleTest, TheSamplePointsCarryAPointAndAVolumeLoad)
{
  // The environment variable wins over the built-in directory, so the sample can be read from
  // another source tree without a rebuild.
  const char* sourceDir = std::getenv("KRV_SOURCE_DIR");
  const std::string sample = std::string(sourceDir ? sourceDir : KRV_SOURCE_DIR_DEFAULT) + "/samples/structural.krvdwg";
  TestDatabase drawing(false, true);
  ASSERT_EQ(plat::readDrawingFile(&drawing, std::wstring(sample.begin(), sample.end()).c_str()), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, drawing.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  // The iterator is handed over as a raw pointer, and the unique_ptr deletes it on every way out
  // of the test.
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  int pointLoads = 0, volumeLoads = 0;
  for (; it && !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    // An entity that does not open is skipped without a close; the step in the loop header still
    // runs.
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    if (const auto* point = dynamic_cast<const krv::be::KRV_BEPoint*>(entity)) {
      EXPECT_TRUE(point->proxyPlugins().empty());
      if (const auto* load = point->getPlugin<krv::elem::FreePointLoad>()) {
        ++pointLoads;
        EXPECT_EQ(point->getPosition(), AcGePoint3d(10, 0, 0));
        // Stops the test here on a wrong count, because the next lines index the first vertex.
        ASSERT_EQ(load->getVertices().size(), 1u);
        EXPECT_EQ(load->getVertices()[0].pt, AcGePoint3d(10, 0, 0));
        EXPECT_EQ(load->getVertices()[0].text, L"5 kN");
        EXPECT_EQ(load->getLoadCases(), std::set<unsigned int>{1});
      }
      if (const auto* load = point->getPlugin<krv::elem::FreeVolumeLoad>()) {
        ++volumeLoads;
        EXPECT_EQ(point->getPosition(), AcGePoint3d(0, 6, 0));
        EXPECT_EQ(load->getLoadIncrementDirection(), krv::elem::FreeVolumeLoadData::ID_NEG_X);
        EXPECT_EQ(load->getDistribution(), krv::elem::LD_VOLUME);
        EXPECT_EQ(load->getValueAt(0), boost::optional<double>(2.0));
      }
    }
    entity->close();
  }
  space->close();
  // The checks inside the loop run only for loads that are found. Without these totals a drawing
  // that lost its loads would pass.
  EXPECT_EQ(pointLoads, 1);
  EXPECT_EQ(volumeLoads, 1);
}

}  // namespace
