#pragma once
// Enumerations of barmarks shared by the reinforcement classes.
struct KRV_CNBEnums {
  // The bending-shape form of a barmark, codes 0 to 40. Codes 9 and 10 name
  // no catalogue shape; 10 is the form of a new barmark. 25 is shown as
  // "12" and 36 (entered as "51") as "31".
  enum ShapeForm : int {
    kB1 = 0,
    kB2 = 1,
    kB3 = 2,
    kC1 = 3,
    kC2 = 4,
    kC3 = 5,
    kD1 = 6,
    kE2 = 7,
    kX1 = 8,
    kNoShape = 10,
    kD2 = 11,
    kE1 = 12,  // spiral
    kE3 = 13,
    kB4 = 14,
    kD3 = 15,
    kD3a = 16,
    kA1 = 17,
    kA2 = 18,
    kA3 = 19,
    kA4 = 20,
    kVE = 21,
    k00 = 22,
    k11 = 23,
    k12 = 24,
    k12b = 25,
    k13 = 26,
    k15 = 27,
    k21 = 28,
    k25 = 29,
    k26 = 30,
    k31 = 31,
    k33 = 32,
    k41 = 33,
    k44 = 34,
    k46 = 35,
    k51 = 36,
    k67 = 37,
    k77 = 38,  // spiral
    k99 = 39,
    kX3D = 40,  // three-dimensional
  };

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

  // What a mesh label shows; kUndefined: not chosen yet.
  enum MBView : int {
    kPosTypeSize = 0,
    kPosType = 1,
    kOnlyPos = 2,
    kUndefined = 3,
  };

  // The view of a mesh field: 0 and 1 plan views, 2 side view, kMPOS the
  // mesh-position view (one label block for the whole field).
  enum MeshView : int {
    kMPOS = 3,
  };

  // How a placed mesh is drawn: by itself in the field's mesh view, or as
  // part of a run of equal meshes of its row (only its lap marks and text).
  enum WDType : int {
    kSingleMesh = 0,
    kMeshInRow = 1,
  };

  // A point of a placed mesh: the corners 0 (insertion corner), 1 (along
  // the length), 2 (along the width) and 3 (opposite), and points 4 to 7.
  enum CornerPT : int {};

  // How the bar of a bending-shape view is shown: one line, the real
  // outline of both faces, or one line rounded with the outer bending
  // radius.
  enum ExtractDisplay : int {
    kSchematic = 0,
    kRealOutline = 1,
    kSimpleReal = 2,
  };

  // The sizes a mesh cut at the outline of a polygonal mesh field may have.
  enum MinSizeRaster : int {
    kAnySize = 0,
    kLOnlyHalf = 1,
    kLOnlyThird = 2,
    kOnlyQuarter = 3,
  };
};
