#pragma once
// Filing helpers of the construction-component records: the status check
// with the record's source name, the version head every record starts with,
// and positional reading of DXF items.
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "win/cstring.h"
#include "krv_versionrule.h"

namespace krv {
namespace rr {

constexpr Adesk::Int32 kRecordVersion = 3;
constexpr const wchar_t* kModuleName = L"KRV_RoreraRidu.ARX";

inline void check(Acad::ErrorStatus status, const char* source, int line)
{
  krv::base::statusCheck(status, source, line);
}

// After the version was read: false when the record is newer than this
// module (the reader answers eMakeMeProxy before any notice); otherwise an
// older record gets its notice.
inline bool acceptVersion(Adesk::Int32 version)
{
  // A version below zero is the same bits as a newer one unsigned.
  if (krv::isNewerVersion(version, kRecordVersion)) return false;
  krv_warnOnNewVersion(version, kRecordVersion, kModuleName);
  return true;
}

// Reads the items of a DXF record one after the other, whatever their group
// codes, each read checked against the record's source. A number of another
// kind gives 0 (a real field takes only a real item); a text or an object
// name of another kind fails the read: where a count promised one more
// entry, the count was more than the record holds.
constexpr krv::base::DxfItemRules kDxfRules{krv::base::WrongKind::Zero, krv::base::WrongKind::Fail,
                                            krv::base::RealAsInteger::Refused, false,
                                            L"an entry of the record's count is missing"};

class DxfItems : public krv::base::DxfItemReader {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : DxfItemReader(filer, source, kDxfRules) {}
};

}  // namespace rr
}  // namespace krv
