/*
 * Checks how a single-bar view answers the host's editing calls: grips, stretching, transforms,
 * audit, object snaps, listing, self-check and the walks over the tree. Tests build a laying, a
 * set of bars and bars, open a view and call it directly. Many calls are handed to a companion
 * installed through KRV_CViewObject::setProtExt(), and SBCompanion records what arrives there.
 * Comparing runs with and without it shows what the view does by itself and what it passes on.
 */
#include "KRV_CRcSoBViewTestSupport.h"

#include "krvb_globals.h"
#include "krvb_rcutils.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_VUVTransactionManager.h"

#include "ap/messagesink.h"
#include "db/dbgrip.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

#include <stdexcept>
#include <string>

namespace {

using VO = KRV_CViewObject;

// Answers grip queries with one grip at (7, 8, 0) and records what the
// single-bar views ask.
class SBCompanion : public ViewCompanion {
public:
  // The value -1 means not asked yet, since 0 and 1 are the two values the views pass.
  int stretchAsked = -1;
  int moveStretch = -1;
  AcDbIntArray moved;
  int sbTransforms = 0;
  int audits = 0;
  int infoEdits = 0;
  Acad::ErrorStatus getGripStretchPoints(const KRV_CRcSBView*, AcDbGripDataPtrArray& grips, double, int,
                                         const AcGeVector3d&, int, int stretch) override
  {
    if (fail) throw std::runtime_error("grips");
    stretchAsked = stretch;
    // The grip is allocated here and handed over in the array, so whoever receives the array has
    // to delete it.
    auto* grip = new AcDbGripData();
    grip->setGripPoint(AcGePoint3d(7, 8, 0));
    grips.append(grip);
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripStretchPointsAt(KRV_CRcSBView*, const AcDbIntArray& indices, const AcGeVector3d&,
                                            int stretch) override
  {
    if (fail) throw std::runtime_error("move");
    moved = indices;
    moveStretch = stretch;
    // A status other than eOk on purpose: the view answers eOk by itself when it passes nothing
    // on, so this value shows that the companion's answer came through. audit() does the same.
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus subTransformBy(KRV_CRcSBView*, const AcGeMatrix3d&) override
  {
    if (fail) throw std::runtime_error("transform");
    // This call returns eOk just as the view does without a companion, so the counter is what
    // shows that it arrived.
    ++sbTransforms;
    return Acad::eOk;
  }
  Acad::ErrorStatus audit(KRV_CRcSBView*, AcDbAuditInfo*) override
  {
    if (fail) throw std::runtime_error("audit");
    ++audits;
    return Acad::eInvalidInput;
  }
  void infoEdit(KRV_CRcSBView*) override { ++infoEdits; }
  CString getRcStyleName(const KRV_CRcStyle*) override { return L"STYLE-X"; }
  using ViewCompanion::audit;
  using ViewCompanion::infoEdit;
  using ViewCompanion::subTransformBy;
};

class SBViewEditTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    // The recording draws the host's queries go through.
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
    // Has to follow the rxInit() calls, because it links the classes registered until then into
    // the runtime class tree.
    acrxBuildClassHierarchy();
  }
  // A bar of a set of bars of a laying of that type, through pts.
  AcDbObjectId addBar(KRV_CRcEnums::LayingType type, std::initializer_list<AcGePoint3d> pts)
  {
    // Both ids are kept in the fixture, so a test can edit the parents or add further bars to the
    // same set.
    line = addLineView(type);
    setOfBars = addSetOfBars(line);
    return addSingleBar(setOfBars, pts);
  }
  AcDbObjectId line, setOfBars;
};

}  // namespace

// No companion is installed here. The calls still report success but leave their output arrays
// empty and the view as it was; only the erase is refused with an error.
TEST_F(SBViewEditTest, WithoutTheCompanionTheViewHasNoGripsStaysAndAuditsClean)
{
  const AcDbObjectId id = addBar(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(1, 1, 0), AcGePoint3d(5, 1, 0)});
  KRV_CRcSBView* view = openView<KRV_CRcSBView>(id);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(view->subGetGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_TRUE(grips.isEmpty());
  AcGePoint3dArray points;
  EXPECT_EQ(view->subGetStretchPoints(points), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(view->subMoveStretchPointsAt(AcDbIntArray(), AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::translation(AcGeVector3d(3, 0, 0))), Acad::eOk);
  AcGePoint3d start;
  ASSERT_EQ(view->getStartPoint(start), Acad::eOk);
  // The translation by 3 in x would have moved the start to (4, 1, 0). It is accepted but not
  // carried out.
  EXPECT_EQ(start, AcGePoint3d(1, 1, 0));
  EXPECT_EQ(view->audit(nullptr), Acad::eOk);
  EXPECT_EQ(view->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(view->isErased());
  view->close();
}

TEST_F(SBViewEditTest, GripsAndStretchPointsComeFromOneCompanionQuery)
{
  SBCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  const AcDbObjectId id = addBar(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(1, 1, 0), AcGePoint3d(5, 1, 0)});
  KRV_CRcSBView* view = openView<KRV_CRcSBView>(id);

  AcDbGripDataPtrArray grips;
  EXPECT_EQ(view->subGetGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_EQ(companion.stretchAsked, 0);
  ASSERT_EQ(grips.length(), 1);
  // The array holds plain pointers and does not free them, so the test deletes the grip itself.
  delete grips[0];

  AcGePoint3dArray points;
  // One point is put in beforehand to show that the view appends to the array: the length becomes
  // 2 and the new point has index 1.
  points.append(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(view->subGetStretchPoints(points), Acad::eOk);
  EXPECT_EQ(companion.stretchAsked, 1);
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[1], AcGePoint3d(7, 8, 0));

  // Moving a view of the drawing by nothing is not passed on.
  AcDbIntArray indices;
  indices.append(0);
  EXPECT_EQ(view->subMoveStretchPointsAt(indices, AcGeVector3d(0, 0, 0)), Acad::eOk);
  // Still the initial -1, so the move by a zero vector ended in the view, with eOk instead of the
  // companion's eInvalidInput.
  EXPECT_EQ(companion.moveStretch, -1);
  EXPECT_EQ(view->subMoveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(companion.moveStretch, 1);
  EXPECT_EQ(companion.moved, indices);
  // Grip moves go through the same companion method as stretch moves, with 0 instead of 1 as the
  // last argument. The empty array replaces the index recorded before.
  EXPECT_EQ(view->subMoveGripPointsAt(AcDbVoidPtrArray(), AcGeVector3d(1, 0, 0), 0), Acad::eInvalidInput);
  EXPECT_EQ(companion.moveStretch, 0);
  EXPECT_TRUE(companion.moved.isEmpty());

  // Unlike a move by nothing, an identity transform is passed on.
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eOk);
  EXPECT_EQ(companion.sbTransforms, 1);
  EXPECT_EQ(view->audit(nullptr), Acad::eInvalidInput);
  view->infoEdit();
  EXPECT_EQ(companion.infoEdits, 1);

  // What the companion throws is reported and answered with status 2.
  companion.fail = true;
  // Drops the pointer to the grip deleted above, so the failing query starts with an empty array.
  grips.removeAll();
  EXPECT_EQ(view->subGetGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  points.removeAll();
  EXPECT_EQ(view->subGetStretchPoints(points), Acad::eNotApplicable);
  EXPECT_EQ(view->subMoveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eNotApplicable);
  EXPECT_EQ(view->subMoveGripPointsAt(AcDbVoidPtrArray(), AcGeVector3d(1, 0, 0), 0), Acad::eNotApplicable);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  EXPECT_EQ(view->audit(nullptr), Acad::eNotApplicable);
  view->close();
}

TEST_F(SBViewEditTest, TheNodeSnapOfAStraightBarFindsTheEndsOfItsLapZones)
{
  const AcDbObjectId id = addBar(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  KRV_CRcSoBView* set = openView<KRV_CRcSoBView>(setOfBars);
  // The lap length is given in hundredths of a drawing unit: 200 is 2 units, which puts the points
  // at 2 and at 10 - 2 = 8.
  set->setLapLength(200.0);
  set->close();
  // Opens and closes the view for each query, so that the set of bars can be edited in between.
  auto snaps = [&](AcDb::OsnapMode mode) {
    const KRV_CRcSBView* view = openView<KRV_CRcSBView>(id, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(view->subGetOsnapPoints(mode, 0, AcGePoint3d(5, 0, 0), AcGePoint3d(5, 0, 0), AcGeMatrix3d::kIdentity,
                                      points, geomIds),
              Acad::eOk);
    const_cast<KRV_CRcSBView*>(view)->close();
    return points;
  };
  AcGePoint3dArray node = snaps(AcDb::kOsModeNode);
  ASSERT_GE(node.length(), 2);
  EXPECT_TRUE(node[0].isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_TRUE(node[1].isEqualTo(AcGePoint3d(8, 0, 0)));
  // Other snaps and laps not shorter than the bar add nothing.
  for (const AcGePoint3d& p : snaps(AcDb::kOsModeEnd)) EXPECT_FALSE(p.isEqualTo(AcGePoint3d(2, 0, 0)));
  set = openView<KRV_CRcSoBView>(setOfBars);
  // 1000 is 10 units, exactly the length of the bar. This limit already counts as too long, so
  // both lap points disappear and the other node points remain.
  set->setLapLength(1000.0);
  set->close();
  EXPECT_EQ(snaps(AcDb::kOsModeNode).length(), node.length() - 2);
}

TEST_F(SBViewEditTest, ListingShowsTheLayingTheEndPointOfADrawnBarAndTheStyleOnlyWithTheCompanion)
{
  const AcDbObjectId drawn = addBar(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  // A single vertex makes this bar a cut, whose listing has no end point.
  const AcDbObjectId cut = addSingleBar(setOfBars, {AcGePoint3d(0, 0, 0)});
  auto listing = [&](AcDbObjectId id) {
    const KRV_CRcSBView* view = openView<KRV_CRcSBView>(id, AcDb::kForRead);
    // Cleared before each listing. Otherwise text of the previous bar could satisfy or spoil the
    // searches below.
    plat::messageSink().clear();
    view->subList();
    const_cast<KRV_CRcSBView*>(view)->close();
    return plat::messageSink().commandLineText();
  };
  std::wstring text = listing(drawn);
  EXPECT_NE(text.find(L"Steelbar laying, Single bar"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"No extract assigned"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Position : L1"), std::wstring::npos) << text;
  EXPECT_NE(text.find(std::wstring(L"Lay type : ") + layingTypeAsStr(KRV_CRcEnums::kLT_BV1).GetString()),
            std::wstring::npos)
      << text;
  EXPECT_NE(text.find(L"Start point : "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"End point : "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Layer : "), std::wstring::npos) << text;
  // No companion is installed up to here, and the style's name is the companion's to give, so the
  // line must be missing.
  EXPECT_EQ(text.find(L"Steelbar style"), std::wstring::npos) << text;

  text = listing(cut);
  EXPECT_EQ(text.find(L"End point"), std::wstring::npos) << text;
  SBCompanion companion;
  KRV_CViewObject::setProtExt(&companion);
  text = listing(cut);
  EXPECT_NE(text.find(L"Steelbar style : STYLE-X"), std::wstring::npos) << text;
}

TEST_F(SBViewEditTest, TheCheckAssertsTheOwnDataAndPutsADrawnBarsInsertionPointOnItsStart)
{
  const AcDbObjectId id = addBar(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(2, 3, 0), AcGePoint3d(10, 3, 0)});
  KRV_CRcSBView* view = openView<KRV_CRcSBView>(id);
  // Messages raised while the tree was built are dropped, so the list shows those of check()
  // alone.
  raised().clear();
  view->check();
  EXPECT_TRUE(raised().empty());
  EXPECT_EQ(view->getPtInsert(), AcGePoint3d(2, 3, 0));

  // Each value breaks one rule: 4 exceeds the largest bundle of 3, 2 is neither true nor false,
  // and 1e39 fits a double but lies above FLT_MAX, about 3.4e38. Only one component of one vector
  // is out of range, so that message is expected once.
  view->setNr4BarBundles(4);
  view->setDrawS1Line(2);
  view->setSym4UpBendingRaw(1, AcGeVector3d(1e39, 0, 0));
  view->check();
  EXPECT_EQ(raisedCount(L"m_Nr4BarBundles >= 1 && m_Nr4BarBundles <= 3"), 1);
  EXPECT_EQ(raisedCount(L"m_DrawS1Line ==Adesk::kTrue || m_DrawS1Line ==Adesk::kFalse"), 1);
  EXPECT_EQ(raisedCount(L"m_Sym4UpBending[i][j]>-FLT_MAX && m_Sym4UpBending[i][j]< FLT_MAX"), 1);

  // Not while checks are off or an undo runs.
  raised().clear();
  // The bad values are still in the view, so an empty list means that the checks were skipped. The
  // switch is global and is set back to 1 for the code that follows.
  DebugCheckActive = 0;
  view->check();
  EXPECT_TRUE(raised().empty());
  DebugCheckActive = 1;
  view->close();

  // Lives on the stack and outside the database; the view type is checked without a parent or an
  // id.
  KRV_CRcSBView wrongType(VO::kOrig_BM, AcGePoint3d(0, 0, 0));
  raised().clear();
  wrongType.check();
  EXPECT_EQ(raisedCount(L"m_ViewType == kUndefined || m_ViewType == kSpiral || m_ViewType == kOrig_SB"), 1);
}

TEST_F(SBViewEditTest, TheWalksCollectDrawnBarsAndBarsInTheExtents)
{
  const AcDbObjectId drawn = addBar(KRV_CRcEnums::kLT_BV1, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  // Added only to be left out: it hangs below the same set of bars, but as a point it is no drawn
  // bar.
  const AcDbObjectId cut = addSingleBar(setOfBars, {AcGePoint3d(0, 0, 0)});
  const KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line, AcDb::kForRead);
  std::set<const KRV_CViewObject*> views;
  lineView->getAllBV1SB(views);
  ASSERT_EQ(views.size(), 1u);
  // The set holds plain pointers to views, so it is read while the laying is still open.
  EXPECT_EQ((*views.begin())->objectId(), drawn);
  const_cast<KRV_CRcSLView*>(lineView)->close();

  const KRV_CRcSBView* bar = openView<KRV_CRcSBView>(drawn, AcDb::kForRead);
  EXPECT_DOUBLE_EQ(bar->getLengthInM(), 10.0);
  std::vector<KRV_CViewObject*> bars;
  // The box reaches one unit past the bar on each side, so the bar from 0 to 10 lies wholly
  // inside. The second box starts at 50 and misses it.
  bar->barsInExtents(bars, AcDbExtents(AcGePoint3d(-1, -1, -1), AcGePoint3d(11, 1, 1)));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bar->getNoArrow(), 0);
  // Emptied first, so that the next check sees the result of the second call only.
  bars.clear();
  bar->barsInExtents(bars, AcDbExtents(AcGePoint3d(50, 50, -1), AcGePoint3d(60, 60, 1)));
  EXPECT_TRUE(bars.empty());
  const_cast<KRV_CRcSBView*>(bar)->close();
  (void)cut;
}
