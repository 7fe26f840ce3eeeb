// The placement dependencies: the station and the work plane of a placed
// element, each reported changed only when it really moved; and the
// creators of the point kinds.
#include "vurn_dependencies.h"
#include "Plugin_Axis_Placement.h"
#include "plugins/placement_tree.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_assoc_eval.h"

#include "ge/gemat3d.h"
#include "ge/getol.h"

#include <cmath>

namespace krv {
namespace assoc {
namespace arx {

namespace {

// Two stations closer than this are the same.
constexpr double kStationTolerance = 0.0011920928955078125;

// The placement of the dependency's element, opened for read through the
// evaluation's transaction manager; null when there is none. The context
// check is reported under source.
const Plugin_Axis_Placement* openPlacement(EvalContext& ctx, Dependency& dependency, const char* source)
{
  auto* arxCtx = dynamic_cast<ArxEvalContext*>(&ctx);
  if (!arxCtx) {
    ::krv::smartassert::createSmartAssert("dynamic_cast<ArxEvalContext*>(&ctx) != 0").setFileContext(source, 14);
    return nullptr;
  }
  const AcDbObjectId id = boost::any_cast<AcDbObjectId>(dependency.m_dependentOn);
  const elem::ElementBase* element =
      krvGetObject<elem::ElementBase>(arxCtx->transactionManager, id, AcDb::kForRead, false);
  return element ? element->getPlugin<Plugin_Axis_Placement>() : nullptr;
}

// The value last seen; a value of another type raises boost::bad_any_cast.
template <class T>
boost::optional<T> cachedValue(const Dependency& dependency)
{
  const auto child = dependency.properties().get_child_optional("cached");
  if (!child) return boost::none;
  return boost::any_cast<T>(child->data());
}

DependencyPtr make(const std::string& kind, std::weak_ptr<Action> owner, const boost::any& data)
{
  return std::make_shared<Dependency>(kind, std::move(owner), data);
}

}  // namespace

DependencyPtr Placement_DependsOn_Axis::create(std::weak_ptr<Action> owner, boost::any data)
{
  return make(ID, std::move(owner), data);
}

bool Placement_DependsOn_Axis::update_impl(EvalContext& ctx, Dependency& dependency)
{
  const Plugin_Axis_Placement* plc =
      openPlacement(ctx, dependency, "base/src/vurn/dbx/src/dependency/placement_dependson_axis");
  if (!plc) return false;
  const double s = plc->getS();
  if (const boost::optional<double> cached = cachedValue<double>(dependency)) {
    const double c = *cached;
    const double d = std::fabs(s - c);
    if (d <= kStationTolerance) return false;
    if (s != 0.0 && c != 0.0 && d <= std::fabs(s) * kStationTolerance * 0.01) return false;
  }
  vurn::putTreeValue(dependency.properties(), "cached", s);
  return true;
}

DependencyPtr DependsOn_PlacementXform::create(std::weak_ptr<Action> owner, boost::any data)
{
  return make(ID, std::move(owner), data);
}

bool DependsOn_PlacementXform::update_impl(EvalContext& ctx, Dependency& dependency)
{
  const char* const source = "base/src/vurn/dbx/src/dependency/placement_xform";
  const bool arxContext = dynamic_cast<ArxEvalContext*>(&ctx) != nullptr;
  const Plugin_Axis_Placement* plc = openPlacement(ctx, dependency, source);
  if (!plc) {
    if (arxContext) ::krv::smartassert::createSmartAssert("plc").setFileContext(source, 19);
    return false;
  }
  const AcGeMatrix3d m = plc->getWorkPlane();
  if (const boost::optional<AcGeMatrix3d> cached = cachedValue<AcGeMatrix3d>(dependency))
    if (cached->isEqualTo(m, AcGeContext::gTol)) return false;
  vurn::putTreeValue(dependency.properties(), "cached", m);
  return true;
}

DependencyPtr DependsOn_PointOnAxisAtS::create(std::weak_ptr<Action> owner, boost::any data)
{
  return make(ID, std::move(owner), data);
}

DependencyPtr DependsOn_PointOnAxisAtS::create(double s, std::weak_ptr<Action> owner, boost::any data)
{
  DependencyPtr dependency = make(ID, std::move(owner), data);
  vurn::putTreeValue(dependency->properties(), "s", s);
  return dependency;
}

DependencyPtr DependsOn_PointOnAxisAtPlc::create(std::weak_ptr<Action> owner, boost::any data)
{
  return make(ID, std::move(owner), data);
}

DependencyPtr DependsOn_PointOnAxisAtPlcAtCs::create(std::weak_ptr<Action> owner, boost::any data)
{
  return make(ID, std::move(owner), data);
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
