/*
 * Keeps popup menus in a process-wide map that owns them, keyed by their own address, which also
 * serves as the handle. The functions that take a handle look it up before use, so an unknown or
 * destroyed one is reported as a failure and not dereferenced.
 */
#include "win/menu.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct HMENU__ {
  struct Item {
    UINT flags;
    // With MF_POPUP in the flags this is the handle of a submenu.
    UINT_PTR id;
    std::wstring text;
  };
  std::vector<Item> items;
};

namespace {

std::map<HMENU, std::unique_ptr<HMENU__>>& menus()
{
  static std::map<HMENU, std::unique_ptr<HMENU__>> all;
  return all;
}

HMENU__* find(HMENU menu)
{
  const auto it = menus().find(menu);
  return it == menus().end() ? nullptr : it->second.get();
}

}  // namespace

HMENU CreatePopupMenu()
{
  auto menu = std::make_unique<HMENU__>();
  // The handle has to be taken before the move, which leaves menu empty.
  HMENU handle = menu.get();
  menus().emplace(handle, std::move(menu));
  return handle;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id, LPCWSTR text)
{
  HMENU__* m = find(menu);
  if (!m) return FALSE;
  // A separator's text pointer is not read.
  const bool hasText = !(flags & MF_SEPARATOR) && text;
  m->items.push_back({flags, id, hasText ? std::wstring(text) : std::wstring()});
  return TRUE;
}

BOOL DestroyMenu(HMENU menu)
{
  HMENU__* m = find(menu);
  if (!m) return FALSE;
  // The child handles are copied out because erasing the menu frees its items.
  std::vector<HMENU> children;
  for (const auto& item : m->items)
    if (item.flags & MF_POPUP) children.push_back(reinterpret_cast<HMENU>(item.id));
  // Erasing before descending also ends the recursion when a menu contains itself, since the
  // second visit no longer finds it.
  menus().erase(menu);
  for (HMENU child : children) DestroyMenu(child);
  return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
  const HMENU__* m = find(menu);
  // -1 tells an unknown handle from an empty menu, which gives 0.
  return m ? static_cast<int>(m->items.size()) : -1;
}
