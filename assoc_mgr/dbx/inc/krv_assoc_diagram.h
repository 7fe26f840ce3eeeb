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
// Writes "assocnetwork1.dg" in the working folder, has dot make
// "assocnetwork1-snapshot.svg" from it (the program started with its
// arguments apart, no shell) and hands the picture to the file viewer.
KRV_EXPORT void write_network_diagram(const Graph& g);

// The full path of the dot program; "/usr/bin/dot" until set.
KRV_EXPORT const std::string& dotProgramPath();
KRV_EXPORT void setDotProgramPath(const std::string& path);

}  // namespace assoc
}  // namespace krv
