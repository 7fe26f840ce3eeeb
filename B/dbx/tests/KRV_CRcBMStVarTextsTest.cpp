// Texts of variable-length tables: leg letters of the captions, the sides
// next to a diagonal, the special columns a shape needs, the labels of the
// rows, and sorting and trimming the text table of a pass.
#include "KRV_CRcBMStVarTestSupport.h"

#include "KRV_CRcParam.h"

namespace {

using S = KRV_CNBEnums::ShapeForm;

// The expected texts depend on drawing parameters that the tests change in place on the shared db
// through params(). A changed norm or letter case therefore holds for the following statements of
// the same test, and the order of the statements matters.
class StVarTextsTest : public StVarDbTest {
protected:
  KRV_CRcParam* params() { return KRV_CRcParam::instanceNc(db); }

  // The norm is changed by writing the parameters to DXF items, patching one and reading them
  // back. An assertion that fails inside the helper ends the helper but not the calling test, so
  // the expectations after it would still run.
  void setShapeNorm(int norm) { setParamShapeNorm(params(), norm); }

  static KRV_CStVarTableRowText line(const wchar_t* first, std::vector<CString> parts, const wchar_t* sum)
  {
    return KRV_CStVarTableRowText{first, std::move(parts), sum};
  }
};

}  // namespace

TEST_F(StVarTextsTest, LegLettersByShape)
{
  struct Case {
    int leg;
    S shape;
    const wchar_t* lower;
    const wchar_t* upper;
  };
  // Legs count from 0, and the letter does not simply follow the index: k15 runs b, f, c, d, and
  // k12 gives b for legs 1 and 2. For kX1 and k99 the text is the leg number plus one (leg 4 reads
  // 5), which letter case cannot change; the R of kE3 is also the same in both cases.
  const std::vector<Case> cases{
      {1, KRV_CNBEnums::kC1, L"b", L"B"},      {0, KRV_CNBEnums::kX1, L"1", L"1"},
      {4, KRV_CNBEnums::k99, L"5", L"5"},      {0, KRV_CNBEnums::kE2, L"c", L"C"},
      {1, KRV_CNBEnums::kE2, L"d", L"D"},      {2, KRV_CNBEnums::kE2, L"c", L"C"},
      {0, KRV_CNBEnums::kB1, L"a", L"A"},      {3, KRV_CNBEnums::kE3, L"R", L"R"},
      {2, KRV_CNBEnums::k12, L"b", L"B"},      {2, KRV_CNBEnums::k12b, L"b", L"B"},
      {1, KRV_CNBEnums::k12, L"b", L"B"},      {0, KRV_CNBEnums::k15, L"b", L"B"},
      {1, KRV_CNBEnums::k15, L"f", L"F"},      {2, KRV_CNBEnums::k15, L"c", L"C"},
      {3, KRV_CNBEnums::k15, L"d", L"D"},      {1, KRV_CNBEnums::k26, L"f", L"F"},
      {2, KRV_CNBEnums::k26, L"d", L"D"},      {3, KRV_CNBEnums::k26, L"c", L"C"},
      {4, KRV_CNBEnums::k26, L"e", L"E"},      {4, KRV_CNBEnums::k46, L"e", L"E"},
      {3, KRV_CNBEnums::k46, L"c", L"C"},      {0, KRV_CNBEnums::k46, L"a", L"A"},
  };
  for (bool upper : {false, true}) {
    params()->setUpperCaseForPartLength(upper);
    for (const Case& c : cases)
      EXPECT_EQ(getLegAsStr(c.leg, c.shape), CString(upper ? c.upper : c.lower)) << c.leg << " " << c.shape;
  }

  // Under the numeric catalogue B1 and B2 legs pair up.
  setShapeNorm(1);
  // The loop above leaves upper case switched on, so it is switched off again before lower-case
  // texts are expected.
  params()->setUpperCaseForPartLength(false);
  EXPECT_EQ(getLegAsStr(0, KRV_CNBEnums::kB1), CString(L"a/c"));
  EXPECT_EQ(getLegAsStr(1, KRV_CNBEnums::kB2), CString(L"b/d"));
  EXPECT_EQ(getLegAsStr(3, KRV_CNBEnums::kB2), CString(L"b/d"));
  // A shape outside the pairing keeps its single letter under this norm.
  EXPECT_EQ(getLegAsStr(1, KRV_CNBEnums::kC1), CString(L"b"));
  params()->setUpperCaseForPartLength(true);
  EXPECT_EQ(getLegAsStr(0, KRV_CNBEnums::kB2), CString(L"A/C"));
  // Leg 2 of kB1 belongs to the second pair although leg 0 is in the first, so odd and even legs
  // do not decide the pair here.
  EXPECT_EQ(getLegAsStr(2, KRV_CNBEnums::kB1), CString(L"B/D"));
}

TEST_F(StVarTextsTest, SidesNextToTheDiagonal)
{
  // Both texts start filled, which shows that a shape without a diagonal gets them emptied rather
  // than left as they were.
  CString side1 = L"x", side2 = L"y";
  getSidesBesideDiagonal(KRV_CNBEnums::kB1, side1, side2);
  EXPECT_TRUE(side1.IsEmpty() && side2.IsEmpty());
  getSidesBesideDiagonal(KRV_CNBEnums::k15, side1, side2);
  EXPECT_EQ(side1, CString(L"b"));
  EXPECT_EQ(side2, CString(L"c"));

  setShapeNorm(1);
  struct Case {
    S shape;
    const wchar_t* side1;
    const wchar_t* side2;
  };
  for (const Case& c : {Case{KRV_CNBEnums::k15, L"c", L"f"}, Case{KRV_CNBEnums::k26, L"d", L"f"},
                        Case{KRV_CNBEnums::k46, L"d", L"f"}, Case{KRV_CNBEnums::kC2, L"kept", L"f"}}) {
    // For kC2 the call writes the second side alone, so this marker must survive. Refilling both
    // texts on every turn keeps the answer for one shape from passing as the answer for the next.
    side1 = L"kept";
    side2.Empty();
    getSidesBesideDiagonal(c.shape, side1, side2);
    EXPECT_EQ(side1, CString(c.side1)) << c.shape;
    EXPECT_EQ(side2, CString(c.side2)) << c.shape;
  }
  params()->setUpperCaseForPartLength(true);
  getSidesBesideDiagonal(KRV_CNBEnums::k26, side1, side2);
  EXPECT_EQ(side1 + side2, CString(L"DF"));

  // Runs over raw enum values, so renumbering the shape enum breaks this list. The result is
  // compared with exactly 1 or 0.
  for (int shape = 0; shape <= 40; ++shape) {
    const bool ac = shape == 3 || shape == 4 || shape == 5 || shape == 27 || shape == 30 || shape == 35;
    EXPECT_EQ(isACShape(static_cast<S>(shape)), ac ? 1 : 0) << shape;
  }
}

TEST_F(StVarTextsTest, SpecialColumnsOfTheShapes)
{
  KRV_CRcBMStVar table;
  struct Case {
    std::vector<Adesk::Int16> legs;
    S shape;
    int diagonal, colD, colE, sideD, sideE;
  };
  // The flags depend on shape and legs together. In k25, leg 0 asks for colD and leg 2 for colE,
  // while leg 1 asks for nothing. In kC2, legs 0 and 3 do not touch the diagonal, so even the
  // diagonal column is not needed.
  const std::vector<Case> cases{
      {{0, 2}, KRV_CNBEnums::k25, 0, 1, 1, 0, 0},
      {{0}, KRV_CNBEnums::k25, 0, 1, 0, 0, 0},
      {{1}, KRV_CNBEnums::k25, 0, 0, 0, 0, 0},
      {{1}, KRV_CNBEnums::kC1, 1, 0, 0, 1, 0},   // b, next to the diagonal
      {{2}, KRV_CNBEnums::kC3, 1, 0, 0, 0, 1},   // c
      {{0, 3}, KRV_CNBEnums::kC2, 0, 0, 0, 0, 0},
      {{1, 2}, KRV_CNBEnums::kB1, 0, 0, 0, 0, 0},  // no diagonal
  };
  for (const Case& c : cases) {
    // One table serves all cases; without clearing, the legs of earlier shapes would still raise
    // flags.
    table.getColumnsNc().clear();
    for (Adesk::Int16 leg : c.legs) table.getColumnsNc().push_back(KRV_CStVarLeg(leg, 0.0, 0.0));
    int diagonal = 0, colD = 0, colE = 0, sideD = 0, sideE = 0;
    table.calcSpecialColumnsNeeded(diagonal, colD, colE, sideD, sideE, c.shape);
    EXPECT_EQ((std::vector<int>{diagonal, colD, colE, sideD, sideE}),
              (std::vector<int>{c.diagonal, c.colD, c.colE, c.sideD, c.sideE}))
        << c.shape;
  }
}

TEST_F(StVarTextsTest, RowLabelsCountOnFromTheSubPosition)
{
  KRV_CBarMark* barMark = newBarMark();
  barMark->getLabelNc() = L"12";
  const AcDbObjectId id = append(barMark);
  KRV_CRcBMStVar table;
  table.setBarMarkId(id);
  params()->setPrefixSub(L"");
  params()->setSuffixSub(L"");
  params()->setCountVarSub(L"a");
  params()->setCountModeSub(KRV_CParamEnums::kLetters);
  // Row 0 shows the start value itself, and later rows count on from it.
  EXPECT_EQ(table.getLabel(0), CString(L"12a"));
  EXPECT_EQ(table.getLabel(1), CString(L"12b"));
  EXPECT_EQ(table.getLabel(25), CString(L"12z"));
  // Past z the letter stays and a second one starts: row 25 is z, row 26 is za.
  EXPECT_EQ(table.getLabel(26), CString(L"12za"));
  // The clear label is the counted part without the barmark's label.
  EXPECT_EQ(table.getClearLabel(2), CString(L"c"));

  params()->setPrefixSub(L".");
  params()->setSuffixSub(L")");
  params()->setCountVarSub(L"01");
  params()->setCountModeSub(KRV_CParamEnums::kNumeric);
  // The parts join as label, prefix, count, suffix: 12, then a point, 01 and a bracket. Row 10
  // gives 1 + 10 = 11, and the leading zero of the start value keeps low numbers at two digits.
  EXPECT_EQ(table.getLabel(0), CString(L"12.01)"));
  EXPECT_EQ(table.getLabel(10), CString(L"12.11)"));
  // Prefix and suffix are left out of the clear label too.
  EXPECT_EQ(table.getClearLabel(1), CString(L"02"));

  // A table without its barmark has the sub-position alone.
  table.setBarMarkId(AcDbObjectId::kNull);
  EXPECT_EQ(table.getLabel(1), CString(L".02)"));
}

TEST_F(StVarTextsTest, SortingPutsCaptionsInOrderAndRowsFollow)
{
  KRV_CStVarTable table = KRV_CStVarTableTestAccess::make();
  table.m_Caption = line(L"Pos.", {L"c", L"a", L"b"}, L"L");
  table.m_Rows = {line(L"1", {L"3", L"1", L"2"}, L"6"), line(L"2", {L"30", L"10", L"20"}, L"60")};
  table.sortColumns();
  // The captions alone set the order, here old places 1, 2, 0. Row values move with their caption
  // and are not compared themselves; the first text and the sum stay outside the sort.
  EXPECT_EQ(table.m_Caption.m_Parts, (std::vector<CString>{L"a", L"b", L"c"}));
  EXPECT_EQ(table.m_Rows[0].m_Parts, (std::vector<CString>{L"1", L"2", L"3"}));
  EXPECT_EQ(table.m_Rows[1].m_Parts, (std::vector<CString>{L"10", L"20", L"30"}));
  EXPECT_EQ(table.m_Caption.m_First, CString(L"Pos."));

  // Equal captions: the distinct ones take the first places.
  table.m_Caption.m_Parts = {L"a", L"a", L"b"};
  table.m_Rows = {line(L"1", {L"x", L"y", L"z"}, L"")};
  table.sortColumns();
  // The repeated a goes behind b and takes its own value y along, so x, y, z becomes x, z, y.
  EXPECT_EQ(table.m_Caption.m_Parts, (std::vector<CString>{L"a", L"b", L"a"}));
  EXPECT_EQ(table.m_Rows[0].m_Parts, (std::vector<CString>{L"x", L"z", L"y"}));
}

TEST_F(StVarTextsTest, TrimmingTakesCommonBlanksFromTheRowsOnly)
{
  KRV_CStVarTable table = KRV_CStVarTableTestAccess::make();
  table.m_Caption = line(L" Pos. ", {L" -b-"}, L" L");
  table.m_Rows = {line(L"  3x12a ", {L"  1.25", L" 10.00"}, L"  2.00"),
                  line(L" 10x12b ", {L"  1.50", L"  9.00"}, L" 12.00")};
  table.trimColumns();
  // A column loses the smallest number of blanks found in its rows, at the front and at the back.
  // Here the rows lead with 2 and 1, so one goes and the shorter text keeps a blank that holds the
  // alignment.
  EXPECT_EQ(table.m_Rows[0].m_First, CString(L" 3x12a"));
  EXPECT_EQ(table.m_Rows[1].m_First, CString(L"10x12b"));
  EXPECT_EQ(table.m_Rows[0].m_Parts, (std::vector<CString>{L"1.25", L"10.00"}));
  // Each part column is measured separately: the first loses two blanks, the second one.
  EXPECT_EQ(table.m_Rows[1].m_Parts, (std::vector<CString>{L"1.50", L" 9.00"}));
  EXPECT_EQ(table.m_Rows[0].m_Sum, CString(L" 2.00"));
  EXPECT_EQ(table.m_Rows[1].m_Sum, CString(L"12.00"));
  EXPECT_EQ(table.m_Caption.m_First, CString(L" Pos. "));
  EXPECT_EQ(table.m_Caption.m_Parts, (std::vector<CString>{L" -b-"}));

  // Nothing to trim without rows; an empty text stops its column.
  KRV_CStVarTable empty = KRV_CStVarTableTestAccess::make();
  empty.m_Caption = line(L" P", {L" a"}, L" s");
  empty.trimColumns();
  EXPECT_EQ(empty.m_Caption.m_First, CString(L" P"));
  // The empty texts have no blank to give, so the first column and the first part column stay as
  // they are, while the second part column is still trimmed. A sum of one blank does count as a
  // blank and becomes empty.
  empty.m_Rows = {line(L"", {L"", L" 1"}, L" "), line(L" x", {L" 2", L" 3"}, L" 1")};
  empty.trimColumns();
  EXPECT_EQ(empty.m_Rows[1].m_First, CString(L" x"));
  EXPECT_EQ(empty.m_Rows[1].m_Parts, (std::vector<CString>{L" 2", L"3"}));
  EXPECT_EQ(empty.m_Rows[0].m_Sum, CString(L""));
  EXPECT_EQ(empty.m_Rows[1].m_Sum, CString(L"1"));
}
