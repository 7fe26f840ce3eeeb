#include "win/oleauto.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t byteLength(BSTR b)
{
  std::uint32_t n;
  std::memcpy(&n, reinterpret_cast<const char*>(b) - kPrefix, kPrefix);
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz)
{
  if (!psz) return nullptr;
  const std::size_t len = std::wcslen(psz);
  if (len > UINT32_MAX) return nullptr;
  return SysAllocStringLen(psz, static_cast<UINT>(len));
}

BSTR SysAllocStringLen(const OLECHAR* pch, UINT len)
{
  // The byte count must fit the 32-bit prefix.
  if (len >= (UINT32_MAX - kPrefix) / sizeof(OLECHAR) - 1) return nullptr;
  const auto bytes = static_cast<std::uint32_t>(len * sizeof(OLECHAR));
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, kPrefix);
  auto* text = reinterpret_cast<OLECHAR*>(block + kPrefix);
  if (pch)
    std::wmemcpy(text, pch, len);
  else
    std::wmemset(text, 0, len);
  text[len] = 0;
  return text;
}

void SysFreeString(BSTR bstr)
{
  if (bstr) std::free(reinterpret_cast<char*>(bstr) - kPrefix);
}

UINT SysStringLen(BSTR bstr) { return bstr ? byteLength(bstr) / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR bstr) { return bstr ? byteLength(bstr) : 0; }
