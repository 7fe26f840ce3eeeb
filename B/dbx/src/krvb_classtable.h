#pragma once
// What the module frame works through: the classes it registers, the
// classes that carry the persistent sub-entity-id extension, the work after
// a drawing has been loaded. Each class family
// adds its entries here as it joins the module.
#include <functional>
#include <vector>

class AcRxClass;

namespace krv {
namespace reinf {

using RegisterClassFn = void (*)();
using ClassDescFn = AcRxClass* (*)();

// Registration functions, in registration order.
const std::vector<RegisterClassFn>& classTable();
// The classes that receive the persistent sub-entity-id extension, in order,
// and the order in which it is taken away again.
const std::vector<ClassDescFn>& persSubentIdClasses();
const std::vector<ClassDescFn>& persSubentIdRemovalOrder();
// The work after a drawing has been loaded, in order.
const std::vector<std::function<void()>>& drawingLoadedSteps();

}  // namespace reinf
}  // namespace krv
