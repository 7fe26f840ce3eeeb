#pragma once
// The global associativity graph of a drawing: the reactor object under
// "Global1" in the "AssocGraphs" dictionary, found, created and opened;
// attaching and detaching it, replacing older per-object reactors by it, and
// finding link actions by name.
#include "KRV_AssocObjectReactor.h"
#include "krv_assoc_access.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

class AcDbDatabase;
class AcDbEntity;

namespace krv {

// Selects a global graph; every value leads to the same one. Callers pass 0.
enum GlobalAssocGraphId : std::int32_t { kGlobalAssocGraph = 0 };

// The id of the global reactor, or a null id; createIfNotExists asks for
// write mode and makes the dictionaries and the reactor where missing.
KRV_EXPORT AcDbObjectId getGlobalAssocGraphObjectId(AcDbDatabase* db, GlobalAssocGraphId graphId,
                                                    AcDb::OpenMode openMode, bool createIfNotExists);
// The global reactor's graph, opened in openMode, and its id; (null, null
// id) when there is none. The graph stays valid while the caller holds a
// KRV_VUVTransactionManager of the database around the call and its use.
KRV_EXPORT std::pair<AssocGraph*, AcDbObjectId> openGlobalAssocGraphAndObjectId(AcDbDatabase* db,
                                                                                GlobalAssocGraphId graphId,
                                                                                AcDb::OpenMode openMode,
                                                                                bool createIfNotExists);
KRV_EXPORT AssocGraph* openGlobalAssocGraph(AcDbDatabase* db, GlobalAssocGraphId graphId, AcDb::OpenMode openMode,
                                            bool createIfNotExists);

KRV_EXPORT void removeGlobalAssocObjectReactor(const AcDbObjectId& entityId);
// Replaces the entity's first local reactor (erased, its graph with it) by
// the global one; an entity without one stays as it is.
KRV_EXPORT void replaceLocalAssocObjectReactorsWithGlobalObjectReactors(AcDbEntity& entity,
                                                                        GlobalAssocGraphId graphId);
KRV_EXPORT void replaceLocalAssocObjectReactorsWithGlobalObjectReactors(const AcDbObjectId& entityId,
                                                                        GlobalAssocGraphId graphId);

// The first action of that name on the link fromId -> toId.
KRV_EXPORT AssocActionPtr get_link_action_by_name(const AssocGraph& graph, const AcDbObjectId& fromId,
                                                  const AcDbObjectId& toId, const std::string& name);
// The first action of that name on the links reachable from fromId, in
// breadth-first order, with its link's ends; (null, null, empty) when none.
KRV_EXPORT std::tuple<AcDbObjectId, AcDbObjectId, AssocActionPtr>
get_link_and_action_by_name(const AssocGraph& graph, const AcDbObjectId& fromId, const std::string& name);
KRV_EXPORT AssocActionPtr get_link_action_by_name(const AssocGraph& graph, const AcDbObjectId& fromId,
                                                  const std::string& name);

}  // namespace krv
