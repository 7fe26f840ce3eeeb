#pragma once
// Narrow texts filed as raw bytes behind a 32-bit length, with no
// character-set conversion: the form the property map and the property
// tree use for names and text values.
#include "acadstrc.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"

#include <string>

namespace krv {
namespace filing {

// A longer length read from a file is taken for damage: it must not decide
// alone how much is allocated.
constexpr Adesk::UInt32 kMaxByteTextLength = 16u * 1024u * 1024u;

inline Acad::ErrorStatus writeByteText(AcDbDwgFiler& filer, const std::string& text)
{
  Acad::ErrorStatus es = filer.writeUInt32(static_cast<Adesk::UInt32>(text.size()));
  if (es != Acad::eOk || text.empty()) return es;
  return filer.writeBytes(text.data(), text.size());
}

inline Acad::ErrorStatus readByteText(AcDbDwgFiler& filer, std::string& text)
{
  Adesk::UInt32 length = 0;
  Acad::ErrorStatus es = filer.readUInt32(&length);
  if (es != Acad::eOk) return es;
  text.clear();
  if (length == 0) return Acad::eOk;
  // Nor does a length the next byte block of the record does not have.
  std::size_t stored = 0;
  if (length > kMaxByteTextLength || (plat::peekBytesLength(&filer, stored) && stored != length)) {
    filer.setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  text.resize(length);
  return filer.readBytes(&text[0], length);
}

}  // namespace filing
}  // namespace krv
