#include "KRV_CVpDepData.h"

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
  return source ? source() : 0;
}

}  // namespace reinf
}  // namespace krv
