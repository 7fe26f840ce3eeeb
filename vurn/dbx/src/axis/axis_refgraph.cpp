// The axis's links to the older associativity graph: the id of the
// drawing's global graph object, opening that graph, the test for the
// graph's reactor on an entity and the axis an object hangs on.
#include "KRV_VURN_Axis.h"
#include "axis/axis_assert.h"

#include "KRV_AssocObjectReactor.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_assoc_global_graph.h"

#include "db/dbentity.h"

namespace krv {

// The caller gets a reference it can change the graph through, so the axis must be open for write
// even if the caller only reads.
AssocGraph& KRV_VURN_Axis::refGraph_DEPRECATED()
{
  assertWriteEnabled();
  return m_refGraph_DEPRECATED;
}

AcDbObjectId KRV_VURN_Axis::refGraphId() const
{
  assertReadEnabled();
  return m_refGraphId_DEPRECATED;
}

void KRV_VURN_Axis::setRefGraphId(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_refGraphId_DEPRECATED = id;
}

// The id is looked up only while the stored one is null; later calls return at once. The lookup
// uses the axis's own database, so the axis has to be in a drawing by then.
bool KRV_VURN_Axis::ensurePersistentAssocReactor()
{
  assertWriteEnabled();
  if (!m_refGraphId_DEPRECATED.isNull()) return true;
  AcDbDatabase* db = database();
  VURN_AXIS_ASSERT(db);
  KRV_VUVTransactionManager tm(db, false);
  m_refGraphId_DEPRECATED = getGlobalAssocGraphObjectId(db, kGlobalAssocGraph, AcDb::kForWrite, true);
  VURN_AXIS_ASSERT(!m_refGraphId_DEPRECATED.isNull());
  return true;
}

// The mode applies to the graph's object, not to the axis, which needs only read access even when
// the graph is opened for write. The graph returned belongs to that object and is reached through
// tm.
AssocGraph* KRV_VURN_Axis::openRefGraph_DEPRECATED(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode)
{
  assertReadEnabled();
  KRV_AssocObjectReactor* r = krvGetObject<KRV_AssocObjectReactor>(tm, m_refGraphId_DEPRECATED, mode, false);
  VURN_AXIS_ASSERT(r);
  if (!r) return nullptr;
  if (mode == AcDb::kForWrite)
    r->assertWriteEnabled();
  else
    r->assertReadEnabled();
  return r->refGraphPtr();
}

bool KRV_VURN_Axis::hasAssocGraphReactor(const AcDbEntity& entity)
{
  const AcDbVoidPtrArray* reactors = entity.reactors();
  if (!reactors) return false;
  for (int i = 0; i < reactors->length(); ++i) {
    void* reactor = reactors->at(i);
    // The list mixes transient reactors, which are plain pointers, with persistent ones, which
    // stand for object ids. Only the latter can be turned into an id.
    if (!acdbIsPersistentReactor(reactor)) continue;
    const AcDbObjectId id = acdbPersistentReactorObjectId(reactor);
    if (id.isNull()) continue;
    // The class is read from the id, so the reactor object need not be opened.
    AcRxClass* cls = id.objectClass();
    if (!cls || !cls->isDerivedFrom(KRV_AssocObjectReactor::desc())) continue;
    return id.isValid() && !id.isErased();
  }
  return false;
}

AcDbObjectId KRV_VURN_Axis::getAssocParentAxisId(const AcDbObjectId& id)
{
  KRV_VUVTransactionManager tm(id.database(), false);
  const AssocGraph* graph = openGlobalAssocGraph(id.database(), kGlobalAssocGraph, AcDb::kForRead, false);
  if (!graph) return AcDbObjectId::kNull;
  AcDbObjectId parent;
  graph->visit_incoming_direct_links(id, [&](const AcDbObjectId& from, const AcDbObjectId&, const auto&) {
    // The visitor has no way to end the walk, so once a parent is found the remaining links are
    // ignored: the first axis visited wins.
    if (!parent.isNull()) return;
    AcRxClass* cls = from.objectClass();
    if (cls && cls->isDerivedFrom(KRV_VURN_Axis::desc())) parent = from;
  });
  return parent;
}

}  // namespace krv
