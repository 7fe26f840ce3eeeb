#include "tablenames.h"

#include "db/dbsymtb.h"
#include "rx/rxclass.h"
#include "win/casefold.h"

namespace plat::io {

bool TableRecordNames::refuses(const AcDbObject* record, std::wstring& reason)
{
  const auto* named = AcDbSymbolTableRecord::cast(record);
  if (named == nullptr || named->isErased() || AcDbBlockTableRecord::cast(record) != nullptr)
    return false;
  const std::wstring name = named->getName() != nullptr ? named->getName() : L"";
  if (name.empty())
    reason = L"a table record without a name";
  else if (!m_taken.insert(std::wstring(record->isA()->name()) + L'\n' + plat::foldCase(name)).second)
    reason = L"its table has a record of its name";
  else
    return false;
  return true;
}

}  // namespace plat::io
