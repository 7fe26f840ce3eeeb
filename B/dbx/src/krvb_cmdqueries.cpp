#include "krvb_cmdqueries.h"

#include "krvb_resources.h"

#include "krv_dbhelpers.h"
#include "krvostream.h"

bool krv::reinf::currentCommandIs(const wchar_t* command) { return krvGetCurrentCmd().Compare(command) == 0; }

void krv::reinf::tellBreakRefused(bool& toggle)
{
  const bool tell = !toggle;
  toggle = !toggle;
  if (tell)
    krvBeep << krv_loadResString(kIdsBreakCommand,
                                 L"Mit dem BRUCH Kommando k\u00f6nnen keine Bewehrungsobjekte bearbeitet werden")
            << kKrvWarning;
}
