// The spring symbols drawn into a recording sink: coils, spirals, rings,
// chains, link lines, per-axis springs, line ends and bedding, their extent
// mode and the quiet flag.
#include "krvg_feder.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

tagFeder twoPoint(int type, KRV_Point3d q, float length)
{
  tagFeder r;
  r.type = type;
  r.endPoint = q;
  r.length = length;
  return r;
}

float distance(const KRV_Point3d& a, const KRV_Point3d& b)
{
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Every coordinate of every point, in order.
std::vector<float> coordinates(const std::vector<std::vector<KRV_Point3d>>& drawn)
{
  std::vector<float> out;
  for (const auto& points : drawn)
    for (const KRV_Point3d& p : points) out.insert(out.end(), {p.x, p.y, p.z});
  return out;
}

}  // namespace

// The coil between two points: one polyline of 8n + 3 points from P to Q.
TEST(FederDraw, CoilBetweenTwoPointsTakesItsWindingsFromTheLength)
{
  struct Case {
    float distance;
    float length;
    std::size_t points;
  };
  const Case cases[] = {
      {4, 3, 35},   // four windings, beyond the stack block
      {3, 3, 27},   // three
      {5, 0, 51},   // no length: six windings
      {0.5f, 3, 11} // shorter than a third of the length: one
  };
  for (const Case& c : cases) {
    tagFeder r = twoPoint(tagFeder::T_SPRING_2PT, KRV_Point3d{c.distance, 0, 0}, c.length);
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
    // No colour of its own: the caller's applies.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "Polyline " + std::to_string(c.points)}));
    const std::vector<KRV_Point3d>& p = sink.polylines.at(0);
    EXPECT_TRUE(near(p.front(), 0, 0, 0));
    EXPECT_TRUE(near(p.back(), c.distance, 0, 0));
    // Each winding advances by the step; its radius is L/6, or half the step.
    const int n = static_cast<int>((c.points - 3) / 8);
    const float step = c.distance / n;
    EXPECT_NEAR(p[9].x - p[1].x, step, 1e-5f);
    EXPECT_NEAR(std::hypot(p[1].y, p[1].z), c.length != 0 ? c.length / 6 : step / 2, 1e-5f);
  }

  // A coil diameter sets the radius.
  tagFeder wide = twoPoint(tagFeder::T_SPRING_2PT, KRV_Point3d{0, 0, 3}, 3);
  wide.coilDiameter = 2;
  RecordingSink sink;
  krvg_drawFeder(&wide, &sink);
  EXPECT_NEAR(std::hypot(sink.polylines.at(0)[1].x, sink.polylines[0][1].y), 1.0f, 1e-5f);
}

TEST(FederDraw, ACoilOfTooManyWindingsDrawsNothing)
{
  // A tiny length against a long line would ask for billions of windings.
  tagFeder r = twoPoint(tagFeder::T_SPRING_2PT, KRV_Point3d{1000, 0, 0}, 1e-6f);
  RecordingSink sink;
  EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
  EXPECT_EQ(sink.primitives(), 0u);

  r.flags = tagFeder::F_OFFSET;
  r.offsetDirection = KRV_Point3d{0, 1, 0};
  r.offsetLength = 100;
  RecordingSink offset;
  krvg_drawFeder(&r, &offset);
  EXPECT_EQ(offset.calls, (std::vector<std::string>{"lineType 1", "Polyline 2", "Polyline 2"}));
}

TEST(FederDraw, SpringAtAPointAndItsExtent)
{
  tagFeder r;
  r.position = KRV_Point3d{1, 2, 3};
  r.direction = KRV_Point3d{0, 0, 5};
  r.length = 6;
  r.colour = 4;
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 4", "Polyline 27"}));
  EXPECT_TRUE(near(sink.polylines[0].back(), 1, 2, 9));  // three windings of L/3

  r.options = tagFeder::O_EXTENT;
  RecordingSink extent;
  krvg_drawFeder(&r, &extent);
  EXPECT_EQ(extent.primitives(), 0u);
  EXPECT_TRUE(near(r.extentMin, 0, 1, 3));  // radius L/6 = 1 about the axis
  EXPECT_TRUE(near(r.extentMax, 2, 3, 9.25f));  // the closing point p1 + 3w lies an eighth beyond
}

TEST(FederDraw, RotationalSpringsAreSpirals)
{
  // At a point: radius L/2 in the plane perpendicular to D, ending at P.
  tagFeder r;
  r.type = tagFeder::T_ROT_SPRING;
  r.position = KRV_Point3d{1, 1, 1};
  r.direction = KRV_Point3d{0, 0, 2};
  r.length = 4;
  RecordingSink sink;
  EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 2", "Polyline 20"}));
  const std::vector<KRV_Point3d>& p = sink.polylines[0];
  EXPECT_NEAR(distance(p[0], r.position), 2.0f, 1e-5f);
  for (const KRV_Point3d& q : p) {
    EXPECT_FLOAT_EQ(q.z, 1.0f);
    EXPECT_LE(distance(q, r.position), 2.0f + 1e-5f);
  }
  EXPECT_TRUE(near(p.back(), 1, 1, 1));

  // Between two points: from Q winding into P.
  tagFeder two = twoPoint(tagFeder::T_ROT_SPRING_2PT, KRV_Point3d{0, 0, 0}, 2);
  two.position = KRV_Point3d{4, 0, 0};
  two.direction = KRV_Point3d{0, 0, 1};
  RecordingSink between;
  krvg_drawFeder(&two, &between);
  EXPECT_TRUE(near(between.polylines.at(0).front(), 0, 0, 0));
  EXPECT_TRUE(near(between.polylines[0].back(), 4, 0, 0));
  EXPECT_TRUE(near(between.polylines[0][3], 4, 0.875f, 0));  // u = unit(D x (P - Q)) L/2
}

TEST(FederDraw, ConstraintRingsAroundTheAxes)
{
  tagFeder r;
  r.type = tagFeder::T_CONSTRAINT;
  r.length = 2;
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  ASSERT_EQ(sink.polylines.size(), 3u);
  // Ring k lies perpendicular to axis k, radius L/2.
  const float along[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int k = 0; k < 3; ++k)
    for (const KRV_Point3d& p : sink.polylines[k]) {
      EXPECT_NEAR(p.x * along[k][0] + p.y * along[k][1] + p.z * along[k][2], 0.0f, 1e-6f);
      EXPECT_LE(distance(p, KRV_Point3d{}), 1.0f + 1e-5f);
    }
  EXPECT_TRUE(near(sink.polylines[0].front(), sink.polylines[0].back().x, sink.polylines[0].back().y,
                   sink.polylines[0].back().z));

  // Local axes: the first ring turns with them.
  r.options = tagFeder::O_LOCAL_AXES;
  r.localAxes[0] = KRV_Point3d{0, 0, 1};
  r.localAxes[1] = KRV_Point3d{0, 1, 0};
  r.localAxes[2] = KRV_Point3d{1, 0, 0};
  RecordingSink local;
  krvg_drawFeder(&r, &local);
  for (const KRV_Point3d& p : local.polylines.at(0)) EXPECT_NEAR(p.z, 0.0f, 1e-6f);
}

TEST(FederDraw, CouplingChainOfRings)
{
  struct Case {
    float lengths;  // |Q - P| in symbol lengths
    int rings;
    int lines;
  };
  for (const Case& c : {Case{50, 30, 1}, Case{20, 20, 0}, Case{40, 40, 0}, Case{0.5f, 1, 0}}) {
    tagFeder r = twoPoint(tagFeder::T_COUPLING, KRV_Point3d{c.lengths * 2, 0, 0}, 2);
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
    EXPECT_EQ(sink.count("Polyline 9"), c.rings) << c.lengths;
    EXPECT_EQ(sink.count("Polyline 2"), c.lines) << c.lengths;
  }

  // Fifty links: fifteen rings from each end, then the line between the
  // next centres; the ring radius is 0.6 of a link.
  tagFeder r = twoPoint(tagFeder::T_COUPLING, KRV_Point3d{100, 0, 0}, 2);
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  const std::vector<KRV_Point3d>& line = sink.polylines.back();
  EXPECT_TRUE(near(line[0], 31, 0, 0));
  EXPECT_TRUE(near(line[1], 69, 0, 0));
  auto centre = [&](int ring) {
    const KRV_Point3d& a = sink.polylines[ring][1];
    const KRV_Point3d& b = sink.polylines[ring][5];
    return KRV_Point3d{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  };
  EXPECT_TRUE(near(centre(0), 1, 0, 0));
  EXPECT_TRUE(near(centre(14), 29, 0, 0));
  EXPECT_TRUE(near(centre(15), 99, 0, 0));  // the first ring from the far end
  EXPECT_TRUE(near(centre(16), 97, 0, 0));
  EXPECT_NEAR(distance(sink.polylines[0][1], centre(0)), 1.2f, 1e-5f);
  // The alternation runs on: rings 14 and 15 turn differently, 15 and 16 too.
  auto turned = [&](int ring) { return std::fabs(sink.polylines[ring][3].y) > 1e-3f; };
  EXPECT_NE(turned(14), turned(15));
  EXPECT_NE(turned(15), turned(16));
}

TEST(FederDraw, LinkLineAndItsExtent)
{
  tagFeder r = twoPoint(tagFeder::T_LINK, KRV_Point3d{3, -4, 5}, 1);
  r.position = KRV_Point3d{1, 1, 1};
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 2", "lineType 2", "Polyline 2"}));

  r.options = tagFeder::O_EXTENT;
  RecordingSink extent;
  krvg_drawFeder(&r, &extent);
  EXPECT_EQ(extent.primitives(), 0u);
  EXPECT_TRUE(near(r.extentMin, 1, -4, 1));
  EXPECT_TRUE(near(r.extentMax, 3, 1, 5));
}

TEST(FederDraw, SpringsPerAxis)
{
  tagFeder r;
  r.type = tagFeder::T_AXIS_SPRINGS;
  r.length = 3;
  for (int k = 0; k < 3; ++k) r.axes[k] = KRV_Point3d{k == 0 ? 1.0f : 0, k == 1 ? 1.0f : 0, k == 2 ? 1.0f : 0};
  r.axisValues2[0] = 5;         // a coil along x
  r.axisRotationValues[1] = 1;  // a spiral about y
  r.axisValues[2] = 0;          // nothing about z
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 2", "Polyline 27", "Polyline 20"}));
  EXPECT_TRUE(near(sink.polylines[0].back(), 3, 0, 0));
  for (const KRV_Point3d& p : sink.polylines[1]) EXPECT_FLOAT_EQ(p.y, 0.0f);
}

TEST(FederDraw, LineEndSymbols)
{
  struct Case {
    int startCode;
    int endCode;
    const char* endShell;
    KRV_Point3d endSymbolPoint;
  };
  // Line from the origin to (10, 0, 0), L = 2, start frame z, y, x; end
  // frame (with 0x8) y, z, x.
  const Case cases[] = {
      {0, 16, "Shell 8 9", {10, 2, 0}},    // disc, tip along the end frame's row 0
      {0, 1, "Shell 6 32", {8, 0, 0}},     // double pyramid pointing inwards
      {0, 48, "Shell 24 122", {8, 0, 0}},  // bevelled block
      {0, 200, "Shell 24 122", {8, 0, 0}},
  };
  for (const Case& c : cases) {
    tagFeder r = twoPoint(tagFeder::T_LINE_ENDS, KRV_Point3d{10, 0, 0}, 2);
    r.flags = tagFeder::F_END_AXES;
    r.axes[0] = KRV_Point3d{0, 0, 1};
    r.axes[1] = KRV_Point3d{0, 1, 0};
    r.axes[2] = KRV_Point3d{1, 0, 0};
    r.endAxes[0] = KRV_Point3d{0, 1, 0};
    r.endAxes[1] = KRV_Point3d{0, 0, 1};
    r.endAxes[2] = KRV_Point3d{1, 0, 0};
    r.startCode = c.startCode;
    r.endCode = c.endCode;
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"lineType 1", "lineColor 2", c.endShell})) << c.endCode;
    EXPECT_TRUE(near(r.startSymbolPoint, 0, 0, 0));
    EXPECT_TRUE(near(r.endSymbolPoint, c.endSymbolPoint.x, c.endSymbolPoint.y, c.endSymbolPoint.z)) << c.endCode;
  }

  // The double pyramid: apex at the end, tip L inwards, waist 0.6 L across
  // the start frame's rows 1 and 2.
  tagFeder r = twoPoint(tagFeder::T_LINE_ENDS, KRV_Point3d{10, 0, 0}, 2);
  r.axes[1] = KRV_Point3d{0, 3, 0};
  r.axes[2] = KRV_Point3d{0, 0, 3};
  r.startCode = 2;
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  const std::vector<KRV_Point3d>& p = sink.shells.at(0);
  EXPECT_TRUE(near(p[0], 0, 0, 0));
  EXPECT_TRUE(near(p[1], 2, 0, 0));
  EXPECT_TRUE(near(p[2], 1, 1.2f, 0));
  EXPECT_TRUE(near(p[5], 1, 0, -1.2f));
  EXPECT_TRUE(near(r.startSymbolPoint, 2, 0, 0));
  EXPECT_TRUE(near(r.endSymbolPoint, 10, 0, 0));

  // In extent mode the symbols take part in the box and are not drawn.
  r.options = tagFeder::O_EXTENT;
  RecordingSink extent;
  krvg_drawFeder(&r, &extent);
  EXPECT_EQ(extent.primitives(), 0u);
  EXPECT_TRUE(near(r.extentMin, 0, -1.2f, -1.2f));
  EXPECT_TRUE(near(r.extentMax, 2, 1.2f, 1.2f));
}

TEST(FederDraw, BeddingAlongALine)
{
  struct Case {
    int symbolCount;
    float spacing;
    std::vector<float> coilStarts;  // x of each coil along the line to (10, 0, 0)
  };
  const Case cases[] = {
      {4, 0, {1.25f, 3.75f, 6.25f, 8.75f}},
      {0, 3, {0.5f, 3.5f, 6.5f}},  // three spacings, centred on the line
      {0, 20, {5}},                // wider than the line: one at the midpoint
      {0, 0, {}},                  // neither count nor spacing: none
      {-1, 3, {}},
  };
  for (const Case& c : cases) {
    tagFeder r = twoPoint(tagFeder::T_BEDDING, KRV_Point3d{10, 0, 0}, 3);
    r.axes[0] = KRV_Point3d{0, 0, -1};
    r.symbolCount = c.symbolCount;
    r.spacing = c.spacing;
    r.beddingValue = 1;
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), 0);
    ASSERT_EQ(sink.polylines.size(), c.coilStarts.size()) << c.symbolCount << " " << c.spacing;
    for (std::size_t i = 0; i < c.coilStarts.size(); ++i) {
      EXPECT_TRUE(near(sink.polylines[i].front(), c.coilStarts[i], 0, 0)) << i;
      EXPECT_TRUE(near(sink.polylines[i].back(), c.coilStarts[i], 0, -3)) << i;
    }
  }

  // The second value as a star or as a coil along the second direction, the
  // rotational value as a spiral; one colour call before each symbol.
  tagFeder r = twoPoint(tagFeder::T_BEDDING, KRV_Point3d{10, 0, 0}, 2);
  r.axes[1] = KRV_Point3d{0, 1, 0};
  r.axes[2] = KRV_Point3d{0, 0, 1};
  r.symbolCount = 1;
  r.beddingValue2 = 1;
  r.beddingRotationValue = 1;
  RecordingSink sink;
  krvg_drawFeder(&r, &sink);
  EXPECT_EQ(sink.count("Polyline 2"), 5);
  EXPECT_EQ(sink.count("Polyline 20"), 1);
  EXPECT_EQ(sink.count("lineColor 2"), 2);
  EXPECT_TRUE(near(sink.polylines[0][1], 5, 1, 0));
  EXPECT_TRUE(near(sink.polylines[2][1], 5, -0.81f, 0.59f));

  r.flags = tagFeder::F_SECOND_COIL;
  r.secondDirection = KRV_Point3d{0, 4, 0};
  RecordingSink coil;
  krvg_drawFeder(&r, &coil);
  EXPECT_EQ(coil.count("Polyline 27"), 1);
  EXPECT_TRUE(near(coil.polylines[0].back(), 5, 2, 0));
}

TEST(FederDraw, AnUnknownTypeDrawsNothing)
{
  for (int type : {10, -1}) {
    tagFeder r;
    r.type = type;
    r.length = 1;
    RecordingSink sink;
    EXPECT_EQ(krvg_drawFeder(&r, &sink), -1);
    EXPECT_EQ(sink.calls, std::vector<std::string>{"lineType 1"});
  }
  tagFeder r;
  EXPECT_EQ(krvg_drawFeder(&r, nullptr), 0);
  EXPECT_EQ(krvg_drawFeder(nullptr, nullptr), -1);
}

// With the quiet flag the caller has set the attributes: the same geometry
// reaches the sink, and nothing else.
TEST(FederDraw, QuietDrawingMakesNoAttributeCalls)
{
  for (int type = 0; type <= 9; ++type) {
    tagFeder r = twoPoint(type, KRV_Point3d{10, 0, 0}, 2);
    r.direction = KRV_Point3d{0, 0, 1};
    for (int k = 0; k < 3; ++k) r.axes[k] = KRV_Point3d{k == 0 ? 1.0f : 0, k == 1 ? 1.0f : 0, k == 2 ? 1.0f : 0};
    r.axisValues[0] = r.axisRotationValues[1] = 1;
    r.startCode = 16;
    r.endCode = 48;
    r.symbolCount = 2;
    r.beddingValue = r.beddingValue2 = r.beddingRotationValue = 1;
    RecordingSink loud;
    krvg_drawFeder(&r, &loud);
    EXPECT_FALSE(loud.attributeCalls().empty()) << type;
    r.flags = tagFeder::F_QUIET;
    RecordingSink quiet;
    krvg_drawFeder(&r, &quiet);
    EXPECT_TRUE(quiet.attributeCalls().empty()) << type;
    EXPECT_EQ(coordinates(quiet.polylines), coordinates(loud.polylines)) << type;
    EXPECT_EQ(coordinates(quiet.shells), coordinates(loud.shells)) << type;
  }
}
