// Station and angle utilities of the alignment bands.
#include "krvvutil_dbx.h"
#include "KRV_CV164StCrSect.h"
#include "krvv_filing.h"

#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kSrc = "v/DBX/src/krvvutil_dbx";
// Measured in thousandths of a station unit, as the remainders it is compared with are.
constexpr double kCarry = 1e-7;
constexpr double kTol = 2.220446049250313e-10;
constexpr double kOutsideEveryArea = 1e10;

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The entry `name` of a dictionary opened through the manager; null when it
// is missing or cannot be opened.
AcDbObject* openEntry(KRV_VUVTransactionManager& tm, AcDbDictionary* dict, const wchar_t* name, int line)
{
  // A missing name gives null quietly, while an entry that fails to open is also passed to check
  // with the caller's line number.
  AcDbObjectId id;
  if (dict->getAt(name, id) != Acad::eOk) return nullptr;
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = tm.getObject(obj, id, AcDb::kForRead, true, false);
  krv::alv::check(es, kSrc, line);
  return es == Acad::eOk ? obj : nullptr;
}

double angleFactor()
{
  // Units per radian for AUNITS: 180/pi for decimal degrees (0), 200/pi for grads (2), and 1 for
  // other settings, radians (3) among them. With no working database degrees are assumed.
  AcDbDatabase* db = workingDb();
  switch (db ? db->aunits() : 0) {
  case 0: return 57.29577951308232;
  case 2: return 63.66197723675813;
  default: return 1.0;
  }
}

}  // namespace

void krvv_station_real2cstr(double station, CString& text, int precision, int form, int leadingZeros)
{
  // A station no label shows has no text.
  if (!krv_labelShows(station)) {
    text.Empty();
    return;
  }
  if (precision == kKrvvDefault) {
    AcDbDatabase* db = workingDb();
    precision = db ? db->luprec() : 4;
  }
  const double s = std::fabs(station);
  // Both splits are worked out and form picks one. 1234.5678 gives k 1234 with m 567.8, or h
  // 1234.5 with r 67.8; with precision 2 and leading zeros they print as 1234+567.80 and
  // 1234.5+67.80. The sign is put back by the format string.
  double k = std::floor(s);
  double m = (s - k) * 1000.0;
  double h = std::floor(s * 10.0) / 10.0;
  double r = (s - h) * 1000.0;
  // Floating-point loss can leave a remainder just under a full step. 2.99999999999999 becomes k 3
  // and m 0 here, where it would print as 2+1000.
  if (1000.0 - m < kCarry) {
    k += 1.0;
    m = 0.0;
  }
  if (100.0 - r < kCarry) {
    h += 0.1;
    r = 0.0;
  }
  // The call may also overwrite the local leadingZeros, so it has to run before the width is
  // worked out.
  if (form == kKrvvDefault) form = krv_getStationInHektoFrom0001STCS(leadingZeros);
  const int width = (leadingZeros == 1 ? 4 : 0) - form + precision;
  const bool hekto = form == 1;
  krv_labelFormat(text, station < 0.0 ? L"-%.*f+%0*.*f" : L"%.*f+%0*.*f", form, hekto ? h : k, width, precision,
                  hekto ? r : m);
}

int krvv_station_real2sword(double station)
{
  // Rounds to whole millionths, halves upward: a y of 2.5 gives 3 and -1.5 gives -1. Results
  // beyond the 32-bit range, stations past about 2147.48, are clamped.
  const double y = station * 1000000.0;
  const double key = y - std::floor(y) < 0.5 ? std::floor(y) : std::ceil(y);
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // Written as a negated comparison so that NaN is caught here too and never reaches the cast.
  if (!(key >= lowest)) return std::numeric_limits<std::int32_t>::min();
  if (key > highest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<int>(key);
}

int krv_getStationInHektoFrom0001STCS(int& leadingZeros)
{
  AcDbDatabase* db = workingDb();
  if (!db) return 0;
  try {
    KRV_VUVTransactionManager tm(db, false);
    AcDbObject* obj = nullptr;
    const Acad::ErrorStatus es = tm.getObject(obj, db->namedObjectsDictionaryId(), AcDb::kForRead, false, false);
    krv::alv::check(es, kSrc, 153);
    AcDbDictionary* nod = AcDbDictionary::cast(obj);
    if (!nod) return 0;
    AcDbDictionary* top = AcDbDictionary::cast(openEntry(tm, nod, KRV_CV164StCrSect::kDictionary, 168));
    if (!top) return 0;
    AcDbDictionary* sections =
        AcDbDictionary::cast(openEntry(tm, top, KRV_CV164StCrSect::kSectionsDictionary, 175));
    if (!sections) return 0;
    KRV_CV164StCrSect* first = KRV_CV164StCrSect::cast(openEntry(tm, sections, L"0001", 182));
    if (!first) return 0;
    // Set only once section 0001 is found; on the earlier returns the caller's value stands.
    leadingZeros = first->getiLeeding0();
    return first->getBoolHektoOption();
  } catch (const std::exception&) {
    return 0;
  }
}

double krvv_GetNmForPoint(AcGePoint3d point)
{
  const double wcs[3] = {point.x, point.y, point.z};
  double ucs[3] = {point.x, point.y, point.z};
  // The false marks a point, not a displacement, so the UCS origin is taken into account.
  if (!acdbWcs2Ucs(wcs, ucs, false))
    krv::base::raiseAssert("acdbWcs2Ucs(asDblArray(point), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue", kSrc,
                           8);
  const double f = krv_nm_checkEnt(ucs, 0, nullptr);
  const double d = std::fabs(f - kOutsideEveryArea);
  // The second test is relative: at 1e10 it accepts a difference of about 0.022. A point outside
  // every area thus gets the neutral factor 1.
  if (d <= kTol || (f != 0.0 && d <= std::fabs(f) * kTol * 0.01)) return 1.0;
  return f;
}

void krvv_angleInAunitsToRad(double angle, double& radians) { radians = angle / angleFactor(); }

void krvv_angleInRadToAunits(double radians, double& angle) { angle = radians * angleFactor(); }
