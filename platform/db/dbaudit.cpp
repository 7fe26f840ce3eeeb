#include "db/dbaudit.h"

#include "ap/messagesink.h"

#include <string>

void AcDbAuditInfo::printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation, const ACHAR* defaultValue)
{
  auto text = [](const ACHAR* s) { return std::wstring(s != nullptr ? s : L""); };
  std::wstring line = L"\n" + text(name) + L"  " + text(value) + L"  " + text(validation);
  if (defaultValue != nullptr && *defaultValue != 0)
    line += L"  " + text(defaultValue);
  plat::messageSink().post(plat::MessageKind::CommandLine, line);
}
