// One line and one count per defect of a carpet's audit.
#include "om_audit.h"

#include "KRV_COMBRIX_Carpet.h"

#include "db/dbaudit.h"

#include <cmath>

void krv::ombrix::auditDefect(AcDbAuditInfo* info, KRV_COMBRIX_Carpet* carpet, const CString& value,
                              const CString& validation, const std::function<CString()>& repair,
                              plat::db::Unrepairable unrepaired)
{
  if (!info) return;
  if (info->fixErrors() && !repair)
    info->errorNotRepairable(unrepaired);
  else
    info->errorsFound(1);
  CString done;
  if (info->fixErrors()) {
    if (repair) {
      if (carpet) carpet->assertWriteEnabled();
      done = repair();
    }
    if (done.IsEmpty()) {
      done = L"left as it is";
    } else {
      info->errorsFixed(1);
      info->requestRegen();
    }
  }
  const CString name = L"Carpet " + (carpet ? carpet->fullName() : CString());
  info->printError(name.GetString(), value.GetString(), validation.GetString(), done.GetString());
}

bool krv::ombrix::sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
