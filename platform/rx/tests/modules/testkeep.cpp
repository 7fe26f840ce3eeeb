// Test module whose classes stay registered when it is unloaded: it
// registers a class of drawing objects (with a pseudo-constructor and a
// filed value) and a class without constructor at start-up, and deletes
// neither at unload. It says on the message sink when it is mapped,
// started, unloaded and unmapped.
#include "ap/messagesink.h"
#include "db/dbentity.h"
#include "filer/dwgfiler.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

namespace {

void say(const std::wstring& text)
{
  plat::messageSink().post(plat::MessageKind::CommandLine, L"testkeep: " + text);
}

struct MappedMarker {
  MappedMarker() { say(L"mapped"); }
  ~MappedMarker() { say(L"unmapped"); }
} gMappedMarker;

}  // namespace

class KrvKeptEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvKeptEntity);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    return es == Acad::eOk ? filer->writeInt32(value) : es;
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    return es == Acad::eOk ? filer->readInt32(&value) : es;
  }
  Adesk::Int32 value = 0;
};
ACRX_DXF_DEFINE_MEMBERS(KrvKeptEntity, AcDbEntity, 31, 81, 0, KRV_KEPT_ENTITY, KRV_TESTKEEP)

class KrvKeptMarker : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(KrvKeptMarker);
};
ACRX_NO_CONS_DEFINE_MEMBERS(KrvKeptMarker, AcRxObject)

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
  case AcRx::kInitAppMsg:
    KrvKeptEntity::rxInit();
    KrvKeptMarker::rxInit();
    acrxBuildClassHierarchy();
    acrxDynamicLinker->unlockApplication(appId);
    say(L"init");
    break;
  case AcRx::kUnloadAppMsg:
    say(L"unload");
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
