/*
 * Reacts to drawings being opened, saved and cloned, and supplies the conversion of old S2 layings
 * with copied styles. After a DWG is opened, spiral corrections run first, then the conversion
 * passes, and last the hint about faded-out positions; after a DXF import the hint alone is given.
 * Before a save or a deep clone, loaded views are drawn if due. The style helpers copy a style
 * under a free name and place it in the style dictionary of the working database.
 */
#include "KRV_CLoadReactor.h"

#include "krvb_classtable.h"
#include "krvb_loadedviews.h"
#include "krvb_resources.h"
#include "krvnumeric.h"
#include "krvostream.h"
#include "rcstyledbx_check.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbidmap.h"

#include <algorithm>
#include <memory>

KRV_CLoadReactor::~KRV_CLoadReactor() = default;

// A null database skips the spiral corrections alone; the conversion and the report still run.
void KRV_CLoadReactor::initialDwgFileOpenComplete(AcDbDatabase* db)
{
  if (db) {
    AcDbHostApplicationServices* host = acdbHostApplicationServices();
    const auto correctOldSpirals = [] {
      for (const auto& correct : krv::reinf::oldSpiralCorrections()) correct();
    };
    // The corrections take no database argument. Under this product code the opened database is
    // therefore made the working one while they run, and the previous one is put back afterwards.
    // If there was none, the opened database stays in place.
    if (host->prodcode() == AcDbHostApplicationServices::kProd_AcDb) {
      AcDbDatabase* const previous = host->workingDatabase();
      host->setWorkingDatabase(db);
      correctOldSpirals();
      if (previous) host->setWorkingDatabase(previous);
    } else {
      correctOldSpirals();
    }
  }
  krvConvertS2ToS1();
  reportFadedOutObjts(db);
}

void KRV_CLoadReactor::dxfInComplete(AcDbDatabase* db) { reportFadedOutObjts(db); }

void KRV_CLoadReactor::beginSave(AcDbDatabase* db, const ACHAR*) { krv::reinf::drawLoadedViewsIfDue(db); }

// The views are drawn in the source of the clone, which is asked from the id mapping; if it cannot
// be named, nothing happens.
void KRV_CLoadReactor::beginDeepClone(AcDbDatabase*, AcDbIdMapping& idMap)
{
  AcDbDatabase* from = nullptr;
  if (idMap.origDb(from) == Acad::eOk) krv::reinf::drawLoadedViewsIfDue(from);
}

void KRV_CLoadReactor::reportFadedOutObjts(AcDbDatabase* db)
{
  KRV_CDocData<bool>* const flag = krv::reinf::fadedOutObjtsFlag();
  if (!flag || !flag->get(db)) return;
  krvBeep << krv_loadResString(krv::reinf::kIdsFadedOutPositions,
                               L"In der Zeichnung existieren eine oder mehrere ausgeblendete Stabstahlpositionen")
          << kKrvHintBox;
  // Cleared after the message, so the hint appears once for each time the flag is set.
  flag->get(db) = false;
}

void krvConvertS2ToS1()
{
  for (const auto& pass : krv::reinf::s2ConversionPasses()) pass();
}

void krv::reinf::noticeS2LayingsConverted()
{
  krvBeep << krv_loadResString(kIdsS2LayingsConverted,
                               L"In der Zeichnung befanden sich S2 Verlegungen, diese wurde in S1 Typen umgewandelt. "
                               L"Neu generierte Stile mit Endung '_S2' erzeugen das alte Aussehen")
          << kKrvHintBox;
}

// Appends the suffix until the name is free in the dictionary: "Bar" becomes "Bar_S2", or
// "Bar_S2_S2" if that is taken.
CString krvS2StyleName(AcDbObjectId styleId, AcDbDictionary* styleDictionary)
{
  std::wstring name;
  KRV_STYLE_CHECK(styleDictionary->nameAt(styleId, name));
  name += L"_S2";
  while (styleDictionary->has(name.c_str())) name += L"_S2";
  return CString(name.c_str());
}

// Returns the copy already closed, so a caller has to open it again before use, or null if it
// could not be stored. Until the dictionary accepts it, the unique_ptr owns the copy and deletes
// it on every early return.
KRV_CRcStyle* krvCopyStyleForS2(const KRV_CRcStyle* style)
{
  std::unique_ptr<KRV_CRcStyle> copy(KRV_CRcStyle::cast(style->clone()));
  if (!copy) return nullptr;
  copy->setRcLine(KRV_CRcEnums::kLnSetOfBars, style->getLineOldS2());
  // The old radius is scaled by 0.4 with a floor of 0.6: a radius of 3 gives 1.2, a radius of 1
  // gives 0.6.
  copy->setMinDiameter(std::max(0.6, krv_round(style->getRadiusOldS2() * 0.4, 1)));

  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return nullptr;
  AcDbDictionary* nod = nullptr;
  KRV_STYLE_CHECK(db->getNamedObjectsDictionary(nod, AcDb::kForRead));
  if (!nod) return nullptr;
  AcDbObject* dictObj = nullptr;
  KRV_STYLE_CHECK(nod->getAt(kKrvRcStyleDict, dictObj, AcDb::kForWrite));
  KRV_STYLE_CHECK(nod->close());
  AcDbDictionary* dict = AcDbDictionary::cast(dictObj);
  if (!dict) {
    // An entry that is no dictionary has still been opened for write and must be closed before
    // leaving.
    if (dictObj) KRV_STYLE_CHECK(dictObj->close());
    return nullptr;
  }
  // The name has to be free before setAt, which would otherwise replace the style stored under it.
  const CString name = krvS2StyleName(style->objectId(), dict);
  AcDbObjectId copyId;
  const Acad::ErrorStatus added = dict->setAt(name.GetString(), copy.get(), copyId);
  KRV_STYLE_CHECK(added);
  KRV_CRcStyle* result = nullptr;
  if (added == Acad::eOk) {
    // From here on the database owns the object, so the unique_ptr must let go of it.
    result = copy.release();
    KRV_STYLE_CHECK(result->close());
  }
  KRV_STYLE_CHECK(dict->close());
  return result;
}
