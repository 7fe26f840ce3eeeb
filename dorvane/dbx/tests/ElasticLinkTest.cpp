// Elastic links: the connection list, element information, key/value form,
// records of every version and the spring symbols drawn.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "SystemDbTest.h"
#include "beCurve.h"
#include "beElasticLink.h"
#include "beLayers.h"
#include "bePoint.h"

#include "keyvalue_storage.h"
#include "serarchives.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>
#include <vector>
#include <stdexcept>

namespace {

using krv::SPT::SpringConnection;
using krv::be::BEPlugin_ElasticLink;
using krv::be::BEPlugin_ElementToElementLink;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// The protected slots, open to the tests.
class OpenLink : public BEPlugin_ElasticLink {
public:
  using BEPlugin_ElasticLink::onAppendElementInfo;
  using BEPlugin_ElasticLink::onLoad;
  using BEPlugin_ElasticLink::onPreWorldDraw;
  using BEPlugin_ElasticLink::onSave;
  using BEPlugin_ElasticLink::onViewportDraw;
};

// Sets the direction code only and no direction vector, which the test of code 7 relies on. With
// the defaults, a connection has no cm stiffness and direction code 8.
SpringConnection connection(int group, float cp, float cm = 0.0f, int direction = 8)
{
  SpringConnection c;
  c.setGroup(group);
  c.set_cp(cp);
  c.set_cm(cm);
  c.setDirection(direction);
  return c;
}

// The reader of a written record with its ids beside the bytes.
struct Reader {
  // Copies the bytes out of the archive, and the input archive then reads from that copy.
  explicit Reader(const BinaryOutArchive& out) : bytes(out.data(), out.data() + out.marker()), in(bytes.data(), bytes.size())
  {
    // Soft and hard pointer ids are kept beside the byte stream, so they have to be handed over
    // separately for the references in the record to be read.
    in.softPointers_ = out.softPointers();
    in.hardPointers_ = out.hardPointers();
  }
  // Must stay declared before `in`: members are initialised in declaration order, and `in` is
  // built from this vector's data.
  std::vector<unsigned char> bytes;
  BinaryInArchive in;
};

class ElasticLinkTest : public SystemDbTest {
protected:
  // The base fixture's set-up is hidden by this one and has to run before the module starts and
  // registers its classes.
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    curvetest::startModule();
  }

  AcDbObjectId point(const AcGePoint3d& p)
  {
    auto* pt = new KRV_BEPoint(p);
    pt->setDatabaseDefaults(db);
    link(*pt);
    const AcDbObjectId id = append(pt);
    pt->close();
    return id;
  }
  // A non-null `plugin` asks for a link on the line and receives a pointer to it. The tests use
  // the argument only as that request and later reach the link through withLink, while the curve
  // is open.
  AcDbObjectId line(const AcGePoint3d& a, const AcGePoint3d& b, BEPlugin_ElasticLink** plugin = nullptr)
  {
    auto* l = new KRV_BECurve;
    l->setDatabaseDefaults(db);
    l->appendSegment(curvetest::lineSegment(a, b), 0);
    link(*l);
    if (plugin) {
      *plugin = new OpenLink;
      // The link is attached before the line is appended, so the line enters the drawing already
      // complete.
      l->addPlugin(*plugin);
    }
    const AcDbObjectId id = append(l);
    l->close();
    return id;
  }
  // The curve is open for write while `fn` runs, so `fn` must not open the same id again or keep
  // the references. The line must have been created with a link, as the plugin is dereferenced
  // without a check.
  template <class Fn>
  void withLink(const AcDbObjectId& id, Fn fn)
  {
    KRV_BECurve* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
    fn(*l, *l->getPlugin<BEPlugin_ElasticLink>());
    l->close();
  }
  // What the link line's plugins draw, with the link switch on.
  plat::gi::DisplayList drawn(const AcDbObjectId& id)
  {
    // Filled inside the lambda and returned after the curve is closed. It stays empty if the curve
    // could not be opened.
    plat::gi::DisplayList list;
    withLink(id, [&](KRV_BECurve& l, BEPlugin_ElasticLink&) {
      krv::System& system = systemOf(l);
      system.visSettings().setSwitch(120, 1);
      list = plugindraw::drawPlugins(l, system);
    });
    return list;
  }
  // Straight pieces of the symbols that end at `p`: one per symbol.
  static size_t symbolsEndingAt(const plat::gi::DisplayList& list, const AcGePoint3d& p)
  {
    // Only polylines of exactly two points count, and only their last point is compared, within
    // 1e-4. Pieces with more points are passed over.
    size_t n = 0;
    for (const plat::gi::Polyline& pl : plugindraw::primitives<plat::gi::Polyline>(list))
      if (pl.points.size() == 2 && pl.points.back().distanceTo(p) < 1e-4) ++n;
    return n;
  }
};

TEST_F(ElasticLinkTest, TheListReportsIndicesOutOfRange)
{
  OpenLink link;
  link.push_back(connection(1, 10));
  // The list holds one entry, so index 1 is just past the end. The call is reported and neither
  // appends nor changes an entry, as the size and group checks below show.
  link.setAt(1, connection(2, 20));
  EXPECT_EQ(reports(L"idx < size()"), 1u);
  EXPECT_EQ(lastSourceFile(L"idx < size()"), "LinkElement");
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link.at(0).getGroup(), 1);
  // Reading out of range throws, unlike setAt, which reports and returns.
  EXPECT_THROW(link.at(3), std::out_of_range);
  // Removing past the end leaves the list as it is.
  link.removeAt(5);
  EXPECT_EQ(link.size(), 1u);
  link.push_back(connection(2, 20));
  link.push_back(connection(3, 30));
  link.removeAt(0);
  ASSERT_EQ(link.size(), 2u);
  EXPECT_EQ(link.at(0).getGroup(), 2) << "the later entries move up";

  std::wostringstream out;
  krv::ElementInfoContext ctx(out, nullptr, true);
  link.push_back(connection(4, 40));
  link.onAppendElementInfo(ctx);
  // Two entries remained after the removal and one was added, hence 3 in the text.
  EXPECT_EQ(out.str(), L"Elastic constraint (3 spring element(s)).\n");
  link.clear();
  EXPECT_EQ(link.size(), 0u);
}

TEST_F(ElasticLinkTest, KeyValueFormByLinkType)
{
  // The link type selects the key prefix: 0 for a point link, 1 for a line link. Type 2 has no
  // prefix, so its keys stand bare and one assertion is raised, yet saving still succeeds.
  struct Case {
    int type;
    const char* key;
    size_t reported;
  } cases[] = {{0, "elastic_link_spt_spt/group", 0}, {1, "elastic_link_sln_sln/group", 0}, {2, "group", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    AssertionRecorder::raised().clear();
    OpenLink link;
    link.setType(static_cast<BEPlugin_ElementToElementLink::LinkType>(c.type));
    link.push_back(connection(4, 1));
    // Both connections write to the same keys, so group 9 replaces group 4 in the store.
    link.push_back(connection(9, 1));
    krv::KeyValueStorage kv;
    EXPECT_TRUE(link.onSave(kv));
    EXPECT_EQ(kv.getValue<int>(c.key, -1), 9) << "the last connection's values remain";
    EXPECT_EQ(reports(L"0"), c.reported);
  }
}

TEST_F(ElasticLinkTest, RecordsOfEveryVersion)
{
  // Real points in the drawing give ids that can be compared after reading.
  const AcDbObjectId a = point(AcGePoint3d(0, 0, 0)), b = point(AcGePoint3d(10, 0, 0));
  BEPlugin_ElasticLink* plugin = nullptr;
  const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), &plugin);
  withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) {
    l.setSourceReference(a);
    l.setTargetReference(b);
    l.push_back(connection(3, 5, 7));
    l.push_back(connection(4, 6));
  });
  {
    KRV_BECurve* original = nullptr;
    ASSERT_EQ(acdbOpenObject(original, id, AcDb::kForRead), Acad::eOk);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    // The qualified call bypasses virtual dispatch and files just the element part, which is where
    // the plugins are kept. The read below is qualified in the same way, so both sides handle the
    // same fields.
    ASSERT_EQ(original->ElementBase::dwgOutFields(filer), Acad::eOk);
    original->close();
    // Writing leaves the filer at its end, so it has to go back to the start before the copy can
    // read.
    filer.rewind();
    // A local curve that is not added to the drawing. The plugin pointer taken from it below is
    // valid only within this block.
    KRV_BECurve copy;
    ASSERT_EQ(copy.ElementBase::dwgInFields(filer), Acad::eOk);
    const auto* read = copy.getPlugin<BEPlugin_ElasticLink>();
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at(0).get_cm(), 7.0f);
    EXPECT_EQ(read->at(1).getGroup(), 4);
    EXPECT_EQ(read->getSourceReference(), a);
    EXPECT_EQ(read->getTargetReference(), b);
  }

  // An empty connected block, as the element-to-element record opens.
  auto block = [](BinaryOutArchive& out) { out & 4u & 0u & 0u & 0u & 0xbd5ca77au; };
  // Writes a spring in its older layout. The group is stored multiplied by 100, so 12300 is read
  // back as group 123, and the first of the five floats returns as cp.
  auto legacySpring = [](BinaryOutArchive& out, int iri) {
    out & 10u & iri;
    for (int i = 0; i < 5; ++i) out & (i == 0 ? 2.5f : 0.0f);
    out & 1e-12f & 1e-12f & 0.0f & 0.0f & 0.0f & 0 & AcDbSoftPointerId() & krv::SPT::Spring::kMagic;
  };

  {  // Version 1: the legacy spring of group 123 without direction.
    BinaryOutArchive out;
    // Version 1 has no connection count: after the two references comes one spring and then the
    // marker.
    out & 1u & AcDbSoftPointerId(a) & AcDbSoftPointerId(b);
    legacySpring(out, 12300);
    out & BEPlugin_ElementToElementLink::kMagic;
    Reader r(out);
    OpenLink link;
    ASSERT_TRUE(link.onLoad(r.in, 1));
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link.at(0).getGroup(), 123);
    EXPECT_EQ(link.at(0).getDirection(), 8);
    EXPECT_EQ(link.at(0).get_cp(), 2.5f);
    EXPECT_FALSE(link.at(0).get_riss());
  }
  {  // Version 2: a non-empty list wins over the legacy spring.
    BinaryOutArchive out;
    out & 2u & AcDbSoftPointerId(a) & AcDbSoftPointerId(b);
    // The old spring is still present in version 2 and has to be read past, but its group 123 must
    // not appear in the result because the list after it holds an entry.
    legacySpring(out, 12300);
    out & 1u;
    connection(7, 1).save(out);
    out & BEPlugin_ElementToElementLink::kMagic;
    Reader r(out);
    OpenLink link;
    ASSERT_TRUE(link.onLoad(r.in, 1));
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link.at(0).getGroup(), 7);
  }
  {  // Version 3: references stored but not connected.
    BinaryOutArchive out;
    // Version 3 drops the old spring and stores no link type, so the link is expected to be a
    // point link. The two ids are read, but the source reference stays null.
    out & 3u & AcDbSoftPointerId(a) & AcDbSoftPointerId(b) & 0u & BEPlugin_ElementToElementLink::kMagic;
    Reader r(out);
    OpenLink link;
    ASSERT_TRUE(link.onLoad(r.in, 1));
    EXPECT_EQ(link.getType(), BEPlugin_ElementToElementLink::kPointLink);
    EXPECT_TRUE(link.getSourceReference().isNull());
    EXPECT_EQ(link.size(), 0u);
  }
  // The rows are a good record, a wrong end marker that is reported but accepted, a newer version
  // that is refused silently, and a count of 2147483647 with no connections behind it, which must
  // fail.
  struct Case {
    unsigned version, count, magic;
    bool loads;
    size_t reported;
  } cases[] = {{5, 0, BEPlugin_ElasticLink::kMagic, true, 0},
               {5, 0, BEPlugin_ElementToElementLink::kMagic, true, 1},
               {6, 0, BEPlugin_ElasticLink::kMagic, false, 0},
               {5, 0x7fffffff, BEPlugin_ElasticLink::kMagic, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.loads);
    AssertionRecorder::raised().clear();
    BinaryOutArchive out;
    out & c.version;
    block(out);
    // The 1 after version 11 is the link type, checked as kLineLink below. This part ends with its
    // own marker, separate from the one that closes the whole record.
    out & 11u & 1 & AcDbSoftPointerId() & AcDbSoftPointerId() & BEPlugin_ElementToElementLink::kMagic;
    // The marker follows the count directly. In the last row it is correct, so the failure there
    // comes from the count.
    out & c.count & c.magic;
    Reader r(out);
    OpenLink link;
    EXPECT_EQ(link.onLoad(r.in, 1), c.loads);
    EXPECT_EQ(reports(L"magic == kMagic"), c.reported);
    if (c.loads) {
      EXPECT_EQ(link.getType(), BEPlugin_ElementToElementLink::kLineLink);
    }
  }
}

TEST_F(ElasticLinkTest, APointLinkDrawsSymbolsOnlyForStiffConnections)
{
  BEPlugin_ElasticLink* plugin = nullptr;
  const AcGePoint3d b(10, 0, 0);
  const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), b, &plugin);
  // Without connections and with zero stiffnesses: one plain line.
  for (int n : {0, 1}) {
    // The second pass adds a connection with both stiffnesses at zero. It stays in the link, which
    // is why the later steps can replace entry 0.
    if (n) withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) { l.push_back(connection(1, 0)); });
    const plat::gi::DisplayList list = drawn(id);
    ASSERT_EQ(list.size(), 1u) << n;
    const auto pl = plugindraw::primitives<plat::gi::Polyline>(list);
    ASSERT_EQ(pl.size(), 1u);
    EXPECT_TRUE(pl[0].points.back().isEqualTo(b));
  }
  // cp and cm both set: a coil and a spiral.
  withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) { l.setAt(0, connection(1, 5, 5)); });
  const plat::gi::DisplayList both = drawn(id);
  EXPECT_GT(both.size(), 2u);
  // With cm back at 0, only the coil remains. One straight piece ends at the target, and the list
  // is shorter than before by the spiral.
  withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) { l.setAt(0, connection(1, 5)); });
  const plat::gi::DisplayList coil = drawn(id);
  EXPECT_EQ(symbolsEndingAt(coil, b), 1u);
  EXPECT_GT(both.size(), coil.size());
}

TEST_F(ElasticLinkTest, ALineLinkDrawsOneSymbolPerSpacing)
{
  // A source of 0.9 gives 3 symbols towards a point and one of 10 gives 21. Towards a line, one
  // more matching piece is expected in both rows.
  struct Case {
    double length;
    size_t toPoint, toLine;
  } cases[] = {{0.9, 3, 4}, {10.0, 21, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const AcGePoint3d target(0, 5, 0);
    const AcDbObjectId source = line(AcGePoint3d(0, 0, 0), AcGePoint3d(c.length, 0, 0));
    const AcDbObjectId pt = point(target);
    const AcDbObjectId other = line(AcGePoint3d(0, 5, 0), AcGePoint3d(c.length, 5, 0));
    for (bool toLine : {false, true}) {
      BEPlugin_ElasticLink* plugin = nullptr;
      // The link's own line stays the same for every case, so the counts depend on the source
      // length and the target kind.
      const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), &plugin);
      withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) {
        l.setType(BEPlugin_ElementToElementLink::kLineLink);
        l.setSourceReference(source);
        l.setTargetReference(toLine ? other : pt);
        // Only cp is set, so each symbol is a coil with a single straight end piece to count.
        l.push_back(connection(1, 5));
      });
      const plat::gi::DisplayList list = drawn(id);
      if (!toLine) {
        EXPECT_EQ(symbolsEndingAt(list, target), c.toPoint);
      } else {
        // Towards a line the end points differ in x, so symbolsEndingAt cannot be used. All that
        // is compared is y, which is 5 along the whole target.
        size_t n = 0;
        for (const plat::gi::Polyline& pl : plugindraw::primitives<plat::gi::Polyline>(list))
          if (pl.points.size() == 2 && std::abs(pl.points.back().y - 5) < 1e-4) ++n;
        EXPECT_EQ(n, c.toLine);
      }
    }
  }
}

TEST_F(ElasticLinkTest, AZeroLengthPointLinkDrawsItsLineAsAPlainChain)
{
  BEPlugin_ElasticLink* plugin = nullptr;
  const AcGePoint3d at(3, 4, 0);
  const AcDbObjectId id = line(at, at, &plugin);
  // Both stiffnesses are set, which on a line with length gives more than two entries. Here the
  // result must shrink to a single polyline.
  withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) { l.push_back(connection(1, 5, 5)); });
  const plat::gi::DisplayList list = drawn(id);
  const auto pl = plugindraw::primitives<plat::gi::Polyline>(list);
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(pl.size(), 1u);
  for (const AcGePoint3d& p : pl[0].points) EXPECT_TRUE(p.isEqualTo(at));
}

// Code 7 takes the connection's own direction; without one it is reported
// for each connection, whose symbols are still drawn.
TEST_F(ElasticLinkTest, ADirectionCode7WithoutItsVectorIsReportedAndTheSymbolStillDrawn)
{
  BEPlugin_ElasticLink* plugin = nullptr;
  const AcGePoint3d b(10, 0, 0);
  const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), b, &plugin);
  // Code -5 needs no vector, so this first drawing gives the reference: one symbol and no report.
  withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) { l.push_back(connection(1, 5, 0, -5)); });
  const plat::gi::DisplayList along = drawn(id);
  EXPECT_EQ(symbolsEndingAt(along, b), 1u);
  EXPECT_EQ(reports(L"dir"), 0u);

  withLink(id, [&](KRV_BECurve&, BEPlugin_ElasticLink& l) {
    // Replaces the -5 connection with one that has both stiffnesses, so it would draw two symbols.
    l.setAt(0, connection(1, 5, 5, 7));
    l.push_back(connection(2, 5, 0, 7));
  });
  const plat::gi::DisplayList unset = drawn(id);
  // The first connection has two symbols and the second has one, so a total of 2 shows that
  // reports are made per connection and not per symbol.
  EXPECT_EQ(reports(L"dir"), 2u) << "one report for each connection";
  EXPECT_EQ(symbolsEndingAt(unset, b), 2u);
}

// A point link numbers and marks the ends of its line once per connection,
// on the connection's spring layer; switch 121 draws the link in colour 107.
TEST_F(ElasticLinkTest, APointLinksViewportDrawMarksItsEndsPerConnectionInItsColour)
{
  // Returns an existing layer if there is one, since the same layers are asked for again on each
  // later draw. It captures the fixture, so it must not stay installed after the test.
  krv::CreateOrUpdateLayer::Fn makeLayer = [this](const std::wstring& name, const krv::ColourRGBA&,
                                                  krv::CreateOrUpdateLayer::UpdateMode) {
    const AcDbObjectId found = krv::be::getLayerIdFromName(db, name);
    return found.isNull() ? addLayer(name.c_str(), false) : found;
  };
  krv::CreateOrUpdateLayer::setCallback(makeLayer);
  BEPlugin_ElasticLink* plugin = nullptr;
  const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), &plugin);
  const auto viewportDraw = [&](bool colourSwitch) {
    plat::gi::DisplayList list;
    withLink(id, [&](KRV_BECurve& l, BEPlugin_ElasticLink& link) {
      krv::System& system = systemOf(l);
      system.visSettings().setSwitch(120, 1);
      system.visSettings().setSwitch(7, 1);
      system.visSettings().setSwitch(121, colourSwitch ? 1 : 0);
      // One viewport is enough, and index 0 below refers to it. The list is copied out before the
      // recorder goes away with the lambda.
      plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
      krv::AcadViewportDraw facade(recorder.viewportDraw(0));
      // The cast opens the protected slot. It is valid because line() creates the plugin as an
      // OpenLink.
      static_cast<OpenLink&>(link).onViewportDraw(facade, system);
      list = recorder.displayList();
    });
    return list;
  };
  EXPECT_TRUE(plugindraw::primitives<plat::gi::Arc>(viewportDraw(false)).empty()) << "no connection, no marker";

  withLink(id, [&](KRV_BECurve& l, BEPlugin_ElasticLink& link) {
    // This is the line's own colour, expected whenever switch 121 is off.
    l.setColorIndex(3);
    link.push_back(connection(4, 5));
    link.push_back(connection(6, 5));
  });
  std::wstring layer4, layer6;
  krv::be::createLayerNameForSpring(4, L"VAVAZ", layer4);
  krv::be::createLayerNameForSpring(6, L"VAVAZ", layer6);
  for (bool colourSwitch : {false, true}) {
    SCOPED_TRACE(colourSwitch);
    const plat::gi::DisplayList list = viewportDraw(colourSwitch);
    std::vector<AcDbObjectId> circleLayers;
    std::size_t numbers = 0;
    AcCmEntityColor expected;
    expected.setColorIndex(3);
    if (colourSwitch) {
      // The expected colour is read in a second opening of the line, which works because
      // viewportDraw has already closed it.
      withLink(id, [&](KRV_BECurve& l, BEPlugin_ElasticLink&) {
        expected = systemOf(l).visSettings().getColour(107).toEntityColor();
      });
    }
    for (const plat::gi::DisplayEntry& entry : list) {
      EXPECT_EQ(entry.traits.color, expected);
      // Layers are gathered in drawing order, so the comparison below checks the sequence as well
      // as the number of circles.
      if (std::holds_alternative<plat::gi::Arc>(entry.primitive)) circleLayers.push_back(entry.traits.layer);
      if (std::holds_alternative<plat::gi::Text>(entry.primitive)) ++numbers;
    }
    // The layers can be looked up only after the draw, which creates them through the callback.
    const AcDbObjectId on4 = krv::be::getLayerIdFromName(db, layer4), on6 = krv::be::getLayerIdFromName(db, layer6);
    // Without this check, circles with a null layer id would match a null expected id.
    ASSERT_FALSE(on4.isNull());
    // Two circles for each connection, one per end of the line, in the order of the connection
    // list.
    EXPECT_EQ(circleLayers, (std::vector<AcDbObjectId>{on4, on4, on6, on6}));
    // Two ends times two connections.
    EXPECT_EQ(numbers, 4u);
  }

  // Before the world draw the same colour goes on the traits.
  for (bool colourSwitch : {false, true}) {
    withLink(id, [&](KRV_BECurve& l, BEPlugin_ElasticLink& link) {
      systemOf(l).visSettings().setSwitch(121, colourSwitch ? 1 : 0);
      plat::gi::Recorder recorder;
      static_cast<OpenLink&>(link).onPreWorldDraw(l, recorder.worldDraw());
      // Traits become visible only on a recorded entry, so a circle is drawn as a probe for the
      // colour set just before.
      recorder.worldDraw().geometry().circle(AcGePoint3d(), 1, AcGeVector3d::kZAxis);
      AcCmEntityColor expected;
      expected.setColorIndex(3);
      if (colourSwitch) expected = systemOf(l).visSettings().getColour(107).toEntityColor();
      ASSERT_EQ(recorder.displayList().size(), 1u);
      EXPECT_EQ(recorder.displayList()[0].traits.color, expected) << colourSwitch;
    });
  }
  // An empty function removes the callback, whose captured fixture would otherwise be gone when a
  // later test draws.
  krv::CreateOrUpdateLayer::Fn none;
  krv::CreateOrUpdateLayer::setCallback(none);
}

TEST(ElasticLinkIds, TheIdCreatesTheElasticLink)
{
  const auto plugin = krv::elem::ElementPluginRegistry::create("krv.se.element_to_element.1");
  // Fatal, so that a missing or differently typed plugin stops the test before its id is read.
  ASSERT_TRUE(dynamic_cast<BEPlugin_ElasticLink*>(plugin.get()));
  EXPECT_EQ(plugin->pluginId(), "krv.se.element_to_element.1");
}

}  // namespace
