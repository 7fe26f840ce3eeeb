// The construction rules of the point references: the case the members
// describe, and the members a case gives.
#include "KRV_YqxCommon.h"
#include "KRV_YqxcsecPointRef99.h"

#include <cwctype>
#include <initializer_list>

namespace {

bool isOneOf(int value, std::initializer_list<int> values)
{
  for (int v : values)
    if (v == value) return true;
  return false;
}

// The first, second or third number by the two relations: absolute and
// absolute, relative and absolute, relative and relative; -1 otherwise.
int byRelations(int right, int height, int first, int second, int third)
{
  // An absolute right value with a relative height has no case: for 101, 102 and 103 that pair
  // gives -1, while relative and absolute gives 102. A relation other than these two also ends in
  // -1.
  if (right == kKRVYQX_absolut) return height == kKRVYQX_absolut ? first : -1;
  if (right == kKRVYQX_relativ) {
    if (height == kKRVYQX_absolut) return second;
    if (height == kKRVYQX_relativ) return third;
  }
  return -1;
}

// A decimal number that stops at the first character that is no digit.
int leadingNumber(const CString& text)
{
  // "07" gives 7, "1A" gives 1, and an empty text or "A1" gives 0. There is no overflow check;
  // parsePointText passes two characters at a time, so its values end at 99.
  int value = 0;
  for (int i = 0; i < text.GetLength() && std::iswdigit(text[i]); ++i) value = value * 10 + (text[i] - L'0');
  return value;
}

// A point text as a point number: four characters starting with a digit
// are two two-digit numbers, anything else is a title alone.
KRV_YqxcsecPointNumber parsePointText(const CString& text)
{
  // The length is tested first, so text[0] is never read from an empty text. Only the first
  // character must be a digit: "0712" becomes polygon 7 and vertex 12, and "1A2B" becomes 1 and 2.
  // The title is assembled anew from the two numbers, so it need not equal the text given.
  if (text.GetLength() == 4 && std::iswdigit(text[0])) {
    const int polygon = leadingNumber(text.Left(2));
    const int vertex = leadingNumber(text.Mid(2));
    CString title;
    krv_YqxassembleInternalVertexName(polygon, vertex, title);
    return KRV_YqxcsecPointNumber(polygon, vertex, title, AcDbObjectId());
  }
  return KRV_YqxcsecPointNumber(0, 0, text, AcDbObjectId());
}

}  // namespace

// Both line modes share one set of rules, so the case number depends on the other members and not
// on which of the two modes is set. A mode outside the three gives -1.
int KRV_YqxcsecPointRef99::getYqxCaseByClassMember() const
{
  switch (m_pointModus) {
    case kKRVYQX_singlePointModus:
      return getYqxCaseByClassMemberEZPM();
    case kKRVYQX_lineModusPolar:
    case kKRVYQX_lineModusConstruction:
      return getYqxCaseByClassMemberLinienModus();
    default:
      return -1;
  }
}

// The case is built like a two-digit code. The tens describe the right value: 1 own point, 2
// another point, 3 and 4 the same two with a text, 5 another point with a type of its own. The
// units describe the height: 1 own point, 2 the point of the right value, 3 a further point, 4 to
// 6 the same three with a text, 7 a type of its own. Right on another point and height on the own
// point with a text thus give 24.
int KRV_YqxcsecPointRef99::getYqxCaseByClassMemberEZPM() const
{
  assertReadEnabled();
  const CString own = m_pointNumber.getTitleOfPoint();
  const CString right = m_refRight.getTitleOfPoint();
  const CString height = m_refHeight.getTitleOfPoint();
  const bool rightIsOwn = right == own;
  const bool heightIsOwn = height == own;
  const int rightType = m_addRight.getAddRefType();
  const int heightType = m_addHeight.getAddRefType();
  const bool rightText = !m_addRight.getAddRef().IsEmpty();
  const bool heightText = !m_addHeight.getAddRef().IsEmpty();

  if (!rightText && !heightText) {
    // The own point is tested before right == height in each block. When both are the own point
    // the two titles are equal as well, and the other order would turn 11 into 22.
    if (rightIsOwn && heightIsOwn) return 11;
    if (rightIsOwn) return heightType == 0 ? 13 : 17;
    if (heightIsOwn) return rightType == 0 ? 21 : 51;
    if (right == height) return 22;
    // Only types 0 and 3 are told apart here: right 0 with height 3 gives 27, right 3 with height
    // 0 gives 53. The branches above are looser and take any type other than 0 as 17 or 51.
    if (rightType == 0) return heightType == 0 ? 23 : heightType == 3 ? 27 : -1;
    if (rightType == 3) return heightType == 3 ? 57 : 53;
    return heightType == 3 ? 27 : -1;
  }
  if (rightText && !heightText) {
    if (rightIsOwn && heightIsOwn) return 31;
    if (rightIsOwn) return heightType == 0 ? 33 : 37;
    if (heightIsOwn) return 41;
    if (right == height) return 42;
    return heightType == 3 ? 47 : heightType == 0 ? 43 : -1;
  }
  if (!rightText && heightText) {
    if (rightIsOwn && heightIsOwn) return 14;
    if (rightIsOwn) return 16;
    if (heightIsOwn) return rightType == 0 ? 24 : 54;
    if (right == height) return 25;
    // A right type of 3 decides alone, whatever the height type is; otherwise the height type must
    // be 2.
    return rightType == 3 ? 56 : heightType == 2 ? 26 : -1;
  }
  // With both texts present the types are not consulted, so this block always finds a case.
  if (rightIsOwn && heightIsOwn) return 34;
  if (rightIsOwn) return 36;
  if (heightIsOwn) return 44;
  return right == height ? 45 : 46;
}

// Without an inclination the cases are 101 to 133 and 211 to 217; with one, each case is 40 higher
// than its absolute counterpart, so 111 becomes 151 and 217 becomes 257. Type 4 splits by the
// relations only where there is no inclination. Combinations that fit no case give -1.
int KRV_YqxcsecPointRef99::getYqxCaseByClassMemberLinienModus() const
{
  assertReadEnabled();
  const int rightType = m_addRight.getAddRefType();
  const int heightType = m_addHeight.getAddRefType();
  const int rightRelation = m_addRight.getRelationType();
  const int heightRelation = m_addHeight.getRelationType();
  const bool rightText = !m_addRight.getAddRef().IsEmpty();
  const bool heightText = !m_addHeight.getAddRef().IsEmpty();

  if (m_inclinationModus == kKRVYQX_INCnothing) {
    if (!rightText && !heightText) return byRelations(rightRelation, heightRelation, 101, 102, 103);
    if (rightText && !heightText) {
      switch (rightType) {
        case 4: return byRelations(rightRelation, heightRelation, 111, 112, 113);
        case 3: return 211;
        case 2: return 213;
        case 1: return 215;
        default: return -1;
      }
    }
    if (!rightText && heightText) {
      switch (heightType) {
        case 4: return byRelations(rightRelation, heightRelation, 121, 122, 123);
        case 3: return 212;
        case 2: return 214;
        case 1: return 216;
        default: return -1;
      }
    }
    // With both texts the types must agree, and only the pairs 4 and 4 or 1 and 1 have a case.
    if (rightType == 4) return heightType == 4 ? byRelations(rightRelation, heightRelation, 131, 132, 133) : -1;
    return rightType == 1 && heightType == 1 ? 217 : -1;
  }
  // The range test counts on the left, right and variable inclinations having consecutive values;
  // an enumerator put between them would be let through.
  if (m_inclinationModus < kKRVYQX_INC_left || m_inclinationModus > kKRVYQX_INC_var) return -1;
  if (!rightText && !heightText) return rightRelation == 1 && heightRelation == 1 ? 141 : -1;
  if (rightText && !heightText) {
    switch (rightType) {
      case 4: return 151;
      case 3: return 251;
      case 2: return 253;
      case 1: return 255;
      default: return -1;
    }
  }
  if (!rightText && heightText) {
    switch (heightType) {
      case 4: return 161;
      case 3: return 252;
      case 2: return 254;
      case 1: return 256;
      default: return -1;
    }
  }
  if (rightType == 4 && heightType == 4) return 171;
  return rightType == 1 && heightType == 1 ? 257 : -1;
}

// Fills the members from the texts for the case in m_yqxCase, which must be set before the call.
// The right side comes first, then the height, which takes a shorter path when the case has an
// inclination. The result is 1 for every case.
int KRV_YqxcsecPointRef99::iniPointRef99ByYqxCase(const CString& rightPointText, const CString& heightPointText,
                                                  const CString& pointVariableText,
                                                  const CString& rightVariableText,
                                                  const CString& heightVariableText,
                                                  const CString& inclinationText, const float& inclinationValue)
{
  const int c = m_yqxCase;
  if (c <= 99)
    setPointModus(kKRVYQX_singlePointModus);
  else if (c >= 101 && c <= 199)
    setPointModus(kKRVYQX_lineModusPolar);
  else
    setPointModus(kKRVYQX_lineModusConstruction);

  KRVYQX_CSEC_INC_MODUS inclination = kKRVYQX_INCnothing;
  // Covers the inclination cases 141 to 171 and 251 to 257. Any text other than the two fixed ones
  // counts as the name of a variable, and only then are the name and the value stored; for left
  // and right both keep their former contents.
  if ((c >= 140 && c <= 200) || c >= 250) {
    if (inclinationText == L"=#INCL") {
      inclination = kKRVYQX_INC_left;
    } else if (inclinationText == L"=#INCR") {
      inclination = kKRVYQX_INC_right;
    } else {
      inclination = kKRVYQX_INC_var;
      setInclinationName(inclinationText);
      setInclinationValue(inclinationValue);
    }
  }
  setInclinationModus(inclination);

  CString pointText;
  CString variableText;
  auto variableType = static_cast<KRVYQX_CSEC_REFPOINT_VARIABLETYPE>(-1);
  whichCstrForRightValue(rightPointText, heightPointText, pointVariableText, rightVariableText, heightVariableText,
                         pointText, variableText, variableType);
  // The relation has two sources: up to case 100 whichCstrForRightValue has already set it from
  // the texts, and above 100 this call sets it from the case.
  setRelationTypeHorByYqxCase();
  setReferenceRightPointNumber(parsePointText(pointText));
  // Text and type are stored together or not at all. When the case gives no variable, both members
  // keep what they held before.
  if (!variableText.IsEmpty() && variableType >= 1) {
    setAddRefRight(variableText);
    setAddRefTypeHor(variableType);
  }

  if (inclination == kKRVYQX_INCnothing) {
    // The locals still hold the right side's results and are reset, so none of them can pass into
    // the height.
    pointText = CString();
    variableText = CString();
    variableType = static_cast<KRVYQX_CSEC_REFPOINT_VARIABLETYPE>(-1);
    whichCstrForHeightValue(rightPointText, heightPointText, pointVariableText, rightVariableText,
                            heightVariableText, pointText, variableText, variableType);
    setRelationTypeVertByYqxCase();
    setReferenceHeightPointNumber(parsePointText(pointText));
    if (!variableText.IsEmpty() && variableType >= 1) {
      setAddRefHeight(variableText);
      setAddRefTypeVert(variableType);
    }
  } else if (!heightVariableText.IsEmpty()) {
    setAddRefHeight(heightVariableText);
    setAddRefTypeVert(kKRVYQX_normalVariableTyp);
  }
  return 1;
}

void KRV_YqxcsecPointRef99::whichCstrForRightValue(const CString& rightPointText, const CString& /*heightPointText*/,
                                                   const CString& pointVariableText,
                                                   const CString& rightVariableText,
                                                   const CString& /*heightVariableText*/, CString& pointText,
                                                   CString& variableText,
                                                   KRVYQX_CSEC_REFPOINT_VARIABLETYPE& variableType)
{
  const int c = m_yqxCase;
  if (c <= 100) {
    KRVYQX_CSEC_POINT_RELATION relation;
    // An empty text and "0000" both stand for the own point, which is then absolute; a named point
    // is relative. In cases 51 to 57 the named point also serves as the variable and becomes
    // absolute: case 53 with "0102" gives point and variable "0102", trace type.
    if (rightPointText.IsEmpty() || rightPointText == L"0000") {
      pointText = m_pointNumber.getTitleOfPoint();
      variableType = kKRVYQX_nothingVariableTyp;
      relation = kKRVYQX_absolut;
    } else {
      pointText = rightPointText;
      variableType = kKRVYQX_nothingVariableTyp;
      relation = kKRVYQX_relativ;
      if (c >= 51 && c <= 57) {
        variableType = kKRVYQX_traceVariableTyp;
        variableText = pointText;
        relation = kKRVYQX_absolut;
      }
    }
    // An explicit variable replaces the trace text and type chosen above, but the relation stays
    // as it was set there.
    if (!rightVariableText.IsEmpty()) {
      variableText = rightVariableText;
      variableType = kKRVYQX_normalVariableTyp;
    }
    m_addRight.setRelationType(relation);
    return;
  }
  pointText = rightPointText;
  variableType = kKRVYQX_nothingVariableTyp;
  // A case in none of these lists leaves variableText unwritten, so the caller must pass it empty,
  // as iniPointRef99ByYqxCase does.
  if (isOneOf(c, {111, 112, 113, 131, 132, 133, 151, 171})) {
    variableText = rightVariableText;
    variableType = kKRVYQX_extendVariableTyp;
  } else if (isOneOf(c, {213, 253})) {
    variableText = rightVariableText;
    variableType = kKRVYQX_normalVariableTyp;
  } else if (isOneOf(c, {211, 251})) {
    variableText = pointVariableText;
    variableType = kKRVYQX_traceVariableTyp;
  } else if (isOneOf(c, {215, 217})) {
    variableText = pointVariableText;
    variableType = kKRVYQX_pointVariableTyp;
  }
}

void KRV_YqxcsecPointRef99::whichCstrForHeightValue(const CString& rightPointText, const CString& heightPointText,
                                                    const CString& pointVariableText,
                                                    const CString& /*rightVariableText*/,
                                                    const CString& heightVariableText, CString& pointText,
                                                    CString& variableText,
                                                    KRVYQX_CSEC_REFPOINT_VARIABLETYPE& variableType)
{
  const int c = m_yqxCase;
  if (c <= 100) {
    pointText = heightPointText;
    variableText = CString();
    variableType = kKRVYQX_nothingVariableTyp;
    KRVYQX_CSEC_POINT_RELATION relation = kKRVYQX_relativ;
    // An empty height falls back to the right point and stays relative; if that is empty too, it
    // is the own point and absolute. "0000" names the own point directly.
    if (heightPointText.IsEmpty()) {
      if (rightPointText.IsEmpty()) {
        pointText = m_pointNumber.getTitleOfPoint();
        relation = kKRVYQX_absolut;
      } else {
        pointText = rightPointText;
      }
    } else if (heightPointText == L"0000") {
      pointText = m_pointNumber.getTitleOfPoint();
      relation = kKRVYQX_absolut;
    }
    // This runs after the point is settled, so a point taken over from the right counts as well:
    // case 27 with right "0203" and no height gives point and variable "0203", trace type,
    // absolute.
    if (isOneOf(c, {17, 27, 37, 47, 57})) {
      variableType = kKRVYQX_traceVariableTyp;
      variableText = pointText;
      relation = kKRVYQX_absolut;
    }
    if (!heightVariableText.IsEmpty()) {
      variableText = heightVariableText;
      variableType = kKRVYQX_normalVariableTyp;
    }
    m_addHeight.setRelationType(relation);
    return;
  }
  variableText = CString();
  variableType = kKRVYQX_nothingVariableTyp;
  // In the inclination cases the height has no reference point of its own, so its text is dropped.
  pointText = (c >= 141 && c <= 199) || c >= 251 ? CString() : heightPointText;
  if (isOneOf(c, {121, 122, 123, 131, 132, 133, 161, 171})) {
    variableText = heightVariableText;
    variableType = kKRVYQX_extendVariableTyp;
  } else if (isOneOf(c, {214, 254})) {
    variableText = heightVariableText;
    variableType = kKRVYQX_normalVariableTyp;
  } else if (isOneOf(c, {212, 252})) {
    variableText = pointVariableText;
    variableType = kKRVYQX_traceVariableTyp;
  } else if (isOneOf(c, {216, 217})) {
    variableText = pointVariableText;
    variableType = kKRVYQX_pointVariableTyp;
  }
}

// Reverses byRelations for the right value: the second and third number of each group are
// relative, and everything else above 100 is absolute. Case 112 gives a relative right value here
// and an absolute height in setRelationTypeVertByYqxCase. Up to 100 the relation is left alone and
// merely returned.
KRVYQX_CSEC_POINT_RELATION KRV_YqxcsecPointRef99::setRelationTypeHorByYqxCase()
{
  assertWriteEnabled();
  const int c = m_yqxCase;
  if (c > 100)
    m_addRight.setRelationType(isOneOf(c, {102, 103, 112, 113, 122, 123, 132, 133}) ? kKRVYQX_relativ
                                                                                    : kKRVYQX_absolut);
  return m_addRight.getRelationType();
}

KRVYQX_CSEC_POINT_RELATION KRV_YqxcsecPointRef99::setRelationTypeVertByYqxCase()
{
  assertWriteEnabled();
  const int c = m_yqxCase;
  // Only the third number of a group has a relative height, because byRelations knows a relative
  // height only together with a relative right value.
  if (c > 100) m_addHeight.setRelationType(isOneOf(c, {103, 113, 123, 133}) ? kKRVYQX_relativ : kKRVYQX_absolut);
  return m_addHeight.getRelationType();
}
