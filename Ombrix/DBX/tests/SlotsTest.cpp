// Slots of a realisation: basic slots and their distance, collisions, the
// clear gap to neighbouring slots and the gap slots, the room for labels,
// the population of stretches, the belts every bar reaches and the joining
// of bars that come too close.
#include "BarTestSupport.h"

#include "KRV_CReinfAreaObject.h"

#include "db/dbpline.h"
#include "ge/geline2d.h"
#include "rx/rxregsvc.h"

namespace {

using bartest::Holder;

class SlotsTest : public BarTest {
protected:
  static void SetUpTestSuite()
  {
    BarTest::SetUpTestSuite();
    KRV_CReinfAreaObject::rxInit();
    acrxBuildClassHierarchy();
  }

  // An exclusive reinforcement area of the carpet's layer and direction
  // (corners in metres), put into the drawing's list of such areas.
  // Bulges, when given, are those of the edges from each corner on.
  void addExclusiveArea(const std::vector<AcGePoint2d>& corners, double diameter,
                        const std::vector<double>& bulges = {})
  {
    const double scale = properties().scale();
    AcDbPolyline outline;
    unsigned int i = 0;
    for (const AcGePoint2d& p : corners) {
      outline.addVertexAt(i, AcGePoint2d(p.x * scale, p.y * scale), i < bulges.size() ? bulges[i] : 0.0);
      ++i;
    }
    outline.setClosed(Adesk::kTrue);
    const bool xsi = carpet->inXsiDirection();
    auto* area = new KRV_CReinfAreaObject(outline);
    areaObjects.push_back(addToModelSpace(area));
    area->setDistDiam(!carpet->onLowerLayer(), xsi, diameter, 0.1);
    area->setFlags(xsi, true, false, true);
    area->close();
    KRV_CReinfAreaObject::m_objCache.get(db).setListOfObject(L"OMBRIX", areaObjects);
  }
  static std::vector<AcGePoint2d> box(double x0, double y0, double x1, double y1)
  {
    return {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
  }
  // Two exclusive layings, one per area in list order. The application
  // reads the areas (which brings them up to date) before it lays bars.
  std::pair<KRV_COMBRIX_AdditionalReinforcement*, KRV_COMBRIX_AdditionalReinforcement*> exclusiveLayings()
  {
    EXPECT_EQ(carpet->getArea().getAreaPoints(1).size(), 4u);
    auto* first = new KRV_COMBRIX_AdditionalReinforcement(0);
    auto* second = new KRV_COMBRIX_AdditionalReinforcement(1);
    for (auto* laying : {first, second}) {
      laying->setToExclusive(true);
      carpet->appendAdditionalReinforcement(laying);
    }
    realisation().createSlots(3.0);
    return {first, second};
  }

  std::vector<AcDbObjectId> areaObjects;
};

TEST_F(SlotsTest, RoomForALabelIsTheRangeLessTheOccupiedIntervals)
{
  const struct {
    double minimal;
    std::vector<bool> tooShort;
  } cases[] = {{1.5, {false, false, false}}, {2.5, {true, true, false}}};
  for (const auto& c : cases) {
    std::vector<AcGeInterval> occupied{AcGeInterval(2.0, 3.0), AcGeInterval(5.0, 6.0)};
    std::vector<KRV_COMBRIX_CarpetRealisation::AllowedInterval> allowed;
    realisation().findAllowedPosition(occupied, allowed, AcGeInterval(0.0, 10.0), c.minimal);
    ASSERT_EQ(allowed.size(), 3u);
    const double bounds[3][2] = {{0, 2}, {3, 5}, {6, 10}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(allowed[i].interval.lowerBound(), bounds[i][0]);
      EXPECT_EQ(allowed[i].interval.upperBound(), bounds[i][1]);
      EXPECT_EQ(allowed[i].tooShort, c.tooShort[i]);
    }
  }
  std::vector<AcGeInterval> all{AcGeInterval(-1.0, 11.0)};
  std::vector<KRV_COMBRIX_CarpetRealisation::AllowedInterval> none;
  realisation().findAllowedPosition(all, none, AcGeInterval(0.0, 10.0), 1.0);
  EXPECT_TRUE(none.empty());
}

TEST_F(SlotsTest, GapSlotsFollowThePileDriverDistance)
{
  realisation().grid(0.1);
  realisation().createSlots(0.95);
  ASSERT_EQ(realisation().getRawLayout().size(), 10u);
  properties().setDistanceBetweenGapsForSonicPileDriver(0.35);
  realisation().calculateGaps();
  EXPECT_EQ(realisation().gaps(), (std::set<std::uint32_t>{0, 4, 7}));
  // A taken slot gives way to a free neighbour; a grid of 0 has no gaps.
  KRV_COMBRIX_CarpetRealisation other;
  other.setCarpet(carpet.get());
  other.grid(0.1);
  other.createSlots(0.95);
  other.addBar(KRV_COMBRIX_SteelbarRealisation(), 4);
  other.calculateGaps();
  EXPECT_EQ(other.gaps(), (std::set<std::uint32_t>{0, 3, 7}));
  other.grid(0.0);
  other.calculateGaps();
  EXPECT_EQ(other.gaps().size(), 3u);
  realisation().createSlots(0.5);
  EXPECT_EQ(realisation().getRawLayout().size(), 10u);
}

TEST_F(SlotsTest, ClearGapToTheNeighbouringSlot)
{
  realisation().grid(0.03);
  KRV_COMBRIX_Steelbar* p = piece(0, 2, 12, nullptr);
  bar(p, 0);
  realisation().bar(0).setDiameter(12);
  const AcGePoint2d a(0.5, 0.03), b(2.5, 0.03);
  // 30 mm apart: 30 - (12 + 12) / 2 = 18 clears 12, 30 - 16 = 14 does not
  // clear 20; a bar beside the other's extent is not compared.
  EXPECT_TRUE(realisation().gapIsOk(a, b, 12, 0, -1));
  EXPECT_FALSE(realisation().gapIsOk(a, b, 20, 0, -1));
  EXPECT_TRUE(realisation().gapIsOk(a, b, 20, 0, 0));
  EXPECT_TRUE(realisation().gapIsOk(AcGePoint2d(2.1, 0.03), AcGePoint2d(3, 0.03), 20, 0, -1));
  bar(piece(0, 2, 20, nullptr, 0.03), 1);
  EXPECT_FALSE(realisation().isGapBetweenBarsOk(1));
  // The 12 mm bar clears 30 - 16 = 14 mm beside the 20 mm one.
  EXPECT_TRUE(realisation().isGapBetweenBarsOk(0));
}

TEST_F(SlotsTest, DistanceToTheNextBasicSlot)
{
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.slots(3);
  realisation().createSlots(0.6);
  bar(piece(0, 2, 10, nullptr), 0);
  bar(piece(0, 2, 10, nullptr, 0.15), 1);
  realisation().addBar(KRV_COMBRIX_SteelbarRealisation(), 2);
  // Slot 0 is a basic slot, slot 1 two slots before one, no slot e + 1.
  EXPECT_EQ(realisation().getGridDist(0), 3);
  EXPECT_EQ(realisation().getGridDist(1), 2);
  EXPECT_EQ(realisation().getGridDist(7), 4);
  EXPECT_NEAR(realisation().distanceToNextBasicSlot(AcGeLine2d(AcGePoint2d(0, 0.16), AcGeVector2d(1, 0))), 0.29,
              1e-12);
  // A period of 0, which a file may hold, names no basic slot.
  basic.slots(0);
  EXPECT_EQ(realisation().getGridDist(1), 0);
  EXPECT_NEAR(realisation().distanceToNextBasicSlot(AcGeLine2d(AcGePoint2d(0, 0.16), AcGeVector2d(1, 0))), -0.01,
              1e-12);
  EXPECT_TRUE(realisation().collides(Holder(piece(1, 3, 10, nullptr)), 0));
  EXPECT_FALSE(realisation().collides(Holder(piece(2.5, 3, 10, nullptr)), 0));
}

TEST_F(SlotsTest, BasicSlotsCollideWhateverTheExtentAndTouchingPiecesCollide)
{
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.slots(3);
  realisation().createSlots(1.2);
  bar(piece(0, 1, 10, nullptr, 0.9), 6);
  bar(piece(0, 1, 10, nullptr, 0.15), 1);
  EXPECT_TRUE(realisation().collides(Holder(piece(3, 4, 10, nullptr)), 6));
  EXPECT_FALSE(realisation().collides(Holder(piece(3, 4, 10, nullptr)), 3));
  EXPECT_TRUE(realisation().collides(Holder(piece(1, 2, 10, nullptr)), 1));
  EXPECT_FALSE(realisation().collides(Holder(piece(1.1, 2, 10, nullptr)), 1));
  EXPECT_FALSE(realisation().collides(Holder(piece(0, 2, 10, nullptr)), 99));
}

TEST_F(SlotsTest, PopulationCountsThePositionsCoveringEachStretch)
{
  bar(piece(0, 10, 10, nullptr), 0);
  bar(piece(5, 15, 12, nullptr, 0.15), 1);
  realisation().getPositionManagement()->addPosition(10, 10, 0, 0);
  realisation().getPositionManagement()->addPosition(12, 10, 1, 0);
  const auto population = realisation().calculatePopulation();
  ASSERT_EQ(population.size(), 2u);
  EXPECT_EQ(population[0].interval, AcGeInterval(5.0, 10.0));
  EXPECT_EQ(population[0].population, 2u);
  EXPECT_EQ(population[1].interval, AcGeInterval(0.0, 5.0));
  EXPECT_EQ(population[1].population, 1u);
}

TEST_F(SlotsTest, BarsReachTwoBeltsAndKeepClearOfThem)
{
  bartest::BarBridge bridge;
  properties().setBeltLayout(1.0, 0.05, 1.0);
  carpet->getDefinition().setStartOfInterconnects(0.0);
  carpet->getDefinition().calculateInterconnects(AcGeMatrix3d());
  ASSERT_EQ(carpet->getDefinition().positionOfInterconnects(), (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
  realisation().createSlots(1.0);
  KRV_COMBRIX_SteelbarRealisation between;
  between.setPoints(AcGePoint2d(1.2, 0.15), AcGePoint2d(1.8, 0.15));
  between.setDiameter(10);
  realisation().addBar(between, 1);
  // A basic bar ending 0.03 before a belt is shortened to keep 0.06 clear.
  KRV_COMBRIX_Steelbar* basicPiece = piece(0.5, 2.97, 10, &carpet->getBasicReinforcement(), 0.3);
  bar(basicPiece, 2);
  realisation().connectAllBarsToInterconnects();
  AcGePoint2d a, b;
  realisation().bars()[0].pointsRealisation(a, b);
  EXPECT_NEAR(a.x, 1.0 - 0.06, 1e-12);
  EXPECT_NEAR(b.x, 2.0 + 0.06, 1e-12);
  EXPECT_NEAR(a.y, 0.15, 1e-12);
  realisation().bars()[1].pointsRealisation(a, b);
  EXPECT_NEAR(a.x, 0.5, 1e-12);
  EXPECT_NEAR(b.x, 2.94, 1e-12);
  EXPECT_TRUE(carpet->getDefinition().barConnected(a, b));
}

TEST_F(SlotsTest, BarsTooCloseOnASlotAreJoinedIntoOne)
{
  bartest::BarBridge bridge;
  properties().setJoinDistances(0.2, 0.1);
  bar(piece(0.5, 1.5, 10, nullptr, 0.15), 1);
  bar(piece(1.6, 2.5, 10, nullptr, 0.15), 1);
  bar(piece(1.6, 2.5, 10, nullptr, 0.3), 2);
  const int other = realisation().findBarOverlapping(&realisation().bars()[0], false);
  EXPECT_EQ(other, 1);
  // Joining into the bar that is not the last: the last takes the joined
  // bar's place.
  EXPECT_EQ(realisation().aggregateAnchorageOfBars(0, 1, true), 1u);
  ASSERT_EQ(realisation().bars().size(), 2u);
  AcGePoint2d a, b;
  realisation().bars()[0].pointsPure(a, b);
  EXPECT_NEAR(a.x, 0.5, 1e-12);
  EXPECT_NEAR(b.x, 2.5, 1e-12);
  EXPECT_EQ(realisation().bars()[0].numberOfContainedBars(), 2u);
  EXPECT_EQ(realisation().getRawLayout()[2], (std::vector<std::uint32_t>{1}));
  EXPECT_EQ(realisation().getPositionManagement()->findPositionOfBar(0), 1);
}

}  // namespace

namespace {

TEST_F(SlotsTest, BlockedBarsShareTheShortestOrLongestLength)
{
  for (bool basicBars : {true, false}) {
    SCOPED_TRACE(basicBars);
    carpet.reset(carpettest::makeCarpet());
    carpet->setDiameterTables({{10, true}}, {{10, true}});
    realisation().grid(0.15);
    bartest::BarBridge bridge;
    auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
    carpet->appendAdditionalReinforcement(laying);
    KRV_COMBRIX_Reinforcement* owner =
        basicBars ? static_cast<KRV_COMBRIX_Reinforcement*>(&carpet->getBasicReinforcement()) : laying;
    const double lengths[] = {2.0, 1.8, 2.2};
    std::set<unsigned long> group;
    for (std::uint32_t i = 0; i < 3; ++i) {
      const unsigned long d = bar(piece(2 - lengths[i] / 2, 2 + lengths[i] / 2, 10, owner, 0.15 * i), i);
      realisation().reinsertBar(d);
      group.insert(d);
    }
    ASSERT_EQ(realisation().getPositionManagement()->positions().size(), 3u);
    std::vector<std::set<unsigned long>> groups{group, group};
    realisation().blockBarsInternal(basicBars, groups);
    EXPECT_EQ(groups[0].size(), 3u);
    for (const KRV_COMBRIX_SteelbarRealisation& b : realisation().bars())
      EXPECT_NEAR(b.lengthRealisation(), basicBars ? 1.8 : 2.2, 1e-12);
    EXPECT_EQ(realisation().getPositionManagement()->positions().size(), 1u);
    // A group of the other kind of bars ends up empty.
    std::vector<std::set<unsigned long>> other{group};
    realisation().blockBarsInternal(!basicBars, other);
    EXPECT_TRUE(other[0].empty());
  }
}

TEST_F(SlotsTest, ABarIsCutBackToTheStretchOfItsReferencePoint)
{
  KRV_COMBRIX_Area::Polygon hole;
  for (const AcGePoint2d& p : {AcGePoint2d(1.5, 0.5), AcGePoint2d(2.5, 0.5), AcGePoint2d(2.5, 1.5), AcGePoint2d(1.5, 1.5)})
    hole.push_back({p, 0.0, 0.0});
  carpet->getArea().setHoles({hole});
  const struct {
    double reference;
    bool withHoles;
    double from, to;
  } cases[] = {{3.0, true, 2.5, 3.5}, {1.0, true, 0.5, 1.5}, {2.0, true, 0.5, 3.5}, {3.0, false, 0.5, 3.5}};
  for (const auto& c : cases) {
    AcGePoint2d a(0.5, 1.0), b(3.5, 1.0);
    realisation().constrainBar(a, b, AcGePoint2d(c.reference, 1.0), c.withHoles);
    EXPECT_NEAR(a.x, c.from, 1e-9) << c.reference;
    EXPECT_NEAR(b.x, c.to, 1e-9) << c.reference;
  }
  // A reference outside every stretch: only the outermost crossings clamp.
  AcGePoint2d a(-1.0, 1.0), b(5.0, 1.0);
  realisation().constrainBar(a, b, a, true);
  EXPECT_NEAR(a.x, 0.0, 1e-9);
  EXPECT_NEAR(b.x, 4.0, 1e-9);
}

TEST_F(SlotsTest, BarsOfAnInnerExclusiveAreaWithTheLargerDiameterAreSuppressed)
{
  // The areas come from the drawing's reinforcement-area objects, as the
  // outside application lays them.
  carpettest::Bridge bridge;
  addExclusiveArea(box(0, 0, 4, 3), 10);
  addExclusiveArea(box(1, 1, 3, 2), 12);
  const auto [outer, inner] = exclusiveLayings();
  const AcGePoint2d start(1.5, 1.5), end(2.5, 1.5);
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> listed;
  inner->setParameters(12, 0.1);
  outer->setParameters(10, 0.1);
  EXPECT_TRUE(inner->suppressArea(start, end, listed));
  EXPECT_FALSE(outer->suppressArea(start, end, listed));
  EXPECT_TRUE(listed.empty());
  inner->setParameters(10, 0.1);
  outer->setParameters(12, 0.1);
  EXPECT_FALSE(inner->suppressArea(start, end, listed));
  EXPECT_FALSE(outer->suppressArea(start, end, listed));
  EXPECT_EQ(listed, std::vector<KRV_COMBRIX_AdditionalReinforcement*>{inner});
  // Equal diameters never suppress.
  inner->setParameters(12, 0.1);
  EXPECT_FALSE(inner->suppressArea(start, end, listed));
  EXPECT_FALSE(outer->suppressArea(start, end, listed));
  EXPECT_TRUE(listed.empty());
  // A wide grid leaves only the start slot to search.
  realisation().grid(0.2);
  EXPECT_EQ(realisation().searchPositionOfBar(bartest::Holder(piece(0, 2, 10, nullptr)), 3, false), 3);
}

TEST_F(SlotsTest, AnExclusiveLayingCountsWhereItsAreaReachesWithItsArcsBeforeTheAreasAreRead)
{
  carpettest::Bridge bridge;
  // A box from (1, 1) to (3, 2) whose top edge bulges up to y = 3.
  addExclusiveArea(box(1, 1, 3, 2), 12, {0, 0, 1, 0});
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  laying->setToExclusive(true);
  carpet->appendAdditionalReinforcement(laying);
  realisation().createSlots(3.0);
  using Layings = std::vector<KRV_COMBRIX_Reinforcement*>;
  EXPECT_EQ(realisation().getAvailReinforcement(AcGePoint2d(1.5, 2.6), AcGePoint2d(2.5, 2.6)), Layings{laying});
  EXPECT_EQ(realisation().getAvailReinforcement(AcGePoint2d(1.5, 3.2), AcGePoint2d(2.5, 3.2)), Layings{});
  // A laying whose area does not exist counts for nothing.
  auto* orphan = new KRV_COMBRIX_AdditionalReinforcement(5);
  orphan->setToExclusive(true);
  carpet->appendAdditionalReinforcement(orphan);
  EXPECT_EQ(realisation().getAvailReinforcement(AcGePoint2d(1.5, 2.6), AcGePoint2d(2.5, 2.6)), Layings{laying});
}

TEST_F(SlotsTest, AnAreaWhoseEdgesLeaveTheOtherIsNotInsideIt)
{
  // Every corner of the second area lies in the notched first one, but its
  // upper edge crosses the notch: it is not inside, and its larger
  // diameter keeps its bars.
  carpettest::Bridge bridge;
  addExclusiveArea({AcGePoint2d(0, 0), AcGePoint2d(4, 0), AcGePoint2d(4, 3), AcGePoint2d(2.2, 3),
                    AcGePoint2d(2.2, 1.2), AcGePoint2d(1.8, 1.2), AcGePoint2d(1.8, 3), AcGePoint2d(0, 3)},
                   10);
  addExclusiveArea(box(1, 0.5, 3, 2.5), 12);
  const auto [notched, across] = exclusiveLayings();
  notched->setParameters(10, 0.1);
  across->setParameters(12, 0.1);
  std::vector<KRV_COMBRIX_AdditionalReinforcement*> inside;
  EXPECT_FALSE(across->suppressArea(AcGePoint2d(1.1, 1.0), AcGePoint2d(2.9, 1.0), inside));
  EXPECT_TRUE(inside.empty());
}

}  // namespace
