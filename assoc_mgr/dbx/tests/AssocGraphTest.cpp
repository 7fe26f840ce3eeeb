// The dependency graph built from a manager: numbering, edge direction,
// topological order, cycles and null ids.
#include "AssocTestSupport.h"
#include "krv_assoc_graph.h"

#include <vector>

using namespace krv::assoc;

namespace {

// Lists the edges as (source, target) in the order in which the graph iterates them. The tests
// compare whole lists, so that order is part of what they check.
std::vector<std::pair<Graph::vertex_t, Graph::vertex_t>> edgeList(const Graph& g)
{
  std::vector<std::pair<Graph::vertex_t, Graph::vertex_t>> list;
  for (auto r = boost::edges(g.graph); r.first != r.second; ++r.first)
    list.emplace_back(boost::source(*r.first, g.graph), boost::target(*r.first, g.graph));
  return list;
}

using Edges = std::vector<std::pair<Graph::vertex_t, Graph::vertex_t>>;
using Order = std::list<Graph::vertex_t>;

}  // namespace

TEST_F(AssocDbTest, ChainGivesVerticesInMeetingOrderAndSourcesFirst)
{
  // The chain is n1, a1, n2, a2. An action gets its vertex before its nodes, and a known node gets
  // no second one: a1 is 0, n1 is 1, n2 is 2 and a2 is 3.
  const AcDbObjectId n1 = addPoint(), n2 = addPoint();
  Manager mgr;
  auto a1 = plainAction(), a2 = plainAction();
  readsFrom(a1, n1);
  writesTo(a1, n2);
  readsFrom(a2, n2);
  mgr.topLevelNetwork.add(a1);
  mgr.topLevelNetwork.add(a2);

  Graph g;
  build_dependency_graph(g, mgr, true);
  ASSERT_EQ(boost::num_vertices(g.graph), 4u);
  EXPECT_EQ(g.graph[0].action, a1);
  EXPECT_TRUE(node_equal(g.graph[1].node, Node(n1)));
  EXPECT_TRUE(node_equal(g.graph[2].node, Node(n2)));
  EXPECT_EQ(g.graph[3].action, a2);
  // A read points from the node to the action, a write from the action to the node. So (1, 0) is
  // a1 reading n1, (0, 2) is a1 writing n2, and (2, 3) is a2 reading it.
  EXPECT_EQ(edgeList(g), (Edges{{1, 0}, {0, 2}, {2, 3}}));
  EXPECT_EQ(g.order, (Order{1, 0, 2, 3}));
  EXPECT_TRUE(asserts.raised().empty());

  // Because of these directions, the out edges of a node are its readers and the in edges its
  // writers.
  const auto readers = g.node_out_edges(Node(n2));
  ASSERT_EQ(readers.size(), 1u);
  EXPECT_EQ(readers[0].target, 3u);
  EXPECT_FALSE(readers[0].data->isWrite);
  const auto writers = g.node_in_edges(Node(n2));
  ASSERT_EQ(writers.size(), 1u);
  EXPECT_TRUE(writers[0].data->isWrite);
  EXPECT_EQ(writers[0].data->dependency->owner(), a1);
  // Asking for a node the graph has never met gives an empty list and adds no vertex.
  EXPECT_TRUE(g.node_out_edges(Node(addPoint())).empty());

  // A snapshot: later changes of the network are not seen until rebuilt.
  mgr.topLevelNetwork.actions().clear();
  EXPECT_EQ(boost::num_vertices(g.graph), 4u);
  build_dependency_graph(g, mgr, true);
  EXPECT_EQ(boost::num_vertices(g.graph), 0u);
  // Building into a used graph replaces its contents; the order and the node index must go too, as
  // their numbers would refer to vertices that no longer exist.
  EXPECT_TRUE(g.order.empty() && g.nodeIndex.empty());
  EXPECT_TRUE(asserts.raised().empty());
}

TEST_F(AssocDbTest, CycleIsReportedAndKeepsEveryVertexAndEdge)
{
  // The ring is a1, n, a2, m and back to a1.
  const AcDbObjectId n = addPoint(), m = addPoint();
  Manager mgr;
  auto a1 = plainAction(), a2 = plainAction();
  writesTo(a1, n);
  readsFrom(a1, m);
  readsFrom(a2, n);
  writesTo(a2, m);
  mgr.topLevelNetwork.add(a1);
  mgr.topLevelNetwork.add(a2);

  Graph g;
  build_dependency_graph(g, mgr, true);
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"!err");
  EXPECT_EQ(asserts.raised()[0].level, krv::smartassert::AL_ERROR);
  EXPECT_EQ(asserts.raised()[0].values.at(L"*err"), L"The graph must be a DAG.");
  EXPECT_EQ(messageOf(asserts.raised()[0]), L"boost::topological_sort() failed");
  EXPECT_EQ(boost::num_vertices(g.graph), 4u);
  EXPECT_EQ(boost::num_edges(g.graph), 4u);
  // The sort gives up at the edge that closes the ring, so the order lacks vertices here. Code
  // that walks it cannot count on meeting every action.
  EXPECT_LT(g.order.size(), 4u);
}

TEST_F(AssocDbTest, SharedNodesParallelEdgesNullIdsAndChildNetworks)
{
  const AcDbObjectId p = addPoint();
  Manager mgr;
  auto a1 = plainAction(), a2 = plainAction();
  readsFrom(a1, p);
  // The repeated read is deliberate: it must give a second edge but no second vertex for p.
  readsFrom(a1, p);
  readsFrom(a1, AcDbObjectId::kNull);
  writesTo(a2, AcDbObjectId::kNull);
  readsFrom(a2, p);
  auto child = std::shared_ptr<Network>(Network::create());
  auto inner = plainAction();
  readsFrom(inner, p);
  child->add(inner);
  mgr.topLevelNetwork.add(a1);
  mgr.topLevelNetwork.add(a2);
  mgr.topLevelNetwork.add(child);

  Graph skipping;
  build_dependency_graph(skipping, mgr, true);
  // a1, p, a2, child: the null ids and the child's own action are left out.
  EXPECT_EQ(boost::num_vertices(skipping.graph), 4u);
  // Here a1 is 0, p is 1, a2 is 2 and the child network 3. The two reads of a1 stay as parallel
  // edges, and the child has no edge, since its inner read is not followed.
  EXPECT_EQ(edgeList(skipping), (Edges{{1, 0}, {1, 0}, {1, 2}}));
  EXPECT_EQ(skipping.graph[3].action, child);
  EXPECT_EQ(skipping.node_out_edges(Node(AcDbObjectId::kNull)).size(), 0u);
  EXPECT_EQ(skipping.order.size(), 4u);

  Graph keeping;
  build_dependency_graph(keeping, mgr, false);
  // The null id is one shared vertex (2), met first as a1's third read.
  EXPECT_EQ(boost::num_vertices(keeping.graph), 5u);
  // Reads come before writes for each action, whatever the order of adding: a2 wrote first, yet
  // (1, 3) precedes (3, 2). The kept null vertex also joins otherwise unrelated actions, as a2 now
  // leads to a1 through vertex 2.
  EXPECT_EQ(edgeList(keeping), (Edges{{1, 0}, {1, 0}, {2, 0}, {1, 3}, {3, 2}}));
  EXPECT_EQ(keeping.node_in_edges(Node(AcDbObjectId::kNull)).size(), 1u);
  EXPECT_TRUE(asserts.raised().empty());
}
