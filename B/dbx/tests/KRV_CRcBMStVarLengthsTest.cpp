// What a variable-length table computes from its columns: developed
// lengths shape by shape, the mean length, cell values, diagonals and
// uprights, arc legs, and the short form.
#include "KRV_CRcBMStVarViewTestSupport.h"

#include "ge/gearc3d.h"

#include <cmath>

namespace {

using S = KRV_CNBEnums;

// B3 whose dimension array is (0.3, 0.4, 1.0, 0.3).
const std::vector<AcGePoint3d> kB3{{-0.3, 0.4, 0}, {0, 0, 0}, {1, 0, 0}, {1.3, 0.4, 0}};
// C3 whose dimension array is (0.2, 0.3, 0.4, 0.25, 0.15).
const std::vector<AcGePoint3d> kC3{{0, 0, 0}, {0.2, 0, 0}, {0.5, 0.4, 0}, {0.75, 0.4, 0}, {1.05, 0, 0}, {1.2, 0, 0}};
// Five straight legs of lengths 1, 2, 3, 4, 5.
const std::vector<AcGePoint3d> kFiveLegs{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}, {4, 6, 0}, {9, 6, 0}};

class StVarLengthsTest : public StVarViewTest {};

}  // namespace

TEST_F(StVarLengthsTest, LegsWeighByShapeAndColumnsReplaceTheViewsLegs)
{
  struct Case {
    S::ShapeForm shape;
    std::vector<KRV_CStVarLeg> columns;
    double nm;
    double expected;  // row 0, with the ends adding 0.3
  };
  const std::vector<Case> cases{
      // B1: legs 0 and 1 count twice, the varying leg 2 and leg 3 not at all.
      {S::kB1, {column(2, {7.0})}, 2.0, (2 * (1 + 2) + 5) / 2.0 + 0.3},
      // D2 without columns: legs 0 and 2 exchanged, so leg 2 counts once and
      // legs 0 and 1 twice; legs 3 and 4 count 0.
      {S::kD2, {}, 1.0, 3 + 2 * 2 + 2 * 1 + 0.3},
      // Columns in descending order: leg 3 from the table, the column of
      // leg 1 is never matched.
      {S::kNoShape, {column(3, {10.0}), column(1, {20.0})}, 1.0, 1 + 2 + 3 + 10 + 5 + 0.3},
      // Ascending: both taken.
      {S::kNoShape, {column(1, {20.0}), column(3, {10.0})}, 1.0, 1 + 20 + 3 + 10 + 5 + 0.3},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = addTable(c.shape, kFiveLegs, c.columns, {{1, 0}}, c.nm, endsAdding());
    Open open(db, id);
    ASSERT_NE(open.table, nullptr);
    EXPECT_NEAR(open.table->getSumLength(0), c.expected, 1e-9) << c.shape;
    EXPECT_NEAR(open.table->getSumLength(0, nullptr, true), c.expected - 0.3, 1e-9) << c.shape;
  }
}

TEST_F(StVarLengthsTest, RingsTakeTheirRadiusColumnAlone)
{
  // E3 with two columns: the second one's length is the ring's radius; a
  // lap length that was never given adds nothing.
  const AcDbObjectId id =
      addTable(S::kE3, kFiveLegs, {column(0, {9.0, 9.0}), column(1, {0.5, 0.25})}, {{1, 0}, {1, 0}}, 1.0, endsAdding());
  Open open(db, id);
  EXPECT_NEAR(open.table->getSumLength(0), 2 * M_PI * 0.5 + 0.3, 1e-9);
  EXPECT_NEAR(open.table->getSumLength(1, nullptr, true), 2 * M_PI * 0.25, 1e-9);
}

TEST_F(StVarLengthsTest, InclinedShapesAddTheirDiagonals)
{
  {
    const AcDbObjectId id = addTable(S::kB3, kB3, {column(2, {1.0, 2.0})}, {{3, 1}, {2, 0}});
    Open open(db, id);
    EXPECT_NEAR(open.table->getSumLength(0), 2.0, 1e-9);
    EXPECT_NEAR(open.table->getSumLength(1), 3.0, 1e-9);
    // (4 x 2.0 + 2 x 3.0) / 6, and rounded to the step.
    EXPECT_NEAR(open.table->calcMidLen(nullptr), 14.0 / 6.0, 1e-9);
    const double step = 0.01;
    EXPECT_NEAR(open.table->calcMidLen(&step), 2.33, 1e-9);
  }
  {
    const AcDbObjectId id = addTable(S::kC3, kC3, {column(0, {0.2, 0.3})}, {{1, 0}, {1, 0}}, 1.0, endsAdding());
    Open open(db, id);
    EXPECT_NEAR(open.table->getSumLength(0, nullptr, true), 1.6, 1e-9);
    EXPECT_NEAR(open.table->getSumLength(1), 1.7 + 0.3, 1e-9);
  }
  {
    // The barmark of the table is as long as the table's mean.
    const AcDbObjectId id =
        addTable(S::kB3, kB3, {column(2, {1.0, 2.0})}, {{3, 1}, {2, 0}}, 1.0, KRV_CBarEndDefAcad(), true);
    Open open(db, id);
    const KRV_CBarMark* bm = open.table->getBarMark();
    ASSERT_NE(bm->getStVar(), nullptr);
    EXPECT_NEAR(bm->getLengthInM(false, false, false), 14.0 / 6.0, 1e-9);
  }
  {
    // Rows without bars have no mean.
    const AcDbObjectId id = addTable(S::kB3, kB3, {column(2, {1.0})}, {{0, 0}});
    Open open(db, id);
    EXPECT_EQ(open.table->calcMidLen(nullptr), 0.0);
  }
}

TEST_F(StVarLengthsTest, CellsAreLengthsInTheStylesUnitDiagonalsAndUprights)
{
  changeStyle([](KRV_CRcStyle& st) { st.setUnit(S::kUnitCm); });
  // C1: a column for leg 1 (the run); the diagonal takes the rise from the
  // barmark.
  const std::vector<AcGePoint3d> c1{{0, 0, 0}, {0.2, 0, 0}, {0.5, 0.4, 0}};
  const AcDbObjectId id = addTable(S::kC1, c1, {column(1, {0.3, 0.9})}, {{1, 0}, {1, 0}});
  {
    Open open(db, id);
    const KRV_CBarMark* bm = open.table->getBarMark();
    ASSERT_NE(bm, nullptr);
    const KRV_CRcStyle* st = bm->getBMOrig()->getRcStyle();
    EXPECT_NEAR(open.table->calcLengthRowPart(0, 0, bm, 1, st, 0, 0, KRV_CRcEnums::kLength4Line), 90.0, 1e-9);
    EXPECT_NEAR(open.table->diagonalLength(0), 50.0, 1e-9);
    EXPECT_NEAR(open.table->calcLengthRowPart(1, 1, bm, 1, st, 0, 0, KRV_CRcEnums::kLength4Line),
                std::sqrt(0.81 + 0.16) * 100.0, 1e-9);
    // The step of the column, and beyond the columns that of the diagonal.
    EXPECT_NEAR(open.table->getDelta4Column(0), 0.6, 1e-12);
    EXPECT_NEAR(open.table->getDelta4Column(1), (std::sqrt(0.97) - 0.5) * 100.0, 1e-9);
  }
  changeStyle([](KRV_CRcStyle& st) { st.setUnit(S::kUnitM); });
  {
    Open open(db, id);
    EXPECT_NEAR(open.table->diagonalLength(0), 0.5, 1e-12);
  }

  // "25": the uprights scale the table's lengths of legs 0 and 2 by the
  // barmark's offsets.
  const std::vector<AcGePoint3d> s25{{0, 0.2, 0}, {0.4, 0, 0}, {1.4, 0, 0}, {1.9, 0.3, 0}};
  const AcDbObjectId up = addTable(S::k25, s25, {column(0, {0.8}), column(2, {1.0})}, {{1, 0}});
  Open open(db, up);
  AcArray<double> dims;
  open.table->getBarMark()->calcDimArray(dims);
  ASSERT_EQ(dims.length(), 5);
  EXPECT_NEAR(open.table->uprightLength25(1, 0, nullptr), dims[3] / dims[0] * 0.8, 1e-12);
  EXPECT_NEAR(open.table->uprightLength25(0, 0, nullptr), dims[4] / dims[2] * 1.0, 1e-12);
  const KRV_CBarMark* bm = open.table->getBarMark();
  EXPECT_NEAR(open.table->calcLengthRowPart(2, 2, bm, 0, nullptr, 1, 1, KRV_CRcEnums::kLength4Line),
              open.table->uprightLength25(1, 0, nullptr), 1e-12);
  EXPECT_NEAR(open.table->calcLengthRowPart(3, 3, bm, 0, nullptr, 1, 1, KRV_CRcEnums::kLength4Line),
              open.table->uprightLength25(0, 0, nullptr), 1e-12);
  EXPECT_EQ(open.table->calcLengthRowPart(3, 3, bm, 0, nullptr, 1, 0, KRV_CRcEnums::kLength4Line), 0.0);
}

TEST_F(StVarLengthsTest, ArcLegsConvertBetweenLengthAngleAndRadius)
{
  // X1 whose leg 1 is a quarter circle of radius 1.
  const double quarter = std::tan(M_PI / 8.0);
  const std::vector<AcGePoint3d> x1{{0, 0, 0}, {1, 0, quarter}, {2, 1, 0}, {2, 2, 0}};
  KRV_CStVarLeg angle = column(1, {1.0});
  angle.setTypeOfInput(KRV_CRcEnums::kAngle4Arc);
  KRV_CStVarLeg straight = column(2, {1.0});
  const AcDbObjectId id = addTable(S::kX1, x1, {angle, straight}, {{1, 0}});
  Open open(db, id);
  AcGeCircArc3d arc;
  EXPECT_EQ(open.table->isLegAnArc(0, nullptr, &arc), 1);
  EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
  EXPECT_EQ(open.table->isLegAnArc(1, nullptr, nullptr), 0);
  // Beyond the columns, the second column.
  EXPECT_EQ(open.table->isLegAnArc(7, nullptr, nullptr), 0);

  KRV_CStVarLeg leg = angle;
  EXPECT_NEAR(open.table->recalcAngle2Len(leg, 90.0, 0), M_PI / 2.0, 1e-12);
  EXPECT_NEAR(open.table->recalcLen2Angle(leg, M_PI / 2.0, 0), 90.0, 1e-9);
  // Entered as a radius: the sweep times the radius, and back.
  leg.setTypeOfInput(KRV_CRcEnums::kRadius4Arc);
  EXPECT_NEAR(open.table->recalcAngle2Len(leg, 2.0, 0), M_PI, 1e-12);
  EXPECT_NEAR(open.table->recalcLen2Angle(leg, M_PI, 0), 2.0, 1e-9);
  // A length entered as length is left unless forced; a straight leg always.
  leg.setTypeOfInput(KRV_CRcEnums::kLength4Line);
  EXPECT_EQ(open.table->recalcLen2Angle(leg, 0.7, 0), 0.7);
  EXPECT_NEAR(open.table->recalcLen2Angle(leg, M_PI, 1), 2.0, 1e-9);
  EXPECT_EQ(open.table->recalcLen2Angle(straight, 0.7, 1), 0.7);

  // A table of one column has no second one to fall back on.
  const AcDbObjectId single = addTable(S::kX1, x1, {angle}, {{1, 0}});
  Open one(db, single);
  EXPECT_EQ(one.table->isLegAnArc(0, nullptr, nullptr), 1);
  EXPECT_EQ(one.table->isLegAnArc(3, nullptr, nullptr), 0);
}

TEST_F(StVarLengthsTest, ShortFormNeedsEvenSteps)
{
  struct Case {
    std::vector<double> lengths;
    int allowed;
  };
  const std::vector<Case> cases{{{1.0, 1.1, 1.2, 1.3}, 1}, {{1.0, 1.1, 1.25, 1.3}, 0}, {{1.0, 1.0, 1.1}, 0}};
  for (const Case& c : cases) {
    KRV_CStVarLeg leg(1, 0.0, 1.0);
    AcArray<double> values;
    for (double v : c.lengths) values.append(v);
    leg.setLeg(values);
    std::vector<KRV_CStVarNum> rows(c.lengths.size());
    const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {leg}, rows);
    Open open(db, id);
    EXPECT_EQ(open.table->isShortTableAllowed(), c.allowed) << c.lengths[2];
  }
  // C1 with its side varying: the diagonals must step evenly too.
  const std::vector<AcGePoint3d> c1{{0, 0, 0}, {0.2, 0, 0}, {0.5, 0.4, 0}};
  const AcDbObjectId id = addTable(S::kC1, c1, {column(1, {0.3, 0.9, 1.5})}, {{1, 0}, {1, 0}, {1, 0}});
  Open open(db, id);
  EXPECT_EQ(open.table->isShortTableAllowed(), 0);
}

TEST_F(StVarLengthsTest, TheShortFormEndsWithTheLastRowsLength)
{
  const AcDbObjectId id = addTable(S::kNoShape, kFiveLegs, {column(0, {1.0, 2.0})}, {{1, 0}, {1, 0}});
  Open open(db, id);
  CString text(L"  15.00");
  open.table->addLastLen4ShortTable(text, nullptr);
  EXPECT_EQ(text, CString(L"15.00-16.00"));
}

TEST_F(StVarLengthsTest, RowDimensionsTakeTheColumnsOverTheBarmarksArray)
{
  // "12" with a quarter bend of radius 1 between straight legs of 3: the
  // straight legs reach to the intersection of the leg axes.
  const double quarter = std::tan(M_PI / 8.0);
  const std::vector<AcGePoint3d> s12{{0, 0, 0}, {3, 0, quarter}, {4, 1, 0}, {4, 4, 0}};
  const AcDbObjectId id = addTable(S::k12b, s12, {column(2, {5.0, 6.0})}, {{1, 0}, {1, 0}});
  Open open(db, id);
  AcArray<double> dims;
  ASSERT_EQ(open.table->getBarMark()->calcDimArray(dims), 3);
  EXPECT_NEAR(dims[0], 4.0, 1e-9);
  EXPECT_NEAR(dims[1], M_PI / 2.0, 1e-9);
  EXPECT_NEAR(dims[2], 4.0, 1e-9);
  getDimArray4Row(open.table->getBarMark(), dims, 1, open.table->getColumns());
  EXPECT_NEAR(dims[0], 4.0, 1e-9);
  EXPECT_NEAR(dims[2], 6.0, 1e-12);
  // Without a barmark there is nothing to fill.
  getDimArray4Row(nullptr, dims, 0, open.table->getColumns());
  EXPECT_EQ(dims.length(), 0);
}
