// The device-context sink drawing into the platform's recording device
// context: pens of the line colour, blue fills, texts in their box, shells
// as fills then outlines, and the previous pen and brush selected again.
#include "AssertionRecorder.h"

#include "KrvZeichneDC.h"

#include "win/clientdc.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Calls on the sink leave records in the device context, and the tests compare those with expected
// pens, brushes, points and boxes. drawnAs picks the records of one kind and keeps their drawing
// order, so positions in its result can be relied on. Where the order between kinds matters, the
// raw record list is read instead. Records pile up during a test until clearRecords is called, and
// later counts include earlier drawing.
class KrvZeichneDCTest : public ::testing::Test {
protected:
  template <class T>
  std::vector<T> drawnAs() const
  {
    std::vector<T> out;
    for (const auto& r : dc.records())
      if (const T* p = std::get_if<T>(&r)) out.push_back(*p);
    return out;
  }

  AssertionRecorder recorder;
  CClientDC dc{nullptr};
  // The sink holds the address of dc, so dc has to be declared before it.
  CKrvZeichneDC sink{&dc};
};

}  // namespace

TEST_F(KrvZeichneDCTest, LinesTakeTheTableColourOfTheLineColour)
{
  struct Case {
    int index;
    COLORREF colour;
  };
  // Coordinates are cut toward zero and z is dropped: 1.9 becomes 1 and -3.7 becomes -3, where
  // rounding down would give -4.
  const KRV_Point3d pts[] = {{1.9f, 2.2f, 7}, {-3.7f, 4.5f, 0}, {10, 20, 0}};
  // Indices 5 and 15 both give magenta.
  for (const Case& c : {Case{4, RGB(0, 0, 255)}, Case{0, RGB(255, 255, 255)}, Case{1, RGB(0, 0, 0)},
                        Case{2, RGB(255, 0, 0)}, Case{3, RGB(0, 255, 0)}, Case{5, RGB(255, 0, 255)},
                        Case{15, RGB(255, 0, 255)}}) {
    dc.clearRecords();
    sink.setLineColor(c.index);
    sink.Polyline(3, pts);
    const auto lines = drawnAs<plat::DcLine>();
    ASSERT_EQ(lines.size(), 2u) << c.index;
    EXPECT_EQ(lines[0].pen, (plat::DcPen{PS_SOLID, 1, c.colour})) << c.index;
    EXPECT_EQ(lines[0].from, CPoint(1, 2));
    EXPECT_EQ(lines[0].to, CPoint(-3, 4));
    EXPECT_EQ(lines[1].to, CPoint(10, 20));
  }
}

TEST_F(KrvZeichneDCTest, TheLineColourStartsBlackAndNothingStaysSelected)
{
  // The pen and brush pointers from before drawing are compared afterwards to show that both were
  // selected back.
  CPen* pen = dc.GetCurrentPen();
  CBrush* brush = dc.GetCurrentBrush();
  const KRV_Point3d pts[] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
  sink.Polyline(3, pts);
  sink.Fillarea(3, pts);
  EXPECT_EQ(dc.GetCurrentPen(), pen);
  EXPECT_EQ(dc.GetCurrentBrush(), brush);
  EXPECT_EQ(drawnAs<plat::DcLine>().at(0).pen.color, RGB(0, 0, 0));
  // A single point only moves.
  dc.clearRecords();
  sink.Polyline(1, pts);
  sink.Polyline(0, pts);
  EXPECT_TRUE(dc.records().empty());
}

TEST_F(KrvZeichneDCTest, FillsAreBlueWithTheCurrentPenAndAtMostTwentyPoints)
{
  // Neither colour reaches the fill: its brush stays blue, and its border takes the black pen
  // already selected in the device context.
  sink.setLineColor(2);
  sink.setFillareaColor(3);
  const KRV_Point3d pts[] = {{0.5f, 0.5f, 0}, {5.9f, 0, 0}, {5, 5, 0}};
  sink.Fillarea(3, pts);
  auto fills = drawnAs<plat::DcPolygon>();
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].brush, RGB(0, 0, 255));
  EXPECT_EQ(fills[0].pen.color, RGB(0, 0, 0));
  EXPECT_EQ(fills[0].points, (std::vector<CPoint>{CPoint(0, 0), CPoint(5, 0), CPoint(5, 5)}));

  // Twenty points are still filled, while 21 are refused with one assertion. With the triangle
  // above that makes two polygons.
  std::vector<KRV_Point3d> many(21, KRV_Point3d{1, 1, 0});
  sink.Fillarea(20, many.data());
  sink.Fillarea(21, many.data());
  EXPECT_EQ(drawnAs<plat::DcPolygon>().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);
}

TEST_F(KrvZeichneDCTest, TextGoesIntoItsBoxAtTheTruncatedPosition)
{
  sink.setTextHeight(3.0f);
  // The byte 0xfc is ü in the Windows Western code page and must arrive as the wide character
  // U+00FC.
  sink.Text({10.7f, -20.2f, 5}, "Auflager \xfc");
  const auto texts = drawnAs<plat::DcText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"Auflager \u00fc");
  // The box is 100 by 100 from the truncated position: 10 + 100 = 110 and -20 + 100 = 80. The text
  // height of 3 doesn't change it.
  EXPECT_EQ(texts[0].rect, CRect(10, -20, 110, 80));
  EXPECT_EQ(texts[0].format, 0u);
}

TEST_F(KrvZeichneDCTest, ShellFillsEveryFaceThenDrawsEveryOutline)
{
  const KRV_Point3d pts[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  const int faces[] = {3, 0, 1, 2, 3, 0, 2, 3};
  sink.setLineColor(3);
  sink.Shell(4, pts, 8, faces);
  const auto& records = dc.records();
  // Two fills and two outlines of three lines each. With both fills first, no fill can cover an
  // outline already drawn.
  ASSERT_EQ(records.size(), 8u);
  EXPECT_TRUE(std::holds_alternative<plat::DcPolygon>(records[0]));
  EXPECT_TRUE(std::holds_alternative<plat::DcPolygon>(records[1]));
  const auto lines = drawnAs<plat::DcLine>();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2].to, CPoint(0, 0));  // the first outline closed
  EXPECT_EQ(lines[3].from, CPoint(0, 0));
  EXPECT_EQ(lines[5].to, CPoint(0, 0));
  EXPECT_EQ(lines[0].pen.color, RGB(0, 255, 0));
}

// A face of more than twenty vertices keeps its outline but is not filled;
// a face naming a point that is not there is neither filled nor outlined.
TEST_F(KrvZeichneDCTest, ShellFacesBeyondTheLimitsAreSkipped)
{
  std::vector<KRV_Point3d> pts(21);
  for (int i = 0; i < 21; ++i) pts[i] = {static_cast<float>(i), static_cast<float>(i * i), 0};
  std::vector<int> faces = {21};
  for (int i = 0; i < 21; ++i) faces.push_back(i);
  // Point 21 is one past the last and -1 lies before the first. A negative index is an error here,
  // unlike in the block-record sink.
  faces.insert(faces.end(), {3, 0, 1, 21, 3, -1, 0, 1});
  sink.Shell(21, pts.data(), static_cast<int>(faces.size()), faces.data());
  EXPECT_TRUE(drawnAs<plat::DcPolygon>().empty());
  // The large face gives 21 lines, the closing one included.
  EXPECT_EQ(drawnAs<plat::DcLine>().size(), 21u);
  // The fill of the large face, and both bad indices twice (fill and outline).
  EXPECT_EQ(AssertionRecorder::raised().size(), 5u);
}

TEST_F(KrvZeichneDCTest, CoordinatesNoIntegerHoldsStayInRange)
{
  const KRV_Point3d pts[] = {{1e20f, -1e20f, 0}, {std::numeric_limits<float>::quiet_NaN(), 3, 0}};
  sink.Polyline(2, pts);
  sink.Text(pts[0], "x");
  const auto lines = drawnAs<plat::DcLine>();
  ASSERT_EQ(lines.size(), 1u);
  // 2147483520 is the largest float below 2^31, so the upper limit is a value a float can hold.
  // The lower one is the smallest int, written as a difference because 2147483648 doesn't fit an
  // int literal.
  EXPECT_EQ(lines[0].from, CPoint(2147483520, -2147483647 - 1));
  // A NaN coordinate becomes 0.
  EXPECT_EQ(lines[0].to, CPoint(0, 3));
  // 2147483520 + 100 still fits an int, so the right edge of the box doesn't overflow.
  EXPECT_EQ(drawnAs<plat::DcText>().at(0).rect.right, 2147483620);
}
