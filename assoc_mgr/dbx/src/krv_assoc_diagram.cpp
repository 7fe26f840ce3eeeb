// The network diagram: DOT text of the dependency graph and its rendering.
#include "krv_assoc_diagram.h"
#include "krv_assoc_matrix_text.h"

#include "ap/commandline.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxclass.h"
#include "win/codepage.h"
#include "win/filereplace.h"
#include "win/programrunner.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace krv {
namespace assoc {

namespace {

namespace fs = std::filesystem;

// The names are fixed, so a new diagram takes the place of the previous one in the same folder.
const char* const kDotFile = "assocnetwork1.dg";
const char* const kSvgFile = "assocnetwork1-snapshot.svg";

// A local static is set up on first use, so the path can be read or replaced even while other
// static objects are being initialised.
std::string& dotPath()
{
  static std::string path = "/usr/bin/dot";
  return path;
}

// Empty: the user's own folder below the temporary folder.
std::string& namedFolder()
{
  static std::string folder;
  return folder;
}

// The user's own folder for the diagram below the temporary folder, made
// for the user alone where it is missing. Empty, with the reason, where an
// entry of its name is no folder of the user's that only the user may
// write: what another user made there could lead the files anywhere.
std::string ownFolder(std::string& why)
{
  std::error_code ec;
  fs::path temporary = fs::temp_directory_path(ec);
  if (ec) temporary = "/tmp";
  // The effective user id keeps the folders of several users apart: user 1000 gets
  // krv-assoc-diagram-1000.
  const fs::path folder = temporary / ("krv-assoc-diagram-" + std::to_string(::geteuid()));
  // An existing entry is no failure at this point, since a second diagram finds the folder of the
  // first. Whether it is acceptable is settled by the lstat below.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = "cannot make " + folder.string() + ": " + std::strerror(errno);
    return {};
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link fails the directory test even if it points to
  // a folder of the user's. Of the modes, 0755 passes and 0775 is refused for its group write bit.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why = folder.string() + " is no folder of the user's own";
    return {};
  }
  return folder.string();
}

// The host class of the object, or "unknown".
std::string className(const AcDbObjectId& id)
{
  const AcRxClass* cls = id.objectClass();
  return cls && cls->name() ? plat::toUtf8(cls->name()) : std::string("unknown");
}

// Writes one table row for each direct child of the tree. Deeper levels are not visited.
void writeProperties(std::ostream& out, const PropertyTree& tree)
{
  for (const auto& entry : tree) {
    out << "<tr><td>" << entry.first << "</td><td>";
    write_any_value(out, entry.second.data());
    out << "</td></tr>";
  }
}

// Writes the vertex as an HTML-like label, a table between "<" and ">", which is why it closes
// with ">>". Dirty actions get turquoise1, the others turquoise3.
void writeActionVertex(std::ostream& out, const Action& a)
{
  out << " [" << "shape=box" << (a.dirty() ? ", color=turquoise1" : ", color=turquoise3") << ", style=filled"
      << ", label=<<table border=\"1\" cellborder=\"0\">"
      << "<tr><td colspan=\"2\" bgcolor=\"black\"><font color=\"white\">" << a.isA() << "</font></td></tr>"
      << "<tr><td>Tags</td><td>";
  if (a.tags().empty()) out << "(none)";
  // The separator goes before each tag but the first, so the tags a and b come out as "a,b".
  bool first = true;
  for (const auto& tag : a.tags()) {
    out << (first ? "" : ",") << tag;
    first = false;
  }
  out << "</td></tr>" << "<tr><td>dirty</td><td>" << (a.dirty() ? "true" : "false") << "</td></tr>";
  writeProperties(out, a.properties());
  out << "</table>>" << "]";
}

// Red marks two cases that the label keeps apart: "unknown" for a node that holds no object id,
// "null" for a null id. Other nodes are blue and show the class of their object.
void writeNodeVertex(std::ostream& out, const Node& node)
{
  const AcDbObjectId* id = boost::any_cast<AcDbObjectId>(&node);
  const bool isNull = !id || id->isNull();
  out << " [" << "color=" << (isNull ? "red" : "steelblue3") << ", style=filled" << ", label=\"NODE: ("
      << (!id ? std::string("unknown") : id->isNull() ? std::string("null") : className(*id)) << ") \"" << "]";
}

void writeEdge(std::ostream& out, const Graph::EdgeData& ed)
{
  // An edge may carry no dependency; it is still drawn, with NULL as its label.
  if (!ed.dependency) {
    out << " [label=NULL]";
    return;
  }
  out << " [label=<<table border=\"1\" cellborder=\"0\">"
      << "<tr><td colspan=\"2\" bgcolor=\"black\"><font color=\"white\">" << ed.dependency->isA()
      << "</font></td></tr>";
  writeProperties(out, ed.dependency->properties());
  out << "</table>>]";
}

// Serves points and vectors alike through their x, y and z members; 1, 2, 3 gives "(1, 2, 3)".
template <class T>
void writeTriple(std::ostream& out, const T& v)
{
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace

// any_cast matches the exact stored type and does no conversion. A float or a long therefore ends
// as "<unknown>", and AcDbSoftPointerId needs its own branch although it derives from
// AcDbObjectId. A type to be shown needs a branch here.
void write_any_value(std::ostream& out, const boost::any& value)
{
  if (value.empty())
    out << "<empty>";
  else if (const bool* b = boost::any_cast<bool>(&value))
    out << (*b ? "1" : "0");
  else if (const int* i = boost::any_cast<int>(&value))
    out << *i;
  else if (const double* d = boost::any_cast<double>(&value))
    out << *d;
  else if (const std::string* s = boost::any_cast<std::string>(&value))
    out << *s;
  else if (const AcDbObjectId* id = boost::any_cast<AcDbObjectId>(&value))
    out << "acdb:" << className(*id);
  else if (const AcDbSoftPointerId* soft = boost::any_cast<AcDbSoftPointerId>(&value))
    out << "acdb:" << className(*soft);
  else if (const AcGePoint3d* p = boost::any_cast<AcGePoint3d>(&value))
    writeTriple(out, *p);
  else if (const AcGeVector3d* v = boost::any_cast<AcGeVector3d>(&value))
    writeTriple(out, *v);
  else if (const AcGeMatrix3d* m = boost::any_cast<AcGeMatrix3d>(&value))
    out << *m;
  else
    out << "<unknown>";
}

// Vertices are named by their index and edges refer to the same numbers, as in "0->1". A vertex
// with neither action nor node still gets a line, with an empty attribute list.
void write_dot(std::ostream& out, const Graph& g)
{
  out << "digraph" << " " << "G" << " {" << "\n";
  out << "graph [fontsize=10 labelloc=\"t\" label=\"\" splines=true overlap=false rankdir = \"LR\"]";
  for (Graph::vertex_t v = 0; v < boost::num_vertices(g.graph); ++v) {
    const auto& vertex = g.graph[v];
    out << v;
    if (vertex.action)
      writeActionVertex(out, *vertex.action);
    else if (!vertex.node.empty())
      writeNodeVertex(out, vertex.node);
    else
      out << " [" << "]";
    out << ";" << "\n";
  }
  for (auto r = boost::edges(g.graph); r.first != r.second; ++r.first) {
    out << boost::source(*r.first, g.graph) << "->" << boost::target(*r.first, g.graph) << " ";
    writeEdge(out, g.graph[*r.first]);
    out << ";" << "\n";
  }
  out << "}" << "\n";
}

// The steps build on each other: the DOT file is written first, dot turns it into the SVG, and the
// viewer then shows that SVG.
void write_network_diagram(const Graph& g)
{
  std::string why;
  const std::string folder = diagramFolder(why);
  // An empty folder name is the failure signal. The reason goes to the command line and nothing is
  // written or started.
  if (folder.empty()) {
    acutPrintf(L"\nThe network diagram is not written: %ls", plat::fromUtf8KeepingBytes(why).c_str());
    return;
  }
  const std::string dotFile = (fs::path(folder) / kDotFile).string();
  const std::string svgFile = (fs::path(folder) / kSvgFile).string();
  std::ostringstream text;
  write_dot(text, g);
  const std::string dot = text.str();
  // A failure to write is not reported: dot runs on what the file holds.
  std::wstring failure, warning;
  plat::writeFileReplacing(plat::fromUtf8KeepingBytes(dotFile), dot.data(), dot.size(), failure, warning);
  plat::runProgram(dotProgramPath(), {"-Tsvg", "-o", svgFile, dotFile});
  plat::showFileInViewer(svgFile);
}

// A folder set by setDiagramFolder() comes first and is returned as it stands; the ownership and
// mode checks apply to the default folder. The reason is filled in only when the result is empty.
std::string diagramFolder(std::string& why)
{
  return namedFolder().empty() ? ownFolder(why) : namedFolder();
}

// An empty string brings back the user's own folder below the temporary folder.
void setDiagramFolder(const std::string& folder)
{
  namedFolder() = folder;
}

// Builds a fresh graph from the manager instead of using a QuerySnapshot, so the diagram shows the
// network as it is at this call.
void Manager::show()
{
  Graph g;
  build_dependency_graph(g, *this, false);
  write_network_diagram(g);
}

const std::string& dotProgramPath()
{
  return dotPath();
}

// Takes effect with the next diagram. The path is stored without a check that a program exists
// there.
void setDotProgramPath(const std::string& path)
{
  dotPath() = path;
}

}  // namespace assoc
}  // namespace krv
