#pragma once
// The annotation scales of a drawing and the one that applies to a draw
// call. The scales handed out are the caller's to delete.
#include "krvibase_export.h"

#include <deque>
#include <set>

class AcDbAnnotationScale;
class AcDbDatabase;
class AcGiCommonDraw;

// In the order of the drawing's annotation-scale collection; empty without
// one. A null database is the working database.
KRVIBASE_EXPORT std::deque<AcDbAnnotationScale*> krv_getAllAnnoScalesUnsorted(AcDbDatabase* db);
// The same scales, ordered by pointer.
KRVIBASE_EXPORT std::set<AcDbAnnotationScale*> krv_getAllAnnoScales(AcDbDatabase* db);
// The annotation scale of the viewport drawn into, else the drawing's
// current annotation scale.
KRVIBASE_EXPORT AcDbAnnotationScale* krv_getAnnoScale(AcGiCommonDraw* pDraw);
