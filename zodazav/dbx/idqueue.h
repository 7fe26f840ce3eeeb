#pragma once
// The ids beside an archive's bytes, in filing order, taken from the front.
#include "db/dbid.h"
#include "leandeque.h"

namespace krv {
namespace serialization {

// An empty one holds no memory: an archive, with two of them, is made for
// every plugin read.
using IdQueue = krv::LeanDeque<AcDbObjectId>;

}  // namespace serialization
}  // namespace krv
