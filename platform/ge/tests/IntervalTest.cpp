/*
 * Checks interval arithmetic: subtraction, intersection, merging, containment and equality, with
 * bounded, half-bounded and unbounded operands. Results are reduced to a plain Piece, so that a
 * table row can state them and a failure can print them. The tolerance belongs to the interval
 * object, and several cases show that it decides whether a short rest, a gap or a difference of
 * bounds counts.
 */
#include "ge/geintrvl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Piece {
  bool below;
  double lo;
  bool above;
  double hi;
};

Piece pieceOf(const AcGeInterval& i)
{
  return {i.isBoundedBelow(), i.lowerBound(), i.isBoundedAbove(), i.upperBound()};
}

// The number on an unbounded side is compared too, so the expected pieces write 0 there and the
// interval has to report 0 for a missing bound.
bool operator==(const Piece& a, const Piece& b)
{
  return a.below == b.below && a.above == b.above && a.lo == b.lo && a.hi == b.hi;
}

// std::to_string prints six decimals, so a bound such as 1e-13 appears as 0.000000 in a failure
// message.
std::ostream& operator<<(std::ostream& os, const Piece& p)
{
  return os << (p.below ? "[" + std::to_string(p.lo) : "(-inf") << ", "
            << (p.above ? std::to_string(p.hi) + "]" : "inf)");
}

constexpr Piece bounded(double lo, double hi) { return {true, lo, true, hi}; }

}  // namespace

TEST(GeInterval, SubtractGivesNoneOneOrTwoPieces)
{
  struct Case {
    AcGeInterval from;
    AcGeInterval cut;
    std::vector<Piece> pieces;
  };
  // As an example, [0,10] with tolerance 0.01 minus [0.005,5] would leave [0,0.005] on the left;
  // that is shorter than 0.01 and is dropped, so the count is 1 and [5,10] is the sole piece.
  const Case cases[] = {
    {AcGeInterval(0.0, 10.0), AcGeInterval(3.0, 4.0), {bounded(0, 3), bounded(4, 10)}},
    {AcGeInterval(0.0, 10.0), AcGeInterval(-5.0, 4.0), {bounded(4, 10)}},
    {AcGeInterval(0.0, 10.0), AcGeInterval(6.0, 15.0), {bounded(0, 6)}},
    {AcGeInterval(0.0, 10.0), AcGeInterval(-1.0, 11.0), {}},
    {AcGeInterval(0.0, 10.0), AcGeInterval(0.0, 10.0), {}},
    // A rest shorter than the tolerance is no rest.
    {AcGeInterval(0.0, 10.0), AcGeInterval(1e-13, 10.0), {}},
    {AcGeInterval(0.0, 10.0, 0.01), AcGeInterval(0.005, 5.0), {bounded(5, 10)}},
    // Disjoint: all of it remains.
    {AcGeInterval(0.0, 10.0), AcGeInterval(11.0, 12.0), {bounded(0, 10)}},
    // Touching intervals share a bound: a rest is left on one side.
    {AcGeInterval(0.0, 10.0), AcGeInterval(10.0, 12.0), {bounded(0, 10)}},
    // Unbounded sides.
    {AcGeInterval(), AcGeInterval(3.0, 4.0), {{false, 0, true, 3}, {true, 4, false, 0}}},
    {AcGeInterval(Adesk::kTrue, 2.0), AcGeInterval(Adesk::kFalse, 5.0), {{true, 5, false, 0}}},
    {AcGeInterval(0.0, 10.0), AcGeInterval(Adesk::kTrue, 5.0), {bounded(0, 5)}},
    {AcGeInterval(0.0, 10.0), AcGeInterval(), {}},
  };
  for (const auto& c : cases) {
    AcGeInterval l, r;
    // A lone rest is expected in the first output whichever side it comes from: [0,10] minus
    // [-5,4] gives n = 1 with [4,10] in l.
    const int n = c.from.subtract(c.cut, l, r);
    // Stopping on a wrong count keeps the indexing below inside pieces.
    ASSERT_EQ(n, static_cast<int>(c.pieces.size())) << pieceOf(c.from) << " - " << pieceOf(c.cut);
    if (n >= 1) {
      EXPECT_EQ(pieceOf(l), c.pieces[0]) << pieceOf(c.from) << " - " << pieceOf(c.cut);
    }
    if (n == 2) {
      EXPECT_EQ(pieceOf(r), c.pieces[1]) << pieceOf(c.from) << " - " << pieceOf(c.cut);
    }
  }
}

TEST(GeInterval, IntersectionOfClosedIntervals)
{
  AcGeInterval common;
  ASSERT_TRUE(AcGeInterval(0.0, 5.0).intersectWith(AcGeInterval(3.0, 9.0), common));
  EXPECT_EQ(pieceOf(common), bounded(3, 5));
  ASSERT_TRUE(AcGeInterval(0.0, 5.0).intersectWith(AcGeInterval(5.0, 9.0), common));  // touching
  EXPECT_EQ(pieceOf(common), bounded(5, 5));
  EXPECT_TRUE(common.isSingleton());
  EXPECT_FALSE(AcGeInterval(0.0, 5.0).intersectWith(AcGeInterval(5.1, 9.0), common));
  EXPECT_TRUE(AcGeInterval(0.0, 5.0).isDisjoint(AcGeInterval(5.1, 9.0)));
  // The gap from 5 to 5.1 separates the intervals at the default tolerance but is bridged by a
  // tolerance of 0.2.
  EXPECT_TRUE(AcGeInterval(0.0, 5.0, 0.2).overlaps(AcGeInterval(5.1, 9.0)));
  // kTrue makes the number a lower bound and kFalse an upper one, so [1, inf) and (-inf, 4] share
  // [1,4].
  ASSERT_TRUE(AcGeInterval(Adesk::kTrue, 1.0).intersectWith(AcGeInterval(Adesk::kFalse, 4.0), common));
  EXPECT_EQ(pieceOf(common), bounded(1, 4));
  ASSERT_TRUE(AcGeInterval().intersectWith(AcGeInterval(Adesk::kFalse, 4.0), common));
  EXPECT_EQ(pieceOf(common), (Piece{false, 0, true, 4}));
}

TEST(GeInterval, BoundsToleranceAndEquality)
{
  // An integer first argument selects the half-bounded form.
  EXPECT_TRUE(AcGeInterval(0.0, 5.0).isBounded());
  EXPECT_FALSE(AcGeInterval(0, 5).isBounded());
  const AcGeInterval i(7.0, 2.0, 0.01);  // bounds come out ordered
  EXPECT_EQ(i.lowerBound(), 2.0);
  EXPECT_EQ(i.upperBound(), 7.0);
  EXPECT_EQ(i.length(), 5.0);
  // 1.995 is 0.005 below the bound and within 0.01; 1.98 is 0.02 below and outside.
  EXPECT_TRUE(i.contains(1.995));
  EXPECT_FALSE(i.contains(1.98));
  EXPECT_TRUE(i.contains(AcGeInterval(2.005, 7.005)));
  EXPECT_FALSE(i.contains(AcGeInterval(Adesk::kTrue, 3.0)));
  // The tolerance of the object on the left applies, so equality is not symmetric: the bounds
  // differ by 0.009 and 0.005, which 0.01 allows.
  EXPECT_TRUE(i.isEqualTo(AcGeInterval(2.009, 6.995)));
  EXPECT_FALSE(AcGeInterval(2.009, 6.995).isEqualTo(i));  // 1e-12 decides there
  EXPECT_FALSE(i == AcGeInterval(Adesk::kTrue, 2.0, 0.01));

  AcGeInterval h(Adesk::kFalse, 3.0);
  EXPECT_TRUE(h.isBoundedAbove());
  EXPECT_FALSE(h.isBoundedBelow());
  EXPECT_FALSE(h.isBounded());
  EXPECT_TRUE(std::isinf(h.length()));
  EXPECT_TRUE(h.contains(-1e300));
  EXPECT_EQ(h.element(), 3.0);
  // Supplying the missing bound turns the half-bounded interval into [-1,3].
  h.setLower(-1.0);
  EXPECT_TRUE(h.isBounded());
  EXPECT_EQ(h.length(), 4.0);
  h.set();
  EXPECT_TRUE(h.isUnBounded());
  EXPECT_EQ(AcGeInterval().tolerance(), 1e-12);

  AcGeInterval merged;
  // Merging covers the gap between 1 and 4 as well.
  AcGeInterval(0.0, 1.0).getMerge(AcGeInterval(4.0, 5.0), merged);
  EXPECT_EQ(pieceOf(merged), bounded(0, 5));
}
