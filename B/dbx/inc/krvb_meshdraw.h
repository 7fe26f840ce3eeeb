#pragma once
// Questions about the draw context that mesh and bar drawing share (the
// viewport's twist, plotting, readable text directions, the UCS seen from
// below) and the text and placement of lap-length labels.
#include "KRV_CNBEnums.h"
#include "tekoralb_export.h"

#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

class AcDbEntity;
class AcGiCommonDraw;
class KRV_CMeshStyle;

// The twist angle of the context's viewport; without a viewport object the
// angle that turns the UCS X axis onto the arbitrary X axis of the UCS
// normal; 0 for a world draw.
TEKORALB_EXPORT double getTwistAngle(const AcGiCommonDraw* draw);

// 1 while the drawing is plotted, written as proxy graphics or gives its
// preview image.
TEKORALB_EXPORT int krvIsPlotOrSave(AcGiCommonDraw* draw);

// The selection marker of what the context draws next.
TEKORALB_EXPORT void krvSetSelectionMarker(AcGiCommonDraw* draw, int marker);

// 1 when a text at that angle would be turned to stay readable in the view.
TEKORALB_EXPORT int turnTextDir(double angle, const AcGiCommonDraw* draw);

// 1 when the normal points against the Z axis of the UCS.
TEKORALB_EXPORT int zAxisDown(const AcGeVector3d& normal);

// The text of a lap length h (drawing units) in the unit of a mesh style:
// whole numbers without decimals, others with one decimal when the style
// asks for it (never in millimetres), else rounded.
TEKORALB_EXPORT CString lapLengthText(double h, KRV_CNBEnums::Units unit, int lapPrecision);

// Where a lap-length text of the given extents (width, height) starts,
// relative to the lap point, in the coordinates of the lap (x along the
// lap of length `lap`), by the corner of the placed mesh at which the lap
// lies.
TEKORALB_EXPORT AcGeVector3d lapTextOffset(int corner, double lap, bool swap, bool rectangular,
                                           const AcGeVector2d& extents);

// The line entry of the mesh style for mesh lines, diagonals and the parts
// of meshes outside their field in the given mesh view (0, 1 or 2; the
// excess parts 0 or 1), set on the draw with the scale to the drawing; any
// other view leaves the draw as it is.
TEKORALB_EXPORT void setLCLine(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view);
TEKORALB_EXPORT void setLCDiag(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity, int view);
TEKORALB_EXPORT void setLCExcess(const KRV_CMeshStyle& style, AcGiCommonDraw* draw, const AcDbEntity* entity,
                                 int view);
