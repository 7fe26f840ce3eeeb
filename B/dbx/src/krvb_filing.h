#pragma once
// Filing helpers of the reinforcement module's records: the status check
// with the record's source name, and positional reading of DWG items and
// DXF groups.
#include "krv_basecheck.h"
#include "krvdxfitems.h"
#include "krvrxuti_dbx.h"

#include "db/dbentname.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbid.h"
#include "filer/dwgfiler.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "acstring.h"
#include "win/cstring.h"
#include "filer/filerpeek.h"
#include "db/dbplat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace krv {
namespace reinf {

// Turns an older record into the objects that replace it once the reading
// takes the record whole (at once where no file is read), so that a record
// kept as read changes nothing beside itself. An exception the conversion
// lets out is reported once per `reported` flag.
template <class Convert>
void convertOnceTaken(AcDbObject* self, bool& reported, Convert convert)
{
  plat::whenRecordIsTaken(self, [&reported, convert]() mutable {
    krv::base::guardCritical(reported, [&]() {
      convert();
      return Acad::eOk;
    });
  });
}

constexpr const char* kSrcRcParam = "B/dbx/src/rcparamdbx";

// The module's name as the version warnings take it, made once rather than
// for every record read.
inline const CString& moduleNameForWarnings()
{
  static const CString name(L"TekoralB.ARX");
  return name;
}

// The writer of an object of older drawings that is converted when read and
// never written: it only checks that the object is open.
template <class Filer>
Acad::ErrorStatus writeNothing(const AcDbObject& object, Filer* filer, bool& reported)
{
  return krv::base::guardCritical(reported, [&]() {
    object.assertReadEnabled();
    return filer->filerStatus();
  });
}

// The DWG writer of such an object. Once converted it is erased, and a file
// that keeps erased objects (the host's binary format does) gets a record of
// an object that lists nothing, which reads back as such and converts
// nothing: `emptyRecord(filer)` writes it. Any other time it writes nothing.
template <class EmptyRecord>
Acad::ErrorStatus writeNothingOrEmpty(const AcDbObject& object, AcDbDwgFiler* filer, bool& reported,
                                      EmptyRecord&& emptyRecord)
{
  return krv::base::guardCritical(reported, [&]() {
    object.assertReadEnabled();
    if (object.isErased() && filer->filerType() == AcDb::kFileFiler) emptyRecord(filer);
    return filer->filerStatus();
  });
}

// A list of ids without its null entries, in place or as a copy: what a
// record files of a list whose readers leave null ids out (a link read that
// named what the list takes leaves one), so that both writers file it alike
// and the object keeps its list as it stands.
inline void removeNullIds(AcArray<AcDbObjectId>& ids)
{
  AcDbObjectId* end = std::remove(ids.begin(), ids.end(), AcDbObjectId::kNull);
  ids.setLogicalLength(static_cast<int>(end - ids.begin()));
}

inline AcArray<AcDbObjectId> withoutNullIds(const AcArray<AcDbObjectId>& ids)
{
  AcArray<AcDbObjectId> filed = ids;
  removeNullIds(filed);
  return filed;
}

// Before a holder's record is read in a database-only host, the holder's
// database becomes the working database, so that per-drawing values address
// the drawing being read.
inline void takeHoldersDatabase(const AcDbObject* holder, AcDb::FilerType type)
{
  if (acdbHostApplicationServices()->prodcode() == AcDbHostApplicationServices::kProd_AcDb &&
      type == AcDb::kFileFiler && holder->database())
    acdbHostApplicationServices()->setWorkingDatabase(holder->database());
}

// A record whose counts cannot be right: the reader stops and answers the
// status of an improperly read record.
struct BadRecord : std::runtime_error {
  BadRecord() : std::runtime_error("bad record") {}
};

// The items of the reinforcement records: an item of another kind gives the
// field's zero value; a real read for an integer is truncated (not a number
// gives 0, one beyond the range the nearest end of it); an integer read for
// a real gives 0.
constexpr krv::base::DxfItemRules kDxfRules{krv::base::WrongKind::Zero, krv::base::WrongKind::Zero,
                                            krv::base::RealAsInteger::Clamped, false, nullptr};

// The integer a group holds, whatever its width; 0 for a group of text,
// points, names or bytes.
inline long groupInt(const resbuf& rb)
{
  Adesk::Int64 value = 0;
  krv::base::dxfItemInteger(rb, kDxfRules.realAsInteger, value);
  return static_cast<long>(value);
}

// The text of a group; empty for a group without one.
inline CString groupText(const resbuf& rb)
{
  CString text;
  krv::base::dxfItemText(rb, text);
  return text;
}

inline double groupReal(const resbuf& rb)
{
  double value = 0.0;
  krv::base::dxfItemReal(rb, kDxfRules.integerAsReal, value);
  return value;
}

// The point of a group; the origin for a group without one.
inline AcGePoint3d groupPoint(const resbuf& rb)
{
  AcGePoint3d point = AcGePoint3d::kOrigin;
  krv::base::dxfItemPoint(rb, point);
  return point;
}

// The vector of a point group; the zero vector for any other group.
inline AcGeVector3d groupVector(const resbuf& rb) { return groupPoint(rb).asVector(); }

// The name of a symbol-table record; empty when it cannot be opened. The
// reading of the name and the closing are checked against `source`.
template <class Record>
CString symbolRecordName(const AcDbObjectId& id, const char* source)
{
  Record* record = nullptr;
  if (id.isNull() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk || !record) return CString();
  const ACHAR* name = nullptr;
  krv::base::statusCheck(record->getName(name), source, __LINE__);
  const CString text(name ? name : L"");
  krv::base::statusCheck(record->close(), source, __LINE__);
  return text;
}

// Reads the items of a DWG record one after the other, each read checked.
struct DwgItems {
  AcDbDwgFiler* filer;
  const char* source = kSrcRcParam;

  int int16(int line)
  {
    Adesk::Int16 v = 0;
    krv::base::statusCheck(filer->readInt16(&v), source, line);
    return v;
  }
  Adesk::Int32 int32(int line)
  {
    Adesk::Int32 v = 0;
    krv::base::statusCheck(filer->readInt32(&v), source, line);
    return v;
  }
  int boolean(int line)
  {
    Adesk::Boolean v = 0;
    krv::base::statusCheck(filer->readBoolean(&v), source, line);
    return v;
  }
  bool boolValue(int line)
  {
    bool v = false;
    krv::base::statusCheck(filer->readBool(&v), source, line);
    return v;
  }
  double real(int line)
  {
    double v = 0.0;
    krv::base::statusCheck(filer->readDouble(&v), source, line);
    return v;
  }
  CString text(int line)
  {
    CString v;
    krv::base::statusCheck(plat::readText(filer, v), source, line);
    return v;
  }
  // A count read from the record: a negative one cannot be right.
  Adesk::Int32 count(Adesk::Int32 n) const
  {
    if (n < 0) throw BadRecord();
    return n;
  }
  bool ok() const { return filer->filerStatus() == Acad::eOk; }
  // Reads the `count` entries of a counted list, `read(i)` reading entry i,
  // each of at least `itemsEach` items: a count the rest of the record
  // cannot hold, or one below zero, is a bad record before any entry is
  // read. The reading stops once the filer failed.
  template <class Read>
  void counted(Adesk::Int64 count, Adesk::Int64 itemsEach, Read&& read)
  {
    if (!plat::countFits(filer, count, itemsEach)) throw BadRecord();
    for (Adesk::Int64 i = 0; i < count && ok(); ++i) read(i);
  }
};

// The field reads of the reinforcement records. Each names the group its
// writer files the field under (the writer's own code constant), so that a
// group left out, one written twice or one of a later field refuses the
// record at that field instead of shifting every field after it.
class DxfFieldReader : public krv::base::DxfItemReader {
public:
  // A binary chunk, filed under the chunk's own code.
  template <class T>
  void chunk(KRV_CBinaryChunk<T>& value, int line)
  {
    DxfItemReader::skip(AcDb::kDxfBinaryChunk, line);
    value.dxfInFields(&item());
  }
  // The chunk of a value of its own.
  template <class T>
  void chunkOf(T& value, int line)
  {
    KRV_CBinaryChunk<T> bound(&value);
    chunk(bound, line);
  }
  // A counted list only older records hold, its entries beginning with an
  // item of `kind`.
  template <class Read>
  bool olderEntries(Adesk::Int64 count, krv::base::EntryKind kind, int line, Read&& read)
  {
    return older().entries(count, kind, line, std::forward<Read>(read));
  }

protected:
  DxfFieldReader(AcDbDxfFiler* filer, const char* source) : DxfItemReader(filer, source, kDxfRules) {}
};

// Reads the groups of a record one after the other, each read checked, by
// the reinforcement records' rules.
class DxfGroups : public DxfFieldReader {
public:
  DxfGroups(AcDbDxfFiler* filer, const char* source) : DxfFieldReader(filer, source) {}

  // The next group, filed under `group`.
  const resbuf& next(krv::base::DxfGroup group, int line)
  {
    DxfItemReader::skip(group, line);
    return item();
  }
  // The group's value as a signed 16-bit integer, widened.
  int int16(krv::base::DxfGroup group, int line) { return DxfItemReader::int16(group, line); }
  long int32(krv::base::DxfGroup group, int line) { return DxfItemReader::int32(group, line); }
  // Reads the `count` entries of a counted list beginning with an item of
  // `group` through entries(), each only where it follows: a count below
  // zero or one running past its entries (the filer's error naming the
  // count and the entries found) is a bad record, as a binary count the
  // record cannot hold is. A failure before the list or inside an entry
  // stays the filer's, as any field's does.
  template <class Read>
  void counted(Adesk::Int64 count, krv::base::DxfGroup group, int line, Read&& read)
  {
    if (failed()) return;
    bool entryFailed = false;
    const bool whole = entries(count, group, line, [&](Adesk::Int64 i) {
      read(i);
      entryFailed = failed();
    });
    if (!whole && !entryFailed) throw BadRecord();
  }
};

// Reads the items of a record one after the other, in the order written, each
// read checked against `source`. An item that cannot be read leaves the value
// the caller preset.
class DxfItems : public DxfFieldReader {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : DxfFieldReader(filer, source) {}

  using DxfItemReader::int16;
  // The low 16 bits of an integer filed under `group`, sign-extended: for a
  // field its binary record holds in 16 bits, or one its DXF writer files
  // as 0 or 1. A field the binary record holds in 32 bits and DXF files
  // whole is read with int32, so that no value is wrapped.
  template <class Int>
  void int16(Int& value, krv::base::DxfGroup group, int line)
  {
    Adesk::Int16 v = 0;
    DxfItemReader::int16(v, group, line);
    if (atItem()) value = static_cast<Int>(v);
  }
};

}  // namespace reinf
}  // namespace krv

#define KRV_RC_CHECK(expr) ::krv::base::statusCheck((expr), ::krv::reinf::kSrcRcParam, __LINE__)
