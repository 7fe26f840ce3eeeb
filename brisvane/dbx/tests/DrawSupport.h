/*
 * Opens an entity by its id, records it in one default viewport and hands back the display list,
 * from which the template picks primitives by type.
 */
#pragma once
// Drawing an entity into a display list and picking its primitives.
#include "db/dbopen.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace yqxtest {

inline plat::gi::DisplayList draw(AcDbDatabase* db, AcDbObjectId id)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  AcDbEntity* entity = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
  if (!entity) return {};
  recorder.draw(entity);
  entity->close();
  return recorder.displayList();
}

// The pointers lead into the entries of the list, so the list must outlive the result.
template <class T>
std::vector<const T*> all(const plat::gi::DisplayList& list)
{
  std::vector<const T*> found;
  for (const auto& entry : list)
    if (const T* p = std::get_if<T>(&entry.primitive)) found.push_back(p);
  return found;
}

}  // namespace yqxtest
