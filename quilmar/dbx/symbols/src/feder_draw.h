#pragma once
// Drawing a spring-symbol record of the current layout.
#include "krvg_feder.h"

namespace krv {
namespace symbols {

int drawCurrentFeder(tagFeder& record, CKrvBaseDraw* sink);

}  // namespace symbols
}  // namespace krv
