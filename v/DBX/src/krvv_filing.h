#pragma once
// Filing helpers of the alignment records: the status check with the
// record's source name, the version head (newer records are refused before
// any notice), strings read from the host's buffers, counts checked before
// they size anything, and positional reading of DXF items.
#include "krv_basecheck.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"
#include "tekoralv_module.h"

#include "db/dbentname.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"
#include "win/cstring.h"
#include "filer/filerpeek.h"
#include "krv_versionrule.h"

namespace krv {
namespace alv {

constexpr Adesk::Int32 kRecordVersion = 105;
constexpr Adesk::Int32 kMarker = 123456789;

inline void check(Acad::ErrorStatus status, const char* source, int line)
{
  krv::base::statusCheck(status, source, line);
}

// After the version was read: false for a record newer than the module (the
// reader answers eMakeMeProxy before any notice); otherwise an older record
// gets its notice.
inline bool acceptVersion(Adesk::Int32 version)
{
  // A version below zero is the same bits as a newer one unsigned.
  if (krv::isNewerVersion(version, kRecordVersion)) return false;
  krv_warnOnNewVersion(version, kRecordVersion, kVersionModuleName);
  return true;
}

// A string item of a DWG record.
inline CString readString(AcDbDwgFiler* filer, const char* source, int line)
{
  CString value;
  check(plat::readText(filer, value), source, line);
  return value;
}

// A count read from a record may size a list only when it is not negative
// and each of its entries still has at least `perEntry` bytes left to come
// (a DWG record) or one item (a DXF record). Otherwise the filer fails with
// eInvalidInput and the reader stops.
bool countFits(AcDbDwgFiler* filer, Adesk::Int32 count, std::size_t perEntry);
bool countFits(AcDbDxfFiler* filer, Adesk::Int32 count, std::size_t perEntry);

// Reads the items of a DXF record one after the other, whatever their group
// codes, each read checked against the record's source. An item of another
// kind gives the field's zero value; a real field takes an integer item.
constexpr krv::base::DxfItemRules kDxfRules = krv::base::kZeroForWrongKind;

class DxfItems : public krv::base::DxfItemReader {
public:
  DxfItems(AcDbDxfFiler* filer, const char* source) : DxfItemReader(filer, source, kDxfRules) {}
};

}  // namespace alv
}  // namespace krv
