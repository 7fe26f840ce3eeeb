#pragma once
#include "win/windef.h"

// Pop-up menus are kept as lists of their items and never shown.
struct HMENU__;
typedef HMENU__* HMENU;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreatePopupMenu();
// FALSE for a menu handle that does not exist.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text);
// Frees the menu and the pop-up menus appended to it.
BOOL DestroyMenu(HMENU menu);
// -1 for a menu handle that does not exist.
int GetMenuItemCount(HMENU menu);
