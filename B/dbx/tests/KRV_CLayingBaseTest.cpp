/*
 * Exercises the tree of laying views through TestLaying, a small concrete class that files the
 * base's data and counts itself as a bar when it has no children. The tests write records to
 * memory filers and read them back, including damaged and newer ones, follow parent and child
 * links, and check what is handed to a companion and what is kept per drawing. The fixture
 * registers the classes and adds points to the drawing, which serve as valid ids that are no
 * laying views. The companion is a global pointer, so it is cleared after each test.
 */
#include "KRV_CLayingBase.h"

#include "KRV_CViewObjectTestSupport.h"

#include "krvb_companion.h"

#include "dbextents.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <stdexcept>
#include <vector>

// A laying view for tests: files the view-object block and the tree, and
// adds itself to the walks when it has no children (as a bar does).
class TestLaying : public KRV_CLayingBase {
public:
  ACRX_DECLARE_MEMBERS(TestLaying);
  TestLaying() = default;

  // Stays -1 until a read gets to the version number. It is filled even when that version is then
  // refused.
  long versionRead = -1;
  char reserveByte() const { return m_ReserveByte; }
  void setReserveByte(char value) { m_ReserveByte = value; }
  using KRV_CLayingBase::dwgInFieldsRc;
  using KRV_CLayingBase::dwgOutFieldsRc;
  using KRV_CLayingBase::dxfInFieldsRc;
  using KRV_CLayingBase::dxfOutFieldsRc;

  // A childless view reports itself and ignores ext, so the bars in the list show how far the
  // base's walk over the children got.
  void barsInExtents(std::vector<KRV_CViewObject*>& bars, const AcDbExtents& ext) const override
  {
    if (m_ChildIdList.isEmpty())
      bars.push_back(const_cast<TestLaying*>(this));
    else
      KRV_CLayingBase::barsInExtents(bars, ext);
  }
  // Works the same way for the other walk, but into a set, where a view reached twice is kept
  // once.
  void getAllBV1SB(std::set<const KRV_CViewObject*>& views) const override
  {
    if (m_ChildIdList.isEmpty())
      views.insert(this);
    else
      KRV_CLayingBase::getAllBV1SB(views);
  }

  void commonDraw(AcGiCommonDraw*) override {}
  KRV_CBarMark* getBarMarkNc() override { return nullptr; }
  const KRV_CBarMark* getBarMark() const override { return nullptr; }
  double getDiameter() const override { return 0.0; }
  int getSoCId() const override { return -1; }
  const CString& getLabel() const override { return m_label; }
  CString getAddLabelText() const override { return CString(); }
  const AcDbObjectId& getRcStyleId() const override { return styleId; }
  const KRV_CRcStyle* getRcStyle() const override { return nullptr; }
  KRV_CRcStyle* getRcStyleNc() override { return nullptr; }
  AcGePoint3d getPt4TextBlock() override { return m_ptInsert; }
  void setSoCId(int, int) override {}
  void setRcStyle(const CString&) override {}
  void setRcStyleId(const AcDbObjectId& id) override { styleId = id; }
  const KRV_CRcSLView* getRcSLView() const override { return nullptr; }
  KRV_CRcSLView* getRcSLViewNc() override { return nullptr; }
  // Without a laying-line view a laying has no type unless given one.
  KRV_CRcEnums::LayingType getLayingType() const override { return layingType; }
  // Tests set this directly; check() needs a defined type to go beyond the first child.
  KRV_CRcEnums::LayingType layingType = KRV_CRcEnums::kUndefined;
  const KRV_CSpiralData* getSpiralData() const override { return nullptr; }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return dwgOutFieldsRc(filer); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override { return dwgInFieldsRc(filer, versionRead); }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    // The name is written as a marker and compared when reading, so both calls must pass the same
    // one; another name is refused with eBadDxfSequence.
    return dxfOutFieldsRc(filer, L"TestLaying");
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    return dxfInFieldsRc(filer, L"TestLaying", versionRead);
  }

  // Goes into a wblock clone record as a hard pointer, but not into a file record.
  AcDbObjectId styleId;

private:
  CString m_label;
};

ACRX_DXF_DEFINE_MEMBERS(TestLaying, KRV_CLayingBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_TESTLAYING,
                        KrvReinfTests)

namespace {

std::vector<AcDbObjectId> ids(const AcArray<AcDbObjectId>& list) { return {list.begin(), list.end()}; }

// A companion that counts erases and, with fail set, throws from subErase and subExplode, so the
// tests can see how the view deals with an exception.
class LayingCompanion : public KRV_CViewObject2ARX {
public:
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }

  bool fail = false;
  int erases = 0;
  Acad::ErrorStatus subErase(KRV_CLayingBase*, Adesk::Boolean) override
  {
    ++erases;
    if (fail) throw std::runtime_error("erase");
    return Acad::eOk;
  }
  Acad::ErrorStatus subExplode(const KRV_CLayingBase*, AcDbVoidPtrArray&) override
  {
    if (fail) throw std::runtime_error("explode");
    return Acad::eOk;
  }
  Adesk::Boolean krviExplodeEnabled(const KRV_CLayingBase*) override { return Adesk::kTrue; }
  Adesk::Boolean infoEditMultiEnabled(const KRV_CLayingBase*, const AcDbObjectIdArray& list) override
  {
    // True for exactly two ids, so a 1 from the view shows that its list arrived here.
    return list.length() == 2;
  }
};

class LayingBaseTest : public ViewDbTest {
protected:
  void SetUp() override
  {
    ViewDbTest::SetUp();
    // The base class is registered before the class derived from it, and the hierarchy is built
    // after both. The drawing from ViewDbTest::SetUp must exist before points can be added.
    KRV_CLayingBase::rxInit();
    TestLaying::rxInit();
    acrxBuildClassHierarchy();
    a = addPoint();
    b = addPoint();
    parent = addPoint();
  }
  void TearDown() override
  {
    // The companion is a local variable of the test and is gone by now. The pointer is cleared
    // before the drawing is taken down, so nothing can call through it.
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    ViewDbTest::TearDown();
  }

  // A laying view in model space with those children.
  AcDbObjectId addLaying(std::initializer_list<AcDbObjectId> children, AcDbObjectId parentId = AcDbObjectId::kNull)
  {
    auto* view = new TestLaying();
    // Both links are set on this view alone. Neither the parent nor the children are changed to
    // match, so a test can build one-sided trees.
    view->getChildIdListNc() = idList(children);
    view->setParentIdDBX(parentId);
    return append(view);
  }
  // Fills the list of a view that had to exist before its children could name it as parent.
  void setChildren(AcDbObjectId id, std::initializer_list<AcDbObjectId> children)
  {
    TestLaying* view = openView<TestLaying>(id);
    view->getChildIdListNc() = idList(children);
    view->close();
  }

  static void fill(TestLaying& view, AcDbObjectId parentId, std::initializer_list<AcDbObjectId> children)
  {
    view.setParentIdDBX(parentId);
    view.getChildIdListNc() = idList(children);
    // The 7 differs from the 3 that the reading views start with, so it shows whether the stored
    // byte was taken over.
    view.setReserveByte(7);
  }

  AcDbObjectId a, b, parent;
};

}  // namespace

TEST_F(LayingBaseTest, DwgTreeFollowsTheBlockAndRoundTrips)
{
  TestLaying view;
  // The null between two ids shows that an empty slot keeps its place instead of closing up.
  fill(view, parent, {a, AcDbObjectId::kNull, b});
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kWblockCloneFiler}) {
    SCOPED_TRACE(type);
    view.styleId = a;
    plat::MemoryDwgFiler f(type);
    ASSERT_EQ(view.dwgOutFields(&f), Acad::eOk);

    // The layout after the view-object block.
    plat::MemoryDwgFiler block(type);
    // Writing the view-object block on its own gives its length; seeking that far in the full
    // record lands on the parent id.
    view.dwgOutFieldsVO(&block);
    f.seek(block.tell(), AcDb::kSeekFromStart);
    AcDbSoftPointerId soft;
    AcDbHardPointerId hard;
    Adesk::Int32 value = 0;
    f.readSoftPointerId(&soft);
    EXPECT_EQ(AcDbObjectId(soft), parent);
    // The clone record has one field more here. A reader that expected it in a file record would
    // take every later field from the wrong place.
    if (type == AcDb::kWblockCloneFiler) {
      f.readHardPointerId(&hard);
      EXPECT_EQ(AcDbObjectId(hard), a);
    }
    // First comes the length of the list, then the number of ids that follow. Both are 3, as the
    // null takes a slot and is stored.
    f.readInt32(&value);
    EXPECT_EQ(value, 3);
    f.readInt32(&value);
    EXPECT_EQ(value, 3);
    for (AcDbObjectId expected : {a, AcDbObjectId::kNull, b}) {
      f.readSoftPointerId(&soft);
      EXPECT_EQ(AcDbObjectId(soft), expected);
    }
    ads_binary chunk{0, nullptr};
    f.readBChunk(&chunk);
    EXPECT_EQ(chunk.clen, 1);
    EXPECT_EQ(chunk.buf[0], 7);
    // The filer allocates the chunk's buffer and the caller has to free it.
    acdbFree(chunk.buf);
    f.readInt32(&value);
    // The record ends with this number, and the records written by hand further down end with it
    // too.
    EXPECT_EQ(value, 48664173);

    f.rewind();
    TestLaying back;
    back.setReserveByte(3);
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(back.versionRead, 1200);
    EXPECT_EQ(back.getParentId(), parent);
    EXPECT_EQ(ids(back.getChildIdList()), (std::vector<AcDbObjectId>{a, AcDbObjectId::kNull, b}));
    EXPECT_EQ(back.reserveByte(), 3);  // a one-byte chunk is not taken
    EXPECT_EQ(back.getPtInsert(), view.getPtInsert());
    EXPECT_EQ(back.getNoChildRedraw(), 1);
    EXPECT_EQ(back.getTransChildFlag(), 0);
  }
}

TEST_F(LayingBaseTest, DxfTreeRoundTripsAndTakesLargeCounts)
{
  TestLaying view;
  fill(view, parent, {a, AcDbObjectId::kNull, b});
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view.dxfOutFields(&f), Acad::eOk);
  f.rewindFiler();
  TestLaying back;
  back.setReserveByte(3);
  ASSERT_EQ(back.dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(back.versionRead, 1200);
  EXPECT_EQ(back.getParentId(), parent);
  EXPECT_EQ(ids(back.getChildIdList()), (std::vector<AcDbObjectId>{a, AcDbObjectId::kNull, b}));
  EXPECT_EQ(back.reserveByte(), 3);  // a one-byte chunk is not taken

  // A list longer than 16-bit counts can hold, of which two ids are stored.
  TestLaying large;
  // This record is written by hand in the order the view itself uses: block, parent, list length,
  // number of stored ids, the ids, the chunk and the closing number.
  plat::MemoryDxfFiler g(AcDb::kFileFiler);
  large.dxfOutFieldsVO(&g, L"TestLaying");
  g.writeObjectId(AcDb::kDxfSoftPointerId, parent);
  // 40000 is above 32767, the largest signed 16-bit value. With 2 ids stored, slots 0 and 1 are
  // filled and the slots up to 39999 are null.
  g.writeInt32(AcDb::kDxfInt32, 40000);
  g.writeInt32(AcDb::kDxfInt32, 2);
  g.writeObjectId(AcDb::kDxfSoftPointerId, a);
  g.writeObjectId(AcDb::kDxfSoftPointerId, b);
  char reserved = 0;
  KRV_CBinaryChunk<char>(&reserved).dxfOutFields(&g);
  g.writeInt32(AcDb::kDxfInt32, 48664173);
  g.rewindFiler();
  ASSERT_EQ(back.dxfInFields(&g), Acad::eOk);
  ASSERT_EQ(back.getChildIdList().length(), 40000);
  EXPECT_EQ(back.getChildIdList()[1], b);
  EXPECT_TRUE(back.getChildIdList()[39999].isNull());
}

TEST_F(LayingBaseTest, MoreIdsThanSlotsAreDroppedAndDamagedCountsRefused)
{
  TestLaying view;
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  view.dwgOutFieldsVO(&f);
  f.writeSoftPointerId(parent);
  // One slot but two ids. The second id must still be read from the filer, or the chunk and the
  // closing number would be looked for in the wrong place; after that it is dropped.
  f.writeInt32(1);
  f.writeInt32(2);
  f.writeSoftPointerId(a);
  f.writeSoftPointerId(b);
  char reserved = 0;
  KRV_CBinaryChunk<char>(&reserved).dwgOutFields(&f);
  f.writeInt32(48664173);
  f.rewind();
  TestLaying back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(ids(back.getChildIdList()), std::vector<AcDbObjectId>{a});

  plat::MemoryDwgFiler bad(AcDb::kFileFiler);
  view.dwgOutFieldsVO(&bad);
  bad.writeSoftPointerId(parent);
  // A list cannot have -5 slots, so the read fails. The id that back holds from the read before is
  // gone afterwards, not left as if it belonged to this record.
  bad.writeInt32(-5);
  bad.writeInt32(0);
  bad.rewind();
  EXPECT_EQ(back.dwgInFields(&bad), Acad::eDwgObjectImproperlyRead);
  EXPECT_TRUE(back.getChildIdList().isEmpty());
}

TEST_F(LayingBaseTest, NewerRecordsAndForeignMarkersAreRefusedBeforeTheTree)
{
  TestLaying view;
  fill(view, parent, {a});
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  // Only the polyline's own part is written, then a version one above the 1200 that the views
  // write. Nothing follows, because the reader has to stop at the version.
  view.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(1201);
  f.rewind();
  TestLaying back;
  // The view gets a tree of its own first. That it still has it after both refusals shows that
  // they come before any link is touched.
  fill(back, b, {b});
  EXPECT_EQ(back.dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_EQ(back.versionRead, 1201);
  EXPECT_EQ(back.getParentId(), b);

  plat::MemoryDxfFiler g(AcDb::kFileFiler);
  view.dxfOutFieldsRc(&g, L"OtherView");
  g.rewindFiler();
  EXPECT_EQ(back.dxfInFields(&g), Acad::eBadDxfSequence);
  EXPECT_EQ(ids(back.getChildIdList()), std::vector<AcDbObjectId>{b});
}

TEST_F(LayingBaseTest, LinksOfTheTree)
{
  const AcDbObjectId top = addLaying({});
  const AcDbObjectId child = addLaying({}, top);
  const AcDbObjectId stray = addLaying({}, parent);
  // The list is filled last because child needs the id of top to name its parent. Null and foreign
  // slots count as positions, so child in the third slot has index 2.
  setChildren(top, {AcDbObjectId::kNull, a, child});

  TestLaying* view = openView<TestLaying>(child, AcDb::kForRead);
  EXPECT_EQ(view->getChildIndex(), 2);
  const KRV_CLayingBase* up = view->getParent();
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->objectId(), top);
  view->close();

  view = openView<TestLaying>(top, AcDb::kForRead);
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_EQ(view->getChildIndex(), -1);
  EXPECT_EQ(view->getChildNr(0), nullptr);  // null slot
  EXPECT_EQ(view->getChildNr(1), nullptr);  // no laying view
  EXPECT_EQ(view->getChildNr(3), nullptr);  // beyond the list
  ASSERT_NE(view->getChildNr(2), nullptr);
  EXPECT_EQ(view->getChildNr(2)->objectId(), child);
  view->close();

  // A parent that is no laying view.
  view = openView<TestLaying>(stray, AcDb::kForRead);
  EXPECT_EQ(view->getParent(), nullptr);
  EXPECT_EQ(view->getChildIndex(), -1);
  view->close();
}

TEST_F(LayingBaseTest, RedrawMarksEveryLayingParent)
{
  // The chain upwards is leaf, mid, top and then a point. The child lists stay empty, since
  // redrawParent needs the parent links alone, and the point ends the climb because it is no
  // laying view.
  const AcDbObjectId top = addLaying({}, parent);
  const AcDbObjectId mid = addLaying({}, top);
  const AcDbObjectId leaf = addLaying({}, mid);
  for (AcDbObjectId id : {top, mid}) {
    TestLaying* v = openView<TestLaying>(id);
    v->setNoChildRedraw(0);
    // Closed again before redrawParent, which has to open these views itself to set their flags
    // back to 1.
    v->close();
  }
  TestLaying* view = openView<TestLaying>(leaf);
  view->redrawParent();
  view->close();
  for (AcDbObjectId id : {top, mid}) {
    TestLaying* v = openView<TestLaying>(id, AcDb::kForRead);
    EXPECT_EQ(v->getNoChildRedraw(), 1);
    v->close();
  }

  // Outside a database nothing is opened.
  TestLaying loose;
  loose.setParentIdDBX(top);
  loose.redrawParent();
}

TEST_F(LayingBaseTest, WalksStopOrSkipAtNullSlots)
{
  const AcDbObjectId bar1 = addLaying({});
  const AcDbObjectId bar2 = addLaying({});
  // The two walks treat this list differently. barsInExtents stops at the null slot, so bar2
  // behind it is not found; getAllBV1SB passes over the null and the point and finds both bars.
  const AcDbObjectId set = addLaying({bar1, AcDbObjectId::kNull, bar2, a});
  const AcDbObjectId top = addLaying({set});

  TestLaying* view = openView<TestLaying>(top, AcDb::kForRead);
  std::vector<KRV_CViewObject*> inExtents;
  view->barsInExtents(inExtents, AcDbExtents());
  std::set<const KRV_CViewObject*> all;
  view->getAllBV1SB(all);
  std::vector<AcDbObjectId> found;
  for (const KRV_CViewObject* v : inExtents) found.push_back(v->objectId());
  EXPECT_EQ(found, std::vector<AcDbObjectId>{bar1});
  std::set<AcDbObjectId> allIds;
  for (const KRV_CViewObject* v : all) allIds.insert(v->objectId());
  EXPECT_EQ(allIds, (std::set<AcDbObjectId>{bar1, bar2}));
  view->close();
}

TEST_F(LayingBaseTest, HostOverridesWithAndWithoutTheCompanion)
{
  const AcDbObjectId id = addLaying({});
  TestLaying* view = openView<TestLaying>(id);
  AcDbVoidPtrArray parts;
  // Without a companion each call has a fixed refusal. erase() gives the same answer as subErase,
  // and the view stays in the drawing.
  EXPECT_EQ(view->subErase(true), Acad::eCannotBeErasedByCaller);
  EXPECT_EQ(view->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(view->isErased());
  EXPECT_EQ(view->subExplode(parts), Acad::eCannotExplodeEntity);
  EXPECT_EQ(view->krviExplodeEnabled(), 0);
  EXPECT_EQ(view->infoEditMultiEnabled(idList({a, b})), 0);

  LayingCompanion companion;
  krv::reinf::CompanionExtensions::viewObject = &companion;
  EXPECT_EQ(view->subErase(true), Acad::eOk);
  EXPECT_EQ(companion.erases, 1);
  EXPECT_EQ(view->subExplode(parts), Acad::eOk);
  EXPECT_EQ(view->krviExplodeEnabled(), 1);
  EXPECT_EQ(view->infoEditMultiEnabled(idList({a, b})), 1);
  // An exception from the companion comes back as an error code and does not leave the view. For
  // subExplode it is the same code as without a companion, so a caller cannot tell the two apart.
  companion.fail = true;
  EXPECT_EQ(view->subErase(true), Acad::eNotApplicable);
  EXPECT_EQ(view->subExplode(parts), Acad::eCannotExplodeEntity);
  view->close();
}

TEST_F(LayingBaseTest, PerDrawingListsOfTheCompanion)
{
  TestLaying one;
  TestLaying two;
  KRV_CLayingBase::addToEraseList(&one);
  EXPECT_EQ(KRV_CLayingBase::containEraseList(&one), 1);
  EXPECT_EQ(KRV_CLayingBase::containEraseList(&two), 0);
  // The list holds bare pointers to local views, so it is emptied before they go out of scope.
  KRV_CLayingBase::clearEraseList();
  EXPECT_TRUE(KRV_CLayingBase::getEraseList().empty());

  KRV_CDblStr pair(12.0, CString(L"B500"));
  KRV_CLayingBase::addMissingDBR(pair);
  // Adding an equal pair again leaves one entry.
  KRV_CLayingBase::addMissingDBR(pair);
  EXPECT_EQ(KRV_CLayingBase::getMissingDBR().size(), 1u);

  // Another drawing has lists of its own.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // The static calls name no drawing; they work on the lists of the current working database.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_TRUE(KRV_CLayingBase::getMissingDBR().empty());
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
  // The pair is still there, so dropping the other drawing did not touch the lists of this one.
  EXPECT_EQ(KRV_CLayingBase::getMissingDBR().size(), 1u);
}

TEST_F(LayingBaseTest, CheckAssertsTheTree)
{
  const AcDbObjectId child = addLaying({});
  // The slots are child, null, point, child. Slot 3 is found at slot 0, the point is no view, and
  // the last child repeats the first: one failure of each assertion, with none from the null slot.
  const AcDbObjectId bad = addLaying({child, AcDbObjectId::kNull, a, child});
  TestLaying* view = openView<TestLaying>(bad, AcDb::kForRead);
  view->layingType = KRV_CRcEnums::kLT_BV1;
  view->check();
  EXPECT_EQ(raisedCount(L"foundAt == i"), 1);
  EXPECT_EQ(raisedCount(L"pRcChild || pRcBMView"), 1);
  EXPECT_EQ(raisedCount(L"!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()"), 1);

  // A view without a laying type ends the walk at its first child.
  raised().clear();
  view->layingType = KRV_CRcEnums::kUndefined;
  view->check();
  view->close();
  EXPECT_EQ(raisedCount(L"foundAt == i"), 0);
  EXPECT_EQ(raisedCount(L"pRcChild || pRcBMView"), 0);
  EXPECT_EQ(raisedCount(L"!pRc1stChild || !pRcChild || pRcChild->objectId() != pRc1stChild->objectId()"), 0);

  raised().clear();
  const AcDbObjectId good = addLaying({child, AcDbObjectId::kNull});
  view = openView<TestLaying>(good, AcDb::kForRead);
  // The flag has to be TRUE or FALSE, so 2 fails its assertion while the sound child list raises
  // nothing.
  view->setNoChildRedraw(2);
  view->check();
  view->close();
  EXPECT_EQ(raisedCount(L"m_NoChildRedraw ==TRUE || m_NoChildRedraw ==FALSE"), 1);
  EXPECT_EQ(raisedCount(L"pRcChild || pRcBMView"), 0);
}

TEST_F(LayingBaseTest, BarObjectsWalkAndCheckTheirLayingChildren)
{
  const AcDbObjectId leaf = addLaying({});
  const AcDbObjectId laying = addLaying({leaf});
  TestLaying* broken = openView<TestLaying>(laying);
  // The bad flag is a marker: its assertion can be raised below only if the owner's check reaches
  // this child's own check.
  broken->setNoChildRedraw(2);
  broken->close();

  auto* owner = new RcTestObject();
  // The leaf is listed both under laying and directly behind the null slot. A walk that went past
  // the null would collect it twice.
  owner->getChildIdsNc() = idList({laying, a, AcDbObjectId::kNull, leaf});
  const AcDbObjectId ownerId = append(owner);
  owner = openForWrite(ownerId);

  std::vector<KRV_CViewObject*> bars;
  owner->barsInExtents(bars, AcDbExtents());
  ASSERT_EQ(bars.size(), 1u);  // the walk ends at the null slot
  EXPECT_EQ(bars[0]->objectId(), leaf);

  // Only laying-line children hand on the collection of views.
  std::set<const KRV_CViewObject*> views;
  owner->getAllBV1SB(views);
  EXPECT_TRUE(views.empty());

  owner->check();
  owner->close();
  EXPECT_EQ(raisedCount(L"m_NoChildRedraw ==TRUE || m_NoChildRedraw ==FALSE"), 1);
  EXPECT_EQ(raisedCount(L"pRcChild || pLayingChild"), 1);  // the point only
}
