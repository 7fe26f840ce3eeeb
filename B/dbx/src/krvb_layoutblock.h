#pragma once
// Whether an entity's owning block is a layout's own block, the rule by
// which the module's objects know they stand inside a block of their own.
#include "win/casefold.h"

namespace krv {
namespace reinf {

// Whether `block` names a layout's own block: "*Model_Space" or
// "*Paper_Space" in any letter case.
inline bool isLayoutBlockName(const wchar_t* block)
{
  return plat::compareNoCase(block, L"*Model_Space") == 0 || plat::compareNoCase(block, L"*Paper_Space") == 0;
}

}  // namespace reinf
}  // namespace krv
