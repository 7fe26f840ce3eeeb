/*
 * Checks what a laying-line view draws and computes from its set-of-bars children: laps,
 * connections, the group line and the leader. The fixture builds a line, hangs children on it
 * through ids in both directions, and draws the line into a recorder whose output is turned back
 * into model units. The tests then look for expected polylines and texts in that output, or ask
 * the view directly. Children are connected in the order in which they were added, so the order of
 * the addChild calls is part of each expected result.
 */
#include "KRV_CRcSLViewTestSupport.h"

#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"

#include "gi/girecorder.h"

#include <cmath>
#include <variant>

namespace {

using VO = KRV_CViewObject;

class SLViewLayoutTest : public SLViewDbTest {
protected:
  void SetUp() override
  {
    SLViewDbTest::SetUp();
    KRV_CRcSoBView::rxInit();
    KRV_CRcStyle::rxInit();
    // The recording draws that intersections are taken with.
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
    // The hierarchy is built after the rxInit calls above, so that it takes in the classes they
    // register. The style object is created only after that.
    acrxBuildClassHierarchy();
    styleId = bmviewtest::addRcStyle(db);
  }
  void TearDown() override
  {
    // The base empties the database first; the set-of-bars class is released once its objects are
    // gone.
    SLViewDbTest::TearDown();
    releaseClasses<KRV_CRcSoBView>();
  }

  // A laying-line view along x with a label at ptInsert, the style and no
  // children yet.
  AcDbObjectId addLine(const wchar_t* label = L"5", const AcGePoint3d& ptInsert = AcGePoint3d::kOrigin)
  {
    KRV_CRcSLView* view = newSL({{0, 0}, {200, 0}}, label, KRV_CRcEnums::kLT_BV1);
    const AcGePoint3d start(0, 0, 0);
    view->initGeoVO(&ptInsert, nullptr, nullptr, nullptr);
    // The label's point is given to initGeoVO on its own. Setting the first vertex afterwards
    // keeps the line running from (0, 0) to (200, 0), wherever the label stands.
    view->setPointAt(0, AcGePoint2d(start.x, start.y));
    view->setRcStyleId(styleId);
    return append(view);
  }

  // A straight set-of-bars child of the line from `from` at that angle and
  // of that length.
  AcDbObjectId addChild(AcDbObjectId line, const AcGePoint3d& from, double angle, double length, int baseLine = 1)
  {
    auto* child = new KRV_CRcSoBView(VO::kOrig_SoB, from, angle, length, nullptr, 1, 0, 1, baseLine, nullptr,
                                     KRV_CNBEnums::kNoBlock, length);
    while (child->numVerts() > 0) child->removeVertexAt(0);
    // The end follows from the angle: from (150, 50) with angle pi/2 and length 100 the child runs
    // to (150, 150).
    const AcGeVector3d along = AcGeVector3d(length, 0, 0).rotateBy(angle, AcGeVector3d::kZAxis);
    child->addVertexAt(0, AcGePoint2d(from.x, from.y));
    child->addVertexAt(1, AcGePoint2d(from.x + along.x, from.y + along.y));
    child->setParentIdDBX(line);
    const AcDbObjectId id = append(child);
    KRV_CRcSLView* sl = openObj<KRV_CRcSLView>(line);
    // The link is kept on both sides: the child holds the line's id and the line lists the
    // child's. The child must be in the database first, since it has no id to list before that.
    sl->getChildIdListNc().append(id);
    sl->close();
    return id;
  }

  struct Drawn {
    std::vector<std::vector<AcGePoint3d>> lines;
    std::vector<plat::gi::Text> texts;  // positions in model units
  };

  Drawn draw(AcDbObjectId id, bool dragging = false)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    // The recorder holds scaled coordinates. The inverse matrix brings them back, so the tests can
    // compare with the numbers they built the views from.
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
        drawn.texts.push_back(*text);
        // Only the position is converted; the other measures of the text stay as recorded.
        drawn.texts.back().position.transformBy(toModel);
      }
      const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive);
      // Primitives other than texts and polylines are passed over.
      if (!line) continue;
      std::vector<AcGePoint3d> points = line->points;
      for (AcGePoint3d& p : points) p.transformBy(toModel);
      drawn.lines.push_back(points);
    }
    return drawn;
  }

  // The points have to agree in number and order, so a line drawn in the opposite direction does
  // not count as found.
  static bool hasLine(const Drawn& drawn, const std::vector<AcGePoint3d>& expected)
  {
    for (const std::vector<AcGePoint3d>& line : drawn.lines) {
      if (line.size() != expected.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < line.size(); ++i) same = same && line[i].isEqualTo(expected[i], AcGeTol());
      if (same) return true;
    }
    return false;
  }

  AcDbObjectId styleId;
};

}  // namespace

TEST_F(SLViewLayoutTest, OverlappingChildrenGetTheirLapAndAStraightConnection)
{
  const AcDbObjectId line = addLine();
  addChild(line, AcGePoint3d(0, 0, 0), 0.0, 100.0);
  addChild(line, AcGePoint3d(80, 0, 0), 0.0, 100.0);
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(line, AcDb::kForRead);
  // Two children have one gap between them, so there is one point to fill and one text to expect.
  std::vector<AcGePoint3d> pts(1);
  std::vector<CString> texts;
  AcGeVector3d normal, direction;
  plat::gi::Recorder recorder;
  view->calcLapLengthPts(&recorder.worldDraw(), pts, normal, direction, &texts);
  ASSERT_EQ(texts.size(), 1u);
  // 20 drawing units (metres) in the style's centimetres.
  EXPECT_EQ(std::wstring(texts[0].GetString()), L"2000");
  // Below the middle of the lap, by the text's own measures.
  EXPECT_NEAR(pts[0].x, 90.0, 20.0);
  EXPECT_LT(pts[0].y, 0.0);
  EXPECT_EQ(normal, AcGeVector3d::kZAxis);
  view->close();

  // The rays along the two children are parallel: the straight line from
  // the end of the first to the start of the second. The lap's text stands
  // where it was computed.
  const Drawn drawn = draw(line);
  EXPECT_TRUE(hasLine(drawn, {AcGePoint3d(100, 0, 0), AcGePoint3d(80, 0, 0)}));
  bool lapText = false;
  for (const plat::gi::Text& text : drawn.texts)
    if (text.text == L"2000") lapText = text.position.isEqualTo(pts[0], AcGeTol());
  EXPECT_TRUE(lapText);
}

TEST_F(SLViewLayoutTest, TheGroupLineRunsFromTheStartToTheLabelFrame)
{
  // The label in the middle of the line: the chord meets its frame, which
  // the block's alignment puts just behind the block point.
  const AcDbObjectId framed = addLine(L"5", AcGePoint3d(100, 0, 0));
  // The children lie at y = -10, so their own connection, from (100, -10) to (120, -10), cannot be
  // taken for the group line at y = 0.
  addChild(framed, AcGePoint3d(0, -10, 0), 0.0, 100.0);
  addChild(framed, AcGePoint3d(120, -10, 0), 0.0, 100.0);
  bool toFrame = false;
  // The end of the line depends on the size of the label's frame, so a range of x is accepted
  // instead of one value.
  for (const std::vector<AcGePoint3d>& line : draw(framed).lines)
    if (line.size() == 2 && line[0].isEqualTo(AcGePoint3d::kOrigin) && std::fabs(line[1].y) < 1e-9 &&
        line[1].x > 50.0 && line[1].x < 110.0)
      toFrame = true;
  EXPECT_TRUE(toFrame);

  // The label far beside the line: the whole line.
  const AcDbObjectId beside = addLine(L"6", AcGePoint3d(100, 500, 0));
  addChild(beside, AcGePoint3d(0, -10, 0), 0.0, 100.0);
  addChild(beside, AcGePoint3d(120, -10, 0), 0.0, 100.0);
  EXPECT_TRUE(hasLine(draw(beside), {AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)}));
}

TEST_F(SLViewLayoutTest, ChildrenAtAnAngleMeetWhereTheirRaysCross)
{
  const AcDbObjectId line = addLine();
  addChild(line, AcGePoint3d(0, 0, 0), 0.0, 100.0);
  // This child points up along x = 150. Extended backwards, its ray meets the first child's at
  // (150, 0), which becomes the middle point of the connection.
  addChild(line, AcGePoint3d(150, 50, 0), M_PI / 2, 100.0);
  const Drawn drawn = draw(line);
  EXPECT_TRUE(hasLine(drawn, {AcGePoint3d(100, 0, 0), AcGePoint3d(150, 0, 0), AcGePoint3d(150, 50, 0)}));

  // The second child is not parallel: no lap.
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(line, AcDb::kForRead);
  std::vector<AcGePoint3d> pts(1);
  std::vector<CString> texts;
  AcGeVector3d normal, direction;
  plat::gi::Recorder recorder;
  view->calcLapLengthPts(&recorder.worldDraw(), pts, normal, direction, &texts);
  // The lowest double marks a gap without a lap. The text keeps its entry, but empty, so points
  // and texts still match by index.
  EXPECT_EQ(pts[0].x, -1.7976931348623157e308);
  EXPECT_TRUE(texts[0].IsEmpty());
  view->close();
}

TEST_F(SLViewLayoutTest, WithoutBaseLinesTheLinesAreDrawnOnlyWhileDragging)
{
  const AcDbObjectId line = addLine();
  addChild(line, AcGePoint3d(0, 0, 0), 0.0, 100.0, 0);
  // Turned by pi, the child starts at (0, 50) and runs to (-100, 50). The connection therefore
  // leads from the first child's end at (100, 0) to that start.
  addChild(line, AcGePoint3d(0, 50, 0), M_PI, 100.0, 0);
  const std::vector<AcGePoint3d> connection{AcGePoint3d(100, 0, 0), AcGePoint3d(0, 50, 0)};
  EXPECT_FALSE(hasLine(draw(line), connection));
  EXPECT_TRUE(hasLine(draw(line, true), connection));

  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(line);
  EXPECT_EQ(view->drawSLBaseLine(), 0);
  view->close();
}

TEST_F(SLViewLayoutTest, DoubleShearOfOldRecordsComesFromTheFirstChild)
{
  const AcDbObjectId straight = addLine();
  addChild(straight, AcGePoint3d(0, 0, 0), 0.0, 100.0);
  const AcDbObjectId arc = addLine();
  const AcDbObjectId bent = addChild(arc, AcGePoint3d(0, 0, 0), 0.0, 100.0);
  KRV_CRcSoBView* child = openObj<KRV_CRcSoBView>(bent);
  // A bulge is the tangent of a quarter of the arc's angle, so 0.5 bends the segment through about
  // 106 degrees.
  child->setBulgeAt(0, 0.5);
  child->close();
  // An arc first child with a shown length (its 100) makes the laying
  // double-shear; a straight one leaves it.
  for (const auto& [line, doubleShear] : {std::pair<AcDbObjectId, int>{straight, 0}, {arc, 1}}) {
    KRV_CRcSLView* view = openObj<KRV_CRcSLView>(line, AcDb::kForRead);
    // Settles the value from the children; afterwards the view no longer counts it as still to be
    // defined.
    view->setDoubleShearNowDefined();
    EXPECT_EQ(view->isDoubleShear(), doubleShear);
    EXPECT_EQ(view->getDoubleShearStillDefined(), 0);
    view->close();
  }
}

TEST_F(SLViewLayoutTest, ABlockOnALeaderReplacesTheGroupLineByTheLeader)
{
  const AcDbObjectId line = addLine(L"5", AcGePoint3d(100, 50, 0));
  addChild(line, AcGePoint3d(0, -10, 0), 0.0, 100.0);
  addChild(line, AcGePoint3d(120, -10, 0), 0.0, 100.0);
  // A record whose chunk hangs the block on the leader.
  KRV_CRcSLView* view = openObj<KRV_CRcSLView>(line);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dwgOutFields(&f), Acad::eOk);
  const std::size_t n = f.stream().itemCount();
  // Keeps the view's own record up to its last two items, the chunk and the number after it, which
  // are written anew below. The fields before them stay as the view wrote them.
  std::vector<std::uint8_t> bytes(f.stream().data(), f.stream().data() + f.stream().byteOffset(n - 2));
  plat::MemoryDwgFiler leader(AcDb::kFileFiler);
  leader.stream() = plat::ItemStream(bytes);
  leader.seek(static_cast<Adesk::Int64>(n - 2), AcDb::kSeekFromStart);
  // The chunk holds more than the alignment: reading it also brings in the old laying angle, the
  // turned tables and the formwork alignment.
  std::vector<char> chunk = sltest::oldChunk();
  leader.writeBChunk(ads_binary{32, chunk.data()});
  leader.writeInt32(48664173);
  // Reading has to begin at the first item, while the filer stands behind the last one written.
  leader.rewind();
  ASSERT_EQ(view->dwgInFields(&leader), Acad::eOk);
  ASSERT_EQ(view->getTBAlignment(), KRV_CRcEnums::kTBAlignLeader);
  view->close();

  const Drawn drawn = draw(line);
  // The label at (100, 50) is where the leader goes: a line from the origin in that direction
  // takes the place of the one along x.
  EXPECT_FALSE(hasLine(drawn, {AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)}));
  bool fromFirstVertex = false;
  for (const std::vector<AcGePoint3d>& l : drawn.lines)
    if (l.size() >= 2 && l.front().isEqualTo(AcGePoint3d::kOrigin) &&
        (l[1] - l[0]).isCodirectionalTo(AcGeVector3d(100, 50, 0)))
      fromFirstVertex = true;
  EXPECT_TRUE(fromFirstVertex);
}
