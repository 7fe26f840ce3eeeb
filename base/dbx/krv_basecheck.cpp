#include "krv_basecheck.h"

#include "SmartAssert.h"
#include "krvostream.h"

namespace krv {
namespace base {

void raiseAssert(const char* expression, const char* file, int line)
{
  KRV_REPORT_AT(expression, file, line);
}

void checkFailedStatus(Acad::ErrorStatus status, const char* file, int line)
{
  if (status != Acad::eOk && !acadErrorStatusText(status)) raiseAssert("acadErrorStatusText(stat)", file, line);
}

const wchar_t* const kCriticalErrorText =
    L"Kritischer Fehler in Tekoral, speichern Sie die Zeichnung unter anderem Namen, starten Sie Tekoral neu "
    L"und \u00f6ffnen Sie die Datei mit 'Wiederherstellen'.";

void reportCriticalError(bool& reported)
{
  if (reported) return;
  reported = true;
  krvBeep << kCriticalErrorText << endl;
}

}  // namespace base
}  // namespace krv
