// Whether a number has a place in a label, and its label texts.
#include "krvlabeltext.h"

#include "gi/drawreach.h"

#include <cmath>
#include <sstream>

bool krv_labelShows(double x) { return std::fabs(x) <= plat::gi::kReach; }

CString krv_numberLabel(const wchar_t* format, int decimals, double x)
{
  return krv_labelText(format, decimals, x);
}

std::wstring krv_labelStreamed(double x, int precision, bool fixed)
{
  if (!krv_labelShows(x)) return std::wstring();
  std::wostringstream text;
  if (fixed) text << std::fixed;
  text.precision(precision);
  text << x;
  return text.str();
}
