// The finite-element export of a carpet's bars: the basic laying as one
// boundary or in groups along the slots, the additional layings' areas in
// their passes, and the single bars left over.
#include "BarTestSupport.h"

namespace {

using bartest::Writer;

// Lays bars in the slots of a carpet, runs one of its exports into a Writer and compares the
// recorded items by kind, order and numbers. The passes share sets of pointers to realised bars
// that run in opposite directions: the additional layings take their bars out of a set that starts
// full, while the basic laying enters its bars in one that starts empty. Each test therefore
// checks the set after the export as well as the items.
class BarExportTest : public BarTest {
protected:
  bartest::BarBridge bridge;
};

TEST_F(BarExportTest, RemainingBarsOfOneDiameterGoOutAsOneAreaEach)
{
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  carpet->appendAdditionalReinforcement(laying);
  laying->setParameters(10, 0.1);
  const double diameters[] = {10, 10, 12, 12, 16};
  std::set<const KRV_COMBRIX_SteelbarRealisation*> remaining;
  for (std::uint32_t i = 0; i < 5; ++i) {
    const unsigned long d = bar(piece(0, 2, diameters[i], laying, 0.15 * i), i);
    realisation().bar(d).setDiameter(diameters[i]);
  }
  // The set holds the addresses of the bars, so it is filled only when all five are in place with
  // their diameters.
  realisation().getBarsSet(remaining);
  Writer writer;
  laying->exportFEAMultiDiameter(writer, remaining);
  ASSERT_EQ(writer.items.size(), 2u);
  EXPECT_EQ(writer.items[0].kind, "area");
  EXPECT_EQ(writer.items[0].diameter, 10);
  EXPECT_EQ(writer.items[1].diameter, 12);
  // The two bars of a diameter lie 0.15 apart, yet the area's distance is 0.3, and it is not the
  // 0.1 set on the laying either.
  EXPECT_DOUBLE_EQ(writer.items[0].distance, 0.3);
  // The 16 mm bar has no partner of its diameter, makes no area and stays for a later pass. The
  // assertion also guards the dereference of begin() below.
  ASSERT_EQ(remaining.size(), 1u);
  EXPECT_EQ((*remaining.begin())->storedDiameter(), 16);
}

TEST_F(BarExportTest, ALayingOfItsOwnBarsIsOneAreaAndNoLaterPassSeesIt)
{
  KRV_COMBRIX_Area::ReinforcementArea area;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(3, 0), AcGePoint2d(3, 1), AcGePoint2d(0, 1)})
    area.polygon.push_back({p, 0.0, 0.0});
  carpet->getArea().setReinforcementAreas({area});
  auto* own = new KRV_COMBRIX_AdditionalReinforcement(0);
  own->setParameters(12, 0.15);
  carpet->appendAdditionalReinforcement(own);
  // A laying without bars must add no item, so the writer still holds a single area at the end.
  auto* empty = new KRV_COMBRIX_AdditionalReinforcement(0);
  carpet->appendAdditionalReinforcement(empty);
  for (std::uint32_t i = 0; i < 3; ++i) bar(piece(0, 2, 12, own, 0.15 * i), i);
  std::set<const KRV_COMBRIX_SteelbarRealisation*> remaining;
  realisation().getBarsSet(remaining);
  Writer writer;
  carpet->exportFEAAdditionalAreas(writer, remaining);
  ASSERT_EQ(writer.items.size(), 1u);
  EXPECT_EQ(writer.items[0].kind, "area");
  EXPECT_EQ(writer.items[0].points, 4u);
  EXPECT_EQ(writer.items[0].diameter, 12);
  EXPECT_TRUE(remaining.empty());
}

TEST_F(BarExportTest, TheCarpetExportsHolesBasicAreaAndSingleBarsInOrder)
{
  KRV_COMBRIX_Area::Polygon hole;
  for (const AcGePoint2d& p : {AcGePoint2d(1, 1), AcGePoint2d(2, 1), AcGePoint2d(2, 2)}) hole.push_back({p, 0.0, 0.0});
  carpet->getArea().setHoles({hole});
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.setErfAs(5.0);
  bar(piece(0, 4, basic.barDiameter(), &basic), 0);
  // A manual bar owned by layings of (10, 0.15) and (12, 0.20): the strip
  // is as wide as the larger diameter's distance.
  auto* wide = new KRV_COMBRIX_AdditionalReinforcement(1);
  wide->setParameters(12, 0.2);
  carpet->appendAdditionalReinforcement(wide);
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  laying->setParameters(10, 0.15);
  carpet->appendAdditionalReinforcement(laying);
  const unsigned long d = bar(piece(0, 2, 12, laying, 0.3), 2);
  bool shown = true;
  realisation().bar(d).addBar(bartest::Holder(piece(0, 2, 1, wide, 0.3)), shown);
  // Set after the second piece, which comes with diameter 1, has joined, so that the export meets
  // a 12 mm bar.
  realisation().bar(d).setDiameter(12);
  // A bar of no laying: its diameter is its width.
  bar(piece(0, 1, 8, nullptr, 0.6), 4);
  // Forgets what was asked while the bars were built, so that the 12.0 looked for below can only
  // come from the export.
  bridge.lengthDiameters.clear();
  Writer writer;
  carpet->exportFEA(writer);
  ASSERT_EQ(writer.items.size(), 4u);
  EXPECT_EQ(writer.items[0].kind, "hole");
  EXPECT_EQ(writer.items[1].kind, "boundary");
  EXPECT_EQ(writer.items[1].points, 4u);
  EXPECT_EQ(writer.items[2].kind, "bar");
  EXPECT_EQ(writer.items[3].kind, "bar");
  // The widths are compared as a set because the order of the two single bars is left open: 0.2
  // from the wider laying, and 8 mm as 0.008.
  std::set<double> widths{writer.items[2].distance, writer.items[3].distance};
  EXPECT_EQ(widths, (std::set<double>{0.2, 0.008}));
  // The single bars ask the anchorage in millimetres and divide it.
  EXPECT_EQ(writer.items[2].anchorage, 0.4 / 1000);
  EXPECT_TRUE(std::find(bridge.lengthDiameters.begin(), bridge.lengthDiameters.end(), 12.0) !=
              bridge.lengthDiameters.end());
}

TEST_F(BarExportTest, BasicBarsGoOutInGroupsAlongTheSlotsWhenOneWasChanged)
{
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.setErfAs(5.0);
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  carpet->appendAdditionalReinforcement(laying);
  // Slots: b1 b2 / b3 b4 / changed and b5 / b6.
  unsigned long b[6];
  b[0] = bar(piece(0, 1, 10, &basic, 0), 0);
  b[1] = bar(piece(2, 3, 10, &basic, 0), 0);
  b[2] = bar(piece(0, 1, 10, &basic, 0.15), 1);
  b[3] = bar(piece(2, 3, 10, &basic, 0.15), 1);
  const unsigned long changed = bar(piece(0, 1, 10, &basic, 0.3), 2);
  bool shown = true;
  // With a piece of another laying the bar no longer belongs to the basic laying alone, which
  // rules out the single boundary for all basic bars.
  realisation().bar(changed).addBar(bartest::Holder(piece(0, 1, 10, laying, 0.3)), shown);
  b[4] = bar(piece(2, 3, 10, &basic, 0.3), 2);
  b[5] = bar(piece(0, 1, 10, &basic, 0.45), 3);
  std::set<const KRV_COMBRIX_SteelbarRealisation*> exported;
  Writer writer;
  basic.exportFEA(writer, exported);
  ASSERT_EQ(writer.items.size(), 3u);
  EXPECT_EQ(writer.items[0].kind, "boundary");
  EXPECT_EQ(writer.items[1].kind, "boundary");
  EXPECT_EQ(writer.items[2].kind, "bar");
  // These are b[0] to b[3] and b[5], counted from zero where the sketch above counts from b1. Both
  // bars of slot 2 are left out, b[4] too, although its only piece is a basic one.
  EXPECT_EQ(exported.size(), 5u);
  EXPECT_FALSE(exported.count(&realisation().bars()[b[4]]));
  EXPECT_FALSE(exported.count(&realisation().bars()[changed]));
}

}  // namespace
