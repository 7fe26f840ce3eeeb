#pragma once
// krv::KRV_AssocObjectReactor: the drawing object that owns an associativity
// graph and files it in its DWG record. Attached as persistent reactor to the
// objects of the graph, it has the actions of an object's outgoing links run
// once a modification is over, and drops an erased object's links.
#include "db/dbobject.h"
#include "krv_assoc_link_graph.h"
#include "krvexport.h"
#include "rx/rxheap.h"

#include <cstddef>
#include <memory>

namespace krv {

class KRV_EXPORT KRV_AssocObjectReactor : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_AssocObjectReactor);

  static constexpr Adesk::UInt32 kMagic = 0x1fe8a321;
  static constexpr Adesk::UInt32 kVersion = 2;

  KRV_AssocObjectReactor();
  ~KRV_AssocObjectReactor() override;

  static void* operator new(std::size_t size) { return AcHeapOperators::allocRawMem(size); }
  static void operator delete(void* p) noexcept { AcHeapOperators::freeRawMem(p); }

  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void copied(const AcDbObject* dbObj, const AcDbObject* newObj) override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
  void modified(const AcDbObject* dbObj) override;

  AssocGraph& refGraph();
  const AssocGraph& refGraph() const;
  AssocGraph* refGraphPtr() { return m_refGraph.get(); }

  // What a queued modification runs: the actions on the links from objId
  // whose flags share a bit with eventBits, evaluated with the reactor
  // assocGraphId open for read.
  static void runLinkActions(const AcDbObjectId& assocGraphId, const AcDbObjectId& objId, std::uint32_t eventBits);

private:
  std::unique_ptr<AssocGraph> m_refGraph;
};

}  // namespace krv
