#include "rx/rxevent.h"

#include "rxcore.h"

#include <algorithm>
#include <map>
#include <vector>

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxEventReactor)
ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxEvent)

void AcRxEventReactor::dwgFileOpened(AcDbDatabase*, ACHAR*) {}
void AcRxEventReactor::initialDwgFileOpenComplete(AcDbDatabase*) {}
void AcRxEventReactor::dxfInComplete(AcDbDatabase*) {}
void AcRxEventReactor::databaseToBeDestroyed(AcDbDatabase*) {}
void AcRxEventReactor::beginSave(AcDbDatabase*, const ACHAR*) {}
void AcRxEventReactor::saveComplete(AcDbDatabase*, const ACHAR*) {}
void AcRxEventReactor::abortSave(AcDbDatabase*) {}
void AcRxEventReactor::beginDeepClone(AcDbDatabase*, AcDbIdMapping&) {}
void AcRxEventReactor::beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus*) {}
void AcRxEventReactor::abortDeepClone(AcDbIdMapping&) {}
void AcRxEventReactor::endDeepClone(AcDbIdMapping&) {}

namespace plat::rxdetail {
namespace {

class EventHub : public AcRxEvent {
public:
  void addReactor(AcRxEventReactor* reactor) override
  {
    if (reactor) m_reactors.push_back(reactor);
  }

  void removeReactor(AcRxEventReactor* reactor) override
  {
    const auto it = std::find(m_reactors.rbegin(), m_reactors.rend(), reactor);
    if (it != m_reactors.rend()) m_reactors.erase(std::next(it).base());
  }

  // Calls notify for every addition present at the start, skipping those
  // removed in the meantime (a reactor may remove or delete itself or
  // another one while it is called).
  template <class Notify>
  void fire(Notify notify)
  {
    const std::vector<AcRxEventReactor*> snapshot = m_reactors;
    std::map<AcRxEventReactor*, std::size_t> called;
    for (AcRxEventReactor* reactor : snapshot) {
      const auto present = static_cast<std::size_t>(std::count(m_reactors.begin(), m_reactors.end(), reactor));
      std::size_t& done = called[reactor];
      if (done >= present) continue;
      ++done;
      notify(reactor);
    }
  }

private:
  std::vector<AcRxEventReactor*> m_reactors;  // in order of addition
};

EventHub& hub()
{
  return static_cast<EventHub&>(*core().events);
}

}  // namespace

AcRxObject* makeEventHub()
{
  return new EventHub();
}

}  // namespace plat::rxdetail

namespace plat {
using rxdetail::hub;

void fireDwgFileOpened(AcDbDatabase* db, const ACHAR* fileName)
{
  const std::wstring name = fileName ? fileName : L"";
  hub().fire([&](AcRxEventReactor* r) {
    std::vector<ACHAR> buffer(name.begin(), name.end());
    buffer.push_back(L'\0');
    r->dwgFileOpened(db, buffer.data());
  });
}

void fireInitialDwgFileOpenComplete(AcDbDatabase* db)
{
  hub().fire([&](AcRxEventReactor* r) { r->initialDwgFileOpenComplete(db); });
}

void fireDxfInComplete(AcDbDatabase* db)
{
  hub().fire([&](AcRxEventReactor* r) { r->dxfInComplete(db); });
}

void fireDatabaseToBeDestroyed(AcDbDatabase* db)
{
  hub().fire([&](AcRxEventReactor* r) { r->databaseToBeDestroyed(db); });
}

void fireBeginSave(AcDbDatabase* db, const ACHAR* intendedName)
{
  hub().fire([&](AcRxEventReactor* r) { r->beginSave(db, intendedName); });
}

void fireSaveComplete(AcDbDatabase* db, const ACHAR* actualName)
{
  hub().fire([&](AcRxEventReactor* r) { r->saveComplete(db, actualName); });
}

void fireAbortSave(AcDbDatabase* db)
{
  hub().fire([&](AcRxEventReactor* r) { r->abortSave(db); });
}

void fireBeginDeepClone(AcDbDatabase* to, AcDbIdMapping& idMap)
{
  hub().fire([&](AcRxEventReactor* r) { r->beginDeepClone(to, idMap); });
}

void fireBeginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus* status)
{
  hub().fire([&](AcRxEventReactor* r) { r->beginDeepCloneXlation(idMap, status); });
}

void fireAbortDeepClone(AcDbIdMapping& idMap)
{
  hub().fire([&](AcRxEventReactor* r) { r->abortDeepClone(idMap); });
}

void fireEndDeepClone(AcDbIdMapping& idMap)
{
  hub().fire([&](AcRxEventReactor* r) { r->endDeepClone(idMap); });
}

}  // namespace plat
