#pragma once
// Helpers the entities use while drawing: a lightweight polyline drawn
// segment by segment with selection markers, readable text directions and
// angles, the model-to-paper transform of a viewport, the colour of a
// masking area, the host's own viewport draw, German and English linetype
// names, and three small geometric functions.
#include "krvibase_export.h"

#include "db/cmcolor.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

class AcDbDatabase;
class AcDbPolyline;
class AcDbViewport;
class AcGiCommonDraw;
class AcGiViewportDraw;
class AcGiWorldDraw;

// Draws the polyline's segments in order: lines as two-point polylines,
// arcs as circular arcs about the polyline's normal. With a first marker
// other than -1, segment k carries the selection marker firstMarker + k.
// Always 1.
KRVIBASE_EXPORT int krv_wdPline(AcGiWorldDraw* wd, const AcDbPolyline& polyline, int firstMarker);
KRVIBASE_EXPORT int krv_vpdPline(AcGiViewportDraw* vpd, const AcDbPolyline& polyline, int firstMarker);

// Whether a text of that normal and direction is seen from the back and
// whether it reads upside down, in its viewport or in the drawing's setup
// system.
KRVIBASE_EXPORT void krv_arrangeTextDir(const AcGeVector3d& normal, const AcGeVector3d& textDir,
                                        const AcGiCommonDraw* pDraw, bool& isBack, bool& isUpsideDown);

// The text angle turned by pi when the text would read upside down; with
// ucs non-zero measured in the current UCS (or the viewport's view).
KRVIBASE_EXPORT double krv_ang2(double angle, int ucs, const AcGiCommonDraw* pDraw);
KRVIBASE_EXPORT double krv_ang1(double angle);
KRVIBASE_EXPORT double krv_ang3(double angle, const AcGiCommonDraw* pDraw);

// The transform from the model space shown in the (open) viewport to paper space.
KRVIBASE_EXPORT void modelspace2paperspace(const AcDbViewport* pViewport, AcGeMatrix3d& matrix);

// The colour a masking area takes: the background of the view the draw
// goes to, white for a plot, a recording draw or no draw.
KRVIBASE_EXPORT AcCmColor getColorForWipeOut(AcGiCommonDraw* pDraw, AcDbDatabase* db);

// 1 when the draw context is the host's own viewport draw.
KRVIBASE_EXPORT int krv_IsAcGiViewportDrawImp(const AcGiCommonDraw* pDraw);

// The global (English), localized and own linetype names of a German
// standard linetype name; by-block and by-layer names normalised; other
// names leave the outputs as they are.
KRVIBASE_EXPORT void krv_getLocalizedLinetype(CString name, CString& globalName, CString& localizedName,
                                              CString& ownName);
// Normalises "_BYLAYER"/"VONLAYER" to "bylayer" and "_BYBLOCK"/"VONBLOCK"
// to "byblock"; 1 for by-block, 2 for by-layer, else 0.
KRVIBASE_EXPORT int krv_check_By_Von(CString& linetype, int unused);

// p1 + (p2 - p1) * t.
KRVIBASE_EXPORT void krv_pzzpRX(const AcGePoint3d& p1, const AcGePoint3d& p2, double t, AcGePoint3d& result);
// The normal of the working database's UCS.
KRVIBASE_EXPORT void krv_get_nvec(double normal[3]);
// The bulge of the arc from start about centre to end (x, y each).
KRVIBASE_EXPORT double krv_gl_get_bulge(const double start[2], const double centre[2], const double end[2]);
