// The world-draw sink drawing into the platform's recorder: invalid points,
// shells with their outlines, texts and colours; and the circle of the base.
#include "BaseTestSupport.h"

#include "KrvZeichne.h"

#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using plat::gi::Polyline;
using plat::gi::Shell;
using plat::gi::Text;

// Both kinds of non-finite value are kept at hand, because a check written as x != x would find
// NaN but let infinity pass.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Keeps the points of every polyline the circle draws.
class PolylineKeeper : public CKrvBaseDraw {
public:
  // The points are copied, so what is kept stays readable after the caller's array is gone.
  void Polyline(int n, const KRV_Point3d* points) override { drawn.emplace_back(points, points + n); }
  std::vector<std::vector<KRV_Point3d>> drawn;
};

class KrvZeichneTest : public BaseDbTest {
protected:
  // Picks the primitives of one kind out of the display list, in drawing order, and skips the
  // others. The traits are not copied, so tests of colour or fill read the display list itself.
  template <class T>
  std::vector<T> drawnAs() const
  {
    std::vector<T> out;
    for (const auto& e : rec.displayList())
      if (const T* p = std::get_if<T>(&e.primitive)) out.push_back(*p);
    return out;
  }
  // Counts the assertions raised by one particular validity check; expression, file, level and the
  // single recorded value must match as well. Passing 42 selects the polyline's check and 65 the
  // shell's.
  int invalidPointAssertions(int line) const
  {
    int count = 0;
    for (const auto& a : AssertionRecorder::raised())
      if (a.expression == L"isValid(pt)" && a.file == "krvczeichne" && a.line == line &&
          a.level == krv::smartassert::AL_DEBUG && a.values.count(L"pt") == 1)
        ++count;
    return count;
  }

  // The recorder has to stand before the sink: members are built in this order, and the sink's
  // initialiser takes the address of the recorder's world draw.
  plat::gi::Recorder rec;
  CKrvZeichne sink{&rec.worldDraw()};
};

}  // namespace

TEST_F(KrvZeichneTest, PolylineDropsInvalidPointsAndNeedsTwo)
{
  const KRV_Point3d three[] = {{0, 0, 0}, {1, kNaN, 0}, {2, 0, 0}};
  // The middle point is dropped with one assertion, and the two that remain still make an open
  // line from 0 to 2.
  sink.Polyline(3, three);
  EXPECT_EQ(invalidPointAssertions(42), 1);
  auto lines = drawnAs<Polyline>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)}));
  EXPECT_FALSE(lines[0].closed);

  // One valid point is left, too few for a line. The assertion count goes from 1 to 2, while the
  // number of recorded lines stays at 1.
  const KRV_Point3d one[] = {{5, 5, 5}, {kInf, 0, 0}};
  sink.Polyline(2, one);
  EXPECT_EQ(invalidPointAssertions(42), 2);
  EXPECT_EQ(drawnAs<Polyline>().size(), 1u);
}

TEST_F(KrvZeichneTest, ShellIsFilledWithBlackOutlinesAndKeepsTheColour)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // Each face is a vertex count followed by that many point indices: triangles 0-1-2 and 0-2-3.
  // The 8 passed to Shell is the length of this whole list, not the number of faces.
  const int faces[] = {3, 0, 1, 2, 3, 0, 2, 3};
  sink.setFillareaColor(2);
  sink.Shell(4, pts, 8, faces);

  const auto& list = rec.displayList();
  // One shell holding both faces comes first, then one outline per face.
  ASSERT_EQ(list.size(), 3u);
  const auto& shell = std::get<Shell>(list[0].primitive);
  EXPECT_EQ(shell.loops.size(), 2u);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
  // Each face's outline, closed by its first point, in the colour of index 1.
  const auto& second = std::get<Polyline>(list[2].primitive);
  // The second face 0, 2, 3 gives four points, the last repeating the first.
  EXPECT_EQ(second.points, (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0),
                                                     AcGePoint3d(0, 0, 0)}));
  EXPECT_EQ(list[1].traits.color.colorIndex(), 7);
  EXPECT_EQ(list[2].traits.color.colorIndex(), 7);
  // The outlines switch the colour to index 7, so it must be put back to the fill's index 1 or
  // whatever is drawn next would turn out in the outline colour.
  EXPECT_EQ(rec.worldDraw().subEntityTraits().color(), 1);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// One bad point rejects the whole shell, whereas a polyline merely drops it: faces refer to points
// by index, and a dropped point would shift the indices after it.
TEST_F(KrvZeichneTest, ShellWithAnInvalidPointDrawsNothingButSetsTheFill)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, kInf}, {1, 1, 0}};
  const int faces[] = {3, 0, 1, 2};
  sink.Shell(3, pts, 4, faces);
  EXPECT_EQ(invalidPointAssertions(65), 1);
  EXPECT_TRUE(rec.displayList().empty());
  // The fill type is set although nothing is drawn, so it remains in the traits after the refused
  // call.
  EXPECT_EQ(rec.worldDraw().subEntityTraits().fillType(), kAcGiFillAlways);
}

TEST_F(KrvZeichneTest, ShellRefusesEmptyPointsOrFaces)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const int faces[] = {3, 0, 1, 2};
  sink.Shell(0, pts, 4, faces);
  sink.Shell(3, pts, 0, faces);
  EXPECT_TRUE(rec.displayList().empty());
  // The two refusals come from separate checks. The second call passes the point check, which is
  // why each assertion is counted once.
  EXPECT_EQ(raisedCount(L"n > 0", 58), 1);
  EXPECT_EQ(raisedCount(L"numFace > 0", 59), 1);
}

// Faces the outline cannot take are left out, each after an assertion:
// an index outside the points, more than 255 vertices, a face running past
// the list.
TEST_F(KrvZeichneTest, ShellOutlinesSkipFacesBeyondTheLimits)
{
  std::vector<KRV_Point3d> pts(300);
  // The points zigzag along x, so no two of them coincide.
  for (int i = 0; i < 300; ++i) pts[i] = {static_cast<float>(i), static_cast<float>(i % 2), 0};
  // With 300 points the last valid index is 299, so the first triangle is good and the second,
  // naming 300, is not. The closing 256 is the count of a third face, whose indices the loop
  // appends.
  std::vector<int> faces = {3, 0, 1, 299, 3, 0, 1, 300, 256};
  for (int i = 0; i < 256; ++i) faces.push_back(i);
  // A good triangle 2-3-4 follows the refused faces, to show that the walk goes on after them. The
  // last face claims four vertices, but just 5 and 6 are left.
  faces.insert(faces.end(), {3, 2, 3, 4, 4, 5, 6});

  // Notes the size of each outline before passing it on. This works because Shell draws its
  // outlines through the virtual Polyline.
  struct Outlines : CKrvZeichne {
    using CKrvZeichne::CKrvZeichne;
    void Polyline(int n, const KRV_Point3d* points) override { counts.push_back(n); CKrvZeichne::Polyline(n, points); }
    std::vector<int> counts;
  } outlines(&rec.worldDraw());
  outlines.Shell(300, pts.data(), static_cast<int>(faces.size()), faces.data());
  // The two good triangles give three corners and the closing point each; the three refused faces
  // account for the three assertions.
  EXPECT_EQ(outlines.counts, (std::vector<int>{4, 4}));
  EXPECT_EQ(AssertionRecorder::raised().size(), 3u);
}

TEST_F(KrvZeichneTest, ShellEndsItsFaceWalkAtAFaceCountWithoutAbsoluteValue)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  // The smallest int, -2147483648, has no positive counterpart, since the largest int is
  // 2147483647. A walk that steps on by the absolute value of the count cannot step over it, so it
  // must stop there with one assertion.
  const int faces[] = {3, 0, 1, 2, std::numeric_limits<int>::min(), 0, 1, 2};
  sink.Shell(3, pts, 8, faces);
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);
}

TEST_F(KrvZeichneTest, TextUsesTheStoredHeightAndNoDirectionOrNormal)
{
  sink.setTextHeight(0.5f);
  // Direction and normal are set to values that would turn the text visibly, so the default axes
  // found below prove that they were not used.
  sink.setTextDirection({0, 1, 0});
  sink.setTextNormal({1, 0, 0});
  // The narrow byte E4 has to arrive as the wide character U+00E4.
  sink.Text({1, 2, 3}, "Feder\xe4");
  auto texts = drawnAs<Text>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"Feder\u00e4");
  EXPECT_EQ(texts[0].position, AcGePoint3d(1, 2, 3));
  EXPECT_DOUBLE_EQ(texts[0].style.textSize(), 0.5);
  EXPECT_DOUBLE_EQ(texts[0].style.xScale(), 0.8);
  // The zero vectors the sink passes leave the host's defaults: the world
  // x axis in the XY plane.
  EXPECT_EQ(texts[0].xAxis, AcGeVector3d::kXAxis);
  EXPECT_EQ(texts[0].normal, AcGeVector3d::kZAxis);
}

TEST_F(KrvZeichneTest, ATextWithoutAPlaceIsNotDrawn)
{
  const float inf = std::numeric_limits<float>::infinity();
  // Each of the three calls spoils a different coordinate, with NaN, infinity and negative
  // infinity. The valid text at the end shows that the sink still draws after the refusals.
  sink.Text({std::nanf(""), 2, 3}, "A");
  sink.Text({1, inf, 3}, "B");
  sink.Text({1, 2, -inf}, "C");
  EXPECT_TRUE(drawnAs<Text>().empty());
  sink.Text({1, 2, 3}, "D");
  EXPECT_EQ(drawnAs<Text>().size(), 1u);
}

TEST_F(KrvZeichneTest, TextColourIsTheLineColourMapped)
{
  // Text and line colour are one setting, and the last call wins: text colour 2 gives the line
  // index 1, then line colour 4 gives the text index 5.
  sink.setTextColor(2);
  const KRV_Point3d pts[] = {{0, 0, 0}, {1, 0, 0}};
  sink.Polyline(2, pts);
  sink.setLineColor(4);
  sink.Text({0, 0, 0}, "A");
  const auto& list = rec.displayList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
  EXPECT_EQ(list[1].traits.color.colorIndex(), 5);
}

TEST(KrvBaseDrawTest, CircleIs37PointsAboutTheAxis)
{
  PolylineKeeper keeper;
  // The length of the axis vector is the radius, here 2, and its direction is the normal of the
  // circle's plane.
  keeper.Circle({0, 0, 0}, {0, 0, 2});
  ASSERT_EQ(keeper.drawn.size(), 1u);
  const auto& pts = keeper.drawn[0];
  ASSERT_EQ(pts.size(), 37u);
  for (const KRV_Point3d& p : pts) {
    EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, 1e-5);
    EXPECT_EQ(p.z, 0.0f);
  }
  // With steps of ten degrees from 10 to 370, the 37th point falls on the first and closes the
  // circle.
  EXPECT_NEAR(pts.front().x, pts.back().x, 1e-5);
  EXPECT_NEAR(pts.front().y, pts.back().y, 1e-5);
  // Ten degrees apart, the first at ten degrees.
  EXPECT_NEAR(std::atan2(std::fabs(pts[0].y), std::fabs(pts[0].x)), 0.17453292, 1e-5);
  // The chord between neighbours is 2 * r * sin(5 degrees), which is about 0.349 for r = 2.
  EXPECT_NEAR(std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y), 2 * 2 * std::sin(0.0872664626), 1e-5);
}

TEST(KrvBaseDrawTest, CircleAboutOtherAxes)
{
  struct Case {
    KRV_Point3d centre, axis;
    float radius;
  };
  // An axis along x, one along y and an oblique one, with lengths 3, 1 and the root of 2 as the
  // expected radii.
  for (const Case& c : {Case{{1, 2, 3}, {3, 0, 0}, 3}, Case{{0, 0, 0}, {0, 1, 0}, 1}, Case{{0, 0, 0}, {1, 1, 0}, std::sqrt(2.0f)}}) {
    PolylineKeeper keeper;
    keeper.Circle(c.centre, c.axis);
    ASSERT_EQ(keeper.drawn.at(0).size(), 37u);
    for (const KRV_Point3d& p : keeper.drawn[0]) {
      const float dx = p.x - c.centre.x, dy = p.y - c.centre.y, dz = p.z - c.centre.z;
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), c.radius, 1e-5);
      // A zero scalar product with the axis means that the point lies in the plane through the
      // centre at right angles to it.
      EXPECT_NEAR(dx * c.axis.x + dy * c.axis.y + dz * c.axis.z, 0.0, 1e-5);
    }
  }
  // A zero axis has no direction to normalise. The points must collapse onto the centre; a NaN
  // from a division by zero would fail these comparisons.
  PolylineKeeper zero;
  zero.Circle({4, 5, 6}, {0, 0, 0});
  for (const KRV_Point3d& p : zero.drawn.at(0)) EXPECT_TRUE(p.x == 4 && p.y == 5 && p.z == 6);
}

TEST(KrvBaseDrawTest, TheBaseDrawsNothingAndMeasuresNothing)
{
  // The sizes start at nonzero values, so the zeros checked below must have been written by the
  // call.
  int width = 7, height = 8;
  CKrvBaseDraw base;
  EXPECT_EQ(base.inquireExtent("abc", width, height), 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
}
