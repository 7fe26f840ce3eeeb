// What laying views take from their barmark or laying-line view, the bars
// they stand for, cycles of their links, when they are to be deleted, and
// their leader lines.
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CCPRMLaying.h"

#include "KRV_CRcParam.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxevent.h"
#include "dbextents.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <cfloat>
#include <functional>
#include <string>
#include <set>
#include <vector>

namespace {

using VO = KRV_CViewObject;

// Adds to the laying-view fixture a laying line that carries its own data, and a typed open for
// reading. What read() returns stays open until the test closes it; the const_casts in the tests
// are there because close() cannot be called on a const view.
class LayingDataTest : public LayingViewDbTest {
protected:
  // A barmark-less laying-line view with its own diameter, grade, label,
  // multiplier and label-block switch.
  AcDbObjectId addOwnLineView(KRV_CRcEnums::LayingType type, int multiplier, int drawTextBlock = 1)
  {
    auto* view = new KRV_CRcSLView(VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr, KRV_CNBEnums::kNoBlock, 16.0,
                                   multiplier, CString(L"B500B"), CString(L"P7"), CString(), type, drawTextBlock);
    return append(view);
  }
  template <class T>
  const T* read(AcDbObjectId id)
  {
    return openView<T>(id, AcDb::kForRead);
  }
};

// The two-point lines a draw recorded.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines(const plat::gi::Recorder& recorder)
{
  // Other primitives and polylines with more or fewer points are skipped, so the size of the
  // result is the number of straight strokes, in the order they were drawn.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> found;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive))
      if (polyline->points.size() == 2) found.emplace_back(polyline->points[0], polyline->points[1]);
  return found;
}

TEST_F(LayingDataTest, ViewsWithoutBarmarkTakeTheLayingLineViewsData)
{
  const AcDbObjectId line = addOwnLineView(KRV_CRcEnums::kLT_BV1, 1);
  // The chain is laying line, set of bars, bar. Nothing is set on the two lower views, so each
  // value they answer below must have come up through their parent links.
  const AcDbObjectId sob = addSetOfBars(line);
  const AcDbObjectId sb = addSingleBar(sob);
  for (AcDbObjectId id : {sob, sb}) {
    const KRV_CLayingBase* view = read<KRV_CLayingBase>(id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getLabel(), CString(L"P7"));
    EXPECT_DOUBLE_EQ(view->getDiameter(), 16.0);
    EXPECT_EQ(view->getMaterial(), CString(L"B500B"));
    EXPECT_DOUBLE_EQ(view->getRealDiameter(), getRealBarDiameter(16.0));
    EXPECT_EQ(static_cast<int>(view->getShape()), 10);
    // No shape was given anywhere in the chain, yet the views still answer a value and a printable
    // text instead of failing.
    EXPECT_EQ(view->getShapeAsStr(), CString(L"-"));
    EXPECT_EQ(view->getLayingType(), KRV_CRcEnums::kLT_BV1);
    EXPECT_TRUE(view->isLinearLaying());
    // Both accessors must answer the same pointer. This compares them only and does not say
    // whether there is any spiral data.
    EXPECT_EQ(const_cast<KRV_CLayingBase*>(view)->getSpiralDataNc(), view->getSpiralData());
    const_cast<KRV_CLayingBase*>(view)->close();
  }
  // A view without laying-line view has nothing to take.
  auto* orphan = new KRV_CRcSBView(VO::kOrig_SB);
  EXPECT_TRUE(orphan->getLabel().IsEmpty());
  EXPECT_DOUBLE_EQ(orphan->getDiameter(), 0.0);
  EXPECT_EQ(orphan->getLayingType(), KRV_CRcEnums::kUndefined);
  EXPECT_FALSE(orphan->isLinearLaying());
  // The view was never appended to the drawing, so the test still owns it and deletes it itself.
  delete orphan;
}

TEST_F(LayingDataTest, RealNumberOfBarsSumsTheChildren)
{
  // No children: 0, and the multiplier does not make it more.
  const AcDbObjectId empty = addOwnLineView(KRV_CRcEnums::kLT_BV1, 3);
  const KRV_CLayingBase* view = read<KRV_CLayingBase>(empty);
  EXPECT_DOUBLE_EQ(view->getRealNumberOfBars(0, 1, CString(), 0), 0.0);
  const_cast<KRV_CLayingBase*>(view)->close();

  // Two bars of two and one bars, and a null slot counting one bar.
  const AcDbObjectId line = addOwnLineView(KRV_CRcEnums::kLT_BV1, 3);
  const AcDbObjectId sob = addSetOfBars(line);
  addSingleBar(sob);
  const AcDbObjectId bundle = addSingleBar(sob);
  KRV_CRcSBView* bundleView = openView<KRV_CRcSBView>(bundle);
  bundleView->setNr4BarBundles(2);
  // A view open for writing cannot be opened for reading by others, so the bar has to be closed
  // before the sums below can reach it.
  bundleView->close();
  addChild(sob, AcDbObjectId::kNull);
  view = read<KRV_CLayingBase>(sob);
  // The slots add up as 1 for the plain bar, 2 for the bundle and 1 for the null slot.
  EXPECT_DOUBLE_EQ(view->getRealNumberOfBars(0, 0, CString(), 0), 4.0);
  const_cast<KRV_CLayingBase*>(view)->close();
  view = read<KRV_CLayingBase>(line);
  EXPECT_DOUBLE_EQ(view->getRealNumberOfBars(0, 0, CString(), 0), 4.0);
  // The second argument brings in the laying line's multiplier: 3 x 4 = 12, while the call above
  // with 0 gives the plain 4.
  EXPECT_DOUBLE_EQ(view->getRealNumberOfBars(0, 1, CString(), 0), 12.0);
  // Asked with zeros, the multiplier is 1 although the laying line was made with 3.
  EXPECT_DOUBLE_EQ(view->getRealMulti(0, 0), 1.0);
  const_cast<KRV_CLayingBase*>(view)->close();

  // A spiral laying line has no bars of its own; neither has a pointer
  // or a cut that draws no base line.
  const AcDbObjectId spiral = addOwnLineView(KRV_CRcEnums::kLT_Spiral, 1);
  addSingleBar(addSetOfBars(spiral));
  view = read<KRV_CLayingBase>(spiral);
  EXPECT_DOUBLE_EQ(view->getRealNumberOfBars(0, 1, CString(), 0), 0.0);
  const_cast<KRV_CLayingBase*>(view)->close();
  // For both types the count hangs on the base-line switch: 1 as the view was made, 0 once it is
  // turned off, although the bar is still in the child list.
  for (KRV_CRcEnums::LayingType type : {KRV_CRcEnums::kLT_BV3, KRV_CRcEnums::kLT_S1}) {
    const AcDbObjectId pointer = addSetOfBars(addOwnLineView(type, 1));
    addSingleBar(pointer);
    KRV_CRcSoBView* sobView = openView<KRV_CRcSoBView>(pointer);
    EXPECT_DOUBLE_EQ(sobView->getRealNumberOfBars(0, 0, CString(), 0), 1.0) << type;
    sobView->setDrawBaseLine(0);
    EXPECT_DOUBLE_EQ(sobView->getRealNumberOfBars(0, 0, CString(), 0), 0.0) << type;
    sobView->close();
  }
}

// Links read from a file may close a cycle: a laying-line view that is its
// own child, a set of bars that names its laying line as a child. The walks
// over the tree end, and the audit cuts the links that close the cycle.
TEST_F(LayingDataTest, CyclesOfChildLinksEndTheWalksAndTheAuditCutsThem)
{
  // After these calls line holds sob and then itself, and sob holds the bar and then line. The
  // links line to line and sob to line close a cycle; they are the two errors the audits below
  // count.
  const AcDbObjectId line = addOwnLineView(KRV_CRcEnums::kLT_BV1, 1);
  const AcDbObjectId sob = addSetOfBars(line);
  addSingleBar(sob);
  addChild(line, line);
  addChild(sob, line);
  // From either view the single bar must be counted once: a link back to a view already on the way
  // adds nothing. What the other calls collect is not looked at; the point is that they return at
  // all, since a walk that followed each link blindly would never end.
  const auto walk = [&](AcDbObjectId id) {
    const KRV_CLayingBase* view = read<KRV_CLayingBase>(id);
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->getRealNumberOfBars(0, 0, CString(), 0), 1.0);
    std::set<const KRV_CViewObject*> views;
    view->getAllBV1SB(views);
    std::vector<KRV_CViewObject*> bars;
    view->barsInExtents(bars, AcDbExtents(AcGePoint3d(-1e9, -1e9, -1), AcGePoint3d(1e9, 1e9, 1)));
    view->upDateArrowToBM();
    const_cast<KRV_CLayingBase*>(view)->close();
  };
  walk(line);
  walk(sob);
  plat::gi::Recorder recorder;
  {
    KRV_CLayingBase* view = openView<KRV_CLayingBase>(line, AcDb::kForRead);
    // Drawing is held to the same rule: it has to come back in spite of the cycle.
    recorder.draw(view);
    view->close();
  }

  // An audit told not to repair must report both links and leave them alone, so line still has 2
  // children afterwards. That also leaves the damage in place for the repairing audit that
  // follows.
  AcDbAuditInfo look(false);
  for (const AcDbObjectId& id : {line, sob}) {
    KRV_CLayingBase* view = openView<KRV_CLayingBase>(id);
    view->audit(&look);
    view->close();
  }
  EXPECT_EQ(look.numErrors(), 2);
  const KRV_CLayingBase* unchanged = read<KRV_CLayingBase>(line);
  EXPECT_EQ(unchanged->getNrOfChildren(), 2);
  const_cast<KRV_CLayingBase*>(unchanged)->close();

  AcDbAuditInfo fix(true);
  for (const AcDbObjectId& id : {line, sob}) {
    KRV_CLayingBase* view = openView<KRV_CLayingBase>(id);
    view->audit(&fix);
    view->close();
  }
  EXPECT_EQ(fix.numErrors(), 2);
  EXPECT_EQ(fix.numFixes(), 2);
  const KRV_CLayingBase* fixedLine = read<KRV_CLayingBase>(line);
  // The repair takes out the closing links and nothing else: line keeps sob, and sob keeps one
  // child of its two.
  ASSERT_EQ(fixedLine->getNrOfChildren(), 1);
  EXPECT_EQ(fixedLine->getChildIdList()[0], sob);
  const_cast<KRV_CLayingBase*>(fixedLine)->close();
  const KRV_CLayingBase* fixedSob = read<KRV_CLayingBase>(sob);
  EXPECT_EQ(fixedSob->getNrOfChildren(), 1);
  const_cast<KRV_CLayingBase*>(fixedSob)->close();
  AcDbAuditInfo again(false);
  for (const AcDbObjectId& id : {line, sob}) {
    KRV_CLayingBase* view = openView<KRV_CLayingBase>(id);
    view->audit(&again);
    view->close();
  }
  EXPECT_EQ(again.numErrors(), 0);
}

// The drawing's repairing audit and the lines it printed.
struct Audited {
  int errors = 0;
  int fixes = 0;
  std::vector<std::wstring> lines;
};
// The message sink is shared, so it is emptied before the audit to keep earlier lines out of the
// result, and again afterwards so that these lines do not turn up in the next one. Messages of
// other kinds than command-line text are left out.
Audited auditDrawing(AcDbDatabase* drawing)
{
  plat::messageSink().clear();
  AcDbAuditInfo info(true);
  EXPECT_EQ(drawing->audit(&info), Acad::eOk);
  Audited audited{info.numErrors(), info.numFixes(), {}};
  for (const plat::Message& message : plat::messageSink().messages())
    if (message.kind == plat::MessageKind::CommandLine) audited.lines.push_back(message.text);
  plat::messageSink().clear();
  return audited;
}

// A drawing read from a copy of another saved in one format, dropped as
// the host drops it.
struct Reopened {
  // The binary flag picks the format for both writing and reading. A failed write or read marks
  // the test as failed but does not stop it, so the object is complete in either case and the
  // destructor can run.
  Reopened(AcDbDatabase* from, bool binary) : working(from)
  {
    std::vector<std::uint8_t> bytes;
    std::string dxf;
    EXPECT_EQ(binary ? plat::writeBinaryDrawing(from, bytes) : plat::writeDxf(from, dxf), Acad::eOk);
    // The new drawing becomes the working one before it is read, so code that asks for the working
    // database during the read meets the drawing being filled.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    EXPECT_EQ(binary ? plat::readBinaryDrawing(db, bytes, L"links.krvdwg") : plat::readDxf(db, dxf, L"links.dxf"),
              Acad::eOk);
  }
  ~Reopened()
  {
    // The previous working drawing is put back first, and the event is fired while db still
    // exists, because its listeners may need the drawing. Copies nest: a copy made from a copy
    // gives the place back to that first copy, not to the test's own drawing.
    acdbHostApplicationServices()->setWorkingDatabase(working);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }
  AcDbDatabase* working;
  // Passing false leaves out the default contents, since the read supplies them. The initializer
  // runs before the constructor's body, which already uses db.
  AcDbDatabase* db = new AcDbDatabase(false, true);
};

// Every link that closes a cycle of the views' links is one error, one
// line and one repair of the drawing's first audit; a second audit finds
// nothing, in the drawing as made and read from either format (which reads
// a child that is no view as none), and its repaired copies read again from
// either format audit clean.
TEST_F(LayingDataTest, EachLinkClosingACycleIsOneRepairAndOneLineAndTheAuditSettles)
{
  struct Case {
    const char* what;
    int errors;
    // Gets the ids of a sound tree, built anew for each case, and adds the bad links to it.
    std::function<void(AcDbObjectId barMark, AcDbObjectId line, AcDbObjectId sob)> damage;
    // A link to what it does not take is cleared by reading the drawing:
    // the copies read have nothing left to repair.
    bool clearedByReading = false;
  };
  // A parent link and a child link are separate damage with a repair each, which is why the case
  // that sets both on one view expects 2 errors.
  const auto parentOf = [&](AcDbObjectId view, AcDbObjectId parent) {
    KRV_CLayingBase* open = openView<KRV_CLayingBase>(view);
    open->setParentIdDBX(parent);
    open->close();
  };
  const Case cases[] = {
      {"a laying line its own child", 1, [&](AcDbObjectId, AcDbObjectId line, AcDbObjectId) { addChild(line, line); }},
      {"a set of bars with its laying line as child", 1,
       [&](AcDbObjectId, AcDbObjectId line, AcDbObjectId sob) { addChild(sob, line); }},
      {"a set of bars with its barmark as child", 1,
       [&](AcDbObjectId barMark, AcDbObjectId, AcDbObjectId sob) { addChild(sob, barMark); }, true},
      {"a laying line its own parent", 1,
       [&](AcDbObjectId, AcDbObjectId line, AcDbObjectId) { parentOf(line, line); }},
      {"a set of bars its own parent and child", 2,
       [&](AcDbObjectId, AcDbObjectId, AcDbObjectId sob) {
         parentOf(sob, sob);
         addChild(sob, sob);
       }},
      {"a set of bars with its laying line twice as child, between bars", 2,
       [&](AcDbObjectId, AcDbObjectId line, AcDbObjectId sob) {
         // The slots of sob end up as bar, line, bar, line. Both links to line count, so 2 errors
         // are due although the target is the same, and taking out one must not hide the other.
         addChild(sob, line);
         addSingleBar(sob);
         addChild(sob, line);
       }},
  };
  // All cases share one drawing. Each one ends with that drawing repaired; damage left behind
  // would be added to the counts of the next case.
  for (const Case& c : cases) {
    const AcDbObjectId barMark = addBarMark(L"7");
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1, barMark);
    const AcDbObjectId sob = addSetOfBars(line);
    addSingleBar(sob);
    c.damage(barMark, line, sob);
    // The steps build on each other: the first audit finds and repairs, the second shows that
    // nothing is left, and only then are copies of the repaired drawing written and audited.
    const auto settles = [&](AcDbDatabase* drawing, const std::string& where, int errors) {
      const Audited first = auditDrawing(drawing);
      EXPECT_EQ(first.errors, errors) << c.what << where;
      EXPECT_EQ(first.fixes, errors) << c.what << where;
      // A failed ASSERT leaves only this lambda, so the remaining copies and cases still run.
      ASSERT_EQ(first.lines.size(), static_cast<std::size_t>(errors)) << c.what << where;
      // Every line has to name a class beginning with KRV_CRc and tell one of two repairs, a
      // removal or a reset to none.
      for (const std::wstring& text : first.lines)
        EXPECT_TRUE(text.find(L"KRV_CRc") != std::wstring::npos &&
                    (text.find(L"  Removed") != std::wstring::npos || text.find(L"  Set to none") != std::wstring::npos))
            << c.what << where;
      EXPECT_EQ(auditDrawing(drawing).errors, 0) << c.what << where << ", audited again";
      for (const bool binary : {true, false}) {
        const Reopened repaired(drawing, binary);
        EXPECT_EQ(auditDrawing(repaired.db).errors, 0) << c.what << where << ", repaired and reopened " << binary;
      }
    };
    // The copies come before db itself, because they must be written while db still holds the
    // damage. After settles(db) they would be copies of a repaired drawing and the expected errors
    // would be missing. Each copy is then saved in both formats again, so binary to DXF and DXF to
    // binary are covered too.
    for (const bool binary : {true, false}) {
      const Reopened copy(db, binary);
      settles(copy.db, binary ? ", binary copy" : ", DXF copy", c.clearedByReading ? 0 : c.errors);
    }
    settles(db, "", c.errors);
  }
}

TEST_F(LayingDataTest, ViewsToDeleteHaveLostTheirBars)
{
  struct Case {
    KRV_CRcEnums::LayingType type;
    bool nullChild;
    bool realChild;
    Adesk::Boolean expected;
  };
  // With no real bar a kLT_BV1 view is to be deleted, whether its list is empty or holds just a
  // null slot. Under kLT_BV3 the same two states leave the view in place. One real bar next to the
  // null slot is enough to keep a kLT_BV1 view.
  const Case cases[] = {
      {KRV_CRcEnums::kLT_BV1, false, false, Adesk::kTrue},  {KRV_CRcEnums::kLT_BV3, false, false, Adesk::kFalse},
      {KRV_CRcEnums::kLT_BV1, true, false, Adesk::kTrue},   {KRV_CRcEnums::kLT_BV3, true, false, Adesk::kFalse},
      {KRV_CRcEnums::kLT_BV1, true, true, Adesk::kFalse},
  };
  for (const Case& c : cases) {
    const AcDbObjectId sob = addSetOfBars(addOwnLineView(c.type, 1));
    if (c.nullChild) addChild(sob, AcDbObjectId::kNull);
    if (c.realChild) addSingleBar(sob);
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(sob);
    EXPECT_EQ(view->isToDelete(), c.expected) << c.type << c.nullChild << c.realChild;
    view->close();
  }
  const AcDbObjectId line = addOwnLineView(KRV_CRcEnums::kLT_BV1, 1);
  KRV_CRcSLView* view = openView<KRV_CRcSLView>(line);
  // A laying line without a set of bars is to be deleted as well.
  EXPECT_EQ(view->isToDelete(), Adesk::kTrue);
  view->close();
}

TEST_F(LayingDataTest, LeaderLinesStartAtTheLabelFrameAndKeepTheirLength)
{
  // A square of side 2 around the origin; its right edge at x = 1 is where the leaders below cross
  // it.
  AcDbPolyline frame;
  setVertices(frame, {AcGePoint3d(-1, -1, 0), AcGePoint3d(1, -1, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(-1, 1, 0)});
  frame.setClosed(Adesk::kTrue);
  // This view has no drawing and no laying line above it, so neither the label-block switch nor
  // the rules of a laying type come into play and the geometry is tested alone.
  KRV_CRcSBView view(VO::kOrig_SB);

  const auto draw = [&](AcGePoint3d a, AcGePoint3d b, const AcDbPolyline& f, int keepStart, double maxLength) {
    plat::gi::Recorder recorder;
    // The first point is the label's end of the leader, the second the bar's end.
    AcGePoint3d pts[2] = {a, b};
    view.cDrawArrows(&recorder.worldDraw(), pts, f, keepStart, maxLength);
    return lines(recorder);
  };
  auto drawn = draw(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 3), frame, 0, DBL_MAX);
  ASSERT_EQ(drawn.size(), 1u);
  // The way from (0, 0) to (10, 0) leaves the square at x = 1, and the leader starts there instead
  // of at the label's centre.
  EXPECT_TRUE(drawn[0].first.isEqualTo(AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(drawn[0].second.isEqualTo(AcGePoint3d(10, 0, 0)));  // into the frame's plane

  drawn = draw(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), frame, 0, 4.0);
  ASSERT_EQ(drawn.size(), 1u);
  // The length limit counts from the crossing, not from the point passed in: 1 + 4 = 5.
  EXPECT_TRUE(drawn[0].second.isEqualTo(AcGePoint3d(5, 0, 0)));

  // Without crossing the frame the leader starts at the bar, or stays
  // where it was asked to start.
  drawn = draw(AcGePoint3d(5, 0, 0), AcGePoint3d(10, 0, 0), frame, 0, DBL_MAX);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].first.isEqualTo(AcGePoint3d(10, 0, 0)));
  drawn = draw(AcGePoint3d(5, 0, 0), AcGePoint3d(10, 0, 0), frame, 1, DBL_MAX);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].first.isEqualTo(AcGePoint3d(5, 0, 0)));

  // A start of -DBL_MAX in all coordinates stands for no point, and the leader is left out.
  EXPECT_TRUE(draw(AcGePoint3d(-DBL_MAX, -DBL_MAX, -DBL_MAX), AcGePoint3d(10, 0, 0), frame, 0, DBL_MAX).empty());
}

TEST_F(LayingDataTest, LeadersFollowTheLayingLineViewsLabelBlockAndTheCutRules)
{
  AcDbPolyline frame;
  setVertices(frame, {AcGePoint3d(-1, -1, 0), AcGePoint3d(1, -1, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(-1, 1, 0)});
  frame.setClosed(Adesk::kTrue);
  // The bar's end and the unlimited length are fixed, so the count depends on the start point,
  // keepStart and the laying line above the view.
  const auto count = [&](AcDbObjectId id, AcGePoint3d a, int keepStart) {
    const KRV_CLayingBase* view = read<KRV_CLayingBase>(id);
    plat::gi::Recorder recorder;
    AcGePoint3d pts[2] = {a, AcGePoint3d(10, 0, 0)};
    view->cDrawArrows(&recorder.worldDraw(), pts, frame, keepStart, DBL_MAX);
    const_cast<KRV_CLayingBase*>(view)->close();
    return lines(recorder).size();
  };
  // A laying line that draws no label block draws no leaders below it.
  const AcDbObjectId hidden = addSetOfBars(addOwnLineView(KRV_CRcEnums::kLT_BV3, 1, 0));
  // The same start and flag give 1 leader for the pointer below, whose laying line keeps its label
  // block; the switch makes the difference.
  EXPECT_EQ(count(hidden, AcGePoint3d(0, 0, 0), 1), 0u);
  // A pointer that keeps its start draws only from its label frame.
  const AcDbObjectId pointer = addSetOfBars(addOwnLineView(KRV_CRcEnums::kLT_BV3, 1));
  EXPECT_EQ(count(pointer, AcGePoint3d(0, 0, 0), 1), 1u);
  // From (5, 0, 0) the way to the bar never crosses the square. A view without a laying line still
  // draws from such a start when told to keep it, a pointer does not.
  EXPECT_EQ(count(pointer, AcGePoint3d(5, 0, 0), 1), 0u);
  // A cut draws no leader that does not keep its start.
  const AcDbObjectId cut = addSetOfBars(addOwnLineView(KRV_CRcEnums::kLT_S1, 1));
  // Frame and start are the same in both calls; keepStart alone decides between 0 and 1.
  EXPECT_EQ(count(cut, AcGePoint3d(0, 0, 0), 0), 0u);
  EXPECT_EQ(count(cut, AcGePoint3d(0, 0, 0), 1), 1u);
}

TEST_F(LayingDataTest, CheckLooksUpEverySlotButTestsNoChildOfAPointersSetOfBars)
{
  DebugCheckActive = 1;  // the set-of-bars view's own check turns it off
  for (KRV_CRcEnums::LayingType type : {KRV_CRcEnums::kLT_BV3, KRV_CRcEnums::kLT_BV1}) {
    SCOPED_TRACE(static_cast<int>(type));
    const AcDbObjectId sob = addSetOfBars(addOwnLineView(type, 1));
    const AcDbObjectId bar = addSingleBar(sob);
    // The slots become bar, point, bar. Looking up slot 2 finds the same id at slot 0, so foundAt
    // == i fails once for either type. The point is no view and the last bar repeats the first,
    // which trips one further assertion each, but only where children are tested.
    addChild(sob, addPoint());
    addChild(sob, bar);
    raised().clear();
    const KRV_CLayingBase* view = read<KRV_CLayingBase>(sob);
    view->check();
    const_cast<KRV_CLayingBase*>(view)->close();
    // Under kLT_BV3 the children themselves are not tested, so the point and the repeated bar go
    // unreported.
    const int tested = type == KRV_CRcEnums::kLT_BV3 ? 0 : 1;
    EXPECT_EQ(raisedCount(L"foundAt == i"), 1);
    EXPECT_EQ(raisedCount(L"pRcChild || pRcBMView"), tested);
    EXPECT_EQ(raisedCount(L"!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()"), tested);
  }
}

TEST_F(LayingDataTest, TheDetailFrameLengthCountsEveryBarOverEveryLayingOfTheFrame)
{
  registerCPRMClasses();
  const AcDbObjectId frameId = append(new KRV_CCPRMFrame(rectangle(-1, -1, 20, 5), L"D1"));
  std::vector<AcDbObjectId> layings;
  for (double y : {0.0, 1.0}) {
    auto* laying = new KRV_CCPRMLaying(frameId, 0, 0.0);
    laying->addVertexAt(0, AcGePoint2d(0, y));
    // The laying at y = 0 is 4 long and the one at y = 1 is 6 long.
    laying->addVertexAt(1, AcGePoint2d(y == 0.0 ? 4 : 6, y));
    layings.push_back(append(laying));
  }
  KRV_CCPRMFrame* frame = openObj<KRV_CCPRMFrame>(frameId);
  for (const AcDbObjectId& id : layings) frame->getAddedCPRMLayingsNc().insert(id);
  // The length is asked of the set of bars, which is never given the frame. The frame has to be in
  // this list, with its layings, before getCPRMLength can count it.
  KRV_CCPRMFrame::addToFrameList(frame);
  frame->close();

  const AcDbObjectId line = addOwnLineView(KRV_CRcEnums::kLT_BV1, 1);
  const AcDbObjectId inside = addSetOfBars(line);
  addSingleBar(inside);
  addSingleBar(inside);
  const KRV_CRcSoBView* view = read<KRV_CRcSoBView>(inside);
  // Each of the 2 bars is counted over both layings: 2 x (4 + 6) = 20.
  EXPECT_DOUBLE_EQ(view->getCPRMLength(), 2 * 4.0 + 2 * 6.0);
  const_cast<KRV_CRcSoBView*>(view)->close();

  // Placed at (100, 100), away from the frame, this view gets a length of 0.
  auto* away = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(100, 100, 0));
  away->setParentIdDBX(line);
  const AcDbObjectId outside = append(away);
  view = read<KRV_CRcSoBView>(outside);
  EXPECT_DOUBLE_EQ(view->getCPRMLength(), 0.0);
  const_cast<KRV_CRcSoBView*>(view)->close();

  frame = openObj<KRV_CCPRMFrame>(frameId, AcDb::kForRead);
  // Taken out before the fixture drops the drawing, so the list keeps no frame of a drawing that
  // is gone.
  KRV_CCPRMFrame::deleteFromFrameList(frame);
  frame->close();
}

}  // namespace
