// The graph interface: vertex numbering by first key, the breadth-first
// visit of reachable edges, the refusals of unknown keys and the DOT text.
#include "AssertionRecorder.h"
#include "graph_interface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Graph = krv::graph::graph_interface<std::string, int>;

// a -> b (1), a -> c (2), b -> d (3), c -> a (4), d -> b (5), e -> a (6)
Graph sample()
{
  Graph g;
  for (const char* key : {"a", "b", "c", "d", "e"}) g.add_vertex(key);
  g.add_edge("a", "b", 1);
  g.add_edge("a", "c", 2);
  g.add_edge("b", "d", 3);
  g.add_edge("c", "a", 4);
  g.add_edge("d", "b", 5);
  g.add_edge("e", "a", 6);
  return g;
}

std::vector<int> visited(const Graph& g, const std::string& start)
{
  std::vector<int> edges;
  g.breadth_first_visit_edges(start, [&](const std::string&, const std::string&, int e) { edges.push_back(e); });
  return edges;
}

}  // namespace

TEST(GraphInterface, KeysAreNumberedOnceInOrderOfFirstAddition)
{
  Graph g;
  EXPECT_EQ(g.add_vertex("x"), 0u);
  EXPECT_EQ(g.add_vertex("y"), 1u);
  EXPECT_EQ(g.add_vertex("x"), 0u);
  EXPECT_EQ(g.num_vertices(), 2u);
  EXPECT_EQ(g.key(1), "y");
  EXPECT_FALSE(g.find_vertex("z"));
}

TEST(GraphInterface, BreadthFirstVisitReportsEveryReachableEdgeOnceAlsoInCycles)
{
  const Graph g = sample();
  // Level by level, each vertex's out-edges in their order; the edge from e
  // is not reachable from a.
  EXPECT_EQ(visited(g, "a"), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(visited(g, "d"), (std::vector<int>{5, 3}));
  EXPECT_EQ(visited(g, "e"), (std::vector<int>{6, 1, 2, 3, 4, 5}));
}

TEST(GraphInterface, UnknownKeysAreReportedAndChangeNothing)
{
  AssertionRecorder recorder;
  Graph g = sample();
  EXPECT_FALSE(g.add_edge("a", "z", 7));
  EXPECT_FALSE(g.add_edge("z", "a", 7));
  EXPECT_EQ(g.num_edges(), 6u);
  EXPECT_TRUE(visited(g, "z").empty());
  ASSERT_EQ(AssertionRecorder::raised().size(), 3u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"fromId && toId");
  EXPECT_EQ(AssertionRecorder::raised()[1].expression, L"fromId && toId");
  EXPECT_EQ(AssertionRecorder::raised()[2].expression, L"source");
}

TEST(GraphInterface, DotTextHasTheBlocksThenVerticesThenEdgesBySource)
{
  Graph g;
  g.add_vertex("p");
  g.add_vertex("q");
  g.add_edge("q", "p", 2);
  g.add_edge("p", "q", 1);
  std::ostringstream out;
  g.write_graphviz(
      out, [](std::ostream& o, std::size_t v, const std::string& key) { o << "[label=" << key << v << "]"; },
      [](std::ostream& o, int e) { o << "[w=" << e << "]"; }, {{"b", "2"}, {"a", "x y"}}, {}, {{"shape", "note"}});
  EXPECT_EQ(out.str(),
            "digraph G {\n"
            "graph [\na=\"x y\", b=2];\n"
            "edge [\nshape=note];\n"
            "0[label=p0];\n"
            "1[label=q1];\n"
            "0->1 [w=1];\n"
            "1->0 [w=2];\n"
            "}\n");
}
