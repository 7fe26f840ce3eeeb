/*
 * Serves stock objects and system icons as addresses of bytes in two static arrays, so a handle is
 * non-null, distinct per index and stable while the process runs. Nothing is drawn: DrawIcon just
 * tells whether it was given an icon, and the metrics are fixed numbers.
 */
#include "win/gdi.h"

namespace {

constexpr int kStockCount = 20;
constexpr int kFirstSystemIcon = 32512;
constexpr int kSystemIconCount = 7;

// The contents of these bytes do not matter, only their addresses.
char g_stock[kStockCount];
char g_systemIcons[kSystemIconCount];

}  // namespace

HGDIOBJ GetStockObject(int index)
{
  if (index < 0 || index >= kStockCount) return nullptr;
  return reinterpret_cast<HGDIOBJ>(&g_stock[index]);
}

HICON LoadIconW(HINSTANCE module, LPCWSTR name)
{
  // This test must precede the cast, because a pointer to a real name is no id.
  if (module || !IS_INTRESOURCE(name)) return nullptr;
  const auto id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  // Ids 32512 to 32518 map to the array indexes 0 to 6.
  if (id < kFirstSystemIcon || id >= kFirstSystemIcon + kSystemIconCount) return nullptr;
  return reinterpret_cast<HICON>(&g_systemIcons[id - kFirstSystemIcon]);
}

BOOL DrawIcon(HDC /*dc*/, int /*x*/, int /*y*/, HICON icon) { return icon ? TRUE : FALSE; }

int GetSystemMetrics(int index)
{
  switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

DWORD GetClassLongW(HWND /*window*/, int /*index*/) { return 0; }

int GetObjectW(HANDLE /*object*/, int /*size*/, LPVOID /*buffer*/) { return 0; }
