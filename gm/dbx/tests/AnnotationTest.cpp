// Annotation scales of level marks: which viewports draw an annotative
// mark, the protocol extensions, names attached after a clone or a load.
#include "LevelMarkTestSupport.h"

#include "KRV_CLevelMarkAnno.h"

#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbobjcontext.h"
#include "db/dbviewport.h"
#include "gi/girecorder.h"

#include <memory>

namespace {

// Its isA answers the descriptor of AcDbObjectContext, the general context class, although the C++
// type is an annotation scale. It compiles wherever a scale is accepted, yet a check of the
// runtime class can tell it from a plain one.
class DerivedScale : public AcDbAnnotationScale {
public:
  AcRxClass* isA() const override { return AcDbObjectContext::desc(); }
};

}  // namespace

// Every test starts from an annotative mark whose scale set is {1:50}. 1:10 is fetched too but not
// given to the mark, so it serves as the scale the mark lacks.
class AnnotationTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    // Must come first: the lines below work on the drawing the base fixture provides.
    LevelMarkTest::SetUp();
    block(L"KRV_LevelMark_Raw");
    chainId = chain();
    markId = mark(chainId, AcGePoint3d(0, 0, 0), dimStyle(L"LM"));
    scales = db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
    // The collection hands out a context that the caller owns, hence the unique_ptr.
    fifty.reset(static_cast<AcDbAnnotationScale*>(scales->getContext(AcString(L"1:50"))));
    ten.reset(static_cast<AcDbAnnotationScale*>(scales->getContext(AcString(L"1:10"))));
    Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
    m->annotative(true);
    m->setAnnoScales({fifty->uniqueIdentifier()});
  }

  // Whether the mark draws anything in a viewport of that entity (null: model).
  bool drawsIn(AcDbObjectId viewportEntity)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::ViewportSpec spec;
    spec.objectId = viewportEntity;
    // The recorder gets a single viewport, so anything in its display list was drawn for that one.
    plat::gi::Recorder recorder(options, {spec});
    Open<KRV_CHoehenKote> m(markId);
    recorder.draw(m.p);
    return !recorder.displayList().empty();
  }

  AcDbObjectId chainId, markId;
  AcDbObjectContextCollection* scales = nullptr;
  std::unique_ptr<AcDbAnnotationScale> fifty, ten;
};

TEST_F(AnnotationTest, AnnotativeMarksDrawOnlyAtTheirScalesUnlessAllAreShown)
{
  // The mark has no 1:10, so the first draw succeeds only through the drawing's show-all flag.
  // With that flag off the current scale decides: 1:10 draws nothing, 1:50 does.
  ASSERT_EQ(db->setCannoscale(ten.get()), Acad::eOk);
  EXPECT_TRUE(drawsIn(AcDbObjectId::kNull));  // the drawing shows every annotative object
  db->setAnnoAllVisible(false);
  EXPECT_FALSE(drawsIn(AcDbObjectId::kNull));
  ASSERT_EQ(db->setCannoscale(fifty.get()), Acad::eOk);
  EXPECT_TRUE(drawsIn(AcDbObjectId::kNull));

  // A layout viewport asks its layout only.
  ASSERT_EQ(db->setCannoscale(ten.get()), Acad::eOk);
  // The viewport also has 1:10, so only a show-all flag can make the mark appear in it. The
  // drawing's flag is still off here, which shows that the layout's own flag is the one asked.
  auto* viewport = new AcDbViewport();
  viewport->setAnnotationScale(ten.get());
  const AcDbObjectId vp = append(viewport, db->paperSpaceId());
  EXPECT_TRUE(drawsIn(vp));  // layouts show every annotative object by default
  AcDbDictionary* layouts = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(layouts, AcDb::kForRead), Acad::eOk);
  AcDbObjectId layoutId;
  ASSERT_EQ(layouts->getAt(L"Layout1", layoutId), Acad::eOk);
  layouts->close();
  {
    Open<AcDbLayout> layout(layoutId, AcDb::kForWrite);
    ASSERT_EQ(layout->getBlockTableRecordId(), db->paperSpaceId());
    layout->setAnnoAllVisible(false);
  }
  EXPECT_FALSE(drawsIn(vp));
  // The opposite case: drawing flag on, layout flag off. The layout's flag is set again
  // afterwards, so the result doesn't depend on whether the drawing's setter touches it.
  db->setAnnoAllVisible(true);
  {
    Open<AcDbLayout> layout(layoutId, AcDb::kForWrite);
    layout->setAnnoAllVisible(false);
  }
  EXPECT_FALSE(drawsIn(vp));
}

TEST_F(AnnotationTest, ProtocolExtensionsTakeLevelMarksAndPlainScalesOnly)
{
  // The extensions are looked up on the class descriptor, not on an object. The casts give null if
  // another implementation answers, and the assertion then stops the test before either pointer is
  // used.
  auto* context = dynamic_cast<KRV_CLevelMarkContext*>(KRV_CHoehenKote::desc()->queryX(AcDbObjectContextInterface::desc()));
  auto* anno = dynamic_cast<KRV_CLevelMarkAnno*>(KRV_CHoehenKote::desc()->queryX(AcDbAnnotativeObjectPE::desc()));
  ASSERT_TRUE(context && anno);
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  EXPECT_FALSE(context->supportsCollection(m.p, AcString(ACDB_ANNOTATIONSCALES_COLLECTION)));
  EXPECT_TRUE(context->hasContext(m.p, *fifty));
  EXPECT_FALSE(context->hasContext(m.p, *ten));
  // The mark's set goes from {1:50} to {1:50, 1:10} and then, after the removal, to {1:10}.
  EXPECT_EQ(context->addContext(m.p, *ten), Acad::eOk);
  EXPECT_TRUE(m->hasContext(ten.get()));
  EXPECT_EQ(context->removeContext(m.p, *fifty), Acad::eOk);
  EXPECT_FALSE(m->hasContext(fifty.get()));
  DerivedScale derived;
  EXPECT_EQ(context->addContext(m.p, derived), Acad::eInvalidInput);
  EXPECT_EQ(context->removeContext(m.p, derived), Acad::eInvalidInput);
  // A line is no level mark: the query answers a plain false, while the calls that would change it
  // report eInvalidInput.
  AcDbLine line;
  EXPECT_EQ(context->addContext(&line, *ten), Acad::eInvalidInput);
  EXPECT_FALSE(anno->annotative(&line));
  EXPECT_EQ(anno->setAnnotative(&line, true), Acad::eInvalidInput);
  EXPECT_TRUE(anno->annotative(m.p));
  EXPECT_EQ(anno->setAnnotative(m.p, false), Acad::eOk);
  EXPECT_FALSE(m->annotative());
}

TEST_F(AnnotationTest, RecordedNamesBecomeTheScalesOfTheMarksDrawing)
{
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  // 1:10 exists in the drawing and 9:99 does not. Attaching drops the unknown name and replaces
  // the earlier {1:50} instead of adding to it, then uses up the recorded names.
  m->recordClonedAnnoScales({AcString(L"1:10"), AcString(L"9:99")});
  m->attachClonedAnnoScales();
  EXPECT_EQ(m->getAnnoScales(), std::set<std::int64_t>({ten->uniqueIdentifier()}));
  EXPECT_TRUE(m->recordedScaleNames().empty());
  // Without names the identifiers stay.
  m->attachClonedAnnoScales();
  EXPECT_EQ(m->getAnnoScales(), std::set<std::int64_t>({ten->uniqueIdentifier()}));
}

TEST_F(AnnotationTest, ScalesReadFromADrawingFileAreResolvedAtTheDrawingLoad)
{
  Open<KRV_CHoehenKote> m(markId, AcDb::kForWrite);
  plat::MemoryDwgFiler out(AcDb::kCopyFiler, db);
  // With the identifiers emptied, 1:50 can come back only through the recorded name.
  m->setAnnoScales({});
  m->recordClonedAnnoScales({AcString(L"1:50")});
  ASSERT_EQ(m->dwgOutFields(&out), Acad::eOk);
  out.rewind();
  // The data is written as a copy but read back as a drawing file; after that read the mark is
  // listed as loaded for its drawing, waiting for the load message.
  out.setFilerType(AcDb::kFileFiler);
  ASSERT_EQ(m->dwgInFields(&out), Acad::eOk);
  EXPECT_EQ(KRV_CHoehenKote::m_loadedLevelmarks.get(db).size(), 1u);
  // The mark is closed before the message is sent, as resolving the names changes it; clearing the
  // pointer keeps the closed object from being used again through m.
  m.p->close();
  m.p = nullptr;
  ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  EXPECT_TRUE(KRV_CHoehenKote::m_loadedLevelmarks.get(db).empty());
  Open<KRV_CHoehenKote> back(markId);
  EXPECT_EQ(back->getAnnoScales(), std::set<std::int64_t>({fifty->uniqueIdentifier()}));
  plat::sendAppMessage(AcRx::kUnloadDwgMsg);
}
