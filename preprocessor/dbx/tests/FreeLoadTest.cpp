// The free-load base: its DWG and DXF record part with its version history,
// the old-value conversion, the load-type mnemonic, the property copy, the
// cloning, the erase hooks of attached loads and the runtime class.
#include "FreeLoadDoubles.h"

#include "BaseTestSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "rx/rxclass.h"
#include "rx/rxregsvc.h"

#include <cstring>
#include <stdexcept>
#include <new>
#include <string>
#include <variant>
#include <vector>

// The second argument is the registered parent. Both classes derive from TestLoadBody in C++, but
// the second names AcDbEntity, which takes it out of reach of KRV_CFreeLoad::cast.
ACRX_DXF_DEFINE_MEMBERS(TestLoadUnderBase, KRV_CFreeLoad, 0, 0, 0, TESTLOADUNDERBASE, KRV_TEST)
ACRX_DXF_DEFINE_MEMBERS(TestLoadUnderEntity, AcDbEntity, 0, 0, 0, TESTLOADUNDERENTITY, KRV_TEST)

namespace {

class FreeLoadTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CFreeLoad::rxInit();
    TestLoadUnderBase::rxInit();
    TestLoadUnderEntity::rxInit();
    // The hierarchy can be built only after rxInit has run for the base and both doubles, since it
    // links the classes registered so far.
    acrxBuildClassHierarchy();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The hooks are globals. They are reset before the base tears down the drawing, so no later
    // test calls a lambda left by this one.
    g_unlinkLoadFromStElem = nullptr;
    g_linkLoadToStElem = nullptr;
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    // This comes after the loop, which itself posts empty dialogs until no answer is pending.
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // Sets values that differ from those of a new load, such as load case 12 against 1 and type 31
  // against 10, so a field lost on the way is noticed by expectFilled.
  static void fill(KRV_CFreeLoad& load, const AcDbObjectId& owner)
  {
    load.setLoadCase(12);
    load.setGroupNb(3);
    load.setLoadType(31);
    load.setstrLayer(L"Lasten");
    load.setstrLoadType(L"WX - Displacement local X");
    load.setLoadName(L"Setzung");
    // The arrow size is not among the values expectFilled compares; the DWG test reads it from the
    // record instead.
    load.setArrowSize(0.75);
    load.setRefType(118);
    load.setbSimpleRep(true);
    load.setWidth(2.5);
    load.setIsFreeLoad(0);
    load.setOwnerElId(owner);
  }
  static void expectFilled(const KRV_CFreeLoad& load, const AcDbObjectId& owner)
  {
    EXPECT_EQ(load.getLoadcase(), 12);
    EXPECT_EQ(load.getGroupNb(), 3);
    EXPECT_EQ(load.getLoadType(), 31);
    EXPECT_EQ(load.getStrLayer(), L"Lasten");
    // The text set was "WX - Displacement local X"; the getter answers just the part before the
    // separator.
    EXPECT_EQ(load.getLoadTypeText(), L"WX");
    EXPECT_EQ(load.getLoadName(), L"Setzung");
    EXPECT_EQ(load.getRefType(), 118);
    EXPECT_TRUE(load.getbSimpleRep());
    EXPECT_EQ(load.getWidth(), 2.5);
    EXPECT_EQ(load.getIsFreeLoad(), 0);
    EXPECT_EQ(load.getOwnerId(), owner);
  }

  // A base part written by hand at `version`, the host's entity part first.
  struct OldRecord {
    // The defaults describe a current record with the gravity load type; a test changes the
    // members it is about.
    int version = 8;
    Adesk::Int32 loadType = 10;
    std::wstring loadTypeText = L"PG - Load in Gravity Direction";
    Adesk::Int32 endMarker = KRV_CFreeLoad::kEndMarker;
  };
  static void writeRecord(plat::MemoryDwgFiler& f, const OldRecord& rec, const AcDbObjectId& owner)
  {
    TestLoadUnderBase host;
    // The host only supplies the entity part. The base's reader takes that part first, so without
    // it the version number would be read from the wrong place.
    host.AcDbEntity::dwgOutFields(&f);
    f.writeInt32(rec.version);
    f.writeInt32(7);
    f.writeInt32(2);
    f.writeInt32(rec.loadType);
    f.writeString(L"Schicht");
    f.writeString(rec.loadTypeText.c_str());
    // Each later version appends its fields, so the order of these lines is the record layout.
    // Version 5 adds no field; it marks the change in how load type 13 is read. A version 7
    // record, for example, ends its own fields with the width 4.0. A version above 8 gets the
    // layout of version 8.
    if (rec.version >= 2) f.writeString(L"Name");
    if (rec.version >= 3) f.writeDouble(1.25);
    if (rec.version >= 4) f.writeInt32(128);
    if (rec.version >= 6) f.writeBoolean(Adesk::kTrue);
    if (rec.version >= 7) f.writeDouble(4.0);
    if (rec.version >= 8) {
      f.writeBoolean(Adesk::kFalse);
      f.writeSoftPointerId(owner);
    }
    // The reserved byte and the end marker close the record in all versions, after whichever
    // fields were written.
    unsigned char reserved = 0;
    KRV_CBinaryChunk<unsigned char> chunk(&reserved);
    chunk.dwgOutFields(&f);
    f.writeInt32(rec.endMarker);
    f.rewind();
  }

  // Drops what the entity part wrote and keeps the items from the base's marker to the end, so
  // index 0 is the marker and index 1 the version.
  static std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& f)
  {
    std::vector<plat::DxfItem> items;
    bool mine = false;
    for (const plat::DxfItem& item : f.items()) {
      if (item.code == 100 && item.value.string == L"KRV_CFreeLoad") mine = true;
      if (mine) items.push_back(item);
    }
    return items;
  }

  // The database owns the entity afterwards, but it is still open and the caller has to close it.
  // Model space is closed here so that the next append can open it for writing.
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    return id;
  }
};

// The version number is written and read as a 32-bit integer, so the base part throws there at the
// latest.
struct ThrowingDwgFiler : plat::MemoryDwgFiler {
  using plat::MemoryDwgFiler::MemoryDwgFiler;
  Acad::ErrorStatus readInt32(Adesk::Int32*) override { throw std::runtime_error("read"); }
  Acad::ErrorStatus writeInt32(Adesk::Int32) override { throw std::runtime_error("write"); }
};

// Reading DXF goes through readResBuf whatever the kind of value, while writing throws at the
// 32-bit integers.
struct ThrowingDxfFiler : plat::MemoryDxfFiler {
  using plat::MemoryDxfFiler::MemoryDxfFiler;
  Acad::ErrorStatus readResBuf(resbuf*) override { throw std::runtime_error("read"); }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode, Adesk::Int32) override { throw std::runtime_error("write"); }
};

// The values {5000, -250} give the points (0, 0, 0) and (1, 0, 0). An empty list gives no points.
KRV_CLoadPntVec pointsWith(std::initializer_list<double> values)
{
  KRV_CLoadPntVec points;
  double x = 0;
  for (double v : values) points.push_back({AcGePoint3d(x++, 0, 0), v});
  return points;
}

}  // namespace

TEST_F(FreeLoadTest, ANewLoadIsAFreeGravityLoadOfLoadCaseOne)
{
  // Made where other data was, so that only the constructor sets the arrow size.
  alignas(TestLoadUnderBase) unsigned char storage[sizeof(TestLoadUnderBase)];
  std::memset(storage, 0xAB, sizeof(storage));
  auto* fresh = new (storage) TestLoadUnderBase;
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(fresh->dwgOutFields(&f), Acad::eOk);
  fresh->~TestLoadUnderBase();
  f.rewind();
  // This object just consumes the entity part, which puts the filer at the version number.
  TestLoadUnderBase skip;
  ASSERT_EQ(skip.AcDbEntity::dwgInFields(&f), Acad::eOk);
  f.stream().seek(f.stream().position() + 7);  // version, three numbers, three texts
  // Starting at -1 keeps a read that delivers nothing from passing as the expected zero.
  double arrowSize = -1;
  f.readDouble(&arrowSize);
  EXPECT_EQ(arrowSize, 0.0);

  TestLoadUnderBase load;
  EXPECT_EQ(load.getLoadcase(), 1);
  EXPECT_EQ(load.getGroupNb(), 0);
  EXPECT_EQ(load.getLoadType(), 10);
  EXPECT_EQ(load.getRefType(), -999);
  EXPECT_FALSE(load.getbSimpleRep());
  EXPECT_EQ(load.getWidth(), 0.0);
  EXPECT_EQ(load.getIsFreeLoad(), 1);
  EXPECT_TRUE(load.getOwnerId().isNull());
  EXPECT_TRUE(load.getStrLayer().empty());
  EXPECT_TRUE(load.getLoadName().empty());
}

TEST_F(FreeLoadTest, DwgPartHasItsFieldsInOrderAndReadsBackWhole)
{
  const AcDbObjectId owner = addPoint();
  TestLoadUnderBase written;
  fill(written, owner);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);

  // The first pass reads item by item without the base's reader, since a writer and a reader that
  // swapped two fields alike would still agree with each other.
  f.rewind();
  TestLoadUnderBase skip;
  ASSERT_EQ(skip.AcDbEntity::dwgInFields(&f), Acad::eOk);
  Adesk::Int32 i = 0;
  for (Adesk::Int32 expected : {8, 12, 3, 31}) {
    f.readInt32(&i);
    EXPECT_EQ(i, expected);
  }
  AcString text;
  // The record keeps the whole load type text, not the mnemonic that getLoadTypeText answers.
  for (const wchar_t* expected : {L"Lasten", L"WX - Displacement local X", L"Setzung"}) {
    f.readString(text);
    EXPECT_EQ(std::wstring(text.kwszPtr()), expected);
  }
  double d = 0;
  f.readDouble(&d);
  EXPECT_EQ(d, 0.75);
  f.readInt32(&i);
  EXPECT_EQ(i, 118);
  Adesk::Boolean b = 0;
  f.readBoolean(&b);
  EXPECT_TRUE(b);
  f.readDouble(&d);
  EXPECT_EQ(d, 2.5);
  f.readBoolean(&b);
  EXPECT_FALSE(b);
  AcDbSoftPointerId id;
  f.readSoftPointerId(&id);
  EXPECT_EQ(AcDbObjectId(id), owner);
  ads_binary chunk{0, nullptr};
  f.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  // readBChunk allocates the buffer, and the caller has to release it with acdbFree.
  acdbFree(chunk.buf);
  f.readInt32(&i);
  EXPECT_EQ(i, 30071996);
  // Nothing may follow the end marker, as an extra item would shift whatever a derived load files
  // next.
  EXPECT_EQ(f.stream().position(), f.stream().itemCount());

  f.rewind();
  TestLoadUnderBase read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  expectFilled(read, owner);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// Each record is read into a load that is already filled, so a field its version lacks must keep
// the earlier value. Version 1 keeps the name "Setzung", while version 2 brings "Name"; the width
// stays 2.5 up to version 6 and becomes 4.0 from version 7.
TEST_F(FreeLoadTest, OlderDwgVersionsReadWhatTheyHoldAndKeepTheRest)
{
  const AcDbObjectId owner = addPoint();
  const AcDbObjectId before = addPoint();
  // Below version 5 load type 13 is read as 10 and the PZ text answers PG; from version 5 on 13
  // stays. The row with the text "P" shows that the type is converted even when the text yields no
  // mnemonic.
  const struct {
    int version;
    Adesk::Int32 loadType;
    const wchar_t* text;
    Adesk::Int32 endMarker;
    Adesk::Int32 expectedType;
    const wchar_t* expectedMnemonic;
    const wchar_t* name;
    long refType;
    bool simple;
    double width;
    int isFree;
  } cases[] = {
      // Version 1 holds load case, group, code and texts only.
      {1, 10, L"PG - Load in Gravity Direction", 30071996, 10, L"PG", L"Setzung", 118, true, 2.5, 0},
      {2, 10, L"PG - x", 30071996, 10, L"PG", L"Name", 118, true, 2.5, 0},
      {4, 13, L"PZ - Load local Z (Main Bending)", 30071996, 10, L"PG", L"Name", 128, true, 2.5, 0},
      {5, 13, L"PZ - Load local Z (Main Bending)", 30071996, 13, L"PZ", L"Name", 128, true, 2.5, 0},
      {3, 13, L"P", 30071996, 10, L"", L"Name", 118, true, 2.5, 0},
      {7, 14, L"PXX - Load global X", 30071996, 14, L"PXX", L"Name", 128, true, 4.0, 0},
      // The end marker is not compared.
      {8, 14, L"PXX - Load global X", 17, 14, L"PXX", L"Name", 128, true, 4.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    OldRecord rec;
    rec.version = c.version;
    rec.loadType = c.loadType;
    rec.loadTypeText = c.text;
    rec.endMarker = c.endMarker;
    writeRecord(f, rec, owner);
    TestLoadUnderBase read;
    fill(read, before);
    ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
    // The reader has to consume the whole record, including the reserved byte and the end marker,
    // for old versions too.
    EXPECT_EQ(f.stream().position(), f.stream().itemCount());
    EXPECT_EQ(read.getLoadcase(), 7);
    EXPECT_EQ(read.getGroupNb(), 2);
    EXPECT_EQ(read.getStrLayer(), L"Schicht");
    EXPECT_EQ(read.getLoadType(), c.expectedType);
    EXPECT_EQ(read.getLoadTypeText(), c.expectedMnemonic);
    EXPECT_EQ(read.getLoadName(), c.name);
    EXPECT_EQ(read.getRefType(), c.refType);
    EXPECT_EQ(read.getbSimpleRep(), c.simple);
    EXPECT_EQ(read.getWidth(), c.width);
    EXPECT_EQ(read.getIsFreeLoad(), c.isFree);
    // The two points tell the cases apart: the owner comes from the record at version 8 and
    // otherwise stays the one set by fill.
    EXPECT_EQ(read.getOwnerId(), c.version >= 8 ? owner : before);
  }
}

TEST_F(FreeLoadTest, ANewerVersionIsRefusedBeforeAnyWarningAnOlderOneWarns)
{
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  OldRecord rec;
  rec.version = 9;
  writeRecord(f, rec, AcDbObjectId::kNull);
  TestLoadUnderBase read;
  // The record holds load case 7, so finding 5 after the refusal proves that the version is
  // checked before this field is set.
  read.setLoadCase(5);
  EXPECT_EQ(read.dwgInFields(&f), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getLoadcase(), 5);
  EXPECT_TRUE(plat::messageSink().messages().empty());

  TestLoadUnderBase written;
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // The version follows directly after the marker, so the item behind it is raised to 9. The bound
  // keeps i + 1 inside the list.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == L"KRV_CFreeLoad") items[i + 1].value.integer = 9;
  dxf.setItems(items);
  TestLoadUnderBase fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_TRUE(plat::messageSink().messages().empty());

  // An older record is the opposite case: reading succeeds, but leaves a message in the sink.
  plat::MemoryDwgFiler older(AcDb::kCopyFiler, db);
  rec.version = 7;
  writeRecord(older, rec, AcDbObjectId::kNull);
  EXPECT_EQ(read.dwgInFields(&older), Acad::eOk);
  EXPECT_FALSE(plat::messageSink().messages().empty());
}

TEST_F(FreeLoadTest, DxfPartHasItsGroupsAndReadsBackWhole)
{
  const AcDbObjectId owner = addPoint();
  TestLoadUnderBase written;
  fill(written, owner);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = ownItems(dxf);
  std::vector<int> codes;
  for (const auto& item : items) codes.push_back(item.code);
  // The items after the marker are version, load case, group and type, three texts, arrow size,
  // reference type, simple flag, width, free flag, owner, reserved byte and end marker. A
  // reordering breaks reading, which relies on this sequence.
  EXPECT_EQ(codes, (std::vector<int>{100, 90, 90, 90, 90, 1, 1, 1, 40, 90, 290, 40, 290, 330, 310, 90}));
  ASSERT_EQ(items.size(), 16u);
  EXPECT_EQ(items[1].value.integer, 8);
  EXPECT_EQ(items[4].value.integer, 31);
  EXPECT_EQ(items[7].value.string, L"Setzung");
  EXPECT_EQ(items[13].value.id, owner);
  EXPECT_EQ(items[15].value.integer, 30071996);

  // Handing the written items back makes them the input of the read that follows.
  dxf.setItems(dxf.items());
  TestLoadUnderBase read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  expectFilled(read, owner);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(FreeLoadTest, DxfReadingChecksTheSubclassTheKindsAndTheOldGravityCode)
{
  TestLoadUnderBase written;
  written.setLoadType(13);
  written.setstrLoadType(L"PZ - Load local Z (Main Bending)");
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = dxf.items();
  std::size_t at = 0;
  while (at < items.size() && !(items[at].code == 100 && items[at].value.string == L"KRV_CFreeLoad")) ++at;
  // The bound means at + 16 <= size, so the marker and its 15 followers exist before they are
  // indexed below.
  ASSERT_LT(at + 16, items.size() + 1);

  // Version 4: the code becomes the gravity code; the items of versions 5
  // to 8 are not in such a record.
  std::vector<plat::DxfItem> v4(items.begin(), items.begin() + at + 10);
  // The copied range ends after the reference type, at + 9. The items at + 10 to at + 13, which
  // are the simple flag, width, free flag and owner, are left out, and the reserved byte and end
  // marker are added again behind it.
  v4[at + 1].value.integer = 4;
  v4.push_back(items[at + 14]);
  v4.push_back(items[at + 15]);
  plat::MemoryDxfFiler old(AcDb::kBagFiler, db);
  old.setItems(v4);
  TestLoadUnderBase read;
  ASSERT_EQ(read.dxfInFields(&old), Acad::eOk);
  EXPECT_EQ(read.getLoadType(), 10);
  EXPECT_EQ(read.getLoadTypeText(), L"PG");

  // Without the subclass marker.
  std::vector<plat::DxfItem> unmarked = items;
  // The items stay otherwise valid, so the marker's name alone decides that the sequence is
  // refused.
  unmarked[at].value.string = L"KRV_COther";
  dxf.setItems(unmarked);
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eBadDxfSequence);

  // A text where the load case belongs fails the read and sets nothing from it.
  std::vector<plat::DxfItem> wrongKind = items;
  // The item at + 2 is the load case, normally a group 90 integer. The text "12" must not be
  // converted into a number.
  wrongKind[at + 2] = plat::makeDxfItem(1, plat::DxfValue::ofString(L"12"));
  dxf.setItems(wrongKind);
  TestLoadUnderBase refused;
  refused.setLoadCase(44);
  EXPECT_NE(refused.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(refused.getLoadcase(), 44);
}

// Conversion needs both the flag and a fitting type: with type 31, 5000 becomes 5 and -250 becomes
// -0.25, but without the flag they stay. Type 131 is not treated like 31, so the hundred must not
// be stripped before this check.
TEST_F(FreeLoadTest, OldDisplacementAndPrestressValuesAreDividedByAThousand)
{
  const struct {
    long code;
    bool convert;
    double first, second;
  } cases[] = {
      {31, true, 5.0, -0.25}, {56, true, 5.0, -0.25}, {30, true, 5.0, -0.25}, {31, false, 5000, -250},
      {40, true, 5000, -250}, {50, true, 5000, -250}, {57, true, 5000, -250}, {131, true, 5000, -250},
      {10, true, 5000, -250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TestLoadUnderBase load;
    // The type is set before onPostReadIn because it decides whether the points are divided.
    load.setLoadType(c.code);
    load.setLoadPntVec(pointsWith({5000, -250}));
    load.onPostReadIn(c.convert);
    const KRV_CLoadPntVec points = load.getLoadPntVec();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].m_dLoadValue, c.first);
    EXPECT_DOUBLE_EQ(points[1].m_dLoadValue, c.second);
  }
}

TEST_F(FreeLoadTest, MnemonicGlobalLoadsAndRangeCheck)
{
  TestLoadUnderBase load;
  // The separator is the hyphen with a blank on both sides. "PXX-Load" therefore has no mnemonic,
  // while "P-mxx - Prestress Moment m-xx" is cut after "P-mxx" and not at its first hyphen.
  const struct {
    const wchar_t* text;
    const wchar_t* mnemonic;
  } texts[] = {{L"PXX - Load global X", L"PXX"}, {L"PXX-Load", L""}, {L"Varies", L""}, {L"", L""},
               {L"P-mxx - Prestress Moment m-xx", L"P-mxx"}};
  for (const auto& t : texts) {
    load.setstrLoadType(t.text);
    EXPECT_EQ(load.getLoadTypeText(), t.mnemonic) << plat::toUtf8(t.text);
  }

  for (long code : {10L, 10016L, 14L, 19L, 24L, 26L}) {
    load.setLoadType(code);
    EXPECT_TRUE(load.loadIsGlobal()) << code;
    // With the flag off, the answer depends on the load type alone: a global load is not drawn
    // simply, and the other types below are drawn simply all the same.
    load.setbSimpleRep(false);
    EXPECT_FALSE(load.showSimpleRep()) << code;
  }
  // Type 110 is not global although 10 is, whereas 10016 above is.
  for (long code : {27L, 110L, 11L, 20L}) {
    load.setLoadType(code);
    EXPECT_FALSE(load.loadIsGlobal()) << code;
    EXPECT_TRUE(load.showSimpleRep()) << code;
  }

  // The setters store any value; only check compares them with the limits. The three values lie
  // just outside, and the assertions must come in the order load case, group, type.
  load.setLoadCase(1001);
  load.setGroupNb(-1);
  load.setLoadType(100000);
  load.check();
  std::vector<std::wstring> raised;
  for (const auto& a : AssertionRecorder::raised()) raised.push_back(a.expression);
  EXPECT_EQ(raised, (std::vector<std::wstring>{L"m_iLoadcase >= 0 && m_iLoadcase <= 1000", L"m_iGroupNb >= 0",
                                              L"m_iLoadType >= 0 && m_iLoadType < 100000"}));
  // An assertion reports and does not correct, so the value is still there.
  EXPECT_EQ(load.getLoadcase(), 1001);
  // Without this the three earlier assertions would hide whether the limits 1000, 0 and 99999
  // themselves pass.
  AssertionRecorder::raised().clear();
  load.setLoadCase(1000);
  load.setGroupNb(0);
  load.setLoadType(99999);
  load.check();
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

// The source is registered under AcDbEntity, so a copy that tested it with KRV_CFreeLoad::cast
// would skip it without notice.
TEST_F(FreeLoadTest, PropertiesCopyBetweenFreeLoadsWhateverTheirRegisteredParent)
{
  const AcDbObjectId owner = addPoint();
  TestLoadUnderEntity source;
  fill(source, owner);
  TestLoadUnderBase target;
  target.copyPropertiesFrom(source);
  expectFilled(target, owner);

  TestLoadUnderBase during;
  // While an undo or redo is marked as running the copy must do nothing, so the target keeps load
  // case 1 and no owner. Passing null afterwards ends that state.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  during.copyPropertiesFrom(source);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_EQ(during.getLoadcase(), 1);
  EXPECT_TRUE(during.getOwnerId().isNull());
}

TEST_F(FreeLoadTest, TheRuntimeClassFollowsTheRegisteredParent)
{
  AcRxClass* cls = KRV_CFreeLoad::desc();
  ASSERT_TRUE(cls);
  ASSERT_TRUE(cls->myParent());
  EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbEntity");
  // A missing name may be a null pointer or an empty string; both are accepted, and the pointer is
  // tested before it is read.
  EXPECT_FALSE(cls->dxfName() && *cls->dxfName());
  EXPECT_FALSE(cls->appName() && *cls->appName());
  // The base is abstract, so its runtime class has no object to make.
  EXPECT_EQ(cls->create(), nullptr);

  TestLoadUnderBase underBase;
  TestLoadUnderEntity underEntity;
  EXPECT_EQ(KRV_CFreeLoad::cast(&underBase), &underBase);
  EXPECT_EQ(KRV_CFreeLoad::cast(&underEntity), nullptr);
}

TEST_F(FreeLoadTest, CloningGivesTheCloneTheBasePropertiesAndOwner)
{
  const AcDbObjectId owner = addPoint();
  // Both registrations are run because cloning must carry the base properties over even where the
  // runtime cast to KRV_CFreeLoad gives null.
  for (bool underBase : {true, false}) {
    SCOPED_TRACE(underBase);
    TestLoadBody* load = underBase ? static_cast<TestLoadBody*>(new TestLoadUnderBase)
                                   : static_cast<TestLoadBody*>(new TestLoadUnderEntity);
    load->setDatabaseDefaults(db);
    fill(*load, owner);
    const AcDbObjectId id = append(load);

    AcDbObject* space = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // One map serves both deepClone calls: the first enters the clone, which the second then
    // finds.
    AcDbIdMapping idMap;
    idMap.setDestDb(db);
    AcDbObject* clone = nullptr;
    EXPECT_EQ(load->deepClone(space, clone, idMap, 1, nullptr), Acad::eOk);
    ASSERT_TRUE(clone);
    auto* cloned = dynamic_cast<KRV_CFreeLoad*>(clone);
    ASSERT_TRUE(cloned);
    expectFilled(*cloned, owner);

    // Asked again, the map already holds the clone: nothing more is made.
    AcDbObject* again = nullptr;
    EXPECT_EQ(load->deepClone(space, again, idMap, 1, nullptr), Acad::eOk);
    EXPECT_EQ(again, nullptr);
    // The test owns a clone that has no object id and deletes it; a clone in the drawing is closed
    // instead.
    if (clone->objectId().isNull())
      delete clone;
    else
      clone->close();
    space->close();
    load->close();
    (void)id;
  }
}

TEST_F(FreeLoadTest, ErasingAnAttachedLoadTellsItsElementWhenBothHooksAreSet)
{
  // The hooks are plain function pointers, so their lambdas cannot capture and have to use static
  // variables. Those outlive the test, which is why both are set again before use.
  static std::vector<std::wstring> calls;
  static Acad::ErrorStatus answer = Acad::eOk;
  calls.clear();
  answer = Acad::eOk;
  g_unlinkLoadFromStElem = [](const AcDbObjectId&, const AcDbObjectId&) {
    calls.push_back(L"unlink");
    return answer;
  };
  g_linkLoadToStElem = [](const AcDbObjectId&, const AcDbObjectId&) {
    calls.push_back(L"link");
    return answer;
  };

  const AcDbObjectId owner = addPoint();
  // After append the load is still open for writing, as erase needs. Erasing calls the unlink hook
  // and unerasing the link hook.
  const auto eraseAndUnerase = [&](bool isFree, const AcDbObjectId& ownerId) {
    auto* load = new TestLoadUnderBase;
    load->setDatabaseDefaults(db);
    load->setIsFreeLoad(isFree ? 1 : 0);
    load->setOwnerElId(ownerId);
    append(load);
    EXPECT_EQ(load->erase(true), Acad::eOk);
    EXPECT_EQ(load->erase(false), Acad::eOk);
    load->close();
  };

  eraseAndUnerase(false, owner);
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"unlink", L"link"}));
  calls.clear();
  // Being attached is not enough without an owner, and an owner does not count for a free load, so
  // neither case reaches a hook.
  eraseAndUnerase(true, owner);
  eraseAndUnerase(false, AcDbObjectId::kNull);
  EXPECT_TRUE(calls.empty());
  // With one hook missing the other is not called either, which keeps an erase from unlinking a
  // load that could not be linked again.
  g_linkLoadToStElem = nullptr;
  eraseAndUnerase(false, owner);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A hook that fails is asserted; the erase still succeeds.
  g_linkLoadToStElem = g_unlinkLoadFromStElem;
  answer = Acad::eInvalidInput;
  eraseAndUnerase(false, owner);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(AssertionRecorder::raised().size(), 2u);
  // The compared text is the asserted expression itself, so renaming the variable es in the hook
  // code fails this test.
  for (const auto& a : AssertionRecorder::raised()) EXPECT_EQ(a.expression, L"es == Acad::eOk");
}

TEST_F(FreeLoadTest, DashedOutlineOnlyForProjectedLoadsAndCommonIndices)
{
  TestLoadUnderBase load;
  // Three lower points meet two upper ones; the surplus lower point must be ignored and not paired
  // with a missing index.
  const KRV_CLoadPntVec lower = pointsWith({1, 2, 3});
  KRV_CLoadPntVec upper = pointsWith({1, 2});
  for (auto& p : upper) p.point.y = 1;
  const struct {
    long code;
    std::size_t polylines;
  } cases[] = {{17, 4}, {119, 4}, {16, 0}, {20, 0}};
  // Type 119 draws like a projected load, while 16 and 20 draw nothing. The four polylines are two
  // connectors plus the two edges of the closed outline, which for two points runs there and back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    load.setLoadType(c.code);
    plat::gi::Recorder recorder;
    load.drawDashedLines(&recorder.worldDraw(), lower, upper);
    std::vector<std::vector<AcGePoint3d>> lines;
    for (const auto& entry : recorder.displayList())
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(line->points);
    ASSERT_EQ(lines.size(), c.polylines);
    if (c.polylines == 0) continue;
    // Lower to upper at indices 0 and 1, then the closed upper outline.
    EXPECT_EQ(lines[0], (std::vector<AcGePoint3d>{lower[0].point, upper[0].point}));
    EXPECT_EQ(lines[1], (std::vector<AcGePoint3d>{lower[1].point, upper[1].point}));
    EXPECT_EQ(lines[2], (std::vector<AcGePoint3d>{upper[0].point, upper[1].point}));
    EXPECT_EQ(lines[3], (std::vector<AcGePoint3d>{upper[1].point, upper[0].point}));
  }
}

TEST_F(FreeLoadTest, TheKeptArrowDirectionAnswersHalfTheValueAlongGlobalAxes)
{
  TestLoadUnderBase load;
  // An impossible direction shows whether the vector was written: types such as 10, 20 and 27 have
  // to leave it alone.
  const AcGeVector3d unset(9, 9, 9);
  const struct {
    long code;
    AcGeVector3d expected;
  } cases[] = {
      {11, AcGeVector3d(-1, 0, 0)}, {14, AcGeVector3d(-1, 0, 0)}, {21, AcGeVector3d(-1, 0, 0)},
      {24, AcGeVector3d(-1, 0, 0)}, {15, AcGeVector3d(0, -1, 0)}, {22, AcGeVector3d(0, -1, 0)},
      {19, AcGeVector3d(0, 0, -1)}, {126, AcGeVector3d(0, 0, -1)}, {10, unset},
      {20, unset},                  {27, unset},                  {9, unset},
  };
  // With the value 2.0 the result is minus half of it, so type 14 gives (-1, 0, 0) and type 15
  // gives (0, -1, 0). Type 126 answers along z.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each call raises an assertion, even when it leaves the vector alone, so the list is emptied
    // for front() to belong to this type.
    AssertionRecorder::raised().clear();
    load.setLoadType(c.code);
    AcGeVector3d v = unset;
    load.calcArrowDirVec(v, 2.0);
    EXPECT_TRUE(v.isEqualTo(c.expected));
    ASSERT_FALSE(AssertionRecorder::raised().empty());
    EXPECT_EQ(AssertionRecorder::raised().front().expression, L"false");
    const RecordedAssertion& raised = AssertionRecorder::raised().front();
    EXPECT_EQ(raised.level, krv::smartassert::AL_DEBUG);
    ASSERT_EQ(raised.messages.size(), 1u);
    EXPECT_NE(raised.messages[0].find(L"DEACTIVATED"), std::wstring::npos);
  }
}

TEST_F(FreeLoadTest, ArrowHeadIsAFilledShellWithItsEdgesInColourSeven)
{
  for (AcGiRegenType regen : {kAcGiStandardDisplay, kAcGiRegenForOsnap}) {
    SCOPED_TRACE(regen);
    plat::gi::RecorderOptions options;
    options.regenType = regen;
    plat::gi::Recorder recorder(options);
    // Colour 3 is set beforehand to show that the edges' colour 7 does not leak into what is drawn
    // next.
    recorder.worldDraw().subEntityTraits().setColor(3);
    krvg_arrowHead(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                   &recorder.worldDraw(), L"0", 0.5);
    std::size_t shells = 0, lines = 0;
    for (const auto& entry : recorder.displayList()) {
      if (const auto* shell = std::get_if<plat::gi::Shell>(&entry.primitive)) {
        ++shells;
        // Vertices 0 to 7 form the base and 8 is the tip. Eight side triangles and the base
        // octagon make nine faces, and the last triangle wraps round from 7 to 0.
        EXPECT_EQ(shell->vertices.size(), 9u);
        ASSERT_EQ(shell->loops.size(), 9u);
        EXPECT_EQ(shell->loops[0].indices, (std::vector<Adesk::UInt32>{0, 8, 1}));
        EXPECT_EQ(shell->loops[7].indices, (std::vector<Adesk::UInt32>{7, 8, 0}));
        EXPECT_EQ(shell->loops[8].indices.size(), 8u);
        EXPECT_EQ(entry.traits.fill, kAcGiFillAlways);
      }
      if (std::get_if<plat::gi::Polyline>(&entry.primitive)) {
        ++lines;
        EXPECT_TRUE(entry.traits.color.isByACI());
        EXPECT_EQ(entry.traits.color.colorIndex(), 7);
      }
    }
    // Regeneration for object snap leaves out the filled shell but keeps the edges.
    EXPECT_EQ(shells, regen == kAcGiRegenForOsnap ? 0u : 1u);
    // An eight-sided pyramid has 8 edges round its base and 8 up to its tip.
    EXPECT_EQ(lines, 16u);
    EXPECT_EQ(recorder.worldDraw().subEntityTraits().color(), 3);
  }
}

TEST_F(FreeLoadTest, AnExceptionIsToldOncePerFunctionAndAnswered)
{
  TestLoadUnderBase load;
  // Eight calls throw in the two rounds, two for each function. Every one must answer
  // eNotApplicable, but the message is expected four times in all, once per function.
  for (int round = 0; round < 2; ++round) {
    ThrowingDwgFiler dwg(AcDb::kCopyFiler, db);
    EXPECT_EQ(load.dwgOutFields(&dwg), Acad::eNotApplicable);
    EXPECT_EQ(load.dwgInFields(&dwg), Acad::eNotApplicable);
    ThrowingDxfFiler dxf(AcDb::kBagFiler, db);
    EXPECT_EQ(load.dxfOutFields(&dxf), Acad::eNotApplicable);
    EXPECT_EQ(load.dxfInFields(&dxf), Acad::eNotApplicable);
  }
  const std::wstring told = plat::messageSink().commandLineText();
  std::size_t count = 0;
  // The search resumes one character behind the last find, so the same message is not counted
  // twice.
  for (std::size_t at = told.find(L"Kritischer Fehler"); at != std::wstring::npos;
       at = told.find(L"Kritischer Fehler", at + 1))
    ++count;
  EXPECT_EQ(count, 4u);

  // A hook that throws: the erase answers 105.
  g_unlinkLoadFromStElem = [](const AcDbObjectId&, const AcDbObjectId&) -> Acad::ErrorStatus {
    throw std::runtime_error("hook");
  };
  // Both hooks have to be set, or the erase would call neither and nothing would throw.
  g_linkLoadToStElem = g_unlinkLoadFromStElem;
  auto* attached = new TestLoadUnderBase;
  attached->setDatabaseDefaults(db);
  attached->setIsFreeLoad(0);
  attached->setOwnerElId(addPoint());
  append(attached);
  // The exception must end inside erase and come back as an error code. The load is still open
  // after that and has to be closed.
  EXPECT_EQ(attached->erase(true), Acad::eCannotBeErasedByCaller);
  attached->close();
}
