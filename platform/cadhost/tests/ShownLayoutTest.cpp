// The layout a picture shows is the drawing's active one while it is drawn.
#include "drawingpicture.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keeps the active layout of its drawing each time it is drawn, as objects
// that take their scale from the active layout ask for it.
class ActiveLayoutMark : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(ActiveLayoutMark);
  static std::vector<std::wstring> seen;

  // One name is recorded for each world draw; kTrue says the drawing is complete, so no draw for
  // each viewport follows.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override
  {
    seen.push_back(acdbHostApplicationServices()->layoutManager()->findActiveLayout(true, database()));
    return Adesk::kTrue;
  }
};

std::vector<std::wstring> ActiveLayoutMark::seen;
ACRX_DXF_DEFINE_MEMBERS(ActiveLayoutMark, AcDbEntity, 31, 81, 0, CADHOST_ACTIVE_LAYOUT_MARK, CADHOST_TESTS)

namespace {

void append(AcDbObjectId space, AcDbEntity* entity)
{
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, space, AcDb::kForWrite), Acad::eOk);
  // The defaults come from the database of the block, which is why the block is opened first.
  entity->setDatabaseDefaults(block->database());
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  block->close();
}

// A second sheet with its block.
AcDbObjectId addSheet(AcDbDatabase* db, const wchar_t* name)
{
  // Layout and block must refer to each other, and each id exists only once its object is in the
  // drawing. So the block is added first, the layout takes the block's id, and the block stays
  // open until it can be given the layout's.
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"*Paper_Space0");
  AcDbObjectId blockId;
  EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
  blocks->close();
  AcDbDictionary* layouts = nullptr;
  EXPECT_EQ(db->getLayoutDictionary(layouts, AcDb::kForWrite), Acad::eOk);
  auto* layout = new AcDbLayout();
  layout->setLayoutName(name);
  layout->setTabOrder(2);
  layout->setBlockTableRecordId(blockId);
  AcDbObjectId layoutId;
  EXPECT_EQ(layouts->setAt(name, layout, layoutId), Acad::eOk);
  layout->close();
  layouts->close();
  block->setLayoutId(layoutId);
  block->close();
  return blockId;
}

class ShownLayout : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    ActiveLayoutMark::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override
  {
    ActiveLayoutMark::seen.clear();
    append(db.modelSpaceId(), new ActiveLayoutMark);
    append(db.paperSpaceId(), new ActiveLayoutMark);
    const AcDbObjectId sheet = addSheet(&db, L"Sheet2");
    append(sheet, new ActiveLayoutMark);
    // Sheet2 gets a viewport onto model space and Layout1 gets none. A picture of Sheet2 therefore
    // draws two marks, a picture of Layout1 one.
    auto* viewport = new AcDbViewport();
    viewport->setCenterPoint(AcGePoint3d(50, 50, 0));
    viewport->setWidth(100);
    viewport->setHeight(100);
    viewport->setCustomScale(1.0);
    viewport->setOn();
    append(sheet, viewport);
  }

  // With true, model space can be the answer; with false below, it is the current sheet even while
  // model space is active.
  std::wstring activeLayout() { return layouts.findActiveLayout(true, &db); }
  std::wstring currentSheet() { return layouts.findActiveLayout(false, &db); }

  AcDbDatabase db;
  AcDbLayoutManager layouts;
};

TEST_F(ShownLayout, EachPictureDrawsWithItsLayoutActiveAndTheDrawingsComesBack)
{
  struct Case {
    const wchar_t* sheet;  // the drawing's current sheet before
    bool model;            // whether model space was active before
    const char* drawn;
    std::vector<std::wstring> seen;  // model space first where a view shows it
  };
  // Each row starts from an active layout and draws one that may differ. For "Sheet2" from
  // Layout1, model space's mark and the sheet's own both have to see Sheet2. The name "sheet2" has
  // to find the same layout.
  const Case cases[] = {
      {L"Layout1", false, "Model", {L"Model"}},
      {L"Layout1", false, "Sheet2", {L"Sheet2", L"Sheet2"}},
      {L"Sheet2", false, "Layout1", {L"Layout1"}},
      {L"Sheet2", false, "sheet2", {L"Sheet2", L"Sheet2"}},
      {L"Sheet2", true, "Layout1", {L"Layout1"}},
      {L"Layout1", true, "Model", {L"Model"}},
  };
  for (const Case& c : cases) {
    const std::wstring sheet = c.sheet;
    SCOPED_TRACE(std::string(c.drawn) + " drawn with " + (c.model ? "model space" : "the sheet") + " active, sheet " +
                 std::string(sheet.begin(), sheet.end()));
    // The sheet is made current before model space is activated: going to Model leaves the current
    // sheet as it was, which is the state the row needs.
    ASSERT_EQ(layouts.setCurrentLayout(c.sheet, &db), Acad::eOk);
    if (c.model) {
      ASSERT_EQ(layouts.setCurrentLayout(L"Model", &db), Acad::eOk);
    }
    // Drops what the row before recorded, as the marks and the database are shared by all rows.
    ActiveLayoutMark::seen.clear();
    plat::gi::DisplayList list;
    std::string error;
    ASSERT_TRUE(cadhost::drawLayout(&db, c.drawn, list, error)) << error;
    EXPECT_EQ(ActiveLayoutMark::seen, c.seen);
    // The draw has to put back both parts of the state: whether model space was active, and which
    // sheet was current behind it.
    EXPECT_EQ(db.tilemode(), c.model);
    EXPECT_EQ(currentSheet(), sheet);
    EXPECT_EQ(activeLayout(), c.model ? L"Model" : sheet);
  }
}

}  // namespace
