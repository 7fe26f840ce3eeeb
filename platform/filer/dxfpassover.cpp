/*
 * Reads and drops groups until the object ends, extended data begins or the filer reports an
 * error.
 */
#include "filer/dxfpassover.h"

#include "filer/dxffiler.h"

namespace plat {

Acad::ErrorStatus passOverRecord(AcDbDxfFiler* filer)
{
  while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject() && !filer->atExtendedData()) {
    resbuf rb{};
    if (filer->readResBuf(&rb) != Acad::eOk) break;
  }
  return filer->filerStatus();
}

}  // namespace plat
