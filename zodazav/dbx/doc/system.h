#pragma once
// krv::SystemManager: one structural system per project database of every
// open drawing, found by the database's dictionary entry or by its name.
#include "zodazav_export.h"

#include "doc.h"

#include "KRV_CMDIDataManager.h"
#include "db/dbid.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <map>
#include <string>

class AcDbDatabase;

namespace krv {

namespace ztb {
class IZtb;
}

class ZODAZAV_EXPORT SystemManager {
public:
  struct SystemEntry {
    boost::shared_ptr<System> system;
  };

  static SystemManager& instance();

  // Empties the drawing's maps and examines it again.
  void initFromDatabase(AcDbDatabase* db);
  void _initForDatabase(AcDbDatabase& db);
  bool wasDatabaseCheckedAtLeastOnce(AcDbDatabase* db);
  boost::shared_ptr<System> getSystemById(const AcDbObjectId& id);
  boost::shared_ptr<System> getSystemByName(AcDbDatabase* db, const std::wstring& name);

  // The record 10/0 of a database that lacks it, built from the system
  // parameters object of the drawing; the system gets the four properties.
  static bool legacyFallback(AcDbDatabase& db, const std::wstring& name, ztb::IZtb& ztb, System& system);

  SystemManager();
  ~SystemManager();
  SystemManager(const SystemManager&) = delete;
  SystemManager& operator=(const SystemManager&) = delete;

private:
  std::map<AcDbObjectId, SystemEntry>& systems(AcDbDatabase* db);
  std::map<std::wstring, AcDbObjectId>& systemNames(AcDbDatabase* db);

  KRV_CDocData<std::map<AcDbObjectId, SystemEntry>> m_systems;
  KRV_CDocData<std::map<std::wstring, AcDbObjectId>> m_systemNames;
  KRV_CDocData<bool> m_examined;
};

namespace detail {

// The project databases of a drawing: the entries of "MARVEXON" whose names
// neither are empty nor start with '$'.
ZODAZAV_EXPORT std::size_t enumerateZtbsInNod(AcDbDatabase* db, std::map<std::wstring, AcDbObjectId>& names);

}  // namespace detail
}  // namespace krv
