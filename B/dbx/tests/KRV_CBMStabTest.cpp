#include "KRV_CBMStab.h"

#include "KRV_CImage.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

constexpr double kUndef = -DBL_MAX;

void expectSeg(const AcGeLineSeg3d& seg, double x0, double y0, double x1, double y1)
{
  EXPECT_NEAR(seg.startPoint().x, x0, 1e-12);
  EXPECT_NEAR(seg.startPoint().y, y0, 1e-12);
  EXPECT_NEAR(seg.endPoint().x, x1, 1e-12);
  EXPECT_NEAR(seg.endPoint().y, y1, 1e-12);
}

TEST(BMStab, FreshAndSingleBarGroupsAreInvalid)
{
  KRV_CBMStab q;
  KRV_CBMLaengsStab l;
  EXPECT_EQ(q.IsValid(), 0);
  EXPECT_EQ(q.StabAnzahl(), 0);
  EXPECT_EQ(q.Durchmesser(), kUndef);
  EXPECT_EQ(q.Abstand(), kUndef);
  EXPECT_EQ(q.Laenge(), 3.0);
  EXPECT_EQ(l.Laenge(), 14.0);
  std::vector<AcGeLineSeg3d> segs;
  q.GetLineSegs(segs);
  EXPECT_TRUE(segs.empty());
  CString text(L"keep");
  EXPECT_EQ(q.strAdd(text), 5100);
  EXPECT_EQ(l.strAdd(text), 5100);
  EXPECT_EQ(text, CString(L"keep"));

  for (int count : {1, 0, -3}) {
    q.SetStab(0.008, 2.0, count, 0.15, 0.0, 0.1, 0.0);
    EXPECT_EQ(q.IsValid(), 0) << count;
    EXPECT_EQ(q.StabAnzahl(), 0) << count;
    q.GetLineSegs(segs);
    EXPECT_TRUE(segs.empty());
  }
  // Drawing still draws the one bar.
  std::list<KRV_CElemDiam> elems;
  KRV_CImage image(&elems);
  q.Draw(image, 2, 10.0);
  EXPECT_EQ(elems.size(), 1u);
}

TEST(BMStab, LengthIsTheFarEndOfTheBars)
{
  KRV_CBMStab q;
  q.SetStab(0.008, 2.5, 3, 0.1, 0.05, kUndef, 0);
  EXPECT_DOUBLE_EQ(q.Laenge(), 2.55);
  q.SetStab(0.008, 2.5, 3, 0.1, kUndef, 0.05, 0);
  EXPECT_DOUBLE_EQ(q.Laenge(), 2.5);
  q.SetStab(0.008, kUndef, 3, 0.1, 0.05, 0.05, 0);
  EXPECT_EQ(q.Laenge(), kUndef);
  KRV_CBMLaengsStab l;
  l.SetStab(0.008, 2.5, 3, 0.1, 0.05, 0.2, 0);
  EXPECT_DOUBLE_EQ(l.Laenge(), 2.7);
}

TEST(BMStab, TransverseBarsRunAlongXAndFollowAlongY)
{
  KRV_CBMStab q;
  q.SetStab(0.008, 2.4, 3, 0.15, 0.1, 0.025, 0.5);
  EXPECT_EQ(q.StabAnzahl(), 3);
  std::vector<AcGeLineSeg3d> segs;
  q.GetLineSegs(segs);
  ASSERT_EQ(segs.size(), 3u);
  expectSeg(segs[0], 0.1, 0.025, 2.5, 0.025);
  expectSeg(segs[2], 0.1, 0.325, 2.5, 0.325);
  EXPECT_DOUBLE_EQ(segs[2].startPoint().z, 0.5);

  // Drawing stops at the first bar outside (0, limit].
  std::list<KRV_CElemDiam> elems;
  KRV_CImage image(&elems);
  q.Draw(image, 2, 0.2);
  EXPECT_EQ(elems.size(), 2u);
  EXPECT_DOUBLE_EQ(elems.front().m_Diam, 0.008);
  elems.clear();
  q.SetStab(0.008, 2.4, 3, 0.15, 0.1, 0.0, 0.0);
  q.Draw(image, 2, 10.0);
  EXPECT_TRUE(elems.empty());
}

// Five staggered longitudinal bars, 0.2 apart, 4 long; short bars start
// 0.5 later and end 0.3 earlier; double bars lie 2 diameters beside.
KRV_CBMLaengsStab staggeredGroup(int doubleBars, int dz)
{
  KRV_CBMLaengsStab l;
  l.SetStab(0.01, 4.0, 5, 0.2, 0.1, 0.0, 0.0);
  l.SetLaengsStab(doubleBars, 1, dz, 0.5, 0.3);
  return l;
}

bool isShort(const AcGeLineSeg3d& seg) { return std::abs(seg.startPoint().y - 0.5) < 1e-12; }

TEST(BMLaengsStab, StaggeredBarsAlternateFromTheToggle)
{
  const KRV_CBMLaengsStab l = staggeredGroup(0, 0);
  std::vector<AcGeLineSeg3d> segs;
  int toggle = 0;
  l.GetLineSegs(1, toggle, 2.0, segs);
  ASSERT_EQ(segs.size(), 5u);
  EXPECT_EQ(toggle, 1);
  expectSeg(segs[0], 0.1, 0.0, 0.1, 4.0);
  expectSeg(segs[1], 0.3, 0.5, 0.3, 3.7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(isShort(segs[i]), i % 2 == 1) << i;
  // The toggle carries on into the next group.
  segs.clear();
  l.GetLineSegs(1, toggle, 2.0, segs);
  EXPECT_TRUE(isShort(segs[0]));
}

TEST(BMLaengsStab, DoubleBarsWithAndWithoutMixedFlag)
{
  std::vector<AcGeLineSeg3d> segs;
  int toggle = 0;
  // Mixed: every bar full, every double bar short, 2 diameters beside it.
  const KRV_CBMLaengsStab mixed = staggeredGroup(1, 1);
  EXPECT_EQ(mixed.Laengsdz(), 1);
  mixed.GetLineSegs(1, toggle, 2.0, segs);
  ASSERT_EQ(segs.size(), 10u);
  EXPECT_EQ(toggle, 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(isShort(segs[2 * i])) << i;
    EXPECT_TRUE(isShort(segs[2 * i + 1])) << i;
  }
  expectSeg(segs[1], 0.12, 0.5, 0.12, 3.7);

  // Not mixed: bars 1 and 3 and their double bars short.
  segs.clear();
  toggle = 0;
  const KRV_CBMLaengsStab plain = staggeredGroup(1, 0);
  EXPECT_EQ(plain.Laengsdz(), 0);
  plain.GetLineSegs(1, toggle, 2.0, segs);
  ASSERT_EQ(segs.size(), 10u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(isShort(segs[2 * i]), i % 2 == 1) << i;
    EXPECT_EQ(isShort(segs[2 * i + 1]), i % 2 == 1) << i;
  }
  // Without asking for double bars none is given.
  segs.clear();
  plain.GetLineSegs(0, toggle, 2.0, segs);
  EXPECT_EQ(segs.size(), 5u);
}

TEST(BMLaengsStab, DrawStopsAtTheLimitWithoutFlippingForSkippedBars)
{
  KRV_CBMLaengsStab l = staggeredGroup(1, 0);
  std::list<KRV_CElemDiam> elems;
  KRV_CImage image(&elems);
  int toggle = 0;
  l.Draw(image, 2, toggle, 1.0, 1, 0.35);  // bars at x 0.1 and 0.3
  EXPECT_EQ(toggle, 0);
  ASSERT_EQ(elems.size(), 4u);
  auto it = elems.begin();
  EXPECT_EQ(it->m_Kind, 1);  // the bar carries the double-bar flag
  ++it;
  EXPECT_EQ(it->m_Kind, 0);  // its double bar does not
  EXPECT_NEAR(it->m_Elem.sp[0], 0.11, 1e-12);
  ++it;
  EXPECT_NEAR(it->m_Elem.sp[1], 0.5, 1e-12);  // second bar short
}

TEST(BMStab, CompactTexts)
{
  KRV_CBMStab q;
  q.SetStab(0.008, 2.4, 10, 0.15, 0.0, 0.025, 0.0);
  CString text;
  q.strAdd(text);
  EXPECT_EQ(text, CString(L"Xd8.0@x0@y25@l2400@e150,9@"));

  struct Case {
    int doubleBars, staggering, dz;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, 0, 1, L"Yd10.0@x100@y0@l4000@e200,4@"},
      {1, 0, 0, L"Yd10.0d@x100@y0@l4000@e200,4@"},
      {1, 1, 1, L"Yd10.0d@x100;100@y0;300@l4000;3200@e200,4@"},
      {1, 1, 0, L"Yd10.0d@x100@y0@l4000@e400,2@Yd10.0d@x300@y300@l3200@e400,2@"},
      {0, 1, 0, L"Yd10.0@x100@y0@l4000@e400,2@Yd10.0@x300@y300@l3200@e400,2@"},
  };
  for (const Case& c : cases) {
    KRV_CBMLaengsStab l;
    l.SetStab(0.01, 4.0, 5, 0.2, 0.1, 0.0, 0.0);
    l.SetLaengsStab(c.doubleBars, c.staggering, c.dz, 0.5, 0.3);
    text = L"old";
    EXPECT_EQ(l.strAdd(text), 5100);
    EXPECT_EQ(text, CString(c.text)) << c.doubleBars << c.staggering << c.dz;
  }
}

}  // namespace
