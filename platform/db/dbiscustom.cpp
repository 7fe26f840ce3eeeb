#include "db/dbiscustom.h"

#include "rx/rxclass.h"

bool acdbIsCustomObject(const AcDbObjectId& id)
{
  const AcRxClass* cls = id.objectClass();
  return cls != nullptr && !plat::isPlatformClass(cls);
}
