#pragma once
// The storage of an associativity graph, one map entry per link, and the id
// graph that visits and diagrams build from it.
#include "krv_assoc_link_graph.h"

#include "graph_interface.h"

#include <map>
#include <memory>
#include <utility>

namespace krv {
namespace detail {

struct acad_ref_graph_impl {
  using link_key = std::pair<AcDbObjectId, AcDbObjectId>;
  using link_map = std::map<link_key, std::shared_ptr<AssocGraph::edge_data>>;

  link_map data_;
};

using id_graph = krv::graph::graph_interface<AcDbObjectId, AssocGraph::edge_data>;

// The link's data, or an empty sequence for a link without data.
inline AssocGraph::edge_data dataOf(const acad_ref_graph_impl::link_map::value_type& link)
{
  return link.second ? *link.second : AssocGraph::edge_data();
}

// Vertices in order of first appearance over the links in map order (from
// before to), one edge per link.
inline void build_id_graph(id_graph& g, const acad_ref_graph_impl& impl)
{
  for (const auto& link : impl.data_) {
    g.add_vertex(link.first.first);
    g.add_vertex(link.first.second);
  }
  for (const auto& link : impl.data_) g.add_edge(link.first.first, link.first.second, dataOf(link));
}

}  // namespace detail
}  // namespace krv
