// The access object of a drawing's network and the query snapshot it
// answers from.
#include "krv_assoc_access.h"

#include "SmartAssert.h"
#include "db/dbdatabase.h"

namespace krv {
namespace acad {

// The object must already be open for write. Adding the same reactor a second time changes nothing
// and still returns eOk, so callers may repeat the call freely.
Acad::ErrorStatus addPersistentReactorIfNotExists(AcDbObject& object, const AcDbObjectId& reactorId)
{
  object.assertWriteEnabled();
  if (object.hasPersistentReactor(reactorId)) return Acad::eOk;
  object.addPersistentReactor(reactorId);
  return Acad::eOk;
}

// Opens the object for write in a transaction of its own and hands over to the overload above. An
// id that cannot be opened, or that yields a proxy, gives eInvalidInput.
Acad::ErrorStatus addPersistentReactorIfNotExists(const AcDbObjectId& objectId, const AcDbObjectId& reactorId)
{
  KRV_VUVTransactionManager tm(objectId.database(), false);
  AcDbObject* obj = nullptr;
  if (tm->getObject(obj, objectId, AcDb::kForWrite, false, false) != Acad::eOk || !obj || obj->isAProxy()) {
    // Clearing obj first makes the assertion fire for all three causes, including a proxy, where
    // the pointer was not null.
    obj = nullptr;
    KRV_ASSERT(obj);
    return Acad::eInvalidInput;
  }
  return addPersistentReactorIfNotExists(*obj, reactorId);
}

}  // namespace acad

namespace assoc {

namespace {

// The pointer form of any_cast gives null instead of throwing when a node holds something other
// than an AcDbObjectId. Such nodes, and empty ones, match nothing, not even each other.
bool sameId(const Node& a, const Node& b)
{
  const AcDbObjectId* x = boost::any_cast<AcDbObjectId>(&a);
  const AcDbObjectId* y = boost::any_cast<AcDbObjectId>(&b);
  return x && y && *x == *y;
}

}  // namespace

// The graph is built once, here. Links added to the network later do not show up in this snapshot;
// a new one has to be made.
QuerySnapshot::QuerySnapshot(Manager& mgr) : m_graph(std::make_shared<Graph>())
{
  build_dependency_graph(*m_graph, mgr, true);
}

// Walks all vertices, so the cost grows with the size of the graph. Vertices that stand for
// objects have no action and are skipped; an unknown uid gives an empty pointer.
ActionPtr QuerySnapshot::find_action_by_uid(const std::string& uid) const
{
  for (Graph::vertex_t v = 0; v < boost::num_vertices(m_graph->graph); ++v) {
    const auto& action = m_graph->graph[v].action;
    if (action && action->uid() == uid) return action;
  }
  return {};
}

// An incoming edge alone is not enough: the owner counts if one of its write dependencies names
// this very node. find_first_directly_dependent_action_to_node_with_tag makes no such check and
// goes by the tag instead.
ActionSet QuerySnapshot::find_directly_dependent_actions_to_node(const Node& node) const
{
  ActionSet result;
  for (const auto& edge : m_graph->node_in_edges(node)) {
    if (!edge.data->dependency) continue;
    ActionPtr owner = edge.data->dependency->owner();
    // Dependencies are created with a weak reference to their owner, so an edge may have no owner
    // left to report.
    if (!owner) continue;
    for (const auto& dep : owner->write_dependencies())
      if (sameId(node, dep->m_dependentOn)) {
        result.insert(owner);
        break;
      }
  }
  return result;
}

ActionSet QuerySnapshot::find_directly_dependent_actions_from_node_with_tag(const Node& node,
                                                                            const std::string& tag) const
{
  ActionSet result, examined;
  for (const auto& edge : m_graph->node_out_edges(node)) {
    if (!edge.data->dependency) continue;
    ActionPtr owner = edge.data->dependency->owner();
    // An action with two dependencies on the node has two edges here. The second is skipped, so
    // its tags are looked up once.
    if (!owner || examined.count(owner)) continue;
    if (owner->tags().count(tag)) result.insert(owner);
    examined.insert(owner);
  }
  return result;
}

namespace {

// The edge order decides which action wins when several carry the tag. Edges without a dependency
// or an owner are passed over, and no match gives an empty pointer.
ActionPtr firstTagged(const std::vector<Graph::EdgeRef>& edges, const std::string& tag)
{
  for (const auto& edge : edges) {
    if (!edge.data->dependency) continue;
    ActionPtr owner = edge.data->dependency->owner();
    if (owner && owner->tags().count(tag)) return owner;
  }
  return {};
}

}  // namespace

ActionPtr QuerySnapshot::find_first_directly_dependent_action_from_node_with_tag(const Node& node,
                                                                                 const std::string& tag) const
{
  return firstTagged(m_graph->node_out_edges(node), tag);
}

ActionPtr QuerySnapshot::find_first_directly_dependent_action_to_node_with_tag(const Node& node,
                                                                               const std::string& tag) const
{
  return firstTagged(m_graph->node_in_edges(node), tag);
}

// Calls fn once per dependency edge, not once per action: two dependencies of one action on the
// node give two calls. The owner is passed on untested, so fn must cope with an empty pointer.
void QuerySnapshot::for_each_action_from(const Node& node, const ActionVisitor& fn) const
{
  for (const auto& edge : m_graph->node_out_edges(node))
    if (edge.data->dependency) fn(edge.data->dependency->owner());
}

namespace arx {

AccessNetwork::AccessNetwork(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode) : m_tm(tm), m_openMode(mode)
{
  m_net = getAssocNetwork(tm, mode);
  // Without a network the object stays unregistered as a database reactor. The destructor tests
  // m_mgr for the same reason, so removal matches registration.
  if (!m_net) return;
  m_mgr = &m_net->mgr();
  m_netId = m_net->objectId();
  m_tm.db()->addReactor(this);
}

AccessNetwork::~AccessNetwork()
{
  if (m_mgr) m_tm.db()->removeReactor(this);
}

// Drops the snapshot; the next query builds a new one. action() does not do this, so an action
// added after a first query is found only once rebuildCache() has been called.
void AccessNetwork::rebuildCache()
{
  if (valid()) m_snapshot.reset();
}

// Builds the snapshot on first use and keeps it for later queries. m_snapshot owns the result, so
// the returned pointer must not be held across rebuildCache().
const QuerySnapshot* AccessNetwork::snapshot() const
{
  KRV_ASSERT(valid());
  if (!valid()) return nullptr;
  if (!m_snapshot) m_snapshot = std::make_shared<QuerySnapshot>(*m_mgr);
  return m_snapshot.get();
}

// Must come before the change itself: assertWriteEnabled records the present state for undo and
// marks the network object as modified. The manager's data is changed directly, which the host
// would not notice otherwise.
void AccessNetwork::announceChange()
{
  m_net->assertWriteEnabled(true, true);
}

// Adds the action to the top-level network, giving it a uid if it has none and keeping an existing
// one. The argument must not be null. It is returned in the refused cases too, so the result does
// not tell whether it was added.
ActionPtr AccessNetwork::action(ActionPtr a)
{
  KRV_ASSERT(valid());
  if (!valid()) return a;
  if (m_openMode != AcDb::kForWrite) {
    KRV_ASSERT(m_openMode == AcDb::kForWrite);
    return a;
  }
  if (a->uid().empty()) a->assign_uid();
  KRV_ASSERT(m_net);
  announceChange();
  m_mgr->topLevelNetwork.add(a);
  return a;
}

// Takes ownership of the raw pointer. An action that a shared pointer already owns must go through
// the other overload, or it would get two owners.
ActionPtr AccessNetwork::action(Action* a)
{
  KRV_ASSERT(a);
  if (!a) return {};
  return action(ActionPtr(a));
}

// A node is just the wrapped id, and no vertex is made. The lasting effect is the persistent
// reactor on the object, through which the network object hears of its changes.
Node AccessNetwork::get_or_create_node(const AcDbObjectId& id)
{
  KRV_ASSERT(!id.isNull() && id.isValid());
  KRV_ASSERT(valid());
  if (!valid()) return Node();
  if (m_openMode != AcDb::kForWrite) {
    KRV_ASSERT(m_openMode == AcDb::kForWrite);
    return Node();
  }
  KRV_ASSERT(m_net);
  announceChange();
  krv::acad::addPersistentReactorIfNotExists(id, m_netId);
  return Node(id);
}

ActionPtr AccessNetwork::find_action_by_uid(const std::string& uid) const
{
  const QuerySnapshot* s = snapshot();
  return s ? s->find_action_by_uid(uid) : ActionPtr();
}

// Finds the actions that write to the object, as the snapshot checks their write dependencies. An
// invalid access gives an empty set.
ActionSet AccessNetwork::find_actions_to(const AcDbObjectId& id) const
{
  const QuerySnapshot* s = snapshot();
  return s ? s->find_directly_dependent_actions_to_node(Node(id)) : ActionSet();
}

ActionPtr AccessNetwork::find_tagged_action_from(const AcDbObjectId& id, const std::string& tag) const
{
  const QuerySnapshot* s = snapshot();
  return s ? s->find_first_directly_dependent_action_from_node_with_tag(Node(id), tag) : ActionPtr();
}

ActionPtr AccessNetwork::find_tagged_action_to(const AcDbObjectId& id, const std::string& tag) const
{
  const QuerySnapshot* s = snapshot();
  return s ? s->find_first_directly_dependent_action_to_node_with_tag(Node(id), tag) : ActionPtr();
}

ActionSet AccessNetwork::find_tagged_actions_from(const AcDbObjectId& id, const std::string& tag) const
{
  const QuerySnapshot* s = snapshot();
  return s ? s->find_directly_dependent_actions_from_node_with_tag(Node(id), tag) : ActionSet();
}

void AccessNetwork::for_each_action_from(const AcDbObjectId& id, const ActionVisitor& fn)
{
  if (const QuerySnapshot* s = snapshot()) s->for_each_action_from(Node(id), fn);
}

void AccessNetwork::step_single_action(Action& action)
{
  if (valid()) m_mgr->step_single_action(m_tm.db(), action);
}

void AccessNetwork::objectAppended(const AcDbDatabase* db, const AcDbObject* obj)
{
  // A newly appended object does not yet carry the network as its persistent reactor, so its
  // arrival is passed on by hand as a modification.
  if (valid() && db == m_tm.db()) m_net->modified(obj);
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
