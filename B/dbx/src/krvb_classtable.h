#pragma once
// What the module frame works through: the classes it registers, the
// classes that carry the persistent sub-entity-id extension, the work after
// a drawing has been loaded, the queues and the flag the load reactor works
// off. Each class family adds its entries here as it joins the module.
#include "KRV_CMDIDataManager.h"
#include "tekoralb_export.h"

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

// Work of the load reactor after a drawing file has been opened, in order:
// the corrections of old spiral views (run with the opened drawing as the
// working drawing on a database-only host), and the passes over the working
// drawing's queues of laying views converted from S2 to S1.
TEKORALB_EXPORT std::vector<std::function<void()>>& oldSpiralCorrections();
TEKORALB_EXPORT std::vector<std::function<void()>>& s2ConversionPasses();
// The per-drawing flag set when a hidden barmark is read; null while the
// module has no barmarks.
TEKORALB_EXPORT KRV_CDocData<bool>*& fadedOutObjtsFlag();

}  // namespace reinf
}  // namespace krv
