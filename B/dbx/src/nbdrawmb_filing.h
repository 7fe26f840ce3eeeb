#pragma once
// Filing helpers of the label-block and drawing-mesh dimension records:
// the status check with their source name. Their DXF items are read with
// DxfItems.
#include "krvb_filing.h"

namespace krv {
namespace reinf {

constexpr const char* kSrcLabelRecords = "B/dbx/src/nbdrawmb";

}  // namespace reinf
}  // namespace krv

#define KRV_LABEL_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcLabelRecords, __LINE__)
