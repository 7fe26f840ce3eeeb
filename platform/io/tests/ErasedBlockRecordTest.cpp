// The live entities of an erased block record, which only a damaged file
// holds: those of model or paper space go into the drawing's live record
// of that space, those of another block go with it, its polylines'
// vertices too. The drawing read and both its copies then hold the same.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbsymtb.h"

#include <functional>

namespace {

AcDbObjectId blockNamed(AcDbDatabase* db, const ACHAR* name)
{
  AcDbBlockTable* blocks = nullptr;
  AcDbObjectId id;
  if (db->getBlockTable(blocks, AcDb::kForWrite) != Acad::eOk)
    return id;
  if (blocks->getAt(name, id) != Acad::eOk) {
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    blocks->add(id, block);
    block->close();
  }
  blocks->close();
  return id;
}

// A line and a polyline of three vertices in the block.
std::vector<AcDbObjectId> drawIn(AcDbDatabase* db, AcDbObjectId blockId)
{
  std::vector<AcDbObjectId> ids(2);
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk)
    return {};
  auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(4, 0, 0));
  line->setDatabaseDefaults(db);
  block->appendAcDbEntity(ids[0], line);
  line->close();
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 1, 0));
  points.append(AcGePoint3d(2, 3, 0));
  points.append(AcGePoint3d(4, 1, 0));
  auto* polyline = new AcDb2dPolyline(AcDb::k2dSimplePoly, points);
  polyline->setDatabaseDefaults(db);
  block->appendAcDbEntity(ids[1], polyline);
  polyline->close();
  block->close();
  for (const AcDbObjectId& vertex : plat::ownedEntityIds(ids[1]))
    ids.push_back(vertex);
  return ids;
}

// The record erased, what it lists left as it is: a damaged file's.
void eraseRecordAlone(AcDbObjectId id)
{
  AcDbObject* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(plat::beginReading(record), Acad::eOk);
  plat::setErasedWhileReading(record, true);
  plat::endReading(record);
}

std::vector<AcDbObjectId> listed(AcDbObjectId blockId)
{
  AcDbBlockTableRecord* block = nullptr;
  std::vector<AcDbObjectId> ids;
  if (acdbOpenObject(block, blockId, AcDb::kForRead, true) != Acad::eOk)
    return ids;
  for (const AcDbObjectId& id : block->entityIds())
    if (!id.isErased())
      ids.push_back(id);
  block->close();
  return ids;
}

std::vector<std::uint64_t> handles(const std::vector<AcDbObjectId>& ids)
{
  std::vector<std::uint64_t> out;
  for (const AcDbObjectId& id : ids)
    out.push_back(id.handle().value());
  return out;
}

std::string told()
{
  const std::wstring text = plat::messageSink().commandLineText();
  plat::messageSink().clear();
  return std::string(text.begin(), text.end());
}

struct Case {
  const char* what;
  const ACHAR* block;
  // The live record of the space the entities go to; null: they go with
  // the block.
  std::function<AcDbObjectId(AcDbDatabase*)> space;
  const char* line;  // what reading tells
};

const Case kCases[] = {
    {"model space", ACDB_MODEL_SPACE, [](AcDbDatabase* db) { return db->modelSpaceId(); },
     "Reading: 2 entities of an erased space went into the drawing's live one"},
    {"paper space", ACDB_PAPER_SPACE, [](AcDbDatabase* db) { return db->paperSpaceId(); },
     "Reading: 2 entities of an erased space went into the drawing's live one"},
    {"another block", L"KRV_MARK", nullptr, "Reading: 2 entities of an erased block went with it"},
};

// own: model space's own lines and polylines, by handle, which each copy
// lists before what came in.
void expectHeld(AcDbDatabase* read, const Case& c, const std::vector<std::uint64_t>& entities,
                const std::vector<std::uint64_t>& own)
{
  if (c.space) {
    const AcDbObjectId space = c.space(read);
    EXPECT_FALSE(space.isErased());
    std::vector<std::uint64_t> expected = space == read->modelSpaceId() ? own : std::vector<std::uint64_t>{};
    expected.insert(expected.end(), entities.begin(), entities.begin() + 2);
    EXPECT_EQ(handles(listed(space)), expected);
    for (std::size_t i = 2; i < entities.size(); ++i) {  // the vertices stay with their polyline
      EXPECT_FALSE(idOf(read, entities[i]).isErased());
      EXPECT_EQ(plat::ownerOf(idOf(read, entities[i])), idOf(read, entities[1]));
    }
    return;
  }
  for (std::uint64_t handle : entities) {
    const AcDbObjectId id = idOf(read, handle);
    EXPECT_TRUE(id.isNull() || id.isErased()) << handle;
  }
  EXPECT_EQ(handles(listed(read->modelSpaceId())), own);
}

}  // namespace

TEST_F(IoTest, TheEntitiesOfAnErasedBlockRecordGoIntoTheLiveSpaceOrWithItAlikeInBothFormats)
{
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto* made = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(made);
    const AcDbObjectId block = blockNamed(made, c.block);
    std::vector<std::uint64_t> own;
    if (block != made->modelSpaceId()) {
      own = handles(drawIn(made, made->modelSpaceId()));
      own.resize(2);
    }
    const std::vector<std::uint64_t> entities = handles(drawIn(made, block));
    eraseRecordAlone(block);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
    delete made;
    acdbHostApplicationServices()->setWorkingDatabase(db);

    AcDbDatabase read(false);
    told();
    ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"erased.krvdwg"), Acad::eOk) << errorText();
    const std::string lines = told();
    EXPECT_NE(lines.find(c.line), std::string::npos) << lines;
    expectHeld(&read, c, entities, own);
    std::string text;
    std::vector<std::uint8_t> again;
    ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(&read, again), Acad::eOk);
    AcDbDatabase fromDxf(false), fromBinary(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, text, L"erased.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, again, L"again.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(told(), "");
    for (AcDbDatabase* copy : {&fromDxf, &fromBinary}) {
      SCOPED_TRACE(copy == &fromDxf ? "its DXF copy" : "its binary copy");
      expectHeld(copy, c, entities, own);
    }
  }
}

// A symbol table or the named-object dictionary a damaged binary file marks
// erased: a drawing's roots are never erased, so it reads as live, with its
// records or entries, told in one line, rather than a new one made beside
// it (which refused the drawing, or lost what the dictionary held).
TEST_F(IoTest, ARootMarkedErasedReadsAsLiveWithWhatItHolds)
{
  using TableOf = AcDbObjectId (AcDbDatabase::*)() const;
  const TableOf tables[] = {&AcDbDatabase::blockTableId,    &AcDbDatabase::layerTableId,   &AcDbDatabase::linetypeTableId,
                            &AcDbDatabase::textStyleTableId, &AcDbDatabase::UCSTableId,     &AcDbDatabase::dimStyleTableId,
                            &AcDbDatabase::viewportTableId, &AcDbDatabase::regAppTableId, &AcDbDatabase::viewTableId,
                            &AcDbDatabase::namedObjectsDictionaryId};
  for (const TableOf table : tables) {
    auto* made = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(made);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(made->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* walls = new AcDbLayerTableRecord();
    walls->setName(L"Walls");
    AcDbObjectId wallsId;
    ASSERT_EQ(layers->add(wallsId, walls), Acad::eOk);
    walls->close();
    layers->close();
    const AcDbObjectId erased = (made->*table)();
    if (erased.isNull()) {  // a table a new drawing makes only once it is asked for
      delete made;
      acdbHostApplicationServices()->setWorkingDatabase(db);
      continue;
    }
    const std::uint64_t handle = erased.handle().value();
    const std::uint64_t wallsHandle = wallsId.handle().value();
    const std::uint64_t namedObjects = made->namedObjectsDictionaryId().handle().value();
    SCOPED_TRACE(handle);
    eraseRecordAlone(erased);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
    delete made;
    acdbHostApplicationServices()->setWorkingDatabase(db);

    const auto expectLive = [&](AcDbDatabase* in) {
      const AcDbObjectId id = (in->*table)();
      EXPECT_EQ(id.handle().value(), handle);
      EXPECT_FALSE(id.isErased());
      AcDbObjectId layer;
      AcDbLayerTable* read = nullptr;
      ASSERT_EQ(in->getLayerTable(read, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(read->getAt(L"Walls", layer), Acad::eOk);
      read->close();
      EXPECT_EQ(layer.handle().value(), wallsHandle);
      AcDbDictionary* named = nullptr;
      ASSERT_EQ(in->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(named->objectId().handle().value(), namedObjects);
      named->close();
    };
    AcDbDatabase read(false);
    told();
    ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"table.krvdwg"), Acad::eOk) << errorText();
    const std::string lines = told();
    EXPECT_NE(lines.find("Reading: 1 root (a symbol table, the named-object dictionary) marked erased read as live"),
              std::string::npos)
        << lines;
    expectLive(&read);
    expectCopiesReadAlike(&read, expectLive);
  }
}
