// What few objects have (extended data, reactors, an extension dictionary,
// an entity's linetype scale other than 1) is kept apart from the object:
// each object finds its own again, through every change, and no other.
#include "DbTestClasses.h"

#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbtext.h"
#include "db/dbtrans.h"
#include "filer/memorydwgfiler.h"
#include "filer/resbuf.h"
#include "rx/acutmem.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using RarePartTest = DbTest;

// Gives obj one string of extended data under app. A null text hands over the application name
// alone, which takes that application's data off again. Returns void because ASSERT_EQ can only
// stand in such a function.
void setXData(AcDbObject* obj, const ACHAR* app, const ACHAR* text)
{
  // Group 1001 names the application, 1000 holds the string, and the closing 0 ends the argument
  // list.
  resbuf* data = text != nullptr ? acutBuildList(1001, app, 1000, text, 0) : acutBuildList(1001, app, 0);
  ASSERT_EQ(obj->setXData(data), Acad::eOk);
  acutRelRb(data);
}

// The text of app's extended data, empty where it has none.
std::wstring xText(const AcDbObject* obj, const ACHAR* app)
{
  // The list is the caller's to release. The string is copied out first, since acutRelRb frees the
  // buffer that rstring points into.
  resbuf* data = obj->xData(app);
  const std::wstring text = data != nullptr && data->rbnext != nullptr ? data->rbnext->resval.rstring : L"";
  acutRelRb(data);
  return text;
}

// Reads the scale back through the id, so a test sees what the database holds and not what its own
// pointer held. Erased objects are opened too. A failed open answers -1.0, which equals none of
// the scales set here.
double scaleOf(AcDbObjectId id)
{
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead, true) != Acad::eOk)
    return -1.0;
  const double scale = entity->linetypeScale();
  entity->close();
  return scale;
}

}  // namespace

// For each scale, adds extended data, a reactor and an extension dictionary, takes the first two
// away again, then sends the scale through erasing, filing, cloning and copying of properties.
TEST_F(RarePartTest, LinetypeScaleOutlivesTheOtherRarePartsAndTravelsWithCopies)
{
  // Each step changes a part beside the scale; the scale stays.
  const double scales[] = {1.0, 0.25, 3.0};
  // 1.0 is the case with no scale kept apart: changes to the other parts must not make one appear.
  for (double scale : scales) {
    SCOPED_TRACE(scale);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(line->setLinetypeScale(scale), Acad::eOk);
    const AcDbObjectId id = addToModelSpace(line);
    // The rounds share one database, so the dictionary key carries the scale, for example
    // W0.250000.
    const AcDbObjectId watcher = addToNod(new TestObject(), (L"W" + std::to_wstring(scale)).c_str());
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    setXData(entity, L"ACAD", L"kept");
    entity->addPersistentReactor(watcher);
    ASSERT_EQ(entity->createExtensionDictionary(), Acad::eOk);
    EXPECT_EQ(entity->linetypeScale(), scale);
    setXData(entity, L"ACAD", nullptr);  // the application alone: its data goes
    EXPECT_EQ(entity->removePersistentReactor(watcher), Acad::eOk);
    EXPECT_EQ(entity->linetypeScale(), scale);
    EXPECT_EQ(xText(entity, L"ACAD"), L"");
    // Taking away the extended data and the reactor must leave the dictionary, the one part beside
    // the scale still there.
    EXPECT_FALSE(entity->extensionDictionary().isNull());
    entity->close();
    EXPECT_EQ(scaleOf(id), scale);

    // Erased and unerased, filed out and in, copied.
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(entity->erase(), Acad::eOk);
    ASSERT_EQ(entity->erase(false), Acad::eOk);
    plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
    ASSERT_EQ(entity->dwgOutFields(&filer), Acad::eOk);
    // The clone belongs to the test and stays usable after the source is closed; it is deleted
    // below.
    auto* copy = static_cast<AcDbEntity*>(entity->clone());
    entity->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->linetypeScale(), scale);
    AcDbLine filed;
    // Writing leaves the filer at its end, so it has to go back to the start before reading.
    filer.rewind();
    ASSERT_EQ(filed.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filed.linetypeScale(), scale);
    AcDbLine taken;
    // 7.0 is none of the scales tried, so the copied properties have to replace it, even where the
    // source has the plain 1.0.
    ASSERT_EQ(taken.setLinetypeScale(7.0), Acad::eOk);
    ASSERT_EQ(taken.setPropertiesFrom(copy), Acad::eOk);
    EXPECT_EQ(taken.linetypeScale(), scale);
    delete copy;
    // Deleting the clone must drop the clone's parts alone.
    EXPECT_EQ(scaleOf(id), scale);
  }
}

TEST_F(RarePartTest, AnAbortedChangeTakesBackTheScaleAndTheExtendedData)
{
  // The three ways a scale can change: 1 to 4 adds a part that the abort must drop, 2 to 1 removes
  // one that must come back, and 2 to 5 replaces a value that must be restored.
  const struct {
    double before;
    double during;
  } cases[] = {{1.0, 4.0}, {2.0, 1.0}, {2.0, 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.during);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    ASSERT_EQ(line->setLinetypeScale(c.before), Acad::eOk);
    const AcDbObjectId id = addToModelSpace(line);
    AcDbTransactionManager* tm = db->transactionManager();
    AcTransaction* tr = tm->startTransaction();
    AcDbObject* got = nullptr;
    // Opened through the transaction, which also closes it, so there is no close() here. After the
    // abort the object is reached by its id again.
    ASSERT_EQ(tr->getObject(got, id, AcDb::kForWrite), Acad::eOk);
    auto* entity = AcDbEntity::cast(got);
    ASSERT_EQ(entity->setLinetypeScale(c.during), Acad::eOk);
    setXData(entity, L"ACAD", L"during");
    EXPECT_EQ(entity->linetypeScale(), c.during);
    ASSERT_EQ(tm->abortTransaction(), Acad::eOk);
    EXPECT_EQ(scaleOf(id), c.before);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    // The line had no extended data before the transaction, so none may remain.
    EXPECT_EQ(xText(obj, L"ACAD"), L"");
    obj->close();
  }
}

TEST_F(RarePartTest, EachObjectFindsOnlyItsOwnParts)
{
  // Objects made and deleted one after the other often share an address:
  // what one kept apart is not seen by the next.
  for (int i = 0; i < 20; ++i) {
    // Destroyed at the end of each round, which frees its address for the next line. A part left
    // behind would show there: round 0 leaves scale 2.0 and text "0", where round 1 expects 1.0
    // and no data.
    auto fresh = std::make_unique<AcDbLine>();
    EXPECT_EQ(fresh->linetypeScale(), 1.0);
    EXPECT_EQ(fresh->xData(), nullptr);
    // An object without reactors may answer null or an empty array; both count as none.
    EXPECT_TRUE(fresh->reactors() == nullptr || fresh->reactors()->isEmpty());
    ASSERT_EQ(fresh->setLinetypeScale(2.0 + i), Acad::eOk);
    setXData(fresh.get(), L"ACAD", std::to_wstring(i).c_str());
  }
  // Two objects with parts side by side, the first handed over to a
  // replacement: each keeps its own.
  auto* first = new TestEntity();
  auto* second = new TestEntity();
  ASSERT_EQ(first->setLinetypeScale(0.5), Acad::eOk);
  ASSERT_EQ(second->setLinetypeScale(8.0), Acad::eOk);
  setXData(first, L"ACAD", L"first");
  setXData(second, L"ACAD", L"second");
  const AcDbObjectId a = addToModelSpace(first);
  const AcDbObjectId b = addToModelSpace(second);
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, a, AcDb::kForWrite), Acad::eOk);
  auto* replacement = new TestEntity();
  ASSERT_EQ(replacement->setLinetypeScale(3.0), Acad::eOk);
  // The replacement takes over the id and stays open, so it is closed below. The old entity leaves
  // the database and becomes the caller's, so it is deleted and not closed.
  ASSERT_EQ(opened->handOverTo(replacement), Acad::eOk);
  // The scale belongs to the object and not to the id: the old entity still answers 0.5 while the
  // id now answers 3.0.
  EXPECT_EQ(opened->linetypeScale(), 0.5);
  delete opened;
  replacement->close();
  EXPECT_EQ(scaleOf(a), 3.0);
  EXPECT_EQ(scaleOf(b), 8.0);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, a, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(xText(obj, L"ACAD"), L"first");  // extended data goes with the id
  obj->close();
  ASSERT_EQ(acdbOpenAcDbObject(obj, b, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(xText(obj, L"ACAD"), L"second");
  obj->close();
  // A line handed over keeps its thickness; the id answers the new one's.
  auto* thick = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(thick->setThickness(2.0), Acad::eOk);
  const AcDbObjectId c = addToModelSpace(thick);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, c, AcDb::kForWrite), Acad::eOk);
  auto* thin = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ASSERT_EQ(line->handOverTo(thin), Acad::eOk);
  EXPECT_EQ(line->thickness(), 2.0);
  delete line;
  // The replacement never had a thickness, and that of the deleted line must not pass to it.
  EXPECT_EQ(thin->thickness(), 0.0);
  thin->close();
}

TEST_F(RarePartTest, ThicknessIsFoundAgainExactlyBesideTheOtherParts)
{
  // AcDbEntity has no thickness of its own, so each kind brings functions that cast to its class.
  // One loop can then run the same steps on all of them.
  struct Kind {
    const char* name;
    std::function<AcDbEntity*()> make;
    std::function<double(const AcDbEntity*)> thickness;
    std::function<Acad::ErrorStatus(AcDbEntity*, double)> setThickness;
  };
  const Kind kinds[] = {
      {"line", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)); },
       [](const AcDbEntity* e) { return AcDbLine::cast(e)->thickness(); },
       [](AcDbEntity* e, double t) { return AcDbLine::cast(e)->setThickness(t); }},
      {"circle", [] { return new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0); },
       [](const AcDbEntity* e) { return AcDbCircle::cast(e)->thickness(); },
       [](AcDbEntity* e, double t) { return AcDbCircle::cast(e)->setThickness(t); }},
      {"text", [] { return new AcDbText(AcGePoint3d(0, 0, 0), L"T", AcDbObjectId::kNull, 1.0, 0.0); },
       [](const AcDbEntity* e) { return AcDbText::cast(e)->thickness(); },
       [](AcDbEntity* e, double t) { return AcDbText::cast(e)->setThickness(t); }},
      {"polyline",
       [] {
         auto* pl = new AcDbPolyline();
         pl->addVertexAt(0, AcGePoint2d(0, 0));
         pl->addVertexAt(1, AcGePoint2d(1, 0));
         return pl;
       },
       [](const AcDbEntity* e) { return AcDbPolyline::cast(e)->thickness(); },
       [](AcDbEntity* e, double t) { return AcDbPolyline::cast(e)->setThickness(t); }},
  };
  for (const Kind& kind : kinds) {
    // Negative zero is tried because it compares equal to 0.0 and yet has to keep its sign.
    for (double thickness : {0.0, -0.0, 2.5, -1.0}) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(thickness));
      std::unique_ptr<AcDbEntity> entity(kind.make());
      ASSERT_EQ(kind.setThickness(entity.get(), thickness), Acad::eOk);
      // Adds a scale and extended data beside the thickness and takes both away again, so the
      // thickness has to survive each coming and going.
      ASSERT_EQ(entity->setLinetypeScale(4.0), Acad::eOk);
      setXData(entity.get(), L"ACAD", L"x");
      setXData(entity.get(), L"ACAD", nullptr);
      ASSERT_EQ(entity->setLinetypeScale(1.0), Acad::eOk);
      EXPECT_EQ(kind.thickness(entity.get()), thickness);
      // EXPECT_EQ holds 0.0 and -0.0 to be equal, so the sign needs a check of its own.
      EXPECT_EQ(std::signbit(kind.thickness(entity.get())), std::signbit(thickness));
      plat::MemoryDwgFiler filer(AcDb::kFileFiler, db);
      ASSERT_EQ(entity->dwgOutFields(&filer), Acad::eOk);
      // A new entity of the same kind, whose own thickness was never set: what it answers after
      // reading came from the filer.
      std::unique_ptr<AcDbEntity> back(kind.make());
      filer.rewind();
      ASSERT_EQ(back->dwgInFields(&filer), Acad::eOk);
      EXPECT_EQ(kind.thickness(back.get()), thickness);
      EXPECT_EQ(std::signbit(kind.thickness(back.get())), std::signbit(thickness));
      // Back to none: the entity answers none again.
      ASSERT_EQ(kind.setThickness(back.get(), 0.0), Acad::eOk);
      EXPECT_EQ(kind.thickness(back.get()), 0.0);
      // In the -0.0 round the old value compares equal to the new 0.0, so a setter that skipped
      // equal values would leave the sign behind.
      EXPECT_FALSE(std::signbit(kind.thickness(back.get())));
    }
  }
}
