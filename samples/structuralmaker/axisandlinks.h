#pragma once
// The axis-referenced structural line and the elastic and constraint links
// of the structural sample.
#include "db/dbid.h"
#include "ge/gepnt3d.h"

class AcDbDatabase;

namespace structuralsample {

// Below the corner, axis "A" from (0,-3,0) to (10,-3,0) and a structural
// line on it from station 2 to 8; a point at (10,6,0); an elastic link on a
// link line of its own from the point at (10,0,0) to it, and a constraint
// link on another from the point at (0,6,0) to it.
bool addAxisLineAndLinks(AcDbDatabase* db);

// A link line from the point `source` at `from` to the point `target` at
// `to`: with an elastic link of a spring of 5 in direction 8, or with a
// constraint link of type 25.
bool addElasticLinkLine(AcDbDatabase* db, const AcDbObjectId& source, const AcGePoint3d& from,
                        const AcDbObjectId& target, const AcGePoint3d& to);
bool addConstraintLinkLine(AcDbDatabase* db, const AcDbObjectId& source, const AcGePoint3d& from,
                           const AcDbObjectId& target, const AcGePoint3d& to);

}  // namespace structuralsample
