#include "krv_basecheck.h"

#include "SmartAssert.h"

namespace krv {
namespace base {

void raiseAssert(const char* expression, const char* file, int line)
{
  smartassert::createSmartAssert(expression).setFileContext(file, line);
}

void statusCheck(Acad::ErrorStatus status, const char* file, int line)
{
  if (status != Acad::eOk && !acadErrorStatusText(status)) raiseAssert("acadErrorStatusText(stat)", file, line);
}

}  // namespace base
}  // namespace krv
