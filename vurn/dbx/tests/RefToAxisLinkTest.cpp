// The curve, point and transform references to an axis: their positions,
// their records of every version, and their tables.
#include "LinkActionSupport.h"

#include "AssocAction_RefToAxis.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using krv::AssocAction_AxisData;
using krv::AssocAction_Curve_RefToAxis;
using krv::AssocAction_RefToAxis_BaseXform;
using krv::AssocAction_RefToAxis_Point;

// create() returns a plain pointer that the caller owns, and the unique_ptr takes it over. The
// static cast relies on T::create() making a T.
template <class T>
std::unique_ptr<T> made()
{
  return std::unique_ptr<T>(static_cast<T*>(T::create()));
}

AcGeMatrix3d lifted(double z)
{
  // A new matrix is the identity, so setting this entry gives a pure shift by z.
  AcGeMatrix3d m;
  m.entry[2][3] = z;
  return m;
}

// A position record with the given station and base priority.
void writePosition(plat::MemoryDwgFiler& filer, double s, int priority)
{
  AssocAction_AxisData position;
  // The station is also used as the height of the transform, so a test can tell from the transform
  // which position it came from: station 3 goes with lifted(3).
  position.setData(s, AcDbObjectId::kNull, lifted(s));
  position.setPriority(priority);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(position.dwgOutFields(&filer), Acad::eOk);
}

// Adds nothing to the base fixture; it gives these tests a group of their own.
class RefToAxisLinkTest : public vurntest::AxisDbTest {};

TEST_F(RefToAxisLinkTest, CurvePositionsAreStationsOrPlacements)
{
  const AcDbObjectId placement = addPoint();
  AssocAction_Curve_RefToAxis curve;
  EXPECT_EQ(curve.getPriority(), 5);
  // A placement sets the start's id and leaves its station at 0. Setting a station further down
  // does the reverse and drops the placement and its transform, so an end is given by one or the
  // other.
  curve.setStartPlacement(placement);
  EXPECT_EQ(curve.startData().getS(), 0.0);
  EXPECT_EQ(curve.startData().getPlacement(), placement);
  curve.setEndS(30);
  // The unlimited flag does not widen the interval: its upper bound stays at the end station, 30.
  curve.setEndUnlimited(true);
  EXPECT_EQ(curve.getInterval().lowerBound(), 0.0);
  EXPECT_EQ(curve.getInterval().upperBound(), 30.0);

  curve.setStartS(12.5);
  EXPECT_EQ(curve.startData().getS(), 12.5);
  EXPECT_TRUE(curve.startData().getPlacement().isNull());
  EXPECT_TRUE(curve.startData().getXform() == AcGeMatrix3d::kIdentity);
  EXPECT_EQ(curve.getInterval().lowerBound(), 12.5);

  EXPECT_FALSE(curve.targetSubEntityId());
  // 0 is a valid sub-entity and must not be confused with none, so the value is optional.
  curve.setTargetSubEntityId(0);
  EXPECT_EQ(curve.targetSubEntityId(), boost::optional<int>(0));
}

TEST_F(RefToAxisLinkTest, CurveRecordNestsTwoWholePositions)
{
  AssocAction_Curve_RefToAxis from;
  from.setStartS(2);
  from.setEndS(7);
  from.setEndUnlimited(true);
  from.setTargetSubEntityId(3);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Acad::eOk);

  // Version, the base part's four items, the flag, then the start record.
  filer.stream().seek(6);
  // Each end is read by a position action of its own. The first read must stop exactly where the
  // second record begins, which shows that both are filed whole, with their own base parts.
  AssocAction_AxisData start, end;
  ASSERT_EQ(start.dwgInFields(&filer), Acad::eOk);
  ASSERT_EQ(end.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(start.getS(), 2);
  EXPECT_EQ(end.getS(), 7);
  Adesk::Int32 sub = 0;
  Adesk::UInt32 magic = 0;
  filer.readInt32(&sub);
  filer.readUInt32(&magic);
  EXPECT_EQ(sub, 3);
  EXPECT_EQ(magic, 0x12340005u);

  filer.rewind();
  // The second reading goes through the registry: the action is made from its id and then filled
  // from the record.
  const krv::AssocActionPtr action = krv::AssocActionRegistry::instance().create("Curve_RefToAxis_1");
  ASSERT_TRUE(action);
  ASSERT_EQ(action->dwgInFields(&filer), Acad::eOk);
  const auto& into = dynamic_cast<const AssocAction_Curve_RefToAxis&>(*action);
  EXPECT_EQ(into.getInterval().upperBound(), 7.0);
  EXPECT_TRUE(into.endUnlimited());
  EXPECT_EQ(into.targetSubEntityId(), boost::optional<int>(3));
}

TEST_F(RefToAxisLinkTest, CurveVersionOneHasNoSubEntity)
{
  plat::MemoryDwgFiler filer;
  // Version 1 ends its second position directly with the marker; version 2 files the sub-entity
  // between them, as the test above reads it.
  filer.writeUInt32(1);
  vurntest::writeLinkBase(filer, 5);
  filer.writeBool(false);
  writePosition(filer, 1, 5);
  writePosition(filer, 4, 5);
  filer.writeUInt32(0x12340005);
  filer.rewind();
  AssocAction_Curve_RefToAxis curve;
  // Set beforehand, so that reading a record without the field has to clear the old value and not
  // keep it.
  curve.setTargetSubEntityId(8);
  ASSERT_EQ(curve.dwgInFields(&filer), Acad::eOk);
  EXPECT_FALSE(curve.targetSubEntityId());
  EXPECT_EQ(curve.endData().getS(), 4);
}

TEST_F(RefToAxisLinkTest, CurveTableHasSectionsForBothEnds)
{
  AssocAction_Curve_RefToAxis curve;
  const vurntest::DisplayPairs pairs = vurntest::displayOf(curve);
  std::vector<std::string> keys;
  for (const auto& p : pairs) keys.push_back(p.first);
  // Priority and name occur three times, because each end lists the base part of its own position
  // below its header. Only the end section has the extra "unlimited".
  const std::vector<std::string> expected = {"priority", "name", "@header", "targetSubEntityId", "@header",
                                             "priority", "name", "s", "placement", "xform_at_s", "@header",
                                             "priority", "name", "s", "placement", "xform_at_s", "unlimited"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(pairs[2].second, "General");
  // No sub-entity is shown as -1, which keeps it apart from the valid 0.
  EXPECT_EQ(pairs[3].second, "-1");
  EXPECT_EQ(pairs[4].second, "Start Point");
  EXPECT_EQ(pairs[10].second, "End Point");
  EXPECT_EQ(pairs.back().second, "no");
}

// What each version of the point record holds, and the priority it loads
// with: up to version 3 the class's own, from 4 on the filed one.
TEST_F(RefToAxisLinkTest, PointRecordVersions)
{
  const AcDbObjectId stored = addPoint();
  struct Case {
    unsigned version;
    int priority;
    std::string xform;
    bool hasStored;
  };
  // The filed priority is 9 in every case. Versions 1 to 3 must ignore it and load with 6. The
  // transform name comes in with version 3 and the stored id with version 2.
  const Case cases[] = {{1, 6, "", false}, {2, 6, "", true}, {3, 6, "xf", true}, {4, 9, "xf", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    plat::MemoryDwgFiler filer;
    filer.writeUInt32(c.version);
    writePosition(filer, 5, 9);
    filer.writeBool(true);
    filer.writeString(AcString(L"P3"));
    filer.writeString(AcString(L"ep"));
    // The fields did not arrive in the order they are filed: the stored id is older than the
    // transform name but follows it in the record.
    if (c.version >= 3) filer.writeString(AcString(L"xf"));
    if (c.version >= 2) filer.writeSoftPointerId(stored);
    filer.writeUInt32(0x12340004);
    filer.rewind();

    const krv::AssocActionPtr action = krv::AssocActionRegistry::instance().create("RefToAxis_Point_1");
    ASSERT_TRUE(action);
    auto& point = dynamic_cast<AssocAction_RefToAxis_Point&>(*action);
    // A record without a transform name has to empty this value, so versions 1 and 2 must not
    // leave "before" standing.
    point.setTargetXform("before");
    ASSERT_EQ(point.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(point.getPriority(), c.priority);
    EXPECT_EQ(point.getS(), 5);
    EXPECT_EQ(point.sourceCrossSectionPoint(), boost::optional<std::string>("P3"));
    EXPECT_EQ(point.targetEndpoint(), "ep");
    EXPECT_EQ(point.targetXform(), c.xform);
    // The filer counts items, not bytes. Being at the last item's end means that this version read
    // all its fields and no more.
    EXPECT_EQ(static_cast<std::size_t>(filer.tell()), filer.stream().itemCount());

    // Saved again, the record is the newest with the stored id kept.
    plat::MemoryDwgFiler again;
    ASSERT_EQ(point.dwgOutFields(&again), Acad::eOk);
    again.rewind();
    Adesk::UInt32 version = 0;
    again.readUInt32(&version);
    EXPECT_EQ(version, 4u);
    // The stored id is the last item but one, in front of the closing marker. A version 1 record
    // had none, so a null id is written for it.
    again.stream().seek(again.stream().itemCount() - 2);
    AcDbSoftPointerId id;
    again.readSoftPointerId(&id);
    EXPECT_EQ(AcDbObjectId(id), c.hasStored ? stored : AcDbObjectId::kNull);
  }
}

TEST_F(RefToAxisLinkTest, EmptyCrossSectionPointNameReadsBackAsNone)
{
  auto from = made<AssocAction_RefToAxis_Point>();
  EXPECT_EQ(from->getPriority(), 6);
  // A name that is set but empty is filed as present with an empty text, as the raw read below
  // shows. Loading turns that into no name at all, so the two states differ in memory but not
  // after a round trip.
  from->setSourceCrossSectionPoint(std::string());
  from->setTargetEndpoint("start");
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(from->dwgOutFields(&filer), Acad::eOk);
  // After the version and the position's 24 items: the flag and the name.
  filer.stream().seek(25);
  bool present = false;
  AcString name(L"x");
  filer.readBool(&present);
  filer.readString(name);
  EXPECT_TRUE(present);
  EXPECT_TRUE(name.isEmpty());

  filer.rewind();
  auto into = made<AssocAction_RefToAxis_Point>();
  // An old name must be removed by the load, not merely left alone because the filed one is empty.
  into->setSourceCrossSectionPoint(std::string("old"));
  ASSERT_EQ(into->dwgInFields(&filer), Acad::eOk);
  EXPECT_FALSE(into->sourceCrossSectionPoint());
  EXPECT_EQ(into->targetEndpoint(), "start");
  const vurntest::DisplayPairs pairs = vurntest::displayOf(*into);
  ASSERT_EQ(pairs.size(), 8u);
  EXPECT_EQ(pairs[5], std::make_pair(std::string("cs_elem"), std::string("(none)")));
  EXPECT_EQ(pairs[6], std::make_pair(std::string("target"), std::string("start")));
  EXPECT_EQ(pairs[7].first, "targetXform");
}

TEST_F(RefToAxisLinkTest, BaseXformVersionOneTakesTheDefaultPriority)
{
  for (unsigned version : {1u, 2u}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler filer;
    filer.writeUInt32(version);
    // The position is filed with priority 9. Version 1 ignores it and takes the default 5, while
    // version 2 keeps the 9.
    writePosition(filer, 3, 9);
    filer.writeUInt32(0x12340003);
    filer.rewind();
    AssocAction_RefToAxis_BaseXform xform;
    ASSERT_EQ(xform.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(xform.getPriority(), version == 1 ? 5 : 9);
    EXPECT_TRUE(xform.getXform() == lifted(3));
    EXPECT_EQ(xform.isA(), "RefToAxis_BaseXform_1");
  }
}

TEST_F(RefToAxisLinkTest, NewerRecordsAndWrongMarkersAreProxies)
{
  struct Case {
    const char* id;
    unsigned newer;
  };
  // Each number is one past the newest version that class reads.
  for (const Case& c : {Case{"Curve_RefToAxis_1", 3}, Case{"RefToAxis_Point_1", 5}, Case{"RefToAxis_BaseXform_1", 3}}) {
    SCOPED_TRACE(c.id);
    const krv::AssocActionPtr action = krv::AssocActionRegistry::instance().create(c.id);
    ASSERT_TRUE(action);
    plat::MemoryDwgFiler filer;
    // Nothing follows the version, so the action has to refuse the record on this number alone,
    // before it reads any further field.
    filer.writeUInt32(c.newer);
    filer.rewind();
    EXPECT_EQ(action->dwgInFields(&filer), Acad::eMakeMeProxy);

    plat::MemoryDwgFiler marked;
    // The action's own record is sound except for its last item, which is written over with a
    // marker that none of the three classes uses. Every other field is read before the load fails.
    ASSERT_EQ(action->dwgOutFields(&marked), Acad::eOk);
    marked.stream().seek(marked.stream().itemCount() - 1);
    marked.writeUInt32(0x12340002);
    marked.rewind();
    EXPECT_EQ(action->dwgInFields(&marked), Acad::eMakeMeProxy);
  }
  // One assertion of each kind for each of the three classes.
  EXPECT_EQ(vurntest::raisedWith(L"version <= kVersion"), 3);
  EXPECT_EQ(vurntest::raisedWith(L"magic == kMagic"), 3);
}

TEST_F(RefToAxisLinkTest, LinksAreMadeElsewhereAndEvaluatingIsAFault)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  // None of these functions makes a link, even with full arguments, so each result tests as false.
  EXPECT_FALSE(AssocAction_RefToAxis_Point::makeLink(a, b, "ep", "xf", a, AcGeMatrix3d::kIdentity, boost::none));
  EXPECT_FALSE(AssocAction_RefToAxis_Point::makeLink(a, b, "ep", "xf", 2.0, std::string("P")));
  EXPECT_FALSE(AssocAction_RefToAxis_Point::makeOrUpdateLink("k", a, b, "ep", "xf", 2.0, a, boost::none, boost::none));
  EXPECT_FALSE(AssocAction_RefToAxis_BaseXform::makeOrUpdateLink("k", a, b, 2.0, a, AcGeMatrix3d::kIdentity));

  for (const char* id : {"Curve_RefToAxis_1", "RefToAxis_Point_1", "RefToAxis_BaseXform_1"})
    krv::AssocActionRegistry::instance().create(id)->evaluate(a, b);
  EXPECT_EQ(vurntest::raisedWith(L"false"), 3);
  // The plain position action does not raise the assertion when it is evaluated, so the count
  // stays at the 3 from the loop above.
  AssocAction_AxisData().evaluate(a, b);
  EXPECT_EQ(vurntest::raisedWith(L"false"), 3);
}

}  // namespace
