// The structural system of the sample drawings.
#include "structuralsystem.h"

#include "KRV_CCSysPar.h"
#include "dictionary.h"
#include "doc.h"
#include "nod.h"
#include "nodztb.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbopen.h"

#include <cstring>
#include <string>

namespace docsample {

// The levels outside applications make: the database and its "ZTBASE".
AcDbObjectId makeDatabase(AcDbDatabase* db, const wchar_t* name)
{
  const AcDbObjectId marvexon = krv::dictionary::getOrCreateMarvexon(db);
  const AcDbObjectId nameDict = krv::acad::get_subDict_id(marvexon, name, true, db);
  krv::acad::get_subDict_id(nameDict, L"ZTBASE", true, db);
  return nameDict;
}

bool addSystemParameters(AcDbDatabase* db, AcDbObjectId nameDict)
{
  const AcDbObjectId systemDict = krv::acad::get_subDict_id(nameDict, L"SYSTEM", true, db);
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, systemDict, AcDb::kForWrite) != Acad::eOk)
    return false;
  ccsys block;
  std::wcscpy(block.projectName, L"Footbridge");
  block.system = krv::SYSTEM_3;
  block.iachs = -3;
  block.anzkn = 4;
  block.maxkn = 4;
  block.norm = 1;
  block.mode = 1;
  std::strcpy(block.codeName, "EC_2");
  std::strcpy(block.codeCategory, "concrete");
  // The version text is the saving application's; a reader keeps what it
  // found apart, so a drawing saved again by the host files none.
  auto* par = new KRV_CCSysPar(block);
  AcDbObjectId id;
  const bool ok = dict->setAt(L"SYST", par, id) == Acad::eOk;
  if (ok)
    par->close();
  else
    delete par;
  dict->close();
  return ok;
}

bool addRecords(AcDbDatabase* db, float unit)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE)
    return false;
  // A type-3 system, gravity along -Z, a 20 x 10 box, drawing unit metres.
  krv::tagZTB_SYST syst;
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = 35;
  syst.iachs = -3;
  syst.sys_anzkn = 4;
  syst.sys_maxkn = 4;
  syst.igdiv = 10000;
  const float box[6] = {0, 0, 0, 20, 10, 0};
  std::memcpy(syst.boxMin, box, sizeof box);
  const float frame[12] = {0, 0, 0, unit, 0, 0, 0, unit, 0, 0, 0, unit};
  std::memcpy(syst.m_tg, frame, sizeof frame);
  if (ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord) != ZT_ERR_NONE)
    return false;
  krv::System system;
  if (!system.updateFrom(ztb) || !system.updateVisTo(ztb))
    return false;
  return krv::acad::nod_writeGeneralData(L"VAVAZ", L"project", std::wstring(L"Footbridge"));
}

}  // namespace docsample
