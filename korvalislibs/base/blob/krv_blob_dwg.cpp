// The DWG filing of krv::Blob: its byte count, then its bytes.
#include "krv_blob.h"

#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_checkstatus.h"

#include <limits>
#include <utility>

namespace krv {

namespace {

// Where a failed status is checked: at the block's own source and the line
// of the call, or at one source and line for the whole block.
struct Check {
  const char* source;
  int line;  // 0: the line of the call

  bool operator()(Acad::ErrorStatus es, int callLine) const
  {
    return arx::checkErrorStatusEqual(es, Acad::eOk, "errorStatus", source, line != 0 ? line : callLine);
  }
};

// A block longer than a count can say is not written.
bool tooLong(const Blob& block) { return block.len > std::numeric_limits<Adesk::UInt32>::max(); }

Acad::ErrorStatus writeBlock(const Blob& block, AcDbDwgFiler* filer, const Check& ok)
{
  Acad::ErrorStatus es = filer->writeUInt32(static_cast<Adesk::UInt32>(block.len));
  if (!ok(es, __LINE__))
    return es;
  if (block.len != 0) {
    es = filer->writeBytes(block.data, block.len);
    if (!ok(es, __LINE__))
      return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus readBlock(Blob& block, AcDbDwgFiler* filer, const Check& ok)
{
  block.clear();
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
    block = std::move(read);
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus Blob::dwgOut(AcDbDwgFiler* filer) const
{
  if (tooLong(*this))
    return Acad::eInvalidInput;
  return writeBlock(*this, filer, Check{kBlobSource, 0});
}

Acad::ErrorStatus Blob::dwgIn(AcDbDwgFiler* filer) { return readBlock(*this, filer, Check{kBlobSource, 0}); }

Acad::ErrorStatus Blob::dwgOut(AcDbDwgFiler* filer, const char* source, int line) const
{
  const Check ok{source, line};
  if (tooLong(*this)) {
    ok(Acad::eInvalidInput, line);
    return Acad::eInvalidInput;
  }
  return writeBlock(*this, filer, ok);
}

Acad::ErrorStatus Blob::dwgIn(AcDbDwgFiler* filer, const char* source, int line)
{
  return readBlock(*this, filer, Check{source, line});
}

}  // namespace krv
