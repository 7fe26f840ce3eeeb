// Diagnostic dumps of an associativity graph: the DOT diagram of its id
// graph and a plain listing of its links and their actions.
#include "krv_assoc_link_graph_impl.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "ap/commandline.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "rx/rxclass.h"
#include "win/filereplace.h"
#include "win/codepage.h"

#include <deque>
#include <exception>
#include <sstream>
#include <memory>
#include <string>
#include <utility>

namespace krv {

namespace {

using DisplayValues = std::deque<std::pair<std::string, std::string>>;

std::string narrow(const ACHAR* text)
{
  return text ? plat::toAnsi(text) : std::string();
}

// "[" + the handle's hexadecimal text + "]".
std::string bracketedHandle(const AcDbObjectId& id)
{
  ACHAR buffer[17] = {};
  id.handle().getIntoAsciiBuffer(buffer);
  return "[" + narrow(buffer) + "]";
}

std::string className(const AcDbObjectId& id)
{
  const AcRxClass* cls = id.objectClass();
  return cls ? narrow(cls->name()) : std::string();
}

// The class name of the id's object when it opens as an entity that is no
// proxy; empty otherwise.
std::string entityClassName(const AcDbObjectId& id)
{
  try {
    KRV_VUVTransactionManager tm(id.database(), false);
    AcDbObject* obj = nullptr;
    if (tm->getObject(obj, id, AcDb::kForRead, false, false) != Acad::eOk || !obj) return {};
    if (!AcDbEntity::cast(obj) || obj->isAProxy()) return {};
    return narrow(obj->isA()->name());
  } catch (const std::exception&) {
    return {};
  }
}

void writeVertexLabel(std::ostream& out, std::size_t number, const AcDbObjectId& id)
{
  const std::string cls = id.isNull() ? std::string() : entityClassName(id);
  if (!cls.empty())
    out << "[fillcolor=lightblue label=\"" << cls << " " << bracketedHandle(id) << "\"]";
  else
    out << "[fillcolor=red label=\"" << "unknown:" << number << " " << "[null]" << "\"]";
}

void writeEdgeLabel(std::ostream& out, const AssocGraph::edge_data& data)
{
  out << "[label=<<table border=\"1\" cellborder=\"0\">";
  if (data.actions().empty()) out << "<tr><td>EMPTY</td></tr>";
  for (auto ia = data.actions().begin(); ia != data.actions().end(); ++ia) {
    KRV_ASSERT(*ia);
    if (!*ia) continue;
    DisplayValues values;
    (*ia)->getDisplayPropertyValues(values);
    out << "<tr><td colspan=\"2\" bgcolor=\"black\" align=\"center\"><font color=\"white\">" << (*ia)->isA()
        << "</font></td></tr>";
    for (auto itprop = values.begin(); itprop != values.end(); ++itprop) {
      if (itprop->first.empty() || itprop->first[0] != '@')
        out << "<tr><td align=\"left\">" << itprop->first << "</td><td>" << itprop->second << "</td></tr>";
      else if (itprop->first == "@header")
        out << "<tr><td align=\"left\" colspan=\"2\" bgcolor=\"gray\">" << itprop->second << "</td></tr>";
      else
        KRV_ASSERT(false).printValue(itprop->first, std::string("itprop->first")).debug("unknown command");
    }
  }
  out << "</table>>]";
}

// The dump as the file at path, which it replaces only when written whole
// (the old file stays as it was otherwise). A file that cannot be written
// raises one assertion; what the new file could not keep of the old one is
// told on the command line.
void writeDump(const std::string& path, const std::string& text)
{
  std::wstring why, warning;
  const bool written = plat::writeFileReplacing(plat::fromUtf8KeepingBytes(path), text.data(), text.size(), why, warning);
  KRV_ASSERT(written).printValue(plat::toUtf8(why), std::string("why"));
  if (!warning.empty()) acutPrintf(L"\n%ls: %ls", plat::fromUtf8KeepingBytes(path).c_str(), warning.c_str());
}

}  // namespace

void AssocGraph::write_graphviz(const std::string& path) const
{
  std::ostringstream out;
  detail::id_graph g;
  detail::build_id_graph(g, *m_impl);
  g.write_graphviz(
      out, [](std::ostream& o, std::size_t v, const AcDbObjectId& id) { writeVertexLabel(o, v, id); },
      [](std::ostream& o, const edge_data& data) { writeEdgeLabel(o, data); },
      {{"fontsize", "30"}, {"labelloc", "t"}, {"ratio", "auto"}, {"splines", "true"}},
      {{"color", "black"}, {"fontsize", "10"}, {"style", "filled"}}, {{"fontsize", "8"}, {"shape", "note"}});
  writeDump(path, out.str());
}

void AssocGraph::write_text(const std::string& path) const
{
  std::ostringstream out;
  out << "AssocGraph:\n";
  // Without a working database the class names still come from the ids.
  std::unique_ptr<KRV_VUVTransactionManager> tm;
  if (acdbHostApplicationServices()->workingDatabase()) tm.reset(new KRV_VUVTransactionManager(nullptr, false));
  std::size_t k = 0;
  for (const auto& link : m_impl->data_) {
    const AcDbObjectId& from = link.first.first;
    const AcDbObjectId& to = link.first.second;
    out << "edge " << k++ << " from " << bracketedHandle(from) << " [" << className(from) << "]" << " to "
        << bracketedHandle(to) << " [" << className(to) << "]\n";
    if (!link.second) {
      out << "  num actions = 0\n";
      continue;
    }
    const AssocActionsByPriority& actions = link.second->actions();
    out << "  num actions = " << actions.size() << "\n";
    std::size_t c = 0;
    for (auto ia = actions.begin(); ia != actions.end(); ++ia, ++c) {
      KRV_ASSERT(*ia);
      if (!*ia) continue;
      out << "  action " << c << " type=" << (*ia)->isA() << " priority=" << (*ia)->getPriority()
          << " name=" << (*ia)->getName() << "\n";
      DisplayValues values;
      (*ia)->getDisplayPropertyValues(values);
      for (const auto& value : values) out << "    . " << value.first << "=" << value.second << "\n";
    }
  }
  writeDump(path, out.str());
}

}  // namespace krv
