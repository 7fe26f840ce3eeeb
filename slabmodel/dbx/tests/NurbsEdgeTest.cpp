// The NURBS structural edge: curve queries from its curve, host defaults
// for the rest, copies, and its records with their version checks.
#include "KRV_CNurbsStructuralEdge.h"
#include "SlabTestSupport.h"

#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/geknotv.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

namespace {

class NurbsEdge : public SlabDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CNurbsStructuralEdge::rxInit();
    acrxBuildClassHierarchy();
  }
};

// A record of the stored version: the entity part, the version, the curve.
void writeDwg(plat::MemoryDwgFiler& filer, Adesk::Int32 version)
{
  KRV_CNurbsStructuralEdge probe;
  // The qualified call files the base part only. The version and the curve are then written by
  // hand, so a test can choose a version that the class itself would not write.
  probe.AcDbCurve::dwgOutFields(&filer);
  filer.writeInt32(version);
  AcGeDwgIO::outFields(&filer, arch());
  filer.rewind();
}

void writeDxf(plat::MemoryDxfFiler& filer, Adesk::Int32 version)
{
  KRV_CNurbsStructuralEdge probe;
  probe.AcDbCurve::dxfOutFields(&filer);
  filer.writeString(AcDb::kDxfSubclass, L"KRV_CNURBSSTRUCTURALEDGE");
  // The version follows the subclass marker in group 90 and the curve data come after it; the
  // reader expects this order.
  filer.writeInt32(AcDb::DxfCode(90), version);
  AcGeDxfIO::outFields(&filer, arch());
  filer.rewindFiler();
}

}  // namespace

TEST_F(NurbsEdge, QueriesComeFromTheCurve)
{
  const AcGeNurbCurve3d curve = arch();
  const KRV_CNurbsStructuralEdge edge(curve);
  // Values outside the curve's range, so an output that was not filled in is noticed.
  double start = -1, end = -1;
  AcGePoint3d first, last, atStart;
  EXPECT_EQ(edge.getStartParam(start), Acad::eOk);
  EXPECT_EQ(edge.getEndParam(end), Acad::eOk);
  // Compared without tolerance: the edge passes on the parameters of its curve and does not
  // recompute them.
  EXPECT_EQ(start, curve.startParam());
  EXPECT_EQ(end, curve.endParam());
  EXPECT_EQ(edge.getStartPoint(first), Acad::eOk);
  EXPECT_EQ(edge.getEndPoint(last), Acad::eOk);
  EXPECT_EQ(first, AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(last.isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_EQ(edge.getPointAtParam(start, atStart), Acad::eOk);
  EXPECT_EQ(atStart, first);

  AcGePoint3d atZero;
  EXPECT_EQ(edge.getPointAtDist(0.0, atZero), Acad::eOk);
  EXPECT_TRUE(atZero.isEqualTo(first));
  double length = 0;
  EXPECT_EQ(edge.getDistAtPoint(last, length), Acad::eOk);
  // The distance at the end point is the whole arc length. It comes from numeric integration,
  // hence the tolerance.
  EXPECT_NEAR(length, curve.length(start, end), 1e-9);
  AcGePoint3d mid = curve.evalPoint(0.5), back;
  double param = -1;
  EXPECT_EQ(edge.getParamAtPoint(mid, param), Acad::eOk);
  EXPECT_NEAR(param, 0.5, 1e-9);
  AcGeVector3d tangent;
  EXPECT_EQ(edge.getFirstDeriv(mid, tangent), Acad::eOk);
  // The tangent at parameter 0.5 runs along x. isParallelTo accepts either direction and any
  // length.
  EXPECT_TRUE(tangent.isParallelTo(AcGeVector3d::kXAxis));

  EXPECT_EQ(edge.getClosestPointTo(mid, back, Adesk::kTrue), Acad::eNotImplementedYet);
  // With extension requested the edge refuses and leaves the output at its initial origin; the
  // same call without extension finds the point.
  EXPECT_EQ(back, AcGePoint3d());
  EXPECT_EQ(edge.getClosestPointTo(mid, back, Adesk::kFalse), Acad::eOk);
  EXPECT_TRUE(back.isEqualTo(mid));

  // Off the curve: status 3, results untouched.
  const AcGePoint3d off(5, -3, 0);
  // Recognisable starting values. They must still be there after the failed queries, so callers
  // may rely on outputs being left alone on an error.
  double dist = 42;
  AcGeVector3d deriv(1, 2, 3);
  EXPECT_EQ(edge.getParamAtPoint(off, param), Acad::eInvalidInput);
  EXPECT_EQ(edge.getDistAtPoint(off, dist), Acad::eInvalidInput);
  EXPECT_EQ(edge.getFirstDeriv(off, deriv), Acad::eInvalidInput);
  EXPECT_EQ(dist, 42.0);
  EXPECT_EQ(deriv, AcGeVector3d(1, 2, 3));

  // Not answered from the curve.
  EXPECT_EQ(edge.getDistAtParam(0.5, dist), Acad::eNotImplementedYet);
  EXPECT_EQ(edge.getParamAtDist(1.0, param), Acad::eNotImplementedYet);
  EXPECT_FALSE(edge.isPlanar());
}

TEST_F(NurbsEdge, CopiesTakeTheCurve)
{
  const KRV_CNurbsStructuralEdge source(arch());
  const KRV_CNurbsStructuralEdge copy(source);
  // The curve is compared by geometry with a fresh arch(), which shows that the copy carries its
  // own complete curve.
  EXPECT_TRUE(copy.curve().isEqualTo(arch()));
  KRV_CNurbsStructuralEdge assigned;
  assigned = source;
  EXPECT_TRUE(assigned.curve().isEqualTo(arch()));
  EXPECT_EQ(assigned.objectId(), AcDbObjectId::kNull);
}

TEST_F(NurbsEdge, RecordsRoundTripAndRefuseNewerVersions)
{
  const KRV_CNurbsStructuralEdge stored(arch());
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(stored.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CNurbsStructuralEdge fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_TRUE(fromDwg.curve().isEqualTo(arch()));

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(stored.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CNurbsStructuralEdge fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_TRUE(fromDxf.curve().isEqualTo(arch()));

  plat::MemoryDwgFiler empty;
  // An edge without a curve can be filed as well; it writes a curve with no control points.
  ASSERT_EQ(KRV_CNurbsStructuralEdge().dwgOutFields(&empty), Acad::eOk);
  empty.rewind();
  // Starts with a curve, so the count of 0 after the read shows that the empty record replaced it
  // and did not just leave a new object empty.
  KRV_CNurbsStructuralEdge fromEmpty(arch());
  ASSERT_EQ(fromEmpty.dwgInFields(&empty), Acad::eOk);
  EXPECT_EQ(fromEmpty.curve().numControlPoints(), 0);
  // Records of the current version give no notice; this is the baseline for the count of 1 further
  // down.
  EXPECT_EQ(shownToUser(), 0);

  plat::MemoryDwgFiler newerDwg;
  // One above the stored version 128, so the edge asks to become a proxy and does not try to
  // interpret the rest.
  writeDwg(newerDwg, 129);
  EXPECT_EQ(KRV_CNurbsStructuralEdge().dwgInFields(&newerDwg), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler newerDxf(AcDb::kFileFiler, db);
  writeDxf(newerDxf, 129);
  EXPECT_EQ(KRV_CNurbsStructuralEdge().dxfInFields(&newerDxf), Acad::eMakeMeProxy);
  EXPECT_EQ(shownToUser(), 0);

  // An older record: one notice for the drawing, and the curve is read.
  for (int i = 0; i < 2; ++i) {
    plat::MemoryDwgFiler older;
    writeDwg(older, 127);
    // A new edge in each pass: the second older record must not bring a second notice, although it
    // is read by another object.
    KRV_CNurbsStructuralEdge edge;
    ASSERT_EQ(edge.dwgInFields(&older), Acad::eOk);
    EXPECT_TRUE(edge.curve().isEqualTo(arch()));
  }
  plat::MemoryDxfFiler olderDxf(AcDb::kFileFiler, db);
  writeDxf(olderDxf, 127);
  KRV_CNurbsStructuralEdge edge;
  ASSERT_EQ(edge.dxfInFields(&olderDxf), Acad::eOk);
  EXPECT_TRUE(edge.curve().isEqualTo(arch()));
  // Three older records have been read by now, two from DWG and one from DXF, so the single notice
  // is shared by both formats.
  EXPECT_EQ(shownToUser(), 1);

  plat::MemoryDxfFiler other(AcDb::kFileFiler, db);
  KRV_CNurbsStructuralEdge().AcDbCurve::dxfOutFields(&other);
  // The base part is valid, but the marker names another class, so the reader stops with a
  // sequence error before it looks for a version.
  other.writeString(AcDb::kDxfSubclass, L"KRV_STRUCT_EDGE");
  other.rewindFiler();
  EXPECT_EQ(KRV_CNurbsStructuralEdge().dxfInFields(&other), Acad::eBadDxfSequence);
}

TEST_F(NurbsEdge, DrawsNothing)
{
  // The edge has a curve, so the empty display list is not just the result of missing geometry.
  KRV_CNurbsStructuralEdge edge(arch());
  plat::gi::Recorder recorder;
  recorder.draw(&edge);
  EXPECT_TRUE(recorder.displayList().empty());
}
