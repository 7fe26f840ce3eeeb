#pragma once
// Positional reading of the items of a DXF record: one item after the other
// in the order written, each read checked against the record's source and
// line. Every field read names its group and takes an item only under the
// code its writer files the field under: an item under another code (a
// group left out, one written twice, a later field's) fails the read with
// the filer's DXF error naming both codes, so that no field takes another's
// value. A field takes an item only when the item's kind is the field's: a
// text only from a string item, an id only from an object-name item, a
// number only from a numeric item, a point or a vector only from a point
// item. What an item of another kind does is the record's rule: it fails the
// read with the filer's DXF error, or the field gets its zero value. Only
// the layouts of older records, whose codes no writer is left to name, read
// an item whatever its code, through older().
#include "krvibase_export.h"

#include "adesk.h"
#include "acadstrc.h"
#include "db/dbid.h"
#include "filer/dxfpassover.h"
#include "filer/filerdefs.h"
#include "filer/resbuf.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <cmath>

class AcDbDxfFiler;
class AcDbObject;

namespace krv {
namespace base {

// What an item of another kind than its field's does.
enum class WrongKind {
  Fail,  // the filer fails with eDxfReadFailed; the field keeps its value
  Zero,  // the field gets its zero value (0, empty text, null id, origin)
};

// How an integer field takes a real item.
enum class RealAsInteger {
  Refused,  // an item of another kind
  Clamped,  // truncated toward zero, beyond the range its nearest end, NaN 0
  Whole32,  // rounded; the 32 bits written, whatever their sign (0 beyond)
};

// The kind of item an entry of a counted list begins with.
enum class EntryKind {
  Integer,  // an integer item, or a real one where the rules take reals for integers
  Real,     // a real item, or an integer one where the rules take integers for reals
  Text,
  Id,       // an object-name item
  Point,    // a point item, for points and vectors
  Binary,
};

// The group codes a field's item may be filed under: the code its writer
// files, or two where the record's form takes either (an older writer's).
class DxfGroup {
public:
  constexpr DxfGroup(AcDb::DxfCode code) : m_first(code), m_second(code) {}
  constexpr DxfGroup(AcDb::DxfCode first, AcDb::DxfCode second) : m_first(first), m_second(second) {}
  constexpr bool holds(int code) const { return code == m_first || code == m_second; }
  constexpr int code() const { return m_first; }

private:
  int m_first;
  int m_second;
};

// A field of 32 bits filed under the 16-bit group 70: a value that group
// cannot hold stands whole under its 32-bit twin 90, which the filer writes
// then (its writer files it with writeInt32 or writeBoolean, never cast).
constexpr DxfGroup kInt16OrTwin(AcDb::kDxfInt16, AcDb::kDxfInt32);

// Whether an item read by a field is filed under the field's group; when it
// is not, the filer fails with its DXF error naming both codes (unless it
// failed already). The one test of every positional read that names its
// group.
KRVIBASE_EXPORT bool dxfItemInGroup(AcDbDxfFiler* filer, const resbuf& item, DxfGroup group);

// The rules of a record's items.
struct DxfItemRules {
  WrongKind numbers = WrongKind::Fail;  // integer and real fields
  WrongKind others = WrongKind::Fail;   // texts, ids, points and vectors
  RealAsInteger realAsInteger = RealAsInteger::Refused;
  bool integerAsReal = true;  // a real field takes an integer item
  // The filer's message for an item of another kind; null for one naming
  // both kinds and the item's group code.
  const wchar_t* wrongKindText = nullptr;
};

// The rules of records whose items of another kind give their fields' zero
// values, numbers of either kind taken for reals.
constexpr DxfItemRules kZeroForWrongKind{WrongKind::Zero, WrongKind::Zero, RealAsInteger::Refused, true, nullptr};

// The integer an item holds as a 64-bit value; false for an item that is
// not numeric or a real the rule refuses.
KRVIBASE_EXPORT bool dxfItemInteger(const resbuf& item, RealAsInteger rule, Adesk::Int64& value);
// The real an item holds; false for an item without one.
KRVIBASE_EXPORT bool dxfItemReal(const resbuf& item, bool integerAsReal, double& value);
// The text of a string item; false for any other item.
KRVIBASE_EXPORT bool dxfItemText(const resbuf& item, CString& value);
// The point of a point item; false for any other item.
KRVIBASE_EXPORT bool dxfItemPoint(const resbuf& item, AcGePoint3d& value);

// A value read from a record for an enumeration whose values run from
// `first` to `last`: true with the enumeration's value, false (and `value`
// left alone) for a value outside them.
template <class Enum, class Int>
bool storedEnum(Int stored, Enum first, Enum last, Enum& value)
{
  const long long v = static_cast<long long>(stored);
  if (v < static_cast<long long>(first) || v > static_cast<long long>(last)) return false;
  value = static_cast<Enum>(v);
  return true;
}

// Reads an object embedded in a record (a polyline that an outline or a
// border keeps as its own) from the filer's next groups. It belongs to the
// record, not to the drawing: the owner its groups name is not kept, as the
// binary record holds none. Answers the object's reading status.
KRVIBASE_EXPORT Acad::ErrorStatus dxfInEmbedded(AcDbObject& embedded, AcDbDxfFiler* filer);

// A record without its subclass marker is passed over (the platform's rule).
using plat::passOverRecord;

class KRVIBASE_EXPORT DxfItemReader {
public:
  DxfItemReader(AcDbDxfFiler* filer, const char* source, const DxfItemRules& rules = DxfItemRules());

  // The item read last.
  const resbuf& item() const { return m_rb; }
  short code() const { return m_rb.restype; }
  AcDbDxfFiler* filer() const { return m_filer; }
  bool failed() const;
  // Whether the last read found an item.
  bool atItem() const { return m_rb.restype != RTNONE; }
  const DxfItemRules& rules() const { return m_rules; }
  // The integer of the item read last, cut to 32 bits; 0 when it holds none.
  Adesk::Int32 intValue() const;
  // Fails the read with the filer's DXF error and `why`; false.
  bool refuse(const wchar_t* why);

  // The field reads. Each reads the next item into the field, and takes it
  // only when it is filed under `group`, the code the record's writer files
  // the field under: an item under another code fails the read with the
  // filer's DXF error naming both codes, and the field keeps its value,
  // whatever the rules say of items of another kind. So no field takes
  // another's value when a group is left out or written twice. True when
  // the field took the item's value; without an item the field keeps its
  // value; for an item of another kind the rules decide. Integers of another
  // width are cut to the field's width and sign-extended as the field's
  // type says.
  bool int16(Adesk::Int16& value, DxfGroup group, int line) { return within(group, [&] { return anyInt16(value, line); }); }
  bool uint16(Adesk::UInt16& value, DxfGroup group, int line) { return within(group, [&] { return anyUInt16(value, line); }); }
  bool int32(Adesk::Int32& value, DxfGroup group, int line) { return within(group, [&] { return anyInt32(value, line); }); }
  bool uint32(Adesk::UInt32& value, DxfGroup group, int line) { return within(group, [&] { return anyUInt32(value, line); }); }
  // True for a non-zero integer.
  bool boolean(bool& value, DxfGroup group, int line) { return within(group, [&] { return anyBoolean(value, line); }); }
  bool real(double& value, DxfGroup group, int line) { return within(group, [&] { return anyReal(value, line); }); }
  bool text(CString& value, DxfGroup group, int line) { return within(group, [&] { return anyText(value, line); }); }
  // The id of an object-name item, converted through acdbGetObjectId.
  bool id(AcDbObjectId& value, DxfGroup group, int line) { return within(group, [&] { return anyId(value, line); }); }
  bool point(AcGePoint3d& value, DxfGroup group, int line) { return within(group, [&] { return anyPoint(value, line); }); }
  bool vector(AcGeVector3d& value, DxfGroup group, int line) { return within(group, [&] { return anyVector(value, line); }); }
  // The first two coordinates of a point item.
  bool point2d(AcGePoint2d& value, DxfGroup group, int line) { return within(group, [&] { return anyPoint2d(value, line); }); }
  bool vector2d(AcGeVector2d& value, DxfGroup group, int line) { return within(group, [&] { return anyVector2d(value, line); }); }
  // Two reals, each filed under `group`, that the binary record holds as
  // one 2-D point or vector (x, then y): a coordinate that is not finite
  // refuses the record with `why`, as the binary reader refuses such a
  // point, and the value keeps what it held. True when both took a value.
  template <class Pair>
  bool finitePair(Pair& value, DxfGroup group, const wchar_t* why, int line)
  {
    double x = value.x, y = value.y;
    const bool tookX = real(x, group, line);
    const bool tookY = real(y, group, line);
    if (failed()) return false;
    if (!std::isfinite(x) || !std::isfinite(y)) return refuse(why);
    value.set(x, y);
    return tookX && tookY;
  }
  // The same answering the value, zero when the field took none.
  Adesk::Int16 int16(DxfGroup group, int line) { return valueOf<Adesk::Int16>(&DxfItemReader::int16, group, line); }
  Adesk::UInt16 uint16(DxfGroup group, int line) { return valueOf<Adesk::UInt16>(&DxfItemReader::uint16, group, line); }
  Adesk::Int32 int32(DxfGroup group, int line) { return valueOf<Adesk::Int32>(&DxfItemReader::int32, group, line); }
  Adesk::UInt32 uint32(DxfGroup group, int line) { return valueOf<Adesk::UInt32>(&DxfItemReader::uint32, group, line); }
  bool boolean(DxfGroup group, int line) { return valueOf<bool>(&DxfItemReader::boolean, group, line); }
  double real(DxfGroup group, int line) { return valueOf<double>(&DxfItemReader::real, group, line); }
  CString text(DxfGroup group, int line) { return valueOf<CString>(&DxfItemReader::text, group, line); }
  AcDbObjectId id(DxfGroup group, int line) { return valueOf<AcDbObjectId>(&DxfItemReader::id, group, line); }
  AcGePoint3d point(DxfGroup group, int line) { return valueOf<AcGePoint3d>(&DxfItemReader::point, group, line); }
  AcGeVector3d vector(DxfGroup group, int line) { return valueOf<AcGeVector3d>(&DxfItemReader::vector, group, line); }
  // The id of an object-name item; the null id for an item of any other
  // kind, whatever the rules (a field whose reader keeps the null id).
  AcDbObjectId idOrNull(DxfGroup group, int line) { return within(group, [&] { return anyIdOrNull(line); }); }
  // An item read and not used.
  void skip(DxfGroup group, int line) { within(group, [&] { return next(line); }); }
  // Reads an integer item into an enumeration of the values first..last;
  // a value outside them fails the read with `why` (and so does an item of
  // another kind, whatever the rules).
  template <class Enum>
  bool enumeration(Enum& value, Enum first, Enum last, const wchar_t* why, DxfGroup group, int line)
  {
    Adesk::Int64 whole = 0;
    if (within(group, [&] { return integer(whole, line); }) != Took::Value) return refuseKind();
    if (storedEnum(whole, first, last, value)) return true;
    return refuse(why);
  }
  // A record's version, filed under `group`: eOk for one from 0 to
  // `current`; eMakeMeProxy for a newer one, and for a negative one, which
  // the binary record holds as the same bits unsigned, so newer too; the
  // filer's status when no version could be read.
  template <class Int>
  Acad::ErrorStatus version(Int& value, Int current, DxfGroup group, int line)
  {
    Adesk::Int64 whole = 0;
    const Took took = within(group, [&] { return integer(whole, line); });
    if (took != Took::Value) {
      if (!failed()) refuseKind();
      return status();
    }
    if (whole < 0 || whole > static_cast<Adesk::Int64>(current)) return Acad::eMakeMeProxy;
    value = static_cast<Int>(whole);
    return Acad::eOk;
  }
  // Whether the next item, left unread, is filed under `group`.
  bool groupFollows(DxfGroup group, int line);
  // The kind of the next item, left unread, when it is filed under `group`
  // (a field whose group holds either of two kinds); None for an item under
  // another code and at the end of the record (or at its extended data).
  plat::ResbufValueKind nextKind(DxfGroup group, int line);
  // Whether entry `index` of a list of `count` entries follows: the next
  // item, left unread, is filed under the group the entries begin with.
  // A count that runs past its list meets a later field's group or the end
  // of the record: the record is refused (the filer's DXF error naming the
  // count and the entries found) and the answer is false. False too once
  // the filer failed.
  bool entryFollows(DxfGroup group, Adesk::Int64 count, Adesk::Int64 index, int line);
  // Reads the `count` entries of a counted list beginning with an item of
  // `group`, `read(i)` reading entry i, each only when entryFollows says it
  // follows. True when every entry was read, false when the count ran past
  // the list or a read failed the filer. Readers of every counted list go
  // through it, so that a count never takes a later field's items for
  // entries. A count below zero refuses the record.
  template <class Read>
  bool entries(Adesk::Int64 count, DxfGroup group, int line, Read&& read)
  {
    if (count < 0) return negativeCount(count);
    for (Adesk::Int64 i = 0; i < count && entryFollows(group, count, i, line); ++i) read(i);
    return !failed();
  }

  // The reads of a layout only older records hold: no writer is left to
  // name the codes of its fields, so each takes the next item whatever its
  // code (its kind still checked by the rules). Only an older layout's
  // reader uses them, through older().
  class Older {
  public:
    explicit Older(DxfItemReader& reader) : m_reader(reader) {}
    Adesk::Int16 int16(int line) { return value<Adesk::Int16>(&DxfItemReader::anyInt16, line); }
    Adesk::Int32 int32(int line) { return value<Adesk::Int32>(&DxfItemReader::anyInt32, line); }
    Adesk::UInt32 uint32(int line) { return value<Adesk::UInt32>(&DxfItemReader::anyUInt32, line); }
    bool int16(Adesk::Int16& v, int line) { return m_reader.anyInt16(v, line); }
    bool real(double& v, int line) { return m_reader.anyReal(v, line); }
    AcDbObjectId id(int line) { return value<AcDbObjectId>(&DxfItemReader::anyId, line); }
    // The next item, whatever its code and kind.
    const resbuf& item(int line)
    {
      m_reader.next(line);
      return m_reader.item();
    }
    void skip(int line) { m_reader.next(line); }
    // A counted list whose entries begin with an item of `kind`; refused as
    // the grouped list is.
    template <class Read>
    bool entries(Adesk::Int64 count, EntryKind kind, int line, Read&& read)
    {
      if (count < 0) return m_reader.negativeCount(count);
      for (Adesk::Int64 i = 0; i < count && m_reader.entryFollows(kind, count, i, line); ++i) read(i);
      return !m_reader.failed();
    }

  private:
    template <class T>
    T value(bool (DxfItemReader::*read)(T&, int), int line)
    {
      T v{};
      (m_reader.*read)(v, line);
      return v;
    }
    DxfItemReader& m_reader;
  };
  Older older() { return Older(*this); }
  // The next item of an older layout, whatever its code.
  const resbuf& older(int line) { return older().item(line); }

private:
  enum class Took { Value, Zero, Nothing };
  // The next item whatever its kind; false when none could be read (the
  // filer's status is checked against the source and line) and when a
  // field read holds it to a group it is not filed under.
  bool next(int line);
  // Runs one field read with the items it reads held to `group`.
  template <class Read>
  auto within(DxfGroup group, Read&& read) -> decltype(read())
  {
    const DxfGroup* outer = m_group;
    m_group = &group;
    auto result = read();
    m_group = outer;
    return result;
  }
  // The reads of the next item into a field, under whatever code; the
  // field reads above hold them to their group.
  bool anyInt16(Adesk::Int16& value, int line);
  bool anyUInt16(Adesk::UInt16& value, int line);
  bool anyInt32(Adesk::Int32& value, int line);
  bool anyUInt32(Adesk::UInt32& value, int line);
  bool anyBoolean(bool& value, int line);
  bool anyReal(double& value, int line);
  bool anyText(CString& value, int line);
  bool anyId(AcDbObjectId& value, int line);
  bool anyPoint(AcGePoint3d& value, int line);
  bool anyVector(AcGeVector3d& value, int line);
  bool anyPoint2d(AcGePoint2d& value, int line);
  bool anyVector2d(AcGeVector2d& value, int line);
  AcDbObjectId anyIdOrNull(int line);
  // The kind of the next item, left unread; None at the end of the record
  // (or at its extended data).
  plat::ResbufValueKind nextKind(int line);
  // Whether entry `index` of a list of `count` entries of `kind` follows,
  // as the grouped form.
  bool entryFollows(EntryKind kind, Adesk::Int64 count, Adesk::Int64 index, int line);
  // A read item filed under another code than the field's group: false,
  // after the filer's error.
  bool wrongGroup();
  // A count whose entry `index` is not there: false, after the filer's
  // error.
  bool countRunsPast(Adesk::Int64 count, Adesk::Int64 index);
  // A count below zero, which no list has: false, after the filer's error.
  bool negativeCount(Adesk::Int64 count);
  // The code of the next item, left unread; RTNONE at the end of the record
  // (or at its extended data).
  short nextCode(int line);
  Acad::ErrorStatus status() const;
  Took integer(Adesk::Int64& value, int line);
  template <class Int>
  bool integerField(Int& value, int line);
  template <class T>
  T valueOf(bool (DxfItemReader::*read)(T&, DxfGroup, int), DxfGroup group, int line)
  {
    T value{};
    (this->*read)(value, group, line);
    return value;
  }
  // An item of another kind than `expected`: false, after the filer's error
  // when the rule fails the read.
  bool wrongKind(WrongKind rule, const wchar_t* expected);
  bool refuseKind() { return wrongKind(WrongKind::Fail, L"an integer"); }

  AcDbDxfFiler* m_filer;
  const char* m_source;
  DxfItemRules m_rules;
  resbuf m_rb{};
  const DxfGroup* m_group = nullptr;
};

}  // namespace base
}  // namespace krv
