/*
 * Exercises small accessors, flags and per-drawing values of the bar, mesh and view classes
 * through direct calls, without drawing anything. Most cases build an object on the stack, set its
 * state by a setter or the access struct, and compare what the getters give back. Values kept per
 * drawing follow the host's working database, so a WorkingDrawing has to stand before they are
 * read and has to be made current again after a nested one ends. Hooks and queues that take
 * addresses of locals are emptied at the end of the test that filled them.
 */
#include "KRV_CAcMeshField.h"
#include "KRV_CBarMark.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CViewObject.h"
#include "krvb_globals.h"

#include "KRV_CProtExt.h"
#include "KRV_CGiWorldDraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

// The state of a field that its record and its editing give it.
struct KRV_CAcMeshFieldInlineTestAccess {
  // The accessors for the present state return references, so a test assigns through them. Those
  // for the old values are read-only, because saveOldGeoValues is what has to fill them.
  static int& meshView(KRV_CAcMeshField& f) { return f.m_MeshView; }
  static double& distBothSides(KRV_CAcMeshField& f) { return f.m_DistBothSides; }
  static int& sizeChanged(KRV_CAcMeshField& f) { return f.m_SizeChanged; }
  static AcGePoint3d& ptInsert(KRV_CAcMeshField& f) { return f.m_PtInsert; }
  static double& width(KRV_CAcMeshField& f) { return f.m_Width; }
  static double& length(KRV_CAcMeshField& f) { return f.m_Length; }
  static const AcGePoint3d& oldPtInsert(const KRV_CAcMeshField& f) { return f.m_OldPtInsert; }
  static double oldWidth(const KRV_CAcMeshField& f) { return f.m_OldWidth; }
  static double oldLength(const KRV_CAcMeshField& f) { return f.m_OldLength; }
};

namespace {

using Access = KRV_CAcMeshFieldInlineTestAccess;

// Makes an id from a bare number with no object behind it, which is enough where a list of ids is
// merely counted.
AcDbObjectId fakeId(Adesk::IntPtr n)
{
  AcDbObjectId id;
  id.setFromOldId(n);
  return id;
}

// A working drawing for the test's lifetime, destroyed through the host's
// notice so that the per-drawing slots forget it.
class WorkingDrawing {
public:
  // Becoming the working database is what makes the per-drawing getters answer for this drawing.
  WorkingDrawing() : m_db(new AcDbDatabase(true, true)) { acdbHostApplicationServices()->setWorkingDatabase(m_db); }
  ~WorkingDrawing()
  {
    // The order matters: the host lets go of the drawing first, the notice goes out while the
    // pointer is still valid, and the delete comes last. Afterwards no drawing is current, so an
    // enclosing WorkingDrawing has to be set again by hand.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(m_db);
    delete m_db;
  }
  AcDbDatabase* db() const { return m_db; }

private:
  AcDbDatabase* m_db;
};

TEST(InlineMembers, DefaultConstructedViewsCarryTheFixedArguments)
{
  // Declared first and therefore destroyed last, so the views below go while their drawing still
  // exists.
  WorkingDrawing drawing;
  KRV_CRcSLView sl;
  EXPECT_EQ(sl.getViewType(), KRV_CViewObject::kUndefined);
  EXPECT_EQ(static_cast<int>(sl.getLayingType()), 10);
  EXPECT_EQ(sl.getMaterialNV(), CString(L"500S"));
  EXPECT_EQ(sl.getMultiplier(), 1);
  EXPECT_EQ(sl.getDrawAsExtractType(), KRV_CRcEnums::DrawAsExtractType(0));
  EXPECT_FALSE(sl != sl);

  KRV_CRcBMStVar table;
  // A table without a place holds -DBL_MAX in all three coordinates, which keeps it apart from one
  // placed at the origin.
  EXPECT_EQ(table.getPtInsert(), AcGePoint3d(-DBL_MAX, -DBL_MAX, -DBL_MAX));

  KRV_CRcBMView view;
  EXPECT_EQ(view.getViewType(), KRV_CViewObject::kUndefined);
  EXPECT_EQ(view.getParentView(), nullptr);
}

TEST(InlineMembers, ChildListsAreEmptiedWhole)
{
  WorkingDrawing drawing;
  KRV_CBarMark mark;
  mark.getChildIdsNc().append(fakeId(16));
  mark.getChildIdsNc().append(fakeId(32));
  mark.removeAllChildren();
  EXPECT_EQ(mark.getNrOfChildren(), 0);

  KRV_CRcSLView laying;
  laying.getChildIdListNc().append(fakeId(16));
  laying.removeAllChildren();
  EXPECT_EQ(laying.getNrOfChildren(), 0);
}

TEST(InlineMembers, StirrupQueueOfOldBarmarksIsPerDrawingAndClears)
{
  WorkingDrawing first;
  KRV_CBarMark mark;
  // The set stores the address of the local mark, so it must be empty before the mark goes out of
  // scope.
  KRV_CBarMark::getstaticSetOfStirrup105().insert(&mark);
  EXPECT_EQ(KRV_CBarMark::getSetOfStirrup105().count(&mark), 1u);
  {
    WorkingDrawing second;
    EXPECT_TRUE(KRV_CBarMark::getSetOfStirrup105().empty());
  }
  // The end of the second drawing left no working database. Without this line the clear and the
  // check below would not address the set of the first drawing.
  acdbHostApplicationServices()->setWorkingDatabase(first.db());
  KRV_CBarMark::clearSetOfStirrup105();
  EXPECT_TRUE(KRV_CBarMark::getSetOfStirrup105().empty());
}

TEST(InlineMembers, MeshFieldShowsBothSidesOnlyInViewTwoWithADistance)
{
  struct Case {
    int view;
    double dist;
    bool both;
  };
  // The sign of the distance does not matter, but its size does: -50 counts as a second side,
  // while 1e-10 is treated like 0. In views 0, 1 and 3 even a distance of 50 gives no second side.
  const Case cases[] = {{2, 50.0, true}, {2, -50.0, true}, {2, 1e-10, false}, {2, 0.0, false},
                        {1, 50.0, false}, {0, 50.0, false}, {3, 50.0, false}};
  for (const Case& c : cases) {
    KRV_CAcMeshField field;
    Access::meshView(field) = c.view;
    Access::distBothSides(field) = c.dist;
    EXPECT_EQ(field.bothSides(), c.both) << "view " << c.view << " distance " << c.dist;
  }
}

TEST(InlineMembers, MeshFieldKeepsOldGeometryUnlessItsSizeChanged)
{
  KRV_CAcMeshField field;
  Access::ptInsert(field) = AcGePoint3d(1.0, 2.0, 0.0);
  Access::width(field) = 200.0;
  Access::length(field) = 500.0;
  field.saveOldGeoValues();
  EXPECT_EQ(Access::oldPtInsert(field), AcGePoint3d(1.0, 2.0, 0.0));
  EXPECT_EQ(Access::oldWidth(field), 200.0);
  EXPECT_EQ(Access::oldLength(field), 500.0);

  // With the flag set, saving leaves the old values alone: the width stays 200 although it is now
  // 300, and the point stays (1, 2, 0) although it is now (9, 9, 0).
  Access::sizeChanged(field) = 1;
  Access::width(field) = 300.0;
  Access::ptInsert(field) = AcGePoint3d(9.0, 9.0, 0.0);
  field.saveOldGeoValues();
  EXPECT_EQ(Access::oldWidth(field), 200.0);
  EXPECT_EQ(Access::oldPtInsert(field), AcGePoint3d(1.0, 2.0, 0.0));
}

TEST(InlineMembers, MeshFieldFlagsAndMesh)
{
  KRV_CAcMeshField field;
  // Passing null leaves the stirrup flag as it was, both when it is off and, further down, when it
  // is on. Passing a record switches it on, even straight after setIsAStirrup(0).
  field.setExtractAdds(nullptr);
  EXPECT_FALSE(field.isAStirrup());
  field.setIsAStirrup(1);
  field.setExtractAdds(nullptr);
  EXPECT_TRUE(field.isAStirrup());
  field.setIsAStirrup(0);
  KRV_CExtractAdds adds;
  field.setExtractAdds(&adds);
  EXPECT_TRUE(field.isAStirrup());
  EXPECT_EQ(field.getExtractAdds(), &adds);
  // The record is declared after the field and dies before it, so the pointer is taken back here.
  field.setExtractAdds(nullptr);

  // Both setters can be called on a const field, and the change shows through the non-const name.
  const KRV_CAcMeshField& constant = field;
  constant.setDraw4PolymeshDlg();
  EXPECT_EQ(field.getDraw4PolymeshDlg(), 1);
  constant.setDrawOnlyFrame(1);
  EXPECT_EQ(field.getDrawOnlyFrame(), 1);

  const double maxLength = 6000.0, maxWidth = 2300.0;
  // The length pointer comes before the width pointer; swapped, the two expectations below would
  // trade values.
  field.initMesh(KRV_CMesh(nullptr, nullptr, &maxLength, &maxWidth));
  EXPECT_EQ(field.getMesh().getMaxLength(), 6000.0);
  EXPECT_EQ(field.getMesh().getMaxWidth(), 2300.0);
  EXPECT_EQ(&field.getMeshNc(), &field.getMesh());
}

TEST(InlineMembers, CopyToAllViewportsTakesTheCurrentRecord)
{
  WorkingDrawing drawing;
  // Any ids of the drawing name the viewports.
  const AcDbObjectId vp1 = drawing.db()->layerTableId(), vp2 = drawing.db()->blockTableId();
  struct Bridge : KRV_CGiViewportDraw2ARX {
    AcDbObjectId current;
    AcDbObjectId currentViewportId() override { return current; }
  } bridge;
  bridge.current = vp1;
  KRV_CGiViewportDraw::setProtExt(&bridge);
  struct Case {
    const char* name;
    int perViewport;
    double expected;  // what every viewport holds afterwards
  };
  // Off: the null id's record is the source; on: the current viewport's.
  const Case cases[] = {{"off", 0, 0.5}, {"on", 1, 1.0}};
  for (const Case& c : cases) {
    // The lambda refers to an element of the local array, so the switch must be reset before the
    // test returns.
    krv::reinf::textBlocksPerViewportSwitch() = [&c]() { return c.perViewport; };
    KRV_CRcBMView view;
    // Three different values show which record was the source: 0.5 in all of them means the null
    // id, 1.0 means the current viewport vp1, and 2.0 would mean the last one written.
    view.getBMViewDataIdNc(AcDbObjectId::kNull).setAngle4Block(0.5);
    view.getBMViewDataIdNc(vp1).setAngle4Block(1.0);
    view.getBMViewDataIdNc(vp2).setAngle4Block(2.0);
    view.cpyActualBMViewData2All();
    for (const AcDbObjectId& id : {AcDbObjectId::kNull, vp1, vp2})
      EXPECT_EQ(view.getBMViewDataId(id).getAngle4Block(), c.expected) << c.name;

    KRV_CAcMeshField field;
    field.getMeshFieldDataIdNc().m_DistLabelMem[0] = 7.0;
    if (!c.perViewport) {
      field.cpyActualMeshFieldData2All();  // a single entry stays as it is
      EXPECT_EQ(field.getMeshFieldDataId().m_DistLabelMem[0], 7.0);
    }
  }
  // The switch and the bridge both reach into locals of this test, so both hooks are cleared
  // before it ends.
  krv::reinf::textBlocksPerViewportSwitch() = nullptr;
  KRV_CGiViewportDraw::setProtExt(nullptr);
}

TEST(InlineMembers, CorrectionQueueOfBendingViewsIsCounted)
{
  WorkingDrawing drawing;
  EXPECT_EQ(KRV_CRcBMView::bmCorrDimLength(), 0);
  KRV_CRcBMView a, b;
  KRV_CRcBMView::getStaticBMViewsCorrDim().push_back(&a);
  KRV_CRcBMView::getStaticBMViewsCorrDim().push_back(&b);
  EXPECT_EQ(KRV_CRcBMView::bmCorrDimLength(), 2);
  // The queue holds the addresses of a and b and is emptied while they are still alive.
  KRV_CRcBMView::getStaticBMViewsCorrDim().clear();
}

// Per-drawing values that start from their default in every drawing.
TEST(ModuleSlots, EveryDrawingStartsFromTheDefaults)
{
  struct Slot {
    const char* name;
    std::function<long()> read;
    long expected;
  };
  // The table is built before any drawing exists. Each entry is therefore a callable that looks up
  // its value when it is run, in whatever drawing is current then.
  const std::vector<Slot> slots = {
      {"hot grip of bending views", [] { return long(KRV_CRcBMView::getHotGripBM()); }, -1},
      {"hot grip of laying lines", [] { return long(HotGripSL.get()); }, -1},
      {"hot grip of sets of bars", [] { return long(HotGripSOB.get()); }, -1},
      {"barmark record version", [] { return KRV_CBarMark::getDWGVersionNumber(); }, -1},
      {"barmark BGFM", [] { return long(KRV_CBarMark::getBGFM()); }, 0},
      {"new top position", [] { return long(KRV_CBarMark::getCalculateNewTopPosition()); }, 0},
      {"copy and change area", [] { return long(KRV_CBarMark::getCopyAndChangeAreaActive()); }, 0},
      {"placed mesh ask for like", [] { return long(KRV_CMeshPlaced::getAskForLike()); }, 0},
      {"single-bar redraw on delete", [] { return long(KRV_CRcSBView::getRedrawOnDelete()); }, 0},
      {"export layout", [] { return long(KRV_CViewObject::getExportLayoutIsActive()); }, 0},
      {"mesh-field load complete", [] { return long(KRV_CAcMeshField::getLoadComplete()); }, 0},
      {"mesh-field block insert", [] { return long(KRV_CAcMeshField::getBlockInsert()); }, 0},
  };
  {
    WorkingDrawing first;
    for (const Slot& s : slots) EXPECT_EQ(s.read(), s.expected) << s.name;
    // The getter returns a reference into the slot of the working drawing, so 4 belongs to the
    // first drawing and the 7 written below to the second.
    KRV_CRcBMView::getHotGripBM() = 4;
    {
      WorkingDrawing second;
      EXPECT_EQ(KRV_CRcBMView::getHotGripBM(), -1);
      KRV_CRcBMView::getHotGripBM() = 7;
    }
    acdbHostApplicationServices()->setWorkingDatabase(first.db());
    EXPECT_EQ(KRV_CRcBMView::getHotGripBM(), 4);
  }
  // A new database may get the address of one already deleted. Reading -1 here instead of 4 shows
  // that the notice of destruction really dropped the old slot.
  WorkingDrawing again;
  EXPECT_EQ(KRV_CRcBMView::getHotGripBM(), -1);
}

}  // namespace
