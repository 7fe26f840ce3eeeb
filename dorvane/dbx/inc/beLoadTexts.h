#pragma once
// The pieces of the element-information texts of loads: a placeholder
// replaced by a value, and a list of load cases.
#include "krvidorvane_export.h"

#include <set>
#include <sstream>
#include <string>

namespace krv {
namespace be {

// Every occurrence of the placeholder, left to right, replaced by the
// value in its default stream form; an inserted value is not scanned again.
KRVIDORVANE_EXPORT std::wstring replacePlaceholder(const std::wstring& text, const std::wstring& placeholder,
                                                   const std::wstring& value);
template <class T>
std::wstring replacePlaceholderBy(const std::wstring& text, const std::wstring& placeholder, const T& value)
{
  std::ostringstream out;
  out << value;
  const std::string narrow = out.str();
  return replacePlaceholder(text, placeholder, std::wstring(narrow.begin(), narrow.end()));
}

// The numbers in ascending order with the separator between neighbours.
KRVIDORVANE_EXPORT std::wstring joinLoadCases(const std::set<unsigned int>& loadCases, const std::wstring& separator);

}  // namespace be
}  // namespace krv
