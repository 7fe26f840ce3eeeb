// The element log and its block in the element record.
#include "ElementLog.h"

#include "PropertyFiling.h"

#include "krv_checkstatus.h"
#include "krv_versionwarn.h"

#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

#include <algorithm>

namespace krv {

namespace {

// Keeps messages in the order they were added and files them as one block: version, entry count,
// the entries, and a closing magic number. Reading follows the same sequence, so a change to one
// side needs the same change on the other. The first failing filer call ends either direction and
// its status is returned. Selection by flags needs all the requested bits: a request for 6 does
// not match an entry with 4.
bool matches(const ElementLog::Entry& e, unsigned int flags) { return (e.flags & flags) == flags; }

// Returns from the enclosing function on failure, so it fits only functions that return
// Acad::ErrorStatus. The call is evaluated once, and the do/while form makes the macro a single
// statement.
#define KRV_LOG_CHECK(call)                                                                               \
  do {                                                                                                    \
    const Acad::ErrorStatus errorStatus = (call);                                                         \
    if (!::krv::arx::checkErrorStatusEqual(errorStatus, Acad::eOk, "errorStatus", __FILE__, __LINE__)) \
      return errorStatus;                                                                                 \
  } while (false)

// The fewest items an entry files (level, message, flags, value count) and
// a value (its type code and its value).
constexpr Adesk::Int64 kItemsPerEntry = 4;
constexpr Adesk::Int64 kItemsPerValue = 2;

// Whether `count` entries of `itemsEach` items can follow in the record;
// a count they cannot is reported and fails the filer.
bool fits(AcDbDwgFiler& filer, Adesk::UInt32 count, Adesk::Int64 itemsEach)
{
  // itemsEach is a lower bound, not the exact size: an entry with two values files at least 4 + 2
  // * 2 = 8 items, but is counted here as 4.
  if (plat::countFits(&filer, count, itemsEach))
    return true;
  KRV_ASSERT(plat::countFits(&filer, count, itemsEach))(count).debug("Filing error: a count beyond the record.");
  filer.setFilerStatus(Acad::eDwgObjectImproperlyRead);
  return false;
}

}  // namespace

void ElementLog::append(LogLevel level, unsigned long long msgId, const std::deque<boost::any>& values,
                        unsigned int flags)
{
  // The values are copied into the entry. An id may occur repeatedly, as no check for duplicates
  // is made.
  m_entries.push_back(Entry{level, msgId, values, flags});
}

void ElementLog::append(LogLevel level, unsigned long long msgId, const boost::any& value, unsigned int flags)
{
  append(level, msgId, std::deque<boost::any>{value}, flags);
}

void ElementLog::append(LogLevel level, unsigned long long msgId, unsigned int flags)
{
  append(level, msgId, std::deque<boost::any>(), flags);
}

void ElementLog::clear(unsigned int flags)
{
  // The entries that stay keep their order. With flags 2, entries holding 2 or 3 go and one
  // holding 1 stays. Iterators into the log are invalid afterwards.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [flags](const Entry& e) { return matches(e, flags); }),
                  m_entries.end());
}

std::size_t ElementLog::count(unsigned int flags) const
{
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [flags](const Entry& e) { return matches(e, flags); }));
}

void ElementLog::remove(unsigned long long msgId)
{
  // Drops every entry with this id, not just the first.
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [msgId](const Entry& e) { return e.msgId == msgId; }),
                  m_entries.end());
}

bool ElementLog::hasMsgId(unsigned long long msgId) const
{
  return std::any_of(m_entries.begin(), m_entries.end(), [msgId](const Entry& e) { return e.msgId == msgId; });
}

Acad::ErrorStatus ElementLog::dwgOutFields(AcDbDwgFiler& filer) const
{
  const PropertyFilerRegistry& table = PropertyFilerRegistry::instance();
  KRV_LOG_CHECK(filer.writeInt32(kVersion));
  KRV_LOG_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(m_entries.size())));
  for (const Entry& e : m_entries) {
    KRV_LOG_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(e.level)));
    // Ids are filed as 32 bits, so only ids below 2^32 read back unchanged.
    KRV_LOG_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(e.msgId & 0xFFFFFFFFull)));
    KRV_LOG_CHECK(filer.writeUInt32(e.flags));
    // Only the values that can be filed are counted, so the block reads back.
    const auto filed = std::count_if(e.values.begin(), e.values.end(),
                                     [&](const boost::any& v) { return table.hasAnyWriter(v.type()); });
    KRV_LOG_CHECK(filer.writeUInt32(static_cast<Adesk::UInt32>(filed)));
    for (const boost::any& v : e.values) {
      // Must stay the same test as in the count above: of three values with one lacking a writer,
      // the count is 2, two are written and one is only warned about.
      if (!table.hasAnyWriter(v.type())) {
        ::krv::smartassert::createSmartAssert("es == Acad::eOk")
            .setFileContext(__FILE__, __LINE__)
            .warning("no filer available!");
        continue;
      }
      KRV_LOG_CHECK(table.dwgOutAny(filer, v));
    }
  }
  KRV_LOG_CHECK(filer.writeInt32(kMagic));
  return Acad::eOk;
}

Acad::ErrorStatus ElementLog::dwgInFields(AcDbDwgFiler& filer)
{
  const PropertyFilerRegistry& table = PropertyFilerRegistry::instance();
  // Earlier entries are dropped before the first read, so they are gone even if reading then
  // fails.
  m_entries.clear();
  Adesk::Int32 version = 0;
  KRV_LOG_CHECK(filer.readInt32(&version));
  // The layout of a newer block is unknown here, so nothing more is read, and the status asks the
  // host to keep the object as a proxy.
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, L"ZODaZAV.ARX");
  Adesk::UInt32 count = 0;
  KRV_LOG_CHECK(filer.readUInt32(&count));
  // The count comes from the record, so it is checked before it drives the loop; the value count
  // of each entry is treated the same way.
  if (!fits(filer, count, kItemsPerEntry))
    return Acad::eDwgObjectImproperlyRead;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Adesk::UInt32 level = 0, msgId = 0, flags = 0, values = 0;
    KRV_LOG_CHECK(filer.readUInt32(&level));
    KRV_LOG_CHECK(filer.readUInt32(&msgId));
    KRV_LOG_CHECK(filer.readUInt32(&flags));
    KRV_LOG_CHECK(filer.readUInt32(&values));
    if (!fits(filer, values, kItemsPerValue))
      return Acad::eDwgObjectImproperlyRead;
    Entry e;
    e.level = static_cast<LogLevel>(level);
    e.msgId = msgId;
    e.flags = flags;
    for (Adesk::UInt32 k = 0; k < values; ++k) {
      boost::any value;
      KRV_LOG_CHECK(table.dwgInAny(filer, value));
      e.values.push_back(value);
    }
    // Added only once all its values are read, so the log never holds a half-read entry. Entries
    // completed before a later failure remain.
    m_entries.push_back(e);
  }
  Adesk::Int32 magic = 0;
  KRV_LOG_CHECK(filer.readInt32(&magic));
  // A different number here means that the reads did not line up with what was written, even
  // though each single read succeeded.
  if (magic != kMagic) {
    KRV_ASSERT(magic == kMagic)(magic)(kMagic).debug("Filing error. Possible reason: data corruption.");
    return Acad::eMakeMeProxy;
  }
  return Acad::eOk;
}

}  // namespace krv
