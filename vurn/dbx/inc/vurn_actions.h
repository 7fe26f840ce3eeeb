#pragma once
// The axis module's network actions. They keep everything in what the
// network action holds (property tree, dependencies, tags) and are made by
// kind name through the action factory:
// - Action_ForwardPoint hands the point or transform its read dependency
//   cached to named endpoints of the element behind its write dependency;
// - Action_UpdatePlacementXform has the placement of its write dependency's
//   element recompute its work plane;
// - Action_ExtractSubCurveFromAxis is evaluated by the function registered
//   for its kind from outside.
#include "krv_assoc_model.h"
#include "krv_vurn_export.h"

#include <string>

namespace krv {
namespace assoc {
namespace arx {

class KRV_VURN_EXPORT Action_ForwardPoint : public Action {
public:
  Action_ForwardPoint();
  ~Action_ForwardPoint() override;
  static Action* create();
  static const std::string& desc();
  const std::string& isA() const override;

  void setEndpointId(const std::string& id);
  void setXformId(const std::string& id);
  void evaluateBody(EvalContext& ctx) override;
};

class KRV_VURN_EXPORT Action_UpdatePlacementXform : public Action {
public:
  Action_UpdatePlacementXform();
  ~Action_UpdatePlacementXform() override;
  static Action* create();
  static const std::string& desc();
  const std::string& isA() const override;

  void evaluateBody(EvalContext& ctx) override;
};

class KRV_VURN_EXPORT Action_ExtractSubCurveFromAxis : public Action {
public:
  Action_ExtractSubCurveFromAxis();
  ~Action_ExtractSubCurveFromAxis() override;
  static Action* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

}  // namespace arx
}  // namespace assoc
}  // namespace krv
