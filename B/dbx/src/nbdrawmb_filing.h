#pragma once
// Filing helpers of the label-block and drawing-mesh dimension records:
// the status check with their source name. Their DXF items are read with
// DxfItems.
#include "krvb_filing.h"

namespace krv {
namespace reinf {

// The source these records and the mesh label report, with lines of their
// own that ignore lists and reports name, whatever the code's own lines.
constexpr const char* kSrcLabelRecords = "NBDRAWMB";

}  // namespace reinf
}  // namespace krv

// KRV_LABEL_CHECK(status, line): the status check at the record's line.
#define KRV_LABEL_CHECK(expr, line) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcLabelRecords, (line))
