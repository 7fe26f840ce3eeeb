#pragma once
// The editing interface of axes and axis grids that a companion application
// installs in KRV_CAxis::ms_protExt. The module asks it for the grid's
// explosion and for the current viewport of a layout; without it the axis
// works on its own and a grid does not explode.
#include "krviaxis_export.h"

#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbid.h"

class KRV_CAxisRaster;

class KRVIAXIS_EXPORT KRV_CAxisRightClick {
public:
  virtual ~KRV_CAxisRightClick() = default;
  // Explodes the grid into new entities appended to the array.
  virtual Acad::ErrorStatus explodeRaster(const KRV_CAxisRaster* raster, AcDbVoidPtrArray& entitySet) = 0;
  // The current viewport of the working drawing's layout; null for none.
  virtual AcDbObjectId currentViewport() = 0;
};
