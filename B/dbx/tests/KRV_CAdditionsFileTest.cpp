// The records of the bar additions: the base part and each class's tail in
// DWG and DXF, the version window, records of older versions, the set of
// old connecting elements and drawing files.
#include "KRV_CAdditionsTestSupport.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Builds the 16-byte chunk in which a record keeps its two scales: x in the first eight bytes, y
// in the last eight, both as the machine stores a double.
std::vector<std::uint8_t> scaleBytes(double x, double y)
{
  std::vector<std::uint8_t> bytes(16);
  std::memcpy(bytes.data(), &x, 8);
  std::memcpy(bytes.data() + 8, &y, 8);
  return bytes;
}

class AdditionsFileTest : public AdditionsDbTest {
protected:
  void SetUp() override
  {
    AdditionsDbTest::SetUp();
    // The records hold only the id of the view, so a plain polyline is enough to give a valid one.
    viewId = append(new AcDbPolyline());
  }

  // A coupler box with values of its own and a leader of two vertices.
  std::unique_ptr<KRV_CAdditions> makeCoupling()
  {
    // Corner, point, angle and texts differ from the empty values the readers start with, so a
    // field that is skipped on reading shows up in the comparison. The leader switch and the
    // scales stay as the constructor sets them.
    auto* coupling = new KRV_CRcCoupling(viewId, 2, AcGePoint3d(1, 2, 3), 0.5, L"M20", L"B500B");
    coupling->addVertexAt(0, AcGePoint2d(0, 0));
    coupling->addVertexAt(1, AcGePoint2d(4, 5));
    return std::unique_ptr<KRV_CAdditions>(coupling);
  }

  // Doubles are compared exactly, because the memory filers must return them unchanged. The factor
  // of a bending is not covered here and needs a check of its own.
  static void expectSame(const KRV_CAdditions& read, const KRV_CAdditions& written)
  {
    EXPECT_EQ(read.getViewObjId(), written.getViewObjId());
    EXPECT_EQ(read.getVertex(), written.getVertex());
    EXPECT_EQ(read.getPtInsert(), written.getPtInsert());
    EXPECT_EQ(read.getAngle(), written.getAngle());
    EXPECT_EQ(read.getText(), written.getText());
    EXPECT_EQ(read.getMaterial(), written.getMaterial());
    EXPECT_EQ(read.getShowLine(), written.getShowLine());
    EXPECT_EQ(read.getScaleXY(0), written.getScaleXY(0));
    EXPECT_EQ(read.getScaleXY(1), written.getScaleXY(1));
    // Stops this helper on a different vertex count, so the loop below does not ask for a vertex
    // the read object lacks.
    ASSERT_EQ(read.numVerts(), written.numVerts());
    for (unsigned i = 0; i < written.numVerts(); ++i) {
      AcGePoint2d a, b;
      read.getPointAt(i, a);
      written.getPointAt(i, b);
      EXPECT_EQ(a, b) << i;
    }
  }

  // The record's items after the polyline part.
  static std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& f, const KRV_CAdditions& addition)
  {
    // The qualified call writes the polyline part alone, and its item count tells how much to cut
    // off the front. The addition must be unchanged since f was filled, or the cut falls in the
    // wrong place.
    plat::MemoryDxfFiler polylinePart;
    addition.AcDbPolyline::dxfOutFields(&polylinePart);
    return {f.items().begin() + static_cast<long>(polylinePart.items().size()), f.items().end()};
  }
  // Gives the index of the class's first own item in a full record. From there the subclass name
  // is at +0, the version at +1 and the leader switch at +8.
  static std::size_t polylineItems(const KRV_CAdditions& addition)
  {
    plat::MemoryDxfFiler polylinePart;
    addition.AcDbPolyline::dxfOutFields(&polylinePart);
    return polylinePart.items().size();
  }

  // A DWG record of an older version into `addition`: the base part with or
  // without the leader switch, then `tail` (the class's own fields).
  template <class Tail>
  static Acad::ErrorStatus readOldDwg(KRV_CAdditions& addition, Adesk::Int32 version, Tail tail,
                                      AcDb::FilerType type = AcDb::kCopyFiler)
  {
    // The classes write only the current version 1200, so an older record is put together by hand,
    // field by field in the order the reader takes them. The filer type matters because it decides
    // whether a connecting element is noted as old.
    plat::MemoryDwgFiler f(type);
    addition.AcDbPolyline::dwgOutFields(&f);
    f.writeInt32(version);
    f.writeSoftPointerId(AcDbSoftPointerId());
    f.writeInt16(4);
    f.writePoint3d(AcGePoint3d(7, 8, 9));
    f.writeDouble(1.25);
    f.writeString(L"T");
    f.writeString(L"M");
    // The switch exists from version 103 on. It is written as false because a new addition has it
    // on, so a switch that was read can be told from one that was left alone.
    if (version >= 103) f.writeBoolean(Adesk::kFalse);
    // The chunk structure only points at its bytes, so they need a named vector that lives until
    // the write is done.
    std::vector<std::uint8_t> scale = scaleBytes(2.0, 3.0);
    f.writeBChunk(ads_binary{16, reinterpret_cast<char*>(scale.data())});
    // This number closes the base part; the fields of the derived class follow it.
    f.writeInt32(48664173);
    tail(f);
    f.rewind();
    return addition.dwgInFields(&f);
  }

  // Ends the record of a connecting element, and of a bending after its factor. The reserved byte
  // is 7 where the current writer puts 0, so reading must not depend on its value.
  static void connectingTail(plat::MemoryDwgFiler& f)
  {
    const char reserved = 7;
    f.writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
    f.writeInt32(48664173);
  }

  AcDbObjectId viewId;
};

}  // namespace

TEST_F(AdditionsFileTest, DwgRecordInOrderAndBack)
{
  std::unique_ptr<KRV_CAdditions> coupling = makeCoupling();
  plat::MemoryDwgFiler f;
  ASSERT_EQ(coupling->dwgOutFields(&f), Acad::eOk);

  plat::MemoryDwgFiler polylinePart;
  coupling->AcDbPolyline::dwgOutFields(&polylinePart);
  // The polyline part was written to a second filer only to learn its length. That length is the
  // position at which the addition's own fields begin.
  f.seek(polylinePart.tell(), AcDb::kSeekFromStart);
  Adesk::Int32 version = 0, marker = 0, endMarker = 0;
  AcDbSoftPointerId view;
  Adesk::Int16 vertex = 0;
  AcGePoint3d insert;
  double angle = 0.0;
  AcString text, material;
  Adesk::Boolean showLine = Adesk::kFalse;
  // The statuses of the plain reads are not checked. The variables start with values other than
  // the expected ones, so a failed or misplaced read shows in the comparisons below.
  f.readInt32(&version);
  f.readSoftPointerId(&view);
  f.readInt16(&vertex);
  f.readPoint3d(&insert);
  f.readDouble(&angle);
  f.readString(text);
  f.readString(material);
  f.readBoolean(&showLine);
  // A null buffer of length 0 makes the filer allocate one. The caller then owns it, hence the two
  // acdbFree calls below.
  ads_binary scale{0, nullptr};
  ASSERT_EQ(f.readBChunk(&scale), Acad::eOk);
  f.readInt32(&marker);
  ads_binary reserved{0, nullptr};
  ASSERT_EQ(f.readBChunk(&reserved), Acad::eOk);
  f.readInt32(&endMarker);
  EXPECT_EQ(version, 1200);
  EXPECT_EQ(AcDbObjectId(view), viewId);
  EXPECT_EQ(vertex, 2);
  EXPECT_EQ(insert, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(angle, 0.5);
  EXPECT_EQ(std::wstring(text.kwszPtr()), L"M20");
  EXPECT_EQ(std::wstring(material.kwszPtr()), L"B500B");
  EXPECT_EQ(showLine, Adesk::kTrue);
  ASSERT_EQ(scale.clen, 16);
  EXPECT_EQ(std::vector<std::uint8_t>(scale.buf, scale.buf + 16), scaleBytes(1.0, 1.0));
  EXPECT_EQ(marker, 48664173);
  ASSERT_EQ(reserved.clen, 1);
  EXPECT_EQ(reserved.buf[0], 0);
  EXPECT_EQ(endMarker, 48664173);
  acdbFree(scale.buf);
  acdbFree(reserved.buf);

  f.rewind();
  KRV_CRcCoupling read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  expectSame(read, *coupling);
}

TEST_F(AdditionsFileTest, DxfRecordInOrderAndBack)
{
  std::unique_ptr<KRV_CAdditions> coupling = makeCoupling();
  plat::MemoryDxfFiler f;
  ASSERT_EQ(coupling->dxfOutFields(&f), Acad::eOk);
  const std::vector<plat::DxfItem> items = ownItems(f, *coupling);
  // In order: subclass name, version, view, corner, insertion point, angle, text, material, leader
  // switch, scales, the number closing the base part, reserved byte, and the same number again.
  // The reader depends on this order, since code 90 alone stands for four different things.
  const std::vector<int> codes{100, 90, 330, 70, 10, 50, 1, 1, 90, 310, 90, 310, 90};
  ASSERT_EQ(items.size(), codes.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.string, L"KRV_CRcCoupling");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[2].value.id, viewId);
  EXPECT_EQ(items[3].value.integer, 2);
  // The item holds 0.5 as given to the constructor; no conversion of the angle takes place on the
  // way to the filer.
  EXPECT_EQ(items[5].value.coords[0], 0.5);
  EXPECT_EQ(items[6].value.string, L"M20");
  EXPECT_EQ(items[7].value.string, L"B500B");
  EXPECT_EQ(items[8].value.integer, 1);
  EXPECT_EQ(items[9].value.binary, scaleBytes(1.0, 1.0));
  EXPECT_EQ(items[10].value.integer, 48664173);
  EXPECT_EQ(items[11].value.binary, std::vector<std::uint8_t>{0});
  EXPECT_EQ(items[12].value.integer, 48664173);

  f.rewindFiler();
  KRV_CRcCoupling read;
  ASSERT_EQ(read.dxfInFields(&f), Acad::eOk);
  expectSame(read, *coupling);

  // Old DXF formats get the object's common part only.
  plat::MemoryDxfFiler old;
  old.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(coupling->dxfOutFields(&old), Acad::eOk);
  plat::MemoryDxfFiler objectPart;
  coupling->AcDbObject::dxfOutFields(&objectPart);
  // Equal counts mean that neither the polyline part nor the addition's own items were written.
  EXPECT_EQ(old.items().size(), objectPart.items().size());
}

TEST_F(AdditionsFileTest, EveryClassFilesUnderItsOwnNameAndReadsItBack)
{
  std::vector<std::unique_ptr<KRV_CAdditions>> additions;
  additions.emplace_back(new KRV_CRcCoupling(viewId, 1, AcGePoint3d(1, 0, 0), 0.1, L"a", L"b"));
  additions.emplace_back(new KRV_CRcNut(viewId, 2, AcGePoint3d(2, 0, 0), 0.2, L"c", L"d"));
  additions.emplace_back(new KRV_CRcThread(viewId, 3, AcGePoint3d(3, 0, 0), 0.3, L"e", L"f"));
  additions.emplace_back(new KRV_CRcBending(viewId, 4, AcGePoint3d(4, 0, 0), 0.4, 4.0));
  for (const auto& written : additions) {
    const std::wstring name = written->isA()->name();
    // The class descriptor creates an empty object of the same class, so one loop serves the four
    // classes. The object never enters a database, so the test owns it.
    std::unique_ptr<KRV_CAdditions> read(static_cast<KRV_CAdditions*>(written->isA()->create()));

    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(written->dwgOutFields(&dwg), Acad::eOk) << std::string(name.begin(), name.end());
    dwg.rewind();
    ASSERT_EQ(read->dwgInFields(&dwg), Acad::eOk);
    expectSame(*read, *written);

    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(written->dxfOutFields(&dxf), Acad::eOk);
    EXPECT_EQ(ownItems(dxf, *written).front().value.string, name);
    std::unique_ptr<KRV_CAdditions> fromDxf(static_cast<KRV_CAdditions*>(written->isA()->create()));
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk);
    expectSame(*fromDxf, *written);
    // The comparison above leaves out the factor; the cast gives null for the other three classes.
    if (const KRV_CRcBending* bending = KRV_CRcBending::cast(fromDxf.get())) {
      EXPECT_EQ(bending->getFactor(), 4.0);
    }
  }
}

TEST_F(AdditionsFileTest, NewerRecordsAndOtherSubclassesAreRefused)
{
  std::unique_ptr<KRV_CAdditions> coupling = makeCoupling();
  // The nines are there to be kept: any field taken over from a refused record would replace one.
  KRV_CRcCoupling target(AcDbObjectId::kNull, 9, AcGePoint3d(9, 9, 9));

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(coupling->dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDwgFiler polylinePart;
  coupling->AcDbPolyline::dwgOutFields(&polylinePart);
  dwg.seek(polylinePart.tell(), AcDb::kSeekFromStart);
  // Writes over the version in place. The new number takes the same space as the old one, so the
  // fields after it stay where they were.
  dwg.writeInt32(1201);
  dwg.rewind();
  plat::messageSink().clear();
  // This status asks the database to keep the object as a proxy, so data of a newer version is not
  // lost.
  EXPECT_EQ(target.dwgInFields(&dwg), Acad::eMakeMeProxy);
  // Refused before any notice of the record's version.
  EXPECT_TRUE(plat::messageSink().messages().empty());

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(coupling->dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  const std::size_t own = polylineItems(*coupling);
  items[own + 1].value.integer = 1201;
  dxf.setItems(items);
  EXPECT_EQ(target.dxfInFields(&dxf), Acad::eMakeMeProxy);

  // The version is put back first, so that the wrong class name is the only reason left for a
  // refusal.
  items[own + 1].value.integer = 1200;
  items[own].value.string = L"KRV_CRcNut";
  dxf.setItems(items);
  EXPECT_EQ(target.dxfInFields(&dxf), Acad::eBadDxfSequence);

  // Three refusals have gone by and the target still has its own values, so version and class name
  // are checked before any of these fields is set.
  EXPECT_EQ(target.getVertex(), 9);
  EXPECT_EQ(target.getPtInsert(), AcGePoint3d(9, 9, 9));
  EXPECT_TRUE(target.getViewObjId().isNull());
}

TEST_F(AdditionsFileTest, OlderRecordsKeepTheLeaderSwitchTheyDoNotHold)
{
  for (const Adesk::Int32 version : {102, 103}) {
    KRV_CRcCoupling read;
    ASSERT_EQ(readOldDwg(read, version, connectingTail), Acad::eOk) << version;
    // A 103 record holds false, which is read as 0. A 102 record has no switch, so the 1 from the
    // constructor stays.
    EXPECT_EQ(read.getShowLine(), version >= 103 ? 0 : 1) << version;
    EXPECT_EQ(read.getVertex(), 4);
    EXPECT_EQ(read.getPtInsert(), AcGePoint3d(7, 8, 9));
    EXPECT_EQ(read.getText(), L"T");
    EXPECT_EQ(read.getMaterial(), L"M");
    EXPECT_EQ(read.getScaleXY(0), 2.0);
    EXPECT_EQ(read.getScaleXY(1), 3.0);
  }

  // The same in DXF: without the switch the next group is the scale chunk,
  // and a 102 record that holds a switch is refused at it.
  std::unique_ptr<KRV_CAdditions> coupling = makeCoupling();
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(coupling->dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  const std::size_t own = polylineItems(*coupling);
  // Only the version is relabelled. The record still has its switch at +8, a group 90 where the
  // reader of a 102 record expects the scale chunk, group 310.
  items[own + 1].value.integer = 102;
  items[own + 8].value.integer = 0;
  dxf.setItems(items);
  KRV_CRcCoupling withSwitch;
  EXPECT_EQ(withSwitch.dxfInFields(&dxf), Acad::eDxfReadFailed) << "the item of a 102 record is not a switch";
  EXPECT_STREQ(dxf.errorMessage(), L"group 90 where group 310 belongs");
  // With the switch removed, the item after the two texts is the scale chunk, as in a genuine 102
  // record.
  items.erase(items.begin() + static_cast<long>(own) + 8);
  plat::MemoryDxfFiler without;
  without.setItems(items);
  KRV_CRcCoupling withoutSwitch;
  ASSERT_EQ(withoutSwitch.dxfInFields(&without), Acad::eOk);
  EXPECT_EQ(withoutSwitch.getShowLine(), 1);
  EXPECT_EQ(withoutSwitch.getText(), L"M20");
}

// The leader switch is a flag in both formats: any value but 0 of the DXF
// item reads as the binary record keeps it, for every class.
TEST_F(AdditionsFileTest, ALeaderSwitchReadsAsAFlagFromBothFormats)
{
  std::vector<std::unique_ptr<KRV_CAdditions>> additions;
  additions.push_back(makeCoupling());
  additions.emplace_back(new KRV_CRcNut(viewId, 2, AcGePoint3d(2, 0, 0), 0.2, L"c", L"d"));
  additions.emplace_back(new KRV_CRcThread(viewId, 3, AcGePoint3d(3, 0, 0), 0.3, L"e", L"f"));
  additions.emplace_back(new KRV_CRcBending(viewId, 4, AcGePoint3d(4, 0, 0), 0.4, 4.0));
  for (const auto& written : additions) {
    const std::wstring name = written->isA()->name();
    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(written->dxfOutFields(&dxf), Acad::eOk);
    std::vector<plat::DxfItem> items = dxf.items();
    // Eight items come before the switch: subclass name, version, view, corner, point, angle and
    // two texts. They belong to the common base part, so the offset holds for the four classes.
    const std::size_t showLine = polylineItems(*written) + 8;
    ASSERT_EQ(items.at(showLine).code, 90);
    // Besides 0 and 1 these cover other small values, a negative one and the largest 32-bit
    // integer.
    for (const std::int64_t stored : {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{255},
                                      std::int64_t{-1}, std::int64_t{2147483647}}) {
      const std::string what = std::string(name.begin(), name.end()) + " " + std::to_string(stored);
      items[showLine].value.integer = stored;
      dxf.setItems(items);
      std::unique_ptr<KRV_CAdditions> fromDxf(static_cast<KRV_CAdditions*>(written->isA()->create()));
      ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk) << what;
      // The result is 1 and not the stored number: an item of 255 or -1 also reads as 1.
      EXPECT_EQ(fromDxf->getShowLine(), stored != 0 ? 1 : 0) << what;

      plat::MemoryDwgFiler dwg;
      ASSERT_EQ(fromDxf->dwgOutFields(&dwg), Acad::eOk) << what;
      dwg.rewind();
      std::unique_ptr<KRV_CAdditions> fromDwg(static_cast<KRV_CAdditions*>(written->isA()->create()));
      ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk) << what;
      // A raw value such as 2 kept in memory could come back from the binary record as 1; equality
      // shows the flag was already reduced when the DXF was read.
      EXPECT_EQ(fromDwg->getShowLine(), fromDxf->getShowLine()) << what;
    }
  }
}

TEST_F(AdditionsFileTest, ABendingRecordBefore105HoldsADoubleThatIsDropped)
{
  KRV_CRcBending read;
  ASSERT_EQ(readOldDwg(read, 104,
                       [](plat::MemoryDwgFiler& f) {
                         f.writeDouble(5.0);
                         // The second double must be read and dropped. Were it left in place, the
                         // reader would meet it where the reserved byte belongs; 99 also differs
                         // from 5, so taking the wrong one as the factor would show.
                         f.writeDouble(99.0);
                         connectingTail(f);
                       }),
            Acad::eOk);
  EXPECT_EQ(read.getFactor(), 5.0);
  // Written back in the current form: the factor, the reserved byte, the marker.
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(read.dxfOutFields(&dxf), Acad::eOk);
  const std::vector<plat::DxfItem> items = ownItems(dxf, read);
  // One more than the 13 items of a coupling: the factor, at index 11, between the end of the base
  // part and the reserved byte.
  ASSERT_EQ(items.size(), 14u);
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[11].code, 40);
  EXPECT_EQ(items[11].value.coords[0], 5.0);
  EXPECT_EQ(items[12].code, 310);
  EXPECT_EQ(items[12].value.binary, std::vector<std::uint8_t>{0});
  EXPECT_EQ(items[13].value.integer, 48664173);

  // In DXF the extra group stands between the factor and the reserved byte.
  std::vector<plat::DxfItem> old = dxf.items();
  const std::size_t own = polylineItems(read);
  old[own + 1].value.integer = 104;
  // Index 12 is the reserved byte, so inserting there puts the 99 directly after the factor.
  old.insert(old.begin() + static_cast<long>(own) + 12, plat::makeDxfItem(40, plat::DxfValue::ofReal(99.0)));
  dxf.setItems(old);
  KRV_CRcBending fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.getFactor(), 5.0);
  // The reader stands at the end of the longer list, so the extra group was consumed and the
  // groups after it were still read.
  EXPECT_EQ(dxf.position(), old.size());
}

TEST_F(AdditionsFileTest, ConnectingElementsReadFromFilesAreOldAdditions)
{
  const struct {
    bool bending;
    AcDb::FilerType type;
    bool old;
  } cases[] = {
      {false, AcDb::kFileFiler, true},
      {false, AcDb::kCopyFiler, false},
      {false, AcDb::kUndoFiler, false},
      {true, AcDb::kFileFiler, false},
  };
  for (const auto& c : cases) {
    // The set is shared between the cases and holds object addresses, so it is emptied before each
    // count.
    KRV_CAdditions::getOldAdditions(nullptr).clear();
    std::unique_ptr<KRV_CAdditions> read;
    if (c.bending)
      read.reset(new KRV_CRcBending());
    else
      read.reset(new KRV_CRcCoupling());
    const auto tail = [&c](plat::MemoryDwgFiler& f) {
      // A bending has its factor ahead of the common tail. At version 1200 there is no second
      // double.
      if (c.bending) f.writeDouble(5.0);
      connectingTail(f);
    };
    ASSERT_EQ(readOldDwg(*read, 1200, tail, c.type), Acad::eOk);
    EXPECT_EQ(KRV_CAdditions::getNrOfOldAdditions(nullptr), c.old ? 1 : 0) << c.bending << " " << c.type;
    // The count above asks with a null database and this line with db; both must reach the same
    // set, and the entry must be this very object.
    EXPECT_EQ(KRV_CAdditions::getOldAdditions(db).count(read.get()), c.old ? 1u : 0u);
  }

  // From DXF whatever the filer.
  KRV_CAdditions::getOldAdditions(nullptr).clear();
  std::unique_ptr<KRV_CAdditions> nut(new KRV_CRcNut(viewId, 1));
  // A copy filer kept the coupling out of the set in the DWG case above; in DXF the same type does
  // not.
  plat::MemoryDxfFiler dxf(AcDb::kCopyFiler);
  ASSERT_EQ(nut->dxfOutFields(&dxf), Acad::eOk);
  KRV_CRcNut read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(KRV_CAdditions::getNrOfOldAdditions(nullptr), 1);
  KRV_CAdditions::getOldAdditions(nullptr).clear();
}

TEST_F(AdditionsFileTest, DrawingFilesKeepTheAdditionsAndNewerOnesStayProxies)
{
  auto* bending = new KRV_CRcBending(viewId, 1, AcGePoint3d(1, 2, 0), 0.25, 4.0);
  const AcDbObjectId bendingId = append(bending);
  const AcDbObjectId nutId = append(new KRV_CRcNut(viewId, 1, AcGePoint3d(3, 2, 0), 0.5, L"N", L"S"));
  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  std::string newer = dxf;
  // Works on a copy of the text, so the unchanged DXF remains for format 1. Only the nut's record
  // is made newer; the bending must still load normally.
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcNut"));

  // The originals stay open through the whole loop as the basis of comparison and are closed after
  // it.
  const KRV_CAdditions* written[] = {openAs<KRV_CRcBending>(bendingId), openAs<KRV_CRcNut>(nutId)};
  for (int format = 0; format < 3; ++format) {
    AcDbDatabase* read = new AcDbDatabase(false, true);
    // The drawing being read becomes the working database for the time of the load, and the test's
    // own is set again before this one is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(read);
    const Acad::ErrorStatus es = format == 0   ? plat::readBinaryDrawing(read, bytes, L"add.bin")
                                 : format == 1 ? plat::readDxf(read, dxf, L"add.dxf")
                                               : plat::readDxf(read, newer, L"newer.dxf");
    ASSERT_EQ(es, Acad::eOk) << format;
    for (const KRV_CAdditions* original : written) {
      AcDbObjectId readId;
      // Object ids are valid only within one database, while handles are stored in the file, so
      // the copy is looked up by the original's handle. The view is compared by handle below for
      // the same reason.
      ASSERT_EQ(read->getAcDbObjectId(readId, false, original->objectId().handle()), Acad::eOk);
      AcDbObject* obj = nullptr;
      ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
      if (format == 2 && KRV_CRcNut::cast(original)) {
        EXPECT_TRUE(obj->isAProxy());
      } else {
        const KRV_CAdditions* copy = dynamic_cast<const KRV_CAdditions*>(obj);
        ASSERT_NE(copy, nullptr) << format;
        EXPECT_EQ(copy->isA(), original->isA());
        EXPECT_EQ(copy->getViewObjId().handle(), viewId.handle());
        EXPECT_EQ(copy->getVertex(), original->getVertex());
        EXPECT_EQ(copy->getPtInsert(), original->getPtInsert());
        EXPECT_EQ(copy->getAngle(), original->getAngle());
        EXPECT_EQ(copy->getText(), original->getText());
        EXPECT_EQ(copy->getMaterial(), original->getMaterial());
      }
      obj->close();
    }
    // The nut read from the file is an old addition of that drawing.
    EXPECT_EQ(KRV_CAdditions::getNrOfOldAdditions(read), format == 2 ? 0 : 1) << format;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
  for (const KRV_CAdditions* original : written) const_cast<KRV_CAdditions*>(original)->close();
}
