// The text of a free load's defining points.
#include "krvgutildbx.h"

#include "krvlabeltext.h"

bool getLoadCoordinatesAsString(CString& text, LoadNature nature, const std::vector<AcGePoint3d>& points)
{
  std::size_t needed = 0;
  switch (nature) {
    case kPointLoad: needed = 1; break;
    case kLineLoad: needed = 2; break;
    case kAreaLoad: needed = 4; break;
    default: return false;
  }
  if (points.size() < needed) return false;
  // A point with a coordinate that has no place in a text is left out.
  CString result;
  for (std::size_t i = 0; i < needed; ++i) {
    if (i > 0) result += L", - , ";
    result += krv_labelText(L"%.2f, %.2f, %.2f", points[i].x, points[i].y, points[i].z);
  }
  text = result;
  return true;
}
