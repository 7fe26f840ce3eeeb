// The finite-element receivers: the exchange file's header and records,
// the regions drawn as polylines and the reinforcement found at a point.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_FEA_ExportInterface.h"

#include "db/dbpline.h"

#include <map>
#include <cstdio>
#include <string>

namespace {

std::vector<AcGePoint2d> square(double x0, double y0, double size)
{
  return {AcGePoint2d(x0, y0), AcGePoint2d(x0 + size, y0), AcGePoint2d(x0 + size, y0 + size),
          AcGePoint2d(x0, y0 + size)};
}

// The lines the writer put into a temporary file.
std::vector<std::string> linesOf(std::FILE* file)
{
  std::rewind(file);
  std::vector<std::string> lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof(buffer), file)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

TEST_F(CarpetTest, TheExchangeFileHoldsTheHeaderAndOneRecordPerRegion)
{
  std::FILE* file = std::tmpfile();
  ASSERT_TRUE(file);
  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(10, 0, 0));
  {
    KRV_COMBRIX_FEA_StruSoft_Export out(file, L"B500A", L"C30/37", true, AcGeVector2d(1, 0), shift);
    out.writeHeader();
    out.addArea(12.0, 0.15, 0.5, square(0, 0, 1), {0, 0, 0, 0});
    out.addHole(square(0.2, 0.2, 0.1), {0, 0, 0, 0.5});
    out.addSingleBar(10.0, 0.2, 0.4, AcGePoint2d(0, 0), AcGePoint2d(2, 0), AcGeVector2d(0, 1));
  }
  const std::vector<std::string> lines = linesOf(file);
  std::fclose(file);
  const std::vector<std::string> expected = {
      "Korvalis Reinforcement - Exchange - File", "2", "-1", "B500A", "C30/37", "Upper",
      "1.000000,0.000000,0.000000", "-1",
      "AREA", "12.00,0.150", "0.500000", "4",
      "10.000000,0.000000,0.000000,0.000000", "11.000000,0.000000,0.000000,0.000000",
      "11.000000,1.000000,0.000000,0.000000", "10.000000,1.000000,0.000000,0.000000", "-1",
      "HOLE", "4",
      "10.200000,0.200000,0.000000,0.000000", "10.300000,0.200000,0.000000,0.000000",
      "10.300000,0.300000,0.000000,0.000000", "10.200000,0.300000,0.000000,0.500000", "-1",
      "BAR", "10.00,0.200", "0.400000", "4",
      "10.000000,0.100000,0.000000,0.000", "10.000000,-0.100000,0.000000,0.000",
      "12.000000,-0.100000,0.000000,0.000", "12.000000,0.100000,0.000000,0.000", "-1"};
  EXPECT_EQ(lines, expected);
}

TEST_F(CarpetTest, TheDrawingReceiverAddsOneColouredClosedPolylinePerRegion)
{
  KRV_COMBRIX_FEA_Drawing_Export out(L"0", L"B500A", L"C30/37", false, AcGeVector2d(1, 0), AcGeMatrix3d());
  out.writeHeader();
  out.addBoundary(10, 0.2, 0.4, square(0, 0, 2), {0, 0, 0, 0});
  out.addArea(10, 0.2, 0.4, square(0, 0, 1), {0, 0.5, 0, 0});
  out.addHole(square(1, 1, 0.5), {0, 0, 0, 0});
  out.addSingleBar(10, 0.2, 0.4, AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGeVector2d(0, 1));

  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  std::vector<int> colours;
  const double scale = KRV_COMBRIX_Properties::instance().scale();
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
    auto* outline = AcDbPolyline::cast(entity);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isClosed());
    colours.push_back(outline->colorIndex());
    if (colours.size() == 2) {
      double bulge = 0;
      outline->getBulgeAt(1, bulge);
      EXPECT_EQ(bulge, 0.5);
      AcGePoint2d p;
      outline->getPointAt(2, p);
      EXPECT_TRUE(p.isEqualTo(AcGePoint2d(scale, scale)));
    }
    if (colours.size() == 4) {  // the bar's corners c1, c4, c3, c2
      AcGePoint2d p;
      outline->getPointAt(1, p);
      EXPECT_TRUE(p.isEqualTo(AcGePoint2d(scale, 0.1 * scale)));
    }
    entity->close();
  }
  delete it;
  space->close();
  EXPECT_EQ(colours, (std::vector<int>{2, 3, 1, 4}));
}

TEST_F(CarpetTest, TheReinforcementAtAPointComesFromTheRegionsHoldingIt)
{
  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(0, 0, 5));
  KRV_COMBRIX_FEA_ZTB_Export regions(L"B500A", L"C30/37", false, AcGeVector2d(0, 2), shift);
  regions.addBoundary(10, 0.15, 0.4, square(0, 0, 4), {0, 0, 0, 0});
  regions.addArea(12, 0.1, 0.4, square(0, 0, 1), {0, 0, 0, 0});
  regions.addArea(8, 0.2, 0.4, square(1, 0, 1), {-0.5, -0.5, -0.5, -0.5});  // negative bulges: straight
  regions.addHole(square(3, 3, 0.5), {0, 0, 0, 0});
  regions.addSingleBar(14, 0.2, 0.4, AcGePoint2d(0, 2.5), AcGePoint2d(4, 2.5), AcGeVector2d(0, 1));
  regions.addArea(16, 0.3, 0.4, {AcGePoint2d(2, 0), AcGePoint2d(3, 0)}, {1.0, 0.0});  // a half disc below y = 0

  auto at = [&regions](double x, double y) {
    std::vector<double> areas, diameters;
    std::vector<AcGeVector3d> directions;
    regions.getAsAtPt(AcGePoint3d(x, y, 5), areas, diameters, directions);
    EXPECT_EQ(areas.size(), diameters.size());
    EXPECT_EQ(directions.size(), diameters.size());
    const std::map<double, double> spacings{{10, 0.15}, {12, 0.1}, {8, 0.2}, {14, 0.2}, {16, 0.3}};
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_DOUBLE_EQ(areas[i], KRV_COMBRIX_Carpet::getAs(diameters[i], spacings.at(diameters[i])));
      EXPECT_TRUE(directions[i].isEqualTo(AcGeVector3d(0, 1, 0)));
    }
    return diameters;
  };
  EXPECT_EQ(at(0.5, 0.5), (std::vector<double>{10, 12}));
  EXPECT_EQ(at(1.0, 0.5), (std::vector<double>{10, 12, 8}));  // on the common edge: both areas
  EXPECT_EQ(at(1.5, 0.5), (std::vector<double>{10, 8}));
  EXPECT_TRUE(at(3.2, 3.2).empty());                          // in the hole
  EXPECT_EQ(at(2.0, 2.55), (std::vector<double>{10, 14}));
  EXPECT_EQ(at(2.5, -0.3), (std::vector<double>{16}));          // inside the arc, outside the boundary
  EXPECT_TRUE(at(5, 5).empty());
}
