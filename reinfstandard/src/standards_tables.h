#pragma once
// The design-code library's two process-wide tables (the registered
// standards and the cached dialog interfaces) and how a query obtains a
// component's interface for a standard.
#include "KRV_DesignCodeInterfaces.h"

#include "win/cstring.h"
#include "win/handles.h"

#include <map>
#include <string>
#include <utility>

namespace krv::reinfstd {

// A registered standard: the component's class id in braces or its ProgID,
// and the component's version.
struct StandardEntry {
  std::wstring identifier;
  int version = 0;
};

// Keyed by standard name, in ordinal order.
using StandardsTable = std::map<std::wstring, StandardEntry>;
StandardsTable& standardsTable();

// One counted reference to an interface, released when it goes.
template <class Itf>
class ComRef {
public:
  ComRef() = default;
  explicit ComRef(Itf* owned) : m_p(owned) {}
  ComRef(ComRef&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept
  {
    if (this != &other) {
      reset();
      m_p = std::exchange(other.m_p, nullptr);
    }
    return *this;
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  ~ComRef() { reset(); }

  Itf* get() const { return m_p; }
  Itf* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  void reset()
  {
    if (m_p) std::exchange(m_p, nullptr)->Release();
  }

private:
  Itf* m_p = nullptr;
};

// A fresh component object of the standard asked for the interface; empty
// when the standard is not registered, the object cannot be created or
// does not offer the interface. version receives the entry's version.
void* obtainInterface(const CString& standard, REFIID iid, int& version);

template <class Itf>
ComRef<Itf> obtain(const CString& standard, REFIID iid, int& version)
{
  return ComRef<Itf>(static_cast<Itf*>(obtainInterface(standard, iid, version)));
}

// The standard's dialog interface, obtained as above; the interface cache
// keeps a reference to it unless it holds one for the standard already, and
// gives its references back when the library unloads.
ComRef<IDesignCodeDialogs> obtainDialogs(const CString& standard);

// The library's own module (its string table).
HINSTANCE moduleInstance();

}  // namespace krv::reinfstd
