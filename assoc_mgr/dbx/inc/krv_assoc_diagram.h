#pragma once
// Drawing a network for diagnosis: the dependency graph as a Graphviz DOT
// text, turned into an SVG picture by the dot program and shown in the
// viewer the host installed.
#include "krv_assoc_graph.h"

#include <boost/any.hpp>

#include <ostream>
#include <string>

namespace krv {
namespace assoc {

// The text form of a property value in the diagram.
KRV_EXPORT void write_any_value(std::ostream& out, const boost::any& value);
// The DOT text of the graph.
KRV_EXPORT void write_dot(std::ostream& out, const Graph& g);
// Writes "assocnetwork1.dg" into the diagram folder (replacing the file
// there only when written whole), has dot make "assocnetwork1-snapshot.svg"
// beside it (the program started with its arguments apart, no shell) and
// hands the picture to the file viewer. Where the folder cannot be used,
// one line on the command line says why and nothing is written or run.
KRV_EXPORT void write_network_diagram(const Graph& g);

// The folder of the diagram's files: the one set, else the user's own folder
// "krv-assoc-diagram-<user id>" below the temporary folder, made for the
// user alone where it is missing. Empty, with the reason in `why`, where an
// entry of that name is no folder of the user's that only the user may
// write. An empty folder set goes back to the user's own.
KRV_EXPORT std::string diagramFolder(std::string& why);
KRV_EXPORT void setDiagramFolder(const std::string& folder);

// The full path of the dot program; "/usr/bin/dot" until set.
KRV_EXPORT const std::string& dotProgramPath();
KRV_EXPORT void setDotProgramPath(const std::string& path);

}  // namespace assoc
}  // namespace krv
