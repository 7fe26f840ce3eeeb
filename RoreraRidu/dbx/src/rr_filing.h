#pragma once
// Filing helpers of the construction-component records: the status check
// with the record's source name, the version head every record starts with,
// and positional reading of DXF items.
#include "krv_basecheck.h"
#include "krv_versionwarn.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "win/cstring.h"

namespace krv {
namespace rr {

constexpr Adesk::Int32 kRecordVersion = 3;
constexpr const wchar_t* kModuleName = L"KRV_RoreraRidu.ARX";

inline void check(Acad::ErrorStatus status, const char* source, int line)
{
  krv::base::statusCheck(status, source, line);
}

// After the version was read: false when the record is newer than this
// module (the reader answers eMakeMeProxy before any notice); otherwise an
// older record gets its notice.
inline bool acceptVersion(Adesk::Int32 version)
{
  if (version > kRecordVersion) return false;
  krv_warnOnNewVersion(version, kRecordVersion, kModuleName);
  return true;
}

// Reads the items of a DXF record one after the other, whatever their group
// codes, each read checked against the record's source.
class DxfItems {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : m_filer(filer), m_source(source) {}

  // The next item; false when none could be read.
  bool next(int line)
  {
    m_rb = resbuf{};
    const Acad::ErrorStatus status = m_filer->readResBuf(&m_rb);
    check(status, m_source, line);
    return status == Acad::eOk;
  }
  const resbuf& item() const { return m_rb; }
  long int32(int line) { return next(line) ? intValue() : 0; }
  int int16(int line) { return next(line) ? static_cast<Adesk::Int16>(intValue()) : 0; }
  double real(int line)
  {
    return next(line) && plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Real ? m_rb.resval.rreal
                                                                                            : 0.0;
  }
  // A text item; false (and the filer failed) for an item without text.
  bool text(CString& value, int line)
  {
    if (!next(line)) return false;
    if (plat::resbufValueKind(m_rb.restype) != plat::ResbufValueKind::String) return fail();
    value = m_rb.resval.rstring ? m_rb.resval.rstring : L"";
    return true;
  }
  // An object-name item; false (and the filer failed) for any other item.
  bool id(AcDbObjectId& value, int line)
  {
    if (!next(line)) return false;
    if (plat::resbufValueKind(m_rb.restype) != plat::ResbufValueKind::Name) return fail();
    value = AcDbObjectId::kNull;
    check(acdbGetObjectId(value, m_rb.resval.rlname), m_source, line);
    return true;
  }
  AcDbObjectId idOrNull(int line)
  {
    AcDbObjectId value;
    if (next(line) && plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Name)
      check(acdbGetObjectId(value, m_rb.resval.rlname), m_source, line);
    return value;
  }
  AcDbDxfFiler* filer() const { return m_filer; }

private:
  long intValue() const
  {
    switch (plat::resbufValueKind(m_rb.restype)) {
    case plat::ResbufValueKind::Short: return m_rb.resval.rint;
    case plat::ResbufValueKind::Long: return m_rb.resval.rlong;
    case plat::ResbufValueKind::Int64: return static_cast<long>(m_rb.resval.mnLongPtr);
    default: return 0;
    }
  }
  // An item of another kind where a count promised one more entry: the count
  // was more than the record holds.
  bool fail()
  {
    m_filer->setError(Acad::eDxfReadFailed, L"an entry of the record's count is missing");
    return false;
  }

  AcDbDxfFiler* m_filer;
  const char* m_source;
  resbuf m_rb{};
};

}  // namespace rr
}  // namespace krv
