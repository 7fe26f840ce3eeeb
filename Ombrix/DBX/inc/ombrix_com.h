#pragma once
// The carpet module as an in-process COM server: its class table, which
// becomes active at each drawing load and is ended when the module unloads,
// and the class ids it serves.
#include "ombrix_export.h"

#include "win/comserver.h"
#include "win/guid.h"
#include "win/hresult.h"
#include "win/unknwn.h"

#include <vector>

namespace krv {
namespace ombrix {

// The class of the carpet's automation object; the carpet entity reports it.
inline constexpr CLSID CLSID_KRV_OMBRIX_Carpet = {0x8258CC73, 0x933B, 0x4A76,
                                                  {0x88, 0xB1, 0x43, 0xA5, 0x46, 0x8A, 0x09, 0xF7}};

// One class of the table: its id, what its registration writes, the
// factory that makes its objects (null while the class has none), and the
// hooks told when the table starts and ends.
struct ComClassEntry {
  const CLSID* clsid;
  plat::ComServerClass (*registration)();
  IClassFactory* (*classObject)();
  void (*start)(bool);
  void (*end)(bool);
};

// The server's state: the class table it serves, set at each drawing load.
class OMBRIX_EXPORT ComModule {
public:
  static ComModule& instance();

  // Points the module at the table and tells each entry that it starts.
  void activate(const std::vector<ComClassEntry>* table, const std::vector<ComClassEntry>* automatic);
  // Releases the cached class objects and tells each entry that it ends;
  // the table is no longer served.
  void terminate();
  bool active() const { return m_table != nullptr; }

  HRESULT getClassObject(REFCLSID clsid, REFIID iid, void** out);
  // Registers every entry, then the type library; the first failure.
  HRESULT registerServer();
  // Unregisters the entries up to the first failure; always S_OK.
  HRESULT unregisterServer();

private:
  const std::vector<ComClassEntry>* m_table = nullptr;
  const std::vector<ComClassEntry>* m_automatic = nullptr;
  std::vector<std::pair<CLSID, IClassFactory*>> m_cached;
};

// The module's class table (the carpet's automation class) and the empty
// automatic table.
OMBRIX_EXPORT const std::vector<ComClassEntry>& comClassTable();
OMBRIX_EXPORT const std::vector<ComClassEntry>& comAutomaticTable();

}  // namespace ombrix
}  // namespace krv
