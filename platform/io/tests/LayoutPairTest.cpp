// A layout and its block record name each other: a link of either that
// names what another pair holds goes to the object that names it back, as
// an owner claimed twice is settled, and so does a layout's link that names
// none; the named-object dictionary lists the layout and material
// dictionaries, never itself under their keys. Both formats alike, and
// their copies reopen alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "ap/messagesink.h"
#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Two sheets, Plan (paper space) and Detail, each with a line of its own.
struct Sheets {
  // Handle values, not object ids: an id belongs to one database, while the same handle can be
  // looked up with idOf in the drawing made, in the one read and in its copies. layouts is the
  // handle of the layout dictionary.
  std::uint64_t plan, planBlock, detail, detailBlock, layouts;
};

// The last argument lets an erased record be opened too. When the open fails the id returned is
// null, so a caller's comparison of handles fails without a null pointer being touched.
AcDbObjectId layoutOf(AcDbObjectId block)
{
  AcDbBlockTableRecord* record = nullptr;
  AcDbObjectId layout;
  if (acdbOpenObject(record, block, AcDb::kForRead, true) == Acad::eOk) {
    layout = record->getLayoutId();
    record->close();
  }
  return layout;
}

// The other direction of layoutOf, with the same null id when the layout can't be opened. A pair
// is whole only when both functions agree.
AcDbObjectId blockOf(AcDbObjectId layout)
{
  AcDbLayout* object = nullptr;
  AcDbObjectId block;
  if (acdbOpenObject(object, layout, AcDb::kForRead, true) == Acad::eOk) {
    block = object->getBlockTableRecordId();
    object->close();
  }
  return block;
}

// ASSERT_EQ leaves this function alone, so a failure here is recorded but the caller goes on. Once
// appended, the line belongs to the database and is closed, not deleted.
void addLine(AcDbObjectId block, double y)
{
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
  auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0));
  ASSERT_EQ(record->appendAcDbEntity(line), Acad::eOk);
  line->close();
  record->close();
}

// Returns a value, so it can only use EXPECT: ASSERT needs a void function. Plan is the paper
// space layout the new database already has, renamed; Detail is made here together with its block
// record.
Sheets buildSheets(AcDbDatabase* db)
{
  Sheets s{};
  const AcDbObjectId plan = layoutOf(db->paperSpaceId());
  AcDbLayout* layout = nullptr;
  EXPECT_EQ(acdbOpenObject(layout, plan, AcDb::kForWrite), Acad::eOk);
  layout->setLayoutName(L"Plan");
  layout->close();
  AcDbDictionary* layouts = nullptr;
  EXPECT_EQ(db->getLayoutDictionary(layouts, AcDb::kForWrite), Acad::eOk);
  // The layout's name stands twice, in the object and as its key in the dictionary, so the key
  // follows the name set above.
  layouts->setName(L"Layout1", L"Plan");
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"*Paper_Space0");
  // The block record stays open past its adding to the table, because the layout it must name has
  // no id until setAt below.
  AcDbObjectId detailBlock;
  EXPECT_EQ(table->add(detailBlock, block), Acad::eOk);
  table->close();
  auto* detail = new AcDbLayout();
  detail->setLayoutName(L"Detail");
  detail->setTabOrder(2);
  detail->setBlockTableRecordId(detailBlock);
  AcDbObjectId detailId;
  EXPECT_EQ(layouts->setAt(L"Detail", detail, detailId), Acad::eOk);
  detail->close();
  // Closes the pair: the layout was given its block record before it was added, and the record can
  // take the layout's id only now.
  block->setLayoutId(detailId);
  block->close();
  s.layouts = layouts->objectId().handle().value();
  layouts->close();
  addLine(db->paperSpaceId(), 1);
  addLine(detailBlock, 2);
  s.plan = plan.handle().value();
  s.planBlock = db->paperSpaceId().handle().value();
  s.detail = detailId.handle().value();
  s.detailBlock = detailBlock.handle().value();
  return s;
}

// Changes the layout's side only. The block records are not opened here, so with another sheet's
// block the two links disagree, which is the damage wanted.
void setBlockOf(std::uint64_t layout, std::uint64_t block, AcDbDatabase* db)
{
  AcDbLayout* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, idOf(db, layout), AcDb::kForWrite), Acad::eOk);
  object->setBlockTableRecordId(idOf(db, block));
  object->close();
}

// The same for the block record's side; the layout keeps the link it had.
void setLayoutOf(std::uint64_t block, std::uint64_t layout, AcDbDatabase* db)
{
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, idOf(db, block), AcDb::kForWrite), Acad::eOk);
  record->setLayoutId(idOf(db, layout));
  record->close();
}

// Each sheet and its block name each other again.
void expectPairs(AcDbDatabase* read, const Sheets& s)
{
  EXPECT_EQ(blockOf(idOf(read, s.plan)).handle().value(), s.planBlock);
  EXPECT_EQ(layoutOf(idOf(read, s.planBlock)).handle().value(), s.plan);
  EXPECT_EQ(blockOf(idOf(read, s.detail)).handle().value(), s.detailBlock);
  EXPECT_EQ(layoutOf(idOf(read, s.detailBlock)).handle().value(), s.detail);
  EXPECT_EQ(read->layoutDictionaryId().handle().value(), s.layouts);
  AcDbLayoutManager* manager = acdbHostApplicationServices()->layoutManager();
  // Plan, Detail and the layout of model space.
  EXPECT_EQ(manager->countLayouts(read), 3);
  AcDbLayout* plan = nullptr;
  // Found by name, so this also checks that the layout dictionary still leads to the right object.
  // It is an ASSERT because plan is used right after.
  ASSERT_EQ(manager->getLayoutNamed(L"Plan", plan, AcDb::kForRead, read), Acad::eOk);
  EXPECT_EQ(plan->getBlockTableRecordId().handle().value(), s.planBlock);
  plan->close();
}

int auditErrors(AcDbDatabase* db)
{
  AcDbAuditInfo info(false);
  db->audit(&info);
  return info.numErrors();
}

// The id item after the string key in a binary drawing's records made to
// name handle.
void renameEntry(std::vector<std::uint8_t>& bytes, const std::wstring& key, std::uint64_t handle)
{
  // The key as the file holds it: a lead byte, the length in four bytes, lowest first, then two
  // bytes a character. ACAD_LAYOUT has 11 characters, so its length is 0B 00 00 00 and the pattern
  // takes 1 + 4 + 22 = 27 bytes.
  std::vector<std::uint8_t> pattern{17};
  for (int i = 0; i < 4; ++i)
    pattern.push_back(static_cast<std::uint8_t>(key.size() >> (8 * i)));
  for (wchar_t c : key) {
    pattern.push_back(static_cast<std::uint8_t>(c));
    // The high byte is written as zero, so keys must keep to characters below 256.
    pattern.push_back(0);
  }
  // The first match is taken, so the key's first place in the bytes must be the entry meant.
  const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  ASSERT_NE(at, bytes.end());
  // Index of the byte just after the key, which tells the kind of id and stays as it is. Only the
  // eight bytes behind it are overwritten, lowest first: handle 1A2 becomes A2 01 and six zeros.
  // The length of the data doesn't change.
  const auto id = static_cast<std::size_t>(at - bytes.begin()) + pattern.size();
  ASSERT_TRUE(bytes[id] == 21 || bytes[id] == 22);
  for (std::size_t i = 0; i < 8; ++i)
    bytes[id + 1 + i] = static_cast<std::uint8_t>(handle >> (8 * i));
}

// Upper case without leading zeros, as the handle has to match the DXF text to be replaced there:
// 47 gives 2F.
std::string hex(std::uint64_t handle)
{
  char digits[24];
  std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(handle));
  return digits;
}

// The drawing read from the DXF text or the binary bytes, telling one
// line, which goes to told.
Acad::ErrorStatus readTelling(AcDbDatabase& read, bool dxf, const std::string& text,
                              const std::vector<std::uint8_t>& bytes, std::string& told)
{
  // Called once for nothing, so that messages from before don't count among those of this reading.
  readingTold();
  const Acad::ErrorStatus es =
      dxf ? plat::readDxf(&read, text, L"drawing.dxf") : plat::readBinaryDrawing(&read, bytes, L"drawing.krvdwg");
  told = readingTold();
  // One repair must be told exactly once: neither silence nor a second line passes.
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  return es;
}

struct Case {
  const char* what;
  // Damages the drawing made; fileDamage the file written, where the
  // damage cannot be made in memory.
  std::function<void(AcDbDatabase*, const Sheets&)> damage;
  // Gets the text and the bytes together, so one case damages both formats alike.
  std::function<void(std::string&, std::vector<std::uint8_t>&, AcDbDatabase*, const Sheets&)> fileDamage;
};

// In the first three, one link is wrong and the opposite one still holds. Plan is made to name
// Detail's block, say, but Plan's own block still names Plan, so the reader can tell where the
// link belongs.
const Case kCases[] = {
    {"a sheet naming the block record of another sheet",
     [](AcDbDatabase* db, const Sheets& s) { setBlockOf(s.plan, s.detailBlock, db); }, nullptr},
    {"a block record naming the layout of another sheet",
     [](AcDbDatabase* db, const Sheets& s) { setLayoutOf(s.planBlock, s.detail, db); }, nullptr},
    {"a sheet naming no block record",
     [](AcDbDatabase* db, const Sheets& s) {
       AcDbLayout* layout = nullptr;
       ASSERT_EQ(acdbOpenObject(layout, idOf(db, s.detail), AcDb::kForWrite), Acad::eOk);
       layout->setBlockTableRecordId(AcDbObjectId::kNull);
       layout->close();
     },
     nullptr},
    {"the layout dictionary's entry naming the named-object dictionary", nullptr,
     [](std::string& text, std::vector<std::uint8_t>& bytes, AcDbDatabase* db, const Sheets& s) {
       // The key goes into the text searched for, so that other places naming the same handle are
       // left alone.
       const std::string entry = "  3\nACAD_LAYOUT\n350\n";
       text = replaced(text, entry + hex(s.layouts) + "\n", entry + hexHandle(db->namedObjectsDictionaryId()) + "\n");
       renameEntry(bytes, L"ACAD_LAYOUT", db->namedObjectsDictionaryId().handle().value());
     }},
};

}  // namespace

TEST_F(IoTest, ALayoutAndItsBlockRecordNameEachOtherInBothFormats)
{
  for (const Case& c : kCases) {
    for (const bool dxf : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (dxf ? " (DXF)" : " (binary)"));
      // On the heap, so that it can be deleted before the reading, once the fixture's own database
      // is about to take its place as the working one.
      auto* made = new AcDbDatabase();
      acdbHostApplicationServices()->setWorkingDatabase(made);
      const Sheets s = buildSheets(made);
      // An empty std::function throws when called, and each case leaves one of its two empty.
      if (c.damage)
        c.damage(made, s);
      std::string text;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(plat::writeDxf(made, text), Acad::eOk);
      ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
      // Before made is deleted, since the damage asks it for a handle.
      if (c.fileDamage)
        c.fileDamage(text, bytes, made, s);
      delete made;
      acdbHostApplicationServices()->setWorkingDatabase(db);

      AcDbDatabase read(false);
      std::string told;
      ASSERT_EQ(readTelling(read, dxf, text, bytes, told), Acad::eOk) << errorText();
      expectPairs(&read, s);
      EXPECT_EQ(auditErrors(&read), 0);
      // The copies must pass the same check, so the repair has to be written out and not just made
      // in memory.
      expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) { expectPairs(copy, s); });
    }
  }
}

// The named-object dictionary's material entry naming that dictionary
// itself: the entry is dropped, told, and the dictionary holding the
// layers' materials takes the key, before the drawing read is finished, so
// that no standard material is made into the named-object dictionary.
TEST_F(IoTest, AMaterialEntryNamingTheNamedObjectDictionaryGoesToTheDictionaryOfTheMaterials)
{
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    auto* made = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(made);
    AcDbObjectId materials;
    {
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(made->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
      ASSERT_EQ(nod->getAt(L"ACAD_MATERIAL", materials), Acad::eOk);
      nod->close();
    }
    // Ids and handles are taken while made still exists; what is compared after the reading are
    // plain numbers.
    const AcDbObjectId namedObjects = made->namedObjectsDictionaryId();
    const std::uint64_t materialsHandle = materials.handle().value();
    const std::uint64_t global = made->globalMaterial().handle().value();
    std::string text;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeDxf(made, text), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
    const std::string entry = "  3\nACAD_MATERIAL\n350\n";
    text = replaced(text, entry + hexHandle(materials) + "\n", entry + hexHandle(namedObjects) + "\n");
    renameEntry(bytes, L"ACAD_MATERIAL", namedObjects.handle().value());
    delete made;
    acdbHostApplicationServices()->setWorkingDatabase(db);

    AcDbDatabase read(false);
    std::string told;
    ASSERT_EQ(readTelling(read, dxf, text, bytes, told), Acad::eOk) << errorText();
    EXPECT_NE(told.find("ACAD_MATERIAL"), std::string::npos) << told;
    const auto expectEntries = [&](AcDbDatabase* in) {
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(in->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
      AcDbObjectId id;
      EXPECT_EQ(nod->getAt(L"ACAD_MATERIAL", id), Acad::eOk);
      EXPECT_EQ(id.handle().value(), materialsHandle);
      // Reuses id, so the handle of the material dictionary has to be compared before this call.
      EXPECT_NE(nod->getAt(L"Global", id), Acad::eOk) << "no material in the named-object dictionary";
      nod->close();
      EXPECT_EQ(in->globalMaterial().handle().value(), global);
    };
    expectEntries(&read);
    expectCopiesReadAlike(&read, expectEntries);
  }
}
