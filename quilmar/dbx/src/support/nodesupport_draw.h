#pragma once
// Drawing a node-support record of the current layout.
#include "krvg_nodesupport.h"

namespace krv {
namespace support {

int drawCurrentNodeSupport(tagNodeSupport& record, CKrvBaseDraw* sink);

}  // namespace support
}  // namespace krv
