#pragma once
// Shared by the barmark's measurements: how the numbers of bars of the
// layings are summed up for a label.
#include "tekoralb_export.h"
#include "win/cstring.h"

#include <set>

namespace krv {
namespace reinf {

// Appends the groups of equal positive numbers in ascending order ("%d"
// for a single one, "%d*%d" with the count for a group), each after a "+"
// once the text is not empty. A text that then holds neither "+" nor "*"
// becomes empty; any other text gets "=" for the total to follow.
TEKORALB_EXPORT void appendDemergedSum(CString& text, const std::multiset<int>& numbers);

}  // namespace reinf
}  // namespace krv
