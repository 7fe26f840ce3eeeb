#pragma once
// Filing helpers of the carpet records: the status check with the record's
// source name, and positional reading of DXF items whatever their group
// codes.
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"
#include "krvrecordcount.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "win/cstring.h"
#include "filer/filerpeek.h"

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
// against the record's source. An item of another kind gives the field's
// zero value; an integer that a DXF file holds under a group of reals gives
// the 32 bits that were written, whatever their sign; a real field takes an
// integer item.
constexpr krv::base::DxfItemRules kDxfRules{krv::base::WrongKind::Zero, krv::base::WrongKind::Zero,
                                            krv::base::RealAsInteger::Whole32, true, nullptr};

class DxfItems : public krv::base::DxfItemReader {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : DxfItemReader(filer, source, kDxfRules) {}
};

// The points, vectors and lines of the carpet records: taken by position,
// whatever their group code (the host's geometry writer or an older one),
// and only from point items; an item of another kind fails the read.
class DxfGeometry : public krv::base::DxfItemReader {
public:
  DxfGeometry(AcDbDxfFiler* filer, const char* source) : DxfItemReader(filer, source) {}

  using DxfItemReader::point2d;
  using DxfItemReader::vector2d;
  // A line by its points at parameters 0 and 1; a segment by its ends.
  template <class Line>
  bool line2d(Line& value, int line)
  {
    AcGePoint2d a, b;
    if (!points2d(a, b, line)) return false;
    value.set(a, b);
    return true;
  }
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
    CString v;
    check(plat::readText(m_filer, v), m_source, line);
    return v;
  }
  AcDbObjectId hardPointer(int line)
  {
    AcDbHardPointerId v;
    check(m_filer->readHardPointerId(&v), m_source, line);
    return v;
  }
  AcDbDwgFiler* filer() const { return m_filer; }
  // The entries of a counted list, `read(i)` reading entry i, while the
  // filer reads: a count above what the record holds fails the filer at the
  // items it runs into, as the DXF reader's entries refuse it at an item
  // of another kind than the entry's.
  template <class Read>
  bool entries(Adesk::Int64 count, krv::base::EntryKind, int, Read&& read)
  {
    for (Adesk::Int64 i = 0; i < count && m_filer->filerStatus() == Acad::eOk; ++i) read(i);
    return m_filer->filerStatus() == Acad::eOk;
  }

private:
  AcDbDwgFiler* m_filer;
  const char* m_source;
};

}  // namespace ombrix
}  // namespace krv
