// Regions of the three kinds filed in DWG and DXF records and drawing files.
#include "RegionTestSupport.h"

#include "DxfRecordDamage.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the region tests one number for the class: 0 is KRV_CRegion, 1 KRV_CSecondaryScale and 2
// KRV_CMultiplArea. make and blank must agree on it, because a record is read back into an object
// of the class that wrote it. The message list is shared by the process and is therefore emptied
// before and after a test.
class RegionFilingTest : public RegionDbTest {
protected:
  void SetUp() override
  {
    RegionDbTest::SetUp();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    plat::messageSink().clear();
    RegionDbTest::TearDown();
  }

  // A rectangle region of each kind with its own label and text data.
  static std::unique_ptr<KRV_CRegion> make(int kind)
  {
    std::unique_ptr<KRV_CRegion> region;
    if (kind == 0) {
      region = std::make_unique<KRV_CRegion>();
      region->setRect(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 0);
      // A plain region gets its label here; the other two kinds make theirs from their value, "
      // 50.00" and "3 X".
      region->setText(L"Bereich \u00c4");
    } else if (kind == 1) {
      region = std::make_unique<KRV_CSecondaryScale>(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 50.0, 0);
    } else {
      region = std::make_unique<KRV_CMultiplArea>(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 3, 0);
    }
    // Set after construction so that the values differ from the constructor's; the text width, for
    // example, is 0.9 instead of 0.8.
    region->setTextPt(AcGePoint3d(7.5, 4, 0));
    region->setTextHeight(1.0);
    region->setTextWidth(0.9);
    return region;
  }

  // An object with nothing set, so that whatever expectSame finds in it was read from the record.
  static std::unique_ptr<KRV_CRegion> blank(int kind)
  {
    if (kind == 1) return std::make_unique<KRV_CSecondaryScale>();
    if (kind == 2) return std::make_unique<KRV_CMultiplArea>();
    return std::make_unique<KRV_CRegion>();
  }

  // The region read back from its DWG record, or from its DXF record.
  std::unique_ptr<KRV_CRegion> throughDwg(const KRV_CRegion& written, int kind)
  {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    EXPECT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    auto read = blank(kind);
    EXPECT_EQ(read->dwgInFields(&dwg), Acad::eOk);
    return read;
  }
  std::unique_ptr<KRV_CRegion> throughDxf(const KRV_CRegion& written, int kind)
  {
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    EXPECT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewindFiler();
    auto read = blank(kind);
    // The filer's own message is added because it names the group code that was expected.
    EXPECT_EQ(read->dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();
    return read;
  }

  // Compares the class, the shared region fields and then the value of the derived kind.
  // calcTextPt2 is computed from the other fields, so it also catches a difference in geometry
  // that the vertex count would miss.
  static void expectSame(const KRV_CRegion& read, const KRV_CRegion& written)
  {
    EXPECT_EQ(read.isA(), written.isA());
    EXPECT_EQ(read.getText(), written.getText());
    EXPECT_TRUE(read.getTextPt().isEqualTo(written.getTextPt()));
    EXPECT_DOUBLE_EQ(read.getTextHeight(), written.getTextHeight());
    EXPECT_DOUBLE_EQ(read.getTextWidth(), written.getTextWidth());
    EXPECT_EQ(read.isRectangle(), written.isRectangle());
    EXPECT_EQ(read.numVerts(), written.numVerts());
    EXPECT_TRUE(read.calcTextPt2().isEqualTo(written.calcTextPt2()));
    if (auto* s = KRV_CSecondaryScale::cast(&read)) {
      EXPECT_DOUBLE_EQ(s->getScaleFactor(), KRV_CSecondaryScale::cast(&written)->getScaleFactor());
    }
    if (auto* m = KRV_CMultiplArea::cast(&read)) {
      EXPECT_EQ(m->getMultiplier(), KRV_CMultiplArea::cast(&written)->getMultiplier());
    }
  }

  // A DWG record: the polyline part of an empty rectangle, then `body`.
  void craftDwg(plat::MemoryDwgFiler& filer, const std::function<void(AcDbDwgFiler&)>& body)
  {
    AcDbPolyline base;
    base.addVertexAt(0, AcGePoint2d(0, 0));
    base.addVertexAt(1, AcGePoint2d(4, 2));
    // The qualified call writes the polyline part alone; the region's fields are left to `body`,
    // which can then give any version.
    base.AcDbPolyline::dwgOutFields(&filer);
    body(filer);
    filer.rewind();
  }

  // The groups a region's DXF writer gives, with one group replaced.
  std::vector<plat::DxfItem> dxfItems(const KRV_CRegion& region)
  {
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(region.dxfOutFields(&filer), Acad::eOk);
    return filer.items();
  }

  // Returns the position of the marker, or items.size() if there is none, so callers check the
  // result before they index with it.
  static std::size_t indexOfSubclass(const std::vector<plat::DxfItem>& items, const wchar_t* name)
  {
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].code == 100 && items[i].value.string == name) return i;
    return items.size();
  }
};

}  // namespace

TEST_F(RegionFilingTest, EachKindRoundTripsThroughDwgAndDxfRecords)
{
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    const auto written = make(kind);
    // The object returned by throughDwg lives until the end of the full expression, so binding a
    // reference to it for the comparison is fine.
    expectSame(*throughDwg(*written, kind), *written);
    expectSame(*throughDxf(*written, kind), *written);
  }
  // A message would mean that a record of the current version was taken for an old one.
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

// A record whose own marker is left out (the region's, or the kind's)
// leaves the region as it was, and the drawing reader passes over its
// groups and reads on.
TEST_F(RegionFilingTest, ARecordWithoutItsMarkerLeavesTheRegionAndReadsOn)
{
  const wchar_t* const markers[] = {L"KRV_CRegion", L"KRV_CSecondaryScale", L"KRV_CMultiplArea"};
  for (int kind = 0; kind < 3; ++kind) {
    // For kind 0 both entries are the region's marker. The derived kinds lose the region's marker
    // first and their own in the second run.
    for (const wchar_t* marker : {markers[0], markers[kind]}) {
      SCOPED_TRACE(testing::Message() << kind << " without " << CString(marker).GetString());
      const auto written = make(kind);
      const auto back = blank(kind);
      // Taken before the read, as the groups of an untouched object to compare with afterwards.
      const dxfdamage::Items before = dxfdamage::written(*back);
      bool toEnd = false;
      EXPECT_EQ(dxfdamage::readWithoutMarker(*back, dxfdamage::written(*written), marker, toEnd), Acad::eOk);
      EXPECT_TRUE(toEnd);
      EXPECT_TRUE(dxfdamage::sameGroups(dxfdamage::ownPart(dxfdamage::written(*back), marker),
                                        dxfdamage::ownPart(before, marker)));
    }
  }
}

TEST_F(RegionFilingTest, RecordsHoldTheirFieldsInOrder)
{
  KRV_CMultiplArea area(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 70000, 0);
  // The multiplier is held in 16 bits: 70000 - 65536 = 4464. The label checked below still says
  // 70000, as it is made from the number given to the constructor.
  EXPECT_EQ(area.getMultiplier(), 70000 & 0xFFFF);
  const auto items = dxfItems(area);
  const std::size_t region = indexOfSubclass(items, L"KRV_CRegion");
  ASSERT_LT(region + 7, items.size());
  // In order: region marker, version 2, rectangle flag, label, text point, height and width, then
  // the derived marker with its version 1 and the multiplier.
  const int regionCodes[] = {100, 70, 71, 1, 10, 41, 42, 100, 70, 71};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(items[region + i].code, regionCodes[i]) << i;
  EXPECT_EQ(items[region + 1].value.integer, 2);
  EXPECT_EQ(items[region + 2].value.integer, 1);
  EXPECT_EQ(items[region + 3].value.string, L"70000 X");
  EXPECT_EQ(items[region + 7].value.string, L"KRV_CMultiplArea");
  EXPECT_EQ(items[region + 8].value.integer, 1);
  EXPECT_EQ(items[region + 9].value.integer, 70000 & 0xFFFF);

  KRV_CSecondaryScale scale(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 25.0, 0);
  const auto scaleItems = dxfItems(scale);
  const std::size_t own = indexOfSubclass(scaleItems, L"KRV_CSecondaryScale");
  ASSERT_LT(own + 2, scaleItems.size());
  EXPECT_EQ(scaleItems[own + 1].code, 70);
  EXPECT_EQ(scaleItems[own + 2].code, 40);
  EXPECT_DOUBLE_EQ(scaleItems[own + 2].value.coords[0], 25.0);

  // DWG: after the polyline part, version 2, flag, label, point, height,
  // width; then the derived version 1 and the value.
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
  ASSERT_EQ(scale.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  // The probe takes the polyline part out of the way, so the reads below start at the region's
  // version.
  AcDbPolyline probe;
  probe.AcDbPolyline::dwgInFields(&dwg);
  Adesk::UInt16 version = 0;
  Adesk::Int16 flag = 0;
  AcString label;
  AcGePoint3d point;
  double height = 0, width = 0, factor = 0;
  dwg.readUInt16(&version);
  dwg.readInt16(&flag);
  dwg.readString(label);
  dwg.readPoint3d(&point);
  dwg.readDouble(&height);
  dwg.readDouble(&width);
  EXPECT_EQ(version, 2);
  EXPECT_EQ(flag, 1);
  // The leading blank belongs to the label that is made from the factor.
  EXPECT_EQ(std::wstring(label.kwszPtr()), L" 25.00");
  EXPECT_DOUBLE_EQ(width, 0.8);
  dwg.readUInt16(&version);
  dwg.readDouble(&factor);
  EXPECT_EQ(version, 1);
  EXPECT_DOUBLE_EQ(factor, 25.0);
  // Still eOk, so none of the reads above went past the end of the record.
  EXPECT_EQ(dwg.filerStatus(), Acad::eOk);
}

// A label of any length goes through both records whole; one that fits the
// older 126 characters keeps the record it always had.
TEST_F(RegionFilingTest, LabelsOfAnyLengthComeBackWhole)
{
  // 126 characters is the longest label of the older form, 127 the first beyond it, and 5000 is
  // far past any fixed block. The 127 are non-ASCII, so a count of bytes and a count of characters
  // give different results.
  const std::wstring labels[] = {std::wstring(5000, L'x'), std::wstring(127, L'\u00c4'), std::wstring(126, L'y')};
  for (int kind = 0; kind < 3; ++kind) {
    for (const std::wstring& label : labels) {
      SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(label.size()));
      const auto written = make(kind);
      // Replaces the label that the derived kinds made from their value.
      written->setText(label.c_str());
      const auto read = throughDwg(*written, kind);
      EXPECT_EQ(std::wstring(read->getText().GetString()), label);
      expectSame(*read, *written);
      // Back through DXF from what the DWG record gave.
      EXPECT_EQ(std::wstring(throughDxf(*read, kind)->getText().GetString()), label);
    }
  }
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(RegionFilingTest, NewerRecordsAreRefused)
{
  struct Case {
    int kind;
    Adesk::UInt16 regionVersion;
    Adesk::UInt16 ownVersion;
  };
  // The plain region is refused for its region version 3. The other two have the current region
  // version 2 and are refused for their own version 2, one above the 1 they write.
  for (const Case c : {Case{0, 3, 1}, Case{1, 2, 2}, Case{2, 2, 2}}) {
    SCOPED_TRACE(c.kind);
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    craftDwg(dwg, [&](AcDbDwgFiler& f) {
      f.writeUInt16(c.regionVersion);
      f.writeInt16(0);
      f.writeString(L"L");
      f.writePoint3d(AcGePoint3d(1, 1, 0));
      f.writeDouble(1.0);
      f.writeDouble(0.8);
      f.writeUInt16(c.ownVersion);
      // The derived value has a different width for each kind: a double for the scale factor, 16
      // bits for the multiplier.
      if (c.kind == 1)
        f.writeDouble(7.0);
      else
        f.writeUInt16(7);
    });
    auto read = blank(c.kind);
    EXPECT_EQ(read->dwgInFields(&dwg), Acad::eMakeMeProxy);

    // The same in DXF: the version group of the newest record part.
    auto written = make(c.kind);
    auto items = dxfItems(*written);
    const wchar_t* names[] = {L"KRV_CRegion", L"KRV_CSecondaryScale", L"KRV_CMultiplArea"};
    const std::size_t at = indexOfSubclass(items, names[c.kind]);
    ASSERT_LT(at + 1, items.size());
    // The version is the group right after the marker. Its value type is kept, so the number alone
    // makes the record newer.
    items[at + 1].value = plat::DxfValue::ofInteger(items[at + 1].value.type, c.kind == 0 ? 3 : 2);
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    dxf.setItems(items);
    auto fromDxf = blank(c.kind);
    EXPECT_EQ(fromDxf->dxfInFields(&dxf), Acad::eMakeMeProxy);
  }
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(RegionFilingTest, OlderRecordsReadTheLabelFromItsBlockAndWarn)
{
  struct Case {
    AcDb::AcDbDwgVersion fileVersion;
    std::vector<unsigned char> block;
    std::wstring label;
  };
  // The older form stores a label in a fixed block of 128 bytes. Eight are filled here, and the
  // zeros after them end the text.
  std::vector<unsigned char> ansi(128, 0);
  std::memcpy(ansi.data(), "Alt 1:50", 8);
  std::vector<unsigned char> utf16(128, 0);
  const char16_t wide[] = u"Neu \u00c4";
  // Five UTF-16 units, low byte first, so the last letter fills two bytes with 0xC4 and 0.
  for (int i = 0; i < 5; ++i) {
    utf16[2 * i] = static_cast<unsigned char>(wide[i] & 0xFF);
    utf16[2 * i + 1] = static_cast<unsigned char>(wide[i] >> 8);
  }
  // Blocks without a terminator end with the block.
  const std::vector<unsigned char> fullAnsi(128, 'a');
  std::vector<unsigned char> fullUtf16(128, 0);
  // Every second byte stays 0, which makes 64 units of 'b' with no terminator; as single bytes the
  // same block would end after one letter.
  for (int i = 0; i < 128; i += 2) fullUtf16[i] = 'b';

  // The file version decides how the block is read: one byte per character for kDHL_1800, UTF-16
  // for kDHL_1021 and the current version.
  const Case cases[] = {
      {AcDb::kDHL_1800, ansi, L"Alt 1:50"},
      {AcDb::kDHL_1021, utf16, L"Neu \u00c4"},
      {AcDb::kDHL_1800, fullAnsi, std::wstring(128, L'a')},
      {AcDb::kDHL_CURRENT, fullUtf16, std::wstring(64, L'b')},
  };
  for (const Case& c : cases) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    dwg.setDwgVersion(c.fileVersion, AcDb::kMReleaseCurrent);
    craftDwg(dwg, [&](AcDbDwgFiler& f) {
      f.writeUInt16(1);
      f.writeInt16(1);
      // Version 1 has raw bytes in the place where version 2 has a string.
      f.writeBytes(c.block.data(), c.block.size());
      f.writePoint3d(AcGePoint3d(1, 1, 0));
      f.writeDouble(2.0);
      f.writeDouble(0.7);
      f.writeUInt16(0);  // a version-0 scale record holds no factor
    });
    KRV_CSecondaryScale read;
    // Set before reading, so that 12 afterwards shows the version-0 part left the factor alone.
    read.setScaleFactor(12.0);
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(std::wstring(read.getText().GetString()), c.label);
    EXPECT_EQ(read.isRectangle(), 1);
    EXPECT_DOUBLE_EQ(read.getTextHeight(), 2.0);
    EXPECT_DOUBLE_EQ(read.getTextWidth(), 0.7);
    EXPECT_DOUBLE_EQ(read.getScaleFactor(), 12.0);
  }
  // The older record was told about once for this drawing.
  EXPECT_EQ(plat::messageSink().messages().size(), 1u);
}

TEST_F(RegionFilingTest, DxfGroupOutOfOrderFailsWithFilerError50)
{
  KRV_CRegion written;
  written.setRect(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 0);
  const auto items = dxfItems(written);
  const std::size_t at = indexOfSubclass(items, L"KRV_CRegion");
  ASSERT_LT(at + 1, items.size());

  // The version group left out: group 71 follows the marker.
  auto missingVersion = items;
  // at is the marker itself, so at + 1 is the version group.
  missingVersion.erase(missingVersion.begin() + static_cast<std::ptrdiff_t>(at + 1));
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  dxf.setItems(missingVersion);
  KRV_CRegion read;
  // The error is both returned and kept on the filer, which is why the later readResBuf fails in
  // the same way.
  EXPECT_EQ(read.dxfInFields(&dxf), Acad::eInvalidDxfCode);
  EXPECT_EQ(dxf.filerStatus(), Acad::eInvalidDxfCode);
  EXPECT_EQ(std::wstring(dxf.errorMessage()), L"nError: expected object version group code 70");
  // The refusal stays: the record gives nothing more.
  resbuf next{};
  EXPECT_EQ(dxf.readResBuf(&next), Acad::eInvalidDxfCode);

  // A later group missing names its own code.
  auto missingHeight = items;
  // Counted from the marker: 70, 71, 1, 10, 41, so the fifth group is the text height. The reader
  // then meets 42 and names 41 as the code it expected.
  missingHeight.erase(missingHeight.begin() + static_cast<std::ptrdiff_t>(at + 5));
  plat::MemoryDxfFiler second(AcDb::kFileFiler, db);
  second.setItems(missingHeight);
  KRV_CRegion other;
  EXPECT_EQ(other.dxfInFields(&second), Acad::eInvalidDxfCode);
  EXPECT_EQ(std::wstring(second.errorMessage()), L"nError: expected group code 41");
}

TEST_F(RegionFilingTest, DrawingFilesKeepRegionsOfEachKindWithTheirLabels)
{
  // release gives the region up to the database, which owns it from then on.
  for (int kind = 0; kind < 3; ++kind) append(make(kind).release());

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << plat::lastIoError().text().c_str();
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk) << plat::lastIoError().text().c_str();
  EXPECT_NE(dxf.find("KRV_SSCALELWPOLYLINE"), std::string::npos);
  EXPECT_NE(dxf.find("KRV_MULTIPLAREALWPOLYLINE"), std::string::npos);
  EXPECT_NE(dxf.find("KRV_CREGIONLWPOLYLINE"), std::string::npos);

  for (int format = 0; format < 2; ++format) {
    SCOPED_TRACE(format);
    AcDbDatabase* read = new AcDbDatabase(false, true);
    // This has to come before the read: regions are listed while they are read, and only if their
    // drawing is the working one.
    acdbHostApplicationServices()->setWorkingDatabase(read);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"regions.bin") : plat::readDxf(read, dxf, L"regions.dxf"),
              Acad::eOk)
        << plat::lastIoError().text().c_str();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, read->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::vector<std::wstring> labels;
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
      if (auto* region = KRV_CRegion::cast(entity)) {
        labels.push_back(region->getText().GetString());
        EXPECT_EQ(region->numVerts(), 4u);
        EXPECT_DOUBLE_EQ(region->getTextWidth(), 0.9);
      }
      // The entity is closed before the iterator steps on; the iterator itself is deleted by the
      // caller.
      entity->close();
    }
    delete it;
    space->close();
    // The order is the one in which the regions were appended to model space.
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"Bereich \u00c4", L" 50.00", L"3 X"}));
    // Only DWG reading lists the regions of the working drawing.
    EXPECT_EQ(get_SecScaleList().length(), format == 0 ? 1 : 0);
    EXPECT_EQ(get_MultiplList().length(), format == 0 ? 1 : 0);
    // The working database is switched back first, so that it does not point to the one destroyed
    // next.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
}

TEST_F(RegionFilingTest, DwgReadingListsRegionsWithAValueOnceAndOnlyForTheWorkingDrawing)
{
  const AcDbObjectId scale = append(new KRV_CSecondaryScale(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 20.0, 0));
  // Regions with the value 0 are filed like the others but must not appear in the lists.
  const AcDbObjectId zeroScale = append(new KRV_CSecondaryScale(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 0.0, 0));
  const AcDbObjectId area = append(new KRV_CMultiplArea(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 2, 0));
  const AcDbObjectId zeroArea = append(new KRV_CMultiplArea(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 0, 0));
  // Creating and appending a region does not list it; the entries checked below come from
  // dwgInFields.
  EXPECT_EQ(get_SecScaleList().length(), 0);

  // Reading the record into the object again, twice (as undo does).
  for (int pass = 0; pass < 2; ++pass) {
    for (AcDbObjectId id : {scale, zeroScale, area, zeroArea}) {
      AcDbObject* object = nullptr;
      ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
      plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
      ASSERT_EQ(object->dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(object->dwgInFields(&filer), Acad::eOk);
      object->close();
    }
  }
  // Two reads of the same region give one entry, so an id that is already listed is not added
  // again.
  ASSERT_EQ(get_SecScaleList().length(), 1);
  EXPECT_EQ(get_SecScaleList()[0], scale);
  ASSERT_EQ(get_MultiplList().length(), 1);
  EXPECT_EQ(get_MultiplList()[0], area);

  // A region of another drawing is not entered into the working one's list.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  const AcDbObjectId elsewhere =
      append(new KRV_CSecondaryScale(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 20.0, 0), AcDbObjectId::kNull, other);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(object, elsewhere, AcDb::kForWrite), Acad::eOk);
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, other);
  object->dwgOutFields(&filer);
  filer.rewind();
  object->dwgInFields(&filer);
  object->close();
  // The count is still 1, although the region of the other drawing was read with a factor of 20.
  EXPECT_EQ(get_SecScaleList().length(), 1);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  // The list follows the working database: with the other drawing current it is empty, so that
  // region was not listed there either.
  EXPECT_EQ(get_SecScaleList().length(), 0);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
}
