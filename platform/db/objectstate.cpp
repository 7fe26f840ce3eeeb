#include "objectstate.h"

#include "filer/memorydwgfiler.h"

#include <algorithm>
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

void AcDbObject::State::keepRare(double Rare::*field, double value, bool none)
{
  if (hasRare) {
    findRare()->*field = value;
    if (none)
      trimRare();
  } else if (!none) {
    more().*field = value;
  }
}

void AcDbObject::State::reset()
{
  const double linetypeScale = seen().linetypeScale;
  const double thickness = seen().thickness;
  this->~State();
  new (this) State();
  keepRare(&Rare::linetypeScale, linetypeScale, linetypeScale == 1.0);
  plat::db::keepThickness(*this, thickness);
}

void plat::db::keepThickness(AcDbObject* entity, double thickness)
{
  keepThickness(stateOf(entity), thickness);
}

void plat::db::keepThickness(AcDbObject::State& st, double thickness)
{
  st.keepRare(&AcDbObject::State::Rare::thickness, thickness, thickness == 0.0 && !std::signbit(thickness));
}

std::vector<AcDbStub*> plat::db::stubsWithRare(const AcDbDatabase* db)
{
  std::vector<AcDbStub*> stubs;
  for (const auto& part : rareParts()) {
    AcDbStub* stub = part.first->stub;
    // Only the state an object of db holds now: an object out of any
    // database, or one whose stub names another object, does not count.
    if (stub != nullptr && stub->object != nullptr && &stateOf(stub->object) == part.first && stub->database() == db)
      stubs.push_back(stub);
  }
  std::sort(stubs.begin(), stubs.end(),
            [](const AcDbStub* a, const AcDbStub* b) { return a->handle.value() < b->handle.value(); });
  return stubs;
}
