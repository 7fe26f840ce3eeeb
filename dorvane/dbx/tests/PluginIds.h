// The module's plugin ids, in the order its static initialisation registers
// them; element records name their plugins by these ids.
#pragma once

namespace dorvanetest {

inline const char* const kPluginIds[] = {
    "referencetoaxis.1",
    "krv.structuralarea.edgedata.1",
    "krv.se.area.edgeprops.1",
    "krv.se.attribute_area.data",
    "krv.se.area.make_planar",
    "krv.se.area.data",
    "krv.se.opening.data",
    "krv.load.se_area_load.1",
    "krv.se.point.column_head",
    "krv.se.point.data.1",
    "krv.load.se_point_load.1",
    "krv.load.freeareaload.1",
    "krv.se.line.beam",
    "krv.se.constraints.1",
    "krv.se.constraint_element.1",
    "krv.se.loads.1",
    "krv.se.loads.2",
    "krv.se.general",
    "krv.geometry_link.sln_on_spt.1",
    "krv.geometry_link.spt_on_spt.1",
    "krv.geometry_links.1",
    "krv.se.interface_element",
    "krv.load.freelineload.1",
    "krv.se.element_to_element.1",
    "krv.se.elementlinksource.1",
    "krv.se.element_to_element.0",
    "krv.se.movingload.1",
    "krv.se.movingloadsource.1",
    "krv.load.freepointload.1",
    "krv.load.se_line_load.1",
    "krv.se.line.support",
    "krv.se.point.support",
    "krv.load.freevolumeload.1",
};

}  // namespace dorvanetest
