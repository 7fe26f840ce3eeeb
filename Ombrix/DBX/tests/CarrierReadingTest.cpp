// What the readers of the drawing's carpet properties and addresses take:
// a record without its subclass marker leaves what the process holds and
// the drawing reads on; the standard "DIN" reads alike from both formats;
// an erased carrier leaves the drawing's properties as a DXF copy does.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_AdresseInfo.h"
#include "KRV_COMBRIX_PropDictProxy.h"
#include "KRV_COMBRIX_Properties.h"

#include "db/dbdict.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Info = KRV_COMBRIX_AdresseInfo;

class CarrierReadingTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    Info::DataSet set;
    set.name1 = L"kept";
    Info::instance().setDataSet(Info::kCustomer, set);
    props().setStandard(L"kept");
  }
  static KRV_COMBRIX_Properties& props() { return KRV_COMBRIX_Properties::instance(); }
};

}  // namespace

// Each carrier's DXF record with its subclass marker left out is read as
// the drawing reader reads it (its fields and then what is left of it): the
// record reads, its groups passed over, and the process's properties and
// addresses stay as they were.
TEST_F(CarrierReadingTest, ACarrierWithoutItsSubclassMarkerLeavesWhatTheProcessHoldsAndReadsOn)
{
  const struct {
    const char* name;
    const wchar_t* marker;
    std::function<std::unique_ptr<AcDbObject>()> make;
  } carriers[] = {
      {"properties", L"KRV_COMBRIX_PROPDICTPROXY",
       [] { return std::unique_ptr<AcDbObject>(new KRV_COMBRIX_PropDictProxy()); }},
      {"addresses", L"KRV_COMBRIX_ADRESSEINFOPROXY",
       [] { return std::unique_ptr<AcDbObject>(new KRV_COMBRIX_AdresseInfoProxy()); }},
  };
  for (const auto& c : carriers) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<AcDbObject> written = c.make();
    plat::MemoryDxfFiler out;
    ASSERT_EQ(written->dxfOutFields(&out), Acad::eOk);
    std::vector<plat::DxfItem> items = out.takeItems();
    const auto marker = std::find_if(items.begin(), items.end(), [&](const plat::DxfItem& item) {
      return item.code == 100 && item.value.string == c.marker;
    });
    ASSERT_NE(marker, items.end());
    items.erase(marker);
    // Another drawing's values in the record.
    for (plat::DxfItem& item : items)
      if (item.code == AcDb::kDxfXTextString) item.value.string = L"other";

    plat::MemoryDxfFiler in;
    in.setItems(items);
    const std::unique_ptr<AcDbObject> read = c.make();
    EXPECT_EQ(read->dxfIn(&in), Acad::eOk) << in.errorMessage();
    EXPECT_TRUE(in.atEOF());
    EXPECT_EQ(Info::instance().getDataSet(Info::kCustomer).name1, CString(L"kept"));
    EXPECT_EQ(props().standard(), CString(L"kept"));
  }
}

// The standard "DIN" is "DIN 1045" from both readers (which also trim the
// layer names alike), so that a drawing's DXF copy and its binary trip name
// the same standard.
TEST_F(CarrierReadingTest, TheStandardDinReadsAsDin1045FromBothFormats)
{
  const struct {
    const wchar_t* stored;
    const wchar_t* read;
  } cases[] = {{L"DIN", L"DIN 1045"}, {L"DIN 1045-1", L"DIN 1045-1"}, {L"din", L"din"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.stored).GetString());
    props().setStandard(c.stored);
    KRV_COMBRIX_PropDictProxy carrier;
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(carrier.dwgOutFields(&dwg), Acad::eOk);
    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(carrier.dxfOutFields(&dxf), Acad::eOk);

    props().setStandard(L"other");
    dwg.rewind();
    ASSERT_EQ(carrier.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(props().standard(), CString(c.read)) << "binary";

    props().setStandard(L"other");
    dxf.rewindFiler();
    ASSERT_EQ(carrier.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(props().standard(), CString(c.read)) << "DXF";
  }
}

// A binary file keeps an erased carrier, a DXF file holds none: a drawing
// whose carrier is erased opens from either format with the properties as
// they were, not the erased record's.
TEST_F(CarrierReadingTest, AnErasedCarrierLeavesTheDrawingsPropertiesInEitherFormat)
{
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId carrierId;
  if (nod->getAt(KRV_COMBRIX_PropDictProxy::kEntry, carrierId) != Acad::eOk) {
    auto* carrier = new KRV_COMBRIX_PropDictProxy();
    ASSERT_EQ(nod->setAt(KRV_COMBRIX_PropDictProxy::kEntry, carrier, carrierId), Acad::eOk);
    carrier->close();
  }
  nod->close();
  AcDbObject* carrier = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(carrier, carrierId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(carrier->erase(), Acad::eOk);
  carrier->close();
  props().setStandard(L"erased");
  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    props().setStandard(L"kept");
    auto* copy = new AcDbDatabase(false, true);
    ASSERT_EQ(binary ? plat::readBinaryDrawing(copy, bytes, L"erased.krvdwg") : plat::readDxf(copy, dxf, L"erased.dxf"),
              Acad::eOk);
    EXPECT_STREQ(props().standard().GetString(), L"kept");
    plat::fireDatabaseToBeDestroyed(copy);
    delete copy;
  }
}
