// Geometry, drawing and texts of the list-mesh bar groups.
#include "KRV_CBMStab.h"

#include "KRV_CImage.h"

#include "ge/acutgeom.h"

#include <algorithm>
#include <cmath>

namespace {

// Angles are in radians from the X axis, so this one steps along Y and 0.0 along X.
constexpr double kHalfPi = 1.5707963267948966;
// Bars at or before this coordinate lie outside the picture.
constexpr double kDrawEps = 2.220446049250313e-10;
constexpr int kRtNorm = 5100;

// The comparison is exact, so the sentinel has to be assigned as it is and not reached by
// arithmetic.
bool isSet(double v) { return v != KRV_CBMStab::kUndefined; }

AcGePoint3d polar(const AcGePoint3d& p, double angle, double dist)
{
  const ads_point from = {p.x, p.y, p.z};
  ads_point to;
  acutPolar(from, angle, dist, to);
  return AcGePoint3d(to[0], to[1], to[2]);
}

}  // namespace

// KRV_CBMStab

void KRV_CBMStab::Assert() const {}

// Takes a number of bars but stores the number of gaps between them: 5 bars become 4 spacings. A
// count of 1, 0 or less becomes 0, which IsValid rejects.
void KRV_CBMStab::SetStab(double diameter, double length, int count, double spacing, double xStart,
                          double yStart, double zStart)
{
  m_Diameter = diameter;
  m_Length = length;
  m_Spacings = std::max(count - 1, 0);
  m_Spacing = spacing;
  m_XStart = xStart;
  m_YStart = yStart;
  m_ZStart = zStart;
  Assert();
}

// The start in z is not part of the test, so a group can be valid without it.
int KRV_CBMStab::IsValid() const
{
  return isSet(m_Diameter) && isSet(m_Length) && isSet(m_Spacing) && isSet(m_XStart) && isSet(m_YStart) &&
                 m_Spacings > 0
             ? 1
             : 0;
}

// Turns gaps back into bars, so 4 spacings give 5 bars, and an invalid group counts as 0.
int KRV_CBMStab::StabAnzahl() const { return IsValid() ? m_Spacings + 1 : 0; }

double KRV_CBMStab::Durchmesser() const
{
  Assert();
  return m_Diameter;
}

double KRV_CBMStab::Abstand() const
{
  Assert();
  return m_Spacing;
}

double KRV_CBMStab::XStart() const
{
  Assert();
  return m_XStart;
}

double KRV_CBMStab::YStart() const
{
  Assert();
  return m_YStart;
}

// With a start set, the result is the far end of the bar in x and not its bare length: a start of
// 0.25 and a length of 5 give 5.25. Callers that need the bare length must not take it from here.
double KRV_CBMStab::Laenge() const
{
  if (!isSet(m_Length)) return kUndefined;
  return isSet(m_XStart) ? m_XStart + m_Length : m_Length;
}

// Appends to segs without clearing it, so several groups can be collected in one vector. Bars run
// along X and are stacked along Y.
void KRV_CBMStab::GetLineSegs(std::vector<AcGeLineSeg3d>& segs) const
{
  if (m_Spacings > 0) {
    AcGePoint3d p(m_XStart, m_YStart, m_ZStart);
    // The bound is inclusive because there is one bar more than there are gaps.
    for (int i = 0; i <= m_Spacings; ++i) {
      segs.emplace_back(p, polar(p, 0.0, m_Length));
      p = polar(p, kHalfPi, m_Spacing);
    }
  }
  Assert();
}

// Unlike GetLineSegs, a group without spacings still draws its one bar here.
void KRV_CBMStab::Draw(KRV_CImage& image, short colour, double limit)
{
  AcGePoint3d p(m_XStart, m_YStart, m_ZStart);
  AcGePoint3d end;
  for (int i = 0; i <= m_Spacings; ++i) {
    // Leaves the loop instead of skipping the bar, since further steps in Y lead further past the
    // limit. With a start of 0.1, a spacing of 0.5 and a limit of 1.0, the bars at 0.1 and 0.6 are
    // drawn and 1.1 ends the loop.
    if (p.y < kDrawEps || p.y > limit) break;
    image.DrawLine(p, 0.0, m_Length, colour, end, m_Diameter, 0);
    p = polar(p, kHalfPi, m_Spacing);
  }
  Assert();
}

// Replaces the text instead of extending it, and leaves it untouched for an invalid group; the
// return code is the same in both cases. Values are scaled by 1000 and the last number is the
// count of gaps: 0.008 is written as 8.0, and 5 bars at 0.15 as e150,4.
int KRV_CBMStab::strAdd(CString& text)
{
  if (IsValid())
    text.Format(L"Xd%.1f@x%.0f@y%.0f@l%.0f@e%.0f,%d@", m_Diameter * 1000, m_XStart * 1000, m_YStart * 1000,
                m_Length * 1000, m_Spacing * 1000, m_Spacings);
  return kRtNorm;
}

// KRV_CBMLaengsStab

void KRV_CBMLaengsStab::Assert() const {}

void KRV_CBMLaengsStab::SetLaengsStab(int doubleBars, int staggering, int dz, double shortStart, double shortEnd)
{
  m_DoubleBars = doubleBars;
  m_Staggering = staggering;
  m_Dz = dz;
  m_ShortStart = shortStart;
  m_ShortEnd = shortEnd;
  Assert();
}

// When all three switches are set, the first bar of each pair keeps its full length and its double
// is the shortened one, so walkBar no longer alternates by toggle.
int KRV_CBMLaengsStab::Laengsdz() const { return m_DoubleBars && m_Staggering && m_Dz ? 1 : 0; }

// The counterpart of the base method for bars along Y: the far end is measured from the start in
// y.
double KRV_CBMLaengsStab::Laenge() const
{
  if (!isSet(m_Length)) return kUndefined;
  return isSet(m_YStart) ? m_YStart + m_Length : m_Length;
}

// Works out one position of the group and hands each resulting bar to the sink as start, length
// and kind. GetLineSegs and Draw both go through here, so the segments and the picture follow the
// same staggering.
template <class Sink>
void KRV_CBMLaengsStab::walkBar(const AcGePoint3d& base, int toggle, int withDoubleBars, double doubleOffset,
                                Sink&& sink) const
{
  double len = m_Length;
  AcGePoint3d start = base;
  const bool shortened = toggle && m_Staggering && !Laengsdz();
  // The start moves up by m_ShortStart and the length loses both ends: a length of 6 with 0.5 and
  // 1.0 leaves 4.5, starting 0.5 higher.
  if (shortened) {
    start = polar(base, kHalfPi, m_ShortStart);
    len -= m_ShortStart + m_ShortEnd;
  }
  // The first bar carries m_DoubleBars as its kind even when its double is not requested; the
  // double itself gets 0.
  sink(start, len, m_DoubleBars);
  if (m_DoubleBars && withDoubleBars) {
    if (Laengsdz() && !shortened) {
      start = polar(start, kHalfPi, m_ShortStart);
      len -= m_ShortStart + m_ShortEnd;
    }
    // The double lies beside the first bar in X, at a distance given in diameters: 1.5 at a
    // diameter of 0.01 is 0.015.
    start = polar(start, 0.0, doubleOffset * m_Diameter);
    sink(start, len, 0);
  }
}

// The toggle belongs to the caller and flips once for each bar, so the alternation carries on into
// the next group. Five bars leave it flipped, four leave it as it was.
void KRV_CBMLaengsStab::GetLineSegs(int withDoubleBars, int& toggle, double doubleOffset,
                                    std::vector<AcGeLineSeg3d>& segs) const
{
  if (m_Spacings > 0) {
    AcGePoint3d base(m_XStart, m_YStart, m_ZStart);
    for (int i = 0; i <= m_Spacings; ++i) {
      walkBar(base, toggle, withDoubleBars, doubleOffset, [&](const AcGePoint3d& s, double len, int) {
        segs.emplace_back(s, polar(s, kHalfPi, len));
      });
      base = polar(base, 0.0, m_Spacing);
      toggle = !toggle;
    }
  }
  Assert();
}

void KRV_CBMLaengsStab::Draw(KRV_CImage& image, short colour, int& toggle, double doubleOffset, int withDoubleBars,
                             double limit)
{
  AcGePoint3d base(m_XStart, m_YStart, m_ZStart);
  AcGePoint3d end;
  for (int i = 0; i <= m_Spacings; ++i) {
    if (base.x < kDrawEps || base.x > limit) break;
    // Must use the same toggle value that GetLineSegs would have at this bar, hence the flip after
    // the call.
    walkBar(base, toggle, withDoubleBars, doubleOffset, [&](const AcGePoint3d& s, double len, int kind) {
      image.DrawLine(s, kHalfPi, len, colour, end, m_Diameter, kind);
    });
    base = polar(base, 0.0, m_Spacing);
    toggle = !toggle;
  }
  Assert();
}

int KRV_CBMLaengsStab::strAdd(CString& text)
{
  if (!IsValid()) return kRtNorm;
  const double d = m_Diameter * 1000;
  const double x = m_XStart * 1000;
  const double y = m_YStart * 1000;
  const double len = m_Length * 1000;
  const double shortLen = (m_Length - m_ShortStart - m_ShortEnd) * 1000;
  const double e = m_Spacing * 1000;
  const int n = m_Spacings;
  if (!m_Staggering) {
    text.Format(m_DoubleBars ? L"Yd%.1fd@x%.0f@y%.0f@l%.0f@e%.0f,%d@" : L"Yd%.1f@x%.0f@y%.0f@l%.0f@e%.0f,%d@", d, x,
                y, len, e, n);
  } else if (m_DoubleBars && m_Dz) {
    text.Format(L"Yd%.1fd@x%.0f;%.0f@y%.0f;%.0f@l%.0f;%.0f@e%.0f,%d@", d, x, x, y, y + m_ShortEnd * 1000, len,
                shortLen, e, n);
  } else {
    const wchar_t* format =
        m_DoubleBars ? L"Yd%.1fd@x%.0f@y%.0f@l%.0f@e%.0f,%d@" : L"Yd%.1f@x%.0f@y%.0f@l%.0f@e%.0f,%d@";
    text.Format(format, d, x, y, len, 2 * e, (n + 1) / 2);
    // Staggered bars without dz are written as two interleaved groups at double spacing, the
    // second one spacing further in x. It has to be appended, as a second Format would discard the
    // first group.
    text.AppendFormat(format, d, x + e, y + m_ShortEnd * 1000, shortLen, 2 * e, n / 2);
  }
  return kRtNorm;
}
