/*
 * Finds, adds and removes the keys and values of the in-memory registry tree, comparing names by
 * their folded form. Subkeys stay sorted by folded name for a binary search; values keep their
 * creation order and are searched one by one. The find and remove functions expect names already
 * folded, while adding folds the name itself and keeps the spelling first given. Pointers and
 * references handed out lead into vectors, so adding or removing a sibling can leave them
 * dangling.
 */
#include "registry_tree.h"

#include "win/casefold.h"

#include <algorithm>

namespace plat::reg {

namespace {

// Answers the match if there is one, otherwise the place where it would be inserted.
template <class K>
auto lowerBound(K& subkeys, const std::wstring& folded)
{
  return std::lower_bound(subkeys.begin(), subkeys.end(), folded,
                          [](const Key& k, const std::wstring& f) { return k.folded < f; });
}

}  // namespace

Value* Key::findValue(const std::wstring& foldedName)
{
  for (auto& v : values)
    if (v.folded == foldedName) return &v;
  return nullptr;
}

const Value* Key::findValue(const std::wstring& foldedName) const
{
  return const_cast<Key*>(this)->findValue(foldedName);
}

Key* Key::findSubkey(const std::wstring& foldedName)
{
  auto it = lowerBound(subkeys, foldedName);
  return it != subkeys.end() && it->folded == foldedName ? &*it : nullptr;
}

const Key* Key::findSubkey(const std::wstring& foldedName) const
{
  return const_cast<Key*>(this)->findSubkey(foldedName);
}

Key& Key::subkey(const std::wstring& name, bool* created)
{
  const std::wstring folded = upperCase(name);
  auto it = lowerBound(subkeys, folded);
  const bool missing = it == subkeys.end() || it->folded != folded;
  if (created) *created = missing;
  if (!missing) return *it;
  Key k;
  k.name = name;
  k.folded = folded;
  // Inserting at the lower bound keeps the order the search relies on: with A and C there, B goes
  // in before C.
  return *subkeys.insert(it, std::move(k));
}

bool Key::removeSubkey(const std::wstring& foldedName)
{
  auto it = lowerBound(subkeys, foldedName);
  if (it == subkeys.end() || it->folded != foldedName) return false;
  subkeys.erase(it);
  return true;
}

void Key::setValue(const std::wstring& name, DWORD type, std::vector<BYTE> data)
{
  const std::wstring folded = upperCase(name);
  if (Value* v = findValue(folded)) {
    v->type = type;
    v->data = std::move(data);
    return;
  }
  values.push_back(Value{name, folded, type, std::move(data)});
}

bool Key::removeValue(const std::wstring& foldedName)
{
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const Value& v) { return v.folded == foldedName; });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

const wchar_t* rootName(Root root)
{
  switch (root) {
  case Root::ClassesRoot: return L"HKEY_CLASSES_ROOT";
  case Root::CurrentUser: return L"HKEY_CURRENT_USER";
  case Root::LocalMachine: return L"HKEY_LOCAL_MACHINE";
  case Root::Users: return L"HKEY_USERS";
  }
  return L"";
}

Tree::Tree()
{
  for (int i = 0; i < kRootCount; ++i) {
    roots[i].name = rootName(static_cast<Root>(i));
    roots[i].folded = upperCase(roots[i].name);
  }
}

Key* resolve(Tree& tree, const KeyPath& path)
{
  Key* k = &tree.root(path.root);
  // An empty path skips the loop and answers the root key itself.
  for (const auto& part : path.folded) {
    k = k->findSubkey(part);
    if (!k) return nullptr;
  }
  return k;
}

const Key* resolve(const Tree& tree, const KeyPath& path)
{
  return resolve(const_cast<Tree&>(tree), path);
}

bool isValidName(const std::wstring& name, bool keyName)
{
  for (wchar_t c : name) {
    // Where wchar_t is signed, a negative value becomes a huge one here and fails the range test.
    // An empty name passes.
    const auto u = static_cast<unsigned long>(c);
    if (u == 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
    if (keyName && c == L'\\') return false;
  }
  return name.size() <= (keyName ? kMaxKeyNameLength : kMaxValueNameLength);
}

}  // namespace plat::reg
