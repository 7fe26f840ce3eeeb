// Filing helpers of the level-mark records.
#include "gm_filing.h"

namespace krv {
namespace gm {

Acad::ErrorStatus checkDwgCount(AcDbDwgFiler* filer, Adesk::Int64 count)
{
  Adesk::Int64 left = -1;
  const Adesk::Int64 here = filer->tell();
  if (filer->seek(0, AcDb::kSeekFromEnd) == Acad::eOk) {
    left = filer->tell() - here;
    filer->seek(here, AcDb::kSeekFromStart);
  }
  if (count >= 0 && (left < 0 || count <= left)) return Acad::eOk;
  filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return Acad::eDwgObjectImproperlyRead;
}

Acad::ErrorStatus checkDxfCount(AcDbDxfFiler* filer, Adesk::Int64 count)
{
  if (count >= 0) return Acad::eOk;
  filer->setError(Acad::eDxfReadFailed, L"negative count %lld", static_cast<long long>(count));
  return Acad::eDxfReadFailed;
}

long dxfInt(const resbuf& rb)
{
  switch (plat::resbufValueKind(rb.restype)) {
  case plat::ResbufValueKind::Short: return rb.resval.rint;
  case plat::ResbufValueKind::Long: return rb.resval.rlong;
  case plat::ResbufValueKind::Int64: return static_cast<long>(rb.resval.mnLongPtr);
  case plat::ResbufValueKind::Real: return static_cast<long>(rb.resval.rreal);
  default: return 0;
  }
}

double dxfReal(const resbuf& rb)
{
  switch (plat::resbufValueKind(rb.restype)) {
  case plat::ResbufValueKind::Real: return rb.resval.rreal;
  case plat::ResbufValueKind::Short: return rb.resval.rint;
  case plat::ResbufValueKind::Long: return rb.resval.rlong;
  default: return 0.0;
  }
}

AcGePoint3d dxfPoint(const resbuf& rb)
{
  if (plat::resbufValueKind(rb.restype) != plat::ResbufValueKind::Point) return AcGePoint3d::kOrigin;
  return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

CString dxfString(const resbuf& rb)
{
  if (plat::resbufValueKind(rb.restype) != plat::ResbufValueKind::String || !rb.resval.rstring) return CString();
  return CString(rb.resval.rstring);
}

}  // namespace gm
}  // namespace krv
