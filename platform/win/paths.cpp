#include "win/paths.h"

#include <algorithm>

namespace plat {

std::wstring toPlatformSeparators(const std::wstring& path)
{
  std::wstring out(path);
  std::replace(out.begin(), out.end(), L'\\', kPathSeparator);
  return out;
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name)
{
  std::wstring out = toPlatformSeparators(folder);
  if (!out.empty() && out.back() != kPathSeparator) out += kPathSeparator;
  return out + toPlatformSeparators(name);
}

}  // namespace plat
