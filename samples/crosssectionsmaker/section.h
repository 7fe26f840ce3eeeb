#pragma once
// The sample's cross section as the drawing holds it: the display switches
// of the cross-section objects, the dashed line type of the main axes, and
// one cross section with its main frame, its calculation object and its
// parts (parts.h).
#include "sampledrawing.h"
#include "parts.h"

#include "ge/gevec3d.h"

class AcDbDatabase;

namespace crosssections {

// Switches the titles, vertices, labels, arrows and point references of the
// cross-section objects on in the structural system "VAVAZ".
bool showCrossSections(AcDbDatabase* db);

// The line type of the main axes (the samples' "STRICHLINIE").
using docsample::addDashedLinetype;

// The cross section of that number with its main frame, calculation object
// and parts, its corner at `at`, every entity appended with `append`; the
// steel profile's record as addParts has it.
bool addSection(int number, const AcGeVector3d& at, AcDbDatabase* db, const Append& append,
                bool profileRecord = false);

}  // namespace crosssections
