#include "filer/dwgfiler.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcDbDwgFiler)

namespace {

AcDb::AcDbDwgVersion gVersion = AcDb::kDHL_CURRENT;
AcDb::MaintenanceReleaseVersion gMaintVersion = AcDb::kMReleaseCurrent;

}  // namespace

namespace plat {

void setCurrentDwgVersion(AcDb::AcDbDwgVersion ver, AcDb::MaintenanceReleaseVersion maintVer)
{
  gVersion = ver;
  gMaintVersion = maintVer;
}

void currentDwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer)
{
  ver = gVersion;
  maintVer = gMaintVersion;
}

}  // namespace plat

Acad::ErrorStatus AcDbDwgFiler::dwgVersion(AcDb::AcDbDwgVersion& ver, AcDb::MaintenanceReleaseVersion& maintVer) const
{
  plat::currentDwgVersion(ver, maintVer);
  return Acad::eOk;
}

AcDbDatabase* AcDbDwgFiler::database() const { return nullptr; }

Acad::ErrorStatus AcDbDwgFiler::addReferences(AcDbIdRefQueue&) { return Acad::eOk; }

bool AcDbDwgFiler::usesReferences() const { return false; }

AcDbAuditInfo* AcDbDwgFiler::getAuditInfo() const { return nullptr; }

AcDbFilerController& AcDbDwgFiler::controller() const { return m_controller; }
