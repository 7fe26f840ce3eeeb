#pragma once
// The drawing object that files a drawing's mesh parameters. It holds no
// data of its own; its record is the mesh parameters' record of the
// database that owns it. The companion application places it in the
// drawing; this module only files it.
#include "tekoralb_export.h"

#include "db/dbobject.h"
#include "rx/rxboiler.h"

#include <cstddef>
#include <new>

class TEKORALB_EXPORT KRV_CDictParam : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CDictParam);

  KRV_CDictParam() = default;
  ~KRV_CDictParam() override = default;
  // Arrays of these objects cannot be made.
  static void* operator new[](std::size_t) { throw std::bad_alloc(); }
  static void operator delete[](void*) noexcept {}

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};
