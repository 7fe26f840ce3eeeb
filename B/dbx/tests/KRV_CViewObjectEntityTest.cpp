/*
 * Exercises a view object as a drawing entity: drawing and delayed redraws, saving with proxy
 * graphics, cloning, curve queries, intersections, extents, snaps and the lists held per drawing.
 * Much of the behaviour hangs on shared static state, namely the loaded flag, the redraw sets, the
 * installed companion and the name of the running command, which the fixture's bridge supplies.
 * Tests therefore set that state first, then call the view and look at counters kept by the test
 * doubles. The fixture takes its own objects out of the statics again when a test ends.
 */
#include "CommandBridgeTestSupport.h"
#include "KRV_CViewObjectTestSupport.h"

#include "krvb_companion.h"
#include "krvb_meshfieldstatics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CRegion.h"
#include "KRV_CSaveProxyDbx.h"

#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "db/dbline.h"
#include "db/dbreactor.h"
#include "dbextents.h"
#include "gi/girecorder.h"

#include <cfloat>
#include <stdexcept>
#include <string>

namespace {

using VO = KRV_CViewObject;
using krv::reinf::MeshFieldStatics;

// The view operations of a companion application.
class Companion : public KRV_CViewObject2ARX {
public:
  int decompositions = 0;
  int offsets = 0;
  int saveMode = 0;
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
  Acad::ErrorStatus decomposeForSave(const KRV_CViewObject*, AcDb::AcDbDwgVersion, AcDbObject*&, AcDbObjectId&,
                                     Adesk::Boolean&) override
  {
    ++decompositions;
    // Differs from the eOk a view answers on its own, so the status tells whether the companion
    // was asked.
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus getOffsetCurves(const KRV_CViewObject*, double, AcDbVoidPtrArray& curves) override
  {
    ++offsets;
    // A null entry is enough, as the test looks at the length of the array only.
    curves.append(nullptr);
    return Acad::eOk;
  }
  int getSaveMode() override { return saveMode; }
};

// Counts the graphics notifications of an entity, which is how a test sees that the entity was
// redrawn.
class GraphicsWatch : public AcDbEntityReactor {
public:
  int told = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++told; }
};

class ViewEntityTest : public ViewDbTest {
protected:
  void SetUp() override
  {
    ViewDbTest::SetUp();
    // The bridge is installed for all tests here, the companion only by those that need it, since
    // views act differently without one.
    KRV_CRegion::setProtExt(&bridge);
  }
  void TearDown() override
  {
    // The statics point at members of this fixture, so they must be cleared before those members
    // are destroyed.
    KRV_CRegion::setProtExt(nullptr);
    KRV_CViewObject::setProtExt(nullptr);
    MeshFieldStatics::setOnlyWorldDraw(0);
    ViewDbTest::TearDown();
  }

  CommandBridge bridge;
  Companion companion;
};

}  // namespace

TEST_F(ViewEntityTest, WorldDrawWaitsForTheLoadedDrawingInALayout)
{
  const AcDbObjectId id = append(new TestView());
  TestView* view = openView(id);
  plat::gi::Recorder recorder;

  // Model space draws at once, in the viewport draw of the class.
  ASSERT_EQ(MeshFieldStatics::getLoadComplete(), 0);
  // False asks the graphics system for the viewport draw; true says that the world draw has
  // settled everything.
  EXPECT_FALSE(view->subWorldDraw(&recorder.worldDraw()));
  EXPECT_TRUE(MeshFieldStatics::getOBjects2Redraw().empty());

  // Leaving tile mode makes a layout current. With the drawing not yet loaded, the view is queued
  // for a later redraw and answers true without drawing.
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  EXPECT_TRUE(view->subWorldDraw(&recorder.worldDraw()));
  EXPECT_EQ(MeshFieldStatics::getOBjects2Redraw().count(view), 1u);
  EXPECT_EQ(view->draws, 0);

  // Writing a block counts as loaded.
  bridge.command = L"WBLOCK";
  // Still in the layout, but the command sets the loaded flag, so the answer falls back to the
  // viewport draw.
  EXPECT_FALSE(view->subWorldDraw(&recorder.worldDraw()));
  EXPECT_EQ(MeshFieldStatics::getLoadComplete(), 1);

  // Only world draws: the view draws itself whole there.
  bridge.command = L"";
  MeshFieldStatics::setOnlyWorldDraw(1);
  EXPECT_TRUE(view->subWorldDraw(&recorder.worldDraw()));
  EXPECT_EQ(view->draws, 1);
  // The active flag is up only while the view draws: 1 as seen from inside the draw, 0 again
  // afterwards.
  EXPECT_EQ(view->worldDrawActiveSeen, 1);
  EXPECT_EQ(view->getWorldDrawActive(), 0);
  view->close();
}

TEST_F(ViewEntityTest, SetsOfBarsMovedAreRedrawnAfterTheCommand)
{
  // Without this the view could be held back as in a drawing still loading, and the command would
  // not be what decides.
  MeshFieldStatics::setLoadComplete(1);
  const NamedViewClass sob(L"KRV_CRcSoBView");
  const AcDbObjectId id = append(new NamedView());
  NamedView* view = openView<NamedView>(id);
  plat::gi::Recorder recorder;
  // LINE has to come first: the set is not emptied between the commands, so an entry made by MOVE
  // would still be counted for LINE.
  for (const wchar_t* cmd : {L"LINE", L"MOVE", L"DROPGEOM"}) {
    bridge.command = cmd;
    EXPECT_FALSE(view->subWorldDraw(&recorder.worldDraw()));
    EXPECT_EQ(VO::getRedrawAfterCommand().count(view), std::wstring(cmd) == L"LINE" ? 0u : 1u) << cmd;
  }
  // The command is still DROPGEOM, which queued the view a moment ago, so after this only the
  // dragging can explain an empty set.
  VO::getRedrawAfterCommand().clear();
  plat::gi::RecorderOptions dragging;
  dragging.dragging = true;
  plat::gi::Recorder dragged(dragging);
  EXPECT_FALSE(view->subWorldDraw(&dragged.worldDraw()));
  EXPECT_TRUE(VO::getRedrawAfterCommand().empty());
  view->close();

  // Views of other drawings are not taken.
  AcDbDatabase other(true, true);
  TestView loose;
  // This view was appended to no drawing, so the set stays empty.
  VO::addRedrawAfterCommand(&loose);
  EXPECT_TRUE(VO::getRedrawAfterCommand().empty());
}

TEST_F(ViewEntityTest, CommonDrawBase)
{
  plat::gi::Recorder recorder;
  TestView view(nullptr, VO::kOrig_SL, AcGePoint3d(1, 1, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  view.callBase = true;
  // The base draw puts the marker back to 1. A 7 that survives in the later case shows that the
  // base returned before reaching that step.
  view.setSelectionMarker(7);
  view.setNmCorrect(4.0);
  view.commonDraw(&recorder.worldDraw());
  EXPECT_EQ(view.baseAnswer, 1);
  EXPECT_EQ(view.selectionMarker(), 1);
  // A view not yet in the drawing takes the correction at its point again.
  EXPECT_EQ(view.getNmCorrect(), 1.0);
  EXPECT_EQ(view.getViewportTBCorrection(), 1.0);

  // While a layout is being exported the base answers 0 and leaves the view as it was.
  VO::setExportLayoutIsActive(true);
  EXPECT_TRUE(VO::getExportLayoutIsActive());
  view.setSelectionMarker(7);
  view.commonDraw(&recorder.worldDraw());
  EXPECT_EQ(view.baseAnswer, 0);
  EXPECT_EQ(view.selectionMarker(), 7);
  // The flag is static and would otherwise stop the draws that follow.
  VO::setExportLayoutIsActive(false);

  const AcDbObjectId id = append(new TestView());
  TestView* erased = openView(id);
  ASSERT_EQ(erased->erase(), Acad::eOk);
  erased->callBase = true;
  erased->commonDraw(&recorder.worldDraw());
  EXPECT_EQ(erased->baseAnswer, 0);
  erased->close();
}

TEST_F(ViewEntityTest, WithoutTheCompanionViewsAreNeitherClonedNorDecomposed)
{
  const AcDbObjectId id = append(new TestView());
  TestView* view = openView(id, AcDb::kForRead);
  AcDbIdMapping idMap;
  // Preset to a real object so that the null written by the clone call can be seen. The status is
  // eOk all the same, so a caller has to look at the pointer too.
  AcDbObject* clone = view;
  EXPECT_EQ(view->subDeepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = view;
  EXPECT_EQ(view->subWblockClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  AcDbVoidPtrArray curves;
  EXPECT_EQ(view->getOffsetCurves(1.0, curves), Acad::eOk);
  EXPECT_TRUE(curves.isEmpty());
  view->close();

  TestView loose;
  // Both outputs are preset to known values, because without a companion the call must succeed and
  // leave them alone.
  AcDbObject* replacement = &loose;
  AcDbObjectId replacementId = id;
  Adesk::Boolean exchange = Adesk::kFalse;
  EXPECT_EQ(loose.decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, exchange), Acad::eOk);
  EXPECT_EQ(replacement, &loose);
  EXPECT_EQ(replacementId, id);

  VO::setProtExt(&companion);
  // The same call now passes on the companion's status.
  EXPECT_EQ(loose.decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, exchange), Acad::eInvalidInput);
  EXPECT_EQ(loose.getOffsetCurves(1.0, curves), Acad::eOk);
  EXPECT_EQ(companion.decompositions, 1);
  EXPECT_EQ(curves.length(), 1);
}

TEST_F(ViewEntityTest, ProxyGraphicsFollowTheSettingAndTheCompanion)
{
  TestView view;
  const Adesk::Int16 saved = db->saveproxygraphics();
  struct Case {
    int setting;
    bool companion;
    int mode;
    int draws;
  };
  // Proxy graphics need the drawing's setting to be on. A companion can still suppress them: its
  // modes 1 and 5 do, while mode 2 lets the view draw once.
  for (const Case& c : {Case{1, false, 0, 1}, Case{0, false, 0, 0}, Case{1, true, 1, 0}, Case{1, true, 5, 0},
                        Case{1, true, 2, 1}}) {
    ASSERT_EQ(db->setSaveproxygraphics(static_cast<Adesk::Int16>(c.setting)), Acad::eOk);
    VO::setProtExt(c.companion ? &companion : nullptr);
    companion.saveMode = c.mode;
    // The one view serves all the cases, so its counter starts again for each.
    view.draws = 0;
    plat::gi::Recorder recorder;
    view.saveAs(&recorder.worldDraw(), AcDb::kR13Save);
    EXPECT_EQ(view.draws, c.draws) << c.setting << " " << c.mode;
  }
  db->setSaveproxygraphics(saved);
}

// A save's proxy graphics are drawn at the drawing's scale also when the
// save comes before any draw of the drawing (as the first save after
// reading does), and every later save draws them alike.
TEST_F(ViewEntityTest, ProxyGraphicsAreAtTheDrawingsScaleBeforeAndAfterItsFirstDraw)
{
  ASSERT_EQ(db->setInsunits(AcDb::kUnitsMillimeters), Acad::eOk);
  ASSERT_EQ(db->setSaveproxygraphics(1), Acad::eOk);
  auto* created = new TestView(nullptr, VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  // At 1.5 along x and a scale of 1000 for millimetres, the saved line has to end at 1500.
  created->setPointAt(1, AcGePoint2d(1.5, 0));
  const AcDbObjectId id = append(created);
  TestView* view = openView(id, AcDb::kForRead);
  view->drawsItself = true;
  // Guards the premise of the test: had some draw set the scale already, the first save below
  // would prove nothing.
  ASSERT_EQ(KRV_CDrawScaler::getScaleFactor(), 1.0) << "no draw has scaled this drawing yet";
  // Gives the end of the first two-point line in a fresh save. If there is none, the failure is
  // recorded and the origin returned, so the test runs on.
  const auto savedEnd = [&] {
    plat::gi::Recorder recorder;
    recorder.saveAs(view, AcDb::kR13Save);
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive))
        if (line->points.size() == 2) return line->points[1];
    ADD_FAILURE() << "no line was saved";
    return AcGePoint3d::kOrigin;
  };
  const AcGePoint3d first = savedEnd();
  EXPECT_TRUE(first.isEqualTo(AcGePoint3d(1500, 0, 0))) << first.x;
  { KRV_CDrawScaler scaler(nullptr); }
  // A scaler has come and gone in between, as in a normal draw. The result must be neither
  // unscaled nor scaled twice.
  EXPECT_TRUE(savedEnd().isEqualTo(first));
  view->close();
}

TEST_F(ViewEntityTest, CurveQueries)
{
  TestView view(nullptr, VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  ASSERT_EQ(view.setPointAt(1, AcGePoint2d(10, 0)), Acad::eOk);
  double dist = -1.0;
  EXPECT_EQ(view.getDistAtParam(0.0, dist), Acad::eOk);
  // The start answers a tiny positive distance, not zero.
  EXPECT_EQ(dist, 1e-5);
  EXPECT_EQ(view.getDistAtParam(1.0, dist), Acad::eOk);
  // The length of the segment from (0, 0) to (10, 0).
  EXPECT_EQ(dist, 10.0);

  // During "BREAK" the start point, and the user is told every other time.
  bridge.command = L"BREAK";
  plat::messageSink().clear();
  std::size_t told[4] = {};
  for (int i = 0; i < 4; ++i) {
    // Set away from the origin, so the check shows that the start point is written even though the
    // status is eNotApplicable.
    AcGePoint3d closest(5, 5, 5);
    EXPECT_EQ(view.getClosestPointTo(AcGePoint3d(7, 1, 0), closest), Acad::eNotApplicable);
    EXPECT_EQ(closest, AcGePoint3d::kOrigin);
    // The text only grows, so a larger size means a new message: calls 0 and 2 add one, calls 1
    // and 3 do not.
    told[i] = plat::messageSink().commandLineText().size();
  }
  EXPECT_GT(told[0], 0u);
  EXPECT_EQ(told[1], told[0]);
  EXPECT_GT(told[2], told[1]);
  EXPECT_EQ(told[3], told[2]);
  EXPECT_NE(plat::messageSink().commandLineText().find(L"BREAK"), std::wstring::npos);
}

TEST_F(ViewEntityTest, TrimmingIsRefusedExceptAtSingleBarViews)
{
  TestView view(nullptr, VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  view.setPointAt(1, AcGePoint2d(10, 0));
  AcDbLine line(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0));
  const AcGePlane plane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);
  AcGePoint3dArray points;
  bridge.command = L"TRIM";
  EXPECT_EQ(view.intersectWith(&line, AcDb::kOnBothOperands, plane, points), Acad::eNotApplicable);
  EXPECT_TRUE(points.isEmpty());
  bridge.command = L"";
  // Outside the command the answer is the one the line's base class gives with the view as its
  // argument.
  EXPECT_EQ(view.intersectWith(&line, AcDb::kOnBothOperands, plane, points),
            line.AcDbEntity::subIntersectWith(&view, AcDb::kOnBothOperands, plane, points, 0, 0));

  // The exception goes by class name, so the same command that was refused above is let through
  // for this view.
  const NamedViewClass sb(L"KRV_CRcSBView");
  NamedView single;
  single.setPointAt(1, AcGePoint2d(10, 0));
  bridge.command = L"TRIM";
  EXPECT_NE(single.intersectWith(&line, AcDb::kOnBothOperands, plane, points), Acad::eNotApplicable);
}

TEST_F(ViewEntityTest, GeometryInitialisation)
{
  TestView view(nullptr, VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  // Exactly -DBL_MAX stands for a vertex still to be placed, and such a vertex is moved to the
  // insertion point. The -1e300 of the next vertex is huge as well, yet is an ordinary coordinate
  // and stays.
  view.addVertexAt(2, AcGePoint2d(-DBL_MAX, 5));
  view.addVertexAt(3, AcGePoint2d(-1e300, 5));
  const AcGePoint3d insert(2, 3, 0);
  // Negative angles are brought into the full turn: -0.5 becomes 2 * pi - 0.5, about 5.78.
  const double angle = -0.5;
  // More than a full turn, and kept as given: this angle is not normalised.
  const double anglePoly = 9.0;
  view.initGeoVO(&insert, &angle, nullptr, &anglePoly);
  AcGePoint3d moved, kept;
  ASSERT_EQ(view.getPointAt(2, moved), Acad::eOk);
  ASSERT_EQ(view.getPointAt(3, kept), Acad::eOk);
  EXPECT_EQ(moved, insert);
  EXPECT_EQ(kept, AcGePoint3d(-1e300, 5, 0));
  EXPECT_EQ(view.getPtInsert(), insert);
  EXPECT_DOUBLE_EQ(view.getAngle(), 2 * M_PI - 0.5);
  EXPECT_EQ(view.getAnglePoly(), 9.0);

  const AcGeVector3d normal(0, 1, 0);
  // A null argument leaves its value alone, so the insertion point and the angle of the first call
  // must survive.
  view.initGeoVO(nullptr, nullptr, &normal, nullptr);
  EXPECT_EQ(view.normal(), normal);
  EXPECT_EQ(view.getPtInsert(), insert);
  EXPECT_DOUBLE_EQ(view.getAngle(), 2 * M_PI - 0.5);
}

TEST_F(ViewEntityTest, RedrawAdditionsDropsNullEntries)
{
  const AcDbObjectId a = addPoint();
  const AcDbObjectId b = addPoint();
  GraphicsWatch watchA, watchB;
  for (const auto& [id, watch] : {std::make_pair(a, &watchA), std::make_pair(b, &watchB)}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->addReactor(watch);
    // Closed again at once, so that the view can open the point for its redraw.
    obj->close();
  }
  const AcDbObjectId viewId = append(new TestView());
  TestView* view = openView(viewId);
  // Two nulls side by side catch a removal that skips the entry after the one it drops.
  view->getAdditionsIdListNc() = idList({a, AcDbObjectId::kNull, AcDbObjectId::kNull, b});

  // Nothing without the companion application.
  view->redrawAdditions();
  // The list is not even tidied: all four entries remain, nulls included.
  EXPECT_EQ(view->getNrOfAdds(), 4);

  VO::setProtExt(&companion);
  view->redrawAdditions();
  // The nulls are gone, and the order of the others is kept.
  EXPECT_EQ(view->getAdditionsIdList(), idList({a, b}));
  EXPECT_EQ(watchA.told, 1);
  EXPECT_EQ(watchB.told, 1);
  view->close();
  // The watches are local, so the points must let go of them before they go out of scope.
  for (const auto& [id, watch] : {std::make_pair(a, &watchA), std::make_pair(b, &watchB)}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    obj->removeReactor(watch);
    obj->close();
  }
}

TEST_F(ViewEntityTest, PerDrawingLists)
{
  // A null id is taken like any other and counts as an entry.
  VO::addToTransformList(AcDbObjectId::kNull);
  EXPECT_EQ(VO::getTransformList().length(), 1);
  VO::getVisibleLabel() = L"12";
  EXPECT_EQ(VO::getVisibleLabel(), CString(L"12"));

  const AcDbObjectId id = addPoint();
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(copy, id, AcDb::kForRead), Acad::eOk);
  // Closed before it is listed, since an entity open for read could not be opened for erasing.
  copy->close();
  VO::addToOffsetObjects(copy);
  EXPECT_EQ(VO::getStaticOffsetObjects().size(), 1u);
  VO::eraseOffsetObjects();
  EXPECT_TRUE(VO::getStaticOffsetObjects().empty());
  // The point itself is erased from the drawing, not merely dropped from the list.
  EXPECT_TRUE(isErased(id));

  // Every drawing has its own values.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // The lists follow the working database, so switching it shows the empty lists of the new
  // drawing.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(VO::getTransformList().length(), 0);
  EXPECT_TRUE(VO::getVisibleLabel().IsEmpty());
  // Switched back before the other drawing is destroyed, so the working database never points at a
  // deleted one.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
  EXPECT_EQ(VO::getTransformList().length(), 1);
}

TEST_F(ViewEntityTest, ExtentsOfWhatTheViewDraws)
{
  MeshFieldStatics::setLoadComplete(1);
  auto* created = new TestView(nullptr, VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  created->setPointAt(1, AcGePoint2d(10, 0));
  created->addVertexAt(2, AcGePoint2d(10, 4));
  created->drawsItself = true;
  const AcDbObjectId id = append(created);
  TestView* view = openView(id, AcDb::kForRead);
  view->drawsItself = true;
  view->text = L"12";
  // Measured with the view's own text style, so the expected boxes below do not depend on the
  // metrics of a font.
  const AcGePoint2d box = TestView::textStyle().extents(L"12", Adesk::kTrue, -1, Adesk::kFalse);
  ASSERT_GT(box.x, 0.0);
  // Narrower than the 10 long line, so the text cannot widen the plain extents.
  ASSERT_LT(box.x, 10.0);

  AcDbExtents ext;
  ASSERT_EQ(view->getGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(10, 4, 0));

  // Turned by a quarter: the text's box seen from its insertion point in
  // the turned frame; the lines do not count.
  AcDbExtents turned;
  // Set away from the expected point to show that the call writes it.
  AcGePoint3d base(9, 9, 9);
  ASSERT_EQ(view->getGeomExtents(turned, M_PI / 2, base, 0), Acad::eOk);
  EXPECT_EQ(base, AcGePoint3d(0, 0, 0));
  // In a frame turned by a quarter, a point (x, y) reads (y, -x). The text box from (0, 0) to (w,
  // h) thus spans (0, -w) to (h, 0).
  EXPECT_TRUE(turned.minPoint().isEqualTo(AcGePoint3d(0, -box.x, 0)));
  EXPECT_TRUE(turned.maxPoint().isEqualTo(AcGePoint3d(box.y, 0, 0)));

  // The flag alone asks for the same frame, unturned.
  AcDbExtents flagged;
  ASSERT_EQ(view->getGeomExtents(flagged, 0.0, base, 1), Acad::eOk);
  EXPECT_TRUE(flagged.minPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(flagged.maxPoint().isEqualTo(AcGePoint3d(box.x, box.y, 0)));

  // "3DORBIT" leaves the extents.
  bridge.command = L"3DORBIT";
  // Preset, because the call answers eOk without writing anything.
  AcDbExtents untouched(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
  EXPECT_EQ(view->getGeomExtents(untouched), Acad::eOk);
  EXPECT_EQ(untouched.maxPoint(), AcGePoint3d(2, 2, 2));
  bridge.command = L"";

  struct Case {
    AcGePoint3d lo, hi;
    int inside;
  };
  // The view runs (0, 0), (10, 0), (10, 4) at z = 0. A box counts when it meets a drawn line or
  // encloses the view; lying in the empty space between the lines is not enough.
  for (const Case& c : {Case{{5, -1, 0}, {20, 1, 0}, 1},    // crosses an edge
                        Case{{-1, -1, -1}, {11, 5, 1}, 1},  // the view lies inside
                        Case{{2, 1, 0}, {3, 2, 0}, 0},      // inside the view's rectangle
                        Case{{5, -1, 5}, {20, 1, 5}, 0},    // across an edge, but above the view
                        Case{{20, 20, 0}, {30, 30, 0}, 0}}) {
    EXPECT_EQ(view->isInExtents(AcDbExtents(c.lo, c.hi)), c.inside) << c.lo.x << " " << c.lo.y;
  }
  view->close();
}

TEST_F(ViewEntityTest, SnapsSubEntitiesAndPointsComeFromWhatIsDrawn)
{
  MeshFieldStatics::setLoadComplete(1);
  auto* created = new TestView(nullptr, VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0, 0, KRV_CNBEnums::kNoBlock);
  created->setPointAt(1, AcGePoint2d(10, 0));
  created->addVertexAt(2, AcGePoint2d(10, 4));
  const AcDbObjectId id = append(created);
  TestView* view = openView(id, AcDb::kForRead);
  view->drawsItself = true;

  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  // The pick point (9, 1) lies near neither end of the polyline, yet both are offered.
  ASSERT_EQ(view->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(9, 1, 0), AcGePoint3d::kOrigin, AcGeMatrix3d(),
                                 snaps, geomIds),
            Acad::eOk);
  EXPECT_TRUE(snaps.contains(AcGePoint3d(10, 4, 0)));
  EXPECT_TRUE(snaps.contains(AcGePoint3d(0, 0, 0)));

  // Marker 1 belongs to the first segment, hence a line that starts at the origin. The returned
  // entity is the caller's to delete.
  AcDbEntity* edge = view->subentPtr(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 1));
  ASSERT_NE(edge, nullptr);
  auto* line = dynamic_cast<AcDbLine*>(edge);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0));
  delete edge;
  // Nothing is drawn under marker 7, so the result is null.
  EXPECT_EQ(view->subentPtr(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 7)), nullptr);

  // Crosses the first segment at (5, 0) and runs parallel to the second at x = 10, so one point is
  // expected.
  AcDbLine crossing(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0));
  AcGePoint3dArray points;
  // The segments drawn under the marker.
  ASSERT_EQ(view->intersectWith(&crossing, AcDb::kOnBothOperands, points, 1, 0), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 0, 0)));
  // Emptied so that the count below belongs to the next call alone.
  points.removeAll();
  ASSERT_EQ(view->polyIntersectWith(&crossing, AcDb::kOnBothOperands, points, 0, 0), Acad::eOk);
  EXPECT_EQ(points.length(), 1);
  view->close();

  // The points of a bending-shape view that is a 3D bar are its 3D bar's.
  const NamedViewClass bm(L"KRV_CRcBMView");
  NamedView bar;
  AcGePoint3dArray bent;
  bent.append(AcGePoint3d(1, 2, 3));
  bent.append(AcGePoint3d(4, 5, 6));
  // The view now has two sources of points: its polyline and this bar with two points.
  bar.bar3d = AcGePolyline3d(bent);
  AcGePoint3d p3;
  AcGePoint2d p2;
  ASSERT_EQ(bar.getPointAt(1, p3), Acad::eOk);
  EXPECT_EQ(p3, AcGePoint3d::kOrigin);  // the polyline's vertex
  // The flag alone switches the source: index 1 now gives the bar's second point.
  bar.is3DBar = 1;
  ASSERT_EQ(bar.getPointAt(1, p3), Acad::eOk);
  EXPECT_EQ(p3, AcGePoint3d(4, 5, 6));
  ASSERT_EQ(bar.getPointAt(1, p2), Acad::eOk);
  // The 2D form drops z from (4, 5, 6).
  EXPECT_EQ(p2, AcGePoint2d(4, 5));
  // The bar has points 0 and 1 only, so index 2 is out of range.
  EXPECT_EQ(bar.getPointAt(2, p3), Acad::eInvalidIndex);
  // Any other view is a polyline.
  TestView plain;
  // The same flag and bar as above, but another class: both the class name and the flag are
  // needed, so the polyline's vertex is returned.
  plain.is3DBar = 1;
  plain.bar3d = AcGePolyline3d(bent);
  ASSERT_EQ(plain.getPointAt(1, p3), Acad::eOk);
  EXPECT_EQ(p3, AcGePoint3d::kOrigin);
}
