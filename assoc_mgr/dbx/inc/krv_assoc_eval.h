#pragma once
// The drawing context of an evaluation: the transaction scope through which
// actions open objects and the ids modified so far in the step.
#include "KRV_VUVTransactionManager.h"
#include "db/dbid.h"
#include "krv_assoc_model.h"

#include <cstdint>
#include <set>

namespace krv {
namespace assoc {
namespace arx {

class KRV_EXPORT ArxEvalContext : public EvalContext {
public:
  explicit ArxEvalContext(KRV_VUVTransactionManager& tm) : transactionManager(tm) {}

  KRV_VUVTransactionManager& transactionManager;
  std::set<AcDbObjectId> modifiedObjects;
};

}  // namespace arx

// The counters of one evaluation step.
struct StepStatistics {
  std::uint64_t totalActions = 0;
  std::uint64_t evaluated = 0;
  std::uint64_t erased = 0;
  std::uint64_t skipped = 0;
  std::uint64_t depsTested = 0;
  std::uint64_t dirtied = 0;
  double dependencyPassSeconds = 0;
  double actionPassSeconds = 0;
};

}  // namespace assoc
}  // namespace krv
