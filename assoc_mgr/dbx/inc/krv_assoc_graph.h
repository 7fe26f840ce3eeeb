#pragma once
// The dependency graph of a network: one vertex per top-level action and per
// node, one edge per dependency (node -> action for a read, action -> node
// for a write) and a topological order. Built afresh from a manager.
#include "krv_assoc_model.h"

#include <boost/graph/adjacency_list.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace krv {
namespace assoc {

class KRV_EXPORT Graph {
public:
  struct VertexData {
    ActionPtr action;  // set for an action vertex
    Node node;         // set for a node vertex
  };
  struct EdgeData {
    bool isWrite = false;
    DependencyPtr dependency;
  };
  using AdjacencyList = boost::adjacency_list<boost::listS, boost::vecS, boost::bidirectionalS, VertexData, EdgeData,
                                              boost::no_property, boost::listS>;
  using vertex_t = std::uint64_t;

  // One edge of a node's in- or out-edges.
  struct EdgeRef {
    vertex_t source;
    vertex_t target;
    const EdgeData* data;
  };

  boost::optional<vertex_t> find_vertex(const Node& node) const;
  // The read dependencies on the node (the actions reading it), in creation
  // order; empty when the node has no vertex.
  std::vector<EdgeRef> node_out_edges(const Node& node) const;
  // The write dependencies on the node (the actions writing it).
  std::vector<EdgeRef> node_in_edges(const Node& node) const;

  AdjacencyList graph;
  std::map<Node, std::int32_t, NodeLess> nodeIndex;
  std::list<vertex_t> order;
};

// Empties the graph and builds it from the manager's top-level actions;
// with skipNullIds, dependencies on null object ids are left out. A cycle
// is reported by an assertion and leaves order incomplete.
KRV_EXPORT void build_dependency_graph(Graph& g, const Manager& mgr, bool skipNullIds);

}  // namespace assoc
}  // namespace krv
