#pragma once
// Filing helpers of the carpet records: the status check with the record's
// source name, and positional reading of DXF items, each under the group
// code its writer files it under.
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
#include "krv_versionrule.h"

#include <cstdint>
#include <utility>

namespace krv {
namespace ombrix {

constexpr int kRecordVersion = 50;

// After a record's version was read: false when the record is newer than
// this module (the reader answers eMakeMeProxy), and for a version below
// zero, which is the same bits as a newer one unsigned; an older one gets
// the older-version notice.
inline bool acceptVersion(int version)
{
  if (krv::isNewerVersion(version, kRecordVersion)) return false;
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

using krv::base::passOverRecord;

// The codes the host's geometry writer (AcGeDxfIO) files a 2-D point and a
// 2-D vector under; a line is filed as two points.
constexpr AcDb::DxfCode kPointGroup = AcDb::kDxfXCoord;
constexpr AcDb::DxfCode kVectorGroup = AcDb::DxfCode(11);

// The field reads of the carpet records. Each names the group its writer
// files the field under (the writer's own code constant), so that a group
// left out, one written twice or one of a later field refuses the record at
// that field instead of shifting every field after it.
class DxfFieldReader : public krv::base::DxfItemReader {
public:
  // The record's version, filed under group 90: eOk for one this module
  // reads (an older one gets the older-version notice); eMakeMeProxy for a
  // newer one and for one below zero, which the binary record holds as the
  // same bits unsigned; the filer's status when none could be read.
  Acad::ErrorStatus recordVersion(int& version, int line)
  {
    const Acad::ErrorStatus status = DxfItemReader::version(version, kRecordVersion, AcDb::kDxfInt32, line);
    if (status == Acad::eOk) krv_warnOnNewVersion(version, kRecordVersion, L"KRV_OMBRIX.ARX");
    return status;
  }

protected:
  DxfFieldReader(AcDbDxfFiler* filer, const char* source, const krv::base::DxfItemRules& rules)
      : DxfItemReader(filer, source, rules)
  {
  }
};

// Reads the items of a DXF record one after the other, each read checked
// against the record's source. An item of another kind gives the field's
// zero value; an integer that a DXF file holds under a group of reals gives
// the 32 bits that were written, whatever their sign; a real field takes an
// integer item.
constexpr krv::base::DxfItemRules kDxfRules{krv::base::WrongKind::Zero, krv::base::WrongKind::Zero,
                                            krv::base::RealAsInteger::Whole32, true, nullptr};

class DxfItems : public DxfFieldReader {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : DxfFieldReader(filer, source, kDxfRules) {}
};

// The points, vectors and lines of the carpet records, under the codes the
// host's geometry writer files them under, and only from point items; an
// item of another kind fails the read.
class DxfGeometry : public DxfFieldReader {
public:
  DxfGeometry(AcDbDxfFiler* filer, const char* source) : DxfFieldReader(filer, source, krv::base::DxfItemRules()) {}

  bool point2d(AcGePoint2d& value, int line) { return DxfItemReader::point2d(value, kPointGroup, line); }
  bool vector2d(AcGeVector2d& value, int line) { return DxfItemReader::vector2d(value, kVectorGroup, line); }
  // A line by its points at parameters 0 and 1; a segment by its ends. Both
  // points are read before the value changes.
  template <class Line>
  bool line2d(Line& value, int line)
  {
    AcGePoint2d a, b;
    if (!point2d(a, line) || !point2d(b, line)) return false;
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
  // The reads of a reader shared with the DXF record, which names the group
  // of each field: the binary record holds no groups.
  std::uint32_t uint32(krv::base::DxfGroup, int line) { return uint32(line); }
  template <class Read>
  bool entries(Adesk::Int64 count, krv::base::DxfGroup, int line, Read&& read)
  {
    return entries(count, krv::base::EntryKind::Integer, line, std::forward<Read>(read));
  }

private:
  AcDbDwgFiler* m_filer;
  const char* m_source;
};

}  // namespace ombrix
}  // namespace krv
