#pragma once
// What the tests of the area plugins share (the base fixture records the
// assertions): a drawing with the sample
// structural system, an area to own the plugins, the counts of reports and
// version notices, and byte-wise comparison of archive records.
#include "BaseTestSupport.h"
#include "beArea.h"
#include "structuralsystem.h"

#include "KRV_CCSysPar.h"
#include "geomCurve.h"
#include "serarchives.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "ap/messagesink.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/rxclass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace areatest {

using krv::serialization::BinaryInArchive;
using krv::serialization::BinaryOutArchive;

inline std::size_t notices()
{
  std::size_t n = 0;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::MessageBox || m.kind == plat::MessageKind::Dialog) ++n;
  return n;
}

inline std::size_t reports(const std::wstring& expression)
{
  std::size_t n = 0;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) ++n;
  return n;
}

inline const RecordedAssertion* lastReport(const std::wstring& expression)
{
  const RecordedAssertion* found = nullptr;
  for (const RecordedAssertion& raised : AssertionRecorder::raised())
    if (raised.expression == expression) found = &raised;
  return found;
}

inline bool sameBytes(const BinaryOutArchive& a, const BinaryOutArchive& b)
{
  return a.marker() == b.marker() && std::memcmp(a.data(), b.data(), a.marker()) == 0;
}

class AreaPluginTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    krv::be::KRV_BESegmentedCurve::rxInit();
    krv::be::KRV_BEArea::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    for (AcDbEntity* entity : open) entity->close();
    open.clear();
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // The sample structural system "VAVAZ" in the test drawing.
  void addStructuralSystem()
  {
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }

  // An area in model space, linked to "VAVAZ", kept open for write.
  krv::be::KRV_BEArea* addArea()
  {
    auto* area = new krv::be::KRV_BEArea();
    area->setDatabaseDefaults(db);
    if (!nameDict.isNull()) area->setNodDatabaseId(nameDict, L"VAVAZ");
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, area), Acad::eOk);
    space->close();
    open.push_back(area);
    return area;
  }

  AcDbObjectId nameDict;
  std::vector<AcDbEntity*> open;
};

}  // namespace areatest
