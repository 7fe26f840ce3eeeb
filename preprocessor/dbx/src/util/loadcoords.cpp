// The text of a free load's defining points.
#include "krvgutildbx.h"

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
  CString result;
  for (std::size_t i = 0; i < needed; ++i) {
    CString one;
    one.Format(L"%.2f, %.2f, %.2f", points[i].x, points[i].y, points[i].z);
    if (i > 0) result += L", - , ";
    result += one;
  }
  text = result;
  return true;
}
