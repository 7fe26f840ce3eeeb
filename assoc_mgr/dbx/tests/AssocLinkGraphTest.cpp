// The associativity graph: the priority order of a link's actions, making
// and removing links, handing over, visits, its DWG record and its dumps.
#include "AssocLinkTestSupport.h"

#include "acstring.h"
#include "ap/messagesink.h"
#include "db/dbline.h"
#include "filer/memorydwgfiler.h"
#include "win/codepage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>

#include <unistd.h>

using krv::AssocGraph;
using krv::AssocGraph_kMagic;

namespace {

using Link = std::pair<AcDbObjectId, AcDbObjectId>;

// Runs one of the graph's visit methods with a handler that notes the two ends of each link in the
// order it is called. The caller wraps the method in a lambda, so the same helper serves
// visit_edges, visit_links and the direct-link visits, and an expected list checks the order as
// well as the content. The edge data is ignored.
std::vector<Link> visitedBy(const std::function<void(const AssocGraph::link_handler&)>& visit)
{
  std::vector<Link> links;
  visit([&](const AcDbObjectId& from, const AcDbObjectId& to, const AssocGraph::edge_data&) {
    links.emplace_back(from, to);
  });
  return links;
}

std::string fileText(const std::string& path)
{
  // A file that cannot be opened gives an empty string, just like an empty file, so a dump that
  // was not written shows up as a text mismatch in the caller.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file of this test in this process: the program may run twice at once
// (whole and shuffled), and the two must not write each other's files.
std::string tempPath(const std::string& name)
{
  return ::testing::TempDir() + "krv_assoc_" + std::to_string(::getpid()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

}  // namespace

// The expected lists follow a binary heap: a pushed action goes to the end and changes places with
// its parent, at (i - 1) / 2, while its own priority is smaller. Only the first action is sure to
// have the smallest priority; the others need not be sorted.
TEST(AssocActionsByPriority, PushesKeepAHeapRemovalsKeepTheOrder)
{
  AssocGraph::AssocActionsByPriority actions;
  std::shared_ptr<TestLink> three;
  for (int p : {5, 3, 7, 1}) {
    auto a = linkAction(p);
    if (p == 3) three = a;
    actions.push(a);
  }
  // Storage order, step by step: {5}; 3 passes 5: {3, 5}; 7 stays last: {3, 5, 7}; 1 passes 5 and
  // then 3: {1, 3, 7, 5}. A fully sorted container would fail here.
  EXPECT_EQ(priorities(actions), (std::vector<int>{1, 3, 7, 5}));
  actions.remove(three.get());
  // The gap closes and the others keep their order. Filling it with the last action, as heaps
  // often do, would give {1, 5, 7}.
  EXPECT_EQ(priorities(actions), (std::vector<int>{1, 7, 5}));
  actions.push(linkAction(2));
  // 2 arrives at index 3 below 7 at index 1 and changes places with it; its next parent, 1, is
  // smaller, so it stops there.
  EXPECT_EQ(priorities(actions), (std::vector<int>{1, 2, 5, 7}));

  // Equal priorities keep their order until a smaller one moves past them.
  AssocGraph::AssocActionsByPriority equal;
  auto a = linkAction(4, "a"), b = linkAction(4, "b"), c = linkAction(1, "c");
  equal.push(a);
  equal.push(b);
  EXPECT_EQ(*equal.begin(), a);
  equal.push(c);
  // b did not pass a, because equal is not smaller. c arrived at index 2, whose parent is index 0,
  // so it changed places with a directly. b at index 1 was not touched, which leaves a behind b
  // although a was pushed first.
  EXPECT_EQ(std::vector<krv::AssocActionPtr>(equal.begin(), equal.end()), (std::vector<krv::AssocActionPtr>{c, b, a}));

  // This test has no fixture, so it makes its own recorder. Both calls below are refused, each
  // with one assertion, and leave the three actions as they were.
  AssertionRecorder recorder;
  equal.push(nullptr);
  equal.remove(three.get());
  EXPECT_EQ(equal.size(), 3u);
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"action");
  EXPECT_EQ(AssertionRecorder::raised()[1].expression, L"0==1");
  EXPECT_EQ(messageOf(AssertionRecorder::raised()[1]), L"failed to remove action from AssocGraph edge");
}

TEST_F(AssocLinkTest, RemovingLinksTellsTheirActionsClearingDoesNot)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint(), d = addPoint();
  AssocGraph g;
  addLink(g, a, b, linkAction(5, "ab"));
  addLink(g, b, c, linkAction(5, "bc1"));
  addLink(g, b, c, linkAction(3, "bc2"));
  addLink(g, c, d, linkAction(5, "cd"));
  EXPECT_TRUE(g.has_vertex(d));
  // A name is looked up only among the actions of the link given: "ab" is in the graph, but on
  // a->b, so it is not found on b->c.
  EXPECT_EQ(g.get_link_action(b, c, "bc1")->getName(), "bc1");
  EXPECT_FALSE(g.get_link_action(b, c, "ab"));

  // b ends a->b and starts b->c, so both links go and c->d stays. The actions of b->c are told in
  // storage order: bc2 with priority 3 passed bc1 with priority 5 when it was added.
  g.remove_vertex_with_direct_links(b);
  EXPECT_EQ(TestLink::log(), (std::vector<std::string>{"unlink ab", "unlink bc2", "unlink bc1"}));
  EXPECT_EQ(visitedBy([&](auto h) { g.visit_edges(h); }), (std::vector<Link>{{c, d}}));
  EXPECT_FALSE(g.has_vertex(b));
  EXPECT_TRUE(asserts.raised().empty());

  // The only action taken off leaves an empty link, which then goes.
  TestLink::log().clear();
  // This copy of the shared pointer keeps the action alive while the link gives it up by its raw
  // pointer.
  auto cd = *g.get_link_actions(c, d).first;
  g.remove_link_action_byptr(c, d, cd.get());
  EXPECT_EQ(TestLink::log(), (std::vector<std::string>{"unlink cd"}));
  // c->d is the only link d ever had, so d still being a vertex shows that the link outlives its
  // last action until it is removed itself.
  EXPECT_TRUE(g.has_vertex(d));
  EXPECT_TRUE(g.remove_link_if_empty(c, d));
  // The second call finds no link: it returns false and raises an assertion. Asking for the
  // actions of a missing link gives an empty range.
  EXPECT_FALSE(g.remove_link_if_empty(c, d));
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"d");
  auto none = g.get_link_actions(c, d);
  EXPECT_EQ(none.first, none.second);

  addLink(g, a, c, linkAction(5, "ac"));
  addLink(g, c, a, linkAction(5, "ca"));
  // The second call has nothing left to tell, so "unlink ac" is logged once. The opposite link
  // c->a is a link of its own; it goes with clear(), which tells no action, hence no "unlink ca"
  // in the log.
  g.remove_link(a, c);
  g.remove_link(a, c);
  g.clear();
  EXPECT_EQ(TestLink::log(), (std::vector<std::string>{"unlink cd", "unlink ac"}));
  EXPECT_FALSE(g.has_vertex(a));

  // Bad ends are reported but stored; an empty action is refused.
  asserts.raised().clear();
  addLink(g, AcDbObjectId::kNull, a, linkAction(5));
  addLink(g, a, b, nullptr);
  ASSERT_EQ(asserts.raised().size(), 2u);
  EXPECT_EQ(asserts.raised()[0].expression, L"from.isValid() && !from.isNull()");
  EXPECT_EQ(asserts.raised()[1].expression, L"action");
  // The one link is that from the null id. a->b is missing, so a refused action does not leave an
  // empty link behind.
  EXPECT_EQ(visitedBy([&](auto h) { g.visit_edges(h); }).size(), 1u);
}

TEST_F(AssocLinkTest, HandingOverSharesTheActionsAndMergesByPriority)
{
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  AssocGraph from, to;
  auto moved = linkAction(1, "moved");
  addLink(from, a, b, moved);
  addLink(from, b, c, linkAction(5, "bc"));
  // Made through add_edge because an empty action would be refused. A link without actions is not
  // handed over: it is gone from the source and does not arrive in the target.
  krv::AssocGraphEditing::add_edge(from, c, a, AssocGraph::edge_data());
  addLink(to, a, b, linkAction(4, "kept"));
  from.handContentsOverTo(to);
  EXPECT_TRUE(visitedBy([&](auto h) { from.visit_edges(h); }).empty());
  EXPECT_EQ(visitedBy([&](auto h) { to.visit_edges(h); }), (std::vector<Link>{{a, b}, {b, c}}));
  // "moved" with priority 1 is pushed behind "kept" with priority 4 and passes it, as with any
  // other push.
  EXPECT_EQ(priorities(krv::AssocGraphEditing::get_edge_data(to, a, b).actions()), (std::vector<int>{1, 4}));
  // The target holds the same object, not a copy, and the empty log shows that handing over does
  // not count as an unlink.
  EXPECT_EQ(to.get_link_action(a, b, "moved"), moved);
  EXPECT_TRUE(TestLink::log().empty());

  // Into itself: refused, as it would grow the sequences it walks.
  to.handContentsOverTo(to);
  EXPECT_EQ(visitedBy([&](auto h) { to.visit_edges(h); }).size(), 2u);
  EXPECT_EQ(krv::AssocGraphEditing::get_edge_data(to, a, b).actions().size(), 2u);
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"&other != this");
}

TEST_F(AssocLinkTest, VisitsFollowTheLinksTheyAreAskedFor)
{
  // lone never gets a link, so it is no vertex of the graph and a visit from it reports nothing.
  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint(), d = addPoint(), lone = addPoint();
  AssocGraph g;
  for (const Link& l : std::vector<Link>{{a, b}, {b, c}, {c, a}, {d, a}}) addLink(g, l.first, l.second, linkAction(5));

  // Reachable from a, each once although they form a cycle; never (d, a).
  EXPECT_EQ(visitedBy([&](auto h) { g.visit_links(a, h); }), (std::vector<Link>{{a, b}, {b, c}, {c, a}}));
  EXPECT_TRUE(visitedBy([&](auto h) { g.visit_links(lone, h); }).empty());
  // The direct visits go one link deep. They report d->a, which leads into the cycle and which
  // visit_links from a does not reach.
  EXPECT_EQ(visitedBy([&](auto h) { g.visit_incoming_direct_links(a, h); }), (std::vector<Link>{{c, a}, {d, a}}));
  EXPECT_EQ(visitedBy([&](auto h) { g.visit_outgoing_direct_links(a, h); }), (std::vector<Link>{{a, b}}));
  std::vector<AcDbObjectId> vertices;
  g.visit_vertices([&](const AcDbObjectId& id) { vertices.push_back(id); });
  // Each vertex comes once, although a is an end of three links.
  EXPECT_EQ(vertices, (std::vector<AcDbObjectId>{a, b, c, d}));

  // The handler of visit_links may change the graph it visits.
  g.visit_links(a, [&](const AcDbObjectId& from, const AcDbObjectId& to, const AssocGraph::edge_data&) {
    // The walk must not depend on the links it has already reported: b->c and c->a are still
    // reached after a->b is gone.
    g.remove_link(from, to);
  });
  EXPECT_EQ(visitedBy([&](auto h) { g.visit_edges(h); }), (std::vector<Link>{{d, a}}));

  g.visit_edges(AssocGraph::link_handler());
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"edgeHandler");
}

TEST_F(AssocLinkTest, RecordKeepsLinksAndActionsInOrder)
{
  AssocGraph empty;
  plat::MemoryDwgFiler out;
  empty.dwgOut(out);
  out.rewind();
  Adesk::UInt32 words[3] = {};
  for (auto& w : words) out.readUInt32(&w);
  // The smallest record is the version, the number of links and the end marker. They are compared
  // as plain numbers, so a change of the format fails here even if writer and reader still agree
  // with each other.
  EXPECT_EQ(std::vector<Adesk::UInt32>(words, words + 3), (std::vector<Adesk::UInt32>{2, 0, 0xa550c5a0}));
  EXPECT_EQ(out.tell(), static_cast<Adesk::Int64>(out.stream().itemCount()));

  const AcDbObjectId a = addPoint(), b = addPoint(), c = addPoint();
  AssocGraph g;
  auto flagged = linkAction(7, "flagged");
  flagged->setFlags(2);
  addLink(g, b, c, flagged);
  addLink(g, b, c, linkAction(1, "first"));
  // Added last, yet visited first after the reading, since links are ordered by their ends and not
  // by when they were made. The record keeps a link without actions, unlike handContentsOverTo.
  krv::AssocGraphEditing::add_edge(g, a, b, AssocGraph::edge_data());
  plat::MemoryDwgFiler filer;
  g.dwgOut(filer);
  filer.rewind();
  AssocGraph read;
  // Reading replaces what the graph held before. This link disappears without an unlink, as the
  // empty log at the end shows.
  addLink(read, c, a, linkAction(5, "dropped"));
  read.dwgIn(filer);
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
  EXPECT_EQ(visitedBy([&](auto h) { read.visit_edges(h); }), (std::vector<Link>{{a, b}, {b, c}}));
  const auto& actions = krv::AssocGraphEditing::get_edge_data(read, b, c).actions();
  // "first" with priority 1 had already passed "flagged" with priority 7 before the writing; the
  // reading brings back the same order.
  EXPECT_EQ(priorities(actions), (std::vector<int>{1, 7}));
  EXPECT_EQ(read.get_link_action(b, c, "flagged")->flags(), 2u);
  EXPECT_EQ(read.get_link_action(b, c, "first")->version(), 2u);
  EXPECT_TRUE(krv::AssocGraphEditing::get_edge_data(read, a, b).actions().empty());
  EXPECT_TRUE(TestLink::log().empty());
  EXPECT_TRUE(asserts.raised().empty());
}

namespace {

// A record of one link a -> b whose one action has the given type id, after
// the first word; links gives the link count written.
void writeRecord(plat::MemoryDwgFiler& f, Adesk::UInt32 first, Adesk::UInt32 links, AcDbObjectId a, AcDbObjectId b,
                 const char* typeId, Adesk::UInt32 actionMagic = AssocGraph_kMagic)
{
  // In a version 1 record the marker itself is the first word; otherwise the version stands here.
  f.writeUInt32(first);
  // One link follows whatever count is given, so a larger count makes a record that ends too
  // early.
  f.writeUInt32(links);
  f.writeSoftPointerId(a);
  f.writeSoftPointerId(b);
  f.writeUInt32(1);
  f.writeString(AcString(typeId, false));
  // The fields are those of a TestLink even under another type id, so that case differs from a
  // good record in the id alone. Priority 3 and the name "read" are what the test looks for
  // afterwards.
  TestLink(3, "read").dwgOutFields(&f);
  f.writeUInt32(actionMagic);
  // The graph's end marker stays right in each case; actionMagic damages only the marker after the
  // action.
  f.writeUInt32(AssocGraph_kMagic);
  f.rewind();
}

}  // namespace

TEST_F(AssocLinkTest, OlderNewerAndDamagedRecords)
{
  const AcDbObjectId a = addPoint(), b = addPoint();
  struct Case {
    const char* what;
    Adesk::UInt32 first, links;
    const char* typeId;
    Adesk::UInt32 actionMagic;
    Acad::ErrorStatus thrown;  // eOk: nothing thrown
    std::size_t linksAfter;
    std::wstring assertion;
    bool message;
  };
  // The first two records are read in full, with a message. A wrong marker after the action is
  // reported, but its link stays. An unknown type id throws and leaves no link. With 0xffffffff
  // links claimed, the one link present is kept before the read throws.
  const Case cases[] = {
      {"version 1: the marker first", AssocGraph_kMagic, 1, "TestLink", AssocGraph_kMagic, Acad::eOk, 1, L"", true},
      {"version 7 is read as version 2", 7, 1, "TestLink", AssocGraph_kMagic, Acad::eOk, 1, L"", true},
      {"wrong marker after an action", 2, 1, "TestLink", 5, Acad::eOk, 1, L"magic == AssocGraph_kMagic", false},
      {"unknown type id", 2, 1, "Unknown", AssocGraph_kMagic, Acad::eMakeMeProxy, 0, L"action.get()", false},
      {"more links than the record holds", 2, 0xffffffffu, "TestLink", AssocGraph_kMagic,
       Acad::eDwgObjectImproperlyRead, 1, L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    asserts.raised().clear();
    plat::messageSink().clear();
    // Each case in its own drawing: the older-version warning comes once
    // per drawing.
    destroyDatabase(db);
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::MemoryDwgFiler f;
    writeRecord(f, c.first, c.links, a, b, c.typeId, c.actionMagic);
    AssocGraph g;
    Acad::ErrorStatus thrown = Acad::eOk;
    // dwgIn reports a failed read by throwing an error status, so thrown stays eOk when the record
    // is accepted.
    try {
      g.dwgIn(f);
    } catch (Acad::ErrorStatus es) {
      thrown = es;
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(visitedBy([&](auto h) { g.visit_edges(h); }).size(), c.linksAfter);
    EXPECT_EQ(!plat::messageSink().messages().empty(), c.message);
    if (c.assertion.empty()) {
      // Where a throw is expected and no assertion text is given, assertions are left unchecked. A
      // record read without a throw must raise none.
      if (c.thrown == Acad::eOk) {
        EXPECT_TRUE(asserts.raised().empty());
      }
    } else {
      // ASSERT leaves the test here, because back() on an empty list is undefined.
      ASSERT_FALSE(asserts.raised().empty());
      EXPECT_EQ(asserts.raised().back().expression, c.assertion);
    }
    // Also for the record that threw: the link it leaves must carry its whole action.
    if (c.linksAfter) {
      ASSERT_TRUE(g.get_link_action(a, b, "read"));
      EXPECT_EQ(g.get_link_action(a, b, "read")->getPriority(), 3);
    }
  }
}

TEST_F(AssocLinkTest, ListingNamesLinksByHandleAndClassAndListsEveryValue)
{
  auto addLine = [&](Adesk::UInt64 handle) {
    // The seed gives the handle of the next object made, so the line gets a handle known in
    // advance and the listing can be compared as fixed text. The checks in this lambda are EXPECT,
    // since ASSERT cannot be used where a value is returned.
    db->setHandseed(AcDbHandle(handle));
    AcDbObject* space = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    space->close();
    return id;
  };
  const AcDbObjectId from = addLine(0x2A1), to = addLine(0x2A3);
  AssocGraph g;
  addLink(g, from, to, linkAction(-2, "follow"));
  krv::AssocGraphEditing::add_edge(g, to, from, AssocGraph::edge_data());
  const std::string path = tempPath("listing.txt");
  g.write_text(path);
  // Priority and name come twice: in the action's own line, and again after a dot as the values
  // the action gives for display. A link without actions still gets its line and a count of 0.
  EXPECT_EQ(fileText(path),
            "AssocGraph:\n"
            "edge 0 from [2A1] [AcDbLine] to [2A3] [AcDbLine]\n"
            "  num actions = 1\n"
            "  action 0 type=TestLink priority=-2 name=follow\n"
            "    . priority=-2\n"
            "    . name=follow\n"
            "edge 1 from [2A3] [AcDbLine] to [2A1] [AcDbLine]\n"
            "  num actions = 0\n");
  std::remove(path.c_str());

  // The folder does not exist, so no file can be made; this is reported by one assertion and
  // nothing is thrown.
  g.write_text("/nonexistent-folder/listing.txt");
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"written");
}

// Both dumps replace the file they are given: a second name of the old
// file (a hard link) keeps its text.
TEST_F(AssocLinkTest, DumpsReplaceTheirFileNeverWritingTheOldOneInPlace)
{
  AssocGraph g;
  addLink(g, addPoint(), db->layerTableId(), linkAction(1, "follow"));
  for (const bool diagram : {false, true}) {
    SCOPED_TRACE(diagram ? "diagram" : "listing");
    const std::string path = tempPath(diagram ? "diagram.dot" : "listing.txt"), kept = path + ".kept";
    // The temporary stream closes at the end of the statement, so the old text is in the file
    // before the second name is made.
    std::ofstream(path) << "old";
    std::filesystem::create_hard_link(path, kept);
    diagram ? g.write_graphviz(path) : g.write_text(path);
    EXPECT_EQ(fileText(kept), "old");
    EXPECT_NE(fileText(path), "old");
    EXPECT_TRUE(asserts.raised().empty());
    std::remove(kept.c_str());
    std::remove(path.c_str());
  }
}

namespace {

// Shows a heading, then an unknown display command.
struct Headed : TestLink {
  void getDisplayPropertyValues(std::deque<std::pair<std::string, std::string>>& values) const override
  {
    // "@header" becomes a grey row across the table. "@bold" adds no row and raises an assertion.
    // The title row says TestLink because isA is inherited.
    values.emplace_back("@header", "Follow");
    values.emplace_back("@bold", "x");
  }
};

}  // namespace

TEST_F(AssocLinkTest, DiagramLabelsEntitiesOtherObjectsAndActions)
{
  const AcDbObjectId point = addPoint();
  const AcDbObjectId table = db->layerTableId();
  AssocGraph g;
  addLink(g, point, table, std::make_shared<Headed>());
  krv::AssocGraphEditing::add_edge(g, table, point, AssocGraph::edge_data());
  // Room for the 16 hex digits of a 64-bit handle and the terminator.
  ACHAR handle[17] = {};
  point.handle().getIntoAsciiBuffer(handle);
  const std::string path = tempPath("diagram.dot");
  g.write_graphviz(path);
  // Vertices are numbered from 0 and the links refer to these numbers. The point is an entity and
  // gets its class and handle; the layer table is not, and gets the red label with neither.
  EXPECT_EQ(fileText(path),
            "digraph G {\n"
            "graph [\nfontsize=30, labelloc=t, ratio=auto, splines=true];\n"
            "node [\ncolor=black, fontsize=10, style=filled];\n"
            "edge [\nfontsize=8, shape=note];\n"
            // The layer table has the smaller handle: its link comes first.
            "0[fillcolor=red label=\"unknown:0 [null]\"];\n"
            "1[fillcolor=lightblue label=\"AcDbPoint [" + plat::toUtf8(handle) + "]\"];\n"
            "0->1 [label=<<table border=\"1\" cellborder=\"0\"><tr><td>EMPTY</td></tr></table>>];\n"
            "1->0 [label=<<table border=\"1\" cellborder=\"0\">"
            "<tr><td colspan=\"2\" bgcolor=\"black\" align=\"center\"><font color=\"white\">TestLink</font></td></tr>"
            "<tr><td align=\"left\" colspan=\"2\" bgcolor=\"gray\">Follow</td></tr></table>>];\n"
            "}\n");
  std::remove(path.c_str());
  ASSERT_EQ(asserts.raised().size(), 1u);
  EXPECT_EQ(asserts.raised()[0].expression, L"false");
  EXPECT_EQ(asserts.raised()[0].values.at(L"itprop->first"), L"@bold");
  EXPECT_EQ(messageOf(asserts.raised()[0]), L"unknown command");
}
