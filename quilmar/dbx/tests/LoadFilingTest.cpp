// The common load part of the load records: its DWG layout, the records of
// older versions and their derivations, refusals of newer ones, and the DXF
// form with its 16-bit groups and end marker.
#include "LoadTestSupport.h"

#include "dbelement.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cstdint>

namespace {

// Files the project-database link block of a record.
struct LinkFiler : TestLoad {
  using krv::doc::DatabaseElementBase::dwgInFields;
  using krv::doc::DatabaseElementBase::dwgOutFields;
};

// The fields of a common load part written one by one.
struct CommonRecord {
  // Decides what write() files: the load case from 2 on, the uniform flag to the element length
  // from 3 on, the link block from 4 on. A test lowers it to get an older record.
  Adesk::UInt16 version = 4;
  Adesk::Int32 elementNumber = 7;
  double endValue = 12.0;
  double loadLength = 0.5;
  Adesk::Int32 loadType = 13;
  double startParam = 0.25;
  double startValue = 10.0;
  bool visible = true;
  Adesk::Int32 loadCase = 3;
  AcDbObjectId owner;
  // Stands against the start value 10 and end value 12 above, so a record with these defaults
  // comes back with the flag cleared. A test that needs it true has to make the values equal or
  // set it after reading.
  bool uniform = true;
  Adesk::Int16 distribution = 1;
  Adesk::Int16 elementType = 3;
  Adesk::Int16 category = 6;
  double elementLength = 8.0;

  // The order of the calls is the record layout, because a DWG filer carries no field names: a
  // field moved or left out shifts each later read. The final rewind lets the caller read from the
  // start at once.
  void write(plat::MemoryDwgFiler& filer) const
  {
    TestLoad probe;
    // The qualified call files the entity part alone. An unqualified one would dispatch to the
    // load and write a second load part.
    probe.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(version);
    // The link block sits between the version and the element number, so a reader must know the
    // version before it can find the remaining fields.
    if (version >= 4) {
      probe.setNodDatabaseId(AcDbObjectId::kNull, L"OTHER");
      LinkFiler::dwgOutFields(probe, filer);
    }
    filer.writeInt32(elementNumber);
    filer.writeDouble(endValue);
    filer.writeDouble(loadLength);
    filer.writeInt32(loadType);
    filer.writeDouble(startParam);
    filer.writeDouble(startValue);
    filer.writeBoolean(visible);
    if (version >= 2) filer.writeInt32(loadCase);
    filer.writeHardPointerId(AcDbHardPointerId(owner));
    if (version >= 3) {
      filer.writeBoolean(uniform);
      filer.writeInt16(distribution);
      filer.writeInt16(elementType);
      filer.writeInt16(category);
      filer.writeDouble(elementLength);
    }
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dwgOutFields(&filer);
    filer.writeInt32(40140877);
    filer.rewind();
  }
};

class LoadFiling : public LoadDbTest {
protected:
  // Hands back the status instead of asserting it, so that refused records can be tested through
  // the same path as accepted ones.
  Acad::ErrorStatus read(const CommonRecord& record, TestLoad& load)
  {
    plat::MemoryDwgFiler filer;
    record.write(filer);
    return load.dwgInFields(&filer);
  }

  // Gives the index of the first item behind the marker, the version in the load part: a marker at
  // 5 gives 6. Without a marker the result is one past the size, so it may be used as an index
  // only on lists that hold it.
  static std::size_t itemAfter(const std::vector<plat::DxfItem>& items, const wchar_t* subclass)
  {
    std::size_t i = 0;
    while (i < items.size() && !(items[i].code == 100 && items[i].value.string == subclass)) ++i;
    return i + 1;
  }
};

// Reads the filed record twice: first field by field, which pins the order and width of each one,
// then through dwgInFields, which shows that the class reads back what it wrote.
TEST_F(LoadFiling, DwgRecordInItsOrderEndingWithTheMarker)
{
  const AcDbObjectId owner = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(6, 0, 0));
  TestLoad load(KRV_CQuilmarLoad::kTruss, 0.1, 0.6);
  load.setOwnerElement(owner);
  load.setLoadType(12);
  load.setLoadCase(4);
  load.setStartValue(2.0);
  load.setEndValue(3.0);
  load.setVisible(false);
  load.setUniformDistribution(false);
  load.setNodDatabaseId(AcDbObjectId::kNull, L"OTHER");
  // The result is dropped, but the call comes before filing, where the length is expected as 6.0,
  // the distance between the owner's end points.
  load.getElementLength();
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(load.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();

  TestLoad probe;
  // Moves the filer past the entity part, so that the next read meets the version.
  probe.AcDbEntity::dwgInFields(&filer);
  Adesk::UInt16 version = 0;
  filer.readUInt16(&version);
  EXPECT_EQ(version, 4);
  LinkFiler::dwgInFields(probe, filer);
  EXPECT_EQ(probe.getNodDatabaseName(), L"OTHER");
  Adesk::Int32 i32 = 0;
  Adesk::Int16 i16 = 0;
  double d = 0;
  // Starts true, so the false expected for the visibility has to come from the record.
  Adesk::Boolean b = Adesk::kTrue;
  AcDbHardPointerId id;
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 0) << "element number of an owner without one";
  filer.readDouble(&d);
  EXPECT_DOUBLE_EQ(d, 3.0);
  filer.readDouble(&d);
  EXPECT_DOUBLE_EQ(d, 0.6);
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 12);
  filer.readDouble(&d);
  EXPECT_DOUBLE_EQ(d, 0.1);
  filer.readDouble(&d);
  EXPECT_DOUBLE_EQ(d, 2.0);
  filer.readBoolean(&b);
  EXPECT_FALSE(b);
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 4);
  filer.readHardPointerId(&id);
  EXPECT_EQ(AcDbObjectId(id), owner);
  filer.readBoolean(&b);
  EXPECT_FALSE(b);
  // Distribution, element type and category, in the order CommonRecord::write files them. The 0 in
  // the middle is the kTruss given to the constructor.
  for (int expected : {1, 0, 3}) {
    filer.readInt16(&i16);
    EXPECT_EQ(i16, expected);
  }
  filer.readDouble(&d);
  EXPECT_DOUBLE_EQ(d, 6.0);
  // The filer allocates the buffer of the chunk, so the test has to release it with acdbFree.
  ads_binary chunk{0, nullptr};
  filer.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  filer.readInt32(&i32);
  EXPECT_EQ(i32, 40140877);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);

  filer.rewind();
  TestLoad copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(copy.arePropertiesIdenticalTo(&load));
  EXPECT_EQ(copy.getOwnerElementId(), owner);
  EXPECT_FALSE(copy.isVisible());
  EXPECT_EQ(copy.getNodDatabaseName(), L"OTHER");
}

TEST_F(LoadFiling, NewerRecordRefusedBeforeAnyWarning)
{
  CommonRecord record;
  // One above the 4 that the class itself files.
  record.version = 5;
  TestLoad load;
  EXPECT_EQ(read(record, load), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), 0u);
  // The record carries load type 13, so 10 shows that the refusal came before this field was taken
  // over.
  EXPECT_EQ(load.loadType(), 10);
}

TEST_F(LoadFiling, OlderRecordsDeriveWhatTheyLack)
{
  const AcDbObjectId owner = addLinear<KRV_CBeam>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0));
  struct Row {
    // The expected values per record. A version 1 record has no load case and gives 1, not the 3
    // of CommonRecord; versions 1 and 2 have no category either, so their 6 is derived while
    // reading.
    Adesk::UInt16 version;
    double endValue;
    int loadCase, uniform, category;
  } rows[] = {
      {1, 10.0, 1, 1, 6},  // no load case; equal values give the uniform flag
      {1, 12.0, 1, 0, 6},
      {2, 12.0, 3, 0, 6},
      {3, 12.0, 3, 0, 6},  // uniform line load with different values: cleared
      {4, 12.0, 3, 0, 6},
      {4, 10.0, 3, 1, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.version << " " << row.endValue);
    CommonRecord record;
    record.version = row.version;
    record.endValue = row.endValue;
    record.owner = owner;
    TestLoad load(KRV_CQuilmarLoad::kBeam);
    // A name that no row expects, so both outcomes must come from reading: OTHER from the link
    // block of version 4, VAVAZ, the database of the fixture, for the versions without one.
    load.setNodDatabaseId(AcDbObjectId::kNull, L"MINE");
    ASSERT_EQ(read(record, load), Acad::eOk);
    EXPECT_EQ(load.loadCase(), row.loadCase);
    EXPECT_EQ(load.getUniformDistribution(), row.uniform == 1);
    EXPECT_EQ(load.getLoadTypeCategory(), row.category);
    EXPECT_EQ(load.loadType(), 13);
    EXPECT_EQ(load.getNodDatabaseName(), row.version >= 4 ? L"OTHER" : L"VAVAZ");
    // The owner is 5 long while version 3 and 4 records file 8.0, so the length follows the owner
    // and not the record.
    EXPECT_DOUBLE_EQ(load.getElementLength(), 5.0);
  }
  // The count runs over all rows together, so it doesn't tell which version was reported.
  EXPECT_GT(messagesShown(), 0u) << "older records are reported";
}

// The element number, load type and load case stand under group 70 while
// it holds them; one beyond it stands whole under its 32-bit twin 90, never
// wrapped, and comes back whole from both formats.
TEST_F(LoadFiling, DxfKeepsTheUniformFlagAndEveryNumberWhole)
{
  const AcDbObjectId owner = addLinear(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  const struct {
    const char* what;
    Adesk::Int32 elementNumber, loadType, loadCase;
    int elementCode, typeCode, caseCode;
  } cases[] = {
      {"all fit", 32767, -32768, 3, 70, 70, 70},
      {"element number beyond", 40000, 13, 3, 90, 70, 70},
      {"load type beyond", 7, 40013, 3, 70, 90, 70},
      {"load case below", 7, 13, -32769, 70, 70, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CommonRecord record;
    record.elementNumber = c.elementNumber;
    record.loadType = c.loadType;
    record.loadCase = c.loadCase;
    record.owner = owner;
    TestLoad load;
    ASSERT_EQ(read(record, load), Acad::eOk);
    // Reading the DWG record cleared the flag, as 10 and 12 differ. It is set again here to show
    // that the DXF reader keeps it despite the unequal values.
    EXPECT_FALSE(load.getUniformDistribution());
    load.setUniformDistribution(true);

    plat::MemoryDxfFiler filer;
    ASSERT_EQ(load.dxfOutFields(&filer), Acad::eOk);
    const std::vector<plat::DxfItem> items = filer.items();
    const std::size_t first = itemAfter(items, L"KRV_CQUILMARLOAD");
    // Version, element number, end value, load length, load type, start parameter, start value,
    // visibility, load case, owner, uniform flag, distribution, element type, category, element
    // length, chunk and end marker. The three cases' own codes switch between 70 and 90; the
    // others are fixed.
    const int codes[] = {90, c.elementCode, 40, 40, c.typeCode, 40, 40, 290, c.caseCode, 340, 290, 70, 70, 70, 40, 310, 90};
    ASSERT_EQ(items.size(), first + std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i) EXPECT_EQ(items[first + i].code, codes[i]) << i;
    EXPECT_EQ(items.back().value.integer, 40140877);

    filer.rewindFiler();
    TestLoad copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    EXPECT_TRUE(copy.getUniformDistribution());
    EXPECT_EQ(copy.elementNumber(), c.elementNumber);
    EXPECT_EQ(copy.loadType(), c.loadType);
    EXPECT_EQ(copy.loadCase(), c.loadCase);
    EXPECT_EQ(copy.getOwnerElementId(), owner);
    // The copy was built as a truss, so the beam comes from the 3 in the record.
    EXPECT_EQ(copy.getElementType(), KRV_CQuilmarLoad::kBeam);
    EXPECT_DOUBLE_EQ(copy.startValue(), 10.0);
    EXPECT_DOUBLE_EQ(copy.endValue(), 12.0);
    EXPECT_EQ(raised(L"dUzurOvede == iTestValue"), 0);

    // Filed from the DXF copy, so the numbers have passed through both formats by the time they
    // are compared.
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(copy.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    TestLoad fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(fromDwg.elementNumber(), c.elementNumber);
    EXPECT_EQ(fromDwg.loadType(), c.loadType);
    EXPECT_EQ(fromDwg.loadCase(), c.loadCase);
  }
}

// A flag group holding another integer than 0 or 1 is true, in the DXF
// copy and after a binary round trip of it alike.
TEST_F(LoadFiling, DxfFlagsOfAnyIntegerAreTrueInBothFormats)
{
  // Start and end value keep their defaults. Unequal ones would make the binary read clear the
  // uniform flag, whatever the DXF reader had made of the 2.
  TestLoad load;
  load.setVisible(false);
  load.setUniformDistribution(false);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(load.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  const std::size_t first = itemAfter(items, L"KRV_CQUILMARLOAD");
  // Offsets from the version item: 7 is the visibility, 10 the uniform flag. The check of the code
  // inside the loop catches a changed layout before the wrong item is replaced.
  for (std::size_t flag : {first + 7, first + 10}) {
    ASSERT_EQ(items[flag].code, 290);
    items[flag] = plat::makeDxfItem(290, plat::DxfValue::ofInteger(plat::DxfValueType::Bool, 2));
  }
  plat::MemoryDxfFiler damaged;
  damaged.setItems(items);
  TestLoad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&damaged), Acad::eOk);
  plat::MemoryDwgFiler binary;
  ASSERT_EQ(fromDxf.dwgOutFields(&binary), Acad::eOk);
  binary.rewind();
  TestLoad fromBinary;
  ASSERT_EQ(fromBinary.dwgInFields(&binary), Acad::eOk);
  for (const TestLoad* copy : {&fromDxf, &fromBinary}) {
    EXPECT_TRUE(copy->isVisible());
    EXPECT_TRUE(copy->getUniformDistribution());
  }
}

// Alters one good item list in three ways. A newer version and a missing subclass marker are
// refused with different statuses; a wrong end marker is only reported and the load is still read.
TEST_F(LoadFiling, DxfRefusalsAndAWrongMarker)
{
  TestLoad load;
  load.setEndValue(4.0);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(load.dxfOutFields(&filer), Acad::eOk);
  const std::vector<plat::DxfItem> items = filer.items();
  const std::size_t version = itemAfter(items, L"KRV_CQUILMARLOAD");

  std::vector<plat::DxfItem> newer = items;
  newer[version] = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 5));
  plat::MemoryDxfFiler newerFiler;
  newerFiler.setItems(newer);
  TestLoad refused;
  EXPECT_EQ(refused.dxfInFields(&newerFiler), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), 0u);

  std::vector<plat::DxfItem> unmarked = items;
  // The item before the version is the subclass marker itself, so this removes the marker and
  // leaves the fields in place.
  unmarked.erase(unmarked.begin() + static_cast<std::ptrdiff_t>(version) - 1);
  plat::MemoryDxfFiler unmarkedFiler;
  unmarkedFiler.setItems(unmarked);
  TestLoad missing;
  EXPECT_EQ(missing.dxfInFields(&unmarkedFiler), Acad::eBadDxfSequence);

  std::vector<plat::DxfItem> damaged = items;
  damaged.back() = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 1));
  plat::MemoryDxfFiler damagedFiler;
  damagedFiler.setItems(damaged);
  TestLoad read;
  EXPECT_EQ(read.dxfInFields(&damagedFiler), Acad::eOk);
  // The one report belongs to this last read, and the end value 4.0 shows that the fields before
  // the marker were kept.
  EXPECT_EQ(raised(L"dUzurOvede == iTestValue"), 1);
  EXPECT_DOUBLE_EQ(read.endValue(), 4.0);
}

}  // namespace
