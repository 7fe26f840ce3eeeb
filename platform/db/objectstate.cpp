#include "objectstate.h"

#include "filer/memorydwgfiler.h"

AcDbObject::State::Rare::Rare() = default;
AcDbObject::State::Rare::~Rare() = default;

AcDbObject::State::Rare& AcDbObject::State::more()
{
  if (!rare)
    rare = std::make_unique<Rare>();
  return *rare;
}

void AcDbObject::State::trimRare()
{
  if (rare && rare->empty() && !writeNoticed)
    rare.reset();
}
