#pragma once
// The prestressing kinds of associativity actions: a duct relative to its
// axis, a tendon relative to its duct, a cloned duct. They add nothing to
// the base action; their evaluation is whatever is registered for the kind.
#include "krv_prestressing_export.h"

#include "krv_assoc_model.h"

#include <string>

namespace krv {
namespace pt {

struct KRV_PRESTRESSING_EXPORT Action_DuctRelativeToAxis : krv::assoc::Action {
  Action_DuctRelativeToAxis();
  ~Action_DuctRelativeToAxis() override;
  static Action_DuctRelativeToAxis* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

// Placed relative to the duct it depends on; its one write dependency is
// the tendon.
struct KRV_PRESTRESSING_EXPORT Action_TendonRelativeToDuct : krv::assoc::Action {
  Action_TendonRelativeToDuct();
  ~Action_TendonRelativeToDuct() override;
  static Action_TendonRelativeToDuct* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

struct KRV_PRESTRESSING_EXPORT AssocAction_CloneDuct : krv::assoc::Action {
  AssocAction_CloneDuct();
  ~AssocAction_CloneDuct() override;
  static AssocAction_CloneDuct* create();
  static const std::string& desc();
  const std::string& isA() const override;
};

}  // namespace pt
}  // namespace krv
