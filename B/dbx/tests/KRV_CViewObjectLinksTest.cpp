// The view above a view, whatever its kind, and the additions of a view
// opened for write, following the view's vertices.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CAdditionsTestSupport.h"
#include "KRV_CRcBending.h"
#include "KRV_CRcCoupling.h"
#include "krvb_drawnlinks.h"

#include "db/dbreactor.h"

#include <gtest/gtest.h>

namespace {

using VO = KRV_CViewObject;

// Counts the graphics changes an entity reports.
class GraphicsCount : public AcDbEntityReactor {
public:
  // Notifications are only counted, so a test can tell one report from several and from none.
  void modifiedGraphics(const AcDbEntity*) override { ++told; }
  int told = 0;
};

class ViewLinksTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    // The base fixture goes first. The hierarchy is rebuilt after both addition classes are
    // registered, because runtime casts to them depend on it.
    LayingViewDbTest::SetUp();
    KRV_CRcBending::rxInit();
    KRV_CRcCoupling::rxInit();
    acrxBuildClassHierarchy();
  }

  // A bending-shape view through the points, in model space.
  AcDbObjectId addBMView(std::initializer_list<AcGePoint2d> pts)
  {
    return append(newView(pts, VO::kOrig_BM));
  }

  // Opens for read and closes again, so the addition is free for the next open. If the open fails,
  // the failure is recorded and -1 comes back instead of a vertex.
  Adesk::Int16 vertexOf(AcDbObjectId id)
  {
    KRV_CAdditions* addition = openObj<KRV_CAdditions>(id, AcDb::kForRead);
    EXPECT_NE(addition, nullptr);
    if (!addition) return -1;
    const Adesk::Int16 vertex = addition->getVertex();
    addition->close();
    return vertex;
  }

  // Replaces the whole list with the ids as given, so a test can plant null, erased or foreign
  // entries. The ASSERT leaves only this helper; the calling test runs on.
  void listAdditions(AcDbObjectId viewId, std::initializer_list<AcDbObjectId> ids)
  {
    VO* view = openObj<VO>(viewId);
    ASSERT_NE(view, nullptr);
    view->getAdditionsIdListNc() = idList(ids);
    view->close();
  }
};

}  // namespace

TEST_F(ViewLinksTest, EachKindOfViewAnswersTheViewAboveIt)
{
  const AcDbObjectId bm = addBMView({{0, 0}, {5, 0}});
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_S1, bm);
  const AcDbObjectId set = addSetOfBars(line);
  const AcDbObjectId bar = addSingleBar(set);
  const AcDbObjectId orphan = addLineView(KRV_CRcEnums::kLT_S1);
  // A laying-line view whose parent id leads to something else than a
  // bending-shape view has none.
  const AcDbObjectId wrong = addLineView(KRV_CRcEnums::kLT_S1, addPoint());

  // Each row pairs a view with the parent it must report; an empty brace is the null id. The first
  // four rows climb the chain bar, set, line, bending shape.
  const struct {
    AcDbObjectId view;
    AcDbObjectId parent;
  } cases[] = {{bm, AcDbObjectId::kNull}, {line, bm},  {set, line},
               {bar, set},                {orphan, {}}, {wrong, {}}};
  for (const auto& c : cases) {
    // What the view opens stays open while the caller's manager lives.
    KRV_VUVTransactionManager trans(db);
    VO* view = openObj<VO>(c.view);
    ASSERT_NE(view, nullptr);
    const VO* asConst = view;
    const VO* above = asConst->getParentView();
    // A null pointer is turned into the null id, so one comparison covers views with and without a
    // parent.
    EXPECT_EQ(above ? above->objectId() : AcDbObjectId::kNull, c.parent);
    // The parent is asked for again while the read pointer from above is still held, and the same
    // object must now come back open for write.
    VO* aboveNc = view->getParentViewNc();
    EXPECT_EQ(aboveNc ? aboveNc->objectId() : AcDbObjectId::kNull, c.parent);
    if (aboveNc) {
      EXPECT_TRUE(aboveNc->isWriteEnabled());
    }
    view->close();
  }
}

// The list holds four entries: 0 a coupling, 1 a null id, 2 an erased bending symbol, 3 a live
// one. The write and read forms are compared on the same entries.
TEST_F(ViewLinksTest, AdditionsOpenForWriteByIndexAndTheBendingSymbolAmongThem)
{
  const AcDbObjectId viewId = addBMView({{0, 0}, {5, 0}, {5, 5}});
  const AcDbObjectId coupling = append(new KRV_CRcCoupling(viewId, 1, AcGePoint3d(), 0.0, L"C", L"B550"));
  const AcDbObjectId erasedBending = append(new KRV_CRcBending(viewId, 1));
  const AcDbObjectId bending = append(new KRV_CRcBending(viewId, 2));
  {
    // The companion application lets additions be erased.
    RecordingAdditionExt ext;
    KRV_CAdditions::setProtExt(&ext);
    AcDbObject* obj = openObj<AcDbObject>(erasedBending);
    ASSERT_EQ(obj->erase(), Acad::eOk);
    obj->close();
    // The extension is a local of this block and the class keeps a pointer to it, so it is unset
    // before the block ends.
    KRV_CAdditions::setProtExt(nullptr);
  }
  listAdditions(viewId, {coupling, AcDbObjectId::kNull, erasedBending, bending});

  KRV_VUVTransactionManager trans(db);
  VO* view = openObj<VO>(viewId);
  ASSERT_NE(view, nullptr);
  KRV_CAdditions* first = view->getAddNrNc(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->objectId(), coupling);
  EXPECT_TRUE(first->isWriteEnabled());
  EXPECT_EQ(view->getAddNrNc(1), nullptr);
  // For write erased additions are left out; for read they are not.
  EXPECT_EQ(view->getAddNrNc(2), nullptr);
  const VO* asConst = view;
  ASSERT_NE(asConst->getAddNr(2), nullptr);
  EXPECT_EQ(asConst->getAddNr(2)->objectId(), erasedBending);
  // With four entries the valid indexes are 0 to 3; -1 and 4 are the nearest ones outside.
  for (int outside : {-1, 4}) EXPECT_EQ(view->getAddNrNc(outside), nullptr) << outside;

  KRV_CRcBending* symbol = view->getAdditionBendSymNc();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->objectId(), bending);
  EXPECT_TRUE(symbol->isWriteEnabled());
  // The read form finds the erased one first.
  ASSERT_NE(asConst->getAdditionBendSym(), nullptr);
  EXPECT_EQ(asConst->getAdditionBendSym()->objectId(), erasedBending);

  // Only a coupling is left, and it must not be taken for a bending symbol.
  view->getAdditionsIdListNc() = idList({coupling});
  EXPECT_EQ(view->getAdditionBendSymNc(), nullptr);

  {
    // A draw opens each addition once; a list changed during the draw is
    // answered from its ids as they are now.
    const krv::reinf::DrawnLinks draw;
    const KRV_CAdditions* kept = asConst->getAddNr(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(asConst->getAddNr(0), kept);
    // The coupling moves from index 0 to 1. Index 1 must still give the pointer kept earlier, so
    // what a draw holds on to goes by id and not by position.
    view->getAdditionsIdListNc() = idList({bending, coupling});
    ASSERT_NE(asConst->getAddNr(0), nullptr);
    EXPECT_EQ(asConst->getAddNr(0)->objectId(), bending);
    EXPECT_EQ(asConst->getAddNr(1), kept);
    ASSERT_NE(asConst->getAdditionBendSym(), nullptr);
    EXPECT_EQ(asConst->getAdditionBendSym()->objectId(), bending);
    // The view's own id leads to an object that is no addition, so the answer is null.
    view->getAdditionsIdListNc() = idList({viewId});
    EXPECT_EQ(asConst->getAddNr(0), nullptr);
  }
  view->close();
}

TEST_F(ViewLinksTest, OnlyTheViewsOwnAdditionsFollowItsVertices)
{
  const AcDbObjectId viewId = addBMView({{0, 0}, {5, 0}, {5, 5}, {0, 5}});
  const AcDbObjectId otherView = addBMView({{0, 0}, {1, 0}});
  const AcDbObjectId own = append(new KRV_CRcBending(viewId, 2));
  const AcDbObjectId ownCoupling = append(new KRV_CRcCoupling(viewId, 3, AcGePoint3d(), 0.0, L"C", L"B550"));
  const AcDbObjectId foreign = append(new KRV_CRcBending(otherView, 2));
  // The foreign symbol stands in this view's list but was constructed with the other view's id.
  // Being listed is therefore not enough to be moved.
  listAdditions(viewId, {own, AcDbObjectId::kNull, foreign, ownCoupling});

  GraphicsCount ownWatch, foreignWatch;
  for (const auto& [id, watch] : {std::make_pair(own, &ownWatch), std::make_pair(foreign, &foreignWatch)}) {
    AcDbObject* obj = openObj<AcDbObject>(id);
    obj->addReactor(watch);
    obj->close();
  }

  VO* view = openObj<VO>(viewId);
  ASSERT_NE(view, nullptr);
  // A shift of -1 takes the symbol from vertex 2 to 1 and the coupling from 3 to 2, while the
  // foreign symbol keeps 2.
  view->moveAdditionPos(-1);
  view->close();
  EXPECT_EQ(vertexOf(own), 1);
  EXPECT_EQ(vertexOf(ownCoupling), 2);
  EXPECT_EQ(vertexOf(foreign), 2);
  EXPECT_EQ(ownWatch.told, 1);
  EXPECT_EQ(foreignWatch.told, 0);

  // A view outside the drawing has no additions of its own.
  std::unique_ptr<KRV_CRcBMView> loose(newView({{0, 0}, {1, 0}}));
  // The listed symbol belongs to the view in the drawing, so this call must leave it at vertex 1
  // and not take it to 0.
  loose->getAdditionsIdListNc() = idList({own});
  loose->moveAdditionPos(-1);
  EXPECT_EQ(vertexOf(own), 1);

  // The counters are locals while the entities stay in the drawing, so they are detached before
  // they go out of scope.
  for (const auto& [id, watch] : {std::make_pair(own, &ownWatch), std::make_pair(foreign, &foreignWatch)}) {
    AcDbObject* obj = openObj<AcDbObject>(id);
    obj->removeReactor(watch);
    obj->close();
  }
}

TEST_F(ViewLinksTest, RemovingTheFirstHookLegMovesTheAdditionsBackOneVertex)
{
  // Four vertices make three legs: a hook up, the long leg and a hook down. The symbol sits at
  // vertex 2, the corner before the last leg.
  const AcDbObjectId viewId = addBMView({{0, 0}, {0, 2}, {5, 2}, {5, 0}});
  const AcDbObjectId symbol = append(new KRV_CRcBending(viewId, 2));
  listAdditions(viewId, {symbol});

  KRV_CRcBMView* view = openObj<KRV_CRcBMView>(viewId);
  ASSERT_NE(view, nullptr);
  // The last leg leaves the additions where they are.
  view->removeHook(3, false);
  EXPECT_EQ(view->numVerts(), 3u);
  view->close();
  EXPECT_EQ(vertexOf(symbol), 2);

  view = openObj<KRV_CRcBMView>(viewId);
  // Dropping the first vertex renumbers the rest, so the symbol must go from 2 to 1 to stay at the
  // same corner. Three vertices become two.
  view->removeHook(0, false);
  EXPECT_EQ(view->numVerts(), 2u);
  view->close();
  EXPECT_EQ(vertexOf(symbol), 1);
}
