/*
 * Brings a bar mark's leg dimensions together with those of its views and treats the legs of hooks
 * apart. Old records go through a memory filer into dwgInFields, which turns hook entries into
 * bar-end placements at 1101 and leaves the list alone at 1102. Views waiting in a static list
 * take over their shared bar mark's offsets in bmCorrDim, whereas calcDimPoints adds the two lists
 * for drawing and leaves the view untouched. The last test follows the vertices that
 * calcISO_33Correction shifts. The bar mark is set up and closed before a view refers to it.
 */
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CExGeoAdds.h"
#include "krvb_stirrup.h"

#include "filer/memorydwgfiler.h"

#include <vector>

namespace {

using VO = KRV_CViewObject;
using bmviewtest::writeOldBlock;
using bmviewtest::writeOldOwn;

class BMViewCorrTest : public BMViewDbTest {
protected:
  // The two hooks are independent of each other: the second argument of addHook puts a hook at the
  // start when true and at the end when false. The mark is closed before its id is returned, so a
  // test or a view can open it again.
  AcDbObjectId addShapedBarMark(KRV_CNBEnums::ShapeForm shape, bool hookStart, bool hookEnd)
  {
    const AcDbObjectId id = addBarMark(L"5");
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(id);
    mark->getGeoDataNc().setShape(shape);
    if (hookStart) KRV_CBarEndDefAcad::addHook(mark->barEndDef(), true, KRV_CBarEnd::kStandardHook, mark);
    if (hookEnd) KRV_CBarEndDefAcad::addHook(mark->barEndDef(), false, KRV_CBarEnd::kStandardHook, mark);
    mark->close();
    return id;
  }
};

// A record of 1101 read from a file: the hooks' leg dimensions become the
// bar-end dimension placements (the second entry of a record is hidden).
TEST_F(BMViewCorrTest, OldRecordsMoveHookDimensionsIntoTheBarEndPlacements)
{
  const AcGeVector3d a(1, 2, 0), b(3, 4, 0), c(5, 6, 0), d(7, 8, 0);
  struct Case {
    const char* what;
    KRV_CNBEnums::ShapeForm shape;
    bool hookStart, hookEnd;
    std::vector<AcGeVector3d> dims;
    // Visibility moves along with the entry. In "B4 hidden end entry" there is no start hook, so
    // the end hook takes b, the hidden second entry, and showEnd becomes false. Without hooks
    // nothing is moved and both ends stay shown.
    bool showStart, showEnd;
    // The start offset is the entry with both signs turned, the end offset has only its y turned:
    // a (1, 2) gives (-1, -2), d (7, 8) gives (7, -8).
    AcGeVector2d startOffset, endOffset;
    // The entries that remain for the straight legs, in their old order. An entry can also go
    // without giving an offset: B1 with three entries keeps a and b, and both offsets stay zero.
    std::vector<AcGeVector3d> left;
  };
  const KRV_CNBEnums::ShapeForm other = KRV_CNBEnums::kD3;
  // With D3 the start hook takes the first entry and the end hook the last, so a, b, c, d leaves
  // b, c. B4 with both hooks takes the end from the third entry instead, so c becomes (5, -6) and
  // b, d remain. A list too short for the end hook leaves that offset zero, as with a alone.
  const Case cases[] = {
      {"hooks at both ends", other, true, true, {a, b, c, d}, true, true, {-1, -2}, {7, -8}, {b, c}},
      {"B4", KRV_CNBEnums::kB4, true, true, {a, b, c, d}, true, true, {-1, -2}, {5, -6}, {b, d}},
      {"B4 hidden end entry", KRV_CNBEnums::kB4, false, true, {a, b, c}, true, false, {0, 0}, {3, -4}, {a, c}},
      {"B4 too short", KRV_CNBEnums::kB4, true, true, {a}, true, true, {-1, -2}, {0, 0}, {}},
      {"no hooks", other, false, false, {a, b}, true, true, {0, 0}, {0, 0}, {a, b}},
      {"end hook only", other, false, true, {a, b, c}, true, true, {0, 0}, {5, -6}, {a, b}},
      {"B2", KRV_CNBEnums::kB2, true, true, {a, b, c}, true, false, {-1, -2}, {0, 0}, {b, c}},
      {"B1 three", KRV_CNBEnums::kB1, true, true, {a, b, c}, true, false, {0, 0}, {0, 0}, {a, b}},
      {"B1 two", KRV_CNBEnums::kB1, true, true, {a, b}, false, false, {0, 0}, {0, 0}, {a, b}},
      {"B3", KRV_CNBEnums::kB3, true, true, {a, b, c}, false, false, {0, 0}, {0, 0}, {a, b, c}},
      {"none", other, true, true, {}, false, false, {0, 0}, {0, 0}, {}},
  };
  // Serves only as the source of the polyline part of the record; its five vertices zigzag between
  // y = 0 and y = 1.
  KRV_CRcBMView pline(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
  for (int i = 0; i < 5; ++i) pline.addVertexAt(i, AcGePoint2d(i, i % 2));
  for (const Case& k : cases) {
    const AcDbObjectId markId = addShapedBarMark(k.shape, k.hookStart, k.hookEnd);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    // The block data must precede the view's own fields, because dwgInFields reads the record in
    // sequence. The filer is new for each case, so no record follows another.
    writeOldBlock(f, pline, 1101, VO::kFormwork_BM);
    writeOldOwn(f, 1101, markId, k.dims);
    KRV_CRcBMView view(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    ASSERT_EQ(view.dwgInFields(&f), Acad::eOk) << k.what;
    EXPECT_EQ(view.barEndDimSpec().showStart(), k.showStart) << k.what;
    EXPECT_EQ(view.barEndDimSpec().showEnd(), k.showEnd) << k.what;
    EXPECT_EQ(view.barEndDimSpec().dimSpecStart().offset(), k.startOffset) << k.what;
    EXPECT_EQ(view.barEndDimSpec().dimSpecEnd().offset(), k.endOffset) << k.what;
    // Has to stop the test on a mismatch, since the loop below indexes the view's list by the
    // expected size.
    ASSERT_EQ(view.getVecDimValues().size(), k.left.size()) << k.what;
    for (size_t i = 0; i < k.left.size(); ++i)
      EXPECT_EQ(view.getVecDimValues()[i].m_DimOffset, k.left[i]) << k.what << " " << i;
  }
}

// Uses the shape and hooks that cost the list two entries at 1101. At 1102 all three entries must
// remain and the start placement must keep its zero offset, otherwise a hook dimension would be
// moved a second time.
TEST_F(BMViewCorrTest, RecordsWithTheirOwnBarEndsKeepTheirDimensions)
{
  const AcDbObjectId markId = addShapedBarMark(KRV_CNBEnums::kD3, true, true);
  KRV_CRcBMView pline(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
  for (int i = 0; i < 5; ++i) pline.addVertexAt(i, AcGePoint2d(i, i % 2));
  const std::vector<AcGeVector3d> dims = {AcGeVector3d(1, 1, 0), AcGeVector3d(2, 2, 0), AcGeVector3d(3, 3, 0)};
  const struct {
    AcDb::FilerType type;
    Adesk::Int32 version;
  } cases[] = {{AcDb::kFileFiler, 1102}};
  for (const auto& c : cases) {
    plat::MemoryDwgFiler f(c.type);
    writeOldBlock(f, pline, c.version, VO::kFormwork_BM);
    writeOldOwn(f, c.version, markId, dims);
    KRV_CRcBMView view(nullptr, VO::kUndefined, AcGePoint3d::kOrigin, 0.0, AcGeVector3d(), 0);
    view.dwgInFields(&f);
    EXPECT_EQ(view.getVecDimValues().size(), 3u) << c.version;
    EXPECT_EQ(view.barEndDimSpec().dimSpecStart().offset(), AcGeVector2d(0, 0)) << c.version;
  }
}

// Both views share one bar mark, so its offsets may be cleared only after the last of them has
// added them. Clearing after the first view would leave the second with zeros.
TEST_F(BMViewCorrTest, OldDimensionsAddTheirBarMarksOffsetsBeforeTheBarMarkIsCleared)
{
  const AcDbObjectId markId = addShapedBarMark(KRV_CNBEnums::kD3, false, false);
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
    std::vector<KRV_CDimValues> markDims(3);
    markDims[0].m_DimOffset = AcGeVector3d(1, 0, 0);
    markDims[1].m_DimOffset = AcGeVector3d(0, 2, 0);
    markDims[1].m_DimVisible = 0;
    markDims[2].m_DimOffset = AcGeVector3d(3, 3, 0);
    mark->getDimDataNc().setVecDimValues(markDims);
    mark->close();
  }
  // This view has two entries against the mark's three. The first becomes (0.5, 0.5) + (1, 0) =
  // (1.5, 0.5), the second 0 + (0, 2); the mark's third entry is not appended. The second entry
  // also keeps the view's own visibility although the mark hides its counterpart.
  KRV_CRcBMView* own = newView({{0, 0}, {0, 3}, {5, 3}, {5, 0}}, VO::kCopy_BM);
  own->setBarMarkId(markId);
  own->getVecDimValuesNc().resize(2);
  own->getVecDimValuesNc()[0].m_DimOffset = AcGeVector3d(0.5, 0.5, 0);
  // With no entries of its own this view takes the mark's whole list, including the hidden flag of
  // the second entry.
  KRV_CRcBMView* bare = newView({{0, 0}, {0, 3}, {5, 3}, {5, 0}}, VO::kOrig_BM);
  bare->setBarMarkId(markId);
  append(own);
  append(bare);
  // Fills the waiting list directly, in place of reading the views from an old record.
  KRV_CRcBMView::getStaticBMViewsCorrDim() = {own, bare};

  std::vector<KRV_CDimValues> ownExpected(2);
  ownExpected[0].m_DimOffset = AcGeVector3d(1.5, 0.5, 0);
  ownExpected[1].m_DimOffset = AcGeVector3d(0, 2, 0);
  std::vector<KRV_CDimValues> bareExpected(3);
  bareExpected[0].m_DimOffset = AcGeVector3d(1, 0, 0);
  bareExpected[1].m_DimOffset = AcGeVector3d(0, 2, 0);
  bareExpected[1].m_DimVisible = 0;
  bareExpected[2].m_DimOffset = AcGeVector3d(3, 3, 0);
  // The expected sums pass through the same correction that bmCorrDim is to apply, with the scale
  // and shape of each view. The test therefore pins the adding and its order before the
  // correction, not the correction's own numbers.
  krvCorrOldDim(own, own->getNmCorrect(), KRV_CNBEnums::kD3, ownExpected);
  krvCorrOldDim(bare, bare->getNmCorrect(), KRV_CNBEnums::kD3, bareExpected);

  KRV_CRcBMView::bmCorrDim();

  EXPECT_TRUE(KRV_CRcBMView::getStaticBMViewsCorrDim().empty());
  const struct {
    KRV_CRcBMView* view;
    const std::vector<KRV_CDimValues>& expected;
  } views[] = {{own, ownExpected}, {bare, bareExpected}};
  for (const auto& v : views) {
    ASSERT_EQ(v.view->getVecDimValues().size(), v.expected.size());
    for (size_t i = 0; i < v.expected.size(); ++i) {
      EXPECT_TRUE(v.view->getVecDimValues()[i].m_DimOffset.isEqualTo(v.expected[i].m_DimOffset)) << i;
      EXPECT_EQ(v.view->getVecDimValues()[i].m_DimVisible, v.expected[i].m_DimVisible) << i;
    }
  }
  const KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId, AcDb::kForRead);
  ASSERT_EQ(mark->getDimData().getVecDimValues().size(), 3u);
  // Only the offsets are cleared. The list keeps its length and the hidden flag of its second
  // entry, which views without entries of their own still draw by.
  for (const KRV_CDimValues& dim : mark->getDimData().getVecDimValues())
    EXPECT_EQ(dim.m_DimOffset, AcGeVector3d(0, 0, 0));
  EXPECT_EQ(mark->getDimData().getVecDimValues()[1].m_DimVisible, 0);
  const_cast<KRV_CBarMark*>(mark)->close();

  // Nothing waits: nothing changes.
  KRV_CRcBMView::bmCorrDim();
  EXPECT_EQ(own->getVecDimValues().size(), 2u);
}

// Offsets add up, and a dimension is drawn only if neither list hides it. Where the view's list is
// shorter, the mark's entry counts alone.
TEST_F(BMViewCorrTest, DrawnLegDimensionsAreTheBarMarksMovedByTheViewsOwn)
{
  const AcDbObjectId markId = addShapedBarMark(KRV_CNBEnums::kD3, false, false);
  {
    KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
    std::vector<KRV_CDimValues> markDims(3);
    markDims[0].m_DimOffset = AcGeVector3d(1, 0, 0);
    markDims[1].m_DimOffset = AcGeVector3d(0, 2, 0);
    markDims[2].m_DimOffset = AcGeVector3d(3, 3, 0);
    markDims[2].m_DimVisible = 0;
    mark->getDimDataNc().setVecDimValues(markDims);
    mark->close();
  }
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {0, 3}, {5, 3}}));
  view->setBarMarkId(markId);
  KRV_CExDimAdds drawn;
  view->calcDimPoints(nullptr, drawn);
  // The count follows the mark's list: the view has three vertices and thus two legs, yet three
  // dimensions come out.
  ASSERT_EQ(drawn.getNumberDim(), 3);
  EXPECT_EQ(drawn.getVecDimValues()[1].m_DimOffset, AcGeVector3d(0, 2, 0));
  EXPECT_EQ(drawn.getVecDimValues()[2].m_DimVisible, 0);

  view->getVecDimValuesNc().resize(2);
  view->getVecDimValuesNc()[0].m_DimOffset = AcGeVector3d(0.5, 0.5, 0);
  view->getVecDimValuesNc()[1].m_DimVisible = 0;
  // The result object is used again on purpose: the count must still be 3 afterwards, so the call
  // replaces the earlier entries and does not append to them.
  view->calcDimPoints(nullptr, drawn);
  ASSERT_EQ(drawn.getNumberDim(), 3);
  EXPECT_EQ(drawn.getVecDimValues()[0].m_DimOffset, AcGeVector3d(1.5, 0.5, 0));
  EXPECT_EQ(drawn.getVecDimValues()[0].m_DimVisible, 1);
  EXPECT_EQ(drawn.getVecDimValues()[1].m_DimOffset, AcGeVector3d(0, 2, 0));
  EXPECT_EQ(drawn.getVecDimValues()[1].m_DimVisible, 0);
  EXPECT_EQ(drawn.getVecDimValues()[2].m_DimOffset, AcGeVector3d(3, 3, 0));
  EXPECT_EQ(drawn.getVecDimValues()[2].m_DimVisible, 0);
  // The view's own list stays as it was.
  EXPECT_EQ(view->getVecDimValues()[0].m_DimOffset, AcGeVector3d(0.5, 0.5, 0));
}

// The first leg (vertices 0 and 1) and the last leg (6 and 7) move up by the shift, the four
// vertices between them stay. The legs next to the moved ones change length accordingly.
TEST_F(BMViewCorrTest, Shape33MovesItsEndLegsByOneBarDiameter)
{
  const AcDbObjectId markId = addShapedBarMark(KRV_CNBEnums::kD3, false, false);
  KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId);
  mark->getGeoDataNc().m_StDiam = 16.0;
  const double shift = mark->getRealDiameter() / 1000.0;
  mark->close();
  // A zero shift would make the expected points equal to the view's own, and the test could not
  // tell whether anything moved.
  ASSERT_GT(shift, 0.0);
  std::unique_ptr<KRV_CRcBMView> view(
      newView({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 4}, {0, 4}}, VO::kOrig_BM));
  view->setBarMarkId(markId);
  // Another polyline first takes the view's vertices.
  AcDbPolyline poly;
  // Seven vertices at x = 9 against the view's eight, so the call has to overwrite the old ones
  // and add one more.
  for (int i = 0; i < 7; ++i) poly.addVertexAt(i, AcGePoint2d(9, i));
  ASSERT_EQ(view->calcISO_33Correction(poly), &poly);
  ASSERT_EQ(poly.numVerts(), 8u);
  const AcGePoint2d expected[] = {{0, shift}, {2, shift}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {4, 4 + shift}, {0, 4 + shift}};
  for (unsigned int i = 0; i < 8; ++i) {
    AcGePoint2d p;
    poly.getPointAt(i, p);
    EXPECT_TRUE(p.isEqualTo(expected[i])) << i << ": " << p.x << "," << p.y;
  }
}

}  // namespace
