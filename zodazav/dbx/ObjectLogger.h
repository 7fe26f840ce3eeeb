#pragma once
// krv::ObjectLogger: counts the opens and closes that watched objects report,
// per drawing, and prints them on the command line.
#include "zodazav_export.h"

#include "db/dbid.h"
#include "db/dbdefs.h"

#include <cstdint>
#include <map>

class AcRxClass;
template <class T>
class KRV_CDocData;

namespace krv {

class ZODAZAV_EXPORT ObjectLogger {
public:
  struct counters_t {
    std::uint64_t opened = 0;
    std::uint64_t closed = 0;
    AcRxClass* cls = nullptr;
    int openedForWrite = 0;
  };
  using Counters = std::map<AcDbObjectId, counters_t>;

  static ObjectLogger& instance();
  ObjectLogger& operator=(const ObjectLogger&) { return *this; }

  void subOpen(const AcDbObjectId& id, AcDb::OpenMode mode, AcRxClass* cls);
  void subClose(const AcDbObjectId& id, AcRxClass* cls);
  void dump() const;
  void clear();

  // The counts of the working drawing.
  static Counters& counters();

private:
  ObjectLogger() = default;
  ObjectLogger(const ObjectLogger&) = delete;
  static ObjectLogger ms_instance;
  static KRV_CDocData<Counters> counters_;
};

}  // namespace krv
