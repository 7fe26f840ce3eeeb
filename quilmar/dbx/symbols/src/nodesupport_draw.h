#pragma once
// Drawing a node-support record of the current layout.
#include "krvg_nodesupport.h"

namespace krv {
namespace symbols {

int drawCurrentNodeSupport(tagNodeSupport& record, CKrvBaseDraw* sink);

}  // namespace symbols
}  // namespace krv
