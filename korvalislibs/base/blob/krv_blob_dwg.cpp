// The DWG filing of krv::Blob: its byte count, then its bytes.
#include "krv_blob.h"

#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_checkstatus.h"

#include <limits>
#include <utility>

namespace krv {

namespace {

bool ok(Acad::ErrorStatus es, int line)
{
  return arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", kBlobSource, line);
}

}  // namespace

Acad::ErrorStatus Blob::dwgOut(AcDbDwgFiler* filer) const
{
  if (len > std::numeric_limits<Adesk::UInt32>::max())
    return Acad::eInvalidInput;
  Acad::ErrorStatus es = filer->writeUInt32(static_cast<Adesk::UInt32>(len));
  if (!ok(es, __LINE__))
    return es;
  if (len != 0) {
    es = filer->writeBytes(data, len);
    if (!ok(es, __LINE__))
      return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Blob::dwgIn(AcDbDwgFiler* filer)
{
  clear();
  Adesk::UInt32 count = 0;
  Acad::ErrorStatus es = filer->readUInt32(&count);
  if (!ok(es, __LINE__))
    return es;
  if (count != 0) {
    // A count the record's block does not hold is a damaged record; it
    // sizes nothing.
    std::size_t stored = 0;
    if (plat::peekBytesLength(filer, stored) && stored != count) {
      es = Acad::eDwgObjectImproperlyRead;
      ok(es, __LINE__);
      return es;
    }
    Blob read;
    read.allocate(count);
    es = filer->readBytes(read.data, count);
    if (!ok(es, __LINE__))
      return es;
    *this = std::move(read);
  }
  return Acad::eOk;
}

}  // namespace krv
