#pragma once
// The in-memory associativity network: nodes naming drawing objects, the
// dependencies of an action on them, actions with their property trees,
// networks grouping actions and the manager holding a drawing's network.
#include "krvexport.h"

#include <boost/any.hpp>
#include <boost/property_tree/ptree.hpp>

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>

class AcDbDatabase;

namespace krv {
namespace assoc {

// A drawing object inside the network; in this system always an
// AcDbObjectId. Ordered by krv::property_tree::is_less.
using Node = boost::any;
using PropertyTree = boost::property_tree::basic_ptree<std::string, boost::any>;

// Two empty values are equal; empty against set, or values of different
// types, are unequal; object ids compare by object. Other types are not
// compared (an assertion, then unequal).
KRV_EXPORT bool node_equal(const Node& lhs, const Node& rhs);
KRV_EXPORT bool operator==(const boost::any& lhs, const boost::any& rhs);

// The order of nodes in sets and maps.
struct KRV_EXPORT NodeLess {
  bool operator()(const Node& lhs, const Node& rhs) const;
};

// Handed to every evaluate and update function; drawing contexts derive.
class KRV_EXPORT EvalContext {
public:
  virtual ~EvalContext();
};

class Action;
template <class Key, class Base, class Creator>
class simple_factory_t;
using ActionFactory = simple_factory_t<std::string, Action, std::function<Action*()>>;

class KRV_EXPORT Dependency {
public:
  Dependency(const std::string& kind, std::weak_ptr<Action> owner, const Node& node);

  std::shared_ptr<Action> owner() const { return m_owner.lock(); }
  const std::string& isA() const { return m_kind; }
  PropertyTree& properties() { return *m_properties; }
  const PropertyTree& properties() const { return *m_properties; }
  // True when the owner must be evaluated again; asks the kind's update
  // function.
  bool update(EvalContext& ctx);

private:
  std::weak_ptr<Action> m_owner;

public:
  Node m_dependentOn;

private:
  std::shared_ptr<PropertyTree> m_properties;
  std::string m_kind;
};

using DependencyPtr = std::shared_ptr<Dependency>;
using DependencyList = std::list<DependencyPtr>;

class KRV_EXPORT Action {
public:
  Action();
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  virtual ~Action();

  // Evaluates the body when the action is dirty.
  virtual void evaluate(EvalContext& ctx);
  // The kind's registered evaluate function; kinds with logic override.
  virtual void evaluateBody(EvalContext& ctx);
  virtual const std::string& isA() const = 0;

  DependencyPtr add_read_dependency(Dependency* d);
  DependencyPtr add_read_dependency(DependencyPtr d);
  DependencyPtr add_write_dependency(Dependency* d);
  DependencyPtr add_write_dependency(DependencyPtr d);
  bool remove_read_dependency_to(const Node& n);
  bool remove_write_dependency_to(const Node& n);
  // Whether one of the write dependencies refers to the node.
  bool is_read_dependency(const Node& n) const;

  DependencyList& read_dependencies() { return m_readDependencies; }
  const DependencyList& read_dependencies() const { return m_readDependencies; }
  DependencyList& write_dependencies() { return m_writeDependencies; }
  const DependencyList& write_dependencies() const { return m_writeDependencies; }
  std::set<std::string>& tags() { return m_tags; }
  const std::set<std::string>& tags() const { return m_tags; }

  void dirty(bool on);
  bool dirty() const;
  void erase(bool on);
  bool erased() const;
  std::string uid() const;
  void assign_uid();

  PropertyTree& properties() { return *m_properties; }
  const PropertyTree& properties() const { return *m_properties; }

  static ActionFactory& factory();

private:
  void setFlag(const char* key, bool on);
  bool flag(const char* key) const;

  std::shared_ptr<PropertyTree> m_properties;
  DependencyList m_readDependencies;
  DependencyList m_writeDependencies;
  std::set<std::string> m_tags;
};

using ActionPtr = std::shared_ptr<Action>;
using ActionList = std::list<ActionPtr>;

class KRV_EXPORT Network : public Action {
public:
  // Evaluates every action of the list in order.
  void evaluate(EvalContext& ctx) override;
  const std::string& isA() const override { return desc(); }

  static Network* create();
  static const std::string& desc();

  void add(Action* a);
  void add(ActionPtr a);
  ActionList& actions() { return m_actions; }
  const ActionList& actions() const { return m_actions; }
  bool empty() const { return m_actions.empty(); }

private:
  ActionList m_actions;
};

// The set of modified nodes an evaluation step starts from.
using NodeSet = std::set<Node, NodeLess>;

class KRV_EXPORT Manager {
public:
  // One evaluation step from the modified nodes (see krv_assoc_eval.cpp).
  void step(AcDbDatabase* db, const NodeSet& modified);
  // Evaluates one action outside a step: its read dependencies may make it
  // dirty; no graph, statistics or log.
  void step_single_action(AcDbDatabase* db, Action& action);
  // Writes the network as a diagram (see krv_assoc_diagram.h).
  void show();

  Network topLevelNetwork;
};

}  // namespace assoc
}  // namespace krv
