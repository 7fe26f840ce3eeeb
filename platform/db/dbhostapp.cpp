#include "db/dbhostapp.h"

#include "ap/settings.h"

#include "db/dblayout.h"

namespace {
AcDbHostApplicationServices& platformServices()
{
  static AcDbHostApplicationServices services;
  return services;
}

AcDbHostApplicationServices*& installed()
{
  static AcDbHostApplicationServices* current = nullptr;
  return current;
}
}  // namespace

AcDbHostApplicationServices::AcDbHostApplicationServices()
    : mLayoutManager(new AcDbLayoutManager())
{
}

AcDbHostApplicationServices::~AcDbHostApplicationServices()
{
  delete mLayoutManager;
}

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const
{
  return mWorkingDb;
}

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* db)
{
  mWorkingDb = db;
}

const ACHAR* AcDbHostApplicationServices::product()
{
  return plat::product().c_str();
}

void AcDbHostApplicationServices::setProduct(const ACHAR* name)
{
  plat::setProduct(name != nullptr ? name : L"");
}

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const
{
  return mLayoutManager;
}

AcDbHostApplicationServices* acdbHostApplicationServices()
{
  AcDbHostApplicationServices* current = installed();
  return current != nullptr ? current : &platformServices();
}

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
  installed() = services;
  return Acad::eOk;
}

AcDbDatabase* acdbCurDwg()
{
  return acdbHostApplicationServices()->workingDatabase();
}
