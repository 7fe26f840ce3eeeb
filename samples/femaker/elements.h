#pragma once
// The display settings, the line type and the elements of krv_make_fe that
// other makers lay out their own way: nodes, a quad, a brick, a continuous
// beam and a beam element.
#include "sampledrawing.h"
#include "modelspace.h"

#include "ge/gepnt3d.h"

class AcDbDatabase;

namespace femaker {

// The display settings of "VAVAZ" with the finite-element switches on:
// elements, supports, nodes, quads, node numbers, springs, kinematic
// constraints, boundaries, spring numbers. A symbol scale above 0 becomes
// the settings' scale of every symbol and text size that is not fixed (size
// 1); 0 keeps the drawing's own.
bool showFiniteElements(AcDbDatabase* db, double symbolScale = 0.0);

// The dashed line type the continuous beam draws its reference geometry
// with (the samples' "STRICHLINIE").
using docsample::addDashedLinetype;

// Node `number` (its internal number the same) at the point; fixity 127
// leaves it free, 0x78 holds its three translations.
constexpr int kFreeNode = 127;
constexpr int kHeldNode = 0x78;
bool addNode(const Append& append, Adesk::UInt32 number, const AcGePoint3d& point, int fixity, AcDbObjectId* id);

// Quad `number` on the four nodes at the corners, 0.2 thick, a plate of
// materials 1 and 2 with its normal along Z; its id in quadId.
bool addQuad(const Append& append, Adesk::UInt32 number, const AcGePoint3d (&corners)[4],
             const AcDbObjectId (&nodes)[4], AcDbObjectId* quadId);

// Brick `number` on its eight corners, the lower four first.
bool addBrick(const Append& append, Adesk::UInt32 number, const AcGePoint3d (&corners)[8]);

// Continuous beam `number` along the line from `from` to `to`, cut into
// `segments` segments on the structural system, which the editing commands
// make editable. The beam finds its system in the drawing: it is put there
// first.
bool addContinuousBeam(const Append& append, Adesk::UInt32 number, const AcGePoint3d& from, const AcGePoint3d& to,
                       int segments);

// Beam element `number` from the start node to the end node
// (beam_element.h); its id in beamId.
bool addBeamElement(const Append& append, Adesk::UInt32 number, const AcDbObjectId& start, const AcDbObjectId& end,
                    AcDbObjectId* beamId);

}  // namespace femaker
