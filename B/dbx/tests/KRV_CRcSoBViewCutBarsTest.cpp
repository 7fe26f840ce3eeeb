// The bars a set-of-bars view's cut lines are drawn against, found about
// each cut line among the bars the drawing keeps: the marks are those of
// every bar tried, also after a bar moved, while a bar is being changed and
// after the position manager changed.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcStyle.h"
#include "krvb_rcutils.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_VUVTransactionManager.h"

#include "gi/girecorder.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

using VO = KRV_CViewObject;
using Marks = std::vector<std::vector<BV3CutMark>>;

::testing::AssertionResult sameMarks(const Marks& a, const Marks& b)
{
  if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " lists against " << b.size();
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k].size() != b[k].size())
      return ::testing::AssertionFailure() << "list " << k << ": " << a[k].size() << " marks against " << b[k].size();
    for (size_t i = 0; i < a[k].size(); ++i)
      if (!(a[k][i].m_PtCut == b[k][i].m_PtCut) || a[k][i].m_DrawCut != b[k][i].m_DrawCut)
        return ::testing::AssertionFailure() << "list " << k << " mark " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

class CutBarsTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    styleId = bmviewtest::addRcStyle(db, {{KRV_CRcEnums::kLnCutMarker, 0.2}, {KRV_CRcEnums::kLnBaseLineMarker, 0.25}});
  }

  // A laying line of the position "L1" (without barmark, registered in the
  // drawing's position manager) with one set-of-bars view.
  AcDbObjectId addPositionLaying(KRV_CRcEnums::LayingType type, const AcGePoint3d& at, AcDbObjectId& line)
  {
    line = addLineView(type);
    auto* lineView = openView<KRV_CRcSLView>(line);
    lineView->setRcStyleId(styleId);
    EXPECT_TRUE(KRV_CPM<KRV_CRcSLView>::instance(db)->add(lineView));
    lineView->close();
    auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, at, 0.0, 0.0, nullptr, 1, 0, 1, 1, nullptr, KRV_CNBEnums::kNoBlock,
                                    4.0, 1.0);
    setVertices(*view, {at, at + AcGeVector3d(4, 0, 0)});
    view->setParentIdDBX(line);
    const AcDbObjectId id = append(view);
    addChild(line, id);
    return id;
  }

  // The position's copy at x0: single bars across y = -1 .. 1 at x0 + 1, 2
  // and 3, and a pointer from (x0, 0.5) whose arrow crosses them.
  void addCopy(double x0)
  {
    AcDbObjectId line;
    const AcDbObjectId set = addPositionLaying(KRV_CRcEnums::kLT_BV1, AcGePoint3d(x0, -2, 0), line);
    for (double x : {1.0, 2.0, 3.0}) bars.push_back(addSingleBar(set, {AcGePoint3d(x0 + x, -1, 0), AcGePoint3d(x0 + x, 1, 0)}));
    lines.push_back(line);
    const AcDbObjectId pointer = addPositionLaying(KRV_CRcEnums::kLT_BV3, AcGePoint3d(x0, 0.5, 0), line);
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(pointer);
    setVertices(*view, {AcGePoint3d(x0, 0.5, 0)});
    view->addArrow(AcGeVector3d(4, -1, 0), -1);
    view->close();
    pointers.push_back(pointer);
  }

  // The pointer's marks as its draw leaves them, and as the marks of every
  // single bar of the position leave them.
  void drawPointer(AcDbObjectId id, Marks& drawn, Marks& everyBar)
  {
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id, AcDb::kForRead);
    ASSERT_NE(view, nullptr);
    AcDbPolyline frame;
    plat::gi::Recorder recorder;
    view->drawBV3Arrows(&recorder.worldDraw(), frame);
    drawn = view->getBV3CutMarks();
    std::set<const KRV_CViewObject*> every;
    const auto& positions = KRV_CPM<KRV_CRcSLView>::instance(db)->positions();
    const auto it = positions.find(CString(L"L1"));
    if (it != positions.end())
      for (const KRV_CRcSLView* line : it->second) line->getAllBV1SB(every);
    for (int i = 0; i < view->getNrOfArrows(); ++i) {
      AcDbPolyline cut;
      cut.setNormal(view->normal());
      setVertices(cut, {view->getPtInsert(), view->getPtInsert() + view->getVecArrowNr(i)});
      plat::gi::Recorder again;
      int under = 0;
      view->cDrawCutMarker(&again.worldDraw(), cut, every, static_cast<size_t>(i), under);
    }
    everyBar = view->getBV3CutMarks();
    view->close();
  }

  size_t marksOf(AcDbObjectId pointer)
  {
    Marks drawn, everyBar;
    drawPointer(pointer, drawn, everyBar);
    EXPECT_TRUE(sameMarks(drawn, everyBar));
    return drawn.empty() ? 0 : drawn[0].size();
  }

  // Moves the bar's vertices along x (a bar's own transform asks the
  // companion application).
  static void move(KRV_CRcSBView* bar, double dx)
  {
    for (unsigned int i = 0; i < bar->numVerts(); ++i) {
      AcGePoint2d p;
      ASSERT_EQ(bar->getPointAt(i, p), Acad::eOk);
      ASSERT_EQ(bar->setPointAt(i, AcGePoint2d(p.x + dx, p.y)), Acad::eOk);
    }
  }

  AcDbObjectId styleId;
  std::vector<AcDbObjectId> bars, lines, pointers;
};

TEST_F(CutBarsTest, APointerMarksTheBarsOfItsPositionItCrossesWhereverTheyAreAndWhateverChanged)
{
  for (int copy = 0; copy < 6; ++copy) addCopy(20.0 * copy);
  for (const AcDbObjectId& pointer : pointers) EXPECT_EQ(marksOf(pointer), 3u);

  // A bar of the second copy moved into the first copy's pointer.
  {
    KRV_CRcSBView* bar = openView<KRV_CRcSBView>(bars[3]);
    move(bar, -20.0);
    bar->close();
  }
  EXPECT_EQ(marksOf(pointers[0]), 4u);
  EXPECT_EQ(marksOf(pointers[1]), 2u);

  // A bar of the third copy moved in a transaction that keeps it open for
  // write, the draws in the same transaction.
  {
    KRV_VUVTransactionManager trans(db);
    AcDbObject* object = nullptr;
    ASSERT_EQ(trans.getObject(object, bars[7], AcDb::kForWrite, false, false), Acad::eOk);
    auto* bar = KRV_CRcSBView::cast(object);
    ASSERT_NE(bar, nullptr);
    move(bar, 1000.0);
    EXPECT_EQ(marksOf(pointers[0]), 4u);
    move(bar, -1040.0);
    EXPECT_EQ(marksOf(pointers[0]), 5u);
    move(bar, 40.0);
    EXPECT_EQ(marksOf(pointers[0]), 4u);
  }
  EXPECT_EQ(marksOf(pointers[2]), 3u);

  // The fourth copy's laying taken out of the position manager: its bars
  // are no bars of the position any more.
  {
    KRV_CRcSLView* line = openView<KRV_CRcSLView>(lines[3], AcDb::kForRead);
    EXPECT_TRUE(KRV_CPM<KRV_CRcSLView>::instance(db)->remove(line));
    line->close();
  }
  EXPECT_EQ(marksOf(pointers[3]), 0u);
  EXPECT_EQ(marksOf(pointers[4]), 3u);
}

// The bar line of a laying of barmark "7" crosses the barmark's views at
// x = 1 (of no set), 2 (of another set of bars) and 3 (of this one) and its
// own bar at 4; a view of no set far off joins when it is moved onto the
// line.
TEST_F(CutBarsTest, ABarLineMarksTheViewsOfItsBarmarkOfNoSetOrOfItAndItsOwnBars)
{
  const AcDbObjectId other = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV1));
  std::vector<AcDbObjectId> views;
  for (double x : {1.0, 2.0, 3.0, 40.0}) views.push_back(append(newView({AcGePoint2d(x, -1), AcGePoint2d(x, 1)})));
  const AcDbObjectId barMark = addBarMark(L"7", {views[0], views[1], views[2], views[3]});
  AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, barMark);
  {
    auto* lineView = openView<KRV_CRcSLView>(line);
    lineView->setRcStyleId(styleId);
    lineView->close();
  }
  const AcDbObjectId set = addSetOfBars(line, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  const AcDbObjectId own = addSingleBar(set, {AcGePoint3d(4, -1, 0), AcGePoint3d(4, 1, 0)});
  for (size_t i = 0; i < views.size(); ++i) {
    auto* view = openObj<KRV_CRcBMView>(views[i]);
    view->setBarMarkId(barMark);
    view->setSetOfBarId(i == 1 ? other : i == 2 ? set : AcDbObjectId::kNull);
    view->close();
  }
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  const auto marks = [&]() {
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(set, AcDb::kForRead);
    plat::gi::Recorder recorder;
    int under = 0;
    view->cDrawCutMarkerBV1(&recorder.worldDraw(), pts, under);
    const Marks drawn = view->getBV3CutMarks();
    // The views of no set or of this one, and its own bar, each tried.
    std::set<const KRV_CViewObject*> every;
    for (const AcDbObjectId& id : views) {
      auto* shape = openObj<KRV_CRcBMView>(id, AcDb::kForRead);
      if (shape->getSetOfBarId().isNull() || shape->getSetOfBarId() == set) every.insert(shape);
      shape->close();
    }
    auto* bar = openObj<KRV_CRcSBView>(own, AcDb::kForRead);
    every.insert(bar);
    bar->close();
    AcDbPolyline cut;
    cut.setNormal(view->normal());
    setVertices(cut, {pts[0], pts[1]});
    plat::gi::Recorder again;
    view->cDrawCutMarker(&again.worldDraw(), cut, every, 0, under);
    EXPECT_TRUE(sameMarks(drawn, view->getBV3CutMarks()));
    view->close();
    std::vector<double> xs;
    for (const BV3CutMark& mark : drawn.at(0)) xs.push_back(mark.m_PtCut.x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  EXPECT_EQ(marks(), std::vector<double>({1.0, 3.0, 4.0}));
  {
    auto* far = openObj<KRV_CRcBMView>(views[3]);
    for (unsigned int i = 0; i < far->numVerts(); ++i) {
      AcGePoint2d p;
      far->getPointAt(i, p);
      far->setPointAt(i, AcGePoint2d(p.x - 35.0, p.y));
    }
    far->close();
  }
  EXPECT_EQ(marks(), std::vector<double>({1.0, 3.0, 4.0, 5.0}));
}

// Three views of the barmark crossed at x = 1, 2 and 3, put into the
// drawing from the one furthest on in memory to the nearest: the marks are
// drawn in the order of their handles, as every reading of the drawing
// draws them, not of where the views lie in memory.
TEST_F(CutBarsTest, ABarLineMarksItsBarsInTheOrderOfTheirHandlesWhereverTheyLieInMemory)
{
  std::vector<KRV_CRcBMView*> made;
  for (double x : {1.0, 2.0, 3.0}) made.push_back(newView({AcGePoint2d(x, -1), AcGePoint2d(x, 1)}));
  std::sort(made.begin(), made.end(), std::greater<KRV_CRcBMView*>());
  std::vector<double> byHandle;
  std::vector<AcDbObjectId> views;
  for (KRV_CRcBMView* view : made) {
    AcGePoint3d start;
    ASSERT_EQ(view->getStartPoint(start), Acad::eOk);
    byHandle.push_back(start.x);
    views.push_back(append(view));
  }
  const AcDbObjectId barMark = addBarMark(L"7", {views[0], views[1], views[2]});
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, barMark);
  {
    auto* lineView = openView<KRV_CRcSLView>(line);
    lineView->setRcStyleId(styleId);
    lineView->close();
  }
  const AcDbObjectId set = addSetOfBars(line, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  for (const AcDbObjectId& id : views) {
    auto* view = openObj<KRV_CRcBMView>(id);
    view->setBarMarkId(barMark);
    view->close();
  }
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(set, AcDb::kForRead);
  plat::gi::Recorder recorder;
  int under = 0;
  view->cDrawCutMarkerBV1(&recorder.worldDraw(), pts, under);
  std::vector<double> drawn;
  for (const BV3CutMark& mark : view->getBV3CutMarks().at(0)) drawn.push_back(mark.m_PtCut.x);
  view->close();
  EXPECT_EQ(drawn, byHandle);
}

}  // namespace
