#pragma once
// The label order of the position managers with its parts read once: a
// search of a manager compares many labels, all in the same order.
#include "tekoralb_export.h"

#include "win/cstring.h"

#include <string_view>

namespace krv {
namespace reinf {

// The placed-mesh order of position labels (see krvPlacedMeshOrder) under
// the mesh labels' prefix, suffix and count mode as they stood when the
// order was made; with `dashFirst` the label "-" comes before every other
// one (the barmarks' order). Prefix and suffix are the texts of the
// parameters they were read from: an order serves while those stay as they
// are, as for one search.
struct TEKORALB_EXPORT LabelOrder {
  std::wstring_view prefix;
  std::wstring_view suffix;
  int countMode = 0;
  bool dashFirst = false;

  // Whether label a comes before label b.
  bool operator()(const CString& a, const CString& b) const;
};

}  // namespace reinf
}  // namespace krv
