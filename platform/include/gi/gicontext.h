#pragma once
#include "adesk.h"
#include "rx/rxobject.h"

class AcDbDatabase;

// Where a regeneration happens: for a plot or the screen, on which drawing.
class AcGiContext : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcGiContext);

  // Output goes to a PostScript file.
  virtual Adesk::Boolean isPsOut() const = 0;
  // The regeneration produces a plot.
  virtual Adesk::Boolean isPlotGeneration() const = 0;
  // The drawing being drawn.
  virtual AcDbDatabase* database() const = 0;
  // A clip boundary is in force.
  virtual bool isBoundaryClipping() const = 0;

protected:
  AcGiContext() = default;
};
