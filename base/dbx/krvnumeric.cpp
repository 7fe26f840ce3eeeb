#include "krvnumeric.h"

#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/resbuf.h"
#include "win/codepage.h"
#include "win/crt.h"

#include <climits>
#include <cmath>

namespace {

constexpr double kEps = 2.220446049250313e-10;

// 10 to the power |n| by repeated squaring.
double powerOfTen(int n)
{
  unsigned int e = n < 0 ? static_cast<unsigned int>(-(n + 1)) + 1u : static_cast<unsigned int>(n);
  double base = 10.0;
  double result = 1.0;
  while (e) {
    if (e & 1u) result *= base;
    base *= base;
    e >>= 1;
  }
  return n < 0 ? 1.0 / result : result;
}

// The format "%0.<decimals>f" or "%.<decimals>f" from its template.
void buildFormat(wchar_t (&format)[32], const wchar_t* templ, int decimals)
{
  plat::crt::swprintf(format, 32, templ, decimals);
}

// The whole number of steps in q, as the rounded text of q read back as an
// int would give it: halves to even, beyond the int range the nearer end,
// and 0 for a NaN, an infinity or a number whose whole digits (with the
// sign) would not fit in 135 characters.
int wholeSteps(double q)
{
  // Both bounds lie just below 10^135 and 10^134, so they still print in 135
  // characters, "-" included.
  if (!(q <= 1e135 && q >= -1e134)) return 0;
  const double r = std::nearbyint(q);
  if (r >= 2147483647.0) return INT_MAX;
  if (r <= -2147483648.0) return INT_MIN;
  return static_cast<int>(r);
}

}  // namespace

double krv_round(double x, int n)
{
  const double c = powerOfTen(n);
  const double v = x * c;
  const double r = v >= 0.0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5);
  return r / c;
}

double krv_round1(double x, double step)
{
  if (step <= kEps) return x;
  return wholeSteps((x + kEps) / step) * step;
}

double krv_wmod(double x)
{
  // The whole turns, truncated toward zero; kept as a double so that an
  // angle beyond the integer range gives no undefined conversion.
  double n = std::trunc(x / 6.283185307179586);
  if (x < -kEps) n -= 1.0;
  return x - (2.0 * n) * 3.141592653589793;
}

int krv_rtos1(double x, int d, wchar_t* buffer, std::size_t bufferSize)
{
  if (!buffer || bufferSize == 0) return RTERROR;
  if (d < 0) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    d = db ? db->luprec() : 4;
  }
  wchar_t format[32];
  buildFormat(format, L"%%0.%df", d);
  if (!krv_labelShows(x) || plat::crt::swprintf(buffer, bufferSize, format, x) < 0) {
    buffer[0] = L'\0';
    return RTERROR;
  }
  return RTNORM;
}

wchar_t* krv_ftos(double x, short minDecimals, short decimals, wchar_t* buffer, std::size_t bufferSize)
{
  if (!buffer || bufferSize == 0) return buffer;
  wchar_t format[32];
  buildFormat(format, L"%%.%df", decimals);
  if (!krv_labelShows(x) || plat::crt::swprintf(buffer, bufferSize, format, x) < 0) {
    buffer[0] = L'\0';
    return buffer;
  }
  const wchar_t* dot = std::wcschr(buffer, L'.');
  if (!dot) return buffer;
  std::size_t end = std::wcslen(buffer);
  const std::size_t dotPos = static_cast<std::size_t>(dot - buffer);
  while (end > dotPos + 1 && buffer[end - 1] == L'0' &&
         static_cast<long>(end - dotPos - 1) > static_cast<long>(minDecimals))
    buffer[--end] = L'\0';
  if (end == dotPos + 1) buffer[dotPos] = L'\0';
  return buffer;
}

wchar_t* krv_strim(wchar_t* s)
{
  if (!s) return s;
  std::size_t n = std::wcslen(s);
  while (n > 0 && s[n - 1] == L' ') --n;
  s[n] = L'\0';
  return s;
}

bool krv_convertableToAscii(const CString& text)
{
  const wchar_t* wide = text.GetString();
  const int needed = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, "?", nullptr);
  if (needed <= 0) return false;
  std::string narrow(static_cast<std::size_t>(needed), '\0');
  BOOL usedDefault = FALSE;
  WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow.data(), needed, "?", &usedDefault);
  return !usedDefault;
}

short krv_dxftype(int ssGrpcode, int kind, int* isXdata)
{
  KRV_BASE_CHECK((ssGrpcode >= -4) && (ssGrpcode <= 1071), "(ssGrpcode>=-4) && (ssGrpcode <= 1071)",
                 krv::base::kSrcLibDbx, 1563);
  int dummy = 0;
  int& flag = isXdata ? *isXdata : dummy;
  flag = 0;
  int code = ssGrpcode;
  if (code >= 1000) {
    flag = 1;
    if (code == 1071) return RTLONG;
    code %= 1000;
  }
  if (code < -4) return RTNONE;
  if (code == -4) return RTSTR;
  if (code == -3) return RTSHORT;
  if (code == -2 || code == -1) return RTENAME;
  if (code <= 9) return RTSTR;
  if (code <= 19) return (kind == 7 || (kind == 3 && code <= 15)) ? RTPOINT : RT3DPOINT;
  if (code <= 49) return RTREAL;
  if (code <= 59) return RTANG;
  if (code <= 79) return RTSHORT;
  if (code <= 89) return RTNONE;
  if (code <= 99) return RTLONG;
  if (code == 100 || code == 102 || code == 105) return RTSTR;
  if (code <= 139) return RTNONE;
  if (code <= 149) return RTREAL;
  if (code <= 169) return RTNONE;
  if (code <= 179) return RTSHORT;
  if (code <= 209) return RTNONE;
  if (code <= 239) return RT3DPOINT;
  if (code <= 269) return RTNONE;
  if (code <= 289) return RTSHORT;
  if (code <= 299) return RTNONE;
  if (code <= 309) return RTSTR;
  if (code <= 319) return RTBINARY;
  if (code <= 369) return RTSHORT;
  if (code == 410 || code == 999) return RTSTR;
  return RTNONE;
}
