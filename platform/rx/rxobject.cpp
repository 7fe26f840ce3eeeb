#include "rx/rxclass.h"

ACRX_NO_CONS_DEFINE_PLATFORM_MEMBERS(AcRxObject)

AcRxObject::~AcRxObject() = default;

AcRxObject* AcRxObject::queryX(const AcRxClass* protocolClass) const
{
  AcRxClass* mine = isA();
  return mine ? mine->queryX(protocolClass) : nullptr;
}

AcRxObject* AcRxObject::x(const AcRxClass* protocolClass) const
{
  return queryX(protocolClass);
}

AcRxObject* AcRxObject::clone() const
{
  AcRxClass* mine = isA();
  AcRxObject* copy = mine ? mine->create() : nullptr;
  if (copy && copy->copyFrom(this) != Acad::eOk) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*)
{
  return Acad::eNotApplicable;
}

bool AcRxObject::isEqualTo(const AcRxObject* other) const
{
  return other == this;
}

AcRx::Ordering AcRxObject::comparedTo(const AcRxObject*) const
{
  return AcRx::kNotOrderable;
}
