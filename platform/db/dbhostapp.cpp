#include "db/dbhostapp.h"

#include "ap/settings.h"

#include "db/dblayout.h"

#include <atomic>

namespace {
AcDbHostApplicationServices& platformServices()
{
  static AcDbHostApplicationServices services;
  return services;
}

}  // namespace

namespace plat::db {
// Constant-initialised: there before any module asks.
std::atomic<AcDbHostApplicationServices*> gHostServices{nullptr};

AcDbHostApplicationServices* firstHostServices()
{
  AcDbHostApplicationServices* expected = nullptr;
  AcDbHostApplicationServices* const own = &platformServices();
  return gHostServices.compare_exchange_strong(expected, own, std::memory_order_acq_rel) ? own : expected;
}
}  // namespace plat::db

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

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
  plat::db::gHostServices.store(services != nullptr ? services : &platformServices(), std::memory_order_release);
  return Acad::eOk;
}

AcDbDatabase* acdbCurDwg()
{
  return acdbHostApplicationServices()->workingDatabase();
}
