// The axis module's frame: the module object, its prerequisites, the axis
// class in the class-entry table, and the registrations the module makes in
// the associativity manager's and the element framework's registries while
// its code is loaded.
//
// Static objects of one unit are made in the order they are written and
// destroyed in the reverse order: the registrations below are made in this
// order when the code is loaded and withdrawn, last first, when it is
// unloaded. The module object comes first and goes last. New registrations
// join the sequence at their place.
#include "AssocAction_AxisData.h"
#include "AssocAction_RefToAxis.h"
#include "KRV_VURN_Axis.h"
#include "Plugin_AssocGraphMember.h"
#include "Plugin_Axis_Placement.h"
#include "Plugin_Label.h"
#include "frame/vurn_module.h"
#include "frame/vurn_registration.h"

#include "base.h"
#include "vurn_actions.h"
#include "vurn_dependencies.h"

#include "DBX_Application.h"

#include "rx/rxdbxapp.h"
#include "rx/rxentry.h"

namespace krv {

VURN_DBX_Application::VURN_DBX_Application() : DBX_Application(vurn::kModuleFileName) {}

// The start-up goes on whatever each load gives.
int VURN_DBX_Application::loadPrerequisites(void*)
{
  loadDependentModule(L"krvibase201_x64.dbx");
  loadDependentModule(L"krvigeom201_x64.dbx");
  loadDependentModule(L"krvidorvane201_x64.dbx");
  return 0;
}

}  // namespace krv

namespace {

krv::VURN_DBX_Application theApp;

}  // namespace

// ---- Registrations, in the order they are made ----

namespace {
const krv::vurn::ActionKindRegistration extractSubCurveAction(krv::assoc::arx::Action_ExtractSubCurveFromAxis::desc(),
                                                              &krv::assoc::arx::Action_ExtractSubCurveFromAxis::create);
const krv::vurn::ActionKindRegistration forwardPointAction(krv::assoc::arx::Action_ForwardPoint::desc(),
                                                           &krv::assoc::arx::Action_ForwardPoint::create);
const krv::vurn::LinkActionRegistration axisDataLink(krv::AssocAction_AxisData::s_id(),
                                                     &krv::AssocAction_AxisData::create);
const krv::vurn::LinkActionRegistration curveLink(krv::AssocAction_Curve_RefToAxis::s_id(),
                                                  &krv::AssocAction_Curve_RefToAxis::create);
}  // namespace

boost::optional<std::string> krv::AssocAction_RefToAxis_Point::kNoCrossSectionPoint;

namespace {
const krv::vurn::LinkActionRegistration pointLink(krv::AssocAction_RefToAxis_Point::s_id(),
                                                  &krv::AssocAction_RefToAxis_Point::create);
}  // namespace

boost::function<boost::optional<AcGePoint3d>(krv::KRV_VURN_Axis*, double, const std::string&)>
    krv::AssocAction_RefToAxis_Point::s_resolveCsPoint;

namespace {
const krv::vurn::LinkActionRegistration baseXformLink(krv::AssocAction_RefToAxis_BaseXform::s_id(),
                                                      &krv::AssocAction_RefToAxis_BaseXform::create);
const krv::vurn::ActionKindRegistration updatePlacementXformAction(
    krv::assoc::arx::Action_UpdatePlacementXform::desc(), &krv::assoc::arx::Action_UpdatePlacementXform::create);
}  // namespace

namespace krv {
namespace assoc {
namespace arx {
std::string Placement_DependsOn_Axis::ID = "Placement_DependsOn_Axis";
}
}  // namespace assoc
}  // namespace krv

namespace {
const krv::vurn::DependencyKindRegistration placementDependsOnAxis(
    krv::assoc::arx::Placement_DependsOn_Axis::ID, &krv::assoc::arx::Placement_DependsOn_Axis::update_impl);
}  // namespace

namespace krv {
namespace assoc {
namespace arx {
std::string DependsOn_PlacementXform::ID = "DependsOn_PlacementXform";
}
}  // namespace assoc
}  // namespace krv

namespace {
const krv::vurn::DependencyKindRegistration dependsOnPlacementXform(
    krv::assoc::arx::DependsOn_PlacementXform::ID, &krv::assoc::arx::DependsOn_PlacementXform::update_impl);
}  // namespace

// The point kinds get their update functions from the companion application.
namespace krv {
namespace assoc {
namespace arx {
std::string DependsOn_PointOnAxisAtPlc::ID = "DependsOn_PointOnAxisAtPlc";
std::string DependsOn_PointOnAxisAtPlcAtCs::ID = "DependsOn_PointOnAxisAtPlcAtCs";
std::string DependsOn_PointOnAxisAtS::ID = "DependsOn_PointOnAxisAtS";
}  // namespace arx
}  // namespace assoc
}  // namespace krv

namespace {
const krv::elem::PluginCreatorRegistration assocGraphMemberPlugin(krv::Plugin_AssocGraphMember::static_pluginId(),
                                                                  &krv::Plugin_AssocGraphMember::createPlugin);
const krv::elem::PluginCreatorRegistration labelBasePlugin(krv::Plugin_Label_Base::static_pluginId(),
                                                           &krv::Plugin_Label_Base::createPlugin);
const krv::elem::PluginCreatorRegistration labelRefToAxisPlugin(krv::Plugin_Label_RefToAxis::static_pluginId(),
                                                                &krv::Plugin_Label_RefToAxis::createPlugin);
const krv::elem::PluginCreatorRegistration axisPlacementPlugin(krv::Plugin_Axis_Placement::static_pluginId(),
                                                               &krv::Plugin_Axis_Placement::createPlugin);
}  // namespace

// ---- End of the registrations ----

ACDB_REGISTER_OBJECT_ENTRY_AUTO(krv::KRV_VURN_Axis)

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}

ACRX_DEFINE_API_VERSION()
