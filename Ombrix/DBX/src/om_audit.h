#pragma once
// How the carpet and its parts report what their audits find.
#include "db/dbaudit.h"
#include "win/cstring.h"

#include <functional>

class AcDbAuditInfo;
class AcDbObject;
class KRV_COMBRIX_Carpet;

namespace krv {
namespace ombrix {

// One defect, found by the same rule that decides its repair: counted as
// found; when the audit fixes and a repair is given, the carpet is made
// writable, the repair runs and answers what it set (empty: it could not),
// and a repair made counts as fixed and asks for a regeneration. A defect
// without a repair is left as it is: an audit that fixes counts it as the
// defect `unrepaired` of those no audit repairs. Either way one line of the
// audit report names the carpet, what was found and what became of it.
void auditDefect(AcDbAuditInfo* info, KRV_COMBRIX_Carpet* carpet, const CString& value, const CString& validation,
                 const std::function<CString()>& repair,
                 plat::db::Unrepairable unrepaired = plat::db::Unrepairable::CarpetBeyondRepair);
// The same of a part another object holds (the area of an area entity):
// holder is made writable, and the line names it by name.
void auditDefect(AcDbAuditInfo* info, AcDbObject* holder, const CString& name, const CString& value,
                 const CString& validation, const std::function<CString()>& repair,
                 plat::db::Unrepairable unrepaired = plat::db::Unrepairable::CarpetBeyondRepair);

// Two values alike as a record files them: equal, or both not a number.
bool sameValue(double a, double b);

}  // namespace ombrix
}  // namespace krv
