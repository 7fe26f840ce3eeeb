#pragma once
// krv::ElementLog: the messages an element keeps about itself (level, id,
// values, flags), filed as one block inside the element record.
#include "logger.h"
#include "zodazav_export.h"

#include "acadstrc.h"

#include <boost/any.hpp>

#include <cstddef>
#include <deque>

class AcDbDwgFiler;

namespace krv {

struct ZODAZAV_EXPORT ElementLog {
  struct Entry {
    LogLevel level = INFO;
    unsigned long long msgId = 0;
    std::deque<boost::any> values;
    unsigned int flags = 0;
  };
  using const_iterator = std::deque<Entry>::const_iterator;

  static constexpr int kVersion = 1;
  static constexpr int kMagic = 0x6be6a717;

  ElementLog() = default;

  void append(const Entry& entry) { m_entries.push_back(entry); }
  void append(LogLevel level, unsigned long long msgId, const std::deque<boost::any>& values, unsigned int flags);
  void append(LogLevel level, unsigned long long msgId, const boost::any& value, unsigned int flags);
  void append(LogLevel level, unsigned long long msgId, unsigned int flags);

  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }
  void clear() { m_entries.clear(); }
  // Entries whose flags hold every bit of `flags` (0: every entry).
  void clear(unsigned int flags);
  std::size_t count(unsigned int flags) const;
  void remove(unsigned long long msgId);
  bool hasMsgId(unsigned long long msgId) const;
  bool empty() const { return m_entries.empty(); }
  std::size_t size() const { return m_entries.size(); }

  // The log block; the first failing filer status ends it and is answered.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler& filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler& filer);

  std::deque<Entry> m_entries;
};

}  // namespace krv
