#pragma once
#include "acadstrc.h"
#include "adesk.h"

#include <atomic>
#include <string>

class AcDbDatabase;
class AcDbLayoutManager;

// What the host tells the database layer about itself. A host may install
// its own subclass; the platform's answers are those of a database-only
// host of release 20.1.
class AcDbHostApplicationServices {
public:
  enum ProdIdCode { kProd_ACAD = 1, kProd_LT = 2, kProd_OEM = 3, kProd_AcDb = 4 };

  AcDbHostApplicationServices();
  virtual ~AcDbHostApplicationServices();

  virtual AcDbDatabase* workingDatabase() const;
  virtual void setWorkingDatabase(AcDbDatabase* db);
  virtual const ACHAR* product();
  virtual ProdIdCode prodcode() { return kProd_AcDb; }
  virtual int releaseMajorVersion() { return 20; }
  virtual int releaseMinorVersion() { return 1; }
  virtual AcDbLayoutManager* layoutManager() const;

  // The product name product() answers: the platform's product setting.
  void setProduct(const ACHAR* name);

private:
  AcDbDatabase* mWorkingDb = nullptr;
  AcDbLayoutManager* mLayoutManager;
};

namespace plat::db {
// The services in force: those installed, else the platform's own once
// first asked for (firstHostServices).
extern std::atomic<AcDbHostApplicationServices*> gHostServices;
AcDbHostApplicationServices* firstHostServices();
}  // namespace plat::db

// One read of a pointer where it is asked (modules ask for the working
// database many times in every draw).
inline AcDbHostApplicationServices* acdbHostApplicationServices()
{
  AcDbHostApplicationServices* const current = plat::db::gHostServices.load(std::memory_order_acquire);
  return current != nullptr ? current : plat::db::firstHostServices();
}
// Installs services (null restores the platform's own); the caller keeps
// ownership of what it installs.
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services);
// The working database.
AcDbDatabase* acdbCurDwg();
