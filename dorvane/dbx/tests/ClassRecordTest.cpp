// The records of the classes that file their host part alone:
// copies keep it, and a record read from a drawing file, which may carry
// fields this build does not read, is kept whole as a proxy.
#include "BaseTestSupport.h"
#include "beArea.h"
#include "beCurve.h"
#include "beSegmentedCurve.h"
#include "frame/dorvane_resources.h"

#include "ap/messagesink.h"
#include "db/dbproxy.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <functional>
#include <memory>

namespace {

using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

class ClassRecordTest : public BaseDbTest {
protected:
  // Sends the start-up message to the module's own entry point, as the host would, before a test
  // creates objects of its classes.
  static void SetUpTestSuite()
  {
    const auto entry =
        reinterpret_cast<EntryPoint>(GetProcAddress(GetModuleHandleW(krv::be::kModuleFileName), "acrxEntryPoint"));
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
  }

  AcDbObjectId append(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    // A colour that is set on purpose: the test finds it again in the clone and in the proxy,
    // which shows that the host part survived.
    entity->setColorIndex(3);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    // The entity belongs to the database once it is appended, and it has to be closed here before
    // the test can open it again by its id.
    entity->close();
    space->close();
    return id;
  }
};

struct Row {
  const wchar_t* name;
  std::function<AcDbEntity*()> make;
};

// One row for each class under test. The factory returns a bare pointer, which append hands over
// to the database.
const Row kRows[] = {
    {L"KRV_BEArea", [] { return new krv::be::KRV_BEArea; }},
};

}  // namespace

TEST_F(ClassRecordTest, CopiesKeepTheHostPartAndFileRecordsAreKeptWholeAsProxies)
{
  const boost::filesystem::path dir =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-dorvane-%%%%%%%%");
  boost::filesystem::create_directories(dir);
  for (const Row& row : kRows) {
    SCOPED_TRACE(plat::toUtf8(row.name));
    const AcDbObjectId id = append(row.make());
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    // The clone is not in a database, so nothing else would delete it.
    std::unique_ptr<AcRxObject> copy(entity->clone());
    entity->close();
    ASSERT_TRUE(copy);
    EXPECT_EQ(std::wstring(copy->isA()->name()), row.name);
    EXPECT_EQ(AcDbEntity::cast(copy.get())->colorIndex(), 3);

    const std::wstring file = (dir / (plat::toUtf8(row.name) + ".dwg")).wstring();
    ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
    // Built without the default drawing contents, as a database has to be when a file is to be
    // read into it.
    AcDbDatabase read(false);
    // Emptied just before the read, so the notice about the class can't stem from the save.
    plat::messageSink().clear();
    EXPECT_EQ(read.readDwgFile(file.c_str()), Acad::eOk);
    const std::wstring told = plat::messageSink().commandLineText();
    EXPECT_NE(told.find(std::wstring(L"Objects of class ") + row.name + L" are kept as read"), std::wstring::npos)
        << plat::toUtf8(told);
    AcDbEntity* back = nullptr;
    AcDbObjectId backId;
    // Object ids hold for one database in one session, while the handle is stored in the file, so
    // it is the handle that finds the entity again.
    ASSERT_EQ(read.getAcDbObjectId(backId, false, id.handle()), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(back, backId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(back->isAProxy());
    EXPECT_EQ(back->colorIndex(), 3);
    back->close();

    AcDbObject* gone = nullptr;
    ASSERT_EQ(acdbOpenObject(gone, id, AcDb::kForWrite), Acad::eOk);
    // Erased so that a following row would save a drawing without this entity.
    gone->erase();
    gone->close();
  }
  boost::filesystem::remove_all(dir);
}
