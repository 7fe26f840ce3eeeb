#pragma once
// AcGeSurface: base of the surfaces, which map parameter pairs (u, v) to
// points of space.
#include "ge/geent3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

class AcGeSurface : public AcGeEntity3d
{
public:
  bool isKindOf(AcGe::EntityId entType) const override
  {
    return entType == AcGe::kSurface || AcGeEntity3d::isKindOf(entType);
  }

  virtual AcGePoint3d evalPoint(const AcGePoint2d& param) const = 0;

protected:
  AcGeSurface() = default;
  AcGeSurface(const AcGeSurface&) = default;
  AcGeSurface& operator=(const AcGeSurface&) = default;
};
