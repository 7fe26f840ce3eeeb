#pragma once
// Shared pieces of the geometry module's tests: the class registration, the
// memory filer round trip and point comparisons.
#include "geomAxis.h"
#include "geomCurve.h"
#include "geomSegmentedCurve.h"

#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

namespace geomtest {

inline void registerClasses()
{
  krv::geom::KRV_GeomCurve::rxInit();
  krv::geom::KRV_SegmentedCurve::rxInit();
  krv::geom::KRV_GeomAxis::rxInit();
  acrxBuildClassHierarchy();
}

inline void expectPoint(const AcGePoint3d& got, const AcGePoint3d& want, double tol = 1e-9)
{
  EXPECT_LT(got.distanceTo(want), tol) << got.x << "," << got.y << "," << got.z;
}

// Writes `source` and reads it into `target`; the read's status.
template <class T>
Acad::ErrorStatus roundTrip(const T& source, T& target)
{
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  return target.dwgInFields(&filer);
}

}  // namespace geomtest
