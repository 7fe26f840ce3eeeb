#pragma once
// The state of an in-process COM server: its class table, the class
// factories it has made (kept until the server ends) and its registration.
// A server keeps its one instance as its own static, so that nothing of it
// outlives the server's library.
#include "win/comserver.h"
#include "win/guid.h"
#include "win/hresult.h"
#include "win/unknwn.h"

#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace atl {

// One class of a table: its id, what its registration writes, the factory
// maker (a new factory with one reference; null while the class serves no
// objects), and the hooks told when the table starts and ends.
struct ObjectMapEntry {
  const CLSID* clsid;
  ComServerClass (*registration)();
  IClassFactory* (*classObject)();
  void (*start)(bool);
  void (*end)(bool);
};

class ComModule {
public:
  ComModule() = default;
  ComModule(const ComModule&) = delete;
  ComModule& operator=(const ComModule&) = delete;
  // Releases the cached factories; the tables, statics of the server that
  // may be gone by now, are not touched.
  ~ComModule() { releaseFactories(); }

  // Points the server at its tables and tells each entry that it starts.
  void activate(const std::vector<ObjectMapEntry>* table, const std::vector<ObjectMapEntry>* automatic);
  // Releases the cached factories and tells each entry that it ends; the
  // tables are no longer served.
  void terminate();
  bool active() const { return m_table != nullptr; }

  // The factory of the class, made once and then cached;
  // CLASS_E_CLASSNOTAVAILABLE while no table is set, for a class not in it
  // or one without objects.
  HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** out);
  // Registers every entry, then the type library of the module file: the
  // ".tlb" file beside it when there is one (module files hold none here).
  // The first failure.
  HRESULT registerServer(const std::wstring& modulePath);
  // Unregisters the entries up to the first failure; the type library
  // stays. Always S_OK.
  HRESULT unregisterServer();

private:
  void releaseFactories();

  const std::vector<ObjectMapEntry>* m_table = nullptr;
  const std::vector<ObjectMapEntry>* m_automatic = nullptr;
  std::vector<std::pair<CLSID, IClassFactory*>> m_cached;
};

}  // namespace atl
}  // namespace plat
