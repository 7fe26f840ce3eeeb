#pragma once
// Drawing through the common base of world and viewport draw contexts: a
// circle that stays filled when plotted, and a lightweight polyline, a
// polygon or a text with an optional masking area behind it in the colour
// of the view's background.
#include "krvibase_export.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbPolyline;
class AcGiCommonDraw;
class AcGiTextStyle;

// A filled circle in a plot becomes a disc drawn as a wide polyline; else
// the host circle. The draw call's result.
KRVIBASE_EXPORT int krv_CommonDrawCircle(const AcGiCommonDraw* pDraw, const AcGePoint3d& center, double radius,
                                         const AcGeVector3d& normal);
// The polyline segment by segment (see krv_wdPline); a closed one with a
// masking area margin beyond its outline when background is set.
KRVIBASE_EXPORT int krv_CommonDrawPline(AcGiCommonDraw* pDraw, const AcDbPolyline& polyline, int firstMarker,
                                        bool background, double margin);
KRVIBASE_EXPORT int krv_CommonDrawPolygon(AcGiCommonDraw* pDraw, unsigned long count, const AcGePoint3d* points,
                                          bool background);
// An empty text while exploding draws nothing and answers 1.
KRVIBASE_EXPORT int krv_CommonDrawText(AcGiCommonDraw* pDraw, const AcGePoint3d& position,
                                       const AcGeVector3d& normal, const AcGeVector3d& direction, const wchar_t* text,
                                       long length, int raw, const AcGiTextStyle& style, bool background,
                                       double margin);
