// The barmark's filers. They file the base record (whose readers keep the
// record version in the barmark's per-drawing slot); the barmark's own
// fields join the record together with the filing of its bar ends. Until
// then the module registers no barmark class, so drawings keep barmarks as
// proxies and only barmarks made in this session are filed.
#include "KRV_CBarMark.h"

namespace {
const wchar_t* const kSubclass = L"KRV_CBarMark";
}  // namespace

Acad::ErrorStatus KRV_CBarMark::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return dwgOutFieldsRc(filer);
}

Acad::ErrorStatus KRV_CBarMark::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  return dwgInFieldsRc(filer, version);
}

Acad::ErrorStatus KRV_CBarMark::dxfOutFields(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  return dxfOutFieldsRc(filer, kSubclass);
}

Acad::ErrorStatus KRV_CBarMark::dxfInFields(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  return dxfInFieldsRc(filer, kSubclass, version);
}
