// An object has the owner that lists it: an entity its block (or its
// polyline, mesh or block reference), an object the dictionary that lists
// it. An owner group naming anything else is replaced when the drawing is
// read, in both formats, as the audit replaces it in a drawing made so;
// an entity nothing lists goes to model space. What names an object back
// as its owner without listing it erases nothing of it, and a layout link
// names a layout or is mended.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "ap/messagesink.h"

#include "db/dbaudit.h"
#include "db/dbblkref.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbpoly2d.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"

#include <functional>

namespace {

// How often reading told of owners mended since the last call.
int mendedTold()
{
  const std::wstring text = plat::messageSink().commandLineText();
  plat::messageSink().clear();
  int told = 0;
  for (std::size_t at = text.find(L"Reading: "); at != std::wstring::npos; at = text.find(L"Reading: ", at + 1))
    ++told;
  return told;
}

// The entity's owner group made to name owner, its lists left as they are.
void nameOwner(AcDbObjectId entity, AcDbObjectId owner)
{
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, entity, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(opened->setOwnerId(owner), Acad::eOk);
  opened->close();
}

// The drawing saved in the binary format and read into `read`; what the
// reading told goes to told.
Acad::ErrorStatus binaryCopyTelling(AcDbDatabase* from, AcDbDatabase& read, std::string& told)
{
  std::vector<std::uint8_t> binary;
  EXPECT_EQ(plat::writeBinaryDrawing(from, binary), Acad::eOk);
  readingTold();
  const Acad::ErrorStatus es = plat::readBinaryDrawing(&read, binary, L"owned.krvdwg");
  told = readingTold();
  return es;
}

int auditErrors(AcDbDatabase* db, bool fix = false)
{
  AcDbAuditInfo info(fix);
  db->audit(&info);
  return info.numErrors();
}

// The entry of a dictionary of the named-object dictionary.
AcDbObjectId entryOf(AcDbDatabase* db, const ACHAR* dictionary, const ACHAR* name)
{
  AcDbDictionary* nod = nullptr;
  AcDbObjectId dictId, id;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
    return id;
  nod->getAt(dictionary, dictId);
  nod->close();
  AcDbDictionary* dict = nullptr;
  if (*name == L'\0' || acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
    return dictId;
  dict->getAt(name, id);
  dict->close();
  return id;
}

AcDbObjectId layoutDictionary(AcDbDatabase* db) { return entryOf(db, ACDB_LAYOUT_DICTIONARY, L""); }

// The DXF record of handle: from its "  0" line to the next one.
std::size_t recordAt(const std::string& text, const std::string& type, const std::string& handle)
{
  return text.find("  0\n" + type + "\n  5\n" + handle + "\n");
}

// The owner group of the record of handle set to owner.
std::string ownedBy(std::string text, const std::string& type, const std::string& handle, const std::string& owner)
{
  const std::size_t record = recordAt(text, type, handle);
  const std::size_t group = text.find("330\n", record);
  if (record == std::string::npos || group == std::string::npos)
    return std::string();
  const std::size_t value = group + 4;
  text.replace(value, text.find('\n', value) - value, owner);
  return text;
}

}  // namespace

// A line of model space naming each kind of object that holds no entity
// as its owner (a proxy object too): the DXF reader, the binary reader
// (listed by model space, and listed by no block) and the audit of a
// drawing made so, or of the drawing read, all put it in model space.
TEST_F(IoTest, AnEntityNamingAnOwnerThatDoesNotHoldItGoesToTheBlockListingIt)
{
  auto* sample = new KrvIoSample();
  const AcDbObjectId sampleId = addToNod(sample, L"KRV_SAMPLE");
  // Of a later version than this program reads: a proxy once read.
  auto* newer = new KrvIoSample();
  newer->version = KrvIoSample::kVersion + 1;
  const AcDbObjectId newerId = addToNod(newer, L"KRV_NEWER");
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(4, 0, 0));
  const AcDbObjectId polylineId = addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, points));
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  AcDbObjectId layerZero;
  layers->getAt(L"0", layerZero);
  layers->close();
  struct Case {
    const char* what;
    AcDbObjectId owner;
  };
  const Case cases[] = {
      {"the named-object dictionary", db->namedObjectsDictionaryId()},
      {"a layout", entryOf(db, ACDB_LAYOUT_DICTIONARY, L"Model")},
      {"the layer table", db->layerTableId()},
      {"a layer", layerZero},
      {"a text style", db->textstyle()},
      {"a module's object", sampleId},
      {"a proxy object", newerId},
      {"a 2D polyline", polylineId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.owner.isNull());
    const AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
    const std::uint64_t handle = lineId.handle().value();
    std::string text;
    ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
    text = ownedBy(text, "LINE", hexHandle(lineId), hexHandle(c.owner));
    ASSERT_FALSE(text.empty());

    // Made so, then saved in the binary format: listed by model space, and
    // (a line of its own) listed by no block.
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(line->setOwnerId(c.owner), Acad::eOk);
    line->close();
    auto* free = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(0, 1, 0));
    AcDbObjectId freeId;
    ASSERT_EQ(db->addAcDbObject(freeId, free), Acad::eOk);
    free->setOwnerId(c.owner);
    free->close();
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);

    AcDbDatabase fromDxf(false), fromBinary(false);
    mendedTold();
    ASSERT_EQ(plat::readDxf(&fromDxf, text, L"owned.dxf"), Acad::eOk) << errorText();
    EXPECT_EQ(mendedTold(), 1);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"owned.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(mendedTold(), 1);
    for (auto [read, entity] : {std::make_pair(&fromDxf, handle), std::make_pair(&fromBinary, handle),
                                std::make_pair(&fromBinary, freeId.handle().value())}) {
      const AcDbObjectId id = idOf(read, entity);
      EXPECT_EQ(plat::ownerOf(id), read->modelSpaceId()) << std::hex << entity;
      EXPECT_EQ(listingBlock(read, id), read->modelSpaceId()) << std::hex << entity;
      EXPECT_EQ(auditErrors(read), 0);
      // Named again in the drawing read, the audit gives it back.
      AcDbEntity* named = nullptr;
      ASSERT_EQ(acdbOpenObject(named, id, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(named->setOwnerId(idOf(read, c.owner.handle().value())), Acad::eOk);
      named->close();
      EXPECT_EQ(auditErrors(read, true), 1);
      EXPECT_EQ(plat::ownerOf(id), read->modelSpaceId()) << std::hex << entity;
      EXPECT_EQ(auditErrors(read), 0);
    }
    // The drawing settles: its DXF copy reads to itself.
    std::string saved, again;
    ASSERT_EQ(plat::writeDxf(&fromDxf, saved), Acad::eOk);
    AcDbDatabase reopened(false);
    ASSERT_EQ(plat::readDxf(&reopened, saved, L"saved.dxf"), Acad::eOk) << errorText();
    EXPECT_EQ(mendedTold(), 0);
    ASSERT_EQ(plat::writeDxf(&reopened, again), Acad::eOk);
    EXPECT_EQ(again, saved);

    // The audit of the drawing made so gives both lines to model space.
    EXPECT_EQ(auditErrors(db, true), 2);
    EXPECT_EQ(plat::ownerOf(lineId), db->modelSpaceId());
    EXPECT_EQ(listingBlock(db, freeId), db->modelSpaceId());
    EXPECT_EQ(auditErrors(db), 0);
  }
}

// A line of model space naming an erased dictionary as its owner: model
// space lists it, so it is model space's, as for a live owner that does
// not hold it, not the end of the drawing.
TEST_F(IoTest, AnEntityItsBlockListsNamingAnErasedOwnerGoesToThatBlock)
{
  auto* gone = new AcDbDictionary();
  const AcDbObjectId goneId = addToNod(gone, L"KRV_GONE");
  const AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  nameOwner(lineId, goneId);
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, goneId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dict->erase(), Acad::eOk);
  dict->close();

  AcDbDatabase read(false);
  std::string told;
  ASSERT_EQ(binaryCopyTelling(db, read, told), Acad::eOk) << errorText();
  // Told beside the dictionary's entry naming the erased dictionary, which
  // is dropped.
  EXPECT_NE(told.find("got the one that does (the first: object " + hexHandle(lineId) + " (AcDbLine)"), std::string::npos)
      << told;
  const AcDbObjectId id = idOf(&read, lineId.handle().value());
  EXPECT_EQ(plat::ownerOf(id), read.modelSpaceId());
  EXPECT_EQ(listingBlock(&read, id), read.modelSpaceId());
  EXPECT_FALSE(id.isEffectivelyErased());
  EXPECT_EQ(auditErrors(&read), 0);
}

// An entity model space lists whose owner group names paper space (and the
// reverse): it goes back to the block that lists it, told, as a DXF file
// gives an entity the block of its section; the drawing is no longer
// refused.
TEST_F(IoTest, AnEntityItsBlockListsNamingAnotherBlockAsItsOwnerGoesBackToItsBlock)
{
  for (const bool inModel : {true, false}) {
    SCOPED_TRACE(inModel ? "listed by model space" : "listed by paper space");
    const AcDbObjectId listing = inModel ? db->modelSpaceId() : db->paperSpaceId();
    const AcDbObjectId named = inModel ? db->paperSpaceId() : db->modelSpaceId();
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, listing, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId lineId;
    auto* made = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
    ASSERT_EQ(block->appendAcDbEntity(lineId, made), Acad::eOk);
    made->close();
    block->close();
    nameOwner(lineId, named);

    AcDbDatabase read(false);
    std::string told;
    ASSERT_EQ(binaryCopyTelling(db, read, told), Acad::eOk) << errorText();
    // The drawing keeps the first round's line: two lines in the second.
    EXPECT_NE(told.find(std::string(inModel ? "1 object" : "2 objects") +
                        " named an owner or a layout that does not hold it and got the one that does"),
              std::string::npos)
        << told;
    const auto expectListed = [&](AcDbDatabase* in) {
      const AcDbObjectId id = idOf(in, lineId.handle().value());
      const AcDbObjectId space = inModel ? in->modelSpaceId() : in->paperSpaceId();
      EXPECT_EQ(plat::ownerOf(id), space);
      EXPECT_EQ(listingBlock(in, id), space);
    };
    expectListed(&read);
    EXPECT_EQ(auditErrors(&read), 0);
    expectCopiesReadAlike(&read, expectListed);
  }
}

// The layout dictionary, which the named-object dictionary lists, named as
// the extension dictionary of a block reference that inserts its own block
// (which the audit erases) or as the entry of a dictionary of a module's
// data (which is erased), its owner group naming that object back: the
// erase leaves it and every layout alone.
TEST_F(IoTest, AnEraseLeavesADictionaryAnotherOwnerListsThoughItNamesTheErasedObject)
{
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbBlockTableRecord();
  record->setName(L"KRV_SELF");
  AcDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, record), Acad::eOk);
  blocks->close();
  auto* self = new AcDbBlockReference(AcGePoint3d::kOrigin, blockId);
  AcDbObjectId insertId;
  ASSERT_EQ(record->appendAcDbEntity(insertId, self), Acad::eOk);
  self->close();
  record->close();
  auto* data = new AcDbDictionary();
  const AcDbObjectId dataId = addToNod(data, L"KRV_PROJECT");
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string layouts = hexHandle(layoutDictionary(db));
  const std::string insert = hexHandle(insertId);
  const std::string project = hexHandle(dataId);

  // The reference names the layout dictionary as its extension dictionary.
  std::string byInsert = ownedBy(text, "DICTIONARY", layouts, insert);
  const std::size_t reference = recordAt(byInsert, "INSERT", insert);
  ASSERT_NE(reference, std::string::npos);
  byInsert.insert(byInsert.find("330\n", reference), "102\n{ACAD_XDICTIONARY\n360\n" + layouts + "\n102\n}\n");
  // The module's dictionary lists it.
  std::string byEntry = ownedBy(text, "DICTIONARY", layouts, project);
  const std::size_t entries = recordAt(byEntry, "DICTIONARY", project);
  ASSERT_NE(entries, std::string::npos);
  const std::size_t subclass = byEntry.find("AcDbDictionary\n", entries) + 15;
  byEntry.insert(byEntry.find("  0\n", subclass), "  3\nLAYOUTS\n350\n" + layouts + "\n");

  struct Case {
    const char* what;
    std::string text;
    std::string erased;  // the handle of the object erased
    std::function<void(AcDbDatabase*)> erase;
  };
  const auto eraseObject = [](AcDbDatabase* read, const std::string& handle) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, idOf(read, std::stoull(handle, nullptr, 16)), AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(object->erase(), Acad::eOk);
    object->close();
  };
  const Case cases[] = {
      {"the audit erases the reference", byInsert, insert, [](AcDbDatabase* read) { auditErrors(read, true); }},
      {"the reference is erased", byInsert, insert, [&](AcDbDatabase* read) { eraseObject(read, insert); }},
      {"the module's dictionary is erased", byEntry, project, [&](AcDbDatabase* read) { eraseObject(read, project); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase fromDxf(false), made(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, c.text, L"named.dxf"), Acad::eOk) << errorText();
    // The binary file of the drawing made so: the dictionary's owner named
    // back once the drawing is read.
    ASSERT_EQ(plat::readDxf(&made, c.text, L"named.dxf"), Acad::eOk) << errorText();
    AcDbObject* named = nullptr;
    ASSERT_EQ(acdbOpenObject(named, layoutDictionary(&made), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(named->setOwnerId(idOf(&made, std::stoull(c.erased, nullptr, 16))), Acad::eOk);
    named->close();
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&made, binary), Acad::eOk);
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"named.krvdwg"), Acad::eOk) << errorText();
    for (AcDbDatabase* read : {&fromDxf, &fromBinary}) {
      EXPECT_EQ(plat::ownerOf(layoutDictionary(read)), read->namedObjectsDictionaryId());
      c.erase(read);
      EXPECT_TRUE(idOf(read, std::stoull(c.erased, nullptr, 16)).isErased());
      EXPECT_FALSE(layoutDictionary(read).isErased());
      for (const ACHAR* name : {L"Model", L"Layout1"}) {
        const AcDbObjectId layout = entryOf(read, ACDB_LAYOUT_DICTIONARY, name);
        EXPECT_FALSE(layout.isNull());
        EXPECT_FALSE(layout.isErased());
      }
      auditErrors(read, true);
      EXPECT_EQ(auditErrors(read), 0);
    }
  }
}

// A paper-space block record whose layout link names one of its viewports
// or its own entity: the link goes back to the layout that names the
// block, in both formats.
TEST_F(IoTest, ALayoutLinkNamingAnEntityGoesBackToTheLayoutOfTheBlock)
{
  auto* viewport = new AcDbViewport();
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId viewportId, lineId;
  ASSERT_EQ(paper->appendAcDbEntity(viewportId, viewport), Acad::eOk);
  viewport->close();
  auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 1, 0));
  ASSERT_EQ(paper->appendAcDbEntity(lineId, line), Acad::eOk);
  line->close();
  const AcDbObjectId layoutId = paper->getLayoutId();
  paper->close();
  ASSERT_FALSE(layoutId.isNull());
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string link = "  2\n*Paper_Space\n 70\n0\n340\n" + hexHandle(layoutId) + "\n";
  ASSERT_NE(text.find(link), std::string::npos);
  for (const AcDbObjectId& named : {viewportId, lineId}) {
    SCOPED_TRACE(hexHandle(named));
    AcDbDatabase fromDxf(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, replaced(text, link, "  2\n*Paper_Space\n 70\n0\n340\n" + hexHandle(named) + "\n"),
                            L"linked.dxf"),
              Acad::eOk)
        << errorText();
    // The binary copy of a drawing made so.
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(block->setLayoutId(named), Acad::eOk);
    block->close();
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(block, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(block->setLayoutId(layoutId), Acad::eOk);
    block->close();
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"linked.krvdwg"), Acad::eOk) << errorText();
    for (AcDbDatabase* read : {&fromDxf, &fromBinary}) {
      ASSERT_EQ(acdbOpenObject(block, read->paperSpaceId(), AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(block->getLayoutId(), idOf(read, layoutId.handle().value()));
      block->close();
    }
  }
}

// The Global material named as its owner by another dictionary that lists
// it leaves the material dictionary: the reading makes the dictionary a
// Global material again, as a drawing read without one gets, so that the
// drawing saves a second time as the first.
TEST_F(IoTest, ADefaultEntryAnotherDictionaryTakesIsMadeAgainByTheReading)
{
  const AcDbObjectId dataId = addToNod(new AcDbDictionary(), L"KRV_PROJECT");
  const AcDbObjectId global = entryOf(db, ACDB_MATERIAL_DICTIONARY, L"Global");
  ASSERT_FALSE(global.isNull());
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string project = hexHandle(dataId);
  std::string taken = ownedBy(text, "MATERIAL", hexHandle(global), project);
  const std::size_t entries = recordAt(taken, "DICTIONARY", project);
  ASSERT_NE(entries, std::string::npos);
  const std::size_t subclass = taken.find("AcDbDictionary\n", entries) + 15;
  taken.insert(taken.find("  0\n", subclass), "  3\nKRV_GLOBAL\n350\n" + hexHandle(global) + "\n");

  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, taken, L"taken.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(entryOf(&read, L"KRV_PROJECT", L"KRV_GLOBAL").handle(), global.handle());
  const AcDbObjectId made = entryOf(&read, ACDB_MATERIAL_DICTIONARY, L"Global");
  ASSERT_FALSE(made.isNull());
  EXPECT_NE(made.handle(), global.handle());
  EXPECT_EQ(plat::ownerOf(made), entryOf(&read, ACDB_MATERIAL_DICTIONARY, L""));
  std::vector<std::uint8_t> once, twice;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, once), Acad::eOk);
  AcDbDatabase reopened(false);
  ASSERT_EQ(plat::readBinaryDrawing(&reopened, once, L"taken.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::writeBinaryDrawing(&reopened, twice), Acad::eOk);
  EXPECT_EQ(twice, once);
}
