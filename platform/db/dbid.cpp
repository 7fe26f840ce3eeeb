#include "db/dbid.h"

#include "db/dbdatabase.h"
#include "db/dbobject.h"
#include "dbstub.h"
#include "rx/rxclass.h"

const AcDbObjectId AcDbObjectId::kNull;

static_assert(alignof(AcRxClass) >= 8, "a stub keeps its flags in the low bits of its class's address");

bool AcDbObjectId::isValid() const
{
  return mStub != nullptr && mStub->object != nullptr && !mStub->gone();
}

bool AcDbObjectId::isErased() const
{
  return mStub != nullptr && (mStub->erased() || mStub->gone());
}

bool AcDbObjectId::isResident() const
{
  return isValid();
}

AcRxClass* AcDbObjectId::objectClass() const
{
  return mStub != nullptr ? mStub->objectClass() : nullptr;
}

AcDbDatabase* AcDbObjectId::database() const
{
  return mStub != nullptr ? mStub->database() : nullptr;
}

AcDbHandle AcDbObjectId::handle() const
{
  return mStub != nullptr ? mStub->handle : AcDbHandle();
}

bool AcDbObjectId::operator<(const AcDbObjectId& o) const
{
  if (mStub == o.mStub)
    return false;
  if (mStub == nullptr)
    return true;
  if (o.mStub == nullptr)
    return false;
  if (mStub->database() != o.mStub->database()) {
    const auto serial = [](const AcDbStub* stub) { return stub->database() ? stub->database()->serialNumber() : 0; };
    return serial(mStub) < serial(o.mStub);
  }
  return mStub->handle < o.mStub->handle;
}

bool AcDbObjectId::isEffectivelyErased() const
{
  const AcDbStub* stub = mStub;
  for (int depth = 0; stub != nullptr && depth < 256; ++depth) {
    if (stub->erased() || stub->gone())
      return true;
    if (stub->object == nullptr)
      return false;
    stub = static_cast<AcDbStub*>(stub->object->ownerId());
  }
  return false;
}

bool AcDbObjectId::isDerivedFrom(const AcRxClass* cls) const
{
  const AcRxClass* actual = objectClass();
  return actual != nullptr && cls != nullptr && actual->isDerivedFrom(cls);
}
