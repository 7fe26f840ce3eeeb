#pragma once
// Filing helpers of the carpet records: the status check with the record's
// source name, and positional reading of DXF items whatever their group
// codes.
#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "win/cstring.h"

#include <cmath>
#include <cstdint>

namespace krv {
namespace ombrix {

constexpr int kRecordVersion = 50;

// After a record's version was read: false when the record is newer than
// this module (the reader answers eMakeMeProxy); an older one gets the
// older-version notice.
inline bool acceptVersion(int version)
{
  if (version > kRecordVersion) return false;
  krv_warnOnNewVersion(version, kRecordVersion, L"KRV_OMBRIX.ARX");
  return true;
}

inline void check(Acad::ErrorStatus status, const char* source, int line)
{
  krv::base::statusCheck(status, source, line);
}

// A record that cannot be read on: the filer keeps the failure.
inline void failRead(AcDbDwgFiler* filer, const wchar_t*) { filer->setFilerStatus(Acad::eDwgObjectImproperlyRead); }
inline void failRead(AcDbDxfFiler* filer, const wchar_t* why) { filer->setError(Acad::eDxfReadFailed, L"%ls", why); }

// Reads the items of a DXF record one after the other, each read checked
// against the record's source.
class DxfItems {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : m_filer(filer), m_source(source) {}

  bool next(int line)
  {
    m_rb = resbuf{};
    const Acad::ErrorStatus status = m_filer->readResBuf(&m_rb);
    check(status, m_source, line);
    return status == Acad::eOk;
  }
  const resbuf& item() const { return m_rb; }
  std::int32_t int32(int line) { return next(line) ? intValue() : 0; }
  std::uint32_t uint32(int line) { return static_cast<std::uint32_t>(int32(line)); }
  bool boolean(int line) { return int32(line) != 0; }
  double real(int line)
  {
    if (!next(line)) return 0.0;
    switch (plat::resbufValueKind(m_rb.restype)) {
    case plat::ResbufValueKind::Real: return m_rb.resval.rreal;
    default: return static_cast<double>(intValue());
    }
  }
  CString text(int line)
  {
    if (!next(line) || plat::resbufValueKind(m_rb.restype) != plat::ResbufValueKind::String) return CString();
    return CString(m_rb.resval.rstring ? m_rb.resval.rstring : L"");
  }
  AcDbObjectId id(int line)
  {
    AcDbObjectId value;
    if (next(line) && plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Name)
      check(acdbGetObjectId(value, m_rb.resval.rlname), m_source, line);
    return value;
  }
  AcDbDxfFiler* filer() const { return m_filer; }

private:
  // An integer that a DXF file holds under a group of reals: the 32 bits
  // that were written, whatever their sign.
  static std::int32_t wholeValue(double v)
  {
    if (!(v > -2147483649.0 && v < 4294967296.0)) return 0;
    const long long whole = std::llround(v);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
  }
  std::int32_t intValue() const
  {
    switch (plat::resbufValueKind(m_rb.restype)) {
    case plat::ResbufValueKind::Short: return m_rb.resval.rint;
    case plat::ResbufValueKind::Long: return static_cast<std::int32_t>(m_rb.resval.rlong);
    case plat::ResbufValueKind::Int64: return static_cast<std::int32_t>(m_rb.resval.mnLongPtr);
    case plat::ResbufValueKind::Real: return wholeValue(m_rb.resval.rreal);
    default: return 0;
    }
  }

  AcDbDxfFiler* m_filer;
  const char* m_source;
  resbuf m_rb{};
};

// The DWG reads of the carpet's records, each checked.
class DwgReader {
public:
  DwgReader(AcDbDwgFiler* filer, const char* source) : m_filer(filer), m_source(source) {}
  std::int32_t int32(int line)
  {
    Adesk::Int32 v = 0;
    check(m_filer->readInt32(&v), m_source, line);
    return v;
  }
  std::uint32_t uint32(int line)
  {
    Adesk::UInt32 v = 0;
    check(m_filer->readUInt32(&v), m_source, line);
    return v;
  }
  double real(int line)
  {
    double v = 0.0;
    check(m_filer->readDouble(&v), m_source, line);
    return v;
  }
  // A 32-bit Boolean: true only when 1.
  bool boolean(int line)
  {
    Adesk::Boolean v = 0;
    check(m_filer->readBoolean(&v), m_source, line);
    return v == 1;
  }
  bool byteBool(int line)
  {
    bool v = false;
    check(m_filer->readBool(&v), m_source, line);
    return v;
  }
  CString text(int line)
  {
    AcString v;
    check(m_filer->readString(v), m_source, line);
    return CString(v.kwszPtr());
  }
  AcDbObjectId hardPointer(int line)
  {
    AcDbHardPointerId v;
    check(m_filer->readHardPointerId(&v), m_source, line);
    return v;
  }
  AcDbDwgFiler* filer() const { return m_filer; }

private:
  AcDbDwgFiler* m_filer;
  const char* m_source;
};

}  // namespace ombrix
}  // namespace krv
