#pragma once
// AcGeEntity3d: base of the geometry entities in space.
#include "ge/gegbl.h"

class AcGeMatrix3d;

class AcGeEntity3d
{
public:
  virtual ~AcGeEntity3d() = default;

  // The most derived kind of the entity; isKindOf also answers true for
  // every kind the entity derives from.
  virtual AcGe::EntityId type() const = 0;
  virtual bool isKindOf(AcGe::EntityId entType) const { return entType == AcGe::kEntity3d; }

  // A new copy, owned by the caller.
  virtual AcGeEntity3d* copy() const = 0;
  virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) = 0;
  // Same kind, same point set and same parameterisation within tol.
  virtual bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const = 0;

  bool operator==(const AcGeEntity3d& ent) const { return isEqualTo(ent); }
  bool operator!=(const AcGeEntity3d& ent) const { return !isEqualTo(ent); }

protected:
  AcGeEntity3d() = default;
  AcGeEntity3d(const AcGeEntity3d&) = default;
  AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
