// The basic laying: segments of long bars (full segments from either end,
// equal parts), the blocking of rest lengths, and the choice of diameter
// and distance for a required steel area.
#include "BarTestSupport.h"

namespace {

class SegmentationTest : public BarTest {
protected:
  void SetUp() override
  {
    BarTest::SetUp();
    basic().maxSegmentedBarLen(6);
    basic().minSegmentedBarLen(1);
    basic().segmentedOverlap(0.5);
  }
  KRV_COMBRIX_BasicReinforcement& basic() { return carpet->getBasicReinforcement(); }
};

void expectPositions(const std::vector<double>& got, const std::vector<double>& wanted)
{
  ASSERT_EQ(got.size(), wanted.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], wanted[i], 1e-12) << i;
}

TEST_F(SegmentationTest, FullSegmentsFromEitherEndAndEqualParts)
{
  const double s = 13.0 / 3.0;
  properties().setMaximalCarpetWidth(6);
  const struct {
    unsigned long type;
    double length;
    bool negative;
    std::vector<double> positions;
  } cases[] = {
      {1, 12, false, {0, 6, 5.5, 11.5, 11, 12}},
      // The rest of 0.8 is below the minimum: the last full segment is cut.
      {1, 11.8, false, {0, 6, 5.5, 11.3, 10.8, 11.8}},
      {2, 12, false, {0, 1, 0.5, 6.5, 6, 12}},
      {1, 12, true, {0, 1, 0.5, 6.5, 6, 12}},
      {3, 12, true, {0, 6, 5.5, 11.5, 11, 12}},
      {9, 12, false, {0, 1, 0.5, 6.5, 6, 12}},
      {0, 12, false, {0, 12}},
      {1, 5, false, {0, 5}},
      {5, 12, false, {0, s, s - 0.5, 2 * s - 0.5, 2 * s - 1, 12}},
      {5, 5, false, {0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    expectPositions(basic().segment(c.type, c.length, c.negative), c.positions);
  }
}

TEST_F(SegmentationTest, ASegmentNotLongerThanTheOverlapGivesOneSegment)
{
  // What records from before the segmented bars read: no segment length.
  basic().maxSegmentedBarLen(0);
  expectPositions(basic().segment(1, 12, false), {0, 12});
  properties().setMaximalCarpetWidth(0.5);
  expectPositions(basic().segment(5, 12, false), {0, 12});
}

TEST_F(SegmentationTest, ABarOfMoreSegmentsThanCanBeDrawnStaysOneSegment)
{
  properties().setMaximalCarpetWidth(6);
  for (unsigned long type : {1ul, 5ul}) {
    expectPositions(basic().segment(type, 1e9, false), {0, 1e9});
    expectPositions(basic().segment(type, 1e300, false), {0, 1e300});
  }
  // A step of a micrometre along a bar of 12 m.
  basic().segmentedOverlap(6 - 1e-6);
  expectPositions(basic().segment(1, 12, false), {0, 12});
}

TEST_F(SegmentationTest, RestLengthsAreBlockedToAFewKeptLengths)
{
  basic().addSegmentedBarOverlap(0.05);
  basic().recordSegBars();
  for (double rest : {1.00, 1.02, 1.04, 1.30}) EXPECT_EQ(basic().getSegmentBlockingLength(rest), rest);
  basic().blockSegBars();
  EXPECT_EQ(basic().blockingLengths(), (std::set<double>{1.04, 1.30}));
  EXPECT_EQ(basic().getSegmentBlockingLength(1.01), 1.04);
  EXPECT_EQ(basic().getSegmentBlockingLength(1.10), 1.10);
  EXPECT_EQ(basic().blockingLengths(), (std::set<double>{1.04, 1.10, 1.30}));
  // A blocked rest lengthens the rest segment of a bar.
  expectPositions(basic().segment(1, 11.99, false), {0, 6, 5.5, 11.49, 11.99 - 1.04, 11.99});

  // Setting a value again clears the lengths; a new value keeps them.
  basic().addSegmentedBarOverlap(0.05 + 1e-3);
  EXPECT_FALSE(basic().blockingLengths().empty());
  basic().layoutRule(0);
  EXPECT_FALSE(basic().blockingLengths().empty());
  basic().maxSegmentedBarLen(6);
  EXPECT_TRUE(basic().blockingLengths().empty());
  basic().getSegmentBlockingLength(1.0);
  basic().layoutRule(2);
  EXPECT_TRUE(basic().blockingLengths().empty());
}

TEST_F(SegmentationTest, DiameterAndDistanceFollowThePreferredDiameters)
{
  carpettest::Bridge bridge;
  const std::vector<double> diameters{8, 10, 12, 14, 16};
  const struct {
    std::vector<std::pair<double, double>> candidates;
    double lower, upper;
    double diameter, distance;
  } cases[] = {
      {{{10, 0.15}, {12, 0.15}, {14, 0.2}}, 8, 12, 12, 0.15},
      {{{10, 0.15}, {12, 0.15}, {14, 0.2}}, 8, 16, 10, 0.15},
      {{{14, 0.2}, {8, 0.12}, {10, 0.14}}, 9, 16, 8, 0.12},
      // A distance above the maximum (0.25) is no candidate.
      {{{8, 0.3}, {10, 0.2}}, 8, 16, 10, 0.2},
      // All below the lower preferred diameter and the last one closer than
      // 3 x the minimal distance: the smallest one skipped for its distance,
      // at the maximal distance, or the last one when none was skipped.
      {{{8, 0.12}, {10, 0.12}, {12, 0.3}}, 14, 16, 12, 0.25},
      {{{8, 0.12}, {10, 0.12}}, 14, 16, 10, 0.12},
      // No candidate: the smallest basic diameter at the maximal distance.
      {{}, 8, 16, 8, 0.25},
  };
  for (const auto& c : cases) {
    bridge.spacings = c.candidates;
    properties().setPreferredDiameters(c.lower, c.upper);
    double d = -1, s = -1;
    KRV_COMBRIX_BasicReinforcement::chooseDiameterDistance(diameters, 5.0, d, s, false);
    EXPECT_EQ(d, c.diameter);
    EXPECT_EQ(s, c.distance);
  }
  bridge.spacings = {{10, 0.15}};
  basic().setErfAs(5.0);
  EXPECT_EQ(basic().barDiameter(), 10);
  EXPECT_EQ(basic().barDistance(), 0.15);
  EXPECT_EQ(basic().vorhAs(), 7.0);
}

}  // namespace
