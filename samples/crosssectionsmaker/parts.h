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

// With `profileRecord` the inserted steel section carries a record of the
// cross-section program (an outline, a circle and a plate) and draws it.
bool addParts(AcDbDatabase* db, const AcDbObjectId& frame, const Append& append, const AcGeVector3d& at,
              bool profileRecord = false);

}  // namespace crosssections
