// Filing helpers of the alignment records: count checks.
#include "krvv_filing.h"

namespace krv {
namespace alv {

namespace {
// The items left in the record from the filer's position.
Adesk::Int64 itemsLeft(AcDbDwgFiler* filer)
{
  const Adesk::Int64 here = filer->tell();
  if (filer->seek(0, AcDb::kSeekFromEnd) != Acad::eOk) return 0;
  const Adesk::Int64 end = filer->tell();
  filer->seek(here, AcDb::kSeekFromStart);
  return end - here;
}
}  // namespace

bool countFits(AcDbDwgFiler* filer, Adesk::Int32 count, std::size_t perEntry)
{
  if (filer->filerStatus() != Acad::eOk) return false;
  const Adesk::Int64 needed = static_cast<Adesk::Int64>(count) * static_cast<Adesk::Int64>(perEntry);
  if (count >= 0 && needed <= itemsLeft(filer)) return true;
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return false;
}

bool countFits(AcDbDxfFiler* filer, Adesk::Int32 count, std::size_t /*perEntry*/)
{
  if (filer->filerStatus() != Acad::eOk) return false;
  // A DXF reader takes its entries one by one and stops at the first item
  // that is missing, so only the sign can be told in advance.
  if (count >= 0) return true;
  filer->setError(Acad::eDxfReadFailed, L"a count of the record is negative");
  return false;
}

}  // namespace alv
}  // namespace krv
