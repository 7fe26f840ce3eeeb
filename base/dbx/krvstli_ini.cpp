/*
 * Finds the ini file name that belongs to a table name, ignoring case, and replaces retired ini
 * names by their successor.
 */
#include "krvstli_ini.h"

#include "krvibase_module.h"
#include "krvibase_strings.h"
#include "krvostream.h"

#include "win/casefold.h"

namespace {

struct TableIni {
  const wchar_t* table;
  const wchar_t* ini;
};

const TableIni kTables[] = {
    {L"krvstli_49.tab", L"din_1045.ini"},       {L"krvstli_49_2008.tab", L"din_1045-1.ini"},
    {L"krvstli_39.tab", L"i_dm-2005.ini"},      {L"krvstli_41.tab", L"sia_262.ini"},
    {L"krvtli_43.tab", L"oen_4700.ini"},        {L"krvstli_44.tab", L"bs_8110.ini"},
    {L"krvstli_46.tab", L"s_bbk-94.ini"},       {L"krvstli_47.tab", L"ns_ec.ini"},
    {L"krvstli_358.tab", L"sfs_en1992-2004.ini"}, {L"krvstli_385.tab", L"hzn_ec.ini"},
    {L"krvstli_386.tab", L"sist_ec.ini"},
};

const wchar_t* const kDefaultIni = L"DIN_1045.INI";
const wchar_t* const kRetired[] = {L"fin_ec.ini", L"fin.ini"};
const wchar_t* const kSuccessor = L"sfs_en1992-2004.ini";

}  // namespace

// Returns 1 only for a listed table. Otherwise a name already in ini is kept, and only an empty
// one gets the default, so the result 0 can still come with a usable ini.
int krvStliTab2Ini(const CString& tableName, CString& ini, int report)
{
  int found = 0;
  for (const TableIni& row : kTables) {
    if (plat::equalNoCase(tableName.GetString(), row.table)) {
      ini = row.ini;
      found = 1;
      break;
    }
  }
  if (!found && ini.IsEmpty()) ini = kDefaultIni;

  // The message also appears when no row matched, and then names the kept or default ini.
  if (report != 0) {
    const CString format = krv_loadResString(krv::base::IDS_SUBSTITUTED, L"%s wurde durch %s ersetzt");
    CString message;
    message.Format(format, tableName.GetString(), ini.GetString());
    krvBeep << message << kKrvHint;
  }
  return found;
}

// Turns FIN.INI into sfs_en1992-2004.ini, for example; names not in the retired list stay
// untouched.
void krvStliMapIni(CString& ini)
{
  for (const wchar_t* retired : kRetired)
    if (plat::equalNoCase(ini.GetString(), retired)) {
      ini = kSuccessor;
      return;
    }
}
