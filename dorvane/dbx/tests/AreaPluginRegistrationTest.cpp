// The area plugins are known by their ids from the moment the module is
// loaded: each id creates its plugin, and an element record brings its
// plugins back by id.
#include "AreaPluginTestSupport.h"
#include "beAreaData.h"

#include "filer/memorydwgfiler.h"

#include <boost/make_shared.hpp>

namespace {

const char* const kAreaPluginIds[] = {
    "referencetoaxis.1",
    "krv.structuralarea.edgedata.1", "krv.se.area.edgeprops.1", "krv.se.attribute_area.data",
    "krv.se.area.make_planar",       "krv.se.area.data",        "krv.se.opening.data",
    "krv.load.se_area_load.1",
};

class AreaPluginRegistrationTest : public areatest::AreaPluginTest {};

}  // namespace

TEST_F(AreaPluginRegistrationTest, EachIdCreatesItsPlugin)
{
  for (const char* id : kAreaPluginIds) {
    const boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin) << id;
    EXPECT_EQ(plugin->pluginId(), id);
  }
}

TEST_F(AreaPluginRegistrationTest, AnElementRecordBringsTheAreaDataBackByItsId)
{
  krv::be::KRV_BEArea written;
  auto data = boost::make_shared<krv::be::BEPlugin_StructuralAreaData>();
  written.addPlugin(data);
  data->setThickness(0.45);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(written.krv::elem::ElementBase::dwgOutFields(filer), Acad::eOk);
  filer.rewind();
  krv::be::KRV_BEArea read;
  ASSERT_EQ(read.krv::elem::ElementBase::dwgInFields(filer), Acad::eOk);
  const auto* restored = read.getPlugin<krv::be::BEPlugin_StructuralAreaData>();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->getThickness(), 0.45);
  EXPECT_TRUE(read.proxyPlugins().empty());
}
