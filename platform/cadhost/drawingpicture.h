#pragma once
#include "gi/displaylist.h"

#include <string>

class AcDbDatabase;

// Pictures of a drawing.
namespace cadhost {

// Draws model space as a regeneration does, entity by entity in the order
// of the block, into a display list with one viewport: the drawing's
// current view (its "*ACTIVE" viewport record), 1000 pixels high. Erased
// and invisible entities and those on layers that are off or frozen are
// left out. An exception an entity throws while it is drawn ends the
// drawing as an ObjectFault naming the entity.
plat::gi::DisplayList drawModelSpace(AcDbDatabase* db);

// Writes the SVG picture of model space, layer colours and weights taken
// from the drawing, replacing a file as a drawing's save does
// (io/filereplace.h). False, with the reason in `error`, when the file
// cannot be written.
bool writeModelSpaceSvg(AcDbDatabase* db, const std::string& path, std::string& error);

}  // namespace cadhost
