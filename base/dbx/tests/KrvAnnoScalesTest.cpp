/*
 * Checks the functions that list a drawing's annotation scales and find the scale for a draw call,
 * then the demo entity that sizes itself by that scale. The fixture fetches the scale collection
 * from the test database; its helpers look up scales by name, set the current one, append paper
 * space viewports and build recorders. The tests draw into a recorder and read its display list,
 * or ask for the scale through its world or viewport draw. Scale objects returned by the
 * collection or by the krv_ functions belong to the caller, so the tests delete them or hold them
 * in smart pointers.
 */
#include "BaseTestSupport.h"

#include "KRV_AnnoDemo.h"
#include "krvannoscales.h"

#include "db/dbobjcontext.h"
#include "db/dbviewport.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "rx/rxclass.h"

#include <memory>
#include <variant>

using krv::acad::annotative::KRV_AnnoDemo;

namespace {

std::wstring nameOf(const AcDbAnnotationScale* scale)
{
  AcString name;
  scale->getName(name);
  return std::wstring(name.kwszPtr());
}

}  // namespace

class KrvAnnoScalesTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_AnnoDemo::rxInit();
    scales = db->objectContextManager()->contextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION));
    // A fatal failure here keeps the test body from running, so the tests may use scales without a
    // null check.
    ASSERT_NE(scales, nullptr);
  }

  // The static_cast is unchecked and relies on this collection holding annotation scales. An
  // unknown name that yields null passes through as an empty pointer, which setCurrent reports.
  std::unique_ptr<AcDbAnnotationScale> scale(const wchar_t* name)
  {
    return std::unique_ptr<AcDbAnnotationScale>(
        static_cast<AcDbAnnotationScale*>(scales->getContext(AcString(name))));
  }

  void setCurrent(const wchar_t* name)
  {
    // s is destroyed on return, so the database must not depend on this object afterwards. The
    // ASSERT lines leave only this helper, not the test that called it.
    auto s = scale(name);
    ASSERT_NE(s, nullptr) << name;
    ASSERT_EQ(db->setCannoscale(s.get()), Acad::eOk);
  }

  // A layout viewport with that annotation scale (none for null).
  AcDbObjectId addViewport(const wchar_t* annotationScale)
  {
    auto* vp = new AcDbViewport();
    if (annotationScale) {
      EXPECT_EQ(vp->setAnnotationScale(scale(annotationScale).get()), Acad::eOk);
    }
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paperSpace;
    table->getAt(ACDB_PAPER_SPACE, paperSpace);
    table->close();
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, paperSpace, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, vp), Acad::eOk);
    // Once appended, the viewport belongs to the database: it is closed, not deleted. Both objects
    // must be closed before the id is handed out, or a later open could fail because of the
    // pending write.
    vp->close();
    owner->close();
    return id;
  }

  std::unique_ptr<plat::gi::Recorder> recorderFor(AcDbObjectId viewport)
  {
    // The recorder gets a single viewport that refers to the given entity, so viewportDraw(0) is
    // the draw object tied to that id.
    plat::gi::ViewportSpec spec;
    spec.objectId = viewport;
    plat::gi::RecorderOptions options;
    options.database = db;
    return std::make_unique<plat::gi::Recorder>(options, std::vector<plat::gi::ViewportSpec>{spec});
  }

  AcDbObjectContextCollection* scales = nullptr;
};

TEST_F(KrvAnnoScalesTest, AllScalesInCollectionOrderAndAsASet)
{
  // Added last, so the later check on back() shows that the unsorted list follows the collection's
  // own order.
  AcDbAnnotationScale custom;
  custom.setName(AcString(L"1:25"));
  custom.setDrawingUnits(25);
  ASSERT_EQ(scales->addContext(&custom), Acad::eOk);

  std::vector<std::wstring> expected;
  std::unique_ptr<AcDbObjectContextCollectionIterator> it(scales->newIterator());
  for (it->start(); !it->done(); it->next()) {
    AcDbObjectContext* context = nullptr;
    it->getContext(context);
    // The iterator hands out an object the caller must delete; owned does so at the end of each
    // pass.
    std::unique_ptr<AcDbObjectContext> owned(context);
    AcString name;
    context->getName(name);
    expected.push_back(std::wstring(name.kwszPtr()));
  }
  ASSERT_GE(expected.size(), 3u);

  std::deque<AcDbAnnotationScale*> unsorted = krv_getAllAnnoScalesUnsorted(db);
  ASSERT_EQ(unsorted.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(nameOf(unsorted[i]), expected[i]);
  EXPECT_EQ(nameOf(unsorted.back()), L"1:25");
  for (AcDbAnnotationScale* s : unsorted) delete s;

  // Null is expected to give the same scales as db. The set is ordered by pointer value, so names
  // are collected into a second set before comparing.
  std::set<AcDbAnnotationScale*> all = krv_getAllAnnoScales(nullptr);
  EXPECT_EQ(all.size(), expected.size());
  std::set<std::wstring> names;
  for (AcDbAnnotationScale* s : all) {
    names.insert(nameOf(s));
    delete s;
  }
  EXPECT_EQ(names, std::set<std::wstring>(expected.begin(), expected.end()));

  // A drawing without the collection has none.
  ASSERT_EQ(db->objectContextManager()->unregisterContextCollection(AcString(ACDB_ANNOTATIONSCALES_COLLECTION)),
            Acad::eOk);
  EXPECT_TRUE(krv_getAllAnnoScalesUnsorted(db).empty());
  EXPECT_TRUE(krv_getAllAnnoScales(db).empty());
}

TEST_F(KrvAnnoScalesTest, ScaleOfTheDrawCall)
{
  // The current scale and the viewport's scale differ on purpose: the world draw must answer 1:100
  // although the recorder also has a 1:50 viewport, and only the viewport draw may answer 1:50.
  setCurrent(L"1:100");
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  auto rec = recorderFor(addViewport(L"1:50"));
  std::unique_ptr<AcDbAnnotationScale> got(krv_getAnnoScale(&rec->worldDraw()));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(nameOf(got.get()), L"1:100");
  got.reset(krv_getAnnoScale(&rec->viewportDraw(0)));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(nameOf(got.get()), L"1:50");

  // A viewport entity that is none: the current scale stands.
  auto notViewport = recorderFor(addPoint());
  got.reset(krv_getAnnoScale(&notViewport->viewportDraw(0)));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(nameOf(got.get()), L"1:100");
}

TEST_F(KrvAnnoScalesTest, DemoEntityKeepsItsSizeOnPaper)
{
  struct Case {
    const wchar_t* viewportScale;  // null: model space, no viewport entity
    double radius;
  };
  setCurrent(L"1:100");
  // The radius expected is one unit on paper times the scale: 1:50 gives 50. Without a viewport
  // entity the current scale 1:100 applies and gives 100.
  const Case cases[] = {{L"1:1", 1.0}, {L"1:50", 50.0}, {nullptr, 100.0}};
  for (const Case& c : cases) {
    if (c.viewportScale) {
      ASSERT_EQ(db->setTilemode(false), Acad::eOk);
    }
    auto rec = recorderFor(c.viewportScale ? addViewport(c.viewportScale) : AcDbObjectId::kNull);
    KRV_AnnoDemo demo;
    rec->draw(&demo);
    const auto& list = rec->displayList();
    // Entry 0 comes from the world draw (viewport -1) at a fixed radius of 1, entry 1 from the
    // viewport draw at the scaled radius. std::get throws on another kind of primitive, so it
    // checks the type too.
    ASSERT_EQ(list.size(), 2u);
    const auto& world = std::get<plat::gi::Arc>(list[0].primitive);
    EXPECT_EQ(list[0].viewport, -1);
    EXPECT_NEAR(world.major.length(), 1.0, 1e-12);
    EXPECT_TRUE(world.center.isEqualTo(AcGePoint3d::kOrigin));
    const auto& paper = std::get<plat::gi::Arc>(list[1].primitive);
    EXPECT_EQ(list[1].viewport, 0);
    EXPECT_NEAR(paper.major.length(), c.radius, 1e-9);
    EXPECT_TRUE(list[1].traits.color.isByACI());
    EXPECT_EQ(list[1].traits.color.colorIndex(), 1);
  }
}

TEST_F(KrvAnnoScalesTest, DemoEntityClassAndFiling)
{
  // SetUp has already registered the class. A second rxInit must leave the same class object in
  // place, since pointers to it would otherwise go stale.
  AcRxClass* cls = KRV_AnnoDemo::desc();
  KRV_AnnoDemo::rxInit();
  ASSERT_EQ(KRV_AnnoDemo::desc(), cls);
  EXPECT_EQ(plat::rxFindClass(L"KRV_AnnoDemo"), cls);
  EXPECT_STREQ(cls->dxfName(), L"KRV_ANNODEMO");
  EXPECT_STREQ(cls->appName(), L"KRVIBASE_DBX");
  EXPECT_TRUE(cls->isDerivedFrom(AcDbEntity::desc()));
  int dwgVersion = 0, maintenance = 0;
  cls->getClassVersion(dwgVersion, maintenance);
  EXPECT_EQ(dwgVersion, 31);
  EXPECT_EQ(maintenance, 81);
  std::unique_ptr<AcRxObject> made(cls->create());
  ASSERT_NE(KRV_AnnoDemo::cast(made.get()), nullptr);

  KRV_AnnoDemo demo;
  demo.setPosition(AcGePoint3d(5, 6, 7));
  // __scales() gives access to the entity's own set, so the insert changes demo itself. The copy
  // constructor must carry this set and the position, unlike filing below.
  demo.__scales().insert(42);
  demo.setColorIndex(3);
  KRV_AnnoDemo copy(demo);
  EXPECT_EQ(copy.position(), AcGePoint3d(5, 6, 7));
  EXPECT_EQ(copy.__scales().count(42), 1u);

  // Filed as a plain entity: position and scales come back as new.
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(demo.dwgOutFields(&dwg), Acad::eOk);
  // Reading starts where the filer stands, so it has to go back to the beginning after writing.
  dwg.rewind();
  KRV_AnnoDemo fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(fromDwg.colorIndex(), 3);
  EXPECT_EQ(fromDwg.position(), AcGePoint3d::kOrigin);
  EXPECT_TRUE(fromDwg.__scales().empty());

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(demo.dxfOutFields(&dxf), Acad::eOk);
  plat::MemoryDxfFiler in;
  in.setItems(dxf.items());
  KRV_AnnoDemo fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&in), Acad::eOk);
  EXPECT_EQ(fromDxf.colorIndex(), 3);
  EXPECT_EQ(fromDxf.position(), AcGePoint3d::kOrigin);
}
