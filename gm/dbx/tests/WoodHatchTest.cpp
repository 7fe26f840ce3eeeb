// The timber hatch: its rings (centre, first radius, spacing, the last
// radius below the reach), a hole that splits them, an outer loop of edges,
// hatches without rings, the cap on their number, explode into arcs with
// the hatch's properties, drawing, its hatch record through both filers and
// the owner change.
#include "LevelMarkTestSupport.h"

#include "KRV_CWoodHatch.h"

#include "db/dbarc.h"
#include "filer/memorydxffiler.h"
#include "ge/gearc2d.h"
#include "ge/geell2d.h"
#include "ge/gelnsg2d.h"
#include "ge/genurb2d.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

namespace {

constexpr double kDiag = 0.7071067811865476;

void addBox(AcDbHatch& h, double x0, double y0, double x1, double y1, Adesk::Int32 type)
{
  AcGePoint2dArray v;
  for (const AcGePoint2d& p : {AcGePoint2d(x0, y0), AcGePoint2d(x1, y0), AcGePoint2d(x1, y1), AcGePoint2d(x0, y1)})
    v.append(p);
  ASSERT_EQ(h.appendLoop(type | AcDbHatch::kPolyline, v, AcGeDoubleArray()), Acad::eOk);
}

std::unique_ptr<KRV_CWoodHatch> timber(double scale = 1.0)
{
  auto h = std::make_unique<KRV_CWoodHatch>();
  h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  h->setPatternScale(scale);
  addBox(*h, 0, 0, 10, 6, AcDbHatch::kExternal);
  return h;
}

std::vector<std::unique_ptr<AcDbArc>> explodeArcs(const KRV_CWoodHatch& h)
{
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(h.subExplode(pieces), Acad::eOk);
  std::vector<std::unique_ptr<AcDbArc>> arcs;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(pieces[i]);
    EXPECT_TRUE(AcDbArc::cast(e));
    arcs.emplace_back(AcDbArc::cast(e));
  }
  return arcs;
}

std::vector<double> radiiOf(const std::vector<std::unique_ptr<AcDbArc>>& arcs)
{
  std::vector<double> radii;
  for (const auto& a : arcs)
    if (radii.empty() || std::fabs(radii.back() - a->radius()) > 1e-9) radii.push_back(a->radius());
  return radii;
}

// The rings as each radius asks every loop for its points: the arcs'
// start and end angles, ring by ring, in order.
std::vector<std::vector<double>> ringsOneByOne(const KRV_CWoodHatch& h, const AcGePoint2d& c, double first,
                                               double spacing, double reach)
{
  std::vector<std::vector<double>> rings;
  for (int ring = 0; first + ring * spacing < reach; ++ring) {
    const double r = first + ring * spacing;
    AcGePoint2dArray points;
    for (int k = 0; k < h.numLoops(); ++k) h.getIntPkt(k, AcGeCircArc2d(c, r), points);
    std::vector<AcGePoint2d> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const AcGePoint2d& a, const AcGePoint2d& b) { return (c - a).angle() < (c - b).angle(); });
    std::vector<double> angles;
    for (std::size_t k = 0; k + 1 < sorted.size(); k += 2) {
      angles.push_back((sorted[k] - c).angle());
      angles.push_back((sorted[k + 1] - c).angle());
    }
    if (!angles.empty()) rings.push_back(angles);
  }
  return rings;
}

std::vector<std::vector<double>> ringsExploded(const KRV_CWoodHatch& h)
{
  std::vector<std::vector<double>> rings;
  double radius = -1.0;
  for (const auto& a : explodeArcs(h)) {
    if (rings.empty() || std::fabs(a->radius() - radius) > 1e-9) rings.emplace_back();
    radius = a->radius();
    rings.back().push_back(a->startAngle());
    rings.back().push_back(a->endAngle());
  }
  return rings;
}

}  // namespace

class WoodHatchTest : public LevelMarkTest {};

TEST_F(WoodHatchTest, RingsCentreBeyondTheUpperRightCornerAndStepByTheScaledSpacing)
{
  for (double scale : {1.0, 2.0}) {
    const auto h = timber(scale);
    const auto arcs = explodeArcs(*h);
    ASSERT_FALSE(arcs.empty());
    const AcGePoint3d c(10 + 6 * kDiag / 3, 6 + 6 * kDiag / 3, 0);
    for (const auto& a : arcs) EXPECT_TRUE(a->center().isEqualTo(c));
    const std::vector<double> radii = radiiOf(arcs);
    const double spacing = 0.14 * scale;
    EXPECT_NEAR(radii.front(), spacing * 0.5 + 2.0, 1e-12) << scale;
    for (std::size_t i = 1; i < radii.size(); ++i) EXPECT_NEAR(radii[i] - radii[i - 1], spacing, 1e-9);
    const double reach = c.distanceTo(AcGePoint3d::kOrigin);
    EXPECT_LT(radii.back(), reach);
    EXPECT_GE(radii.back() + spacing, reach);
    EXPECT_EQ(arcs.size(), radii.size());  // one arc per ring in a plain box
  }
}

TEST_F(WoodHatchTest, AHoleSplitsTheRingsThatCrossIt)
{
  const auto h = timber();
  addBox(*h, 4, 2, 6, 4, AcDbHatch::kDefault);
  const auto arcs = explodeArcs(*h);
  const AcGePoint2d c(10 + 6 * kDiag / 3, 6 + 6 * kDiag / 3);
  std::map<long, int> perRing;
  for (const auto& a : arcs) ++perRing[std::lround(a->radius() * 1000)];
  int split = 0;
  for (const auto& [r, n] : perRing) split += n == 2 ? 1 : 0;
  EXPECT_GT(split, 0);
  // No arc passes through the hole's middle.
  for (const auto& a : arcs) {
    const double d = AcGePoint2d(5, 3).distanceTo(c);
    if (std::fabs(a->radius() - d) > 0.2) continue;
    const double angle = std::atan2(3 - c.y, 5 - c.x) + 2 * 3.14159265358979323846;
    double s = a->startAngle(), e = a->endAngle();
    if (e < s) e += 2 * 3.14159265358979323846;
    const double t = std::fmod(angle - s, 2 * 3.14159265358979323846);
    EXPECT_FALSE(t > 0 && t < e - s) << a->radius();
  }
}

TEST_F(WoodHatchTest, AnOuterLoopOfEdgesTakesTheFullCircleOfItsArcForTheBox)
{
  // An upper half circle and a lower half ellipse: a loop only the edge form reads.
  constexpr double kPi = 3.14159265358979323846;
  KRV_CWoodHatch h;
  h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  AcGeVoidPointerArray edges;
  AcGeIntArray types;
  edges.append(new AcGeCircArc2d(AcGePoint2d(0, 0), 2.0, 0.0, kPi, AcGeVector2d::kXAxis, Adesk::kTrue));
  types.append(AcDbHatch::kCirArc);
  edges.append(new AcGeEllipArc2d(AcGePoint2d(0, 0), AcGeVector2d::kXAxis, AcGeVector2d::kYAxis, 2.0, 1.0, kPi,
                                  2.0 * kPi));
  types.append(AcDbHatch::kEllArc);
  ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
  const auto arcs = explodeArcs(h);
  ASSERT_FALSE(arcs.empty());
  // The box of the full circle: height 4, upper right corner (2, 2).
  const AcGePoint3d c(2 + 4 * kDiag / 3, 2 + 4 * kDiag / 3, 0);
  const double first = 0.07 + 4.0 / 3.0;
  for (const auto& a : arcs) {
    EXPECT_TRUE(a->center().isEqualTo(c));
    const double steps = (a->radius() - first) / 0.14;
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_GT(a->radius(), c.distanceTo(AcGePoint3d::kOrigin) - 2.0);  // only rings that reach the loop
  }
}

TEST_F(WoodHatchTest, ASplineEdgeTakesItsFirstAndLastFitPointForTheBox)
{
  // A line and a cubic arch above it, made through fit points that lie
  // inside the arch, apart from its ends.
  const auto arch = [](bool withFitPoints) {
    auto h = std::make_unique<KRV_CWoodHatch>();
    h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    AcGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
    AcGePoint2dArray control;
    for (const AcGePoint2d& p : {AcGePoint2d(6, 0), AcGePoint2d(6, 4), AcGePoint2d(0, 4), AcGePoint2d(0, 0)})
      control.append(p);
    auto* spline = new AcGeNurbCurve2d(3, AcGeKnotVector(knots), control);
    if (withFitPoints) {
      AcGePoint2dArray fit;
      for (const AcGePoint2d& p : {AcGePoint2d(5.5, 2), AcGePoint2d(3, 3), AcGePoint2d(0.5, 2)}) fit.append(p);
      spline->keepFitData(fit, AcGeVector2d(0, 1), AcGeVector2d(0, -1));
    }
    AcGeVoidPointerArray edges;
    AcGeIntArray types;
    edges.append(new AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(6, 0)));
    types.append(AcDbHatch::kLine);
    edges.append(spline);
    types.append(AcDbHatch::kSpline);
    EXPECT_EQ(h->appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
    return h;
  };
  struct Case {
    bool withFitPoints;
    AcGePoint3d centre;  // beyond the upper right corner of the box, by a third of its height
    double first;
  } cases[] = {{true, AcGePoint3d(6 + 2 * kDiag / 3, 2 + 2 * kDiag / 3, 0), 0.07 + 2.0 / 3.0},
               {false, AcGePoint3d(6, 0, 0), 0.07}};  // the line's box alone
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withFitPoints);
    const auto arcs = explodeArcs(*arch(c.withFitPoints));
    ASSERT_FALSE(arcs.empty());
    for (const auto& a : arcs) {
      EXPECT_TRUE(a->center().isEqualTo(c.centre)) << a->center().x << " " << a->center().y;
      const double steps = (a->radius() - c.first) / 0.14;
      EXPECT_NEAR(steps, std::round(steps), 1e-9);
    }
  }
}

TEST_F(WoodHatchTest, WithoutAnOuterLoopNothingIsDrawnOrExploded)
{
  KRV_CWoodHatch empty;
  EXPECT_TRUE(explodeArcs(empty).empty());
  plat::gi::Recorder recorder;
  recorder.draw(&empty);
  EXPECT_TRUE(recorder.displayList().empty());
}

TEST_F(WoodHatchTest, ExplodeGivesArcsWithTheHatchsPropertiesAndDrawingTheSameRings)
{
  const auto h = timber();
  h->setColorIndex(3);
  const auto arcs = explodeArcs(*h);
  for (const auto& a : arcs) EXPECT_EQ(a->colorIndex(), 3);
  plat::gi::Recorder recorder;
  recorder.draw(h.get());
  std::size_t drawn = 0;
  for (const auto& e : recorder.displayList()) {
    const auto* arc = std::get_if<plat::gi::Arc>(&e.primitive);
    ASSERT_TRUE(arc);  // rings only: no pattern, no boundary
    EXPECT_NEAR(arc->major.length(), arcs[drawn]->radius(), 1e-9);
    ++drawn;
  }
  EXPECT_EQ(drawn, arcs.size());
}

// A tiny or denormal scale or a far vertex would ask for millions of rings
// (or, where the spacing vanishes beside the radius, for rings without end):
// the spacing widens to give the most rings a hatch draws, once said.
TEST_F(WoodHatchTest, RingsNeverExceedTheirCapAndTheWiderSpacingIsSaidOnce)
{
  struct Case {
    double scale;
    double farX;
  };
  for (const Case c : {Case{1e-5, 10.0}, Case{1e-310, 10.0}, Case{1.0, 1e9}}) {
    plat::messageSink().clear();
    auto h = std::make_unique<KRV_CWoodHatch>();
    h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    if (c.scale < 0.01) {
      // The setter takes the scale as it is read from a file.
      ASSERT_EQ(h->setPatternScale(c.scale), Acad::eOk) << c.scale;
    }
    addBox(*h, 0, 0, c.farX, 6, AcDbHatch::kExternal);
    const std::vector<double> radii = radiiOf(explodeArcs(*h));
    ASSERT_FALSE(radii.empty()) << c.scale << " " << c.farX;
    EXPECT_LE(radii.size(), static_cast<std::size_t>(KRV_CWoodHatch::kMaxRings));
    EXPECT_GT(radii.size(), static_cast<std::size_t>(KRV_CWoodHatch::kMaxRings) / 2);
    plat::gi::Recorder recorder;
    recorder.draw(h.get());
    EXPECT_LE(recorder.displayList().size(), 4u * KRV_CWoodHatch::kMaxRings);
    const std::wstring said = plat::messageSink().commandLineText();
    const std::size_t first = said.find(L"drawn farther apart");
    EXPECT_NE(first, std::wstring::npos);
    EXPECT_EQ(said.find(L"drawn farther apart", first + 1), std::wstring::npos);
  }
  // Hatches of usual scales draw their rings at their spacing and say
  // nothing, also where that gives thousands of rings.
  for (const Case c : {Case{1.0, 10.0}, Case{1.0, 300.0}, Case{0.002, 10.0}}) {
    plat::messageSink().clear();
    auto h = std::make_unique<KRV_CWoodHatch>();
    h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    ASSERT_EQ(h->setPatternScale(c.scale), Acad::eOk);
    addBox(*h, 0, 0, c.farX, c.farX * 2 / 3, AcDbHatch::kExternal);
    const std::vector<double> radii = radiiOf(explodeArcs(*h));
    ASSERT_GT(radii.size(), 2u) << c.scale << " " << c.farX;
    if (c.farX == 300.0) {
      EXPECT_GT(radii.size(), 2000u);
    }
    for (std::size_t k = 1; k < radii.size(); ++k)
      ASSERT_NEAR(radii[k] - radii[k - 1], c.scale * 0.14, 1e-9 * radii[k]) << c.scale << " " << c.farX << " " << k;
    EXPECT_TRUE(plat::messageSink().commandLineText().empty());
  }
}

// A fan of long edges, each reaching from near the box's corner to a far
// vertex, stretches every edge over every ring: the meetings of rings with
// edges are bounded too, the spacing widened once more and said once, and
// what is drawn stays within the bound.
TEST_F(WoodHatchTest, MeetingsOfRingsWithLongEdgesNeverExceedTheirBudget)
{
  plat::messageSink().clear();
  auto h = std::make_unique<KRV_CWoodHatch>();
  h->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  AcGePoint2dArray fan;
  // Twelve edges, each over all the rings the ring cap leaves.
  for (int k = 0; k < 6; ++k) {
    fan.append(AcGePoint2d(0.0, 2.0 * k));
    fan.append(AcGePoint2d(1e9, 2.0 * k + 1.0));
  }
  ASSERT_EQ(h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, fan, AcGeDoubleArray()), Acad::eOk);
  const auto arcs = explodeArcs(*h);
  ASSERT_FALSE(arcs.empty());
  EXPECT_LE(arcs.size(), static_cast<std::size_t>(KRV_CWoodHatch::kMaxMeetings) / 2);
  const std::vector<double> radii = radiiOf(arcs);
  EXPECT_LE(radii.size(), static_cast<std::size_t>(KRV_CWoodHatch::kMaxMeetings) / 12);
  EXPECT_GT(radii.size(), static_cast<std::size_t>(KRV_CWoodHatch::kMaxMeetings) / 24);
  plat::gi::Recorder recorder;
  recorder.draw(h.get());
  EXPECT_LE(recorder.displayList().size(), static_cast<std::size_t>(KRV_CWoodHatch::kMaxMeetings));
  const std::wstring said = plat::messageSink().commandLineText();
  const std::size_t first = said.find(L"drawn farther apart");
  EXPECT_NE(first, std::wstring::npos) << plat::toUtf8(said);
  EXPECT_EQ(said.find(L"drawn farther apart", first + 1), std::wstring::npos);
}

// Each piece of a loop meets only the rings within its reach: the arcs are
// those of asking every loop at every radius, for outlines of many short
// pieces, bulges that turn more than half a circle, a hole, and loops of
// edges (an arc and a spline).
TEST_F(WoodHatchTest, RingsAreThoseOfAskingEveryLoopAtEveryRadius)
{
  constexpr double kPi = 3.14159265358979323846;
  struct Case {
    const char* name;
    std::function<void(KRV_CWoodHatch&)> loops;
  };
  const auto wavy = [](KRV_CWoodHatch& h, int n, double bulge, Adesk::Int32 type, double r0, double x0) {
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * kPi * i / n, r = r0 * (1.0 + 0.1 * std::sin(7 * t));
      v.append(AcGePoint2d(x0 + r * std::cos(t), 5 + r * std::sin(t)));
      b.append(i % 3 == 0 ? bulge : 0.0);
    }
    ASSERT_EQ(h.appendLoop(type | AcDbHatch::kPolyline, v, b), Acad::eOk);
  };
  const Case cases[] = {
      {"many short pieces", [&](KRV_CWoodHatch& h) { wavy(h, 3000, 0.0, AcDbHatch::kExternal, 5.0, 5.0); }},
      {"bulges and a hole",
       [&](KRV_CWoodHatch& h) {
         wavy(h, 300, 0.4, AcDbHatch::kExternal, 5.0, 5.0);
         wavy(h, 30, -1.5, AcDbHatch::kDefault, 1.0, 4.0);
       }},
      {"edges",
       [&](KRV_CWoodHatch& h) {
         AcGeVoidPointerArray edges;
         AcGeIntArray types;
         edges.append(new AcGeCircArc2d(AcGePoint2d(0, 0), 2.0, 0.0, kPi, AcGeVector2d::kXAxis, Adesk::kTrue));
         types.append(AcDbHatch::kCirArc);
         AcGePoint2dArray control;
         for (const AcGePoint2d& p : {AcGePoint2d(-2, 0), AcGePoint2d(-2, -3), AcGePoint2d(2, -3), AcGePoint2d(2, 0)})
           control.append(p);
         AcGeDoubleArray knots;
         for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
         edges.append(new AcGeNurbCurve2d(3, AcGeKnotVector(knots), control));
         types.append(AcDbHatch::kSpline);
         ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KRV_CWoodHatch h;
    h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    h.setPatternScale(0.5);
    c.loops(h);
    // The box of the outer loop as the rings take it: its vertices, or the
    // full circle of the arc.
    AcGePoint2d lo(-2, -2), hi(2, 2);
    Adesk::Int32 type = 0;
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    if (h.getLoopAt(0, type, vertices, bulges) == Acad::eOk) {
      lo = hi = vertices[0];
      for (const AcGePoint2d& p : vertices) {
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
      }
    }
    const double height = hi.y - lo.y, spacing = 0.5 * 0.14;
    const AcGePoint2d centre = hi + AcGeVector2d(1.0, 0.0).rotateBy(0.7853981633974483) / 3.0 * height;
    const double reach = std::sqrt(std::pow(centre.x - lo.x, 2) + std::pow(centre.y - lo.y, 2));
    const auto expected = ringsOneByOne(h, centre, spacing * 0.5 + height * 0.3333333333333333, spacing, reach);
    ASSERT_GT(expected.size(), 20u);
    const auto rings = ringsExploded(h);
    ASSERT_EQ(rings.size(), expected.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
      ASSERT_EQ(rings[i].size(), expected[i].size()) << "ring " << i;
      for (std::size_t k = 0; k < rings[i].size(); ++k) EXPECT_NEAR(rings[i][k], expected[i][k], 1e-12) << "ring " << i;
    }
  }
}

TEST_F(WoodHatchTest, RecordIsTheHatchsAndTheFactorIsNotFiled)
{
  const auto h = timber(1.5);
  h->setm_Faktor(4.0);
  addBox(*h, 4, 2, 6, 4, AcDbHatch::kDefault);
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(h->dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDwgFiler plain(AcDb::kCopyFiler, db);
  h->AcDbHatch::dwgOutFields(&plain);
  EXPECT_EQ(dwg.stream().bytes(), plain.stream().bytes());
  dwg.rewind();
  KRV_CWoodHatch back;
  back.setm_Faktor(0.5);
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(back.numLoops(), 2);
  EXPECT_DOUBLE_EQ(back.patternScale(), 1.5);
  double factor = 0.0;
  back.m_Faktor(factor);
  EXPECT_DOUBLE_EQ(factor, 0.5);  // what the object had, not what was set before saving

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(h->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CWoodHatch fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.numLoops(), 2);
  EXPECT_DOUBLE_EQ(fromDxf.patternScale(), 1.5);

  KRV_CWoodHatch copy(*h);
  copy.m_Faktor(factor);
  EXPECT_DOUBLE_EQ(factor, 4.0);
  EXPECT_EQ(copy.numLoops(), 2);
}

// A record whose normal is not of unit length (a normal of (0, 0, -1e17)):
// both filers keep its direction, so the binary and the DXF copies agree.
TEST_F(WoodHatchTest, ANormalOfAnyLengthReadsAsItsDirectionThroughBothFilers)
{
  const auto h = timber();
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(h->dwgOutFields(&dwg), Acad::eOk);
  std::vector<std::uint8_t> bytes = dwg.stream().bytes();
  // The hatch's normal is its record's first vector: tag 15, then x, y, z.
  const double unitZ[3] = {0.0, 0.0, 1.0};
  std::uint8_t pattern[25] = {static_cast<std::uint8_t>(plat::ItemTag::Vector3d)};
  std::memcpy(pattern + 1, unitZ, sizeof unitZ);
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(at, bytes.end());
  const double farZ = -1e17;
  std::memcpy(&*(at + 17), &farZ, sizeof farZ);
  dwg.stream() = plat::ItemStream(bytes);
  KRV_CWoodHatch fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(h->dxfOutFields(&dxf), Acad::eOk);
  auto normal = std::find_if(dxf.storage().begin(), dxf.storage().end(), [](const plat::DxfItem& i) { return i.code == 210; });
  ASSERT_NE(normal, dxf.storage().end());
  normal->value.coords[2] = farZ;
  dxf.rewindFiler();
  KRV_CWoodHatch fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);

  for (const KRV_CWoodHatch* read : {&fromDwg, &fromDxf}) {
    EXPECT_EQ(read->normal().x, 0.0);
    EXPECT_EQ(read->normal().y, 0.0);
    EXPECT_EQ(read->normal().z, -1.0);
  }
  // The binary copy of what the binary reader made files the same normal.
  plat::MemoryDwgFiler again(AcDb::kCopyFiler, db);
  ASSERT_EQ(fromDwg.dwgOutFields(&again), Acad::eOk);
  again.rewind();
  KRV_CWoodHatch reopened;
  ASSERT_EQ(reopened.dwgInFields(&again), Acad::eOk);
  EXPECT_EQ(reopened.normal().z, -1.0);
}

TEST_F(WoodHatchTest, OwnerChangeToTheCurrentOwnerChangesNothing)
{
  const AcDbObjectId id = append(timber().release());
  Open<KRV_CWoodHatch> h(id);
  EXPECT_EQ(h->setOwnerId(db->modelSpaceId()), Acad::eOk);
  EXPECT_EQ(h->ownerId(), db->modelSpaceId());
  EXPECT_FALSE(h->isModified());
}
