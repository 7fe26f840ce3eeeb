#pragma once
// What the support plugins' lists share: the report of an index past the
// end of a list and the removal that moves the last entry into the gap.
#include "SmartAssert.h"

#include <cstddef>
#include <string>
#include <utility>

namespace krv {
namespace be {

// Reports `idx` at or past `count`; `expression` and `countName` are the
// check and the count as the report gives them.
inline void checkListIndex(std::size_t idx, std::size_t count, const char* expression, const char* countName,
                           const char* file, int line)
{
  if (idx < count)
    return;
  KRV_REPORT_AT(expression, file, line)
      .printValue(idx, std::string("idx"))
      .printValue(count, std::string(countName))
      .debug("out of range");
}

// Removes entry `idx` by moving the last entry into its place.
template <class Sequence>
void removeSwapped(Sequence& items, std::size_t idx)
{
  if (items.empty())
    return;
  std::swap(items.at(idx), items.back());
  items.pop_back();
}

}  // namespace be
}  // namespace krv
