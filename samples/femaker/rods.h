#pragma once
// The truss and the cable of krv_make_fe.
#include "modelspace.h"

namespace femaker {

// The cross section and the prestress of a truss or a cable.
struct Rod {
  Adesk::UInt32 number;
  Adesk::UInt32 section;
  double prestress;
};

// The truss and the cable from their start node to their end node, both
// linked to their nodes; their ids in trussId and cableId.
bool addTruss(const Append& append, const Rod& rod, const AcDbObjectId& start, const AcDbObjectId& end,
              AcDbObjectId* trussId);
bool addCable(const Append& append, const Rod& rod, const AcDbObjectId& start, const AcDbObjectId& end,
              AcDbObjectId* cableId);

// Truss 41 of the sample (cross section 2, prestress 10.5) and its cable 42
// (cross section 3).
constexpr Rod kSampleTruss{41, 2, 10.5};
constexpr Rod kSampleCable{42, 3, 0.0};

}  // namespace femaker
