// The sub-curve extraction action: a kind of its own whose evaluation is
// the function registered for it from outside.
#include "vurn_actions.h"

namespace krv {
namespace assoc {
namespace arx {

Action_ExtractSubCurveFromAxis::Action_ExtractSubCurveFromAxis() = default;
Action_ExtractSubCurveFromAxis::~Action_ExtractSubCurveFromAxis() = default;

Action* Action_ExtractSubCurveFromAxis::create()
{
  return new Action_ExtractSubCurveFromAxis;
}

const std::string& Action_ExtractSubCurveFromAxis::desc()
{
  static const std::string kind("Action_ExtractSubCurveFromAxis");
  return kind;
}

const std::string& Action_ExtractSubCurveFromAxis::isA() const
{
  return desc();
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
