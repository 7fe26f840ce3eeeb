// Element-to-element links: references registered at both ends, undo,
// records, copies, the filters over link elements and the drawing pieces.
#include "CurveTestSupport.h"
#include "DrawingCopies.h"
#include "ReportSource.h"
#include "beCurve.h"
#include "beElementProperties.h"
#include "bePluginLinkElement.h"
#include "bePoint.h"

#include "KRV_VUVTransactionManager.h"
#include "doc/doc.h"
#include "krv_draw.h"
#include "serarchives.h"

#include "db/dbsymtb.h"
#include "db/dbtrans.h"
#include "gi/girecorder.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

namespace {

using krv::be::BEPlugin_ElementLinkSource;
using krv::be::BEPlugin_ElementToElementLink;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;
using curvetest::assertionsNamed;

// The drawing pieces, open to the tests.
class DrawingLink : public BEPlugin_ElementToElementLink {
public:
  using BEPlugin_ElementToElementLink::drawCoordinateSystem;
  using BEPlugin_ElementToElementLink::drawEndMarker;
  using BEPlugin_ElementToElementLink::drawEndNumbers;
};

// The companion application's part that lets points be erased.
class ErasablePoints : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

// Fixture whose helpers pass object ids around rather than open pointers. Each helper opens its
// object, does its work and closes it, so helpers can follow one another in a test. An id stays
// usable after the close, while the entity pointer does not.
class ElementLinkTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
    // Both setters are static and receive addresses of fixture members, so the setting outlasts a
    // single call and has to be undone in TearDown.
    KRV_BEPoint::setProtExt(&erasable);
    KRV_BECurve::setProtExt(&erasableLines);
  }
  void TearDown() override
  {
    // Reset while the two members still exist. Nothing static should go on pointing into a fixture
    // that is about to be destroyed.
    KRV_BEPoint::setProtExt(nullptr);
    KRV_BECurve::setProtExt(nullptr);
    // The undo flag is static too. Clearing it here keeps a test that ended early from leaving the
    // next one running as if inside an undo.
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // Puts a new entity into model space and returns its id. The database owns the entity once it
  // has been appended and closed, so the caller must neither delete it nor use the pointer again;
  // further access goes through the id.
  AcDbObjectId append(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    entity->close();
    return id;
  }
  AcDbObjectId point(double x) { return append(new KRV_BEPoint(AcGePoint3d(x, 0, 0))); }
  AcDbObjectId line(double x0, double x1)
  {
    auto* l = new KRV_BECurve;
    l->appendSegment(curvetest::lineSegment(AcGePoint3d(x0, 0, 0), AcGePoint3d(x1, 0, 0)), 0);
    return append(l);
  }
  // A link line from 0 to 10 carrying a link, with its references set.
  AcDbObjectId link(const AcDbObjectId& source, const AcDbObjectId& target,
                    BEPlugin_ElementToElementLink::LinkType type = BEPlugin_ElementToElementLink::kPointLink)
  {
    // The carrying line runs from 0 to 10 whatever the two references are, so its geometry says
    // nothing about them. The source is set before the target, and either may be null.
    const AcDbObjectId id = line(0, 10);
    withLink(id, [&](BEPlugin_ElementToElementLink& l) {
      l.setType(type);
      l.setSourceReference(source);
      l.setTargetReference(target);
    });
    return id;
  }
  // Runs fn on the link plugin of a line while that line is open for write, adding the plugin on
  // first use. A failed open leaves only this function: fn is then not run, but the calling test
  // continues.
  template <class Fn>
  void withLink(const AcDbObjectId& id, Fn fn)
  {
    KRV_BECurve* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
    auto* plugin = l->getPlugin<BEPlugin_ElementToElementLink>();
    if (!plugin) {
      // A DrawingLink is added instead of the plain plugin. It is found through its base type, so
      // lookups by the base work as before.
      l->addPlugin(boost::shared_ptr<krv::elem::ElementBase::IPlugin>(new DrawingLink));
      plugin = l->getPlugin<BEPlugin_ElementToElementLink>();
    }
    // The line stays open for write during fn, so fn should work through the plugin it is given
    // and not open the same line again.
    fn(*plugin);
    l->close();
  }
  // The link elements listed at an element; -1 without a link source.
  int listed(const AcDbObjectId& id, const AcDbObjectId& linkId)
  {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    const auto* element = dynamic_cast<krv::elem::ElementBase*>(e);
    const auto* source = element ? element->getPlugin<BEPlugin_ElementLinkSource>() : nullptr;
    const int n = source ? static_cast<int>(source->size()) : -1;
    // Three outcomes are folded into one number. A source listing three links, this one among
    // them, gives 3; a source that lists only other links gives 0, not their count; an element
    // without a source gives -1.
    const bool has = source && source->contains(linkId);
    e->close();
    return has ? n : (source ? 0 : -1);
  }
  // Reads through withLink, so the line is opened for write and would gain an empty link plugin if
  // it had none. The id must therefore be that of a structural line.
  AcDbObjectId sourceOf(const AcDbObjectId& linkId, bool target = false)
  {
    AcDbObjectId found;
    withLink(linkId, [&](BEPlugin_ElementToElementLink& l) {
      found = target ? l.getTargetReference() : l.getSourceReference();
    });
    return found;
  }

  ErasablePoints erasable;
  CompanionLines erasableLines;
};

TEST_F(ElementLinkTest, ReferencesAreRegisteredAtTheReferencedElementOnce)
{
  const AcDbObjectId a = point(0), b = point(10);
  const AcDbObjectId erased = point(5);
  {
    // The id of an erased point is still non-null, so the link has to look at the state of the
    // object and not merely at the id.
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, erased, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
  // Two ways of giving no usable element are tried at once, a null source and an erased target.
  // Both references must stay null.
  const AcDbObjectId linkId = link(AcDbObjectId::kNull, erased);
  EXPECT_TRUE(sourceOf(linkId).isNull());
  EXPECT_TRUE(sourceOf(linkId, true).isNull());

  // The same reference is set twice on purpose. The count of 1 below shows that the second call
  // adds no second entry at the point.
  withLink(linkId, [&](BEPlugin_ElementToElementLink& l) { l.setSourceReference(a); });
  withLink(linkId, [&](BEPlugin_ElementToElementLink& l) { l.setSourceReference(a); });
  EXPECT_EQ(sourceOf(linkId), a);
  EXPECT_EQ(listed(a, linkId), 1);

  // Replaced: the old element no longer lists the link, the new one does.
  withLink(linkId, [&](BEPlugin_ElementToElementLink& l) { l.setSourceReference(b); });
  // The result is 0 and not -1: the old point keeps its link source plugin, and just the entry for
  // this link is gone.
  EXPECT_EQ(listed(a, linkId), 0);
  EXPECT_EQ(listed(b, linkId), 1);

  // Source and target on one element: disconnecting one drops both.
  withLink(linkId, [&](BEPlugin_ElementToElementLink& l) {
    // The source is already b from the step above, so both references now name b. Moving the
    // source to a disconnects b, and the target, which relied on the same connection, becomes
    // null.
    l.setTargetReference(b);
    l.setSourceReference(a);
    EXPECT_EQ(l.getSourceReference(), a);
    EXPECT_TRUE(l.getTargetReference().isNull());
  });
}

TEST_F(ElementLinkTest, DuringUndoAReferenceIsStoredWithoutTouchingTheElements)
{
  const AcDbObjectId a = point(0), b = point(10);
  const AcDbObjectId linkId = link(a, AcDbObjectId::kNull);
  // A non-null name switches the undo state on and nullptr switches it off. The link to the first
  // point was registered before this, so that point already lists it.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  withLink(linkId, [&](BEPlugin_ElementToElementLink& l) {
    l.setSourceReference(b);
    EXPECT_EQ(l.getSourceReference(), b);
    EXPECT_TRUE(l.contains(a)) << "the previous reference stays connected";
  });
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  // The second point has no link source at all, hence -1, since registration was skipped. The
  // first point was not told of the change either and still lists the link.
  EXPECT_EQ(listed(b, linkId), -1);
  EXPECT_EQ(listed(a, linkId), 1);
}

// The erase starts at the point and reaches the link line through the point's link source. It
// relies on SetUp having installed the extension objects for points and for lines, because both
// kinds are erased here.
TEST_F(ElementLinkTest, ErasingAReferencedElementErasesItsLinks)
{
  const AcDbObjectId a = point(0);
  const AcDbObjectId linkId = link(a, AcDbObjectId::kNull);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, a, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  EXPECT_TRUE(linkId.isErased());
}

// Elements whose link sources name each other round in a circle of two or
// three, in either copy of the drawing: erasing one erases each of them
// once, the walk erasing connected elements leaving out those it is
// erasing already.
TEST_F(ElementLinkTest, LinkSourcesNamingEachOtherInACircleEraseOnce)
{
  for (const int size : {2, 3}) {
    SCOPED_TRACE(size);
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < size; ++i) ids.push_back(point(i));
    for (int i = 0; i < size; ++i) {
      KRV_BEPoint* p = nullptr;
      ASSERT_EQ(acdbOpenObject(p, ids[i], AcDb::kForWrite), Acad::eOk);
      auto source = boost::make_shared<BEPlugin_ElementLinkSource>();
      p->addPlugin(source);
      // Ids are added straight to the sources, with no link lines in between. The remainder closes
      // the ring: with three points the entries are 0 to 1, 1 to 2 and 2 to 0; with two they are 0
      // to 1 and 1 to 0.
      source->add(ids[(i + 1) % size]);
      p->close();
    }
    for (const drawingcopies::Format format : drawingcopies::kFormats) {
      SCOPED_TRACE(drawingcopies::formatName(format));
      std::unique_ptr<TestDatabase> copy = drawingcopies::reopened(*db, format, {KRV_BEPoint::desc()});
      // The copy becomes the working database for the erase. The original drawing is left
      // untouched, so the next format starts from the same intact ring.
      acdbHostApplicationServices()->setWorkingDatabase(copy.get());
      std::vector<AcDbObjectId> copies;
      for (const AcDbObjectId& id : ids) copies.push_back(drawingcopies::idIn(*copy, id));
      // Erased as a command erases, in a transaction, where the walk reaches
      // the elements the transaction holds already.
      AcDbTransactionManager* transactions = copy->transactionManager();
      AcTransaction* transaction = transactions->startTransaction();
      AcDbObject* opened = nullptr;
      ASSERT_EQ(transaction->getObject(opened, copies[0], AcDb::kForWrite), Acad::eOk);
      const auto* source = KRV_BEPoint::cast(opened)->getPlugin<BEPlugin_ElementLinkSource>();
      ASSERT_TRUE(source);
      // Confirms that the ring survived the copying. Without this entry the erase would have
      // nothing to follow, and the checks below would not be about a ring.
      EXPECT_TRUE(source->contains(copies[1]));
      EXPECT_EQ(opened->erase(), Acad::eOk);
      EXPECT_EQ(transactions->endTransaction(), Acad::eOk);
      for (const AcDbObjectId& id : copies) EXPECT_TRUE(id.isErased());
      // The working database is set back before the copy is destroyed at the end of this pass, so
      // the host does not keep pointing at a deleted database.
      acdbHostApplicationServices()->setWorkingDatabase(db);
    }
  }
}

TEST_F(ElementLinkTest, RecordsOfTheLinkAndItsSource)
{
  const AcDbObjectId a = point(0), b = line(0, 5);
  const AcDbObjectId linkId = link(a, b, BEPlugin_ElementToElementLink::kLineLink);
  KRV_BECurve* original = nullptr;
  ASSERT_EQ(acdbOpenObject(original, linkId, AcDb::kForRead), Acad::eOk);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
  // The qualified call writes the ElementBase part alone and bypasses what the line class adds.
  // The read below is qualified in the same way, because both sides must agree on what the stream
  // holds.
  ASSERT_EQ(original->ElementBase::dwgOutFields(filer), Acad::eOk);
  original->close();
  filer.rewind();
  KRV_BECurve copy;
  ASSERT_EQ(copy.ElementBase::dwgInFields(filer), Acad::eOk);
  const auto* read = copy.getPlugin<BEPlugin_ElementToElementLink>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->getType(), BEPlugin_ElementToElementLink::kLineLink);
  EXPECT_EQ(read->getSourceReference(), a);
  EXPECT_EQ(read->getTargetReference(), b);

  // Older and newer versions of the link's own part, behind an empty block.
  auto block = [](BinaryOutArchive& out) { out & 1u & 4u & 0u & 0u & 0u & 0xbd5ca77au; };
  struct Case {
    unsigned int version;
    bool loads;
  } cases[] = {{10, true}, {12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    BinaryOutArchive out;
    block(out);
    // Values leave in the order of the chain: the version, then the type. The 1 is what comes back
    // as kLineLink in the version 10 case.
    out & c.version & 1;
    out & BEPlugin_ElementToElementLink::kMagic & krv::elem::ElementBase::IPlugin::kMagic;
    BEPlugin_ElementToElementLink plugin;
    BinaryInArchive in(out.data(), out.marker());
    EXPECT_EQ(plugin.load(in, 1), c.loads);
    if (c.loads) {
      EXPECT_EQ(plugin.getType(), BEPlugin_ElementToElementLink::kLineLink);
    }
  }

  struct SourceCase {
    unsigned int version, magic;
    bool loads;
    size_t reported;
  } sources[] = {{1, BEPlugin_ElementLinkSource::kMagic, true, 0},
                 {1, 0x1234u, true, 1},
                 {2, BEPlugin_ElementLinkSource::kMagic, false, 0}};
  // The marker and the version are treated differently. A wrong marker is reported once but the
  // record still loads, whereas version 2 is refused without any marker report.
  for (const SourceCase& c : sources) {
    SCOPED_TRACE(c.magic);
    // The recorder keeps what earlier passes raised, so it is emptied for the count below to
    // belong to this case alone.
    AssertionRecorder::raised().clear();
    BinaryOutArchive out;
    out & 1u & 4u & 1u & 1u & 0u & 0xbd5ca77au & c.version & c.magic & krv::elem::ElementBase::IPlugin::kMagic;
    BEPlugin_ElementLinkSource plugin;
    BinaryInArchive in(out.data(), out.marker());
    EXPECT_EQ(plugin.load(in, 1), c.loads);
    EXPECT_EQ(assertionsNamed(L"magic == kMagic"), c.reported);
    if (c.reported) {
      EXPECT_EQ(lastSourceFile(L"magic == kMagic"), "LinkElement");
    }
  }
  BEPlugin_ElementLinkSource fresh;
  EXPECT_EQ(fresh.behaviour(), 1u);
  EXPECT_EQ(fresh.ownership(), krv::elem::Plugin_ConnectedElements::kNonOwning);
}

TEST_F(ElementLinkTest, ACopiedElementKeepsOnlyTheLinksThatNameIt)
{
  const AcDbObjectId a = point(0), other = point(10);
  const AcDbObjectId naming = link(a, AcDbObjectId::kNull);
  const AcDbObjectId notNaming = link(other, AcDbObjectId::kNull);
  KRV_BEPoint* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, a, AcDb::kForWrite), Acad::eOk);
  auto* source = p->getPlugin<BEPlugin_ElementLinkSource>();
  ASSERT_TRUE(source);
  // Added directly to the set, so the link itself knows nothing of it and still names the other
  // point. The null id is accepted as well, which makes three entries: one that names this point
  // and two that do not.
  source->add(notNaming);
  source->add(AcDbObjectId::kNull);
  ASSERT_EQ(source->size(), 3u);
  // The post-clone step is called by hand on the original, with no clone made. It checks each
  // entry against the link's own references and drops the two that do not lead back here.
  p->triggerOnPostClone();
  EXPECT_EQ(source->size(), 1u);
  EXPECT_TRUE(source->contains(naming));
  p->close();
}

TEST_F(ElementLinkTest, FiltersKeepLinksByTargetKindAndByType)
{
  const AcDbObjectId pt = point(0), ln = line(0, 5);
  // This link and the next share a line as source and differ in the kind of target. A filter that
  // looked at the source would treat them alike.
  const AcDbObjectId toPoint = link(ln, pt, BEPlugin_ElementToElementLink::kLineLink);
  const AcDbObjectId toLine = link(ln, line(1, 2), BEPlugin_ElementToElementLink::kLineLink);
  const AcDbObjectId pointLink = link(pt, point(3));
  const AcDbObjectId plain = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectIdArray all = [&] {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : {toPoint, plain, toLine, pointLink}) ids.append(id);
    return ids;
  }();

  // The filters shorten the array they are given, so each one starts from a fresh copy. Entries
  // that remain keep their order, and the plain line, having no link plugin, is dropped by each
  // filter.
  AcDbObjectIdArray ids = all;
  krv::be::filterElementLinkByReferenceElementType(ids, krv::SE::CRET_SPT);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], toPoint);
  EXPECT_EQ(ids[1], pointLink);
  ids = all;
  krv::be::filterElementLinkByReferenceElementType(ids, krv::SE::CRET_SLN);
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], toLine);
  ids = all;
  krv::be::filterElementLinkByType(ids, BEPlugin_ElementToElementLink::kLineLink);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], toPoint);
  EXPECT_EQ(ids[1], toLine);
}

std::vector<plat::gi::Text> texts(const plat::gi::DisplayList& list)
{
  std::vector<plat::gi::Text> found;
  for (const auto& entry : list)
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) found.push_back(*text);
  return found;
}

TEST_F(ElementLinkTest, EndNumbersSitBeyondTheEndsWhateverTheViewDirection)
{
  krv::System system;
  system.visSettings().setSwitch(7, 1);
  system.visSettings().setSize(4, 2.0);
  system.visSettings().setSize(101, 1.0);
  // The line is viewed once from each side of its plane. The expected positions are the same for
  // both, so the offsets must not flip with the camera.
  for (double camera : {1.0, -1.0}) {
    SCOPED_TRACE(camera);
    plat::gi::ViewportSpec view;
    view.camera = AcGePoint3d(0, 0, camera);
    plat::gi::Recorder rec(plat::gi::RecorderOptions(), {view});
    krv::AcadViewportDraw draw(rec.viewportDraw(0));
    KRV_BECurve l;
    l.appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), 0);
    // The line takes over the plugin when it is added. The raw pointer is kept for the protected
    // drawing calls and is valid as long as the line is.
    auto* plugin = new DrawingLink;
    l.addPlugin(plugin);
    plugin->drawEndMarker(draw, system);
    const std::vector<plat::gi::Text> drawn = texts(rec.displayList());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, L"1");
    EXPECT_EQ(drawn[1].text, L"2");
    // One text size beyond each end, half a text height below the line:
    // n points up the screen from either side.
    EXPECT_TRUE(drawn[0].position.isEqualTo(AcGePoint3d(-2, -1, 0)));
    // Worked through with a text size of 2: the ends at x 0 and 10 move out to -2 and 12, and half
    // the height puts both numbers at y -1.
    EXPECT_TRUE(drawn[1].position.isEqualTo(AcGePoint3d(12, -1, 0)));
    std::vector<double> radii;
    for (const auto& entry : rec.displayList())
      if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) {
        radii.push_back(arc->major.length());
        EXPECT_EQ(entry.traits.fill, kAcGiFillAlways);
      }
    EXPECT_EQ(radii, std::vector<double>({0.3, 0.3}));
    // Two numbers and two filled circles make four primitives, so nothing else may be drawn, not
    // even a connecting line.
    ASSERT_EQ(rec.displayList().size(), 4u);
  }
}

TEST_F(ElementLinkTest, TheCoordinateSystemShowsOnlyOnAHighlightedLink)
{
  krv::System system;
  system.visSettings().setSwitch(5, 1);
  KRV_BECurve l;
  l.appendSegment(curvetest::lineSegment(AcGePoint3d(1, 2, 0), AcGePoint3d(10, 2, 0)), 0);
  auto* plugin = new DrawingLink;
  l.addPlugin(plugin);
  // A new recorder is used for each call, so a result holds what that one drawing produced and
  // nothing from earlier calls.
  auto drawnItems = [&] {
    plat::gi::Recorder rec;
    krv::AcadWorldDraw draw(rec.worldDraw());
    plugin->drawCoordinateSystem(draw, system);
    return rec.displayList();
  };
  // The switch is on but the line is not highlighted, which is not enough. The last check turns
  // the switch off on a highlighted line, so the two conditions are each shown to be necessary.
  EXPECT_TRUE(drawnItems().empty());
  l.setProperties().setValue<bool>(krv::be::PropId_Highlighted, true);
  const plat::gi::DisplayList axes = drawnItems();
  ASSERT_FALSE(axes.empty());
  const auto* first = std::get_if<plat::gi::Polyline>(&axes.front().primitive);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->points.front().isEqualTo(AcGePoint3d(1, 2, 0))) << "at the line's start";
  system.visSettings().setSwitch(5, 0);
  EXPECT_TRUE(drawnItems().empty());
}

TEST(StructuralPluginIds, EachRegisteredIdCreatesItsPlugin)
{
  for (const char* id : {"krv.se.line.beam", "krv.se.general", "krv.se.interface_element",
                         "krv.se.element_to_element.0", "krv.se.elementlinksource.1"}) {
    const auto plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin) << id;
    // The plugin must answer with the very id it was created from, since a differing answer would
    // make an id lookup lead to another entry.
    EXPECT_EQ(plugin->pluginId(), id);
  }
}

}  // namespace
