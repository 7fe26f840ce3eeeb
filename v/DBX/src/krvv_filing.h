#pragma once
// Filing helpers of the alignment records: the status check with the
// record's source name, the version head (newer records are refused before
// any notice), strings read from the host's buffers, counts checked before
// they size anything, and positional reading of DXF items.
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "tekoralv_module.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"
#include "win/cstring.h"

namespace krv {
namespace alv {

constexpr Adesk::Int32 kRecordVersion = 105;
constexpr Adesk::Int32 kMarker = 123456789;

inline void check(Acad::ErrorStatus status, const char* source, int line)
{
  krv::base::statusCheck(status, source, line);
}

// After the version was read: false for a record newer than the module (the
// reader answers eMakeMeProxy before any notice); otherwise an older record
// gets its notice.
inline bool acceptVersion(Adesk::Int32 version)
{
  if (version > kRecordVersion) return false;
  krv_warnOnNewVersion(version, kRecordVersion, kVersionModuleName);
  return true;
}

// A string item of a DWG record; the host's buffer is released.
inline CString readString(AcDbDwgFiler* filer, const char* source, int line)
{
  ACHAR* text = nullptr;
  check(filer->readString(&text), source, line);
  CString value(text ? text : L"");
  acutDelBuffer(text);
  return value;
}

// A count read from a record may size a list only when it is not negative
// and each of its entries still has at least `perEntry` bytes left to come
// (a DWG record) or one item (a DXF record). Otherwise the filer fails with
// eInvalidInput and the reader stops.
bool countFits(AcDbDwgFiler* filer, Adesk::Int32 count, std::size_t perEntry);
bool countFits(AcDbDxfFiler* filer, Adesk::Int32 count, std::size_t perEntry);

// Reads the items of a DXF record one after the other, whatever their group
// codes, each read checked against the record's source.
class DxfItems {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : m_filer(filer), m_source(source) {}

  // The next item; false when none could be read.
  bool next(int line);
  const resbuf& item() const { return m_rb; }
  short code() const { return m_rb.restype; }
  Adesk::Int32 int32(int line) { return next(line) ? intValue() : 0; }
  Adesk::Int16 int16(int line) { return next(line) ? static_cast<Adesk::Int16>(intValue()) : 0; }
  double real(int line);
  AcGePoint3d point(int line);
  CString text(int line);
  // An object-name item as an id; null for any other item.
  AcDbObjectId id(int line);
  Adesk::Int32 intValue() const;
  AcDbDxfFiler* filer() const { return m_filer; }

private:
  AcDbDxfFiler* m_filer;
  const char* m_source;
  resbuf m_rb{};
};

}  // namespace alv
}  // namespace krv
