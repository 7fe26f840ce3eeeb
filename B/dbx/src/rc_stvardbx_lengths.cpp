// What a variable-length table computes from its columns: the developed
// length of the bar of each row shape by shape, the mean length, the value
// of each cell (lengths, diagonals, uprights, steps), arc legs and their
// conversions, and the tail of the short form.
#include "KRV_CRcBMStVar.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "krvb_leglengths.h"
#include "krvb_rcutils.h"
#include "rc_stvardbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krvnumeric.h"

#include "ge/gearc3d.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// The same six shapes as isACShape. getSumLengthC has a case for each of them, so a shape added
// here needs one there too, or its length shrinks to the bar ends alone.
bool isCShape(KRV_CNBEnums::ShapeForm s)
{
  return s == KRV_CNBEnums::kC1 || s == KRV_CNBEnums::kC2 || s == KRV_CNBEnums::kC3 || s == KRV_CNBEnums::k15 ||
         s == KRV_CNBEnums::k26 || s == KRV_CNBEnums::k46;
}

// How often leg i counts in the developed length of the shape.
double legFactor(KRV_CNBEnums::ShapeForm s, int i)
{
  // Doubled legs stand in for the ones with factor 0. For kB1 with legs 0.5, 0.3, 0.5, 0.3, 0.1,
  // 0.1 the sum is 2 * 0.5 + 2 * 0.3 + 0.1 + 0.1 = 1.8. A shape not named here counts each leg
  // once.
  switch (s) {
  case KRV_CNBEnums::kB1:
  case KRV_CNBEnums::kB2:
  case KRV_CNBEnums::k51: return i <= 1 ? 2.0 : i <= 3 ? 0.0 : 1.0;
  case KRV_CNBEnums::kD3:
  case KRV_CNBEnums::kD3a: return i <= 1 ? 2.0 : i == 2 ? 1.0 : i <= 4 ? 0.0 : 1.0;
  case KRV_CNBEnums::kD2: return i == 0 ? 1.0 : i <= 2 ? 2.0 : i <= 4 ? 0.0 : 1.0;
  case KRV_CNBEnums::kB4: return i == 0 ? 2.0 : i == 1 ? 1.0 : i == 2 ? 0.0 : 1.0;
  default: return 1.0;
  }
}

double sum(const std::vector<double>& values)
{
  double total = 0.0;
  for (double v : values) total += v;
  return total;
}

// The length of that row of the first column of the leg, or the fallback.
double rowLengthOfLeg(const std::vector<KRV_CStVarLeg>& columns, int leg, int row, double fallback)
{
  // The search runs over the whole list, so unlike getDimArray4Row it does not depend on the order
  // of the columns. If two columns vary the same leg, the first one wins.
  for (const KRV_CStVarLeg& column : columns)
    if (column.getLegsVar() == leg) return column.getLegLength(row);
  return fallback;
}

// An index outside the array reads as 0, so the formulas below simply lose a term when the barmark
// yields fewer dimensions than they name.
double at(const AcArray<double>& values, int i) { return i >= 0 && i < values.length() ? values[i] : 0.0; }

}  // namespace

// Starts from the barmark's own dimensions and overwrites those legs that have a column with the
// length of this row. With columns for legs 0 and 2, dims[0] and dims[2] are replaced and dims[1]
// stays. The cursor p only moves forward, so the columns must be in ascending order of leg without
// duplicates; one out of order stops the replacement for all that follow.
void getDimArray4Row(const KRV_CBarMark* barMark, AcArray<double>& dims, int row,
                     const std::vector<KRV_CStVarLeg>& columns)
{
  // Emptied before the null test, so a missing barmark leaves an empty array rather than the
  // caller's old values.
  dims.setLogicalLength(0);
  if (!barMark) return;
  barMark->calcDimArray(dims);
  std::size_t p = 0;
  for (int i = 0; i < dims.length(); ++i) {
    if (p < columns.size() && columns[p].getLegsVar() == i) {
      dims[i] = columns[p].getLegLength(row);
      ++p;
    }
  }
}

// Null when the barmark, its original view or the style is missing; inStyleUnit accepts that and
// then leaves the value as it is.
const KRV_CRcStyle* KRV_CRcBMStVar::mainStyle() const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  return view ? view->getRcStyle() : nullptr;
}

double KRV_CRcBMStVar::inStyleUnit(double x, const KRV_CRcStyle* style)
{
  return style && !style->isUnitM() ? correctStyleUnit(x, style, 0) : x;
}

// ---- developed lengths

double KRV_CRcBMStVar::getSumLength(int row, const std::vector<KRV_CStVarLeg>* columns, bool withoutBarEnds) const
{
  // A caller can measure with columns of its own; null means those of the table.
  const std::vector<KRV_CStVarLeg>& v = columns ? *columns : m_Columns;
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  if (!view) return 0.0;
  const KRV_CNBEnums::ShapeForm s = barMark->getShape();
  // B3 and the C shapes contain slanted legs whose length follows from two dimensions, so a sum of
  // legs with factors cannot give it.
  if (s == KRV_CNBEnums::kB3) return getSumLengthB3(row, v, withoutBarEnds);
  if (isCShape(s)) return getSumLengthC(row, v, withoutBarEnds);

  const int legs = barMark->getNumVerts() - 1;
  // Leg lengths read from the barmark are divided by this, while the lengths held in the columns
  // are added as they stand.
  const double nm = view->getNmCorrect();
  // For kE3 with several columns the matching starts at the second one, so the first never
  // supplies the radius.
  std::size_t p = s == KRV_CNBEnums::kE3 && v.size() > 1 ? 1 : 0;
  const double ends = withoutBarEnds ? 0.0 : sum(barMark->barEndDef().additionalBarLength());
  double total = 0.0;
  for (int i = 0; i < legs; ++i) {
    const double e = legFactor(s, i);
    // For kD2 the barmark's legs 0 and 2 change places: a leg 0 without a column reads barmark leg
    // 2 with factor 1, and leg 2 reads barmark leg 0 with factor 2. Columns are still matched by
    // i, not by c.
    const int c = s == KRV_CNBEnums::kD2 ? (i == 0 ? 2 : i == 2 ? 0 : i) : i;
    // p points at the next column still to be used, so here too the columns must ascend by leg. A
    // leg without a column has the same length in each row and comes from the barmark.
    if (p >= v.size() || v[p].getLegsVar() != i) {
      total += barMark->getLegLength(c, 1, nullptr) * e / nm;
      continue;
    }
    const double x = v[p].getLegLength(row);
    if (s == KRV_CNBEnums::kE3) {
      // A lap length not given (-FLT_MAX) adds nothing.
      const double lap = barMark->getVE_LL() > -FLT_MAX * 0.5 ? barMark->getVE_LL() : 0.0;
      // The varying value is the radius, and the full circle replaces whatever total has gathered
      // so far. A radius of 0.5 with a lap of 0.3 and no bar ends gives 3.142 + 0.3 = 3.442.
      return 2.0 * kPi * x + lap + ends;
    }
    total += e * x;
    ++p;
    // A varying leg other than leg 1 makes k12b and k13 shorter by a share of leg 1. With nm equal
    // to 1 and a leg 1 of 0.314, k12b loses about 0.2 and k13 about 0.1.
    if (i != 1) {
      if (s == KRV_CNBEnums::k12b) total -= barMark->getLegLength(1, 1, nullptr) * 2.0 / kPi;
      if (s == KRV_CNBEnums::k13) total -= barMark->getLegLength(1, 1, nullptr) * e / (nm * kPi);
    }
  }
  return total + ends;
}

// Two slanted legs share dimension 1 as their height, with dimensions 0 and 3 as their bases and
// dimension 2 as the straight piece between. Dimensions 3, 4, 10, 3 give 5 + 10 + 5 = 20, plus the
// bar ends unless they are left out.
double KRV_CRcBMStVar::getSumLengthB3(int row, const std::vector<KRV_CStVarLeg>& columns, bool withoutBarEnds) const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  if (!view) return 0.0;
  const double ends = withoutBarEnds ? 0.0 : sum(view->barEndDefConst().additionalBarLength());
  AcArray<double> d;
  getDimArray4Row(barMark, d, row, columns);
  return std::sqrt(at(d, 0) * at(d, 0) + at(d, 1) * at(d, 1)) + at(d, 2) +
         std::sqrt(at(d, 3) * at(d, 3) + at(d, 1) * at(d, 1)) + ends;
}

// Dimensions 1 and 2 are the two sides of a right angle and g is the slanted leg across it. With
// dimensions 2, 3, 4, 1, 1 g is 5, so kC1 gives 5 + 2 = 7, kC2 gives 8 and kC3, which has the
// slant twice, gives 14, each before the bar ends.
double KRV_CRcBMStVar::getSumLengthC(int row, const std::vector<KRV_CStVarLeg>& columns, bool withoutBarEnds) const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  if (!view) return 0.0;
  const double ends = withoutBarEnds ? 0.0 : sum(view->barEndDefConst().additionalBarLength());
  AcArray<double> d;
  getDimArray4Row(barMark, d, row, columns);
  const double g = std::sqrt(at(d, 1) * at(d, 1) + at(d, 2) * at(d, 2));
  switch (barMark->getShape()) {
  case KRV_CNBEnums::kC1:
  case KRV_CNBEnums::k15: return g + at(d, 0) + ends;
  case KRV_CNBEnums::kC2:
  case KRV_CNBEnums::k26: return g + at(d, 0) + at(d, 3) + ends;
  case KRV_CNBEnums::kC3:
  case KRV_CNBEnums::k46: return 2.0 * g + at(d, 0) + at(d, 3) + at(d, 4) + ends;
  default: return ends;
  }
}

// The mean is weighted by the bars of each row, added ones included: 2 bars of 1.0 and 3 bars of
// 1.5 give 6.5 / 5 = 1.3. The correction for acute angles is applied to each row before weighting.
// A null step returns the mean unrounded.
double KRV_CRcBMStVar::calcMidLen(const double* step) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  const bool acute = KRV_CRcParam::instance(nullptr)->getDim4AcuteAngle() != 0;
  double total = 0.0;
  Adesk::Int16 count = 0;
  for (std::size_t i = 0; i < m_NumRows.size(); ++i) {
    const auto n = static_cast<Adesk::Int16>(m_NumRows[i].m_Number + m_NumRows[i].m_NumAdds);
    double x = getSumLength(static_cast<int>(i));
    if (acute && barMark) x = correct4AcuteAngle(barMark, x, nullptr);
    total += n * x;
    count = static_cast<Adesk::Int16>(count + n);
  }
  // Rows without bars have no mean.
  if (count == 0) return 0.0;
  const double mean = total / count;
  return step ? krv_round1(mean, *step) : mean;
}

// ---- cells

double KRV_CRcBMStVar::calcLengthRowPart(std::size_t part, int column, const KRV_CBarMark* barMark, int row,
                                         const KRV_CRcStyle* style, int colD, int colE,
                                         KRV_CRcEnums::TYPE_OF_INPUT) const
{
  // The short form shows the step from row to row instead of a length, so the row plays no part.
  if (m_ShortTable) return getDelta4Column(column);
  const std::size_t n = m_Columns.size();
  if (column >= 0 && static_cast<std::size_t>(column) < n) {
    const double x = getColumn(column).getLegLength(row);
    return inStyleUnit(x, style);
  }
  // Past the ordinary columns, shapes other than k25 have only the diagonal to show.
  if (!barMark || barMark->getShape() != KRV_CNBEnums::k25) return diagonalLength(row);
  // Cell n belongs to column D if there is one, otherwise to column E. With both present, E moves
  // on to cell n + 1.
  if (part == n && (colD || colE)) return uprightLength25(colD ? 1 : 0, row, nullptr);
  if (part == n + 1 && colE) return uprightLength25(0, row, nullptr);
  return 0.0;
}

// Takes legs 1 and 2 as the sides of a right angle, each from its column if it varies and from the
// barmark if not. Sides of 3 and 4 give 5, converted to the unit of the main style.
double KRV_CRcBMStVar::diagonalLength(int row) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return 0.0;
  AcArray<double> dims;
  barMark->calcDimArray(dims);
  const double b = rowLengthOfLeg(m_Columns, 1, row, at(dims, 1));
  const double c = rowLengthOfLeg(m_Columns, 2, row, at(dims, 2));
  return inStyleUnit(std::sqrt(b * b + c * c), mainStyle());
}

// Keeps the barmark's proportion between upright and leg while the leg varies. If leg 0 is 2 and
// its upright 1, a row with 3 gets 1.5. Side 1 pairs dimension 3 with leg 0, any other side
// dimension 4 with leg 2. A leg of length 0 in the barmark yields 0 instead of a division by zero.
double KRV_CRcBMStVar::uprightLength25(int side, int row, KRV_CNBEnums::Units* units) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return 0.0;
  AcArray<double> dims;
  barMark->calcDimArray(dims);
  double q = 0.0;
  double x = 0.0;
  if (side == 1) {
    q = at(dims, 0) != 0.0 ? at(dims, 3) / at(dims, 0) : 0.0;
    x = m_Columns.empty() ? 0.0 : m_Columns.front().getLegLength(row);
  } else {
    q = at(dims, 2) != 0.0 ? at(dims, 4) / at(dims, 2) : 0.0;
    // Without a column for leg 2 there is no length to scale.
    x = rowLengthOfLeg(m_Columns, 2, row, 0.0);
  }
  const double upright = q * x;
  // A non-null units only asks for the unconverted value; nothing is written through the pointer.
  return units ? upright : inStyleUnit(upright, mainStyle());
}

// An index outside the columns stands for the diagonal. Its step is taken from rows 0 and 1 alone,
// which represents the table only if isShortTableAllowed has found the diagonals fit for the short
// form.
double KRV_CRcBMStVar::getDelta4Column(int index) const
{
  if (index >= 0 && index < getNumColumns()) return getColumn(index).getDelta();
  return std::fabs(diagonalLength(1) - diagonalLength(0));
}

// ---- arc legs

int KRV_CRcBMStVar::isLegAnArc(int column, const KRV_CStVarLeg* leg, AcGeCircArc3d* arc) const
{
  // A leg handed in takes precedence over the column number. Without one, a number out of range
  // falls back to the second column, and a table with fewer than two then answers 0.
  if (!leg) {
    if (column >= 0 && column < getNumColumns())
      leg = &getColumn(column);
    else if (getNumColumns() > 1)
      leg = &getColumn(1);
    else
      return 0;
  }
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  if (!view) return 0;
  const KRV_CNBEnums::ShapeForm s = barMark->getShape();
  if (s != KRV_CNBEnums::kX1 && s != KRV_CNBEnums::k67 && s != KRV_CNBEnums::k99) return 0;
  const int segment = leg->getLegsVar();
  // The leg index is used as a segment index of the view, so it must be in range before segType is
  // asked. The test for negative values has to come before the cast to unsigned.
  if (segment < 0 || static_cast<unsigned>(segment) >= view->numVerts()) return 0;
  if (view->segType(static_cast<unsigned>(segment)) != AcDbPolyline::kArc) return 0;
  if (arc) KRV_STVAR_CHECK(view->getArcSegAt(static_cast<unsigned>(segment), *arc));
  return 1;
}

// Length and angle input treat value as degrees: radius 2 and 90 give 3.14. Other types treat it
// as a radius and multiply it by the sweep of the arc. Without force only angle and radius input
// is converted; a leg that is not an arc returns value unchanged.
double KRV_CRcBMStVar::recalcAngle2Len(KRV_CStVarLeg& leg, double value, int force) const
{
  const KRV_CRcEnums::TYPE_OF_INPUT t = leg.getTypeOfInput();
  if (!force && t != KRV_CRcEnums::kAngle4Arc && t != KRV_CRcEnums::kRadius4Arc) return value;
  AcGeCircArc3d arc;
  if (!isLegAnArc(0, &leg, &arc)) return value;
  if (t == KRV_CRcEnums::kLength4Arc || t == KRV_CRcEnums::kAngle4Arc) return arc.radius() * value / 180.0 * kPi;
  return krv_wmod(arc.endAng() - arc.startAng()) * value;
}

// The reverse of recalcAngle2Len. At radius 2 a length of 3.14 becomes 90 degrees. For radius
// input the result is the radius that gives the new length at the same sweep: an arc of radius 2
// and length 3.14 stretched to 6.28 gives 4.
double KRV_CRcBMStVar::recalcLen2Angle(const KRV_CStVarLeg& leg, double value, int force) const
{
  const KRV_CRcEnums::TYPE_OF_INPUT t = leg.getTypeOfInput();
  if (!force && t != KRV_CRcEnums::kAngle4Arc && t != KRV_CRcEnums::kRadius4Arc) return value;
  AcGeCircArc3d arc;
  if (!isLegAnArc(0, &leg, &arc)) return value;
  if (t == KRV_CRcEnums::kLength4Arc || t == KRV_CRcEnums::kAngle4Arc) return value / arc.radius() * 180.0 / kPi;
  const double length = arc.length(arc.paramOf(arc.startPoint()), arc.paramOf(arc.endPoint()));
  return length != 0.0 ? arc.radius() * value / length : 0.0;
}

// ---- short form

void KRV_CRcBMStVar::addLastLen4ShortTable(CString& text, const KRV_CRcStyle* style) const
{
  // Rows count from 0, so the last one is getNumber() - 1. Its length is joined to the caller's
  // text with a dash and no blank behind it: "1.20" and " 2.40" become "1.20-2.40".
  const double x = inStyleUnit(getSumLength(static_cast<int>(getNumber()) - 1), style);
  CString last = partText(0, x);
  last.TrimLeft();
  text = text + L"-" + last;
  text.TrimLeft();
}

// Every leg column has to pass at the precision of the style, or at 2 without a style. A diagonal
// that is needed and displayed must pass as well, since even steps in a leg do not make even steps
// in the diagonal: sides 3, 4, 5 against a fixed 4 give 5, 5.66 and 6.40.
int KRV_CRcBMStVar::isShortTableAllowed() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcStyle* style = mainStyle();
  const unsigned long precision = style ? style->getStVarPrecision() : 2;
  for (const KRV_CStVarLeg& column : m_Columns)
    if (!column.isShortTableAllowed(precision)) return 0;
  int diagonal = 0, colD = 0, colE = 0, sideD = 0, sideE = 0;
  if (barMark) calcSpecialColumnsNeeded(diagonal, colD, colE, sideD, sideE, barMark->getShape());
  if (diagonal && m_DisplayColumnF) {
    // The diagonals are put into a temporary column so that they go through the same test as the
    // legs. It gets its size before the values are set.
    KRV_CStVarLeg diagonals;
    diagonals.setLegLength(static_cast<int>(m_NumRows.size()));
    for (int r = 0; r < static_cast<int>(m_NumRows.size()); ++r) diagonals.setLeg(r, diagonalLength(r));
    if (!diagonals.isShortTableAllowed(precision)) return 0;
  }
  return 1;
}

// Adds up multiplier times real multiplier over the lines of the barmark that draw a text block
// and have bars: 2 * 3 and 1 * 4 give 10. Stage -1 takes all stages. The number of bars only
// decides whether a line counts.
int KRV_CRcBMStVar::getWdMulti(int stage) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return 0;
  KRV_VUVTransactionManager trans(barMark->database());
  int sum = 0;
  for (int i = 0; i < barMark->getNrOfChildren(); ++i) {
    const KRV_CRcSLView* line = barMark->getChildNr(i);
    if (!line || !line->getDrawTextBlock() || line->getDrawNrOfBars() <= 0) continue;
    if (stage != -1 && line->getSoCId() != stage) continue;
    const int bars = static_cast<int>(line->getRealNumberOfBars(0, 0, CString(), 0));
    if (bars > 0) sum += static_cast<int>(line->getMultiplier()) * static_cast<int>(line->getRealMulti(-1, 0));
  }
  return sum;
}
