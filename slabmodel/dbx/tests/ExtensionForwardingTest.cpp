// What the edge, the area and the hole hand to the extensions companion
// modules register: the context-menu extension of their class and their
// own editing extensions.
#include "EdgeTestSupport.h"

#include "KRV_CRightClickRx.h"

#include "dbextents.h"
#include "db/dbline.h"

#include <gtest/gtest.h>

namespace {

class ExtensionForwarding : public EdgeDbTest {
protected:
  // This static function hides the one of EdgeDbTest, and GoogleTest calls only the most derived.
  // Without the explicit call the edge, hole and area classes would not be registered here.
  static void SetUpTestSuite()
  {
    EdgeDbTest::SetUpTestSuite();
    KRV_CRightClickRx::rxInit();
  }
};

// Each hook leaves a trace: a counter, the last argument, a piece or a point. The erase hook
// answers an error, so a test can tell a forwarded status from a plain success.
struct RecordingRightClick : KRV_CRightClickRx {
  Acad::ErrorStatus audit(AcDbObject*, AcDbAuditInfo*) override { return ++audits, Acad::eOk; }
  Acad::ErrorStatus subErase(AcDbObject*, int erasing) override
  {
    lastErasing = erasing;
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus explode(const AcDbEntity*, AcArray<void*>& entitySet) override
  {
    // The line is allocated here and passes to the caller through the array; the test frees it
    // with deleteAll.
    entitySet.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    return Acad::eOk;
  }
  Acad::ErrorStatus getGeomExtents(AcDbEntity*, AcDbExtents& extents) override
  {
    extents.addPoint(AcGePoint3d(4, 5, 6));
    return Acad::eOk;
  }
  int audits = 0;
  // Starts at -1, which is neither of the values 0 and 1 that a forwarded call leaves.
  int lastErasing = -1;
};

// The extension attached to a class for a scope.
class Attached {
public:
  Attached(AcRxClass* cls, KRV_CRightClickRx* rx) : m_class(cls) { cls->addX(KRV_CRightClickRx::desc(), rx); }
  // The class descriptor outlives the test while the extension is a local of it, so the descriptor
  // must let go of the pointer before the scope ends.
  ~Attached() { m_class->delX(KRV_CRightClickRx::desc()); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

private:
  AcRxClass* m_class;
};

struct RecordingEdgeRx : KRV_CStructEdgeRx {
  void updateLoadGeometry(KRV_CStructEdge* edge) override { updated = edge; }
  KRV_CStructEdge* updated = nullptr;
};

struct RecordingAreaRx : KRV_CStructAreaRx {
  Acad::ErrorStatus explode(const KRV_CStructArea* area, AcDbVoidPtrArray&) override
  {
    exploded = area;
    // An unusual status, so the test can see that the area passes on this very answer.
    return Acad::eInvalidIndex;
  }
  void updateLoadGeometry(KRV_CStructArea* area) override { updated = area; }
  const KRV_CStructArea* exploded = nullptr;
  KRV_CStructArea* updated = nullptr;
};

void deleteAll(AcDbVoidPtrArray& pieces)
{
  // The array holds void pointers. The cast to AcDbObject lets the virtual destructor run, which
  // deleting a void pointer cannot do.
  for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbObject*>(pieces[i]);
}

}  // namespace

TEST_F(ExtensionForwarding, RightClickHooksAnswerForEdgeAreaAndHole)
{
  // Declared before the Attached objects and therefore destroyed after them, so no class is left
  // holding a dead extension.
  RecordingRightClick rx;
  Attached edgeRx(KRV_CStructEdge::desc(), &rx), areaRx(KRV_CStructArea::desc(), &rx),
      holeRx(KRV_CStructHole::desc(), &rx);
  KRV_CStructEdge edge;
  KRV_CStructArea area;
  KRV_CStructHole hole;
  // The erase hook's status comes back; the audit is 120 whatever it says.
  EXPECT_EQ(edge.subErase(true), Acad::eInvalidInput);
  EXPECT_EQ(rx.lastErasing, 1);
  EXPECT_EQ(area.subErase(false), Acad::eInvalidInput);
  EXPECT_EQ(rx.lastErasing, 0);
  EXPECT_EQ(hole.subErase(true), Acad::eInvalidInput);
  EXPECT_EQ(edge.audit(nullptr), Acad::eAuditFailed);
  EXPECT_EQ(area.audit(nullptr), Acad::eAuditFailed);
  EXPECT_EQ(hole.audit(nullptr), Acad::eAuditFailed);
  // One recorder serves all three classes, so three audits mean that each object reached the hook
  // although each answered eAuditFailed.
  EXPECT_EQ(rx.audits, 3);
  // The hole explodes and measures through the hook; the area measures
  // through it and explodes through its own extension.
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(hole.subExplode(pieces), Acad::eOk);
  EXPECT_EQ(pieces.length(), 1);
  deleteAll(pieces);
  AcDbExtents extents;
  EXPECT_EQ(hole.getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(4, 5, 6)));
  AcDbExtents areaExtents;
  EXPECT_EQ(area.getGeomExtents(areaExtents), Acad::eOk);
  AcDbVoidPtrArray none;
  // The attached hook would have answered eOk and added a line. With no area extension set, the
  // area does not ask it and reports eNotApplicable.
  EXPECT_EQ(area.subExplode(none), Acad::eNotApplicable);
}

TEST_F(ExtensionForwarding, EditingExtensionsGetTheObject)
{
  RecordingEdgeRx edgeRx;
  RecordingAreaRx areaRx;
  KRV_CStructEdge::setProtExt(&edgeRx);
  KRV_CStructArea::setProtExt(&areaRx);
  KRV_CStructEdge edge;
  KRV_CStructArea area;
  edge.updateLoadGeometry();
  area.updateLoadGeometry();
  AcDbVoidPtrArray pieces;
  const Acad::ErrorStatus exploded = area.subExplode(pieces);
  // The extension pointers are static and would outlast the local recorders. They are cleared
  // before the checks, and the status of the explode was saved while they were still set.
  KRV_CStructEdge::setProtExt(nullptr);
  KRV_CStructArea::setProtExt(nullptr);
  EXPECT_EQ(edgeRx.updated, &edge);
  EXPECT_EQ(areaRx.updated, &area);
  EXPECT_EQ(areaRx.exploded, &area);
  EXPECT_EQ(exploded, Acad::eInvalidIndex);
  // Without them nothing is forwarded.
  edgeRx.updated = nullptr;
  // The recorder was emptied just before, so a null afterwards shows that this call did not reach
  // it.
  edge.updateLoadGeometry();
  EXPECT_EQ(edgeRx.updated, nullptr);
}
