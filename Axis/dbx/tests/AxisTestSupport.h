#pragma once
// A drawing made the working database for one test with the module loaded,
// the assertions raised meanwhile recorded, records written and read back
// through memory filers, and a double of the companion application's
// right-click interface.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "KRV_CAxisRightClick.h"

#include "AssertionRecorder.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace axistest {

inline std::wstring moduleFile(const char* name = "krviaxis201_x64.dbx")
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / name).string());
}

// The companion application's interface: a current viewport to give, and
// an explosion that appends one line per member axis.
class RightClick : public KRV_CAxisRightClick {
public:
  RightClick() { KRV_CAxis::ms_protExt = this; }
  ~RightClick() override { KRV_CAxis::ms_protExt = nullptr; }

  Acad::ErrorStatus explodeRaster(const KRV_CAxisRaster* raster, AcDbVoidPtrArray& entitySet) override;
  AcDbObjectId currentViewport() override
  {
    ++viewportQueries;
    return viewport;
  }

  AcDbObjectId viewport;
  int viewportQueries = 0;
  const KRV_CAxisRaster* exploded = nullptr;
};

// A copy of the object through a DWG filer of that type.
template <class T>
Acad::ErrorStatus dwgRoundTrip(const T& source, T& target, AcDb::FilerType type = AcDb::kFileFiler)
{
  plat::MemoryDwgFiler filer(type, source.database());
  EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  return target.dwgInFields(&filer);
}

template <class T>
Acad::ErrorStatus dxfRoundTrip(const T& source, T& target)
{
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, source.database());
  EXPECT_EQ(source.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  return target.dxfInFields(&filer);
}

}  // namespace axistest

class AxisTest : public ::testing::Test {
protected:
  // The base module first, as the object-enabler loader loads them.
  static void SetUpTestSuite()
  {
    ASSERT_TRUE(acrxDynamicLinker->loadModule(axistest::moduleFile("krvibase201_x64.dbx").c_str(), false));
    ASSERT_TRUE(acrxDynamicLinker->loadModule(axistest::moduleFile().c_str(), false));
  }
  // And unloads both again, so that each suite finds them as the program began.
  static void TearDownTestSuite()
  {
    acrxDynamicLinker->unloadModule(axistest::moduleFile().c_str());
    acrxDynamicLinker->unloadModule(axistest::moduleFile("krvibase201_x64.dbx").c_str());
  }

  void SetUp() override
  {
    ::unsetenv("KRV_REGISTRY_FILE");
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::messageSink().clear();
  }
  void TearDown() override { destroy(db); }

  static void destroy(AcDbDatabase*& database)
  {
    if (!database) return;
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }

  // Adds the entity to model space (or the given block) and closes it.
  AcDbObjectId add(AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, block.isNull() ? db->modelSpaceId() : block, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    owner->close();
    return id;
  }

  AssertionRecorder recorder;
  AcDbDatabase* db = nullptr;
};

inline Acad::ErrorStatus axistest::RightClick::explodeRaster(const KRV_CAxisRaster* raster,
                                                             AcDbVoidPtrArray& entitySet)
{
  exploded = raster;
  for (int i = 0; i < 2; ++i)
    for (const KRV_CAxis* axis : raster->vecAxis(i)) entitySet.append(new AcDbLine(axis->startPoint(), axis->endPoint()));
  return Acad::eOk;
}
