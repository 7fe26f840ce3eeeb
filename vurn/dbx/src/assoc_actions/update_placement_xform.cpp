// The placement-transform action: the work plane of the placement behind
// its write dependency recomputed when a read dependency changed.
#include "vurn_actions.h"

#include "Plugin_Axis_Placement.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_assoc_eval.h"

#include <boost/any.hpp>

#define UPDATE_XFORM_RAISE(text, line)        \
  ::krv::smartassert::createSmartAssert(text) \
      .setFileContext("base/src/vurn/dbx/src/assoc_actions/update_placement_xform", line)

namespace krv {
namespace assoc {
namespace arx {

Action_UpdatePlacementXform::Action_UpdatePlacementXform() = default;
Action_UpdatePlacementXform::~Action_UpdatePlacementXform() = default;

Action* Action_UpdatePlacementXform::create()
{
  return new Action_UpdatePlacementXform;
}

const std::string& Action_UpdatePlacementXform::desc()
{
  static const std::string kind("Action_UpdatePlacementXform");
  return kind;
}

const std::string& Action_UpdatePlacementXform::isA() const
{
  return desc();
}

// Without the step's context there is no transaction manager to open the
// placement with: nothing is done after the report.
void Action_UpdatePlacementXform::evaluateBody(EvalContext& ctx)
{
  auto* arxCtx = dynamic_cast<ArxEvalContext*>(&ctx);
  if (!arxCtx) {
    UPDATE_XFORM_RAISE("dynamic_cast<ArxEvalContext*>(&ctx) != 0", 14);
    return;
  }
  if (read_dependencies().empty() || write_dependencies().empty()) return;
  if (write_dependencies().size() != 1)
    UPDATE_XFORM_RAISE("write_dependencies.size() == 1", 23).msg("Can update a single placement only.");
  const AcDbObjectId id = boost::any_cast<AcDbObjectId>(write_dependencies().front()->m_dependentOn);
  elem::ElementBase* element = krvGetObject<elem::ElementBase>(arxCtx->transactionManager, id, AcDb::kForWrite, false);
  if (!element) return;
  auto* placement = element->getPlugin<Plugin_Axis_Placement>();
  if (!placement) return;
  placement->recalcWorkPlane();
}

}  // namespace arx
}  // namespace assoc
}  // namespace krv
