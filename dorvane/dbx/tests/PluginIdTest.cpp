// Every plugin id the module registers creates a plugin answering that id:
// element records find their plugins by these ids.
#include "base.h"

#include <gtest/gtest.h>

#include <string>

TEST(PluginIdTest, EachRegisteredIdCreatesAPluginOfThatId)
{
  const char* const ids[] = {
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
      "krv.se.loads.1",
      "krv.se.loads.2",
      "krv.se.general",
      "krv.se.interface_element",
      "krv.load.freelineload.1",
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
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    const boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->pluginId(), id);
  }
}
