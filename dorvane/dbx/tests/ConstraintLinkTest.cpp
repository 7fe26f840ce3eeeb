// Constraint codes and constraint links: the code conversions, the record,
// its key/value form, the target's kind and the chains drawn.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "PluginDrawSupport.h"
#include "SystemDbTest.h"
#include "beArea.h"
#include "beConstraintLink.h"
#include "beCurve.h"
#include "bePoint.h"

#include "keyvalue_storage.h"
#include "serarchives.h"

#include <gtest/gtest.h>

namespace {

using krv::be::BEPlugin_ConstraintLink;
using krv::be::BEPlugin_ElementToElementLink;
using krv::be::ConstraintInfo;
using krv::be::KRV_BECurve;
using krv::be::KRV_BEPoint;
using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

// The using-declarations make the protected slots public. Each one lifts every overload of its
// name, so the tests can call onSave with a key/value store as well as with an archive.
class OpenConstraintLink : public BEPlugin_ConstraintLink {
public:
  using BEPlugin_ConstraintLink::onLoad;
  using BEPlugin_ConstraintLink::onSave;
};

class ConstraintCodesTest : public SystemDbTest {};

TEST_F(ConstraintCodesTest, DatabaseCodesBothWays)
{
  // A null `reported` means the conversion must stay silent. Otherwise it holds the text of the
  // one assertion that is expected.
  struct Case {
    int in, out;
    const wchar_t* reported;
  };
  // A single low bit n maps to 500 + n, so 0x20 (bit 5) gives 505. Bits 7 and 12 map to n - 6, so
  // 0x1000 gives 6. Two bits at once (0x81) or bit 6 alone (0x40) give 0 with a report, while an
  // input of 0 gives 0 silently.
  const Case fromSln[] = {{0, 0, nullptr},        {0x1, 500, nullptr},  {0x20, 505, nullptr}, {0x80, 1, nullptr},
                          {0x1000, 6, nullptr},   {0x81, 0, L"false"},  {0x40, 0, L"false"}};
  for (const Case& c : fromSln) {
    SCOPED_TRACE(c.in);
    // The recorder keeps adding across cases, so without this clear the counts below would include
    // reports of earlier rows.
    AssertionRecorder::raised().clear();
    EXPECT_EQ(krv::SE::fromZTB_SLN(c.in), c.out);
    EXPECT_EQ(reports(L"false"), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(lastSourceFile(L"false"), "dorvane/dbx/plugins/ConstraintElement");
    }
  }
  // The way back treats its two zero results differently: 7 has no bit and yields 0 silently,
  // whereas code 0 itself is reported.
  const Case toSln[] = {{1, 0x80, nullptr}, {6, 0x1000, nullptr}, {500, 0x1, nullptr},
                        {505, 0x20, nullptr}, {7, 0, nullptr},     {0, 0, L"c"}};
  for (const Case& c : toSln) {
    SCOPED_TRACE(c.in);
    AssertionRecorder::raised().clear();
    EXPECT_EQ(krv::SE::toZTB_SLN(c.in), c.out);
    EXPECT_EQ(reports(L"c"), c.reported ? 1u : 0u);
  }
  // The point codes are shifted by 499 between the two forms: 3 becomes 502, and 505 goes back to
  // 6. Codes 12 and 25 pass through unchanged in the direction tested.
  EXPECT_EQ(krv::SE::fromZTB_SPT(3), 502);
  EXPECT_EQ(krv::SE::fromZTB_SPT(12), 12);
  EXPECT_EQ(krv::SE::toZTB_SPT(505), 6);
  EXPECT_EQ(krv::SE::toZTB_SPT(25), 25);
}

TEST_F(ConstraintCodesTest, StandardMasksAndCustomDirections)
{
  // Each code expands to a set of standard bits; 20, for example, gives 0x1807, which is bits 0,
  // 1, 2, 11 and 12. Codes 7 and 99 have no mask and are reported, while 0 is accepted as an empty
  // mask without a report.
  struct Case {
    int code;
    unsigned mask;
    size_t reported;
  } cases[] = {{25, 0x3f, 0}, {20, 0x1807, 0}, {21, 0x407, 0}, {15, 7, 0}, {500, 0x1, 0},
               {12, 0x300, 0}, {28, 0x23, 0},  {7, 0, 1},      {99, 0, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    AssertionRecorder::raised().clear();
    EXPECT_EQ(krv::SE::sptSpecialConstraintToStandardConstraint(c.code), c.mask);
    EXPECT_EQ(reports(L"0"), c.reported);
  }
  // The limit lies between 7 and 8. Negative codes count as allowed, so the check is not a plain
  // "greater than 7".
  EXPECT_FALSE(krv::SE::isCustomDirectionAllowed(7));
  EXPECT_TRUE(krv::SE::isCustomDirectionAllowed(8));
  EXPECT_TRUE(krv::SE::isCustomDirectionAllowed(500));
  EXPECT_TRUE(krv::SE::isCustomDirectionAllowed(-1));
}

TEST_F(ConstraintCodesTest, RecordsCompareTheirOptionalsByPresence)
{
  ConstraintInfo a, b;
  EXPECT_EQ(a, b);
  a.direction = AcGeVector3d(1, 0, 0);
  EXPECT_NE(a, b);
  // The vectors differ by 1e-12 in y and must still be equal, so present values are compared with
  // a tolerance and not bit by bit.
  b.direction = AcGeVector3d(1, 1e-12, 0);
  EXPECT_EQ(a, b);
  // The point is set to the origin on purpose: a present zero value must differ from an absent
  // one.
  b.refPoint = AcGePoint3d(0, 0, 0);
  EXPECT_NE(a, b);
}

class ConstraintLinkTest : public SystemDbTest {
protected:
  // This static method hides the one of the base fixture, so the base version has to be called by
  // name before the module is started.
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    curvetest::startModule();
  }
  // Callers pass the same object twice, once for each base type. Defaults and system link are set
  // before the entity goes into the drawing. It is closed at the end, so later code reaches it
  // through the returned id alone and can open it again.
  AcDbObjectId add(krv::be::BEBase* element, AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    link(*element);
    const AcDbObjectId id = append(entity);
    entity->close();
    return id;
  }
  AcDbObjectId point(const AcGePoint3d& p)
  {
    auto* pt = new KRV_BEPoint(p);
    return add(pt, pt);
  }
  // Inside this body the parameter `withLink` hides the member template of the same name. The link
  // plugin is attached before the curve is appended to the drawing.
  AcDbObjectId line(const AcGePoint3d& a, const AcGePoint3d& b, bool withLink = false)
  {
    auto* l = new KRV_BECurve;
    l->appendSegment(curvetest::lineSegment(a, b), 0);
    if (withLink) l->addPlugin(new OpenConstraintLink);
    return add(l, l);
  }
  // Opens the curve for write, passes it to `fn` together with its link plugin, and closes it. The
  // curve must have been made with a link, since the plugin pointer is dereferenced directly. It
  // must not be open elsewhere, and both references are good only during the call. If the open
  // fails, the assertion returns from this helper alone and `fn` does not run.
  template <class Fn>
  void withLink(const AcDbObjectId& id, Fn fn)
  {
    KRV_BECurve* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
    fn(*l, *l->getPlugin<BEPlugin_ConstraintLink>());
    l->close();
  }
  // The chain links drawn: one ring per symbol at a large link length.
  size_t drawnEntries(const AcDbObjectId& id)
  {
    // Stays 0 when the curve cannot be opened, because the lambda is then not run.
    size_t n = 0;
    withLink(id, [&](KRV_BECurve& l, BEPlugin_ConstraintLink&) {
      krv::System& system = systemOf(l);
      system.visSettings().setSwitch(6, 1);
      system.visSettings().setSize(5, 1e6);
      n = plugindraw::drawPlugins(l, system).size();
    });
    return n;
  }
};

TEST_F(ConstraintLinkTest, TheTargetsKindFollowsTheTarget)
{
  const AcDbObjectId pt = point(AcGePoint3d(0, 5, 0)), ln = line(AcGePoint3d(0, 5, 0), AcGePoint3d(4, 5, 0));
  auto* area = new krv::be::KRV_BEArea;
  const AcDbObjectId ar = add(area, area);
  const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), true);
  // `reported` counts the assertions with the text "0". Only the area, which is neither a point
  // nor a line, is expected to raise one.
  struct Case {
    AcDbObjectId target;
    krv::SE::ReferenceElementType kind;
    size_t reported;
  } cases[] = {{pt, krv::SE::CRET_SPT, 0}, {ln, krv::SE::CRET_SLN, 0}, {ar, krv::SE::CRET_NONE, 1}};
  for (const Case& c : cases) {
    AssertionRecorder::raised().clear();
    withLink(id, [&](KRV_BECurve&, BEPlugin_ConstraintLink& l) {
      // The kind is preset so that the area row proves something: setting the target has to reset
      // it to CRET_NONE, not just leave it alone.
      l.getConstraintInfo().elemType = krv::SE::CRET_SPT;
      l.setTargetReference(c.target);
      EXPECT_EQ(l.getConstraintInfo().elemType, c.kind);
    });
    EXPECT_EQ(reports(L"0"), c.reported);
  }
  // This relies on the area being the last row, as the link still holds the target set by the
  // final pass of the loop.
  EXPECT_EQ(drawnEntries(id), 0u) << "a link to an area draws nothing";
}

TEST_F(ConstraintLinkTest, ALineLinkDrawsOneChainPerSpacing)
{
  const AcDbObjectId pt = point(AcGePoint3d(0, 5, 0));
  // One chain along a point link gives the entries of one symbol.
  const AcDbObjectId single = line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0), true);
  withLink(single, [&](KRV_BECurve&, BEPlugin_ConstraintLink& l) {
    l.setTargetReference(pt);
  });
  const size_t one = drawnEntries(single);
  // With zero entries per chain, every product below would be 0 and a link that draws nothing
  // would pass.
  ASSERT_GT(one, 0u);
  // Even a source of 0.3 gets 3 symbols. On a length of 10, 21 evenly placed symbols with both
  // ends included leave 20 gaps of 0.5.
  struct Case {
    double length;
    size_t symbols;
  } cases[] = {{0.3, 3}, {10.0, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const AcDbObjectId source = line(AcGePoint3d(0, 0, 0), AcGePoint3d(c.length, 0, 0));
    // The link's own line is the same in both cases, so the change in the count comes from the
    // length of the source line.
    const AcDbObjectId id = line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), true);
    withLink(id, [&](KRV_BECurve&, BEPlugin_ConstraintLink& l) {
      l.setType(BEPlugin_ElementToElementLink::kLineLink);
      l.setSourceReference(source);
      l.setTargetReference(pt);
    });
    EXPECT_EQ(drawnEntries(id), c.symbols * one);
  }
}

TEST_F(ConstraintLinkTest, AZeroLengthPointLinkDrawsItsLineAsAPlainChain)
{
  const AcGePoint3d at(3, 4, 0);
  const AcDbObjectId pt = point(at);
  const AcDbObjectId id = line(at, at, true);
  plat::gi::DisplayList list;
  withLink(id, [&](KRV_BECurve& line, BEPlugin_ConstraintLink& l) {
    l.setTargetReference(pt);
    // This assertion leaves only the lambda. The list then stays empty and the size check below
    // fails the test as well.
    ASSERT_EQ(l.getConstraintInfo().elemType, krv::SE::CRET_SPT);
    krv::System& system = systemOf(line);
    system.visSettings().setSwitch(6, 1);
    list = plugindraw::drawPlugins(line, system);
  });
  const auto pl = plugindraw::primitives<plat::gi::Polyline>(list);
  // Both sizes are checked: the list has one entry, and that entry is the polyline, so no rings
  // were drawn.
  ASSERT_EQ(list.size(), 1u);
  ASSERT_EQ(pl.size(), 1u);
  for (const AcGePoint3d& p : pl[0].points) EXPECT_TRUE(p.isEqualTo(at));
}

TEST_F(ConstraintLinkTest, RecordAndKeyValueForm)
{
  OpenConstraintLink link;
  link.getConstraintInfo().type = 25;
  // 0x81 sets bits 0 and 7. They show up below as the first global and the first local flag.
  link.getConstraintInfo().type2 = 0x81;
  link.getConstraintInfo().group = 4;
  link.getConstraintInfo().elemType = krv::SE::CRET_SLN;
  link.getConstraintInfo().direction = AcGeVector3d(0, 0, 1);
  link.setType(BEPlugin_ElementToElementLink::kLineLink);

  krv::KeyValueStorage kv;
  EXPECT_TRUE(link.onSave(kv));
  // The fallback of -1 differs from the value written, so a missing key fails the check.
  EXPECT_EQ(kv.getValue<int>("sln/constraint/type", -1), 25);
  EXPECT_EQ(kv.getValue<int>("sln/constraint/group", -1), 4);
  EXPECT_EQ(kv.getValue<double>("sln/constraint/direction/z", -1), 1.0);
  // The fallback is the opposite of the expected value for each index, so a key that was not
  // written fails here, even where false is expected. The global flags cover bits 0 to 6, and the
  // local flags start again at 0 with bit 7.
  for (int i = 0; i <= 6; ++i)
    EXPECT_EQ(kv.getValue<bool>("sln/constraint/type2/global/" + std::to_string(i), i != 0), i == 0) << i;
  for (int i = 0; i <= 13; ++i)
    EXPECT_EQ(kv.getValue<bool>("sln/constraint/type2/local/" + std::to_string(i), i != 0), i == 0) << i;
  // The local flags end at index 13, so no key may exist for 14.
  EXPECT_TRUE(kv.get("sln/constraint/type2/local/14").empty());

  BinaryOutArchive out;
  ASSERT_TRUE(link.onSave(out));
  BinaryInArchive in(out.data(), out.marker());
  OpenConstraintLink read;
  ASSERT_TRUE(read.onLoad(in, 1));
  EXPECT_EQ(read.getConstraintInfo(), link.getConstraintInfo());
  EXPECT_EQ(read.getType(), BEPlugin_ElementToElementLink::kLineLink);

  // Version 2 is refused; a damaged marker is reported and accepted.
  auto record = [](BinaryOutArchive& o, unsigned version, unsigned magic) {
    // This is the element-to-element part, which comes before the constraint's own fields: an
    // empty connected block, then version 11, link type 0, two null references and the marker.
    o & 4u & 0u & 0u & 0u & 0xbd5ca77au & 11u & 0 & AcDbSoftPointerId() & AcDbSoftPointerId() &
        BEPlugin_ElementToElementLink::kMagic;
    // The constraint's own part starts with its version and the type 3 that is checked after
    // loading. The false before the marker says that no direction follows.
    o & version & 3u & 0u & 1u & 1u & false & magic;
  };
  struct Case {
    unsigned version, magic;
    bool loads;
    size_t reported;
  } cases[] = {{1, 0x7fa7ff01u, true, 0}, {1, 0x1u, true, 1}, {2, 0x7fa7ff01u, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.reported);
    AssertionRecorder::raised().clear();
    BinaryOutArchive o;
    record(o, c.version, c.magic);
    BinaryInArchive i(o.data(), o.marker());
    OpenConstraintLink l;
    // Set before loading, so that the check below can tell "left as it was" from "cleared".
    l.getConstraintInfo().direction = AcGeVector3d(1, 0, 0);
    EXPECT_EQ(l.onLoad(i, 1), c.loads);
    EXPECT_EQ(reports(L"magic == kMagic"), c.reported);
    if (c.loads) {
      EXPECT_EQ(l.getConstraintInfo().type, 3);
      EXPECT_TRUE(l.getConstraintInfo().direction) << "a false flag leaves the direction";
    }
  }
}

TEST(ConstraintLinkIds, TheIdCreatesTheConstraintLink)
{
  const auto plugin = krv::elem::ElementPluginRegistry::create("krv.se.constraint_element.1");
  // The cast of a null pointer is null too, so this also protects the call on the next line.
  ASSERT_TRUE(dynamic_cast<BEPlugin_ConstraintLink*>(plugin.get()));
  EXPECT_EQ(plugin->pluginId(), "krv.se.constraint_element.1");
}

}  // namespace
