// An entry of the in-drawing project database that names what its
// dictionary does not own (as a damaged file may have it: the named-object
// dictionary, a layout, an entity) is dropped when its record or key is
// replaced or deleted, and what it names stays.
#include "DocTestSupport.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <memory>

using namespace krv::ztb;

namespace {

class NodZtbForeignEntryTest : public DocDbTest {
protected:
  void SetUp() override
  {
    DocDbTest::SetUp();
    makeProjectDatabase(L"VAVAZ");
    auto* line = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(model->appendAcDbEntity(lineId, line), Acad::eOk);
    line->close();
    model->close();
    NodZtb ztb(db);
    ASSERT_EQ(ztb.open(L"VAVAZ", kSharedLocking), ZT_ERR_NONE);
    ASSERT_EQ(ztb.write(41, 27, "old", 3, kFirstRecord), ZT_ERR_NONE);
  }

  // The drawing read again from its DXF copy, the entry `name` naming the
  // object of `handle`; it becomes the working drawing.
  void reopenWithEntry(const std::string& name, const std::string& handle)
  {
    std::string text;
    ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
    const std::string entry = "  3\n" + name + "\n";
    const std::size_t at = text.find(entry);
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t value = text.find('\n', at + entry.size()) + 1;
    text.replace(value, text.find('\n', value) - value, handle);
    auto* read = new AcDbDatabase(false);
    ASSERT_EQ(plat::readDxf(read, text, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    destroyDatabase(db);
    db = read;
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }

  static std::string hexOf(const AcDbHandle& handle)
  {
    ACHAR text[32] = {};
    handle.getIntoAsciiBuffer(text);
    return plat::toUtf8(text);
  }

  bool live(const AcDbHandle& handle)
  {
    AcDbObjectId id;
    return db->getAcDbObjectId(id, false, handle) == Acad::eOk && id.isValid() && !id.isErased();
  }

  AcDbObjectId lineId;
};

TEST_F(NodZtbForeignEntryTest, ReplacingOrDeletingErasesOnlyWhatTheDatabaseOwns)
{
  // Each new drawing gives its objects the same handles.
  const AcDbHandle nodId = db->namedObjectsDictionaryId().handle();
  const AcDbHandle lineHandle = lineId.handle();
  const AcDbHandle layouts = [&] {
    AcDbDictionary* nod = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    nod->getAt(L"ACAD_LAYOUT", id);
    nod->close();
    return id.handle();
  }();
  struct Case {
    const char* what;
    const char* entry;  // the record, the key or the group
    AcDbHandle named;
    // 0: the key written anew; 1: the key deleted; 2: the group deleted; 3:
    // the record written again in its place.
    int action;
  };
  const Case cases[] = {
      {"a record naming the named-object dictionary, written again", "000000", nodId, 3},
      {"a record naming an entity, written again", "000000", lineHandle, 3},
      {"a key naming the layouts' dictionary, deleted", "27", layouts, 1},
      {"a key naming the named-object dictionary, written anew", "27", nodId, 0},
      {"a group naming the named-object dictionary, deleted", "41", nodId, 2},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    reopenWithEntry(c.entry, hexOf(c.named));
    NodZtb ztb(db);
    ASSERT_EQ(ztb.open(L"VAVAZ", kSharedLocking), ZT_ERR_NONE);
    if (c.action == 0 || c.action == 3)
      EXPECT_EQ(ztb.write(41, 27, "new", 3, c.action == 0 ? kFirstRecord : kSameRecord), ZT_ERR_NONE);
    else if (c.action == 2)
      // Reading drops a dictionary's entry naming the named-object
      // dictionary: no group is left to delete.
      EXPECT_EQ(ztb.del(41, -1), ZT_ERR_NOTFOUND);
    else
      // Reading drops an entry naming what another dictionary holds (the
      // layouts' dictionary, held by the named-object dictionary): no key
      // is left to delete.
      EXPECT_EQ(ztb.del(41, 27), ZT_ERR_NOTFOUND);
    EXPECT_TRUE(live(c.named));
    EXPECT_TRUE(live(nodId));
    EXPECT_TRUE(live(layouts));
    EXPECT_TRUE(live(lineHandle));
  }
}

}  // namespace
