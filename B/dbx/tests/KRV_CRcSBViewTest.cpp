/*
 * Exercises KRV_CRcSBView inside a drawing: rebuilding old spirals, moving a start point,
 * computing spiral corners and taking laying data from the views above. Old spirals come from
 * hand-written version 199 records, and reading one with three vertices enters the view in the
 * static register of getOldSpirals. correctOldSpirals then works through that register and leaves
 * it empty, whether the test calls it or KRV_CLoadReactor is told that a drawing has been opened.
 * The tree used here has single views below a set of bars, which hangs below a laying-line view
 * that may have a barmark.
 */
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CLoadReactor.h"
#include "KRV_CSpiralData.h"

#include <vector>

namespace {

using VO = KRV_CViewObject;

class SBViewTest : public LayingViewDbTest {
protected:
  void TearDown() override
  {
    delete KRV_CBarMark::getStaticSpiralData();
    // The static pointer outlives the test, so it must not keep the address just deleted; deleting
    // a null pointer on a later pass does nothing.
    KRV_CBarMark::getStaticSpiralData() = nullptr;
    LayingViewDbTest::TearDown();
  }

  // A spiral barmark in model space.
  AcDbObjectId addSpiralBarMark()
  {
    // waiting is a reference to the static pointer itself, so the assignment below fills the
    // static slot. The data have to be complete there before the barmark is created.
    KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
    waiting = new KRV_CSpiralData(nullptr);
    waiting->setDist(0, 0.0);
    waiting->setDist(1, 2.0);
    waiting->setDist(2, 0.0);
    waiting->setPitch(1, 0.1);
    return append(newBarMark(KRV_CNBEnums::k77));
  }

  // A view read from an old record (version 199, no tree) whose polyline
  // has those vertices, then hung below the set-of-bars view as a child.
  AcDbObjectId addOldSpiralView(AcDbObjectId setOfBars, std::initializer_list<AcGePoint3d> pts)
  {
    AcDbPolyline pline;
    setVertices(pline, pts);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    layingtest::writeOldHead(f, pline, 199, VO::kSpiral, true);
    // After the head, version 199 holds just the S1 line, the two vectors, the reserved byte and
    // the closing number. A re-establish flag or bundle count written here would be read as part
    // of the next field.
    f.writeBoolean(1);
    f.writeVector3d(AcGeVector3d());
    f.writeVector3d(AcGeVector3d());
    char reserved = 0;
    f.writeBChunk(ads_binary{1, &reserved});
    f.writeInt32(48664173);
    f.rewind();
    auto* view = new KRV_CRcSBView();
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // only recorded here.
    EXPECT_EQ(view->dwgInFields(&f), Acad::eOk);
    // The record carries no tree, so the parent is set after reading. Together with addChild
    // below, this links the two views in both directions.
    view->setParentIdDBX(setOfBars);
    const AcDbObjectId id = append(view);
    addChild(setOfBars, id);
    return id;
  }
};

}  // namespace

TEST_F(SBViewTest, OldSpiralsOfSpiralLayingsAreRebuiltAndTheRegisterEmptied)
{
  const AcDbObjectId barMark = addSpiralBarMark();
  const AcDbObjectId spiralSoB = addSetOfBars(addLineView(KRV_CRcEnums::kLT_Spiral, barMark));
  // The two sets differ only in their laying type, so that alone decides which spiral is rebuilt.
  const AcDbObjectId otherSoB = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV1, barMark));
  const AcDbObjectId spiral =
      addOldSpiralView(spiralSoB, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0)});
  const AcDbObjectId other =
      addOldSpiralView(otherSoB, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0)});
  // Both views are registered, because reading goes by the version and the vertices; the laying
  // type counts only in correctOldSpirals.
  ASSERT_EQ(KRV_CRcSBView::getOldSpirals().size(), 2u);

  // What the spiral data give for the old view's far vertex.
  KRV_CBarMark* bm = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
  std::vector<AcGePoint3d> expected;
  bm->getSpiralData()->calcTotalSpiral(AcGePoint3d(1, 3, 0), 0.5, AcGeVector3d::kZAxis,
                                       bm->getSpiralDiameter(nullptr), expected, 1.0);
  bm->close();
  // With more than three points expected, the vertex count checked below cannot be met by the old
  // polyline with its three vertices.
  ASSERT_GT(expected.size(), 3u);

  KRV_CRcSBView::correctOldSpirals();
  EXPECT_TRUE(KRV_CRcSBView::getOldSpirals().empty());

  KRV_CRcSBView* rebuilt = openView<KRV_CRcSBView>(spiral, AcDb::kForRead);
  ASSERT_EQ(rebuilt->numVerts(), expected.size());
  AcGePoint3d last;
  rebuilt->getPointAt(rebuilt->numVerts() - 1, last);
  EXPECT_TRUE(last.isEqualTo(expected.back()));
  // The view now stands at its outline's first corner.
  AcGePoint3d corners[5];
  rebuilt->getSpiralCornerPts(corners);
  EXPECT_TRUE(rebuilt->getPtInsert().isEqualTo(corners[0]));
  rebuilt->close();

  KRV_CRcSBView* untouched = openView<KRV_CRcSBView>(other, AcDb::kForRead);
  // The view of the other laying type keeps its three vertices, although it has left the register
  // as well.
  EXPECT_EQ(untouched->numVerts(), 3u);
  untouched->close();

  // A registered view that went away is not reached.
  AcDbPolyline pline;
  setVertices(pline, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0)});
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  layingtest::writeOldHead(f, pline, 199, VO::kSpiral, true);
  f.writeBoolean(1);
  f.writeVector3d(AcGeVector3d());
  f.writeVector3d(AcGeVector3d());
  char reserved = 0;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
  f.rewind();
  auto* gone = new KRV_CRcSBView();
  ASSERT_EQ(gone->dwgInFields(&f), Acad::eOk);
  ASSERT_EQ(KRV_CRcSBView::getOldSpirals().size(), 1u);
  // This view was never appended to a database, so the test owns and deletes it. An entry that
  // still led to it would make the next call use freed memory.
  delete gone;
  KRV_CRcSBView::correctOldSpirals();
  EXPECT_TRUE(KRV_CRcSBView::getOldSpirals().empty());
}

TEST_F(SBViewTest, ACutAwayFromItsInsertionPointIsMovedOntoIt)
{
  struct Case {
    std::initializer_list<AcGePoint3d> pts;
    AcGePoint3d start;  // expected
  };
  // The insertion point is (2, 2, 0) throughout. The first two cases have no length, so their
  // start moves there from (4, 1, 0); the third runs 5 units from (4, 1, 0) to (9, 1, 0) and keeps
  // its start.
  const Case cases[] = {
      {{AcGePoint3d(4, 1, 0)}, AcGePoint3d(2, 2, 0)},                         // one vertex
      {{AcGePoint3d(4, 1, 0), AcGePoint3d(4, 1, 0)}, AcGePoint3d(2, 2, 0)},   // two equal ones
      {{AcGePoint3d(4, 1, 0), AcGePoint3d(9, 1, 0)}, AcGePoint3d(4, 1, 0)},   // a drawn bar stays
  };
  for (const Case& c : cases) {
    auto* view = new KRV_CRcSBView(VO::kOrig_SB, AcGePoint3d(2, 2, 0));
    setVertices(*view, c.pts);
    const AcDbObjectId id = append(view);
    // append handed the view over to the drawing, so it is opened again through its id before
    // being changed.
    view = openView<KRV_CRcSBView>(id);
    view->checkStartPoint();
    AcGePoint3d start;
    view->getStartPoint(start);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(view->getPtInsert(), AcGePoint3d(2, 2, 0));
    view->close();
  }
}

TEST_F(SBViewTest, SpiralCornersRunAlongTheChordAsFarAsTheMiddleVertex)
{
  KRV_CRcSBView view;
  setVertices(view, {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 2, 0), AcGePoint3d(6, 0, 0), AcGePoint3d(10, 0, 0)});
  AcGePoint3d pts[5];
  view.getSpiralCornerPts(pts);
  // The chord runs from (0, 0, 0) to (10, 0, 0), and vertex 1 at (3, 2, 0) lies 2 away from it.
  // The corners therefore lie 2 to either side of both chord ends, giving a 10 by 4 rectangle; the
  // fifth point repeats the first to close it.
  EXPECT_EQ(pts[0], AcGePoint3d(0, -2, 0));
  EXPECT_EQ(pts[1], AcGePoint3d(0, 2, 0));
  EXPECT_EQ(pts[2], AcGePoint3d(10, 2, 0));
  EXPECT_EQ(pts[3], AcGePoint3d(10, -2, 0));
  EXPECT_EQ(pts[4], pts[0]);

  // Vertex 1 on the chord: a rectangle without width.
  setVertices(view, {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(10, 0, 0)});
  view.getSpiralCornerPts(pts);
  EXPECT_EQ(pts[0], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(pts[1], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(pts[2], AcGePoint3d(10, 0, 0));
}

TEST_F(SBViewTest, TheViewTakesItsLayingDataFromAboveAndCountsItsPlaceInTheWholeLaying)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_S1);
  const AcDbObjectId first = addSetOfBars(line);
  for (int i = 0; i < 5; ++i) addSingleBar(first);
  const AcDbObjectId second = addSetOfBars(line);
  addSingleBar(second);
  const AcDbObjectId bar = addSingleBar(second);
  const AcDbObjectId orphan = addSingleBar(AcDbObjectId::kNull);

  KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar, AcDb::kForRead);
  EXPECT_EQ(view->getChildIndex(), 1);
  // The bar is the second child of its own set, so its index is 1. Across the whole laying the
  // five bars of the first set come before it, which gives 5 + 1 = 6.
  EXPECT_EQ(view->getChildIndexWL(), 6);
  EXPECT_EQ(view->getLayingType(), KRV_CRcEnums::kLT_S1);
  ASSERT_NE(view->getParentView(), nullptr);
  EXPECT_EQ(view->getParentView()->objectId(), second);
  ASSERT_NE(view->getRcSLView(), nullptr);
  EXPECT_EQ(view->getRcSLView()->objectId(), line);
  EXPECT_EQ(view->getBarMark(), nullptr);
  // Without a barmark the laying-line view's own label and diameter.
  EXPECT_EQ(view->getLabel(), CString(L"L1"));
  EXPECT_EQ(view->getDiameter(), 12.0);
  EXPECT_EQ(view->getPt4TextBlock(), AcGePoint3d::kOrigin);
  EXPECT_EQ(view->isToDelete(), Adesk::kTrue);
  view->close();

  KRV_CRcSBView* alone = openView<KRV_CRcSBView>(orphan, AcDb::kForRead);
  EXPECT_EQ(alone->getParentView(), nullptr);
  // Without a parent there is nothing to take laying data from, so the type is undefined and the
  // style and label are empty.
  EXPECT_EQ(alone->getLayingType(), KRV_CRcEnums::kUndefined);
  EXPECT_TRUE(alone->getRcStyleId().isNull());
  EXPECT_EQ(alone->getLabel(), CString());
  alone->close();

  KRV_CRcSBView::setRedrawOnDelete(1);
  EXPECT_EQ(KRV_CRcSBView::getRedrawOnDelete(), 1);
  // The flag is static and would otherwise stay set for later tests.
  KRV_CRcSBView::setRedrawOnDelete(0);
}

TEST_F(SBViewTest, TheLoadReactorWorksOffTheRegisterOnceADrawingIsOpened)
{
  AcDbPolyline pline;
  setVertices(pline, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0)});
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  layingtest::writeOldHead(f, pline, 199, VO::kSpiral, true);
  f.writeBoolean(1);
  f.writeVector3d(AcGeVector3d());
  f.writeVector3d(AcGeVector3d());
  char reserved = 0;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
  f.rewind();
  auto* view = new KRV_CRcSBView();
  ASSERT_EQ(view->dwgInFields(&f), Acad::eOk);
  // The view gets no parent, so it belongs to no spiral laying; its register entry still has to
  // go.
  append(view);
  ASSERT_EQ(KRV_CRcSBView::getOldSpirals().size(), 1u);
  KRV_CLoadReactor reactor;
  // The test calls the notification itself, in place of the host that sends it after opening a
  // drawing.
  reactor.initialDwgFileOpenComplete(db);
  EXPECT_TRUE(KRV_CRcSBView::getOldSpirals().empty());
}
