#pragma once
// Reading an entity embedded in a record (a polyline that an outline, a
// border or a mesh field's hole keeps as its own) from a binary record: the
// binary twin of dxfInEmbedded (krvdxfitems.h).
#include "krvibase_export.h"

#include "acadstrc.h"

class AcDbDwgFiler;
class AcDbEntity;

namespace krv {
namespace base {

// Reads the embedded entity from the filer's next items. It is in no
// drawing, so the reading cannot take its links as an entity's: read from a
// file, a layer or linetype that names an object read before that is no
// live record of its table (another object, an erased record) becomes
// layer "0" or ByLayer, the defaults of an entity's own links, so that the
// drawing's DXF and binary copies read the same part (a DXF record names
// them by name, which only a record of the table answers). A null link is
// kept as the record holds it. Answers the entity's reading status.
KRVIBASE_EXPORT Acad::ErrorStatus dwgInEmbedded(AcDbEntity& embedded, AcDbDwgFiler* filer);

}  // namespace base
}  // namespace krv
