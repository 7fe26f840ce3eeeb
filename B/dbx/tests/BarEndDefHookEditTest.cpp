// Adding hooks to a bar-end pair and changing their type: default lengths
// from the companion application, the other end's hook setting side and
// least length, equal hook types for the shapes that want them, and the
// length carried over a change of type.
#include "KRV_CBarMarkTestSupport.h"

#include "KRV_CButtBarEnd.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CRcParam.h"
#include "TekoralBArxInterface.h"
#include "krvb_rcutils.h"

#include <memory>

namespace {

// Default hook lengths in metres: 0.10 standard, 0.12 angle, 0.08 for the
// 180-degree hook, 0.14 parallel (at d = 10: 10, 12, 8 and 14 diameters).
class Hooks : public TekoralBArxInterface {
public:
  double hookLength(KRV_CNBEnums::ShapeForm, double, KRV_CNBEnums::HookType type, const CString&) override
  {
    switch (type) {
      case KRV_CNBEnums::kStandardHook: return 0.10;
      case KRV_CNBEnums::kAngleHook: return 0.12;
      case KRV_CNBEnums::k180Hook: return 0.08;
      case KRV_CNBEnums::kParallelHook: return 0.14;
      default: return 0.0;
    }
  }
  std::vector<std::wstring> couplerDescriptionsFromIni(KRV_CBarEnd::CouplerType) override { return {}; }
  AcDbObjectId blockId(std::wstring, AcDbDatabase*) override { return AcDbObjectId::kNull; }

  static void install(TekoralBArxInterface* impl) { registerImpl(impl); }
  static void uninstall() { deregisterImpl(); }
};

// A view extension that answers one bending-roll diameter and records the
// hook flag it was asked with.
class Views : public KRV_CViewObject2ARX {
public:
  double roll = 0.04;
  int askedHook = -1;
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
  double getBendingRollDiameter(double, const CString*, int hook, int) override
  {
    askedHook = hook;
    return roll;
  }
};

struct Hook {
  KRV_CBarEnd::HookType type;
  KRV_CBarEnd::HookDir dir;
  double length;
};

Hook hookOf(const KRV_CBarEnd& end)
{
  Hook h{end.hookType(), KRV_CBarEnd::kLeft, 0.0};
  end.hookParameters(h.dir, h.length);
  return h;
}

void expectHook(const KRV_CBarEnd& end, KRV_CBarEnd::HookType type, KRV_CBarEnd::HookDir dir, double length)
{
  const Hook h = hookOf(end);
  EXPECT_EQ(h.type, type);
  EXPECT_EQ(h.dir, dir);
  EXPECT_NEAR(h.length, length, 1e-9);
}

class BarEndHookEditTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    Hooks::install(new Hooks());
  }
  void TearDown() override
  {
    Hooks::uninstall();
    BarMarkDbTest::TearDown();
  }

  // A barmark of the shape with bar diameter 10.
  std::unique_ptr<KRV_CBarMark> barMark(int shape)
  {
    std::unique_ptr<KRV_CBarMark> m(newBarMark(static_cast<KRV_CNBEnums::ShapeForm>(shape)));
    m->getGeoDataNc().m_StDiam = 10.0;
    return m;
  }
};

}  // namespace

TEST_F(BarEndHookEditTest, AddedHookTakesTheDefaultLengthAndTheSideOfItsEnd)
{
  const auto m = barMark(3);
  KRV_CBarEndDefAcad pair;
  KRV_CBarEndDefAcad::addHook(pair, true, KRV_CBarEnd::kStandardHook, m.get());
  expectHook(pair.getStart(), KRV_CBarEnd::kStandardHook, KRV_CBarEnd::kRight, 10.0);
  EXPECT_EQ(pair.getEnd().classname(), "KRV_CButtBarEnd");
  KRV_CBarEndDefAcad other;
  KRV_CBarEndDefAcad::addHook(other, false, KRV_CBarEnd::kParallelHook, m.get());
  expectHook(other.getEnd(), KRV_CBarEnd::kParallelHook, KRV_CBarEnd::kLeft, 14.0);

  // Without the companion application a hook is 0.1 m long.
  Hooks::uninstall();
  KRV_CBarEndDefAcad plain;
  KRV_CBarEndDefAcad::addHook(plain, false, KRV_CBarEnd::kAngleHook, m.get());
  expectHook(plain.getEnd(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 10.0);
}

TEST_F(BarEndHookEditTest, AddedHookMatchesTheOtherEndsHook)
{
  // Any hook types may meet on a C1 bar: the other end's hook stays and
  // sets side and least length.
  const auto c1 = barMark(3);
  KRV_CBarEndDefAcad pair;
  pair.setEnd(std::make_unique<KRV_CAngleHookBarEnd>(KRV_CBarEnd::kLeft, 20.0));
  KRV_CBarEndDefAcad::addHook(pair, true, KRV_CBarEnd::kAngleHook, c1.get());
  expectHook(pair.getStart(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kRight, 20.0);
  expectHook(pair.getEnd(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 20.0);

  pair.setEnd(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 14.0));
  KRV_CBarEndDefAcad::addHook(pair, true, KRV_CBarEnd::kAngleHook, c1.get());
  expectHook(pair.getStart(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 14.0);
  expectHook(pair.getEnd(), KRV_CBarEnd::kStandardHook, KRV_CBarEnd::kRight, 14.0);

  // B1, B2 and shape 36 have one hook type: the other end changes with it.
  for (const int shape : {0, 1, 36}) {
    const auto m = barMark(shape);
    KRV_CBarEndDefAcad equal;
    equal.setEnd(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kLeft, 14.0));
    KRV_CBarEndDefAcad::addHook(equal, true, KRV_CBarEnd::kAngleHook, m.get());
    expectHook(equal.getEnd(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 14.0);
    expectHook(equal.getStart(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kRight, 14.0);
    // At its default the other hook takes the new type's default.
    equal.setEnd(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kLeft, 10.0));
    KRV_CBarEndDefAcad::addHook(equal, true, KRV_CBarEnd::k180Hook, m.get());
    expectHook(equal.getEnd(), KRV_CBarEnd::k180Hook, KRV_CBarEnd::kLeft, 8.0);
    expectHook(equal.getStart(), KRV_CBarEnd::k180Hook, KRV_CBarEnd::kRight, 8.0);
  }
}

TEST_F(BarEndHookEditTest, ChangedTypeCarriesTheLengthOver)
{
  const auto m = barMark(3);
  struct Case {
    double from;  // a standard hook's length; its default is 10
    KRV_CBarEnd::HookType to;
    double expected;
  };
  for (const Case c : {Case{10.0, KRV_CBarEnd::kAngleHook, 12.0}, Case{10.0, KRV_CBarEnd::k180Hook, 8.0},
                       Case{10.005, KRV_CBarEnd::k180Hook, 8.0},  // within 0.01 of the default
                       Case{11.0, KRV_CBarEnd::k180Hook, 11.0}, Case{11.0, KRV_CBarEnd::kAngleHook, 12.0}}) {
    KRV_CBarEndDefAcad pair;
    pair.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, c.from));
    KRV_CBarEndDefAcad::changeHookType(pair, true, c.to, m.get());
    expectHook(pair.getStart(), c.to, KRV_CBarEnd::kRight, c.expected);
  }
  // A butt end counts as a left side of length 0.
  KRV_CBarEndDefAcad butt;
  KRV_CBarEndDefAcad::changeHookType(butt, false, KRV_CBarEnd::kAngleHook, m.get());
  expectHook(butt.getEnd(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 12.0);

  // The other end's hook: kept on a C1 bar, changed with it on a B2 bar;
  // each keeps its side.
  KRV_CBarEndDefAcad pair;
  pair.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 10.0));
  pair.setEnd(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 16.0));
  KRV_CBarEndDefAcad::changeHookType(pair, true, KRV_CBarEnd::kAngleHook, m.get());
  expectHook(pair.getStart(), KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kRight, 16.0);
  expectHook(pair.getEnd(), KRV_CBarEnd::kStandardHook, KRV_CBarEnd::kRight, 16.0);
  const auto b2 = barMark(1);
  pair.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 10.0));
  KRV_CBarEndDefAcad::changeHookType(pair, true, KRV_CBarEnd::k180Hook, b2.get());
  expectHook(pair.getStart(), KRV_CBarEnd::k180Hook, KRV_CBarEnd::kRight, 16.0);
  expectHook(pair.getEnd(), KRV_CBarEnd::k180Hook, KRV_CBarEnd::kRight, 16.0);
}

TEST_F(BarEndHookEditTest, EnteredAsExtensionTheRealHookLengthIsKept)
{
  KRV_CRcParam::instanceNc(nullptr)->setHookLenInputExtension(1);
  Views views;
  for (const bool withViews : {false, true}) {
    krv::reinf::CompanionExtensions::viewObject = withViews ? &views : nullptr;
    for (const int shape : {1, 3}) {
      const auto m = barMark(shape);
      KRV_CBarEndDefAcad pair;
      pair.setStart(std::make_unique<KRV_C180HookBarEnd>(KRV_CBarEnd::kLeft, 9.0));
      KRV_CBarEndDefAcad::changeHookType(pair, true, KRV_CBarEnd::kAngleHook, m.get());
      const Hook h = hookOf(pair.getStart());
      EXPECT_EQ(h.type, KRV_CBarEnd::kAngleHook);
      const double roll = withViews ? views.roll : 0.0;
      const double dr = getRealBarDiameter(10.0);
      EXPECT_NEAR(krvRealHookLength(h.length, 10.0, dr, KRV_CNBEnums::kAngleHook, roll),
                  krvRealHookLength(9.0, 10.0, dr, KRV_CNBEnums::k180Hook, roll), 1e-12);
      // The angle hook bends less: its extension is the longer one.
      EXPECT_GT(h.length, 9.0);
      if (withViews) {
        EXPECT_EQ(views.askedHook, shape == 1 ? 0 : 1);
      }
    }
  }
}
