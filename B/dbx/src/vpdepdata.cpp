#include "KRV_CVpDepData.h"

#include "KRV_CMeshParam.h"

#include "db/dbhostapp.h"

namespace krv {
namespace reinf {

std::function<int()>& textBlocksPerViewportSwitch()
{
  static std::function<int()> source;
  return source;
}

int textBlocksPerViewport()
{
  const std::function<int()>& source = textBlocksPerViewportSwitch();
  if (source) return source();
  // The flag of the working drawing's mesh parameters.
  if (!acdbHostApplicationServices()->workingDatabase()) return 0;
  return krv_getMeshParam()->getTbPerVp();
}

}  // namespace reinf
}  // namespace krv
