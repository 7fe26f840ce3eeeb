// An object's extension dictionary is a dictionary the object owns: a link
// to anything else (a table, the named-object dictionary, a block, another
// object) gives the object nothing to erase; the reading drops one to a
// table, a record, the named-object dictionary or an object another holds.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "win/codepage.h"

namespace {

bool erased(AcDbDatabase* db, const AcDbHandle& handle)
{
  AcDbObjectId id;
  return db->getAcDbObjectId(id, false, handle) != Acad::eOk || id.isErased();
}

}  // namespace

TEST_F(IoTest, AnExtensionDictionaryLinkToWhatTheObjectDoesNotOwnErasesNothingAndIsDropped)
{
  buildSampleDrawing();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string group = "{ACAD_XDICTIONARY\n360\n";
  const std::size_t at = text.find(group) + group.size();
  ASSERT_NE(at, std::string::npos + group.size());
  const std::string own = text.substr(at, text.find('\n', at) - at);
  // The mark that names the dictionary.
  const std::size_t record = text.rfind("  0\nKRV_IOMARK\n  5\n", at) + 19;
  const AcDbHandle mark(std::stoull(text.substr(record, text.find('\n', record) - record), nullptr, 16));
  AcDbObjectId sample;
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(nod->getAt(L"KRV_SAMPLE", sample), Acad::eOk);
  nod->close();
  struct Case {
    const char* what;
    std::string handle;
    bool owned;
    bool droppedOnReading;  // no object holds it but its own owner
  };
  const Case cases[] = {
      {"its own dictionary", own, true, false},
      {"the layer table", hexHandle(db->layerTableId()), false, true},
      {"the named-object dictionary", hexHandle(db->namedObjectsDictionaryId()), false, true},
      {"model space", hexHandle(db->modelSpaceId()), false, true},
      {"an object the named-object dictionary holds", hexHandle(sample), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = text;
    changed.replace(at, own.size(), c.handle);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, changed, L"linked.dxf"), Acad::eOk) << errorText();
    const AcDbHandle named(std::stoull(c.handle, nullptr, 16));

    // The audit keeps its own dictionary and drops any other link left; the
    // dictionary the link no longer names is held by nothing.
    AcDbAuditInfo checking(false);
    read.audit(&checking);
    EXPECT_EQ(checking.numErrors(), c.owned ? 0 : c.droppedOnReading ? 1 : 2);
    // A drawing's audit looks at its own objects only, whatever links the
    // other drawings open hold.
    AcDbDatabase other(false);
    ASSERT_EQ(plat::readDxf(&other, text, L"other.dxf"), Acad::eOk) << errorText();
    AcDbAuditInfo checkingOther(false);
    other.audit(&checkingOther);
    EXPECT_EQ(checkingOther.numErrors(), 0);
    AcDbAuditInfo fixing(true);
    read.audit(&fixing);
    AcDbAuditInfo again(false);
    read.audit(&again);
    EXPECT_EQ(again.numErrors(), 0);
    AcDbObjectId markId;
    ASSERT_EQ(read.getAcDbObjectId(markId, false, mark), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, markId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(object->extensionDictionary().isNull(), !c.owned);
    object->close();

    // Erasing the object before the audit erases its own dictionary only.
    AcDbDatabase unaudited(false);
    ASSERT_EQ(plat::readDxf(&unaudited, changed, L"linked.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(unaudited.getAcDbObjectId(markId, false, mark), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(object, markId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(object->extensionDictionary().isNull(), !c.owned);
    ASSERT_EQ(object->erase(), Acad::eOk);
    object->close();
    EXPECT_EQ(erased(&unaudited, named), c.owned);
    EXPECT_FALSE(erased(&unaudited, db->layerTableId().handle()));
    EXPECT_FALSE(erased(&unaudited, db->namedObjectsDictionaryId().handle()));

    // Both copies of the drawing erased so reopen.
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&unaudited, binary), Acad::eOk) << errorText();
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(dumpDatabase(&fromBinary, DumpKind::Binary), dumpDatabase(&unaudited, DumpKind::Binary));
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&unaudited, saved), Acad::eOk) << errorText();
    AcDbDatabase fromDxf(false);
    ASSERT_EQ(plat::readDxf(&fromDxf, saved, L"saved.dxf"), Acad::eOk) << errorText();
  }
}
