// The system manager: the structural systems of each drawing, built once per
// drawing from its project databases, also from the system parameters of
// older drawings.
#include "system.h"

#include "KRV_CCSysPar.h"
#include "dictionary.h"
#include "nod.h"
#include "nodztb.h"
#include "ztbcopy.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "krv_basecheck.h"
#include "win/codepage.h"

#include <cstring>
#include <memory>

namespace krv {

namespace {

// Examines a drawing by walking the entries of one dictionary, opening each as a project database
// and loading a system from it. Results go into two maps kept per drawing: name to entry id, and
// entry id to system; a lookup by name passes through both. A database without record 10/0 first
// gets one built from the older parameter object, and then takes the same loading path as the
// others. Lookups never start an examination, so initFromDatabase has to run before them.
AcDbObject* openFor(KRV_VUVTransactionManager& tm, AcDbObjectId id)
{
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = tm.getObject(obj, id, AcDb::kForRead, false, true);
  if (es == Acad::ePermanentlyErased)
    return nullptr;
  krv::base::statusCheck(es, __FILE__, __LINE__);
  return es == Acad::eOk ? obj : nullptr;
}

}  // namespace

SystemManager& SystemManager::instance()
{
  static SystemManager s_instance;
  return s_instance;
}

SystemManager::SystemManager() : m_systems({}), m_systemNames({}), m_examined(false) {}
SystemManager::~SystemManager() = default;

std::map<AcDbObjectId, SystemManager::SystemEntry>& SystemManager::systems(AcDbDatabase* db)
{
  return m_systems.get(db);
}

std::map<std::wstring, AcDbObjectId>& SystemManager::systemNames(AcDbDatabase* db) { return m_systemNames.get(db); }

void SystemManager::initFromDatabase(AcDbDatabase* db)
{
  KRV_ASSERT(db);
  if (!db)
    return;
  // Both maps are emptied together, so databases that have left the drawing since the last
  // examination can no longer be found by name or id.
  systems(db).clear();
  systemNames(db).clear();
  _initForDatabase(*db);
}

bool SystemManager::wasDatabaseCheckedAtLeastOnce(AcDbDatabase* db)
{
  KRV_ASSERT(db);
  return db && m_examined.get(db);
}

// The id itself tells the drawing, so no database argument is needed. An id that was not loaded
// gives an empty pointer.
boost::shared_ptr<System> SystemManager::getSystemById(const AcDbObjectId& id)
{
  AcDbDatabase* db = id.database();
  KRV_ASSERT(db);
  if (!db)
    return {};
  auto& map = systems(db);
  const auto it = map.find(id);
  return it == map.end() ? boost::shared_ptr<System>() : it->second.system;
}

boost::shared_ptr<System> SystemManager::getSystemByName(AcDbDatabase* db, const std::wstring& name)
{
  KRV_ASSERT(db);
  if (!db)
    return {};
  auto& names = systemNames(db);
  const auto it = names.find(name);
  if (it == names.end())
    return {};
  auto& map = systems(db);
  const auto found = map.find(it->second);
  return found == map.end() ? boost::shared_ptr<System>() : found->second.system;
}

void SystemManager::_initForDatabase(AcDbDatabase& db)
{
  // Set before the loop, so a drawing with no databases, or with none that load, still counts as
  // examined and is not searched again for each entity.
  m_examined.get(&db) = true;
  std::map<std::wstring, AcDbObjectId> names;
  detail::enumerateZtbsInNod(&db, names);
  for (auto it = names.begin(); it != names.end(); ++it) {
    boost::shared_ptr<ztb::NodZtb> nod(new ztb::NodZtb(&db));
    nod->open(it->first, ztb::kSharedLocking);
    if (!(nod && nod->isOpen())) {
      KRV_ASSERT(nod && nod->isOpen())(it->first)
          .debug("could not access NOD database information in drawing. => DWG too old or defect.");
      continue;
    }
    boost::shared_ptr<System> system(new System);
    // An empty record 10/0 marks a database that still needs its data from the older parameters.
    // If the fallback fails, the entry is not skipped: updateFrom below decides.
    if (ztb::readBlob(*nod, 10, 0, ztb::kFirstRecord).len == 0) {
      if (!legacyFallback(db, it->first, *nod, *system)) {
        KRV_ASSERT(false).debug("Failed to find fallback record for 10/0.");
      }
    }
    const bool success = system->updateFrom(*nod);
    if (success) {
      // Both maps are filled only after a successful update, so each name listed here leads to an
      // id that has a system. The map shares the system object, so the two updates that follow
      // reach it as well.
      systemNames(&db)[it->first] = it->second;
      systems(&db)[it->second].system = system;
      system->updateVisFrom(*nod);
      system->updateSettingsFrom(*nod);
    } else {
      KRV_ASSERT(success)(it->first).debug("system could not be initialized");
    }
  }
}

bool SystemManager::legacyFallback(AcDbDatabase& db, const std::wstring& name, ztb::IZtb& ztb, System& system)
{
  // The search goes from the main dictionary to the one called `name`, then SYSTEM, then the entry
  // SYST. Each missing link returns false before anything is written.
  const AcDbObjectId marvexon = krv::dictionary::getMarvexon(&db);
  if (marvexon.isNull())
    return false;
  const AcDbObjectId nameDict = acad::get_subDict_id(marvexon, name.c_str(), false, &db);
  if (nameDict.isNull())
    return false;
  const AcDbObjectId systemDict = acad::get_subDict_id(nameDict, L"SYSTEM", false, &db);
  if (systemDict.isNull())
    return false;

  ccsys d;
  {
    KRV_VUVTransactionManager tm(&db);
    AcDbObject* obj = openFor(*tm, systemDict);
    auto* dict = obj && !obj->isAProxy() ? AcDbDictionary::cast(obj) : nullptr;
    if (!dict)
      return false;
    AcDbObjectId systId;
    if (dict->getAt(L"SYST", systId) != Acad::eOk)
      return false;
    AcDbObject* entry = openFor(*tm, systId);
    // A proxy stands in for an object whose class is not loaded, so its parameters cannot be read
    // and it counts as missing.
    auto* par = entry && !entry->isAProxy() ? KRV_CCSysPar::cast(entry) : nullptr;
    if (!par)
      return false;
    par->getData(d);
  }

  tagZTB_SYST syst;
  // Fields that are not set below are written to the record as zero.
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = KRV_CCSysPar::get_iprob(d.system, d.zustand, d.option5);
  syst.igres = KRV_CCSysPar::get_igres(d.system);
  syst.iachs = d.iachs;
  // For SYSTEM_3 the stored axis value is replaced, and iprob must already be set: 34 or 35 gives
  // -3, any other value gives 3.
  if (d.system == SYSTEM_3)
    syst.iachs = (syst.iprob == 34 || syst.iprob == 35) ? -3 : 3;
  syst.sys_anzkn = d.anzkn;
  syst.sys_maxkn = d.maxkn;
  syst.igdiv = d.igdiv;
  // The box starts inverted, minimum above maximum, so that the first point compared against it
  // sets both: a coordinate of 5 makes both limits 5.
  for (int k = 0; k < 3; ++k) {
    syst.boxMin[k] = 1e8f;
    syst.boxMax[k] = -1e8f;
  }
  const AcGeVector3d x = db.ucsxdir(), y = db.ucsydir();
  // The third axis is derived from the drawing's UCS: x (1,0,0) and y (0,1,0) give (0,0,1).
  const AcGeVector3d z = x.crossProduct(y).normal();
  const AcGeVector3d axes[3] = {x, y, z};
  // Each axis takes three consecutive places: k = 0 fills 3 to 5, k = 1 fills 6 to 8, k = 2 fills
  // 9 to 11. Places 0 to 2 keep the zeros from memset.
  for (int k = 0; k < 3; ++k) {
    syst.m_tg[3 + 3 * k] = float(axes[k].x);
    syst.m_tg[4 + 3 * k] = float(axes[k].y);
    syst.m_tg[5 + 3 * k] = float(axes[k].z);
  }
  // The structure is stored byte for byte, so its layout is the record's format.
  ztb.write(10, 0, &syst, sizeof syst, ztb::kFirstRecord);

  // Reads at most 16 characters, so a field filled to its end without a closing null is still
  // bounded.
  auto widen = [](const char* text) { return plat::fromAnsi(std::string(text, strnlen(text, 16))); };
  property_owner<std::string>& props = system.properties();
  props.setValue<std::wstring>("project.name", std::wstring(d.projectName));
  props.setValue<std::wstring>("designcode.name", widen(d.codeName));
  props.setValue<int>("designcode.nation", d.codeNation);
  props.setValue<std::wstring>("designcode.category", widen(d.codeCategory));
  acad::nod_writeGeneralData(&db, L"$Marvexon", L"version_string", d.versionRead);
  return true;
}

namespace detail {

std::size_t enumerateZtbsInNod(AcDbDatabase* db, std::map<std::wstring, AcDbObjectId>& names)
{
  KRV_ASSERT(db);
  // Cleared before the checks, so every early return leaves an empty map to match the count 0.
  names.clear();
  if (!db)
    return 0;
  KRV_VUVTransactionManager tm(db);
  AcDbObject* obj = openFor(*tm, db->namedObjectsDictionaryId());
  AcDbDictionary* namedDict = AcDbDictionary::cast(obj);
  KRV_ASSERT(namedDict);
  if (!namedDict)
    return 0;
  const AcDbObjectId marvexon = acad::get_subDict_id(*namedDict, L"MARVEXON", false, db);
  if (marvexon.isNull())
    return 0;
  AcDbObject* mobj = openFor(*tm, marvexon);
  if (!mobj)
    KRV_REPORT_AT("obj", __FILE__, __LINE__);
  AcDbDictionary* dict = AcDbDictionary::cast(mobj);
  if (mobj && !dict)
    KRV_REPORT_AT("namedDict", __FILE__, __LINE__);
  if (!dict)
    return 0;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  KRV_ASSERT(it);
  for (; it && !it->done(); it->next()) {
    const std::wstring name = it->name() ? it->name() : L"";
    if (name.empty() || name[0] == L'$')
      continue;
    // The map sorts by name, so systems are built in name order, not in dictionary order.
    names.emplace(name, it->objectId());
  }
  return names.size();
}

}  // namespace detail
}  // namespace krv
