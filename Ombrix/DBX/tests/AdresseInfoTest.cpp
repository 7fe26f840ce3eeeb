// The process's addresses: the registry fallback, the list of producers,
// the validity test and the record of their drawing object.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_AdresseInfo.h"

#include "db/dbdict.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "win/registry.h"

namespace {

using Info = KRV_COMBRIX_AdresseInfo;

// Gives every field its own value, such as r1, r2, r3, so that two fields exchanged on the way
// through registry or filer make the comparison fail.
Info::DataSet dataSet(const wchar_t* prefix)
{
  Info::DataSet set;
  for (int k = 0; k < Info::DataSet::kFieldCount; ++k) set.field(k).Format(L"%ls%d", prefix, k + 1);
  return set;
}

// The addresses live in one shared instance and in the user's registry, so both are emptied before
// a test; otherwise a result could come from the test before it.
class AdresseInfoTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    RegDeleteTreeW(HKEY_CURRENT_USER, Info::kRoot);
    info().setDataSet(Info::kProducer, {});
    for (Info::SetDescriptor kind : {Info::kProducer, Info::kOrderedBy, Info::kBuildingSite, Info::kCustomer})
      info().setDataSet(kind, {});
  }
  void TearDown() override
  {
    // The registry outlives the process, so the keys written here are removed before the base
    // fixture is taken down.
    RegDeleteTreeW(HKEY_CURRENT_USER, Info::kRoot);
    CarpetTest::TearDown();
  }
  static Info& info() { return Info::instance(); }
};

}  // namespace

TEST_F(AdresseInfoTest, EmptyAddressesComeFromTheRegistry)
{
  const Info::DataSet registry = dataSet(L"r");
  // Goes to the registry alone. The set in memory is still empty from SetUp, which is what makes
  // getDataSet fall back.
  info().writeToRegistry(Info::kOrderedBy, registry);
  // A field without its subkey reads empty, the others are kept.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Korvalis\\OMBRIX\\OrderedBy", 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  wchar_t text[16] = {};
  // The size is passed in bytes, not characters, as the registry call expects.
  LONG size = sizeof(text);
  // RegQueryValueW reads the unnamed value of a subkey, so this also pins down the layout: a
  // subkey per field, with the text as its default value.
  ASSERT_EQ(RegQueryValueW(key, L"ZIP_Place", text, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(text), L"r4");
  EXPECT_EQ(RegDeleteKeyW(key, L"Fax"), ERROR_SUCCESS);
  RegCloseKey(key);
  Info::DataSet withoutFax = registry;
  withoutFax.fax.Empty();
  EXPECT_EQ(info().getDataSet(Info::kOrderedBy), withoutFax);

  const Info::DataSet own = dataSet(L"m");
  // Once an address is in memory it takes precedence, although the registry still holds the other
  // one.
  info().setDataSet(Info::kOrderedBy, own);
  EXPECT_EQ(info().getDataSet(Info::kOrderedBy), own);
  // One past the last of the four kinds: the answer is an empty set, not a fallback.
  EXPECT_TRUE(info().getDataSet(Info::SetDescriptor(4)).isEmpty());
  info().setDataSet(Info::SetDescriptor(-1), own);  // ignored
}

TEST_F(AdresseInfoTest, ProducersWrittenJoinTheListByTheirFirstNameLine)
{
  Info::DataSet producer = dataSet(L"p");
  producer.name1 = L"A";
  info().writeToRegistry(Info::kProducer, producer);
  // Written second, so it replaces the current producer, but without a first name line it has no
  // name to be listed under.
  Info::DataSet nameless = dataSet(L"q");
  nameless.name1.Empty();
  info().writeToRegistry(Info::kProducer, nameless);  // the producer key only
  EXPECT_EQ(info().getProducerList(), std::vector<CString>{L"A"});
  // The named entry keeps its own copy: A is still complete after the producer key was
  // overwritten.
  EXPECT_EQ(info().getProducerDataSet(L"A"), producer);
  EXPECT_TRUE(info().getProducerDataSet(L"").isEmpty());
  EXPECT_EQ(info().readFromRegistry(Info::kProducer), nameless);
}

TEST_F(AdresseInfoTest, OnlyACustomerAddressInMemoryMakesTheAddressesValid)
{
  // Only the registry gets this customer address, which must not be enough for validity.
  info().writeToRegistry(Info::kCustomer, dataSet(L"c"));
  for (Info::SetDescriptor kind : {Info::kProducer, Info::kOrderedBy, Info::kBuildingSite})
    info().setDataSet(kind, dataSet(L"x"));
  EXPECT_FALSE(info().adressesValid());
  Info::DataSet customer;
  // A single filled field is enough for the customer set to count as present.
  customer.eMail = L"a@b";
  info().setDataSet(Info::kCustomer, customer);
  EXPECT_TRUE(info().adressesValid());
}

TEST_F(AdresseInfoTest, TheDrawingObjectFilesTheFourAddressesInBothFormats)
{
  // The third set is left empty on purpose: an empty address has to come back empty and must not
  // shift the ones after it.
  Info::DataSet sets[Info::kSetCount] = {dataSet(L"p"), dataSet(L"o"), Info::DataSet(), dataSet(L"c")};
  for (int k = 0; k < Info::kSetCount; ++k) info().setDataSet(Info::SetDescriptor(k), sets[k]);
  auto expectSets = [&]() {
    for (int k = 0; k < Info::kSetCount; ++k) {
      Info::DataSet kept = info().getDataSet(Info::SetDescriptor(k));
      EXPECT_EQ(kept, sets[k]) << k;
    }
  };
  KRV_COMBRIX_AdresseInfoProxy proxy;
  {
    plat::MemoryDwgFiler filer;
    ASSERT_EQ(proxy.dwgOutFields(&filer), Acad::eOk);
    // The record ends with this marker, so it has to be the last integer written.
    EXPECT_EQ(carpettest::lastInt32(filer.stream()), 0x7634FFED);
    // Memory is overwritten before reading, so the comparison can succeed only with values that
    // came from the filer.
    for (int k = 0; k < Info::kSetCount; ++k) info().setDataSet(Info::SetDescriptor(k), dataSet(L"z"));
    filer.rewind();
    ASSERT_EQ(proxy.dwgInFields(&filer), Acad::eOk);
    // Reading must consume exactly what was written; a leftover item would upset whatever follows
    // in a drawing.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    expectSets();
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(proxy.dxfOutFields(&filer), Acad::eOk);
    for (int k = 0; k < Info::kSetCount; ++k) info().setDataSet(Info::SetDescriptor(k), dataSet(L"z"));
    filer.rewindFiler();
    ASSERT_EQ(proxy.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSets();
  }
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(AdresseInfoTest, NewerRecordsAndRecordsWithoutTheirMarkerLeaveTheAddresses)
{
  const Info::DataSet kept = dataSet(L"k");
  info().setDataSet(Info::kCustomer, kept);
  KRV_COMBRIX_AdresseInfoProxy proxy;
  {
    plat::MemoryDwgFiler filer;
    // The qualified call writes the base object's part alone, so the rest of the record can be put
    // together by hand.
    ASSERT_EQ(proxy.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    // Version 51 is one above the 50 used in the other handmade records. The read has to answer
    // eMakeMeProxy, with which the host keeps the object as a proxy.
    filer.writeInt32(51);
    for (int k = 0; k < 32; ++k) filer.writeString(L"new");
    filer.writeInt32(0x7634FFED);
    filer.rewind();
    EXPECT_EQ(proxy.dwgInFields(&filer), Acad::eMakeMeProxy);
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(proxy.AcDbObject::dxfOutFields(&filer), Acad::eOk);
    filer.writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_ADRESSEINFOPROXY");
    filer.writeItem(AcDb::kDxfInt32, Adesk::Int32(51));
    for (int k = 0; k < 32; ++k) filer.writeItem(AcDb::kDxfXTextString, L"new");
    filer.rewindFiler();
    EXPECT_EQ(proxy.dxfInFields(&filer), Acad::eMakeMeProxy);
  }
  {
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(proxy.AcDbObject::dxfOutFields(&filer), Acad::eOk);
    // A foreign subclass marker with an accepted version number, so the marker is what sets this
    // record apart.
    filer.writeItem(AcDb::kDxfSubclass, L"SOMETHING_ELSE");
    filer.writeItem(AcDb::kDxfInt32, Adesk::Int32(50));
    filer.rewindFiler();
    // The returned status is left open here; what counts is that the customer address checked
    // below is unchanged.
    proxy.dxfInFields(&filer);
  }
  EXPECT_EQ(info().getDataSet(Info::kCustomer), kept);
}

TEST_F(AdresseInfoTest, ADxfAddressFieldThatIsNoTextFailsTheRead)
{
  const Info::DataSet kept = dataSet(L"k");
  info().setDataSet(Info::kCustomer, kept);
  KRV_COMBRIX_AdresseInfoProxy proxy;
  plat::MemoryDxfFiler filer;
  ASSERT_EQ(proxy.AcDbObject::dxfOutFields(&filer), Acad::eOk);
  filer.writeItem(AcDb::kDxfSubclass, L"KRV_COMBRIX_ADRESSEINFOPROXY");
  filer.writeItem(AcDb::kDxfInt32, Adesk::Int32(50));
  // Thirty-one valid texts come first and the integer stands in the last place. A reader that
  // stored fields as they arrived would already have replaced addresses by then, so the final
  // check requires that a failed read changes nothing.
  for (int k = 0; k < 31; ++k) filer.writeItem(AcDb::kDxfXTextString, L"new");
  filer.writeItem(AcDb::kDxfInt32, Adesk::Int32(7));
  filer.rewindFiler();
  EXPECT_NE(proxy.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(info().getDataSet(Info::kCustomer), kept);
}
