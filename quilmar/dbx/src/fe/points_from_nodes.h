#pragma once
// Element points that a read from a file leaves to the element's nodes. The
// records of the quad and of the line elements hold the node links but not
// the host entity's points, so an element read from a file takes them from
// its nodes as soon as these can be opened.
#include "db/dbid.h"
#include "filer/filerdefs.h"
#include "ge/gepnt3d.h"

#include <functional>

class AcDbObject;

namespace krv {
namespace fe {

// One bit per point, bits 0 to count - 1, all set after a read by a file
// filer; none after copies, undo and clones, which keep the points the
// element has in memory.
Adesk::UInt8 pointsFromNodesAfterRead(AcDb::FilerType filerType, int count);

// For each bit k set in pending, hands the position of node k to setPoint
// and clears the bit. A node not read yet, or open for write elsewhere,
// keeps its bit for the next open; a null id, a link to the element itself
// or an object that is no node clears it without a point. Nothing is taken
// while the element is outside a database.
void takePointsFromNodes(const AcDbObject& element, Adesk::UInt8& pending, const AcDbObjectId* nodes, int count,
                         const std::function<void(int, const AcGePoint3d&)>& setPoint);

}  // namespace fe
}  // namespace krv
