// The network diagram: its DOT text, the value texts, and how dot and the
// viewer are asked for the picture.
#include "AssocTestSupport.h"
#include "krv_assoc_diagram.h"
#include "krv_assoc_matrix_text.h"

#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ap/messagesink.h"
#include "win/codepage.h"
#include "win/programrunner.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include <sys/stat.h>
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

// A folder of this test in this process: the program may run twice at once
// (whole and shuffled), and the two must not write over each other's files.
class OwnFolder {
public:
  OwnFolder()
      : m_dir(std::filesystem::temp_directory_path() / ("krv-assoc-diagram-test-" + std::to_string(::getpid())))
  {
    std::filesystem::create_directories(m_dir);
  }
  ~OwnFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  const std::filesystem::path& path() const { return m_dir; }

private:
  std::filesystem::path m_dir;
};

// The working folder changed to `folder` while it lives.
class WorkingFolder {
public:
  explicit WorkingFolder(const std::filesystem::path& folder) : m_before(std::filesystem::current_path())
  {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder()
  {
    std::error_code ignored;
    std::filesystem::current_path(m_before, ignored);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
  std::filesystem::path m_before;
};

std::string textOf(const std::filesystem::path& file)
{
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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

namespace {

// What show() started and showed.
struct Shown {
  std::string program;
  std::vector<std::string> arguments;
  std::string picture;
};

Shown show()
{
  Shown shown;
  plat::setProgramRunner([&](const std::string& p, const std::vector<std::string>& a) {
    shown.program = p;
    shown.arguments = a;
    return 0;
  });
  plat::setFileViewer([&](const std::string& p) { shown.picture = p; });
  Manager().show();
  plat::setProgramRunner({});
  plat::setFileViewer({});
  return shown;
}

}  // namespace

// The DOT file replaces the one of the folder named, never writing it in
// place: a second name of the old file keeps its text.
TEST(AssocDiagram, ShowStartsDotWithItsArgumentsApartAndShowsThePicture)
{
  const OwnFolder folder;
  const std::string dot = (folder.path() / "assocnetwork1.dg").string();
  const std::string svg = (folder.path() / "assocnetwork1-snapshot.svg").string();
  std::ofstream(dot) << "old";
  std::filesystem::create_hard_link(dot, folder.path() / "kept.dg");
  setDiagramFolder(folder.path().string());
  setDotProgramPath("/opt/graph tools/dot");
  const Shown shown = show();
  setDotProgramPath("/usr/bin/dot");
  setDiagramFolder("");

  EXPECT_EQ(shown.program, "/opt/graph tools/dot");
  EXPECT_EQ(shown.arguments, (std::vector<std::string>{"-Tsvg", "-o", svg, dot}));
  EXPECT_EQ(shown.picture, svg);
  EXPECT_EQ(textOf(dot), kHead + "}\n");
  EXPECT_EQ(textOf(folder.path() / "kept.dg"), "old");
}

// Without a folder named, the files go to the user's own folder below the
// temporary folder, made for the user alone, and never to the working
// folder; an entry of that name another may have made (a link, a folder
// others may write) takes nothing, and one line says so.
TEST(AssocDiagram, WithoutAFolderNamedTheDiagramGoesToTheUsersOwnFolder)
{
  const OwnFolder folder;
  const std::filesystem::path work = folder.path() / "work", temporary = folder.path() / "temporary";
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(temporary);
  const char* before = std::getenv("TMPDIR");
  const std::string kept = before ? before : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  const std::filesystem::path own = temporary / ("krv-assoc-diagram-" + std::to_string(::geteuid()));
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& own);
    bool written;
  } cases[] = {
      {"missing", [](const std::filesystem::path&) {}, true},
      {"made before", [](const std::filesystem::path&) {}, true},
      {"a link to a folder",
       [](const std::filesystem::path& o) {
         std::filesystem::remove_all(o);
         std::filesystem::create_directory(o.parent_path() / "elsewhere");
         std::filesystem::create_directory_symlink(o.parent_path() / "elsewhere", o);
       },
       false},
      {"a folder others may write",
       [](const std::filesystem::path& o) {
         std::filesystem::remove_all(o);
         std::filesystem::create_directory(o);
         ::chmod(o.c_str(), 0777);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(own);
    plat::messageSink().clear();
    Shown shown;
    {
      const WorkingFolder inWork(work);
      shown = show();
    }
    EXPECT_TRUE(std::filesystem::is_empty(work));
    if (c.written) {
      EXPECT_EQ(shown.arguments, (std::vector<std::string>{"-Tsvg", "-o", (own / "assocnetwork1-snapshot.svg").string(),
                                                           (own / "assocnetwork1.dg").string()}));
      EXPECT_EQ(textOf(own / "assocnetwork1.dg"), kHead + "}\n");
      struct stat info {};
      ASSERT_EQ(::lstat(own.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0700u);
      EXPECT_EQ(info.st_uid, ::geteuid());
    } else {
      EXPECT_TRUE(shown.arguments.empty());
      EXPECT_EQ(shown.picture, "");
      EXPECT_FALSE(std::filesystem::exists(folder.path() / "temporary" / "elsewhere" / "assocnetwork1.dg"));
      const std::wstring said = plat::messageSink().commandLineText();
      EXPECT_NE(said.find(L"The network diagram is not written: "), std::wstring::npos) << plat::toUtf8(said);
      EXPECT_NE(said.find(L"is no folder of the user's own"), std::wstring::npos) << plat::toUtf8(said);
    }
  }
  if (before)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}
