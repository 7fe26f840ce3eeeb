// The placeholder and load-case texts of the loads' element information.
#include "beLoadTexts.h"

namespace krv {
namespace be {

// Replaces every placeholder in a text and lists load case numbers in ascending order with a
// separator between them.
std::wstring replacePlaceholder(const std::wstring& text, const std::wstring& placeholder, const std::wstring& value)
{
  if (placeholder.empty())
    return text;
  std::wstring result = text;
  std::wstring::size_type at = 0;
  while ((at = result.find(placeholder, at)) != std::wstring::npos) {
    result.replace(at, placeholder.size(), value);
    // Going on behind the inserted value keeps a value that itself contains the placeholder from
    // being replaced without end.
    at += value.size();
  }
  return result;
}

std::wstring joinLoadCases(const std::set<unsigned int>& loadCases, const std::wstring& separator)
{
  std::wstring result;
  for (const unsigned int loadCase : loadCases) {
    if (!result.empty())
      result += separator;
    result += std::to_wstring(loadCase);
  }
  return result;
}

}  // namespace be
}  // namespace krv
