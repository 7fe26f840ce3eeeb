// The bar-end pair: its butt ends, copies, comparisons, installing and
// swapping ends, the steel-list text, added lengths and the hook variant of
// closed bars.
#include "BarEndTestEnd.h"
#include "KRV_CBarEndDef.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CPolyChangerAcad.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"

#include "db/dbpline.h"

#include <gtest/gtest.h>

namespace {

using E = KRV_CBarEnd;

// Both ends go in through setStart and setEnd on a default pair, whose ends are butt ends, so a
// hook given here replaces the butt end and the pair holds the very object passed. Neither
// argument may be null: that would raise an assertion and leave the butt end standing.
KRV_CBarEndDefAcad pair(std::unique_ptr<KRV_CBarEnd> start, std::unique_ptr<KRV_CBarEnd> end)
{
  KRV_CBarEndDefAcad def;
  def.setStart(std::move(start));
  def.setEnd(std::move(end));
  return def;
}

std::unique_ptr<KRV_CBarEnd> butt() { return std::make_unique<KRV_CButtBarEnd>(); }

// The cast is to a reference, so an end that is not a TestBarEnd, such as a butt end, throws
// std::bad_cast and fails the test instead of yielding a null pointer.
const TestBarEnd& asTest(const KRV_CBarEnd& end) { return dynamic_cast<const TestBarEnd&>(end); }

}  // namespace

TEST(BarEndDefTest, ButtEndAddsNothing)
{
  const KRV_CButtBarEnd end;
  EXPECT_EQ(end.classname(), "KRV_CButtBarEnd");
  EXPECT_TRUE(end.isFree());
  EXPECT_FALSE(end.isHook());
  EXPECT_FALSE(end.isCoupler());
  EXPECT_EQ(end.hookType(), E::kNoHook);
  EXPECT_EQ(end.couplerType(), E::kNoCoupler);
  EXPECT_EQ(end.additionalBarLength(), 0.0);
  EXPECT_EQ(end.totalHookLength(), 0.0);
  EXPECT_EQ(end.userHookLength(), 0.0);
  EXPECT_EQ(end.identifier(), "");
  EXPECT_TRUE(end.blockId().isNull());
  // The outputs start at values a butt end does not report, here right and 7.0, so the checks for
  // left and 0.0 prove that the call wrote them. The coupler strings, the leader flag, the text
  // point and the angle are preset for the same reason.
  E::HookDir dir = E::kRight;
  double length = 7.0;
  end.hookParameters(dir, length);
  EXPECT_EQ(dir, E::kLeft);
  EXPECT_EQ(length, 0.0);
  std::wstring a = L"x", b = L"y", c = L"z";
  bool leader = true;
  end.couplerParameters(a, b, c, leader);
  EXPECT_TRUE(a.empty() && b.empty() && c.empty());
  EXPECT_FALSE(leader);

  AcDbPolyline poly;
  // The only vertex lies away from the origin, so a result of (0, 0, 0) shows that a butt end does
  // not take its text point from the bar.
  poly.addVertexAt(0, AcGePoint2d(3, 4));
  AcGePoint3d point(9, 9, 9);
  double angle = 9.0;
  end.getDefaultTextValues(KRV_CPolyAccessorFrontAcad(poly), point, angle);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(angle, 0.0);

  // A butt end equals every butt end and nothing else, whichever way round.
  const std::unique_ptr<KRV_CBarEnd> copy = end.clone();
  // The type is checked apart from equality, since a clone must itself be a butt end and not
  // merely compare equal to one.
  EXPECT_NE(dynamic_cast<KRV_CButtBarEnd*>(copy.get()), nullptr);
  EXPECT_TRUE(end == *copy);
  EXPECT_FALSE(end != *copy);
  EXPECT_TRUE(end.equalOtherside(*copy));
  const TestBarEnd standard(E::kStandardHook);
  EXPECT_FALSE(end == standard);
  EXPECT_TRUE(end != standard);
  EXPECT_FALSE(end.equalOtherside(standard));
}

TEST(BarEndDefTest, DefaultPairHasTwoButtEnds)
{
  const KRV_CBarEndDefAcad def;
  EXPECT_EQ(def.getStart().classname(), "KRV_CButtBarEnd");
  EXPECT_EQ(def.getEnd().classname(), "KRV_CButtBarEnd");
  EXPECT_FALSE(def.hasHooks());
  EXPECT_EQ(def.numberOfHooks(), 0u);
  // Each end takes two characters, start first, and an end without a hook writes two dashes. With
  // nothing at either end, mirroring has no side letter to turn, so both calls give the same text.
  EXPECT_EQ(def.getSTLIStr(false), "----");
  EXPECT_EQ(def.getSTLIStr(true), "----");
  // Ends that add nothing are left out of the list altogether, so the result is empty and does not
  // hold two zeros.
  EXPECT_TRUE(def.additionalBarLength().empty());
  EXPECT_TRUE(def == KRV_CBarEndDefAcad());
  EXPECT_FALSE(def != KRV_CBarEndDefAcad());
  EXPECT_TRUE(def.equalOtherside(KRV_CBarEndDefAcad()));
  EXPECT_TRUE(def.equalInverse(KRV_CBarEndDefAcad()));
}

TEST(BarEndDefTest, CopiesAreDeepAndEqual)
{
  const KRV_CBarEndDefAcad source = pair(hook(E::kAngleHook, E::kRight, 12.0), hook(E::k180Hook));
  KRV_CBarEndDefAcad copy(source);
  EXPECT_NE(&copy.getStart(), &source.getStart());
  EXPECT_TRUE(copy == source);

  KRV_CBarEndDefAcad assigned;
  assigned = source;
  EXPECT_TRUE(assigned == source);
  EXPECT_NE(&assigned.getEnd(), &source.getEnd());
  // Changing the copy leaves the source alone.
  assigned.getStart().changeHookLength(20.0);
  // With a shared end the new length of 20.0 would show here too; 12.0 proves that assignment gave
  // the copy ends of its own.
  EXPECT_EQ(source.getStart().userHookLength(), 12.0);
  EXPECT_TRUE(assigned != source);

  const KRV_CBarEnd* before = &assigned.getStart();
  // Assigning through this reference is a self-assignment. The start end must still be the same
  // object afterwards, so pointers to the ends stay valid across it.
  KRV_CBarEndDefAcad& self = assigned;
  assigned = self;
  EXPECT_EQ(&assigned.getStart(), before);
}

TEST(BarEndDefTest, ComparisonsOfPairs)
{
  const KRV_CBarEndDefAcad a = pair(hook(E::kStandardHook, E::kLeft, 10.0), butt());
  EXPECT_TRUE(a == pair(hook(E::kStandardHook, E::kLeft, 10.0), butt()));
  EXPECT_FALSE(a == KRV_CBarEndDefAcad());
  EXPECT_TRUE(a != KRV_CBarEndDefAcad());
  // Equality compares start with start and end with end, so the same hook at the other end makes a
  // different pair.
  EXPECT_TRUE(a != pair(butt(), hook(E::kStandardHook, E::kLeft, 10.0)));

  // The same bar laid the other way round: each hook at the other end, on
  // the other side.
  const KRV_CBarEndDefAcad laidBack = pair(butt(), hook(E::kStandardHook, E::kRight, 10.0));
  // Here a's start is compared with the other pair's end and the reverse: left 10 against right 10
  // passes because the sides differ, and butt against butt passes as well.
  EXPECT_TRUE(a.equalInverse(laidBack));
  EXPECT_FALSE(a.equalOtherside(laidBack));
  // This comparison keeps each end at its place and only asks for the opposite side, so left 10 at
  // the start matches right 10 at the start.
  EXPECT_TRUE(a.equalOtherside(pair(hook(E::kStandardHook, E::kRight, 10.0), butt())));
  // Turned round, a's hook meets its own butt end, and a hook never matches that, so a bar with
  // one hook is not its own inverse.
  EXPECT_FALSE(a.equalInverse(a));
}

// A hook given where a hook of the same type stands only passes on its side
// and length; any other end replaces the standing one.
TEST(BarEndDefTest, InstallingEnds)
{
  KRV_CBarEndDefAcad def = pair(hook(E::kStandardHook, E::kLeft, 10.0), hook(E::kAngleHook, E::kLeft, 8.0));
  const KRV_CBarEnd* standing = &def.getStart();
  // The added length is not among the values hookParameters hands over, and hook() would leave it
  // at 0.0 in a new end. Finding 0.4 again after setStart therefore shows that the standing object
  // was kept.
  const_cast<TestBarEnd&>(asTest(*standing)).added = 0.4;  // what a build found

  def.setStart(hook(E::kStandardHook, E::kRight, 15.0));
  ASSERT_EQ(&def.getStart(), standing);
  EXPECT_EQ(asTest(def.getStart()).dir, E::kRight);
  EXPECT_EQ(asTest(def.getStart()).length, 15.0);
  EXPECT_EQ(asTest(def.getStart()).added, 0.4);

  // The type changes from standard to angle, so the start end is replaced. The pointer taken above
  // must not be used from here on.
  def.setStart(hook(E::kAngleHook, E::kLeft, 9.0));
  EXPECT_EQ(def.getStart().hookType(), E::kAngleHook);
  EXPECT_EQ(def.getStart().userHookLength(), 9.0);

  const KRV_CBarEnd* endBefore = &def.getEnd();
  def.setEnd(hook(E::kAngleHook, E::kRight, 3.0));
  EXPECT_EQ(&def.getEnd(), endBefore);
  EXPECT_EQ(def.getEnd().userHookLength(), 3.0);
  // A butt end reports no hook type and cannot be merged into the angle hook, so it takes its
  // place and only the start still counts as a hook.
  def.setEnd(butt());
  EXPECT_TRUE(def.getEnd().isFree());
  EXPECT_EQ(def.numberOfHooks(), 1u);
}

// Installing no end is asserted and keeps the standing end: a pair never
// loses an end this way.
TEST(BarEndDefTest, InstallingNoEndKeepsTheStandingOne)
{
  // The recorder has to exist before the two null calls, as the checks below read the assertions
  // they raise.
  AssertionRecorder recorder;
  KRV_CBarEndDefAcad def = pair(hook(E::kStandardHook), butt());
  def.setStart(nullptr);
  def.setEnd(nullptr);
  // This check must be fatal, because the lines after it index the first two entries.
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"m_start.get() != NULL && barEnd.get() != NULL");
  EXPECT_EQ(AssertionRecorder::raised()[1].expression, L"m_end.get() != NULL && barEnd.get() != NULL");
  EXPECT_EQ(AssertionRecorder::raised()[0].file, "B/dbx/src/BarEndDef");
  EXPECT_EQ(def.getStart().hookType(), E::kStandardHook);
  EXPECT_TRUE(def.getEnd().isFree());
  EXPECT_EQ(def.getSTLIStr(false), "UL--");
}

TEST(BarEndDefTest, SwappingEndsKeepsTheirSides)
{
  KRV_CBarEndDefAcad def = pair(hook(E::kStandardHook, E::kLeft), butt());
  EXPECT_EQ(def.getSTLIStr(false), "UL--");
  def.swapStartEnd();
  EXPECT_TRUE(def.getStart().isFree());
  // The stored side stays left, yet the text changes from UL to UR: the letter for a given side is
  // the opposite one at the bar's end.
  EXPECT_EQ(asTest(def.getEnd()).dir, E::kLeft);
  EXPECT_EQ(def.getSTLIStr(false), "--UR");
}

TEST(BarEndDefTest, SteelListText)
{
  struct Case {
    E::HookType startType;
    E::HookDir startDir;
    E::HookType endType;
    E::HookDir endDir;
    bool mirror;
    const char* text;
  };
  // The first letter names the type: U standard, S 180, P parallel, L angle. The second is the
  // side, turned once at the end and once more when mirrored. For the last row, right at the start
  // is mirrored to L, giving LL; right at the end turns to L and is mirrored back to R, giving LR.
  const Case cases[] = {
      {E::kStandardHook, E::kLeft, E::kStandardHook, E::kLeft, false, "ULUR"},
      {E::kStandardHook, E::kLeft, E::kStandardHook, E::kLeft, true, "URUL"},
      {E::k180Hook, E::kRight, E::kNoHook, E::kLeft, true, "SL--"},
      {E::k180Hook, E::kRight, E::kNoHook, E::kLeft, false, "SR--"},
      {E::kNoHook, E::kLeft, E::kParallelHook, E::kRight, false, "--PL"},
      {E::kAngleHook, E::kRight, E::kAngleHook, E::kRight, true, "LLLR"},
  };
  for (const Case& c : cases) {
    const KRV_CBarEndDefAcad def = pair(hook(c.startType, c.startDir), hook(c.endType, c.endDir));
    EXPECT_EQ(def.getSTLIStr(c.mirror), c.text);
  }
  // A coupler leaves its two characters as they are.
  const KRV_CBarEndDefAcad coupled = pair(std::make_unique<TestBarEnd>(E::kNoHook, E::kRight, 0.0, 0.05, E::kThread),
                                          hook(E::kStandardHook, E::kRight));
  EXPECT_EQ(coupled.getSTLIStr(false), "--UL");
}

TEST(BarEndDefTest, AddedLengthsAndHookParameters)
{
  EXPECT_EQ(pair(hook(E::kStandardHook, E::kLeft, 10.0, 0.25), butt()).additionalBarLength(),
            std::vector<double>{0.25});
  EXPECT_EQ(pair(butt(), hook(E::kAngleHook, E::kLeft, 10.0, 0.3)).additionalBarLength(), std::vector<double>{0.3});
  // Lengths come in the order start, end. The parentheses round the expected vector are needed, as
  // the preprocessor would otherwise split the macro's arguments at the comma inside the braces.
  EXPECT_EQ(pair(hook(E::kStandardHook, E::kLeft, 10.0, 0.25), hook(E::kAngleHook, E::kLeft, 10.0, 0.3))
                .additionalBarLength(),
            (std::vector<double>{0.25, 0.3}));
  // Below the threshold an end adds nothing; at it, it counts.
  EXPECT_TRUE(pair(hook(E::kStandardHook, E::kLeft, 10.0, 1e-10), butt()).additionalBarLength().empty());
  // Keep all digits of this literal: it sits exactly on the threshold, and a shortened 2.22e-10
  // would fall below it and give a count of 0.
  EXPECT_EQ(pair(hook(E::kStandardHook, E::kLeft, 10.0, 2.220446049250313e-10), butt()).additionalBarLength().size(),
            1u);

  const KRV_CBarEndDefAcad def = pair(hook(E::kParallelHook, E::kRight, 12.0), butt());
  EXPECT_TRUE(def.hasHooks());
  // The six variables start at values other than those expected, so an output that hookParameters
  // skipped would be noticed, also for the butt end's left side and zero length.
  E::HookType st = E::kNoHook, et = E::kAngleHook;
  E::HookDir sd = E::kLeft, ed = E::kRight;
  double sl = 0.0, el = 5.0;
  def.hookParameters(st, sd, sl, et, ed, el);
  EXPECT_EQ(st, E::kParallelHook);
  EXPECT_EQ(sd, E::kRight);
  EXPECT_EQ(sl, 12.0);
  EXPECT_EQ(et, E::kNoHook);
  EXPECT_EQ(ed, E::kLeft);
  EXPECT_EQ(el, 0.0);
}

TEST(BarEndDefTest, DefaultTextValuesComeFromTheChosenEnd)
{
  AcDbPolyline poly;
  poly.addVertexAt(0, AcGePoint2d(1, 2));
  poly.addVertexAt(1, AcGePoint2d(5, 2));
  const KRV_CBarEndDefAcad def = pair(hook(E::kAngleHook), hook(E::k180Hook));
  AcGePoint3d point;
  double angle = 0.0;
  // The flag only picks the end that answers; the view of the bar must be chosen to suit it. The
  // front view has (1, 2) as vertex 0, the back view used below has (5, 2).
  def.getDefaultTextValues(true, KRV_CPolyAccessorFrontAcad(poly), point, angle);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(1, 2, 0)));
  // TestBarEnd returns its hook type as the angle, so this value tells which end was asked.
  EXPECT_EQ(angle, E::kAngleHook);
  def.getDefaultTextValues(false, KRV_CPolyAccessorBackAcad(poly), point, angle);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(5, 2, 0)));
  EXPECT_EQ(angle, E::k180Hook);
}

namespace {

// The using-declaration makes hookVariant a public member here, so the test can call it directly.
struct PairProbe : KRV_CBarEndDefAcad {
  using KRV_CBarEndDef::hookVariant;
};

}  // namespace

// Closed bars (first and last vertex together) with hooks of one kind at
// both ends are built as one closed hook arrangement.
TEST(BarEndDefTest, HookVariantOfClosedBars)
{
  // The last vertex is 1e-12 from the first and must still count as closed, while the gap of 0.01
  // in the second polyline must count as open. The closing test thus works with a tolerance
  // between the two.
  AcDbPolyline closed;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(1, 1), AcGePoint2d(0, 1e-12)})
    closed.addVertexAt(closed.numVerts(), p);
  AcDbPolyline open;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(1, 1), AcGePoint2d(0, 0.01)})
    open.addVertexAt(open.numVerts(), p);

  struct Case {
    E::HookType start, end;
    bool closed, notFormwork, lockVisible;
    E::HookVariants variant;
  };
  // Closed standard hooks give their variant even with both flags false. Angle hooks need the
  // closed bar, notFormwork and lockVisible together; the three rows after their match each take
  // one away. Mixed types and bars without hooks stay plain.
  const Case cases[] = {
      {E::kStandardHook, E::kStandardHook, true, false, false, E::kClosedStandardHooks},
      {E::kStandardHook, E::kStandardHook, false, true, true, E::kPlain},
      {E::kAngleHook, E::kAngleHook, true, true, true, E::kClosedAngleHooks},
      {E::kAngleHook, E::kAngleHook, true, false, true, E::kPlain},
      {E::kAngleHook, E::kAngleHook, true, true, false, E::kPlain},
      {E::kAngleHook, E::kAngleHook, false, true, true, E::kPlain},
      {E::kStandardHook, E::kAngleHook, true, true, true, E::kPlain},
      {E::kNoHook, E::kNoHook, true, true, true, E::kPlain},
  };
  for (const Case& c : cases) {
    PairProbe def;
    def.setStart(hook(c.start));
    def.setEnd(hook(c.end));
    // The two polylines are shared by the cases, so hookVariant must leave their vertices
    // unchanged or later rows would see another bar.
    AcDbPolyline& poly = c.closed ? closed : open;
    const KRV_CPolyChangerFrontAcad first(poly);
    const KRV_CPolyChangerBackAcad last(poly);
    EXPECT_EQ(def.hookVariant(first, last, c.notFormwork, c.lockVisible), c.variant)
        << c.start << "/" << c.end << " closed " << c.closed << " notFormwork " << c.notFormwork << " lock "
        << c.lockVisible;
  }
}
