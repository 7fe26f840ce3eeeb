#pragma once
// krv::be::SEBedding: the beddings of structural lines (elastic supports
// spread along an element) and the direction codes they share with the
// springs: the record, the axis of a direction, the types a kind of
// structural system allows, and one record as text values in the registry.
#include "krvidorvane_export.h"

#include "adesk.h"
#include "ge/gevec3d.h"

#include <set>

namespace krv {
class KeyValueTreeReaderWriter;

namespace be {
namespace SEBedding {

// ±1 to ±6 select the first to sixth axis given to getDirectionFor (callers
// pass the local x, y, z axes, then the global X, Y, Z); negative reverses it.
using Direction = Adesk::Int32;

// How the bedding acts relative to its direction.
enum Type : Adesk::Int32 {
  TYPE_LATERAL = 0,     // across it: two springs perpendicular to it
  TYPE_ROTATIONAL = 1,  // a rotational spring about it
  TYPE_AXIAL = 2        // along it
};

struct Value {
  Type type = TYPE_LATERAL;
  Direction direction = 6;
  // Selects the spring layer the bedding is drawn on.
  Adesk::Int32 group = 0;
  // Stiffness, in project-database units.
  double value = 0.0;
  Adesk::UInt32 material = 0;
  double support_width = 0.0;
};

// The third axis for 0 and codes outside -6..6.
KRVIDORVANE_EXPORT AcGeVector3d getDirectionFor(Direction direction, const AcGeVector3d& axis1,
                                                const AcGeVector3d& axis2, const AcGeVector3d& axis3,
                                                const AcGeVector3d& axis4, const AcGeVector3d& axis5,
                                                const AcGeVector3d& axis6);

// The types allowed for a direction in a system of that kind (0 spatial,
// 1 and 3); empty, after a report, for other kinds and unhandled directions.
KRVIDORVANE_EXPORT void allowedTypesForDirection(int systemKind, Direction direction, std::set<Type>& types);

// At the tree's current node: "type", "direction", "group", "value",
// "material", "support_width" as text. Values absent or not convertible
// (reported) keep the defaults.
KRVIDORVANE_EXPORT void load(KeyValueTreeReaderWriter& tree, Value& value);
KRVIDORVANE_EXPORT void save(KeyValueTreeReaderWriter& tree, const Value& value);

}  // namespace SEBedding
}  // namespace be
}  // namespace krv
