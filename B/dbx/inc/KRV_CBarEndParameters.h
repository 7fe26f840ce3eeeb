#pragma once
// Parameters of bar ends: how hook lengths are calculated.
struct KRV_CBarEndParameters {
  // 0 and 1 select their own hook-length formulas, 2 the formula of
  // drawings written before the choice existed.
  enum HookLenCalcType : int {
    kHookLenCalc0 = 0,
    kHookLenCalc1 = 1,
    kHookLenCalcOld = 2,
  };
};
