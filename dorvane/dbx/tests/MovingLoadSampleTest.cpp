// The structural sample's moving load: the line along x moves the point load
// at (10,0,0); its copies come only once it is recalculated.
#include "FreeLoadTestSupport.h"
#include "beCurve.h"
#include "beMovingLoad.h"
#include "bePoint.h"
#include "freePointLoad.h"

#include "io/drawingfile.h"

#include <cstdlib>
#include <memory>

namespace {

// Both overrides answer eOk without reading or writing their arguments.
class Companion : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(krv::be::KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

class MovingLoadSampleTest : public freeloadtest::FreeLoadTest {
protected:
  void SetUp() override
  {
    freeloadtest::FreeLoadTest::SetUp();
    // The class is handed the address of a fixture member, so it is registered afresh for each
    // test.
    krv::be::KRV_BEPoint::setProtExt(&companion);
  }
  void TearDown() override
  {
    // Withdrawn before the fixture goes, or the class would keep a pointer to a destroyed
    // companion.
    krv::be::KRV_BEPoint::setProtExt(nullptr);
    freeloadtest::FreeLoadTest::TearDown();
  }
  Companion companion;
};

TEST_F(MovingLoadSampleTest, TheLineAlongXMovesThePointLoadOnceRecalculated)
{
  // The environment variable wins; a null result is tested before it can reach std::string.
  const char* sourceDir = std::getenv("KRV_SOURCE_DIR");
  const std::string sample = std::string(sourceDir ? sourceDir : KRV_SOURCE_DIR_DEFAULT) + "/samples/structural.krvdwg";
  TestDatabase drawing(false, true);
  ASSERT_EQ(plat::readDrawingFile(&drawing, std::wstring(sample.begin(), sample.end()).c_str()), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, drawing.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  int movingLines = 0, sources = 0;
  // The iterator is tested first because raw stays null if newIterator sets nothing.
  for (; it && !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    // Opened for write because calculateLoads changes the plugin; an entity that does not open is
    // skipped and shows up in the counts below.
    if (it->getEntity(entity, AcDb::kForWrite) != Acad::eOk) continue;
    if (auto* point = dynamic_cast<krv::be::KRV_BEPoint*>(entity))
      if (const auto* source = point->getPlugin<krv::BEPlugin_MovingLoadSource>()) {
        ++sources;
        EXPECT_EQ(point->getPosition(), AcGePoint3d(10, 0, 0));
        EXPECT_EQ(source->size(), 1u);
      }
    if (auto* line = dynamic_cast<krv::be::KRV_BECurve*>(entity))
      if (auto* moving = line->getPlugin<krv::BEPlugin_MovingLoad>()) {
        ++movingLines;
        // Reading the drawing alone gives no copies, so the ten below come from the call that
        // follows.
        EXPECT_TRUE(moving->getCalculatedLoads().empty()) << "nothing until recalculated";
        moving->calculateLoads(krv::BEPlugin_MovingLoad::CaseMap());
        const krv::BEPlugin_MovingLoad::Loads& loads = moving->getCalculatedLoads();
        ASSERT_EQ(loads.size(), 10u);
        for (unsigned int k = 1; k <= 10; ++k) {
          SCOPED_TRACE(k);
          const auto* copy = dynamic_cast<const krv::be::KRV_BEPoint*>(loads[k - 1].get());
          ASSERT_TRUE(copy);
          // Station k shifts the load by k and raises its case by k: k = 1 gives x = 11 and case
          // 2, k = 10 gives x = 20 and case 11.
          EXPECT_TRUE(copy->getPosition().isEqualTo(AcGePoint3d(10 + k, 0, 0)));
          EXPECT_EQ(copy->getPlugin<krv::elem::FreePointLoad>()->getLoadCases(), std::set<unsigned int>{1 + k});
        }
      }
    entity->close();
  }
  space->close();
  // Without these counts the test would pass on a drawing where neither plugin was found.
  EXPECT_EQ(movingLines, 1);
  EXPECT_EQ(sources, 1);
}

}  // namespace
