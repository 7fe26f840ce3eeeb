// The recording device context: pen and brush selection and restoring,
// lines from the current position, polygons and texts, with the attributes
// in force at the time.
#include "win/clientdc.h"

#include <gtest/gtest.h>

namespace {

// Answers record i as kind T. A wrong index or another kind throws, so a test fails instead of
// misreading a record.
template <class T>
const T& recordAt(const CDC& dc, std::size_t i)
{
  return std::get<T>(dc.records().at(i));
}

}  // namespace

TEST(ClientDcTest, ColourReferencesKeepRedInTheLowByte)
{
  // Red takes bits 0 to 7, green 8 to 15 and blue 16 to 23, so (1, 2, 3) reads backwards in hex as
  // 0x00030201.
  EXPECT_EQ(RGB(0, 0, 255), 0x00FF0000u);
  EXPECT_EQ(RGB(1, 2, 3), 0x00030201u);
  EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
}

TEST(ClientDcTest, SelectingAnswersThePreviousObjectAndRestores)
{
  CClientDC dc(nullptr);
  CPen* defaultPen = dc.GetCurrentPen();
  CBrush* defaultBrush = dc.GetCurrentBrush();
  CPen red(PS_SOLID, 2, RGB(255, 0, 0));
  CBrush green(RGB(0, 255, 0));

  // The answer is the object being replaced; the caller keeps it to select it again later.
  EXPECT_EQ(dc.SelectObject(&red), defaultPen);
  EXPECT_EQ(dc.SelectObject(&green), defaultBrush);
  dc.MoveTo(1, 2);
  dc.LineTo(3, 4);
  const POINT square[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}};
  EXPECT_TRUE(dc.Polygon(square, 4));
  EXPECT_EQ(dc.SelectObject(defaultPen), &red);
  EXPECT_EQ(dc.SelectObject(defaultBrush), &green);
  // Drawn after the defaults are back, so these two records must show them. Two points are the
  // fewest a polygon accepts.
  dc.LineTo(9, 9);
  dc.Polygon(square, 2);

  // Only drawing adds records, in call order; MoveTo and SelectObject add none. Each record keeps
  // the pen and brush values of its own moment, so record 0 stays red after the pen is changed
  // back.
  ASSERT_EQ(dc.records().size(), 4u);
  EXPECT_EQ(recordAt<plat::DcLine>(dc, 0).pen, (plat::DcPen{PS_SOLID, 2, RGB(255, 0, 0)}));
  EXPECT_EQ(recordAt<plat::DcPolygon>(dc, 1).brush, RGB(0, 255, 0));
  EXPECT_EQ(recordAt<plat::DcPolygon>(dc, 1).pen.color, RGB(255, 0, 0));
  EXPECT_EQ(recordAt<plat::DcLine>(dc, 2).pen, (plat::DcPen{PS_SOLID, 1, RGB(0, 0, 0)}));
  EXPECT_EQ(recordAt<plat::DcPolygon>(dc, 3).brush, RGB(255, 255, 255));
}

TEST(ClientDcTest, NullOrUncreatedObjectsAreNotSelected)
{
  CClientDC dc(nullptr);
  CPen* before = dc.GetCurrentPen();
  CPen empty;
  // A pen without CreatePen holds nothing to select. Null means refused, and the current pen
  // stays.
  EXPECT_EQ(dc.SelectObject(&empty), nullptr);
  // The casts choose between the pen and brush overloads.
  EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
  EXPECT_EQ(dc.SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
  EXPECT_EQ(dc.GetCurrentPen(), before);

  EXPECT_TRUE(empty.CreatePen(PS_DASH, 3, RGB(1, 1, 1)));
  // A pen that already exists refuses a second creation and keeps its first attributes, as the
  // dash style and width 3 below show.
  EXPECT_FALSE(empty.CreatePen(PS_SOLID, 1, RGB(2, 2, 2)));
  LOGPEN log{};
  ASSERT_TRUE(empty.GetLogPen(&log));
  EXPECT_EQ(log.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(log.lopnWidth.x, 3);
  EXPECT_EQ(log.lopnColor, RGB(1, 1, 1));
  // Once created, the same object is accepted. The answer is still the default pen, so the refused
  // calls changed nothing.
  EXPECT_EQ(dc.SelectObject(&empty), before);
}

TEST(ClientDcTest, LinesRunFromTheCurrentPosition)
{
  CClientDC dc(nullptr);
  // MoveTo answers the position it leaves, which is (0, 0) in a new context.
  EXPECT_EQ(dc.MoveTo(10, 20), CPoint(0, 0));
  dc.LineTo(30, 20);
  // LineTo also moves the current position to its end point, so this line starts at (30, 20)
  // without another MoveTo.
  dc.LineTo(30, 40);
  EXPECT_EQ(dc.GetCurrentPosition(), CPoint(30, 40));
  ASSERT_EQ(dc.records().size(), 2u);
  EXPECT_EQ(recordAt<plat::DcLine>(dc, 0).from, CPoint(10, 20));
  EXPECT_EQ(recordAt<plat::DcLine>(dc, 0).to, CPoint(30, 20));
  EXPECT_EQ(recordAt<plat::DcLine>(dc, 1).from, CPoint(30, 20));
  EXPECT_EQ(recordAt<plat::DcLine>(dc, 1).to, CPoint(30, 40));
}

TEST(ClientDcTest, PolygonsNeedTwoPoints)
{
  CClientDC dc(nullptr);
  const POINT one[] = {{1, 1}};
  EXPECT_FALSE(dc.Polygon(one, 1));
  // A null array is refused even with a sufficient count, and neither failed call leaves a record.
  EXPECT_FALSE(dc.Polygon(nullptr, 3));
  EXPECT_TRUE(dc.records().empty());
}

TEST(ClientDcTest, TextsAreKeptWithTheirRectangleAndFormat)
{
  CClientDC dc(nullptr);
  CRect rect(5, 6, 105, 106);
  EXPECT_EQ(dc.DrawText(CString(L"Lager"), &rect, DT_TOP | DT_LEFT), 16);
  // The count limits the text to "abc"; -1 below means up to the terminator.
  EXPECT_EQ(dc.DrawText(L"abcdef", 3, &rect, DT_WORDBREAK), 16);
  // Empty text or a missing rectangle answers height 0 and records nothing, which leaves two
  // records from four calls.
  EXPECT_EQ(dc.DrawText(L"", -1, &rect, 0), 0);
  EXPECT_EQ(dc.DrawText(L"x", -1, nullptr, 0), 0);

  ASSERT_EQ(dc.records().size(), 2u);
  const auto& first = recordAt<plat::DcText>(dc, 0);
  EXPECT_EQ(first.text, L"Lager");
  EXPECT_EQ(first.rect, CRect(5, 6, 105, 106));
  // DT_TOP and DT_LEFT are both zero, so their combination cannot be told from no flags.
  EXPECT_EQ(first.format, 0u);
  EXPECT_EQ(recordAt<plat::DcText>(dc, 1).text, L"abc");
  EXPECT_EQ(recordAt<plat::DcText>(dc, 1).format, DT_WORDBREAK);
}
