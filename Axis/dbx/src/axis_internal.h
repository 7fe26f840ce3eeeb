#pragma once
// What the sources of the axis-grid module share: the source names their
// checks report, the comparison of doubles they use, the module's texts and
// the critical-error guard of the overrides.
#include "krv_basecheck.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "win/cstring.h"

#include <cmath>

class AcDbDatabase;
class KRV_CAxis;

namespace krv {
namespace axis {

constexpr const char* kSrcAxis = "Axis/dbx/src/axis";
constexpr const char* kSrcRaster = "Axis/dbx/src/axisraster";
constexpr const wchar_t* kModuleFileName = L"krviaxis201_x64.dbx";
constexpr const wchar_t* kDemandLoadAppName = L"KRVIAXIS_DBX";
constexpr const wchar_t* kVersionModuleName = L"KRViAXIS.ARX";

constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// a and b equal within kEps, or, with a not 0, within |a| kEps / 100.
inline bool isEqual(double a, double b)
{
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  if (d <= kEps) return true;
  return a != 0.0 && d <= std::fabs(a) * kEps * 0.01;
}

// The quarter of the angle that an arc of radius R spans over a chord of
// length c; for a circle too small for that chord, a quarter of a half turn.
inline double quarterChordAngle(double R, double c)
{
  const double a = c / 2.0;
  if (R * R < a * a) return kPi / 4.0;
  return std::atan(2.0 * (R - std::sqrt(R * R - a * a)) / c);
}

// Whether the id names a text style record of that drawing that is there
// (not erased): a link read from a file may name an object of another
// class, or none.
bool namesTextStyle(const AcDbObjectId& id, const AcDbDatabase* db);
// The text style the axis draws and lists with: its own (the outermost
// grid's) when it names a text style of the drawing, else the drawing's
// current one.
AcDbObjectId drawnTextStyle(const KRV_CAxis& axis);

// The status test after a host call: reported as an assertion, never stops.
inline void checkStatus(Acad::ErrorStatus status, const char* source, int line)
{
  krv::base::statusCheck(status, source, line);
}

// A text of the module's string table (the interface language's), loaded
// with the module's resources current.
CString loadString(int id);

// String ids of the listing.
enum StringId {
  kIdsLabel = 1,
  kIdsTextHeight = 2,
  kIdsStartPoint = 3,
  kIdsEndPoint = 4,
  kIdsTextStyle = 5,
  kIdsTextColor = 6,
  kIdsSymbol = 7,
  kIdsCaptionStart = 8,
  kIdsCaptionEnd = 9,
  kIdsDirectionZero = 10,
  kIdsMinimumSize = 11,
  kIdsNone = 16,
  kIdsCircle = 17,
  kIdsCenter = 24,
  kIdsRadius = 25,
  kIdsStartAngle = 26,
  kIdsEndAngle = 27,
  kIdsYes = 29,
  kIdsNo = 30,
};

}  // namespace axis
}  // namespace krv
