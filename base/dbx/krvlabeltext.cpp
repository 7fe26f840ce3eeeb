#include "krvlabeltext.h"

#include "gi/drawreach.h"

#include <cmath>

bool krv_labelShows(double x) { return std::fabs(x) <= plat::gi::kReach; }

CString krv_numberLabel(const wchar_t* format, int decimals, double x)
{
  return krv_labelText(format, decimals, x);
}
