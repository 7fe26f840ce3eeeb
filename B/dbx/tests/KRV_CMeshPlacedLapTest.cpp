/*
 * Checks how the overlap between neighbouring meshes is measured, turned into a label and drawn,
 * either into a recorder or, without a draw context, as a text entity of the drawing. The base
 * fixture lays one row of two overlapping meshes; a derived one lays the same field out in two
 * rows. The tests alter the field through the access helper and the style by opening it for write,
 * draw, and then read the recorded texts or polylines back. Lap counters and once-flags carry over
 * from one draw to the next, so the order of the calls within a test matters.
 */
#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "krvb_meshlap.h"

#include "KRV_CObjSetup.h"
#include "krv_setupaccess.h"

#include "AssertingDbTestSupport.h"

#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;

class MeshPlacedLap : public AssertingDbTest {
protected:
  // The base setup comes first because the style is obtained from the database it provides, and
  // the style class has to be registered with the runtime before a style object is asked for.
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
    field = new KRV_CAcMeshField;
    styleId = get_MeshStyleObj(L"KRVI25", db, nullptr);
    field->setMeshStyle(styleId);
    Access::meshType(*field).m_Type = L"Q257";
    Access::length(*field) = 5.0;
    Access::width(*field) = 3.65;
    Access::makeRows(*field, 1, 2);
    place(mesh(0), 0.0, 5.0, 2.0);
    // Mesh 0 spans 0 to 2.0 across and mesh 1 starts at 1.65, so they overlap by 0.35 and mesh 1
    // ends at 3.65, the field's width. The expected label 35 rests on these numbers.
    place(mesh(1), 1.65, 5.0, 2.0);
    // With this unit a lap of 0.35 is written as 35; the label texts expected below depend on it.
    editStyle([](KRV_CMeshStyle& style) { style.setUnit(KRV_CNBEnums::Units(0)); });
  }
  void TearDown() override
  {
    // A test that hands the field over to the drawing sets the pointer to null, which turns this
    // delete into a no-op and avoids freeing an object the database owns.
    delete field;
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh(int i) { return Access::mesh(*field, 0, i); }
  static void place(KRV_CMeshPlaced& m, double x, double length, double width)
  {
    const AcGeVector2d d(x, 0.0);
    m.initGeoPL(&d, &length, &width, nullptr, nullptr, nullptr, nullptr);
  }
  template <class F>
  void editStyle(F change)
  {
    // A failed ASSERT leaves this helper but not the calling test, which then runs on with the
    // style unchanged. The style must be closed again before drawing code can open it for read.
    KRV_CMeshStyle* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    change(*style);
    style->close();
  }
  // Gathers copies, so the result stays valid after the recorder is cleared. Empty strings are
  // dropped, so a draw that emits one counts as having written nothing.
  std::vector<plat::gi::Text> texts(const plat::gi::Recorder& recorder) const
  {
    std::vector<plat::gi::Text> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
        if (!text->text.empty()) found.push_back(*text);
    return found;
  }

  // The texts of the drawing's model space, in drawing order.
  std::vector<AcDbObjectId> modelSpaceTexts() const
  {
    std::vector<AcDbObjectId> found;
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    EXPECT_EQ(model->newIterator(it), Acad::eOk);
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      // A failed open leaves no entity to close, hence the skip. Every entity that was opened is
      // closed again, whether or not it is a text, and just its id is kept.
      if (it->getEntity(entity) != Acad::eOk) continue;
      if (AcDbText::cast(entity)) found.push_back(entity->objectId());
      entity->close();
    }
    delete it;
    model->close();
    return found;
  }

  // Owned by the fixture until a test appends it to a block.
  KRV_CAcMeshField* field = nullptr;
  AcDbObjectId styleId;
};

}  // namespace

TEST_F(MeshPlacedLap, LapLineScaleIsTenWithoutAnEntryOrScale)
{
  const KRV_CMeshStyle* style = field->getMS();
  ASSERT_NE(style, nullptr);
  editStyle([](KRV_CMeshStyle& s) {
    KRV_CStyleLine line = s.getMSLine(2);
    line.m_Length = -3.4028234663852886e38;
    s.setMSLine(2, line);
    line = s.getMSLine(10);
    line.m_Length = 7.0;
    s.setMSLine(10, line);
  });
  style = field->getMS();
  EXPECT_EQ(setLCLapL(*style, nullptr, field, 0), 10.0);
  EXPECT_EQ(setLCLapL(*style, nullptr, field, 1), 7.0);
  EXPECT_EQ(setLCLapL(*style, nullptr, field, 2), 10.0);
}

TEST_F(MeshPlacedLap, TheLapBetweenNeighboursIsWrittenOnceAndCounted)
{
  plat::gi::Recorder recorder;
  // Corner 2 is the far end of mesh 0 across its width, here (2, 0, 0), which lies inside the
  // strip from 1.65 to 2.0 that both meshes cover.
  const AcGePoint3d pt = mesh(0).getCornerPt(KRV_CNBEnums::CornerPT(2));
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, nullptr);
  std::vector<plat::gi::Text> drawn = texts(recorder);
  ASSERT_EQ(drawn.size(), 1u);
  // Without a once-flag the text is the measured overlap, 2.0 - 1.65 = 0.35. The position is
  // checked just to within 1.0 of the corner, so the exact text offset is left open.
  EXPECT_EQ(drawn[0].text, L"35");
  EXPECT_LT(drawn[0].position.distanceTo(pt), 1.0);
  EXPECT_EQ(field->getLapLengthCounter(), 1);
  EXPECT_EQ(field->getLapLengthSize(), 1u);

  // A once-flag already used draws nothing; a fresh one writes the field's
  // minimal lap and is used up.
  recorder.clear();
  int once = 1;
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, &once);
  EXPECT_TRUE(texts(recorder).empty());
  once = 0;
  // 0.4 differs from the measured 0.35 on purpose: the label 40 shows that a call with a once-flag
  // takes the minimal lap and not the overlap of the two meshes.
  Access::minLap(*field)[0] = 0.4;
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, &once);
  drawn = texts(recorder);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, L"40");
  EXPECT_EQ(once, 1);

  // Side and mesh-position views write no laps; neither does a lap beyond
  // half the field.
  recorder.clear();
  Access::meshView(*field) = 2;
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, nullptr);
  Access::meshView(*field) = 0;
  // Moves mesh 1 to 0.1, which makes the overlap 2.0 - 0.1 = 1.9, more than half the field width
  // of 3.65 / 2 = 1.825. The recorder is not cleared between the two draws, so the one check below
  // covers both.
  place(mesh(1), 0.1, 5.0, 2.0);
  drawLapLength(&recorder.worldDraw(), mesh(0), pt, KRV_CNBEnums::CornerPT(2), 0, 1, nullptr);
  EXPECT_TRUE(texts(recorder).empty());
}

TEST_F(MeshPlacedLap, SectionArrowsCrossBothEndsWithTheirHeads)
{
  editStyle([](KRV_CMeshStyle& s) {
    KRV_CStyleLine line = s.getMSLine(15);
    line.m_Length = -3.4028234663852886e38;
    s.setMSLine(15, line);
  });
  plat::gi::Recorder recorder;
  const AcGePoint3d p[2] = {{0.0, 0.0, 0.0}, {10.0, 0.0, 0.0}};
  // Each end gets three lines: a cross stroke from +0.05 to -0.05 and two head strokes that meet
  // at the end point. The heads open inwards, so their x is 0.0375 at the left end and 10 - 0.0375
  // = 9.9625 at the right.
  drawSVArrows(&recorder.worldDraw(), p, mesh(0));
  std::vector<std::vector<AcGePoint3d>> lines;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(line->points);
  // Without a scale the arrows are 0.05 long.
  const std::vector<std::vector<AcGePoint3d>> expected = {
      {{0, 0.05, 0}, {0, -0.05, 0}},         {{0.0375, 0.01875, 0}, {0, 0, 0}},
      {{0.0375, -0.01875, 0}, {0, 0, 0}},    {{10, 0.05, 0}, {10, -0.05, 0}},
      {{9.9625, 0.01875, 0}, {10, 0, 0}},    {{9.9625, -0.01875, 0}, {10, 0, 0}},
  };
  // The counts must agree before the loop may index the expected list. The points are then
  // compared within the geometry library's tolerance, not bit for bit.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), 2u);
    EXPECT_TRUE(lines[i][0].isEqualTo(expected[i][0])) << i;
    EXPECT_TRUE(lines[i][1].isEqualTo(expected[i][1])) << i;
  }
}

namespace {

// The displacement modes of the second direction.
constexpr int kInX = 0;
constexpr int kInY = 1;

// Two rows; the fractions of the lap labels are 20 % (A) and 80 % (B).
class MeshRowLap : public MeshPlacedLap {
protected:
  void SetUp() override
  {
    MeshPlacedLap::SetUp();
    editStyle([](KRV_CMeshStyle& style) {
      KRV_CStyleText text = style.getMSText(KRV_CMSEnums::kTxLapA0);
      text.m_Scale = 20.0;
      style.setMSText(KRV_CMSEnums::kTxLapA0, text);
      text = style.getMSText(KRV_CMSEnums::kTxLapB0);
      text.m_Scale = 80.0;
      style.setMSText(KRV_CMSEnums::kTxLapB0, text);
    });
    // The two minimal laps differ from each other and from the 0.3 by which the rows overlap, so a
    // label of 45, 40 or 30 tells which value was written.
    Access::minLap(*field)[0] = 0.45;
    Access::minLap(*field)[1] = 0.4;
  }

  // firstRow meshes in row 0 and two in row 1, each 5 long and 2 wide.
  // Rows along the width (kInX) follow each other in y, rows along the
  // length (kInY) in x; the second overlaps the first by 0.3.
  void layRows(int displace, std::size_t firstRow)
  {
    // Rows are built anew on each call, so nothing is left of an earlier layout, and row 0 is then
    // cut to the wanted length. With kInY the axes of a mesh offset are exchanged, so the same 1.7
    // step runs along the length there.
    Access::displace2nd(*field) = displace;
    Access::makeRows(*field, 2, 2);
    Access::row(*field, 0).resize(firstRow);
    for (std::size_t r = 0; r < 2; ++r)
      for (std::size_t i = 0; i < Access::row(*field, r).getSize(); ++i)
        place(Access::mesh(*field, r, i), 1.7 * static_cast<double>(i), 5.0, 2.0);
    // Both offsets leave 0.3 of overlap between the rows: 5.0 - 4.7 along the length for kInX and
    // 2.0 - 1.7 across the width for kInY.
    Access::rowDisplacement(Access::row(*field, 1)) =
        displace == kInY ? AcGeVector3d(1.7, 0.0, 0.0) : AcGeVector3d(0.0, 4.7, 0.0);
  }
  AcGePoint3d corner(std::size_t row, std::size_t i, int c)
  {
    return Access::mesh(*field, row, i).getCornerPt(KRV_CNBEnums::CornerPT(c));
  }
};

}  // namespace

TEST_F(MeshRowLap, TheLapTowardsThePreviousRowIsWrittenByTheFieldsKind)
{
  using P = std::pair<std::wstring, AcGePoint3d>;
  struct Case {
    const char* what;
    int rectangular;
    int displace;
    std::size_t firstRow;
    int counter;
    std::vector<P> expected;  // texts near their points, in drawing order
    int counterAfter;
  };
  layRows(kInX, 2);
  // Row 1 runs from (0, 4.7) to (3.7, 4.7), so the 80 % point is (2.96, 4.7). In the kInY layout
  // it runs from (1.7, 0) to (1.7, 6.7), and 20 % gives (1.7, 1.34). The points are values and
  // survive the next layout.
  const AcGePoint3d alongWidth = corner(1, 0, 0) + 0.8 * (corner(1, 1, 2) - corner(1, 0, 0));
  layRows(kInY, 2);
  const AcGePoint3d alongLength = corner(1, 0, 0) + 0.2 * (corner(1, 1, 1) - corner(1, 0, 0));
  // The rows of a rectangular field: at B along the width, the overlap of
  // the rows; at A along the length, once, the field's minimal lap.
  const std::vector<Case> cases = {
      {"rectangular, rows along the width", 1, kInX, 2, 0, {P(L"30", alongWidth)}, 0},
      {"rectangular, rows along the length", 1, kInY, 2, 0, {P(L"40", alongLength)}, 1},
      // A polygonal field writes its minimal laps by the first mesh of the
      // field, corner 2 before corner 1; the lap at corner 2 does not use
      // up the counter.
      {"polygonal, rows along the width", 0, kInX, 2, 0, {P(L"40", AcGePoint3d())}, 1},
      {"polygonal, rows along the length", 0, kInY, 2, 0, {P(L"45", AcGePoint3d())}, 0},
      {"polygonal, a first row of one mesh", 0, kInX, 1, 0,
       {P(L"45", AcGePoint3d()), P(L"40", AcGePoint3d())}, 1},
      {"polygonal, written already", 0, kInX, 1, 1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Access::rectangular(*field) = c.rectangular;
    layRows(c.displace, c.firstRow);
    std::vector<P> expected = c.expected;
    // The points of the polygonal cases depend on the layout just made and are filled in here.
    // With a first row of one mesh both branches run, so the first text belongs to corner 2 and
    // the second to corner 1.
    if (!c.rectangular && !expected.empty()) {
      // The corners of the field's first mesh: 2 (across) before 1 (along).
      const bool inY = c.displace == kInY;
      std::size_t next = 0;
      if (inY || c.firstRow == 1) expected[next++].second = corner(0, 0, 2);
      if (!inY || c.firstRow == 1) expected[next++].second = corner(0, 0, 1);
    }
    plat::gi::Recorder recorder;
    int counter = c.counter;
    // Row 1 is the one drawn, since the lap is the one towards the row before it. The counter goes
    // in and out by reference: 0 lets a once-only lap be written, 1 suppresses it.
    Access::row(*field, 1).drawLapLengthRow(&recorder.worldDraw(), 1, counter);
    const std::vector<plat::gi::Text> drawn = texts(recorder);
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, expected[i].first) << i;
      EXPECT_LT(drawn[i].position.distanceTo(expected[i].second), 0.5) << i;
    }
    EXPECT_EQ(counter, c.counterAfter);
  }
}

// A reading leaves out a placed mesh of no size, so that a row, the first
// among them, may be left without one: such a row draws no lap, nor does
// one after a first row left so.
TEST_F(MeshRowLap, ARowOrAFirstRowWithoutPlacedMeshesDrawsNoLap)
{
  for (const int rectangular : {1, 0})
    for (const std::size_t emptied : {0u, 1u}) {
      SCOPED_TRACE(std::string(rectangular ? "rectangular" : "polygonal") + ", row " + std::to_string(emptied));
      Access::rectangular(*field) = rectangular;
      layRows(kInX, 2);
      // The layout is made afresh in each round, so just one of the two rows is empty at a time.
      Access::row(*field, emptied).resize(0);
      plat::gi::Recorder recorder;
      int counter = 0;
      ASSERT_NO_THROW(Access::row(*field, 1).drawLapLengthRow(&recorder.worldDraw(), 1, counter));
      EXPECT_TRUE(texts(recorder).empty());
      EXPECT_EQ(counter, 0);
    }
}

TEST_F(MeshPlacedLap, ALapTextOutsideAPolygonalFieldIsLeftOutAndNotCounted)
{
  Access::rectangular(*field) = 0;
  // The outline covers x from -1 to 6 and y from -1 to 1. The point (2, 0) lies inside it and (2,
  // 30) far outside.
  field->addVertexAt(0, AcGePoint2d(-1.0, -1.0));
  field->addVertexAt(1, AcGePoint2d(6.0, -1.0));
  field->addVertexAt(2, AcGePoint2d(6.0, 1.0));
  field->addVertexAt(3, AcGePoint2d(-1.0, 1.0));
  field->setClosed(Adesk::kTrue);
  Access::drawExcess(*field) = Adesk::kFalse;
  ASSERT_EQ(field->calcExcessSeparatly(nullptr), 1);  // takes over the outline
  const struct {
    AcGePoint3d pt;
    std::size_t texts;
  } cases[] = {{AcGePoint3d(2.0, 0.0, 0.0), 1}, {AcGePoint3d(2.0, 30.0, 0.0), 0}};
  for (const auto& c : cases) {
    plat::gi::Recorder recorder;
    // The counter belongs to the field and keeps its value from the first case, so the check is on
    // the increase: 1 for the drawn text, 0 for the one left out.
    const int before = field->getLapLengthCounter();
    drawLapLength(&recorder.worldDraw(), mesh(0), c.pt, KRV_CNBEnums::CornerPT(4), 0, 1, nullptr);
    EXPECT_EQ(texts(recorder).size(), c.texts) << c.pt.y;
    EXPECT_EQ(field->getLapLengthCounter(), before + static_cast<int>(c.texts)) << c.pt.y;
  }
}

TEST_F(MeshPlacedLap, WithoutADrawContextTheLapBecomesATextOfTheFieldsBlock)
{
  KRV_CObjSetup::rxInit();
  krv_getDwgScaleFromSetup(db);  // creates the setup object
  ASSERT_EQ(krv_setDwgScaleToSetup(50.0, db), Acad::eOk);
  AcDbObjectId standard;
  {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
    table->getAt(L"Standard", standard);
    table->close();
  }
  // The lookup result is not checked itself; an id that is still null here means the table has no
  // such style.
  ASSERT_FALSE(standard.isNull());
  editStyle([](KRV_CMeshStyle& style) {
    KRV_CStyleText text = style.getMSText(KRV_CMSEnums::kTxLapA0);
    text.m_TextStyle = L"Standard";
    text.m_Height = 2.5;
    text.m_Color = 3;
    style.setMSText(KRV_CMSEnums::kTxLapA0, text);
    text = style.getMSText(KRV_CMSEnums::kTxLapB0);
    text.m_TextStyle = L"Missing";
    style.setMSText(KRV_CMSEnums::kTxLapB0, text);
  });
  // The field lies in model space.
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId fieldId;
  // The field must live in a block for its lap text to have a block to go to. Appending leaves the
  // field open and passes its ownership to the database, so it is closed later and not deleted.
  ASSERT_EQ(model->appendAcDbEntity(fieldId, field), Acad::eOk);
  model->close();
  const std::size_t before = modelSpaceTexts().size();

  addLapLengthText(mesh(0), AcGeVector3d(0.0, 1.0, 0.0), AcGePoint3d(1.0, 2.0, 0.0), L"35", 0);
  // A text style the drawing lacks adds nothing.
  addLapLengthText(mesh(0), AcGeVector3d(0.0, 1.0, 0.0), AcGePoint3d(1.0, 2.0, 0.0), L"35", 1);
  field->close();
  field = nullptr;  // the drawing owns it now

  const std::vector<AcDbObjectId> added = modelSpaceTexts();
  ASSERT_EQ(added.size(), before + 1);
  AcDbText* text = nullptr;
  // The new text is taken to be the last one in drawing order.
  ASSERT_EQ(acdbOpenObject(text, added.back(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(std::wstring(text->textStringConst()), L"35");
  EXPECT_EQ(text->position(), AcGePoint3d(1.0, 2.0, 0.0));
  EXPECT_EQ(text->textStyle(), standard);
  // Drawing scale times style height over 1000: 50 * 2.5 / 1000 = 0.125. The rotation below
  // follows from the direction (0, 1, 0), a quarter turn.
  EXPECT_NEAR(text->height(), 50.0 * 2.5 / 1000.0, 1e-12);
  EXPECT_EQ(text->colorIndex(), 3);
  EXPECT_NEAR(text->rotation(), M_PI / 2, 1e-12);
  text->close();
}
