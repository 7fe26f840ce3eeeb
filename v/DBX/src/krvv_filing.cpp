// Filing helpers of the alignment records: count checks and positional DXF
// items.
#include "krvv_filing.h"

#include "ge/gepnt3d.h"

namespace krv {
namespace alv {

namespace {
constexpr const char* kSrc = "v/DBX/src/krvv_filing";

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

bool DxfItems::next(int line)
{
  m_rb = resbuf{};
  const Acad::ErrorStatus status = m_filer->readResBuf(&m_rb);
  check(status, m_source, line);
  return status == Acad::eOk;
}

Adesk::Int32 DxfItems::intValue() const
{
  switch (plat::resbufValueKind(m_rb.restype)) {
  case plat::ResbufValueKind::Short: return m_rb.resval.rint;
  case plat::ResbufValueKind::Long: return m_rb.resval.rlong;
  case plat::ResbufValueKind::Int64: return static_cast<Adesk::Int32>(m_rb.resval.mnLongPtr);
  default: return 0;
  }
}

double DxfItems::real(int line)
{
  if (!next(line)) return 0.0;
  switch (plat::resbufValueKind(m_rb.restype)) {
  case plat::ResbufValueKind::Real: return m_rb.resval.rreal;
  case plat::ResbufValueKind::Short:
  case plat::ResbufValueKind::Long:
  case plat::ResbufValueKind::Int64: return intValue();
  default: return 0.0;
  }
}

AcGePoint3d DxfItems::point(int line)
{
  if (!next(line) || plat::resbufValueKind(m_rb.restype) != plat::ResbufValueKind::Point) return AcGePoint3d();
  return AcGePoint3d(m_rb.resval.rpoint[0], m_rb.resval.rpoint[1], m_rb.resval.rpoint[2]);
}

CString DxfItems::text(int line)
{
  if (!next(line) || plat::resbufValueKind(m_rb.restype) != plat::ResbufValueKind::String || !m_rb.resval.rstring)
    return CString();
  return CString(m_rb.resval.rstring);
}

AcDbObjectId DxfItems::id(int line)
{
  AcDbObjectId value;
  if (next(line) && plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Name)
    check(acdbGetObjectId(value, m_rb.resval.rlname), m_source, line);
  return value;
}

}  // namespace alv
}  // namespace krv
