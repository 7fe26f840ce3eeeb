/*
 * Counts and reports the defects an audit finds. auditError handles a single defect: it counts it,
 * runs the repair callback when repairing is on, counts a successful repair and prints one line
 * through printError. auditName and auditHandle build the object label for such lines.
 */
#include "db/dbaudit.h"

#include "ap/messagesink.h"
#include "db/dbid.h"
#include "db/dbobject.h"
#include "rx/rxclass.h"

#include <string>

int AcDbAuditInfo::numNotRepairable() const
{
  int count = 0;
  // Adds up the counts rather than the entries: two kinds met 2 and 3 times give 5.
  for (const auto& entry : mNotRepairable)
    count += entry.second;
  return count;
}

const wchar_t* plat::db::unrepairableName(Unrepairable defect)
{
  switch (defect) {
  case Unrepairable::LevelMarkSymbolBlock:
    return L"level mark without its symbol block";
  case Unrepairable::SlabOutline:
    return L"slab outline that no repair leaves valid";
  case Unrepairable::CarpetReportedOnly:
    return L"carpet defect its rules report and never repair";
  case Unrepairable::CarpetBeyondRepair:
    return L"carpet part that no repair brings onto its rule";
  case Unrepairable::PositionStyleDictionary:
    return L"position symbol whose style dictionary is no dictionary";
  case Unrepairable::PositionDefaultStyleName:
    return L"position symbol whose default style's name names no style";
  }
  return L"";
}

void AcDbAuditInfo::printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation, const ACHAR* defaultValue)
{
  auto text = [](const ACHAR* s) { return std::wstring(s != nullptr ? s : L""); };
  std::wstring line = L"\n" + text(name) + L"  " + text(value) + L"  " + text(validation);
  // The last column is left off when it is null or empty, as for a defect found without repairing.
  if (defaultValue != nullptr && *defaultValue != 0)
    line += L"  " + text(defaultValue);
  plat::messageSink().post(plat::MessageKind::CommandLine, line);
}

std::wstring plat::db::auditHandle(AcDbObjectId id)
{
  // A handle has 64 bits, so at most 16 hexadecimal digits and the terminator have to fit.
  ACHAR handle[32] = {};
  id.handle().getIntoAsciiBuffer(handle);
  return handle;
}

std::wstring plat::db::auditName(const AcDbObject* object)
{
  return std::wstring(object->isA()->name()) + L"(" + auditHandle(object->objectId()) + L")";
}

void plat::db::auditError(AcDbAuditInfo* info, const std::wstring& name, const std::wstring& value,
                          const std::wstring& validation, const std::function<std::wstring()>& fix,
                          const std::wstring& notDone)
{
  if (info == nullptr)
    return;
  info->errorsFound(1);
  // The callback returns a text saying what it did; an empty one means the repair failed, so
  // notDone is printed and errorsFixed is not raised. Without repairing it is not called.
  std::wstring done = info->fixErrors() && fix ? fix() : std::wstring();
  if (!done.empty())
    info->errorsFixed(1);
  else if (info->fixErrors())
    done = notDone;
  info->printError(name.c_str(), value.c_str(), validation.c_str(), done.c_str());
}
