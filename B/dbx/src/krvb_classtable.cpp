#include "krvb_classtable.h"

#include "KRV_CDictRcParam.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"

namespace krv {
namespace reinf {

const std::vector<RegisterClassFn>& classTable()
{
  static const std::vector<RegisterClassFn> table = {
      static_cast<RegisterClassFn>(&KRV_CDictRcParam::rxInit),
      static_cast<RegisterClassFn>(&KRV_CRcStyle::rxInit),
  };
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
  static const std::vector<std::function<void()>> steps = {
      // The drawing's distribution bars are optimised from now on; the flag
      // is filed with the parameters.
      [] { KRV_CRcParam::instanceNc(nullptr)->setVEOptimizeNew(); },
  };
  return steps;
}

std::vector<std::function<void()>>& oldSpiralCorrections()
{
  static std::vector<std::function<void()>> corrections;
  return corrections;
}

std::vector<std::function<void()>>& s2ConversionPasses()
{
  static std::vector<std::function<void()>> passes;
  return passes;
}

KRV_CDocData<bool>*& fadedOutObjtsFlag()
{
  static KRV_CDocData<bool>* flag = nullptr;
  return flag;
}

}  // namespace reinf
}  // namespace krv
