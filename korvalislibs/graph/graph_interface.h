#pragma once
// krv::graph::graph_interface: a directed graph over keyed vertices, kept in
// an adjacency list of the Boost Graph Library with vertices and out-edges
// in vectors. Vertices are numbered from 0 in the order their keys are first
// added and found again by key; the out-edges of a vertex keep the order in
// which they were added. It offers the breadth-first visit of the edges
// reachable from a vertex and the DOT text of the whole graph.
#include "SmartAssert.h"

// GCC 12 takes the optional inside the library's edge iterator for maybe
// uninitialised once the DOT writer is inlined; it is set before every use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/graphviz.hpp>
#pragma GCC diagnostic pop
#include <boost/optional.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace krv {
namespace graph {

// Attributes of one block of a DOT text ("graph", "node", "edge"), written
// in name order.
using dot_attributes = std::map<std::string, std::string>;

template <class Key, class EdgeData, class KeyLess = std::less<Key>>
class graph_interface {
public:
  struct vertex_property {
    Key key;
  };
  using adjacency_list =
      boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, vertex_property, EdgeData>;
  using vertex_t = typename boost::graph_traits<adjacency_list>::vertex_descriptor;
  using edge_t = typename boost::graph_traits<adjacency_list>::edge_descriptor;

  std::size_t num_vertices() const { return boost::num_vertices(m_graph); }
  std::size_t num_edges() const { return boost::num_edges(m_graph); }

  // The key's vertex; a new key gets the next number.
  vertex_t add_vertex(const Key& key)
  {
    auto it = m_index.find(key);
    if (it != m_index.end()) return it->second;
    const vertex_t v = boost::add_vertex(vertex_property{key}, m_graph);
    m_index.emplace(key, v);
    return v;
  }

  boost::optional<vertex_t> find_vertex(const Key& key) const
  {
    auto it = m_index.find(key);
    if (it == m_index.end()) return boost::none;
    return it->second;
  }

  const Key& key(vertex_t v) const { return m_graph[v].key; }

  // An edge from the vertex of one key to the vertex of another, behind the
  // out-edges the first already has. Both keys must have vertices: otherwise
  // the assertion is raised and nothing is added.
  bool add_edge(const Key& from, const Key& to, const EdgeData& data)
  {
    const boost::optional<vertex_t> fromId = find_vertex(from);
    const boost::optional<vertex_t> toId = find_vertex(to);
    KRV_ASSERT(fromId && toId);
    if (!fromId || !toId) return false;
    boost::add_edge(*fromId, *toId, data, m_graph);
    return true;
  }

  // Every edge reachable from the key's vertex, once each, in the order a
  // breadth-first search examines them (a vertex's out-edges in their
  // order, also those leading back to a vertex already found); then fn
  // (from key, to key, edge data) is called for them in that order. A key
  // without vertex raises the assertion and visits nothing.
  template <class Fn>
  void breadth_first_visit_edges(const Key& start, Fn fn) const
  {
    const boost::optional<vertex_t> source = find_vertex(start);
    KRV_ASSERT(source);
    if (!source) return;
    std::vector<edge_t> examined;
    struct recorder : boost::default_bfs_visitor {
      explicit recorder(std::vector<edge_t>& edges) : m_edges(&edges) {}
      void examine_edge(edge_t e, const adjacency_list&) const { m_edges->push_back(e); }
      std::vector<edge_t>* m_edges;
    };
    boost::breadth_first_search(m_graph, *source, boost::visitor(recorder(examined)));
    for (const edge_t& e : examined)
      fn(key(boost::source(e, m_graph)), key(boost::target(e, m_graph)), m_graph[e]);
  }

  // The DOT text: "digraph G {", the three attribute blocks, one line per
  // vertex in number order (its number directly followed by vertexLabel's
  // text), one line per edge by source number and out-edge order ("from->to",
  // a blank and edgeLabel's text), then "}".
  template <class VertexLabel, class EdgeLabel>
  void write_graphviz(std::ostream& out, VertexLabel vertexLabel, EdgeLabel edgeLabel,
                      const dot_attributes& graphAttributes, const dot_attributes& nodeAttributes,
                      const dot_attributes& edgeAttributes) const
  {
    const adjacency_list& g = m_graph;
    boost::write_graphviz(
        out, g, [&](std::ostream& o, vertex_t v) { vertexLabel(o, v, g[v].key); },
        [&](std::ostream& o, edge_t e) { edgeLabel(o, g[e]); },
        boost::make_graph_attributes_writer(graphAttributes, nodeAttributes, edgeAttributes));
  }

  const adjacency_list& graph() const { return m_graph; }

private:
  adjacency_list m_graph;
  std::map<Key, vertex_t, KeyLess> m_index;
};

}  // namespace graph
}  // namespace krv
