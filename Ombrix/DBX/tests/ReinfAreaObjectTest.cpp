// The reinforcement-area object: setters, records in both formats with
// older and newer versions, grips with their index mapping, the limited
// drag of display points, transforms, erasing and the object list.
#include "EmbeddedPolylineSupport.h"
#include "OldRecords.h"
#include "ReinfAreaTestSupport.h"

#include "db/dbopen.h"
#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cmath>

namespace {

using Direction = KRV_CReinfAreaObject::Direction;
using reinfareatest::lShape;
using reinfareatest::rectangle;

// The scalar fields are compared exactly, with no tolerance, so a record format that rounds a real
// fails here. The checks are EXPECT rather than ASSERT, so one run reports every field that
// differs.
void expectSameDirection(const Direction& a, const Direction& b)
{
  EXPECT_EQ(a.m_active, b.m_active);
  EXPECT_EQ(a.m_type, b.m_type);
  EXPECT_EQ(a.m_reqAs, b.m_reqAs);
  EXPECT_EQ(a.m_diameter, b.m_diameter);
  EXPECT_EQ(a.m_distance, b.m_distance);
  EXPECT_EQ(a.m_count, b.m_count);
  EXPECT_EQ(a.m_includesAnchorage, b.m_includesAnchorage);
  EXPECT_EQ(a.m_exclusive, b.m_exclusive);
  EXPECT_EQ(a.m_displayPoint, b.m_displayPoint);
  EXPECT_EQ(a.m_displayDirection, b.m_displayDirection);
}

// A record of an older or newer version written field by field: xsi of the
// given type, active and exclusive; eta a bar count.
void writeOldDwg(plat::MemoryDwgFiler& filer, int version, int xsiType)
{
  // The qualified call files only the area part. The object's own part can then be written by hand
  // below with any version number, which its own dwgOutFields would not allow.
  KRV_CReinfAreaObject(*rectangle(10, 4)).KRV_CAreaObject::dwgOutFields(&filer);
  filer.writeInt32(version);
  filer.writeBoolean(1);
  // Xsi comes first and eta second, the order in which the reader expects them. Kind 2 reads back
  // as kDiamCount.
  for (int type : {xsiType, 2}) {
    filer.writeInt32(type);
    filer.writeDouble(2.5);
    filer.writeDouble(12.0);
    filer.writeDouble(0.2);
    filer.writeInt32(6);
    filer.writeBoolean(1);
    filer.writeBoolean(0);
    // The third flag is the exclusive one: xsi gets 2 and must read as false, eta gets 1 and must
    // read as true. An xsiType of 2 would match in both passes and give both directions 2, so
    // callers pass another kind.
    filer.writeBoolean(type == xsiType ? 2 : 1);  // only 1 is true
    // Version 1 stops after the flags. From version 2 on, each direction also carries a display
    // point and a display direction, here the same pair for both.
    if (version >= 2) {
      AcGeDwgIO::outFields(&filer, AcGePoint3d(1, 2, 0));
      AcGeDwgIO::outFields(&filer, AcGeVector3d(0, 1, 0));
    }
  }
  // This value closes the record after both directions. Tests that compare the filer's position
  // with its item count rely on the reader consuming it too.
  filer.writeInt32(KRV_CReinfAreaObject::ms_dUzurOvede);
  filer.rewind();
}

// The position of the object's own subclass marker in its DXF groups.
std::size_t ownMarker(const std::vector<plat::DxfItem>& items)
{
  // Group code 100 marks the part of each class in the hierarchy, so the code alone is not enough
  // and the class name must match as well.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == L"KRV_CReinfAreaObject") return i;
  ADD_FAILURE() << "no subclass marker";
  return items.size();
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ReinfAreaObjectTest : public ReinfAreaTest {};

TEST_F(ReinfAreaObjectTest, NewObjectsAndSetters)
{
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  EXPECT_FALSE(object.upperLayer());
  for (bool xsi : {true, false}) {
    const Direction& d = object.direction(xsi);
    EXPECT_FALSE(d.m_active);
    EXPECT_EQ(d.m_type, KRV_CReinfAreaObject::kReqAs);
    EXPECT_EQ(d.m_diameter, 8.0);
    EXPECT_EQ(d.m_distance, 0.15);
    EXPECT_EQ(d.m_count, 1);
    // The display point starts in the middle of the outline: (5, 2) for a rectangle of 10 by 4.
    EXPECT_EQ(d.m_displayPoint, AcGePoint3d(5, 2, 0));
    EXPECT_EQ(d.m_displayDirection, xsi ? AcGeVector3d::kXAxis : AcGeVector3d::kYAxis);
  }
  // Without an outline the display direction is the zero vector, the same value that a version 1
  // record leaves behind.
  EXPECT_EQ(KRV_CReinfAreaObject().direction(true).m_displayDirection, AcGeVector3d(0, 0, 0));

  // One call sets the layer and both directions. Eta becomes active too, although its required
  // area is 0.0.
  object.setReqAs(true, 3.5, 0.0);
  EXPECT_TRUE(object.upperLayer());
  for (bool xsi : {true, false}) {
    EXPECT_TRUE(object.isActive(xsi));
    EXPECT_EQ(object.getType(xsi), KRV_CReinfAreaObject::kReqAs);
    // Starting at -1 shows that the getter really writes its result, since 0.0 is the value
    // expected for eta.
    double reqAs = -1;
    object.getReqAs(xsi, reqAs);
    EXPECT_EQ(reqAs, xsi ? 3.5 : 0.0);
  }

  // One direction only; the diameter comes first.
  object.setDistDiam(false, true, 10.0, 0.2);
  double a = 0, b = 0;
  object.getDistDiam(true, a, b);
  EXPECT_EQ(a, 10.0);
  EXPECT_EQ(b, 0.2);
  // The layer belongs to the whole object: passing false while setting only xsi moves eta to the
  // lower layer as well, while eta's kind stays as it was.
  EXPECT_FALSE(object.upperLayer());
  EXPECT_EQ(object.getType(false), KRV_CReinfAreaObject::kReqAs);
  object.setDiamCount(false, false, 12.0, 4);
  int count = 0;
  object.getDiamCount(false, a, count);
  EXPECT_EQ(a, 12.0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(object.getType(false), KRV_CReinfAreaObject::kDiamCount);
  object.getDistDiam(true, a, b);
  EXPECT_EQ(a, 10.0);  // each direction keeps its own diameter

  object.setActive(false, false);
  EXPECT_FALSE(object.isActive(false));
  EXPECT_TRUE(object.isActive(true));

  // The arrow runs across the bars: bar x normal.
  object.setBarDirection(true, AcGeVector3d(1, 0, 0));
  // With the normal along z, (1, 0, 0) x (0, 0, 1) gives (0, -1, 0). Only the direction turns; the
  // display point stays in place.
  EXPECT_TRUE(object.direction(true).m_displayDirection.isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_EQ(object.direction(true).m_displayPoint, AcGePoint3d(5, 2, 0));
}

TEST_F(ReinfAreaObjectTest, RecordsReadBackInBothFormats)
{
  KRV_CReinfAreaObject object(*lShape());
  object.setDistDiam(true, true, 10.0, 0.15);
  object.setDiamCount(true, false, 12.0, 4);
  // The last two flags are opposite in the two calls, and the two directions differ in kind. A
  // reader that swapped directions or neighbouring flags could not pass the comparison.
  object.setFlags(true, true, false, true);
  object.setFlags(false, true, true, false);
  object.setBarDirection(false, AcGeVector3d(1, 1, 0));
  {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    // The closing value is checked against a literal, so a change to the filed format shows up
    // even when writer and reader still agree with each other.
    EXPECT_EQ(carpettest::lastInt32(filer.stream()), -1846301544);
    filer.rewind();
    KRV_CReinfAreaObject back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Reading must end exactly at the end of the record; a field left over would otherwise go
    // unnoticed.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    EXPECT_TRUE(back.upperLayer());
    for (bool xsi : {true, false}) expectSameDirection(back.direction(xsi), object.direction(xsi));
    EXPECT_EQ(reinfareatest::vertices(back.getAreaPoly()), reinfareatest::vertices(object.getAreaPoly()));
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(object.dxfOutFields(&filer), Acad::eOk);
    // Version, layer, then per direction type, three reals, count, flags.
    const std::vector<plat::DxfItem>& items = filer.items();
    const std::size_t marker = ownMarker(items);
    const std::vector<int> codes{90, 290, 90, 40, 40, 40, 90, 290, 290, 290, 10, 11};
    for (std::size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(items.at(marker + 1 + k).code, codes[k]) << k;
    // The marker, the version and the layer make three groups. Each direction then has ten: the
    // kind, three reals, the count, three flags, the point and the direction. Nothing follows
    // them, so the DXF record has no closing value like the binary one.
    EXPECT_EQ(items.size(), marker + 3 + 2 * 10);
    filer.rewindFiler();
    KRV_CReinfAreaObject back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEOF());
    EXPECT_TRUE(back.upperLayer());
    for (bool xsi : {true, false}) expectSameDirection(back.direction(xsi), object.direction(xsi));
  }
  // A kind the object does not know is written as a required area.
  Direction unknown;
  unknown.setAllParameters(1.0, 8.0, 0.1, 2, static_cast<KRV_CReinfAreaObject::ReinfTypes>(7));
  // A direction files itself without version or area part, so its kind is the first integer in the
  // stream.
  plat::MemoryDwgFiler filer;
  unknown.dwgOutFields(&filer);
  filer.rewind();
  Adesk::Int32 type = -1;
  filer.readInt32(&type);
  EXPECT_EQ(type, 0);
}

// The outline is the polyline's own groups inside the area part: one with
// every optional group reads back and is written again as it stood.
TEST_F(ReinfAreaObjectTest, AnOutlineWithEveryGroupReadsBackAsFiled)
{
  KRV_CReinfAreaObject object(*lShape());
  object.setDatabaseDefaults(db);
  object.setDistDiam(true, true, 10.0, 0.15);
  const auto groupsOf = [&](const std::function<void(AcDbDxfFiler*)>& write) {
    return embedtest::groupsOf(write, db);
  };
  const std::unique_ptr<AcDbPolyline> full = embedtest::everyGroup(db);
  // The outline's position is counted rather than fixed: all groups of the entity part, then two
  // more that stand before the polyline's own groups.
  const std::size_t outlineAt = groupsOf([&](AcDbDxfFiler* f) { object.AcDbEntity::dxfOutFields(f); }).size() + 2;
  // The groups of the object's plain outline are replaced by those of the full polyline. The
  // number to remove is found by filing the current outline by itself.
  const std::vector<plat::DxfItem> record = embedtest::spliced(
      groupsOf([&](AcDbDxfFiler* f) { object.dxfOutFields(f); }), outlineAt,
      groupsOf([&](AcDbDxfFiler* f) { object.getAreaPoly().dxfOutFields(f); }).size(),
      groupsOf([&](AcDbDxfFiler* f) { full->dxfOutFields(f); }));
  KRV_CReinfAreaObject back;
  embedtest::expectSameRecord(back, record, db);
  EXPECT_EQ(back.getAreaPoly().layerId(), full->layerId());
  EXPECT_EQ(back.getAreaPoly().normal(), AcGeVector3d(0, 0, -1));
  // The directions are filed after the outline. If the polyline took one group too many or too
  // few, these fields would be read out of step.
  expectSameDirection(back.direction(true), object.direction(true));
}

TEST_F(ReinfAreaObjectTest, OlderRecordsReadWithoutDisplayAndNewerAreRefused)
{
  // Version 1: no display points; a stored kind 7 reads as a required area.
  for (int xsiType : {7, 1}) {
    plat::MemoryDwgFiler filer;
    writeOldDwg(filer, 1, xsiType);
    KRV_CReinfAreaObject back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    // Kind 7 falls back to the required area, while kind 1 is known and stays a diameter with a
    // distance.
    EXPECT_EQ(back.getType(true), xsiType == 7 ? KRV_CReinfAreaObject::kReqAs : KRV_CReinfAreaObject::kDiamDist);
    EXPECT_EQ(back.getType(false), KRV_CReinfAreaObject::kDiamCount);
    EXPECT_FALSE(back.isExclusive(true));
    EXPECT_TRUE(back.isExclusive(false));
    EXPECT_TRUE(back.isActive(true));
    EXPECT_EQ(back.direction(true).m_displayPoint, AcGePoint3d::kOrigin);
    EXPECT_EQ(back.direction(false).m_displayDirection, AcGeVector3d(0, 0, 0));
  }
  {
    plat::MemoryDwgFiler filer;
    writeOldDwg(filer, 2, 0);
    KRV_CReinfAreaObject back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.direction(true).m_displayPoint, AcGePoint3d(1, 2, 0));
    EXPECT_EQ(back.direction(false).m_displayDirection, AcGeVector3d(0, 1, 0));
  }
  {
    plat::MemoryDwgFiler filer;
    writeOldDwg(filer, 51, 0);
    KRV_CReinfAreaObject back;
    // With eMakeMeProxy the database keeps the record as a proxy, so data of a newer version is
    // not lost when the drawing is saved again.
    EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);
  }

  KRV_CReinfAreaObject object(*rectangle(10, 4));
  object.setReqAs(false, 1.0, 2.0);
  plat::MemoryDxfFiler written;
  object.dxfOutFields(&written);
  const std::vector<plat::DxfItem> items = written.items();
  const std::size_t marker = ownMarker(items);
  // Version 1 in DXF: the display directions become zero, the points stay.
  {
    // Everything up to the marker is copied unfiltered, because the outline's vertices use group
    // code 10 too. Only after the marker do codes 10 and 11 mean display points and directions.
    std::vector<plat::DxfItem> old(items.begin(), items.begin() + marker + 1);
    for (std::size_t k = marker + 1; k < items.size(); ++k)
      if (items[k].code != 10 && items[k].code != 11) old.push_back(items[k]);
    old[marker + 1].value.integer = 1;
    plat::MemoryDxfFiler filer;
    filer.setItems(old);
    // The target has an outline and display values of its own, which tells kept values from reset
    // ones. Its point (3, 3) survives, while the record was written from an object whose point is
    // (5, 2).
    KRV_CReinfAreaObject back(*rectangle(6, 6));
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(back.direction(true).m_displayPoint, AcGePoint3d(3, 3, 0));
    EXPECT_EQ(back.direction(true).m_displayDirection, AcGeVector3d(0, 0, 0));
    EXPECT_EQ(back.direction(false).m_displayDirection, AcGeVector3d(0, 0, 0));
    double reqAs = 0;
    back.getReqAs(false, reqAs);
    // Eta's value is read after xsi's shortened group list, so it proves that the reader does not
    // wait for the missing point and direction.
    EXPECT_EQ(reqAs, 2.0);
  }
  {
    std::vector<plat::DxfItem> newer = items;
    newer[marker + 1].value.integer = 51;
    plat::MemoryDxfFiler filer;
    filer.setItems(newer);
    KRV_CReinfAreaObject back;
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eMakeMeProxy);
  }
  {
    std::vector<plat::DxfItem> unmarked = items;
    unmarked.erase(unmarked.begin() + marker);
    plat::MemoryDxfFiler filer;
    filer.setItems(unmarked);
    KRV_CReinfAreaObject back;
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eBadDxfSequence);
  }
}

TEST_F(ReinfAreaObjectTest, GripsOfTheDisplayPointsComeFirst)
{
  // Without the carpet application there are no grips and nothing moves.
  {
    KRV_CReinfAreaObject object(*lShape());
    object.setReqAs(false, 1.0, 1.0);
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    EXPECT_EQ(object.getGripPoints(points, modes, ids), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    AcDbIntArray indices;
    indices.append(0);
    indices.append(3);
    // The call reports success although nothing moves, so a caller cannot tell from the status
    // that the drag was ignored.
    EXPECT_EQ(object.moveGripPointsAt(indices, AcGeVector3d(1, 1, 0)), Acad::eOk);
    EXPECT_EQ(object.direction(true).m_displayPoint, AcGePoint3d(5, 5, 0));
    EXPECT_EQ(reinfareatest::vertices(object.getAreaPoly()), reinfareatest::vertices(*lShape()));
  }

  // The bridge stands in for the carpet application for as long as it lives, here to the end of
  // the test.
  carpettest::Bridge bridge;
  // Grip indices count the active display points first, xsi before eta, then the six vertices.
  // With both active, index 5 is vertex 5 - 2 = 3; with only eta active, index 0 is eta's point
  // and index 5 is vertex 4; with none active, index 1 is vertex 1.
  const struct {
    bool xsi, eta;
    std::vector<int> indices;
    bool xsiMoves, etaMoves;
    int vertex;  // the outline vertex that moves
    int grips;
  } cases[] = {
      {true, true, {1, 5}, false, true, 3, 8},
      {false, true, {0, 5}, false, true, 4, 7},
      {true, false, {0, 1}, true, false, 0, 7},
      {false, false, {1}, false, false, 1, 6},
  };
  const AcGeVector3d offset(1, 1, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.xsi << c.eta);
    KRV_CReinfAreaObject object(*lShape());
    object.setActive(true, c.xsi);
    object.setActive(false, c.eta);
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    ASSERT_EQ(object.getGripPoints(points, modes, ids), Acad::eOk);
    ASSERT_EQ(points.length(), c.grips);
    EXPECT_EQ(points[c.grips - 1], AcGePoint3d(0, 10, 0));
    AcDbIntArray indices;
    for (int i : c.indices) indices.append(i);
    ASSERT_EQ(object.moveGripPointsAt(indices, offset), Acad::eOk);
    EXPECT_EQ(object.direction(true).m_displayPoint, AcGePoint3d(c.xsiMoves ? 6 : 5, c.xsiMoves ? 6 : 5, 0));
    EXPECT_EQ(object.direction(false).m_displayPoint, AcGePoint3d(c.etaMoves ? 6 : 5, c.etaMoves ? 6 : 5, 0));
    std::vector<AcGePoint2d> expected = reinfareatest::vertices(*lShape());
    // The whole vertex list is compared, so a second vertex moved by a wrong index mapping fails
    // as well.
    expected[c.vertex] += AcGeVector2d(1, 1);
    EXPECT_EQ(reinfareatest::vertices(object.getAreaPoly()), expected);
  }
}

TEST_F(ReinfAreaObjectTest, ADraggedDisplayPointStopsAtTheExtentsBox)
{
  carpettest::Bridge bridge;
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  object.setReqAs(false, 1.0, 1.0);
  AcDbIntArray xsi, eta;
  xsi.append(0);
  eta.append(1);
  ASSERT_EQ(object.moveGripPointsAt(xsi, AcGeVector3d(100, -1, 0)), Acad::eOk);
  // Each coordinate is limited separately: (5, 2) moved by (100, -1) would be (105, 1), and only x
  // is pulled back to 10.
  EXPECT_EQ(object.direction(true).m_displayPoint, AcGePoint3d(10, 1, 0));
  ASSERT_EQ(object.moveGripPointsAt(eta, AcGeVector3d(-2, 9, 3)), Acad::eOk);
  // Eta starts from its own point, untouched by the xsi drag: (5, 2, 0) moves to (3, 11, 3), then
  // y is limited to 4 and z to the flat box at 0.
  EXPECT_EQ(object.direction(false).m_displayPoint, AcGePoint3d(3, 4, 0));
  EXPECT_EQ(object.direction(false).m_displayDirection, AcGeVector3d::kYAxis);
}

TEST_F(ReinfAreaObjectTest, TransformsMoveDisplayPointsButKeepTheirDirections)
{
  const AcGeMatrix3d quarter = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis);
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  // Without the carpet application the object stays where it is.
  EXPECT_EQ(object.transformBy(quarter), Acad::eOk);
  EXPECT_EQ(object.direction(true).m_displayPoint, AcGePoint3d(5, 2, 0));
  EXPECT_EQ(reinfareatest::vertices(object.getAreaPoly()), reinfareatest::vertices(*rectangle(10, 4)));

  carpettest::Bridge bridge;
  ASSERT_EQ(object.transformBy(quarter), Acad::eOk);
  for (bool xsi : {true, false}) {
    // A quarter turn takes (5, 2) to (-2, 5). The comparison uses a tolerance because the cosine
    // of a rounded M_PI / 2 is not exactly zero.
    EXPECT_TRUE(object.direction(xsi).m_displayPoint.isEqualTo(AcGePoint3d(-2, 5, 0)));
    EXPECT_EQ(object.direction(xsi).m_displayDirection, xsi ? AcGeVector3d::kXAxis : AcGeVector3d::kYAxis);
  }
  AcDbExtents extents;
  ASSERT_EQ(object.getGeomExtents(extents), Acad::eOk);
  EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(-4, 0, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(0, 10, 0)));
}

TEST_F(ReinfAreaObjectTest, OnlyTheCarpetApplicationErases)
{
  auto* object = new KRV_CReinfAreaObject(*rectangle(2, 2));
  const AcDbObjectId id = addToModelSpace(object);
  // The refusal comes as a status, and the object stays open and usable, so the same pointer can
  // be erased below once the bridge exists.
  EXPECT_EQ(object->erase(), Acad::eNotApplicable);
  EXPECT_FALSE(object->isErased());
  {
    carpettest::Bridge bridge;
    EXPECT_EQ(object->erase(), Acad::eOk);
    EXPECT_TRUE(object->isErased());
  }
  object->close();
  EXPECT_TRUE(id.isErased());
}

TEST_F(ReinfAreaObjectTest, TheListReportsAChangeOnceAfterItWasCollected)
{
  auto* object = new KRV_CReinfAreaObject(*rectangle(2, 2));
  const AcDbObjectId id = addToModelSpace(object);
  object->close();
  KRV_CRoreraRiduObjectCache& cache = KRV_CReinfAreaObject::m_objCache.get(db);
  const unsigned long before = cache.sequenceNumber();

  // Without the construction components' bridge nothing is stored.
  std::vector<AcDbObjectId> ids;
  unsigned long sequence = before;
  EXPECT_FALSE(KRV_CReinfAreaObject::getChangeStatus(L"OMBRIX", ids, sequence, db));
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(KRV_CReinfAreaObject::getAreas(L"OMBRIX", db).empty());

  // Setting the list by hand takes the place of collecting it, which needs the bridge.
  cache.setListOfObject(L"OMBRIX", {id});
  EXPECT_TRUE(KRV_CReinfAreaObject::getChangeStatus(L"OMBRIX", ids, sequence, db));
  EXPECT_EQ(ids, std::vector<AcDbObjectId>{id});
  // The sequence number goes in and comes out: the caller's old number brings the report, and the
  // updated one makes the next call return false.
  EXPECT_EQ(sequence, before + 1);
  EXPECT_FALSE(KRV_CReinfAreaObject::getChangeStatus(L"OMBRIX", ids, sequence, db));
  EXPECT_EQ(KRV_CReinfAreaObject::getAreas(L"OMBRIX", db), std::vector<AcDbObjectId>{id});

  // Opening for write, creating and re-owning drop the lists.
  const auto dropsTheList = [&](const char* what, auto&& change) {
    // The list is stored anew before each change, because the change before it has already dropped
    // it.
    cache.setListOfObject(L"OMBRIX", {id});
    change();
    EXPECT_FALSE(cache.hasList(L"OMBRIX")) << what;
  };
  dropsTheList("open for write", [&]() {
    KRV_CReinfAreaObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
    opened->close();
  });
  dropsTheList("create", [&]() { KRV_CReinfAreaObject made; });
  dropsTheList("add to a drawing", [&]() {
    auto* other = new KRV_CReinfAreaObject(*rectangle(1, 1));
    // Constructing the object above has already dropped the list. It is stored again so that the
    // check sees the effect of adding to the drawing and not of creating.
    cache.setListOfObject(L"OMBRIX", {id});
    addToModelSpace(other);
    other->close();
  });
  cache.setListOfObject(L"OMBRIX", {id});
  KRV_CReinfAreaObject* opened = nullptr;
  // The counterpart to the cases above: opening for read changes nothing, so the list must
  // survive.
  ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
  opened->close();
  EXPECT_TRUE(cache.hasList(L"OMBRIX"));
}

}  // namespace
