// The prestressing module: what it enters in other modules' registries
// while it is mapped, its application object and its entry point. The
// definitions below are made in this order when the module is mapped and
// undone in the reverse order when it goes: the action kinds, the
// application object, the tendon's post-clone hook, the plugin creators.
#include "krv_pt_actions.h"
#include "krv_pt_duct.h"
#include "krv_pt_tendon.h"

#include "DBX_Application.h"

#include "krv_assoc_factory.h"

#include "krvexport.h"
#include "rx/rxentry.h"

namespace krv {
namespace pt {

namespace {

template <class Kind>
krv::assoc::Action* createAction()
{
  return Kind::create();
}

// Entered by assignment (a creator another module entered under a kind is
// replaced) and erased at unload (and not given back).
struct ActionKinds {
  ActionKinds()
  {
    auto& factory = krv::assoc::Action::factory();
    factory.register_creator(Action_DuctRelativeToAxis::desc(), &createAction<Action_DuctRelativeToAxis>);
    factory.register_creator(Action_TendonRelativeToDuct::desc(), &createAction<Action_TendonRelativeToDuct>);
    factory.register_creator(AssocAction_CloneDuct::desc(), &createAction<AssocAction_CloneDuct>);
  }
  ~ActionKinds()
  {
    auto& factory = krv::assoc::Action::factory();
    factory.unregister_creator(AssocAction_CloneDuct::desc());
    factory.unregister_creator(Action_TendonRelativeToDuct::desc());
    factory.unregister_creator(Action_DuctRelativeToAxis::desc());
  }
};

const ActionKinds actionKinds;

}  // namespace

}  // namespace pt

class PrestressingDbx : public DBX_Application {
public:
  PrestressingDbx() : DBX_Application(L"krv_prestressing201_x64.dbx") {}
};

namespace {
PrestressingDbx theApp;
}  // namespace

namespace pt {

boost::function<void(Plugin_Tendon&)> Plugin_Tendon::s_post_clone_impl;

// The creators leave the registry with the module's code.
const krv::elem::PluginCreatorRegistration registerPluginDuct(Plugin_Duct::static_pluginId(),
                                                              &Plugin_Duct::createPlugin);
const krv::elem::PluginCreatorRegistration registerPluginTendon(Plugin_Tendon::static_pluginId(),
                                                                &Plugin_Tendon::createPlugin);

}  // namespace pt
}  // namespace krv

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return krv::theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}

ACRX_DEFINE_API_VERSION()
