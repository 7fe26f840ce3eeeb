// The make-planar mark of a structural area: it only checks its owner.
#include "beAreaMarks.h"
#include "beArea.h"

#include "SmartAssert.h"

#include <boost/make_shared.hpp>

namespace krv {
namespace be {

namespace {

const krv::elem::PluginCreatorRegistration registration("krv.se.area.make_planar", &BEPlugin_MakePlanar::createPlugin);

}  // namespace

BEPlugin_MakePlanar::~BEPlugin_MakePlanar() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_MakePlanar::createPlugin()
{
  return boost::make_shared<BEPlugin_MakePlanar>();
}

const std::string& BEPlugin_MakePlanar::static_pluginId()
{
  static const std::string id("krv.se.area.make_planar");
  return id;
}

const std::string& BEPlugin_MakePlanar::pluginId() const
{
  return static_pluginId();
}

void BEPlugin_MakePlanar::onPreMoveGrips(AcGeVector3d&)
{
  const KRV_BEArea* area = dynamic_cast<const KRV_BEArea*>(owner());
  if (!area)
    ::krv::smartassert::createSmartAssert("area").setFileContext(__FILE__, __LINE__);
}

}  // namespace be
}  // namespace krv
