#pragma once
// Bar ends: the enumerations of hook and coupler kinds.
class KRV_CBarEnd {
public:
  enum HookType : int {
    kNoHook = 0,
    kStandardHook = 1,
    kAngleHook = 2,
    k180Hook = 3,
    kParallelHook = 4,
  };

  enum CouplerType : int {
    kNoCoupler = 0,
    kCollar = 1,
    kThread = 2,
    kAnchorNut = 3,
  };
};
