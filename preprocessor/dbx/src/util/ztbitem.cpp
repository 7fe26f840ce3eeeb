// Project-database records filed inside other objects' DWG data.
#include "krvgutildbx.h"

#include "krv_basecheck.h"

#include "filer/dwgfiler.h"

namespace {
constexpr const char* kSrc = "krvgutildbx";
}

Acad::ErrorStatus KrvZtbWriteItem(AcDbDwgFiler* filer, const void* data, long length)
{
  if (length < 0 || (length > 0 && !data)) return Acad::eInvalidInput;
  filer->writeInt32(static_cast<Adesk::Int32>(length));
  if (length == 0) return filer->filerStatus();
  const Acad::ErrorStatus status = filer->writeBytes(data, static_cast<Adesk::UIntPtr>(length));
  krv::base::statusCheck(status, kSrc, 233);
  return status;
}

Acad::ErrorStatus KrvZtbReadItem(AcDbDwgFiler* filer, void* buffer, long& length)
{
  Adesk::Int32 stored = 0;
  const Acad::ErrorStatus read = filer->readInt32(&stored);
  krv::base::statusCheck(read, kSrc, 242);
  if (read != Acad::eOk) return read;
  if (stored < 0 || length < stored) return Acad::eMakeMeProxy;
  if (stored == 0) return Acad::eOk;
  return filer->readBytes(buffer, static_cast<Adesk::UIntPtr>(stored));
}
