#pragma once
// The bar groups of a list mesh (metres). KRV_CBMStab: equally spaced
// parallel bars running along x, one after the other along y (the
// transverse bars). KRV_CBMLaengsStab: bars running along y, one after the
// other along x (the longitudinal bars), which may be staggered (every
// second bar short) and doubled (a second bar beside each one).
#include "tekoralb_export.h"

#include "ge/gelnsg3d.h"
#include "win/cstring.h"

#include <cfloat>
#include <vector>

class KRV_CImage;

class TEKORALB_EXPORT KRV_CBMStab {
public:
  // Marks a value that is not set; never scaled.
  static constexpr double kUndefined = -DBL_MAX;

  KRV_CBMStab() = default;
  KRV_CBMStab(const KRV_CBMStab&) = default;
  KRV_CBMStab& operator=(const KRV_CBMStab&) = default;
  virtual ~KRV_CBMStab() = default;

  // count is the number of bars; it is kept as count - 1 (at least 0).
  void SetStab(double diameter, double length, int count, double spacing, double xStart, double yStart,
               double zStart);
  void SetDiam(double diameter) { m_Diameter = diameter; }
  void SetDist(double spacing) { m_Spacing = spacing; }

  // 1 when every value is set and the group has at least two bars.
  int IsValid() const;
  // The number of bars of a valid group, else 0.
  int StabAnzahl() const;
  double Durchmesser() const;
  double Abstand() const;
  double XStart() const;
  double YStart() const;
  // The far end of the bars in x: x start + length (the length alone when
  // the x start is not set); not set when the length is not.
  double Laenge() const;

  // Appends one segment per bar of a group with at least two bars.
  void GetLineSegs(std::vector<AcGeLineSeg3d>& segs) const;
  // Draws the bars, in order, while their y lies within (0, limit].
  void Draw(KRV_CImage& image, short colour, double limit);
  // The group in the companion's compact form (millimetres), written only
  // for a valid group. Answers 5100.
  int strAdd(CString& text);
  // Weight of the group's bars.
  double Gewicht() const;

protected:
  virtual void Assert() const;

  double m_Diameter = kUndefined;
  double m_Length = 3.0;
  int m_Spacings = 0;
  double m_Spacing = kUndefined;
  double m_XStart = kUndefined;
  double m_YStart = kUndefined;
  double m_ZStart = 0.0;
};

class TEKORALB_EXPORT KRV_CBMLaengsStab : public KRV_CBMStab {
public:
  KRV_CBMLaengsStab() { m_Length = 14.0; }

  void SetLaengsStab(int doubleBars, int staggering, int dz, double shortStart, double shortEnd);

  int DoppelStab() const { return m_DoubleBars; }
  int Staffelung() const { return m_Staggering; }
  int dz() const { return m_Dz; }
  double AbstandKurzerStabAnfang() const { return m_ShortStart; }
  double AbstandKurzerStabEnde() const { return m_ShortEnd; }
  // 1 when double bars, staggering and the mixed flag are all on: every
  // bar keeps its full length and every double bar is short.
  int Laengsdz() const;
  // As the base, with the y start in place of the x start.
  double Laenge() const;

  // toggle: non-zero when the next bar is a short one; it flips after each
  // bar and carries on into the next group. The double bar lies
  // doubleOffset x diameter beside its bar along x.
  void GetLineSegs(int withDoubleBars, int& toggle, double doubleOffset, std::vector<AcGeLineSeg3d>& segs) const;
  // Draws the bars, in order, while their x lies within (0, limit].
  void Draw(KRV_CImage& image, short colour, int& toggle, double doubleOffset, int withDoubleBars, double limit);
  int strAdd(CString& text);
  // firstShort: whether the group's first bar is short; flips when the
  // group has an odd number of bars, so the next group goes on alternating.
  double Gewicht(bool& firstShort) const;

protected:
  void Assert() const override;

private:
  // One bar starting from base: its segment and that of its double bar.
  template <class Sink>
  void walkBar(const AcGePoint3d& base, int toggle, int withDoubleBars, double doubleOffset, Sink&& sink) const;

  int m_DoubleBars = 0;
  int m_Staggering = 0;
  int m_Dz = 0;
  double m_ShortStart = 0.0;
  double m_ShortEnd = 0.0;
};
