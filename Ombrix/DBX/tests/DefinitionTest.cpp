// The carpet definition: belt lines and belts, the start of belts, edges,
// relative positions, mirroring, grips and its record with its audit.
#include "CarpetTestSupport.h"

#include "ap/language.h"
#include "db/dbaudit.h"
#include "dbextents.h"
#include "gi/girecorder.h"
#include "krvostream.h"
#include "filer/memorydwgfiler.h"

#include <cmath>
#include <memory>

namespace {

// Checks the carpet definition through carpets built in memory, mostly 2 wide and 6 high, whose
// definition is changed by reference and then read back. Belt positions come from two places:
// edges and start are held by the definition, while the belt distance is held by the process-wide
// properties. SetUp therefore sets the belt layout before a test builds its carpet, and a test
// that changes the distance must call a setter such as setEdges afterwards to have the belts
// rebuilt. Messages are read from a shared sink, which tests clear before the step they watch.
class DefinitionTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    KRV_COMBRIX_Properties::instance().setBeltLayout(1.0, 0.06, 0.5);
  }
};

TEST_F(DefinitionTest, BeltLinesStepByTheBeltDistanceBeforeTheRightEdge)
{
  // With a belt distance of 1.0, a start of 0.5 gives lines at 0.5 and 1.5, and the next at 2.5 is
  // past the edge. A start of 0.0 gives 0.0 and 1.0 only: the line at 2.0 would lie on the right
  // edge itself and is left out, while one on the left edge is kept.
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  definition.setStartOfInterconnects(0.5);
  EXPECT_EQ(definition.positionOfInterconnects(), (std::vector<double>{0.5, 1.5}));
  definition.setStartOfInterconnects(0.0);
  EXPECT_EQ(definition.positionOfInterconnects(), (std::vector<double>{0.0, 1.0}));

  // Unchanged edges: the start folds into one belt distance, the belts are
  // rebuilt across the area, each bound to the carpet.
  definition.setStartOfInterconnects(0.5);
  definition.setEdges(0.0, 2.0);
  EXPECT_DOUBLE_EQ(definition.startOfInterconnects(), 0.5);
  ASSERT_EQ(definition.numberOfInterconnects(), 2);
  EXPECT_EQ(definition.interconnectsLengths(), (std::vector<double>{6.0, 6.0}));
  EXPECT_EQ(definition.interconnects()[1].getCarpet(), carpet.get());
  // The first bar crosses both belts, at 0.5 and 1.5. The second ends at 1 and crosses only the
  // one at 0.5, which is not enough to count as connected.
  EXPECT_TRUE(definition.barConnected(AcGePoint2d(0, 1), AcGePoint2d(2, 1)));
  EXPECT_FALSE(definition.barConnected(AcGePoint2d(0, 1), AcGePoint2d(1, 1)));
  // Nearness is judged against the 0.06 of the belt layout: a bar end at 0.52 is 0.02 from the
  // belt at 0.5 and too near, one at 0.56 has reached the limit and is accepted. The other end, at
  // 1, is 0.5 from both belts and has no say.
  EXPECT_TRUE(definition.barToNearToBelt(AcGePoint2d(0.52, 1), AcGePoint2d(1, 1)));
  EXPECT_FALSE(definition.barToNearToBelt(AcGePoint2d(0.56, 1), AcGePoint2d(1, 1)));

  // The start is folded by whole belt distances into the range from 0 up to 1.0: -0.3 + 1.0 = 0.7
  // and 2.3 - 2.0 = 0.3. The folding leaves rounding errors, hence the tolerance.
  definition.setStartOfInterconnects(-0.3);
  EXPECT_NEAR(definition.startOfInterconnects(), 0.7, 1e-12);
  definition.setStartOfInterconnects(2.3);
  EXPECT_NEAR(definition.startOfInterconnects(), 0.3, 1e-12);
}

TEST_F(DefinitionTest, ABeltDistanceOfZeroOrBelowGivesNoBeltsAndKeepsTheStart)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  definition.setStartOfInterconnects(0.5);
  // Stepping by zero would never reach the right edge, and folding the start by a zero distance
  // would give NaN. Each setter that normally refolds or rebuilds is called here, and the start
  // must come out as exactly 0.5. Mirroring is done twice so that its own change of the start
  // cancels out.
  for (double distance : {0.0, -1.0}) {
    KRV_COMBRIX_Properties::instance().setBeltLayout(distance, 0.06, 0.5);
    EXPECT_TRUE(definition.positionOfInterconnects().empty());
    definition.setEdges(0.0, 2.0);
    definition.setStartOfInterconnects(0.5);
    definition.mirrorXDirections();
    definition.mirrorXDirections();
    EXPECT_TRUE(std::isfinite(definition.startOfInterconnects()));
    EXPECT_EQ(definition.startOfInterconnects(), 0.5);
    EXPECT_EQ(definition.numberOfInterconnects(), 0);
  }
}

TEST_F(DefinitionTest, PositionsWithinTheEdgesHaveTheirTolerance)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  const KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  // The edges themselves count as inside, and so does an overshoot of 1e-11 on either side, while
  // 1e-9 is already outside. The tolerance thus only absorbs rounding and must stay between these
  // two values.
  const struct {
    double x;
    bool inside;
  } cases[] = {{0.0, true}, {2.0, true}, {-1e-11, true}, {2.0 + 1e-11, true}, {-1e-9, false}, {2.0 + 1e-9, false}};
  for (const auto& c : cases) EXPECT_EQ(definition.relPosInCarpet(c.x), c.inside) << c.x;
  // The relative position is measured across the carpet from the definition point, so the 3 along
  // the roll direction drops out.
  EXPECT_EQ(definition.pointToRelPos(AcGePoint2d(1.5, 3)), 1.5);
  EXPECT_TRUE(definition.isInsideCarpetRect(AcGePoint2d(0, 0)));
  EXPECT_FALSE(definition.isInsideCarpetRect(AcGePoint2d(1, 6 + 1e-9)));
  EXPECT_EQ(definition.carpetWidth(), 2.0);
}

TEST_F(DefinitionTest, MirroringTwiceRestoresTheDefinition)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(3.0, 6.0));
  KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  definition.leftOverlapLength(0.2);
  definition.rightOverlapLength(0.4);
  // A copy by value, not a reference, since the mirroring below changes the definition in place.
  const KRV_COMBRIX_CarpetDefinition before = definition;
  definition.mirrorXDirections();
  EXPECT_EQ(definition.rollDirection(), AcGeVector2d(-0.0, 1));
  // Mirroring swaps the two sides and turns their signs: the right edge 3 becomes the left edge
  // -3, and the right overlap 0.4 becomes the left overlap -0.4. Doing only one of the two would
  // not restore the values on the second call.
  EXPECT_EQ(definition.leftEdge(), -3.0);
  EXPECT_EQ(definition.leftOverlapLength(), -0.4);
  definition.mirrorXDirections();
  EXPECT_EQ(definition.rollDirection(), before.rollDirection());
  EXPECT_EQ(definition.definitionDirection(), before.definitionDirection());
  EXPECT_EQ(definition.definitionPoint(), before.definitionPoint());
  EXPECT_EQ(definition.leftEdge(), before.leftEdge());
  EXPECT_EQ(definition.rightEdge(), before.rightEdge());
  EXPECT_EQ(definition.leftOverlapLength(), before.leftOverlapLength());
  EXPECT_EQ(definition.rightOverlapLength(), before.rightOverlapLength());
  EXPECT_NEAR(definition.startOfInterconnects(), before.startOfInterconnects(), 1e-12);
  EXPECT_EQ(definition.getArea().getBoundaryPts(), before.getArea().getBoundaryPts());
}

TEST_F(DefinitionTest, GripsComeThroughTheBridgeAndMoveArrowSymbolAndText)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  AcGePoint3dArray points;
  // The same arrays serve both calls. The first must leave them empty, or the count of 7 below
  // would be off.
  AcDbIntArray modes, ids;
  EXPECT_EQ(carpet->subGetGripPoints(points, modes, ids), Acad::eOk);
  EXPECT_EQ(points.length(), 0);  // nothing without the outside application
  carpettest::Bridge bridge;
  ASSERT_EQ(carpet->subGetGripPoints(points, modes, ids), Acad::eOk);
  // The arrow, roll symbol and text, then the area's outline points.
  ASSERT_EQ(points.length(), 7);
  // The grip index is also what the move call takes: 0 is the arrow at the middle of the area, 1
  // the roll symbol, 2 the text, and 3 to 6 are the outline points in order. Putting a new grip
  // before the outline would shift the latter.
  EXPECT_EQ(points[0], AcGePoint3d(1, 3, 0));
  EXPECT_EQ(points[1], AcGePoint3d(1, 1, 0));
  EXPECT_EQ(points[3], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(points[5], AcGePoint3d(2, 6, 0));

  // The roll symbol stays between the base line and the carpet's end.
  AcDbIntArray symbol;
  symbol.append(1);
  // From y = 1 a move by -5 would end at -4 and is held at 0; the move by 50 is then held at 6,
  // the carpet's length.
  carpet->subMoveGripPointsAt(symbol, AcGeVector3d(0, -5, 0));
  EXPECT_EQ(definition.rollSymbolPosition(), 0.0);
  carpet->subMoveGripPointsAt(symbol, AcGeVector3d(0, 50, 0));
  EXPECT_EQ(definition.rollSymbolPosition(), 6.0);
  AcDbIntArray text;
  text.append(2);
  carpet->subMoveGripPointsAt(text, AcGeVector3d(1, 1, 0));
  EXPECT_TRUE(definition.textPositionSet());

  // An outline grip moves its point and no other.
  AcDbIntArray corner;
  // Grip 4 is outline point 4 - 3 = 1, the corner at (2, 0), which moves to (2.5, 0.25).
  corner.append(4);
  carpet->subMoveGripPointsAt(corner, AcGeVector3d(0.5, 0.25, 0));
  const std::vector<AcGePoint2d> outline = carpet->getArea().getBoundaryPts();
  EXPECT_EQ(outline, (std::vector<AcGePoint2d>{{0, 0}, {2.5, 0.25}, {2, 6}, {0, 6}}));

  // An automatically laid carpet keeps only the area's grips.
  carpet->setLayingFlags(true, false);
  // Emptied first, so that the length counts the grips of this call alone: the 4 outline points
  // without the three before them.
  points.removeAll();
  carpet->subGetGripPoints(points, modes, ids);
  EXPECT_EQ(points.length(), 4);
}

TEST_F(DefinitionTest, AuditRepairsTheRollSymbolAndTheBaseLine)
{
  // The allowed range is 0 to 6 with both ends included, so 6.0 is kept and the others go back to
  // 0. NaN is listed because it compares false with either bound, so a plain test for below 0 or
  // above 6 would let it through.
  for (double position : {-1.0, std::nan(""), 7.0, 6.0}) {
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
    KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    definition.setRollSymbolPosition(position);
    AcDbAuditInfo info;
    info.setFixErrors(true);
    EXPECT_EQ(definition.audit(&info), Acad::eOk);
    const bool damaged = position != 6.0;
    EXPECT_EQ(info.numErrors(), damaged ? 1 : 0) << position;
    EXPECT_EQ(definition.rollSymbolPosition(), damaged ? 0.0 : 6.0);
  }
  // A base line shrunk to a point is rebuilt between the edge points.
  {
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
    KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    const AcGePoint2d at(1.0, 0.0);
    definition.updateParameters(AcGeLineSeg2d(at, at), AcGePoint2d(0, 0), AcGeVector2d(1, 0), 0.0, 2.0, true);
    ASSERT_EQ(definition.baseLine().length(), 0.0);
    // Without the fix flag the audit only counts and leaves the line as a point. With it, the line
    // is rebuilt before the area is checked, so the second error no longer arises and 1 is counted
    // instead of 2.
    AcDbAuditInfo check;
    definition.audit(&check);
    EXPECT_EQ(check.numErrors(), 2);  // the point, and no area across it
    EXPECT_EQ(definition.baseLine().length(), 0.0);
    AcDbAuditInfo fix;
    fix.setFixErrors(true);
    EXPECT_EQ(definition.audit(&fix), Acad::eOk);
    EXPECT_EQ(fix.numErrors(), 1);
    EXPECT_EQ(fix.numFixes(), 1);
    // The ends follow from the definition point (0, 0), the direction (1, 0) and the edges 0 and
    // 2.
    EXPECT_EQ(definition.baseLine().startPoint(), AcGePoint2d(0, 0));
    EXPECT_EQ(definition.baseLine().endPoint(), AcGePoint2d(2, 0));
  }
  // A definition whose area the base line misses is reported, not repaired,
  // in the module's own words whatever the bridge's are.
  carpettest::Bridge bridge;
  // The interface language is process-wide, so it is kept here and put back after the loop for the
  // tests that follow.
  const plat::LanguageId language = plat::interfaceLanguage();
  for (plat::LanguageId shown : {plat::kLanguageEnglish, plat::kLanguageGerman}) {
    plat::setInterfaceLanguage(shown);
    plat::messageSink().clear();
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
    KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    // An area without any outline has nothing for the base line to cross. Even with fixing on,
    // this counts as one error.
    definition.setArea(KRV_COMBRIX_Area(L"", AcDbObjectId()));
    AcDbAuditInfo info;
    info.setFixErrors(true);
    definition.audit(&info);
    EXPECT_EQ(info.numErrors(), 1);
    // The message reaches the command line when the audit returns, without a
    // line end of its own.
    const std::wstring printed = plat::messageSink().commandLineText();
    const std::wstring expected = shown == plat::kLanguageEnglish
                                      ? L"' is damaged and can only be recovered by 'Recreate'."
                                      : L"' ist besch\u00e4digt und kann nur mit 'Neu erzeugen' wiederhergestellt werden.";
    EXPECT_NE(printed.find(L"'" + std::wstring(carpet->fullName().GetString()) + expected), std::wstring::npos)
        << printed;
    EXPECT_NE(printed.back(), L'\n');
  }
  plat::setInterfaceLanguage(language);
}

TEST_F(DefinitionTest, ACopyNamesNoCarpetUntilItIsBoundAndAnAssignmentTakesTheSourcesCarpet)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  const KRV_COMBRIX_CarpetDefinition& source = carpet->getDefinition();
  ASSERT_EQ(source.numberOfInterconnects(), 2);
  // Gathers every carpet pointer held in a definition: its own, its area's, its name's and one for
  // each belt. With the two belts asserted above that makes 3 + 2 = 5, the count expected below.
  auto bound = [](const KRV_COMBRIX_CarpetDefinition& d) {
    std::vector<const KRV_COMBRIX_Carpet*> carpets{d.getCarpet(), d.getArea().getCarpet(),
                                                   d.getCarpetName()->getCarpet()};
    for (const KRV_COMBRIX_Interconnect& belt : d.interconnects()) carpets.push_back(belt.getCarpet());
    return carpets;
  };
  const KRV_COMBRIX_CarpetDefinition copy(source);
  EXPECT_EQ(bound(copy), std::vector<const KRV_COMBRIX_Carpet*>(5, nullptr));
  KRV_COMBRIX_CarpetDefinition assigned;
  assigned = source;
  EXPECT_EQ(bound(assigned), std::vector<const KRV_COMBRIX_Carpet*>(5, carpet.get()));
}

TEST_F(DefinitionTest, EdgesOrABeltDistanceGivingMoreBeltLinesThanACarpetHoldsGiveNoBelts)
{
  const struct {
    // About 1e9 lines, a span of 1e308 that fits no integer, 2 / 1e-7 = 2e7 lines, and an endless
    // span. The limit has to be applied before lines are stepped through or their count is turned
    // into an integer.
    double left, right, distance;
  } cases[] = {{0.0, 1e9, 1.0}, {-1e308, 2.0, 1.0}, {0.0, 2.0, 1e-7}, {0.0, INFINITY, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    SCOPED_TRACE(c.right);
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
    KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    // Set after the carpet is made, so the carpet starts with the usual layout and setEdges is the
    // call that meets the limit and prints the notice.
    KRV_COMBRIX_Properties::instance().setBeltLayout(c.distance, 0.06, 0.5);
    plat::messageSink().clear();
    definition.setEdges(c.left, c.right);
    EXPECT_TRUE(definition.tooManyBeltLines());
    EXPECT_TRUE(definition.positionOfInterconnects().empty());
    EXPECT_EQ(definition.numberOfInterconnects(), 0);
    EXPECT_NE(plat::messageSink().commandLineText().find(
                  L"' has no belts: more than 65536 belt lines would lie between its edges."),
              std::wstring::npos)
        << plat::messageSink().commandLineText();
    AcDbAuditInfo info;
    carpet->audit(&info);
    EXPECT_GE(info.numErrors(), 1);
  }
  // The most lines a carpet holds are still laid.
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  // The distance is chosen so that the lines fill the carpet exactly: starting at 0, the last one
  // lies one distance before the right edge at 2, and one more would fall on the edge and is not
  // laid.
  KRV_COMBRIX_Properties::instance().setBeltLayout(2.0 / KRV_COMBRIX_CarpetDefinition::kMaxBeltLines, 0.0, 0.0);
  definition.setStartOfInterconnects(0.0);
  EXPECT_FALSE(definition.tooManyBeltLines());
  EXPECT_EQ(definition.positionOfInterconnects().size(), static_cast<std::size_t>(KRV_COMBRIX_CarpetDefinition::kMaxBeltLines));

  // The notice in German, from the module's table with a bridge too.
  carpettest::Bridge bridge;
  const plat::LanguageId language = plat::interfaceLanguage();
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  plat::messageSink().clear();
  // The tiny distance from above is still in force, so these edges go far over the limit again.
  // The text stays in the sink, which is why the language can be put back before it is checked.
  definition.setEdges(0.0, 1e9);
  plat::setInterfaceLanguage(language);
  EXPECT_NE(plat::messageSink().commandLineText().find(
                L"' hat keine Gurte: mehr als 65536 Gurtlinien l\u00e4gen zwischen ihren R\u00e4ndern."),
            std::wstring::npos)
      << plat::messageSink().commandLineText();
}

TEST_F(DefinitionTest, ABeltIsDrawnShiftedByTheVisualBarOffsetWhileItsExtentsStayAtItsPoints)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  ASSERT_GE(definition.numberOfInterconnects(), 1);
  // Taken by value, since a belt in the definition is read-only here; the copy is bound to the
  // carpet itself because drawing needs the definition behind it.
  KRV_COMBRIX_Interconnect belt = definition.interconnects()[0];
  belt.setCarpet(carpet.get());
  AcGePoint2d a, b;
  belt.getPoints(a, b);
  const AcGeMatrix3d placed = AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0));
  for (double offset : {0.0, 0.1}) {
    SCOPED_TRACE(offset);
    // The offset is set on the definition after the belt was copied, yet the drawing must follow
    // it. The belt's own points don't change.
    definition.visualBarOffset(offset);
    plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
    belt.worldDraw(&recorder.viewportDraw(0), false, 0.0, KRV_COMBRIX_PaperSpaceDefinition::Def(), 0.02);
    std::vector<std::vector<AcGePoint3d>> drawn;
    for (const plat::gi::DisplayEntry& e : recorder.displayList())
      if (const auto* line = std::get_if<plat::gi::Polyline>(&e.primitive)) drawn.push_back(line->points);
    // The roll direction is (0, 1).
    const std::vector<std::vector<AcGePoint3d>> expected{
        {AcGePoint3d(a.x, a.y + offset, 0), AcGePoint3d(b.x, b.y + offset, 0)}};
    EXPECT_EQ(drawn, expected);
    AcDbExtents extents;
    belt.getGeomExtents(extents, placed, KRV_COMBRIX_PaperSpaceDefinition::Def(), 0.02);
    // Only the placing by (10, 20) shows in the extents. They are the same in both passes, so the
    // offset of 0.1 must not find its way into them.
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(a.x + 10, a.y + 20, 0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(b.x + 10, b.y + 20, 0));
  }
}

TEST_F(DefinitionTest, ListingPrintsTheNameOfTheCarpetAtOnce)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(2.0, 6.0));
  const KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
  definition.list(AcGeMatrix3d::kIdentity);
  // The whole text of the sink is compared, not searched, so any further line printed by the
  // listing makes this fail. Unlike the audit message, this one ends its own line.
  EXPECT_EQ(plat::messageSink().commandLineText(),
            L"Name of carpet: " + std::wstring(definition.getCarpetNameText().GetString()) + L"\n");
}

}  // namespace
