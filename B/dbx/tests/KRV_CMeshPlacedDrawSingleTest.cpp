/*
 * Draws placed meshes into a platform recorder and checks the recorded polylines and texts, and
 * also checks the size reported for a mesh. The fixture builds a field of one row with two meshes
 * of 5.0 by 2.0, both labelled M1, and the tests change the field's settings through the access
 * class between draws. The recorder collects across draws, so it has to be empty before a draw
 * whose output is checked from the start. Visible labels are static state of the field class and
 * outlive a single field.
 */
#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"
#include "krvb_meshlabel.h"
#include "krvb_meshlap.h"

#include "AssertingDbTestSupport.h"
#include "RcParamTestSupport.h"

#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;

// Keeps the order of drawing, which lets the tests ask for the outline at index 0 and the diagonal
// at index 1.
std::vector<std::vector<AcGePoint3d>> polylines(const plat::gi::Recorder& recorder)
{
  std::vector<std::vector<AcGePoint3d>> lines;
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(line->points);
  return lines;
}

bool hasText(const plat::gi::Recorder& recorder, const std::wstring& part)
{
  for (const plat::gi::DisplayEntry& entry : recorder.displayList())
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
      if (text->text.find(part) != std::wstring::npos) return true;
  return false;
}

// Compares point by point in order, so the same line drawn from its other end counts as different.
bool samePoints(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b)
{
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i])) return false;
  return true;
}

// Both meshes carry the same label, which the size test needs: it relabels the second one to break
// that match.
class MeshPlacedDrawSingle : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
    field = new KRV_CAcMeshField;
    field->setMeshStyle(get_MeshStyleObj(L"KRVI25", db, nullptr));
    Access::meshType(*field).m_Type = L"Q257";
    Access::meshType(*field).m_Material = KRV_CMeshParam::instance(nullptr)->getMeshGrade(db);
    Access::length(*field) = 5.0;
    Access::width(*field) = 2.0;
    Access::makeRows(*field, 1, 2);
    for (std::size_t i = 0; i < 2; ++i) {
      const double length = 5.0, width = 2.0;
      mesh(i).initGeoPL(nullptr, &length, &width, nullptr, nullptr, nullptr, nullptr);
      mesh(i).setLabel(L"M1");
    }
  }
  void TearDown() override
  {
    // The set is static, so a label left in it would hide the meshes of the tests that run after
    // this one.
    KRV_CAcMeshField::getStaticVisibleLabels().clear();
    delete field;
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh(std::size_t i = 0) { return Access::mesh(*field, 0, i); }
  AcGePoint3d corner(int c) { return mesh().getCornerPt(static_cast<KRV_CNBEnums::CornerPT>(c)); }

  KRV_CAcMeshField* field = nullptr;
};

}  // namespace

TEST_F(MeshPlacedDrawSingle, APlanViewDrawsOutlineAndLabelAndOtherKindsOrHiddenLabelsDrawNothing)
{
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  // A draw kind that is not handled answers 1 and leaves the recorder empty, while a finished plan
  // view answers 0.
  EXPECT_EQ(mesh().commonDraw(draw, KRV_CNBEnums::WDType(2), 0, 0, 0), 1);
  EXPECT_TRUE(recorder.displayList().empty());

  EXPECT_EQ(mesh().commonDraw(draw, KRV_CNBEnums::kSingleMesh, 0, 0, 0), 0);
  // The corner numbers do not run round the rectangle: the way round is 0, 2, 3, 1, and corners 0
  // and 3 lie opposite each other.
  const std::vector<AcGePoint3d> outline = {corner(0), corner(2), corner(3), corner(1), corner(0)};
  const auto lines = polylines(recorder);
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(samePoints(lines[0], outline));
  // The diagonal joins two opposite corners.
  ASSERT_GE(lines.size(), 2u);
  ASSERT_EQ(lines[1].size(), 2u);
  // Only the length is compared, so either of the two diagonals passes, drawn in either direction.
  EXPECT_NEAR(lines[1][0].distanceTo(lines[1][1]), corner(0).distanceTo(corner(3)), 1e-9);
  EXPECT_TRUE(hasText(recorder, L"M1"));

  // A mesh view beyond the known ones draws nothing but still answers 1.
  recorder.clear();
  Access::meshView(*field) = 4;
  EXPECT_EQ(mesh().commonDraw(draw, KRV_CNBEnums::kSingleMesh, 0, 0, 0), 1);
  EXPECT_TRUE(recorder.displayList().empty());

  // Only other labels shown: nothing at all.
  Access::meshView(*field) = 0;
  // An empty set, as in the draws above, hides nothing. Once it holds M9 alone, a mesh labelled M1
  // is left out, though the call still answers 0.
  KRV_CAcMeshField::getStaticVisibleLabels().insert(L"M9");
  EXPECT_EQ(mesh().commonDraw(draw, KRV_CNBEnums::kSingleMesh, 0, 0, 0), 0);
  EXPECT_TRUE(recorder.displayList().empty());
  // With M9 and M1 both in the set the mesh is drawn again, so one matching entry is enough.
  KRV_CAcMeshField::getStaticVisibleLabels().insert(L"M1");
  mesh().commonDraw(draw, KRV_CNBEnums::kSingleMesh, 0, 0, 0);
  EXPECT_FALSE(recorder.displayList().empty());

  // Without the frame only the label is drawn.
  recorder.clear();
  Access::drawFrame(*field) = Adesk::kFalse;
  mesh().commonDraw(draw, KRV_CNBEnums::kSingleMesh, 0, 0, 0);
  // The draw may still record other polylines, so the check is that none of them is the outline,
  // not that there are none.
  for (const auto& line : polylines(recorder)) EXPECT_FALSE(samePoints(line, outline));
  EXPECT_TRUE(hasText(recorder, L"M1"));
  EXPECT_TRUE(assertingdb::asserts().empty());
}

TEST_F(MeshPlacedDrawSingle, TheLapMarksOfAMeshInARunLieAtItsEndsByDisplacement)
{
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  // Divided by 100, the lap becomes a fraction of an edge: a t of 0.1 would end mark a0 a tenth of
  // the way from corner 1 to corner 0.
  const double t = setLCLapL(*field->getMS(), draw, field, 0) / 100.0;
  ASSERT_GT(t, 0.0);
  const AcGePoint3d c0 = corner(0), c1 = corner(1), c2 = corner(2), c3 = corner(3);
  // At displacement 0 the marks lie on edges 1-0 and 3-2, at displacement 1 on edges 1-3 and 0-2.
  // The order of points matters, since b0 ends at its corner while the others start there.
  const std::vector<AcGePoint3d> a0 = {c1, c1 + (c0 - c1) * t};
  const std::vector<AcGePoint3d> b0 = {c3 + (c2 - c3) * t, c3};
  const std::vector<AcGePoint3d> a1 = {c1, c1 + (c3 - c1) * t};
  const std::vector<AcGePoint3d> b1 = {c0, c0 + (c2 - c0) * t};
  struct Case {
    int displace, first, last;
    std::vector<std::vector<AcGePoint3d>> marks;
    int result;  // that of the polyline call of mark B (the recorder never aborts), else 1
  } cases[] = {
      {0, 1, 0, {a0}, 1}, {0, 0, 1, {b0}, 0}, {0, 1, 1, {a0, b0}, 0},
      {1, 0, 1, {a1}, 1}, {1, 1, 0, {b1}, 0}, {2, 1, 1, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "displacement " << c.displace << " first " << c.first << " last " << c.last);
    Access::displace2nd(*field) = c.displace;
    recorder.clear();
    EXPECT_EQ(mesh().commonDraw(draw, KRV_CNBEnums::kMeshInRow, 0, c.first, c.last), c.result);
    const auto lines = polylines(recorder);
    ASSERT_EQ(lines.size(), c.marks.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(samePoints(lines[i], c.marks[i]));
  }
  // No frame: no marks.
  Access::drawFrame(*field) = Adesk::kFalse;
  recorder.clear();
  // Called directly with both flags set, so that the missing frame is the one reason for the empty
  // result. It answers 0 here, whereas displacement 2 without marks answers 1 through commonDraw.
  EXPECT_EQ(mesh().cDrawMeshInRow(draw, 0, 1, 1), 0);
  EXPECT_TRUE(recorder.displayList().empty());
}

TEST_F(MeshPlacedDrawSingle, AStirrupMeshLaidAsSeveralMeshesShowsTheSizeOfTheWholeMesh)
{
  Access::isAStirrup(*field) = 1;
  Access::mfdt(*field) = 1;
  // The field gets a size different from the 5.0 by 2.0 of its meshes, so the result shows which
  // of the two was taken.
  Access::length(*field) = 12.0;
  Access::width(*field) = 3.0;
  double width = 0.0, length = 0.0;
  // The width comes back before the length, the reverse of the order in which initGeoPL takes
  // them.
  getSize(nullptr, &mesh(), nullptr, width, length);
  EXPECT_DOUBLE_EQ(width, 3.0);
  EXPECT_DOUBLE_EQ(length, 12.0);

  // Split the old way (labels differ), or another kind of field: the mesh's own size.
  mesh(1).setLabel(L"M2");
  KRV_CMeshPlaced::setAskForLike(0);
  getSize(nullptr, &mesh(), nullptr, width, length);
  EXPECT_DOUBLE_EQ(width, 2.0);
  EXPECT_DOUBLE_EQ(length, 5.0);
  mesh(1).setLabel(L"M1");
  // The labels match again and the stirrup switch is still 1, so this setting alone brings back
  // the mesh's own size.
  Access::mfdt(*field) = 0;
  getSize(nullptr, &mesh(), nullptr, width, length);
  EXPECT_DOUBLE_EQ(width, 2.0);
  EXPECT_DOUBLE_EQ(length, 5.0);
}
