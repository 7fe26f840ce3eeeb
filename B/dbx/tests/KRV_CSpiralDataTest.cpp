/*
 * Checks the data of a spiral made of three sections, each with a length and a pitch: the number
 * of windings, the points and wound length, comparison and copying, the rule checks, and the DWG
 * and DXF records. calcTotalSpiral() gives points and length together, calcSpiralLength() the
 * length alone, and the two must agree to the last bit. The fixture registers a handler that
 * collects reported assertions in g_asserts, which is emptied before each test and read after
 * check() has run.
 */
#include "KRV_CSpiralData.h"

#include "KRV_CBarMark.h"
#include "KRV_CExDimAdds.h"
#include "KRV_CExGeoAdds.h"

#include "KRV_VUVTransactionManager.h"
#include "RcParamTestSupport.h"
#include "krvb_globals.h"

#include "SmartAssert.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Marks a section length or pitch as not set. It is the float limit held in a double, so it
// compares exactly with what the constructor stores.
constexpr double kUnset = -FLT_MAX;
constexpr double kPi = 3.141592653589793;

// The handler is a plain function without an object of its own, so its reports go into this global
// list.
std::vector<std::string> g_asserts;
void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  // Expression and file name are joined by a bar, so one string comparison covers both.
  g_asserts.push_back(std::string(context.getExpression().begin(), context.getExpression().end()) + "|" +
                      context.getFileName());
}

// Stands for an owner barmark: the data only keep the link, never follow it.
KRV_CBarMark* fakeOwner(int& storage) { return reinterpret_cast<KRV_CBarMark*>(&storage); }

class SpiralDataTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    // The handler stays registered beyond this object's life unless TearDown() removes it.
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
    g_asserts.clear();
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
    RcParamDbTest::TearDown();
  }

  // One section, the others without windings.
  static void setSections(KRV_CSpiralData& s, std::initializer_list<std::pair<double, double>> sections)
  {
    // Sections are filled from the first on; those not listed keep what the constructor gave them.
    int i = 0;
    for (const auto& [dist, pitch] : sections) {
      s.setDist(i, dist);
      s.setPitch(i, pitch);
      ++i;
    }
  }

  static void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0.0)
  {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
  }
};

TEST_F(SpiralDataTest, NewDataTakeTheDrawingsMaximumBarLength)
{
  // Set before the data are made, because the constructor takes the length over once.
  params()->setMaxBarLength(14.0);
  int owner = 0;
  KRV_CSpiralData s(fakeOwner(owner));
  EXPECT_EQ(s.m_ShowSummaryDim, 0);
  EXPECT_EQ(s.getShowSingleDims(), 1);
  EXPECT_EQ(s.getDist(0), 0.0);
  EXPECT_EQ(s.getDist(1), kUnset);
  EXPECT_EQ(s.getPitch(1), kUnset);
  EXPECT_EQ(s.getPitch(2), 0.0);
  EXPECT_EQ(s.m_Layout, 0);
  EXPECT_EQ(s.m_MaxBarLen, 14.0);
  EXPECT_EQ(s.getOwner(), fakeOwner(owner));
  EXPECT_EQ(s.m_Reserved.clen, 1);
  // The chunk describes the byte in the same object, so its pointer has to be set up anew for each
  // object.
  EXPECT_EQ(s.m_Reserved.buf, reinterpret_cast<char*>(&s.m_ReservedByte));
  // The sum includes the unset middle length of about -3.4e38, so it is itself close to the
  // marker; the tolerance of 1e30 is small beside that.
  EXPECT_NEAR(s.getSumLength(), kUnset, 1e30);
  // Even without any winding the count is 1.
  EXPECT_EQ(s.getNrOfWindings(), 1);
  // The check looks at a set owner; this one stands for none.
  s.setOwner(nullptr);
  s.check();
  EXPECT_TRUE(g_asserts.empty());
}

// Each section is rounded up to whole windings and the results are added: 100/30 gives 4, 60/20
// gives 3 and 10/30 gives 1, so 8 together. Unset, zero or negative sections add nothing, the
// total is at least 1, and a count too large for an int stops at INT_MAX.
TEST_F(SpiralDataTest, WindingsCountWholeWindingsPerSection)
{
  struct {
    std::initializer_list<std::pair<double, double>> sections;
    int expected;
  } const cases[] = {
      {{{100.0, 30.0}}, 4},
      {{{90.0, 30.0}}, 3},
      {{{100.0, 30.0}, {60.0, 20.0}, {10.0, 30.0}}, 8},
      {{{100.0, 0.0}, {kUnset, kUnset}, {0.0, 0.0}}, 1},
      {{{-100.0, 30.0}}, 1},
      {{{0.0, 30.0}, {kUnset, 30.0}}, 1},
      {{{1e300, 1.0}}, INT_MAX},
  };
  for (const auto& c : cases) {
    KRV_CSpiralData s(nullptr);
    setSections(s, c.sections);
    EXPECT_EQ(s.getNrOfWindings(), c.expected) << s.getDist(0);
  }
}

// 100/30 is 3.33 windings, which the drawing rounds up to 3.5. The pitch shrinks to 100/3.5, about
// 28.57, so that the section still ends at exactly 100.
TEST_F(SpiralDataTest, SectionRoundedUpToHalfWindingsEndsOnTheOtherSide)
{
  const double d = 20.0;
  KRV_CSpiralData s(nullptr);
  setSections(s, {{100.0, 30.0}});
  std::vector<AcGePoint3d> pts;
  const double length = s.calcTotalSpiral(AcGePoint3d(0, 0, 0), 0.0, AcGeVector3d(0, 0, 1), d, pts, 1.0);

  const double p = 100.0 / 3.5;
  // Unrolled, one winding is the hypotenuse of its pitch and its circumference.
  EXPECT_NEAR(length, 3.5 * std::sqrt(p * p + kPi * d * kPi * d), 1e-9);
  // A start point, two points for each of the 3.5 windings and an end point: 1 + 7 + 1 = 9.
  ASSERT_EQ(pts.size(), 9u);
  expectPoint(pts[0], d / 2, 0.0);
  // The line crosses to the far side at a quarter of each winding and back at three quarters. For
  // k = 1 that is 7.14 and 21.43.
  for (int k = 1; k <= 3; ++k) {
    expectPoint(pts[2 * k - 1], d, (k - 0.75) * p);
    expectPoint(pts[2 * k], 0.0, (k - 0.25) * p);
  }
  expectPoint(pts[7], d, 3.25 * p);
  expectPoint(pts[8], d / 2, 100.0);
  // The count rounds up to whole windings, so it is 4 where 3.5 are drawn.
  EXPECT_EQ(s.getNrOfWindings(), 4);
}

TEST_F(SpiralDataTest, WholeWindingsKeepThePitchAndTheNextSectionStartsOnTheSwappedSides)
{
  const double d = 20.0;
  KRV_CSpiralData exact(nullptr);
  setSections(exact, {{90.0, 30.0}});
  std::vector<AcGePoint3d> pts;
  EXPECT_NEAR(exact.calcTotalSpiral(AcGePoint3d(0, 0, 0), 0.0, AcGeVector3d(0, 0, 1), d, pts, 1.0),
              3.0 * std::sqrt(900.0 + kPi * d * kPi * d), 1e-9);
  // 90/30 is exactly 3, so the pitch stays 30 and the points number 1 + 6 + 1. The last crossing
  // lies at 2.75 * 30 = 82.5.
  ASSERT_EQ(pts.size(), 8u);
  expectPoint(pts[6], 0.0, 82.5);
  expectPoint(pts[7], d / 2, 90.0);

  // After the half winding of the first section the second winds from the other side.
  KRV_CSpiralData two(nullptr);
  setSections(two, {{100.0, 30.0}, {60.0, 20.0}});
  pts.clear();
  const double p = 100.0 / 3.5;
  EXPECT_NEAR(two.calcTotalSpiral(AcGePoint3d(0, 0, 0), 0.0, AcGeVector3d(0, 0, 1), d, pts, 1.0),
              3.5 * std::sqrt(p * p + kPi * d * kPi * d) + 3.0 * std::sqrt(400.0 + kPi * d * kPi * d), 1e-9);
  // The first section gives 9 points up to its end, the second, with 3 windings, 6 crossings and
  // an end point.
  ASSERT_EQ(pts.size(), 16u);
  expectPoint(pts[9], 0.0, 100.0 + 0.25 * 20.0);
  expectPoint(pts[10], d, 100.0 + 0.75 * 20.0);
  expectPoint(pts[15], d / 2, 160.0);
}

// The middle section has a length of 50 but no usable pitch. It adds neither points nor wound
// length, and its 50 isn't travelled either: the third section starts at 90 + 7.5 = 97.5, a
// quarter of the pitch of 30 further on, and ends at 127.5.
TEST_F(SpiralDataTest, SectionWithoutWindingsStillMovesTheSidesAQuarterPitch)
{
  const double d = 20.0;
  for (double middlePitch : {0.0, kUnset}) {
    KRV_CSpiralData s(nullptr);
    setSections(s, {{90.0, 30.0}, {50.0, middlePitch}, {30.0, 30.0}});
    std::vector<AcGePoint3d> pts;
    const double length = s.calcTotalSpiral(AcGePoint3d(0, 0, 0), 0.0, AcGeVector3d(0, 0, 1), d, pts, 1.0);
    EXPECT_NEAR(length, 4.0 * std::sqrt(900.0 + kPi * d * kPi * d), 1e-9);
    ASSERT_EQ(pts.size(), 11u);
    expectPoint(pts[8], d, 97.5 + 7.5);
    expectPoint(pts[9], 0.0, 97.5 + 22.5);
    expectPoint(pts[10], d / 2, 127.5);
  }
}

// The points are scaled in both directions, so the far side lies at 40 and the end at 180. The
// length uses the scaled pitch, 60, with the unscaled circumference.
TEST_F(SpiralDataTest, ScaleWidensTheDrawingButOnlyThePitchOfTheLength)
{
  const double d = 20.0;
  KRV_CSpiralData s(nullptr);
  setSections(s, {{90.0, 30.0}});
  std::vector<AcGePoint3d> pts;
  EXPECT_NEAR(s.calcTotalSpiral(AcGePoint3d(0, 0, 0), 0.0, AcGeVector3d(0, 0, 1), d, pts, 2.0),
              3.0 * std::sqrt(60.0 * 60.0 + kPi * d * kPi * d), 1e-9);
  ASSERT_EQ(pts.size(), 8u);
  expectPoint(pts[0], d, 0.0);
  expectPoint(pts[1], 2 * d, 15.0);
  expectPoint(pts[7], d, 180.0);
}

TEST_F(SpiralDataTest, AngleTurnsTheSpiralAndPointsEndInWorldCoordinates)
{
  const double d = 20.0;
  KRV_CSpiralData s(nullptr);
  setSections(s, {{15.0, 30.0}});
  // A point already in the list shows that the new ones are appended behind it.
  std::vector<AcGePoint3d> pts{AcGePoint3d(1, 2, 3)};
  // Half a winding: the axis runs along -x, across along +y.
  s.calcTotalSpiral(AcGePoint3d(5, 0, 0), kPi / 2, AcGeVector3d(0, 0, 1), d, pts, 1.0);
  ASSERT_EQ(pts.size(), 4u);
  expectPoint(pts[1], 5.0, d / 2);
  expectPoint(pts[2], 5.0 - 0.25 * 30.0, d);
  expectPoint(pts[3], 5.0 - 15.0, d / 2);

  // The x axis of this UCS is the world's y axis, its y axis the world's -x axis, and its origin
  // lies at x = 100. A point (x, y, z) thus becomes (100 - y, x, z).
  ASSERT_EQ(db->setUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  pts.assign(1, AcGePoint3d(1, 2, 3));
  s.calcTotalSpiral(AcGePoint3d(5, 0, 0), kPi / 2, AcGeVector3d(0, 0, 1), d, pts, 1.0);
  ASSERT_EQ(pts.size(), 4u);
  // The point that was there before the call is transformed as well: (1, 2, 3) becomes (98, 1, 3).
  // A caller that passes a list already in world coordinates would have its points moved again.
  expectPoint(pts[0], 98.0, 1.0, 3.0);
  expectPoint(pts[1], 100.0 - d / 2, 5.0);
}

TEST_F(SpiralDataTest, SectionsThatCannotBeWoundAddNothing)
{
  struct {
    double dist;
    double pitch;
  } const cases[] = {
      {kUnset, 30.0},   // unset length, set pitch
      {1e12, 1e-3},     // more windings than can be counted
      {1e-9, 10.0},     // far shorter than its pitch: no winding at all
      {NAN, 30.0},
  };
  for (const auto& c : cases) {
    KRV_CSpiralData s(nullptr);
    setSections(s, {{c.dist, c.pitch}});
    std::vector<AcGePoint3d> pts;
    EXPECT_EQ(s.calcTotalSpiral(AcGePoint3d(0, 0, 0), 0.0, AcGeVector3d(0, 0, 1), 20.0, pts, 1.0), 0.0) << c.dist;
    // The start point is added even though no section is wound.
    EXPECT_EQ(pts.size(), 1u) << c.dist;
  }
}

TEST_F(SpiralDataTest, LengthWithoutPointsIsTheWoundLengthToTheBit)
{
  // The barmark's length takes it without the points: any difference in a
  // last bit would show in its rounded text.
  const std::pair<double, double> sections[][3] = {
      {{100.0, 30.0}, {kUnset, kUnset}, {0.0, 0.0}},
      {{90.0, 30.0}, {50.0, 0.0}, {30.0, 30.0}},
      {{1234.567, 33.3}, {0.1, 0.07}, {987.6, 41.0}},
      {{1e12, 1e-3}, {15.0, 30.0}, {1e-9, 10.0}},
      {{NAN, 30.0}, {60.0, NAN}, {-100.0, 30.0}},
      {{1e300, 1e290}, {kUnset, 30.0}, {7.0, 0.5}},
      {{-0.0, 30.0}, {0.3, 0.1}, {2.0, 0.4}},
  };
  // The lists below are combined in full, 7 * 4 * 4 * 4 * 4 = 1792 cases, with tilted normals, odd
  // scales and a NaN diameter among them, since rounding differences show up only for some values.
  const AcGeVector3d normals[] = {AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, -1), AcGeVector3d(0.3, -0.4, 0.8),
                                  AcGeVector3d(1, 0, 0)};
  const double angles[] = {0.0, kPi / 2, -1.234, 5.0};
  const double scales[] = {1.0, 2.0, 0.001, 37.5};
  const double diameters[] = {20.0, 0.0, 0.012, NAN};
  // A UCS changes the points, not the length.
  ASSERT_EQ(db->setUcs(AcGePoint3d(100, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  // The bits are compared rather than the values: == would find a NaN unequal to itself and would
  // take 0.0 and -0.0 for the same.
  auto bits = [](double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  for (const auto& sec : sections)
    for (const AcGeVector3d& normal : normals)
      for (double angle : angles)
        for (double scale : scales)
          for (double d : diameters) {
            KRV_CSpiralData s(nullptr);
            setSections(s, {sec[0], sec[1], sec[2]});
            std::vector<AcGePoint3d> pts;
            // The base point is away from the origin, while calcSpiralLength() isn't given one, so
            // the length must not depend on it.
            const double wound = s.calcTotalSpiral(AcGePoint3d(3, -2, 1), angle, normal, d, pts, scale);
            const double length = s.calcSpiralLength(angle, normal, d, scale);
            ASSERT_EQ(bits(length), bits(wound))
                << sec[0].first << " " << angle << " " << scale << " " << d << ": " << length << " " << wound;
          }
}

TEST_F(SpiralDataTest, EqualityLeavesOutMaximumLengthReservedByteAndOwner)
{
  int owner = 0;
  KRV_CSpiralData base(nullptr);
  setSections(base, {{1.0, 0.1}, {2.0, 0.2}, {0.5, 0.1}});
  KRV_CSpiralData other(fakeOwner(owner));
  other = base;
  // Assignment takes over the null owner as well, so a different one is set again before
  // comparing.
  EXPECT_EQ(other.getOwner(), nullptr);
  other.setOwner(fakeOwner(owner));
  other.m_MaxBarLen = 3.0;
  other.m_ReservedByte = 9;
  EXPECT_TRUE(base == other);
  EXPECT_FALSE(base != other);

  // The changes are lambdas without captures, which turn into plain function pointers.
  struct {
    const char* what;
    void (*change)(KRV_CSpiralData&);
    bool equal;
  } const cases[] = {
      {"pitch within GL_EPS", [](KRV_CSpiralData& s) { s.setPitch(1, 0.2 + 1e-11); }, true},
      {"length", [](KRV_CSpiralData& s) { s.setDist(2, 0.5 + 1e-6); }, false},
      {"summary switch", [](KRV_CSpiralData& s) { s.m_ShowSummaryDim = 1; }, false},
      {"single switch", [](KRV_CSpiralData& s) { s.m_ShowSingleDims = 0; }, false},
      {"layout", [](KRV_CSpiralData& s) { s.m_Layout = 1; }, false},
      {"unset middle", [](KRV_CSpiralData& s) { s.setDist(1, kUnset); }, false},
  };
  for (const auto& c : cases) {
    // Every case starts from a new copy of base, so that the changes don't add up.
    KRV_CSpiralData changed(nullptr);
    changed = base;
    c.change(changed);
    EXPECT_EQ(changed == base, c.equal) << c.what;
    EXPECT_EQ(changed != base, !c.equal) << c.what;
  }
}

TEST_F(SpiralDataTest, AssignmentAndCopyTakeTheOwnerButNotTheReservedByte)
{
  int owner = 0;
  KRV_CSpiralData source(fakeOwner(owner));
  setSections(source, {{1.0, 0.1}});
  source.m_MaxBarLen = 6.0;
  source.m_ReservedByte = 7;
  KRV_CSpiralData target(nullptr);
  target = source;
  EXPECT_EQ(target.getOwner(), fakeOwner(owner));
  EXPECT_EQ(target.m_MaxBarLen, 6.0);
  EXPECT_EQ(target.getDist(0), 1.0);
  EXPECT_EQ(target.m_ReservedByte, 0);
  // Taking over the source's pointer would leave the target describing a byte in another object,
  // possibly one already gone.
  EXPECT_EQ(target.m_Reserved.buf, reinterpret_cast<char*>(&target.m_ReservedByte));

  // A copy keeps the source's maximum bar length, not the drawing's, and
  // describes its own reserved byte.
  params()->setMaxBarLength(20.0);
  const KRV_CSpiralData copy(source);
  EXPECT_TRUE(copy == source);
  EXPECT_EQ(copy.m_MaxBarLen, 6.0);
  EXPECT_EQ(copy.getOwner(), fakeOwner(owner));
  EXPECT_EQ(copy.m_ReservedByte, 0);
  EXPECT_EQ(copy.m_Reserved.buf, reinterpret_cast<const char*>(&copy.m_ReservedByte));
  EXPECT_EQ(copy.m_Reserved.clen, 1);
}

// An entity of the barmark's make whose class is not the barmark's.
class NotABarMark : public KRV_CBarMark {
public:
  // The arguments are those of the real barmark used below, so the two differ in their class
  // alone.
  NotABarMark()
      : KRV_CBarMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                     KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0)
  {
  }
  // cast() goes by the class given here and not by the C++ type, so KRV_CBarMark::cast() returns
  // null for this object.
  AcRxClass* isA() const override { return AcDbEntity::desc(); }
};

TEST_F(SpiralDataTest, CheckReportsEachBrokenRuleInOrder)
{
  // The owner rule uses the runtime class of the barmark, which has to be registered and placed in
  // the class tree first.
  KRV_CBarMark::rxInit();
  acrxBuildClassHierarchy();
  NotABarMark notABarMark;
  KRV_CSpiralData s(&notABarMark);
  // From here on every field breaks its own rule, so one call reports them all. The middle section
  // needs a negative value that isn't the unset marker, which would be accepted.
  s.m_ShowSummaryDim = 2;
  s.m_ShowSingleDims = -1;
  setSections(s, {{-1.0, -1.0}, {-5.0, -5.0}, {-1.0, -1.0}});
  s.m_Layout = 1;
  s.m_MaxBarLen = 0.0;
  s.check();
  // The texts are the asserted expressions letter for letter, spaces included, so even
  // reformatting a condition in check() changes what is expected here.
  const std::vector<std::string> expected = {
      "m_ShowSummaryDim == Adesk::kTrue || m_ShowSummaryDim == Adesk::kFalse|B/dbx/src/spiraldbx",
      "m_ShowSingleDims == Adesk::kTrue || m_ShowSingleDims == Adesk::kFalse|B/dbx/src/spiraldbx",
      "m_Dist[0] >= 0.|B/dbx/src/spiraldbx",
      "m_Dist[1] >= 0. || EQUAL ( m_Dist [1], -FLT_MAX, GL_EPS )|B/dbx/src/spiraldbx",
      "m_Dist[2] >= 0.|B/dbx/src/spiraldbx",
      "m_Pitch[0] >= 0.|B/dbx/src/spiraldbx",
      "m_Pitch[1] >= 0. || EQUAL ( m_Pitch[1], -FLT_MAX, GL_EPS )|B/dbx/src/spiraldbx",
      "m_Pitch[2] >= 0.|B/dbx/src/spiraldbx",
      "m_Layout == 0|B/dbx/src/spiraldbx",
      "m_MaxBarLen > 0.|B/dbx/src/spiraldbx",
      "KRV_CBarMark::cast( m_pOwnerBarMark)|B/dbx/src/spiraldbx",
  };
  EXPECT_EQ(g_asserts, expected);
  // check() only reports; the bad value stays in place.
  EXPECT_EQ(s.m_Layout, 1);

  // A barmark, or no owner at all, is a valid owner.
  g_asserts.clear();
  KRV_CBarMark barMark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                       KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
  // The cast gives both list entries the same type, which the braces need for deduction.
  for (KRV_CBarMark* owner : {&barMark, static_cast<KRV_CBarMark*>(nullptr)}) {
    KRV_CSpiralData valid(owner);
    valid.check();
  }
  EXPECT_TRUE(g_asserts.empty());

  // Switched off, during undo, and an unset middle that is only near -FLT_MAX.
  g_asserts.clear();
  // s still breaks every rule, so an empty list means that check() did not look at all. The switch
  // and the undo flag are global and are put back for the tests that follow.
  DebugCheckActive = 0;
  s.check();
  DebugCheckActive = 1;
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  s.check();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_TRUE(g_asserts.empty());
  KRV_CSpiralData unsetMiddle(nullptr);
  // This lies about 3.4e25 away from the marker and still counts as unset.
  unsetMiddle.setDist(1, kUnset * (1 - 1e-13));
  unsetMiddle.check();
  EXPECT_TRUE(g_asserts.empty());
}

void throwingHandler(const krv::smartassert::SmartAssertContext&) { throw std::runtime_error("reported"); }

TEST_F(SpiralDataTest, CheckThatThrowsCanRunAgain)
{
  // This handler is added to the recording one, which goes on collecting. One broken rule and two
  // calls therefore leave two entries.
  krv::smartassert::SmartAssert::regHandlerFn(throwingHandler);
  KRV_CSpiralData s(nullptr);
  s.m_Layout = 3;
  EXPECT_THROW(s.check(), std::runtime_error);
  // An exception leaves check() halfway. Whatever it notes about being at work must be undone on
  // that way out too, or the second call would stay silent.
  EXPECT_THROW(s.check(), std::runtime_error);
  // TearDown() removes only the recording handler, so the throwing one has to go here.
  krv::smartassert::SmartAssert::unregHandlerFn(throwingHandler);
  EXPECT_EQ(g_asserts.size(), 2u);
}

void fill(KRV_CSpiralData& s)
{
  // The switches are the opposite of their defaults and the numbers all differ, so a field that is
  // skipped or swapped in a record shows up.
  s.m_ShowSummaryDim = 1;
  s.m_ShowSingleDims = 0;
  s.setDist(0, 0.25);
  s.setPitch(0, 0.05);
  s.setDist(1, 1.5);
  s.setPitch(1, 0.15);
  s.setDist(2, 0.3);
  s.setPitch(2, 0.06);
  s.m_Layout = 0;
  s.m_MaxBarLen = 12.5;
  s.m_ReservedByte = 5;
}

TEST_F(SpiralDataTest, DwgRecordInItsOrder)
{
  int owner = 0;
  KRV_CSpiralData source(nullptr);
  fill(source);
  plat::MemoryDwgFiler out;
  ASSERT_EQ(source.dwgOutFields(&out), Acad::eOk);

  // The record read item by item.
  out.rewind();
  // Read in the order of the record: the two switches, length and pitch of each section in turn,
  // the layout, the maximum length and the reserved chunk. The layout starts at 9 because the
  // expected value is 0.
  Adesk::Boolean b1 = 0, b2 = 0;
  double values[6] = {};
  Adesk::Int16 layout = 9;
  double maxLen = 0.0;
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(out.readBoolean(&b1), Acad::eOk);
  ASSERT_EQ(out.readBoolean(&b2), Acad::eOk);
  for (double& v : values) ASSERT_EQ(out.readDouble(&v), Acad::eOk);
  ASSERT_EQ(out.readInt16(&layout), Acad::eOk);
  ASSERT_EQ(out.readDouble(&maxLen), Acad::eOk);
  ASSERT_EQ(out.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(b1, 1);
  EXPECT_EQ(b2, 0);
  const double expected[6] = {0.25, 0.05, 1.5, 0.15, 0.3, 0.06};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  EXPECT_EQ(layout, 0);
  EXPECT_EQ(maxLen, 12.5);
  EXPECT_EQ(chunk.clen, 1);
  // readBChunk() allocates the buffer and leaves it to the caller to free.
  acdbFree(chunk.buf);
  Adesk::Int16 extra = 0;
  EXPECT_NE(out.readInt16(&extra), Acad::eOk);  // no end marker follows

  // Read back: everything but the reserved byte; the owner stays.
  out.rewind();
  // The failed read above leaves an error status in the filer, which rewinding alone isn't relied
  // on to clear.
  out.resetFilerStatus();
  KRV_CSpiralData read(fakeOwner(owner));
  ASSERT_EQ(read.dwgInFields(&out, 1200), Acad::eOk);
  EXPECT_TRUE(read == source);
  EXPECT_EQ(read.m_MaxBarLen, 12.5);
  EXPECT_EQ(read.m_ReservedByte, 0);
  EXPECT_EQ(read.getOwner(), fakeOwner(owner));
}

TEST_F(SpiralDataTest, DxfRecordGroupsAndPositionalReading)
{
  int owner = 0;
  KRV_CSpiralData source(nullptr);
  fill(source);
  source.setDist(1, kUnset);
  plat::MemoryDxfFiler out;
  ASSERT_EQ(source.dxfOutFields(&out), Acad::eOk);
  // Six values share code 40 one after another, so the reader can tell them apart only by
  // position.
  const std::vector<int> codes = {70, 70, 40, 40, 40, 40, 40, 40, 70, 40, 310};
  ASSERT_EQ(out.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(out.items()[i].code, codes[i]) << i;

  out.rewindFiler();
  KRV_CSpiralData read(fakeOwner(owner));
  ASSERT_EQ(read.dxfInFields(&out, 1200), Acad::eOk);
  EXPECT_TRUE(read == source);
  EXPECT_EQ(read.getDist(1), kUnset);
  EXPECT_EQ(read.m_MaxBarLen, 12.5);
  EXPECT_EQ(read.getOwner(), fakeOwner(owner));

  // Values near the unset marker come back as the marker itself; others as
  // they are.
  std::vector<plat::DxfItem> items = out.items();
  // Items 2 and 4 are the lengths of the first two sections, item 9 the maximum length.
  // -3.40282e38 is off the marker by about one part in a million and becomes the marker; -3.4e38
  // is off by almost one in a thousand and is kept. The rule also holds for values that are not
  // normally unset.
  items[2].value = plat::DxfValue::ofReal(-3.40282e38);
  items[4].value = plat::DxfValue::ofReal(-3.4e38);
  items[9].value = plat::DxfValue::ofReal(-3.4028234663852e38);
  plat::MemoryDxfFiler in;
  in.setItems(items);
  KRV_CSpiralData snapped(nullptr);
  ASSERT_EQ(snapped.dxfInFields(&in, 1200), Acad::eOk);
  EXPECT_EQ(snapped.getDist(0), kUnset);
  EXPECT_EQ(snapped.getDist(1), -3.4e38);
  EXPECT_EQ(snapped.getPitch(1), 0.15);
  EXPECT_EQ(snapped.m_MaxBarLen, kUnset);
}

TEST_F(SpiralDataTest, ShortRecordsReportTheFilersStatus)
{
  // Each record ends after its first switch. Reading has to stop there with the status of its own
  // filer, which differs between DWG and DXF.
  plat::MemoryDwgFiler dwg;
  dwg.writeBoolean(1);
  dwg.rewind();
  KRV_CSpiralData s(nullptr);
  EXPECT_EQ(s.dwgInFields(&dwg, 1200), Acad::eDwgObjectImproperlyRead);
  plat::MemoryDxfFiler dxf;
  dxf.setItems({plat::makeDxfItem(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 1))});
  EXPECT_EQ(s.dxfInFields(&dxf, 1200), Acad::eDxfReadFailed);
}

}  // namespace
