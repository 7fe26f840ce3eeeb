// What the views of a drawing just loaded keep of the draw they owe: the
// draw into contexts whose picture is let go leaves every view as a draw of
// each view into the recording contexts does, on an older drawing whose
// label blocks, arrows, cut marks and lap texts only a draw sets; drawn
// again afterwards (the proxy graphics of a save), the views draw the same.
#include "RcParamTestSupport.h"
#include "krvb_throwawaydraw.h"

#include "DIZAZAVU_ZAR.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "krvb_loadedviews.h"

#include "KRV_CGiWorldDraw.h"
#include "krvdrawsinks.h"
#include "krvgeomqueries.h"

#include "db/dbhostapp.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kOlder = std::string(KRV_SAMPLES_DIR) + "/reinforcement-older.krvdwg";

class LoadedViewsKept : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(krv::reinf::kModuleFileName, false, false));
  }
  void TearDown() override
  {
    for (AcDbDatabase*& drawing : opened) destroyDatabase(drawing);
    RcParamDbTest::TearDown();
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(krv::reinf::kModuleFileName, false));
  }

  // The drawing read as the working one, owing its views' draw or not.
  AcDbDatabase* open(const std::string& path, bool owed)
  {
    auto* drawing = new AcDbDatabase(false, true);
    opened.push_back(drawing);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    plat::fireDwgFileOpened(drawing, plat::fromUtf8(path).c_str());
    EXPECT_EQ(plat::readDrawingFile(drawing, plat::fromUtf8(path).c_str()), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    plat::fireDxfInComplete(drawing);
    if (owed) krv::reinf::noteLoadedViewsDue();
    return drawing;
  }

  // The DXF text of the drawing, with or without proxy graphics.
  static std::string dxfOf(AcDbDatabase* drawing, bool graphics)
  {
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    drawing->setSaveproxygraphics(graphics ? 1 : 0);
    std::string text;
    EXPECT_EQ(plat::writeDxf(drawing, text), Acad::eOk);
    return text;
  }

  std::vector<AcDbDatabase*> opened;
};

// Every view of the drawing's model space and layouts drawn into the
// recording contexts, in the order of the block table and of each block.
void drawViewsRecording(AcDbDatabase* drawing)
{
  acdbHostApplicationServices()->setWorkingDatabase(drawing);
  const AcRxClass* views[] = {KRV_CRcBMView::desc(), KRV_CRcSLView::desc(), KRV_CRcSBView::desc(),
                              KRV_CRcSoBView::desc()};
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(drawing->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableIterator* blocks = nullptr;
  ASSERT_EQ(table->newIterator(blocks), Acad::eOk);
  table->close();
  std::unique_ptr<AcDbBlockTableIterator> ownedBlocks(blocks);
  for (; !blocks->done(); blocks->step()) {
    AcDbObjectId blockId;
    ASSERT_EQ(blocks->getRecordId(blockId), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    if (block->isLayout()) {
      AcDbBlockTableRecordIterator* entities = nullptr;
      ASSERT_EQ(block->newIterator(entities), Acad::eOk);
      std::unique_ptr<AcDbBlockTableRecordIterator> ownedEntities(entities);
      for (; !entities->done(); entities->step()) {
        AcDbObjectId id;
        ASSERT_EQ(entities->getEntityId(id), Acad::eOk);
        for (const AcRxClass* view : views)
          if (id.objectClass() && id.objectClass()->isDerivedFrom(view)) ids.push_back(id);
      }
    }
    block->close();
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
      KRV_CGiWorldDraw world(kAcGiStandardDisplay, 0, 0);
      krv_recordDraw(entity, world, kAcGiStandardDisplay, 0, nullptr);
      entity->close();
    }
  }
}

}  // namespace

TEST_F(LoadedViewsKept, TheOwedDrawKeepsWhatTheRecordingDrawKeeps)
{
  AcDbDatabase* recorded = open(kOlder, false);
  drawViewsRecording(recorded);
  AcDbDatabase* owed = open(kOlder, true);
  krv::reinf::drawLoadedViewsIfDue(owed);
  AcDbDatabase* untouched = open(kOlder, false);

  const std::string kept = dxfOf(recorded, false);
  // The drawing is one whose views file what a draw sets.
  EXPECT_NE(dxfOf(untouched, false), kept);
  EXPECT_TRUE(dxfOf(owed, false) == kept);
  // Drawn again, for the proxy graphics, they draw and keep the same.
  EXPECT_TRUE(dxfOf(owed, true) == dxfOf(recorded, true));
}

TEST_F(LoadedViewsKept, AnObjectDrawnIntoTheThrowawayContextsIsLetGoUnlessTheRecordersCreateEntities)
{
  AcDbBlockTableRecord* model = nullptr;
  AcDbObjectId modelId;
  {
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, modelId), Acad::eOk);
    table->close();
  }
  const auto entitiesInModel = [&] {
    int count = 0;
    EXPECT_EQ(acdbOpenObject(model, modelId, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    EXPECT_EQ(model->newIterator(it), Acad::eOk);
    for (; it && !it->done(); it->step()) ++count;
    delete it;
    model->close();
    return count;
  };
  krvSetBTRObjIdOrigin(modelId);
  AcDbMText text;
  text.setContents(L"12");
  for (const int create : {0, 1}) {
    SCOPED_TRACE(create);
    krvSetCreateAndDrawEntites(create);
    const int before = entitiesInModel();
    krv::reinf::ThrowawayWorldDraw world(kAcGiStandardDisplay, 0, 0);
    krv::reinf::ThrowawayViewportDraw viewport(AcDbObjectId::kNull, kAcGiStandardDisplay, 1, 0);
    EXPECT_TRUE(world.rawGeometry()->draw(&text));
    EXPECT_TRUE(viewport.geometry().draw(&text));
    EXPECT_EQ(entitiesInModel(), before + 2 * create);
  }
  krvSetCreateAndDrawEntites(0);
}
