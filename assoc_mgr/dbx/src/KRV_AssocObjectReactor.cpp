// The persistent object reactor of the associativity graph: its DWG record
// and its notifications.
#include "KRV_AssocObjectReactor.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"
#include "filer/dwgfiler.h"
#include "krv_checkstatus.h"
#include "krv_versionwarn.h"
#include "krv_versionrule.h"

// Runs one filing call and, on any status other than eOk, leaves the enclosing function with that
// status. It therefore belongs in functions that return Acad::ErrorStatus. The do/while(0) wrapper
// makes it one statement, which lets it stand as the whole body of the unbraced if in
// dwgOutFields.
#define KRV_REACTOR_FILE(call)                                                                               \
  do {                                                                                                       \
    const Acad::ErrorStatus errorStatus = (call);                                                            \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__))       \
      return errorStatus;                                                                                    \
  } while (0)

namespace krv {

// runLinkActions depends on the runtime class defined here for its cast(). The DXF name is stored
// with saved objects, so a changed name would no longer match existing drawings.
ACRX_DXF_DEFINE_MEMBERS(KRV_AssocObjectReactor, AcDbObject, 31, 81, 0, KRV_ASSOCOBJECTREACTOR1, KRV_OE_LOADER_201)

KRV_AssocObjectReactor::KRV_AssocObjectReactor() : m_refGraph(new AssocGraph()) {}

KRV_AssocObjectReactor::~KRV_AssocObjectReactor() = default;

AssocGraph& KRV_AssocObjectReactor::refGraph()
{
  KRV_ASSERT(m_refGraph);
  return *m_refGraph;
}

const AssocGraph& KRV_AssocObjectReactor::refGraph() const
{
  KRV_ASSERT(m_refGraph);
  return *m_refGraph;
}

Acad::ErrorStatus KRV_AssocObjectReactor::subErase(Adesk::Boolean erasing)
{
  return AcDbObject::subErase(erasing);
}

// The order here is the record format: version, base class fields, graph, owner id (wblock clone
// only), closing magic. dwgInFields reads in the same order, so a change on one side needs its
// counterpart on the other, and a new kVersion where old records differ.
Acad::ErrorStatus KRV_AssocObjectReactor::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  KRV_REACTOR_FILE(filer->writeUInt32(kVersion));
  KRV_REACTOR_FILE(AcDbObject::dwgOutFields(filer));
  // The graph reports filing errors by throwing an ErrorStatus. It is turned back into a return
  // value here; exceptions of other types pass through.
  try {
    refGraph().dwgOut(*filer);
  } catch (Acad::ErrorStatus es) {
    return es;
  }
  // Wblock cloning follows hard pointers, so filing the owner as one brings it along with the
  // reactor. Other filer types carry no such field.
  if (filer->filerType() == AcDb::kWblockCloneFiler)
    KRV_REACTOR_FILE(filer->writeHardPointerId(AcDbHardPointerId(ownerId())));
  KRV_REACTOR_FILE(filer->writeUInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus KRV_AssocObjectReactor::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Adesk::UInt32 version = 0;
  KRV_REACTOR_FILE(filer->readUInt32(&version));
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(kVersion), L"ZODAZAV_ARX");
  // Nothing after the version is read from a newer record, as its layout is unknown here. The host
  // then keeps the object as a proxy.
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  KRV_REACTOR_FILE(AcDbObject::dwgInFields(filer));
  // The same object can be read into more than once, for example on undo, so old links must go
  // before the record is read. A version 1 record holds no graph and leaves it empty.
  refGraph().clear();
  if (version > 1) {
    try {
      refGraph().dwgIn(*filer, this);
    } catch (Acad::ErrorStatus es) {
      return es;
    }
  }
  if (filer->filerType() == AcDb::kWblockCloneFiler) {
    AcDbHardPointerId owner;
    // The id is read to move the filer past the field and is then dropped. Without this read the
    // magic would be taken from the wrong position.
    KRV_REACTOR_FILE(filer->readHardPointerId(&owner));
  }
  Adesk::UInt32 magic = 0;
  KRV_REACTOR_FILE(filer->readUInt32(&magic));
  // A matching end marker shows that the reads above consumed just what was written. A mismatch
  // means the reader went out of step, and the object becomes a proxy.
  if (magic == kMagic) return Acad::eOk;
  KRV_ASSERT(magic == kMagic)(magic)(kMagic);
  return Acad::eMakeMeProxy;
}

void KRV_AssocObjectReactor::copied(const AcDbObject*, const AcDbObject*) {}

// Reacts to erasing; an unerase notification returns at once and puts no vertex back.
void KRV_AssocObjectReactor::erased(const AcDbObject* dbObj, Adesk::Boolean erasing)
{
  if (!erasing) return;
  KRV_ASSERT(dbObj);
  if (!dbObj) return;
  const AcDbObjectId oId = dbObj->objectId();
  KRV_ASSERT(!oId.isNull());
  if (oId.isNull()) return;
  // Changed in place: the reactor is not opened for write for this.
  if (oId.isValid()) m_refGraph->remove_vertex_with_direct_links(oId);
}

void KRV_AssocObjectReactor::modified(const AcDbObject* dbObj)
{
  KRV_ASSERT(dbObj);
  if (!dbObj) return;
  const AcDbObjectId reactorId = objectId();
  const AcDbObjectId objId = dbObj->objectId();
  // The callback captures two ids by value and no object pointer, so it stays usable after this
  // notification has returned and dbObj is closed.
  krv::MovedElements::instance(dbObj->database())
      .add(objId, [reactorId, objId] { runLinkActions(reactorId, objId, AssocAction::kOnModified); });
}

// Evaluates the actions on the links that leave objId in the graph object's graph, limited to
// those whose flags share a bit with eventBits. modified() passes kOnModified, so an action
// without that bit is passed over.
void KRV_AssocObjectReactor::runLinkActions(const AcDbObjectId& assocGraphId, const AcDbObjectId& objId,
                                            std::uint32_t eventBits)
{
  if (!(assocGraphId.isValid() && objId.isValid())) {
    KRV_ASSERT(assocGraphId.isValid() && objId.isValid());
    return;
  }
  KRV_ASSERT(assocGraphId.database() == objId.database()).debug("sanity check");
  KRV_VUVTransactionManager tm(assocGraphId.database(), false);
  AcDbObject* obj = nullptr;
  KRV_AssocObjectReactor* assocGraphObj = nullptr;
  // Erased graph objects are not opened, and a proxy is refused because it has no AssocGraph to
  // visit. In both cases the function ends without running an action.
  if (tm->getObject(obj, assocGraphId, AcDb::kForRead, false, false) == Acad::eOk && obj && !obj->isAProxy())
    assocGraphObj = KRV_AssocObjectReactor::cast(obj);
  KRV_ASSERT(assocGraphObj);
  if (!assocGraphObj) return;
  assocGraphObj->refGraph().visit_outgoing_direct_links(
      objId, [&](const AcDbObjectId&, const AcDbObjectId& target, const AssocGraph::edge_data& data) {
        for (const AssocActionPtr& a : data.actions()) {
          KRV_ASSERT(a);
          if (!a) continue;
          if (a->flags() & eventBits) a->evaluate(objId, target);
        }
      });
}

}  // namespace krv
