// Filing helpers of the slab-model records.
#include "filing/tasvine_filing.h"

#include "frame/tasvine_resources.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

namespace krv {
namespace tasvine {

bool acceptVersion(Adesk::Int64 version, Adesk::Int32 current)
{
  if (krv::isNewerVersion(version, current)) return false;
  krv_warnOnNewVersion(static_cast<int>(version), current, kCompanionName);
  return true;
}

bool countFits(AcDbDwgFiler* filer, Adesk::Int64 count, Adesk::Int64 itemsEach)
{
  return plat::countFits(filer, count, itemsEach);
}

bool dxfTake(const resbuf& rb, Adesk::Int32& value)
{
  Adesk::Int64 whole = 0;
  if (!krv::base::dxfItemInteger(rb, krv::base::RealAsInteger::Refused, whole)) return false;
  value = static_cast<Adesk::Int32>(whole);
  return true;
}

bool dxfTake(const resbuf& rb, double& value)
{
  return krv::base::dxfItemReal(rb, true, value);
}

bool dxfTake(const resbuf& rb, std::wstring& value)
{
  CString text;
  if (!krv::base::dxfItemText(rb, text)) return false;
  value = static_cast<const wchar_t*>(text);
  return true;
}

bool dxfTake(const resbuf& rb, AcDbObjectId& value)
{
  if (plat::resbufValueKind(rb.restype) != plat::ResbufValueKind::Name) return false;
  AcDbObjectId id;
  acdbGetObjectId(id, rb.resval.rlname);
  value = id;
  return true;
}

}  // namespace tasvine
}  // namespace krv
