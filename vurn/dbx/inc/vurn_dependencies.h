#pragma once
// The dependency kinds of elements placed on axes and of points on axes.
// Two watch a placement (its station, its work plane) and report a change
// only when the watched value really moved, caching the last value in the
// dependency's property tree; the update functions of the three point kinds
// are registered by the companion application.
#include "krv_assoc_model.h"
#include "krv_vurn_export.h"

#include <boost/any.hpp>

#include <memory>
#include <string>

namespace krv {
namespace assoc {
namespace arx {

struct KRV_VURN_EXPORT Placement_DependsOn_Axis {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any data);
  static bool update_impl(EvalContext& ctx, Dependency& dependency);
};

struct KRV_VURN_EXPORT DependsOn_PlacementXform {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any data);
  static bool update_impl(EvalContext& ctx, Dependency& dependency);
};

struct KRV_VURN_EXPORT DependsOn_PointOnAxisAtS {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any data);
  // Also stores the station under "s".
  static DependencyPtr create(double s, std::weak_ptr<Action> owner, boost::any data);
};

struct KRV_VURN_EXPORT DependsOn_PointOnAxisAtPlc {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any data);
};

struct KRV_VURN_EXPORT DependsOn_PointOnAxisAtPlcAtCs {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any data);
};

}  // namespace arx
}  // namespace assoc
}  // namespace krv
