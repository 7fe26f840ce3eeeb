// What only the standalone access library has beside the shared manager and
// copy functions: its write-failure exception and the narrow-name creation.
#include "ztb.h"

#include <locale>

namespace krv {
namespace ztb {

Exception::Exception(const char* text) : std::runtime_error(text) {}
Exception::Exception(const Exception& other) = default;
Exception& Exception::operator=(const Exception& other) = default;
Exception::~Exception() = default;

SharedPtr<IZtb> ZtbManager::createOnly(const std::string& name, ZtbType type, ZtbLockMode lockMode)
{
  const auto& ctype = std::use_facet<std::ctype<wchar_t>>(std::locale());
  std::wstring wide;
  wide.reserve(name.size());
  for (const char c : name)
    wide.push_back(ctype.widen(c));
  return createOnly(wide, type, lockMode);
}

}  // namespace ztb
}  // namespace krv
