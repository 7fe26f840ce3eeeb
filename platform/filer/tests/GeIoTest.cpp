/*
 * Round-trips geometry values and spline objects through in-memory DWG and DXF filers, checking
 * that they come back unchanged and that a failed read leaves its target as it was. The write and
 * read helpers are templates over the IO class, so one sequence of calls serves both formats, with
 * the filer type deduced from the argument. Objects are found by their order in the stream, so a
 * write helper and its read helper must list them in the same order. The DWG filers are rewound
 * between writing and reading; the DXF filers are read without that step.
 */
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "ge/genurb3d.h"
#include "ge/genurbsf.h"
#include "ge/gepoly3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <functional>

namespace {

// The defaults are the test data themselves, so a newly made Values already equals the original;
// zeroed() exists to give a read something different to start from.
struct Values {
  AcGePoint2d p2{1.5, -2};
  AcGePoint3d p3{1, 2, 3};
  AcGeVector2d v2{0.25, 4};
  AcGeVector3d v3{-1, 0, 7};
  AcGeMatrix2d m2 = AcGeMatrix2d::kIdentity;
  AcGeMatrix3d m3 = AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6));
  AcGeLine2d line{AcGePoint2d(1, 1), AcGeVector2d(0, 2)};
  AcGeLineSeg2d seg{AcGePoint2d(-1, 0.1), AcGePoint2d(3, 0.7)};

  // One entry off the diagonal on each side keeps the matrix from being symmetric, so filing it
  // with rows and columns swapped would fail the comparison.
  Values() { m2(0, 2) = 9; m2(1, 0) = 0.1; }
};

// Entries compared exactly: filing must not lose a bit.
bool same(const Values& a, const Values& b)
{
  bool ok = a.p2.x == b.p2.x && a.p2.y == b.p2.y && a.p3.x == b.p3.x && a.p3.y == b.p3.y && a.p3.z == b.p3.z &&
            a.v2.x == b.v2.x && a.v2.y == b.v2.y && a.v3.x == b.v3.x && a.v3.y == b.v3.y && a.v3.z == b.v3.z;
  for (unsigned r = 0; r < 3; ++r)
    for (unsigned c = 0; c < 3; ++c) ok = ok && a.m2(r, c) == b.m2(r, c);
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 4; ++c) ok = ok && a.m3(r, c) == b.m3(r, c);
  // The line keeps its parameters: same points at 0 and 1.
  ok = ok && a.line.evalPoint(0.0) == b.line.evalPoint(0.0) && a.line.evalPoint(1.0) == b.line.evalPoint(1.0);
  ok = ok && a.seg.startPoint().x == b.seg.startPoint().x && a.seg.endPoint().y == b.seg.endPoint().y;
  return ok;
}

template <class IO, class Filer>
void writeAll(Filer* f, const Values& v)
{
  EXPECT_EQ(IO::outFields(f, v.p2), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.p3), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.v2), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.v3), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.m2), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.m3), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.line), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, v.seg), Acad::eOk);
}

template <class IO, class Filer>
void readAll(Filer* f, Values& v)
{
  EXPECT_EQ(IO::inFields(f, v.p2), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.p3), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.v2), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.v3), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.m2), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.m3), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.line), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, v.seg), Acad::eOk);
}

// Target for a read: with the defaults left in place, an inFields that returned eOk without
// storing anything would still pass same().
Values zeroed()
{
  Values v;
  v.p2.set(0, 0);
  v.p3.set(0, 0, 0);
  v.v2.set(0, 0);
  v.v3.set(0, 0, 0);
  v.m2 = AcGeMatrix2d::kIdentity;
  v.m3 = AcGeMatrix3d::kIdentity;
  v.line = AcGeLine2d();
  v.seg = AcGeLineSeg2d();
  return v;
}

}  // namespace

TEST(GeIo, DwgAndDxfRoundTripExactly)
{
  const Values original;
  plat::MemoryDwgFiler dwg;
  writeAll<AcGeDwgIO>(&dwg, original);
  dwg.rewind();
  Values fromDwg = zeroed();
  readAll<AcGeDwgIO>(&dwg, fromDwg);
  EXPECT_TRUE(same(original, fromDwg));

  plat::MemoryDxfFiler dxf;
  writeAll<AcGeDxfIO>(&dxf, original);
  // Four points and vectors take one group each, the matrices one per entry (3 x 3 and 4 x 4), and
  // the line and the segment two each: 33 groups.
  EXPECT_EQ(dxf.items().size(), 4u + 9u + 16u + 2u + 2u);
  Values fromDxf = zeroed();
  readAll<AcGeDxfIO>(&dxf, fromDxf);
  EXPECT_TRUE(same(original, fromDxf));
  // Reaching the end shows that the reads consumed as many groups as the writes produced.
  EXPECT_TRUE(dxf.atEOF());
}

TEST(GeIo, FailedReadsLeaveTheValue)
{
  // A matrix whose last entry is missing stays as it was.
  plat::MemoryDwgFiler dwg;
  // Fifteen of the sixteen entries, so the read fails only at the very last one.
  for (int i = 0; i < 15; ++i) dwg.writeDouble(i);
  dwg.rewind();
  AcGeMatrix3d m;
  EXPECT_EQ(AcGeDwgIO::inFields(&dwg, m), Acad::eDwgObjectImproperlyRead);
  // A new matrix is the identity, with 0 here. Had entries been stored as they were read, this one
  // would hold 1 if filed by rows or 4 if by columns.
  EXPECT_EQ(m(0, 1), 0.0);

  // A DXF point under another code: error 50, the group stays to be read.
  plat::MemoryDxfFiler dxf;
  dxf.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(1, 2, 3));
  AcGePoint3d p(7, 7, 7);
  EXPECT_EQ(AcGeDxfIO::inFields(&dxf, p), Acad::eInvalidDxfCode);
  EXPECT_EQ(p.x, 7.0);
  EXPECT_STREQ(dxf.errorMessage(), L"\nError: expected group code 10");
  EXPECT_EQ(dxf.position(), 0u);
  EXPECT_EQ(AcGeDwgIO::inFields(nullptr, p), Acad::eInvalidInput);

  // A segment whose end point is missing stays as it was.
  plat::MemoryDwgFiler half;
  half.writePoint2d(AcGePoint2d(5, 5));
  half.rewind();
  AcGeLineSeg2d seg;
  EXPECT_EQ(AcGeDwgIO::inFields(&half, seg), Acad::eDwgObjectImproperlyRead);
  // The start point (5, 5) is there to be read, so an x of 0 shows that the segment is not set
  // until both points have arrived.
  EXPECT_EQ(seg.startPoint().x, 0.0);
}

namespace {

// The tolerance is kept in the knot vector along with the knots, so it has to survive filing too.
AcGeKnotVector knotsOf(std::initializer_list<double> k, double tol = globalKnotTolerance)
{
  AcGeDoubleArray a;
  for (double v : k) a.append(v);
  return AcGeKnotVector(a, tol);
}

// The invalid member is never given a definition by splines(); it stands for a curve without data,
// which must also be filed and read back.
struct Splines {
  AcGePolyline3d poly;
  AcGeNurbCurve3d rational;
  AcGeNurbCurve3d periodic;
  AcGeNurbCurve3d invalid;
  AcGeNurbSurface surface;
};

Splines splines()
{
  Splines s;
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  // Neither 1/3 nor 0.1 has an exact binary form, so a detour through rounded text would change
  // them.
  pts.append(AcGePoint3d(1.0 / 3.0, 0, 0.1));
  pts.append(AcGePoint3d(1, 2, 3));
  s.poly = AcGePolyline3d(knotsOf({0.5, 1.25, 7.0}), pts);

  AcGePoint3dArray arc;
  arc.append(AcGePoint3d(1, 0, 0));
  arc.append(AcGePoint3d(1, 1, 0));
  arc.append(AcGePoint3d(0, 1, 0));
  AcGeDoubleArray w;
  w.append(1);
  w.append(std::sqrt(0.5));
  w.append(1);
  // A quarter of the unit circle: the middle weight sqrt(0.5) bends the degree 2 curve into a true
  // arc. Three points need 3 + 2 + 1 = 6 knots. The tolerance is passed explicitly so that the
  // read can be checked for it.
  s.rational = AcGeNurbCurve3d(2, knotsOf({0, 0, 0, 1, 1, 1}, 1e-7), arc, w);

  AcGePoint3dArray loop;
  for (int i = 0; i < 6; ++i) loop.append(AcGePoint3d(std::cos(i * 1.1), std::sin(i * 1.1), 0.01 * i));
  // Six points of degree 3 need 6 + 3 + 1 = 10 knots. No weights are passed, so the curve must
  // read back as not rational.
  s.periodic = AcGeNurbCurve3d(3, knotsOf({-3, -2, -1, 0, 1, 2, 3, 4, 5, 6}), loop, Adesk::kTrue);

  AcGePoint3dArray grid;
  AcGeDoubleArray gw;
  // The v index runs fastest, so point (i, j) is element 2 * i + j. The weights 1, 1.25 and 1.5
  // change only with i, which makes a mix-up of the two directions visible.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      grid.append(AcGePoint3d(i, j, 0.1 * i * j));
      gw.append(1.0 + 0.25 * i);
    }
  // Degrees, counts, properties and knots all differ between u and v, so swapping the directions
  // while filing would show. The knots number 3 + 2 + 1 = 6 in u and 2 + 1 + 1 = 4 in v.
  s.surface = AcGeNurbSurface(2, 1, AcGe::kOpen | AcGe::kRational, AcGe::kClosed, 3, 2, grid, gw,
                              knotsOf({0, 0, 0, 1, 1, 1}), knotsOf({0, 0, 2, 2}));
  return s;
}

// Exact equality: filing must not lose a bit.
const AcGeTol kExact = [] { AcGeTol t; t.setEqualPoint(0.0); t.setEqualVector(0.0); return t; }();

template <class IO, class Filer>
void writeSplines(Filer* f, const Splines& s)
{
  EXPECT_EQ(IO::outFields(f, s.poly), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, s.rational), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, s.periodic), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, s.invalid), Acad::eOk);
  EXPECT_EQ(IO::outFields(f, s.surface), Acad::eOk);
}

template <class IO, class Filer>
void readAndCompare(Filer* f, const Splines& original)
{
  Splines r;
  EXPECT_EQ(IO::inFields(f, r.poly), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, r.rational), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, r.periodic), Acad::eOk);
  // Starts from a valid curve, because a default one would pass the checks below even if the read
  // did nothing. The read has to clear the old definition.
  r.invalid = original.rational;
  EXPECT_EQ(IO::inFields(f, r.invalid), Acad::eOk);
  EXPECT_EQ(IO::inFields(f, r.surface), Acad::eOk);

  EXPECT_TRUE(r.poly.isEqualTo(original.poly, kExact));
  EXPECT_EQ(r.poly.knotAt(1), 1.25);
  EXPECT_TRUE(r.rational.isEqualTo(original.rational, kExact));
  EXPECT_EQ(r.rational.knots().tolerance(), 1e-7);
  EXPECT_TRUE(r.rational.isValid());
  // At 0.5 the arc gives x = (0.25 + 0.5 * 0.7071) / (0.5 + 0.5 * 0.7071), about 0.7071. Comparing
  // the doubles with == catches a change in points, weights or knots that moves the result by a
  // single bit.
  EXPECT_EQ(r.rational.evalPoint(0.5).x, original.rational.evalPoint(0.5).x);
  double period = 0;
  EXPECT_TRUE(r.periodic.isPeriodic(period));
  EXPECT_FALSE(r.periodic.isRational());
  EXPECT_TRUE(r.periodic.isEqualTo(original.periodic, kExact));
  EXPECT_FALSE(r.invalid.isValid());
  EXPECT_TRUE(r.invalid.isEqualTo(original.invalid, kExact));
  EXPECT_TRUE(r.surface.isValid());
  EXPECT_TRUE(r.surface.isEqualTo(original.surface, kExact));
  EXPECT_EQ(r.surface.propertiesInV(), AcGe::kClosed);
}

}  // namespace

TEST(GeIo, SplinesRoundTripExactly)
{
  const Splines original = splines();
  plat::MemoryDwgFiler dwg;
  writeSplines<AcGeDwgIO>(&dwg, original);
  dwg.rewind();
  readAndCompare<AcGeDwgIO>(&dwg, original);

  plat::MemoryDxfFiler dxf;
  writeSplines<AcGeDxfIO>(&dxf, original);
  // The polyline: count, 3 points, count, tolerance, 3 knots.
  ASSERT_GE(dxf.items().size(), 9u);
  readAndCompare<AcGeDxfIO>(&dxf, original);
  EXPECT_TRUE(dxf.atEOF());
}

TEST(GeIo, DamagedSplineRecordsLeaveTheValue)
{
  const Splines original = splines();
  // Cut short: a record that stops early fails and keeps the value.
  const std::function<void(plat::MemoryDwgFiler&)> partial[] = {
      [](plat::MemoryDwgFiler& f) { f.writeInt32(2); },
      [](plat::MemoryDwgFiler& f) {
        // Six knots are announced but a single one follows, so the record ends inside the knot
        // list.
        f.writeInt32(2);
        f.writeInt32(0);
        f.writeInt32(6);
        f.writeDouble(1e-9);
        f.writeDouble(0);
      },
      [](plat::MemoryDwgFiler& f) {
        // A whole curve but for its last weight.
        f.writeInt32(2);
        f.writeInt32(0);
        f.writeInt32(6);
        f.writeDouble(1e-9);
        for (double k : {0, 0, 0, 1, 1, 1}) f.writeDouble(k);
        f.writeInt32(3);
        for (int i = 0; i < 3; ++i) f.writePoint3d(AcGePoint3d(i, 1, 0));
        // Three weights are announced and two written. Knots and points have been read by then, so
        // this case shows that nothing is stored before the whole record is in.
        f.writeInt32(3);
        f.writeDouble(1);
        f.writeDouble(1);
      },
  };
  for (const auto& write : partial) {
    plat::MemoryDwgFiler dwg;
    write(dwg);
    dwg.rewind();
    // A valid curve unlike the records above, so that even a partly stored definition would make
    // the comparison fail.
    AcGeNurbCurve3d c = original.periodic;
    EXPECT_EQ(AcGeDwgIO::inFields(&dwg, c), Acad::eDwgObjectImproperlyRead);
    EXPECT_TRUE(c.isEqualTo(original.periodic, kExact));
  }

  // A negative count is refused.
  plat::MemoryDwgFiler neg;
  neg.writeInt32(-4);
  neg.rewind();
  AcGePolyline3d p = original.poly;
  EXPECT_EQ(AcGeDwgIO::inFields(&neg, p), Acad::eDwgObjectImproperlyRead);
  EXPECT_TRUE(p.isEqualTo(original.poly, kExact));

  plat::MemoryDxfFiler dxfNeg;
  dxfNeg.writeInt32(AcDb::DxfCode(90), -1);
  // The same kind of damage has a different status in each format: eInvalidInput here,
  // eDwgObjectImproperlyRead from the DWG reader.
  EXPECT_EQ(AcGeDxfIO::inFields(&dxfNeg, p), Acad::eInvalidInput);
  EXPECT_TRUE(p.isEqualTo(original.poly, kExact));

  // A DXF surface whose weight is under the wrong code: error 50, value kept.
  plat::MemoryDxfFiler dxf;
  AcGeDxfIO::outFields(&dxf, original.surface);
  std::vector<plat::DxfItem> items = dxf.items();
  for (auto& item : items)
    if (item.code == 42) { item.code = 43; break; }
  dxf.setItems(items);
  AcGeNurbSurface s = original.surface;
  // The filer holds the surface at its old place. Moving the target by 1 in x makes it differ from
  // the record, so points stored before the bad weight would be noticed.
  s.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0)));
  const AcGeNurbSurface before = s;
  EXPECT_EQ(AcGeDxfIO::inFields(&dxf, s), Acad::eInvalidDxfCode);
  EXPECT_STREQ(dxf.errorMessage(), L"\nError: expected group code 42");
  EXPECT_TRUE(s.isEqualTo(before, kExact));

  EXPECT_EQ(AcGeDwgIO::outFields(static_cast<AcDbDwgFiler*>(nullptr), original.surface), Acad::eInvalidInput);
  EXPECT_EQ(AcGeDxfIO::inFields(static_cast<AcDbDxfFiler*>(nullptr), s), Acad::eInvalidInput);
}

TEST(GeIo, SurfaceSizesPastTheRecordAreRefused)
{
  // With the largest int as a size, a plain int product such as nu * nv or a sum such as degree +
  // count + 1 would overflow before it could be compared with the data present.
  constexpr int kMax = std::numeric_limits<int>::max();
  const AcGeNurbSurface good = splines().surface;
  int du, dv, pu, pv, nu, nv;
  AcGePoint3dArray cp;
  AcGeDoubleArray w;
  AcGeKnotVector ku, kv;
  // Taking the sound surface apart lets the first four damaged ones differ from it in one number
  // each. The last claims 4 x 2 = 8 points while the array holds 6.
  good.getDefinition(du, dv, pu, pv, nu, nv, cp, w, ku, kv);
  const AcGeNurbSurface damaged[] = {
      AcGeNurbSurface(kMax, dv, pu, pv, nu, nv, cp, w, ku, kv),
      AcGeNurbSurface(du, kMax, pu, pv, nu, nv, cp, w, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, kMax, nv, cp, w, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, nu, kMax, cp, w, ku, kv),
      AcGeNurbSurface(du, dv, pu, pv, 4, 2, cp, w, ku, kv),  // one row more than the points
  };
  for (const AcGeNurbSurface& bad : damaged) {
    plat::MemoryDwgFiler dwg;
    // Writing accepts the inconsistent sizes; they are refused on reading, so this must succeed
    // for the checks below to mean anything.
    ASSERT_EQ(AcGeDwgIO::outFields(&dwg, bad), Acad::eOk);
    dwg.rewind();
    AcGeNurbSurface read = good;
    EXPECT_EQ(AcGeDwgIO::inFields(&dwg, read), Acad::eDwgObjectImproperlyRead);
    EXPECT_TRUE(read.isEqualTo(good, kExact));

    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(AcGeDxfIO::outFields(&dxf, bad), Acad::eOk);
    read = good;
    EXPECT_EQ(AcGeDxfIO::inFields(&dxf, read), Acad::eInvalidInput);
    EXPECT_NE(std::wstring(dxf.errorMessage()).find(L"sizes past"), std::wstring::npos);
    EXPECT_TRUE(read.isEqualTo(good, kExact));
  }
  // A surface without data still reads back as it was written.
  plat::MemoryDwgFiler empty;
  ASSERT_EQ(AcGeDwgIO::outFields(&empty, AcGeNurbSurface()), Acad::eOk);
  empty.rewind();
  // A valid starting value, so that isValid() turning false proves that the empty record was
  // stored and not merely accepted.
  AcGeNurbSurface read = good;
  EXPECT_EQ(AcGeDwgIO::inFields(&empty, read), Acad::eOk);
  EXPECT_FALSE(read.isValid());
}
