#pragma once
// Filing helpers of the extract records: the status check with the
// records' source name and their end marker. Their DXF items are read
// with DxfItems.
#include "krvb_filing.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcExtract = "B/dbx/src/nbbuemadbx";

// The end marker of the extract records.
constexpr Adesk::Int32 kExtractEndMarker = 12345663;

}  // namespace reinf
}  // namespace krv

#define KRV_EX_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcExtract, __LINE__)
