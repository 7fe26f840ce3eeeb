// Building the dependency graph of a network and its node lookups.
#include "krv_assoc_graph.h"

#include "SmartAssert.h"
#include "db/dbid.h"

#include <boost/graph/topological_sort.hpp>

#include <exception>
#include <iterator>

namespace krv {
namespace assoc {

boost::optional<Graph::vertex_t> Graph::find_vertex(const Node& node) const
{
  auto it = nodeIndex.find(node);
  if (it == nodeIndex.end()) return boost::none;
  return static_cast<vertex_t>(it->second);
}

std::vector<Graph::EdgeRef> Graph::node_out_edges(const Node& node) const
{
  std::vector<EdgeRef> edges;
  if (auto v = find_vertex(node)) {
    for (auto range = boost::out_edges(*v, graph); range.first != range.second; ++range.first)
      edges.push_back({boost::source(*range.first, graph), boost::target(*range.first, graph), &graph[*range.first]});
  }
  return edges;
}

std::vector<Graph::EdgeRef> Graph::node_in_edges(const Node& node) const
{
  std::vector<EdgeRef> edges;
  if (auto v = find_vertex(node)) {
    for (auto range = boost::in_edges(*v, graph); range.first != range.second; ++range.first)
      edges.push_back({boost::source(*range.first, graph), boost::target(*range.first, graph), &graph[*range.first]});
  }
  return edges;
}

namespace {

bool isNullId(const Node& node)
{
  const AcDbObjectId* id = boost::any_cast<AcDbObjectId>(&node);
  return id && id->isNull();
}

// The node's vertex, added on first sight; none when the node is left out.
boost::optional<Graph::vertex_t> nodeVertex(Graph& g, const Node& node, bool skipNullIds)
{
  if (skipNullIds && isNullId(node)) return boost::none;
  auto it = g.nodeIndex.find(node);
  if (it != g.nodeIndex.end()) return static_cast<Graph::vertex_t>(it->second);
  const auto v = boost::add_vertex(Graph::VertexData{nullptr, node}, g.graph);
  g.nodeIndex.emplace(node, static_cast<std::int32_t>(v));
  return static_cast<Graph::vertex_t>(v);
}

}  // namespace

void build_dependency_graph(Graph& g, const Manager& mgr, bool skipNullIds)
{
  g.nodeIndex.clear();
  g.order.clear();
  g.graph.clear();

  for (const auto& action : mgr.topLevelNetwork.actions()) {
    const auto a = boost::add_vertex(Graph::VertexData{action, Node()}, g.graph);
    for (const auto& dep : action->read_dependencies()) {
      const Node node = dep->m_dependentOn;
      if (auto n = nodeVertex(g, node, skipNullIds)) boost::add_edge(*n, a, Graph::EdgeData{false, dep}, g.graph);
    }
    for (const auto& dep : action->write_dependencies()) {
      const Node node = dep->m_dependentOn;
      if (auto n = nodeVertex(g, node, skipNullIds)) boost::add_edge(a, *n, Graph::EdgeData{true, dep}, g.graph);
    }
  }

  boost::optional<std::string> err;
  try {
    boost::topological_sort(g.graph, std::front_inserter(g.order));
  } catch (const std::exception& e) {
    err = std::string(e.what());
  }
  KRV_ASSERT(!err).printValue(*err, std::string("*err")).error("boost::topological_sort() failed");
}

}  // namespace assoc
}  // namespace krv
