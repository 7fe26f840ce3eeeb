// The free loads are created from their ids as element records name them.
#include "FreeLoadTestSupport.h"
#include "freeAreaLoad.h"
#include "freeLineLoad.h"
#include "freePointLoad.h"
#include "freeVolumeLoad.h"

namespace {

// Asks the plugin registry for each free load by its id string and accepts the result only if it
// has the expected class and both the instance and the class report that same id; a null plugin
// fails the cast first, so its id is not read.
template <class T>
bool creates(const std::string& id)
{
  const boost::shared_ptr<krv::elem::ElementBase::IPlugin> plugin = krv::elem::ElementPluginRegistry::create(id);
  return dynamic_cast<T*>(plugin.get()) && plugin->pluginId() == id && T::static_pluginId() == id;
}

TEST(FreeLoadRegistration, EveryFreeLoadIsCreatedByItsId)
{
  EXPECT_TRUE(creates<krv::elem::FreeAreaLoad>("krv.load.freeareaload.1"));
  EXPECT_TRUE(creates<krv::elem::FreeLineLoad>("krv.load.freelineload.1"));
  EXPECT_TRUE(creates<krv::elem::FreePointLoad>("krv.load.freepointload.1"));
  EXPECT_TRUE(creates<krv::elem::FreeVolumeLoad>("krv.load.freevolumeload.1"));
}

}  // namespace
