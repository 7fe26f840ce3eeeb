// The carpet's finite-element export: regions made from groups of bars,
// the edge bars and the extension of a laying's area, the column groups of
// broken layings, the additional layings' passes and the whole export into
// the exchange file and the memory receiver.
#include "BarTestSupport.h"

#include "KRV_COMBRIX_FEA_ExportInterface.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstring>
#include <memory>
#include <string>

// Reaches the carpet's private export geometry.
struct CarpetExportTestAccess {
  using Segments = std::vector<std::pair<AcGePoint2d, AcGePoint2d>>;
  static Segments edgeBars(const KRV_COMBRIX_Carpet& carpet, const std::vector<AcGePoint2d>& area,
                           const AcGeVector2d& barDirection, const Segments& segments)
  {
    Segments edges{{AcGePoint2d(9, 9), AcGePoint2d(9, 9)}};  // cleared first
    carpet.exportFEATurnAreaIntoBars(area, barDirection, segments, edges);
    return edges;
  }
  static void extend(const KRV_COMBRIX_Carpet& carpet, std::vector<AcGePoint2d>& points, std::vector<double>& bulges,
                     double extension, const AcGeVector2d& barDirection)
  {
    carpet.exportFEAExtendAreas(points, bulges, extension, barDirection);
  }
};

namespace {

using Points = std::vector<AcGePoint2d>;

Points rectangle(double x0, double y0, double x1, double y1)
{
  return {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)};
}

bool samePoints(const Points& a, const Points& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i])) return false;
  return true;
}

std::string text(const Points& points)
{
  std::string s;
  for (const AcGePoint2d& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  return s;
}

// Keeps every region with its outline.
class Recorder : public KRV_COMBRIX_FEA_Output {
public:
  Recorder() : KRV_COMBRIX_FEA_Output(L"B500B", L"C30/37", false, AcGeVector2d(1, 0), AcGeMatrix3d()) {}
  struct Region {
    std::string kind;
    double diameter, spacing, anchorage;
    Points points;
  };
  void addHole(const Points& points, const std::vector<double>&) override
  {
    regions.push_back({"hole", 0, 0, 0, points});
  }
  void addBoundary(double d, double s, double a, const Points& points, const std::vector<double>& bulges) override
  {
    EXPECT_EQ(bulges, std::vector<double>(points.size(), 0.0));
    regions.push_back({"boundary", d, s, a, points});
  }
  void addArea(double d, double s, double a, const Points& points, const std::vector<double>&) override
  {
    regions.push_back({"area", d, s, a, points});
  }
  void addSingleBar(double d, double width, double a, const AcGePoint2d& start, const AcGePoint2d& end,
                    const AcGeVector2d&) override
  {
    regions.push_back({"bar", d, width, a, {start, end}});
  }
  std::vector<Region> regions;
};

class CarpetExportTest : public BarTest {
protected:
  bartest::BarBridge bridge;

  // A realised bar along x from a to b at y = across, put into the row;
  // its index.
  unsigned long rowBar(double a, double b, double across, std::uint32_t row,
                       KRV_COMBRIX_Reinforcement* owner = nullptr, double diameter = 12)
  {
    return bar(piece(a, b, diameter, owner, across), row);
  }
  // The realised bars once all are added.
  KRV_COMBRIX_BarSet barsOf(const std::vector<unsigned long>& indices)
  {
    KRV_COMBRIX_BarSet bars;
    for (unsigned long index : indices) bars.insert(&realisation().getBar(index));
    return bars;
  }

  // The diameters the memory receiver answers at a point (the test carpets
  // use the identity as coordinate system).
  static std::vector<double> diametersAt(const KRV_COMBRIX_FEA_ZTB_Export& regions, double x, double y)
  {
    std::vector<double> areas, diameters;
    std::vector<AcGeVector3d> directions;
    regions.getAsAtPt(AcGePoint3d(x, y, 0), areas, diameters, directions);
    return diameters;
  }

  // A laying of 12/0.15 over one row per flag, 0.15 apart, and one of 10
  // that shares the rows flagged; the bars of the rows.
  std::vector<unsigned long> sharedRows(const std::vector<bool>& shared,
                                        const KRV_COMBRIX_AdditionalReinforcement*& laying)
  {
    auto* own = new KRV_COMBRIX_AdditionalReinforcement(0);
    own->setParameters(12, 0.15);
    carpet->appendAdditionalReinforcement(own);
    auto* other = new KRV_COMBRIX_AdditionalReinforcement(0);
    other->setParameters(10, 0.2);
    carpet->appendAdditionalReinforcement(other);
    laying = own;
    std::vector<unsigned long> rows;
    for (std::uint32_t row = 0; row < shared.size(); ++row) {
      rows.push_back(rowBar(0, 4, 0.15 * row, row, own));
      if (!shared[row]) continue;
      bool shown = true;
      realisation().bar(rows.back()).addBar(bartest::Holder(piece(0, 4, 10, other, 0.15 * row)), shown);
      realisation().bar(rows.back()).setDiameter(12);
    }
    return rows;
  }

  // A new drawing and carpet for the next case of a table.
  void restart()
  {
    carpet.reset();
    TearDown();
    SetUp();
  }

  void setLayingArea(const Points& polygon)
  {
    KRV_COMBRIX_Area::ReinforcementArea area;
    for (const AcGePoint2d& p : polygon) area.polygon.push_back({p, 0.0, 0.0});
    carpet->getArea().setReinforcementAreas({area});
  }
};

// ---- one region from a set of bars

TEST_F(CarpetExportTest, BarsBecomeOnePolygonOfTheirStartsAndTheirEndsBack)
{
  struct Row {
    double from, to, across;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;  // one realised bar each; rows of equal across are pieces of one bar line
    double spacing;
    Points polygon;
  };
  const Case cases[] = {
      {"collinear starts and ends lose their middle points",
       {{0, 4, 0}, {0, 4, 0.15}, {0, 4, 0.3}},
       0.15,
       {{0, 0.3}, {0, 0}, {4, 0}, {4, 0.3}}},
      {"two pieces of one line apart merge to the span of both",
       {{0, 4, 0.15}, {0, 1.5, 0}, {2.5, 3.5, 0}},
       0.15,
       {{0, 0.15}, {0, 0}, {3.5, 0}, {4, 0.15}}},
      {"two overlapping pieces of one line merge to cover both",
       {{0, 4, 0.3}, {0, 2.5, 0.15}, {1.5, 4, 0.15}, {0, 4, 0}},
       0.15,
       {{0, 0.3}, {0, 0}, {4, 0}, {4, 0.3}}},
      {"a short bar's step closer than two spacings is bridged",
       {{0, 4, 0.45}, {0.5, 4, 0.3}, {0, 4, 0.15}, {0, 4, 0}},
       0.2,
       {{0, 0.45}, {0, 0.15}, {0, 0}, {4, 0}, {4, 0.45}}},
      {"a step as wide as two spacings stays",
       {{0, 4, 0.45}, {0.5, 4, 0.3}, {0, 4, 0.15}, {0, 4, 0}},
       0.15,
       {{0, 0.45}, {0.5, 0.3}, {0, 0.15}, {0, 0}, {4, 0}, {4, 0.45}}},
      {"a step of the ends bridged the same way",
       {{0, 4, 0.45}, {0, 3.5, 0.3}, {0, 4, 0.15}, {0, 4, 0}},
       0.2,
       {{0, 0.45}, {0, 0}, {4, 0}, {4, 0.15}, {4, 0.45}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    carpet.reset(carpettest::makeCarpet());
    std::vector<unsigned long> indices;
    for (const Row& r : c.rows)
      indices.push_back(rowBar(r.from, r.to, r.across, static_cast<std::uint32_t>(indices.size())));
    const KRV_COMBRIX_BarSet bars = barsOf(indices);
    Recorder out;
    carpet->exportFEAAreaFromBars(out, bars, 12, c.spacing, KRV_COMBRIX_Carpet::kExportBoundary, {});
    ASSERT_EQ(out.regions.size(), 1u);
    EXPECT_EQ(out.regions[0].kind, "boundary");
    EXPECT_EQ(out.regions[0].diameter, 12);
    EXPECT_EQ(out.regions[0].spacing, c.spacing);
    EXPECT_TRUE(samePoints(out.regions[0].points, c.polygon)) << text(out.regions[0].points);
  }
}

TEST_F(CarpetExportTest, AnAreaGetsEdgeBarsAlongTheEdgesOfItsRectangleThatTheBarsLeaveFree)
{
  const unsigned long first = rowBar(0.5, 3.5, 0.3, 0);
  const KRV_COMBRIX_BarSet bars = barsOf({first, rowBar(0.5, 3.5, 0.6, 1)});
  Recorder out;
  carpet->exportFEAAreaFromBars(out, bars, 12, 0.15, KRV_COMBRIX_Carpet::kExportArea, rectangle(0, 0, 4, 1));
  carpet->exportFEAAreaFromBars(out, bars, 12, 0.15, KRV_COMBRIX_Carpet::kExportBoundary, rectangle(0, 0, 4, 1));
  ASSERT_EQ(out.regions.size(), 2u);
  EXPECT_EQ(out.regions[0].kind, "area");
  EXPECT_TRUE(samePoints(out.regions[0].points, {{0.5, 1}, {0.5, 0}, {3.5, 0}, {3.5, 1}}))
      << text(out.regions[0].points);
  // A boundary takes no edge bars.
  EXPECT_TRUE(samePoints(out.regions[1].points, {{0.5, 0.6}, {0.5, 0.3}, {3.5, 0.3}, {3.5, 0.6}}))
      << text(out.regions[1].points);
  // The anchorage is asked for the diameter in metres.
  EXPECT_EQ(out.regions[0].anchorage, bridge.anchorage);
  EXPECT_EQ(bridge.lengthDiameters.back(), 0.012);
}

TEST_F(CarpetExportTest, FewBarsOrAnUnknownTypeMakeNoPolygon)
{
  Recorder out;
  carpet->exportFEAAreaFromBars(out, {}, 12, 0.15, KRV_COMBRIX_Carpet::kExportArea, rectangle(0, 0, 4, 1));
  EXPECT_TRUE(out.regions.empty());
  const unsigned long one = rowBar(0, 4, 0.3, 0);
  const unsigned long two = rowBar(0, 4, 0.45, 1);
  carpet->exportFEAAreaFromBars(out, barsOf({one}), 12, 0.15, KRV_COMBRIX_Carpet::kExportArea,
                                rectangle(0, 0, 4, 1));
  ASSERT_EQ(out.regions.size(), 1u);
  EXPECT_EQ(out.regions[0].kind, "bar");
  carpet->exportFEAAreaFromBars(out, barsOf({one, two}), 12, 0.15,
                                static_cast<KRV_COMBRIX_Carpet::ExportType>(2), {});
  EXPECT_EQ(out.regions.size(), 1u);
}

TEST_F(CarpetExportTest, EdgeBarsComeOnlyFromAFourCorneredAreaWithTwoEdgesAlongTheBars)
{
  using Access = CarpetExportTestAccess;
  const Access::Segments inside{{AcGePoint2d(0.5, 0.3), AcGePoint2d(3.5, 0.3)},
                                {AcGePoint2d(3, 0.6), AcGePoint2d(1, 0.6)}};
  const AcGeVector2d along(2, 0);  // any length
  // Along both free edges, each over the along range of the nearest bar.
  const Access::Segments both = Access::edgeBars(*carpet, rectangle(0, 0, 4, 1), along, inside);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_TRUE(both[0].first.isEqualTo(AcGePoint2d(0.5, 0)) && both[0].second.isEqualTo(AcGePoint2d(3.5, 0)));
  EXPECT_TRUE(both[1].first.isEqualTo(AcGePoint2d(1, 1)) && both[1].second.isEqualTo(AcGePoint2d(3, 1)));
  // A bar on an edge leaves that edge alone.
  const Access::Segments onEdge{{AcGePoint2d(0, 0), AcGePoint2d(4, 0)}, {AcGePoint2d(0, 0.6), AcGePoint2d(4, 0.6)}};
  const Access::Segments one = Access::edgeBars(*carpet, rectangle(0, 0, 4, 1), along, onEdge);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].first.isEqualTo(AcGePoint2d(0, 1)));
  // Not four corners, or no two edges along the bars: none.
  EXPECT_TRUE(Access::edgeBars(*carpet, {{0, 0}, {4, 0}, {4, 1}}, along, inside).empty());
  EXPECT_TRUE(Access::edgeBars(*carpet, {{0, 0}, {4, 0}, {4, 1}, {0, 1}, {-1, 0.5}}, along, inside).empty());
  EXPECT_TRUE(Access::edgeBars(*carpet, rectangle(0, 0, 4, 1), AcGeVector2d(1, 1), inside).empty());
  EXPECT_TRUE(Access::edgeBars(*carpet, rectangle(0, 0, 4, 1), along, {}).empty());
}

TEST_F(CarpetExportTest, AStraightAreaIsExtendedAlongTheBarsAndOneWithAnArcIsKept)
{
  Points points = rectangle(0, 0, 4, 1);
  std::vector<double> bulges(4, 0.0);
  CarpetExportTestAccess::extend(*carpet, points, bulges, 0.5, AcGeVector2d(1, 0));
  EXPECT_TRUE(samePoints(points, {{-0.5, 0}, {4.5, 0}, {4.5, 1}, {-0.5, 1}})) << text(points);
  EXPECT_EQ(bulges, std::vector<double>(4, 0.0));

  // Across the bars the same rectangle grows at its short ends.
  points = rectangle(0, 0, 4, 1);
  CarpetExportTestAccess::extend(*carpet, points, bulges, 0.5, AcGeVector2d(0, -1));
  EXPECT_TRUE(samePoints(points, {{0, -0.5}, {4, -0.5}, {4, 1.5}, {0, 1.5}})) << text(points);

  // The corners of a slanted end move along the bars too.
  points = {{0, 0}, {4, 0}, {3, 1}, {0, 1}};
  CarpetExportTestAccess::extend(*carpet, points, bulges, 0.5, AcGeVector2d(1, 0));
  EXPECT_TRUE(samePoints(points, {{-0.5, 0}, {4.5, 0}, {3.5, 1}, {-0.5, 1}})) << text(points);

  points = rectangle(0, 0, 4, 1);
  bulges = {0, 0.4, 0, 0};
  CarpetExportTestAccess::extend(*carpet, points, bulges, 0.5, AcGeVector2d(1, 0));
  EXPECT_TRUE(samePoints(points, rectangle(0, 0, 4, 1)));
  EXPECT_EQ(bulges, (std::vector<double>{0, 0.4, 0, 0}));
}

// ---- broken layings

TEST_F(CarpetExportTest, BrokenRowsFormColumnGroupsThatAnUnbrokenRowEnds)
{
  // Rows: a0 a1 x / b0 b1 / c / d0; x is no bar of the laying, c an
  // unbroken one.
  const auto index = [this](double a, double b, double across, std::uint32_t row) {
    return bar(piece(a, b, 12, nullptr, across), row);
  };
  const unsigned long a0 = index(0, 1, 0, 0), a1 = index(2, 3, 0, 0), x = index(3.5, 4, 0, 0);
  const unsigned long b0 = index(0, 1, 0.15, 1), b1 = index(2, 3, 0.15, 1);
  const unsigned long c = index(0, 3, 0.3, 2);
  const unsigned long d0 = index(0, 1, 0.45, 3);
  const std::set<unsigned long> areaBars{a0, a1, b0, b1, c, d0};
  const std::set<unsigned long> brokenBars{a0, a1, b0, b1, d0};
  KRV_COMBRIX_BarSet bars;
  realisation().getBarsSet(bars);
  Recorder out;
  carpet->exportFEABrokenAreaFromBars(out, areaBars, brokenBars, bars, 12, 0.15, KRV_COMBRIX_Carpet::kExportArea);
  ASSERT_EQ(out.regions.size(), 2u);
  EXPECT_EQ(out.regions[0].kind, "area");
  EXPECT_TRUE(samePoints(out.regions[0].points, {{0, 0.15}, {0, 0}, {1, 0}, {1, 0.15}}))
      << text(out.regions[0].points);
  EXPECT_TRUE(samePoints(out.regions[1].points, {{2, 0.15}, {2, 0}, {3, 0}, {3, 0.15}}))
      << text(out.regions[1].points);
  // The lone d0 and the bars of no group stay to be exported.
  const KRV_COMBRIX_BarSet left{&realisation().getBar(x), &realisation().getBar(c), &realisation().getBar(d0)};
  EXPECT_EQ(bars, left);
}

// ---- the additional layings

TEST_F(CarpetExportTest, ALayingWithASharedBarGoesOutInTwoPasses)
{
  // Laying 12/0.15 over rows 0 to 3; row 2 is shared with a laying of 10.
  setLayingArea(rectangle(0, 0, 4, 0.6));
  const KRV_COMBRIX_AdditionalReinforcement* laying = nullptr;
  sharedRows({false, false, true, false}, laying);

  KRV_COMBRIX_BarSet bars;
  realisation().getBarsSet(bars);
  Recorder out;
  carpet->exportFEAAdditionalAreas(out, bars);
  // The leading run of its own bars, then what is left of it as one area
  // of its diameter.
  ASSERT_EQ(out.regions.size(), 2u);
  EXPECT_EQ(out.regions[0].kind, "area");
  EXPECT_EQ(out.regions[0].spacing, 0.15);
  EXPECT_EQ(out.regions[1].kind, "area");
  EXPECT_EQ(out.regions[1].diameter, 12);
  EXPECT_DOUBLE_EQ(out.regions[1].spacing, 0.45);
  EXPECT_TRUE(bars.empty());
}

// Layings of 12/0.15 over rows 0 to 5 whose rows marked shared hold a
// piece of a laying of 10 too; the laying's own rows are its alone.
TEST_F(CarpetExportTest, ABrokenSimpleAreaExportsOnlyItsLeadingRunOfOwnBars)
{
  const struct Case {
    const char* what;
    std::vector<bool> shared;
    std::vector<std::size_t> exported;  // rows whose bars went out
  } cases[] = {
      {"own, own, shared, own, shared, own", {false, false, true, false, true, false}, {0, 1}},
      {"first not own", {true, false, false, false, true, false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    setLayingArea(rectangle(0, 0, 4, 0.9));
    const KRV_COMBRIX_AdditionalReinforcement* laying = nullptr;
    const std::vector<unsigned long> rows = sharedRows(c.shared, laying);
    KRV_COMBRIX_BarSet bars;
    realisation().getBarsSet(bars);
    Recorder out;
    EXPECT_FALSE(laying->exportFEABrokenSimpleArea(out, bars));
    ASSERT_EQ(out.regions.size(), c.exported.empty() ? 0u : 1u);
    if (!c.exported.empty()) {
      EXPECT_EQ(out.regions[0].kind, "area");
      EXPECT_EQ(out.regions[0].diameter, 12);
      EXPECT_EQ(out.regions[0].spacing, 0.15);
    }
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const bool gone = std::find(c.exported.begin(), c.exported.end(), row) != c.exported.end();
      EXPECT_EQ(bars.count(&realisation().getBar(rows[row])), gone ? 0u : 1u) << "row " << row;
    }
  }
}

// Two layings whose bars all hold a piece of each: a representative of a
// diameter above 1 exports the group as one area with its own distance
// (pass 4); one of 1 or of a negative diameter is none, and the first
// laying of the carpet exports the bars by the shared-area pass with its
// distance.
TEST_F(CarpetExportTest, LayingsSharingAllTheirBarsGoOutAsOneAreaOfTheRepresentativeAboveOne)
{
  const struct Case {
    double diameter;
    bool byRepresentative;
  } cases[] = {{12, true}, {1.0, false}, {-12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diameter);
    restart();
    setLayingArea(rectangle(0, 0, 4, 0.6));
    auto* a = new KRV_COMBRIX_AdditionalReinforcement(0);
    a->setParameters(c.diameter, 0.15);
    auto* b = new KRV_COMBRIX_AdditionalReinforcement(0);
    b->setParameters(c.diameter, 0.3);
    // The group's first member is its representative: the carpet lists the
    // other first.
    const KRV_COMBRIX_AdditionalReinforcement* representative = std::min(a, b, std::less<>());
    KRV_COMBRIX_AdditionalReinforcement* first = representative == a ? b : a;
    carpet->appendAdditionalReinforcement(first);
    carpet->appendAdditionalReinforcement(first == a ? b : a);
    for (std::uint32_t row = 0; row < 4; ++row) {
      const unsigned long d = rowBar(0, 4, 0.15 * row, row, a, c.diameter);
      bool shown = true;
      realisation().bar(d).addBar(bartest::Holder(piece(0, 4, c.diameter, b, 0.15 * row)), shown);
      realisation().bar(d).setDiameter(c.diameter);
    }
    std::set<const KRV_COMBRIX_AdditionalReinforcement*> group;
    a->getAreasWithSharedBars(group);
    EXPECT_EQ(group.size(), 2u);

    KRV_COMBRIX_BarSet bars;
    realisation().getBarsSet(bars);
    Recorder out;
    carpet->exportFEAAdditionalAreas(out, bars);
    ASSERT_EQ(out.regions.size(), 1u);
    EXPECT_EQ(out.regions[0].kind, "area");
    EXPECT_EQ(out.regions[0].diameter, c.diameter);
    EXPECT_EQ(out.regions[0].spacing, (c.byRepresentative ? representative : first)->barDistance());
    EXPECT_TRUE(bars.empty());
  }
}

// The broken-area pass takes the laying's own remaining bars in the
// columns of its rows, each column ended by a row of a bar it shares.
TEST_F(CarpetExportTest, TheBrokenAreaPassExportsColumnsOfOwnBarsThatASharedRowEnds)
{
  const struct Case {
    const char* what;
    std::vector<bool> shared;
    std::size_t areas;
    std::vector<std::size_t> left;  // rows whose bars remain
  } cases[] = {
      {"own, own, shared, own", {false, false, true, false}, 1, {2, 3}},
      {"own, shared, own", {false, true, false}, 0, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    const KRV_COMBRIX_AdditionalReinforcement* laying = nullptr;
    const std::vector<unsigned long> rows = sharedRows(c.shared, laying);
    KRV_COMBRIX_BarSet bars;
    realisation().getBarsSet(bars);
    Recorder out;
    laying->exportFEABreakArea(out, bars);
    ASSERT_EQ(out.regions.size(), c.areas);
    for (const Recorder::Region& region : out.regions) {
      EXPECT_EQ(region.kind, "area");
      EXPECT_EQ(region.diameter, 12);
      EXPECT_EQ(region.spacing, 0.15);
    }
    ASSERT_EQ(bars.size(), c.left.size());
    for (std::size_t row : c.left) EXPECT_EQ(bars.count(&realisation().getBar(rows[row])), 1u) << "row " << row;
  }
}

// ---- the whole export

TEST_F(CarpetExportTest, TheExchangeFileHoldsHolesBoundaryAreasAndTheBarsLeftInOrder)
{
  KRV_COMBRIX_Area::Polygon hole;
  for (const AcGePoint2d& p : rectangle(3, 5, 3.5, 5.5)) hole.push_back({p, 0.0, 0.0});
  carpet->getArea().setHoles({hole});
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.setErfAs(5.0);
  for (std::uint32_t i = 0; i < 3; ++i) rowBar(0, 4, 0.15 * i, i, &basic, basic.barDiameter());
  setLayingArea(rectangle(0, 1, 4, 2));
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  laying->setParameters(12, 0.15);
  carpet->appendAdditionalReinforcement(laying);
  for (std::uint32_t i = 0; i < 3; ++i) rowBar(0.5, 3.5, 1.3 + 0.15 * i, 3 + i, laying);
  rowBar(1, 2, 3, 6, nullptr, 8);  // of no laying

  std::FILE* file = std::tmpfile();
  ASSERT_TRUE(file);
  {
    KRV_COMBRIX_FEA_StruSoft_Export out(file, carpet->steelMaterial(), carpet->getArea().concreteMaterial(),
                                        !carpet->onLowerLayer(), carpet->getDefinition().definitionDirection(),
                                        carpet->getCoordSystem());
    out.writeHeader();
    carpet->exportFEA(out);
  }
  std::rewind(file);
  std::vector<std::string> lines;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), file)) lines.emplace_back(buffer, std::strcspn(buffer, "\n"));
  std::fclose(file);

  std::vector<std::string> kinds;
  for (std::size_t i = 8; i < lines.size(); ++i) {
    kinds.push_back(lines[i]);
    const std::size_t records = lines[i] == "HOLE" ? 1 : 3;  // lines before the count
    ASSERT_LT(i + records, lines.size());
    const std::size_t count = std::stoul(lines[i + records]);
    if (lines[i] == "AREA") {
      EXPECT_EQ(lines[i + 1], "12.00,0.150");
    }
    if (lines[i] == "BAR") {
      EXPECT_EQ(lines[i + 1], "8.00,0.008");
      ASSERT_EQ(count, 4u);
      for (std::size_t k = 1; k <= 4; ++k) {
        const std::string& point = lines[i + records + k];
        EXPECT_EQ(point.substr(point.size() - 6), ",0.000");
      }
    }
    i += records + count + 1;
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i], "-1");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"HOLE", "BOUNDARY", "AREA", "BAR"}));
}

TEST_F(CarpetExportTest, TheMemoryReceiverAnswersWhatHoldsAtAPointAndNothingInAHole)
{
  KRV_COMBRIX_Area::Polygon hole;
  for (const AcGePoint2d& p : rectangle(1, 1, 2, 2)) hole.push_back({p, 0.0, 0.0});
  carpet->getArea().setHoles({hole});
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.setErfAs(5.0);
  for (std::uint32_t i = 0; i < 3; ++i) rowBar(0, 4, 0.15 * i, i, &basic, basic.barDiameter());
  setLayingArea(rectangle(0, 3, 4, 4));
  auto* laying = new KRV_COMBRIX_AdditionalReinforcement(0);
  laying->setParameters(12, 0.15);
  carpet->appendAdditionalReinforcement(laying);
  for (std::uint32_t i = 0; i < 3; ++i) rowBar(0.5, 3.5, 3.3 + 0.15 * i, 3 + i, laying);

  // The carpet plane lies 10 along x and 5 up in the world.
  AcGeMatrix3d placed;
  placed.setToTranslation(AcGeVector3d(10, 0, 5));
  carpet->setCoordSystem(placed);

  std::unique_ptr<KRV_COMBRIX_FEA_ZTB_Export> regions(carpet->exportZTB());
  ASSERT_TRUE(regions);
  const auto at = [&regions](double x, double y) {
    std::vector<double> areas, diameters;
    std::vector<AcGeVector3d> directions;
    regions->getAsAtPt(AcGePoint3d(10 + x, y, 5), areas, diameters, directions);
    for (const AcGeVector3d& direction : directions) EXPECT_TRUE(direction.isEqualTo(AcGeVector3d(1, 0, 0)));
    return diameters;
  };
  const double d = basic.barDiameter();
  EXPECT_EQ(at(3, 2.5), std::vector<double>{d});
  EXPECT_EQ(at(2, 3.5), (std::vector<double>{d, 12}));
  EXPECT_TRUE(at(1.5, 1.5).empty());  // in the hole
  EXPECT_TRUE(at(5, 3).empty());
}

TEST_F(CarpetExportTest, ACarpetWithoutBarsExportsItsHolesAndTheBasicLayingAsItsBoundary)
{
  KRV_COMBRIX_Area::Polygon hole;
  for (const AcGePoint2d& p : rectangle(1, 1, 2, 2)) hole.push_back({p, 0.0, 0.0});
  carpet->getArea().setHoles({hole});
  KRV_COMBRIX_BasicReinforcement& basic = carpet->getBasicReinforcement();
  basic.setErfAs(5.0);
  Recorder out;
  carpet->exportFEA(out);
  ASSERT_EQ(out.regions.size(), 2u);
  EXPECT_EQ(out.regions[0].kind, "hole");
  EXPECT_EQ(out.regions[1].kind, "boundary");
  EXPECT_EQ(out.regions[1].diameter, basic.barDiameter());
  std::unique_ptr<KRV_COMBRIX_FEA_ZTB_Export> regions(carpet->exportZTB());
  EXPECT_EQ(diametersAt(*regions, 3, 3), std::vector<double>{basic.barDiameter()});
  EXPECT_TRUE(diametersAt(*regions, 1.5, 1.5).empty());
}

}  // namespace
