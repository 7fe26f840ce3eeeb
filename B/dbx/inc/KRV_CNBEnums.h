#pragma once
// Enumerations of barmarks shared by the reinforcement classes.
struct KRV_CNBEnums {
  // The bending-shape form of a barmark, codes 0 to 40.
  enum ShapeForm : int {};

  // Units of lengths in labels; 0 and 4 are metres.
  enum Units : int {
    kUnitM = 0,
    kUnitCm = 1,
    kUnitMm = 2,
    kUnitDm = 3,
    kUnitM2 = 4,
    kUnitInch = 5,
  };

  // The hook kind asked of the companion application.
  enum HookType : int {
    kNoHook = 0,
    kStandardHook = 1,
    kAngleHook = 2,
    kParallelHook = 3,
    k180Hook = 4,
  };
};
