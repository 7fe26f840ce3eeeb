#pragma once
// The kinds the associativity module brings itself: the erased, modified
// and write dependency kinds, the action that erases what it writes, and
// nested networks.
#include "krv_assoc_model.h"

#include <memory>
#include <string>

namespace krv {
namespace assoc {

struct KRV_EXPORT WriteDependency {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any node);
};

namespace arx {

struct KRV_EXPORT DependsOnErasedObject {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any node);
};

struct KRV_EXPORT DependsOnModifedObject {
  static std::string ID;
  static DependencyPtr create(std::weak_ptr<Action> owner, boost::any node);
};

// Erases the objects of its write dependencies, then marks itself erased.
class KRV_EXPORT EraseDependentObject : public Action {
public:
  void evaluateBody(EvalContext& ctx) override;
  const std::string& isA() const override { return desc(); }
  static EraseDependentObject* create();
  static const std::string& desc();
};

}  // namespace arx

// Enters the kinds above in the factory and the dependency registry, and
// takes exactly those out again.
KRV_EXPORT void registerBuiltinKinds();
KRV_EXPORT void unregisterBuiltinKinds();

}  // namespace assoc
}  // namespace krv
