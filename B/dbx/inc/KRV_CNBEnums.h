#pragma once
// Enumerations of barmarks shared by the reinforcement classes.
struct KRV_CNBEnums {
  // The bending-shape form of a barmark, codes 0 to 40.
  enum ShapeForm : int {};

  // The display unit of lengths in labels; 0 and 4 are metres, 4 showing
  // lengths below one metre in millimetres.
  enum Units : int {
    kUnitM = 0,
    kUnitMm = 1,
    kUnitInch = 2,
    kUnitCm = 3,
    kUnitMWithMm = 4,
  };

  // The hook kind asked of the companion application.
  enum HookType : int {
    kNoHook = 0,
    kStandardHook = 1,
    kAngleHook = 2,
    kParallelHook = 3,
    k180Hook = 4,
  };

  // Where a bar object lies: in model or paper space, or inside another
  // block.
  enum KindOfBlock : int {
    kNoBlock = 0,
    kStdBlock = 1,
  };
};
