#pragma once
// What the gradient band and the cross-fall band share: the undefined
// marker and its tolerance test, station labels with the drawing's options,
// the working drawing's linear precision, and the texts' widths.
#include "krvvutil_dbx.h"

#include "gi/gitextstyle.h"
#include "win/cstring.h"

#include <limits>

namespace krv {
namespace alv {

// An undefined radius or incline.
constexpr double kUndefined = std::numeric_limits<double>::lowest();
constexpr double kBandTol = 2.220446049250313e-10;

// The tolerance test of a value against another: absolutely within kBandTol,
// or, for a value other than 0, within |value| * kBandTol * 0.01.
bool nearValue(double value, double other);
inline bool isUndefined(double value) { return nearValue(value, kUndefined); }

// The station's label with the drawing's precision and options.
CString stationText(double station);
// "%.*f" of the value with the working drawing's linear precision.
CString heightText(double value);
// A label of one value in the linear precision through `format` (printf's,
// "%.*f" where the value goes); empty, so drawn nowhere, for a value no
// label shows (not finite, or out at the ends of the doubles).
CString valueLabel(const wchar_t* format, double value);
int linearPrecision();
// The text size in paper millimetres that a band files: its style's size
// converted with the drawing scale once a viewport draw has sized the style,
// else (and for a drawing scale of 0 or less, or a style of exactly the size
// model space gives it) the text size mm itself.
double textSizeInMm(const AcGiTextStyle& style, double textSizeMM, bool styleFromDraw);
// The width of a text in the style.
double textWidth(const AcGiTextStyle& style, const CString& text);

}  // namespace alv
}  // namespace krv

class AcDbEntity;
class AcDbText;
class AcDb2dPolyline;
template <class T> class AcArray;
class AcGePoint3d;

namespace krv {
namespace alv {

// Exploded band entities: on the layer given (a missing layer leaves the
// entity's own), texts in the drawing's current text style with the band's
// size and width factor, simple open 2D polylines.
AcDbEntity* onLayer(AcDbEntity* entity, const wchar_t* layer);
AcDbText* bandText(const AcGePoint3d& at, const CString& value, const AcGiTextStyle& style, double rotation,
                   const wchar_t* layer);
AcDb2dPolyline* bandPolyline(const AcArray<AcGePoint3d>& vertices, const AcArray<double>* bulges,
                             const wchar_t* layer);

}  // namespace alv
}  // namespace krv
