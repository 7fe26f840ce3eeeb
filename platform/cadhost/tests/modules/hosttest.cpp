// A module for the cadhost tests: it has one class of drawing objects and
// says on the message sink what the host tells it, the database events
// included, as "hosttest: <what>".
#include "ap/messagesink.h"
#include "db/dbentity.h"
#include "gi/acgi.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"

namespace {

void say(const std::wstring& text)
{
  // Each message ends its own line, so the output can be read one event at a time.
  plat::messageSink().post(plat::MessageKind::CommandLine, L"hosttest: " + text + L"\n");
}

}  // namespace

// A short line from the origin to (1, 1).
class KrvHostTestEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvHostTestEntity);
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)};
    wd->geometry().polyline(2, pts);
    return Adesk::kTrue;
  }
};
ACRX_DXF_DEFINE_MEMBERS(KrvHostTestEntity, AcDbEntity, 31, 81, 0, KRV_HOSTTEST_ENTITY, KRV_HOSTTEST)

namespace {

// Passes each event on as a line of text. The one instance is global because the host keeps a
// pointer to it from the init message until the unload message.
class Reactor : public AcRxEventReactor {
public:
  void dwgFileOpened(AcDbDatabase*, ACHAR* name) override { say(std::wstring(L"dwgFileOpened ") + name); }
  void initialDwgFileOpenComplete(AcDbDatabase*) override { say(L"initialDwgFileOpenComplete"); }
  void dxfInComplete(AcDbDatabase*) override { say(L"dxfInComplete"); }
  void databaseToBeDestroyed(AcDbDatabase*) override { say(L"databaseToBeDestroyed"); }
  void beginSave(AcDbDatabase*, const ACHAR*) override { say(L"beginSave"); }
  void saveComplete(AcDbDatabase*, const ACHAR*) override { say(L"saveComplete"); }
  void abortSave(AcDbDatabase*) override { say(L"abortSave"); }
} gReactor;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
  case AcRx::kInitAppMsg:
    // The class is registered before the hierarchy is rebuilt to include it.
    KrvHostTestEntity::rxInit();
    acrxBuildClassHierarchy();
    acrxEvent->addReactor(&gReactor);
    // An application is locked when loaded; unless it is unlocked here, the host cannot unload it.
    acrxDynamicLinker->unlockApplication(appId);
    say(L"init");
    break;
  case AcRx::kUnloadAppMsg:
    // The reactor and the class lead into this module's code, so both are withdrawn before the
    // module goes; an event after that would call code no longer in memory.
    acrxEvent->removeReactor(&gReactor);
    deleteAcRxClass(KrvHostTestEntity::desc());
    say(L"unload");
    break;
  case AcRx::kLoadDwgMsg:
    say(L"kLoadDwgMsg");
    break;
  case AcRx::kUnloadDwgMsg:
    say(L"kUnloadDwgMsg");
    break;
  // Other messages are accepted silently, with the same kRetOK.
  default:
    break;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
