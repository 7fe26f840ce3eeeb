// Texts of a variable-length table that need no bending-shape view: the
// leg letters of the captions, the sides next to a diagonal, the special
// columns a shape needs, the position labels of the rows, and the sorting
// and trimming of a pass's text table.
#include "KRV_CRcBMStVar.h"

#include "KRV_CBarMark.h"
#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "rc_stvardbx.h"

#include <algorithm>
#include <set>

namespace {

bool upperCase() { return KRV_CRcParam::instance(nullptr)->useUpperCaseForPartLength(); }

CString letter(const wchar_t* lower, const wchar_t* upper, bool up) { return CString(up ? upper : lower); }

// Not empty and beginning with a blank.
bool qualifies(const CString& text) { return !text.IsEmpty() && text[0] == L' '; }

}  // namespace

// Decides which shapes have a diagonal between two sides; getSidesBesideDiagonal and
// calcSpecialColumnsNeeded both rely on it.
int isACShape(KRV_CNBEnums::ShapeForm shape)
{
  switch (shape) {
  case KRV_CNBEnums::kC1:
  case KRV_CNBEnums::kC2:
  case KRV_CNBEnums::kC3:
  case KRV_CNBEnums::k15:
  case KRV_CNBEnums::k26:
  case KRV_CNBEnums::k46: return 1;
  default: return 0;
  }
}

// Takes the letter from the leg index, 0 being a, and then replaces it where the shape names its
// legs differently. kX1 and k99 use numbers from 1 instead. The index must stay between 0 and 25
// for the others, since it is added to the letter's code unchecked.
CString getLegAsStr(int legsVar, KRV_CNBEnums::ShapeForm shape)
{
  const bool up = upperCase();
  CString text;
  if (shape == KRV_CNBEnums::kX1 || shape == KRV_CNBEnums::k99) {
    text.Format(L"%d", legsVar + 1);
    return text;
  }
  int v = legsVar;
  // kE2 moves its first two legs on by two, so legs 0 and 1 read c and d.
  if (shape == KRV_CNBEnums::kE2 && v < 2) v += 2;
  text = CString(static_cast<wchar_t>((up ? L'A' : L'a') + v));
  switch (shape) {
  case KRV_CNBEnums::kB1:
  case KRV_CNBEnums::kB2:
    // With this setting opposite legs share one caption: leg 0 gets a/c and any other leg b/d.
    if (KRV_CRcParam::instance(nullptr)->getNorm4Shape() == 1)
      text = v == 0 ? letter(L"a/c", L"A/C", up) : letter(L"b/d", L"B/D", up);
    break;
  case KRV_CNBEnums::kE3: text = L"R"; break;
  case KRV_CNBEnums::k12:
  case KRV_CNBEnums::k12b:
    if (v == 2) text = letter(L"b", L"B", up);
    break;
  // The letters given here and for k26 and k46 must agree with those of getSidesBesideDiagonal,
  // because calcSpecialColumnsNeeded finds the sides by comparing the texts.
  case KRV_CNBEnums::k15:
    if (v == 0) text = letter(L"b", L"B", up);
    if (v == 1) text = letter(L"f", L"F", up);
    if (v == 2) text = letter(L"c", L"C", up);
    break;
  case KRV_CNBEnums::k26:
  case KRV_CNBEnums::k46:
    if (v == 1) text = letter(L"f", L"F", up);
    if (v == 2) text = letter(L"d", L"D", up);
    if (v == 3) text = letter(L"c", L"C", up);
    if (v == 4 && shape == KRV_CNBEnums::k46) text = letter(L"e", L"E", up);
    break;
  default: break;
  }
  return text;
}

// Names the captions of the two legs next to the diagonal, in the same case as getLegAsStr writes
// them. A shape without a diagonal gets two empty strings, which match no leg.
void getSidesBesideDiagonal(KRV_CNBEnums::ShapeForm shape, CString& side1, CString& side2)
{
  if (!isACShape(shape)) {
    side1.Empty();
    side2.Empty();
    return;
  }
  const bool up = upperCase();
  if (KRV_CRcParam::instance(nullptr)->getNorm4Shape() == 0) {
    side1 = letter(L"b", L"B", up);
    side2 = letter(L"c", L"C", up);
  } else if (shape == KRV_CNBEnums::k15) {
    side1 = letter(L"c", L"C", up);
    side2 = letter(L"f", L"F", up);
  } else if (shape == KRV_CNBEnums::k26 || shape == KRV_CNBEnums::k46) {
    side1 = letter(L"d", L"D", up);
    side2 = letter(L"f", L"F", up);
  } else {
    side2 = letter(L"f", L"F", up);
  }
}

// Flags are raised here but not cleared first, so the caller must pass them in as 0, as
// isShortTableAllowed does. Shapes that are neither k25 nor one with a diagonal return with all
// five untouched.
void KRV_CRcBMStVar::calcSpecialColumnsNeeded(int& diagonal, int& colD, int& colE, int& sideD, int& sideE,
                                              KRV_CNBEnums::ShapeForm shape) const
{
  const bool ac = isACShape(shape) != 0;
  const bool shape25 = shape == KRV_CNBEnums::k25;
  if (!ac && !shape25) return;
  for (Adesk::Int16 i = 0; i < getNumColumns(); ++i) {
    const int legsVar = getColumn(i).getLegsVar();
    const CString text = getLegAsStr(legsVar, shape);
    CString side1, side2;
    getSidesBesideDiagonal(shape, side1, side2);
    // Legs are recognised by caption, not by index. For k15 with a norm setting other than 0, a
    // column for leg 1 reads f, equals side2 and sets sideE, which in turn asks for the diagonal.
    if (text.Compare(side1) == 0)
      sideD = 1;
    else if (text.Compare(side2) == 0)
      sideE = 1;
    // k25 goes by leg index, as its side captions are empty: leg 0 calls for column D and leg 2
    // for column E.
    if (shape25) {
      if (legsVar == 0) sideD = 1;
      if (legsVar == 2) sideE = 1;
      if (sideD) colD = 1;
      if (sideE) colE = 1;
    }
  }
  if (ac && (sideD || sideE)) diagonal = 1;
  // For k25 the side flags only served to set colD and colE, so they are taken back before
  // returning.
  if (shape25) sideD = sideE = 0;
}

// ---- position labels

CString KRV_CRcBMStVar::getLabel(int row) const
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  CString pos = param->getPrefixSub() + param->getCountVarSub() + param->getSuffixSub();
  // The count has no direct formula; it starts at the first position and is advanced once per row.
  // Row 0 gets the start value itself.
  for (int i = 0; i < row; ++i)
    pos = krvGetNextPos(pos, param->getPrefixSub(), param->getSuffixSub(), param->getCountModeSub(),
                        param->getCountVarSub());
  const KRV_CBarMark* barMark = getBarMark();
  CString label;
  if (barMark) label = barMark->getAddLabelText() + barMark->getLabel();
  // "%s%s" put together without the formatter.
  CString text;
  krv::reinf::appendField(text, label);
  krv::reinf::appendField(text, pos);
  return text;
}

CString KRV_CRcBMStVar::getClearLabel(int row) const
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  // Counts like getLabel but without prefix, suffix or the barmark's label, so the two stay in
  // step row by row.
  CString pos = param->getCountVarSub();
  for (int i = 0; i < row; ++i)
    pos = krvGetNextPos(pos, CString(), CString(), param->getCountModeSub(), param->getCountVarSub());
  CString text;
  text.Format(L"%s", pos.GetString());
  return text;
}

// ---- the text table of a pass

void KRV_CStVarTable::sortColumns()
{
  std::vector<CString>& captions = m_Caption.m_Parts;
  std::set<CString> distinctSet;
  for (const CString& c : captions) distinctSet.insert(c);
  const std::vector<CString> distinct(distinctSet.begin(), distinctSet.end());
  // Puts the k-th smallest caption at place k and swaps the values of each row along with it, so
  // every row needs as many parts as there are captions. Captions c, a, b become a, c, b and then
  // a, b, c. Repeated captions end up behind the distinct ones.
  for (std::size_t k = 0; k < distinct.size() && k < captions.size(); ++k) {
    std::size_t j = k;
    while (j < captions.size() && captions[j].Compare(distinct[k]) != 0) ++j;
    if (j == captions.size() || j == k) continue;
    std::swap(captions[j], captions[k]);
    for (KRV_CStVarTableRowText& row : m_Rows) std::swap(row.m_Parts[j], row.m_Parts[k]);
  }
  for (std::size_t k = 0; k < distinct.size() && k < captions.size(); ++k) captions[k] = distinct[k];
}

// The blanks trimmed are taken off in place.
void KRV_CStVarTable::trimColumnsPos()
{
  if (m_Rows.empty()) return;
  // A blank goes only if all rows begin with one, which keeps the texts aligned with each other.
  // An empty text in any row prevents it.
  if (std::all_of(m_Rows.begin(), m_Rows.end(), [](const KRV_CStVarTableRowText& r) { return qualifies(r.m_First); }))
    for (KRV_CStVarTableRowText& row : m_Rows) row.m_First.Delete(0);
  // Tested after the leading blank is gone, so a text that was a single blank is empty by now and
  // stops the trailing cut.
  const auto endsWithBlank = [](const KRV_CStVarTableRowText& r) {
    return !r.m_First.IsEmpty() && r.m_First[r.m_First.GetLength() - 1] == L' ';
  };
  if (std::all_of(m_Rows.begin(), m_Rows.end(), endsWithBlank))
    for (KRV_CStVarTableRowText& row : m_Rows) row.m_First.Delete(row.m_First.GetLength() - 1);
}

// Each value column is judged on its own: " 1.20" and " 0.80" both lose the blank, while " 1.20"
// beside "10.80" stays. The first row sets the number of columns, and a shorter row leaves the
// columns it lacks untrimmed.
void KRV_CStVarTable::trimColumnsValues()
{
  if (m_Rows.empty()) return;
  const std::size_t columns = m_Rows.front().m_Parts.size();
  for (std::size_t j = 0; j < columns; ++j) {
    const bool all = std::all_of(m_Rows.begin(), m_Rows.end(), [j](const KRV_CStVarTableRowText& r) {
      return j < r.m_Parts.size() && qualifies(r.m_Parts[j]);
    });
    if (all)
      for (KRV_CStVarTableRowText& row : m_Rows) row.m_Parts[j].Delete(0);
  }
}

void KRV_CStVarTable::trimColumnsSum()
{
  if (m_Rows.empty()) return;
  if (std::all_of(m_Rows.begin(), m_Rows.end(), [](const KRV_CStVarTableRowText& r) { return qualifies(r.m_Sum); }))
    for (KRV_CStVarTableRowText& row : m_Rows) row.m_Sum.Delete(0);
}

// One pass takes at most one blank from each end it trims, so two passes remove up to two.
void KRV_CStVarTable::trimColumns()
{
  for (int pass = 0; pass < 2; ++pass) {
    trimColumnsPos();
    trimColumnsValues();
    trimColumnsSum();
  }
}
