// What a mesh field draws: its outline with holes, the reduced picture while
// it is dragged, the pieces of lines cut at its outline, and what a draw
// settles in the field (style, arrows, label distances, self-erase).
#include "KRV_CAcMeshFieldDrawTestSupport.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"

#include "AssertingDbTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CMeshStyle.h"
#include "KRV_CPM.h"
#include "KRV_CViewObject.h"
#include "krvb_meshfieldstatics.h"

#include "KRV_CDrawScaler.h"

#include "ap/messagesink.h"
#include "db/dbopen.h"
#include "gi/girecorder.h"

#include <stdexcept>
#include <variant>

namespace {

using Access = KRV_CAcMeshFieldDrawTestAccess;
using Line = std::pair<AcGePoint3d, AcGePoint3d>;
using krv::reinf::MeshFieldStatics;

// A line drawn, with the colour index it was drawn in.
struct Drawn {
  // For a closed polyline the first point is repeated at the end, so the closing edge shows up as
  // a segment too.
  std::vector<AcGePoint3d> points;
  Adesk::Int16 color;
};

// Fixture that draws a field into a recorder and compares the lines found with expected points and
// colours. The line kinds get distinct colours, so a colour index tells which kind a line was
// drawn in.
class MeshFieldDrawTest : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    assertingdb::asserts().clear();
    // Asserts are collected in a list instead of being reported, so a test can also require that
    // none was raised. The handler is removed again in TearDown.
    krv::smartassert::SmartAssert::regHandlerFn(assertingdb::recordAssert);
    // Distinct colours of the line kinds the field uses.
    setLineColor(KRV_CMSEnums::kLnMesh0, 1);
    // The indices the tests rely on are 1 for mesh lines, 2 for parts outside the outline, 3 for
    // diagonals, 4 for the field outline and 5 for the side line.
    setLineColor(KRV_CMSEnums::kLnExcess0, 2);
    setLineColor(KRV_CMSEnums::kLnDiag0, 3);
    setLineColor(KRV_CMSEnums::kLnFieldOutline, 4);
    setLineColor(KRV_CMSEnums::kLnMesh2, 5);
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(assertingdb::recordAssert);
    // These settings are static and outlive the field. They are put back here so that a test that
    // stops early does not affect the next one.
    MeshFieldStatics::setOnlyWorldDraw(0);
    MeshFieldStatics::getStaticVisibleLabels().clear();
    MeshFieldStatics::getStaticEraseList().clear();
    MeshFieldStyleDbTest::TearDown();
  }

  void setLineColor(KRV_CMSEnums::LineName kind, Adesk::Int16 color)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, standardStyle(), AcDb::kForWrite), Acad::eOk);
    auto* style = static_cast<KRV_CMeshStyle*>(obj);
    // The line is read, changed in its colour alone and written back, so its other properties stay
    // as the style had them.
    KRV_CStyleLine line = style->getMSLine(kind);
    line.m_Color = color;
    style->setMSLine(kind, line);
    // The style was opened for writing and must be closed before a draw can open it.
    obj->close();
  }

  // A polygonal field on the square (0,0)-(10,10) with the standard style
  // and one row with a placed mesh M1.
  static void polygonal(KRV_CAcMeshField& f, AcDbObjectId style)
  {
    // A field is drawn from its vertices only when it is not rectangular; otherwise its insertion
    // point, width and length count.
    Access::rectangular(f) = 0;
    Access::styleId(f) = style;
    f.setPointAt(0, AcGePoint2d(0, 0));
    f.setPointAt(1, AcGePoint2d(10, 0));
    f.addVertexAt(2, AcGePoint2d(10, 10));
    f.addVertexAt(3, AcGePoint2d(0, 10));
    f.setClosed(Adesk::kTrue);
    // The row is needed even where just the outline is of interest, because a field without rows
    // erases itself when drawn.
    Access::setRows(f, {{{L"M1", 3.0, 2.0}}});
  }

  // What drawing the entity records, in model coordinates.
  std::vector<Drawn> record(AcDbEntity* entity, bool dragging = false)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    // Runs the whole draw of the entity, with one default viewport, so the parts left to the
    // viewport draw are recorded too.
    recorder.draw(entity);
    return lines(recorder, true);
  }

  // scaled: drawn under the drawing-scale matrix, which is taken off.
  static std::vector<Drawn> lines(const plat::gi::Recorder& recorder, bool scaled = false)
  {
    // An entity draws under the drawing-scale matrix, and the inverse brings its points back to
    // model coordinates. Pieces drawn by a direct call to drawExcessParts are not scaled and are
    // taken as they are.
    const AcGeMatrix3d toModel = scaled ? KRV_CDrawScaler::getScaleMatrixInverse() : AcGeMatrix3d::kIdentity;
    std::vector<Drawn> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive);
      if (!polyline) continue;
      Drawn drawn{{}, entry.traits.color.colorIndex()};
      for (const AcGePoint3d& p : polyline->points) drawn.points.push_back(toModel * p);
      if (polyline->closed) drawn.points.push_back(drawn.points.front());
      found.push_back(drawn);
    }
    return found;
  }

  static bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }
  // The drawn pieces joined: each consecutive pair of points of each
  // polyline as one segment.
  static std::vector<Line> segments(const std::vector<Drawn>& drawn)
  {
    // The condition i + 1 < size yields no segment for an empty or single-point line, where size -
    // 1 on an unsigned value could wrap round.
    std::vector<Line> result;
    for (const Drawn& d : drawn)
      for (std::size_t i = 0; i + 1 < d.points.size(); ++i) result.emplace_back(d.points[i], d.points[i + 1]);
    return result;
  }
  // The direction of a segment does not matter, so the tests do not depend on which way a line was
  // drawn.
  static bool has(const std::vector<Line>& lines, const AcGePoint3d& a, const AcGePoint3d& b)
  {
    for (const Line& l : lines)
      if ((near(l.first, a) && near(l.second, b)) || (near(l.first, b) && near(l.second, a))) return true;
    return false;
  }
};

}  // namespace

TEST_F(MeshFieldDrawTest, APolygonalFieldDrawsItsOutlineAndHolesInTheOutlineKind)
{
  KRV_CAcMeshField field;
  polygonal(field, standardStyle());
  Access::drawOnlyFrame(field) = 1;  // the outline alone, without the rows
  const std::unique_ptr<AcDbPolyline> hole = closedPolyline({{2, 2}, {4, 2}, {4, 4}});
  Access::setPolyMesh(field, true, {hole.get()});
  const std::vector<Drawn> drawn = record(&field);
  const std::vector<Line> all = segments(drawn);
  // Four edges of the square and three of the triangular hole.
  ASSERT_EQ(all.size(), 7u);
  for (const Drawn& d : drawn) EXPECT_EQ(d.color, 4);
  EXPECT_TRUE(has(all, AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0)));
  EXPECT_TRUE(has(all, AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(has(all, AcGePoint3d(4, 4, 0), AcGePoint3d(2, 2, 0)));
  EXPECT_EQ(Access::actualDistLabel(field), 1);

  // Not for the polygon dialog, not while labels are filtered; a rectangular
  // field has no outline of its own.
  field.setDraw4PolymeshDlg(1);
  // The dialog flag holds for one draw and is reset by it. The empty picture in the next step is
  // therefore due to the label filter alone.
  EXPECT_TRUE(record(&field).empty());
  EXPECT_EQ(Access::draw4PolymeshDlg(field), 0);
  MeshFieldStatics::getStaticVisibleLabels().insert(L"M1");
  EXPECT_TRUE(record(&field).empty());
  MeshFieldStatics::getStaticVisibleLabels().clear();
  // Only the frame is asked for, and a rectangular field has none, so nothing is left to draw.
  Access::rectangular(field) = 1;
  EXPECT_TRUE(record(&field).empty());
}

TEST_F(MeshFieldDrawTest, NothingIsDrawnWhileTheCompanionSuppressesItOrALayoutIsExported)
{
  struct Suppressing : KRV_CViewObject2ARX {
    void assertRcParamWriteEnabled() override {}
    int onRcParamTextsRead() override { return 0; }
    int onRcParamTextsWrite() override { return 0; }
    bool suppressDraw() override { return suppress; }
    bool suppress = true;
  } companion;
  KRV_CAcMeshField field;
  polygonal(field, standardStyle());
  Access::drawOnlyFrame(field) = 1;  // the outline alone, without the rows
  // The companion is a local object behind a static pointer, so the pointer is set back to null at
  // the end of the test.
  KRV_CViewObject::setProtExt(&companion);
  EXPECT_TRUE(record(&field).empty());
  // Drawing works again at once, which shows that the suppression is asked for at each draw and
  // not remembered in the field.
  companion.suppress = false;
  EXPECT_EQ(segments(record(&field)).size(), 4u);
  KRV_CViewObject::setExportLayoutIsActive(true);
  EXPECT_TRUE(record(&field).empty());
  KRV_CViewObject::setExportLayoutIsActive(false);
  KRV_CViewObject::setProtExt(nullptr);
}

TEST_F(MeshFieldDrawTest, TheStyleIsFoundByNameOrTheFieldStaysUndrawn)
{
  KRV_CAcMeshField field;
  polygonal(field, AcDbObjectId::kNull);
  Access::drawOnlyFrame(field) = 1;  // the outline alone, without the rows
  // An unknown name is no error: the field draws nothing, keeps a null style id and raises no
  // assert.
  Access::styleName(field) = L"NO SUCH STYLE";
  EXPECT_TRUE(record(&field).empty());
  EXPECT_TRUE(Access::styleId(field).isNull());
  EXPECT_TRUE(assertingdb::asserts().empty());

  // With an empty name the field falls back to the standard style, and the draw stores both its id
  // and its name in the field.
  Access::styleName(field) = CString();
  EXPECT_EQ(segments(record(&field)).size(), 4u);
  EXPECT_EQ(Access::styleId(field), standardStyle());
  EXPECT_EQ(Access::styleName(field), CString(L"STANDARD"));
}

TEST_F(MeshFieldDrawTest, AFieldWithoutRowsOrMarkedForDeletionErasesItself)
{
  RecordingMeshFieldExt ext;
  const MeshFieldExtScope scope(&ext);
  auto* emptyField = new KRV_CAcMeshField;
  Access::styleId(*emptyField) = standardStyle();
  // A new field is not without rows by itself, so they are removed explicitly.
  Access::rows(*emptyField).clear();
  auto* marked = new KRV_CAcMeshField;
  polygonal(*marked, standardStyle());
  const AcDbObjectId emptyId = appendEntity(db, emptyField);
  const AcDbObjectId markedId = appendEntity(db, marked);
  for (const AcDbObjectId& id : {emptyId, markedId}) {
    KRV_CAcMeshField* field = nullptr;
    // The fields are open for reading only, and the draw still manages to erase them.
    ASSERT_EQ(acdbOpenObject(field, id, AcDb::kForRead), Acad::eOk);
    // The erase list holds addresses of fields. The draw takes the entry out again, so no address
    // stays behind once the field is gone.
    if (id == markedId) MeshFieldStatics::getStaticEraseList().insert(field);
    EXPECT_TRUE(record(field).empty());
    EXPECT_TRUE(field->isErased());
    EXPECT_TRUE(MeshFieldStatics::getStaticEraseList().empty());
    field->close();
  }
  // The companion hears of each of the two erasures once.
  EXPECT_EQ(ext.calls, (std::vector<std::string>{"erase", "erase"}));
}

TEST_F(MeshFieldDrawTest, TheDraggedPictureByView)
{
  RecordingMeshFieldExt ext;
  const MeshFieldExtScope scope(&ext);
  KRV_CAcMeshField field;
  Access::styleId(field) = standardStyle();
  Access::width(field) = 4;
  Access::length(field) = 6;
  Access::setRows(field, {{{L"M1", 6.0, 4.0}}});
  // Plan view: the closed rectangle of the corners in the mesh-line kind.
  std::vector<Drawn> drawn = record(&field, true);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].color, 1);
  // Width 4 runs along x and length 6 along y from the insertion point at the origin; the fifth
  // point closes the rectangle.
  const std::vector<AcGePoint3d> rect = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 6, 0),
                                         AcGePoint3d(0, 6, 0), AcGePoint3d(0, 0, 0)};
  ASSERT_EQ(drawn[0].points.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(near(drawn[0].points[i], rect[i])) << i;
  EXPECT_EQ(ext.calls, std::vector<std::string>{"dragging"});

  // Side view with a second side: the side line and the second side.
  Access::meshView(field) = 2;
  // The second side lies at the distance below the first, so 0.5 puts it at y = -0.5.
  Access::distBothSides(field) = 0.5;
  drawn = record(&field, true);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].color, 5);
  EXPECT_TRUE(has(segments(drawn), AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(has(segments(drawn), AcGePoint3d(0, -0.5, 0), AcGePoint3d(4, -0.5, 0)));

  // A polygonal field drags its outline; with its two first vertices still
  // at one place, the rectangle of its corners.
  Access::meshView(field) = 0;
  Access::rectangular(field) = 0;
  ext.calls.clear();
  drawn = record(&field, true);
  ASSERT_EQ(drawn.size(), 1u);
  // Both first vertices still coincide, so there is no outline to show. The field falls back to
  // the rectangle of its corners and the companion is called as for a rectangular field.
  EXPECT_EQ(drawn[0].points.size(), 5u);
  EXPECT_EQ(ext.calls, std::vector<std::string>{"dragging"});
  field.setPointAt(1, AcGePoint2d(3, 0));
  field.addVertexAt(2, AcGePoint2d(3, 3));
  ext.calls.clear();
  const std::vector<Line> outline = segments(record(&field, true));
  // The polyline is not closed here, so its three vertices (0, 0), (3, 0) and (3, 3) give two
  // segments. On this path the companion is not called.
  EXPECT_EQ(outline.size(), 2u);
  EXPECT_TRUE(has(outline, AcGePoint3d(3, 0, 0), AcGePoint3d(3, 3, 0)));
  EXPECT_TRUE(ext.calls.empty());
}

TEST_F(MeshFieldDrawTest, LinesAreCutAtTheOutlineAndItsHoles)
{
  KRV_CAcMeshField field;
  polygonal(field, standardStyle());
  const std::unique_ptr<AcDbPolyline> hole = closedPolyline({{6, 4}, {8, 4}, {8, 6}, {6, 6}});
  // The first segment crosses the square and the hole at y = 5; the second, at x = 15, lies wholly
  // outside.
  const AcGePoint3d across[3] = {AcGePoint3d(-5, 5, 0), AcGePoint3d(15, 5, 0), AcGePoint3d(15, 8, 0)};
  plat::gi::RecorderOptions options;
  options.database = db;

  // Outside parts left out: the line inside the outline, without the hole.
  Access::setPolyMesh(field, false, {hole.get()});
  // The cut outline is worked out here, ahead of the calls to drawExcessParts that need it. A null
  // draw context is accepted.
  ASSERT_EQ(field.calcExcessSeparatly(nullptr), 1);
  {
    plat::gi::Recorder recorder(options);
    // The count is that of segments, so 2 goes with three points.
    field.drawExcessParts(&recorder.worldDraw(), 2, across, 0);
    const std::vector<Drawn> drawn = lines(recorder);
    // The first segment leaves 0 to 6 and 8 to 10, with the hole from 6 to 8 missing. The second
    // leaves nothing.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(has(segments(drawn), AcGePoint3d(0, 5, 0), AcGePoint3d(6, 5, 0)));
    EXPECT_TRUE(has(segments(drawn), AcGePoint3d(8, 5, 0), AcGePoint3d(10, 5, 0)));
    for (const Drawn& d : drawn) EXPECT_EQ(d.color, 1);
  }
  // Outside parts drawn in their own kind; a diagonal inside in its kind.
  Access::setPolyMesh(field, true, {hole.get()});
  {
    plat::gi::Recorder recorder(options);
    // The last argument selects the diagonal kind for the parts inside; the parts outside keep the
    // excess kind.
    field.drawExcessParts(&recorder.worldDraw(), 1, across, 1);
    const std::vector<Drawn> drawn = lines(recorder);
    ASSERT_EQ(drawn.size(), 5u);
    // Along the line the pieces run from -5 to 0, to 6, to 8, to 10 and to 15. The hole from 6 to
    // 8 counts as outside, so the colours alternate 2, 3, 2, 3, 2.
    const int expected[5] = {2, 3, 2, 3, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(drawn[static_cast<std::size_t>(i)].color, expected[i]) << i;
    EXPECT_TRUE(near(drawn[0].points[0], across[0]));
    EXPECT_TRUE(near(drawn[4].points[1], AcGePoint3d(15, 5, 0)));
  }
  // A crossing at an end of the segment makes no empty piece; no segments
  // draw nothing.
  {
    plat::gi::Recorder recorder(options);
    // The line starts exactly on the left edge, where a cut would yield a piece of zero length.
    // One piece from 0 to 4 is expected.
    const AcGePoint3d fromEdge[2] = {AcGePoint3d(0, 2, 0), AcGePoint3d(4, 2, 0)};
    field.drawExcessParts(&recorder.worldDraw(), 1, fromEdge, 0);
    field.drawExcessParts(&recorder.worldDraw(), 0, across, 0);
    const std::vector<Drawn> drawn = lines(recorder);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color, 1);
  }
}

TEST_F(MeshFieldDrawTest, LinesAreCutOnlyWhenTheExcessKindDiffers)
{
  KRV_CAcMeshField field;
  polygonal(field, standardStyle());
  Access::setPolyMesh(field, true, {});
  EXPECT_EQ(field.calcExcessSeparatly(nullptr), 1);  // colours 1 and 2
  EXPECT_EQ(Access::purePolyMesh(field).numVerts(), 4u);
  // With both kinds in colour 1 the pieces could not be told apart, so the lines are not cut.
  setLineColor(KRV_CMSEnums::kLnExcess0, 1);
  EXPECT_EQ(field.calcExcessSeparatly(nullptr), 0);
  EXPECT_EQ(field.getExcessSeparatly(), 0);

  // Never while dragging, for other regenerations or rectangular fields.
  setLineColor(KRV_CMSEnums::kLnExcess0, 2);
  plat::gi::RecorderOptions dragging;
  // Colours differ again at this point, so each 0 that follows comes from the drawing mode or the
  // field's shape, not from the style.
  dragging.dragging = true;
  plat::gi::Recorder dragRecorder(dragging);
  EXPECT_EQ(field.calcExcessSeparatly(&dragRecorder.worldDraw()), 0);
  plat::gi::RecorderOptions hidden;
  hidden.regenType = kAcGiHideOrShadeCommand;
  plat::gi::Recorder hiddenRecorder(hidden);
  EXPECT_EQ(field.calcExcessSeparatly(&hiddenRecorder.worldDraw()), 0);
  Access::rectangular(field) = 1;
  EXPECT_EQ(field.calcExcessSeparatly(nullptr), 0);

  // Without a style the decision stays.
  Access::rectangular(field) = 0;
  EXPECT_EQ(field.calcExcessSeparatly(nullptr), 1);
  Access::styleId(field) = AcDbObjectId::kNull;
  // The call answers 0 without a style but leaves the stored decision at 1. The return value and
  // getExcessSeparatly() can therefore disagree.
  EXPECT_EQ(field.calcExcessSeparatly(nullptr), 0);
  EXPECT_EQ(field.getExcessSeparatly(), 1);
}

TEST_F(MeshFieldDrawTest, AFullDrawSettlesArrowsAndLabelDistances)
{
  KRV_CAcMeshField field;
  polygonal(field, standardStyle());
  Access::meshView(field) = KRV_CNBEnums::kMPOS;
  // The middle arrow has distance 0 and is dropped by the draw; the other two keep their order.
  Access::arrows(field) = {KRV_CMPOSArrow{1.0, 0.5}, KRV_CMPOSArrow{0.0, 1.0}, KRV_CMPOSArrow{2.0, 1.5}};
  // Set to 0 beforehand, so the 1 found afterwards must come from the draw.
  Access::actualDistLabel(field) = 0;
  record(&field);
  ASSERT_EQ(Access::arrows(field).size(), 2u);
  EXPECT_EQ(Access::arrows(field)[0].distance, 1.0);
  EXPECT_EQ(Access::arrows(field)[1].distance, 2.0);
  EXPECT_EQ(Access::actualDistLabel(field), 1);

  // Side view: the second distance, still unset, takes the first.
  Access::meshView(field) = 2;
  Access::arrows(field).clear();
  Access::fieldData(field, AcDbObjectId::kNull).m_DistLabelMem[0] = 0.7;
  record(&field);
  EXPECT_EQ(Access::fieldData(field, AcDbObjectId::kNull).m_DistLabelMem[1], 0.7);
  // The second distance is filled once. It already holds 0.7, so a later change of the first to
  // 0.9 does not reach it.
  Access::fieldData(field, AcDbObjectId::kNull).m_DistLabelMem[0] = 0.9;
  record(&field);
  EXPECT_EQ(Access::fieldData(field, AcDbObjectId::kNull).m_DistLabelMem[1], 0.7);
}

TEST_F(MeshFieldDrawTest, TheWorldDrawDecidesTheExcessAndLeavesTheRestToTheViewports)
{
  KRV_CAcMeshField field;
  polygonal(field, standardStyle());
  Access::drawOnlyFrame(field) = 1;  // the outline alone, without the rows
  Access::setPolyMesh(field, false, {});
  plat::gi::RecorderOptions options;
  options.database = db;
  {
    plat::gi::Recorder recorder(options);
    // Returning false asks the graphics system for a draw per viewport. The world draw itself
    // leaves no lines, but has already decided whether lines are cut.
    EXPECT_EQ(field.worldDraw(&recorder.worldDraw()), Adesk::kFalse);
    EXPECT_EQ(field.getExcessSeparatly(), 1);
    EXPECT_TRUE(lines(recorder).empty());
  }
  // With this setting the world draw does the whole work: it draws the four edges and returns
  // true, so no viewport draw follows.
  MeshFieldStatics::setOnlyWorldDraw(1);
  {
    plat::gi::Recorder recorder(options);
    EXPECT_EQ(field.worldDraw(&recorder.worldDraw()), Adesk::kTrue);
    EXPECT_EQ(segments(lines(recorder, true)).size(), 4u);
    // The mark that a world draw is running must be off again once it returns.
    EXPECT_EQ(Access::worldDrawActive(field), 0);
  }
  // While the drawing loads in a layout the field waits for its redraw.
  MeshFieldStatics::setLoadComplete(0);
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  const AcDbObjectId id = appendEntity(db, new KRV_CAcMeshField);
  KRV_CAcMeshField* queued = nullptr;
  ASSERT_EQ(acdbOpenObject(queued, id, AcDb::kForRead), Acad::eOk);
  {
    plat::gi::Recorder recorder(options);
    // True with nothing drawn: the field counts as done for now and puts itself into the set of
    // objects to redraw.
    EXPECT_EQ(queued->worldDraw(&recorder.worldDraw()), Adesk::kTrue);
    EXPECT_TRUE(lines(recorder).empty());
  }
  EXPECT_EQ(MeshFieldStatics::getOBjects2Redraw().count(queued), 1u);
  queued->close();
  // Both states reach beyond this field, so they are set back before the test ends.
  MeshFieldStatics::setLoadComplete(1);
  ASSERT_EQ(db->setTilemode(true), Acad::eOk);
}

TEST_F(MeshFieldDrawTest, ProxyGraphicsFollowTheSettingAndTheCompanion)
{
  struct SaveMode : KRV_CViewObject2ARX {
    void assertRcParamWriteEnabled() override {}
    int onRcParamTextsRead() override { return 0; }
    int onRcParamTextsWrite() override { return 0; }
    int getSaveMode() override { return mode; }
    int mode = 0;
  } companion;
  auto* field = new KRV_CAcMeshField;
  polygonal(*field, standardStyle());
  const AcDbObjectId id = appendEntity(db, field);
  // The field belongs to the drawing after being appended and is opened again before it is used.
  ASSERT_EQ(acdbOpenObject(field, id, AcDb::kForRead), Acad::eOk);
  struct Case {
    int setting;
    bool companion;
    int mode;
    bool drawn;
  };
  // The drawing's setting has to be on, and a companion, if there is one, can still refuse: modes
  // 1 and 5 give no picture, mode 2 does.
  for (const Case& c : {Case{1, false, 0, true}, Case{0, false, 0, false}, Case{1, true, 1, false},
                        Case{1, true, 5, false}, Case{1, true, 2, true}}) {
    ASSERT_EQ(db->setSaveproxygraphics(static_cast<Adesk::Int16>(c.setting)), Acad::eOk);
    KRV_CViewObject::setProtExt(c.companion ? &companion : nullptr);
    companion.mode = c.mode;
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options);
    field->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
    // The outline in the outline kind, on top of the polyline's own picture.
    std::size_t outline = 0;
    for (const Drawn& d : lines(recorder)) outline += d.color == 4 ? 1 : 0;
    // Each edge of the square is recorded as a polyline of its own, so a drawn outline counts 4.
    EXPECT_EQ(outline, c.drawn ? 4u : 0u) << c.setting << " " << c.mode;
  }
  KRV_CViewObject::setProtExt(nullptr);
  field->close();
  // A field outside a drawing saves nothing.
  KRV_CAcMeshField loose;
  polygonal(loose, standardStyle());
  plat::gi::Recorder recorder;
  loose.saveAs(&recorder.worldDraw(), AcDb::kR13Save);
  EXPECT_TRUE(lines(recorder).empty());
}

TEST_F(MeshFieldDrawTest, AnExceptionWhileDrawingEndsTheDraw)
{
  struct Throwing : RecordingMeshFieldExt {
    // Reached because the field is marked as changed in size below. It throws before the draw gets
    // to its lines, with an integer or a standard exception as the test chooses.
    void onSizeChanged(KRV_CAcMeshField*) override
    {
      ++thrown;
      if (asInt) throw 3;
      throw std::runtime_error("size");
    }
    bool asInt = false;
    int thrown = 0;
  } ext;
  const MeshFieldExtScope scope(&ext);
  auto* field = new KRV_CAcMeshField;
  Access::styleId(*field) = standardStyle();
  Access::setRows(*field, {{{L"M1", 6.0, 4.0}}});
  Access::sizeChanged(*field) = 1;
  const AcDbObjectId id = appendEntity(db, field);
  ASSERT_EQ(acdbOpenObject(field, id, AcDb::kForRead), Acad::eOk);
  plat::gi::RecorderOptions options;
  options.database = db;
  // Emptied first, so the messages counted at the end come from this test.
  plat::messageSink().clear();
  {
    // An integer ends the viewport draw quietly.
    ext.asInt = true;
    // The viewport draw catches the integer. No exception reaches the recorder, and the mark of a
    // running world draw is off afterwards.
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(field);
    EXPECT_EQ(ext.thrown, 1);
    EXPECT_EQ(Access::worldDrawActive(*field), 0);
  }
  MeshFieldStatics::setOnlyWorldDraw(1);
  {
    ext.asInt = false;
    plat::gi::Recorder recorder(options);
    // After a standard exception the world draw returns 2, which is neither of the usual true and
    // false results, and it still takes its running mark off.
    EXPECT_EQ(field->worldDraw(&recorder.worldDraw()), 2);
    EXPECT_EQ(Access::worldDrawActive(*field), 0);
  }
  std::size_t critical = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    critical += m.text.find(L"Kritischer Fehler in Tekoral") != std::wstring::npos ? 1 : 0;
  // The upper bound accepts both no message and a single one, but not one for each failure.
  EXPECT_LE(critical, 1u);
  field->close();
}

TEST_F(MeshFieldDrawTest, AFieldInADrawingSettlesItsLabelsBeforeItDraws)
{
  auto* field = new KRV_CAcMeshField;
  polygonal(*field, standardStyle());
  Access::setRows(*field, {{{L"M1", 3.0, 2.0}}, {{L"M2", 2.0, 2.0}}});
  const AcDbObjectId id = appendEntity(db, field);
  ASSERT_EQ(acdbOpenObject(field, id, AcDb::kForRead), Acad::eOk);
  // References into the rows stay valid as long as the rows are not rebuilt, so the same objects
  // can be checked before and after the draw.
  const KRV_CMeshPlaced& m1 = Access::rows(*field)[0][0];
  const KRV_CMeshPlaced& m2 = Access::rows(*field)[1][0];
  EXPECT_FALSE(krv_getPM()->contains(&m1));
  // The field is open for reading only, yet drawing it enters the placed meshes of both rows in
  // the position manager.
  record(field);
  EXPECT_TRUE(krv_getPM()->contains(&m1));
  EXPECT_TRUE(krv_getPM()->contains(&m2));
  field->close();

  // Outside a drawing nothing is settled.
  KRV_CAcMeshField loose;
  polygonal(loose, standardStyle());
  record(&loose);
  // The mesh of a field without a database is drawn but not entered.
  EXPECT_FALSE(krv_getPM()->contains(&Access::rows(loose)[0][0]));
}

TEST_F(MeshFieldDrawTest, AFullDrawLetsEachRowDrawItsMeshesUnlessOnlyTheFrameIsShown)
{
  KRV_CAcMeshField field;
  Access::styleId(field) = standardStyle();
  Access::width(field) = 4;
  Access::length(field) = 6;
  Access::setRows(field, {{{L"M1", 6.0, 4.0}}, {{L"M1", 6.0, 4.0}}});
  const KRV_CMeshPlaced& mesh = Access::rows(field)[0][0];
  std::vector<AcGePoint3d> rect;
  // The corner numbers do not run round the rectangle, so the order 0, 2, 3, 1 walks its edges and
  // the final 0 closes it.
  for (int c : {0, 2, 3, 1, 0}) rect.push_back(mesh.getCornerPt(KRV_CNBEnums::CornerPT(c)));
  // Counts the lines in mesh colour that match the rectangle point by point, in the same order and
  // from the same corner.
  const auto outlines = [&rect](const std::vector<Drawn>& drawn) {
    int count = 0;
    for (const Drawn& d : drawn) {
      if (d.color != 1 || d.points.size() != rect.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < rect.size(); ++i) same = same && near(d.points[i], rect[i]);
      count += same ? 1 : 0;
    }
    return count;
  };
  // One mesh outline in the mesh-line kind per row.
  EXPECT_EQ(outlines(record(&field)), 2);
  // The draw numbers the rows from 1, so the mesh of the second row carries marker 2.
  EXPECT_EQ(Access::rows(field)[1][0].getGSMarker(), 2);
  // The rows are skipped altogether, and a rectangular field adds no outline of its own.
  Access::drawOnlyFrame(field) = 1;
  EXPECT_EQ(outlines(record(&field)), 0);
}
