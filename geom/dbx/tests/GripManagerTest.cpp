// The grip manager: records and their indexes, scopes, the filter, status,
// moves and splitting of application data, hover and hot grips, menus, and
// drawing grip icons in a viewport.
#include "GripColors.h"
#include "GripManager.h"

#include "AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "gi/displaylist.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "rx/rxevent.h"
#include "win/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using krv::GripManager;
using Info = GripManager::GripInfo;

namespace {

// Owns the grip data a test creates, as the host would.
struct HostGrips {
  // The scopes append to this array. It holds plain pointers, so the destructor has to delete the
  // elements.
  AcArray<AcDbGripData*> grips;
  ~HostGrips()
  {
    for (int i = 0; i < grips.length(); ++i)
      delete grips[i];
  }
};

// An object id of a database, so that grips can be registered for it.
AcDbObjectId newId(AcDbDatabase& db)
{
  // Once added, the line belongs to the database. It is closed here and must not be deleted; the
  // id stays usable as a key.
  AcDbObjectId id;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(db.addAcDbObject(id, line), Acad::eOk);
  line->close();
  return id;
}

class GripManagerTest : public ::testing::Test {
protected:
  void SetUp() override { id = newId(db); }
  // The manager is a singleton that outlives the fixture. Without this, the grips of one test and
  // its filter would still be there in the next. It runs before the members are destroyed, so the
  // manager drops its entry while the grip data still exist.
  void TearDown() override
  {
    GripManager::instance().onGripStatus(id, AcDb::kGripsToBeDeleted);
    GripManager::instance().clearFilter();
  }

  // Destroyed in reverse order of declaration: first the grip data, then the database whose id
  // they were registered under.
  AcDbDatabase db{false, true};
  AcDbObjectId id;
  HostGrips host;
};

// Empty functions, for grips that are to have no icon or move function of their own.
const GripManager::IconFn noIcon;
const GripManager::MoveFn noMove;

}  // namespace

TEST_F(GripManagerTest, RecordsOfToggleAndPointGrips)
{
  GripManager& gm = GripManager::instance();
  const GripManager::ToggleFn toggle = [](const AcDbObjectId&, AcDbGripData*) {};
  const GripManager::IconFn icon = [](krv::VectorIconDraw&, AcDbGripOperations::DrawType) {};
  // Toggles stand at the even positions and point grips at the odd ones, which the loop further
  // down relies on.
  std::vector<AcDbGripData*> made;
  {
    GripManager::ScopedCreator scope(id, host.grips);
    made.push_back(scope.createToggleGrip(AcGePoint3d(1, 0, 0), toggle, noIcon, L"flip"));
    made.push_back(scope.createPointGrip(AcGePoint3d(2, 0, 0), noMove, icon, L"drag"));
    made.push_back(scope.createToggleGrip(AcGePoint3d(3, 0, 0), toggle, icon, L""));
    made.push_back(scope.createPointGrip(AcGePoint3d(4, 0, 0), noMove, noIcon, L""));
    made.push_back(scope.createToggleGrip(AcGePoint3d(5, 0, 0), toggle, noIcon, L"x"));
    EXPECT_EQ(scope.getRecentGripsMarker(), 5u);
  }
  ASSERT_EQ(host.grips.length(), 5);
  // Toggles are numbered among themselves: the third and fifth grips are the second and third
  // toggles and get 1 and 2. Point grips keep 0.
  const std::uint64_t indexes[] = {0, 0, 1, 0, 2};
  for (int i = 0; i < 5; ++i) {
    Info* info = GripManager::getGripInfo(made[i]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->index, indexes[i]) << i;
    const bool toggleGrip = i % 2 == 0;
    // All toggles of the scope refer to the position of the first toggle, (1,0,0), although they
    // stand at x = 1, 3 and 5. Point grips leave the reference at the origin.
    EXPECT_EQ(info->referencePoint, toggleGrip ? AcGePoint3d(1, 0, 0) : AcGePoint3d::kOrigin) << i;
    EXPECT_EQ(made[i]->gripFlags(), toggleGrip ? 0x11u : 0x80u) << i;
    // Only point grips get a right-click function.
    EXPECT_EQ(made[i]->rtClk() != nullptr, !toggleGrip) << i;
  }
  // The count covers the toggles alone, the grip collection covers both kinds: 3 against 5.
  EXPECT_EQ(gm.gripsMap().at(id).count, 3u);
  EXPECT_EQ(gm.gripsMap().at(id).grips.size(), 5u);

  // Tool tips: "Click: " before a toggle's text, none for an empty text.
  EXPECT_EQ(std::wstring(made[0]->toolTipFunc()(made[0])), L"Click: flip");
  // A point grip shows its text without the prefix.
  EXPECT_EQ(std::wstring(made[1]->toolTipFunc()(made[1])), L"drag");
  EXPECT_EQ(made[2]->toolTipFunc(), nullptr);
  // Default icon without an icon function, own icon with one.
  EXPECT_EQ(GripManager::getGripInfo(made[3])->flags, 0x8u);
  EXPECT_EQ(GripManager::getGripInfo(made[1])->flags, 0x1u);
}

TEST_F(GripManagerTest, FilterAndScopes)
{
  AssertionRecorder recorder;
  GripManager& gm = GripManager::instance();
  // The filter returns true for positions to keep, so x = 20 is refused.
  gm.setFilter([](const AcGePoint3d& p) { return p.x < 10.0; });
  GripManager::ScopedCreator outer(id, host.grips);
  // A refused grip leaves no trace: the result is null, the host's array is unchanged, the marker
  // does not move and no map entry appears for the id. Callers have to expect the null.
  EXPECT_EQ(outer.createPointGrip(AcGePoint3d(20, 0, 0), noMove, noIcon, L""), nullptr);
  EXPECT_EQ(host.grips.length(), 0);
  EXPECT_EQ(outer.getRecentGripsMarker(), 0u);
  EXPECT_EQ(gm.gripsMap().count(id), 0u);
  gm.clearFilter();

  outer.createPointGrip(AcGePoint3d(1, 0, 0), noMove, noIcon, L"");
  HostGrips inner;
  {
    // A scope with a null id borrows the id of the enclosing scope. Its grips go into its own
    // array but are recorded under the outer id, and its marker goes on counting from there: one
    // outer grip plus one here gives 2.
    GripManager::ScopedCreator nested(AcDbObjectId::kNull, inner.grips);
    nested.createPointGrip(AcGePoint3d(2, 0, 0), noMove, noIcon, L"");
    EXPECT_EQ(nested.getRecentGripsMarker(), 2u);
  }
  EXPECT_EQ(inner.grips.length(), 1);
  EXPECT_EQ(gm.gripsMap().at(id).grips.count(inner.grips[0]), 1u);
  // Filled with borrowed pointers; the grips still belong to the two host arrays.
  AcArray<AcDbGripData*> recent;
  // The outer scope also sees what the nested one made, in order of creation.
  EXPECT_EQ(outer.getRecentGrips(recent), 2u);
  EXPECT_EQ(recent[1], inner.grips[0]);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  {
    AcArray<AcDbGripData*> unused;
    // A second scope with an id of its own while one is open raises the assertion.
    GripManager::ScopedCreator second(id, unused);
  }
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"s_id.isNull()");
  // After the second scope has closed, the marker of the first reads 0 although that scope is
  // still alive.
  EXPECT_EQ(outer.getRecentGripsMarker(), 0u);
  AssertionRecorder::raised().clear();
  {
    AcArray<AcDbGripData*> unused;
    // This relies on the block before it: no scope id is in force any more, so a null id has
    // nothing to borrow and the message is raised.
    GripManager::ScopedCreator orphan(AcDbObjectId::kNull, unused);
  }
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_NE(AssertionRecorder::raised()[0].messages.at(0).find(
                L"logic error: requires outer ScopedCreator to have a valid ObjectId!"),
            std::wstring::npos);
}

TEST_F(GripManagerTest, MovesAndSplittingApplicationData)
{
  AssertionRecorder recorder;
  GripManager& gm = GripManager::instance();
  std::vector<std::string> calls;
  // Makes a move function that logs its name and the whole part of the x offset, so grip b moved
  // by (2,0,0) logs "b2". The log is captured by reference and the name by value.
  auto mover = [&](const char* name) {
    return GripManager::MoveFn([&calls, name, this](AcDbEntity*, const AcDbObjectId& gid, void*,
                                                    const AcGeVector3d& v) {
      EXPECT_EQ(gid, id);
      calls.push_back(std::string(name) + std::to_string(int(v.x)));
    });
  };
  AcDbGripData *a = nullptr, *b = nullptr, *silent = nullptr;
  {
    GripManager::ScopedCreator scope(id, host.grips);
    a = scope.createPointGrip(AcGePoint3d(1, 0, 0), mover("a"), noIcon, L"");
    b = scope.createPointGrip(AcGePoint3d(2, 0, 0), mover("b"), noIcon, L"");
    // Has a record but no move function, so it is recognised as the manager's while adding nothing
    // to the log.
    silent = scope.createPointGrip(AcGePoint3d(3, 0, 0), noMove, noIcon, L"");
  }
  int foreign = 0;
  // The order differs from the order of creation on purpose: b, then the silent grip, then a, with
  // a foreign pointer in front.
  AcArray<void*> appData;
  appData.append(&foreign);
  appData.append(b->appData());
  appData.append(silent->appData());
  appData.append(a->appData());

  AcArray<void*> mine, others;
  gm.filterMyAppData(&db, appData, mine, others);
  EXPECT_EQ(mine.length(), 3);
  ASSERT_EQ(others.length(), 1);
  EXPECT_EQ(others[0], &foreign);

  // This line was never added to a database. The id that the move functions check therefore comes
  // from the grip's record, not from the entity.
  AcDbLine line;
  int after = 0;
  gm.onMove(&line, appData, AcGeVector3d(2, 0, 0), [&] { ++after; });
  // The moves run in the order of the application data, skipping the foreign and the silent entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"b2", "a2"}));
  // The closing callback runs once for the whole call, not once for each grip.
  EXPECT_EQ(after, 1);
  gm.onMove(&line, others, AcGeVector3d(2, 0, 0), [&] { ++after; });
  // With none of the manager's grips among the data, the callback is not run, so the counter stays
  // at 1.
  EXPECT_EQ(after, 1);
  gm.onMove(nullptr, appData, AcGeVector3d(2, 0, 0));
  // Exactly one report also shows that the foreign pointer in the earlier calls raised nothing.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"elem");

  // The end of a grip operation keeps the records; only the announced deletion removes them.
  gm.onGripStatus(id, AcDb::kGripsDone);
  EXPECT_EQ(gm.gripsMap().count(id), 1u);
  gm.onGripStatus(id, AcDb::kGripsToBeDeleted);
  EXPECT_EQ(gm.gripsMap().count(id), 0u);
  // The same four pointers are split again. With the records gone, the three that were the
  // manager's now count as foreign.
  AcArray<void*> mine2, others2;
  gm.filterMyAppData(&db, appData, mine2, others2);
  EXPECT_EQ(mine2.length(), 0);
  EXPECT_EQ(others2.length(), 4);
}

TEST_F(GripManagerTest, HoverThenToggleClickEndsHoverFirst)
{
  GripManager& gm = GripManager::instance();
  std::vector<std::string> calls;
  // Makes a function that logs the given text when run. The text is copied, the log is shared.
  auto note = [&](std::string text) { return GripManager::VoidFn([&calls, text] { calls.push_back(text); }); };
  AcDbGripData *a = nullptr, *b = nullptr, *c = nullptr;
  {
    GripManager::ScopedCreator scope(id, host.grips);
    a = scope.createPointGrip(AcGePoint3d(1, 0, 0), noMove, noIcon, L"", note("A begin"), note("A end"));
    b = scope.createPointGrip(AcGePoint3d(2, 0, 0), noMove, noIcon, L"", note("B begin"), note("B end"));
    c = scope.createToggleGrip(
        AcGePoint3d(3, 0, 0), [&](const AcDbObjectId&, AcDbGripData*) { calls.push_back("C toggle"); }, noIcon, L"");
  }
  // One function for the whole manager, in addition to the end function that each grip may have.
  gm.setEndHoverFn(note("end hover"));
  // Keep A and B apart in pointer order to know the order of their ends.
  if (b < a)
    std::swap(a, b);
  // After the swap, a is the grip with the lower address. The first array element is the one
  // created with the A texts, so comparing with it tells which letter to expect first.
  const std::string first = a == host.grips[0] ? "A" : "B", second = first == "A" ? "B" : "A";
  EXPECT_EQ(a->hoverFunc()(a, id, 0), AcDbGripOperations::eOk);
  EXPECT_EQ(b->hoverFunc()(b, id, 0), AcDbGripOperations::eOk);
  // A second hover does not end the first one; both stay registered.
  EXPECT_EQ(gm.hoveredCount(), 2u);
  // Drops the two begin entries, so that only what the click causes is compared.
  calls.clear();
  // The click first runs the manager's end function, then the end functions of the hovered grips
  // in pointer order, and the toggle last. The toggle may change the geometry, which is why the
  // result asks the host for new grip points.
  EXPECT_EQ(c->hotGripFunc()(c, id, 0), AcDbGripOperations::eGetNewGripPoints);
  EXPECT_EQ(calls, (std::vector<std::string>{"end hover", first + " end", second + " end", "C toggle"}));
  EXPECT_EQ(gm.hoveredCount(), 0u);

  calls.clear();
  // Clicking a point grip while nothing is hovered still runs the manager's end function, but no
  // grip's own. No new grip points are requested.
  EXPECT_EQ(a->hotGripFunc()(a, id, 0), AcDbGripOperations::eOk);
  EXPECT_EQ(calls, (std::vector<std::string>{"end hover"}));
  // The function refers to the local log. The manager outlives this test, so leaving it set would
  // let a later click write to a destroyed vector.
  gm.setEndHoverFn(GripManager::VoidFn());
}

TEST_F(GripManagerTest, HoverEndsWithoutTouchingGripDataTheHostFreed)
{
  GripManager& gm = GripManager::instance();
  int ended = 0;
  // A plain array in place of the owning helper, because the test deletes the grip itself and the
  // helper would delete it a second time.
  AcArray<AcDbGripData*> grips;
  {
    GripManager::ScopedCreator scope(id, grips);
    scope.createPointGrip(AcGePoint3d(1, 0, 0), noMove, noIcon, L"", GripManager::VoidFn(), [&] { ++ended; });
  }
  grips[0]->hoverFunc()(grips[0], id, 0);
  delete grips[0];  // the host frees its grips; the entity forwards no status
  // Ending the hover has to work from the manager's own record, as the grip pointer is dangling by
  // now. The end function still runs, exactly once.
  gm.onGripStatus(id, AcDb::kGripsDone);
  EXPECT_EQ(ended, 1);
}

TEST_F(GripManagerTest, OperationStatusMenuAndForeignGrips)
{
  AssertionRecorder recorder;
  std::vector<int> statuses;
  int ends = 0;
  AcDbGripData* grip = nullptr;
  {
    GripManager::ScopedCreator scope(id, host.grips);
    grip = scope.createPointGrip(AcGePoint3d(1, 0, 0), noMove, noIcon, L"");
  }
  Info* info = GripManager::getGripInfo(grip);
  // Both functions are set on the record after creation; the status call looks them up there when
  // it runs.
  info->gripOpStatusFn = [&](AcDbGripOperations::GripStatus s) { statuses.push_back(s); };
  info->gripEndFn = [&] { ++ends; };
  grip->gripOpStatFunc()(grip, id, AcDbGripOperations::kGripStart);
  // The start status is passed on but does not count as the end; the end function runs with
  // kGripEnd alone.
  EXPECT_EQ(ends, 0);
  grip->gripOpStatFunc()(grip, id, AcDbGripOperations::kGripEnd);
  EXPECT_EQ(statuses, (std::vector<int>{0, 1}));
  EXPECT_EQ(ends, 1);

  AcDbGripDataArray hot;
  AcArray<AcDbObjectId> ents;
  ACHAR* name = nullptr;
  HMENU menu = nullptr;
  ContextMenuItemIndexPtr callback = nullptr;
  // Empty arrays are enough to get the menu. Two items and a callback come back, and the name is
  // left untouched.
  EXPECT_EQ(grip->rtClk()(hot, ents, name, menu, callback), AcDbGripOperations::eOk);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_NE(callback, nullptr);
  EXPECT_EQ(name, nullptr);
  // The menu was never attached to a window, so Windows will not free it and the test has to.
  DestroyMenu(menu);

  // Grip data that are not the manager's: neutral answers.
  char other = 5;  // smaller than a record: must not be read as one
  // Its application data is a single byte, and the calls below have to answer without taking it
  // for a record.
  AcDbGripData foreign(AcGePoint3d(0, 0, 0), &other);
  EXPECT_EQ(GripManager::gripToolTip(&foreign), nullptr);
  // The draw context may be null here, since the answer is false for a grip that has no record.
  EXPECT_FALSE(GripManager::gripWorldDraw(&foreign, nullptr, id, AcDbGripOperations::kWarmGrip, nullptr, 1.0));
  EXPECT_EQ(GripManager::hotGripOperation(&foreign, id, 0), AcDbGripOperations::eOk);
  EXPECT_EQ(GripManager::getGripInfo(nullptr), nullptr);
  // The calls above raise several reports, so the list is searched for the one about the record's
  // mark.
  bool sawMagic = false;
  for (const auto& a : AssertionRecorder::raised())
    sawMagic = sawMagic || a.expression == L"info->magic == 0x12344321";
  EXPECT_TRUE(sawMagic);
}

TEST_F(GripManagerTest, DestroyedDatabaseTakesItsGrips)
{
  // Two databases are alive at once, each with one grip, to show that the clean-up goes by
  // database.
  AcDbDatabase other(false, true);
  const AcDbObjectId otherId = newId(other);
  GripManager& gm = GripManager::instance();
  {
    GripManager::ScopedCreator scope(id, host.grips);
    scope.createPointGrip(AcGePoint3d(1, 0, 0), noMove, noIcon, L"");
  }
  {
    GripManager::ScopedCreator scope(otherId, host.grips);
    scope.createPointGrip(AcGePoint3d(1, 0, 0), noMove, noIcon, L"");
  }
  // The event is fired by hand while the database still exists. The grip data stay in the host's
  // array; only the manager's entry for that id goes.
  plat::fireDatabaseToBeDestroyed(&other);
  EXPECT_EQ(gm.gripsMap().count(otherId), 0u);
  EXPECT_EQ(gm.gripsMap().count(id), 1u);
}

TEST_F(GripManagerTest, PointGripIconIsTheGripSquareInWorldXY)
{
  plat::gi::ViewportSpec view;
  // At 10 pixels per unit the grip size of 5 pixels, taken as half the width, is 0.5 drawing
  // units. The corners therefore lie at 10 ± 0.5 and 20 ± 0.5, at the height of the grip.
  view.pixelsPerUnit = 10.0;
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {view});
  AcDbGripData* grip = nullptr;
  {
    GripManager::ScopedCreator scope(id, host.grips);
    grip = scope.createPointGrip(AcGePoint3d(10, 20, 3), noMove, noIcon, L"");
  }
  AcGiViewportDraw& vd = rec.viewportDraw(0);
  // A colour that the icon itself does not use, so that the check at the end can tell whether it
  // was restored.
  vd.subEntityTraits().setColor(7);
  grip->viewportDraw()(grip, &vd, id, AcDbGripOperations::kWarmGrip, nullptr, 5);
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 5u);  // the filled square and its four edges
  const auto& square = std::get<plat::gi::Polyline>(list[0].primitive);
  // Points 0 and 2 are opposite corners, which fixes both the size and the position of the square.
  ASSERT_EQ(square.points.size(), 4u);
  EXPECT_LT(square.points[0].distanceTo(AcGePoint3d(9.5, 19.5, 3)), 1e-9);
  EXPECT_LT(square.points[2].distanceTo(AcGePoint3d(10.5, 20.5, 3)), 1e-9);
  // Without an icon function the square takes the reference geometry colours for a warm grip: 150
  // inside and 254 for the edges.
  EXPECT_EQ(list[0].traits.color.colorIndex(), 150);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[1].traits.color.colorIndex(), 254);
  // The traits are given back after the icon.
  EXPECT_EQ(vd.subEntityTraits().color(), 7);
}

TEST_F(GripManagerTest, ToggleGripIconFacesTheViewer)
{
  plat::gi::ViewportSpec view;
  view.pixelsPerUnit = 10.0;
  plat::gi::Recorder rec(plat::gi::RecorderOptions(), {view});
  AcDbGripData* grip = nullptr;
  {
    GripManager::ScopedCreator scope(id, host.grips);
    // The toggle function is empty because the grip is only drawn. The icon is a single line along
    // its own y axis, from 0 to 1.
    grip = scope.createToggleGrip(
        AcGePoint3d(10, 20, 3), GripManager::ToggleFn(),
        [](krv::VectorIconDraw& d, AcDbGripOperations::DrawType) { d.line2d({0, 0}, {0, 1}); }, L"");
  }
  grip->viewportDraw()(grip, &rec.viewportDraw(0), id, AcDbGripOperations::kWarmGrip, nullptr, 5);
  const plat::gi::DisplayList& list = rec.displayList();
  // An own icon replaces the default square, so no square or edges are in the list.
  ASSERT_EQ(list.size(), 1u);  // own icon only
  const auto& line = std::get<plat::gi::Polyline>(list[0].primitive);
  // Icon y runs along the negated camera up vector, icon x along up x view
  // direction; the square stays centred on the grip point.
  EXPECT_LT(line.points[0].distanceTo(AcGePoint3d(10.5, 20.5, 3)), 1e-9);
  // One icon unit covers the full width of the square, 2 x 5 pixels or 1 drawing unit, so the line
  // goes from y = 20.5 down to 19.5.
  EXPECT_LT(line.points[1].distanceTo(AcGePoint3d(10.5, 19.5, 3)), 1e-9);
}

TEST(GripColors, PresetsAndButton)
{
  EXPECT_EQ(krv::getReferenceGeometryGripPointColors().fill.at(AcDbGripOperations::kWarmGrip), 150);
  EXPECT_EQ(krv::getReferenceGeometryGripPointColors().border.at(AcDbGripOperations::kWarmGrip), 254);
  EXPECT_EQ(krv::getReferenceGeometryGripPointColors().fill.at(AcDbGripOperations::kHotGrip), 1);
  EXPECT_EQ(krv::getReferenceGeometryGripPointColors().border.at(AcDbGripOperations::kHotGrip), 254);
  // A copy, so the entry added to it must not show up in the shared preset.
  krv::GripColors copy = krv::getCustomGripPointColors();
  copy.fill[AcDbGripOperations::kHotGrip] = 3;
  EXPECT_EQ(krv::getCustomGripPointColors().fill.count(AcDbGripOperations::kHotGrip), 0u);

  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  wd.subEntityTraits().setColor(5);
  {
    krv::VectorIconDraw icon(wd.geometry(), wd.subEntityTraits(), AcGeMatrix3d());
    // The preset has no entry for hovering, so the 5 set before stays.
    krv::getCustomGripPointColors().setFillColor(icon, AcDbGripOperations::kHoverGrip);
    EXPECT_EQ(wd.subEntityTraits().color(), 5);
    // The button square takes the preset's warm fill colour 4 and the background square its border
    // colour 8. The edges have a colour of their own.
    krv::drawGripPointIcon_GripButton(icon, AcDbGripOperations::kWarmGrip, krv::getCustomGripPointColors());
  }
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 6u);  // button square, background square, four edges
  EXPECT_EQ(list[0].traits.color.colorIndex(), 4);
  EXPECT_EQ(list[1].traits.color.colorIndex(), 8);
  EXPECT_EQ(list[2].traits.color.colorIndex(), 50);

  // The menu icon: a grey bar and triangle, whatever the draw type.
  for (auto type : {AcDbGripOperations::kWarmGrip, AcDbGripOperations::kHotGrip}) {
    // Empties the list, so the count of two holds for each draw type separately.
    rec.clear();
    {
      krv::VectorIconDraw icon(wd.geometry(), wd.subEntityTraits(), AcGeMatrix3d());
      krv::drawGripPointIcon_Menu(icon, type);
    }
    ASSERT_EQ(rec.displayList().size(), 2u);
    const auto& bar = std::get<plat::gi::Polyline>(rec.displayList()[0].primitive);
    // The bar starts at x = -0.3 in icon coordinates; the identity matrix leaves them unchanged.
    EXPECT_LT(bar.points[0].distanceTo(AcGePoint3d(-0.3, 0, 0)), 1e-12);
    EXPECT_EQ(rec.displayList()[1].traits.color.red(), 127);
    EXPECT_EQ(rec.displayList()[1].traits.fill, kAcGiFillAlways);
  }
}

// Both presets' fill and border colours by draw type; a draw type a preset
// has no entry for leaves the colour the traits carry (5 here).
TEST(GripColors, PresetColoursByDrawType)
{
  using DT = AcDbGripOperations::DrawType;
  // The 5 in the expected columns means "not touched". It is not among the presets' own values (1,
  // 4, 8, 150, 254), so the two cases cannot be confused.
  const struct {
    const char* preset;
    const krv::GripColors& colours;
    DT type;
    int fill, border;
  } cases[] = {
      {"custom", krv::getCustomGripPointColors(), AcDbGripOperations::kWarmGrip, 4, 8},
      {"custom", krv::getCustomGripPointColors(), AcDbGripOperations::kHotGrip, 5, 5},
      {"custom", krv::getCustomGripPointColors(), AcDbGripOperations::kHoverGrip, 5, 5},
      {"custom", krv::getCustomGripPointColors(), AcDbGripOperations::kDragImageGrip, 5, 5},
      {"reference geometry", krv::getReferenceGeometryGripPointColors(), AcDbGripOperations::kWarmGrip, 150, 254},
      {"reference geometry", krv::getReferenceGeometryGripPointColors(), AcDbGripOperations::kHotGrip, 1, 254},
      {"reference geometry", krv::getReferenceGeometryGripPointColors(), AcDbGripOperations::kHoverGrip, 5, 5},
      {"reference geometry", krv::getReferenceGeometryGripPointColors(), AcDbGripOperations::kDragImageGrip, 5, 5},
  };
  plat::gi::Recorder rec;
  AcGiWorldDraw& wd = rec.worldDraw();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.preset) + " " + std::to_string(static_cast<int>(c.type)));
    krv::VectorIconDraw icon(wd.geometry(), wd.subEntityTraits(), AcGeMatrix3d());
    wd.subEntityTraits().setColor(5);
    c.colours.setFillColor(icon, c.type);
    EXPECT_EQ(wd.subEntityTraits().color(), c.fill);
    // Set again because the fill call may have changed it. For a warm grip of the custom preset
    // the traits hold 4 at this point, and a missing border entry would otherwise read as 4.
    wd.subEntityTraits().setColor(5);
    c.colours.setBorderColor(icon, c.type);
    EXPECT_EQ(wd.subEntityTraits().color(), c.border);
  }
  // The sizes catch border entries for draw types that the table does not list.
  EXPECT_EQ(krv::getCustomGripPointColors().border.size(), 1u);
  EXPECT_EQ(krv::getReferenceGeometryGripPointColors().border.size(), 2u);
}

// Every check names the manager's own source and the line users know it by.
TEST_F(GripManagerTest, ChecksNameTheirSourceAndLine)
{
  char other = 5;
  AcDbGripData foreign(AcGePoint3d(0, 0, 0), &other);
  GripManager& gm = GripManager::instance();
  using Seen = std::vector<std::pair<std::wstring, int>>;
  // Each action provokes its checks with null or foreign input. The two draw cases expect two
  // reports from one call, so the functions have to go on after the first failed check until both
  // arguments were looked at.
  const struct {
    const char* what;
    std::function<void()> act;
    // Further reports may stand before, between or after these.
    Seen expected;  // among the reports, in this order
  } cases[] = {
      {"null grip", [] { GripManager::getGripInfo(nullptr); }, {{L"grip", 229}}},
      {"foreign grip", [&] { GripManager::getGripInfo(&foreign); }, {{L"info->magic == 0x12344321", 237}}},
      {"move without entity", [&] { gm.onMove(nullptr, AcArray<void*>(), AcGeVector3d()); }, {{L"elem", 278}}},
      {"world draw",
       [] {
         GripManager::gripWorldDraw(nullptr, nullptr, AcDbObjectId(), AcDbGripOperations::kWarmGrip, nullptr, 1);
       },
       {{L"pThis", 310}, {L"pWd", 311}}},
      {"viewport draw",
       [] {
         GripManager::gripViewportDraw(nullptr, nullptr, AcDbObjectId(), AcDbGripOperations::kWarmGrip, nullptr, 1);
       },
       {{L"pThis", 344}, {L"pVd", 345}}},
      {"status", [] { GripManager::gripOpStatus(nullptr, AcDbObjectId(), AcDbGripOperations::kGripStart); },
       {{L"pThis", 423}}},
      {"hot grip", [] { GripManager::hotGripOperation(nullptr, AcDbObjectId(), 0); }, {{L"pThis", 459}}},
      {"hover", [] { GripManager::hoverFunc(nullptr, AcDbObjectId(), 0); }, {{L"pThis", 485}}},
      {"orphan scope",
       [] {
         AcArray<AcDbGripData*> grips;
         // No other scope is open in this case, so there is no id to borrow.
         GripManager::ScopedCreator orphan(AcDbObjectId::kNull, grips);
       },
       {{L"!s_id.isNull()", 518}}},
      {"second outer scope",
       [&] {
         AcArray<AcDbGripData*> grips;
         // Has to stay open while the next one is constructed; the report comes from the second.
         GripManager::ScopedCreator outer(id, grips);
         GripManager::ScopedCreator second(id, grips);
       },
       {{L"s_id.isNull()", 522}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Created inside the loop, so it lives for one case and is in place before the action runs.
    AssertionRecorder recorder;
    c.act();
    Seen seen;
    for (const RecordedAssertion& a : AssertionRecorder::raised()) {
      // Holds for whatever the action reports, including the entries that the case does not list.
      EXPECT_EQ(a.file, "geom/dbx/grips/GripManager");
      seen.emplace_back(a.expression, a.line);
    }
    auto at = seen.begin();
    for (const auto& want : c.expected) {
      // The search goes on from the previous match, which enforces the order. If an entry is
      // missing, the position stays at the end and the entries after it fail as well, without
      // reading past the vector.
      at = std::find(at, seen.end(), want);
      EXPECT_NE(at, seen.end()) << std::string(want.first.begin(), want.first.end()) << " @ " << want.second;
    }
  }
}

