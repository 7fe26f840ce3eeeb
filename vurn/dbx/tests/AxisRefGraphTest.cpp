// The axis's links to the older associativity graph: the global graph's id
// kept and made when missing, the graph opened through it, the graph's
// reactor on an entity and the axis an object hangs on.
#include "CompanionDouble.h"
#include "VurnTestSupport.h"

#include "KRV_AssocObjectReactor.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_assoc_global_graph.h"
#include "krv_assoc_link_graph.h"

#include "db/dbdict.h"

#include <gtest/gtest.h>


namespace {

using krv::KRV_VURN_Axis;

// The least an action needs in order to be linked. It does nothing when evaluated, so the tests
// see the links alone and no effects of an evaluation.
struct Follow : krv::AssocAction {
  std::string isA() const override { return "VurnTestFollow"; }
  void evaluate(const AcDbObjectId&, const AcDbObjectId&) override {}
};

class AxisRefGraphTest : public vurntest::AxisDbTest {
protected:
  // A failed open is recorded here but does not stop the test, so callers assert the pointer
  // before using it.
  KRV_VURN_Axis* openAxis(const AcDbObjectId& id, AcDb::OpenMode mode)
  {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, id, mode), Acad::eOk);
    return KRV_VURN_Axis::cast(object);
  }
};

TEST_F(AxisRefGraphTest, TheGlobalGraphIsMadeWhenMissingAndOpenedThroughItsId)
{
  const AcDbObjectId id = append(new KRV_VURN_Axis);
  KRV_VURN_Axis* axis = openAxis(id, AcDb::kForWrite);
  ASSERT_TRUE(axis);
  {
    KRV_VUVTransactionManager tm(db, false);
    // A new axis has no graph id yet. Opening does not make the graph: it raises one check and
    // gives null.
    EXPECT_FALSE(axis->openRefGraph_DEPRECATED(tm, AcDb::kForRead));
    EXPECT_EQ(vurntest::axisRaised(L"r"), 1);
  }
  // Makes the global graph if there is none and keeps its id in the axis, which is what lets the
  // same open succeed further down.
  EXPECT_TRUE(axis->ensurePersistentAssocReactor());
  const AcDbObjectId graphId = axis->refGraphId();
  EXPECT_FALSE(graphId.isNull());
  // Asked with false, the lookup does not create a graph, so equal ids prove that the call above
  // made it and stored the right one.
  EXPECT_EQ(graphId, krv::getGlobalAssocGraphObjectId(db, krv::kGlobalAssocGraph, AcDb::kForRead, false));
  // Calling it again must find the kept id and not make a second graph.
  EXPECT_TRUE(axis->ensurePersistentAssocReactor());
  EXPECT_EQ(axis->refGraphId(), graphId);
  {
    KRV_VUVTransactionManager tm(db, false);
    EXPECT_TRUE(axis->openRefGraph_DEPRECATED(tm, AcDb::kForRead));
  }
  axis->close();
}

TEST_F(AxisRefGraphTest, TheParentAxisIsTheFirstAxisLinkingIntoTheObject)
{
  const AcDbObjectId line = append(new krv::be::KRV_BECurve);
  const AcDbObjectId axis = append(new KRV_VURN_Axis);
  const AcDbObjectId target = addPoint();
  const AcDbObjectId loose = addPoint();
  {
    KRV_VUVTransactionManager tm(db, false);
    krv::AssocGraph* graph = krv::openGlobalAssocGraph(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
    ASSERT_TRUE(graph);
    // The plain curve is linked first. An axis is such a curve too, but not the other way round,
    // so the search has to pass this link over and go on to the axis.
    krv::AssocGraphEditing::add_link_action(*graph, line, target, std::make_shared<Follow>());
    krv::AssocGraphEditing::add_link_action(*graph, axis, target, std::make_shared<Follow>());
  }
  EXPECT_EQ(KRV_VURN_Axis::getAssocParentAxisId(target), axis);
  // An object without links gives a null id.
  EXPECT_TRUE(KRV_VURN_Axis::getAssocParentAxisId(loose).isNull());
}

TEST_F(AxisRefGraphTest, OnlyALiveGraphReactorCounts)
{
  const AcDbObjectId graphId = krv::getGlobalAssocGraphObjectId(db, krv::kGlobalAssocGraph, AcDb::kForWrite, true);
  ASSERT_FALSE(graphId.isNull());
  // A second object of the reactor class, apart from the global graph. Storing it in the
  // dictionary gives it an id that can be attached, and hands its ownership to the database, so it
  // is closed and not deleted.
  auto* other = new krv::KRV_AssocObjectReactor;
  AcDbObjectId otherId;
  {
    AcDbObject* nod = nullptr;
    ASSERT_EQ(acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(AcDbDictionary::cast(nod)->setAt(L"VURN_TEST_REACTOR", other, otherId), Acad::eOk);
    other->close();
    nod->close();
  }
  const AcDbObjectId pointId = addPoint();
  AcDbEntity* point = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(point, pointId, AcDb::kForWrite), Acad::eOk);
  EXPECT_FALSE(KRV_VURN_Axis::hasAssocGraphReactor(*point));
  // The order matters: this reactor is attached before the graph, so it is the one that decides
  // below.
  point->addPersistentReactor(otherId);
  point->addPersistentReactor(graphId);
  EXPECT_TRUE(KRV_VURN_Axis::hasAssocGraphReactor(*point));
  // The first reactor of the graph's class decides, erased or not.
  AcDbObject* first = nullptr;
  ASSERT_EQ(acdbOpenObject(first, otherId, AcDb::kForWrite), Acad::eOk);
  first->erase();
  first->close();
  // The live global graph is still attached in second place, yet the answer turns false, because
  // the search does not go past the erased first one.
  EXPECT_FALSE(KRV_VURN_Axis::hasAssocGraphReactor(*point));
  point->close();
}

}  // namespace
