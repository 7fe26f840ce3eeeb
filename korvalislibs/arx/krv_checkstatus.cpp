// The status check that raises an assertion on a mismatch.
#include "krv_checkstatus.h"

#include "SmartAssert.h"

#include <string>

namespace krv {
namespace arx {

namespace {

std::wstring statusText(Acad::ErrorStatus es)
{
  // A status for which the host has no text is shown as its decimal number, so the report still
  // identifies it.
  const ACHAR* text = acadErrorStatusText(es);
  return text ? std::wstring(text) : std::to_wstring(static_cast<int>(es));
}

}  // namespace

bool reportErrorStatusMismatch(Acad::ErrorStatus es, Acad::ErrorStatus es2, const char* expression, const char* file,
                               int line)
{
  // checkErrorStatusEqual() has already compared the two; this covers direct callers, for whom
  // equal statuses raise nothing.
  if (es == es2)
    return true;
  // A std::string must not be built from a null pointer, so a missing name becomes an empty one.
  const std::string fileName = file ? file : "";
  KRV_REPORT_AT("es == es2", fileName, line)
      .printValue(std::string(expression ? expression : ""), std::string("expression"))
      .printValue(statusText(es), std::string("acadErrorStatusText(es)"))
      .printValue(statusText(es2), std::string("acadErrorStatusText(es2)"))
      .printValue(fileName, std::string("file"))
      .printValue(line, std::string("line"));
  return false;
}

}  // namespace arx
}  // namespace krv
