#pragma once
// Enumerations of the mesh and reinforcement styles.
struct KRV_CMSEnums {
  // The frame drawn around labels.
  enum FrameForm : int { kFrameFormDefault = 3 };
  // How crossing bars are shown.
  enum Intersec : int { kIntersecDefault = 2 };
};
