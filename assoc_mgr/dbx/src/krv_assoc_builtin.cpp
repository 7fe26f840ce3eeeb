// The built-in dependency kinds, the erasing action and their entry into
// the factory and the dependency registry.
#include "krv_assoc_builtin.h"

#include "SmartAssert.h"
#include "db/dbobject.h"
#include "krv_assoc_eval.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_geometry.h"
#include "krv_assoc_registry.h"

namespace krv {
namespace assoc {

// These ids get their text in registerBuiltinKinds(), not here. Code that needs them has to run
// after that call.
std::string WriteDependency::ID;
std::string arx::DependsOnErasedObject::ID;
std::string arx::DependsOnModifedObject::ID;

// The name given here is also the key under which registerBuiltinKinds() enters updateWrite, so
// the two must stay the same. The weak owner keeps a dependency from holding its action alive.
DependencyPtr WriteDependency::create(std::weak_ptr<Action> owner, boost::any node)
{
  return std::make_shared<Dependency>("WriteDependency", std::move(owner), node);
}

namespace arx {

DependencyPtr DependsOnErasedObject::create(std::weak_ptr<Action> owner, boost::any node)
{
  return std::make_shared<Dependency>("DependsOnErasedObject", std::move(owner), node);
}

DependencyPtr DependsOnModifedObject::create(std::weak_ptr<Action> owner, boost::any node)
{
  return std::make_shared<Dependency>("DependsOnModifedObject", std::move(owner), node);
}

void EraseDependentObject::evaluateBody(EvalContext&)
{
  for (const auto& dep : write_dependencies()) {
    // The value form of any_cast throws bad_any_cast if the node holds no AcDbObjectId, so write
    // dependencies of this action must name database objects.
    const AcDbObjectId id = boost::any_cast<AcDbObjectId>(dep->m_dependentOn);
    {
      KRV_VUVTransactionManager scope(id.database(), false);
      AcDbObject* obj = nullptr;
      // Objects already erased are not opened and so are left alone, while the last argument
      // forces the open for objects on locked layers. The enclosing block ends this transaction
      // before the action erases itself.
      if (scope->getObject(obj, id, AcDb::kForWrite, false, true) == Acad::eOk && obj) obj->erase(true);
    }
    erase(true);
  }
}

EraseDependentObject* EraseDependentObject::create()
{
  return new EraseDependentObject();
}

const std::string& EraseDependentObject::desc()
{
  static const std::string name = "EraseDependentObject";
  return name;
}

}  // namespace arx

namespace {

// A dependency without a node reports false. Otherwise the answer is the object's present erased
// state, read from its id.
bool updateErased(EvalContext&, Dependency& dep)
{
  if (dep.m_dependentOn.empty()) return false;
  return boost::any_cast<AcDbObjectId>(dep.m_dependentOn).isErased();
}

// True when the object is in the context's set of modified objects. Another kind of context
// asserts and then counts as not modified, as arxCtx is null.
bool updateModified(EvalContext& ctx, Dependency& dep)
{
  using arx::ArxEvalContext;
  auto* arxCtx = dynamic_cast<ArxEvalContext*>(&ctx);
  KRV_ASSERT(dynamic_cast<ArxEvalContext*>(&ctx) != 0);
  const AcDbObjectId id = boost::any_cast<AcDbObjectId>(dep.m_dependentOn);
  return arxCtx && arxCtx->modifiedObjects.count(id) != 0;
}

// Needs no test of context or node, unlike the two functions above.
bool updateWrite(EvalContext&, Dependency&)
{
  return true;
}

}  // namespace

// Enters creators by desc() and update functions by dependency name. The casts give the lambdas
// the common return type Action*. Every entry made here has its removal in
// unregisterBuiltinKinds(), so extend both together.
void registerBuiltinKinds()
{
  auto& factory = Action::factory();
  factory.register_creator(arx::Action_ExtractSubCurve::desc(),
                           [] { return static_cast<Action*>(arx::Action_ExtractSubCurve::create()); });
  factory.register_creator(arx::Action_RelativeXform::desc(),
                           [] { return static_cast<Action*>(arx::Action_RelativeXform::create()); });
  // The ids must be assigned before the deps.add() calls below, which use them as keys.
  WriteDependency::ID = "WriteDependency";
  arx::DependsOnErasedObject::ID = "DependsOnErasedObject";
  arx::DependsOnModifedObject::ID = "DependsOnModifedObject";
  auto& deps = DependencyImplRegistry::instance();
  deps.add(arx::DependsOnErasedObject::ID, &updateErased);
  deps.add(arx::DependsOnModifedObject::ID, &updateModified);
  deps.add(WriteDependency::ID, &updateWrite);
  factory.register_creator(Network::desc(), [] { return static_cast<Action*>(Network::create()); });
  factory.register_creator(arx::EraseDependentObject::desc(),
                           [] { return static_cast<Action*>(arx::EraseDependentObject::create()); });
}

// The registries hold functions that live in this module, so the entries have to go before it is
// unloaded. The literals must match the ids assigned at registration.
void unregisterBuiltinKinds()
{
  auto& deps = DependencyImplRegistry::instance();
  deps.remove("DependsOnErasedObject");
  deps.remove("DependsOnModifedObject");
  deps.remove("WriteDependency");
  auto& factory = Action::factory();
  factory.unregister_creator(Network::desc());
  factory.unregister_creator(arx::EraseDependentObject::desc());
  factory.unregister_creator(arx::Action_RelativeXform::desc());
  factory.unregister_creator(arx::Action_ExtractSubCurve::desc());
}

}  // namespace assoc
}  // namespace krv
