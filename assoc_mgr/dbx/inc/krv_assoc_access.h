#pragma once
// Scoped access to a drawing's associativity network for element modules:
// adding actions and nodes, and questions answered from a snapshot of the
// dependency graph that is kept until it is asked to be rebuilt.
#include "KRV_AssocNetwork.h"
#include "KRV_VUVTransactionManager.h"
#include "db/dbreactor.h"
#include "krv_assoc_graph.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace krv {
namespace acad {

// Attaches the reactor id to the object (open for write) unless it is
// attached already.
KRV_EXPORT Acad::ErrorStatus addPersistentReactorIfNotExists(AcDbObject& object, const AcDbObjectId& reactorId);
// Opens the object for write and does the same; eInvalidInput when it
// cannot be opened or is a proxy.
KRV_EXPORT Acad::ErrorStatus addPersistentReactorIfNotExists(const AcDbObjectId& objectId,
                                                             const AcDbObjectId& reactorId);

}  // namespace acad

namespace assoc {

using ActionSet = std::set<ActionPtr>;
using ActionVisitor = std::function<bool(ActionPtr)>;

class KRV_EXPORT QuerySnapshot {
public:
  explicit QuerySnapshot(Manager& mgr);

  ActionPtr find_action_by_uid(const std::string& uid) const;
  ActionSet find_directly_dependent_actions_to_node(const Node& node) const;
  ActionSet find_directly_dependent_actions_from_node_with_tag(const Node& node, const std::string& tag) const;
  ActionPtr find_first_directly_dependent_action_from_node_with_tag(const Node& node, const std::string& tag) const;
  ActionPtr find_first_directly_dependent_action_to_node_with_tag(const Node& node, const std::string& tag) const;
  void for_each_action_from(const Node& node, const ActionVisitor& fn) const;

private:
  std::shared_ptr<Graph> m_graph;
};

namespace arx {

class KRV_EXPORT AccessNetwork : public AcDbDatabaseReactor {
public:
  AccessNetwork(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode);
  ~AccessNetwork() override;
  AccessNetwork(const AccessNetwork&) = delete;
  AccessNetwork& operator=(const AccessNetwork&) = delete;

  bool valid() const { return m_mgr && !m_netId.isNull(); }
  AcDbObjectId reactorId() const { return m_netId; }
  void rebuildCache();

  ActionPtr action(ActionPtr a);
  ActionPtr action(Action* a);
  Node get_or_create_node(const AcDbObjectId& id);

  ActionPtr find_action_by_uid(const std::string& uid) const;
  ActionSet find_actions_to(const AcDbObjectId& id) const;
  ActionPtr find_tagged_action_from(const AcDbObjectId& id, const std::string& tag) const;
  ActionPtr find_tagged_action_to(const AcDbObjectId& id, const std::string& tag) const;
  ActionSet find_tagged_actions_from(const AcDbObjectId& id, const std::string& tag) const;
  void for_each_action_from(const AcDbObjectId& id, const ActionVisitor& fn);
  void step_single_action(Action& action);

  void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) override;

private:
  // The snapshot, built on the first question; null when not valid.
  const QuerySnapshot* snapshot() const;
  void announceChange();

  KRV_VUVTransactionManager& m_tm;
  Manager* m_mgr = nullptr;
  KRV_AssocNetwork* m_net = nullptr;
  AcDbObjectId m_netId;
  AcDb::OpenMode m_openMode;
  mutable std::shared_ptr<QuerySnapshot> m_snapshot;
};

}  // namespace arx
}  // namespace assoc
}  // namespace krv
