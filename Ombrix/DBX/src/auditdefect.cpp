// One line and one count per defect of a carpet's audit.
#include "om_audit.h"

#include "KRV_COMBRIX_Carpet.h"

#include "db/dbaudit.h"

#include <cmath>

// The null test on info comes first because the carpet's full name is built only for the report.
// Without a carpet the name is the bare word "Carpet ".
void krv::ombrix::auditDefect(AcDbAuditInfo* info, KRV_COMBRIX_Carpet* carpet, const CString& value,
                              const CString& validation, const std::function<CString()>& repair,
                              plat::db::Unrepairable unrepaired)
{
  if (!info) return;
  auditDefect(info, carpet, L"Carpet " + (carpet ? carpet->fullName() : CString()), value, validation, repair,
              unrepaired);
}

void krv::ombrix::auditDefect(AcDbAuditInfo* info, AcDbObject* holder, const CString& name, const CString& value,
                              const CString& validation, const std::function<CString()>& repair,
                              plat::db::Unrepairable unrepaired)
{
  if (!info) return;
  // A null repair marks a defect that cannot be mended. It is reported here and left, since the
  // callback below would call an empty function.
  if (info->fixErrors() && !repair) {
    info->errorNotRepairable(unrepaired);
    info->printError(name.GetString(), value.GetString(), validation.GetString(), L"left as it is");
    return;
  }
  plat::db::auditError(
      info, name.GetString(), value.GetString(), validation.GetString(),
      [&]() {
        if (holder) holder->assertWriteEnabled();
        const CString done = repair();
        // A repair that returns an empty text has changed nothing worth redrawing.
        if (!done.IsEmpty()) info->requestRegen();
        return std::wstring(done.GetString());
      },
      L"left as it is");
}

// NaN is unequal even to itself, so == alone would call two identical unset values different.
bool krv::ombrix::sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
