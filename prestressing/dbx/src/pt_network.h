#pragma once
// What ducts and tendons ask of the associativity network.
#include "krv_assoc_access.h"

#include "db/dbid.h"

#include <string>

namespace krv {
namespace pt {

// The object a dependency stands on; null when it names none.
AcDbObjectId objectOf(const krv::assoc::DependencyPtr& dependency);
// The object of the first read dependency of the first action tagged `tag`
// that leads to `id`; null without a valid network, such an action or a read
// dependency.
AcDbObjectId firstReadOfTaggedAction(krv::assoc::arx::AccessNetwork& network, const AcDbObjectId& id,
                                     const std::string& tag);

}  // namespace pt
}  // namespace krv
