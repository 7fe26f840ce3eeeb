// Text styles asked for by drawables while a recorder draws: what the
// recorder keeps of them never outlives a change of the drawing's styles.
#include "TestDrawable.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "gi/proxygraphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// An entity whose saveAs asks for the text size of a style.
class SizeAsking : public AcDbEntity {
public:
  void saveAs(AcGiWorldDraw*, AcDb::SaveType) override
  {
    if (before)
      before();
    AcGiTextStyle style;
    fromAcDbTextStyle(style, L"narrow");
    size = style.textSize();
  }
  std::function<void()> before;
  double size = 0.0;
};

class GiTextStyleDrawn : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    narrow = addStyle(L"Narrow", 2.5);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(previous);
    delete db;
  }

  AcDbObjectId addStyle(const wchar_t* name, double size)
  {
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord();
    record->setName(name);
    record->setFileName(L"romans.shx");
    record->setTextSize(size);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // Changes the record of `id` as `change` says, opened for write.
  static void change(AcDbObjectId id, const std::function<void(AcDbTextStyleTableRecord*)>& change)
  {
    AcDbTextStyleTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    change(record);
    record->close();
  }

  // What a drawable drawn by `recorder` gets for the style of `name`:
  // the answer and the text size.
  static std::pair<Acad::ErrorStatus, double> asked(plat::gi::Recorder& recorder, const wchar_t* name,
                                                    const std::function<void()>& before = {})
  {
    std::pair<Acad::ErrorStatus, double> answer{Acad::eOk, 0.0};
    TestDrawable d;
    d.world = [&](AcGiWorldDraw*) {
      if (before)
        before();
      AcGiTextStyle style;
      answer.first = fromAcDbTextStyle(style, name);
      answer.second = style.textSize();
      return true;
    };
    recorder.draw(&d);
    return answer;
  }

  plat::gi::RecorderOptions picture() const
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.keepTextStyles = true;
    return options;
  }

  AcDbDatabase* db = nullptr;
  AcDbDatabase* previous = nullptr;
  AcDbObjectId narrow;
};

TEST_F(GiTextStyleDrawn, AStyleChangedBetweenDrawsIsReadAnew)
{
  const plat::gi::RecorderOptions options = picture();
  plat::gi::Recorder recorder(options);
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 2.5));
  EXPECT_EQ(asked(recorder, L"Narrow"), std::make_pair(Acad::eOk, 2.5));

  change(narrow, [](AcDbTextStyleTableRecord* r) { r->setTextSize(4.0); });
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 4.0));
  AcGiTextStyle byId;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw*) { return fromAcDbTextStyle(byId, narrow) == Acad::eOk; };
  recorder.draw(&d);
  EXPECT_DOUBLE_EQ(byId.textSize(), 4.0);

  // Renamed: the old name finds nothing, the new one the record.
  change(narrow, [](AcDbTextStyleTableRecord* r) { r->setName(L"Slim"); });
  EXPECT_EQ(asked(recorder, L"narrow").first, Acad::eKeyNotFound);
  EXPECT_EQ(asked(recorder, L"slim"), std::make_pair(Acad::eOk, 4.0));

  // Erased, and a new record of the name added.
  change(narrow, [](AcDbTextStyleTableRecord* r) { r->erase(); });
  EXPECT_EQ(asked(recorder, L"slim").first, Acad::eKeyNotFound);
  addStyle(L"Slim", 1.5);
  EXPECT_EQ(asked(recorder, L"slim"), std::make_pair(Acad::eOk, 1.5));
}

TEST_F(GiTextStyleDrawn, ADrawableChangingOrAddingStylesWhileDrawingSeesItsChanges)
{
  const plat::gi::RecorderOptions options = picture();
  plat::gi::Recorder recorder(options);
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 2.5));
  // Changed by the drawable, asked for again in the same draw.
  std::pair<Acad::ErrorStatus, double> inDraw;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw*) {
    AcGiTextStyle style;
    fromAcDbTextStyle(style, L"narrow");
    change(narrow, [](AcDbTextStyleTableRecord* r) { r->setTextSize(3.0); });
    inDraw.first = fromAcDbTextStyle(style, L"narrow");
    inDraw.second = style.textSize();
    return true;
  };
  recorder.draw(&d);
  EXPECT_EQ(inDraw, std::make_pair(Acad::eOk, 3.0));
  // Changed again while it stays open: each question reads the record.
  AcDbTextStyleTableRecord* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, narrow, AcDb::kForWrite), Acad::eOk);
  open->setTextSize(5.0);
  EXPECT_EQ(asked(recorder, L"narrow").first, Acad::eWasOpenForWrite);
  open->close();
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 5.0));
  change(narrow, [](AcDbTextStyleTableRecord* r) { r->setTextSize(6.0); });
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 6.0));

  // A style the drawable adds is found in the same draw.
  plat::gi::Recorder fresh(options);
  EXPECT_EQ(asked(fresh, L"wide").first, Acad::eKeyNotFound);
  EXPECT_EQ(asked(fresh, L"wide", [&] { addStyle(L"Wide", 7.0); }), std::make_pair(Acad::eOk, 7.0));
}

TEST_F(GiTextStyleDrawn, ARecordOpenForWriteAnswersAsWithoutTheRecorder)
{
  const plat::gi::RecorderOptions options = picture();
  plat::gi::Recorder recorder(options);
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 2.5));
  // Opened for write and left unchanged: no change is told, but the record
  // cannot be read.
  AcDbTextStyleTableRecord* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, narrow, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(asked(recorder, L"narrow").first, Acad::eWasOpenForWrite);
  open->close();
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(asked(recorder, L"narrow").first, Acad::eWasOpenForWrite);
  table->close();
  EXPECT_EQ(asked(recorder, L"narrow"), std::make_pair(Acad::eOk, 2.5));

  // A recorder outliving its drawing forgets it.
  auto* other = new AcDbDatabase(true, true);
  plat::gi::RecorderOptions otherOptions = picture();
  otherOptions.database = other;
  plat::gi::Recorder orphan(otherOptions);
  delete other;
  EXPECT_EQ(asked(orphan, L"narrow"), std::make_pair(Acad::eOk, 2.5));
}

TEST_F(GiTextStyleDrawn, TheEntitiesOfASaveSeeStylesChangedBeforeAndWhileItRuns)
{
  auto* first = new SizeAsking;
  auto* second = new SizeAsking;
  second->before = [&] { change(narrow, [](AcDbTextStyleTableRecord* r) { r->setTextSize(3.0); }); };
  for (AcDbEntity* e : {static_cast<AcDbEntity*>(first), static_cast<AcDbEntity*>(second)}) {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, e), Acad::eOk);
    space->close();
  }
  {
    const plat::db::ProxyGraphicsSave save(db, nullptr);
    plat::gi::makeProxyGraphics(*first, AcDb::kR13Save);
    plat::gi::makeProxyGraphics(*second, AcDb::kR13Save);
    EXPECT_DOUBLE_EQ(first->size, 2.5);
    EXPECT_DOUBLE_EQ(second->size, 3.0);
    plat::gi::makeProxyGraphics(*first, AcDb::kR13Save);
    EXPECT_DOUBLE_EQ(first->size, 3.0);
  }
  change(narrow, [](AcDbTextStyleTableRecord* r) { r->setTextSize(4.0); });
  {
    const plat::db::ProxyGraphicsSave save(db, nullptr);
    plat::gi::makeProxyGraphics(*first, AcDb::kR13Save);
    EXPECT_DOUBLE_EQ(first->size, 4.0);
  }
  first->close();
  second->close();
}

}  // namespace
