// The registry key/value tree and its registry layer.
#include "keyvalue_tree.h"

#include "keyvalue_serialization.h"
#include "logger.h"
#include "ztb.h"

#include "krv_regkeys.h"

#include "SmartAssert.h"
#include "win/codepage.h"
#include "win/formatmessage.h"

#include <cstdio>
#include <vector>

namespace krv {
namespace registry {

namespace {

std::wstring systemMessage(LSTATUS code)
{
  wchar_t text[1024] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(code), 0, text, 1024, nullptr);
  return text;
}

// Written as UTF-8 bytes: a wide write would turn standard error into a
// wide stream, on which every later narrow write fails without a word.
void report(const wchar_t* where, LSTATUS code)
{
  const std::string bytes = plat::toUtf8(where + systemMessage(code) + L"\n");
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

int kindOf(DWORD type)
{
  switch (type) {
  case REG_BINARY: return kBinary;
  case REG_DWORD: return kDword;
  case REG_SZ: return kString;
  case REG_EXPAND_SZ: return kExpandString;
  default: return kOther;
  }
}

}  // namespace

bool set(HKEY parent, const std::wstring& path, const std::wstring& valueName, DWORD type, const void* data,
         DWORD size, DWORD extraAccess)
{
  HKEY key = nullptr;
  LSTATUS es = RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_ALL_ACCESS | extraAccess, nullptr, &key, nullptr);
  if (es != ERROR_SUCCESS) {
    report(L"registry::set(): ", es);
    return false;
  }
  es = RegSetValueExW(key, valueName.c_str(), 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  if (es != ERROR_SUCCESS) {
    report(L"registry::set(): ", es);
    return false;
  }
  return true;
}

iterator::iterator(HKEY parent, const std::wstring& path, DWORD extraAccess)
    : m_parent(parent), m_path(path), m_extraAccess(extraAccess)
{
  if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_READ | extraAccess, &m_key) != ERROR_SUCCESS) {
    m_key = nullptr;
    return;
  }
  m_atEnd = false;
  next();
}

iterator::iterator(iterator&& other) noexcept
    : m_atEnd(other.m_atEnd), m_key(other.m_key), m_parent(other.m_parent), m_path(std::move(other.m_path)),
      m_extraAccess(other.m_extraAccess), m_index(other.m_index), m_subkeys(other.m_subkeys),
      m_name(std::move(other.m_name)), m_kind(other.m_kind), m_dataSize(other.m_dataSize)
{
  other.m_key = nullptr;
  other.m_atEnd = true;
}

iterator::~iterator() { close(); }

void iterator::close()
{
  if (m_key)
    RegCloseKey(m_key);
  m_key = nullptr;
  m_atEnd = true;
  m_name.clear();
  m_kind = kOther;
  m_index = 0;
}

void iterator::next()
{
  m_value.reset();
  m_name.clear();
  if (m_atEnd || !m_key)
    return;
  if (!m_subkeys) {
    std::vector<wchar_t> name(16383 + 1);
    DWORD length = static_cast<DWORD>(name.size());
    DWORD type = 0, size = 0;
    const LSTATUS es = RegEnumValueW(m_key, m_index, name.data(), &length, nullptr, &type, nullptr, &size);
    if (es == ERROR_SUCCESS) {
      ++m_index;
      m_name.assign(name.data(), length);
      m_dataSize = size;
      m_kind = kindOf(type);
      return;
    }
    if (es != ERROR_NO_MORE_ITEMS) {
      report(L"registry::iterator::next(): ", es);
      close();
      return;
    }
    m_subkeys = true;
    m_index = 0;
  }
  std::vector<wchar_t> name(255 + 1);
  DWORD length = static_cast<DWORD>(name.size());
  const LSTATUS es = RegEnumKeyExW(m_key, m_index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
  if (es == ERROR_SUCCESS) {
    ++m_index;
    m_name.assign(name.data(), length);
    m_kind = kSubkey;
    return;
  }
  if (es != ERROR_NO_MORE_ITEMS)
    report(L"registry::iterator::next(): ", es);
  close();
}

}  // namespace registry

KeyValueTreeReaderWriter::KeyValueTreeReaderWriter(const std::string& root) : m_root(root) {}

void KeyValueTreeReaderWriter::updateCachedPath()
{
  if (m_path)
    return;
  std::string p = m_root;
  for (const std::string& node : m_nodes)
    p += "\\" + node;
  m_path = p;
}

KeyValueTreeReaderWriter& KeyValueTreeReaderWriter::nodeBegin(const std::string& name)
{
  m_nodes.push_back(name);
  m_path.reset();
  return *this;
}

KeyValueTreeReaderWriter& KeyValueTreeReaderWriter::nodeEnd()
{
  if (!m_nodes.empty())
    m_nodes.pop_back();
  m_path.reset();
  return *this;
}

KeyValueTreeReaderWriter& KeyValueTreeReaderWriter::keyvalue(const std::string& name, const std::string& value)
{
  updateCachedPath();
  krv::log("KeyValueTreeReaderWriter", DEBUG, *m_path + "\\" + name);
  const std::wstring text = krv::smartassert::toWideString(value);
  registry::set(HKEY_CURRENT_USER, krv::smartassert::toWideString(*m_path), krv::smartassert::toWideString(name),
                REG_SZ, text.c_str(), static_cast<DWORD>(2 * text.size() + 2), 0);
  return *this;
}

// The text of a REG_SZ value, or of a REG_EXPAND_SZ value with the
// variables it names expanded once; a value of another type is the empty
// text.
boost::optional<std::string> KeyValueTreeReaderWriter::get_keyvalue(const std::string& name)
{
  updateCachedPath();
  CString text;
  if (krv_readKey(text, CString(krv::smartassert::toWideString(name).c_str()),
                  CString(krv::smartassert::toWideString(*m_path).c_str()), HKEY_CURRENT_USER) != 0)
    return boost::none;
  return krv::toNarrow(static_cast<const wchar_t*>(text));
}

std::string KeyValueTreeReaderWriter::get_keyvalue(const std::string& name, const std::string& fallback)
{
  const boost::optional<std::string> v = get_keyvalue(name);
  return v ? *v : fallback;
}

registry::iterator KeyValueTreeReaderWriter::get_keyvalue_iterator()
{
  updateCachedPath();
  return registry::iterator(HKEY_CURRENT_USER, krv::smartassert::toWideString(*m_path));
}

void KeyValueTreeReaderWriter::read(KeyValueStorage& storage)
{
  updateCachedPath();
  LogMessage line("KeyValueTreeReaderWriter::tryRead");
  line << *m_path;
  for (registry::iterator it = get_keyvalue_iterator(); !it.atEnd(); it.next()) {
    const std::string id = krv::toNarrow(it.name());
    boost::any value;
    if (!KeyValueSerialization::instance().tryRead(*this, id, value))
      line << "-> failed to read";
    storage.put(id, value);
  }
}

}  // namespace krv
