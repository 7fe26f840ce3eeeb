/*
 * Feeds hand-written old records to objects of the legacy bar classes and checks that reading one
 * passes its values and links on to the views it names and then erases the legacy object. A test
 * adds views and legacy objects to a drawing, opens a legacy object, writes its record to a memory
 * filer, rewinds it and reads it back into that same object. The object is closed before its views
 * are opened to see what arrived. Other tests use records that are cut short, too new, or filed by
 * an erased object, and expect the views to stay as they were.
 */
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CSetList.h"
#include "KRV_CSetOfBars.h"
#include "KRV_CSingleBar.h"

#include "db/dblinks.h"
#include "db/dbplat.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <initializer_list>
#include <memory>
#include <typeinfo>

namespace {

using VO = KRV_CViewObject;

// Adds the legacy classes, writers for their old records and checks of the erased state to the
// drawing fixture. The record writers are static and share no state beyond the filer they are
// handed, so the order of the calls decides the layout of the record.
class LegacyBarsTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    // The base comes first. The class tree is rebuilt last, because classes registered by rxInit
    // take their place in it only then.
    LayingViewDbTest::SetUp();
    KRV_CSingleBar::rxInit();
    KRV_CSetOfBars::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    // The reverse of SetUp: the legacy classes are still registered while the base tears down.
    LayingViewDbTest::TearDown();
    releaseClasses<KRV_CSetOfBars, KRV_CSingleBar>();
  }

  // A legacy object in model space listing these views and children.
  template <class T>
  AcDbObjectId addLegacy(std::initializer_list<AcDbObjectId> views, std::initializer_list<AcDbObjectId> children = {})
  {
    auto* object = new T();
    for (const AcDbObjectId& id : views) object->getViewIdsNc().append(id);
    for (const AcDbObjectId& id : children) object->getChildIdsNc().append(id);
    return append(object);
  }

  // The reinforcement-base part of an old record (version 100): entity
  // part, version, the parent, the children, the views, the old text, the
  // reserved chunk and the closing value.
  static void writeOldBase(plat::MemoryDwgFiler& f, const AcDbEntity& entity, const AcDbObjectId& parent,
                           std::initializer_list<AcDbObjectId> children, std::initializer_list<AcDbObjectId> views,
                           Adesk::Int32 version = 100)
  {
    // The qualified call bypasses the legacy class's own override, which files nothing for an
    // object that isn't erased, and so puts just the entity part into the record.
    entity.AcDbEntity::dwgOutFields(&f);
    f.writeInt32(version);
    f.writeSoftPointerId(parent);
    // The child count stands twice before the ids, the view count once. Two children give 2, 2,
    // id, id.
    f.writeInt32(static_cast<Adesk::Int32>(children.size()));
    f.writeInt32(static_cast<Adesk::Int32>(children.size()));
    for (const AcDbObjectId& id : children) f.writeSoftPointerId(id);
    f.writeInt32(static_cast<Adesk::Int32>(views.size()));
    for (const AcDbObjectId& id : views) f.writeSoftPointerId(id);
    f.writeString(L"old");
    // The common part has a closing of its own. The filer is left at its end without a rewind, so
    // that a caller can append the class's part, or leave it out to get a short record.
    writeOldEnd(f);
  }
  // A record's reserved byte and closing value.
  static void writeOldEnd(plat::MemoryDwgFiler& f)
  {
    char reserved = 0;
    f.writeBChunk(ads_binary{1, &reserved});
    f.writeInt32(48664173);
  }
  // An old single bar's record: its set of bars, its view and its bundle.
  static void writeOldSingleBar(plat::MemoryDwgFiler& f, const AcDbEntity& bar, const AcDbObjectId& set,
                                const AcDbObjectId& view)
  {
    // A whole record therefore holds two closings, one after the common part and one after the
    // bundle. Unlike writeOldBase, this helper also rewinds, so nothing may be appended after it.
    writeOldBase(f, bar, set, {}, {view});
    f.writeInt16(3);
    writeOldEnd(f);
    f.rewind();
  }

  // Converted objects stay erased in their drawing, and the host's binary
  // files keep erased objects: such an object is filed as one that lists
  // nothing, and reading that back converts nothing, whatever its views hold
  // now. Other filers get nothing.
  template <class Legacy>
  void erasedOldObjectReadsBackAndConvertsNothing(const AcDbObjectId& legacy, const AcDbObjectId& view)
  {
    // Three classes run through these same lines, so the trace tells which one a failure belongs
    // to.
    SCOPED_TRACE(typeid(Legacy).name());
    Legacy* object = openObj<Legacy>(legacy);
    ASSERT_EQ(object->erase(), Acad::eOk);
    plat::MemoryDwgFiler undo(AcDb::kUndoFiler);
    EXPECT_EQ(object->dwgOutFields(&undo), Acad::eOk);
    EXPECT_EQ(undo.tell(), 0);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    ASSERT_EQ(object->dwgOutFields(&f), Acad::eOk);
    EXPECT_GT(f.tell(), 0);
    f.rewind();
    // The object that wrote the record reads it too. It was open when it was erased, so the
    // pointer stays usable until close().
    ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
    // The filer's position counts items, so being equal to the item count means that nothing is
    // left over.
    EXPECT_EQ(f.tell(), static_cast<Adesk::Int64>(f.stream().itemCount())) << "the record is read whole";
    EXPECT_TRUE(object->isErased());
    // The object listed a view before, so the empty list comes from the record.
    EXPECT_TRUE(object->getViewIds().isEmpty());
    object->close();
    AcDbObject* still = nullptr;
    // Opened without asking for erased objects, so this would fail if the view had been erased
    // along with the legacy object.
    ASSERT_EQ(acdbOpenAcDbObject(still, view, AcDb::kForRead), Acad::eOk);
    still->close();
  }

  // A set of bars view below a new laying-line view of the type, without
  // the children it was listed with: they come from a legacy object.
  AcDbObjectId childlessSetView(KRV_CRcEnums::LayingType type)
  {
    const AcDbObjectId setView = addSetOfBars(addLineView(type));
    KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(setView);
    // With the list emptied, a later child count shows just what a conversion put there.
    sob->getChildIdListNc().removeAll();
    sob->close();
    return setView;
  }

  bool isErased(AcDbObjectId id)
  {
    // The last argument lets erased objects be opened; without it the open would fail for the very
    // objects asked about. A failed open is reported as a test failure and answered with false.
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead, true), Acad::eOk);
    const bool erased = obj && obj->isErased();
    if (obj) obj->close();
    return erased;
  }
};

}  // namespace

// The record names the legacy set as parent, yet the view must end up below a view. The conversion
// goes from the set to the view that the set lists, so barView's parent becomes setView.
TEST_F(LegacyBarsTest, ASingleBarGivesItsViewTheBundleAndTheSetOfBarsViewAsParentAndGoes)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_S1);
  const AcDbObjectId setView = addSetOfBars(line);
  const AcDbObjectId barView = addSingleBar(AcDbObjectId::kNull, {AcGePoint3d(1, 1, 0)});
  const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({setView});
  // The bar starts out listing nothing, so the view it converts to can only come from the record.
  const AcDbObjectId bar = addLegacy<KRV_CSingleBar>({});

  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  KRV_CSingleBar* object = openObj<KRV_CSingleBar>(bar);
  writeOldSingleBar(f, *object, set, barView);
  ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
  // An object open for write can't be opened for read, so it has to be closed before isErased()
  // opens it.
  object->close();

  EXPECT_TRUE(isErased(bar));
  EXPECT_FALSE(isErased(barView));
  const KRV_CRcSBView* view = openView<KRV_CRcSBView>(barView, AcDb::kForRead);
  EXPECT_EQ(view->getNrOfBarBundle(), 3);
  EXPECT_EQ(view->getParentId(), setView);
  // close() isn't const, hence the cast; the pointer is const so that the const getters are used.
  const_cast<KRV_CRcSBView*>(view)->close();
}

// The children in the record are legacy bars, and each is replaced by the view it lists: {bar,
// null} becomes {barView, null}. A null child keeps its place, so the count stays 2.
TEST_F(LegacyBarsTest, ASetOfBarsGivesItsViewLengthDistanceAndTheViewsOfItsSingleBars)
{
  const AcDbObjectId setView = childlessSetView(KRV_CRcEnums::kLT_Harp);
  const AcDbObjectId barView = addSingleBar(AcDbObjectId::kNull, {AcGePoint3d(1, 1, 0)});
  const AcDbObjectId bar = addLegacy<KRV_CSingleBar>({barView});
  const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({});

  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  KRV_CSetOfBars* object = openObj<KRV_CSetOfBars>(set);
  writeOldBase(f, *object, AcDbObjectId::kNull, {bar, AcDbObjectId::kNull}, {setView});
  // The set's own part: the length, then the largest distance of the bars.
  f.writeDouble(7.5);
  f.writeDouble(0.15);
  // An eight-byte chunk carries the bytes of a double, which getLegacyValue() gives back.
  // writeOldEnd() writes one byte, so the closing is written out here instead.
  double legacy = 42.0;
  f.writeBChunk(ads_binary{8, reinterpret_cast<char*>(&legacy)});
  f.writeInt32(48664173);
  f.rewind();
  ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(object->getLegacyValue(), 42.0);
  // Asked of the open pointer, since the object was erased during its own dwgInFields().
  EXPECT_TRUE(object->isErased());
  object->close();

  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(setView, AcDb::kForRead);
  EXPECT_EQ(sob->getLength(), 7.5);
  EXPECT_EQ(sob->getMaxDistOfBarsRaw(), 0.15);
  ASSERT_EQ(sob->getNrOfChildren(), 2);
  EXPECT_EQ(sob->getChildIdList()[0], barView);
  EXPECT_TRUE(sob->getChildIdList()[1].isNull());
  // A harp's label block connects at the end.
  EXPECT_EQ(sob->getTBConnection(), KRV_CRcEnums::kEnd);
  sob->close();
}

// A record that ends after the common part is kept as read: it converts
// nothing, and its views keep what they hold.
TEST_F(LegacyBarsTest, ARecordNotReadWholeConvertsNothing)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_S1);
  const AcDbObjectId setView = addSetOfBars(line);
  const AcDbObjectId barView = addSingleBar(AcDbObjectId::kNull, {AcGePoint3d(1, 1, 0)});
  const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({setView});
  const AcDbObjectId bar = addLegacy<KRV_CSingleBar>({});
  for (const AcDbObjectId legacy : {bar, set}) {
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    KRV_CRcBase* object = openObj<KRV_CRcBase>(legacy);
    // Both records name existing views and partners, so a conversion begun before the class's own
    // part was read would show up below as a parent or a child.
    if (legacy == bar)
      writeOldBase(f, *object, set, {}, {barView});
    else
      writeOldBase(f, *object, AcDbObjectId::kNull, {bar}, {setView});
    f.rewind();
    // The filer runs out right after the common part, where the bundle or the length should
    // follow.
    EXPECT_NE(object->dwgInFields(&f), Acad::eOk);
    object->close();
    EXPECT_FALSE(isErased(legacy));
  }
  const KRV_CRcSBView* view = openView<KRV_CRcSBView>(barView, AcDb::kForRead);
  EXPECT_TRUE(view->getParentId().isNull());
  const_cast<KRV_CRcSBView*>(view)->close();
  const KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(setView, AcDb::kForRead);
  EXPECT_EQ(sob->getNrOfChildren(), 0);
  const_cast<KRV_CRcSoBView*>(sob)->close();
}

// The version alone must turn the record away. Because this record also lacks the bar's own part,
// the exact status is compared; just any failure would not show that the version was the reason.
TEST_F(LegacyBarsTest, ANewerRecordIsRefusedUnconvertedAndNothingIsEverWritten)
{
  const AcDbObjectId barView = addSingleBar(AcDbObjectId::kNull, {AcGePoint3d(1, 1, 0)});
  const AcDbObjectId bar = addLegacy<KRV_CSingleBar>({});
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  KRV_CSingleBar* object = openObj<KRV_CSingleBar>(bar);
  writeOldBase(f, *object, AcDbObjectId::kNull, {}, {barView}, 1201);
  f.rewind();
  EXPECT_EQ(object->dwgInFields(&f), Acad::eMakeMeProxy);
  object->close();
  EXPECT_FALSE(isErased(bar));
  // These objects are in no drawing and aren't erased, and even a file filer gets nothing from
  // them, in contrast to the erased objects of the helper above.
  KRV_CSingleBar probe;

  // This object hides the outer pointer of the same name, which is already closed.
  for (const AcDbObject* object : {static_cast<const AcDbObject*>(&probe)}) {
    plat::MemoryDwgFiler out(AcDb::kFileFiler);
    EXPECT_EQ(object->dwgOutFields(&out), Acad::eOk);
    EXPECT_EQ(out.tell(), 0);
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
    EXPECT_EQ(object->dxfOutFields(&dxf), Acad::eOk);
    EXPECT_TRUE(dxf.items().empty());
  }
  KRV_CSetOfBars set;
  plat::MemoryDwgFiler out(AcDb::kFileFiler);
  EXPECT_EQ(set.dwgOutFields(&out), Acad::eOk);
  EXPECT_EQ(out.tell(), 0);
  // Without a chunk having been read, the value is the unset marker.
  EXPECT_EQ(set.getLegacyValue(), KRV_CSetOfBars::kUnsetFloat);
}

TEST_F(LegacyBarsTest, AnErasedOldObjectIsFiledAsOneThatListsNothing)
{
  // SetUp() doesn't register KRV_CSetList and TearDown() doesn't release it, so this test does
  // both.
  KRV_CSetList::rxInit();
  acrxBuildClassHierarchy();
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId setView = addSetOfBars(line);
  const AcDbObjectId barView = addSingleBar(setView, {AcGePoint3d(1, 1, 0)});
  // The views get values that differ from what an object listing nothing could give them, so a
  // conversion on reading back would be noticed at the end.
  KRV_CRcSBView* bar = openView<KRV_CRcSBView>(barView);
  bar->setNr4BarBundles(3);
  bar->close();
  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(setView);
  // initGeoSoB() takes a pointer to the length. The temporary lives until the end of this
  // statement, so the pointer is good for this one call.
  sob->initGeoSoB(std::make_unique<double>(6.5).get());
  sob->close();

  // Each call gets a new legacy object with real links, which the helper erases, files and reads
  // back.
  erasedOldObjectReadsBackAndConvertsNothing<KRV_CSingleBar>(addLegacy<KRV_CSingleBar>({barView}), barView);
  erasedOldObjectReadsBackAndConvertsNothing<KRV_CSetOfBars>(addLegacy<KRV_CSetOfBars>({setView}, {barView}), setView);
  erasedOldObjectReadsBackAndConvertsNothing<KRV_CSetList>(addLegacy<KRV_CSetList>({line}, {setView}), line);

  const KRV_CRcSBView* readBar = openView<KRV_CRcSBView>(barView, AcDb::kForRead);
  EXPECT_EQ(readBar->getNrOfBarBundle(), 3);
  EXPECT_EQ(readBar->getParentId(), setView);
  const_cast<KRV_CRcSBView*>(readBar)->close();
  const KRV_CRcSoBView* readSet = openView<KRV_CRcSoBView>(setView, AcDb::kForRead);
  EXPECT_EQ(readSet->getLength(), 6.5);
  EXPECT_EQ(readSet->getNrOfChildren(), 1);
  const_cast<KRV_CRcSoBView*>(readSet)->close();
  const KRV_CRcSLView* readLine = openView<KRV_CRcSLView>(line, AcDb::kForRead);
  EXPECT_EQ(readLine->getNrOfChildren(), 1);
  EXPECT_EQ(readLine->getLayingType(), KRV_CRcEnums::kLT_BV1);
  const_cast<KRV_CRcSLView*>(readLine)->close();
  releaseClasses<KRV_CSetList>();
}

TEST_F(LegacyBarsTest, FromDxfASetOfBarsConvertsAndGoesAsWell)
{
  const AcDbObjectId setView = childlessSetView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId barView = addSingleBar(AcDbObjectId::kNull, {AcGePoint3d(1, 1, 0)});
  const AcDbObjectId bar = addLegacy<KRV_CSingleBar>({barView});
  const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({setView}, {bar});

  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  KRV_CSetOfBars* object = openObj<KRV_CSetOfBars>(set);
  // The common part is written from the lists the set was given, so setView and bar reach the
  // record without being spelled out. The set's own groups are appended by hand below.
  ASSERT_EQ(object->dxfOutFieldsRc(&f, L"KRV_CSetOfBars"), Acad::eOk);
  f.writeDouble(AcDb::kDxfReal, 3.25);
  f.writeDouble(AcDb::kDxfReal, 0.2);
  char one = 0;
  f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &one});
  f.writeInt32(AcDb::kDxfInt32, 48664173);
  f.rewindFiler();
  ASSERT_EQ(object->dxfInFields(&f), Acad::eOk);
  // A one-byte chunk leaves the value unset.
  EXPECT_EQ(object->getLegacyValue(), KRV_CSetOfBars::kUnsetFloat);
  EXPECT_TRUE(object->isErased());
  object->close();

  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(setView, AcDb::kForRead);
  EXPECT_EQ(sob->getLength(), 3.25);
  ASSERT_EQ(sob->getNrOfChildren(), 1);
  EXPECT_EQ(sob->getChildIdList()[0], barView);
  // The laying type decides the connection: kMid for kLT_BV1, where the harp above gets kEnd.
  EXPECT_EQ(sob->getTBConnection(), KRV_CRcEnums::kMid);
  sob->close();
}

// Links a conversion gives a view while the drawing is read are looked at
// as the view's own are once it is read: a single bar's view that is no
// view leaves the set of bars view's child none, a set of bars' view that is
// none the single bar view's parent.
TEST_F(LegacyBarsTest, LinksAConversionGivesAViewWhileTheDrawingIsReadAreLookedAtAsItsOwn)
{
  for (const bool fromSet : {true, false}) {
    SCOPED_TRACE(fromSet ? "a set of bars" : "a single bar");
    const AcDbObjectId setView = childlessSetView(KRV_CRcEnums::kLT_BV1);
    const AcDbObjectId barView = addSingleBar(AcDbObjectId::kNull, {AcGePoint3d(1, 1, 0)});
    // The named objects dictionary is an existing object that opens without trouble but is no
    // view, so neither a null check nor a failed open would catch the link.
    const AcDbObjectId wrong = db->namedObjectsDictionaryId();
    // Just the partner of the object being read lists the wrong id. Reading the set takes the
    // child from bar, which lists the dictionary; reading the bar takes the parent from set, which
    // lists it.
    const AcDbObjectId bar = addLegacy<KRV_CSingleBar>({fromSet ? wrong : barView});
    const AcDbObjectId set = addLegacy<KRV_CSetOfBars>({fromSet ? setView : wrong}, {bar});
    // From here on the drawing counts as being read, and links are not judged yet, as their
    // targets may still be to come.
    ASSERT_EQ(plat::setReadingFile(db, true), Acad::eOk);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    KRV_CRcBase* object = openObj<KRV_CRcBase>(fromSet ? set : bar);
    if (fromSet) {
      writeOldBase(f, *object, AcDbObjectId::kNull, {bar}, {setView});
      f.writeDouble(7.5);
      f.writeDouble(0.15);
      writeOldEnd(f);
      f.rewind();
    } else {
      writeOldSingleBar(f, *object, set, barView);
    }
    ASSERT_EQ(object->dwgInFields(&f), Acad::eOk);
    // The order matters: the record's work ends, the object is closed, the links are mended, and
    // only after that does the drawing stop counting as being read.
    plat::endRecordWork(db, true);
    object->close();
    plat::mendReadLinks(db);
    ASSERT_EQ(plat::setReadingFile(db, false), Acad::eOk);
    if (fromSet) {
      KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(setView, AcDb::kForRead);
      // The wrong child is set to null but not taken out, so the count is still 1.
      ASSERT_EQ(sob->getNrOfChildren(), 1);
      EXPECT_TRUE(sob->getChildIdList()[0].isNull());
      sob->close();
    } else {
      const KRV_CRcSBView* view = openView<KRV_CRcSBView>(barView, AcDb::kForRead);
      EXPECT_TRUE(view->getParentId().isNull());
      const_cast<KRV_CRcSBView*>(view)->close();
    }
  }
}
