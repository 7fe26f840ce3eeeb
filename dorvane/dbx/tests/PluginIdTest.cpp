// Every plugin id the module registers creates a plugin answering that id:
// element records find their plugins by these ids.
#include "PluginIds.h"
#include "base.h"

#include <gtest/gtest.h>

#include <string>

TEST(PluginIdTest, EachRegisteredIdCreatesAPluginOfThatId)
{
  for (const char* id : dorvanetest::kPluginIds) {
    SCOPED_TRACE(id);
    const boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = krv::elem::ElementPluginRegistry::create(id);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin->pluginId(), id);
  }
}
