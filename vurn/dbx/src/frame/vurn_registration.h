#pragma once
// Registrations that live as long as the module's code: each is a static
// object of the module that enters one key in a registry of the
// associativity manager when the code is loaded and takes it out again when
// the code is unloaded. Element plugins use krv::elem::PluginCreatorRegistration.
#include "krv_assoc_factory.h"
#include "krv_assoc_link_action.h"
#include "krv_assoc_model.h"
#include "krv_assoc_registry.h"

#include <boost/noncopyable.hpp>

#include <functional>
#include <string>
#include <utility>

namespace krv {
namespace vurn {

// A network action kind in the action factory (replacing an earlier entry).
class ActionKindRegistration : boost::noncopyable {
public:
  ActionKindRegistration(std::string kind, std::function<assoc::Action*()> creator) : m_kind(std::move(kind))
  {
    assoc::Action::factory().register_creator(m_kind, creator);
  }
  ~ActionKindRegistration() { assoc::Action::factory().unregister_creator(m_kind); }

private:
  std::string m_kind;
};

// A link action of the older graph in the link-action registry.
class LinkActionRegistration : boost::noncopyable {
public:
  LinkActionRegistration(std::string id, AssocActionRegistry::creator creator) : m_id(std::move(id))
  {
    AssocActionRegistry::instance().add(m_id, creator);
  }
  ~LinkActionRegistration() { AssocActionRegistry::instance().remove(m_id); }

private:
  std::string m_id;
};

// A dependency kind's update function in the dependency registry.
class DependencyKindRegistration : boost::noncopyable {
public:
  DependencyKindRegistration(std::string kind, assoc::DependencyImplRegistry::function update)
      : m_kind(std::move(kind))
  {
    assoc::DependencyImplRegistry::instance().add(m_kind, update);
  }
  ~DependencyKindRegistration() { assoc::DependencyImplRegistry::instance().remove(m_kind); }

private:
  std::string m_kind;
};

}  // namespace vurn
}  // namespace krv
