#pragma once
// Geometry actions: target curves that follow a piece of a base curve, and
// target entities that follow the transformation of a source.
#include "krv_assoc_model.h"

#include <string>

namespace krv {
namespace assoc {
namespace arx {

// Reads the base curve from its first read dependency and gives every
// target curve the piece between "p_start" and "p_end".
class KRV_EXPORT Action_ExtractSubCurve : public Action {
public:
  void evaluateBody(EvalContext& ctx) override;
  const std::string& isA() const override { return desc(); }
  static Action_ExtractSubCurve* create();
  static const std::string& desc();
  void setStartParameter(double p);
  void setEndParameter(double p);
};

// Moves every target by the source's new transformation ("cached" of the
// first read dependency) relative to the one last applied ("last_xform").
class KRV_EXPORT Action_RelativeXform : public Action {
public:
  void evaluateBody(EvalContext& ctx) override;
  const std::string& isA() const override { return desc(); }
  static Action_RelativeXform* create();
  static const std::string& desc();
};

}  // namespace arx
}  // namespace assoc
}  // namespace krv
