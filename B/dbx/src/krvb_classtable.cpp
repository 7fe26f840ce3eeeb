#include "krvb_classtable.h"

namespace krv {
namespace reinf {

const std::vector<RegisterClassFn>& classTable()
{
  static const std::vector<RegisterClassFn> table = {};
  return table;
}

const std::vector<ClassDescFn>& persSubentIdClasses()
{
  static const std::vector<ClassDescFn> classes = {};
  return classes;
}

const std::vector<ClassDescFn>& persSubentIdRemovalOrder()
{
  static const std::vector<ClassDescFn> classes = {};
  return classes;
}

const std::vector<std::function<void()>>& drawingLoadedSteps()
{
  static const std::vector<std::function<void()>> steps = {};
  return steps;
}

}  // namespace reinf
}  // namespace krv
