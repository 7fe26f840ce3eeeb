// The current viewport: the "*ACTIVE" record in model space, a viewport
// entity of the active sheet on a sheet.
#include "DbTestClasses.h"

#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using CurrentViewportTest = DbTest;

AcDbObjectId append(AcDbObjectId block, AcDbEntity* entity)
{
  AcDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  record->close();
  return id;
}

// A viewport numbered `number` (-1: none yet), appended to `block`.
AcDbObjectId addViewport(AcDbObjectId block, int number)
{
  auto* viewport = new AcDbViewport();
  viewport->setWidth(100.0);
  viewport->setHeight(50.0);
  if (number >= 0) {
    EXPECT_EQ(plat::setViewportNumber(viewport, number), Acad::eOk);
  }
  return append(block, viewport);
}

// A second sheet with its own block.
AcDbObjectId addSheet(AcDbDatabase* db, const wchar_t* name)
{
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"*Paper_Space0");
  AcDbObjectId blockId;
  EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
  blocks->close();
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(db->getLayoutDictionary(dict, AcDb::kForWrite), Acad::eOk);
  auto* layout = new AcDbLayout();
  layout->setLayoutName(name);
  layout->setTabOrder(2);
  layout->setBlockTableRecordId(blockId);
  AcDbObjectId layoutId;
  EXPECT_EQ(dict->setAt(name, layout, layoutId), Acad::eOk);
  layout->close();
  dict->close();
  block->setLayoutId(layoutId);
  block->close();
  return blockId;
}

}  // namespace

TEST_F(CurrentViewportTest, OnASheetItIsAViewportOfTheSheet)
{
  // What the sheet holds, in order (a viewport's number, -1 none yet; a
  // line; an erased viewport), and which of it is the current viewport.
  enum Item { kLine = -100, kErased = -200 };
  struct Case {
    const char* what;
    std::vector<int> items;
    int current;  // index into items; -1 none
  };
  const Case cases[] = {
      {"no viewport", {kLine}, -1},
      {"the first of windows not numbered yet", {kLine, -1, -1}, 1},
      {"the sheet's own before a window", {1, 2}, 0},
      {"the sheet's own after windows", {2, -1, 1}, 2},
      {"an erased viewport is left out", {kErased, -1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase sheetDb(true, false);
    acdbHostApplicationServices()->setWorkingDatabase(&sheetDb);
    std::vector<AcDbObjectId> ids;
    for (int item : c.items) {
      if (item == kLine) {
        ids.push_back(append(sheetDb.paperSpaceId(), new AcDbLine(AcGePoint3d(), AcGePoint3d(1, 1, 0))));
        continue;
      }
      ids.push_back(addViewport(sheetDb.paperSpaceId(), item == kErased ? -1 : item));
      if (item == kErased) {
        AcDbObject* viewport = nullptr;
        ASSERT_EQ(acdbOpenObject(viewport, ids.back(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(viewport->erase(), Acad::eOk);
        viewport->close();
      }
    }
    // Model space answers its "*ACTIVE" record, whatever the sheet holds.
    ASSERT_TRUE(sheetDb.tilemode());
    EXPECT_EQ(acdbGetCurVportId(&sheetDb), sheetDb.activeViewportId());

    ASSERT_EQ(sheetDb.setTilemode(false), Acad::eOk);
    const AcDbObjectId expected = c.current >= 0 ? ids[c.current] : AcDbObjectId::kNull;
    EXPECT_EQ(acdbGetCurVportId(&sheetDb), expected);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
}

TEST_F(CurrentViewportTest, FollowsTheActiveSheet)
{
  const AcDbObjectId first = addViewport(db->paperSpaceId(), -1);
  const AcDbObjectId sheet2 = addSheet(db, L"Sheet2");
  const AcDbObjectId second = addViewport(sheet2, -1);

  AcDbLayoutManager layouts;
  ASSERT_EQ(layouts.setCurrentLayout(L"Sheet2", db), Acad::eOk);
  EXPECT_EQ(acdbGetCurVportId(db), second);
  ASSERT_EQ(layouts.setCurrentLayout(L"Layout1", db), Acad::eOk);
  EXPECT_EQ(acdbGetCurVportId(db), first);
  ASSERT_EQ(layouts.setCurrentLayout(L"Model", db), Acad::eOk);
  EXPECT_EQ(acdbGetCurVportId(db), db->activeViewportId());
  EXPECT_TRUE(acdbGetCurVportId(nullptr).isNull());
}
