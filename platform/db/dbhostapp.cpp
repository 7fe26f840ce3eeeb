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

// The services in force: those installed, else the platform's own once
// first asked for. Constant-initialised, so asking is one read of a pointer
// (modules ask for the working database many times in every draw).
std::atomic<AcDbHostApplicationServices*> gCurrent{nullptr};

AcDbHostApplicationServices* firstServices()
{
  AcDbHostApplicationServices* expected = nullptr;
  AcDbHostApplicationServices* const own = &platformServices();
  return gCurrent.compare_exchange_strong(expected, own, std::memory_order_acq_rel) ? own : expected;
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
  AcDbHostApplicationServices* const current = gCurrent.load(std::memory_order_acquire);
  return current != nullptr ? current : firstServices();
}

Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
  gCurrent.store(services != nullptr ? services : &platformServices(), std::memory_order_release);
  return Acad::eOk;
}

AcDbDatabase* acdbCurDwg()
{
  return acdbHostApplicationServices()->workingDatabase();
}
