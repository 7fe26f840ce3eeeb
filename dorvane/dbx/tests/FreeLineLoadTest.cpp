// The free line load: its value functions and the peak arrow, uniform
// values, the part of a structural line it covers, its records, labels and
// element information.
#include "FreeLoadTestSupport.h"
#include "ReportSource.h"
#include "beCurve.h"
#include "freeLineLoad.h"

#include "keyvalue_storage.h"

#include "db/dbline.h"

#include <cmath>

namespace {

using namespace freeloadtest;
using krv::elem::FreeLineLoad;
using LineLoad = Open<FreeLineLoad>;

// A free load along (0,0,0)-(length,0,0) with the values at both ends.
LineLoad* addLoad(krv::be::KRV_BECurve& owner, double length, double a, double b, int distribution, int curve = 1)
{
  // The curve must have its segment before the load is evaluated, since the values are given by
  // distance along it.
  EXPECT_TRUE(owner.appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)), 0));
  auto* load = new LineLoad;
  owner.addPlugin(load);
  // The distribution is set before the vertices, so that with distribution 0 the second vertex
  // ends up with the value a instead of b.
  load->setLineLoadDistribution(static_cast<krv::elem::LineLoadDistribution>(distribution));
  load->setPredefDistributionCurve(curve);
  load->setVertices({vertex({0, 0, 0}, a, L"a"), vertex({length, 0, 0}, b, L"b")});
  return load;
}

// The point stays empty, as the load works it out from its structural line. With kind 0, s is a
// fraction of the length of that line; with kind 1 it is a distance along it.
krv::elem::GenericLoad::Vertex atFraction(double s, int kind = 0)
{
  krv::elem::GenericLoad::Vertex v = vertex({}, 3, L"3");
  v.posSource = krv::elem::GenericLoad::PS_PARAM;
  v.param.kind = kind;
  v.param.s = s;
  return v;
}

// The companion application, without which a structural line cannot be split.
struct Companion : krv::be::BECurvePE {
  Acad::ErrorStatus audit(krv::be::KRV_BECurve*, AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  void onMoved(krv::be::KRV_BECurve*) override {}
  void appendElementInfo(const krv::be::KRV_BECurve*, krv::ElementInfoContext&) override {}
};

class FreeLineLoadTest : public FreeLoadTest {
protected:
  void SetUp() override
  {
    FreeLoadTest::SetUp();
    // The extension is registered for the class and not for one curve, so it holds for each line
    // the test creates.
    krv::be::KRV_BECurve::setProtExt(&companion);
  }
  void TearDown() override
  {
    // The registered pointer refers to a member of this fixture. It is withdrawn before the
    // fixture is destroyed, so that later tests do not meet a dangling pointer.
    krv::be::KRV_BECurve::setProtExt(nullptr);
    FreeLoadTest::TearDown();
  }
  Companion companion;
};

TEST_F(FreeLineLoadTest, ValuesAlongTheLineByDistribution)
{
  // Distribution 2 takes its shape from the curve number and its size from a alone: curve 2 rises
  // to 10 although b is 0. With t = distance / 4, curve 7 is 4at(1 - t), which gives 7.5 at
  // distance 1, curve 5 is a(1 - t)^2, giving 4.5, and curve 10 is at^3, giving 0.125.
  // Distributions 1 and 5 run straight from a to b.
  const struct {
    int distribution, curve;
    double a, b;
    double at0, at1, at2, at4;
  } cases[] = {
      {2, 7, 10, 0, 0, 7.5, 10, 0},   {2, 1, 10, 0, 10, 7.5, 5, 0},  {2, 2, 10, 0, 0, 2.5, 5, 10},
      {2, 3, 10, 0, 0, 5, 10, 0},     {2, 4, 10, 0, 10, 10, 10, 10}, {2, 8, 10, 0, 10, 10, 10, 10},
      {2, 5, 8, 0, 8, 4.5, 2, 0},     {2, 10, 8, 0, 0, 0.125, 1, 8}, {2, 11, 8, 0, 8, 8, 8, 8},
      {1, 1, 2, 6, 2, 3, 4, 6},       {5, 1, 2, 6, 2, 3, 4, 6},
  };
  for (const auto& c : cases) {
    krv::be::KRV_BECurve owner;
    LineLoad* load = addLoad(owner, 4, c.a, c.b, c.distribution, c.curve);
    krv::elem::detail::LoadVisualizationData data;
    // The shapes depend on the fraction of the length, so the curve has to be known when the
    // interpolation is configured.
    data.visCurve = &owner;
    ASSERT_TRUE(load->configureLoadInterpolation(system, data));
    ASSERT_TRUE(data.getValueAtDistFn);
    // A line load is evaluated by distance and leaves the function by position empty.
    EXPECT_FALSE(data.getValueAtPosFn);
    const double expected[] = {c.at0, c.at1, c.at2, c.at4};
    const double dists[] = {0, 1, 2, 4};
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(data.getValueAtDistFn(dists[i]), expected[i], 1e-12) << c.distribution << "/" << c.curve << " at " << dists[i];
  }
}

TEST_F(FreeLineLoadTest, MidPeakedShapesCarryAnArrowAtTheMiddle)
{
  system.visSettings().setSize(3, 3.0);
  // Curves 7 and 3 peak at the middle. Curve 1 falls evenly from the start and serves as the
  // counterexample.
  for (int curve : {7, 3, 1}) {
    krv::be::KRV_BECurve owner;
    LineLoad* load = addLoad(owner, 4, 10, 0, 2, curve);
    ASSERT_TRUE(load->onUpdateVisualisationGeometry());
    draw(owner);
    ASSERT_TRUE(load->vis());
    const auto& samples = load->vis()->vertices;
    // Two samples are the ends of the line; the third is added for the peak, which straight
    // interpolation between ends of value 0 would miss.
    ASSERT_EQ(samples.size(), curve == 1 ? 2u : 3u) << curve;
    // With only two samples, samples[1] is the end of the line and not a peak.
    if (curve == 1) continue;
    EXPECT_EQ(samples[1].dist, 2.0);
    EXPECT_EQ(samples[1].point, AcGePoint3d(2, 0, 0));
    EXPECT_EQ(samples[1].value, 10.0);
    EXPECT_TRUE(samples[1].drawArrow);
  }
}

TEST_F(FreeLineLoadTest, UniformLoadsKeepVertexZerosValueAndAreLabelledAtTheMiddle)
{
  krv::be::KRV_BECurve owner;
  LineLoad* load = addLoad(owner, 4, 5, 7, 0);
  // The 7 passed for the second vertex has been replaced by the 5 of vertex 0, while its text
  // stays "b".
  EXPECT_EQ(load->getVertices()[1].value, 5.0);
  EXPECT_EQ(load->getVertices()[1].text, L"b");
  draw(owner);
  EXPECT_EQ(textsOf(rec, 0), std::vector<std::wstring>{L"a"});
  load->setLineLoadDistribution(krv::elem::LLD_LINEAR);
  // The original 7 was lost while the load was uniform, so after the switch to linear it has to be
  // set again.
  load->setValueAt(1, 7);
  EXPECT_EQ(load->getVertices()[1].value, 7.0);
  rec.clear();
  draw(owner);
  EXPECT_EQ(textsOf(rec, 0), (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(FreeLineLoadTest, ElementBasedLoadsCoverTheirPartOfTheLine)
{
  auto* line = new krv::be::KRV_BECurve;
  ASSERT_TRUE(line->appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0));
  const AcDbObjectId lineId = addToModelSpace(db, line);
  // On the line of length 10 the fractions 0.25 and 0.75 give 2.5 and 7.5. The fraction 1.5 would
  // give 15 and is cut off at the end, 10. The last pair has kind 1, so 1 and 4 are distances and
  // are taken as they are.
  const struct {
    krv::elem::GenericLoad::Vertex first, last;
    double from, to;
  } cases[] = {{atFraction(0.25), atFraction(0.75), 2.5, 7.5},
               {atFraction(0.25), atFraction(1.5), 2.5, 10},
               {atFraction(1, 1), atFraction(4, 1), 1, 4}};
  for (const auto& c : cases) {
    // The owner starts without a segment; the update gives it the covered part of the structural
    // line.
    krv::be::KRV_BECurve owner;
    auto* load = new LineLoad;
    owner.addPlugin(load);
    load->setElement(lineId);
    load->setVertices({c.first, c.last});
    ASSERT_TRUE(load->onUpdateVisualisationGeometry());
    EXPECT_TRUE(owner.startPoint().isEqualTo(AcGePoint3d(c.from, 0, 0))) << c.to;
    EXPECT_TRUE(owner.endPoint().isEqualTo(AcGePoint3d(c.to, 0, 0))) << c.to;
    EXPECT_TRUE(load->getVertices()[0].pt.isEqualTo(AcGePoint3d(c.from, 0, 0))) << c.to;
    EXPECT_FALSE(owner.drawBaseGeometry());
  }
  // Not a segmented curve: nothing to follow.
  krv::be::KRV_BECurve owner;
  auto* load = new LineLoad;
  owner.addPlugin(load);
  load->setElement(addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  load->setVertices({atFraction(0), atFraction(1)});
  EXPECT_FALSE(load->onUpdateVisualisationGeometry());
  // The failure is also reported once, by the assertion on the element.
  EXPECT_EQ(raised(L"elem"), 1);
}

TEST_F(FreeLineLoadTest, DisplayValuesOfTypes54To56CountTheLength)
{
  krv::be::KRV_BECurve owner;
  LineLoad* load = addLoad(owner, 4, 1, 1, 0);
  load->setType(54);
  krv::elem::detail::LoadVisualizationData data;
  data.visCurve = &owner;
  // With this flag the function returns heights on the display scale instead of the plain load
  // values.
  data.displayValues = true;
  ASSERT_TRUE(load->configureLoadInterpolation(system, data));
  // The value 1 is multiplied by the length 4 before it is scaled. The load is uniform, so the
  // distance asked for does not matter.
  EXPECT_NEAR(data.getValueAtDistFn(1), krv::elem::scaleLoadValueForDisplay(system, 54, 4), 1e-9);
  // Type 53 lies just outside the range, so the same load is scaled from its plain value 1.
  load->setType(53);
  ASSERT_TRUE(load->configureLoadInterpolation(system, data));
  EXPECT_NEAR(data.getValueAtDistFn(1), krv::elem::scaleLoadValueForDisplay(system, 53, 1), 1e-9);
}

TEST_F(FreeLineLoadTest, RecordsOfEveryVersion)
{
  LineLoad source;
  source.setLineLoadDistribution(krv::elem::LLD_PREDEFINED);
  source.setPredefDistributionCurve(7);
  krv::serialization::BinaryOutArchive out;
  ASSERT_TRUE(source.onSave(out));
  // The own part is the last 16 bytes: version, distribution, curve, marker.
  auto read = [&](unsigned int version, unsigned int magic, LineLoad& target) {
    krv::serialization::BinaryOutArchive tail;
    tail & version;
    // A record of version 1 has neither distribution nor curve, so its own part is 8 bytes instead
    // of 16.
    if (version >= 2) tail & 2 & 7;
    tail & magic;
    PatchedRecord record(out, 16, tail);
    const bool ok = target.onLoad(record.in, 1);
    // This holds for the wrong marker as well: the record is read to its end before the load is
    // refused.
    EXPECT_EQ(record.in.remaining(), 0u);
    return ok;
  };
  const struct {
    unsigned int version, magic;
    bool ok;
    int distribution, curve;
  } cases[] = {{2, FreeLineLoad::kMagic, true, 2, 7},
               {1, FreeLineLoad::kMagic, true, 1, 4},
               {2, 0x1u, false, 2, 7}};
  for (const auto& c : cases) {
    LineLoad copy;
    // LD_POINT is wrong for a line load on purpose: loading has to put LD_LINE back, even when it
    // returns false.
    copy.setDistribution(krv::elem::LD_POINT);
    // The preset 4 shows what was read. Version 1 leaves it alone, while the record with the wrong
    // marker still changes it to 7, because the fields are stored before the marker is checked.
    copy.setPredefDistributionCurve(4);
    EXPECT_EQ(read(c.version, c.magic, copy), c.ok) << c.version;
    EXPECT_EQ(copy.getLineLoadDistribution(), c.distribution) << c.version;
    EXPECT_EQ(copy.getPredefDistributionCurve(), c.curve) << c.version;
    EXPECT_EQ(copy.getDistribution(), krv::elem::LD_LINE);
  }
  // The newer version is read without the helper above, which also expects nothing to remain in
  // the record.
  LineLoad newer;
  krv::serialization::BinaryOutArchive tail;
  tail & 3u & 2 & 7 & FreeLineLoad::kMagic;
  PatchedRecord record(out, 16, tail);
  EXPECT_FALSE(newer.onLoad(record.in, 1));
  EXPECT_EQ(raised(L"version <= kVersion"), 1);
  EXPECT_EQ(lastSourceFile(L"version <= kVersion"), "dorvane/dbx/plugins/LineLoad");

  krv::KeyValueStorage kv;
  EXPECT_TRUE(source.onSave(kv));
  EXPECT_EQ(kv.getValue<int>("load/line/free/line_load_distribution_type", -1), 2);
  EXPECT_EQ(kv.getValue<int>("load/line/free/line_load_distribution_curve", -1), 7);
}

TEST_F(FreeLineLoadTest, ElementInformation)
{
  krv::be::KRV_BECurve owner;
  auto* load = new LineLoad;
  owner.addPlugin(load);
  load->setLoadCases({4});
  load->setVertices({vertex({0, 0, 0}, 1, L"1 kN/m")});
  // One vertex is not enough for a line load, so only the heading is printed, although load cases
  // are set.
  EXPECT_EQ(infoOf(*load, false), L"Free Line Load");
  load->setVertices({vertex({0, 0, 0}, 1, L"1 kN/m"), vertex({4, 0, 0}, 1, L"1 kN/m")});
  // The short form names the texts of both ends, even when they are equal.
  EXPECT_EQ(infoOf(*load, true), L"Free Line Load LC 4, 1 kN/m to 1 kN/m\n");
  EXPECT_EQ(infoOf(*load, false), L"Free Line Load\n  Type: ?\n  Load Case(s): 4\n  1 kN/m at Point3d(0, 0, 0)\n"
                                  L"  1 kN/m at Point3d(4, 0, 0)\n");
  load->setElement(addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  EXPECT_EQ(infoOf(*load, true), L"Load on unknown Structural Line LC 4, 1 kN/m to 1 kN/m\n");
}

}  // namespace
