#pragma once
// Shared pieces of the geometry module's tests: the class registration, the
// memory filer round trip and point comparisons.
#include "geomAxis.h"
#include "geomCurve.h"
#include "geomSegmentedCurve.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

namespace geomtest {

inline void registerClasses()
{
  krv::geom::KRV_GeomCurve::rxInit();
  krv::geom::KRV_SegmentedCurve::rxInit();
  krv::geom::KRV_GeomAxis::rxInit();
  acrxBuildClassHierarchy();
}

// A drawing with the standard records, the working drawing while it lives;
// the host is told when it goes, so per-drawing values go with it.
struct WorkingDrawing {
  AcDbDatabase db{true, true};
  WorkingDrawing() { acdbHostApplicationServices()->setWorkingDatabase(&db); }
  ~WorkingDrawing()
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(&db);
  }
  WorkingDrawing(const WorkingDrawing&) = delete;
  WorkingDrawing& operator=(const WorkingDrawing&) = delete;
};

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
