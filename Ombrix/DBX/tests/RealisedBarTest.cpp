// Realised bars: the diameter that carries the pieces lying at one place,
// raised to an allowed diameter and capped, the message of a diameter too
// big, anchorage and the clip to the area, weights and joins.
#include "BarTestSupport.h"

#include <cmath>

namespace {

using bartest::Holder;

class RealisedBarTest : public BarTest {
protected:
  std::unique_ptr<bartest::BarBridge> bridge = std::make_unique<bartest::BarBridge>();
};

TEST_F(RealisedBarTest, PiecesAtOnePlaceNeedTheDiameterOfTheirCombinedSection)
{
  KRV_COMBRIX_Reinforcement* basic = &carpet->getBasicReinforcement();
  const struct Case {
    double d1, a1, b1;
    double d2, a2, b2;
    bool basic, capFirst;
    double stored, diameter;
    bool ok;
  } cases[] = {
      // sqrt(200) = 14.14 and sqrt(244) = 15.62 become 16 of the additional diameters.
      {10, 0, 2, 10, 0, 2, false, false, 16, 16, true},
      {10, 0, 2, 12, 1, 3, false, false, 16, 16, true},
      // Touching by less than 0.01: the larger diameter alone counts.
      {12.000001, 0, 2, 8, 1.995, 3, true, false, -12.000001, 12, false},
      {12.0000000001, 0, 2, 8, 1.995, 3, true, false, 12, 12, true},
      {11.5, 0, 2, 8, 1.995, 3, true, false, 12, 12, true},
      // A capped piece limits the bar to its own diameter.
      {10, 0, 2, 10, 0, 2, false, true, 10, 10, true},
  };
  for (const Case& c : cases) {
    KRV_COMBRIX_Steelbar* first = piece(c.a1, c.b1, c.d1, c.basic ? basic : nullptr);
    first->setCapped(c.capFirst);
    KRV_COMBRIX_SteelbarRealisation bar{Holder(first)};
    bool shown = true;
    EXPECT_EQ(bar.addBar(Holder(piece(c.a2, c.b2, c.d2, c.basic ? basic : nullptr)), shown), c.ok) << c.d1;
    EXPECT_DOUBLE_EQ(bar.storedDiameter(), c.stored) << c.d1 << " " << c.d2;
    EXPECT_DOUBLE_EQ(bar.diameter(), c.diameter) << c.d1 << " " << c.d2;
    EXPECT_DOUBLE_EQ(bar.calculatedDiameter(), std::fabs(c.stored));
    AcGePoint2d p1, p2;
    bar.pointsPure(p1, p2);
    EXPECT_EQ(p1, AcGePoint2d(std::min(c.a1, c.a2), 0));
    EXPECT_EQ(p2, AcGePoint2d(std::max(c.b1, c.b2), 0));
  }
  EXPECT_TRUE(boxes().empty());
}

TEST_F(RealisedBarTest, APieceInsideTheBarSplitsItsIntervalAndLaterPiecesCombineWithTheRightPart)
{
  KRV_COMBRIX_SteelbarRealisation bar{Holder(piece(0, 6, 8, nullptr))};
  bool shown = false;
  // [2, 4] combines 8 and 10; [5, 6] then meets the remainder with 8 only:
  // sqrt(8² + 12²) = 14.4 needs 16, sqrt(8² + 10²) = 12.8 would need 14.
  bar.addBar(Holder(piece(2, 4, 10, nullptr)), shown);
  EXPECT_DOUBLE_EQ(bar.storedDiameter(), 14);
  bar.addBar(Holder(piece(5, 6, 12, nullptr)), shown);
  EXPECT_DOUBLE_EQ(bar.storedDiameter(), 16);
}

TEST_F(RealisedBarTest, ADiameterTooBigIsStoredNegativeAndToldOncePerHolder)
{
  KRV_COMBRIX_Reinforcement* basic = &carpet->getBasicReinforcement();
  bool shown = false;
  for (int i = 0; i < 2; ++i) {
    KRV_COMBRIX_SteelbarRealisation bar{Holder(piece(0, 2, 10, basic))};
    EXPECT_FALSE(bar.addBar(Holder(piece(0, 2, 10, basic)), shown));
    EXPECT_NEAR(bar.storedDiameter(), -std::sqrt(200.0), 1e-12);
    EXPECT_EQ(bar.diameter(), 12);
    EXPECT_TRUE(bar.diameterIsInvalid());
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(boxes(), std::vector<std::wstring>{L"text 1061"});

  // An invalid bar with a capped 10 mm piece is capped to -10.
  KRV_COMBRIX_Steelbar* capped = piece(0, 2, 10, basic);
  capped->setCapped(true);
  KRV_COMBRIX_SteelbarRealisation bar{Holder(capped)};
  bar.addBar(Holder(piece(0, 2, 20, basic)), shown);
  EXPECT_EQ(bar.storedDiameter(), -10);
  // Without allowed diameters an invalid bar keeps the one it needs.
  carpet->setDiameterTables({}, {});
  EXPECT_EQ(bar.diameter(), 10);
}

TEST_F(RealisedBarTest, WithoutTheApplicationTheNeededDiameterItselfIsTaken)
{
  bridge.reset();
  KRV_COMBRIX_SteelbarRealisation bar{Holder(piece(0, 2, 10, nullptr))};
  bool shown = false;
  EXPECT_TRUE(bar.addBar(Holder(piece(0, 2, 10, nullptr)), shown));
  EXPECT_DOUBLE_EQ(bar.storedDiameter(), std::sqrt(200.0));
  // The weight per metre then comes from the drawing's cache.
  properties().setWeightPerMeter(std::sqrt(200.0), 1.5);
  EXPECT_DOUBLE_EQ(bar.weight(true), 1.5 * 2);
}

TEST_F(RealisedBarTest, AnchorageIsAskedInMetresAndClippedToTheArea)
{
  bridge->anchorage = 0.5;
  // Along y = 1 across the 4 m wide area: 0.5 before 1.0 stays inside, the
  // anchorage beyond 3.8 is cut at the boundary.
  KRV_COMBRIX_SteelbarRealisation bar{Holder(piece(1.0, 3.8, 12, nullptr, 1.0))};
  bar.setCarpet(carpet.get());
  bridge->lengthDiameters.clear();
  EXPECT_EQ(bar.calculateAnchorage(true), -1);
  EXPECT_EQ(bridge->lengthDiameters, std::vector<double>{0.012});
  AcGePoint2d p1, p2;
  bar.pointsRealisation(p1, p2);
  EXPECT_NEAR(p1.x, 0.5, 1e-9);
  EXPECT_NEAR(p2.x, 4.0, 1e-9);

  // Pieces that hold their anchorage get none; a bar outside the area -2.
  KRV_COMBRIX_Steelbar* holding = piece(1.0, 3.0, 12, nullptr, 1.0);
  holding->containsAnchorage(true);
  KRV_COMBRIX_SteelbarRealisation inner{Holder(holding)};
  EXPECT_EQ(inner.calculateAnchorage(true), -1);
  inner.pointsRealisation(p1, p2);
  EXPECT_EQ(p1, AcGePoint2d(1.0, 1.0));
  EXPECT_EQ(p2, AcGePoint2d(3.0, 1.0));
  EXPECT_EQ(holding->anchorageLength(), 0.0);
  KRV_COMBRIX_SteelbarRealisation outside{Holder(piece(5.0, 7.0, 12, nullptr, 1.0))};
  EXPECT_EQ(outside.calculateAnchorage(true), -2);
}

TEST_F(RealisedBarTest, WeightsAndTheWeightOfAnOverlappingPiece)
{
  KRV_COMBRIX_SteelbarRealisation bar{Holder(piece(0, 2, 10, nullptr))};
  EXPECT_DOUBLE_EQ(bar.weight(true), 1.0 * 2);
  bool ok = false;
  // A second 10 mm piece makes it a 16 mm bar: 2.56 * 2 - 2.
  EXPECT_NEAR(bar.weightOverlappingWith(Holder(piece(0, 2, 10, nullptr)), ok), 3.12, 1e-12);
  EXPECT_TRUE(ok);
  EXPECT_EQ(bar.numberOfContainedBars(), 1u);
  KRV_COMBRIX_Steelbar* capped = piece(0, 2, 10, nullptr);
  capped->setCapped(true);
  ok = false;
  EXPECT_DOUBLE_EQ(bar.weightOverlappingWith(Holder(capped), ok), 20.0);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(RealisedBarTest, JoiningTakesTheOtherExtentAndPiecesWithTheLargerDiameter)
{
  KRV_COMBRIX_SteelbarRealisation a{Holder(piece(0, 2, 10, nullptr))};
  KRV_COMBRIX_SteelbarRealisation b{Holder(piece(1.5, 3, 12, nullptr))};
  a.descriptor(4);
  a.joinBar(b);
  AcGePoint2d p1, p2;
  a.pointsRealisation(p1, p2);
  EXPECT_EQ(p1, AcGePoint2d(0, 0));
  EXPECT_EQ(p2, AcGePoint2d(3, 0));
  EXPECT_EQ(a.storedDiameter(), 12);
  ASSERT_EQ(a.numberOfContainedBars(), 2u);
  EXPECT_EQ(a.containedBars()[1]->descriptor(), 4u);
  EXPECT_EQ(b.numberOfContainedBars(), 1u);
}

TEST_F(RealisedBarTest, DegenerateSegmentsAndSegmentNumbersBeyondTheBarStayInside)
{
  KRV_COMBRIX_SteelbarRealisation bar{Holder(piece(1, 1, 10, nullptr))};
  EXPECT_NEAR(bar.realisationAsSegment().length(), std::sqrt(2.0) * 0.001, 1e-15);
  carpet->getBasicReinforcement().maxSegmentedBarLen(6);
  carpet->getBasicReinforcement().minSegmentedBarLen(1);
  carpet->getBasicReinforcement().segmentedOverlap(0.5);
  auto* segmented = static_cast<KRV_COMBRIX_SegmentedSteelbar*>(piece(0, 12, 10, nullptr, 0, true));
  segmented->setStrategy(1);
  KRV_COMBRIX_SteelbarRealisation long_{Holder(segmented)};
  EXPECT_EQ(long_.segments(), 3u);
  AcGePoint2d p1, p2;
  // The third segment, drawn 0.02 to the side.
  long_.pointsRealisation(p1, p2, 7);
  EXPECT_EQ(p1, AcGePoint2d(11, 0.02));
  EXPECT_EQ(p2, AcGePoint2d(12, 0.02));
  long_.turnIntoUnsegmentedBar();
  EXPECT_FALSE(long_.isSegmented());
  EXPECT_EQ(long_.segments(), 1u);
}

}  // namespace
