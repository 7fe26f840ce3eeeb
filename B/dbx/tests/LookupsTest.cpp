// Shape texts, stirrup-mesh names, default grades, the lapped-run count,
// sub-entities, block contents, the secondary-scale correction and the
// module's string resources.
#include "krvb_lookups.h"

#include "KRV_CObjSetup.h"
#include "KRV_CPtsDiam.h"
#include "KRV_CRegion.h"
#include "KRV_CSecondaryScale.h"
#include "RcParamTestSupport.h"
#include "krv_setupaccess.h"
#include "krvb_resources.h"
#include "krvlinetypeid.h"

#include "SmartAssert.h"

#include "ap/messagesink.h"
#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbsubeid.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "win/resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// File-level because the assert handler is registered as a plain function and has no fixture to
// write to. SetUp empties it, so a test sees only its own entries.
std::vector<std::string> g_asserts;
void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  // Builds its own string from the expression's character range, so the entry stays valid after
  // the context is gone.
  g_asserts.push_back(std::string(context.getExpression().begin(), context.getExpression().end()));
}

class LookupsTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
    g_asserts.clear();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // Undoes the registration from SetUp before the base fixture goes down, so the handler records
    // nothing outside a test of this fixture.
    krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
    plat::messageSink().clear();
    RcParamDbTest::TearDown();
  }

  // Reads the parameters back from their own DXF record with another shape norm.
  void setShapeNorm(int norm)
  {
    // Changes the norm by a round trip: write the fields to memory, patch the one item, read them
    // back. The item is found by its neighbours, as the third of three successive 70 codes
    // directly before a 290; if the pattern occurs more than once, the last one wins.
    plat::MemoryDxfFiler out;
    params()->dxfOutFields(&out);
    std::vector<plat::DxfItem> items = out.items();
    std::size_t at = 0;
    // The bound is written as i + 3 < size rather than i < size - 3, because the unsigned
    // subtraction would wrap with fewer than three items.
    for (std::size_t i = 0; i + 3 < items.size(); ++i)
      if (items[i].code == 70 && items[i + 1].code == 70 && items[i + 2].code == 70 && items[i + 3].code == 290)
        at = i + 2;
    // Zero can stand for "not found", since a match sets at least 2. ASSERT leaves only this
    // helper, so a calling test carries on after a failure here.
    ASSERT_NE(at, 0u);
    items[at].value.integer = norm;
    plat::MemoryDxfFiler in;
    in.setItems(items);
    ASSERT_EQ(params()->dxfInFields(&in), Acad::eOk);
    // Confirms that the patched item really was the shape norm and not another 70 in the same
    // position.
    ASSERT_EQ(static_cast<int>(params()->getNorm4Shape()), norm);
  }

  // Hands a heap-allocated entity over to the drawing, in the given block or, for a null id, in
  // model space. The entity is closed on return, so callers go on with the id and reopen it when
  // needed. The block must not be open elsewhere, because it is opened for write here.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull)
  {
    AcDbBlockTableRecord* record = nullptr;
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(acdbOpenObject(record, block.isNull() ? db->modelSpaceId() : block, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
    record->close();
    entity->close();
    return id;
  }
};

// Lets the tests pass plain numbers, including 41 and -1, for which there is no shape text.
KRV_CNBEnums::ShapeForm shape(int code) { return static_cast<KRV_CNBEnums::ShapeForm>(code); }
std::wstring text(const CString& s) { return s.GetString(); }

TEST_F(LookupsTest, ShapeTextsFollowTheShapeNorm)
{
  struct Case {
    int code;
    const wchar_t* norm0;
    const wchar_t* other;
  };
  // Under the other norm several codes share one text: 0 and 1 both give "31", 11 and 16 both give
  // "99-3D". Codes 21, 25, 36 and 39 read the same in both norms.
  const Case cases[] = {{0, L"B1", L"31"},   {1, L"B2", L"31"},    {6, L"D1", L"99"},    {11, L"D2", L"99-3D"},
                        {13, L"E3", L"67"},  {16, L"D3a", L"99-3D"}, {21, L"VE", L"VE"}, {25, L"12", L"12"},
                        {36, L"31", L"31"},  {39, L"99", L"99"},   {40, L"X3D", L"99-3D"}};
  for (const Case& c : cases) EXPECT_EQ(text(krvGetShapeAsStr(shape(c.code))), c.norm0) << c.code;
  // The first loop relies on the fixture's parameters starting in norm 0, so the switch has to
  // come after it.
  setShapeNorm(1);
  for (const Case& c : cases) EXPECT_EQ(text(krvGetShapeAsStr(shape(c.code))), c.other) << c.code;
  EXPECT_TRUE(g_asserts.empty());
}

TEST_F(LookupsTest, ShapeCodesWithoutATextAssert)
{
  for (int code : {9, 10, 41, -1}) {
    // Emptied for each code, so that the comparison below proves exactly one assert per call and
    // not a running total.
    g_asserts.clear();
    EXPECT_EQ(text(krvGetShapeAsStr(shape(code))), L"Never to reach!") << code;
    EXPECT_EQ(g_asserts, std::vector<std::string>{"0"}) << code;
  }
}

TEST_F(LookupsTest, ShapeTextsReadBack)
{
  struct Case {
    const wchar_t* text;
    int code;
  };
  // Reading is exact: "d1", "D3A" and " B1" differ from known texts only by case or a blank and
  // end at 10, the answer for unknown texts. The empty text counts as "VE". Reading is not the
  // inverse of writing everywhere: "X3D" is written for code 40 but reads as 10, and "51" reads as
  // 36 although 36 is written as "31".
  const Case cases[] = {{L"", 21},    {L"VE", 21},  {L"D1", 6},   {L"d1", 10},  {L"D3a", 16}, {L"D3A", 10},
                        {L"X3D", 10}, {L"99-3D", 10}, {L"51", 36}, {L"31", 31}, {L"12", 24},  {L" B1", 10}};
  for (const Case& c : cases) EXPECT_EQ(static_cast<int>(krvGetStrAsShape(c.text)), c.code) << c.text;
  // In the letter norm every other text reads back as its own code.
  for (int code = 0; code <= 40; ++code) {
    // Codes 9 and 10 have no text. The other three can't return to themselves: 25 writes "12",
    // which reads as 24; 36 writes "31", which reads as 31; 40 writes "X3D", which reads as 10.
    if (code == 9 || code == 10 || code == 25 || code == 36 || code == 40) continue;
    EXPECT_EQ(static_cast<int>(krvGetStrAsShape(krvGetShapeAsStr(shape(code)))), code);
  }
}

TEST_F(LookupsTest, StirrupMeshSuffixes)
{
  // One suffix, "-B" or "-BT", is cut from the end, in capitals only. "X-BT-B" loses just its last
  // part and becomes "X-BT", while "B" without the hyphen stays whole.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"Q188A-B", L"Q188A"}, {L"Q188A-BT", L"Q188A"}, {L"Q188A-b", L"Q188A-b"}, {L"Q188A-bt", L"Q188A-bt"},
      {L"Q188A", L"Q188A"},   {L"-B", L""},            {L"B", L"B"},             {L"", L""},
      {L"X-BT-B", L"X-BT"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(makeNakedSMType(c.first)), c.second) << c.first;
}

TEST_F(LookupsTest, DefaultGrades)
{
  // Exactly room for the six characters of "C20/25" and the terminator. The filler shows that the
  // whole buffer is rewritten; a longer grade would overrun it.
  wchar_t buffer[7] = L"xxxxxx";
  EXPECT_EQ(krv_bbmatrDBX(buffer), buffer);
  EXPECT_EQ(std::wstring(buffer), L"C20/25");
  // Starting from "old" shows that the texts are replaced and not appended to.
  CString mesh = L"old";
  CString bar = L"old";
  krv_bmmatrDBX(mesh);
  krv_bsmatrDBX(bar);
  EXPECT_EQ(text(mesh), L"B500A");
  EXPECT_EQ(text(bar), L"B500B");
}

TEST_F(LookupsTest, MeshesInALappedRun)
{
  struct Case {
    double mesh, run, lap;
    int plain, accepted;
    double rest;
  };
  // Each further mesh advances the run by mesh minus lap. In the first row that is 4.5, so 12.0
  // needs three meshes and the last one covers 12.0 - 2 * 4.5 = 3.0. In the third row the
  // remainder is 9.6 - 9.0 = 0.6, below 1.5 * 0.5 = 0.75, so the plain call answers -1. In the
  // fourth the advance is 0.5 and (5.0 - 1.5) / 0.5 gives 7.
  const Case cases[] = {
      {5.0, 12.0, 0.5, 3, 3, 3.0},    // last mesh covers 3 m
      {5.0, 9.5, 0.5, 2, 2, 0.0},     // the run ends exactly at a lap: one mesh less
      {5.0, 9.6, 0.5, -1, 3, 0.6},    // a rest shorter than one and a half laps
      {2.0, 5.0, 1.5, -1, 7, 0.0},    // a lap above half the mesh length
      {5.0, 0.5, 1.0, 0, 0, 0.0},     // a run shorter than its lap
      {5.0, 5.0, 0.0, 1, 1, 0.0},     // no lap: one mesh fills the run
      {5.0, 12.0, 5.0, -1, -1, 12.0}, // a mesh no longer than its lap never advances
      {5.0, 12.0, 6.0, -1, -1, 12.0},
  };
  for (const Case& c : cases) {
    // No row expects a negative rest, so a call that leaves the output untouched fails the check.
    double rest = -1.0;
    EXPECT_EQ(lytkX_Meshes_PassMesh_LapFix(rest, c.mesh, c.run, c.lap, 0), c.plain) << c.run << " " << c.lap;
    EXPECT_NEAR(rest, c.rest, 1e-9) << c.run << " " << c.lap;
    // With the last argument 1 a short rest or a large lap is accepted and the count is returned.
    // A mesh that never advances still gives -1, as no count exists.
    EXPECT_EQ(lytkX_Meshes_PassMesh_LapFix(rest, c.mesh, c.run, c.lap, 1), c.accepted) << c.run << " " << c.lap;
  }
}

TEST_F(LookupsTest, LinetypesByLayerAndByBlock)
{
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
  auto* dashed = new AcDbLinetypeTableRecord();
  // The name is set before add, because a symbol table files its records by name.
  dashed->setName(L"DASH");
  AcDbObjectId dashedId;
  ASSERT_EQ(linetypes->add(dashedId, dashed), Acad::eOk);
  dashed->close();
  auto* dotted = new AcDbLinetypeTableRecord();
  dotted->setName(L"DOT");
  AcDbObjectId dottedId;
  ASSERT_EQ(linetypes->add(dottedId, dotted), Acad::eOk);
  dotted->close();
  // The tables and records are closed before the lookups, which have to open them again to search
  // by name.
  linetypes->close();

  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"L1");
  layer->setLinetypeObjectId(dashedId);
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();

  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line.setDatabaseDefaults(db);
  ASSERT_EQ(line.setLayer(L"L1"), Acad::eOk);
  // The line's own linetype differs from that of its layer, so the result shows which was used:
  // "_bylayer" gives the layer's DASH, "_byblock" the line's own DOT.
  ASSERT_EQ(line.setLinetype(dottedId), Acad::eOk);
  EXPECT_EQ(krvGetLinetypeId(&line, L"_bylayer"), dashedId);
  EXPECT_EQ(krvGetLinetypeId(&line, L"_byblock"), dottedId);
  EXPECT_EQ(krvGetLinetypeId(&line, L"DOT"), dottedId);
  // The layer name is compared with letter case: "_BYLAYER" is a linetype name.
  EXPECT_EQ(krvGetLinetypeId(&line, L"_BYLAYER"), db->celtype());
  // An unknown name is no error; the drawing's current linetype is the answer.
  EXPECT_EQ(krvGetLinetypeId(&line, L"NOPE"), db->celtype());
}

// Draws a segment under marker 1 and an arc under marker 2, in its world
// draw or only in its viewport draw.
class SubentTestEntity : public AcDbEntity {
public:
  bool viewportOnly = false;
  AcGePoint3d arcCentre{5, 5, 0};
  AcGeVector3d arcNormal = AcGeVector3d::kZAxis;
  // Gives both the radius, through its length, and the direction of the start point. It has to
  // stay perpendicular to arcNormal, as both value pairs used in the tests are.
  AcGeVector3d arcStart{0, 2, 0};

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    // Returning false makes the framework ask for the viewport draw as well; true below says that
    // the world draw was complete.
    if (viewportOnly) return Adesk::kFalse;
    drawInto(wd->geometry(), wd->subEntityTraits());
    return Adesk::kTrue;
  }
  void subViewportDraw(AcGiViewportDraw* vd) override { drawInto(vd->geometry(), vd->subEntityTraits()); }

private:
  void drawInto(AcGiGeometry& geometry, AcGiSubEntityTraits& traits) const
  {
    // A marker applies to the geometry drawn after it, so each one is set before its own
    // primitive.
    traits.setSelectionMarker(1);
    const AcGePoint3d pts[2] = {AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0)};
    geometry.polyline(2, pts);
    traits.setSelectionMarker(2);
    geometry.circularArc(arcCentre, arcStart.length(), arcNormal, arcStart, 1.5);
  }
};

// The object id stays null because the test entity is in no drawing; the marker alone picks the
// primitive.
AcDbFullSubentPath pathAt(Adesk::GsMarker marker)
{
  return AcDbFullSubentPath(AcDbObjectId::kNull, AcDbSubentId(AcDb::kEdgeSubentType, marker));
}

void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want)
{
  EXPECT_NEAR(got.distanceTo(want), 0.0, 1e-9) << got.x << " " << got.y << " " << got.z;
}

TEST_F(LookupsTest, SubentitiesAsTemporaryEntities)
{
  // Both ways of drawing must lead to the same entities, so every check runs twice.
  for (bool viewportOnly : {false, true}) {
    SubentTestEntity entity;
    entity.viewportOnly = viewportOnly;
    // The returned entity is new and belongs to the caller. It is in no drawing, as the null
    // object id below confirms, so deleting it through the unique_ptr is right.
    std::unique_ptr<AcDbEntity> first(krvsubentPtr(&entity, pathAt(1)));
    const AcDbLine* line = AcDbLine::cast(first.get());
    ASSERT_NE(line, nullptr) << viewportOnly;
    EXPECT_TRUE(line->objectId().isNull());
    expectPoint(line->startPoint(), AcGePoint3d(1, 2, 0));
    expectPoint(line->endPoint(), AcGePoint3d(4, 6, 0));

    std::unique_ptr<AcDbEntity> second(krvsubentPtr(&entity, pathAt(2)));
    const AcDbArc* arc = AcDbArc::cast(second.get());
    ASSERT_NE(arc, nullptr) << viewportOnly;
    expectPoint(arc->center(), AcGePoint3d(5, 5, 0));
    EXPECT_NEAR(arc->radius(), 2.0, 1e-12);
    AcGePoint3d start;
    AcGePoint3d end;
    ASSERT_EQ(arc->getStartPoint(start), Acad::eOk);
    ASSERT_EQ(arc->getEndPoint(end), Acad::eOk);
    // The arc starts where the entity drew it, not only with the right sweep.
    expectPoint(start, AcGePoint3d(5, 7, 0));
    // The start offset (0, 2) turned counter-clockwise by 1.5 radians is (-2 sin 1.5, 2 cos 1.5),
    // added to the centre (5, 5).
    expectPoint(end, AcGePoint3d(5 - 2 * std::sin(1.5), 5 + 2 * std::cos(1.5), 0));

    // Nothing is drawn under marker 3, so there is no entity to return.
    EXPECT_EQ(krvsubentPtr(&entity, pathAt(3)), nullptr);
  }
}

TEST_F(LookupsTest, SubentityArcOfATiltedNormal)
{
  SubentTestEntity entity;
  entity.arcNormal = AcGeVector3d(0, 1, 1).normal();
  entity.arcStart = AcGeVector3d(2, 0, 0);
  std::unique_ptr<AcDbEntity> made(krvsubentPtr(&entity, pathAt(2)));
  const AcDbArc* arc = AcDbArc::cast(made.get());
  ASSERT_NE(arc, nullptr);
  AcGePoint3d start;
  ASSERT_EQ(arc->getStartPoint(start), Acad::eOk);
  // Centre (5, 5, 0) plus the start vector (2, 0, 0). An arc entity measures its start angle in
  // the plane of its normal, so an angle taken in the world XY plane could miss this point.
  expectPoint(start, AcGePoint3d(7, 5, 0));
  EXPECT_TRUE(arc->normal().isEqualTo(entity.arcNormal));
}

TEST_F(LookupsTest, EntitiesOfABlock)
{
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"B");
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  // Closed before the lines are added, because append opens the same block for write.
  block->close();
  table->close();
  const AcDbObjectId a = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), blockId);
  const AcDbObjectId b = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)), blockId);
  const AcDbObjectId c = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0)), blockId);
  AcDbEntity* erased = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(erased, b, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(erased->erase(), Acad::eOk);
  erased->close();

  // The array starts with an id that the block also holds. The result c, a, c shows that earlier
  // entries stay, duplicates are not filtered, the block's order is kept and the erased line b is
  // left out.
  AcDbObjectIdArray ids;
  ids.append(c);
  EXPECT_EQ(addAllFromBlock(ids, blockId), Acad::eOk);
  ASSERT_EQ(ids.length(), 3);
  EXPECT_EQ(ids[0], c);  // kept
  EXPECT_EQ(ids[1], a);
  EXPECT_EQ(ids[2], c);

  // Anything but a block adds nothing.
  AcDbObjectIdArray none;
  EXPECT_EQ(addAllFromBlock(none, a), Acad::eOk);
  EXPECT_EQ(addAllFromBlock(none, AcDbObjectId::kNull), Acad::eOk);
  EXPECT_EQ(none.length(), 0);
}

TEST_F(LookupsTest, SecondaryScaleCorrection)
{
  // The classes must be registered before an object of them is created and added to the drawing.
  KRV_CObjSetup::rxInit();
  KRV_CRegion::rxInit();
  KRV_CSecondaryScale::rxInit();
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  const AcGePoint3d inside(1, 1, 0);
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, nullptr), 1.0);
  // The inner append is the fixture's helper and puts the entity into model space; the outer one
  // adds its id to the list that the lookup goes through.
  get_SecScaleList().append(append(new KRV_CSecondaryScale(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 50.0, 0)));
  // Drawing scale 100 over secondary scale 50. The 7.0 passed in plays no part as long as the
  // drawing scale is positive.
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, nullptr), 2.0);
  EXPECT_DOUBLE_EQ(krv_getNM(AcGePoint3d(20, 20, 0), 7.0, nullptr), 1.0);

  // On a layout only entities inside a block look for a secondary scale.
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, nullptr), 1.0);
  // Never added to a block, so it has no owner whose secondary scales could apply.
  AcDbLine loose(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, &loose), 1.0);
  // An entity of a block takes the secondary scales of that block.
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"DETAIL");
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  block->close();
  table->close();
  get_SecScaleList().append(
      append(new KRV_CSecondaryScale(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 25.0, 0), blockId));
  const AcDbObjectId inBlockId = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), blockId);
  AcDbEntity* inBlock = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(inBlock, inBlockId, AcDb::kForRead), Acad::eOk);
  // 100 / 25 = 4. Both rectangles cover the point, so a result of 2 would mean that the model
  // space entry was taken instead of the block's own.
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, inBlock), 4.0);
  ASSERT_EQ(db->setTilemode(true), Acad::eOk);
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, inBlock), 4.0);
  inBlock->close();

  // Without a positive drawing scale the caller's value is the answer.
  ASSERT_EQ(krv_setDwgScaleToSetup(0.0), Acad::eOk);
  EXPECT_DOUBLE_EQ(krv_getNM(inside, 7.0, nullptr), 7.0);
  // The ids belong to this test's drawing, so they are taken off the list before the drawing goes
  // away.
  get_SecScaleList().setLogicalLength(0);
}

TEST_F(LookupsTest, MissingStringIsReportedAndAnsweredWithTheFallback)
{
  // Loading may switch the resource handle for the lookup; the last check demands that the
  // caller's handle is back, even after a string was not found.
  const HINSTANCE before = AfxGetResourceHandle();
  EXPECT_EQ(text(krv_loadResString(krv::reinf::kIdsVEText, L"fallback")), L"VE");
  // A string that is found prints nothing and ignores the fallback.
  EXPECT_TRUE(plat::messageSink().commandLineText().empty());
  EXPECT_EQ(text(krv_loadResString(999999, L"Ersatz")), L"Ersatz");
  const std::wstring stars(52, L'*');
  EXPECT_NE(plat::messageSink().commandLineText().find(stars + L"\nAchtung String \"Ersatz\" nicht gefunden\n" + stars),
            std::wstring::npos);
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(LookupsTest, BarLinesCompareWithinTheUnitTolerance)
{
  KRV_CPtsDiam a;
  a.m_start = AcGePoint3d(1, 2, 0);
  a.m_end = AcGePoint3d(1, 7, 0);
  a.m_diameter = 0.008;
  a.m_doubleBar = 0;
  KRV_CPtsDiam b = a;
  b.m_doubleBar = 1;  // not compared
  EXPECT_TRUE(a == b);
  // The rows bracket the tolerance: a difference of 0.0011 still counts as equal, 0.0012 no longer
  // does. The same limit applies to the diameter, so 0.008 and 0.0091 are equal.
  const struct {
    int field;  // 0 to 5 the coordinates, 6 the diameter
    double delta;
    bool equal;
  } cases[] = {{0, 0.001, true}, {2, 0.0012, false}, {4, -0.0011, true}, {5, 0.002, false},
               {6, 0.0011, true}, {6, 0.0013, false}, {3, 1e-9, true}};
  for (const auto& c : cases) {
    KRV_CPtsDiam other = a;
    // The position in this array is the field number used in the cases, so the two orders must
    // match. The pointers lead into this round's copy, and a stays unchanged.
    double* values[7] = {&other.m_start.x, &other.m_start.y, &other.m_start.z, &other.m_end.x,
                         &other.m_end.y,   &other.m_end.z,   &other.m_diameter};
    *values[c.field] += c.delta;
    EXPECT_EQ(a == other, c.equal) << c.field << " " << c.delta;
  }
  // Beyond the absolute tolerance large values compare relatively.
  KRV_CPtsDiam far = a;
  far.m_end.y = 1e6;
  KRV_CPtsDiam near = far;
  // A difference of 0.01 is far above the absolute limit, but only 1e-8 of the value 1e6.
  near.m_end.y += 0.01;
  EXPECT_TRUE(far == near);
}

TEST_F(LookupsTest, NewLapLengthSettings)
{
  const KRV_CLoLue fresh;
  const Adesk::Int32 expected[7] = {1, 1, 2, 2, 1, 3, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(fresh.m_Values[i], expected[i]) << i;
  EXPECT_EQ(fresh.m_Factor, 1.0);
  KRV_CLoLue changed = fresh;
  changed.m_Values[6] = 9;
  changed.m_Factor = 2.5;
  // Checks one changed and one untouched element, so a copy that falls back to the defaults or
  // drops part of the array is noticed.
  const KRV_CLoLue copy = changed;
  EXPECT_EQ(copy.m_Values[6], 9);
  EXPECT_EQ(copy.m_Values[0], 1);
  EXPECT_EQ(copy.m_Factor, 2.5);
}

}  // namespace
