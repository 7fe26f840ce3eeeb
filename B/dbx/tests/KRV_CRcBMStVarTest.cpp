// The variable-length table entity: construction, rows and angles, its
// barmark, the consistency checks, and what editing does with and without
// the companion application.
#include "ModuleClassTestSupport.h"
#include "KRV_CRcBMStVarTestSupport.h"

#include "DIZAZAVU_ZAR.h"
#include "KRV_CRcStyle.h"
#include "krvb_drawnlinks.h"
#include "krvb_meshfieldstatics.h"

#include "KRV_VUVTransactionManager.h"

#include "krvostream.h"

#include "ap/messagesink.h"

#include "db/dbassocpersubent.h"
#include "db/dbidmap.h"
#include "gi/girecorder.h"
#include "rx/rxdlinkr.h"
#include "win/guid.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr double kPi = 3.141592653589793;
// The insertion point of a table that has not been placed, as the default constructor leaves it.
const AcGePoint3d kUnset(-DBL_MAX, -DBL_MAX, -DBL_MAX);

using StVarTest = StVarDbTest;

bool hasClassId(const KRV_CRcBMStVar& table)
{
  CLSID clsid{};
  // subGetClassID answers eOk whether or not it has an id to give, so the status can't tell the
  // two cases apart. The id starts zeroed, and the comparison fails if nothing was written to it.
  EXPECT_EQ(table.subGetClassID(&clsid), Acad::eOk);
  GUID expected{};
  plat::guidFromString(L"{0053E7FA-2010-464B-8B6E-E7CF50709974}", expected);
  return std::memcmp(&clsid, &expected, sizeof(GUID)) == 0;
}

}  // namespace

TEST_F(StVarTest, ConstructionRowsAndAngles)
{
  const KRV_CRcBMStVar empty;
  EXPECT_TRUE(empty.getBarMarkId().isNull());
  EXPECT_EQ(empty.getPtInsert(), kUnset);
  EXPECT_EQ(empty.getNumber(), 0);
  EXPECT_EQ(empty.getNumColumns(), 0);
  EXPECT_EQ(empty.getNmCorrect(), 1.0);
  EXPECT_EQ(empty.showTable(), 1);
  EXPECT_EQ(empty.shortTable(), 0);
  EXPECT_EQ(empty.displaySum(), 1);
  EXPECT_EQ(empty.displayColumnF(), 1);
  EXPECT_EQ(empty.getViewportTBCorrection(), 1.0);
  EXPECT_EQ(empty.getLastDimPicked(), -1);
  EXPECT_EQ(empty.getBarMark(), nullptr);

  const AcDbObjectId barMarkId = addBarMark(L"12");
  const KRV_CBarMark* barMark = openAs<KRV_CBarMark>(barMarkId, AcDb::kForRead);
  KRV_CRcBMStVar table(barMark, 2, AcGePoint3d(1, 2, 0));
  // The table has taken over the barmark's id, not the pointer, so the barmark can be closed while
  // the table is still in use.
  const_cast<KRV_CBarMark*>(barMark)->close();
  EXPECT_EQ(table.getBarMarkId(), barMarkId);
  ASSERT_EQ(table.getNumber(), 2);
  // Rows made by the constructor start with one bar and no additional ones.
  EXPECT_EQ(table.getNumRow(1).getNumber(), 1);
  EXPECT_EQ(table.getNumRow(1).getNumAdds(), 0);

  table.getNumRowNc(0) = KRV_CStVarNum{5, 2};
  // Shrinking drops rows from the end and growing appends fresh ones: row 0 keeps its 5 and 2,
  // rows 1 and 2 come back as 1 and 0.
  table.setNumber(1);
  table.setNumber(3);
  ASSERT_EQ(table.getNumber(), 3);
  EXPECT_EQ(table.getNumRow(0).getNumber(), 5);
  EXPECT_EQ(table.getNumRow(0).getNumAdds(), 2);
  EXPECT_EQ(table.getNumRow(2).getNumber(), 1);
  EXPECT_EQ(table.getNumRow(2).getNumAdds(), 0);
  // 5 + 1 + 1; the 2 additional bars of row 0 are not counted.
  EXPECT_EQ(table.getNumBars(), 7);
  table.setNumber(0);
  EXPECT_EQ(table.getNumber(), 0);

  // Both angles are brought into the range from 0 up to, but not including, a full turn: -90
  // degrees becomes 270, a full turn becomes 0, and 7.0 becomes about 0.717.
  const std::vector<std::pair<double, double>> angles{
      {-kPi / 2, 3 * kPi / 2}, {2 * kPi, 0.0}, {7.0, 7.0 - 2 * kPi}, {1.0, 1.0}};
  for (const auto& [given, kept] : angles) {
    table.setAngle(given);
    table.setAngleBars(given);
    EXPECT_NEAR(table.getAngle(), kept, 1e-12) << given;
    EXPECT_NEAR(table.getAngleBars(), kept, 1e-12) << given;
  }
}

TEST_F(StVarTest, ColumnsAndTheirLengths)
{
  KRV_CRcBMStVar table;
  // Two columns name leg 1, and the look-up by leg answers with the first of them. A leg without a
  // column gives -1.
  table.getColumnsNc() = {column(1, {1.0, 1.25, 0.75}), column(3, {2.0}), column(1, {})};
  EXPECT_EQ(table.getColumn4Sel(1), 0);
  EXPECT_EQ(table.getColumn4Sel(3), 1);
  EXPECT_EQ(table.getColumn4Sel(2), -1);
  // With the table's flag off, a column's own flag decides, and an index beyond the columns
  // answers 0. With the flag on, even such an index answers 1.
  table.setDisplayColumnF(0);
  EXPECT_EQ(table.getDisplayColumn(0), 0);
  table.getColumnNc(0).setDisplayColumn(1);
  EXPECT_EQ(table.getDisplayColumn(0), 1);
  EXPECT_EQ(table.getDisplayColumn(3), 0);
  table.setDisplayColumnF(1);
  EXPECT_EQ(table.getDisplayColumn(5), 1);

  // A reference into the table's column vector: it holds only as long as the vector is neither
  // replaced nor resized.
  KRV_CStVarLeg& c = table.getColumnNc(0);
  EXPECT_EQ(c.getMaxLeg(), 1.25);
  EXPECT_EQ(c.getMinLeg(), 0.75);
  // The step is the second length less the first, 1.25 - 1.0, not the spread between largest and
  // smallest, which would be 0.5.
  EXPECT_EQ(c.getDelta(), 0.25);
  EXPECT_EQ(table.getColumn(1).getMaxLeg(), 2.0);
  // Growing keeps the three lengths and fills the new places with 0; a negative count, further
  // down, empties the array.
  c.setLegLength(5);
  ASSERT_EQ(c.getLeg().length(), 5);
  EXPECT_EQ(c.getLegLength(2), 0.75);
  EXPECT_EQ(c.getLegLength(4), 0.0);
  c.setLeg(4, 3.5);
  EXPECT_EQ(c.getLegLength(4), 3.5);
  c.setLegLength(-1);
  EXPECT_EQ(c.getLeg().length(), 0);

  const KRV_CStVarLeg fresh;
  // Leg -1 together with a start length of -FLT_MAX marks a column that has not been assigned to a
  // leg; check() expects the two to go together.
  EXPECT_EQ(fresh.getLegsVar(), -1);
  EXPECT_EQ(fresh.getLenStart(), -FLT_MAX);
  EXPECT_EQ(fresh.getGroupedBy(), 1);
  EXPECT_EQ(fresh.getGroupedDist(), 0.05);
  EXPECT_EQ(fresh.getTypeOfInput(), KRV_CRcEnums::kLength4Line);
  EXPECT_EQ(fresh.getStVarFW().hasValidValues(), 0);

  KRV_CStVarFW fw;
  fw.m_RefId[0] = fw.m_RefId[1] = addBarMark(L"1");
  // Two of the three references are not enough. One barmark may serve for all three, as the next
  // lines show.
  EXPECT_EQ(fw.hasValidValues(), 0);
  fw.m_RefId[2] = fw.m_RefId[0];
  fw.m_Dist[1] = 2.5;
  EXPECT_EQ(fw.hasValidValues(), 1);
  c.setStVarFW(fw);
  EXPECT_EQ(c.getStVarFW().m_Dist[1], 2.5);
  EXPECT_EQ(c.getStVarFW().hasValidValues(), 1);
  fw.clear();
  EXPECT_EQ(fw.hasValidValues(), 0);
  EXPECT_EQ(fw.m_Dist[1], 0.0);
}

TEST_F(StVarTest, ShortFormNeedsEvenSteps)
{
  struct Case {
    std::vector<double> lengths;
    unsigned long precision;
    int allowed;
  };
  // The first step is the measure for the others. A single step has nothing to differ from, and an
  // empty column is allowed as well. In the precision cases the steps are 0.10 and 0.104: the
  // difference of 0.004 passes with 2 decimals and fails with 3.
  const std::vector<Case> cases{
      {{1.00, 1.10, 1.20, 1.30}, 2, 1},
      {{1.00, 1.10, 1.25, 1.30}, 2, 0},
      {{1.00, 1.00, 1.10}, 2, 0},        // the first step is 0
      {{1.00, 1.10, 1.10, 1.20}, 2, 1},  // a step of 0 later is ignored
      {{1.00, 1.10, 1.204}, 2, 1},       // within the precision
      {{1.00, 1.10, 1.204}, 3, 0},
      {{1.00, 7.0}, 2, 1},
      {{}, 2, 1},
  };
  for (const Case& c : cases) {
    KRV_CStVarLeg leg(0, 0.0, 0.0);
    AcArray<double> lengths;
    for (double v : c.lengths) lengths.append(v);
    leg.setLeg(lengths);
    EXPECT_EQ(leg.isShortTableAllowed(c.precision), c.allowed) << c.lengths.size() << " " << c.precision;
  }
}

TEST_F(StVarTest, ChecksNameEveryBrokenInvariant)
{
  KRV_CRcBMStVar table;
  table.getColumnsNc() = {KRV_CStVarLeg()};
  table.getNumRows().push_back(KRV_CStVarNum{});
  table.check();
  // An unassigned column and a default row satisfy every check, so whatever is raised below comes
  // from the change made in that case.
  EXPECT_TRUE(raised().empty());

  using Change = std::function<void(KRV_CStVarLeg&)>;
  // Each case changes a fresh column and lists the expressions that must be raised, in order. A
  // column with a negative leg is held to the unassigned state, one with leg 100 to the ranges for
  // a real leg. Upper limits are exclusive: 999 passes and 1000 doesn't, and FLT_MAX is already
  // too long.
  const std::vector<std::pair<Change, std::vector<std::wstring>>> cases{
      {[](KRV_CStVarLeg& c) { c.setLenStart(0.0); }, {L"EQUAL ( m_LenStart, -FLT_MAX, GL_EPS )"}},
      {[](KRV_CStVarLeg& c) { c.setGroupedBy(1000); }, {L"m_GroupedBy >= 1 && m_GroupedBy < 1000"}},
      {[](KRV_CStVarLeg& c) { c.setGroupedBy(999); }, {}},
      {[](KRV_CStVarLeg& c) { c.setLegsVar(-2); }, {L"m_LegsVar == -1"}},
      {[](KRV_CStVarLeg& c) {
         c.setLegsVar(100);
         c.setLenStart(1.0);
         c.setLenEnd(FLT_MAX);
       },
       {L"m_LegsVar >= 0 && m_LegsVar < 100", L"m_LenEnd >= 0. && m_LenEnd < FLT_MAX"}},
      {[](KRV_CStVarLeg& c) {
         AcArray<double> l;
         l.append(-0.5);
         c.setLeg(l);
         c.setGroupedDist(-0.1);
         // The cast makes a value outside the enumeration, as a damaged record could hold; the
         // same is done with the type of input below.
         c.setGroupMethod(static_cast<KRV_CStVarLeg::GROUPMETHOD>(2));
       },
       {L"m_LegLength[i] >= 0. && m_LegLength[i] < FLT_MAX", L"m_GroupedDist> -GL_EPS",
        L"m_GroupMethod == kByNumber || m_GroupMethod == kByDist"}},
      {[](KRV_CStVarLeg& c) {
         c.setTypeOfInput(static_cast<KRV_CRcEnums::TYPE_OF_INPUT>(4));
         c.setDisplayRadiusAngle(2);
       },
       {L"m_TypeOfInput == KRV_CRcEnums::kLength4Arc || m_TypeOfInput == KRV_CRcEnums::kAngle4Arc || "
        L"m_TypeOfInput == KRV_CRcEnums::kRadius4Arc || m_TypeOfInput == KRV_CRcEnums::kLength4Line",
        L"m_DisplayRadiusAngle == Adesk::kTrue || m_DisplayRadiusAngle == Adesk::kFalse"}},
  };
  for (const auto& [change, expected] : cases) {
    // Raised assertions accumulate, so the list is emptied before each case.
    raised().clear();
    KRV_CStVarLeg c;
    change(c);
    // The column is replaced while the default row from above stays in the table; being valid, it
    // adds nothing to the list.
    table.getColumnsNc() = {c};
    table.check();
    EXPECT_EQ(raisedExpressions(), expected);
  }

  raised().clear();
  // Without columns, what is raised comes from the table's own fields and its row, in that order.
  table.getColumnsNc().clear();
  table.setNmCorrect(0.0);
  table.setShowTable(2);
  table.getNumRowNc(0).m_NumAdds = -1;
  table.check();
  EXPECT_EQ(raisedExpressions(), (std::vector<std::wstring>{L"m_nmCorrection > 0.",
                                                            L"m_ShowTable == Adesk::kTrue || m_ShowTable == Adesk::kFalse",
                                                            L"m_NumAdds >= 0"}));
  for (const RaisedAssertion& a : raised()) EXPECT_EQ(a.file, "B/dbx/src/rc_stvardbx");

  raised().clear();
  // The table is still broken here, so an empty list shows that the switch suppresses the checks.
  // The switch is global and must be turned on again for the tests that follow.
  DebugCheckActive = 0;
  table.check();
  DebugCheckActive = 1;
  EXPECT_TRUE(raised().empty());
}

TEST_F(StVarTest, TheBarMarkIsFoundWhileItCanBeOpened)
{
  const AcDbObjectId barMarkId = addBarMark(L"3");
  KRV_CRcBMStVar table;
  table.setBarMarkId(barMarkId);
  const KRV_CBarMark* barMark = table.getBarMark();
  ASSERT_NE(barMark, nullptr);
  EXPECT_EQ(barMark->getLabel(), CString(L"3"));

  // An erased barmark is still the table's.
  KRV_CBarMark::setProtExt(nullptr);
  BarMarkBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  KRV_CBarMark* open = openAs<KRV_CBarMark>(barMarkId);
  // The erase must succeed for the next check to mean anything: the look-up has to return the
  // barmark although it is erased.
  ASSERT_EQ(open->erase(), Acad::eOk);
  open->close();
  EXPECT_NE(table.getBarMark(), nullptr);

  // The id is valid and can be opened, but the object is a point, so the look-up answers null
  // instead of a wrongly typed pointer.
  table.setBarMarkId(addPoint());
  EXPECT_EQ(table.getBarMark(), nullptr);
}

TEST_F(StVarTest, ADrawKeepsTheBarMarkOfTheTablesIdForReading)
{
  const AcDbObjectId three = addBarMark(L"3");
  const AcDbObjectId four = addBarMark(L"4");
  KRV_CRcBMStVar table;
  table.setBarMarkId(three);
  {
    // The draw's transaction holds what its look-ups open.
    KRV_VUVTransactionManager transaction(db);
    // Declared after the transaction and so destroyed before it: the kept pointers are dropped
    // while the objects behind them are still open.
    const krv::reinf::DrawnLinks draw;
    const KRV_CBarMark* kept = table.getBarMark();
    ASSERT_NE(kept, nullptr);
    // The same pointer, not merely an equal barmark: the second look-up is answered from what the
    // draw has kept.
    EXPECT_EQ(table.getBarMark(), kept);
    // A table given another barmark during the draw answers for that one.
    table.setBarMarkId(four);
    ASSERT_NE(table.getBarMark(), nullptr);
    EXPECT_EQ(table.getBarMark()->getLabel(), CString(L"4"));
    table.setBarMarkId(addPoint());
    // An object of the wrong class gives null inside a draw too, and must not be answered with a
    // barmark kept earlier.
    EXPECT_EQ(table.getBarMark(), nullptr);
    table.setBarMarkId(three);
    // Going back to the first id finds the pointer kept for it, so the other ids in between have
    // not displaced it.
    EXPECT_EQ(table.getBarMark(), kept);
  }
  // The next draw opens it anew: a change in between is seen.
  KRV_CBarMark::setProtExt(nullptr);
  BarMarkBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  // Opening for writing needs the block above to have ended, because its transaction held this
  // barmark open for reading.
  KRV_CBarMark* open = openAs<KRV_CBarMark>(three);
  ASSERT_EQ(open->erase(), Acad::eOk);
  open->close();
  KRV_VUVTransactionManager transaction(db);
  const krv::reinf::DrawnLinks draw;
  ASSERT_NE(table.getBarMark(), nullptr);
  // A pointer or state left over from the first draw would show here as a barmark that is not
  // erased.
  EXPECT_TRUE(table.getBarMark()->isErased());
}

TEST_F(StVarTest, WithoutTheCompanionEditingChangesNothing)
{
  const AcDbObjectId id = append(new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d(1, 1, 0)));
  KRV_CRcBMStVar* table = openAs(id);
  // Of the edits tried here, erasing is the one that is refused with an error; the others report
  // success and leave the table as it was.
  EXPECT_EQ(table->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(table->isErased());
  // The eOk must not be read as a move: the insertion point stays at (1, 1, 0).
  EXPECT_EQ(table->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_EQ(table->getPtInsert(), AcGePoint3d(1, 1, 0));
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(table->getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  EXPECT_TRUE(grips.isEmpty());
  AcGePoint3dArray points;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(table->getGripPoints(points, modes, geomIds), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());
  AcDbIntArray indices;
  indices.append(0);
  EXPECT_EQ(table->moveStretchPointsAt(indices, AcGeVector3d(0, 0, 0)), Acad::eOk);
  EXPECT_EQ(table->moveStretchPointsAt(indices, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(table->getPtInsert(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(table->audit(nullptr), Acad::eOk);
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = Adesk::kFalse;
  EXPECT_EQ(table->decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, exchange), Acad::eOk);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_FALSE(hasClassId(*table));
  AcDbIdMapping idMap;
  // Preset to the table itself, so the null found afterwards shows that the call has cleared the
  // pointer. The second clone call is set up the same way.
  AcDbObject* clone = table;
  EXPECT_EQ(table->subDeepClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  clone = table;
  EXPECT_EQ(table->subWblockClone(nullptr, clone, idMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  table->close();
}

TEST_F(StVarTest, TheCompanionDoesTheEditingAndTablesAreCopied)
{
  RecordingStVarExt ext;
  // An error no default path in this test would give: wherever it comes back, the companion's
  // answer has been passed on unchanged.
  ext.answer = Acad::eInvalidInput;
  KRV_CRcBMStVar::setProtExt(&ext);
  PresentViewObject views;
  // With this object present the table also has a class id to give, which is checked further down.
  krv::reinf::CompanionExtensions::viewObject = &views;
  const AcDbObjectId id = append(new KRV_CRcBMStVar(nullptr, 2, AcGePoint3d(3, 4, 0)));
  KRV_CRcBMStVar* table = openAs(id);
  AcDbObject* replacement = nullptr;
  AcDbObjectId replacementId;
  Adesk::Boolean exchange = Adesk::kFalse;
  EXPECT_EQ(table->erase(), Acad::eInvalidInput);
  EXPECT_EQ(table->audit(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(table->transformBy(AcGeMatrix3d()), Acad::eInvalidInput);
  EXPECT_EQ(table->decomposeForSave(AcDb::kDHL_CURRENT, replacement, replacementId, exchange), Acad::eInvalidInput);
  AcGePoint3dArray stretch;
  EXPECT_EQ(table->getStretchPoints(stretch), Acad::eInvalidInput);
  ASSERT_EQ(stretch.length(), 1);
  // The point is the companion's, not the table's insertion point at (3, 4, 0). The request for
  // stretch points reaches the companion as one for grips.
  EXPECT_EQ(stretch[0], AcGePoint3d(7, 8, 9));
  EXPECT_EQ(ext.calls, (std::vector<std::string>{"erase", "audit", "transform", "decompose", "grips"}));

  // A move by nothing is not handed on.
  ext.calls.clear();
  AcDbIntArray indices;
  // Out of order on purpose: the companion must receive the indices as they were given, neither
  // sorted nor reduced.
  indices.append(2);
  indices.append(0);
  EXPECT_EQ(table->moveStretchPointsAt(indices, AcGeVector3d(0, 0, 0)), Acad::eOk);
  EXPECT_TRUE(ext.calls.empty());
  EXPECT_EQ(table->moveStretchPointsAt(indices, AcGeVector3d(0, 1, 0)), Acad::eInvalidInput);
  EXPECT_EQ(ext.movedIndices, (std::vector<int>{2, 0}));
  EXPECT_TRUE(hasClassId(*table));
  // Closed before the cloning, which has to open the table itself.
  table->close();

  AcArray<AcDbObjectId> ids;
  ids.append(id);
  AcDbIdMapping copies;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), copies), Acad::eOk);
  // The pair goes in with the source's id as its key; compute fills in the id of the copy.
  AcDbIdPair pair(id, AcDbObjectId::kNull, true);
  ASSERT_TRUE(copies.compute(pair));
  const KRV_CRcBMStVar* copy = openAs(pair.value(), AcDb::kForRead);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getPtInsert(), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(copy->getNumber(), 2);
  const_cast<KRV_CRcBMStVar*>(copy)->close();
}

TEST_F(StVarTest, TheLoadedModuleRegistersTheTableWithItsSubentityIds)
{
  // The expected class, its name, its DXF name and its parent class. Saved drawings refer to the
  // table by these names, so a change to them would leave existing records without their class.
  expectModuleRegistersWithSubentityIds({
      {&KRV_CRcBMStVar::desc, L"KRV_CRcBMStVar", L"KRV_B_VODIVE_BARMARK_STVAR", AcDbEntity::desc()},
  });
}

TEST_F(StVarTest, TheBarMarkFindsItsTableAndMarksItsLengthAsVarying)
{
  const AcDbObjectId tableId = append(new KRV_CRcBMStVar(nullptr, 2, AcGePoint3d(0, 0, 0)));
  const KRV_CRcBMStVar* table = openAs(tableId, AcDb::kForRead);
  KRV_CBarMark* barMark =
      new KRV_CBarMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                       KRV_CNBEnums::kNoBlock, const_cast<KRV_CRcBMStVar*>(table), 1.0, 2.0);
  // The barmark has been built from the open table but keeps its id, so the table can be closed
  // before the barmark is appended.
  const_cast<KRV_CRcBMStVar*>(table)->close();
  EXPECT_EQ(barMark->getStVarId(), tableId);
  const AcDbObjectId barMarkId = append(barMark);
  KRV_CBarMark* open = openAs<KRV_CBarMark>(barMarkId);
  {
    // The look-ups open the table through this transaction, which releases it at the end of the
    // block; only then can the table be opened again by other means.
    KRV_VUVTransactionManager trans(db);
    ASSERT_NE(open->getStVar(), nullptr);
    EXPECT_EQ(open->getStVar()->getNumber(), 2);
    KRV_CRcBMStVar* writable = open->getStVarNc();
    ASSERT_NE(writable, nullptr);
    EXPECT_TRUE(writable->isWriteEnabled());
  }

  // The style's marker follows the unit, or stands for it.
  KRV_CRcStyle style;
  style.setUnit(KRV_CNBEnums::kUnitMm);
  // The leading space belongs to the style's text. It separates the marker from the unit in "mm
  // i.M." and remains when the unit is switched off.
  style.setStVariMText(L" i.M.");
  CString unit;
  style.setDisplayUnit(1);
  open->getLengthInUnit(&style, unit, nullptr, false, false);
  EXPECT_EQ(unit, CString(L"mm i.M."));
  style.setDisplayUnit(0);
  open->getLengthInUnit(&style, unit, nullptr, false, false);
  EXPECT_EQ(unit, CString(L" i.M."));

  open->close();

  // An erased table is still the barmark's, for reading and for writing.
  RecordingStVarExt ext;
  // Without a companion the table refuses to be erased; this one answers eOk and lets the erase go
  // through.
  KRV_CRcBMStVar::setProtExt(&ext);
  KRV_CRcBMStVar* erasing = openAs(tableId);
  ASSERT_EQ(erasing->erase(), Acad::eOk);
  erasing->close();
  const KRV_CBarMark* linked = openAs<KRV_CBarMark>(barMarkId, AcDb::kForRead);
  {
    KRV_VUVTransactionManager trans(db);
    const KRV_CRcBMStVar* erased = linked->getStVar();
    ASSERT_NE(erased, nullptr);
    EXPECT_TRUE(erased->isErased());
  }
  const_cast<KRV_CBarMark*>(linked)->close();
  KRV_CBarMark* writer = openAs<KRV_CBarMark>(barMarkId);
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CRcBMStVar* erased = writer->getStVarNc();
    ASSERT_NE(erased, nullptr);
    EXPECT_TRUE(erased->isErased());
  }
  EXPECT_EQ(writer->getStVarId(), tableId);

  // A table that is gone: the read form answers none and keeps the id, the
  // write form forgets it.
  KRV_CRcBMStVar* gone = openAs(tableId, AcDb::kForWrite, true);
  ASSERT_NE(gone, nullptr);
  gone->close();
  // Deleting the closed object leaves an id behind which nothing can be opened, unlike the erased
  // table above.
  delete gone;
  // The reading form has to be tried first, because the writing form clears the id and would leave
  // nothing to compare.
  EXPECT_EQ(writer->getStVar(), nullptr);
  EXPECT_EQ(writer->getStVarId(), tableId);
  EXPECT_EQ(writer->getStVarNc(), nullptr);
  EXPECT_TRUE(writer->getStVarId().isNull());
  writer->close();

  // A barmark without a table shows its unit alone.
  std::unique_ptr<KRV_CBarMark> plain(newBarMark());
  style.setDisplayUnit(1);
  // Emptied so that the marker from the earlier calls can't be taken for part of this result.
  unit.Empty();
  plain->getLengthInUnit(&style, unit, nullptr, false, false);
  EXPECT_EQ(unit, CString(L"mm"));
  EXPECT_EQ(plain->getStVar(), nullptr);
  EXPECT_EQ(plain->getStVarNc(), nullptr);
}

TEST_F(StVarTest, InALayoutWhileLoadingTheTableWaitsForTheLoad)
{
  const AcDbObjectId id = append(new KRV_CRcBMStVar(nullptr, 1, AcGePoint3d(0, 0, 0)));
  // Leaves model space for a layout. The table puts off its drawing under this condition combined
  // with a load that is still running.
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  krv::reinf::MeshFieldStatics::setLoadComplete(0);
  const KRV_CRcBMStVar* table = openAs(id, AcDb::kForRead);
  plat::gi::RecorderOptions options;
  options.database = db;
  {
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(const_cast<KRV_CRcBMStVar*>(table));
    EXPECT_TRUE(recorder.displayList().empty());
  }
  // Drawing nothing is not enough: the table must also be entered for a redraw, or it would stay
  // invisible after the load. The set holds the object's address.
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getOBjects2Redraw().count(const_cast<KRV_CRcBMStVar*>(table)), 1u);
  // The flag is static, so it is set back for the tests that follow.
  krv::reinf::MeshFieldStatics::setLoadComplete(1);
  const_cast<KRV_CRcBMStVar*>(table)->close();
}

TEST_F(StVarTest, DumpsOfColumnsAndRows)
{
  plat::messageSink().clear();
  // A column and a row are written in one chain, so both operators must return the stream they
  // were given.
  krvBeep << column(2, {1.5, 2.25}) << KRV_CStVarNum{4, 1} << endl;
  const std::wstring text = plat::messageSink().commandLineText();
  // Lengths are written with six decimals and a space after each; the row begins on a new line
  // with its count of bars.
  EXPECT_NE(text.find(L"1.500000 2.250000 "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"\n 4 "), std::wstring::npos) << text;
}
