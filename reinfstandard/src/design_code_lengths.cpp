// Anchorage and lap lengths from the standard's component. Components
// below version 2 answer in millimetres where later ones answer in metres;
// the long forms fall back to the short ones when a component lacks them.
#include "KRV_CReinforcementStandards.h"

#include "automation_values.h"
#include "standards_tables.h"

using krv::reinfstd::Bstr;
using krv::reinfstd::ComRef;
using krv::reinfstd::obtain;

namespace {

// Returned in place of a length when the interface is missing or the call fails. lengthResult
// tests for failure before converting, so the -1 is never divided by 1000.
constexpr double kFailed = -1.0;

// True goes to the component as 1, not as the -1 of VARIANT_TRUE.
short flagValue(bool flag) { return flag ? 1 : 0; }

// A component's successful length in the unit of the current version.
double lengthResult(HRESULT hr, double result, int version)
{
  if (FAILED(hr)) return kFailed;
  // With version 0 or 1 an answer of 850 becomes 0.85; with version 2 an answer of 0.85 is
  // returned as it is.
  return version < 2 ? result / 1000.0 : result;
}

// Dialog lengths: unconverted; number takes the component's value only
// when the call succeeds.
template <class Call>
double dialogLength(const CString& standard, int& number, Call call)
{
  const ComRef<IDesignCodeDialogs> dialogs = krv::reinfstd::obtainDialogs(standard);
  if (!dialogs) return kFailed;
  // The component works on a copy that starts with the caller's number, so it can read that value,
  // and whatever it writes before failing does not reach the caller.
  int answer = number;
  double result = 0.0;
  if (FAILED(call(dialogs.get(), &answer, &result))) return kFailed;
  number = answer;
  return result;
}

}  // namespace

// The base case of the anchorage queries: obtain fills version from the standard's table entry,
// and lengthResult uses it to choose the unit. The BSTRs are lent to the component for the call
// and freed on return.
double KRV_CReinforcementStandards::anchorageLength(const CString& standard, bool flag, double value,
                                                    const CString& text1, const CString& text2,
                                                    double value1, double value2) const
{
  int version = 0;
  const ComRef<IDesignCodeTables> tables = obtain<IDesignCodeTables>(standard, IID_IDesignCodeTables, version);
  if (!tables) return kFailed;
  Bstr b1(text1), b2(text2);
  double result = 0.0;
  const HRESULT hr = tables->anchorageLength(flagValue(flag), value, b1.get(), b2.get(), value1, value2, &result);
  return lengthResult(hr, result, version);
}

double KRV_CReinforcementStandards::anchorageLength(const CString& standard, bool flag, double value,
                                                    const CString& text1, const CString& text2,
                                                    double value1, double value2, double extra1,
                                                    double extra2) const
{
  int version = 0;
  const ComRef<IDesignCodeTables2> tables = obtain<IDesignCodeTables2>(standard, IID_IDesignCodeTables2, version);
  // Seven arguments select the shorter overload, which drops extra1 and extra2. It obtains its own
  // object and version and converts the result itself; dividing again here would turn 0.85 into
  // 0.00085. Only a missing interface leads here: a long form that fails returns -1 without a
  // second try.
  if (!tables) return anchorageLength(standard, flag, value, text1, text2, value1, value2);
  Bstr b1(text1), b2(text2);
  double result = 0.0;
  const HRESULT hr = tables->anchorageLengthEx(flagValue(flag), value, b1.get(), b2.get(), value1, value2,
                                               extra1, extra2, &result);
  return lengthResult(hr, result, version);
}

double KRV_CReinforcementStandards::overlapLength(const CString& standard, bool flag, double value,
                                                  const CString& text1, const CString& text2, double value1,
                                                  double value2, double value3, double value4) const
{
  int version = 0;
  const ComRef<IDesignCodeTables> tables = obtain<IDesignCodeTables>(standard, IID_IDesignCodeTables, version);
  if (!tables) return kFailed;
  Bstr b1(text1), b2(text2);
  double result = 0.0;
  const HRESULT hr = tables->overlapLength(flagValue(flag), value, b1.get(), b2.get(), value1, value2, value3,
                                           value4, &result);
  return lengthResult(hr, result, version);
}

// The extras stand between value2 and value3 here but last in the component's call. All of these
// are doubles, so the compiler would not notice a swapped pair.
double KRV_CReinforcementStandards::overlapLength(const CString& standard, bool flag, double value,
                                                  const CString& text1, const CString& text2, double value1,
                                                  double value2, double extra1, double extra2, double value3,
                                                  double value4) const
{
  int version = 0;
  const ComRef<IDesignCodeTables2> tables = obtain<IDesignCodeTables2>(standard, IID_IDesignCodeTables2, version);
  // Nine arguments select the short form, without the extras.
  if (!tables) return overlapLength(standard, flag, value, text1, text2, value1, value2, value3, value4);
  Bstr b1(text1), b2(text2);
  double result = 0.0;
  const HRESULT hr = tables->overlapLengthEx(flagValue(flag), value, b1.get(), b2.get(), value1, value2, value3,
                                             value4, extra1, extra2, &result);
  return lengthResult(hr, result, version);
}

// Unlike the overload with a number, this one asks through IDesignCodeTables2. Without that
// interface it returns the plain overlapLength result, and extra1 and extra2 go unused.
double KRV_CReinforcementStandards::overlapLengthDlg(const CString& standard, bool flag, double value,
                                                     const CString& text1, const CString& text2, double value1,
                                                     double value2, double extra1, double extra2, double value3,
                                                     double value4) const
{
  int version = 0;
  const ComRef<IDesignCodeTables2> tables = obtain<IDesignCodeTables2>(standard, IID_IDesignCodeTables2, version);
  if (!tables) return overlapLength(standard, flag, value, text1, text2, value1, value2, value3, value4);
  // The component may change these; the caller's arguments stay as they are.
  short flagArg = flagValue(flag);
  // The component gets the address of each BSTR and may free and replace it; the destructor then
  // frees whichever string is there at the end.
  Bstr b1(text1), b2(text2);
  double result = 0.0;
  const HRESULT hr = tables->overlapLengthAsk(&flagArg, &value, b1.address(), b2.address(), &value1, &value2,
                                              &value3, &value4, &extra1, &extra2, &result);
  return lengthResult(hr, result, version);
}

// The lambda only picks the dialog method; dialogLength obtains the interface, guards number and
// turns failure into -1.
double KRV_CReinforcementStandards::anchorageLengthDlg(const CString& standard, double value, int& number) const
{
  return dialogLength(standard, number, [value](IDesignCodeDialogs* dialogs, int* answer, double* result) {
    return dialogs->anchorageLengthDialog(value, answer, result);
  });
}

// Told apart from the longer overload by its three arguments; the answer comes from
// IDesignCodeDialogs and is not scaled by version.
double KRV_CReinforcementStandards::overlapLengthDlg(const CString& standard, double value, int& number) const
{
  return dialogLength(standard, number, [value](IDesignCodeDialogs* dialogs, int* answer, double* result) {
    return dialogs->overlapLengthDialog(value, answer, result);
  });
}

double KRV_CReinforcementStandards::lengthDlg(const CString& standard, double value, int& number) const
{
  return dialogLength(standard, number, [value](IDesignCodeDialogs* dialogs, int* answer, double* result) {
    return dialogs->lengthDialog(value, answer, result);
  });
}
