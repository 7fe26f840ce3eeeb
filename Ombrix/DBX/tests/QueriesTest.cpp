// What a carpet answers without and with the outside application: steel
// areas, spacings, diameters, lengths, its frame and the bar grid.
#include "CarpetTestSupport.h"

#include <memory>
#include <vector>

namespace {

// Static calculations and single carpets are asked first without a bridge and then with one.
// Constructing a bridge inside a test is enough to change where the answers come from. Without it,
// areas and spacings are calculated and the other queries give zero or an empty list.
class QueriesTest : public CarpetTest {};

TEST_F(QueriesTest, SteelAreasAndSpacingsWithoutTheBridge)
{
  // Diameter in mm, spacing in m, result in cm² per metre: a bar of 10 has 0.7854 cm², and divided
  // by 0.15 that gives 5.236.
  EXPECT_DOUBLE_EQ(KRV_COMBRIX_Carpet::getAs(10, 0.15), 5.235987755982989);
  // The reverse: 0.7854 cm² for each bar and 5 cm² wanted per metre give a spacing of 0.157 m.
  EXPECT_DOUBLE_EQ(KRV_COMBRIX_Carpet::distanceForErfAs(5, 10, false), 0.15707963267948966);
  EXPECT_TRUE(KRV_COMBRIX_Carpet::distanceForErfAs(std::vector<double>{10}, 5, false).empty());
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  EXPECT_EQ(carpet->anchorageLength(10), 0.0);
  EXPECT_TRUE(carpet->allowedDiameters(2).empty());
  AcGePoint3dArray points;
  EXPECT_EQ(KRV_COMBRIX_Carpet::appendPointToArray(points, AcGePoint3d::kOrigin), 0);
}

TEST_F(QueriesTest, TheBridgeAnswersAndReceivesTheDiameterUnchanged)
{
  carpettest::Bridge bridge;
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  // The bridge's 7.0 takes the place of the calculated 5.236.
  EXPECT_EQ(KRV_COMBRIX_Carpet::getAs(10, 0.15), 7.0);
  // Asked for 12 and 8, the pairs come back in ascending order of diameter.
  EXPECT_EQ(KRV_COMBRIX_Carpet::distanceForErfAs(std::vector<double>{12, 8}, 5, true),
            (std::vector<std::pair<double, double>>{{8, 0.2}, {12, 0.1}}));
  EXPECT_EQ(carpet->anchorageLength(12), 0.4);
  EXPECT_EQ(carpet->overlapLength(0.012), 0.8);
  EXPECT_EQ(bridge.lengthDiameters, (std::vector<double>{12, 0.012}));
  EXPECT_EQ(carpet->allowedDiameters(2), bridge.diameters);
  bridge.anchorage = -1.0;  // no length at all
  // A negative length is thrown as a wide text pointer, so a handler for std::exception would not
  // catch it.
  EXPECT_THROW(carpet->anchorageLength(12), const wchar_t*);
}

TEST_F(QueriesTest, SmallestBasicDiameterIsAtLeastEightAndBelowTwentyEight)
{
  // With 6 and 7 nothing reaches eight, and 28 itself is no longer below the limit, so both give
  // the fallback 28, as does an empty list. A diameter 1e-12 short of eight still counts and is
  // returned as it is, not rounded.
  const struct {
    std::vector<double> diameters;
    double smallest;
  } cases[] = {{{6, 10, 12}, 10}, {{6, 7}, 28}, {{28, 30}, 28}, {{8 - 1e-12, 12}, 8 - 1e-12}, {{}, 28}};
  for (const auto& c : cases)
    EXPECT_EQ(KRV_COMBRIX_Carpet::basicReinforcementMinimalBarDiameter(c.diameters), c.smallest);
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  // Entries marked false are left out, so the first table allows 6 and 12. The smallest basic
  // diameter is then 12: 6 is too small and 10 is switched off. The second table would have given
  // 8.
  carpet->setDiameterTables({{6, true}, {10, false}, {12, true}}, {{8, true}, {16, true}});
  EXPECT_EQ(carpet->allowedDiameters(0), (std::vector<double>{6, 12}));
  EXPECT_EQ(carpet->allowedDiameters(1), carpet->allowedDiameters(5));
  EXPECT_EQ(carpet->basicReinforcementMinimalBarDiameter(), 12);
}

TEST_F(QueriesTest, FrameAndBarGrid)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  carpet->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
  EXPECT_EQ(carpet->rollDirection(), AcGeVector3d(0, 1, 0));
  EXPECT_EQ(carpet->definitionDirection(), AcGeVector3d(1, 0, 0));
  AcGePoint3d p;
  AcGeVector3d d, r;
  // Started at -1, so that an output never written cannot pass for one of the expected zeros.
  double left = -1, right = -1, length = -1, seventh = -1;
  EXPECT_EQ(carpet->getCarpetDefinition(p, d, r, left, right, length, seventh), 0);
  EXPECT_EQ(p, AcGePoint3d(100, 0, 0));
  EXPECT_EQ(d, AcGeVector3d(1, 0, 0));
  EXPECT_EQ(r, AcGeVector3d(0, 1, 0));
  EXPECT_EQ((std::vector<double>{left, right, length, seventh}), (std::vector<double>{0, 4, 6, 0}));
  // Without a grid the point stays where it is.
  EXPECT_EQ(carpet->nearestPointInGrid(AcGePoint3d(101, 0.37, 5)), AcGePoint3d(101, 0.37, 5));
  KRV_COMBRIX_CarpetRealisation realisation;
  realisation.grid(0.15);
  carpet->setRealisation(realisation);
  // Along the roll direction 0.37 / 0.15 is 2.47, so the nearest slot is 2 at 0.30. The coordinate
  // along the bars stays 101.
  const AcGePoint3d snapped = carpet->nearestPointInGrid(AcGePoint3d(101, 0.37, 5));
  EXPECT_NEAR(snapped.y, 0.3, 1e-12);
  EXPECT_NEAR(snapped.x, 101, 1e-12);
  EXPECT_NEAR(carpet->nearestPointInGrid(AcGePoint3d(101, 0.45, 0)).y, 0.45, 1e-12);
  // The grid has no slots below zero: -0.15 would be slot -1 and is held at slot 0.
  EXPECT_NEAR(carpet->nearestPointInGrid(AcGePoint3d(101, -0.15, 0)).y, 0.0, 1e-12);

  // Points ordered across a line: ahead of its point along v counts as negative.
  const AcGeLine2d line(AcGePoint2d(0, 0), AcGeVector2d(1, 0));
  const KRV_COMBRIX_Carpet::LineDistanceLess less(line, AcGeVector2d(0, 1));
  // The first point lies 2 ahead of the line and counts as -2, the second lies behind it and
  // counts as 1, so the first is the smaller.
  EXPECT_TRUE(less(AcGePoint2d(0, 2), AcGePoint2d(0, -1)));
}

TEST_F(QueriesTest, NumbersOfElements)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> a(carpettest::makeCarpet(4, 6, L"F")), b(carpettest::makeCarpet(4, 6, L"F"));
  a->setNextFreeCarpetNumber(4);
  b->setNextFreeCarpetNumber(9);
  // One number is kept for the element's name and not one for each carpet: after 4 and 9 it is 9.
  EXPECT_EQ(KRV_COMBRIX_Carpet::carpetNumbers()[L"F"], 9u);
  EXPECT_TRUE(a->isForSameElement(b.get()));
  b->changeElementName(L"G");
  EXPECT_FALSE(a->isForSameElement(b.get()));
  // The flags belong to the single carpet, so b keeps its belts.
  a->setLayingFlags(true, false);
  EXPECT_FALSE(a->hasBelts());
  EXPECT_TRUE(b->hasBelts());
}

}  // namespace
