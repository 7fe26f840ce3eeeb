#include "krv_assert_mfc.h"

#include "ap/messagesink.h"

#include <sstream>

void krv_assert_mfc_handler(const krv::smartassert::SmartAssertContext& context)
{
  if (krv::smartassert::SmartAssert::is_ignored(context)) return;
  std::wostringstream report;
  context.toStream(report);
  plat::messageSink().post(plat::MessageKind::Alert, report.str(), L"Assertion failed");
}
