// The quad load: its four values and the uniform first one, its DWG records
// of every version, its DXF part with the four values, its property copy and
// its figure, which only the extension draws.
#include "ElementBaseTestSupport.h"
#include "LoadTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

namespace {

// The helpers read and write the four values in a fixed order and build records of the two older
// DWG layouts by hand, so the reader can be tested against data the present writer does not
// produce.
class QuadLoad : public LoadDbTest {
protected:
  static std::vector<double> values(const KRV_CWzqQuadLoad& load)
  {
    return {load.loadValue1(), load.loadValue2(), load.loadValue3(), load.loadValue4()};
  }

  static void setValues(KRV_CWzqQuadLoad& load, double a, double b, double c, double d)
  {
    // Value 1 has to be set first because it overwrites the other three. Set last, it would turn
    // 1, 2, 3, 4 into 1, 1, 1, 1.
    load.setLoadValue1(a);
    load.setLoadValue2(b);
    load.setLoadValue3(c);
    load.setLoadValue4(d);
  }

  // A record of version 1 or 2: the host's entity part, the version, the
  // owner, the four values, (version 2) load case and a code.
  static void writeOld(plat::MemoryDwgFiler& filer, Adesk::UInt16 version, const AcDbObjectId& owner)
  {
    KRV_CWzqQuadLoad probe;
    // The qualified call writes the entity part alone and bypasses the quad load's own writer, so
    // the older layout can follow it.
    probe.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(version);
    filer.writeHardPointerId(AcDbHardPointerId(owner));
    for (double v : {1.0, 2.0, 3.0, 4.0}) filer.writeDouble(v);
    // Version 1 goes straight from the four values to the chunk. It has no load case, and its
    // reader has to supply one.
    if (version == 2) {
      filer.writeInt32(6);
      filer.writeInt32(13);
    }
    // The chunk holds a single zero byte. The chunk and the number after it end the record in both
    // versions.
    char byte = 0;
    KRV_CBinaryChunk<char> chunk(&byte);
    chunk.dwgOutFields(&filer);
    filer.writeInt32(40140877);
    // The filer is left at its start, ready for the reader.
    filer.rewind();
  }
};

TEST_F(QuadLoad, FirstValueSetsAllFour)
{
  KRV_CWzqQuadLoad load;
  EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kQuad);
  EXPECT_EQ(load.getLoadTypeCategory(), 5);
  // A new load has the value 10 at all four corners.
  EXPECT_EQ(values(load), (std::vector<double>{10, 10, 10, 10}));
  setValues(load, 1, 2, 3, 4);
  EXPECT_EQ(values(load), (std::vector<double>{1, 2, 3, 4}));
  load.setLoadValue1(5.0);
  EXPECT_EQ(values(load), (std::vector<double>{5, 5, 5, 5}));
  // Values 2 to 4 change on their own, in contrast to value 1.
  load.setLoadValue3(2.0);
  EXPECT_EQ(values(load), (std::vector<double>{5, 5, 2, 5}));
  // The start value is passed on to value 1 and so reaches all four.
  load.setStartValue(7.0);
  EXPECT_EQ(values(load), (std::vector<double>{7, 7, 7, 7}));
  {
    // While UndoRunning is alive the setters change nothing, so the sevens survive both calls.
    UndoRunning undo;
    load.setLoadValue1(1.0);
    load.setLoadValue4(1.0);
  }
  EXPECT_EQ(values(load), (std::vector<double>{7, 7, 7, 7}));

  load.setDistribution(KRV_CQuilmarLoad::kLineLoad);
  // The load answers LD_POINT even though a line load was asked for.
  EXPECT_EQ(load.getLtDistribution(), krv::elem::LD_POINT);
}

TEST_F(QuadLoad, DwgRecordsOfEveryVersion)
{
  KRV_CWzqQuadLoad load;
  setValues(load, 1.5, 2.5, 3.5, 4.5);
  load.setLoadCase(8);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(load.dwgOutFields(&filer), Acad::eOk);
  // Writing leaves the filer at the end of the data, so it must be rewound before reading.
  filer.rewind();
  KRV_CWzqQuadLoad copy;
  ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(values(copy), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));
  EXPECT_EQ(copy.loadCase(), 8);

  // The owner is a quad in the drawing, so the id in the record refers to a real object.
  const AcDbObjectId quad = add(new KRV_CWzqQuad());
  for (Adesk::UInt16 version : {1, 2}) {
    SCOPED_TRACE(version);
    plat::MemoryDwgFiler old;
    writeOld(old, version, quad);
    KRV_CWzqQuadLoad read;
    ASSERT_EQ(read.dwgInFields(&old), Acad::eOk);
    EXPECT_EQ(read.getOwnerElementId(), quad);
    EXPECT_EQ(values(read), (std::vector<double>{1, 2, 3, 4}));
    // Load case 6 comes from the version 2 record. Version 1 holds none and gets 1.
    EXPECT_EQ(read.loadCase(), version == 2 ? 6 : 1);
    // Neither layout contains a load type, so the expected 10 does not come from the record.
    EXPECT_EQ(read.loadType(), 10);
    EXPECT_EQ(read.getElementType(), KRV_CQuilmarLoad::kQuad);
  }

  // The version follows the host's entity part; 4 is refused before any
  // warning.
  plat::messageSink().clear();
  KRV_CWzqQuadLoad probe;
  plat::MemoryDwgFiler newer;
  probe.AcDbEntity::dwgOutFields(&newer);
  newer.writeUInt16(4);
  newer.rewind();
  // Entity part and version number are all this record holds. The refusal must therefore come
  // before any further field is read.
  EXPECT_EQ(probe.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(messagesShown(), 0u);
}

TEST_F(QuadLoad, CommonPartOfAnotherKindReadsAsQuadLoad)
{
  TestLoad other(KRV_CQuilmarLoad::kBeam);
  other.setLoadType(33);
  plat::MemoryDwgFiler filer;
  other.AcDbEntity::dwgOutFields(&filer);
  // This builds a version 3 record by hand: entity part, version, the common part of a beam load,
  // four values, the chunk and the closing number.
  filer.writeUInt16(3);
  other.dwgOutFields(&filer);
  for (double v : {1.0, 2.0, 3.0, 4.0}) filer.writeDouble(v);
  char byte = 0;
  KRV_CBinaryChunk<char> chunk(&byte);
  chunk.dwgOutFields(&filer);
  filer.writeInt32(40140877);
  filer.rewind();
  KRV_CWzqQuadLoad load;
  ASSERT_EQ(load.dwgInFields(&filer), Acad::eOk);
  // The reader sets kind and category back to those of a quad load. Load type 33 is kept, which
  // shows that the common part was really read.
  EXPECT_EQ(load.getElementType(), KRV_CQuilmarLoad::kQuad);
  EXPECT_EQ(load.getLoadTypeCategory(), 5);
  EXPECT_EQ(load.loadType(), 33);

  // The DXF reader takes the same kind: the common part's element type and
  // category groups holding 77 read back as a quad load's.
  plat::MemoryDxfFiler written;
  ASSERT_EQ(load.dxfOutFields(&written), Acad::eOk);
  std::vector<plat::DxfItem> items = written.items();
  std::size_t first = 0;
  // Looks for the marker that opens the common part. If there is none, first equals the size and
  // at() below throws.
  while (first < items.size() && !(items[first].code == 100 && items[first].value.string == L"KRV_CQUILMARLOAD"))
    ++first;
  for (std::size_t field : {first + 13, first + 14}) {
    // Guards the two fixed positions: if the layout shifts to another group code, the test stops
    // here before it overwrites the wrong field.
    ASSERT_EQ(items.at(field).code, 70);
    items[field] = plat::makeDxfItem(70, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 77));
  }
  plat::MemoryDxfFiler damaged;
  damaged.setItems(items);
  KRV_CWzqQuadLoad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&damaged), Acad::eOk);
  EXPECT_EQ(fromDxf.getElementType(), KRV_CQuilmarLoad::kQuad);
  EXPECT_EQ(fromDxf.getLoadTypeCategory(), 5);
}

TEST_F(QuadLoad, DxfKeepsTheFourValuesAndReadsRecordsWithoutThem)
{
  KRV_CWzqQuadLoad load;
  setValues(load, 1.5, 2.5, 3.5, 4.5);
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(load.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  ASSERT_GE(items.size(), 5u);
  // The quad load's own part is the last five groups, its marker and the four values. The size
  // check above keeps the subtraction from wrapping around.
  EXPECT_EQ(items[items.size() - 5].code, 100);
  EXPECT_EQ(items[items.size() - 5].value.string, L"KRV_CWZQQUADLOAD");
  filer.rewindFiler();
  KRV_CWzqQuadLoad copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(values(copy), (std::vector<double>{1.5, 2.5, 3.5, 4.5}));

  // Cutting those five groups leaves a record that ends with the common part. It is still
  // accepted, and the four values keep their default of 10.
  items.resize(items.size() - 5);
  plat::MemoryDxfFiler older;
  older.setItems(items);
  KRV_CWzqQuadLoad plain;
  ASSERT_EQ(plain.dxfInFields(&older), Acad::eOk);
  EXPECT_EQ(values(plain), (std::vector<double>{10, 10, 10, 10}));
}

TEST_F(QuadLoad, CopiesTheValuesOfAnotherQuadLoad)
{
  KRV_CWzqQuadLoad source;
  setValues(source, 1, 2, 3, 4);
  KRV_CWzqQuadLoad target;
  {
    UndoRunning undo;
    // Copying during undo has no effect, so the target keeps its defaults until the second call.
    target.copyPropertiesFrom(source);
  }
  EXPECT_EQ(values(target), (std::vector<double>{10, 10, 10, 10}));
  target.copyPropertiesFrom(source);
  EXPECT_EQ(values(target), (std::vector<double>{1, 2, 3, 4}));
  // A load of another class has no four values to give. Its start value 9 is taken over and
  // spreads to all corners.
  TestLoad other;
  other.setStartValue(9.0);
  target.copyPropertiesFrom(other);
  EXPECT_EQ(values(target), (std::vector<double>{9, 9, 9, 9})) << "the start value sets the first value";
}

TEST_F(QuadLoad, FigureOnlyThroughTheExtension)
{
  const AcDbObjectId quad = add(new KRV_CWzqQuad());
  const AcDbObjectId id = addLoad(new KRV_CWzqQuadLoad(), quad);
  // Without an extension the load draws nothing, although it has an owner.
  EXPECT_TRUE(drawn(id).empty());
  RecordingLoadExtension extension;
  drawn(id);
  // A single drawn() leads to two calls. The earlier drawn() is not counted because the extension
  // did not exist then.
  EXPECT_EQ(extension.calls, (std::vector<std::wstring>{L"drawQuadLoad", L"drawQuadLoad"}));
  extension.calls.clear();
  // With switch 26 off, the drawing stops before it reaches the extension.
  settings().setSwitch(26, 0);
  drawn(id);
  EXPECT_TRUE(extension.calls.empty());

  KRV_CWzqQuadLoad free;
  GUID guid{};
  // A load outside any drawing forwards its class id query as well. eInvalidIndex is the recording
  // extension's answer.
  EXPECT_EQ(free.subGetClassID(&guid), Acad::eInvalidIndex);
  EXPECT_EQ(extension.calls, std::vector<std::wstring>{L"quad"});
}

}  // namespace
