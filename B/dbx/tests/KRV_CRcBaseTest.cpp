/*
 * Exercises the bar-object base KRV_CRcBase through RcTestObject and TestBarMark: the owning
 * block, the child and view lists, erasing and unerasing, drawing, listing and the self-check.
 * Tests that need a drawing put objects into a fresh one, close them, reopen them by id for the
 * call under test and close them again. Several results depend on state shared by the whole
 * process: the working database, the region extension, the debug switch, the undo flag and the
 * registered barmark class. A test that changes one restores it itself or leaves that to TearDown.
 * Assertions raised by the self-check are collected by a handler, and the tests count them by
 * their expression text.
 */
#include "KRV_CRcBaseTestSupport.h"

#include "krvb_globals.h"
#include "krvb_isbarmark.h"

#include "KRV_CProtExt.h"
#include "KRV_CRegion.h"
#include "KRV_VUVTransactionManager.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"

#include <stdexcept>

// The parent class is AcDbEntity, not KRV_CRcBase, because the C++ base has no runtime class to
// derive from. The macro defines what ACRX_DECLARE_MEMBERS declares in the support header, so it
// may be expanded in one source file only.
ACRX_DXF_DEFINE_MEMBERS(RcTestObject, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_RCTESTOBJECT,
                        KrvReinfTests)


namespace {

// The region bridge of a companion application: it tells the command in
// progress.
class CommandBridge : public KRV_CRegion2ARX {
public:
  CString command;
  // Makes currentCommandName throw, to play a companion that cannot answer.
  bool fail = false;
  // The overrides that return a status do nothing and report success, so a test steers the bridge
  // through the command name alone.
  Acad::ErrorStatus subErase(const AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus explode(const AcDbEntity*, AcDbVoidPtrArray&) override { return Acad::eOk; }
  Acad::ErrorStatus transformBy(AcDbEntity*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus getGripPoints(const AcDbEntity*, AcDbGripDataPtrArray&, const double, const int,
                                  const AcGeVector3d&, const int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(AcDbEntity*, const AcDbIntArray&, const AcGeVector3d&, const int,
                                     const AcDbVoidPtrArray&) override
  {
    return Acad::eOk;
  }
  void lockDocument(const AcDbDatabase*) override {}
  void lockCurrentDocument() override {}
  void unlockDocument() override {}
  CString currentCommandName() override
  {
    if (fail) throw std::runtime_error("no command");
    return command;
  }
};

// Adds to the drawing fixture the reset of the globals these tests change.
class RcBaseTest : public RcBaseDbTest {
protected:
  void TearDown() override
  {
    // A bridge is a local of the test body and is already destroyed here, so the pointer to it
    // must go before the base class destroys the drawing.
    KRV_CRegion::setProtExt(nullptr);
    // A test that ends with the switch off would otherwise silence check() in the tests after it.
    DebugCheckActive = 1;
    RcBaseDbTest::TearDown();
  }

  // A bar object in model space with these lists.
  template <class T = RcTestObject>
  AcDbObjectId addBarObject(std::initializer_list<AcDbObjectId> children = {},
                            std::initializer_list<AcDbObjectId> views = {})
  {
    // The lists are filled before the object enters the drawing. append then closes it, so callers
    // go on with the id and must open it again.
    auto* object = new T();
    object->getChildIdsNc() = idList(children);
    object->getViewIdsNc() = idList(views);
    return append(object);
  }
};

}  // namespace

TEST_F(RcBaseTest, KindOfBlockFollowsTheOwningBlock)
{
  RcTestObject loose;
  EXPECT_EQ(loose.kindOfBlock(), KRV_CNBEnums::kNoBlock);
  EXPECT_EQ(loose.calcKindOfBlock(), KRV_CNBEnums::kNoBlock);
  RcTestObject given(nullptr, KRV_CNBEnums::kStdBlock);
  EXPECT_EQ(given.calcKindOfBlock(), KRV_CNBEnums::kStdBlock);  // no owner: unchanged

  const struct {
    AcDbObjectId block;
    KRV_CNBEnums::KindOfBlock kind;
  } cases[] = {
      {db->modelSpaceId(), KRV_CNBEnums::kNoBlock},
      {db->paperSpaceId(), KRV_CNBEnums::kNoBlock},
      {addBlock(L"Bewehrung"), KRV_CNBEnums::kStdBlock},
      {addBlock(L"*Paper_Space0"), KRV_CNBEnums::kStdBlock},
  };
  for (const auto& c : cases) {
    // Starting from kStdBlock makes the model and paper space rows show that the stored kind is
    // really replaced, not just left at its default.
    const AcDbObjectId id = append(new RcTestObject(nullptr, KRV_CNBEnums::kStdBlock), c.block);
    RcTestObject* object = openForWrite(id);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->calcKindOfBlock(), c.kind);
    // calcKindOfBlock also stores its result, so the plain getter must now agree with it.
    EXPECT_EQ(object->kindOfBlock(), c.kind);
    object->close();
  }
}

TEST_F(RcBaseTest, IsToDeleteWantsViewsAndChildrenOrErasure)
{
  const AcDbObjectId p = addPoint();
  const struct {
    bool views, children, erased;
    int expected;
  } cases[] = {
      {false, true, false, 1}, {true, true, false, 0}, {true, false, false, 1}, {true, false, true, 0},
  };
  for (const auto& c : cases) {
    const AcDbObjectId id = addBarObject(c.children ? std::initializer_list<AcDbObjectId>{p}
                                                    : std::initializer_list<AcDbObjectId>{},
                                         c.views ? std::initializer_list<AcDbObjectId>{p}
                                                 : std::initializer_list<AcDbObjectId>{});
    RcTestObject* object = openForWrite(id);
    if (c.erased) {
      ASSERT_EQ(object->erase(), Acad::eOk);
    }
    EXPECT_EQ(object->isToDelete(), c.expected) << c.views << c.children << c.erased;
    object->close();
  }
}

TEST_F(RcBaseTest, PerDrawingListsBelongToTheWorkingDrawing)
{
  KRV_CDblStr a(12.0, L"B500B");
  KRV_CDblStr b(12.0, L"B500A");
  KRV_CDblStr c(10.0, L"B500B");
  KRV_CRcBase::addMissingDBR(a);
  KRV_CRcBase::addMissingDBR(a);
  KRV_CRcBase::addMissingDBR(b);
  KRV_CRcBase::addMissingDBR(c);
  // The second a is dropped as a duplicate, and the rest is ordered by number, then by text: 10.0
  // comes before 12.0, and B500A before B500B.
  const std::vector<KRV_CDblStr> expected{c, b, a};
  EXPECT_EQ(std::vector<KRV_CDblStr>(KRV_CRcBase::getMissingDBR().begin(), KRV_CRcBase::getMissingDBR().end()),
            expected);

  RcTestObject one, two;
  KRV_CRcBase::addToEraseList(&one);
  EXPECT_EQ(KRV_CRcBase::containEraseList(&one), 1);
  EXPECT_EQ(KRV_CRcBase::containEraseList(&two), 0);

  // The lists are looked up by working database, so switching to another drawing shows empty ones
  // without touching those of the first.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_TRUE(KRV_CRcBase::getMissingDBR().empty());
  EXPECT_EQ(KRV_CRcBase::containEraseList(&one), 0);
  // The first drawing is made current again before the other is destroyed, so the working database
  // never points to a deleted one.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);

  EXPECT_EQ(KRV_CRcBase::getMissingDBR().size(), 3u);
  // The list holds the address of the local object one, so it is emptied before that object goes
  // out of scope.
  KRV_CRcBase::clearEraseList();
  EXPECT_TRUE(KRV_CRcBase::getEraseList()->empty());
}

TEST_F(RcBaseTest, EraseViewsStopsAtANullIdAndLeavesOtherClassesAlone)
{
  const AcDbObjectId p1 = addPoint(), p2 = addPoint();
  RcTestObject* object = openForWrite(addBarObject());
  // The null id comes first, so the loop stops at once and the list stays as it was. The return
  // value is still 2, the length of the list on entry and not the number of ids removed.
  object->getViewIdsNc() = idList({AcDbObjectId::kNull, p1});
  EXPECT_EQ(object->eraseViews(), 2);
  EXPECT_EQ(object->getViewIds(), idList({AcDbObjectId::kNull, p1}));

  // p1 and p2 are taken off, then the null id stops the loop. Null and the second p2 remain, and
  // the result is the original length, 4.
  object->getViewIdsNc() = idList({p1, p2, AcDbObjectId::kNull, p2});
  EXPECT_EQ(object->eraseViews(), 4);
  EXPECT_EQ(object->getViewIds(), idList({AcDbObjectId::kNull, p2}));
  object->close();
  EXPECT_FALSE(isErased(p1));
  EXPECT_FALSE(isErased(p2));
}

TEST_F(RcBaseTest, EraseChildrenErasesBarObjectsAndEmptiesTheList)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId bar1 = addBarObject(), bar2 = addBarObject();
  RcTestObject* gone = openForWrite(bar2);
  gone->erase();
  gone->close();
  // Unlike in eraseViews, a null id does not end the loop: bar2 lies behind it and the list still
  // ends up empty. The point is dropped from the list but not erased, and the child erased
  // beforehand does no harm.
  RcTestObject* object = openForWrite(addBarObject({bar1, AcDbObjectId::kNull, point, bar2}));
  EXPECT_EQ(object->eraseChildren(), 4);
  EXPECT_EQ(object->getNrOfChildren(), 0);
  object->close();
  EXPECT_TRUE(isErased(bar1));
  EXPECT_TRUE(isErased(bar2));
  EXPECT_FALSE(isErased(point));
}

TEST_F(RcBaseTest, UnerasingIsRefusedDuringOopsOnly)
{
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  const AcDbObjectId id = addBarObject();

  bridge.command = L"OOPS";
  RcTestObject* object = openForWrite(id);
  EXPECT_EQ(object->erase(), Acad::eOk);  // erasing is not refused
  // An argument of kFalse asks for unerasing. The refusal must leave the object erased.
  EXPECT_EQ(object->erase(Adesk::kFalse), Acad::eNotApplicable);
  EXPECT_TRUE(object->isErased());
  // The command name is compared with regard to case, so the lower-case spelling does not block
  // unerasing.
  bridge.command = L"oops";
  EXPECT_EQ(object->erase(Adesk::kFalse), Acad::eOk);
  EXPECT_FALSE(object->isErased());
  object->close();
}

TEST_F(RcBaseTest, AnExceptionWhileUnerasingIsReportedOnceAndRefused)
{
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  RcTestObject* object = openForWrite(addBarObject());
  ASSERT_EQ(object->erase(), Acad::eOk);
  bridge.fail = true;
  // Clears earlier output, so the search below sees only what the two unerase attempts write.
  plat::messageSink().clear();
  EXPECT_EQ(object->erase(Adesk::kFalse), Acad::eNotApplicable);
  EXPECT_EQ(object->erase(Adesk::kFalse), Acad::eNotApplicable);
  EXPECT_TRUE(object->isErased());
  object->close();
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring critical = L"Kritischer Fehler in Tekoral";
  const std::size_t first = text.find(critical);
  EXPECT_NE(first, std::wstring::npos);
  // Two attempts failed, yet the message may appear once only. If the first search found nothing,
  // first + 1 wraps round to 0 and this check passes, leaving the failure to the check above.
  EXPECT_EQ(text.find(critical, first + 1), std::wstring::npos);
}

TEST_F(RcBaseTest, ErasingABarmarkTakesItsViewsOffTheList)
{
  // Without the registered class the TestBarMark would be treated like any other bar object and
  // keep its views.
  const BarMarkClassScope barMarkClass;
  const AcDbObjectId p1 = addPoint(), p2 = addPoint();
  const AcDbObjectId legacy = addBarObject({}, {p1, p2});
  const AcDbObjectId barMark = addBarObject<TestBarMark>({}, {p1, p2});
  // Both objects list the same two points. Only the barmark's list is emptied, and the points
  // themselves survive because they are not views.
  for (AcDbObjectId id : {legacy, barMark}) {
    RcTestObject* object = openForWrite(id);
    EXPECT_EQ(object->erase(), Acad::eOk);
    EXPECT_EQ(object->getNrOfViews(), id == barMark ? 0 : 2);
    object->close();
  }
  EXPECT_FALSE(isErased(p1));
}

TEST_F(RcBaseTest, BarmarkIsKnownByTheRegisteredClass)
{
  TestBarMark probe;
  RcTestObject legacy;
  // Asked while no barmark class is registered: the test must cope with the missing class as well
  // as with a null pointer.
  EXPECT_FALSE(krvIsBarMark(&legacy));
  EXPECT_FALSE(krvIsBarMark(nullptr));
  {
    const BarMarkClassScope barMarkClass;
    EXPECT_TRUE(krvIsBarMark(&probe));
    EXPECT_FALSE(krvIsBarMark(&legacy));
  }
  // The scope has ended and taken the class out of the dictionary again; other runtime classes are
  // unaffected.
  EXPECT_EQ(acrxClassDictionary->at(L"KRV_CBarMark"), nullptr);
  EXPECT_EQ(legacy.isA(), RcTestObject::desc());

  // The base has no runtime class of its own.
  struct Unregistered : KRV_CRcBase {
    // The filing functions are stubs, since the object is only asked for its runtime class.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler*) override { return Acad::eOk; }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler*) const override { return Acad::eOk; }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler*) override { return Acad::eOk; }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler*) const override { return Acad::eOk; }
  } plain;
  EXPECT_EQ(plain.isA(), AcDbEntity::desc());
  EXPECT_EQ(acrxClassDictionary->at(L"KRV_CRcBase"), nullptr);
}

TEST_F(RcBaseTest, AnOldBarObjectErasesItselfWhenDrawn)
{
  const AcDbObjectId id = addBarObject();
  AcDbObject* object = nullptr;
  // Opened for read only: drawing must manage the erasure without the caller having opened the
  // object for write.
  ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
  plat::gi::Recorder recorder;
  EXPECT_EQ(static_cast<AcDbEntity*>(object)->worldDraw(&recorder.worldDraw()), Adesk::kTrue);
  // isErased opens the id anew and answers false if that fails, so the object is closed first.
  object->close();
  EXPECT_TRUE(isErased(id));
  EXPECT_TRUE(recorder.displayList().empty());

  RcTestObject loose;  // not in a drawing: nothing to erase
  EXPECT_EQ(loose.worldDraw(&recorder.worldDraw()), Adesk::kTrue);
  EXPECT_TRUE(raised().empty());
}

TEST_F(RcBaseTest, ListingShowsTheInsertionPointCaption)
{
  plat::messageSink().clear();
  RcTestObject object;
  object.list();
  // The trailing blanks belong to the caption and are matched too.
  EXPECT_NE(plat::messageSink().commandLineText().find(L"Insertion point:               "), std::wstring::npos);
}

TEST_F(RcBaseTest, CheckReportsDuplicatesForeignChildrenAndViewsOnce)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId bar1 = addBarObject(), bar2 = addBarObject();
  RcTestObject* child = openForWrite(bar2);
  child->setTransformChildrenRaw(5);  // broken, but not reached from a parent's check
  child->close();

  // Each fault is planted once: bar2 at index 3 was first found at index 1, the point is no bar
  // object, and two views are one too many for an object that is not a barmark. The null id is
  // passed over without a report.
  const AcDbObjectId parent = addBarObject({bar1, bar2, AcDbObjectId::kNull, bar2, point}, {point, point});
  RcTestObject* object = openForWrite(parent);
  object->check();
  EXPECT_EQ(raisedCount(L"foundAt == i"), 1);
  EXPECT_EQ(raisedCount(L"pRcChild || pLayingChild"), 1);
  EXPECT_EQ(raisedCount(L"m_ViewIdList.length() <= 1"), 1);
  EXPECT_EQ(raisedCount(L"m_TransformChildren==TRUE || m_TransformChildren==FALSE"), 0);
  // The repeated child is bar2, while the first bar child is bar1, so this assertion stays quiet.
  EXPECT_EQ(raisedCount(L"!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()"), 0);
  // Stops the test here if nothing was raised, because front() on an empty list is undefined.
  ASSERT_FALSE(raised().empty());
  EXPECT_NE(raised().front().file.find("rc_basedbx"), std::string::npos);
  object->close();

  // Drops the parent's reports, so that the count below belongs to the child's own check.
  raised().clear();
  child = openForWrite(bar2);
  child->check();
  EXPECT_EQ(raisedCount(L"m_TransformChildren==TRUE || m_TransformChildren==FALSE"), 1);
  child->close();
}

TEST_F(RcBaseTest, CheckOfTheFirstBarChildTwiceAndOfABarmarkWithViews)
{
  const BarMarkClassScope barMarkClass;
  const AcDbObjectId point = addPoint();
  const AcDbObjectId bar1 = addBarObject();
  // Repeating the first bar child breaks two rules at once, the general one on duplicates and the
  // one on the first child. Two views are allowed here because the object is a barmark.
  RcTestObject* object = openForWrite(addBarObject<TestBarMark>({bar1, bar1}, {point, point}));
  object->check();
  EXPECT_EQ(raisedCount(L"foundAt == i"), 1);
  EXPECT_EQ(raisedCount(L"!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()"), 1);
  EXPECT_EQ(raisedCount(L"m_ViewIdList.length() <= 1"), 0);
  object->close();
}

TEST_F(RcBaseTest, CheckIsOffWithoutTheSwitchAndDuringUndo)
{
  const AcDbObjectId point = addPoint();
  // The list is faulty on purpose, with a point listed twice, so silence can only come from the
  // switch or the undo flag.
  RcTestObject* object = openForWrite(addBarObject({point, point}));
  DebugCheckActive = 0;
  object->check();
  DebugCheckActive = 1;
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  object->check();
  // The flag is not tied to this test's objects and TearDown does not reset it, so it must be
  // cleared here.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_TRUE(raised().empty());
  // The counter-check: with both obstacles gone the same object does raise assertions.
  object->check();
  EXPECT_FALSE(raised().empty());
  object->close();
}
