// An object whose owner group names an object the file lacks, or none,
// gets what holds it as its owner (a dictionary listing it, a record filing
// it as its own), also where it holds that holder through its owners: the
// loop this closes is cut where a link gives way (an owner group naming a
// record kept as read, or an object that does not hold it, before a live
// holder's link; else the holder's link that would close it), so that
// every object read has one holder and no holder holds itself. Both
// formats alike; the audit then finds nothing, and the copies reopen alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbplat.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kAbsent = 0x7777;

// What an object of a case is, and what it names as its owner.
enum class Kind { Dictionary, Sample, Kept };
constexpr int kNone = -1;     // no owner
constexpr int kLacking = -2;  // an owner the file lacks
constexpr int kNamed = -3;    // the named-object dictionary, which lists it

struct Object {
  Kind kind;
  int owner;          // the place of the object named, or one of the above
  int holds = kNone;  // a sample's: the place of what it files as its own
};

// Dictionary and member by their places.
using Entries = std::vector<std::pair<int, int>>;

struct Case {
  const char* what;
  std::vector<Object> objects;  // in handle order
  Entries entries;
  // After reading: each object's owner, the entries left and what the
  // samples still hold (sample and what it holds).
  std::vector<int> owners;
  Entries kept;
  Entries held;
  int told;  // reading lines
};

int auditErrors(AcDbDatabase* db, bool fix)
{
  AcDbAuditInfo info(fix);
  db->audit(&info);
  return info.numErrors();
}

void setOwner(AcDbObjectId id, AcDbObjectId owner)
{
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
  object->setOwnerId(owner);
  object->close();
}

// The case's drawing in both formats; the handles of its objects.
void save(const Case& c, std::string& text, std::vector<std::uint8_t>& bytes, std::vector<std::uint64_t>& handles)
{
  auto* made = new AcDbDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(made);
  std::vector<AcDbObjectId> ids;
  for (const Object& o : c.objects) {
    AcDbObject* object = nullptr;
    if (o.kind == Kind::Dictionary) {
      object = new AcDbDictionary();
    } else {
      auto* sample = new KrvIoSample();
      if (o.kind == Kind::Kept)
        sample->version = KrvIoSample::kVersion + 1;  // refused: kept as read
      object = sample;
    }
    AcDbObjectId id;
    ASSERT_EQ(made->addAcDbObject(id, object), Acad::eOk);
    object->close();
    ids.push_back(id);
  }
  for (std::size_t i = 0; i < c.objects.size(); ++i) {
    if (c.objects[i].holds == kNone)
      continue;
    KrvIoSample* sample = nullptr;
    ASSERT_EQ(acdbOpenObject(sample, ids[i], AcDb::kForWrite), Acad::eOk);
    sample->owned = ids[static_cast<std::size_t>(c.objects[i].holds)];
    sample->close();
  }
  // A handle the drawing holds no object under, which the binary writer
  // files (the DXF writer none: the text is given it).
  AcDbObjectId lacking;
  ASSERT_EQ(made->getAcDbObjectId(lacking, true, AcDbHandle(kAbsent)), Acad::eOk);
  ASSERT_FALSE(lacking.isValid());
  for (const auto& [dictionary, member] : c.entries) {
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, ids[dictionary], AcDb::kForWrite), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, ids[member], AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(dict->setAt((L"E" + std::to_wstring(member)).c_str(), object, id), Acad::eOk);
    object->close();
    dict->close();
  }
  for (std::size_t i = 0; i < c.objects.size(); ++i) {
    const int owner = c.objects[i].owner;
    if (owner == kNamed) {
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(made->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
      AcDbObject* object = nullptr;
      ASSERT_EQ(acdbOpenObject(object, ids[i], AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      ASSERT_EQ(nod->setAt((L"KRV_" + std::to_wstring(i)).c_str(), object, id), Acad::eOk);
      object->close();
      nod->close();
    } else {
      setOwner(ids[i], owner == kNone ? AcDbObjectId() : owner == kLacking ? lacking : ids[owner]);
    }
  }
  ASSERT_EQ(plat::writeDxf(made, text), Acad::eOk);
  for (std::size_t i = 0; i < c.objects.size(); ++i)
    if (c.objects[i].owner == kLacking)
      text = replaced(text, "  5\n" + hexHandle(ids[i]) + "\n330\n0\n", "  5\n" + hexHandle(ids[i]) + "\n330\n7777\n");
  ASSERT_EQ(plat::writeBinaryDrawing(made, bytes), Acad::eOk);
  for (const AcDbObjectId& id : ids)
    handles.push_back(id.handle().value());
  delete made;
}

const Case kCases[] = {
    {"an entry naming an owner the file lacks",
     {{Kind::Dictionary, kNamed}, {Kind::Kept, kLacking}},
     {{0, 1}},
     {kNamed, 0},
     {{0, 1}},
     {},
     1},
    // The dictionary's owner group names its entry, which holds it by
    // nothing but that name: the owner group gives way.
    {"a dictionary owned by its entry, which names an owner the file lacks",
     {{Kind::Dictionary, 1}, {Kind::Sample, kLacking}},
     {{0, 1}},
     {kNone, 0},
     {{0, 1}},
     {},
     2},
    {"a dictionary owned by its entry kept as read, which names an owner the file lacks",
     {{Kind::Dictionary, 1}, {Kind::Kept, kLacking}},
     {{0, 1}},
     {kNone, 0},
     {{0, 1}},
     {},
     2},
    // What the kept record names as its own of the dictionary goes too.
    {"a dictionary owned by its entry kept as read, whose record holds it",
     {{Kind::Dictionary, 1}, {Kind::Kept, kLacking, 0}},
     {{0, 1}},
     {kNone, 0},
     {{0, 1}},
     {},
     2},
    {"a dictionary owned by its entry kept as read and of a lower handle, which names no owner",
     {{Kind::Kept, kNone}, {Kind::Dictionary, 0}},
     {{1, 0}},
     {1, kNone},
     {{1, 0}},
     {},
     2},
    // Each holds the one before as its owner: the entry whose owner would
    // close the loop goes, and what it named is held by nothing.
    {"three dictionaries listing each other round, naming an owner the file lacks or none",
     {{Kind::Dictionary, kLacking}, {Kind::Dictionary, kNone}, {Kind::Dictionary, kNone}},
     {{0, 1}, {1, 2}, {2, 0}},
     {2, 0, kNone},
     {{0, 1}, {2, 0}},
     {},
     2},
    // A dictionary owned by its entry, which names as its owner the kept
    // record that holds it: the loop is cut at the dictionary, the entry
    // gets the dictionary as its owner, and the record it named loses its
    // link to it, as a claim on what another holds.
    {"a dictionary owned by its entry, whose owner a kept record holding it was",
     {{Kind::Kept, kNamed, 2}, {Kind::Dictionary, 2}, {Kind::Sample, 0}},
     {{1, 2}},
     {kNamed, kNone, 1},
     {{1, 2}},
     {},
     3},
    // Records holding each other as their own, given the holders as owners.
    {"two records holding each other, naming owners the file lacks",
     {{Kind::Sample, kLacking, 1}, {Kind::Sample, kLacking, 0}},
     {},
     {1, kNone},
     {},
     {{1, 0}},
     2},
    // A record kept from DXF holds what it files as its own by its
    // ownership groups, as its binary record does by its items.
    {"a record kept as read holding what names an owner the file lacks",
     {{Kind::Kept, kNamed, 1}, {Kind::Sample, kLacking}},
     {},
     {kNamed, 0},
     {},
     {{0, 1}},
     1},
    // No record holds itself: its link to itself is cleared, whatever
    // holds it.
    {"a record holding itself, which a dictionary lists",
     {{Kind::Dictionary, kNamed}, {Kind::Sample, 0, 1}},
     {{0, 1}},
     {kNamed, 0},
     {{0, 1}},
     {},
     1},
    {"a record kept as read holding itself, which a dictionary lists",
     {{Kind::Dictionary, kNamed}, {Kind::Kept, 0, 1}},
     {{0, 1}},
     {kNamed, 0},
     {{0, 1}},
     {},
     1},
    {"a record holding itself, naming no owner",
     {{Kind::Sample, kNone, 0}},
     {},
     {kNone},
     {},
     {},
     1},
    {"a record naming as its owner what it holds, which names an owner the file lacks",
     {{Kind::Sample, 1, 1}, {Kind::Sample, kLacking}},
     {},
     {kNone, 0},
     {},
     {{0, 1}},
     2},
};

}  // namespace

TEST_F(IoTest, AnObjectGetsItsHolderAsOwnerAndALoopOfOwnersIsCut)
{
  for (const Case& c : kCases) {
    std::string text;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint64_t> handles;
    save(c, text, bytes, handles);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    ASSERT_EQ(handles.size(), c.objects.size());
    const auto expectHeld = [&](AcDbDatabase* read) {
      const auto named = [&](int place) {
        return place == kNone    ? AcDbObjectId()
               : place == kNamed ? read->namedObjectsDictionaryId()
                                 : idOf(read, handles[static_cast<std::size_t>(place)]);
      };
      for (std::size_t i = 0; i < handles.size(); ++i)
        EXPECT_EQ(plat::ownerOf(idOf(read, handles[i])), named(c.owners[i])) << "object " << i;
      for (std::size_t i = 0; i < handles.size(); ++i) {
        if (c.objects[i].holds == kNone)
          continue;
        const std::vector<AcDbObjectId> owned = plat::idsOwnedBy(idOf(read, handles[i]));
        const bool held = std::find(c.held.begin(), c.held.end(), std::make_pair(int(i), c.objects[i].holds)) !=
                          c.held.end();
        EXPECT_EQ(std::count(owned.begin(), owned.end(), named(c.objects[i].holds)), held ? 1 : 0) << "object " << i;
      }
      for (const auto& [dictionary, member] : c.entries) {
        const bool kept = std::find(c.kept.begin(), c.kept.end(), std::make_pair(dictionary, member)) != c.kept.end();
        EXPECT_EQ(dictionaryLists(named(dictionary), named(member)), kept) << dictionary << " listing " << member;
      }
    };
    for (const bool dxf : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (dxf ? " (DXF)" : " (binary)"));
      AcDbDatabase read(false);
      readingTold();
      ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
      const std::string told = readingTold();
      EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), c.told) << told;
      expectHeld(&read);
      EXPECT_EQ(auditErrors(&read, true), 0);
      EXPECT_EQ(auditErrors(&read, true), 0);
      expectHeld(&read);
      expectCopiesReadAlike(&read, expectHeld);
    }
  }
}
