#pragma once
// The loads of krv_make_fe on its line elements and its boundary.
#include "db/dbid.h"

class AcDbDatabase;

namespace femaker {

// The elements the loads go on, and the first and last node of the
// boundary.
struct LoadedElements {
  AcDbObjectId beam, truss, cable, boundary, boundaryStart, boundaryEnd;
};

// A trapezoidal load along the middle half of the beam element with an
// eccentricity at either end, a line load along part of the truss and of
// the cable, and a load on the boundary from its first node to its last.
bool addElementLoads(AcDbDatabase* db, const LoadedElements& elements);

}  // namespace femaker
