#pragma once
// The process-wide tables from action kinds to evaluate functions and from
// dependency kinds to update functions.
#include "krv_assoc_model.h"

#include <functional>
#include <map>
#include <string>

namespace krv {
namespace assoc {

class KRV_EXPORT ActionImplRegistry {
public:
  using function = std::function<void(EvalContext&, Action&)>;
  static ActionImplRegistry& instance();
  // A kind already present keeps its function (an assertion).
  void add(const std::string& kind, const function& fn);
  // An empty function (and an assertion) for a missing kind.
  function get_evaluate(const std::string& kind) const;
  void remove(const std::string& kind);

private:
  std::map<std::string, function> m_reg;
};

class KRV_EXPORT DependencyImplRegistry {
public:
  using function = std::function<bool(EvalContext&, Dependency&)>;
  static DependencyImplRegistry& instance();
  void add(const std::string& kind, const function& fn);
  function get_update(const std::string& kind) const;
  void remove(const std::string& kind);

private:
  std::map<std::string, function> m_reg;
};

}  // namespace assoc
}  // namespace krv
