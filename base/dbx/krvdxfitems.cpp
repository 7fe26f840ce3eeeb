// Positional, kind-checked reading of DXF items.
#include "krvdxfitems.h"

#include "filer/dxfitem.h"

#include "krv_basecheck.h"
#include "krvresbuf.h"

#include "db/dbentname.h"
#include "db/dbobject.h"
#include "filer/dxffiler.h"

#include <cmath>
#include <limits>

namespace krv {
namespace base {

Acad::ErrorStatus dxfInEmbedded(AcDbObject& embedded, AcDbDxfFiler* filer)
{
  const Acad::ErrorStatus es = embedded.dxfInFields(filer);
  // The owner is cleared whether or not the reading succeeded, so an owner taken from the data
  // does not stay with the embedded object.
  embedded.setOwnerId(AcDbObjectId::kNull);
  return es;
}

namespace {

const wchar_t* kindName(int restype)
{
  switch (plat::resbufValueKind(restype)) {
  case plat::ResbufValueKind::Real: return L"a real";
  case plat::ResbufValueKind::Point: return L"a point";
  case plat::ResbufValueKind::Short:
  case plat::ResbufValueKind::Long:
  case plat::ResbufValueKind::Int64: return L"an integer";
  case plat::ResbufValueKind::String: return L"a text";
  case plat::ResbufValueKind::Name: return L"an object name";
  case plat::ResbufValueKind::Binary: return L"binary data";
  default: return L"no value";
  }
}

// statusCheck, called only for a status that reports a fault.
inline void checkStatus(Acad::ErrorStatus status, const char* source, int line)
{
  if (status != Acad::eOk) statusCheck(status, source, line);
}

Adesk::Int64 clampedReal(double r)
{
  if (std::isnan(r)) return 0;
  constexpr double top = static_cast<double>(std::numeric_limits<long>::max());
  constexpr double bottom = static_cast<double>(std::numeric_limits<long>::min());
  // The limits are tested before the cast, because a double outside the range of long has no
  // defined conversion; NaN is caught above for the same reason. Within the range the fraction is
  // cut off: 2.9 gives 2 and -2.9 gives -2.
  if (r >= top) return std::numeric_limits<long>::max();
  if (r <= bottom) return std::numeric_limits<long>::min();
  return static_cast<long>(r);
}

// An integer written as a real: the 32 bits that were written, whatever
// their sign.
Adesk::Int64 whole32(double r)
{
  // Lets signed and unsigned 32-bit values through: 4294967295.0 becomes the bits FFFFFFFF and
  // thus -1, the same as -1.0. Values outside give 0, and so does NaN, because the test is
  // negated.
  if (!(r > -2147483649.0 && r < 4294967296.0)) return 0;
  const long long whole = std::llround(r);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
}

bool isInteger(plat::ResbufValueKind kind)
{
  return kind == plat::ResbufValueKind::Short || kind == plat::ResbufValueKind::Long ||
         kind == plat::ResbufValueKind::Int64;
}

// Whether an item of the kind begins an entry of a list of entries of
// `entry`.
bool entryBegins(plat::ResbufValueKind item, EntryKind entry, const DxfItemRules& rules)
{
  // Has to agree with what integer and anyReal accept, or a list would be reported as too short
  // although its next item could still be read.
  switch (entry) {
  case EntryKind::Integer:
    return isInteger(item) || (rules.realAsInteger != RealAsInteger::Refused && item == plat::ResbufValueKind::Real);
  case EntryKind::Real: return item == plat::ResbufValueKind::Real || (rules.integerAsReal && isInteger(item));
  case EntryKind::Text: return item == plat::ResbufValueKind::String;
  case EntryKind::Id: return item == plat::ResbufValueKind::Name;
  case EntryKind::Point: return item == plat::ResbufValueKind::Point;
  case EntryKind::Binary: return item == plat::ResbufValueKind::Binary;
  }
  return false;
}

}  // namespace

// Leaves value untouched when it returns false, as do the real, text and point versions that
// follow.
bool dxfItemInteger(const resbuf& item, RealAsInteger rule, Adesk::Int64& value)
{
  // A flag group (290 to 299) holds its whole 32-bit value, as the filer
  // hands it over.
  if (plat::dxfValueType(item.restype) == plat::DxfValueType::Bool) {
    value = item.resval.rlong;
    return true;
  }
  switch (plat::resbufValueKind(item.restype)) {
  case plat::ResbufValueKind::Short: value = item.resval.rint; return true;
  case plat::ResbufValueKind::Long: value = item.resval.rlong; return true;
  case plat::ResbufValueKind::Int64: value = item.resval.mnLongPtr; return true;
  case plat::ResbufValueKind::Real:
    switch (rule) {
    case RealAsInteger::Clamped: value = clampedReal(item.resval.rreal); return true;
    case RealAsInteger::Whole32: value = whole32(item.resval.rreal); return true;
    case RealAsInteger::Refused: return false;
    }
    return false;
  default: return false;
  }
}

bool dxfItemReal(const resbuf& item, bool integerAsReal, double& value)
{
  const plat::ResbufValueKind kind = plat::resbufValueKind(item.restype);
  if (kind == plat::ResbufValueKind::Real) {
    value = item.resval.rreal;
    return true;
  }
  Adesk::Int64 whole = 0;
  // Reals are dealt with above, so Refused loses nothing here. Flags and 64-bit integers count as
  // well, the latter rounded where they exceed 2 to the power 53.
  if (!integerAsReal || !dxfItemInteger(item, RealAsInteger::Refused, whole)) return false;
  value = static_cast<double>(whole);
  return true;
}

bool dxfItemText(const resbuf& item, CString& value)
{
  if (plat::resbufValueKind(item.restype) != plat::ResbufValueKind::String) return false;
  // A string item with a null pointer counts as an empty text, not as a wrong kind.
  value = item.resval.rstring ? item.resval.rstring : L"";
  return true;
}

bool dxfItemPoint(const resbuf& item, AcGePoint3d& value)
{
  if (plat::resbufValueKind(item.restype) != plat::ResbufValueKind::Point) return false;
  value.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  return true;
}

DxfItemReader::DxfItemReader(AcDbDxfFiler* filer, const char* source, const DxfItemRules& rules)
    : m_filer(filer), m_source(source), m_rules(rules)
{
}

// Reads one item into m_rb. After a failed read or an item outside m_group, m_rb is an RTNONE
// item, so that no number of an earlier item can be taken from it. An item of the wrong group is
// used up all the same.
bool DxfItemReader::next(int line)
{
  m_rb = resbuf{};
  const Acad::ErrorStatus status = m_filer->readResBuf(&m_rb);
  if (status != Acad::eOk) {
    statusCheck(status, m_source, line);
    m_rb = resbuf{};
    m_rb.restype = RTNONE;
    return false;
  }
  if (m_group != nullptr && !m_group->holds(m_rb.restype)) return wrongGroup();
  return true;
}

bool dxfItemInGroup(AcDbDxfFiler* filer, const resbuf& item, DxfGroup group)
{
  if (group.holds(item.restype)) return true;
  // Keeps the first fault: an error already on the filer is not overwritten. The other setError
  // calls here are guarded in the same way.
  if (filer->filerStatus() == Acad::eOk)
    filer->setError(Acad::eDxfReadFailed, L"group %d where group %d belongs", static_cast<int>(item.restype),
                    group.code());
  return false;
}

bool DxfItemReader::wrongGroup()
{
  // Comes before the reset, because the message needs the group code that the reset clears.
  dxfItemInGroup(m_filer, m_rb, *m_group);
  m_rb = resbuf{};
  m_rb.restype = RTNONE;
  return false;
}

// The filer holds the error state, so a failure met by another reader of the same filer counts
// here as well.
bool DxfItemReader::failed() const { return m_filer->filerStatus() != Acad::eOk; }

Acad::ErrorStatus DxfItemReader::status() const { return m_filer->filerStatus(); }

// Returns false in either case, so that the readers can end with it. The filer gets an error under
// Fail only; under Zero the calling reader sees to the zero value.
bool DxfItemReader::wrongKind(WrongKind rule, const wchar_t* expected)
{
  if (rule == WrongKind::Fail && m_filer->filerStatus() == Acad::eOk) {
    if (m_rules.wrongKindText)
      m_filer->setError(Acad::eDxfReadFailed, L"%ls", m_rules.wrongKindText);
    else
      m_filer->setError(Acad::eDxfReadFailed, L"%ls (group %d) where %ls belongs", kindName(m_rb.restype),
                        static_cast<int>(m_rb.restype), expected);
  }
  return false;
}

bool DxfItemReader::refuse(const wchar_t* why)
{
  if (m_filer->filerStatus() == Acad::eOk) m_filer->setError(Acad::eDxfReadFailed, L"%ls", why);
  return false;
}

// Looks ahead: the item is read into a local and pushed back, so the next read gets it again and
// m_rb stays as it is. RTNONE stands for the end of the object, the start of extended data or a
// failed read.
short DxfItemReader::nextCode(int line)
{
  if (m_filer->atEndOfObject() || m_filer->atExtendedData()) return RTNONE;
  resbuf ahead{};
  const Acad::ErrorStatus status = m_filer->readResBuf(&ahead);
  checkStatus(status, m_source, line);
  if (status != Acad::eOk) return RTNONE;
  checkStatus(m_filer->pushBackItem(), m_source, line);
  return ahead.restype;
}

plat::ResbufValueKind DxfItemReader::nextKind(int line)
{
  const short code = nextCode(line);
  return code == RTNONE ? plat::ResbufValueKind::None : plat::resbufValueKind(code);
}


plat::ResbufValueKind DxfItemReader::nextKind(DxfGroup group, int line)
{
  const short code = nextCode(line);
  return code != RTNONE && group.holds(code) ? plat::resbufValueKind(code) : plat::ResbufValueKind::None;
}

bool DxfItemReader::groupFollows(DxfGroup group, int line)
{
  const short code = nextCode(line);
  return code != RTNONE && group.holds(code);
}

// Made for loops over a counted list. The caller has to compare index with count, since a further
// item of the group gives true whatever the count. A count of 5 with only 3 entries fails at index
// 3, with both numbers in the message.
bool DxfItemReader::entryFollows(DxfGroup group, Adesk::Int64 count, Adesk::Int64 index, int line)
{
  if (failed()) return false;
  if (groupFollows(group, line)) return true;
  return countRunsPast(count, index);
}

bool DxfItemReader::entryFollows(EntryKind kind, Adesk::Int64 count, Adesk::Int64 index, int line)
{
  if (failed()) return false;
  if (entryBegins(nextKind(line), kind, m_rules)) return true;
  return countRunsPast(count, index);
}

bool DxfItemReader::negativeCount(Adesk::Int64 count)
{
  if (m_filer->filerStatus() == Acad::eOk)
    m_filer->setError(Acad::eDxfReadFailed, L"a count of %lld, below zero", static_cast<long long>(count));
  return false;
}

bool DxfItemReader::countRunsPast(Adesk::Int64 count, Adesk::Int64 index)
{
  if (m_filer->filerStatus() == Acad::eOk)
    m_filer->setError(Acad::eDxfReadFailed, L"a count of %lld runs past its list of %lld entries",
                      static_cast<long long>(count), static_cast<long long>(index));
  return false;
}

// Tells three outcomes apart: Value for a number that was read, Zero for a wrong kind that the
// rules replace by 0, and Nothing when the caller's variable is to keep its value.
DxfItemReader::Took DxfItemReader::integer(Adesk::Int64& value, int line)
{
  value = 0;
  if (!next(line)) return Took::Nothing;
  if (dxfItemInteger(m_rb, m_rules.realAsInteger, value)) return Took::Value;
  value = 0;
  wrongKind(m_rules.numbers, L"an integer");
  return m_rules.numbers == WrongKind::Zero ? Took::Zero : Took::Nothing;
}

template <class Int>
bool DxfItemReader::integerField(Int& value, int line)
{
  Adesk::Int64 whole = 0;
  const Took took = integer(whole, line);
  // The cast keeps the low bits: 70000 read into an Int16 becomes 4464. Under the Zero rule the
  // field is set to 0 while the result is still false.
  if (took != Took::Nothing) value = static_cast<Int>(whole);
  return took == Took::Value;
}

bool DxfItemReader::anyInt16(Adesk::Int16& value, int line) { return integerField(value, line); }
bool DxfItemReader::anyUInt16(Adesk::UInt16& value, int line) { return integerField(value, line); }
bool DxfItemReader::anyInt32(Adesk::Int32& value, int line) { return integerField(value, line); }
bool DxfItemReader::anyUInt32(Adesk::UInt32& value, int line) { return integerField(value, line); }

bool DxfItemReader::anyBoolean(bool& value, int line)
{
  Adesk::Int64 whole = 0;
  const Took took = integer(whole, line);
  // The low 32 bits decide: 2 is true, 4294967296 is false.
  if (took != Took::Nothing) value = static_cast<Adesk::Int32>(whole) != 0;
  return took == Took::Value;
}

bool DxfItemReader::anyReal(double& value, int line)
{
  if (!next(line)) return false;
  if (dxfItemReal(m_rb, m_rules.integerAsReal, value)) return true;
  if (m_rules.numbers == WrongKind::Zero) value = 0.0;
  return wrongKind(m_rules.numbers, L"a real");
}

bool DxfItemReader::anyText(CString& value, int line)
{
  if (!next(line)) return false;
  if (dxfItemText(m_rb, value)) return true;
  // Texts, names and points follow the rule in others, not the one for numbers. After a failed
  // read value keeps what it had, whatever the rule.
  if (m_rules.others == WrongKind::Zero) value = CString();
  return wrongKind(m_rules.others, L"a text");
}

bool DxfItemReader::anyId(AcDbObjectId& value, int line)
{
  if (!next(line)) return false;
  if (plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Name) {
    value = AcDbObjectId::kNull;
    // An item of the right kind counts as taken; a name that cannot be resolved is reported
    // through its status. The null set before keeps an earlier id from surviving.
    checkStatus(acdbGetObjectId(value, m_rb.resval.rlname), m_source, line);
    return true;
  }
  if (m_rules.others == WrongKind::Zero) value = AcDbObjectId::kNull;
  return wrongKind(m_rules.others, L"an object name");
}

AcDbObjectId DxfItemReader::anyIdOrNull(int line)
{
  AcDbObjectId value;
  // An item of another kind gives a null id without the error that anyId can raise, and is used
  // up.
  if (next(line) && plat::resbufValueKind(m_rb.restype) == plat::ResbufValueKind::Name)
    checkStatus(acdbGetObjectId(value, m_rb.resval.rlname), m_source, line);
  return value;
}

bool DxfItemReader::anyPoint(AcGePoint3d& value, int line)
{
  if (!next(line)) return false;
  if (dxfItemPoint(m_rb, value)) return true;
  if (m_rules.others == WrongKind::Zero) value = AcGePoint3d::kOrigin;
  return wrongKind(m_rules.others, L"a point");
}

bool DxfItemReader::anyVector(AcGeVector3d& value, int line)
{
  // Starts from the caller's value: if the read itself fails under the Zero rule, the assignment
  // below writes that value back instead of zeros. The 2d readers do the same and drop z.
  AcGePoint3d p = AcGePoint3d::kOrigin + value;
  const bool took = anyPoint(p, line);
  if (took || m_rules.others == WrongKind::Zero) value = p.asVector();
  return took;
}

bool DxfItemReader::anyPoint2d(AcGePoint2d& value, int line)
{
  AcGePoint3d p(value.x, value.y, 0.0);
  const bool took = anyPoint(p, line);
  if (took || m_rules.others == WrongKind::Zero) value.set(p.x, p.y);
  return took;
}

bool DxfItemReader::anyVector2d(AcGeVector2d& value, int line)
{
  AcGePoint3d p(value.x, value.y, 0.0);
  const bool took = anyPoint(p, line);
  if (took || m_rules.others == WrongKind::Zero) value.set(p.x, p.y);
  return took;
}

// Looks again at the item last read. A real gives 0 here even if the rules take reals as integers,
// and a 64-bit value is cut to its low 32 bits.
Adesk::Int32 DxfItemReader::intValue() const
{
  Adesk::Int64 whole = 0;
  return dxfItemInteger(m_rb, RealAsInteger::Refused, whole) ? static_cast<Adesk::Int32>(whole) : 0;
}

}  // namespace base
}  // namespace krv
