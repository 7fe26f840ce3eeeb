#pragma once
// krv::AssocGraph, the older associativity graph: directed links between
// drawing objects, each carrying its link actions ordered by priority. A
// persistent object reactor owns one and files it in its record; links are
// visited, removed and handed over, and the graph can be dumped as a DOT
// diagram or a plain listing.
#include "krv_assoc_link_action.h"

#include "db/dbid.h"
#include "krvexport.h"

#include <boost/function.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>

class AcDbDwgFiler;

namespace krv {

namespace detail {
struct acad_ref_graph_impl;
}  // namespace detail

constexpr std::uint32_t AssocGraph_kVersion = 2;
constexpr std::uint32_t AssocGraph_kMagic = 0xa550c5a0;

class AssocGraphEditing;

class KRV_EXPORT AssocGraph {
public:
  // The actions of one link as a binary heap with the lowest priority value
  // in front; removing one keeps the order of the others.
  class KRV_EXPORT AssocActionsByPriority {
  public:
    using container = std::deque<AssocActionPtr>;
    using const_iterator = container::const_iterator;

    void push(AssocActionPtr action);
    void remove(const AssocAction* action);
    const_iterator begin() const { return m_actions.begin(); }
    const_iterator end() const { return m_actions.end(); }
    bool empty() const { return m_actions.empty(); }
    std::size_t size() const { return m_actions.size(); }
    void clear() { m_actions.clear(); }

  private:
    static bool _less_by_priority(AssocActionPtr a, AssocActionPtr b);
    container m_actions;
  };

  class KRV_EXPORT edge_data {
  public:
    AssocActionsByPriority& actions() { return m_actions; }
    const AssocActionsByPriority& actions() const { return m_actions; }

  private:
    AssocActionsByPriority m_actions;
  };

  using link_handler = boost::function<void(const AcDbObjectId&, const AcDbObjectId&, const edge_data&)>;
  using vertex_handler = boost::function<void(const AcDbObjectId&)>;
  using action_range = std::pair<AssocActionsByPriority::const_iterator, AssocActionsByPriority::const_iterator>;

  AssocGraph();
  ~AssocGraph();
  AssocGraph(const AssocGraph&) = delete;
  AssocGraph& operator=(const AssocGraph&) = delete;

  // Objects belong to the graph through their links; these do nothing.
  void add_vertex(const AcDbObjectId& id);
  void remove_vertex(const AcDbObjectId& id);
  bool has_vertex(const AcDbObjectId& id) const;
  // Drops every link without telling its actions.
  void clear();

  // The first action of the link with that name; empty when none.
  AssocActionPtr get_link_action(const AcDbObjectId& from, const AcDbObjectId& to, const std::string& name) const;
  // The link's own sequence; an empty range when there is no such link.
  action_range get_link_actions(const AcDbObjectId& from, const AcDbObjectId& to) const;

  void remove_link(const AcDbObjectId& from, const AcDbObjectId& to);
  void remove_link_action_byptr(const AcDbObjectId& from, const AcDbObjectId& to, AssocAction* action);
  bool remove_link_if_empty(const AcDbObjectId& from, const AcDbObjectId& to);
  void remove_vertex_with_direct_links(const AcDbObjectId& id);
  // Moves every action into other (shared, not copied) and empties this graph.
  void handContentsOverTo(AssocGraph& other);

  void visit_edges(const link_handler& edgeHandler) const;
  void visit_incoming_direct_links(const AcDbObjectId& id, const link_handler& edgeHandler) const;
  void visit_outgoing_direct_links(const AcDbObjectId& id, const link_handler& edgeHandler) const;
  // The links reachable from id, each once, in breadth-first order; the
  // handler runs after the walk and may change the graph.
  void visit_links(const AcDbObjectId& id, const link_handler& edgeHandler) const;
  void visit_vertices(const vertex_handler& vertexHandler) const;

  // Failures are thrown as the host status. holder: the object whose record
  // holds the graph; each action is read as part of it.
  void dwgIn(AcDbDwgFiler& filer, AcDbObject* holder = nullptr);
  void dwgOut(AcDbDwgFiler& filer) const;

  void write_graphviz(const std::string& path) const;
  void write_text(const std::string& path) const;

private:
  friend class AssocGraphEditing;

  void add_link_action(const AcDbObjectId& from, const AcDbObjectId& to, AssocActionPtr action);
  void add_edge(const AcDbObjectId& from, const AcDbObjectId& to, const edge_data& data, const std::string& name);
  void set_edge_data(const AcDbObjectId& from, const AcDbObjectId& to, const edge_data& data);
  const edge_data& get_edge_data(const AcDbObjectId& from, const AcDbObjectId& to) const;

  std::shared_ptr<detail::acad_ref_graph_impl> m_impl;
};

// The link-making members of a graph, for the code that builds links: the
// modules whose actions join objects, and programs that make drawings.
class KRV_EXPORT AssocGraphEditing {
public:
  static void add_link_action(AssocGraph& g, const AcDbObjectId& from, const AcDbObjectId& to, AssocActionPtr action)
  {
    g.add_link_action(from, to, std::move(action));
  }
  static void add_edge(AssocGraph& g, const AcDbObjectId& from, const AcDbObjectId& to,
                       const AssocGraph::edge_data& data)
  {
    g.add_edge(from, to, data, std::string());
  }
  static void set_edge_data(AssocGraph& g, const AcDbObjectId& from, const AcDbObjectId& to,
                            const AssocGraph::edge_data& data)
  {
    g.set_edge_data(from, to, data);
  }
  static const AssocGraph::edge_data& get_edge_data(const AssocGraph& g, const AcDbObjectId& from,
                                                    const AcDbObjectId& to)
  {
    return g.get_edge_data(from, to);
  }
};

}  // namespace krv
