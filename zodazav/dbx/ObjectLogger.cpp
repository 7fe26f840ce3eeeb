// The object logger's counts, kept per drawing database.
#include "ObjectLogger.h"

#include "KRV_CMDIDataManager.h"

#include "ap/commandline.h"
#include "rx/rxclass.h"

namespace krv {

ObjectLogger ObjectLogger::ms_instance;
KRV_CDocData<ObjectLogger::Counters> ObjectLogger::counters_{ObjectLogger::Counters()};

ObjectLogger& ObjectLogger::instance() { return ms_instance; }

ObjectLogger::Counters& ObjectLogger::counters() { return counters_.get(nullptr); }

void ObjectLogger::subOpen(const AcDbObjectId& id, AcDb::OpenMode mode, AcRxClass* cls)
{
  counters_t& c = counters()[id];
  ++c.opened;
  if (!c.cls)
    c.cls = cls;
  if (mode == AcDb::kForWrite)
    c.openedForWrite = 1;
}

void ObjectLogger::subClose(const AcDbObjectId& id, AcRxClass* cls)
{
  counters_t& c = counters()[id];
  ++c.closed;
  if (!c.cls)
    c.cls = cls;
}

void ObjectLogger::dump() const
{
  const Counters& all = counters();
  acutPrintf(L"krv::ObjectLogger: %d entries\n", static_cast<int>(all.size()));
  for (const auto& entry : all)
    acutPrintf(L"  %d opened    %d closed    class '%s'\n", static_cast<int>(entry.second.opened),
               static_cast<int>(entry.second.closed), entry.second.cls ? entry.second.cls->name() : L"unknown");
}

void ObjectLogger::clear() { counters().clear(); }

}  // namespace krv
