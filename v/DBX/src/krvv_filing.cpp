// Filing helpers of the alignment records: count checks.
#include "krvv_filing.h"

#include "filer/filerpeek.h"

namespace krv {
namespace alv {

bool countFits(AcDbDwgFiler* filer, Adesk::Int32 count, std::size_t perEntry)
{
  if (filer->filerStatus() != Acad::eOk) return false;
  if (plat::countFits(filer, count, static_cast<Adesk::Int64>(perEntry))) return true;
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
