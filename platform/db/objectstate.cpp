#include "objectstate.h"

#include "filer/memorydwgfiler.h"

#include <unordered_map>

namespace {

// The rare parts of every object that has one, by its state. Never freed:
// objects may outlive the other statics.
using RareParts = std::unordered_map<const AcDbObject::State*, std::unique_ptr<AcDbObject::State::Rare>>;

RareParts& rareParts()
{
  static auto* parts = new RareParts();
  return *parts;
}

}  // namespace

AcDbObject::State::Rare::Rare() = default;
AcDbObject::State::Rare::~Rare() = default;

AcDbObject::State::Rare* AcDbObject::State::findRare() const
{
  return rareParts().at(this).get();
}

void AcDbObject::State::dropRare()
{
  rareParts().erase(this);
  hasRare = false;
}

AcDbObject::State::Rare& AcDbObject::State::more()
{
  if (hasRare)
    return *findRare();
  auto& part = rareParts()[this];
  part = std::make_unique<Rare>();
  hasRare = true;
  return *part;
}

void AcDbObject::State::trimRare()
{
  if (hasRare && findRare()->empty() && !writeNoticed)
    dropRare();
}

void AcDbObject::State::reset()
{
  const double linetypeScale = seen().linetypeScale;
  this->~State();
  new (this) State();
  if (linetypeScale != 1.0)
    more().linetypeScale = linetypeScale;
}

void plat::db::keepThickness(AcDbObject* entity, double thickness)
{
  AcDbObject::State& st = stateOf(entity);
  const bool none = thickness == 0.0 && !std::signbit(thickness);
  if (st.hasRare) {
    st.more().thickness = thickness;
    if (none)
      st.trimRare();
  } else if (!none) {
    st.more().thickness = thickness;
  }
}
