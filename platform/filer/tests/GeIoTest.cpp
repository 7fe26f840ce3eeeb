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

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Values {
  AcGePoint2d p2{1.5, -2};
  AcGePoint3d p3{1, 2, 3};
  AcGeVector2d v2{0.25, 4};
  AcGeVector3d v3{-1, 0, 7};
  AcGeMatrix2d m2 = AcGeMatrix2d::kIdentity;
  AcGeMatrix3d m3 = AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 2, 3), AcGePoint3d(4, 5, 6));
  AcGeLine2d line{AcGePoint2d(1, 1), AcGeVector2d(0, 2)};
  AcGeLineSeg2d seg{AcGePoint2d(-1, 0.1), AcGePoint2d(3, 0.7)};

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
  EXPECT_EQ(dxf.items().size(), 4u + 9u + 16u + 2u + 2u);
  Values fromDxf = zeroed();
  readAll<AcGeDxfIO>(&dxf, fromDxf);
  EXPECT_TRUE(same(original, fromDxf));
  EXPECT_TRUE(dxf.atEOF());
}

TEST(GeIo, FailedReadsLeaveTheValue)
{
  // A matrix whose last entry is missing stays as it was.
  plat::MemoryDwgFiler dwg;
  for (int i = 0; i < 15; ++i) dwg.writeDouble(i);
  dwg.rewind();
  AcGeMatrix3d m;
  EXPECT_EQ(AcGeDwgIO::inFields(&dwg, m), Acad::eDwgObjectImproperlyRead);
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
  EXPECT_EQ(seg.startPoint().x, 0.0);
}
