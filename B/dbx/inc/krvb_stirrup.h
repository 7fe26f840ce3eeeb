#pragma once
// Where the dimensions of a bending shape sit on its polyline. Dimension k
// of most shapes lies on segment k; stirrups, links and the E shapes map
// their dimension numbers to other segments, and some of their dimensions
// are turned by a quarter turn. Also the conversion of dimension offsets
// that drawings of older versions stored into the current form.
#include "KRV_CExDimAdds.h"
#include "KRV_CNBEnums.h"
#include "tekoralb_export.h"

#include <vector>

class AcDbPolyline;

// For dimension `dim` of shape `code`: mode, the segment that carries the
// dimension's text and length; leg, the segment whose points the dimension
// measures; rotate, set when the dimension is turned by a quarter turn.
// Only the values the shape maps are written (rotate is never cleared);
// callers put mode = leg = dim and rotate = false in first, and do not ask
// for shapes without a catalogue entry (kNoShape).
TEKORALB_EXPORT void setIndexRotate(KRV_CNBEnums::ShapeForm code, int dim, int& mode, int& leg, bool& rotate);

// Converts, in place, the dimension offsets of an older drawing's view into
// the current form: stirrups and links (B3, C1, C2, C3 and their numeric
// twins) get fixed offsets; every other shape has each offset, kept from the
// start of its segment in the drawing's axes, moved to the segment's
// midpoint and turned into the segment's own axes (divided by `scale`, the
// view's drawing units per metre). The view is opened for write through the
// working drawing and its graphics are marked modified.
TEKORALB_EXPORT void krvCorrOldDim(const AcDbPolyline* pPoly, double scale, KRV_CNBEnums::ShapeForm code,
                                   std::vector<KRV_CDimValues>& dims);
