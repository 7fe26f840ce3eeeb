// Nodes, dependencies, actions, networks and their property-tree flags.
#include "krv_assoc_model.h"

#include "SmartAssert.h"
#include "db/dbid.h"
#include "krv_assoc_factory.h"
#include "krv_assoc_registry.h"
#include "property_tree_filer.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace krv {
namespace assoc {

bool node_equal(const Node& lhs, const Node& rhs)
{
  if (lhs.empty() || rhs.empty()) return lhs.empty() && rhs.empty();
  if (lhs.type() != rhs.type()) return false;
  if (const AcDbObjectId* l = boost::any_cast<AcDbObjectId>(&lhs))
    return *l == *boost::any_cast<AcDbObjectId>(&rhs);
  KRV_ASSERT(false).debug("operator == (const Node& lhs, const Node& rhs): NOT IMPLEMENTED FOR THIS TYPE");
  return false;
}

bool operator==(const boost::any& lhs, const boost::any& rhs)
{
  return node_equal(lhs, rhs);
}

bool NodeLess::operator()(const Node& lhs, const Node& rhs) const
{
  return krv::property_tree::is_less(lhs, rhs);
}

EvalContext::~EvalContext() = default;

Dependency::Dependency(const std::string& kind, std::weak_ptr<Action> owner, const Node& node)
    : m_owner(std::move(owner)), m_dependentOn(node), m_properties(std::make_shared<PropertyTree>()), m_kind(kind)
{
}

bool Dependency::update(EvalContext& ctx)
{
  auto update_fn = DependencyImplRegistry::instance().get_update(isA());
  if (!update_fn) {
    KRV_ASSERT(update_fn).error("Missing implementation for this dependency!");
    return false;
  }
  return update_fn(ctx, *this);
}

Action::Action() : m_properties(std::make_shared<PropertyTree>()) {}

Action::~Action() = default;

void Action::evaluate(EvalContext& ctx)
{
  if (dirty()) evaluateBody(ctx);
}

void Action::evaluateBody(EvalContext& ctx)
{
  auto evaluate_fn = ActionImplRegistry::instance().get_evaluate(isA());
  if (!evaluate_fn) {
    KRV_ASSERT(evaluate_fn).error("Missing implementation for this Action!");
    return;
  }
  evaluate_fn(ctx, *this);
}

DependencyPtr Action::add_read_dependency(Dependency* d)
{
  return add_read_dependency(DependencyPtr(d));
}

DependencyPtr Action::add_read_dependency(DependencyPtr d)
{
  m_readDependencies.push_back(d);
  return d;
}

DependencyPtr Action::add_write_dependency(Dependency* d)
{
  return add_write_dependency(DependencyPtr(d));
}

DependencyPtr Action::add_write_dependency(DependencyPtr d)
{
  m_writeDependencies.push_back(d);
  return d;
}

namespace {

bool removeDependenciesTo(DependencyList& list, const Node& n)
{
  const auto before = list.size();
  list.remove_if([&](const DependencyPtr& d) { return node_equal(d->m_dependentOn, n); });
  return list.size() != before;
}

}  // namespace

bool Action::remove_read_dependency_to(const Node& n)
{
  return removeDependenciesTo(m_readDependencies, n);
}

bool Action::remove_write_dependency_to(const Node& n)
{
  return removeDependenciesTo(m_writeDependencies, n);
}

bool Action::is_read_dependency(const Node& n) const
{
  for (const auto& d : m_writeDependencies)
    if (node_equal(d->m_dependentOn, n)) return true;
  return false;
}

void Action::setFlag(const char* key, bool on)
{
  if (!on) {
    m_properties->erase(key);
    return;
  }
  if (auto child = m_properties->get_child_optional(key))
    child->data() = boost::any(true);
  else
    m_properties->push_back(PropertyTree::value_type(key, PropertyTree(boost::any(true))));
}

bool Action::flag(const char* key) const
{
  auto child = m_properties->get_child_optional(key);
  if (!child) return false;
  const bool* value = boost::any_cast<bool>(&child->data());
  return value && *value;
}

void Action::dirty(bool on)
{
  setFlag("dirty", on);
}

bool Action::dirty() const
{
  return flag("dirty");
}

void Action::erase(bool on)
{
  setFlag("erased", on);
}

bool Action::erased() const
{
  return flag("erased");
}

std::string Action::uid() const
{
  auto child = m_properties->get_child_optional("uid");
  if (!child) return {};
  const std::string* value = boost::any_cast<std::string>(&child->data());
  return value ? *value : std::string();
}

void Action::assign_uid()
{
  boost::uuids::basic_random_generator<boost::random::mt19937> generate;
  const std::string text = boost::uuids::to_string(generate());
  if (auto child = m_properties->get_child_optional("uid"))
    child->data() = boost::any(text);
  else
    m_properties->push_back(PropertyTree::value_type("uid", PropertyTree(boost::any(text))));
}

ActionFactory& Action::factory()
{
  static ActionFactory instance;
  return instance;
}

void Network::evaluate(EvalContext& ctx)
{
  for (const auto& a : m_actions) a->evaluate(ctx);
}

Network* Network::create()
{
  return new Network();
}

const std::string& Network::desc()
{
  static const std::string name = "Network";
  return name;
}

void Network::add(Action* a)
{
  m_actions.push_back(ActionPtr(a));
}

void Network::add(ActionPtr a)
{
  m_actions.push_back(std::move(a));
}

}  // namespace assoc
}  // namespace krv
