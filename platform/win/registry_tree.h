#pragma once
// The registry's data: four root keys, each a tree of keys holding typed
// values. Private to the registry implementation.
#include "win/windef.h"

#include <array>
#include <string>
#include <vector>

namespace plat::reg {

constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr std::size_t kMaxKeyDepth = 512;

struct Value {
  std::wstring name;
  std::wstring folded;  // plat::upperCase(name)
  DWORD type = 0;
  std::vector<BYTE> data;  // as stored: texts are UTF-16LE
};

struct Key {
  std::wstring name;
  std::wstring folded;
  std::vector<Value> values;  // creation order
  std::vector<Key> subkeys;   // ascending folded name

  Value* findValue(const std::wstring& foldedName);
  const Value* findValue(const std::wstring& foldedName) const;
  Key* findSubkey(const std::wstring& foldedName);
  const Key* findSubkey(const std::wstring& foldedName) const;
  // Answers the subkey, creating it in its sorted place when missing.
  Key& subkey(const std::wstring& name, bool* created = nullptr);
  bool removeSubkey(const std::wstring& foldedName);
  // Replaces a value's data in place or appends a new value.
  void setValue(const std::wstring& name, DWORD type, std::vector<BYTE> data);
  bool removeValue(const std::wstring& foldedName);
};

enum class Root : int { ClassesRoot = 0, CurrentUser = 1, LocalMachine = 2, Users = 3 };
constexpr int kRootCount = 4;
const wchar_t* rootName(Root root);

struct Tree {
  std::array<Key, kRootCount> roots;
  Tree();
  Key& root(Root r) { return roots[static_cast<int>(r)]; }
  const Key& root(Root r) const { return roots[static_cast<int>(r)]; }
};

// A key's place: its root and the folded names of the keys on the way.
struct KeyPath {
  Root root = Root::CurrentUser;
  std::vector<std::wstring> folded;
};

Key* resolve(Tree& tree, const KeyPath& path);
const Key* resolve(const Tree& tree, const KeyPath& path);

// True when the text can be a name: no null character, surrogate or
// character beyond U+10FFFF, and for keys no backslash.
bool isValidName(const std::wstring& name, bool keyName);

}  // namespace plat::reg
