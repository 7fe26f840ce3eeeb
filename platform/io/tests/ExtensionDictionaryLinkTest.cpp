// An object's extension dictionary is a dictionary the object owns: a link
// to anything else (a table, the named-object dictionary, a block, another
// object) gives the object nothing to erase; the reading drops one to a
// table, a record, the named-object dictionary or an object another holds.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbplat.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstdio>
#include <utility>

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

namespace {

// Two samples of the named-object dictionary, each with a dictionary of its
// own; an object naming the first its owner that nothing lists; an erased
// dictionary naming the first its owner.
struct Linked {
  AcDbObjectId a, ownA, b, ownB, loose, gone;
};

Linked buildLinked(AcDbDatabase* db)
{
  Linked d;
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  for (auto [key, id] : {std::make_pair(L"KRV_A", &d.a), std::make_pair(L"KRV_B", &d.b)}) {
    auto* sample = new KrvIoSample();
    EXPECT_EQ(nod->setAt(key, sample, *id), Acad::eOk);
    sample->close();
  }
  nod->close();
  d.ownA = makeExtensionDictionary(d.a);
  d.ownB = makeExtensionDictionary(d.b);
  auto* loose = new KrvIoSample();
  db->addAcDbObject(d.loose, loose);
  loose->setOwnerId(d.a);
  loose->close();
  auto* gone = new AcDbDictionary();
  db->addAcDbObject(d.gone, gone);
  gone->setOwnerId(d.a);
  gone->erase();
  gone->close();
  return d;
}

// The extension dictionary the record of holder names, whatever it is (the
// link as filed, not only one the object owns); 0 for none.
std::uint64_t namedExtension(AcDbDatabase* db, std::uint64_t holder)
{
  AcDbObject* object = nullptr;
  std::uint64_t named = 0;
  if (acdbOpenObject(object, idOf(db, holder), AcDb::kForRead, true) != Acad::eOk)
    return named;
  const AcDbObjectId own = object->extensionDictionary();
  object->close();
  // Its own dictionary, else any other id filed as its own but the plugin
  // link the sample files (null here).
  if (!own.isNull())
    return own.handle().value();
  for (const AcDbObjectId& id : plat::idsOwnedBy(idOf(db, holder)))
    if (!id.isNull())
      named = id.handle().value();
  return named;
}

}  // namespace

// A record's extension dictionary is a live dictionary that is its own.
// A link naming a handle the file lacks, an erased object, what is no
// dictionary, another record's dictionary, the record itself, or a record
// naming the first back is cleared in the record once the drawing is read,
// told in one line, alike in both formats; the copies saved reopen alike.
TEST_F(IoTest, AnExtensionDictionaryLinkNamingNoDictionaryOfTheRecordsOwnIsClearedInBothFormats)
{
  struct Case {
    const char* what;
    std::uint64_t (*target)(const Linked&);  // what the first sample names
    bool loop;                               // the second names the first
    bool inDxf;                              // a DXF file holds no erased object
  };
  const Case cases[] = {
      {"a handle the file lacks", [](const Linked&) -> std::uint64_t { return 0x7777; }, false, true},
      {"an erased dictionary", [](const Linked& d) { return d.gone.handle().value(); }, false, false},
      {"an object that is no dictionary", [](const Linked& d) { return d.loose.handle().value(); }, false, true},
      {"the other sample's dictionary", [](const Linked& d) { return d.ownB.handle().value(); }, false, true},
      {"the other sample, which names the first", [](const Linked& d) { return d.b.handle().value(); }, true, true},
      {"the record itself", [](const Linked& d) { return d.a.handle().value(); }, false, true},
  };
  for (const Case& c : cases) {
    auto* made = new AcDbDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(made);
    const Linked d = buildLinked(made);
    const std::uint64_t a = d.a.handle().value(), b = d.b.handle().value(), ownB = d.ownB.handle().value();
    const std::uint64_t target = c.target(d);
    std::string text;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeDxf(made, text), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
    const auto link = [](AcDbObjectId id) { return "{ACAD_XDICTIONARY\n360\n" + hexHandle(id) + "\n"; };
    char named[32];
    std::snprintf(named, sizeof named, "%llX", static_cast<unsigned long long>(target));
    text = replaced(text, link(d.ownA), "{ACAD_XDICTIONARY\n360\n" + std::string(named) + "\n");
    renameInBinary(bytes, d.ownA.handle().value(), target);
    if (c.loop) {
      text = replaced(text, link(d.ownB), link(d.a));
      renameInBinary(bytes, ownB, a);
    }
    delete made;
    acdbHostApplicationServices()->setWorkingDatabase(db);

    std::string dumps[2];
    for (const bool dxf : {false, true}) {
      if (dxf && !c.inDxf)
        continue;
      SCOPED_TRACE(std::string(c.what) + (dxf ? " (DXF)" : " (binary)"));
      AcDbDatabase read(false);
      readingTold();
      ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
      const std::string told = readingTold();
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
      EXPECT_NE(told.find("whose extension dictionary named"), std::string::npos) << told;
      const auto expectCleared = [&](AcDbDatabase* copy) {
        EXPECT_EQ(namedExtension(copy, a), 0u);
        // The second keeps its own, but where it named the first.
        EXPECT_EQ(namedExtension(copy, b), c.loop ? 0u : ownB);
      };
      expectCleared(&read);
      expectCopiesReadAlike(&read, expectCleared);
      dumps[dxf] = dumpOfLiveObjects(&read);
    }
    if (c.inDxf) {
      EXPECT_EQ(dumps[0], dumps[1]) << c.what;
    }
  }
}

// A record whose extension dictionary is erased is saved as one without:
// its DXF record holds no extension dictionary group, its binary record
// names none, and both copies reopen without a word.
TEST_F(IoTest, AnErasedExtensionDictionaryIsSavedAsNone)
{
  const AcDbObjectId extension = makeExtensionDictionary(db->modelSpaceId());
  ASSERT_FALSE(extension.isNull());
  AcDbObject* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, extension, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dict->erase(), Acad::eOk);
  dict->close();
  std::string text;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  EXPECT_EQ(text.find("{ACAD_XDICTIONARY"), std::string::npos);
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
    EXPECT_EQ(readingTold(), "");
    EXPECT_EQ(namedExtension(&read, read.modelSpaceId().handle().value()), 0u);
  }
}
