// The section polygon: its boundary from points, bulges and arc markers,
// its vertices, its record of each version and its drawing without the
// structural system.
#include "KRV_YqxsectionPolygon.h"
#include "RefTestSupport.h"

#include "db/dbarc.h"
#include "geomCurve.h"

#include <memory>
#include <stdexcept>

namespace {

using Vertex = KRV_YqxsectionPolygon::Vertex;

// The tests make polygons from one square, 4 by 4, and vary what is laid over it: arc markers,
// bulges, vertex names or edge texts. Geometry and vertex list are checked on the object itself,
// records through a memory filer, and drawing or grips on polygons appended to the test drawing.
// Two parallel structures run through it, the curve's segments and the list of named vertices, and
// several tests check that they stay in step. Drawing of labels and discs depends on the
// structural system, so addSystem has to run before setSwitch and before drawing.
class SectionPolygon : public CsecDbTest {
protected:
  // This hides the base fixture's function of the same name, so that one has to be called
  // explicitly. The classes are registered from base to derived, and the hierarchy is built again
  // afterwards because the runtime class tree must include them before cast is used.
  static void SetUpTestSuite()
  {
    CsecDbTest::SetUpTestSuite();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    krv::be::KRV_BEArea::rxInit();
    KRV_YqxsectionPolygon::rxInit();
    acrxBuildClassHierarchy();
  }

  // Counterclockwise and without repeating the first point; the polygon adds the closing edge
  // itself, so four points give four edges.
  static AcArray<AcGePoint2d> square()
  {
    AcArray<AcGePoint2d> points;
    points.append(AcGePoint2d(0, 0));
    points.append(AcGePoint2d(4, 0));
    points.append(AcGePoint2d(4, 4));
    points.append(AcGePoint2d(0, 4));
    return points;
  }

  // Numbers the values 1, 2, 3 and so on. From the second vertex on the flag is set, and from the
  // third on there is an edge text, so a list of four holds both states of each and a round trip
  // cannot pass by returning defaults.
  static std::deque<Vertex> vertices(std::initializer_list<const wchar_t*> names)
  {
    std::deque<Vertex> list;
    double value = 1.0;
    for (const wchar_t* name : names) {
      Vertex v;
      v.externalName = name;
      v.value = value;
      v.flag = value > 1.5 ? Adesk::kTrue : Adesk::kFalse;
      v.edgeText = value > 2.5 ? "Rand " : "";
      value += 1.0;
      list.push_back(v);
    }
    return list;
  }

  // The number of markers decides how many corners are used: three markers keep (0, 0), (4, 0) and
  // (4, 4). There must not be more than four, since the square has no further points to offer.
  static std::unique_ptr<KRV_YqxsectionPolygon> marked(std::vector<double> markers)
  {
    AcArray<AcGePoint2d> points = square();
    points.setLogicalLength(static_cast<int>(markers.size()));
    return std::make_unique<KRV_YqxsectionPolygon>(points, std::deque<Vertex>(), markers, 0, 0, 1L);
  }

  // A failed ASSERT_LT leaves only this helper, not the calling test, but it does prevent the
  // access to a segment that is not there.
  static void expectSegment(const KRV_YqxsectionPolygon& polygon, size_t i, krv::geom::CurveType type,
                            const AcGePoint3d& from, const AcGePoint3d& to)
  {
    SCOPED_TRACE(i);
    ASSERT_LT(i, polygon.getSegmentCount());
    EXPECT_EQ(polygon.getSegmentTypeAt(i), type);
    AcGePoint3d s, e;
    polygon.getSegmentAt(i)->getStartPoint(s);
    polygon.getSegmentAt(i)->getEndPoint(e);
    EXPECT_TRUE(s.isEqualTo(from, AcGeTol())) << s.x << "," << s.y;
    EXPECT_TRUE(e.isEqualTo(to, AcGeTol())) << e.x << "," << e.y;
  }

  // A record of `version` as that writer left it: no edge texts before
  // 110, no material before 102.
  static void writeRecord(plat::MemoryDwgFiler& filer, const KRV_YqxsectionPolygon& polygon, Adesk::Int32 version)
  {
    // The filer stores plain values without names, so the order here has to match the polygon's
    // dwgInFields field by field. A change to the record needs the same change here, bound to the
    // version that brings it.
    filer.writeInt32(version);
    // Qualified to write the curve's part alone; the virtual call would write the polygon's
    // complete current record.
    polygon.KRV_SegmentedCurve::dwgOutFields(&filer);
    filer.writeUInt32(0);
    filer.writeBool(true);
    filer.writeInt32(polygon.getSubElemIndex());
    filer.writeInt32(static_cast<Adesk::Int32>(polygon.getVertices().size()));
    for (const Vertex& v : polygon.getVertices()) {
      filer.writeString(v.externalName.c_str());
      filer.writeDouble(v.value);
      filer.writeBoolean(v.flag);
      // Versions 101 and 109 leave the text out, so their vertices must come back with an empty
      // one.
      if (version >= 110) filer.writeString(L"Rand");
    }
    filer.writeInt32(2);
    filer.writeInt32(5);
    filer.writeString(L"Umfahrung");
    if (version >= 102) filer.writeUInt32(17);
    // The closing value lets a reader notice that it has lost its place; the test of older
    // versions expects no complaint about it.
    filer.writeInt32(123456789);
  }
};

}  // namespace

// A non-zero marker makes a point an inner point of an arc, and the neighbouring zeros are the
// arc's ends. With 0, 5, 5, 0 the first three edges become one arc from p0 to p3 and the closing
// edge stays straight, which leaves two segments.
TEST_F(SectionPolygon, ArcMarkersMakeArcsAndStraightEdges)
{
  const AcGePoint3d p0(0, 0, 0), p1(4, 0, 0), p2(4, 4, 0), p3(0, 4, 0);
  {
    auto polygon = marked({0, 5, 5, 0});
    ASSERT_EQ(polygon->getSegmentCount(), 2u);
    expectSegment(*polygon, 0, krv::geom::CT_ARC, p0, p3);
    expectSegment(*polygon, 1, krv::geom::CT_LINE, p3, p0);
    // The arc runs through point 2.
    const AcDbArc* arc = AcDbArc::cast(polygon->getSegmentAt(0)->getCurve());
    ASSERT_TRUE(arc);
    // The circle through the square's corners has its centre at (2, 2) and a radius of about 2.83,
    // so the distance to p2 must equal the radius.
    EXPECT_NEAR(arc->center().distanceTo(p2), arc->radius(), 1e-9);
  }
  {
    auto polygon = marked({0, 0, 0, 0});
    ASSERT_EQ(polygon->getSegmentCount(), 4u);
    expectSegment(*polygon, 0, krv::geom::CT_LINE, p0, p1);
    expectSegment(*polygon, 3, krv::geom::CT_LINE, p3, p0);
  }
  {
    // The shortest arc: p1 is the one inner point between p0 and p2, and the closing line runs
    // back from p2.
    auto polygon = marked({0, 5, 0});
    ASSERT_EQ(polygon->getSegmentCount(), 2u);
    expectSegment(*polygon, 0, krv::geom::CT_ARC, p0, p2);
    expectSegment(*polygon, 1, krv::geom::CT_LINE, p2, p0);
  }
}

// The bulge of an edge is carried in the z of the point with the same index. 1e-6 is not zero but
// still has to give a line, while 0.5 gives an arc.
TEST_F(SectionPolygon, SmallBulgesAreIgnored)
{
  AcArray<AcGePoint2d> points = square();
  AcArray<AcGePoint3d> bulges;
  for (double z : {1e-6, 0.5, 0.0, 0.0}) bulges.append(AcGePoint3d(0, 0, z));
  KRV_YqxsectionPolygon polygon(points, vertices({L"A", L"B", L"C", L"D"}), bulges, 1, 2, 3L);
  ASSERT_EQ(polygon.getSegmentCount(), 4u);
  EXPECT_EQ(polygon.getSegmentTypeAt(0), krv::geom::CT_LINE);
  EXPECT_EQ(polygon.getSegmentTypeAt(1), krv::geom::CT_ARC);
  EXPECT_EQ(polygon.getSegmentTypeAt(3), krv::geom::CT_LINE);
  // An ignored bulge must not cost a vertex: there are still four, one for each edge.
  EXPECT_EQ(polygon.getVertices().size(), 4u);
  EXPECT_EQ(polygon.getConstructionStageDeath(), 2);
}

// A generated name is the sub-element index and the vertex position, two digits each: index 3 and
// position 0 give "0300". The next free name follows the highest one in use, so "0302" to "0304"
// lead to "0305" and the unused "0300" is not filled in. An empty list starts at "0300".
TEST_F(SectionPolygon, GeneratedNamesAndTheNextFreeOne)
{
  AcArray<AcGePoint2d> points = square();
  KRV_YqxsectionPolygon generated(points, 3L);
  ASSERT_EQ(generated.getVertices().size(), 4u);
  EXPECT_EQ(generated.getExternalNameOfVertexI(0), L"0300");
  EXPECT_EQ(generated.getExternalNameOfVertexI(3), L"0303");
  EXPECT_EQ(generated.getSegmentCount(), 4u);

  const struct {
    std::vector<const wchar_t*> names;
    const wchar_t* next;
  } cases[] = {{{L"0302", L"0303", L"0304"}, L"0305"}, {{L"0300", L"0301"}, L"0302"}, {{}, L"0300"}};
  for (const auto& c : cases) {
    KRV_YqxsectionPolygon polygon;
    // Has to be set for the names to begin with "03"; the default-constructed polygon was given no
    // index.
    polygon.setSubElemIndex(3);
    for (const wchar_t* name : c.names) polygon.addExternalNameOfVertexI(name);
    CString next;
    polygon.getNextFreeVertexName(next);
    EXPECT_EQ(next, c.next);
  }
}

// Insertion takes positions 1 up to the list's size, erasing 0 up to size minus one; outside these
// ranges both throw and leave the list as it was.
TEST_F(SectionPolygon, VertexIndicesOutsideTheList)
{
  KRV_YqxsectionPolygon polygon;
  polygon.setSubElemIndex(1);
  polygon.setVertices(vertices({L"0100", L"0101", L"0102"}));
  EXPECT_THROW(polygon.insertVertexAtPos(0), std::out_of_range);
  EXPECT_THROW(polygon.insertVertexAtPos(4), std::out_of_range);
  EXPECT_THROW(polygon.eraseVertexAtPos(3), std::out_of_range);
  EXPECT_EQ(polygon.getVertices().size(), 3u);

  // Position 3 equals the size and appends. The new vertex takes the value of its predecessor,
  // 3.0, and the next free name.
  polygon.insertVertexAtPos(3);
  ASSERT_EQ(polygon.getVertices().size(), 4u);
  EXPECT_EQ(polygon.getVertices()[3].externalName, L"0103");
  EXPECT_EQ(polygon.getVertices()[3].value, 3.0);
  // Inserted behind vertex 0, whose value 1.0 it takes. The name is "0104" and not "0101", because
  // names follow what is in use and not the position.
  polygon.insertVertexAtPos(1);
  EXPECT_EQ(polygon.getVertices()[1].externalName, L"0104");
  EXPECT_EQ(polygon.getVertices()[1].value, 1.0);
  EXPECT_EQ(polygon.eraseVertexAtPos(1), L"0104");

  // Throwing raises no check. The name accessors below behave the other way round: they raise one
  // and go on, with an empty string or without storing anything.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(polygon.getExternalNameOfVertexI(4), L"");
  EXPECT_EQ(polygon.getExternalNameOfVertexI(-1), L"");
  polygon.setExternalNameOfVertexI(7, L"X");
  // One check for each of the indices 4, -1 and 7; the list has three vertices again after the
  // erase.
  EXPECT_EQ(raised(L"indexVertex >= 0 && indexVertex < (int)m_vertices.size()"), 3);
  EXPECT_EQ(polygon.getVertexIndexByExternalName(L"0102"), 2);
  // Proves that the name given for index 7 did not end up in another vertex.
  EXPECT_EQ(polygon.getVertexIndexByExternalName(L"X"), -1);
}

// Every setter used here gets a value unlike the default, so a field that is not filed shows up in
// `read`. The polygon stays outside any drawing throughout.
TEST_F(SectionPolygon, RecordRoundTripsItsOwnFieldsOnly)
{
  AcArray<AcGePoint2d> points = square();
  std::vector<double> markers = {0, 5, 5, 0};
  KRV_YqxsectionPolygon polygon(points, vertices({L"0100", L"0101", L"0102", L"0103"}), markers, 2, 5, 1L);
  polygon.setSectionMaterial(17);
  polygon.setElemType(L"Aussparung");
  polygon.setHasReinforcement(true);
  const unsigned char bytes[] = {1, 2, 3, 4, 5};
  krv::Blob blob(bytes, sizeof bytes);
  polygon.setBlob(blob);
  // Switched off only to show that it is not filed: the polygon read back must still be enabled,
  // as a new one is.
  polygon.setEnabled(false);

  KRV_YqxsectionPolygon read;
  ASSERT_EQ(roundTrip(polygon, read), Acad::eOk);
  // Four corners but two segments, because the arc from the markers is part of the curve's own
  // record.
  EXPECT_EQ(read.getSegmentCount(), 2u);
  ASSERT_EQ(read.getVertices().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(read.getVertices()[i].externalName, polygon.getVertices()[i].externalName);
    EXPECT_EQ(read.getVertices()[i].value, polygon.getVertices()[i].value);
    EXPECT_EQ(read.getVertices()[i].flag, polygon.getVertices()[i].flag);
    EXPECT_EQ(read.getVertices()[i].edgeText, polygon.getVertices()[i].edgeText);
  }
  EXPECT_EQ(read.getConstructionStageBirth(), 2);
  EXPECT_EQ(read.getConstructionStageDeath(), 5);
  EXPECT_EQ(read.getSubElemIndex(), 1);
  EXPECT_EQ(read.getSectionMaterial(), 17u);
  EXPECT_EQ(read.getElemType(), L"Aussparung");
  EXPECT_TRUE(read.hasReinforcement());
  const krv::Blob back = read.getBlob();
  ASSERT_EQ(back.len, sizeof bytes);
  EXPECT_EQ(back.data[4], 5);
  // The structural area's state is not filed.
  EXPECT_TRUE(read.isEnabled());
  // Outside a drawing the structural area's geometry check finds no
  // structural system; nothing else is reported.
  for (const RecordedAssertion& raisedOne : AssertionRecorder::raised())
    EXPECT_TRUE(raisedOne.expression == L"system" || raisedOne.expression == L"0");
}

TEST_F(SectionPolygon, OlderNewerAndDamagedRecords)
{
  AcArray<AcGePoint2d> points = square();
  KRV_YqxsectionPolygon polygon(points, 4L);
  {
    plat::MemoryDwgFiler filer;
    writeRecord(filer, polygon, 111);
    filer.rewind();
    KRV_YqxsectionPolygon read;
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eMakeMeProxy);
    // The filer counts values, so 1 means that the version was read and nothing behind it.
    EXPECT_EQ(filer.tell(), 1);
  }
  // 101 lacks both material and edge texts, 109 lacks the edge texts, and 110 has everything. The
  // missing fields must come back as 0 and as empty.
  for (Adesk::Int32 version : {101, 109, 110}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler filer;
    writeRecord(filer, polygon, version);
    filer.rewind();
    KRV_YqxsectionPolygon read;
    EXPECT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.getVertices().size(), 4u);
    EXPECT_EQ(read.getVertices()[2].externalName, L"0402");
    EXPECT_EQ(read.getVertices()[2].edgeText, version >= 110 ? "Rand" : "");
    EXPECT_EQ(read.getSectionMaterial(), version >= 102 ? 17u : 0u);
    EXPECT_EQ(read.getElemType(), L"Umfahrung");
    EXPECT_EQ(read.getConstructionStageDeath(), 5);
  }
  EXPECT_EQ(raised(L"dUzurOvede == iTestValue"), 0);

  // A vertex count the record does not hold fails the read.
  for (Adesk::Int32 count : {-1, 5}) {
    plat::MemoryDwgFiler filer;
    writeRecord(filer, polygon, 110);
    filer.seek(0, AcDb::kSeekFromStart);
    filer.rewind();
    // Built by hand up to the vertex count, with just the version taken from the complete record.
    // Everything before the count is valid, so the failure can only come from the count or from
    // what should follow it.
    plat::MemoryDwgFiler damaged;
    Adesk::Int32 version = 0;
    filer.readInt32(&version);
    damaged.writeInt32(version);
    polygon.KRV_SegmentedCurve::dwgOutFields(&damaged);
    damaged.writeUInt32(0);
    damaged.writeBool(false);
    damaged.writeInt32(4);
    damaged.writeInt32(count);
    damaged.rewind();
    KRV_YqxsectionPolygon read;
    EXPECT_NE(read.dwgInFields(&damaged), Acad::eOk) << count;
    // A failed read must not leave half-filled vertices behind.
    EXPECT_TRUE(read.getVertices().empty());
  }
}

// The drawing has no structural system here, so vertex discs and names are left out while the
// outline is still drawn.
TEST_F(SectionPolygon, WithoutTheSystemOnlyTheBoundaryIsDrawn)
{
  AcArray<AcGePoint2d> points = square();
  auto* polygon = new KRV_YqxsectionPolygon(points, 1L);
  polygon->setDatabaseDefaults(db);
  const AcDbObjectId id = append(polygon);
  const plat::gi::DisplayList list = draw(id);
  EXPECT_FALSE(list.empty());
  EXPECT_TRUE(all<plat::gi::Text>(list).empty());
  EXPECT_TRUE(all<plat::gi::Arc>(list).empty());
  // -1 marks primitives that belong to no particular viewport.
  for (const auto& entry : list) EXPECT_EQ(entry.viewport, -1);
}

// The counterpart with a system: one disc of radius 0.05 and one label at each of the four
// corners. The label joins the vertex name and the section material, here "0100 (9)".
TEST_F(SectionPolygon, VertexDiscsAndLabelsWithTheSystem)
{
  // Must come before setSwitch, which looks the system up and fails without it.
  addSystem();
  setSwitch(202);
  setSwitch(203);
  AcArray<AcGePoint2d> points = square();
  auto* polygon = new KRV_YqxsectionPolygon(points, 1L);
  polygon->setSectionMaterial(9);
  polygon->setDatabaseDefaults(db);
  const AcDbObjectId id = append(polygon);
  const plat::gi::DisplayList list = draw(id);
  const auto discs = all<plat::gi::Arc>(list);
  ASSERT_EQ(discs.size(), 4u);
  EXPECT_NEAR(discs[0]->major.length(), 0.05, 1e-12);
  const auto texts = all<plat::gi::Text>(list);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0]->text, L"0100 (9)");
}

// Runs the same grip calls twice, first with a locked main frame and then with an editable one.
// The polygon finds the frame through the bridge, which therefore has to live until the end of the
// test.
TEST_F(SectionPolygon, GripsAreTheCurvesOwnWhileTheFrameIsEditable)
{
  // The module's bridge names the frame; the structural area's companion is
  // not there.
  ASSERT_EQ(krv::be::KRV_BEArea::getProtExt(), nullptr);
  BridgeDouble bridge;
  auto* frame = new KRV_YqxmainFrame();
  frame->overrideEditable(false);
  frame->setDatabaseDefaults(db);
  // The id exists only once the frame has been appended, so the bridge cannot name it earlier.
  bridge.mainFrame = append(frame);
  AcArray<AcGePoint2d> points = square();
  auto* polygon = new KRV_YqxsectionPolygon(points, 1L);
  polygon->setDatabaseDefaults(db);
  const AcDbObjectId id = append(polygon);

  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  KRV_YqxsectionPolygon* opened = KRV_YqxsectionPolygon::cast(obj);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(opened->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_TRUE(grips.isEmpty());
  AcDbVoidPtrArray none;
  none.append(nullptr);
  EXPECT_EQ(opened->moveGripPointsAt(none, AcGeVector3d(1, 0, 0), 0), Acad::eNotApplicable);
  // Closed and opened anew further down, since an object open for write cannot be opened a second
  // time.
  opened->close();

  ASSERT_EQ(acdbOpenAcDbObject(obj, bridge.mainFrame, AcDb::kForWrite), Acad::eOk);
  KRV_YqxmainFrame::cast(obj)->overrideEditable(true);
  obj->close();
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
  opened = KRV_YqxsectionPolygon::cast(obj);
  ASSERT_EQ(opened->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
  AcDbVoidPtrArray corner;
  // Edges meeting at a corner may each bring a grip there, so every grip at (4, 0, 0) is collected
  // and moved together.
  for (int i = 0; i < grips.length(); ++i)
    if (grips[i]->gripPoint().isEqualTo(AcGePoint3d(4, 0, 0))) corner.append(grips[i]->appData());
  ASSERT_FALSE(corner.isEmpty());
  EXPECT_EQ(opened->moveGripPointsAt(corner, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
  opened->gripStatus(AcDb::kGripsToBeDeleted);
  // Both edges at the corner must follow to (5, 0, 0), otherwise the outline would tear open; the
  // far end of the first edge stays put.
  EXPECT_TRUE(opened->getSegmentAt(0)->endPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(opened->getSegmentAt(1)->startPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(opened->getSegmentAt(0)->startPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  opened->close();
  // The grip data were allocated for the caller, who has to free them.
  for (AcDbGripData* grip : grips) delete grip;
}

// Edge texts sit beside a dashed line offset from the edge, and the side depends on the element
// type. "Umfahrung" keeps it inside and "Aussparung" outside in either direction, while for
// "Stahl" it changes from outside to inside when the polygon is reversed.
TEST_F(SectionPolygon, EdgeTextsOfOutlinesAndOpeningsKeepTheirSideWhenReversed)
{
  addSystem();
  setSwitch(203);
  // Whether the dashed offset line of each edge lies inside the square.
  auto insideOffsets = [&](const AcDbObjectId& id) {
    std::vector<bool> inside;
    const plat::gi::DisplayList list = draw(id);
    for (const auto& entry : list) {
      const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive);
      // Skips the outline, which belongs to no viewport, and anything that is not a single line of
      // two points.
      if (!line || entry.viewport < 0 || line->points.size() != 2) continue;
      // The midpoint decides. For the bottom edge it lies slightly above y = 0 when the offset
      // goes inward and below it when it goes outward.
      const AcGePoint3d m = line->points[0] + (line->points[1] - line->points[0]) / 2.0;
      inside.push_back(m.x > 0 && m.x < 4 && m.y > 0 && m.y < 4);
    }
    return inside;
  };
  const struct {
    const wchar_t* type;
    bool inside;          // counterclockwise, as made
    bool insideReversed;  // clockwise
  } cases[] = {{L"Umfahrung", true, true}, {L"Aussparung", false, false}, {L"Stahl", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    AcArray<AcGePoint2d> points = square();
    std::deque<Vertex> named = vertices({L"A", L"B", L"C", L"D"});
    // The helper gives texts only from the third vertex on, but four offset lines are expected, so
    // each edge needs one.
    for (Vertex& v : named) v.edgeText = "t";
    std::vector<double> markers(4, 0.0);
    auto* polygon = new KRV_YqxsectionPolygon(points, named, markers, 0, 0, 1L);
    polygon->setElemType(c.type);
    polygon->setDatabaseDefaults(db);
    const AcDbObjectId id = append(polygon);
    EXPECT_EQ(insideOffsets(id), std::vector<bool>(4, c.inside));
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    KRV_YqxsectionPolygon::cast(obj)->reverse();
    // The curve and the vertex list are reversed by separate calls; with the first alone, names
    // and texts would no longer belong to their points.
    KRV_YqxsectionPolygon::cast(obj)->reverseVertexList();
    obj->close();
    EXPECT_EQ(insideOffsets(id), std::vector<bool>(4, c.insideReversed));
  }
}

// A polygon its curve refuses to change.
class FixedPolygon : public KRV_YqxsectionPolygon {
public:
  using KRV_YqxsectionPolygon::KRV_YqxsectionPolygon;
  // This alone makes transformBy fail, so the next test needs no damaged geometry to reach the
  // error path.
  bool canBeModified() const override { return false; }
};

// The status must reach the caller unchanged and be reported once on the way. The recorded
// expression is "es" here, unlike the "errorStatus" of the filing checks.
TEST_F(SectionPolygon, AFailedTransformIsReportedAtThePolygonsSourceAndReturned)
{
  AcArray<AcGePoint2d> points = square();
  FixedPolygon polygon(points, 0);
  // Drops whatever the construction may have raised, so that the single entry expected below comes
  // from the transform.
  AssertionRecorder::raised().clear();
  EXPECT_EQ(polygon.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eNotApplicable);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  const RecordedAssertion& a = AssertionRecorder::raised()[0];
  EXPECT_EQ(a.expression, L"es == es2");
  EXPECT_EQ(a.values.at(L"expression"), L"es");
  EXPECT_EQ(a.level, krv::smartassert::AL_DEBUG);
  EXPECT_EQ(a.file, "brisvaneSectionPolygonDbx");
  EXPECT_GT(a.line, 0);
}
