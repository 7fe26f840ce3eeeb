/*
 * Checks the drawing mesh as a record of bars with no mesh field behind it: filing, editing,
 * comparing and counting crossings. List 0 is for bars along y and list 1 for bars along x.
 * appendBar does not enforce this, which lets a test build lists that reading then has to sort
 * out. Meshes go through a DWG or a DXF filer in memory, which must be rewound between writing and
 * reading, and the round-trip tests run both forms so that they keep the same rules.
 */
#include "KRV_CDrawingMesh.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

KRV_CPtsDiam bar(double x0, double y0, double x1, double y1, double diameter = 0.008, int doubleBar = 0)
{
  KRV_CPtsDiam b;
  b.m_start = AcGePoint3d(x0, y0, 0);
  b.m_end = AcGePoint3d(x1, y1, 0);
  b.m_diameter = diameter;
  b.m_doubleBar = doubleBar;
  return b;
}

// Writes mesh and reads it into back: form 0 through the DWG filer, 1 through
// the DXF filer.
Acad::ErrorStatus roundTrip(const KRV_CDrawingMesh& mesh, int form, KRV_CDrawingMesh& back)
{
  // The filer ends with its branch, so back must hold its own data afterwards. The status returned
  // is that of reading.
  if (form == 0) {
    plat::MemoryDwgFiler filer;
    mesh.dwgOutFields(&filer);
    filer.rewind();
    return back.dwgInFields(&filer, 600);
  }
  plat::MemoryDxfFiler filer;
  mesh.dxfOutFields(&filer);
  filer.rewindFiler();
  return back.dxfInFields(&filer, 600);
}

}  // namespace

TEST(DrawingMesh, EmptyRecordFilesItsFieldsAndMarker)
{
  KRV_CDrawingMesh mesh;
  mesh.setName(L"Z1");
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(mesh.dwgOutFields(&filer), Acad::eOk);
  // name, two counts, two extents points, flag, chunk, marker
  EXPECT_EQ(filer.tell(), 8);
  filer.rewind();
  KRV_CDrawingMesh back;
  ASSERT_EQ(back.dwgInFields(&filer, 600), Acad::eOk);
  EXPECT_EQ(back.getName(), CString(L"Z1"));
  EXPECT_EQ(back.getNrOfAllBars(), 0);

  plat::MemoryDxfFiler dxf;
  mesh.dxfOutFields(&dxf);
  std::vector<int> codes;
  for (const auto& item : dxf.items()) codes.push_back(item.code);
  // The same eight fields in the order of the DWG record: 1 is the name, 90 twice the counts, 210
  // twice the extents, 290 the flag, 310 the chunk and the last 90 the marker.
  EXPECT_EQ(codes, (std::vector<int>{1, 90, 90, 210, 210, 290, 310, 90}));
  EXPECT_EQ(dxf.items().back().value.integer, 34445663);
}

TEST(DrawingMesh, ReadingDropsBarsOfTheOtherDirection)
{
  // Written as held: list 0 with an x-parallel bar first, list 1 with a y-parallel one.
  KRV_CDrawingMesh mesh;
  mesh.appendBar(0, bar(0, 0, 5, 0));
  mesh.appendBar(0, bar(0.15, 0, 0.15, 5));
  // It leans by 0.15 over a height of 5 and is still kept in list 0, so reading does not ask for
  // an exact parallel.
  mesh.appendBar(0, bar(0.30, 0, 0.45, 5, 0.01, 1));
  mesh.appendBar(1, bar(0, 0, 0, 5));
  mesh.appendBar(1, bar(0, 0.2, 5, 0.2));
  // Without a length it has no direction that could be the wrong one, and reading keeps it.
  mesh.appendBar(1, bar(0, 0, 0, 0));

  for (int form = 0; form < 2; ++form) {
    KRV_CDrawingMesh back;
    ASSERT_EQ(roundTrip(mesh, form, back), Acad::eOk) << form;
    ASSERT_EQ(back.bars(0).size(), 2u) << form;
    EXPECT_EQ(back.bars(0)[0], mesh.bars(0)[1]);
    EXPECT_EQ(back.bars(0)[1], mesh.bars(0)[2]);
    ASSERT_EQ(back.bars(1).size(), 2u) << form;
    EXPECT_EQ(back.bars(1)[0], mesh.bars(1)[1]);
    EXPECT_EQ(back.bars(1)[1], mesh.bars(1)[2]);  // zero-length bars stay
  }
}

TEST(DrawingMesh, HugeCountEndsAtTheRecordsEnd)
{
  plat::MemoryDwgFiler filer;
  filer.writeString(L"Z");
  // The largest count an int holds, with no bar behind it. Reading has to stop at the first value
  // it cannot get and must neither run through the count nor reserve room for it.
  filer.writeInt32(0x7FFFFFFF);
  filer.rewind();
  KRV_CDrawingMesh back;
  EXPECT_NE(back.dwgInFields(&filer, 600), Acad::eOk);
  EXPECT_EQ(back.getNrOfAllBars(), 0);

  plat::MemoryDxfFiler dxf;
  dxf.writeString(AcDb::kDxfText, L"Z");
  dxf.writeInt32(AcDb::kDxfInt32, 0x7FFFFFFF);
  dxf.rewindFiler();
  EXPECT_NE(back.dxfInFields(&dxf, 600), Acad::eOk);
  // back has now been through two failed reads and still holds no bars.
  EXPECT_EQ(back.getNrOfAllBars(), 0);
}

TEST(DrawingMesh, EditingAndComparingBars)
{
  KRV_CDrawingMesh mesh;
  for (int i = 0; i < 5; ++i) mesh.appendBar(0, bar(0.15 * i, 0, 0.15 * i, 5));
  mesh.appendBar(0, bar(0.15, 0, 0.15, 5));  // a duplicate of bar 1
  // Equal bars stand at 1 and 5, and only the first is taken out. The bar at 0.30 moves up to
  // index 1 and the duplicate stays last.
  mesh.deleteBar(bar(0.15, 0, 0.15, 5));
  ASSERT_EQ(mesh.bars(0).size(), 5u);
  EXPECT_EQ(mesh.bars(0)[1].m_start.x, 0.30);

  mesh.invertYBarSequence();
  // The duplicate at 0.15 was last and is now first; the order is 0.15, 0.60, 0.45, 0.30, 0.
  EXPECT_EQ(mesh.bars(0)[0].m_start.x, 0.15);
  EXPECT_DOUBLE_EQ(mesh.bars(0)[2].m_start.x, 0.15 * 3);

  // equalBar looks at length, diameter and double flag, not at the place: lengths 5 and 5.001
  // pass, 5 and 5.01 do not.
  EXPECT_TRUE(equalBar(bar(0, 0, 0, 5), bar(1, 0, 1, 5.001)));
  EXPECT_FALSE(equalBar(bar(0, 0, 0, 5), bar(1, 0, 1, 5.01)));
  EXPECT_FALSE(equalBar(bar(0, 0, 0, 5, 0.008, 0), bar(1, 0, 1, 5, 0.008, 1)));

  // Zero means that no distance is known yet. The first call stores 0.15, and later calls compare
  // with it: 0.30 - 0.15 fits, 0.35 - 0.15 = 0.20 does not.
  double dist = 0.0;
  EXPECT_TRUE(equalDist(bar(0, 0, 0, 5), bar(0.15, 0, 0.15, 5), dist));
  EXPECT_NEAR(dist, 0.15, 1e-15);
  EXPECT_TRUE(equalDist(bar(0.15, 0, 0.15, 5), bar(0.30, 0, 0.30, 5), dist));
  EXPECT_FALSE(equalDist(bar(0.15, 0, 0.15, 5), bar(0.35, 0, 0.35, 5), dist));

  const std::vector<KRV_CPtsDiam> list = {bar(0, 0, 0, 2), bar(0, 2, 0, 5), bar(0.15, 0, 0.15, 5),
                                          bar(0.30, 0, 0.30, 5)};
  std::vector<const KRV_CPtsDiam*> apart;
  // list[1] lies on the line of list[0], at distance zero, and is left out. The result points into
  // list, which has to outlive it.
  copyNonZero(list, apart);
  EXPECT_EQ(apart, (std::vector<const KRV_CPtsDiam*>{&list[0], &list[2], &list[3]}));

  KRV_CDrawingMesh copy(mesh);
  EXPECT_EQ(copy.getNrOfAllBars(), 5);
  EXPECT_EQ(copy.meshField(), nullptr);
}

TEST(DrawingMesh, BarsCompareWithinTheLengthToleranceWithoutTheirFlag)
{
  EXPECT_EQ(KRV_CPtsDiam().m_diameter, -DBL_MAX);
  EXPECT_EQ(KRV_CPtsDiam().m_doubleBar, 0);
  const KRV_CPtsDiam b = bar(0.15, 0, 0.15, 5, 0.008, 0);
  // Coordinates may be off by 0.001 but not by 0.002. Unlike equalBar, this comparison passes over
  // the double flag.
  EXPECT_TRUE(b == bar(0.151, 0, 0.15, 5.001, 0.008, 1));
  EXPECT_FALSE(b == bar(0.152, 0, 0.15, 5, 0.008, 0));
  EXPECT_FALSE(b == bar(0.15, 0, 0.15, 5, 0.010, 0));
  // Relative tolerance of large values: 1 % of the tolerance times the value.
  EXPECT_TRUE(bar(1000, 0, 1000, 5) == bar(1000.01, 0, 1000, 5));
  EXPECT_FALSE(bar(1000, 0, 1000, 5) == bar(1000.02, 0, 1000, 5));

  // deleteBar takes the first bar equal within the tolerance, whatever its flag.
  KRV_CDrawingMesh mesh;
  mesh.appendBar(0, bar(0, 0, 0, 5, 0.008, 1));
  mesh.appendBar(0, bar(0.15, 0, 0.15, 5, 0.008, 1));
  // x is off by 0.0005 and the flag differs, yet it matches the second bar; the first, at 0, is
  // too far away.
  mesh.deleteBar(bar(0.1505, 0, 0.15, 5, 0.008, 0));
  ASSERT_EQ(mesh.bars(0).size(), 1u);
  EXPECT_EQ(mesh.bars(0)[0].m_start.x, 0.0);
}

TEST(DrawingMesh, LongEnoughWhenCrossingMoreThanOneBar)
{
  KRV_CDrawingMesh mesh;
  // The second argument names the list whose bars are to be crossed. An empty list gives 0.
  EXPECT_EQ(mesh.isLongEnough(bar(0.5, 0, 0.5, 5), 1), 0);
  mesh.appendBar(1, bar(0, 0.1, 2, 0.1));
  mesh.appendBar(1, bar(0, 0.3, 2, 0.3));
  mesh.appendBar(1, bar(0, 0.5, 2, 0.5));
  EXPECT_EQ(mesh.isLongEnough(bar(0.5, 0, 0.5, 0.2), 1), 0);   // one crossing
  EXPECT_EQ(mesh.isLongEnough(bar(0.5, 0, 0.5, 0.35), 1), 1);  // two
  // Starting on the bar at 0.3 is no crossing, and the next bar at 0.5 is out of reach.
  EXPECT_EQ(mesh.isLongEnough(bar(0.5, 0.3, 0.5, 0.4), 1), 0);  // touches one at its end
  EXPECT_EQ(mesh.isLongEnough(bar(2.5, 0, 2.5, 5), 1), 0);      // beyond the bars' ends
  EXPECT_EQ(mesh.isLongEnough(bar(0.5, 0, 0.5, 5), 0), 0);      // list 0 is empty
}

TEST(DrawingMesh, FlagsAndExtentsRoundTrip)
{
  KRV_CDrawingMesh mesh;
  mesh.setName(L"Z2");
  mesh.setUsedFlag(true);
  AcDbExtents extents;
  extents.set(AcGePoint3d(0, 0, 0), AcGePoint3d(2.3, 6, 0));
  mesh.setExtents(extents);
  mesh.appendBar(0, bar(0.15, 0, 0.15, 5, 0.01, 1));
  for (int form = 0; form < 2; ++form) {
    KRV_CDrawingMesh back;
    ASSERT_EQ(roundTrip(mesh, form, back), Acad::eOk) << form;
    EXPECT_TRUE(back.getUsedFlag()) << form;
    EXPECT_EQ(back.extents().maxPoint(), AcGePoint3d(2.3, 6, 0)) << form;
    ASSERT_EQ(back.bars(0).size(), 1u) << form;
    // Checked by itself, because comparing the bars with == would not notice a lost flag.
    EXPECT_EQ(back.bars(0)[0].m_doubleBar, 1) << form;
    EXPECT_EQ(back.bars(0)[0].m_diameter, 0.01) << form;
  }
}
