// Blocks that insert each other deeper than the walks over them go: drawing
// and measuring stop at the bound and say so; the audit reports it.
#include "DbTestClasses.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbblkref.h"
#include "db/dbnesting.h"
#include "db/dbsimple.h"
#include "dbextents.h"
#include "gi/girecorder.h"
#include "win/codepage.h"

#include <string>

namespace {

class BlockNestingTest : public DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    plat::messageSink().clear();
  }

  // Blocks <prefix>0 ... <prefix><depth - 1>: each holds a point at
  // (i, 0, 0) and, but for the first, a reference to the block before it.
  // Answers the last block.
  AcDbObjectId nest(int depth, const std::wstring& prefix = L"N")
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId previous;
    for (int i = 0; i < depth; ++i) {
      auto* block = new AcDbBlockTableRecord();
      block->setName((prefix + std::to_wstring(i)).c_str());
      AcDbObjectId id;
      EXPECT_EQ(table->add(id, block), Acad::eOk);
      auto* point = new AcDbPoint(AcGePoint3d(i, 0, 0));
      block->appendAcDbEntity(point);
      point->close();
      if (!previous.isNull()) {
        auto* inner = new AcDbBlockReference(AcGePoint3d(), previous);
        block->appendAcDbEntity(inner);
        inner->close();
      }
      block->close();
      previous = id;
    }
    table->close();
    return previous;
  }

  static std::string said() { return plat::toUtf8(plat::messageSink().commandLineText()); }
};

}  // namespace

TEST_F(BlockNestingTest, DrawingExtentsAndAuditStopAtTheBoundAndSaySo)
{
  const int depth = 10000;
  const AcDbObjectId deepest = nest(depth);
  AcDbBlockReference top(AcGePoint3d(), deepest);

  plat::gi::Recorder recorder;
  recorder.draw(&top);
  // One point per block drawn: the outermost kMaxNestingDepth blocks.
  ASSERT_EQ(recorder.displayList().size(), static_cast<std::size_t>(plat::kMaxNestingDepth));
  const std::string message = "Blocks nested deeper than " + std::to_string(plat::kMaxNestingDepth) +
                              " levels: block \"N" + std::to_string(depth - 1 - plat::kMaxNestingDepth) +
                              "\" is left out.";
  EXPECT_NE(said().find(message), std::string::npos) << said();

  plat::messageSink().clear();
  AcDbExtents extents;
  ASSERT_EQ(top.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint().x, depth - plat::kMaxNestingDepth);
  EXPECT_EQ(extents.maxPoint().x, depth - 1);
  EXPECT_NE(said().find(message), std::string::npos) << said();

  // Within the bound everything is drawn, silently.
  plat::messageSink().clear();
  AcDbBlockReference shallow(AcGePoint3d(), nest(plat::kMaxNestingDepth, L"S"));
  plat::gi::Recorder all;
  all.draw(&shallow);
  EXPECT_EQ(all.displayList().size(), static_cast<std::size_t>(plat::kMaxNestingDepth));
  EXPECT_EQ(said(), "");

  // The audit names the outermost block over the bound, which it cannot mend.
  AcDbAuditInfo audit(true);
  db->audit(&audit);
  EXPECT_EQ(audit.numErrors(), 1);
  EXPECT_EQ(audit.numFixes(), 0);
  ACHAR handle[32] = {};
  deepest.handle().getIntoAsciiBuffer(handle);
  EXPECT_NE(said().find("\nAcDbBlockTableRecord(" + plat::toUtf8(handle) + ")  Block \"N" +
                        std::to_string(depth - 1) + "\" nests " + std::to_string(depth) + " levels  Deeper than " +
                        std::to_string(plat::kMaxNestingDepth)),
            std::string::npos)
      << said();
}
