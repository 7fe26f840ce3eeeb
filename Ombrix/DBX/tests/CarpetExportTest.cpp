// The carpet's finite-element export: the regions kept in memory for point
// queries, the areas made from groups of bars and the order of the export.
#include "BarTestSupport.h"

#include "KRV_COMBRIX_FEA_ExportInterface.h"

#include <memory>

namespace {

class CarpetExportTest : public BarTest {
protected:
  bartest::BarBridge bridge;

  // What the memory receiver answers at a point of the carpet plane (the
  // test carpets use the identity as coordinate system).
  static std::vector<double> diametersAt(const KRV_COMBRIX_FEA_ZTB_Export& regions, double x, double y)
  {
    std::vector<double> areas, diameters;
    std::vector<AcGeVector3d> directions;
    regions.getAsAtPt(AcGePoint3d(x, y, 0), areas, diameters, directions);
    return diameters;
  }
};

TEST_F(CarpetExportTest, TheMemoryReceiverHoldsTheBasicLayingOutsideTheHoles)
{
  KRV_COMBRIX_Area::Polygon hole;
  for (const AcGePoint2d& p : {AcGePoint2d(1, 1), AcGePoint2d(2, 1), AcGePoint2d(2, 2), AcGePoint2d(1, 2)})
    hole.push_back({p, 0.0, 0.0});
  carpet->getArea().setHoles({hole});
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.setErfAs(5.0);
  for (std::uint32_t i = 0; i < 3; ++i) bar(piece(0, 4, basic.barDiameter(), &basic, 0.15 * i), i);

  std::unique_ptr<KRV_COMBRIX_FEA_ZTB_Export> regions(carpet->exportZTB());
  ASSERT_TRUE(regions);
  EXPECT_EQ(diametersAt(*regions, 3, 3), std::vector<double>{basic.barDiameter()});
  EXPECT_TRUE(diametersAt(*regions, 1.5, 1.5).empty());
  EXPECT_TRUE(diametersAt(*regions, 5, 3).empty());
}

}  // namespace
