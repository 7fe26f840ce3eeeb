// The multiplier and secondary scale at a point while the listed regions
// change: every answer equals the one of lookup records made afresh for the
// query, and a query opens only the regions whose box holds the point.
#include "KRV_CSScale.h"

#include "KRV_CObjSetup.h"
#include "RegionTestSupport.h"
#include "krv_setupaccess.h"

#include "db/dbplat.h"
#include "db/dbreactor.h"
#include "db/dbviewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts the closes of the objects it is attached to.
class CloseCounter : public AcDbObjectReactor {
public:
  // The map makes a zero entry for an id it has not seen, so asking for an object that was not
  // closed since the last clear gives 0.
  void objectClosed(const AcDbObjectId id) override { ++closes[id]; }
  std::map<AcDbObjectId, int> closes;
};

// The multiplier and scale lists are reached through global accessors, not held by the fixture.
// Tests therefore build them up through addArea and addScale, and compare the kept answers with
// freshMultiplierAt and freshRatioAt.
class KeptScaleRecordsTest : public RegionDbTest {
protected:
  void SetUp() override
  {
    RegionDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    // With a drawing scale of 100 a region's ratio reads off its factor: 50 gives 0.5, 25 gives
    // 0.25.
    ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  }
  void TearDown() override
  {
    // Both lists and the rescale list outlive the fixture object, so they are emptied here, before
    // the base fixture's own teardown, and the next test starts without this one's ids.
    get_MultiplList().setLogicalLength(0);
    get_SecScaleList().setLogicalLength(0);
    KRV_CSScRescaleList::deleteRescaleList();
    RegionDbTest::TearDown();
  }

  AcDbObjectId addArea(double x0, double y0, double x1, double y1, int multiplier,
                       AcDbObjectId block = AcDbObjectId::kNull)
  {
    // A null block puts the area in model space. The id goes to the end of the list, so the order
    // of the calls is the order of precedence: of two areas that hold a point, the one added later
    // gives the multiplier.
    const AcDbObjectId id = append(new KRV_CMultiplArea(AcGePoint2d(x0, y0), AcGePoint2d(x1, y1), multiplier, 0), block);
    get_MultiplList().append(id);
    return id;
  }

  AcDbObjectId addScale(double x0, double y0, double x1, double y1, double factor,
                        AcDbObjectId block = AcDbObjectId::kNull)
  {
    // Precedence runs the other way than for areas: of two scale regions that hold a point, the
    // one added earlier decides.
    const AcDbObjectId id = append(new KRV_CSecondaryScale(AcGePoint2d(x0, y0), AcGePoint2d(x1, y1), factor, 0), block);
    get_SecScaleList().append(id);
    return id;
  }

  // Opens the region for write, lets body change it and closes it.
  template <class Body>
  static void change(AcDbObjectId id, Body body)
  {
    AcDbEntity* entity = nullptr;
    // The last argument opens erased objects too, which unerase depends on. A failed open leaves
    // this function only; the calling test runs on.
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true), Acad::eOk);
    body(KRV_CRegion::cast(entity));
    entity->close();
  }

  static void move(AcDbObjectId id, double dx, double dy)
  {
    change(id, [&](KRV_CRegion* region) {
      region->transformby(AcGeMatrix3d::translation(AcGeVector3d(dx, dy, 0)));
    });
  }

  // The answers as the lists gave them when every query made its records
  // from the ids.
  static int freshMultiplierAt(const AcGePoint3d& p, const AcDbEntity* entity)
  {
    // Without any area that holds the point the multiplier is 1. The loop has no break, so a later
    // hit overwrites an earlier one.
    int result = 1;
    const AcArray<AcDbObjectId> areas = get_MultiplList();
    for (int i = 0; i < areas.length(); ++i) {
      const KRV_CSScale record(areas[i]);
      if (record.isPointInside(p, entity) == 1) result = record.getMultiplier();
    }
    return result;
  }

  static double freshRatioAt(const AcGePoint3d& p, const AcDbEntity* entity)
  {
    const auto equalWithin = [](double a, double b, double t) {
      const double d = std::fabs(a - b);
      return d <= t || (a != 0.0 && std::fabs(a) * t * 0.01 >= d);
    };
    // 1e10 stands for "no region found" until the last step turns it into 1.
    double s = 1e10;
    const AcArray<AcDbObjectId> regions = get_SecScaleList();
    for (int i = 0; i < regions.length(); ++i) {
      const KRV_CSScale record(regions[i]);
      if (record.isPointInside(p, entity) == 1) {
        s = record.nmst() / krv_getDwgScaleFromSetup(acdbHostApplicationServices()->workingDatabase());
        // The first listed region that holds the point decides, so the search stops here.
        break;
      }
    }
    // The two steps together snap a ratio close to 1 to exactly 1. For example 1.00005 differs
    // from 1 by 0.00005, within 0.0001, so it becomes 1e10 and the next line makes that 1.0. A
    // ratio of 0.5 passes through both unchanged.
    if (equalWithin(s, 1.0, 1e-4)) s = 1e10;
    if (equalWithin(s, 1e10, 1e-4)) s = 1.0;
    return s;
  }

  // Unerases the region through a bridge that allows it.
  static void unerase(AcDbObjectId id)
  {
    // The bridge is a local object, so the pointer to it must be taken back before this function
    // returns.
    AllowingRegionBridge bridge;
    KRV_CRegion::setProtExt(&bridge);
    change(id, [](KRV_CRegion* region) { EXPECT_EQ(region->erase(false), Acad::eOk); });
    KRV_CRegion::setProtExt(nullptr);
  }

  static int multiplierAt(double x, double y, const AcDbEntity* entity = nullptr)
  {
    // A null entity leaves the choice of the block to the active layout; with an entity the block
    // that owns it counts.
    const double point[3] = {x, y, 0};
    return PvmuChkEnt(point, entity);
  }

  static double ratioAt(double x, double y, const AcDbEntity* entity = nullptr)
  {
    const double point[3] = {x, y, 0};
    return krv_nm_checkEnt(point, 0, entity);
  }

  // Every point of a grid through the boxes' edges, with and without an
  // entity of model space and one of paper space, answers as fresh records.
  void expectFreshAnswers(const std::string& when)
  {
    SCOPED_TRACE(when);
    const AcDbObjectId inModel = addPoint();
    const AcDbObjectId inPaper = addPoint(L"0", db->paperSpaceId());
    AcDbEntity* model = nullptr;
    AcDbEntity* paper = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(model, inModel, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbEntity(paper, inPaper, AcDb::kForRead), Acad::eOk);
    // The values fall on the edges of the boxes used in these tests (0, 5, 10, 20, 100, 105, 110),
    // between them, and just outside (-1, 21, 111). The 14 by 14 grid is asked three times, 588
    // points in all.
    const double coordinates[] = {-1, 0, 3, 5, 7, 10, 12, 20, 21, 100, 103, 105, 110, 111};
    for (const AcDbEntity* entity : {static_cast<const AcDbEntity*>(nullptr), static_cast<const AcDbEntity*>(model),
                                     static_cast<const AcDbEntity*>(paper)})
      for (double x : coordinates)
        for (double y : coordinates) {
          const AcGePoint3d p(x, y, 0);
          // The left side may answer from records kept since earlier queries, the right side reads
          // each listed object anew. A kept record that missed a change shows up as a difference
          // here.
          EXPECT_EQ(multiplierAt(x, y, entity), freshMultiplierAt(p, entity)) << x << ", " << y;
          EXPECT_DOUBLE_EQ(ratioAt(x, y, entity), freshRatioAt(p, entity)) << x << ", " << y;
        }
    model->close();
    paper->close();
  }
};

}  // namespace

TEST_F(KeptScaleRecordsTest, AnswersFollowEveryChangeOfARegion)
{
  const AcDbObjectId first = addArea(0, 0, 10, 10, 2);
  const AcDbObjectId second = addArea(5, 5, 20, 20, 3);
  const AcDbObjectId coarse = addScale(0, 0, 10, 10, 50.0);
  addScale(5, 5, 20, 20, 25.0);
  // This area and the next scale region cover the same coordinates as the first ones but lie in
  // paper space. They must not change the answers for model space, though the later area would win
  // with 4 if the block were ignored.
  addArea(0, 0, 10, 10, 4, db->paperSpaceId());
  addScale(0, 0, 10, 10, 200.0, db->paperSpaceId());
  expectFreshAnswers("as drawn");
  // Overlaps: the later area and the earlier region decide; edges count.
  EXPECT_EQ(multiplierAt(7, 7), 3);
  EXPECT_EQ(multiplierAt(10, 10), 3);
  EXPECT_EQ(multiplierAt(0, 0), 2);
  EXPECT_EQ(multiplierAt(20, 5), 3);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.5);
  EXPECT_DOUBLE_EQ(ratioAt(20, 20), 0.25);

  // The box is now x 100..110 with y unchanged. The point (1, 1) is left with the paper-space area
  // alone, which does not count here, so its multiplier falls to 1.
  move(first, 100, 0);
  expectFreshAnswers("area moved");
  EXPECT_EQ(multiplierAt(1, 1), 1);
  EXPECT_EQ(multiplierAt(101, 1), 2);
  EXPECT_EQ(multiplierAt(110, 10), 2);

  change(second, [](KRV_CRegion* region) { KRV_CMultiplArea::cast(region)->setMultiplier(7); });
  change(coarse, [](KRV_CRegion* region) { KRV_CSecondaryScale::cast(region)->setScaleFactor(20.0); });
  expectFreshAnswers("new multiplier and scale");
  EXPECT_EQ(multiplierAt(7, 7), 7);
  EXPECT_DOUBLE_EQ(ratioAt(1, 1), 0.2);

  eraseRegion(first);
  // Moved and erased with no query in between. After the unerase the region must answer at its new
  // place, 100..110 both ways, with the factor 20 set earlier: 20 / 100 = 0.2 at (105, 105).
  move(coarse, 100, 100);
  eraseRegion(coarse);
  expectFreshAnswers("erased");
  EXPECT_EQ(multiplierAt(101, 1), 1);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.25);

  unerase(first);
  unerase(coarse);
  expectFreshAnswers("unerased");
  EXPECT_EQ(multiplierAt(101, 1), 2);
  EXPECT_DOUBLE_EQ(ratioAt(105, 105), 0.2);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.25);
}

TEST_F(KeptScaleRecordsTest, UndoAndCancelBringTheOldAnswersBack)
{
  const AcDbObjectId area = addArea(0, 0, 10, 10, 2);
  const AcDbObjectId scale = addScale(0, 0, 10, 10, 50.0);
  EXPECT_EQ(multiplierAt(5, 5), 2);
  EXPECT_DOUBLE_EQ(ratioAt(5, 5), 0.5);

  // False turns undo recording on. The regions were appended before the mark, so going back to it
  // reverses the moves and leaves the regions in place.
  db->disableUndoRecording(false);
  const std::size_t mark = plat::undoMark(db);
  // The area moves along x and the scale region along y, so each old and new place can be asked on
  // its own: (5, 105) lies in the moved scale region and not in the moved area.
  move(area, 100, 0);
  move(scale, 0, 100);
  EXPECT_EQ(multiplierAt(5, 5), 1);
  EXPECT_DOUBLE_EQ(ratioAt(5, 5), 1.0);
  EXPECT_DOUBLE_EQ(ratioAt(5, 105), 0.5);
  ASSERT_EQ(plat::undoToMark(db, mark), Acad::eOk);
  expectFreshAnswers("undone");
  EXPECT_EQ(multiplierAt(5, 5), 2);
  EXPECT_EQ(multiplierAt(105, 5), 1);
  EXPECT_DOUBLE_EQ(ratioAt(5, 5), 0.5);
  EXPECT_DOUBLE_EQ(ratioAt(5, 105), 1.0);

  // An erase undone.
  const std::size_t beforeErase = plat::undoMark(db);
  eraseRegion(area);
  EXPECT_EQ(multiplierAt(5, 5), 1);
  ASSERT_EQ(plat::undoToMark(db, beforeErase), Acad::eOk);
  EXPECT_EQ(multiplierAt(5, 5), 2);

  // A change cancelled while open: its state before the open answers.
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, area, AcDb::kForWrite), Acad::eOk);
  KRV_CRegion::cast(entity)->transformby(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
  EXPECT_EQ(multiplierAt(5, 5), 1);  // open for write: it counts nowhere
  // Cancel drops the translation and also ends the open, so no close follows.
  ASSERT_EQ(entity->cancel(), Acad::eOk);
  expectFreshAnswers("cancelled");
  EXPECT_EQ(multiplierAt(5, 5), 2);
}

TEST_F(KeptScaleRecordsTest, TheListsOrderAndContentDecide)
{
  const AcDbObjectId two = addArea(0, 0, 10, 10, 2);
  const AcDbObjectId three = addArea(5, 5, 20, 20, 3);
  const AcDbObjectId half = addScale(0, 0, 10, 10, 50.0);
  const AcDbObjectId quarter = addScale(5, 5, 20, 20, 25.0);
  EXPECT_EQ(multiplierAt(7, 7), 3);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.5);

  // The same ids go back in reverse order while the regions themselves stay untouched, so nothing
  // but the list tells of the change. At (7, 7) the last area is now the one with 2 and the first
  // scale region the one with 25.
  get_MultiplList().setLogicalLength(0);
  get_MultiplList().append(three);
  get_MultiplList().append(two);
  get_SecScaleList().setLogicalLength(0);
  get_SecScaleList().append(quarter);
  get_SecScaleList().append(half);
  expectFreshAnswers("reordered");
  EXPECT_EQ(multiplierAt(7, 7), 2);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.25);

  // With one entry left in each list, points that only the removed region held fall back to 1: (1,
  // 1) for the multiplier, (15, 15) for the ratio.
  get_MultiplList().remove(two);
  get_SecScaleList().remove(quarter);
  expectFreshAnswers("removed");
  EXPECT_EQ(multiplierAt(7, 7), 3);
  EXPECT_EQ(multiplierAt(1, 1), 1);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.5);
  EXPECT_DOUBLE_EQ(ratioAt(15, 15), 1.0);
}

TEST_F(KeptScaleRecordsTest, ViewportsAndTheDrawingScaleAreReadAtEveryQuery)
{
  auto* viewport = new AcDbViewport();
  viewport->setDatabaseDefaults(db);
  viewport->setCenterPoint(AcGePoint3d(50, 50, 0));
  viewport->setWidth(100.0);
  viewport->setHeight(100.0);
  ASSERT_EQ(viewport->setCustomScale(0.5), Acad::eOk);
  const AcDbObjectId viewportId = append(viewport, db->paperSpaceId());
  addScale(0, 0, 10, 10, 50.0, db->paperSpaceId());
  // The viewport stands second, behind the paper-space region. At (5, 5) both hold the point and
  // the region decides, 50 / 100; at (50, 50) the viewport alone does, (100 / 0.5) / 100 = 2.
  get_SecScaleList().append(viewportId);
  addScale(0, 0, 10, 10, 25.0);
  const AcDbObjectId inPaper = addPoint(L"0", db->paperSpaceId());
  AcDbEntity* paper = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(paper, inPaper, AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(ratioAt(5, 5, paper), 0.5);
  EXPECT_DOUBLE_EQ(ratioAt(50, 50, paper), 2.0);  // drawing scale / custom scale / drawing scale
  EXPECT_DOUBLE_EQ(ratioAt(5, 5), 0.25);
  paper->close();

  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, viewportId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(AcDbViewport::cast(entity)->setCustomScale(0.25), Acad::eOk);
  // Twice the width about the same centre gives x -50..150, so (110, 50) is now inside.
  AcDbViewport::cast(entity)->setWidth(200.0);
  entity->close();
  // The regions keep their factors but their ratios double: 50 / 50 = 1 and 25 / 50 = 0.5. The
  // viewport gives (50 / 0.25) / 50 = 4.
  ASSERT_EQ(krv_setDwgScaleToSetup(50.0), Acad::eOk);
  expectFreshAnswers("viewport and drawing scale changed");
  ASSERT_EQ(acdbOpenAcDbEntity(paper, inPaper, AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(ratioAt(5, 5, paper), 1.0);
  EXPECT_DOUBLE_EQ(ratioAt(110, 50, paper), 4.0);
  EXPECT_DOUBLE_EQ(ratioAt(5, 5), 0.5);
  paper->close();
}

TEST_F(KeptScaleRecordsTest, AQueryOpensOnlyTheAreasWhoseBoxHoldsThePoint)
{
  CloseCounter counter;
  std::vector<AcDbObjectId> areas;
  for (int i = 0; i < 20; ++i) {
    // Boxes 5 wide at steps of 10 leave gaps, so a point lies in at most one of them. Area i has
    // multiplier i + 2.
    const AcDbObjectId id = addArea(10.0 * i, 0, 10.0 * i + 5, 5, i + 2);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    object->addReactor(&counter);
    object->close();
    areas.push_back(id);
  }
  // Drops the closes made while setting up, so that the totals below come from the queries alone.
  counter.closes.clear();
  constexpr int kQueries = 50;
  for (int q = 0; q < kQueries; ++q) EXPECT_EQ(multiplierAt(1, 1), 2);
  // Each area is read once; only the first is opened again, to test the point.
  EXPECT_EQ(counter.closes[areas[0]], kQueries + 1);
  for (std::size_t i = 1; i < areas.size(); ++i) EXPECT_EQ(counter.closes[areas[i]], 1) << i;

  // A moved area is read once more.
  move(areas[5], 0, 100);
  // Clearing after the move leaves out the close of the write itself. The 51 closes expected are
  // one new reading and 50 point tests; the unchanged areas need no reading.
  counter.closes.clear();
  for (int q = 0; q < kQueries; ++q) EXPECT_EQ(multiplierAt(51, 101), 7);
  EXPECT_EQ(counter.closes[areas[5]], kQueries + 1);
  EXPECT_EQ(counter.closes[areas[6]], 0);
  for (const AcDbObjectId& id : areas) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    // The counter ends with this test body, while the areas live on in the drawing, so it has to
    // be detached from each of them first.
    object->removeReactor(&counter);
    object->close();
  }
}

// Regions entered at the lists' end between queries, as a drawing being
// read enters them, answer as the lists made afresh do; a list changed
// elsewhere than at its end is made anew.
TEST_F(KeptScaleRecordsTest, RegionsAddedAtTheListsEndAnswerAtOnce)
{
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Each box is 12 wide at steps of 8 and so shares 4 units with the next. At 8i + 1 and 8i + 3
    // both box i and box i - 1 hold the point: the multiplier comes from i, the ratio from i - 1,
    // whose factor is 10i. For i = 3 that is 5 and 30 / 100 = 0.3.
    addArea(8.0 * i, 0, 8.0 * i + 12, 12, i + 2);
    addScale(8.0 * i, 0, 8.0 * i + 12, 12, 10.0 * (i + 1));
    EXPECT_EQ(multiplierAt(8.0 * i + 1, 1), i + 2);  // the last listed that holds it
    EXPECT_DOUBLE_EQ(ratioAt(8.0 * i + 3, 1), 0.1 * (i == 0 ? 1 : i));  // the first listed that holds it
  }
  expectFreshAnswers("added one by one");
  // Copied by value, so the id survives its removal from the list.
  const AcDbObjectId first = get_MultiplList()[0];
  get_MultiplList().removeAt(0);
  // The length is the same as before, yet the order differs: at (10, 1), where the first two areas
  // overlap, the multiplier goes from 3 to 2.
  get_MultiplList().append(first);
  expectFreshAnswers("the first listed last");
  EXPECT_EQ(multiplierAt(1, 1), 2);
}
