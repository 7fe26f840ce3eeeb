#pragma once
// The outline a region keeps (private to db).
#include "boundarychain.h"
#include "db/dbregion.h"

struct AcDbRegion::Outline {
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  double elevation = 0.0;
  plat::db::chain::Chain pieces;  // closed, counter-clockwise about the normal
};
