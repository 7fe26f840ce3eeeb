// The lists of a binary drawing (a block's entities, a polyline's vertices,
// a table's records) name each member once, of the kind the list takes: an
// entry naming the list itself, what the drawing lacks, what is no member
// of such a list or what another list holds goes at reading, told, and the
// member stays with the list its owner names. The drawing opens.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbattr.h"
#include "db/dbline.h"
#include "db/dbobjiter.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbsymtb.h"
#include "db/dbvertex.h"
#include "win/codepage.h"

#include <map>

namespace {

int auditErrors(AcDbDatabase* db)
{
  AcDbAuditInfo info(false);
  db->audit(&info);
  return info.numErrors();
}

// The live entities each block lists, and the live members of each list
// an entity keeps, by their handles; a failure for any entity listed twice
// or not by the owner it names.
std::map<std::uint64_t, std::vector<std::uint64_t>> listsOf(AcDbDatabase* db)
{
  std::map<std::uint64_t, std::vector<std::uint64_t>> lists;
  std::map<std::uint64_t, std::uint64_t> listedBy;
  const auto note = [&](AcDbObjectId list, AcDbObjectId member) {
    if (member.isErased())
      return;
    EXPECT_EQ(plat::ownerOf(member), list) << std::hex << member.handle().value();
    const auto [at, fresh] = listedBy.emplace(member.handle().value(), list.handle().value());
    EXPECT_TRUE(fresh) << std::hex << member.handle().value() << " listed by " << at->second << " and "
                       << list.handle().value();
    lists[list.handle().value()].push_back(member.handle().value());
  };
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
  if (blocks == nullptr)
    return lists;
  const std::vector<AcDbObjectId> records = blocks->recordIds();
  blocks->close();
  for (const AcDbObjectId& record : records) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, record, AcDb::kForRead) != Acad::eOk)
      continue;
    const std::vector<AcDbObjectId> entities = block->entityIds();
    block->close();
    for (const AcDbObjectId& entity : entities) {
      note(record, entity);
      for (const AcDbObjectId& part : plat::ownedEntityIds(entity)) {
        // The polylines here are 2D ones.
        EXPECT_TRUE(part.objectClass() != nullptr && part.objectClass()->isDerivedFrom(AcDb2dVertex::desc()))
            << std::hex << part.handle().value();
        note(entity, part);
      }
    }
  }
  return lists;
}

// Reads into read db's DXF copy: it has the handles its framing records
// take there, as a drawing saved once has them.
void readDxfCopy(AcDbDatabase* db, AcDbDatabase* read)
{
  std::string text;
  EXPECT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  EXPECT_EQ(plat::readDxf(read, text, L"once.dxf"), Acad::eOk) << errorText();
  readingTold();
}

// The binary file (as records are, format 1) of db's DXF copy.
std::vector<std::uint8_t> savedOnce(AcDbDatabase* db)
{
  AcDbDatabase read(false);
  readDxfCopy(db, &read);
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(plat::writeBinaryDrawing(&read, bytes, 1), Acad::eOk);
  return bytes;
}

}  // namespace

// Model space holds two 2D polylines of three vertices and a line, a block
// a line. Each case makes one list entry name another object in the
// binary file; each opens with the entry gone, told, and every entity
// listed once by its owner; its copies read alike.
TEST_F(IoTest, AListEntryNamingWhatTheListDoesNotTakeOrAnotherHoldsGoesAtReading)
{
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(4, 0, 0));
  points.append(AcGePoint3d(4, 4, 0));
  const AcDbObjectId first = addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  const AcDbObjectId second = addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  const AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  AcDbObjectId blockLine;
  const AcDbObjectId block =
      addBlock(L"B1", AcGePoint3d::kOrigin, new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(2, 0, 0)), &blockLine);
  const std::vector<AcDbObjectId> vertices = plat::ownedEntityIds(first);
  ASSERT_EQ(vertices.size(), 3u);
  const AcDbObjectId otherVertex = plat::ownedEntityIds(second).front();
  AcDbObjectId layerZero;
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  layers->getAt(L"0", layerZero);
  layers->close();
  const std::uint64_t absent = 0xFFFFF;
  const std::uint64_t modelSpace = db->modelSpaceId().handle().value();
  const std::vector<std::uint8_t> bytes = savedOnce(db);
  const std::map<std::uint64_t, std::vector<std::uint64_t>> written = listsOf(db);

  struct Case {
    const char* what;
    AcDbObjectId renamed;  // every id item naming it names `to` instead
    std::uint64_t to;
    std::string told;
  };
  const std::string firstPolyline = "object " + hexHandle(first) + " (AcDb2dPolyline), whose list named ";
  const Case cases[] = {
      {"a polyline listing itself", vertices[1], first.handle().value(),
       firstPolyline + "itself, which it does not take"},
      {"a polyline listing a line of model space", vertices[1], line.handle().value(),
       firstPolyline + hexHandle(line) + " (AcDbLine), which it does not take"},
      {"a polyline listing another polyline", vertices[1], second.handle().value(),
       firstPolyline + hexHandle(second) + " (AcDb2dPolyline), which it does not take"},
      {"a polyline listing another's vertex", vertices[1], otherVertex.handle().value(),
       firstPolyline + hexHandle(otherVertex) + " (AcDb2dVertex), listed by " + hexHandle(second) +
           " (AcDb2dPolyline)"},
      {"a polyline listing what the drawing lacks", vertices[1], absent,
       firstPolyline + "FFFFF, which the drawing lacks"},
      {"model space listing an entity twice", line, second.handle().value(),
       "object " + hexHandle(db->modelSpaceId()) + " (AcDbBlockTableRecord), whose list named " + hexHandle(second) +
           " (AcDb2dPolyline) twice"},
      {"a block listing a line of model space", blockLine, line.handle().value(),
       "object " + hexHandle(block) + " (AcDbBlockTableRecord), whose list named " + hexHandle(line) +
           " (AcDbLine), listed by " + hexHandle(db->modelSpaceId()) + " (AcDbBlockTableRecord)"},
      {"model space listing a layer", line, layerZero.handle().value(),
       "object " + hexHandle(db->modelSpaceId()) + " (AcDbBlockTableRecord), whose list named " +
           hexHandle(layerZero) + " (AcDbLayerTableRecord), which it does not take"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> patched = bytes;
    renameInBinary(patched, c.renamed.handle().value(), c.to);
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(plat::readBinaryDrawing(&read, patched, L"lists.krvdwg"), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("Reading: 1 list entry named what its list does not take or another list holds and was "
                        "dropped (the first: " +
                        c.told + ")\n"),
              std::string::npos)
        << told;
    // The member whose entry was renamed keeps its place in its list or
    // joins its end; nothing else moves.
    std::map<std::uint64_t, std::vector<std::uint64_t>> lists = listsOf(&read);
    EXPECT_EQ(auditErrors(&read), 0);
    for (const auto& [list, members] : written) {
      std::vector<std::uint64_t> expected = members, got = lists[list];
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, expected) << std::hex << list;
    }
    EXPECT_EQ(lists[modelSpace].size(), 3u);
    expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) { EXPECT_EQ(listsOf(copy).size(), written.size()); });
  }
}

// A vertex or an attribute that a 2D polyline's list names, or that names
// the polyline as its owner, is no part of it: it goes from the list and is
// erased at reading, told; the polyline keeps its own vertices.
TEST_F(IoTest, APartItsOwnersListDoesNotTakeIsErasedAtReading)
{
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(4, 0, 0));
  const AcDbObjectId made = addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  // A third vertex: a filler its entry names no more below.
  AcDbObjectId filler;
  {
    AcDb2dPolyline* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, made, AcDb::kForWrite), Acad::eOk);
    auto* vertex = new AcDb2dVertex(AcGePoint3d(9, 9, 0));
    ASSERT_EQ(open->appendVertex(filler, vertex), Acad::eOk);
    vertex->close();
    open->close();
  }
  AcDbDatabase base(false);
  readDxfCopy(db, &base);
  const AcDbObjectId polyline = idOf(&base, made.handle().value());
  struct Case {
    const char* what;
    AcDbEntity* part;
    const char* className;
  };
  const Case cases[] = {
      {"a 3D vertex", new AcDb3dPolylineVertex(AcGePoint3d(1, 2, 3)), "AcDb3dPolylineVertex"},
      {"an attribute", new AcDbAttribute(), "AcDbAttribute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId partId;
    ASSERT_EQ(base.addAcDbObject(partId, c.part), Acad::eOk);
    c.part->setOwnerId(polyline);
    c.part->close();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(&base, bytes, 1), Acad::eOk);
    // Named by the polyline's list, or only naming the polyline.
    for (const bool listed : {true, false}) {
      SCOPED_TRACE(listed ? "listed" : "naming its owner only");
      std::vector<std::uint8_t> patched = bytes;
      if (listed)
        renameInBinary(patched, filler.handle().value(), partId.handle().value());
      AcDbDatabase read(false);
      readingTold();
      ASSERT_EQ(plat::readBinaryDrawing(&read, patched, L"parts.krvdwg"), Acad::eOk) << errorText();
      const std::string told = readingTold();
      EXPECT_NE(told.find("Reading: 1 vertex or attribute that its owner does not take was erased (the first: object " +
                          hexHandle(partId) + " (" + c.className + "), of " + hexHandle(polyline) +
                          " (AcDb2dPolyline))\n"),
                std::string::npos)
          << told;
      EXPECT_EQ(listed, told.find("list entry") != std::string::npos) << told;
      EXPECT_TRUE(idOf(&read, partId.handle().value()).isErased());
      std::vector<AcDbObjectId> kept;
      for (const AcDbObjectId& vertex : plat::ownedEntityIds(idOf(&read, polyline.handle().value())))
        if (!vertex.isErased())
          kept.push_back(vertex);
      EXPECT_EQ(kept.size(), 3u);
      EXPECT_EQ(auditErrors(&read), 0);
      expectCopiesReadAlike(&read, [](AcDbDatabase* copy) { listsOf(copy); });
    }
    // The next case has a part of its own.
    AcDbEntity* gone = nullptr;
    ASSERT_EQ(acdbOpenObject(gone, partId, AcDb::kForWrite), Acad::eOk);
    gone->erase();
    gone->close();
  }
}

// A record its table no longer lists (its entry renamed in the binary
// file) joins the table at reading, told, before the drawing gets the
// records it must have: a standard linetype is not made again beside it.
// A table's entry naming an object of another kind goes as any list's.
TEST_F(IoTest, ARecordItsTableDoesNotListJoinsItAtReading)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(L"L2");
  AcDbObjectId second;
  ASSERT_EQ(layers->add(second, layer), Acad::eOk);
  layer->close();
  layers->close();
  AcDbObjectId byLayer;
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(linetypes->getAt(L"ByLayer", byLayer), Acad::eOk);
  linetypes->close();
  const AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  const std::vector<std::uint8_t> bytes = savedOnce(db);

  struct Case {
    const char* what;
    AcDbObjectId renamed;
    AcDbObjectId to;
    AcDbObjectId table;
  };
  const Case cases[] = {
      {"a layer's entry naming layer 0", second, db->layerZero(), db->layerTableId()},
      {"a standard linetype's entry naming its table", byLayer, db->linetypeTableId(), db->linetypeTableId()},
      {"a layer's entry naming a line", second, line, db->layerTableId()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> patched = bytes;
    const std::uint64_t table = c.table.handle().value();
    renameInBinary(patched, c.renamed.handle().value(), c.to.handle().value());
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(plat::readBinaryDrawing(&read, patched, L"tables.krvdwg"), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("Reading: 1 record its table did not list joined it (the first: object " +
                        hexHandle(c.renamed) + " (" + plat::toUtf8(c.renamed.objectClass()->name()) + "), of " +
                        hexHandle(c.table) + " (" + plat::toUtf8(c.table.objectClass()->name()) + "))\n"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("list entry"), std::string::npos) << told;
    const auto check = [&](AcDbDatabase* in) {
      AcDbSymbolTable* symbols = nullptr;
      ASSERT_EQ(acdbOpenObject(symbols, idOf(in, table), AcDb::kForRead), Acad::eOk);
      std::vector<std::uint64_t> records;
      for (const AcDbObjectId& record : symbols->recordIds())
        records.push_back(record.handle().value());
      symbols->close();
      std::sort(records.begin(), records.end());
      EXPECT_EQ(std::count(records.begin(), records.end(), c.renamed.handle().value()), 1);
      EXPECT_EQ(std::adjacent_find(records.begin(), records.end()), records.end());
      EXPECT_EQ(records.size(), c.table == db->layerTableId() ? 2u : 3u);
    };
    check(&read);
    EXPECT_EQ(auditErrors(&read), 0);
    expectCopiesReadAlike(&read, check);
  }
}
