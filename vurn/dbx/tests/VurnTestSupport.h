#pragma once
// What the axis tests share: the structural-element module and this module
// started once per process, a drawing made the working database, entities
// appended to model space, and the binary filer round trip.
#include "BaseTestSupport.h"
#include "frame/vurn_module.h"

#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "rx/rxentry.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <string>

namespace vurntest {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

inline EntryPoint entryPointOf(const wchar_t* moduleFile)
{
  return reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(moduleFile), "acrxEntryPoint"));
}

inline EntryPoint moduleEntry()
{
  return entryPointOf(krv::vurn::kModuleFileName);
}

// The structural-element module registers the axis's parent classes.
inline void startModules()
{
  static const bool started = [] {
    const EntryPoint structural = entryPointOf(L"krvidorvane201_x64.dbx");
    const EntryPoint own = moduleEntry();
    return structural && own && structural(AcRx::kInitAppMsg, nullptr) == AcRx::kRetOK &&
           own(AcRx::kInitAppMsg, nullptr) == AcRx::kRetOK;
  }();
  ASSERT_TRUE(started);
}

class AxisDbTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { startModules(); }

  AcDbObjectId append(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
  }

  static int raised(const std::wstring& expression)
  {
    int n = 0;
    for (const auto& a : AssertionRecorder::raised())
      if (a.expression == expression) ++n;
    return n;
  }
};

// The assertions the axis raised (its own source name), of one expression
// or all.
inline int axisRaised(const std::wstring& expression = std::wstring())
{
  int n = 0;
  for (const auto& a : AssertionRecorder::raised())
    if (a.file == "base/src/vurn/dbx/src/axis" && (expression.empty() || a.expression == expression)) ++n;
  return n;
}

// Writes `from` and reads it into `into` through one binary filer.
template <class T>
Acad::ErrorStatus roundTrip(const T& from, T& into)
{
  plat::MemoryDwgFiler filer;
  const Acad::ErrorStatus written = from.dwgOutFields(&filer);
  if (written != Acad::eOk) return written;
  filer.rewind();
  return into.dwgInFields(&filer);
}

}  // namespace vurntest
