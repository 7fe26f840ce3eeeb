#pragma once
// AcGeEntity2d: base of the geometry entities in the plane.
#include "ge/gegbl.h"

class AcGeMatrix2d;

class AcGeEntity2d
{
public:
  virtual ~AcGeEntity2d() = default;

  // The most derived kind of the entity; isKindOf also answers true for
  // every kind the entity derives from.
  virtual AcGe::EntityId type() const = 0;
  virtual bool isKindOf(AcGe::EntityId entType) const { return entType == AcGe::kEntity2d; }

  // A new copy, owned by the caller.
  virtual AcGeEntity2d* copy() const = 0;
  virtual AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) = 0;
  // Same kind, same point set and same parameterisation within tol.
  virtual bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const = 0;

  bool operator==(const AcGeEntity2d& ent) const { return isEqualTo(ent); }
  bool operator!=(const AcGeEntity2d& ent) const { return !isEqualTo(ent); }

protected:
  AcGeEntity2d() = default;
  AcGeEntity2d(const AcGeEntity2d&) = default;
  AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};
