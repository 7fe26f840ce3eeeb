// A module for the cadhost tests whose code throws: its entry point and its
// class of drawing objects throw a std::runtime_error "thrown from <place>"
// from the one place the environment variable KRV_HOSTTHROW_AT names: init,
// unload, dwgInFields, dxfInFields, audit, worldDraw, dwgOutFields or
// dxfOutFields. Without the variable it behaves.
#include "db/dbaudit.h"
#include "db/dbentity.h"
#include "gi/acgi.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

void throwAt(const char* place)
{
  const char* at = std::getenv("KRV_HOSTTHROW_AT");
  if (at != nullptr && std::string(at) == place)
    throw std::runtime_error(std::string("thrown from ") + place);
}

}  // namespace

// A short line from the origin to (1, 1).
class KrvHostThrowEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvHostThrowEntity);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    throwAt("dwgInFields");
    return AcDbEntity::dwgInFields(filer);
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    throwAt("dwgOutFields");
    return AcDbEntity::dwgOutFields(filer);
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    throwAt("dxfInFields");
    return AcDbEntity::dxfInFields(filer);
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    throwAt("dxfOutFields");
    return AcDbEntity::dxfOutFields(filer);
  }
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override
  {
    throwAt("audit");
    return AcDbEntity::audit(info);
  }
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    throwAt("worldDraw");
    const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)};
    wd->geometry().polyline(2, pts);
    return Adesk::kTrue;
  }
};
ACRX_DXF_DEFINE_MEMBERS(KrvHostThrowEntity, AcDbEntity, 31, 81, 0, KRV_HOSTTHROW_ENTITY, KRV_HOSTTHROW)

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  switch (msg) {
  case AcRx::kInitAppMsg:
    throwAt("init");
    KrvHostThrowEntity::rxInit();
    acrxBuildClassHierarchy();
    acrxDynamicLinker->unlockApplication(appId);
    break;
  case AcRx::kUnloadAppMsg:
    throwAt("unload");
    deleteAcRxClass(KrvHostThrowEntity::desc());
    break;
  default:
    break;
  }
  return AcRx::kRetOK;
}

ACRX_DEFINE_API_VERSION()
