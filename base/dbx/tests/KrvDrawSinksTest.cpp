/*
 * Checks what becomes of geometry drawn into the recording draw classes: it is either kept in
 * lists or, with creation switched on and the standard display, turned into entities in an owner
 * block. SetUp names model space as that block before it switches creation on, and TearDown resets
 * the switch, the block and the layer name, which outlast a test. The tests draw through
 * KRV_CGiWorldDraw or call the pushBack functions directly, then open the results by id. They rely
 * on model space listing entities in the order of their creation, so the last id is the newest
 * entity.
 */
#include "BaseTestSupport.h"

#include "KRV_CGiWorldDraw.h"
#include "krvdrawsinks.h"

#include "ap/messagesink.h"
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbhatch.h"
#include "db/dbline.h"
#include "db/dbtext.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <functional>

namespace {

class KrvDrawSinksTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // Messages are counted by the last test, so leftovers of earlier tests must be gone.
    plat::messageSink().clear();
    krvSetBTRObjIdOrigin(db->modelSpaceId());
    krvSetCreateAndDrawEntites(1);
  }
  void TearDown() override
  {
    // A check that runs after every test: an assertion raised in wdcommon becomes a failure, even
    // if the entities came out as expected.
    for (const auto& a : AssertionRecorder::raised())
      if (a.file == "wdcommon") ADD_FAILURE() << "status check at line " << a.line;
    krvSetCreateAndDrawEntites(0);
    // The id belongs to this test's database, so it is dropped before the base class ends its work
    // with that database.
    krvSetBTRObjIdOrigin(AcDbObjectId::kNull);
    krvSetScaleDependentLayerName(CString());
    BaseDbTest::TearDown();
  }

  std::vector<AcDbObjectId> modelSpace()
  {
    std::vector<AcDbObjectId> ids;
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    AcDbBlockTableRecord::cast(obj)->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    // The iterator belongs to the caller and goes before the block is closed.
    delete it;
    obj->close();
    return ids;
  }

  // Runs check on the entity opened for read.
  template <class T>
  void inspect(AcDbObjectId id, const std::function<void(const T&)>& check)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    const T* entity = T::cast(obj);
    // Not fatal on purpose: an ASSERT would return before close() and leave the object open. An
    // ASSERT inside check leaves only the lambda, so close() is still reached.
    EXPECT_NE(entity, nullptr);
    if (entity) check(*entity);
    obj->close();
  }

  // How many entities of the class model space holds.
  template <class T>
  int count()
  {
    int n = 0;
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbObject* obj = nullptr;
      if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) continue;
      n += T::cast(obj) ? 1 : 0;
      obj->close();
    }
    return n;
  }

  static AcGePoint3d rotatedAbout(double angle) { return AcGePoint3d(std::cos(angle), std::sin(angle), 0.0); }
};

}  // namespace

TEST_F(KrvDrawSinksTest, OnlyOneSwitchesCreatingOnAndOnlyForTheStandardDisplay)
{
  EXPECT_EQ(krvGetCreateAndDrawEntites(kAcGiStandardDisplay), 1);
  EXPECT_EQ(krvGetCreateAndDrawEntites(AcGiRegenType(13)), 0);
  // Non-zero is not enough: with 2 the getter answers 0, even for the standard display.
  krvSetCreateAndDrawEntites(2);
  EXPECT_EQ(krvGetCreateAndDrawEntites(kAcGiStandardDisplay), 0);
  krvSetCreateAndDrawEntites(1);

  // A recorder of the system's own kinds keeps recording.
  KRV_CGiWorldDraw extents(AcGiRegenType(13), 1, KRV_CGiCommonDraw::kAllMarkers);
  const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
  extents.geometry().polyline(2, line);
  // The switch is on, yet the line lands in the list, because the regen type given to the
  // constructor rules creation out.
  EXPECT_EQ(extents.myGeometry().getLineSegs().size(), 1u);
  EXPECT_TRUE(modelSpace().empty());
}

TEST_F(KrvDrawSinksTest, DrawnLinesAndArcsBecomeEntitiesWithTheTraits)
{
  const AcDbObjectId layer = addLayer(L"Sinks", false);
  KRV_CGiWorldDraw draw;
  KRV_CGiSubEntityTraits& traits = draw.myTraits();
  traits.setColor(3);
  traits.setLayer(layer);
  traits.setLineWeight(AcDb::kLnWt050);
  traits.setLineTypeScale(2.5);
  traits.setThickness(0.5);
  // The pushed transform must be applied before the entity is made: the points are drawn at z = 0
  // and have to arrive at z = 1.
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(0, 0, 1));
  draw.geometry().pushModelTransform(move);
  const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)};
  draw.geometry().polyline(2, line);
  draw.geometry().circularArc(AcGePoint3d::kOrigin, 2.0, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, M_PI / 2);
  // Changed only after the line and the arc. An entity takes the traits in force when it is drawn,
  // so the line keeps colour index 3 and just the circle gets the RGB colour.
  traits.setTrueColor(AcCmEntityColor(10, 20, 30));
  draw.geometry().circle(AcGePoint3d(5, 5, 0), 1.0, AcGeVector3d::kZAxis);

  // In creating mode the geometry goes to the database instead of the lists, not to both.
  EXPECT_TRUE(draw.myGeometry().getLineSegs().empty());
  EXPECT_TRUE(draw.myGeometry().getCircArcs().empty());
  const std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 3u);
  inspect<AcDbLine>(ids[0], [&](const AcDbLine& l) {
    EXPECT_TRUE(l.startPoint().isEqualTo(AcGePoint3d(0, 0, 1)));
    EXPECT_TRUE(l.endPoint().isEqualTo(AcGePoint3d(4, 0, 1)));
    EXPECT_EQ(l.thickness(), 0.5);
    EXPECT_EQ(l.colorIndex(), 3);
    EXPECT_EQ(l.layerId(), layer);
    EXPECT_EQ(l.lineWeight(), AcDb::kLnWt050);
    EXPECT_EQ(l.linetypeScale(), 2.5);
  });
  inspect<AcDbArc>(ids[1], [](const AcDbArc& a) {
    // The arc starts along the y axis and sweeps a quarter turn, so as an entity, measured from x,
    // it runs from 90 to 180 degrees.
    EXPECT_NEAR(a.startAngle(), M_PI / 2, 1e-9);
    EXPECT_NEAR(a.endAngle(), M_PI, 1e-9);
    EXPECT_TRUE(a.center().isEqualTo(AcGePoint3d(0, 0, 1)));
  });
  inspect<AcDbCircle>(ids[2], [](const AcDbCircle& c) {
    EXPECT_EQ(c.entityColor(), AcCmEntityColor(10, 20, 30));
    EXPECT_EQ(c.radius(), 1.0);
  });
}

TEST_F(KrvDrawSinksTest, ArcsClosingOnThemselvesBecomeCircles)
{
  KRV_CGiSubEntityTraits traits;
  std::vector<AcGeCircArc3d> arcs;
  const struct {
    double start, end;
    bool circle;
  } cases[] = {{0.0, 2 * M_PI, true}, {0.5, 0.5 + 1e-12, false}, {1.0, 1.0 + 2 * M_PI, true}, {0.25, 1.0, false}};
  for (const auto& c : cases) {
    AcGeCircArc3d arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, c.start, c.end);
    pushBackArc(arc, traits, arcs, kAcGiStandardDisplay);
    // Entities pile up over the four cases; the last id is the one just made.
    const AcDbObjectId id = modelSpace().back();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(AcDbCircle::cast(obj) != nullptr, c.circle) << c.start << " " << c.end;
    EXPECT_EQ(AcDbArc::cast(obj) != nullptr, !c.circle) << c.start << " " << c.end;
    obj->close();
  }
  EXPECT_TRUE(arcs.empty());
  EXPECT_EQ(modelSpace().size(), 4u);
}

TEST_F(KrvDrawSinksTest, ArcsKeepTheirPlaneAndEnds)
{
  // Clockwise seen from above: a quarter from (1, 0) to (0, -1), and one
  // whose reference vector is not the x axis.
  KRV_CGiSubEntityTraits traits;
  std::vector<AcGeCircArc3d> arcs;
  // The second axis of the plane is normal cross reference, -z cross x = -y, which is why a
  // quarter turn from (1,0) ends at (0,-1).
  AcGeCircArc3d down(AcGePoint3d(0, 0, 2), -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, M_PI / 2);
  AcGeCircArc3d turned(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, 1.0, 0.0, M_PI / 2);
  for (AcGeCircArc3d* arc : {&down, &turned}) {
    pushBackArc(*arc, traits, arcs, kAcGiStandardDisplay);
    inspect<AcDbArc>(modelSpace().back(), [&](const AcDbArc& made) {
      AcGePoint3d start, end;
      made.getStartPoint(start);
      made.getEndPoint(end);
      // Points are compared and not angles: the entity measures its angles from an x axis derived
      // from its normal, so a correct arc may have other numbers than the source. For the second
      // arc 0 to 90 degrees become 90 to 180.
      EXPECT_TRUE(start.isEqualTo(arc->startPoint()));
      EXPECT_TRUE(end.isEqualTo(arc->endPoint()));
    });
  }
}

TEST_F(KrvDrawSinksTest, FilledCircleGetsAnAssociativeSolidHatch)
{
  KRV_CGiWorldDraw draw;
  draw.myTraits().setFillType(kAcGiFillAlways);
  draw.geometry().circle(AcGePoint3d(3, 4, 2), 1.5, AcGeVector3d::kZAxis);
  const std::vector<AcDbObjectId> ids = modelSpace();
  // The circle is made first, because the hatch needs its id as boundary.
  ASSERT_EQ(ids.size(), 2u);
  inspect<AcDbHatch>(ids[1], [&](const AcDbHatch& hatch) {
    EXPECT_TRUE(hatch.associative());
    EXPECT_TRUE(hatch.isSolidFill());
    EXPECT_STREQ(hatch.patternName(), L"SOLID");
    // The elevation is the centre's distance along the normal, here its z of 2.
    EXPECT_EQ(hatch.elevation(), 2.0);
    ASSERT_EQ(hatch.numLoops(), 1);
    // The loop type is a set of flags, so the one bit is masked out and others may be set.
    EXPECT_EQ(hatch.loopTypeAt(0) & AcDbHatch::kExternal, AcDbHatch::kExternal);
    AcDbObjectIdArray boundary;
    hatch.getAssocObjIdsAt(0, boundary);
    ASSERT_EQ(boundary.length(), 1);
    EXPECT_EQ(boundary[0], ids[0]);
  });
}

TEST_F(KrvDrawSinksTest, FilledPolygonsGetASolidFillWhenPlanar)
{
  const struct {
    const char* what;
    std::vector<AcGePoint3d> points;
    bool filled;
  } cases[] = {
      {"square", {AcGePoint3d(0, 0, 1), AcGePoint3d(2, 0, 1), AcGePoint3d(2, 2, 1), AcGePoint3d(0, 2, 1)}, true},
      {"warped", {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(0, 2, 1e-6)}, false},
      {"three on a line first",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 1, 0)},
       true},
      {"all on a line", {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0)}, false},
  };
  for (const auto& c : cases) {
    // Entities of earlier cases stay in model space, so the difference is checked. A polygon gives
    // one line per corner, closing line included, plus one hatch if filled: 4 + 1 for the square.
    const std::size_t before = modelSpace().size();
    KRV_CGiWorldDraw draw;
    draw.myTraits().setFillType(kAcGiFillAlways);
    draw.geometry().polygon(Adesk::UInt32(c.points.size()), c.points.data());
    const std::vector<AcDbObjectId> ids = modelSpace();
    ASSERT_EQ(ids.size(), before + c.points.size() + (c.filled ? 1 : 0)) << c.what;
    if (!c.filled) continue;
    inspect<AcDbHatch>(ids.back(), [&](const AcDbHatch& hatch) {
      EXPECT_TRUE(hatch.isSolidFill());
      // Parallel accepts the opposite direction too; which side the hatch faces is left open.
      EXPECT_TRUE(hatch.normal().isParallelTo(AcGeVector3d::kZAxis));
      AcGePlane plane;
      AcDb::Planarity planarity;
      hatch.getPlane(plane, planarity);
      EXPECT_NEAR(plane.distanceTo(c.points[0]), 0.0, 1e-9) << c.what;
      double area = 0.0;
      EXPECT_EQ(hatch.getArea(area), Acad::eOk);
      // The first letter of the case name picks the area: 2 x 2 = 4 for the square, 1 for the
      // triangle.
      EXPECT_NEAR(area, c.what[0] == 's' ? 4.0 : 1.0, 1e-9) << c.what;
    });
  }
  // Without fill only the outline.
  KRV_CGiWorldDraw plain;
  const std::size_t before = modelSpace().size();
  plain.geometry().polygon(4, cases[0].points.data());
  EXPECT_EQ(modelSpace().size(), before + 4);
}

TEST_F(KrvDrawSinksTest, TextsBecomeSingleLineTexts)
{
  KRV_CGiWorldDraw draw;
  AcGiTextStyle style;
  style.setTextSize(2.0);
  style.setXScale(0.8);
  style.setObliquingAngle(0.1);
  AcGeMatrix3d scale;
  // Uniform scaling by 3 takes the position (1,1) to (3,3) and the height 2 to 6. Rotation, width
  // factor and obliquing angle have to stay as they are.
  scale.setToScaling(3.0);
  draw.geometry().pushModelTransform(scale);
  const AcGeVector3d direction(1, 1, 0);
  draw.geometry().text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, direction, L"AB", -1, false, style);
  EXPECT_EQ(style.textSize(), 2.0);  // the caller's style is left alone

  AcDbObjectId standard;
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(table->getAt(L"Standard", standard), Acad::eOk);
  table->close();

  const std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 1u);
  inspect<AcDbText>(ids[0], [&](const AcDbText& text) {
    EXPECT_STREQ(text.textStringConst(), L"AB");
    EXPECT_TRUE(text.position().isEqualTo(AcGePoint3d(3, 3, 0)));
    // The style has no name at this point, and the text then gets the drawing's Standard style.
    EXPECT_EQ(text.textStyle(), standard);
    EXPECT_NEAR(text.height(), 6.0, 1e-12);
    EXPECT_NEAR(text.rotation(), M_PI / 4, 1e-12);
    EXPECT_NEAR(text.widthFactor(), 0.8, 1e-12);
    EXPECT_NEAR(text.oblique(), 0.1, 1e-12);
    EXPECT_TRUE(text.normal().isEqualTo(AcGeVector3d::kZAxis));
  });
  // The text's box corners are recorded, the top of its start is not.
  EXPECT_EQ(draw.myGeometry().getPoints3d().size(), 3u);

  // A named style is looked up by its name; a missing one leaves the text without style.
  AcDbObjectId heading;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbTextStyleTableRecord();
  record->setName(L"Heading");
  ASSERT_EQ(table->add(heading, record), Acad::eOk);
  // Record and table are open for write; both are closed before the lookup below has to read them.
  record->close();
  table->close();
  KRV_CGiSubEntityTraits traits;
  std::vector<AcGePoint3d> points;
  // The lower-case spelling finds the record named Heading, so the lookup ignores case.
  for (const wchar_t* name : {L"heading", L"Missing"}) {
    style.setStyleName(name);
    pushBackText(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, traits, points, kAcGiStandardDisplay,
                 AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"C", style);
    inspect<AcDbText>(modelSpace().back(), [&](const AcDbText& text) {
      EXPECT_EQ(text.textStyle(), name[0] == L'h' ? heading : AcDbObjectId::kNull) << name;
    });
  }
  // pushBackText itself records no points when it creates a text; the corners counted above come
  // from the geometry's text call.
  EXPECT_TRUE(points.empty());
}

TEST_F(KrvDrawSinksTest, DrawnObjectsAreRecordedByTheirExtentsOrCopied)
{
  AcDbLine source(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 1, 0));
  const AcDbObjectId scaled = addLayer(L"Scaled", false);
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(10, 0, 0));

  KRV_CGiWorldDraw recording(AcGiRegenType(13), 1, KRV_CGiCommonDraw::kAllMarkers);
  recording.geometry().pushModelTransform(move);
  EXPECT_TRUE(recording.geometry().draw(&source));
  const auto& points = recording.myGeometry().getPoints3d();
  // The object is reduced to the two corners of its extents, (0,0) and (2,1), moved by 10 in x by
  // the transform.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(12, 1, 0)));
  EXPECT_TRUE(modelSpace().empty());

  // The copy is put on the layer of this name and not on the source's own layer. TearDown clears
  // the name again.
  krvSetScaleDependentLayerName(L"Scaled");
  KRV_CGiWorldDraw creating;
  creating.myTraits().setSelectionMarker(5);  // not subject to the marker filter
  creating.geometry().pushModelTransform(move);
  creating.geometry().draw(&source);
  EXPECT_TRUE(creating.myGeometry().getPoints3d().empty());
  const std::vector<AcDbObjectId> ids = modelSpace();
  ASSERT_EQ(ids.size(), 1u);
  inspect<AcDbLine>(ids[0], [&](const AcDbLine& copy) {
    EXPECT_TRUE(copy.startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_TRUE(copy.endPoint().isEqualTo(AcGePoint3d(12, 1, 0)));
    EXPECT_EQ(copy.layerId(), scaled);
  });
  // The transform must act on the copy only; the caller's object is neither moved nor added to the
  // drawing.
  EXPECT_TRUE(source.startPoint().isEqualTo(AcGePoint3d::kOrigin));
}

TEST_F(KrvDrawSinksTest, AMissingOwnerBlockCreatesNothingAndSaysSoPerEntity)
{
  krvSetBTRObjIdOrigin(AcDbObjectId::kNull);
  KRV_CGiWorldDraw draw;
  draw.myTraits().setFillType(kAcGiFillAlways);
  const AcGePoint3d line[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)};
  // Three points make two lines; with the circle that is three entities, hence three messages. A
  // hatch tried for the filled circle would bring a fourth.
  draw.geometry().polyline(3, line);
  draw.geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);  // no id: no hatch either
  // The lambda reads the message sink afresh at each call, so the second use sees the earlier
  // three messages and the new one.
  auto boxes = [] {
    std::vector<std::wstring> texts;
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::MessageBox) texts.push_back(m.text);
    return texts;
  };
  EXPECT_EQ(boxes(), std::vector<std::wstring>(3, L"Failed to get block table record!"));
  EXPECT_EQ(raisedCount(L"0", 463), 3);  // the transaction manager asked for the null block
  EXPECT_TRUE(modelSpace().empty());

  // A block that is no block table record.
  krvSetBTRObjIdOrigin(db->namedObjectsDictionaryId());
  AcDbLine* line2 = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  setEntityProperties(line2, draw.myTraits());
  EXPECT_EQ(boxes().size(), 4u);
  EXPECT_TRUE(modelSpace().empty());
}
