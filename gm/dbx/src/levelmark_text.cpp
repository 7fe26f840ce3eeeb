// The height a level mark shows and its text: the height through the chain
// in the display unit of the dimension style, and the number written with
// the style's decimals, separator and superscript stack.
#include "KRV_CHoehenKote.h"

#include "KRV_CHoehenKotenKette.h"
#include "KRV_CInfoDialogBase.h"
#include "gm_common.h"

#include "krv_dbhelpers.h"
#include "krv_setupaccess.h"
#include "krvlabeltext.h"

#include "db/dbhostapp.h"

#include <cmath>
#include <string>

using krv::gm::checkStatus;
using krv::gm::kSrcMark;
using krv::gm::kTol;

namespace {

// The divisor of DIMLFAC and the decimals added for a display mode.
double unitDivisor(int altd) { return altd == 1 ? 1000.0 : (altd == 3 ? 100.0 : 1.0); }

bool differs(double d, double c)
{
  // The change must pass the absolute tolerance and, between two nonzero heights, also a share of
  // the first one's size. A NaN fails the first comparison, so in getHoehe it does not replace a
  // stored height.
  const double delta = std::fabs(d - c);
  return delta > kTol && (d == 0.0 || c == 0.0 || delta > std::fabs(d) * kTol * 0.01);
}

}  // namespace

CString KRV_CHoehenKote::getDimStyleName() const
{
  assertReadEnabled();
  KRV_VUVTransactionManager tm(database());
  AcDbDimStyleTableRecord* dim = openDimStyle();
  if (!dim) return CString();
  AcString name;
  checkStatus(dim->getName(name), kSrcMark, __LINE__);
  return CString(name.kwszPtr());
}

int KRV_CHoehenKote::dimdecAdd(AcDbObjectId dimStyleId)
{
  AcDbDimStyleTableRecord* dim = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(dim, dimStyleId, AcDb::kForRead);
  checkStatus(es, kSrcMark, __LINE__);
  if (es != Acad::eOk || !dim) return 0;
  const int altd = dim->dimaltd();
  checkStatus(dim->close(), kSrcMark, __LINE__);
  // These match the powers of ten in unitDivisor: 1000 takes three more decimals and 100 takes
  // two, so the digits that move in front of the separator are printed.
  return altd == 1 ? 3 : (altd == 3 ? 2 : 0);
}

CString KRV_CHoehenKote::formatForLMMark(AcDbObjectId dimStyleId, double h, const CString& prefix,
                                         const CString& suffix, bool plusSign, SuppressSuperScript sss)
{
  AcDbDimStyleTableRecord* dim = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(dim, dimStyleId, AcDb::kForRead);
  checkStatus(es, kSrcMark, __LINE__);
  if (es != Acad::eOk || !dim) return prefix + suffix;
  const int altd = dim->dimaltd();
  const int decimals = dim->dimdec() + dimdecAdd(dimStyleId);
  const std::wstring sep(1, dim->dimdsep());
  // Closed ahead of the early returns below, so none of them leaves the style open.
  checkStatus(dim->close(), kSrcMark, __LINE__);

  // A height that has no place in a label is left out, as without a style,
  // and so is one whose number, its digits moved to the display unit (the
  // millimetres or centimetres of a height in metres), would have none.
  if (!krv_labelShows(h * unitDivisor(altd))) return prefix + suffix;
  const std::wstring e = krv_labelText(L"%.*f", decimals, h).GetString();
  if (e.empty()) return prefix + suffix;
  std::size_t n = e.find(L'.');
  if (n == std::wstring::npos) n = e.find(L',');
  // Integer part, first two decimals and the rest are kept apart because the display modes join
  // them differently. With altd 3 and dimdec 1, -2.875 prints with three decimals and splits into
  // "-2", "87" and "5"; the result is -287 with a raised 5.
  std::wstring i = e, t, r;
  if (n != std::wstring::npos) {
    i = e.substr(0, n);
    t = e.substr(n + 1, 2);
    // With a single decimal, as in 2.5, n + 3 lies past the end and substr would throw.
    r = n + 3 < e.size() ? e.substr(n + 3) : std::wstring();
  }
  std::wstring m = L"\\A1;";
  if (plusSign) {
    if (std::fabs(h) < kTol)
      m += L"%%P";
    else if (h > kTol)
      m += L"+";
  }
  // The sign is taken off first so that the tests for a lone "0" below also work for heights such
  // as -0.05.
  if (!i.empty() && i[0] == L'-') {
    m += L"-";
    i.erase(0, 1);
  }
  bool full = !krv::gm::smallMmOfSetup(acdbHostApplicationServices()->workingDatabase());
  if (KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance()) {
    // Passing a copy keeps the setup's choice if the call throws after changing it. While the
    // dialog object exists, sss is not looked at.
    bool chosen = full;
    try {
      info->adjustSuperscript(chosen);
      full = chosen;
    } catch (...) {
    }
  } else if (sss != kSetupChoice) {
    full = sss == kFullStack;
  }
  auto stack = [full](const std::wstring& x) {
    return (full ? L"{\\S" : L"{\\H.7x;\\S") + x + L"^;}";
  };
  switch (altd) {
  case 1:
    // A height of 0.05 with dimdec 0 prints as 0.050: the "0" goes, "05" becomes "5" and r adds
    // its first digit, giving 50. Further digits of r follow the separator.
    if (i == L"0") {
      i.clear();
      if (t == L"00")
        t.clear();
      else if (!t.empty() && t[0] == L'0')
        t.erase(0, 1);
    }
    if (r.empty()) r = L"0";
    m += i + t + r.substr(0, 1);
    if (r.size() > 1) m += sep + r.substr(1);
    break;
  case 2:
    m += i + sep;
    m += r.empty() ? t : t + r;
    break;
  case 3:
    if (i == L"0") {
      i.clear();
      if (t == L"00") t = L"0";
    }
    m += i + t;
    if (!r.empty()) m += stack(r);
    break;
  default:
    // Trailing zeros of the rest are dropped: 2.870 shows as 2.87, while 2.875 gets a raised 5
    // after 2.87.
    m += i + sep + t;
    while (!r.empty() && r.back() == L'0') r.pop_back();
    if (!r.empty()) m += stack(r);
    break;
  }
  return prefix + CString(m.c_str()) + suffix;
}

double KRV_CHoehenKote::getHoehe(double& secondaryScale) const
{
  assertReadEnabled();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  AcDbDatabase* db = database();
  if (db && db == working) {
    // Layout and anonymous blocks have names that begin with '*'. Under any other owner name the
    // mark keeps its stored height and the chain is not asked.
    const wchar_t* owner = krv_BlockTable(this);
    if (owner && owner[0] != L'*') return m_absoluteHeight;
  }
  if (db && db != working && db->xrefBlockId().isValid()) {
    AcDbBlockTableRecord* xref = nullptr;
    if (acdbOpenObject(xref, db->xrefBlockId(), AcDb::kForRead) != Acad::eOk || !xref) return m_absoluteHeight;
    const bool fromXref = xref->isFromExternalReference();
    xref->close();
    if (fromXref) return m_absoluteHeight;
  }
  KRV_VUVTransactionManager tm(db);
  const KRV_CHoehenKotenKette* chain = getKotenKette();
  const AcDbDimStyleTableRecord* dim = openDimStyle();
  if (!chain || !dim) return m_absoluteHeight;
  const AcGePoint3d p = m_blockTransform * m_bezugsPunkt;
  // A dimlfac of 1000 with altd 1 gives a factor of 1; the shift to the display unit is left to
  // formatForLMMark, which moves the digits.
  const double d = chain->hoehe(p, dim->dimrnd(), m_blockTransform, secondaryScale,
                                dim->dimlfac() / unitDivisor(dim->dimaltd()), this);
  // The computed height is noted even when m_hoeheAbsolut makes the mark return its stored height
  // instead.
  if (differs(d, m_cachedHeight) && !objectId().isNull()) m_cachedHeight = d;
  if (m_hoeheAbsolut != 0) return m_absoluteHeight;
  if (differs(d, m_absoluteHeight)) m_absoluteHeight = d;
  return m_absoluteHeight;
}
