// Filing helpers of the level-mark records.
#include "gm_filing.h"

#include "filer/filerpeek.h"

namespace krv {
namespace gm {

Acad::ErrorStatus checkDwgCount(AcDbDwgFiler* filer, Adesk::Int64 count)
{
  if (plat::countFits(filer, count)) return Acad::eOk;
  // The status is set as well as returned, so later checks of the filer see the failure even where
  // a caller drops the result.
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

Acad::ErrorStatus checkDxfCount(AcDbDxfFiler* filer, Adesk::Int64 count)
{
  // Only the sign is tested: zero passes as an empty list, and so does a count larger than the
  // items that follow.
  if (count >= 0) return Acad::eOk;
  filer->setError(Acad::eDxfReadFailed, L"negative count %lld", static_cast<long long>(count));
  return Acad::eDxfReadFailed;
}

long dxfInt(const resbuf& rb)
{
  // Starts at zero so that an item the helper leaves unread gives 0.
  Adesk::Int64 value = 0;
  krv::base::dxfItemInteger(rb, kDxfRules.realAsInteger, value);
  return static_cast<long>(value);
}

double dxfReal(const resbuf& rb)
{
  double value = 0.0;
  krv::base::dxfItemReal(rb, kDxfRules.integerAsReal, value);
  return value;
}

AcGePoint3d dxfPoint(const resbuf& rb)
{
  AcGePoint3d point = AcGePoint3d::kOrigin;
  krv::base::dxfItemPoint(rb, point);
  return point;
}

CString dxfString(const resbuf& rb)
{
  CString text;
  krv::base::dxfItemText(rb, text);
  return text;
}

}  // namespace gm
}  // namespace krv
