// The point reinforcement: its record with the point's position through the
// binary filer, the disc and the title, the grip and erasing.
#include "PartsTestSupport.h"

#include "KRV_YqxpointReinforcement.h"

#include "MovedElements.h"

#include "db/dbgrip.h"

#include <gtest/gtest.h>

using namespace partstest;

namespace {

class PointReinforcementTest : public PartsDbTest {};

// The point reinforcement's own companion interface; its grip needs one
// installed.
using PointCompanion = EraseRecorder<KRV_YqxpointReinforcement, KRV_YqxpointReinforcement_2ARX>;

}  // namespace

TEST_F(PointReinforcementTest, RecordRoundTripReopensAtThePosition)
{
  krv::Blob record = namedRecord("P1  ", 60);
  KRV_YqxpointReinforcement point(record, AcGePoint3d(3, 4, 5), 2, 6, 9);
  KRV_YqxpointReinforcement read;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(roundTrip(point, read, filer), Acad::eOk);
  EXPECT_EQ(read.position(), AcGePoint3d(3, 4, 5));
  EXPECT_EQ(bytesOf(read.getBlob()), bytesOf(record));
  EXPECT_EQ(read.getSubElemIndex(), 9);
  EXPECT_EQ(read.getConstructionStageBirth(), 2);
  EXPECT_EQ(read.getConstructionStageDeath(), 6);

  // Another end marker is read without complaint.
  plat::MemoryDwgFiler changed;
  AcDbPoint host(AcGePoint3d(1, 1, 1));
  ASSERT_EQ(host.dwgOutFields(&changed), Acad::eOk);
  krv::Blob().dwgOut(&changed);
  for (Adesk::Int32 v : {1, 2, 3, 77}) changed.writeInt32(v);
  changed.rewind();
  KRV_YqxpointReinforcement older;
  EXPECT_EQ(older.dwgInFields(&changed), Acad::eOk);
  EXPECT_EQ(older.position(), AcGePoint3d(1, 1, 1));
  EXPECT_EQ(older.getBlob().len, 0u);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A record cut short ends the read with the filer's status.
  plat::MemoryDwgFiler cut;
  ASSERT_EQ(host.dwgOutFields(&cut), Acad::eOk);
  cut.writeUInt32(60);
  cut.rewind();
  EXPECT_NE(older.dwgInFields(&cut), Acad::eOk);
}

TEST_F(PointReinforcementTest, DiscRadiusFollowsTheMainFrame)
{
  struct Case {
    const char* what;
    bool companion;
    double distance;  // < 0: no main frame
    double radius;
  };
  const Case cases[] = {
      {"no companion", false, -1, 0.0625},
      {"companion without frame", true, -1, 0.0625},
      {"frame distance 20", true, 20, 0.0625},
      {"frame distance 40", true, 40, 0.125},
      {"frame distance 0", true, 0, 0.0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Companion> companion(c.companion ? new Companion : nullptr);
    if (companion && c.distance >= 0) companion->frameId = mainFrame(c.distance);
    krv::Blob record = namedRecord("P1  ", 60);
    const AcDbObjectId id = append(new KRV_YqxpointReinforcement(record, AcGePoint3d(1, 2, 0), 0, 0, 1));
    const auto list = draw(id);
    const auto arcs = primitives<plat::gi::Arc>(list);
    if (c.radius == 0.0) {  // a disc of radius 0 leaves nothing to see
      for (const auto& arc : arcs) EXPECT_EQ(arc.major.length(), 0.0) << c.what;
      continue;
    }
    ASSERT_EQ(arcs.size(), 1u) << c.what;
    EXPECT_EQ(arcs[0].center, AcGePoint3d(1, 2, 0)) << c.what;
    EXPECT_NEAR(arcs[0].major.length(), c.radius, 1e-12) << c.what;
    EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways) << c.what;
  }
  // Without a record: no disc.
  const AcDbObjectId bare = append(new KRV_YqxpointReinforcement(AcGePoint3d(1, 2, 0), 1, 0, 0));
  EXPECT_TRUE(primitives<plat::gi::Arc>(draw(bare)).empty());
}

TEST_F(PointReinforcementTest, TitleAtThePositionWithSwitch207)
{
  Companion companion;
  companion.frameId = mainFrame(20.0);
  krv::Blob record = namedRecord("AB  ", 60);
  const AcDbObjectId id = append(new KRV_YqxpointReinforcement(record, AcGePoint3d(1, 2, 0), 0, 0, 1));
  EXPECT_TRUE(primitives<plat::gi::Text>(draw(id), true).empty());
  show({207});
  const auto texts = primitives<plat::gi::Text>(draw(id), true);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"AB");
  EXPECT_EQ(texts[0].position, AcGePoint3d(1, 2, 0));
  EXPECT_DOUBLE_EQ(texts[0].style.textSize(), 0.25);
}

TEST_F(PointReinforcementTest, OneGripWithTheCompanionMovesThePoint)
{
  const AcDbObjectId id = append(new KRV_YqxpointReinforcement(AcGePoint3d(1, 2, 0), 1, 0, 0));
  {
    Opened<KRV_YqxpointReinforcement> point(id, AcDb::kForRead);
    AcDbGripDataPtrArray grips;
    EXPECT_EQ(point->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
    EXPECT_EQ(grips.length(), 0);
  }
  PointCompanion pointCompanion;
  AcDbGripDataPtrArray grips;
  {
    Opened<KRV_YqxpointReinforcement> point(id, AcDb::kForRead);
    ASSERT_EQ(point->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  }
  ASSERT_EQ(grips.length(), 1);
  EXPECT_EQ(grips[0]->gripPoint(), AcGePoint3d(1, 2, 0));
  {
    Opened<KRV_YqxpointReinforcement> point(id, AcDb::kForWrite);
    AcDbVoidPtrArray appData;
    appData.append(grips[0]->appData());
    EXPECT_EQ(point->moveGripPointsAt(appData, AcGeVector3d(1, 2, 0), 0), Acad::eOk);
    EXPECT_EQ(point->position(), AcGePoint3d(2, 4, 0));
    point->gripStatus(AcDb::kGripsToBeDeleted);
  }
  EXPECT_EQ(krv::MovedElements::instance(db).getAllMovedElements().count(id), 1u);
  for (AcDbGripData* g : grips) delete g;
}

TEST_F(PointReinforcementTest, EraseNotifiesUnlessUndoRuns)
{
  EXPECT_EQ((erasesNotified<KRV_YqxpointReinforcement, KRV_YqxpointReinforcement_2ARX>(
                [] { return new KRV_YqxpointReinforcement(AcGePoint3d(1, 2, 0), 1, 0, 0); })),
            std::make_pair(1, 0));
}

TEST_F(PointReinforcementTest, DrawWithoutWorkingDatabaseLetsNoExceptionOut)
{
  krv::Blob record = namedRecord("P1  ", 60);
  KRV_YqxpointReinforcement point(record, AcGePoint3d(1, 2, 0), 0, 0, 1);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  plat::gi::Recorder recorder;
  EXPECT_NO_THROW(recorder.draw(&point));
  acdbHostApplicationServices()->setWorkingDatabase(db);
}
