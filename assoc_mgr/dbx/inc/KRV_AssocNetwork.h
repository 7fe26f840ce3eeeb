#pragma once
// The drawing object holding a drawing's associativity network: it files
// the network in DWG, watches the network's objects as persistent reactor
// and collects the modified ones for the next evaluation step.
#include "KRV_VUVTransactionManager.h"
#include "db/dbobject.h"
#include "krv_assoc_model.h"
#include "rx/rxheap.h"

#include <cstddef>
#include <string>
#include <utility>

namespace krv {
namespace assoc {
namespace arx {

class KRV_EXPORT KRV_AssocNetwork : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_AssocNetwork);

  static constexpr Adesk::UInt32 kMagic = 0x4af8e321;
  static constexpr Adesk::UInt32 kVersion = 1;

  KRV_AssocNetwork() = default;
  ~KRV_AssocNetwork() override = default;

  static void* operator new(std::size_t size) { return AcHeapOperators::allocRawMem(size); }
  static void operator delete(void* p) noexcept { AcHeapOperators::freeRawMem(p); }

  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void copied(const AcDbObject* obj, const AcDbObject* newObj) override;
  void erased(const AcDbObject* obj, Adesk::Boolean erasing = true) override;
  void modified(const AcDbObject* obj) override;

  Manager& mgr() { return m_mgr; }
  const NodeSet& modifiedNodes() const { return m_modified; }
  void addModified(const Node& n);
  void clearModified();
  // One step over the collected nodes; true when new ones were collected
  // while it ran.
  bool _step();

private:
  // Where the file read names objects it lacks among the modified nodes.
  void settleModifiedOnceRead();

  Manager m_mgr;
  NodeSet m_modified;
};

// The network object "global" of the scope's database, created when asked
// for write; null when there is none or it cannot be opened.
KRV_EXPORT KRV_AssocNetwork* getAssocNetwork(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode);
KRV_EXPORT Manager* getMgr(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode);
KRV_EXPORT std::pair<Manager*, AcDbObjectId> getMgrAndId(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode);
KRV_EXPORT AcDbObjectId getAssocNetworkId(AcDbDatabase* db, const std::wstring& name, AcDb::OpenMode openMode,
                                          bool createIfNotExists);
KRV_EXPORT void clearModified(AcDbDatabase* db);

// The most steps processNetwork runs before it gives up on a network that
// keeps modifying what it watches.
constexpr int kMaxProcessSteps = 100;
// Runs steps until one collects no new modification or the bound is
// reached; answers the number of steps run, -1 when the bound was reached.
KRV_EXPORT int processNetwork(AcDbDatabase* db);

}  // namespace arx
}  // namespace assoc
}  // namespace krv
