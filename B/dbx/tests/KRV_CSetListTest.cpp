#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CSetList.h"
#include "KRV_CSetOfBars.h"
#include "krvb_rcutils.h"

#include "db/dblinks.h"
#include "db/dbplat.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <initializer_list>

namespace {

using LT = KRV_CRcEnums::LayingType;

class SetListTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    KRV_CSetList::rxInit();
    KRV_CSetOfBars::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    KRV_CRcSLView::clearConvertS2ToS1();
    KRV_CRcSLView::clearCalcDistTo1stBar();
    LayingViewDbTest::TearDown();
    releaseClasses<KRV_CSetOfBars, KRV_CSetList>();
  }

  template <class T>
  AcDbObjectId addLegacy(std::initializer_list<AcDbObjectId> views)
  {
    auto* object = new T();
    for (const AcDbObjectId& id : views) object->getViewIdsNc().append(id);
    return append(object);
  }

  // An old set-list record of that version with barmark, children and
  // views, diameter 16, multiplier 3, material "B500", label "7", text
  // "T", laying type and label switch 0; cut, it ends after the label.
  static void writeOld(plat::MemoryDwgFiler& f, const AcDbEntity& entity, Adesk::Int32 version,
                       const AcDbObjectId& barMark, std::initializer_list<AcDbObjectId> children,
                       std::initializer_list<AcDbObjectId> views, int layingType, bool cut = false)
  {
    entity.AcDbEntity::dwgOutFields(&f);
    f.writeInt32(version);
    f.writeSoftPointerId(barMark);
    f.writeInt32(static_cast<Adesk::Int32>(children.size()));
    f.writeInt32(static_cast<Adesk::Int32>(children.size()));
    for (const AcDbObjectId& id : children) f.writeSoftPointerId(id);
    f.writeInt32(static_cast<Adesk::Int32>(views.size()));
    for (const AcDbObjectId& id : views) f.writeSoftPointerId(id);
    f.writeString(L"old");
    char reserved = 0;
    f.writeBChunk(ads_binary{1, &reserved});
    f.writeInt32(48664173);
    f.writeDouble(16.0);
    f.writeInt32(3);
    f.writeString(L"B500");
    f.writeString(L"7");
    if (cut) return;
    f.writeString(L"T");
    f.writeInt32(layingType);
    if (version >= 105) f.writeBoolean(0);
    if (version >= 112) f.writeSoftPointerId(AcDbObjectId::kNull);
    f.writeBChunk(ads_binary{1, &reserved});
    f.writeInt32(48664173);
  }

  // taken: the reading of a drawing takes the record whole, which runs
  // the conversion it leaves until then.
  Acad::ErrorStatus read(AcDbObjectId list, Adesk::Int32 version, const AcDbObjectId& barMark,
                         std::initializer_list<AcDbObjectId> children, std::initializer_list<AcDbObjectId> views,
                         int layingType, bool cut = false, bool taken = false)
  {
    KRV_CSetList* object = openObj<KRV_CSetList>(list);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeOld(f, *object, version, barMark, children, views, layingType, cut);
    f.rewind();
    const Acad::ErrorStatus es = object->dwgInFields(&f);
    if (taken) plat::endRecordWork(db, true);
    object->close();
    return es;
  }

  bool isErased(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, true), Acad::eOk);
    const bool erased = obj && obj->isErased();
    if (obj) obj->close();
    return erased;
  }
};

}  // namespace

TEST_F(SetListTest, TheViewTakesTheValuesAndTheLabelSwitchFromVersion105)
{
  struct Case {
    Adesk::Int32 version;
    int drawTextBlock;
  };
  for (const Case& c : {Case{104, 1}, Case{111, 0}, Case{112, 0}}) {
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
    const AcDbObjectId list = addLegacy<KRV_CSetList>({});
    ASSERT_EQ(read(list, c.version, AcDbObjectId::kNull, {}, {line}, 5), Acad::eOk) << c.version;
    EXPECT_TRUE(isErased(list)) << c.version;
    const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
    EXPECT_EQ(view->getDiameterNV(), 16.0);
    EXPECT_EQ(view->getMultiplier(), 3);
    EXPECT_EQ(view->getMaterialNV(), CString(L"B500"));
    EXPECT_EQ(view->getText(), CString(L"T"));
    EXPECT_EQ(view->getLayingType(), KRV_CRcEnums::kLT_S1);
    EXPECT_EQ(view->getDrawTextBlock(), c.drawTextBlock) << c.version;
    const_cast<KRV_CRcSLView*>(view)->close();
  }
  EXPECT_TRUE(KRV_CRcSLView::getConvertS2ToS1().empty());
  EXPECT_TRUE(KRV_CRcSLView::getCalcDistTo1stBar().empty());
}

TEST_F(SetListTest, OldLayingTypesAreRenumberedAndQueued)
{
  struct Case {
    int stored;
    LT type;
    bool s2;
    bool dist;
  };
  const Case cases[] = {
      {4, KRV_CRcEnums::kLT_BV1, false, false}, {6, KRV_CRcEnums::kLT_S1, true, false},
      {8, KRV_CRcEnums::kLT_S1S, true, false},  {3, KRV_CRcEnums::kLT_Harp, false, true},
      {5, KRV_CRcEnums::kLT_S1, false, false},
  };
  for (const Case& c : cases) {
    KRV_CRcSLView::clearConvertS2ToS1();
    KRV_CRcSLView::clearCalcDistTo1stBar();
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
    const AcDbObjectId list = addLegacy<KRV_CSetList>({});
    ASSERT_EQ(read(list, 112, AcDbObjectId::kNull, {}, {line}, c.stored), Acad::eOk);
    const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
    EXPECT_EQ(view->getLayingType(), c.type) << c.stored;
    EXPECT_EQ(view->getDoubleShearStillDefined(), c.stored == 4 ? 1 : 0) << c.stored;
    EXPECT_EQ(KRV_CRcSLView::getConvertS2ToS1().count(const_cast<KRV_CRcSLView*>(view)), c.s2 ? 1u : 0u);
    EXPECT_EQ(KRV_CRcSLView::getCalcDistTo1stBar().count(const_cast<KRV_CRcSLView*>(view)), c.dist ? 1u : 0u);
    const_cast<KRV_CRcSLView*>(view)->close();
  }
}

TEST_F(SetListTest, TheViewTakesTheSetListsPlaceInTheBarmarkAndTheViewsOfItsSetsOfBars)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId setView = append(new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0)));
  const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({setView});
  const AcDbObjectId other = addPoint();
  const AcDbObjectId list = addLegacy<KRV_CSetList>({});
  const AcDbObjectId listed = addBarMark(L"7");
  const AcDbObjectId unlisted = addBarMark(L"8");
  KRV_CBarMark* barMark = openObj<KRV_CBarMark>(listed);
  barMark->getChildIdsNc().append(other);
  barMark->getChildIdsNc().append(list);
  barMark->close();

  ASSERT_EQ(read(list, 112, listed, {set, other}, {line}, 0), Acad::eOk);
  const KRV_CBarMark* bm = openObj<KRV_CBarMark>(listed, AcDb::kForRead);
  ASSERT_EQ(bm->getChildIds().length(), 2);
  EXPECT_EQ(bm->getChildIds()[1], line);
  const_cast<KRV_CBarMark*>(bm)->close();
  const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
  EXPECT_EQ(view->getParentId(), listed);
  ASSERT_EQ(view->getNrOfChildren(), 1);
  EXPECT_EQ(view->getChildIdList()[0], setView);
  const_cast<KRV_CRcSLView*>(view)->close();

  // A barmark that does not list the set list gets the view appended.
  const AcDbObjectId line2 = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId list2 = addLegacy<KRV_CSetList>({});
  ASSERT_EQ(read(list2, 112, unlisted, {set}, {line2}, 0), Acad::eOk);
  bm = openObj<KRV_CBarMark>(unlisted, AcDb::kForRead);
  ASSERT_GE(bm->getChildIds().length(), 1);
  EXPECT_EQ(bm->getChildIds().last(), line2);
  const_cast<KRV_CBarMark*>(bm)->close();
}

// A record that ends before its last items is kept as read: read again at
// every reading of the drawing, it must not hand the barmark its view once
// more each time, nor erase itself.
TEST_F(SetListTest, ARecordNotReadWholeConvertsNothing)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId list = addLegacy<KRV_CSetList>({});
  const AcDbObjectId listed = addBarMark(L"7");
  KRV_CBarMark* barMark = openObj<KRV_CBarMark>(listed);
  barMark->getChildIdsNc().append(line);
  barMark->close();

  EXPECT_NE(read(list, 112, listed, {}, {line}, 0, true), Acad::eOk);
  EXPECT_FALSE(isErased(list));
  const KRV_CBarMark* bm = openObj<KRV_CBarMark>(listed, AcDb::kForRead);
  ASSERT_EQ(bm->getChildIds().length(), 1);
  EXPECT_EQ(bm->getChildIds()[0], line);
  const_cast<KRV_CBarMark*>(bm)->close();
  const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
  EXPECT_TRUE(view->getParentId().isNull());
  const_cast<KRV_CRcSLView*>(view)->close();
}

TEST_F(SetListTest, WithoutABarmarkTheViewJoinsTheBarmarkOfItsLabelOrTheLayingLineViews)
{
  // No barmark is labelled "7": the view is registered with the laying-line
  // views under the set list's label.
  const AcDbObjectId alone = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId list = addLegacy<KRV_CSetList>({});
  ASSERT_EQ(read(list, 112, AcDbObjectId::kNull, {}, {alone}, 5), Acad::eOk);
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(alone, AcDb::kForRead);
  EXPECT_EQ(view->getLabel(), CString(L"7"));
  EXPECT_TRUE(view->getParentId().isNull());
  EXPECT_TRUE(krv_getNSPM()->contains(view));
  krv_getNSPM()->forget(view);
  view->close();

  // A barmark labelled "7" takes the view as its child instead.
  const AcDbObjectId barMarkId = addBarMark(L"7");
  KRV_CBarMark* barMark = openObj<KRV_CBarMark>(barMarkId, AcDb::kForRead);
  krv_RcEnginePM()->add(barMark);
  barMark->close();
  const AcDbObjectId child = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId list2 = addLegacy<KRV_CSetList>({});
  ASSERT_EQ(read(list2, 112, AcDbObjectId::kNull, {}, {child}, 5), Acad::eOk);
  view = openObj<KRV_CRcSLView>(child, AcDb::kForRead);
  EXPECT_EQ(view->getParentId(), barMarkId);
  EXPECT_FALSE(krv_getNSPM()->contains(view));
  view->close();
  barMark = openObj<KRV_CBarMark>(barMarkId, AcDb::kForRead);
  ASSERT_EQ(barMark->getChildIds().length(), 1);
  EXPECT_EQ(barMark->getChildIds()[0], child);
  krv_RcEnginePM()->forget(barMark);
  barMark->close();
}

TEST_F(SetListTest, ASetOfBarsViewHangsBelowTheLayingLineViewOfItsSetList)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId list = addLegacy<KRV_CSetList>({line});
  const AcDbObjectId setView = append(new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0)));
  const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({});
  KRV_CSetOfBars* object = openObj<KRV_CSetOfBars>(set);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  object->AcDbEntity::dwgOutFields(&f);
  f.writeInt32(100);
  f.writeSoftPointerId(list);
  f.writeInt32(0);
  f.writeInt32(0);
  f.writeInt32(1);
  f.writeSoftPointerId(setView);
  f.writeString(L"old");
  char reserved = 0;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
  f.writeDouble(1.0);
  f.writeDouble(0.1);
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
  f.rewind();
  ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
  object->close();
  const KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(setView, AcDb::kForRead);
  EXPECT_EQ(view->getParentId(), line);
  const_cast<KRV_CRcSoBView*>(view)->close();
}

TEST_F(SetListTest, ANewerRecordIsRefusedAndNothingIsWritten)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
  const AcDbObjectId list = addLegacy<KRV_CSetList>({});
  EXPECT_EQ(read(list, 1201, AcDbObjectId::kNull, {}, {line}, 5), Acad::eMakeMeProxy);
  EXPECT_FALSE(isErased(list));
  KRV_CSetList probe;
  plat::MemoryDwgFiler out(AcDb::kFileFiler);
  EXPECT_EQ(probe.dwgOutFields(&out), Acad::eOk);
  EXPECT_EQ(out.tell(), 0);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  EXPECT_EQ(probe.dxfOutFields(&dxf), Acad::eOk);
  EXPECT_TRUE(dxf.items().empty());
}

// Tree links the conversion gives the view while the drawing is read are
// looked at as the view's own once the set list is gone: one naming the
// set list itself as its barmark leaves the view without a parent, a set
// of bars whose view is no view leaves the view's child none.
TEST_F(SetListTest, TreeLinksTheConversionGivesTheViewAreLookedAtOnceTheSetListIsGone)
{
  for (const bool self : {true, false}) {
    SCOPED_TRACE(self ? "the set list as its barmark" : "a set of bars' view that is no view");
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kUndefined);
    const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({db->namedObjectsDictionaryId()});
    const AcDbObjectId list = addLegacy<KRV_CSetList>({});
    const AcDbObjectId barMark = addBarMark(L"7");
    ASSERT_EQ(plat::setReadingFile(db, true), Acad::eOk);
    ASSERT_EQ(read(list, 112, self ? list : barMark, {set}, {line}, 0, false, true), Acad::eOk);
    plat::mendReadLinks(db);
    ASSERT_EQ(plat::setReadingFile(db, false), Acad::eOk);
    EXPECT_TRUE(isErased(list));
    const KRV_CRcSLView* view = openView<KRV_CRcSLView>(line, AcDb::kForRead);
    EXPECT_EQ(view->getParentId(), self ? AcDbObjectId() : barMark);
    ASSERT_EQ(view->getNrOfChildren(), 1);
    EXPECT_TRUE(view->getChildIdList()[0].isNull());
    const_cast<KRV_CRcSLView*>(view)->close();
  }
}
