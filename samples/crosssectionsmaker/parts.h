#pragma once
// The cross section's parts, reinforcement and reference points, one of
// each class, in the frame given, the section's corner at `at`.
#include "db/dbid.h"
#include "ge/gevec3d.h"

#include <functional>

class AcDbDatabase;
class AcDbEntity;

namespace crosssections {

// Appends an entity on the database's layer; false when that fails.
using Append = std::function<bool(AcDbEntity*, AcDbObjectId*)>;

bool addParts(AcDbDatabase* db, const AcDbObjectId& frame, const Append& append, const AcGeVector3d& at);

}  // namespace crosssections
