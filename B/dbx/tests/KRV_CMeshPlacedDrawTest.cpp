/*
 * Draws the mesh position view, the bent side view with its baseline, and the cut markers on
 * leaders, and checks the geometry that reaches the recorder. The fixture builds a field with a
 * single mesh labelled M1 and a style stored in the database, whose marker settings the tests
 * rewrite through markers(). A draw goes into the recorder, and collect() then sorts the entries
 * into texts, polylines and arcs. Cut marks found in one call can be handed to the next as old
 * marks, which is how a marker that was switched off stays off.
 */
#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"

#include "AssertingDbTestSupport.h"
#include "RcParamTestSupport.h"

#include "db/dbline.h"
#include "db/dbpline.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;
constexpr double kPi = 3.141592653589793;

// Holds copies of the recorded primitives, so a result stays valid after the recorder has been
// cleared.
struct Drawn {
  std::vector<plat::gi::Text> texts;
  std::vector<plat::gi::Polyline> lines;
  std::vector<plat::gi::Arc> arcs;
  // Returns the first text containing the part, or null. The pointer leads into texts and lives no
  // longer than this object.
  const plat::gi::Text* find(const std::wstring& part) const
  {
    for (const plat::gi::Text& text : texts)
      if (text.text.find(part) != std::wstring::npos) return &text;
    return nullptr;
  }
};

// Empty texts are left out, and entries that are neither text, polyline nor arc are passed over.
Drawn collect(const plat::gi::Recorder& recorder)
{
  Drawn drawn;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
      if (!text->text.empty()) drawn.texts.push_back(*text);
    } else if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      drawn.lines.push_back(*line);
    } else if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) {
      drawn.arcs.push_back(*arc);
    }
  }
  return drawn;
}

// Keeps the style's id beside the field, because markers() has to open the stored style again to
// change it.
class MeshPlacedDraw : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
    field = new KRV_CAcMeshField;
    styleId = get_MeshStyleObj(L"KRVI25", db, nullptr);
    field->setMeshStyle(styleId);
    Access::meshType(*field).m_Type = L"Q257";
    Access::meshType(*field).m_Material = KRV_CMeshParam::instance(nullptr)->getMeshGrade(db);
    Access::makeRows(*field, 1, 1);
    const double length = 5.0, width = 2.0;
    mesh().initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
    mesh().setLabel(L"M1");
  }
  void TearDown() override
  {
    delete field;
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh() { return Access::mesh(*field, 0, 0); }
  // Cut markers of the style: the kind and the size of line entry 24.
  void markers(int kind, double scale)
  {
    KRV_CMeshStyle* style = nullptr;
    // A failed assertion leaves just this helper; the calling test goes on with the old style
    // settings.
    ASSERT_EQ(acdbOpenObject(style, styleId, AcDb::kForWrite), Acad::eOk);
    style->setIntersec(KRV_CMSEnums::Intersec(kind));
    KRV_CStyleLine line = style->getMSLine(24);
    line.m_Length = scale;
    // The line entry was fetched as a copy, so the new length reaches the style only when the
    // entry is set again.
    style->setMSLine(24, line);
    // The style is open for writing until here. It has to be closed before a draw can open it to
    // read the marker settings.
    style->close();
  }

  KRV_CAcMeshField* field = nullptr;
  AcDbObjectId styleId;
};

}  // namespace

TEST_F(MeshPlacedDraw, TheMeshPositionViewLabelsTheFieldAtItsInsertionPointWithLeaders)
{
  Access::meshView(*field) = 3;
  Access::nrMPOS(*field) = 4;
  Access::ptInsert(*field).set(5.0, 5.0, 0.0);
  Access::arrows(*field) = {KRV_CMPOSArrow{6.0, 0.0}};
  plat::gi::Recorder recorder;
  EXPECT_EQ(mesh().cDrawMPOS(&recorder.worldDraw()), 0);
  const Drawn drawn = collect(recorder);
  const plat::gi::Text* label = drawn.find(L"M1");
  ASSERT_NE(label, nullptr);
  // The label is centred on the insertion point.
  EXPECT_LT(label->position.x, 5.0);
  EXPECT_NEAR(label->position.y, 5.0, 1.0);
  const plat::gi::Text* type = drawn.find(L"Q257");
  ASSERT_NE(type, nullptr);
  // The number in front of the type is the 4 set as nrMPOS above, and the leading space belongs to
  // the expected text.
  EXPECT_EQ(type->text, L" 4 Q257");
  // The leader runs from the frame to the position's end point.
  const AcGePoint3d end = field->getMPOSEndPoint(0);
  bool leader = false;
  for (const plat::gi::Polyline& line : drawn.lines) {
    // A leader is recognised by having two points with the second at the end point, so other
    // polylines of the view are skipped.
    if (line.points.size() != 2 || !line.points[1].isEqualTo(end)) continue;
    leader = true;
    // The start must lie off the insertion point but nearer to it than the leader's end, as it
    // does when the line begins at a frame round the label.
    EXPECT_GT(line.points[0].distanceTo(AcGePoint3d(5.0, 5.0, 0.0)), 0.0);
    EXPECT_LT(line.points[0].distanceTo(AcGePoint3d(5.0, 5.0, 0.0)), end.distanceTo(AcGePoint3d(5.0, 5.0, 0.0)));
  }
  EXPECT_TRUE(leader);
  EXPECT_TRUE(assertingdb::asserts().empty());
}

// The vertices lie a quarter circle apart on radius 10, an arc length of 10 * pi / 2 = 5 * pi.
// With that length as displacement and as width, the mesh starts at (0, 10) and covers the next
// quarter, to (-10, 0).
TEST_F(MeshPlacedDraw, ABentFieldDrawsTheMeshArcAndItsBaseline)
{
  Access::radius(*field) = 10.0;
  field->addVertexAt(0, AcGePoint2d(10.0, 0.0));
  field->addVertexAt(1, AcGePoint2d(0.0, 10.0));
  const AcGeVector2d d(5.0 * kPi, 0.0);
  const double width = 5.0 * kPi;
  mesh().initGeoPL(&d, nullptr, &width, nullptr, nullptr, nullptr, nullptr);
  plat::gi::Recorder recorder;
  mesh().cDrawBendedSideView(&recorder.worldDraw());
  Drawn drawn = collect(recorder);
  ASSERT_EQ(drawn.arcs.size(), 1u);
  const plat::gi::Arc& arc = drawn.arcs[0];
  EXPECT_TRUE(arc.center.isEqualTo(AcGePoint3d::kOrigin));
  // The arc may be recorded from either end, so one of its ends must be (0, 10) and the sweep is
  // compared without its sign.
  EXPECT_TRUE(arc.pointAt(arc.start).isEqualTo(AcGePoint3d(0.0, 10.0, 0.0)) ||
              arc.pointAt(arc.start + arc.sweep).isEqualTo(AcGePoint3d(0.0, 10.0, 0.0)));
  EXPECT_NEAR(std::fabs(arc.sweep), kPi / 2, 1e-9);

  // The baseline lies at the label distance.
  recorder.clear();
  // The label distance counts from the arc's centre here, so 4.0 makes a baseline of radius 4 with
  // the same angles as the mesh: it runs from (0, 4) to (-4, 0).
  mesh().getPlDataNc(&recorder.worldDraw()).setDistLabel(4.0);
  AcGePoint3d pts[2];
  mesh().cDrawBendedBaseline(&recorder.worldDraw(), pts);
  EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(0.0, 4.0, 0.0)));
  EXPECT_TRUE(pts[1].isEqualTo(AcGePoint3d(-4.0, 0.0, 0.0)));
  drawn = collect(recorder);
  ASSERT_EQ(drawn.arcs.size(), 1u);
  // The length of the major vector is the radius of the recorded arc.
  EXPECT_NEAR(drawn.arcs[0].major.length(), 4.0, 1e-9);
}

TEST_F(MeshPlacedDraw, CutMarkersAreCirclesOrCrossesOfTheStyleAndStayOffWhenSwitchedOff)
{
  // The leader runs along the x axis and the line crosses it at right angles, so their
  // intersection is exactly (5, 0, 0). Both live on the stack and are not part of the database.
  AcDbPolyline leader;
  leader.addVertexAt(0, AcGePoint2d(0.0, 0.0));
  leader.addVertexAt(1, AcGePoint2d(10.0, 0.0));
  AcDbLine crossing(AcGePoint3d(5.0, -5.0, 0.0), AcGePoint3d(5.0, 5.0, 0.0));
  const AcGeVector3d reference(1.0, 0.0, 0.0);
  // The old marks are the input that can switch a marker off, the new ones collect what a call
  // found. The new list is emptied before later calls so that its size speaks for one call.
  std::vector<BV3CutMark> oldMarks, newMarks;
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();

  // No curve: nothing.
  EXPECT_EQ(mesh().cDrawMPOSCutMarker2(draw, leader, nullptr, AcGePoint3d(5, 0, 0), oldMarks, newMarks, reference, 0),
            0);
  EXPECT_TRUE(newMarks.empty());

  // An unset marker size: the mark is kept, nothing drawn.
  markers(1, -3.4028234663852886e38);
  EXPECT_EQ(mesh().cDrawMPOSCutMarker2(draw, leader, &crossing, AcGePoint3d(5, 0, 0), oldMarks, newMarks, reference, 0),
            1);
  ASSERT_EQ(newMarks.size(), 1u);
  // The mark is recorded as wanted although it has no size to be drawn with, so keeping marks does
  // not depend on the style.
  EXPECT_EQ(newMarks[0].m_DrawCut, 1);
  EXPECT_TRUE(collect(recorder).arcs.empty());
  EXPECT_TRUE(collect(recorder).lines.empty());

  // A circle about the crossing.
  markers(1, 1.0);
  newMarks.clear();
  mesh().cDrawMPOSCutMarker2(draw, leader, &crossing, AcGePoint3d(5, 0, 0), oldMarks, newMarks, reference, 0);
  Drawn drawn = collect(recorder);
  ASSERT_FALSE(drawn.arcs.empty());
  EXPECT_TRUE(drawn.arcs[0].center.isEqualTo(AcGePoint3d(5.0, 0.0, 0.0)));
  // Kept for the cross below, which is drawn with the same scale of 1.0 and must therefore reach
  // equally far from the crossing.
  const double radius = drawn.arcs[0].major.length();
  EXPECT_GT(radius, 0.0);

  // A cross of that half length.
  recorder.clear();
  markers(2, 1.0);
  newMarks.clear();
  mesh().cDrawMPOSCutMarker2(draw, leader, &crossing, AcGePoint3d(5, 0, 0), oldMarks, newMarks, reference, 0);
  drawn = collect(recorder);
  ASSERT_EQ(drawn.lines.size(), 1u);
  const std::vector<AcGePoint3d>& cross = drawn.lines[0].points;
  ASSERT_EQ(cross.size(), 2u);
  // The cross is a single stroke of two points. The middle of the stroke must lie on the crossing,
  // and its full length is twice the circle's radius.
  EXPECT_TRUE(AcGePoint3d(5.0, 0.0, 0.0).isEqualTo(cross[0] + (cross[1] - cross[0]) / 2));
  EXPECT_NEAR(cross[0].distanceTo(cross[1]), 2 * radius, 1e-9);

  // A mark switched off at that point stays off.
  recorder.clear();
  // Taking over the marks of the last call makes the old cut point equal the new one, which is
  // what lets the switched-off state be found again.
  oldMarks = newMarks;
  oldMarks[0].m_DrawCut = 0;
  newMarks.clear();
  mesh().cDrawMPOSCutMarker2(draw, leader, &crossing, AcGePoint3d(5, 0, 0), oldMarks, newMarks, reference, 0);
  ASSERT_EQ(newMarks.size(), 1u);
  EXPECT_EQ(newMarks[0].m_DrawCut, 0);
  EXPECT_TRUE(collect(recorder).lines.empty());
}

TEST_F(MeshPlacedDraw, MeshPositionLinesThatAreGoneLeaveTheFieldAndMarksAreKeptPerLeader)
{
  AcDbPolyline leader;
  leader.addVertexAt(0, AcGePoint2d(0.0, 0.0));
  leader.addVertexAt(1, AcGePoint2d(10.0, 0.0));
  markers(1, 1.0);
  auto* crossing = new AcDbLine(AcGePoint3d(5.0, -5.0, 0.0), AcGePoint3d(5.0, 5.0, 0.0));
  // Once appended, the line belongs to the database, so the test does not delete it.
  const AcDbObjectId lineId = appendEntity(db, crossing);
  // The null id stands first, so the check also shows that the entry behind a removed one is still
  // handled and not skipped.
  field->getMPOSMeshlinesNc() = {AcDbObjectId::kNull, lineId};
  plat::gi::Recorder recorder;
  EXPECT_EQ(mesh().cDrawMPOSCutMarker(&recorder.worldDraw(), leader, nullptr, 2), 0);
  EXPECT_EQ(field->getMPOSMeshlinesNc(), std::vector<AcDbObjectId>{lineId});
  // The marks are filed under the leader index 2 passed above, so the list has to grow to three
  // entries, 0 to 2.
  ASSERT_EQ(field->getCutMarks().size(), 3u);
  ASSERT_EQ(field->getCutMarks(2).size(), 1u);
  EXPECT_TRUE(field->getCutMarks(2)[0].m_PtCut.isEqualTo(AcGePoint3d(5.0, 0.0, 0.0)));
  EXPECT_FALSE(collect(recorder).arcs.empty());
}
