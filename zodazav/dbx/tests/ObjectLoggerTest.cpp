// The object logger: counts per object of the working drawing and the dump.
#include "BaseTestSupport.h"

#include "ObjectLogger.h"

#include "ap/messagesink.h"
#include "db/dbsimple.h"

#include <gtest/gtest.h>

namespace {

// Drives the object logger by calling its open and close hooks by hand and compares the text that
// dump() sends to the message sink. The logger is one shared instance whose counts belong to the
// working database. So the test switches that database, switches back and leaves the counts
// cleared.
class ObjectLoggerTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
};

TEST_F(ObjectLoggerTest, CountsAndDump)
{
  krv::ObjectLogger& logger = krv::ObjectLogger::instance();
  logger.dump();
  EXPECT_EQ(plat::messageSink().commandLineText(), L"krv::ObjectLogger: 0 entries\n");

  const AcDbObjectId a = addPoint(), b = addPoint();
  logger.subOpen(a, AcDb::kForWrite, AcDbPoint::desc());
  logger.subOpen(a, AcDb::kForRead, AcDbObject::desc());
  logger.subClose(a, nullptr);
  logger.subClose(b, nullptr);
  EXPECT_EQ(krv::ObjectLogger::counters().at(a).openedForWrite, 1);
  plat::messageSink().clear();
  logger.dump();
  // Both opens of a count, for write and for read, and the class stays AcDbPoint although the
  // second open passed AcDbObject.
  const std::wstring pointLine = std::wstring(L"  2 opened    1 closed    class '") + AcDbPoint::desc()->name() + L"'\n";
  // The dump goes by ascending id. b was closed without being opened, so its class is unknown.
  const std::wstring first = a < b ? pointLine : L"  0 opened    1 closed    class 'unknown'\n";
  const std::wstring second = a < b ? L"  0 opened    1 closed    class 'unknown'\n" : pointLine;
  EXPECT_EQ(plat::messageSink().commandLineText(), L"krv::ObjectLogger: 2 entries\n" + first + second);

  // Another drawing has its own counts.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_TRUE(krv::ObjectLogger::counters().empty());
  destroyDatabase(other);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // Clears the counts of the working database only, so db has to be set again first.
  logger.clear();
  EXPECT_TRUE(krv::ObjectLogger::counters().empty());
}

}  // namespace
