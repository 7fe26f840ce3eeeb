// The design-parameter object: its DWG record with the version history, the
// refusal of newer records, the number's 16 bits and a new object's record.
#include "KRV_CObjDesignPar.h"

#include "BaseTestSupport.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxregsvc.h"

#include <cstring>
#include <new>

namespace {

// Besides the database, these tests share the process-wide message sink, which has to be empty at
// the start for the checks that reading raises no message.
class DesignParTest : public BaseDbTest {
protected:
  // The class must be registered before the hierarchy is built, or its runtime descriptor is not
  // linked to its parent. The sink is cleared last so that messages from the set-up do not count.
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CObjDesignPar::rxInit();
    acrxBuildClassHierarchy();
    plat::messageSink().clear();
  }
  // Each posted dialog uses up one queued answer, which ends the loop. The clear afterwards
  // removes those posts, so neither answers nor messages reach the next test.
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  static KRV_DESIGN_PAR record(double first)
  {
    // The flags are 1, 0, 1 and the values rise by one from `first`, so a swapped or shifted field
    // shows up in a comparison.
    KRV_DESIGN_PAR r{};
    r.bFlag1 = 1;
    r.bFlag2 = 0;
    r.bFlag3 = 1;
    for (int i = 0; i < 26; ++i) r.dValues[i] = first + i;
    return r;
  }

  // A record of `version` by hand: values of `first` on, as many as it holds.
  void writeRecord(plat::MemoryDwgFiler& f, Adesk::Int16 version, int values, bool chunk)
  {
    KRV_CObjDesignPar host;
    // The qualified call writes the base class part alone, without a virtual call to the object's
    // own writer. What follows can then be any version.
    host.AcDbObject::dwgOutFields(&f);
    f.writeInt16(version);
    f.writeInt16(17);
    // The flags are the reverse of those in record(), and number 17 and the values from 100 on
    // differ from it too. A test can so tell what was read from what the object held before.
    f.writeBoolean(Adesk::kFalse);
    f.writeBoolean(Adesk::kTrue);
    f.writeBoolean(Adesk::kFalse);
    for (int i = 0; i < values; ++i) f.writeDouble(100.0 + i);
    if (chunk) {
      unsigned char reserved = 0;
      KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&f);
    }
    f.rewind();
  }
};

}  // namespace

TEST_F(DesignParTest, RecordOfVersionFourReadsBackWhole)
{
  const KRV_DESIGN_PAR written = record(1.5);
  KRV_CObjDesignPar object(12, written);
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(object.dwgOutFields(&f), Acad::eOk);
  f.rewind();

  // This object serves to read past the base part, so that the filer stands at the version number.
  KRV_CObjDesignPar skip;
  ASSERT_EQ(skip.AcDbObject::dwgInFields(&f), Acad::eOk);
  Adesk::Int16 i = 0;
  f.readInt16(&i);
  EXPECT_EQ(i, 4);
  f.readInt16(&i);
  EXPECT_EQ(i, 12);
  Adesk::Boolean b = Adesk::kFalse;
  for (Adesk::Boolean expected : {Adesk::kTrue, Adesk::kFalse, Adesk::kTrue}) {
    f.readBoolean(&b);
    EXPECT_EQ(b, expected);
  }
  double d = 0;
  for (int k = 0; k < 26; ++k) {
    f.readDouble(&d);
    EXPECT_EQ(d, 1.5 + k);
  }
  ads_binary chunk{0, nullptr};
  // readBChunk allocates the buffer, and the caller has to release it with acdbFree.
  f.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);

  f.rewind();
  KRV_CObjDesignPar read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  KRV_DESIGN_PAR back{};
  read.getDesignPar(back);
  EXPECT_EQ(std::memcmp(&back, &written, sizeof back), 0);
  EXPECT_EQ(read.getGnr(), 12);
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(DesignParTest, OlderRecordsKeepTheValuesTheyDoNotHold)
{
  const struct {
    Adesk::Int16 version;
    int values;
    bool chunk;
  } cases[] = {{1, 10, false}, {2, 14, false}, {3, 14, true}, {4, 26, true}};
  // Versions 1 to 4 hold 10, 14, 14 and 26 values, and the binary chunk starts with version 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    writeRecord(f, c.version, c.values, c.chunk);
    KRV_CObjDesignPar read(3, record(-50.0));
    EXPECT_EQ(read.dwgInFields(&f), Acad::eOk);
    // Nothing left unread: the reader took exactly what the version holds.
    Adesk::Int8 rest = 0;
    EXPECT_NE(f.readInt8(&rest), Acad::eOk);
    KRV_DESIGN_PAR back{};
    read.getDesignPar(back);
    EXPECT_EQ(read.getGnr(), 17);
    EXPECT_EQ(back.bFlag1, 0);
    EXPECT_EQ(back.bFlag2, 1);
    // For version 1, dValues[9] is read as 109 while dValues[10] keeps the object's earlier -40.
    for (int k = 0; k < 26; ++k) EXPECT_EQ(back.dValues[k], k < c.values ? 100.0 + k : -50.0 + k) << k;
  }
}

TEST_F(DesignParTest, NewerRecordIsRefusedAsImproperlyReadWithoutAWarning)
{
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  // Apart from its version this record has the layout of version 4, so the refusal can rest on the
  // number 5 alone. It must come before any member is changed.
  writeRecord(f, 5, 26, true);
  KRV_CObjDesignPar read(3, record(-50.0));
  EXPECT_EQ(read.dwgInFields(&f), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(read.getGnr(), 3);
  KRV_DESIGN_PAR back{};
  read.getDesignPar(back);
  EXPECT_EQ(back.dValues[0], -50.0);
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(DesignParTest, NumberKeepsItsLowSixteenBitsAndANewRecordIsZero)
{
  // 70000 - 65536 = 4464, while -1 fits a signed 16-bit number and stays as it is.
  EXPECT_EQ(KRV_CObjDesignPar(70000, record(0)).getGnr(), 4464);
  EXPECT_EQ(KRV_CObjDesignPar(-1, record(0)).getGnr(), -1);

  // Made where other data was, so that only the constructor sets the record.
  alignas(KRV_CObjDesignPar) unsigned char storage[sizeof(KRV_CObjDesignPar)];
  std::memset(storage, 0xAB, sizeof(storage));
  // Placement new runs the constructor over the 0xAB bytes, so a member it forgot would keep that
  // pattern. The storage is not from the heap, hence the explicit destructor call instead of
  // delete.
  auto* fresh = new (storage) KRV_CObjDesignPar;
  KRV_DESIGN_PAR back;
  // A different filler in the target, so that a field getDesignPar failed to copy would not pass
  // for zero.
  std::memset(&back, 0x5A, sizeof back);
  fresh->getDesignPar(back);
  EXPECT_EQ(fresh->getGnr(), 0);
  fresh->~KRV_CObjDesignPar();
  const KRV_DESIGN_PAR zero{};
  EXPECT_EQ(std::memcmp(&back, &zero, sizeof back), 0);
}

TEST_F(DesignParTest, DxfHoldsTheHostPartOnly)
{
  KRV_CObjDesignPar object(12, record(1.0));
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(object.dxfOutFields(&dxf), Acad::eOk);
  // Group code 100 marks the start of a class's part, so a marker of the object's own class would
  // show up here.
  for (const plat::DxfItem& item : dxf.items())
    if (item.code == 100) {
      EXPECT_EQ(item.value.string, L"AcDbObject") << "no record of its own";
    }
  EXPECT_EQ(std::wstring(KRV_CObjDesignPar::desc()->dxfName()), L"KRV_DESIGNPAR");
  EXPECT_EQ(KRV_CObjDesignPar::desc()->myParent(), AcDbObject::desc());
}
