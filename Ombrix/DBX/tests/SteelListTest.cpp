// The steel list: the layout of its table, its records in both formats, the
// host edits it answers, and its drawing through the recorder in one and in
// two parts, with the self-erase when its carpet is gone.
#include "CarpetTestSupport.h"
#include "OldRecords.h"
#include "krv_labelcases.h"

#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_SteelList.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbidmap.h"
#include "dbextents.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"
#include "win/codepage.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <variant>

namespace {

// Each test starts with a carpet of 4 by 6 in model space, left open so that a test can fill its
// realisation and pass it straight to the layout and drawing calls. The lists refer to it by id
// only.
class SteelListTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    carpet = carpettest::makeCarpet(4.0, 6.0);
    carpetId = addToModelSpace(carpet);
  }
  void TearDown() override
  {
    // A test that closes the carpet itself sets the pointer to null, so that it is not closed a
    // second time here.
    if (carpet) carpet->close();
    CarpetTest::TearDown();
  }

  // n positions of one 10 mm bar each, 2.0 m, 2.5 m, ...
  void addPositions(int n)
  {
    KRV_COMBRIX_CarpetRealisation& r = carpet->getRealisation();
    for (int i = 0; i < n; ++i) {
      KRV_COMBRIX_SteelbarRealisation bar;
      // Bar i lies at y = 0.1 i and is 2.0 + 0.5 i long, so no two positions share a length: i = 1
      // gives 2.5 m, and the last of twenty is 11.5 m long at y = 1.9.
      const double length = 2.0 + 0.5 * i;
      bar.setPoints(AcGePoint2d(0, 0.1 * i), AcGePoint2d(length, 0.1 * i));
      bar.setDiameter(10);
      // The descriptor that addBar returns ties the position to its bar; a row takes its weight
      // through it.
      const unsigned long d = r.addBar(bar, static_cast<std::uint32_t>(i));
      r.getPositionManagement()->addPosition(10, length, d, 0);
    }
  }

  // The caller owns the list until addToModelSpace files it. The placement is the identity, the
  // text style id is null and the last argument, 180, is the table's width.
  KRV_COMBRIX_SteelList* list(double textHeight = 2.5, double maxHeight = 1000.0)
  {
    return new KRV_COMBRIX_SteelList(carpetId, AcGeMatrix3d::kIdentity, AcDbObjectId(), textHeight, 1.0, 0.0,
                                     maxHeight, 180.0);
  }

  // The texts drawn, each with its height and position.
  struct Drawn {
    std::wstring text;
    double height;
    AcGePoint3d at;
  };
  // Keeps the drawing order and passes over every primitive that is not a text, such as the
  // ruling.
  static std::vector<Drawn> texts(const plat::gi::DisplayList& display)
  {
    std::vector<Drawn> drawn;
    for (const plat::gi::DisplayEntry& e : display)
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive))
        drawn.push_back({t->text, t->style.textSize(), t->position});
    return drawn;
  }
  // Compares the whole text, so "1" does not match "1.20". The result is null when nothing matches
  // and otherwise points into the given vector, which has to outlive it.
  static const Drawn* find(const std::vector<Drawn>& drawn, const std::wstring& text)
  {
    for (const Drawn& d : drawn)
      if (d.text == text) return &d;
    return nullptr;
  }

  // Null once a test has closed the carpet; TearDown relies on that.
  KRV_COMBRIX_Carpet* carpet = nullptr;
  AcDbObjectId carpetId;
};

TEST_F(SteelListTest, LayoutFitsTheWidthAndCompressesToTheMaximalHeight)
{
  // This list never enters the database, so the unique_ptr deletes it.
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
  steel->calculateCellWidths(*carpet);
  const double r = steel->rowHeight();
  ASSERT_GT(r, 0);
  // The carpet has no positions yet, so this is the height of an empty table.
  EXPECT_NEAR(steel->tableHeight(), 6.45 * r, 1e-9);
  EXPECT_DOUBLE_EQ(steel->verticalScale(), 1.0);
  ASSERT_EQ(steel->cellWidths().size(), 7u);
  // The widths are held before a factor of 1.2: they add up to 150, and 150 * 1.2 gives the 180
  // asked for.
  const double total = std::accumulate(steel->cellWidths().begin(), steel->cellWidths().end(), 0.0);
  EXPECT_NEAR(total * 1.2, 180.0, 1e-9);
  // Twenty positions do not fit into 30: the table is squeezed to it.
  addPositions(20);
  // The maximal height is a hard limit: the table comes out at exactly 30, and each row shrinks by
  // the same vertical scale. At a scale of 0.5 a row would be half of r.
  std::unique_ptr<KRV_COMBRIX_SteelList> tight(list(2.5, 30.0));
  tight->calculateCellWidths(*carpet);
  EXPECT_DOUBLE_EQ(tight->tableHeight(), 30.0);
  EXPECT_LT(tight->verticalScale(), 1.0);
  EXPECT_NEAR(tight->rowHeight(), tight->verticalScale() * r, 1e-9);
  // The extents span the table.
  carpet->close();
  carpet = nullptr;
  AcDbExtents extents;
  ASSERT_EQ(tight->getGeomExtents(extents), Acad::eOk);
  // With the identity as placement the table's sides run along the axes, so the box of the extents
  // has just the table's height and width.
  EXPECT_NEAR(extents.maxPoint().y - extents.minPoint().y, 30.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().x - extents.minPoint().x, 180.0, 1e-9);
}

TEST_F(SteelListTest, RecordsReadBackAndNewerOnesAreRefused)
{
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
  steel->calculateCellWidths(*carpet);
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kUndoFiler}) {
    plat::MemoryDwgFiler filer(type);
    ASSERT_EQ(steel->dwgOutFields(&filer), Acad::eOk);
    // The record closes with this number, which shows that the writer got to its end.
    EXPECT_EQ(carpettest::lastInt32(filer.stream()), 1471123744);
    filer.rewind();
    KRV_COMBRIX_SteelList back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Reader and writer must agree item for item. A field written but not read would leave the
    // position short of the count.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_EQ(back.carpetId(), carpetId);
    EXPECT_DOUBLE_EQ(back.width(), 180.0);
    EXPECT_DOUBLE_EQ(back.maxHeight(), 1000.0);
    // The layout values travel only outside files.
    EXPECT_EQ(back.cellWidths().size(), type == AcDb::kFileFiler ? 0u : 7u);
  }
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(steel->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_COMBRIX_SteelList back;
  ASSERT_EQ(back.dxfInFields(&dxf), Acad::eOk);
  // The DXF reader, too, has to use up the whole record.
  EXPECT_TRUE(dxf.atEOF());
  EXPECT_EQ(back.carpetId(), carpetId);
  EXPECT_DOUBLE_EQ(back.textHeight(), 2.5);

  // Version 51: refused before anything behind the version is read.
  plat::MemoryDwgFiler base;
  // The qualified call files the entity part alone, so the test can put its own version number
  // where the list's record would begin.
  KRV_COMBRIX_SteelList().AcDbEntity::dwgOutFields(&base);
  // Counted before the version is added, so the check below holds however many items the entity
  // part files.
  const std::size_t baseItems = base.stream().itemCount();
  base.writeInt32(51);
  // Bait behind the version: reading it would move the position to baseItems + 2.
  base.writeDouble(1.0);
  base.rewind();
  KRV_COMBRIX_SteelList newer;
  // This status tells the host to keep the object as a proxy instead of dropping its data.
  EXPECT_EQ(newer.dwgInFields(&base), Acad::eMakeMeProxy);
  EXPECT_EQ(base.stream().position(), baseItems + 1);
}

TEST_F(SteelListTest, CloneGivesNothingAndTransformsApplyAfterThePlacement)
{
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
  // Any pointer that is not null would do. It is never dereferenced and only shows that deepClone
  // itself sets the result to null while reporting success.
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(steel.get());
  AcDbIdMapping map;
  EXPECT_EQ(steel->deepClone(nullptr, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  const AcGeMatrix3d a = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
  const AcGeMatrix3d b = AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis);
  ASSERT_EQ(steel->transformBy(a), Acad::eOk);
  ASSERT_EQ(steel->transformBy(b), Acad::eOk);
  // The later transform stands on the left. The origin first moves to (5, 0, 0) and is then turned
  // by 0.5 rad to about (4.39, 2.40); a * b would leave it at (5, 0, 0).
  EXPECT_TRUE(steel->placement().isEqualTo(b * a));
}

TEST_F(SteelListTest, SmallTextsDrawTwoPartsWithTheFooterInTheSecond)
{
  addPositions(5);
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list(2.0));
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  // Calls the drawing directly with the open carpet and the recorder's only viewport, without
  // going through the host's draw of an entity.
  steel->drawTable(*carpet, &recorder.viewportDraw(0));
  const std::vector<Drawn> drawn = texts(recorder.displayList());
  // f = 1.25: the drawn text height is 2.5.
  const Drawn* first = find(drawn, L"1");
  // Stops the test here, since the next line dereferences the result.
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->height, 2.5, 1e-9);
  // Positions 1-3 in the left part, 4-5 with belts (6) and rolling aids (7)
  // in the right one.
  for (const wchar_t* left : {L"1", L"2", L"3"}) {
    ASSERT_TRUE(find(drawn, left)) << left;
    // Half of the width of 180 parts the two halves of the table.
    EXPECT_LT(find(drawn, left)->at.x, 90.0) << left;
  }
  for (const wchar_t* right : {L"4", L"5", L"6", L"7"}) {
    ASSERT_TRUE(find(drawn, right)) << right;
    EXPECT_GT(find(drawn, right)->at.x, 90.0) << right;
  }
  EXPECT_TRUE(find(drawn, L"20"));   // the belts' diameter
  EXPECT_TRUE(find(drawn, L"12"));   // the rolling aids'
  EXPECT_TRUE(find(drawn, L"1.20"));  // one rolling aid, in metres
  // The length of the second position, 2.0 + 0.5.
  EXPECT_TRUE(find(drawn, L"2.50"));
}

TEST_F(SteelListTest, ARowWeighsItsBarsAsTheRealisationWeighsThem)
{
  carpettest::Bridge bridge;
  // A bar of 2 m, and one shrunk to a point, which the realisation still
  // weighs as a short piece.
  const struct {
    AcGePoint2d a, b;
  } bars[] = {{{0, 0}, {2, 0}}, {{1, 0.2}, {1, 0.2}}};
  KRV_COMBRIX_CarpetRealisation& r = carpet->getRealisation();
  std::vector<unsigned long> descriptors;
  for (const auto& b : bars) {
    KRV_COMBRIX_SteelbarRealisation bar;
    bar.setPoints(b.a, b.b);
    bar.setDiameter(40);
    // The size before the push numbers the bars 0 and 1.
    descriptors.push_back(r.addBar(bar, static_cast<std::uint32_t>(descriptors.size())));
    // The second position gets a length of 0, so a weight worked out from the listed length would
    // be 0 and differ from that of the bar.
    r.getPositionManagement()->addPosition(40, b.a.distanceTo(b.b), descriptors.back(), 0);
  }
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  steel->drawTable(*carpet, &recorder.viewportDraw(0));
  const std::vector<Drawn> drawn = texts(recorder.displayList());
  for (unsigned long d : descriptors) {
    CString weight;
    // The expected text comes from the bar itself, rounded to three decimals as the row shows it.
    weight.Format(L"%.3f", r.getBar(d).weight(true));
    EXPECT_TRUE(find(drawn, weight.GetString())) << weight.GetString();
  }
  // Above 0.0005 the weight prints as at least 0.001. Were it smaller, the search above would look
  // for "0.000" and could not tell a weighed bar from a weightless one.
  ASSERT_GT(r.getBar(descriptors[1]).weight(true), 0.0005);
}

TEST_F(SteelListTest, LengthsTakeTheDecimalsTheirUnitLeavesAndDiametersLoseATrailingZero)
{
  // Two positions: 12.5 mm of 2.5 m and 10 mm of 3 m.
  KRV_COMBRIX_Properties::instance().setWeightPerMeter(12.5, 0.963);
  KRV_COMBRIX_CarpetRealisation& r = carpet->getRealisation();
  for (const auto& [diameter, length] : {std::pair<double, double>{12.5, 2.5}, {10.0, 3.0}}) {
    KRV_COMBRIX_SteelbarRealisation bar;
    // The diameter also sets the place of the bar, y = 0.125 and y = 0.1, and, cut to a whole
    // number, the second argument of addBar, 12 and 10.
    bar.setPoints(AcGePoint2d(0, diameter / 100), AcGePoint2d(length, diameter / 100));
    bar.setDiameter(diameter);
    r.getPositionManagement()->addPosition(diameter, length, r.addBar(bar, static_cast<std::uint32_t>(diameter)), 0);
  }
  // Each factor is the number of units in a metre. Two decimals in metres become one in decimetres
  // and none in centimetres, and the count stays at none in millimetres: 2.5 m reads 2.50, 25.0,
  // 250 and 2500.
  const struct {
    double factor;
    const wchar_t *unit, *length, *rollingAid;
  } cases[] = {{1, L"m", L"2.50", L"1.20"}, {10, L"dm", L"25.0", L"12.0"}, {100, L"cm", L"250", L"120"},
               {1000, L"mm", L"2500", L"1200"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    // The length unit is set for every drawing unit, so the result does not depend on which one
    // the list looks up.
    for (int u = 0; u < KRV_COMBRIX_Properties::kUnitsCount; ++u) {
      const auto units = static_cast<KRV_COMBRIX_Properties::DrawingUnit>(u);
      // Works on a copy of the whole set, so that storing it back changes nothing but the lengths.
      KRV_COMBRIX_Properties::InputUnits set = KRV_COMBRIX_Properties::instance().inputUnits(units);
      set.lengths = {c.factor, c.unit};
      KRV_COMBRIX_Properties::instance().setInputUnits(units, set);
    }
    std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
    steel->drawTable(*carpet, &recorder.viewportDraw(0));
    const std::vector<Drawn> drawn = texts(recorder.displayList());
    for (const std::wstring& text : {std::wstring(c.length), std::wstring(c.rollingAid),
                                     std::wstring(L"Length[") + c.unit + L"]", std::wstring(L"12.5"),
                                     std::wstring(L"10")})
      EXPECT_TRUE(find(drawn, text)) << text;
    // A 10 mm bar reads "10", while 12.5 keeps its decimal.
    EXPECT_FALSE(find(drawn, L"10.0"));
  }
}

// A diameter or length that has no place in a label leaves its cells empty
// and the weight lines out; the rest of the list is drawn.
TEST_F(SteelListTest, NumbersBeyondReachLeaveTheirCellsAndWeightLinesEmpty)
{
  carpettest::Bridge bridge;
  KRV_COMBRIX_CarpetRealisation& r = carpet->getRealisation();
  KRV_COMBRIX_SteelbarRealisation bar;
  bar.setPoints(AcGePoint2d(0, 0), AcGePoint2d(2, 0));
  bar.setDiameter(10);
  r.getPositionManagement()->addPosition(10, 2.0, r.addBar(bar, 0), 0);
  const std::vector<double> values = krvtest::unshowableValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    KRV_COMBRIX_SteelbarRealisation odd;
    // The bars themselves are ordinary, 2 m long and side by side above the first; only the
    // diameter and the length given to the position are odd.
    odd.setPoints(AcGePoint2d(0, 0.1 * (i + 1)), AcGePoint2d(2, 0.1 * (i + 1)));
    odd.setDiameter(values[i]);
    r.getPositionManagement()->addPosition(values[i], values[i], r.addBar(odd, static_cast<std::uint32_t>(i + 1)),
                                           0);
  }
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  steel->drawTable(*carpet, &recorder.viewportDraw(0));
  const std::vector<Drawn> drawn = texts(recorder.displayList());
  // The sound position is still listed, which also proves that the loop below has texts to look
  // at.
  EXPECT_TRUE(find(drawn, L"2.00"));
  for (const Drawn& d : drawn) {
    EXPECT_TRUE(krvtest::showsNoUnshowable(d.text)) << d.text;
    // One value that cannot be shown spoils the sums, so no weight line may appear at all.
    EXPECT_EQ(d.text.find(L"weight"), std::wstring::npos) << d.text;
  }
}

TEST_F(SteelListTest, ACarpetWithoutPositionsDrawsTheHeaderAndItsRulingOnly)
{
  std::unique_ptr<KRV_COMBRIX_SteelList> steel(list());
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  steel->drawTable(*carpet, &recorder.viewportDraw(0));
  const double c = steel->rowHeight();
  // Sets drop repeated values: the test fixes where the lines lie, not how many there are.
  std::set<long> across, downTo;
  for (const plat::gi::DisplayEntry& e : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&e.primitive)) {
      // Both ends are read below, so a polyline of another length stops the test.
      ASSERT_EQ(line->points.size(), 2u);
      const AcGePoint3d& a = line->points[0];
      const AcGePoint3d& b = line->points[1];
      // In row heights below the top, to 1e-6.
      if (a.y == b.y) across.insert(std::lround(-a.y / c * 1e6));
      else downTo.insert(std::lround(-b.y / c * 1e6));
    }
  // The top lies at y = 0 and the table grows downwards. A line at y = -1.4 c enters as 1400000,
  // and all vertical lines end at the lowest rule, 3.3 rows down.
  EXPECT_EQ(across, (std::set<long>{0, 1400000, 3050000, 3300000}));
  EXPECT_EQ(downTo, std::set<long>{3300000});
  // The seven headers and the two weight lines.
  EXPECT_EQ(texts(recorder.displayList()).size(), 9u);
}

TEST_F(SteelListTest, GoneCarpetMakesTheListEraseItself)
{
  KRV_COMBRIX_SteelList* steel = list();
  const AcDbObjectId id = addToModelSpace(steel);
  steel->close();
  ASSERT_EQ(carpet->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(carpet->erase(), Acad::eOk);
  carpet->close();
  carpet = nullptr;
  // The list is open for read only when it is drawn and still has to manage its own erasure.
  ASSERT_EQ(acdbOpenObject(steel, id, AcDb::kForRead), Acad::eOk);
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(steel);
  // The erased list stays open, so it can be asked here and must still be closed.
  EXPECT_TRUE(steel->isErased());
  EXPECT_TRUE(recorder.displayList().empty());
  steel->close();
  // A list without a carpet goes the same way.
  auto* orphan = new KRV_COMBRIX_SteelList(AcDbObjectId(), AcGeMatrix3d::kIdentity, AcDbObjectId(), 2.5, 1, 0, 100, 100);
  addToModelSpace(orphan);
  // Brings the new list to the same state as the reopened one above: open for read.
  orphan->downgradeOpen();
  plat::gi::Recorder again(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  again.draw(orphan);
  EXPECT_TRUE(orphan->isErased());
  orphan->close();
}

// The audit finds such a list before any picture erases it: a check
// counts it, a repairing audit erases it with its line, and the next audit
// finds nothing. A list of a live carpet passes.
TEST_F(SteelListTest, AListWithoutItsCarpetIsAnAuditErrorErasedByTheRepair)
{
  KRV_COMBRIX_SteelList* kept = list();
  const AcDbObjectId keptId = addToModelSpace(kept);
  // A repairing audit on purpose: a false finding would erase the list, not just count it.
  AcDbAuditInfo sound(true);
  EXPECT_EQ(kept->audit(&sound), Acad::eOk);
  EXPECT_EQ(sound.numErrors(), 0);
  kept->close();
  auto* orphan = new KRV_COMBRIX_SteelList(AcDbObjectId(), AcGeMatrix3d::kIdentity, AcDbObjectId(), 2.5, 1, 0, 100, 100);
  const AcDbObjectId id = addToModelSpace(orphan);
  // The check has to come first, as the repair leaves nothing to find.
  AcDbAuditInfo look(false);
  orphan->audit(&look);
  EXPECT_EQ(look.numErrors(), 1);
  EXPECT_FALSE(orphan->isErased());
  // Emptied so that the line searched for below can only come from the repair.
  plat::messageSink().clear();
  AcDbAuditInfo fix(true);
  orphan->audit(&fix);
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_TRUE(orphan->isErased());
  EXPECT_NE(plat::messageSink().commandLineText().find(L"(" + plat::db::auditHandle(id) +
                                                       L")  Carpet 0  Not in the drawing  Erased"),
            std::wstring::npos)
      << plat::toUtf8(plat::messageSink().commandLineText());
  // Closed before the audit of the whole drawing, which visits the objects itself.
  orphan->close();
  AcDbAuditInfo again(true);
  ASSERT_EQ(db->audit(&again), Acad::eOk);
  EXPECT_EQ(again.numErrors(), 0);
  EXPECT_FALSE(keptId.isErased());
}

TEST_F(SteelListTest, AFailingDrawStillClosesTheCarpet)
{
  // A position whose bar is not in the realisation: the row's weight
  // cannot be taken, the draw stops.
  carpet->getPositionManagement()->addPosition(10, 2.0, 99, 0);
  // Closed so that the list has to open the carpet itself during the draw, which is the opening
  // under test.
  carpet->close();
  carpet = nullptr;
  KRV_COMBRIX_SteelList* steel = list();
  steel->transformBy(AcGeMatrix3d::translation(AcGeVector3d(50, 0, 0)));
  const AcDbObjectId id = addToModelSpace(steel);
  steel->downgradeOpen();
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(steel);
  steel->close();
  // The carpet was closed again: it opens for write.
  ASSERT_EQ(acdbOpenObject(carpet, carpetId, AcDb::kForWrite), Acad::eOk);
  EXPECT_FALSE(id.isNull());
}

}  // namespace
