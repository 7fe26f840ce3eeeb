#pragma once
// The interface through which a companion application takes part in the
// position symbols and styles: grips, explode, the values of a new style,
// the viewport of the scale factor and the erase notice. One instance serves
// every symbol; the module never deletes it. Callers ask only while one is
// installed.
#include "tekoral_export.h"

#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class KRV_CPosSymbol;
class KRVCPositioningStyle;

class TEKORAL_EXPORT KRV_CPosSymbol2ARX {
public:
  virtual ~KRV_CPosSymbol2ARX() = default;

  // The pieces of the symbol go into entitySet; the status is the explode result.
  virtual Acad::ErrorStatus explodeSymbol(KRV_CPosSymbol* symbol, AcDbVoidPtrArray& entitySet,
                                          KRV_CPosSymbol* again) = 0;
  // Fills a newly constructed style for its style type.
  virtual void fillNewStyle(KRVCPositioningStyle* style, int styleType) = 0;
  // Appends the symbol's grip (stretch == 0) or stretch (stretch == 1) points.
  virtual Acad::ErrorStatus getGripStretchPoints(KRV_CPosSymbol* symbol, AcGePoint3dArray& points,
                                                 int stretch) = 0;
  // Appends exactly one grip: the grip of the symbol itself.
  virtual Acad::ErrorStatus getSymbolGripPoints(KRV_CPosSymbol* symbol, AcDbGripDataPtrArray& grips,
                                                double curViewUnitSize, int gripSize,
                                                const AcGeVector3d& curViewDir, int bitflags) = 0;
  // The viewport whose scale a new symbol takes.
  virtual AcDbObjectId getScaleViewportId() = 0;
  virtual void onSymbolErased(bool erased) = 0;

  // The installed extension (null while only the object modules are loaded).
  static KRV_CPosSymbol2ARX* installed();
  static void install(KRV_CPosSymbol2ARX* extension);
};
