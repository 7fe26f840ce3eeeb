#pragma once
// What every cross-section class shares: the record's version and end
// marker, the two filer status checks, the four-character titles of the
// cross-section program's records and the internal vertex names.
#include "brisvane_export.h"

#include "acadstrc.h"
#include "adesk.h"
#include "win/cstring.h"

class AcDbDwgFiler;

namespace krv {
struct Blob;
}

namespace krv {
namespace yqx {

// The version the module writes; a record that starts with a newer one is
// left to the host as a proxy.
constexpr Adesk::Int32 kRecordVersion = 110;
constexpr Adesk::Int32 kEndMarker = 123456789;
// The name the version warnings carry.
constexpr const wchar_t* kVersionModuleName = L"KRV_BRISVANE.ARX";
// The companion application, unloaded with the module.
constexpr const wchar_t* kCompanionModuleFileName = L"krv_brisvane.arx";
constexpr const wchar_t* kModuleFileName = L"krv_brisvane201_x64.dbx";
// Lengths and distances within this of zero count as zero.
constexpr double kZeroTolerance = 2.220446049250313e-10;

// Thrown by the stopping check; the filer function that runs the record
// catches it and answers its status (see fileRecord).
struct FilerStop {
  Acad::ErrorStatus status;
};

// The stopping check: a status other than eOk raises "es == es2" with the
// name "errorStatus", the file and the line, and throws FilerStop.
KRV_BRISVANE_EXPORT void stopUnlessOk(Acad::ErrorStatus status, const char* file, int line);

// The stopping check for a record's byte block filed as a field of its
// owner: a failed count or bytes status is checked once, with the owner's
// source and the field's line, and ends the filing.
KRV_BRISVANE_EXPORT void writeBlockOrStop(const krv::Blob& block, AcDbDwgFiler* filer, const char* file, int line);
KRV_BRISVANE_EXPORT void readBlockOrStop(krv::Blob& block, AcDbDwgFiler* filer, const char* file, int line);

// The non-stopping check: a failed status without a host text raises
// "acadErrorStatusText(stat)"; the filing goes on.
KRV_BRISVANE_EXPORT void reportUnlessOk(Acad::ErrorStatus status, const char* file, int line);

// Warns, through the base module, about a version other than the module's.
KRV_BRISVANE_EXPORT void warnOnVersion(Adesk::Int32 version);

// Runs the record's body; a FilerStop it throws ends the filing with its
// status.
template <class Body>
Acad::ErrorStatus fileRecord(Body&& body)
{
  try {
    return body();
  } catch (const FilerStop& stop) {
    return stop.status;
  }
}

// The title of a record: bytes 12 to 15 of the data block as four 8-bit
// characters (ANSI code page), cut at the first zero, trailing blanks
// removed. A block too short to hold them leaves `title` unchanged and
// answers false.
KRV_BRISVANE_EXPORT bool recordTitle(const krv::Blob& record, CString& title);

// The same rule for a 32-bit word, lowest byte first.
KRV_BRISVANE_EXPORT CString titleOfWord(Adesk::Int32 word);

// The critical-error report of the module's overrides: printed once per
// flag (one flag per operation).
KRV_BRISVANE_EXPORT void reportCriticalError(bool& reported);

}  // namespace yqx
}  // namespace krv

// The four bytes of `word` into out[0] to out[3], lowest first.
KRV_BRISVANE_EXPORT void krv_YqxintToTitle4(const int& word, char* out);

// `name` = the two numbers as "%.2d%.2d".
KRV_BRISVANE_EXPORT void krv_YqxassembleInternalVertexName(const int& subElemIndex, const int& vertexNumber,
                                                           CString& name);

#define KRV_YQX_STOP(expr) ::krv::yqx::stopUnlessOk((expr), __FILE__, __LINE__)
#define KRV_YQX_REPORT(expr) ::krv::yqx::reportUnlessOk((expr), __FILE__, __LINE__)
// The same for a file whose reports name the source users know it by.
#define KRV_YQX_STOP_AT(expr, source) ::krv::yqx::stopUnlessOk((expr), (source), __LINE__)
#define KRV_YQX_REPORT_AT(expr, source) ::krv::yqx::reportUnlessOk((expr), (source), __LINE__)
