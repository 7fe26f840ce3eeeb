// Bar-end parameters made without a barmark: the drawing's reinforcement
// parameters, read afresh on every call, and the fixed values that stand in
// for the bar's own diameters.
#include "KRV_CBarEndParameters.h"
#include "RcParamStoredSwitches.h"

#include "RcParamTestSupport.h"

class BarEndParametersTest : public RcParamDbTest {};

TEST_F(BarEndParametersTest, WithoutABarmark)
{
  const KRV_CBarEndParametersAcad par;
  // Without a barmark the bending diameter is five bar diameters, turned from millimetres into
  // metres: 5 x 10 / 1000 = 0.05, and 28 gives 0.14.
  EXPECT_DOUBLE_EQ(par.hookBendingDiameter(10.0), 0.05);
  EXPECT_DOUBLE_EQ(par.hookBendingDiameter(28.0), 0.14);
  EXPECT_EQ(par.stirrupLockDistStandard(), 0.05);
  EXPECT_EQ(par.stirrupLockDistAngle(), 0.05);
  EXPECT_EQ(par.getDatabase(), nullptr);

  params()->setHookAngle(2.5);
  params()->setMinimumDisplayHookLength(0.07);
  params()->setHookLenCalcType(KRV_CBarEndParameters::kHookLenCalcOld);
  const KRV_CBarEndParametersAcad copy(par);
  EXPECT_EQ(copy.angleStandardHook(), 2.5);
  EXPECT_EQ(copy.minimalDisplayHookLength(), 0.07);
  EXPECT_EQ(copy.hookLenCalcType(), KRV_CBarEndParameters::kHookLenCalcOld);
  params()->setHookAngle(1.25);
  // par was made before any of the settings changed and still gives the latest angle, so it holds
  // no value of its own.
  EXPECT_EQ(par.angleStandardHook(), 1.25);
}

TEST_F(BarEndParametersTest, SwitchesTakeTheirStoredValues)
{
  const KRV_CBarEndParametersAcad par;
  struct Case {
    int stored;
    bool lockVisible;
    bool additional;
  };
  // The switches read the same number differently: the lock is visible only at 1, the length is
  // additional only at 0. The value 2 turns both off, so neither may be treated as a plain zero or
  // non-zero flag.
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
    rcparamstored::setB2LockVisible(*params(), c.stored);
    params()->setHookLenInputExtension(c.stored);
    EXPECT_EQ(par.makeLockVisible(), c.lockVisible) << c.stored;
    EXPECT_EQ(par.hookLenIsAdditional(), c.additional) << c.stored;
  }
}
