#include "KRV_CHookValues.h"

#include "db/dbpline.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gepnt2d.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
const double kNoLength = -static_cast<double>(FLT_MAX);

// One old hook record in both forms: type -1 and direction 1 at the start,
// type 4 and direction 0 at the end, then the given lengths.
struct HookRecord {
  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;

  explicit HookRecord(const std::vector<double>& lengths)
  {
    dwg.writeInt16(-1);
    dwg.writeBoolean(1);
    dwg.writeInt16(4);
    dwg.writeBoolean(0);
    dxf.writeInt16(AcDb::kDxfInt16, -1);
    dxf.writeInt16(AcDb::kDxfInt16, 1);
    dxf.writeInt16(AcDb::kDxfInt16, 4);
    dxf.writeInt16(AcDb::kDxfInt16, 0);
    for (double length : lengths) {
      dwg.writeDouble(length);
      dxf.writeDouble(AcDb::kDxfReal, length);
    }
    dwg.writeInt32(77);  // what follows in the enclosing record
    dxf.writeInt32(AcDb::kDxfInt32, 77);
    dwg.rewind();
  }
};

}  // namespace

TEST(HookValues, DefaultsAreNoHooksWithoutLengths)
{
  const KRV_CHookValues hooks;
  EXPECT_EQ(hooks.m_HookTypeStart, 0);
  EXPECT_EQ(hooks.m_HookTypeEnd, 0);
  EXPECT_EQ(hooks.m_HookDirStart, 0);
  EXPECT_EQ(hooks.m_HookDirEnd, 0);
  EXPECT_EQ(hooks.m_HookLengthStart, -3.4028234663852886e38);
  EXPECT_EQ(hooks.m_HookLengthEnd, -3.4028234663852886e38);
}

// Before 700 one length serves both ends; from 700 each end has its own.
TEST(HookValues, VersionDecidesWhetherTheEndLengthIsRead)
{
  const struct {
    long version;
    std::vector<double> lengths;
    double end;
  } cases[] = {{699, {0.25}, 0.25}, {700, {0.25, 0.5}, 0.5}, {111, {12.5}, 12.5}};
  for (const auto& c : cases) {
    for (int form = 0; form < 2; ++form) {
      HookRecord record(c.lengths);
      KRV_CHookValues hooks;
      const Acad::ErrorStatus es =
          form == 0 ? hooks.dwgInFields(&record.dwg, c.version) : hooks.dxfInFields(&record.dxf, c.version);
      ASSERT_EQ(es, Acad::eOk) << c.version << " form " << form;
      EXPECT_EQ(hooks.m_HookTypeStart, -1);  // sign-extended
      EXPECT_EQ(hooks.m_HookDirStart, 1);
      EXPECT_EQ(hooks.m_HookTypeEnd, 4);
      EXPECT_EQ(hooks.m_HookDirEnd, 0);
      EXPECT_EQ(hooks.m_HookLengthStart, c.lengths[0]);
      EXPECT_EQ(hooks.m_HookLengthEnd, c.end) << c.version << " form " << form;
      // Exactly the hook values were taken: the next value is the record's.
      Adesk::Int32 next = 0;
      if (form == 0) {
        record.dwg.readInt32(&next);
      } else {
        resbuf rb{};
        record.dxf.readResBuf(&rb);
        next = rb.resval.rlong;
      }
      EXPECT_EQ(next, 77) << c.version << " form " << form;
    }
  }
}

// A length written as text keeps six digits of -FLT_MAX; it is read as
// -FLT_MAX again, while real lengths stay as they are.
TEST(HookValues, DxfLengthsNearMinusFltMaxAreSnapped)
{
  HookRecord record({-3.40282e+38, 12.5});
  KRV_CHookValues hooks;
  ASSERT_EQ(hooks.dxfInFields(&record.dxf, 700), Acad::eOk);
  EXPECT_EQ(hooks.m_HookLengthStart, kNoLength);
  EXPECT_EQ(hooks.m_HookLengthEnd, 12.5);

  HookRecord single({-3.4028e+38});
  ASSERT_EQ(hooks.dxfInFields(&single.dxf, 699), Acad::eOk);
  EXPECT_EQ(hooks.m_HookLengthStart, kNoLength);
  EXPECT_EQ(hooks.m_HookLengthEnd, kNoLength);

  HookRecord far({-3.3e+38, -1e30});
  ASSERT_EQ(hooks.dxfInFields(&far.dxf, 700), Acad::eOk);
  EXPECT_EQ(hooks.m_HookLengthStart, -3.3e+38);
  EXPECT_EQ(hooks.m_HookLengthEnd, -1e30);
}

namespace {

std::unique_ptr<AcDbPolyline> makePolyline(const std::vector<std::pair<AcGePoint2d, double>>& vertices,
                                           bool closed = false)
{
  auto pline = std::make_unique<AcDbPolyline>();
  for (unsigned int i = 0; i < vertices.size(); ++i) pline->addVertexAt(i, vertices[i].first, vertices[i].second);
  pline->setClosed(closed);
  return pline;
}

}  // namespace

TEST(AngleAtVertex, CornersTurnLeftAboveAndRightBelowPi)
{
  const AcGePoint2d a(0, 0), b(2, 0), c(2, 1), d(0, 1);
  const auto ccw = makePolyline({{a, 0}, {b, 0}, {c, 0}, {d, 0}});
  const auto cw = makePolyline({{a, 0}, {d, 0}, {c, 0}, {b, 0}});
  const auto ccwClosed = makePolyline({{a, 0}, {b, 0}, {c, 0}, {d, 0}}, true);
  const auto straight = makePolyline({{a, 0}, {AcGePoint2d(1, 1), 0}, {AcGePoint2d(3, 3), 0}});
  const auto slanted = makePolyline({{a, 0}, {b, 0}, {AcGePoint2d(3, 1), 0}});
  const struct {
    const AcDbPolyline* pline;
    int index;
    double angle;
  } cases[] = {
      {ccw.get(), 1, 1.5 * kPi},       {ccw.get(), 2, 1.5 * kPi},      {cw.get(), 1, 0.5 * kPi},
      {straight.get(), 1, kPi},        {slanted.get(), 1, 1.25 * kPi}, {ccw.get(), 0, kPi},
      {ccwClosed.get(), 0, kPi},       {ccw.get(), -1, kPi},           {ccw.get(), 4, kPi},
      {ccw.get(), 3, kPi},  // the last vertex of an open polyline starts no segment
      {ccwClosed.get(), 3, 1.5 * kPi},  // the closing segment starts at the last one
  };
  for (const auto& c : cases)
    EXPECT_NEAR(getAngleAtVertex(*c.pline, c.index), c.angle, 1e-12) << &c - cases;
}

// Arc segments enter with their tangents at the vertex, the same way as
// lines: a bend that runs on smoothly from a straight leg is no corner.
TEST(AngleAtVertex, ArcSegmentsUseTheirTangents)
{
  // Straight leg, half circle turning left, straight leg back.
  const auto hairpin =
      makePolyline({{AcGePoint2d(0, 0), 0}, {AcGePoint2d(1, 0), 1.0}, {AcGePoint2d(1, 2), 0}, {AcGePoint2d(0, 2), 0}});
  EXPECT_NEAR(getAngleAtVertex(*hairpin, 1), kPi, 1e-9);
  EXPECT_NEAR(getAngleAtVertex(*hairpin, 2), kPi, 1e-9);

  // Up a straight leg, a quarter circle turning right, a corner turning left.
  const double q = std::tan(kPi / 8);
  const auto kinked = makePolyline(
      {{AcGePoint2d(1, -1), 0}, {AcGePoint2d(1, 0), -q}, {AcGePoint2d(2, -1), 0}, {AcGePoint2d(3, -1), 0}});
  // At (1, 0) the arc sets off along +x: back along the leg is -y.
  EXPECT_NEAR(getAngleAtVertex(*kinked, 1), 0.5 * kPi, 1e-9);
  // At (2, -1) the arc arrives along -y: back is +y, forward +x.
  EXPECT_NEAR(getAngleAtVertex(*kinked, 2), 1.5 * kPi, 1e-9);
}
