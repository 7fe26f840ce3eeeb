// A variable-length table as the user sees it: the texts of its caption
// and of one line per bar group, their widths in the style's text styles,
// and the text grid drawn at the insertion point in the table's direction.
#include "KRV_CRcBMStVar.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_leglengths.h"
#include "krvb_lookups.h"
#include "krvb_meshdraw.h"
#include "rc_stvardbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "ge/gemat3d.h"
#include "gi/gitextstyle.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kGlEps = 2.220446049250313e-10;
// Guarded texts of this size or smaller are not drawn; see drawTableRow().
constexpr double kMinTextSize = 0.0001;

// The length -1 measures up to the terminator, and the last argument leaves control sequences
// interpreted, so the extents are those of the text as drawn. penups decides whether pen movements
// without ink count towards the size.
AcGePoint2d measure(const AcGiTextStyle& style, const CString& text, bool penups = true)
{
  return style.extents(text.GetString(), penups ? Adesk::kTrue : Adesk::kFalse, -1, Adesk::kFalse);
}

// Caption and rows may differ in their number of parts; a part without a counterpart has width 0.
double widthOf(const std::vector<double>& widths, std::size_t j) { return j < widths.size() ? widths[j] : 0.0; }

// The format must hold exactly one conversion, a "%s"; getTableTextsCaption() builds it that way.
CString formatted(const CString& format, const CString& value)
{
  CString text;
  text.Format(format.GetString(), value.GetString());
  return text;
}

}  // namespace

// ---- the drawing pass

void KRV_CRcBMStVar::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt())
    if (ext->suppressDraw()) return;
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  // Declared before links, and so destroyed after it: the transaction has to outlast the look-ups
  // it holds open.
  KRV_VUVTransactionManager trans(database());
  // What the table's look-ups open for reading is held by the draw's
  // transaction until the draw ends.
  const krv::reinf::DrawnLinks links;
  // An insertion point with -DBL_MAX in each coordinate marks a table that has not been placed,
  // and nothing is drawn for it.
  const AcGePoint3d unset(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  if (m_PtInsert.isEqualTo(unset) || !m_ShowTable) return;
  // Has to be renewed before anything is measured, because measuring and drawing both hand this
  // correction to set_RcText(). Different values in the two would put the texts out of their
  // columns.
  m_nmCorrection = krv_getNM(m_PtInsert, m_nmCorrection, this);
  m_ViewportTBCorrection = krv_GetViewPortTBCorrection(draw);
  const KRV_CBarMark* barMark = getBarMark();
  // The rows take their values from the bar mark's main view and drawTable() its normal and style,
  // so without that view there is nothing to draw.
  if (!barMark || !barMark->getBMOrig()) return;
  KRV_CStVarTable table;
  getTableTexts(table);
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  if (shape == KRV_CNBEnums::k15 || shape == KRV_CNBEnums::k26 || shape == KRV_CNBEnums::k46) table.sortColumns();
  table.trimColumns();
  // Comes after sorting and trimming because widths are stored by position and matched with the
  // parts by index in drawTableRow().
  getTableWidth(draw, table);
  drawTable(draw, table);
}

// ---- texts

void KRV_CRcBMStVar::getTableTexts(KRV_CStVarTable& table) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  const int acShape = isACShape(shape);
  int diagonal = 0, colD = 0, colE = 0, sideD = 0, sideE = 0;
  // The same five results go to the caption and to the rows, which keeps the extra columns of both
  // in step.
  calcSpecialColumnsNeeded(diagonal, colD, colE, sideD, sideE, shape);
  getTableTextsCaption(table.m_Caption, colD, colE, acShape, diagonal, sideD, sideE);
  // The counts of the rows are multiplied by the laying multiplier; when
  // no laying counts they stay as they are.
  const int laid = getWdMulti(-1);
  const int multiplier = laid == 0 ? 1 : laid;
  for (int r = 0; r < static_cast<int>(m_NumRows.size()); ++r) {
    table.m_Rows.emplace_back();
    // The line is appended empty and filled in place; no other line is added while the reference
    // is in use.
    getTableTextsRows(r, table.m_Rows.back(), colD, colE, acShape, diagonal, sideD, sideE, multiplier);
  }
}

// Fills the heading of the first column, the sum heading and one caption per shown column. Without
// a bar mark or a style the caption stays empty. sideD and sideE arrive by value, so what
// getCaptionTexts() clears in them does not reach the rows.
void KRV_CRcBMStVar::getTableTextsCaption(KRV_CStVarTableRowText& caption, int colD, int colE, int acShape,
                                          int diagonal, int sideD, int sideE) const
{
  static_cast<void>(diagonal);
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcStyle* style = mainStyle();
  if (!barMark || !style) return;
  caption.m_First = style->getStVarPosText();
  CString unit;
  switch (style->getUnit()) {
  case KRV_CNBEnums::kUnitM:
  case KRV_CNBEnums::kUnitMWithMm: unit = L"m"; break;
  case KRV_CNBEnums::kUnitMm: unit = L"mm"; break;
  case KRV_CNBEnums::kUnitInch: unit = L"in"; break;
  default: unit = L"cm"; break;
  }
  const CString& fix = style->getStVarPreSuffix();
  using krv::reinf::appendField;
  // With the affix "*", the sum text "L" and the unit cm this gives "*L*[cm]". When the sum is not
  // displayed, the text stays empty.
  if (m_DisplaySum) {
    // "%s%s%s[%s]" put together without the formatter.
    CString sum;
    appendField(sum, fix);
    appendField(sum, style->getStVarLenSum());
    appendField(sum, fix);
    sum += L'[';
    sum += unit;
    sum += L']';
    caption.m_Sum = sum;
  }
  // The format of the column captions: the affixes around the column's
  // name and the unit. The affixes are the style's own text, taken as they
  // stand: a '%' in them is doubled, so that no text of a drawing is read
  // as a conversion asking for a value never passed.
  CString literalFix;
  for (const wchar_t* c = fix.GetString(); *c != L'\0'; ++c) {
    literalFix += *c;
    if (*c == L'%') literalFix += L'%';
  }
  // An affix "5%" gives the format "5%%%s5%%[cm]", and formatted() with the name "a" turns it into
  // "5%a5%[cm]".
  CString format;
  format += literalFix;
  format += L"%s";
  format += literalFix;
  format += L'[';
  format += unit;
  format += L']';
  const Adesk::Int16 n = getNumColumns();
  // The extra columns D and E follow the stored ones at the indexes n and n + 1; when one of them
  // is needed, it takes index n.
  const Adesk::Int16 extra = static_cast<Adesk::Int16>((colD ? 1 : 0) + (colE ? 1 : 0));
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  for (Adesk::Int16 i = 0; i < n + extra; ++i)
    getCaptionTexts(caption, i, acShape, sideD, sideE, colD, colE, shape, format, unit, style);
  // A side that the loop has captioned is already cleared here. For shape k25 with colD and sideD
  // set and sideE not, the pass for index n sets sideD to 0, and no further caption is added.
  if (acShape && (sideD || sideE))
    getCaptionTexts(caption, n, acShape, sideD, sideE, colD, colE, shape, format, unit, style);
}

// Indexes below the number of columns take their caption from the stored column, higher ones from
// the shape. sideD and sideE are references into the caller, which reads them after its loop to
// decide on one more caption.
void KRV_CRcBMStVar::getCaptionTexts(KRV_CStVarTableRowText& caption, int column, int, int& sideD, int& sideE,
                                     int colD, int colE, KRV_CNBEnums::ShapeForm shape, const CString& format,
                                     const CString& unit, const KRV_CRcStyle* style) const
{
  // The rows skip columns by the same test, so caption parts and value parts keep the same
  // positions.
  if (!getDisplayColumn(column)) return;
  const int n = getNumColumns();
  CString text;
  CString extraCaption;
  if (column < n) {
    int v = getColumn(column).getLegsVar();
    if ((shape == KRV_CNBEnums::kE2 || shape == KRV_CNBEnums::k12b) && v == 2) v = 1;
    text = getCaptionPartStr(format, v, shape, extraCaption, unit, style);
  } else {
    const bool upper = KRV_CRcParam::instance(nullptr)->useUpperCaseForPartLength();
    if (shape == KRV_CNBEnums::k25) {
      // With three stored columns and both extras, index 3 becomes D and index 4 becomes E. With E
      // alone, the first condition fails at index 3 and E takes it.
      if (colD && column == n) {
        sideD = 0;
        text = formatted(format, upper ? L"D" : L"d");
      } else if (colE) {
        sideE = 0;
        text = formatted(format, upper ? L"E" : L"e");
      }
    } else if (shape == KRV_CNBEnums::k15) {
      text = formatted(format, upper ? L"A" : L"a");
    } else if (shape == KRV_CNBEnums::k26 || shape == KRV_CNBEnums::k46) {
      text = formatted(format, upper ? L"B" : L"b");
    } else {
      text = formatted(format, upper ? L"F" : L"f");
    }
  }
  // Pushed even when empty, because the part holds the place of its column.
  caption.m_Parts.push_back(text);
  // A column showing both a length and a radius or angle takes two parts; getTableTextsRowParts()
  // pushes its values in the same order.
  if (!extraCaption.IsEmpty()) caption.m_Parts.push_back(extraCaption);
}

// Starts from the caption with the length unit, for instance "a[cm]". For an angle column that
// shows no length this becomes "a[°]"; when both are shown, "a[cm]" is returned and "[°]" goes to
// extraCaption. If neither is shown, "a" remains.
CString KRV_CRcBMStVar::getCaptionPartStr(const CString& format, int legsVar, KRV_CNBEnums::ShapeForm shape,
                                          CString& extraCaption, const CString& unit,
                                          const KRV_CRcStyle* style) const
{
  CString result = formatted(format, getLegAsStr(legsVar, shape));
  const int index = getColumn4Sel(legsVar);
  // No stored column has this variable, so there are no display switches to apply and the plain
  // caption stands.
  if (index < 0) return result;
  const KRV_CStVarLeg& column = getColumn(index);
  const KRV_CRcEnums::TYPE_OF_INPUT type = column.getTypeOfInput();
  CString radiusAngle;
  // These two input types are captioned with the style's radius text and the length unit, the
  // others with the degree sign.
  if (type == KRV_CRcEnums::kRadius4Arc || type == KRV_CRcEnums::kLength4Line)
    radiusAngle = (style ? style->getStVarRadius() : CString()) + L"[" + unit + L"]";
  else
    radiusAngle = L"[\u00b0]";
  if (!column.getDisplayLength()) {
    const int bracket = result.Find(L'[');
    result = bracket < 0 ? CString() : result.Left(bracket);
    if (column.getDisplayRadiusAngle()) result += radiusAngle;
    return result;
  }
  if (column.getDisplayRadiusAngle()) extraCaption = radiusAngle;
  return result;
}

// Builds one line: count and label, the parts of the shown columns, and the sum. The line stays
// empty when the bar mark has no main view.
void KRV_CRcBMStVar::getTableTextsRows(int row, KRV_CStVarTableRowText& line, int colD, int colE, int, int diagonal,
                                       int, int, int multiplier) const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  if (!view) return;
  const KRV_CRcStyle* style = view->getRcStyle();
  const bool acute = KRV_CRcParam::instance(nullptr)->getDim4AcuteAngle() != 0;
  // A view with five vertices has four legs, and corrections gets one entry per leg. The entries
  // stay 0 unless the acute-angle setting is on.
  const int legs = static_cast<int>(view->numVerts()) - 1;
  std::vector<double> corrections(legs > 0 ? static_cast<std::size_t>(legs) : 0u, 0.0);
  if (acute) correct4AcuteAngle(barMark, 0.0, &corrections);

  const KRV_CStVarNum& number = getNumRow(row);
  // A short table has one line standing for all bar groups, so the style's delta text replaces
  // count and label.
  if (m_ShortTable) {
    line.m_First = style ? style->getStVarDeltaStr() : CString();
  } else {
    // "%3d(+%d)x%-4s" of the count, the additions and the label, the
    // additions only when there are, put together without the formatter.
    using krv::reinf::decimalText;
    // A count of 12 with 2 additions, the multiplier 1 and the label "A" gives " 12(+2)xA   ": the
    // count is padded in front to three places, the label behind to four. Longer counts and labels
    // are not cut.
    const CString count = decimalText(number.m_Number * multiplier);
    CString first;
    if (count.GetLength() < 3) first = CString(L' ', 3 - count.GetLength());
    first += count;
    if (number.m_NumAdds > 0) {
      first += L"(+";
      first += decimalText(number.m_NumAdds * multiplier);
      first += L')';
    }
    first += L'x';
    const int labelAt = first.GetLength();
    krv::reinf::appendField(first, getLabel(row));
    const int labelLength = first.GetLength() - labelAt;
    if (labelLength < 4) first += CString(L' ', 4 - labelLength);
    line.m_First = first;
  }

  const std::uint64_t n = static_cast<std::uint64_t>(getNumColumns());
  std::uint64_t last = n;  // one beyond the last value column
  // With three stored columns, a diagonal or one of D and E makes last 4, and D and E together
  // make it 5.
  if (diagonal || colD || colE) last = n + 1;
  if (colD && colE) last = n + 2;
  for (std::uint64_t k = 0; k < last; ++k)
    if (getDisplayColumn(static_cast<int>(k)))
      getTableTextsRowParts(k, line.m_Parts, barMark, row, style, colD, colE, corrections);

  if (m_DisplaySum) {
    // The sum is converted to the style's unit first and corrected for acute angles afterwards, so
    // the correction works on the converted value. Here a null list is passed and the corrected
    // sum is taken from the result; the earlier call collected the corrections per leg.
    double s = inStyleUnit(getSumLength(row, nullptr, false), style);
    if (acute) s = correct4AcuteAngle(barMark, s, nullptr);
    line.m_Sum = partText(0, s);
    if (m_ShortTable) addLastLen4ShortTable(line.m_Sum, style);
  }
}

// Adds one value, or two when the column shows both a length and a radius or angle, in the order
// of the caption's parts.
int KRV_CRcBMStVar::getTableTextsRowParts(std::uint64_t column, std::vector<CString>& values,
                                          const KRV_CBarMark* barMark, int row, const KRV_CRcStyle* style, int colD,
                                          int colE, const std::vector<double>& corrections) const
{
  const int k = static_cast<int>(column);
  double x = calcLengthRowPart(column, k, barMark, row, style, colD, colE, KRV_CRcEnums::kLength4Line);
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  const int n = getNumColumns();
  if ((shape == KRV_CNBEnums::kX1 || shape == KRV_CNBEnums::k99) && n > 0) {
    // A column past the stored ones uses the variable of the last stored column. A variable of -1,
    // or one beyond the legs of the view, gets no correction.
    const int v = getColumn(std::min(k, n - 1)).getLegsVar();
    if (v >= 0 && static_cast<std::size_t>(v) < corrections.size()) x -= corrections[static_cast<std::size_t>(v)];
  }
  CString extraText;
  values.push_back(getStr4Table(k, column, x, extraText));
  if (!extraText.IsEmpty()) values.push_back(extraText);
  return 1;
}

// Returns the text for the column's own place and puts a second one into extraText when length and
// radius or angle are both shown. With neither shown the result is empty, and the caller still
// adds it as a part.
CString KRV_CRcBMStVar::getStr4Table(int column, std::uint64_t, double value, CString& extraText) const
{
  // The small addition lifts values stored just below a rounding limit: 1.005 is held as slightly
  // less and would print as 1.00 with two decimals, but prints as 1.01 this way.
  const CString lengthText = partText(0, value + kGlEps);
  // Extra columns have no stored settings to consult, so they show the length alone.
  if (column >= getNumColumns()) return lengthText;
  const KRV_CStVarLeg& leg = getColumn(column);
  CString angleText;
  if (leg.getDisplayRadiusAngle()) {
    const double a = recalcLen2Angle(leg, value, 1);
    // The arc precision is used for angle input alone; with the other input types the result is
    // written with the length precision.
    angleText = partText(leg.getTypeOfInput() == KRV_CRcEnums::kAngle4Arc ? 1 : 0, a);
  }
  if (leg.getDisplayLength() && leg.getDisplayRadiusAngle()) {
    extraText = angleText;
    return lengthText;
  }
  if (leg.getDisplayLength()) return lengthText;
  if (leg.getDisplayRadiusAngle()) return angleText;
  return CString();
}

void KRV_CRcBMStVar::partFormat(int arc, unsigned& width, unsigned& precision) const
{
  const KRV_CRcStyle* style = mainStyle();
  // Without a style the precisions of a new style.
  precision = arc ? (style ? style->getStVarPrecisionArc() : 1u) : (style ? style->getStVarPrecision() : 2u);
  // Precision 2 for a length gives width 5, enough for "12.34"; precision 1 for an arc gives width
  // 6. Longer numbers are not cut, since the width is a minimum.
  width = arc ? precision + 5 : precision + 3;
}

// For lengths without a style this is "%5.2f". The limits that partText() puts on width and
// precision are not applied here.
CString KRV_CRcBMStVar::getStrPartTable(int arc) const
{
  unsigned width = 0, precision = 0;
  partFormat(arc, width, precision);
  return krv::reinf::fixedFormat(width, precision);
}

CString KRV_CRcBMStVar::partText(int arc, double value) const
{
  // A double has at most 1074 decimals after the point: a style asking for
  // more (up to 2^32 - 1) would make texts of gigabytes of zeros and blanks.
  // The texts get no more decimals than a double has, nor more blanks than
  // the widest of those texts.
  constexpr unsigned kMostDecimals = 1074;
  unsigned width = 0, precision = 0;
  partFormat(arc, width, precision);
  // A precision of 2000 for a length gives the width 2003; they are cut to 1074 and 1079. Ordinary
  // values pass unchanged.
  return krv::reinf::fixedText(value, std::min(width, kMostDecimals + 5), std::min(precision, kMostDecimals));
}

CString KRV_CRcBMStVar::getStrSumTable() const { return getStrPartTable(0); }

// ---- measuring

void KRV_CRcBMStVar::getTableWidth(AcGiCommonDraw* draw, KRV_CStVarTable& table) const
{
  // The caption has to be measured first: it sets the space width, which the values then raise to
  // the larger of the two.
  getTableWidthCaption(draw, table);
  getTableWidthValues(draw, table);
  // With first-column widths of 30 for the rows and 20 for the caption and a space of 3, the
  // indent is 30 - 20 + 3 = 13. If the rows are no wider than the caption, it is one space.
  table.m_Indent = table.m_RowFirstWidth > table.m_CaptionFirstWidth
                       ? table.m_RowFirstWidth - table.m_CaptionFirstWidth + table.m_SpaceWidth
                       : table.m_SpaceWidth;
  table.m_FirstColumnWidth = std::max(table.m_CaptionFirstWidth, table.m_RowFirstWidth);
  table.m_SumColumnWidth = std::max(table.m_CaptionSumWidth, table.m_RowSumWidth);
  table.m_ColumnWidths.clear();
  // The caption decides how many columns there are. A column takes the wider of its caption and
  // its value, and a caption without a value counts on its own.
  for (std::size_t j = 0; j < table.m_CaptionPartWidths.size(); ++j)
    table.m_ColumnWidths.push_back(std::max(table.m_CaptionPartWidths[j], widthOf(table.m_RowPartWidths, j)));
}

void KRV_CRcBMStVar::getTableWidthCaption(AcGiCommonDraw* draw, KRV_CStVarTable& table) const
{
  const KRV_CRcStyle* style = mainStyle();
  if (!style) return;
  // Measured with the same text kind and correction as drawTableCaption() uses; a change to one
  // has to be made in the other.
  const AcGiTextStyle& text = style->set_RcText(draw, KRV_CRcEnums::kTxVarCaption, m_nmCorrection);
  const AcGePoint2d first = measure(text, table.m_Caption.m_First);
  table.m_CaptionFirstWidth = first.x;
  table.m_CaptionTextHeight = first.y;
  table.m_CaptionPartWidths.clear();
  for (const CString& part : table.m_Caption.m_Parts) table.m_CaptionPartWidths.push_back(measure(text, part).x);
  table.m_CaptionSumWidth = measure(text, table.m_Caption.m_Sum).x;
  table.m_SpaceWidth = measure(text, L" ").x;
}

void KRV_CRcBMStVar::getTableWidthValues(AcGiCommonDraw* draw, KRV_CStVarTable& table) const
{
  const KRV_CRcStyle* style = mainStyle();
  if (!style) return;
  const AcGiTextStyle& text = style->set_RcText(draw, KRV_CRcEnums::kTxVarValues, m_nmCorrection);
  table.m_RowFirstWidth = 0.0;
  // Counts and labels differ in length from row to row, so here each row is measured, unlike the
  // value parts below.
  for (const KRV_CStVarTableRowText& row : table.m_Rows)
    table.m_RowFirstWidth = std::max(table.m_RowFirstWidth, measure(text, row.m_First).x);
  // One letter gives the height for all value lines, so the line pitch does not depend on the
  // values.
  table.m_ValueTextHeight = measure(text, L"L", false).y;
  table.m_RowPartWidths.clear();
  table.m_RowSumWidth = 0.0;
  if (!table.m_Rows.empty()) {
    // The rows share their number formats: the first row stands for all.
    for (const CString& part : table.m_Rows.front().m_Parts) table.m_RowPartWidths.push_back(measure(text, part).x);
    table.m_RowSumWidth = measure(text, table.m_Rows.front().m_Sum).x;
  }
  table.m_SpaceWidth = std::max(table.m_SpaceWidth, measure(text, L" ").x);
}

// ---- drawing

void KRV_CRcBMStVar::drawTable(AcGiCommonDraw* draw, const KRV_CStVarTable& table)
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  const KRV_CRcStyle* style = view ? view->getRcStyle() : nullptr;
  if (!style) return;
  // A table in a plane facing down is drawn with an upward normal.
  AcGeVector3d normal = view->normal();
  AcGeTol tol;
  // The tolerance, the cosine of 10 degrees or about 0.985, is wide, so normals well off the z
  // axis also count as parallel. The angle test then picks those pointing more than 90 degrees
  // away from it. The normal is a copy, and the view keeps its own.
  tol.setEqualVector(std::cos(0.17453292519943295));
  if (normal.isParallelTo(AcGeVector3d::kZAxis, tol) && normal.angleTo(AcGeVector3d::kZAxis) > kPi / 2.0)
    normal.negate();
  const double theta = m_Angle - getTwistAngle(draw);
  AcGeVector3d direction;
  AcGeMatrix3d textMatrix;
  krvGetTextMatrix(direction, textMatrix, theta, normal, draw);
  // When the angle for display is more than 45 degrees away from theta, the texts are turned
  // round. drawTableValues() derives its line pitch from this direction, so the pitch turns with
  // it.
  if (std::fabs(theta - getDisplAngle(theta, draw)) > kPi / 4.0) direction.negate();
  // The two drawing methods rotate by the negative of this angle, so the grid's x axis ends up
  // turned by theta.
  const double angle = -theta;
  drawTableCaption(draw, table, style, normal, direction, angle);
  drawTableValues(draw, table, style, normal, direction, angle);
}

// Row -1 selects the caption in drawTableRow(). The x axis is computed as in drawTableValues(), so
// that captions and values share one grid.
void KRV_CRcBMStVar::drawTableCaption(AcGiCommonDraw* draw, const KRV_CStVarTable& table, const KRV_CRcStyle* style,
                                      const AcGeVector3d& normal, const AcGeVector3d& direction, double angle)
{
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal).normal().rotateBy(-angle, normal);
  const AcGiTextStyle& text = style->set_RcText(draw, KRV_CRcEnums::kTxVarCaption, m_nmCorrection);
  drawTableRow(draw, -1, table, style, normal, direction, xAxis, text, m_PtInsert);
}

// Sets the text style for the values itself, as the caption was drawn with another one.
void KRV_CRcBMStVar::drawTableValues(AcGiCommonDraw* draw, const KRV_CStVarTable& table, const KRV_CRcStyle* style,
                                     const AcGeVector3d& normal, const AcGeVector3d& direction, double angle)
{
  if (table.m_Rows.empty()) return;
  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal).normal().rotateBy(-angle, normal);
  const AcGeVector3d yAxis = normal.crossProduct(xAxis).normal();
  // The line pitch turns about the main view's own normal.
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
  const AcGeVector3d viewNormal = view ? view->normal() : normal;
  AcGeVector3d pitch = direction;
  // For a direction along x and a view normal along z the quarter turn gives -y, so the lines run
  // downwards.
  pitch.rotateBy(-kPi / 2.0, viewNormal);
  // Lines are one and a half text heights apart: a height of 2 gives a pitch of 3.
  pitch = pitch.normal() * (1.5 * table.m_ValueTextHeight);
  const AcGiTextStyle& text = style->set_RcText(draw, KRV_CRcEnums::kTxVarValues, m_nmCorrection);
  // The lines start a third of the caption height below the insertion point. With a caption height
  // of 3 and a pitch of 3, the first value line lies 1 + 3 = 4 below it.
  const AcGePoint3d top = m_PtInsert - yAxis * (table.m_CaptionTextHeight / 3.0);
  // The other rows of a short table have texts too, but the first one stands for them all.
  const std::size_t rows = m_ShortTable ? 1 : table.m_Rows.size();
  for (std::size_t r = 0; r < rows; ++r)
    drawTableRow(draw, static_cast<int>(r), table, style, normal, direction, xAxis, text,
                 top + pitch * static_cast<double>(r + 1));
}

// Draws one line from left to right: the first text, the parts centred in their columns, then the
// sum. The value lines share the part widths of the first row, so equal columns start at the same
// place in each line.
void KRV_CRcBMStVar::drawTableRow(AcGiCommonDraw* draw, int row, const KRV_CStVarTable& table,
                                  const KRV_CRcStyle* style, const AcGeVector3d& normal,
                                  const AcGeVector3d& direction, const AcGeVector3d& xAxis,
                                  const AcGiTextStyle& textStyle, const AcGePoint3d& origin) const
{
  const bool caption = row < 0;
  const KRV_CStVarTableRowText& line = caption ? table.m_Caption : table.m_Rows[static_cast<std::size_t>(row)];
  const std::vector<double>& widths = caption ? table.m_CaptionPartWidths : table.m_RowPartWidths;
  const double sumWidth = caption ? table.m_CaptionSumWidth : table.m_RowSumWidth;
  const bool visible = textStyle.textSize() > kMinTextSize;
  const bool wipeOut = style->getWipeOut4Text();
  const auto put = [&](const AcGePoint3d& at, const CString& text, bool guarded) {
    // Guarded texts are dropped when the text size is too small to read. The caption's parts are
    // passed unguarded and are drawn at any size.
    if (guarded && !visible) return;
    krv_CommonDrawText(draw, at, normal, direction, text.GetString(), -1, 0, textStyle, wipeOut, 0.005);
  };
  put(origin + xAxis * table.m_Indent, line.m_First, true);
  // The columns begin behind the widest first text, whichever of caption and rows it belongs to.
  AcGePoint3d at = origin + xAxis * (table.m_Indent + table.m_FirstColumnWidth + table.m_SpaceWidth);
  for (std::size_t j = 0; j < line.m_Parts.size(); ++j) {
    const double w = widthOf(widths, j);
    // A text of width 6 in a column of 10 gets a margin of 2 on either side. The limit of 0 keeps
    // a part without a column of its own from moving to the left.
    const double e = std::max(0.0, (widthOf(table.m_ColumnWidths, j) - w) / 2.0);
    put(at + xAxis * e, line.m_Parts[j], !caption);
    // Margins and text add up to the column width: 2 * 2 + 6 = 10, plus one space. Caption and
    // values therefore advance by the same amount although their own widths differ.
    at += xAxis * (2.0 * e + w + table.m_SpaceWidth);
  }
  // The sum follows the last part, centred in a column as wide as the larger of its caption and
  // its value.
  put(at + xAxis * std::max(0.0, (table.m_SumColumnWidth - sumWidth) / 2.0), line.m_Sum, true);
}
