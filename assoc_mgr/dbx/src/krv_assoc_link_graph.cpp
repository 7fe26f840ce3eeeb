// The associativity graph's links: the priority order of their actions,
// adding, looking up, removing, handing over and visiting them.
#include "krv_assoc_link_graph_impl.h"

#include "SmartAssert.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace krv {

namespace {

// The ids of a link end: valid and not null. Raised, not refused.
void checkEnds(const AcDbObjectId& from, const AcDbObjectId& to)
{
  KRV_ASSERT(from.isValid() && !from.isNull());
  KRV_ASSERT(to.isValid() && !to.isNull());
}

// Tells each action of the link that it leaves it, in storage order.
void unlinkAll(const detail::acad_ref_graph_impl::link_map::value_type& link)
{
  if (!link.second) return;
  for (const auto& action : link.second->actions()) action->unlink(link.first.first, link.first.second);
}

const AssocGraph::edge_data& noData()
{
  static const AssocGraph::edge_data empty;
  return empty;
}

}  // namespace

bool AssocGraph::AssocActionsByPriority::_less_by_priority(AssocActionPtr a, AssocActionPtr b)
{
  return a->getPriority() > b->getPriority();
}

void AssocGraph::AssocActionsByPriority::push(AssocActionPtr action)
{
  KRV_ASSERT(action);
  if (!action) return;
  m_actions.push_back(std::move(action));
  // Moves the new action towards the front past every parent with a greater
  // priority value; equal priorities keep their order.
  std::push_heap(m_actions.begin(), m_actions.end(), &_less_by_priority);
}

void AssocGraph::AssocActionsByPriority::remove(const AssocAction* action)
{
  auto it = std::find_if(m_actions.begin(), m_actions.end(),
                         [action](const AssocActionPtr& a) { return a.get() == action; });
  if (it == m_actions.end()) {
    KRV_ASSERT(0==1).debug("failed to remove action from AssocGraph edge");
    return;
  }
  m_actions.erase(it);
}

AssocGraph::AssocGraph() : m_impl(std::make_shared<detail::acad_ref_graph_impl>()) {}

AssocGraph::~AssocGraph() = default;

void AssocGraph::add_vertex(const AcDbObjectId&) {}

void AssocGraph::remove_vertex(const AcDbObjectId&) {}

bool AssocGraph::has_vertex(const AcDbObjectId& id) const
{
  for (const auto& link : m_impl->data_)
    if (link.first.first == id || link.first.second == id) return true;
  return false;
}

void AssocGraph::clear()
{
  m_impl->data_.clear();
}

void AssocGraph::add_link_action(const AcDbObjectId& from, const AcDbObjectId& to, AssocActionPtr action)
{
  KRV_ASSERT(action);
  if (!action) return;
  checkEnds(from, to);
  auto& data = m_impl->data_[{from, to}];
  if (!data) data = std::make_shared<edge_data>();
  data->actions().push(std::move(action));
}

void AssocGraph::add_edge(const AcDbObjectId& from, const AcDbObjectId& to, const edge_data& data, const std::string&)
{
  m_impl->data_[{from, to}] = std::make_shared<edge_data>(data);
}

void AssocGraph::set_edge_data(const AcDbObjectId& from, const AcDbObjectId& to, const edge_data& data)
{
  auto& data_ = m_impl->data_;
  auto it = data_.find({from, to});
  if (it == data_.end()) {
    KRV_ASSERT(it != data_.end());
    return;
  }
  it->second = std::make_shared<edge_data>(data);
}

const AssocGraph::edge_data& AssocGraph::get_edge_data(const AcDbObjectId& from, const AcDbObjectId& to) const
{
  auto it = m_impl->data_.find({from, to});
  const edge_data* d = it == m_impl->data_.end() ? nullptr : it->second.get();
  KRV_ASSERT(d);
  return d ? *d : noData();
}

AssocActionPtr AssocGraph::get_link_action(const AcDbObjectId& from, const AcDbObjectId& to,
                                           const std::string& name) const
{
  for (const auto& action : get_edge_data(from, to).actions())
    if (action->getName() == name) return action;
  return {};
}

AssocGraph::action_range AssocGraph::get_link_actions(const AcDbObjectId& from, const AcDbObjectId& to) const
{
  const AssocActionsByPriority& actions = get_edge_data(from, to).actions();
  return {actions.begin(), actions.end()};
}

void AssocGraph::remove_link(const AcDbObjectId& from, const AcDbObjectId& to)
{
  auto& data_ = m_impl->data_;
  auto it = data_.find({from, to});
  if (it == data_.end()) {
    KRV_ASSERT(it != data_.end());
    return;
  }
  unlinkAll(*it);
  // The actions go when the last holder lets go, after the erase.
  const std::shared_ptr<edge_data> removed = it->second;
  data_.erase(it);
}

void AssocGraph::remove_link_action_byptr(const AcDbObjectId& from, const AcDbObjectId& to, AssocAction* action)
{
  KRV_ASSERT(action);
  if (!action) return;
  checkEnds(from, to);
  auto it = m_impl->data_.find({from, to});
  edge_data* d = it == m_impl->data_.end() ? nullptr : it->second.get();
  KRV_ASSERT(d);
  if (!d) return;
  // The sequence may hold the last pointer to the action: unlink first.
  action->unlink(from, to);
  d->actions().remove(action);
}

bool AssocGraph::remove_link_if_empty(const AcDbObjectId& from, const AcDbObjectId& to)
{
  auto it = m_impl->data_.find({from, to});
  const edge_data* d = it == m_impl->data_.end() ? nullptr : it->second.get();
  KRV_ASSERT(d);
  if (!d) return false;
  if (!d->actions().empty()) return false;
  m_impl->data_.erase(it);
  return true;
}

void AssocGraph::remove_vertex_with_direct_links(const AcDbObjectId& id)
{
  auto& data_ = m_impl->data_;
  std::vector<std::shared_ptr<edge_data>> removed;
  for (auto it = data_.begin(); it != data_.end();) {
    if (it->first.second == id || it->first.first == id) {
      unlinkAll(*it);
      removed.push_back(it->second);
      it = data_.erase(it);
    } else {
      ++it;
    }
  }
}

void AssocGraph::handContentsOverTo(AssocGraph& other)
{
  KRV_ASSERT(&other != this);
  if (&other == this) return;
  for (const auto& link : m_impl->data_) {
    if (!link.second) continue;
    for (const auto& action : link.second->actions()) other.add_link_action(link.first.first, link.first.second, action);
  }
  m_impl->data_.clear();
}

void AssocGraph::visit_edges(const link_handler& edgeHandler) const
{
  KRV_ASSERT(edgeHandler);
  if (!edgeHandler) return;
  for (const auto& link : m_impl->data_) edgeHandler(link.first.first, link.first.second, detail::dataOf(link));
}

void AssocGraph::visit_incoming_direct_links(const AcDbObjectId& id, const link_handler& edgeHandler) const
{
  KRV_ASSERT(edgeHandler);
  if (!edgeHandler) return;
  for (const auto& link : m_impl->data_)
    if (link.first.second == id) edgeHandler(link.first.first, link.first.second, detail::dataOf(link));
}

void AssocGraph::visit_outgoing_direct_links(const AcDbObjectId& id, const link_handler& edgeHandler) const
{
  KRV_ASSERT(edgeHandler);
  if (!edgeHandler) return;
  // In map order: by increasing to id.
  for (const auto& link : m_impl->data_)
    if (link.first.first == id) edgeHandler(link.first.first, link.first.second, detail::dataOf(link));
}

void AssocGraph::visit_vertices(const vertex_handler& vertexHandler) const
{
  std::set<AcDbObjectId> seen;
  auto report = [&](const AcDbObjectId& id) {
    if (seen.insert(id).second) vertexHandler(id);
  };
  for (const auto& link : m_impl->data_) {
    report(link.first.first);
    report(link.first.second);
  }
}

void AssocGraph::visit_links(const AcDbObjectId& id, const link_handler& edgeHandler) const
{
  detail::id_graph g;
  detail::build_id_graph(g, *m_impl);
  if (g.num_vertices() == 0 || !g.find_vertex(id)) return;
  g.breadth_first_visit_edges(id, [&](const AcDbObjectId& from, const AcDbObjectId& to, const edge_data& data) {
    edgeHandler(from, to, data);
  });
}

}  // namespace krv
