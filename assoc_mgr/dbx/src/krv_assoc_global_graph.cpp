// The global associativity graph of a drawing and the look-ups of link
// actions by name.
#include "krv_assoc_global_graph.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbentity.h"
#include "krv_assoc_graphs_dict.h"
#include "krv_checkstatus.h"

#include <vector>

namespace krv {

// Ends a look-up's visit at its first match; never leaves the look-up.
struct _NameFound {};

namespace {

const wchar_t* const kGlobalEntry = L"Global1";

// The ids of the object's persistent reactors, in their order.
std::vector<AcDbObjectId> persistentReactorIds(const AcDbObject& obj)
{
  std::vector<AcDbObjectId> ids;
  if (const AcDbVoidPtrArray* reactors = obj.reactors()) {
    for (int i = 0; i < reactors->length(); ++i) {
      void* r = reactors->at(i);
      if (acdbIsPersistentReactor(r)) ids.push_back(acdbPersistentReactorObjectId(r));
    }
  }
  return ids;
}

// The entity opened for write through tm; null (after the assertion) when it
// does not open, is a proxy or no entity.
AcDbEntity* openEntityForWrite(KRV_VUVTransactionManager& tm, const AcDbObjectId& entityId)
{
  AcDbObject* obj = nullptr;
  AcDbEntity* ent = nullptr;
  if (tm->getObject(obj, entityId, AcDb::kForWrite, false, false) == Acad::eOk && obj && !obj->isAProxy())
    ent = AcDbEntity::cast(obj);
  KRV_ASSERT(ent);
  return ent;
}

}  // namespace

AcDbObjectId getGlobalAssocGraphObjectId(AcDbDatabase* db, GlobalAssocGraphId, AcDb::OpenMode openMode,
                                         bool createIfNotExists)
{
  return assoc::assocGraphsEntry(db, kGlobalEntry, openMode, createIfNotExists,
                                 [] { return new KRV_AssocObjectReactor(); });
}

std::pair<AssocGraph*, AcDbObjectId> openGlobalAssocGraphAndObjectId(AcDbDatabase* db, GlobalAssocGraphId graphId,
                                                                     AcDb::OpenMode openMode, bool createIfNotExists)
{
  KRV_ASSERT(db);
  if (!db) return {nullptr, AcDbObjectId::kNull};
  KRV_ASSERT(createIfNotExists ? (openMode==AcDb::kForWrite) : true).error("createIfNotExists implies kForWrite");
  KRV_VUVTransactionManager tm(db, false);
  const AcDbObjectId id = getGlobalAssocGraphObjectId(db, graphId, openMode, createIfNotExists);
  if (id.isNull()) return {nullptr, AcDbObjectId::kNull};
  AcDbObject* obj = nullptr;
  KRV_AssocObjectReactor* r = nullptr;
  if (tm->getObject(obj, id, openMode, false, false) == Acad::eOk && obj && !obj->isAProxy())
    r = KRV_AssocObjectReactor::cast(obj);
  KRV_ASSERT(r);
  if (!r) return {nullptr, AcDbObjectId::kNull};
  if (openMode != AcDb::kForRead)
    r->assertWriteEnabled();
  else
    r->assertReadEnabled();
  AssocGraph* g = r->refGraphPtr();
  KRV_ASSERT(g);
  return {g, id};
}

AssocGraph* openGlobalAssocGraph(AcDbDatabase* db, GlobalAssocGraphId graphId, AcDb::OpenMode openMode,
                                 bool createIfNotExists)
{
  return openGlobalAssocGraphAndObjectId(db, graphId, openMode, createIfNotExists).first;
}

void removeGlobalAssocObjectReactor(const AcDbObjectId& entityId)
{
  KRV_VUVTransactionManager tm(entityId.database(), false);
  AcDbEntity* ent = openEntityForWrite(tm, entityId);
  if (!ent) return;
  const AcDbObjectId gId = getGlobalAssocGraphObjectId(ent->database(), kGlobalAssocGraph, AcDb::kForWrite, false);
  if (gId.isNull() || gId.isErased()) {
    KRV_ASSERT(!gId.isNull() && !gId.isErased());
    return;
  }
  for (const AcDbObjectId& rId : persistentReactorIds(*ent)) {
    if (rId != gId) continue;
    ::krv::arx::checkErrorStatusEqual(ent->removePersistentReactor(gId), Acad::eOk,
                                      "ent->removePersistentReactor(gId)", __FILE__, __LINE__);
    return;
  }
}

void replaceLocalAssocObjectReactorsWithGlobalObjectReactors(AcDbEntity& ent, GlobalAssocGraphId graphId)
{
  ent.assertWriteEnabled();
  const auto g = openGlobalAssocGraphAndObjectId(ent.database(), graphId, AcDb::kForWrite, true);
  if (!(g.first && !g.second.isNull())) {
    KRV_ASSERT(g.first && !g.second.isNull());
    return;
  }
  for (const AcDbObjectId& rId : persistentReactorIds(ent)) {
    if (rId.isNull() || rId == g.second || !rId.isDerivedFrom(KRV_AssocObjectReactor::desc())) continue;
    ::krv::arx::checkErrorStatusEqual(ent.removePersistentReactor(rId), Acad::eOk,
                                      "ent.removePersistentReactor(rId)", __FILE__, __LINE__);
    {
      // The local graph goes with its reactor; nothing of it moves.
      KRV_VUVTransactionManager tm(rId.database(), false);
      AcDbObject* local = nullptr;
      if (tm->getObject(local, rId, AcDb::kForWrite, false, false) == Acad::eOk && local) local->erase();
    }
    ent.addPersistentReactor(g.second);
    return;
  }
}

void replaceLocalAssocObjectReactorsWithGlobalObjectReactors(const AcDbObjectId& entityId, GlobalAssocGraphId graphId)
{
  KRV_VUVTransactionManager tm(entityId.database(), false);
  AcDbEntity* ent = openEntityForWrite(tm, entityId);
  if (!ent) return;
  replaceLocalAssocObjectReactorsWithGlobalObjectReactors(*ent, graphId);
}

AssocActionPtr get_link_action_by_name(const AssocGraph& graph, const AcDbObjectId& fromId, const AcDbObjectId& toId,
                                       const std::string& name)
{
  AssocActionPtr result;
  try {
    graph.visit_links(fromId, [&](const AcDbObjectId& from, const AcDbObjectId& to, const AssocGraph::edge_data& d) {
      if (from != fromId || to != toId) return;
      for (const AssocActionPtr& action : d.actions()) {
        KRV_ASSERT(action);
        if (!action) continue;
        if (action->getName() == name) {
          result = action;
          throw _NameFound();
        }
      }
    });
  } catch (const _NameFound&) {
  }
  return result;
}

std::tuple<AcDbObjectId, AcDbObjectId, AssocActionPtr> get_link_and_action_by_name(const AssocGraph& graph,
                                                                                    const AcDbObjectId& fromId,
                                                                                    const std::string& name)
{
  std::tuple<AcDbObjectId, AcDbObjectId, AssocActionPtr> result{AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr};
  try {
    graph.visit_links(fromId, [&](const AcDbObjectId& from, const AcDbObjectId& to, const AssocGraph::edge_data& d) {
      for (const AssocActionPtr& action : d.actions()) {
        KRV_ASSERT(action);
        if (!action) continue;
        if (action->getName() == name) {
          result = std::make_tuple(from, to, action);
          throw _NameFound();
        }
      }
    });
  } catch (const _NameFound&) {
  }
  return result;
}

AssocActionPtr get_link_action_by_name(const AssocGraph& graph, const AcDbObjectId& fromId, const std::string& name)
{
  return std::get<2>(get_link_and_action_by_name(graph, fromId, name));
}

}  // namespace krv
