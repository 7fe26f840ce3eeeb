#pragma once
// Drawing files for a test: a temporary folder removed with the test, and
// the entities of a drawing's model space in their order.
#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <boost/filesystem.hpp>

#include <string>
#include <vector>

// A folder of its own for the files of one test, removed with it.
class TempFolder {
public:
  TempFolder() : m_dir(boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-fe-%%%%%%%%"))
  {
    boost::filesystem::create_directories(m_dir);
  }
  ~TempFolder() { boost::filesystem::remove_all(m_dir); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::wstring file(const char* name) const { return (m_dir / name).wstring(); }

private:
  boost::filesystem::path m_dir;
};

inline std::vector<AcDbObjectId> modelSpaceEntities(AcDbDatabase& database)
{
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
  }
  delete it;
  space->close();
  return ids;
}
