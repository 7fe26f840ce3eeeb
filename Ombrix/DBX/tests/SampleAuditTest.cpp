// A carpet of the sample whose definition line lies at a value beyond its
// bars: each audit reports what it finds once, with one line, repairs at
// the first audit what it can and leaves the rest as it is, so that a
// second audit, and the audit of each saved copy, finds only what was left
// and repairs nothing (a copy of a line that is not finite keeps the carpet
// as read: a reading refuses it).
#include "CarpetTestSupport.h"

#include "db/dbaudit.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

const wchar_t* const kCarpet = L"U D16.1 XSI";

class SampleAuditTest : public ModuleSuiteTest {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    const std::wstring sample = carpettest::sampleFile("carpets.dxf");
    ASSERT_EQ(db->dxfIn(sample.c_str()), Acad::eOk);
  }
  void TearDown() override
  {
    plat::fireDatabaseToBeDestroyed(db);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  static AcDbObjectId carpetOf(AcDbDatabase* in)
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, in->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* raw = nullptr;
    EXPECT_EQ(space->newIterator(raw), Acad::eOk);
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    AcDbObjectId found;
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
      if (auto* carpet = KRV_COMBRIX_Carpet::cast(entity))
        if (carpet->fullName() == kCarpet) found = carpet->objectId();
      entity->close();
    }
    space->close();
    return found;
  }

  struct Audited {
    int found = 0, fixed = 0, lines = 0, leftAsItIs = 0;
  };
  // One fixing audit of the carpet, with the lines it printed.
  static Audited audit(AcDbObjectId id)
  {
    plat::messageSink().clear();
    KRV_COMBRIX_Carpet* carpet = nullptr;
    EXPECT_EQ(acdbOpenObject(carpet, id, AcDb::kForWrite), Acad::eOk);
    AcDbAuditInfo info(true);
    EXPECT_EQ(carpet->audit(&info), Acad::eOk);
    carpet->close();
    Audited result{info.numErrors(), info.numFixes(), 0, 0};
    for (const plat::Message& m : plat::messageSink().messages())
      if (m.text.find(std::wstring(L"Carpet ") + kCarpet + L"  ") != std::wstring::npos) {
        ++result.lines;
        if (m.text.find(L"left as it is") != std::wstring::npos) ++result.leftAsItIs;
      }
    return result;
  }

  static std::vector<double> barEnds(AcDbObjectId id)
  {
    KRV_COMBRIX_Carpet* carpet = nullptr;
    EXPECT_EQ(acdbOpenObject(carpet, id, AcDb::kForRead), Acad::eOk);
    std::vector<double> ends;
    for (const KRV_COMBRIX_SteelbarRealisation& bar : carpet->getRealisation().bars()) {
      AcGePoint2d a, b, c, d;
      bar.pointsRealisation(a, b);
      bar.pointsPure(c, d);
      for (const AcGePoint2d& p : {a, b, c, d}) ends.insert(ends.end(), {p.x, p.y});
    }
    carpet->close();
    return ends;
  }

  AcDbDatabase* db = nullptr;
};

TEST_F(SampleAuditTest, AnAuditOfADefinitionLineBeyondItsBarsSettlesAtTheFirstAlsoInItsSavedCopies)
{
  const double values[] = {-1e17, 1e17, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  for (double value : values) {
    SCOPED_TRACE(value);
    TearDown();
    SetUp();
    const AcDbObjectId id = carpetOf(db);
    ASSERT_FALSE(id.isNull());
    {
      KRV_COMBRIX_Carpet* carpet = nullptr;
      ASSERT_EQ(acdbOpenObject(carpet, id, AcDb::kForWrite), Acad::eOk);
      AcGePoint2d p;
      AcGeVector2d d;
      carpet->getDefinition().definitionLine(p, d);
      carpet->getDefinition().setDefinitionLine(AcGePoint2d(p.x, value), d);
      carpet->close();
    }

    const Audited first = audit(id);
    EXPECT_GT(first.found, 0);
    EXPECT_EQ(first.lines, first.found);
    EXPECT_EQ(first.leftAsItIs, first.found - first.fixed);

    // What the first left it leaves again, and nothing else is found.
    const std::vector<double> kept = barEnds(id);
    const Audited second = audit(id);
    EXPECT_EQ(second.found, first.found - first.fixed);
    EXPECT_EQ(second.fixed, 0);
    EXPECT_EQ(second.leftAsItIs, second.found);
    const std::vector<double> after = barEnds(id);
    ASSERT_EQ(after.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
      EXPECT_TRUE(kept[i] == after[i] || (std::isnan(kept[i]) && std::isnan(after[i]))) << i;

    const std::string dir = ::testing::TempDir();
    const std::wstring dxf = plat::fromUtf8(dir + "sampleaudit.dxf"), dwg = plat::fromUtf8(dir + "sampleaudit.krvdwg");
    ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
    ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
    for (bool binary : {false, true}) {
      SCOPED_TRACE(binary ? "binary copy" : "DXF copy");
      AcDbDatabase read(false, true);
      ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
      // A definition line that is not finite is no place a carpet can
      // take: a reading refuses the carpet and keeps its record as read.
      if (!std::isfinite(value)) {
        EXPECT_TRUE(carpetOf(&read).isNull());
        ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
        EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("holds a coordinate that is not finite"),
                  std::string::npos)
            << plat::toUtf8(plat::lastIoError().keptText(0));
        plat::fireDatabaseToBeDestroyed(&read);
        continue;
      }
      const Audited reopened = audit(carpetOf(&read));
      EXPECT_EQ(reopened.found, second.found);
      EXPECT_EQ(reopened.fixed, 0);
      plat::fireDatabaseToBeDestroyed(&read);
    }
  }
}

}  // namespace
