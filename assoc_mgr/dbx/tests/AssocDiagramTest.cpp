// The network diagram: its DOT text, the value texts, and how dot and the
// viewer are asked for the picture.
#include "AssocTestSupport.h"
#include "krv_assoc_diagram.h"
#include "krv_assoc_matrix_text.h"

#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "win/programrunner.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace krv::assoc;

namespace {

std::string dotOf(const Manager& mgr)
{
  Graph g;
  build_dependency_graph(g, mgr, false);
  std::ostringstream out;
  write_dot(out, g);
  return out.str();
}

// The diagram is written into the working folder; a test that shows it works
// in a folder of its own, so that two runs of this program at once (whole and
// shuffled) do not write over each other's file.
class OwnWorkingFolder {
public:
  OwnWorkingFolder()
      : m_before(std::filesystem::current_path()),
        m_dir(std::filesystem::temp_directory_path() /
              ("krv-assoc-diagram-" + std::to_string(::getpid())))
  {
    std::filesystem::create_directories(m_dir);
    std::filesystem::current_path(m_dir);
  }
  ~OwnWorkingFolder()
  {
    std::error_code ignored;
    std::filesystem::current_path(m_before, ignored);
    std::filesystem::remove_all(m_dir, ignored);
  }
  OwnWorkingFolder(const OwnWorkingFolder&) = delete;
  OwnWorkingFolder& operator=(const OwnWorkingFolder&) = delete;

private:
  std::filesystem::path m_before;
  std::filesystem::path m_dir;
};

const std::string kHead =
    "digraph G {\ngraph [fontsize=10 labelloc=\"t\" label=\"\" splines=true overlap=false rankdir = \"LR\"]";

}  // namespace

TEST(AssocDiagram, EmptyNetworkIsTheHeadAndTheClosingBrace)
{
  EXPECT_EQ(dotOf(Manager()), kHead + "}\n");
}

TEST(AssocDiagram, ValueTexts)
{
  AcGeMatrix3d m;
  m.entry[0][3] = 2.5;
  struct Case {
    boost::any value;
    std::string text;
  };
  const Case cases[] = {{boost::any(), "<empty>"},
                        {boost::any(true), "1"},
                        {boost::any(-4), "-4"},
                        {boost::any(1.0 / 3), "0.333333"},
                        {boost::any(std::string("a<b")), "a<b"},
                        {boost::any(AcGePoint3d(1, 2.5, -3)), "(1, 2.5, -3)"},
                        {boost::any(AcDbObjectId::kNull), "acdb:unknown"},
                        {boost::any(m), "AcGeMatrix3d:\n  1  0  0  2.5\n  0  1  0  0\n  0  0  1  0\n  0  0  0  1\n"},
                        {boost::any(3.0f), "<unknown>"}};
  for (const auto& c : cases) {
    std::ostringstream out;
    write_any_value(out, c.value);
    EXPECT_EQ(out.str(), c.text);
  }
}

// The matrix text keeps the stream's format: the link actions' tables
// write it at the default six digits, a caller may ask for more.
TEST(AssocDiagram, MatrixTextFollowsTheStreamFormat)
{
  AcGeMatrix3d m;
  m.entry[1][3] = 1.0 / 3;
  std::ostringstream plain;
  plain << m;
  EXPECT_EQ(plain.str(), "AcGeMatrix3d:\n  1  0  0  0\n  0  1  0  0.333333\n  0  0  1  0\n  0  0  0  1\n");
  std::ostringstream precise;
  precise << std::setprecision(3) << std::fixed << m;
  EXPECT_EQ(precise.str(), "AcGeMatrix3d:\n  1.000  0.000  0.000  0.000\n  0.000  1.000  0.000  0.333\n"
                           "  0.000  0.000  1.000  0.000\n  0.000  0.000  0.000  1.000\n");
}

TEST_F(AssocDbTest, ActionsNodesAndEdgesAreLabelled)
{
  const AcDbObjectId p = addPoint();
  Manager mgr;
  auto a = plainAction();
  a->tags() = {"b", "a"};
  readsFrom(a, Node(p));
  auto dep = writesTo(a, Node(AcDbObjectId::kNull));
  dep->properties().push_back(PropertyTree::value_type("note", PropertyTree(boost::any(std::string("x<y")))));
  mgr.topLevelNetwork.add(a);
  EXPECT_EQ(dotOf(mgr),
            kHead +
                "0 [shape=box, color=turquoise3, style=filled, label=<<table border=\"1\" cellborder=\"0\">"
                "<tr><td colspan=\"2\" bgcolor=\"black\"><font color=\"white\">PlainAction</font></td></tr>"
                "<tr><td>Tags</td><td>a,b</td></tr><tr><td>dirty</td><td>false</td></tr></table>>];\n"
                "1 [color=steelblue3, style=filled, label=\"NODE: (AcDbPoint) \"];\n"
                "2 [color=red, style=filled, label=\"NODE: (null) \"];\n"
                "1->0  [label=<<table border=\"1\" cellborder=\"0\"><tr><td colspan=\"2\" bgcolor=\"black\">"
                "<font color=\"white\">DependsOnModifedObject</font></td></tr></table>>];\n"
                "0->2  [label=<<table border=\"1\" cellborder=\"0\"><tr><td colspan=\"2\" bgcolor=\"black\">"
                "<font color=\"white\">WriteDependency</font></td></tr><tr><td>note</td><td>x<y</td></tr>"
                "</table>>];\n}\n");

  a->tags().clear();
  a->dirty(true);
  const std::string dirty = dotOf(mgr);
  EXPECT_NE(dirty.find("color=turquoise1"), std::string::npos);
  EXPECT_NE(dirty.find("<tr><td>Tags</td><td>(none)</td></tr><tr><td>dirty</td><td>true</td></tr>"
                       "<tr><td>dirty</td><td>1</td></tr>"),
            std::string::npos);
}

TEST(AssocDiagram, ShowStartsDotWithItsArgumentsApartAndShowsThePicture)
{
  const OwnWorkingFolder folder;
  std::string program;
  std::vector<std::string> arguments;
  std::string shown;
  plat::setProgramRunner([&](const std::string& p, const std::vector<std::string>& a) {
    program = p;
    arguments = a;
    return 0;
  });
  plat::setFileViewer([&](const std::string& p) { shown = p; });
  setDotProgramPath("/opt/graph tools/dot");
  Manager().show();
  plat::setProgramRunner({});
  plat::setFileViewer({});
  setDotProgramPath("/usr/bin/dot");

  EXPECT_EQ(program, "/opt/graph tools/dot");
  EXPECT_EQ(arguments, (std::vector<std::string>{"-Tsvg", "-o", "assocnetwork1-snapshot.svg", "assocnetwork1.dg"}));
  EXPECT_EQ(shown, "assocnetwork1-snapshot.svg");
  std::ifstream file("assocnetwork1.dg");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, kHead + "}\n");
}
