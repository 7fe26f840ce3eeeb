// Geometry links: attaching once, following the source point, grip filters,
// erase clean-up, the tie drawn, element information and the records.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "SystemDbTest.h"
#include "beCurve.h"
#include "beGeometryLink.h"
#include "bePoint.h"

#include "MovedElements.h"
#include "dbelement.h"
#include "serarchives.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

using krv::be::GeometryLink_SLN_on_SPT;
using krv::be::GeometryLink_SPT_on_SPT;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::be::Plugin_GeometryLinks;
using krv::elem::ElementBase;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// Both overrides return eOk and leave their arguments alone, so point code that asks the protocol
// extension is neither refused nor handed a class id.
class ErasablePoints : public krv::be::BEPointPE {
public:
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

// Counts by plugin type through forEachPlugin, so a duplicate link shows up as a higher number,
// which getPlugin alone would not reveal.
template <class T>
int countPlugins(const ElementBase& e)
{
  int n = 0;
  e.forEachPlugin<T>([&](const T*) { ++n; });
  return n;
}

// Tests hold ids and not pointers: each helper opens an element, works on it and closes it before
// returning. That matters because an element still open for write cannot be opened again, and
// following a link touches several elements.
class GeometryLinkTest : public SystemDbTest {
protected:
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    curvetest::startModule();
  }
  void SetUp() override
  {
    SystemDbTest::SetUp();
    // The extension is registered by address and is a member of this fixture, so TearDown has to
    // withdraw it before the fixture object goes away.
    KRV_BEPoint::setProtExt(&erasable);
    // Moved elements are kept per database; starting from an empty set lets a test count what its
    // own steps recorded.
    krv::MovedElements::instance(db).clear();
  }
  void TearDown() override
  {
    KRV_BEPoint::setProtExt(nullptr);
    SystemDbTest::TearDown();
  }

  AcDbObjectId point(const AcGePoint3d& p)
  {
    auto* pt = new KRV_BEPoint(p);
    pt->setDatabaseDefaults(db);
    link(*pt);
    // The new point is still open after append. It must be closed before its id is handed out, or
    // the next open for write by that id would fail.
    const AcDbObjectId id = append(pt);
    pt->close();
    return id;
  }
  AcDbObjectId line(const AcGePoint3d& a, const AcGePoint3d& b)
  {
    auto* l = new KRV_BECurve;
    l->setDatabaseDefaults(db);
    l->appendSegment(curvetest::lineSegment(a, b), 0);
    link(*l);
    const AcDbObjectId id = append(l);
    l->close();
    return id;
  }
  // Returns void because ASSERT_EQ needs it; results leave through variables that fn captures by
  // reference. An ASSERT inside fn ends only fn, so the element is still closed and the calling
  // test goes on.
  template <class T, class Fn>
  void with(const AcDbObjectId& id, Fn fn, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    T* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, mode), Acad::eOk);
    fn(*e);
    e->close();
  }
  // The source point lists the attached elements and announces a change.
  void announce(const AcDbObjectId& source, std::initializer_list<AcDbObjectId> attached, unsigned flags)
  {
    // The list plugin is created on the first call and reused later, so ids given in earlier calls
    // stay in the list. With flags 0 the call serves to register the attached elements without
    // moving them; bit 2 is the one that makes them follow.
    with<KRV_BEPoint>(source, [&](KRV_BEPoint& p) {
      auto* links = p.getPlugin<Plugin_GeometryLinks>();
      if (!links) {
        p.addPlugin(Plugin_GeometryLinks::createPlugin());
        links = p.getPlugin<Plugin_GeometryLinks>();
      }
      for (const AcDbObjectId& id : attached) links->add(id);
      krv::elem::Plugin_ConnectedElements::triggerOwnerChanged(p, flags);
    });
  }
  void moveTo(const AcDbObjectId& id, const AcGePoint3d& p)
  {
    with<KRV_BEPoint>(id, [&](KRV_BEPoint& pt) { pt.setPosition(p); });
  }
  AcGePoint3d positionOf(const AcDbObjectId& id)
  {
    // A failed open records a test failure and leaves p as constructed, so the caller then gets
    // the origin.
    AcGePoint3d p;
    with<KRV_BEPoint>(id, [&](KRV_BEPoint& pt) { p = pt.getPosition(); }, AcDb::kForRead);
    return p;
  }
  std::pair<AcGePoint3d, AcGePoint3d> endsOf(const AcDbObjectId& id)
  {
    std::pair<AcGePoint3d, AcGePoint3d> ends;
    with<KRV_BECurve>(id, [&](KRV_BECurve& l) { ends = {l.startPoint(), l.endPoint()}; }, AcDb::kForRead);
    return ends;
  }

  // Lives as long as one test's fixture, which covers the time it is registered with KRV_BEPoint.
  ErasablePoints erasable;
};

TEST_F(GeometryLinkTest, LinksAreAddedOncePerTypeAndSourcePoint)
{
  const AcDbObjectId a = point(AcGePoint3d(0, 0, 0)), b = point(AcGePoint3d(5, 0, 0));
  const AcDbObjectId l = line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  with<KRV_BECurve>(l, [&](KRV_BECurve& c) {
    // A link is identified by its end and its source together. The repeated start link on a is
    // ignored, giving 1; the end link on a and the start link on b each differ in one part, giving
    // 3.
    GeometryLink_SLN_on_SPT::addTo(c, GeometryLink_SLN_on_SPT::kStart, a);
    GeometryLink_SLN_on_SPT::addTo(c, GeometryLink_SLN_on_SPT::kStart, a);
    EXPECT_EQ(countPlugins<GeometryLink_SLN_on_SPT>(c), 1);
    GeometryLink_SLN_on_SPT::addTo(c, GeometryLink_SLN_on_SPT::kEnd, a);
    GeometryLink_SLN_on_SPT::addTo(c, GeometryLink_SLN_on_SPT::kStart, b);
    EXPECT_EQ(countPlugins<GeometryLink_SLN_on_SPT>(c), 3);
  });
  const AcDbObjectId p = point(AcGePoint3d(1, 1, 0));
  with<KRV_BEPoint>(p, [&](KRV_BEPoint& pt) {
    GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, a, AcGeVector3d(1, 1, 0));
    // The offset is not part of the identity: this second link to a is dropped and the first
    // offset (1, 1, 0) stays, it is not replaced by (7, 7, 0).
    GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, a, AcGeVector3d(7, 7, 0));
    ASSERT_EQ(countPlugins<GeometryLink_SPT_on_SPT>(pt), 1);
    const auto* link = pt.getPlugin<GeometryLink_SPT_on_SPT>();
    EXPECT_EQ(link->getProperties().getValue<AcGeVector3d>(krv::be::PropId_GeometryLinkOffset, AcGeVector3d()),
              AcGeVector3d(1, 1, 0));
    EXPECT_EQ(link->sourcePoint(), a);
  });
}

TEST_F(GeometryLinkTest, AttachedElementsFollowTheirSourcePointOnlyOnFlagTwo)
{
  const AcDbObjectId src = point(AcGePoint3d(0, 0, 0)), other = point(AcGePoint3d(20, 0, 0));
  // Both ends of one line on the source point; a point on each source.
  const AcDbObjectId l = line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  with<KRV_BECurve>(l, [&](KRV_BECurve& c) {
    GeometryLink_SLN_on_SPT::addTo(c, GeometryLink_SLN_on_SPT::kStart, src);
    GeometryLink_SLN_on_SPT::addTo(c, GeometryLink_SLN_on_SPT::kEnd, src);
  });
  const AcDbObjectId p = point(AcGePoint3d(1, 2, 0));
  with<KRV_BEPoint>(p, [&](KRV_BEPoint& pt) {
    GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, src, AcGeVector3d(1, 2, 0));
    GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, other, AcGeVector3d(0, -1, 0));
  });
  // The source moves before it has a list of attached elements, so nothing follows yet. Clearing
  // the moved set afterwards means that the later count for l comes from the announcements.
  moveTo(src, AcGePoint3d(3, 3, 0));
  krv::MovedElements::instance(db).clear();

  // Flag 1 lacks bit 2: the line and the point stay where they were although the source already
  // stands at (3, 3, 0).
  announce(src, {l, p}, 1);
  EXPECT_TRUE(endsOf(l).first.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(positionOf(p).isEqualTo(AcGePoint3d(1, 2, 0)));

  // A null id in the set is reported and the others still follow.
  with<KRV_BEPoint>(src, [&](KRV_BEPoint& pt) {
    pt.addPlugin(Plugin_GeometryLinks::createPlugin());
    pt.getPlugin<Plugin_GeometryLinks>()->add(AcDbObjectId::kNull);
  });
  // Flags 3 contain bit 2, so other bits beside it do not prevent following. Both line ends land
  // on (3, 3, 0), and the point goes to source plus offset: (3, 3, 0) + (1, 2, 0) = (4, 5, 0).
  announce(src, {l, p}, 2 | 1);
  EXPECT_EQ(reports(L"*it"), 1u);
  EXPECT_TRUE(endsOf(l).first.isEqualTo(AcGePoint3d(3, 3, 0)));
  EXPECT_TRUE(endsOf(l).second.isEqualTo(AcGePoint3d(3, 3, 0)));
  EXPECT_TRUE(positionOf(p).isEqualTo(AcGePoint3d(4, 5, 0)));
  EXPECT_EQ(krv::MovedElements::instance(db).getAllMovedElements().count(l), 1u);

  // The other source moves the point by the link that names it.
  moveTo(other, AcGePoint3d(20, 10, 0));
  // The point carries links to two sources. Only the one naming the announcing source is applied:
  // (20, 10, 0) + (0, -1, 0) = (20, 9, 0). Where a point has several links, the last announcement
  // decides its position.
  announce(other, {p}, 2);
  EXPECT_TRUE(positionOf(p).isEqualTo(AcGePoint3d(20, 9, 0)));
}

TEST_F(GeometryLinkTest, LineEndsOnAxesTakeThePointStation)
{
  // The station is taken only when both the point and the line are in axis mode; if either one is
  // not, the line end takes the point's coordinates instead.
  struct Case {
    bool pointOnAxis, lineOnAxis, byStation;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointOnAxis * 2 + c.lineOnAxis);
    const AcDbObjectId src = point(AcGePoint3d(2, 2, 0));
    with<KRV_BEPoint>(src, [&](KRV_BEPoint& pt) {
      if (c.pointOnAxis) pt.setReferenceMode(KRV_BEPoint::REF_AXIS);
      // Set in all three cases, so a line that wrongly took the station would show 4.5 in the
      // cases where it must not.
      pt.setRefStation(4.5);
    });
    const AcDbObjectId l = line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    with<KRV_BECurve>(l, [&](KRV_BECurve& ln) {
      if (c.lineOnAxis) ln.setReferenceMode(KRV_BECurve::REF_AXIS);
      GeometryLink_SLN_on_SPT::addTo(ln, GeometryLink_SLN_on_SPT::kEnd, src);
    });
    announce(src, {l}, 2);
    with<KRV_BECurve>(l, [&](KRV_BECurve& ln) {
      // The two checks are opposites: by station, the parameter becomes 4.5 and the end does not
      // land on (2, 2, 0); otherwise the reverse. Comparing with == is fine because 4.5 is exact
      // in binary and is passed on without arithmetic.
      EXPECT_EQ(ln.getRefParameter2() == 4.5, c.byStation);
      EXPECT_EQ(ln.endPoint().isEqualTo(AcGePoint3d(2, 2, 0)), !c.byStation);
    }, AcDb::kForRead);
  }
}

TEST_F(GeometryLinkTest, TheGripAtTheAttachedEndIsDropped)
{
  const AcDbObjectId src = point(AcGePoint3d(0, 0, 0));
  const AcDbObjectId l = line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  with<KRV_BECurve>(l, [&](KRV_BECurve& ln) {
    GeometryLink_SLN_on_SPT::addTo(ln, GeometryLink_SLN_on_SPT::kStart, src);
    // The limit is the point size of the line's own system, so the test grips are built from it
    // and hold for whatever value is configured. A grip at exactly that distance from the attached
    // start is dropped, one at 1.01 times it is kept.
    const double size = systemOf(ln).pointSize();
    EXPECT_FALSE(ln.filterGrip(AcGePoint3d(size, 0, 0))) << "strictly beyond the point size";
    EXPECT_TRUE(ln.filterGrip(AcGePoint3d(size * 1.01, 0, 0)));
    EXPECT_TRUE(ln.filterGrip(AcGePoint3d(5, 0, 0)));
    // A detached link filters nothing any more.
    ln.detachPlugin(ln.getPlugin<GeometryLink_SLN_on_SPT>());
    EXPECT_TRUE(ln.filterGrip(AcGePoint3d(0, 0, 0)));
  });
  // Without a structural system no grip survives.
  KRV_BECurve free;
  free.appendSegment(curvetest::lineSegment(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)), 0);
  free.addPlugin(GeometryLink_SLN_on_SPT::createPlugin());
  EXPECT_FALSE(free.filterGrip(AcGePoint3d(3, 0, 0)));
  KRV_BEPoint pt;
  // A point link does not filter grips: the grip is kept here even without a system and right on
  // the point.
  pt.addPlugin(GeometryLink_SPT_on_SPT::createPlugin());
  EXPECT_TRUE(pt.filterGrip(AcGePoint3d(0, 0, 0)));
}

TEST_F(GeometryLinkTest, ErasingAnAttachedPointLeavesItsSourceAndTheTieFollowsTheSource)
{
  const AcDbObjectId src = point(AcGePoint3d(0, 0, 0));
  const AcDbObjectId p = point(AcGePoint3d(3, 4, 0));
  with<KRV_BEPoint>(p, [&](KRV_BEPoint& pt) { GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, src, AcGeVector3d(3, 4, 0)); });
  // Flags 0 only enter p in the source's list. The clean-up checked at the end needs that entry,
  // since without it contains(p) would be false from the start.
  announce(src, {p}, 0);

  // Draws the point's plugins afresh on each call and keeps only the polylines, so the result
  // reflects the state of the source at that moment.
  auto tie = [&] {
    std::vector<plat::gi::Polyline> lines;
    with<KRV_BEPoint>(p, [&](KRV_BEPoint& pt) {
      lines = plugindraw::primitives<plat::gi::Polyline>(plugindraw::drawPlugins(pt, systemOf(pt)));
    }, AcDb::kForRead);
    return lines;
  };
  const std::vector<plat::gi::Polyline> drawn = tie();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].points.front().isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(drawn[0].points.back().isEqualTo(AcGePoint3d(3, 4, 0)));

  auto setErased = [&](const AcDbObjectId& id, bool erasing) {
    AcDbEntity* e = nullptr;
    // The last argument lets erased objects be opened too; without it the source could not be
    // opened again to undo its erasure.
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite, true), Acad::eOk);
    EXPECT_EQ(e->erase(erasing), Acad::eOk);
    e->close();
  };
  setErased(src, true);
  // With the source erased, drawing gives no tie and files one report. The link itself survives,
  // which is why the tie is back as soon as the source is restored.
  EXPECT_TRUE(tie().empty());
  EXPECT_EQ(reports(L"sourceElem"), 1u);
  EXPECT_EQ(lastSourceFile(L"sourceElem"), "GeometryLink");
  setErased(src, false);
  EXPECT_EQ(tie().size(), 1u);

  setErased(p, true);
  with<KRV_BEPoint>(src, [&](KRV_BEPoint& pt) {
    // Erasing the attached point takes its id out of the source's list, so later announcements do
    // not meet an erased element.
    EXPECT_FALSE(pt.getPlugin<Plugin_GeometryLinks>()->contains(p));
  }, AcDb::kForRead);
}

TEST_F(GeometryLinkTest, ElementInformationNamesTheSourcePoint)
{
  const AcDbObjectId src = point(AcGePoint3d(0, 0, 0));
  const AcDbObjectId l = line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
  with<KRV_BECurve>(l, [&](KRV_BECurve& ln) {
    GeometryLink_SLN_on_SPT::addTo(ln, GeometryLink_SLN_on_SPT::kStart, src);
    for (bool brief : {false, true}) {
      std::wostringstream out;
      krv::ElementInfoContext ctx(out, nullptr, brief);
      // The qualified call skips any override in the curve class, so the stream holds just the
      // base part and can be compared as a whole. In brief mode the link writes nothing.
      ln.ElementBase::appendElementInfo(ctx);
      EXPECT_EQ(out.str(), brief ? L"" : L"  linked to SPT 0\n");
    }
  });
  const AcDbObjectId p = point(AcGePoint3d(1, 0, 0));
  with<KRV_BEPoint>(p, [&](KRV_BEPoint& pt) {
    GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, src, AcGeVector3d(1, 0, 0));
    std::wostringstream out;
    krv::ElementInfoContext ctx(out);
    pt.ElementBase::appendElementInfo(ctx);
    EXPECT_NE(out.str().find(L"  linked to SPT\n"), std::wstring::npos);
  });
}

// The plugin frame around an attached kind: base block, version, type, marker.
void attachedRecord(BinaryOutArchive& out, unsigned version, unsigned type, unsigned magic)
{
  // The chain runs left to right from out, so each value is written to the archive and no two are
  // combined as bits. Order and operand types must match what save writes, because the bytes are
  // compared further down.
  out & 1u & 1u & GeometryLink_SLN_on_SPT::kMagic & version & type & magic & ElementBase::IPlugin::kMagic;
}

TEST_F(GeometryLinkTest, RecordsReadNewerVersionsAndReportDamagedMarkers)
{
  // A newer version is read all the same but reported, while a wrong marker makes load fail
  // without a version report.
  struct Case {
    unsigned version, magic;
    bool loads;
    size_t versionReports;
  } cases[] = {{1, 0xbd5ca77au, true, 0}, {2, 0xbd5ca77au, true, 1}, {1, 0x1234u, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 100 + c.loads);
    // Reports pile up across loop passes, so they are cleared here. Each pass loads two plugins,
    // hence the factor 2 in the count below: version 2 gives two reports.
    AssertionRecorder::raised().clear();
    for (auto plugin : {GeometryLink_SLN_on_SPT::createPlugin(), GeometryLink_SPT_on_SPT::createPlugin()}) {
      BinaryOutArchive out;
      attachedRecord(out, c.version, 1, c.magic);
      BinaryInArchive in(out.data(), out.marker());
      EXPECT_EQ(plugin->load(in, 1), c.loads);
    }
    EXPECT_EQ(reports(L"version <= kVersion"), 2 * c.versionReports);
  }
  GeometryLink_SLN_on_SPT read;
  BinaryOutArchive out;
  attachedRecord(out, 1, 1, 0xbd5ca77au);
  BinaryInArchive in(out.data(), out.marker());
  ASSERT_TRUE(read.load(in, 1));
  EXPECT_EQ(read.linkType(), GeometryLink_SLN_on_SPT::kEnd);

  // Written as read: base block, version, type, marker.
  BinaryOutArchive written;
  ASSERT_TRUE(read.save(written));
  // The lengths are compared first with ASSERT, so memcmp does not read past the end of a shorter
  // buffer.
  ASSERT_EQ(written.marker(), out.marker());
  EXPECT_EQ(std::memcmp(written.data(), out.data(), out.marker()), 0);

  // The source point's list: the connected block, version, marker; a list
  // that cannot be read fails the plugin.
  BinaryOutArchive links;
  links & 1u & 4u & 0u & 0u & 0u & 0xbd5ca77au & 1u & 0xbd5ca77au & ElementBase::IPlugin::kMagic;
  Plugin_GeometryLinks good;
  BinaryInArchive goodIn(links.data(), links.marker());
  EXPECT_TRUE(good.load(goodIn, 1));
  BinaryOutArchive damaged;
  // Matches the good record for four words, then has 0x7fffffff where that one has 0, and ends
  // there. Load has to return false and not go on with entries that do not exist.
  damaged & 1u & 4u & 0u & 0u & 0x7fffffffu;
  Plugin_GeometryLinks bad;
  BinaryInArchive badIn(damaged.data(), damaged.marker());
  EXPECT_FALSE(bad.load(badIn, 1));
}

TEST_F(GeometryLinkTest, LinksRoundTripWithTheirElement)
{
  const AcDbObjectId src = point(AcGePoint3d(0, 0, 0));
  const AcDbObjectId p = point(AcGePoint3d(3, 4, 0));
  with<KRV_BEPoint>(p, [&](KRV_BEPoint& pt) { GeometryLink_SPT_on_SPT::addFixedLinkTo(pt, src, AcGeVector3d(3, 4, 0)); });
  announce(src, {p}, 0);
  // Covers both sides of the relation: p carries the link with its offset, src carries the list
  // that names p.
  for (const AcDbObjectId& id : {p, src}) {
    KRV_BEPoint* original = nullptr;
    ASSERT_EQ(acdbOpenObject(original, id, AcDb::kForRead), Acad::eOk);
    plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
    // Only the base part is written, so it must also be read back with the base's dwgInFields; the
    // derived reader would expect more fields.
    ASSERT_EQ(original->ElementBase::dwgOutFields(filer), Acad::eOk);
    original->close();
    filer.rewind();
    KRV_BEPoint copy;
    ASSERT_EQ(copy.ElementBase::dwgInFields(filer), Acad::eOk);
    if (id == p) {
      const auto* link = copy.getPlugin<GeometryLink_SPT_on_SPT>();
      ASSERT_TRUE(link);
      EXPECT_EQ(link->sourcePoint(), src);
      EXPECT_EQ(link->getProperties().getValue<AcGeVector3d>(krv::be::PropId_GeometryLinkOffset, AcGeVector3d()),
                AcGeVector3d(3, 4, 0));
    } else {
      const auto* links = copy.getPlugin<Plugin_GeometryLinks>();
      ASSERT_TRUE(links);
      EXPECT_TRUE(links->contains(p));
      EXPECT_EQ(links->behaviour(), 0u);
    }
  }
}

}  // namespace

namespace {

TEST(GeometryLinkIds, EachIdCreatesItsPlugin)
{
  for (const char* id : {"krv.geometry_link.sln_on_spt.1", "krv.geometry_link.spt_on_spt.1", "krv.geometry_links.1"}) {
    const auto plugin = krv::elem::ElementPluginRegistry::create(id);
    // ASSERT and not EXPECT, because the next line dereferences the plugin. The ids are spelled
    // out, so changing one in the plugin code fails here.
    ASSERT_TRUE(plugin) << id;
    EXPECT_EQ(plugin->pluginId(), id);
  }
}

}  // namespace
