// The construction rules of the point references: the case their members
// describe, the members a case gives, and the name helpers.
#include "KRV_YqxCommon.h"
#include "KRV_YqxcsecPointRef99.h"

#include <gtest/gtest.h>

namespace {

KRV_YqxcsecPointNumber named(const wchar_t* title)
{
  return KRV_YqxcsecPointNumber(0, 0, CString(title), AcDbObjectId());
}

struct Members {
  int modus;
  int inclination;
  const wchar_t *own, *right, *height;
  const wchar_t *rightText, *heightText;
  int rightType, heightType;
  int rightRelation, heightRelation;
  int expected;
};

void fill(KRV_YqxcsecPointRef99& ref, const Members& m)
{
  ref.setPointModus(static_cast<KRVYQX_CSEC_POINT_MODUS>(m.modus));
  ref.setInclinationModus(static_cast<KRVYQX_CSEC_INC_MODUS>(m.inclination));
  ref.setPointNumber(named(m.own));
  ref.setReferenceRightPointNumber(named(m.right));
  ref.setReferenceHeightPointNumber(named(m.height));
  ref.setAddRefRight(m.rightText);
  ref.setAddRefHeight(m.heightText);
  ref.setAddRefTypeHor(static_cast<KRVYQX_CSEC_REFPOINT_VARIABLETYPE>(m.rightType));
  ref.setAddRefTypeVert(static_cast<KRVYQX_CSEC_REFPOINT_VARIABLETYPE>(m.heightType));
  ref.setRelationTypeHor(static_cast<KRVYQX_CSEC_POINT_RELATION>(m.rightRelation));
  ref.setRelationTypeVert(static_cast<KRVYQX_CSEC_POINT_RELATION>(m.heightRelation));
}

}  // namespace

TEST(PointRefRules, CaseOfTheMembers)
{
  const Members cases[] = {
      // Single points: equal titles, empty ones included.
      {0, 0, L"", L"", L"", L"", L"", 0, 0, 1, 1, 11},
      {0, 0, L"0101", L"0101", L"0102", L"", L"", 0, 0, 1, 1, 13},
      {0, 0, L"0101", L"0101", L"0102", L"", L"", 0, 3, 1, 1, 17},
      {0, 0, L"0101", L"0103", L"0101", L"", L"", 2, 0, 1, 1, 51},
      {0, 0, L"0101", L"0103", L"0103", L"", L"", 0, 0, 1, 1, 22},
      {0, 0, L"0101", L"0103", L"0104", L"", L"", 0, 3, 1, 1, 27},
      {0, 0, L"0101", L"0103", L"0104", L"", L"", 0, 2, 1, 1, -1},
      {0, 0, L"0101", L"0103", L"0104", L"", L"", 3, 0, 1, 1, 53},
      {0, 0, L"0101", L"0103", L"0104", L"A", L"", 0, 0, 1, 1, 43},
      {0, 0, L"0101", L"0103", L"0104", L"", L"B", 3, 0, 1, 1, 56},
      {0, 0, L"0101", L"0103", L"0104", L"", L"B", 0, 2, 1, 1, 26},
      {0, 0, L"0101", L"0103", L"0103", L"A", L"B", 0, 0, 1, 1, 45},
      {0, 0, L"0101", L"0103", L"0104", L"A", L"B", 0, 0, 1, 1, 46},
      // Points on a line: the titles play no part.
      {1, 0, L"0101", L"0102", L"0103", L"", L"", 0, 0, 0, 0, 103},
      {1, 0, L"0101", L"0102", L"0103", L"", L"", 0, 0, 1, 0, -1},
      {1, 0, L"", L"", L"", L"A", L"", 4, 0, 0, 1, 112},
      {2, 0, L"", L"", L"", L"", L"B", 0, 1, 1, 1, 216},
      {2, 0, L"", L"", L"", L"A", L"B", 4, 2, 1, 1, -1},
      {2, 0, L"", L"", L"", L"A", L"B", 1, 1, 1, 1, 217},
      {2, 3, L"", L"", L"", L"A", L"", 2, 0, 1, 1, 253},
      {1, 1, L"", L"", L"", L"", L"", 0, 0, 1, 1, 141},
      {1, 2, L"", L"", L"", L"A", L"B", 4, 4, 1, 1, 171},
      {1, 4, L"", L"", L"", L"", L"", 0, 0, 1, 1, -1},
      // Another point modus.
      {5, 0, L"", L"", L"", L"", L"", 0, 0, 1, 1, -1},
  };
  for (const Members& m : cases) {
    KRV_YqxcsecPointRef99 ref;
    fill(ref, m);
    EXPECT_EQ(ref.getYqxCaseByClassMember(), m.expected)
        << "modus " << m.modus << " inclination " << m.inclination << " types " << m.rightType << "/"
        << m.heightType << " relations " << m.rightRelation << "/" << m.heightRelation;
  }
}

TEST(PointRefRules, PointModusByCase)
{
  const std::pair<int, int> cases[] = {{99, 0}, {100, 2}, {101, 1}, {199, 1}, {200, 2}, {-1, 0}};
  for (const auto& c : cases) {
    KRV_YqxcsecPointRef99 ref;
    ref.setYqxCase(c.first);
    EXPECT_EQ(ref.iniPointRef99ByYqxCase(L"", L"", L"", L"", L"", L"", 0.0f), 1);
    EXPECT_EQ(ref.getPointModus(), c.second) << c.first;
  }
}

TEST(PointRefRules, InclinationByCase)
{
  KRV_YqxcsecPointRef99 left;
  left.setInclinationName(L"OLD");
  left.setYqxCase(141);
  left.iniPointRef99ByYqxCase(L"", L"", L"", L"", L"", L"=#INCL", 0.0f);
  EXPECT_EQ(left.getInclinationModus(), kKRVYQX_INC_left);
  EXPECT_EQ(left.getInclinationName(), L"OLD");

  KRV_YqxcsecPointRef99 variable;
  variable.setReferenceHeightPointNumber(KRV_YqxcsecPointNumber(4, 5, L"0405", AcDbObjectId()));
  variable.setRelationTypeVert(kKRVYQX_global);
  variable.setYqxCase(141);
  variable.iniPointRef99ByYqxCase(L"", L"", L"", L"", L"", L"ALPHA", 12.5f);
  EXPECT_EQ(variable.getInclinationModus(), kKRVYQX_INC_var);
  EXPECT_EQ(variable.getInclinationName(), L"ALPHA");
  EXPECT_FLOAT_EQ(variable.getInclinationValue(), 12.5f);
  EXPECT_EQ(variable.getRefHeightPtNrObjConst().getTitleOfPoint(), L"0405");
  EXPECT_EQ(variable.getRefHeightPtNrObjConst().getNumberOfPL(), 4);
  EXPECT_EQ(variable.getRelationTypeVert(), kKRVYQX_global);

  // 105 lies outside the inclination ranges: the text is not looked at.
  KRV_YqxcsecPointRef99 outside;
  outside.setYqxCase(105);
  outside.iniPointRef99ByYqxCase(L"", L"", L"", L"", L"", L"=#INCR", 0.0f);
  EXPECT_EQ(outside.getInclinationModus(), kKRVYQX_INCnothing);
}

TEST(PointRefRules, ReferencePointsOfSinglePointCases)
{
  KRV_YqxcsecPointRef99 ref;
  ref.setPointNumber(KRV_YqxcsecPointNumber(1, 1, L"0101", AcDbObjectId()));
  ref.setYqxCase(13);
  ref.iniPointRef99ByYqxCase(L"0000", L"0102", L"", L"", L"", L"", 0.0f);
  const KRV_YqxcsecPointNumber& right = ref.getRefRightPtNrObjConst();
  EXPECT_EQ(right.getTitleOfPoint(), L"0101");
  EXPECT_EQ(right.getNumberOfPL(), 1);
  EXPECT_EQ(right.getNumberOfVertex(), 1);
  EXPECT_EQ(ref.getRelationTypeHor(), kKRVYQX_absolut);
  const KRV_YqxcsecPointNumber& height = ref.getRefHeightPtNrObjConst();
  EXPECT_EQ(height.getNumberOfPL(), 1);
  EXPECT_EQ(height.getNumberOfVertex(), 2);
  EXPECT_EQ(height.getTitleOfPoint(), L"0102");
  EXPECT_EQ(ref.getRelationTypeVert(), kKRVYQX_relativ);

  KRV_YqxcsecPointRef99 trace;
  trace.setYqxCase(51);
  trace.iniPointRef99ByYqxCase(L"0205", L"", L"", L"", L"", L"", 0.0f);
  EXPECT_EQ(trace.getRefRightPtNrObjConst().getNumberOfPL(), 2);
  EXPECT_EQ(trace.getRefRightPtNrObjConst().getNumberOfVertex(), 5);
  EXPECT_EQ(trace.getAddRefTypeHor(), kKRVYQX_traceVariableTyp);
  CString text;
  trace.getAddRefRight(text);
  EXPECT_EQ(text, L"0205");
  EXPECT_EQ(trace.getRelationTypeHor(), kKRVYQX_absolut);
}

TEST(PointRefRules, LineCasesSetVariablesAndRelations)
{
  KRV_YqxcsecPointRef99 ref;
  ref.setYqxCase(217);
  ref.iniPointRef99ByYqxCase(L"0301", L"0302", L"PV", L"RV", L"HV", L"", 0.0f);
  CString right, height;
  ref.getAddRefRight(right);
  ref.getAddRefHeight(height);
  EXPECT_EQ(right, L"PV");
  EXPECT_EQ(height, L"PV");
  EXPECT_EQ(ref.getAddRefTypeHor(), kKRVYQX_pointVariableTyp);
  EXPECT_EQ(ref.getAddRefTypeVert(), kKRVYQX_pointVariableTyp);
  EXPECT_EQ(ref.getRefHeightPtNrObjConst().getTitleOfPoint(), L"0302");

  KRV_YqxcsecPointRef99 relative;
  relative.setYqxCase(133);
  relative.iniPointRef99ByYqxCase(L"", L"", L"", L"RV", L"HV", L"", 0.0f);
  EXPECT_EQ(relative.getRelationTypeHor(), kKRVYQX_relativ);
  EXPECT_EQ(relative.getRelationTypeVert(), kKRVYQX_relativ);
  EXPECT_EQ(relative.getAddRefTypeHor(), kKRVYQX_extendVariableTyp);
  EXPECT_EQ(relative.getYqxCaseByClassMember(), 133);
}

TEST(PointRefRules, PointTextsParse)
{
  const struct {
    const wchar_t* text;
    int polygon, vertex;
    const wchar_t* title;
  } cases[] = {{L"0103", 1, 3, L"0103"}, {L"1a2b", 1, 2, L"0102"}, {L"A12", 0, 0, L"A12"}, {L"12345", 0, 0, L"12345"}};
  for (const auto& c : cases) {
    KRV_YqxcsecPointRef99 ref;
    ref.setYqxCase(120);
    ref.iniPointRef99ByYqxCase(c.text, L"", L"", L"", L"", L"", 0.0f);
    const KRV_YqxcsecPointNumber& right = ref.getRefRightPtNrObjConst();
    EXPECT_EQ(right.getNumberOfPL(), c.polygon) << c.text;
    EXPECT_EQ(right.getNumberOfVertex(), c.vertex) << c.text;
    EXPECT_EQ(right.getTitleOfPoint(), c.title) << c.text;
  }
}

TEST(PointRefRules, NameHelpers)
{
  CString name;
  krv_YqxassembleInternalVertexName(3, 7, name);
  EXPECT_EQ(name, L"0307");
  krv_YqxassembleInternalVertexName(0, 0, name);
  EXPECT_EQ(name, L"0000");
  krv_YqxassembleInternalVertexName(123, 4, name);
  EXPECT_EQ(name, L"12304");

  CString text(L"=#VAR_1");
  EXPECT_TRUE(krv_deleteSpecialCharOfAddRef(text));
  EXPECT_EQ(text, L"VAR1");
  EXPECT_FALSE(krv_deleteSpecialCharOfAddRef(text));
  EXPECT_EQ(text, L"VAR1");
  CString all(L"=#!\u00a7$%&/()?+_x");
  EXPECT_TRUE(krv_deleteSpecialCharOfAddRef(all));
  EXPECT_EQ(all, L"x");
  CString empty;
  EXPECT_FALSE(krv_deleteSpecialCharOfAddRef(empty));
}
