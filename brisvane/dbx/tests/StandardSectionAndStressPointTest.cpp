// The standard section and the stress point: their records, the standard
// section's elements or the companion's drawing, the stress point's
// position in both formats, its label and the refusals of a generated
// point.
#include "KRV_YqxstandardSection.h"
#include "KRV_YqxstressPoint.h"
#include "RefTestSupport.h"

#include "db/dbidmap.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "win/codepage.h"
#include "db/dbline.h"
#include "krv_blob.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include <memory>

namespace {

// Fixture for both entities. It registers their runtime classes once per suite and builds the raw
// records handed to them, so the byte offsets used here must stay in step with those the entities
// read.
class StandardSectionAndStressPoint : public CsecDbTest {
protected:
  static void SetUpTestSuite()
  {
    // A static SetUpTestSuite hides the one of the base class, so the base set-up runs only
    // because it is called here.
    CsecDbTest::SetUpTestSuite();
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_YqxstandardSection::rxInit();
    KRV_YqxstressPoint::rxInit();
    // Has to come after the rxInit calls: it links the newly registered classes into the runtime
    // class tree, which casts and isKindOf depend on.
    acrxBuildClassHierarchy();
  }

  // Gives a 16-byte record: the two words passed in, then two zero words. In little-endian order
  // the first byte of ints(11, 3) is 11, which the companion's test reads back.
  static krv::Blob ints(Adesk::Int32 a, Adesk::Int32 b)
  {
    const Adesk::Int32 values[4] = {a, b, 0, 0};
    return krv::Blob(values, sizeof values);
  }

  // A stress point record numbered `number` and titled `title`.
  static krv::Blob stressRecord(Adesk::Int32 number, const char* title)
  {
    // Zeroed, so the bytes not written below read as 0 and a title shorter than four characters is
    // followed by zeros.
    unsigned char bytes[100] = {};
    std::memcpy(bytes + 4, &number, 4);
    // Copies the characters without their terminator. A title may have at most 88 bytes here, the
    // room left behind offset 12; "S1  " fills bytes 12 to 15.
    std::memcpy(bytes + 12, title, std::strlen(title));
    return krv::Blob(bytes, sizeof bytes);
  }
};

// Writes the whole record of one point and returns the status of reading it into another. The
// write is checked with EXPECT because an ASSERT can only stand in a function returning void.
Acad::ErrorStatus dxfRoundTrip(const KRV_YqxstressPoint& from, KRV_YqxstressPoint& to)
{
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(from.dxfOutFields(&filer), Acad::eOk);
  // Reading starts where the filer stands, so without the rewind the reader would begin behind the
  // last group written.
  filer.rewindFiler();
  return to.dxfInFields(&filer);
}

// Reads into `to` a record of the host entity's part of `from` alone.
Acad::ErrorStatus dxfEntityPartInto(const KRV_YqxstressPoint& from, KRV_YqxstressPoint& to)
{
  plat::MemoryDxfFiler filer;
  // The qualified name switches off virtual dispatch, so the entity's own groups are written and
  // nothing of the point's part follows them.
  EXPECT_EQ(from.AcDbEntity::dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  return to.dxfInFields(&filer);
}

class CompanionDrawing : public KRV_YqxstandardSection_2ARX {
public:
  CompanionDrawing() { KRV_YqxstandardSection::setProtExt(this); }
  ~CompanionDrawing() { KRV_YqxstandardSection::setProtExt(nullptr); }
  void worldDraw(AcGiWorldDraw*, const unsigned char* record, std::size_t length) override
  {
    ++calls;
    bytes = length;
    // A null record counts as first byte 0, so a call without a record can be told from one whose
    // record begins with 11.
    first = record ? record[0] : 0;
  }
  int calls = 0;
  std::size_t bytes = 0;
  unsigned char first = 0;
};

}  // namespace

// The records used here differ in their second word: with 3 the drawing goes to the companion,
// with 4 or with no record the section draws its own elements.
TEST_F(StandardSectionAndStressPoint, StandardSectionDrawsItselfOrThroughTheCompanion)
{
  CompanionDrawing companion;
  KRV_YqxstandardSection section;
  // The two lines differ in colour so that the display list shows the order of the elements, not
  // just their number.
  auto* red = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  red->setColorIndex(1);
  auto* green = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  green->setColorIndex(3);
  section.appendElem(red);
  section.appendElem(green);

  krv::Blob profile = ints(11, 3);
  section.setBlob(profile);
  // The companion draws nothing, so an empty list shows that the section did not add its own two
  // lines after handing over.
  EXPECT_TRUE(draw(section).empty());
  EXPECT_EQ(companion.calls, 1);
  // Four words of 4 bytes: the companion gets the whole record, not just the words that decide the
  // case.
  EXPECT_EQ(companion.bytes, 16u);
  EXPECT_EQ(companion.first, 11);

  for (krv::Blob other : {ints(11, 4), krv::Blob()}) {
    section.setBlob(other);
    const plat::gi::DisplayList list = draw(section);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].traits.color.colorIndex(), 1);
    EXPECT_EQ(list[1].traits.color.colorIndex(), 3);
  }
  // Still the one call from the first record, so neither of the two drawings in the loop reached
  // the companion.
  EXPECT_EQ(companion.calls, 1);

  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(5, 0, 0));
  EXPECT_EQ(section.transformBy(shift), Acad::eOk);
  // The move is accepted, yet the transformation reported afterwards is the identity: a caller
  // cannot learn from it that the section was shifted.
  EXPECT_TRUE(section.getTransformation().isEqualTo(AcGeMatrix3d::kIdentity));
}

// What a written section brings back: its blob and its index, but not its elements.
TEST_F(StandardSectionAndStressPoint, StandardSectionRecord)
{
  KRV_YqxstandardSection section;
  section.appendElem(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  krv::Blob profile = ints(11, 4);
  section.setBlob(profile);
  section.setSubElemIndex(6);
  KRV_YqxstandardSection read;
  ASSERT_EQ(roundTrip(section, read), Acad::eOk);
  EXPECT_EQ(read.getSubElemIndex(), 6);
  EXPECT_EQ(read.getBlob().len, 16u);
  // One line was appended before writing and none comes back, so whoever reads a section has to
  // supply the elements again.
  EXPECT_EQ(read.elements().length(), 0);

  // An empty record is three filer calls: the length, the index, the marker.
  KRV_YqxstandardSection empty;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(empty.dwgOutFields(&filer), Acad::eOk);
  // The position of this filer counts items, not bytes, so a field added to the record changes
  // this number whatever its size.
  EXPECT_EQ(filer.tell(), 3);
}

TEST_F(StandardSectionAndStressPoint, StressPointReopensAtItsPositionInBothFormats)
{
  krv::Blob record = stressRecord(7, "S1  ");
  // The stages 2 and 3 and the index 4 are all different, so two exchanged fields would show in
  // the checks below. The two flags that follow are generated and hidden.
  KRV_YqxstressPoint point(record, AcGePoint3d(1.5, -2.0, 0.5), addPoint(), 2, 3, 4L, true, true);
  KRV_YqxstressPoint read;
  ASSERT_EQ(roundTrip(point, read), Acad::eOk);
  EXPECT_TRUE(read.position().isEqualTo(AcGePoint3d(1.5, -2.0, 0.5)));
  EXPECT_EQ(read.getBlob().len, 100u);
  EXPECT_EQ(read.getSubElemIndex(), 4);
  EXPECT_EQ(read.getConstructionStageBirth(), 2);
  EXPECT_EQ(read.getConstructionStageDeath(), 3);
  EXPECT_TRUE(read.getIsItGenerated());
  EXPECT_TRUE(read.isHidden());
  // The point was built with the id of a drawing object, but the one read back has none: the
  // reference does not survive the round trip.
  EXPECT_TRUE(read.referenceId().isNull());

  KRV_YqxstressPoint fromDxf;
  ASSERT_EQ(dxfRoundTrip(point, fromDxf), Acad::eOk);
  EXPECT_TRUE(fromDxf.position().isEqualTo(AcGePoint3d(1.5, -2.0, 0.5)));

  // A record of the host entity's part alone keeps the position it has.
  KRV_YqxstressPoint entityOnly(AcGePoint3d(9, 9, 0), AcDbObjectId(), 0L);
  // The source lies at (1.5, -2, 0.5) and the target at (9, 9, 0), so a reader that cleared the
  // position or fetched it from elsewhere would be noticed.
  ASSERT_EQ(dxfEntityPartInto(point, entityOnly), Acad::eOk);
  EXPECT_TRUE(entityOnly.position().isEqualTo(AcGePoint3d(9, 9, 0)));
}

// A point part holding a thickness that is not finite is refused by both
// readers, so that the drawing keeps the record as it was read instead of
// a point somewhere else.
TEST_F(StandardSectionAndStressPoint, StressPointPartThatIsNotFiniteIsRefusedInBothFormats)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  krv::Blob record = stressRecord(7, "S1  ");
  // Not-a-number and both infinities are tried, since a range comparison alone can catch one kind
  // and let another pass.
  for (const double bad : {nan, inf, -inf}) {
    SCOPED_TRACE(bad);
    KRV_YqxstressPoint point(record, AcGePoint3d(8.0, 3.0, 0.0), addPoint(), 2, 3, 4L, true, true);
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(point.dwgOutFields(&dwg), Acad::eOk);
    // The value is damaged in a copy of the written bytes, because the intact record first has to
    // exist before one field of it can be replaced.
    std::vector<std::uint8_t> bytes = dwg.stream().bytes();
    // The point's position (tag 13, x, y, z), then its thickness (tag 11).
    const double at[3] = {8.0, 3.0, 0.0};
    // One tag byte and three doubles of 8 bytes make the 25 bytes. With the tag in front, three
    // plain doubles of the same values would not match.
    std::uint8_t pattern[25] = {static_cast<std::uint8_t>(plat::ItemTag::Point3d)};
    std::memcpy(pattern + 1, at, sizeof at);
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(found, bytes.end());
    // Offset 25 is the first byte behind the pattern, the tag of the next item, and offset 26 the
    // start of its value. Checking the tag first makes a changed field order fail here instead of
    // letting the copy overwrite some other item.
    ASSERT_EQ(*(found + 25), static_cast<std::uint8_t>(plat::ItemTag::Double));
    std::memcpy(&*(found + 26), &bad, sizeof bad);
    // Replaces the stream that was just written, so the reader gets the damaged bytes.
    dwg.stream() = plat::ItemStream(bytes);
    KRV_YqxstressPoint fromDwg;
    EXPECT_NE(fromDwg.dwgInFields(&dwg), Acad::eOk);
    // The refusal must also stand in the filer and not only in the return value, for code that
    // looks at the filer after the call.
    EXPECT_NE(dwg.filerStatus(), Acad::eOk);

    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(point.dxfOutFields(&dxf), Acad::eOk);
    // The DXF groups need no patching: a further thickness group is added behind the point's own
    // fields, and the reader meets it as the last one.
    dxf.writeDouble(AcDb::kDxfThickness, bad);
    dxf.rewindFiler();
    KRV_YqxstressPoint fromDxf;
    EXPECT_NE(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_NE(dxf.filerStatus(), Acad::eOk);
  }
}

// A stress point whose position is not finite is refused by a drawing's
// reading in both formats, where the point is read: the drawing keeps its
// record as read and tells it.
TEST_F(StandardSectionAndStressPoint, StressPointPositionThatIsNotFiniteIsRefusedByBothReaders)
{
  krv::Blob record = stressRecord(7, "S1  ");
  // 8.25 is exact in binary and short in decimal, so the same x can be found as text in the DXF
  // and as bytes in the binary drawing.
  const AcDbObjectId id =
      append(new KRV_YqxstressPoint(record, AcGePoint3d(8.25, 3.0, 0.0), AcDbObjectId(), 2, 3, 4L, true, true));
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  // The inner search goes to the class name first, so that group 10 of an earlier entity cannot be
  // taken for the point's.
  const std::size_t x = text.find("\n 10\n8.25\n", text.find("\nKRV_YQX_STRESS_POINT\n"));
  ASSERT_NE(x, std::string::npos);
  const double at[3] = {8.25, 3.0, 0.0};
  std::uint8_t pattern[25] = {static_cast<std::uint8_t>(plat::ItemTag::Point3d)};
  std::memcpy(pattern + 1, at, sizeof at);
  const auto found = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(found, bytes.end());
  const double inf = std::numeric_limits<double>::infinity();
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    for (const bool fromDxf : {true, false}) {
      SCOPED_TRACE(testing::Message() << bad << (fromDxf ? " DXF" : " binary"));
      std::string damagedText = text;
      // The 5 skips the line break, " 10" and the next line break; the 4 is the length of "8.25".
      // Only the x value is exchanged, in a fresh copy for each case.
      damagedText.replace(x + 5, 4, plat::dxfRealText(bad));
      std::vector<std::uint8_t> damaged = bytes;
      // The added 1 steps over the tag byte, so the value lands on x while y and z stay finite.
      std::memcpy(&damaged[static_cast<std::size_t>(found - bytes.begin()) + 1], &bad, sizeof bad);
      // Made without the default drawing, as a database has to be when a file is read into it.
      AcDbDatabase read(false);
      ASSERT_EQ(fromDxf ? plat::readDxf(&read, damagedText, L"point.dxf")
                        : plat::readBinaryDrawing(&read, damaged, L"point.krvdwg"),
                Acad::eOk);
      // Reading the drawing as a whole succeeds; the bad point is the single record set aside, and
      // the error report lists it.
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      const std::string told = plat::toUtf8(plat::lastIoError().keptText(0));
      // Each reader names the place in the terms of its own format: the group code for DXF, the
      // item type and coordinate for binary.
      EXPECT_NE(told.find(fromDxf ? "group 10 holds a coordinate that is not finite"
                                  : "(Point3d) holds a coordinate that is not finite: its x is "),
                std::string::npos)
          << told;
      AcDbObjectId readId;
      // Object ids hold only within one database, so the point is looked up by its handle, which
      // is stored in the file.
      ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
      AcDbObject* object = nullptr;
      ASSERT_EQ(acdbOpenAcDbObject(object, readId, AcDb::kForRead), Acad::eOk);
      // The object is still there under its handle, but as a proxy that carries the record instead
      // of a stress point.
      EXPECT_TRUE(object->isAProxy());
      // Closed before the database goes away, which happens at the end of this pass.
      object->close();
      plat::fireDatabaseToBeDestroyed(&read);
    }
  }
}

// A point made without a record gets one from addBlob, holding its length and its position but no
// title, and is not counted as a stress point before or after.
TEST_F(StandardSectionAndStressPoint, NewRecordAndTitle)
{
  KRV_YqxstressPoint point(AcGePoint3d(1.5, -2.0, 0), AcDbObjectId(), 0L);
  EXPECT_FALSE(point.IsItStresspoint());
  point.addBlob();
  const krv::Blob record = point.getBlob();
  ASSERT_EQ(record.len, 100u);
  Adesk::Int64 size = 0;
  float x = 0, y = 0;
  // The length is read as 64 bits and so covers bytes 4 to 7, where stressRecord puts the number.
  // A result of exactly 100 therefore also means that the number is 0.
  std::memcpy(&size, record.data, 8);
  std::memcpy(&x, record.data + 16, 4);
  std::memcpy(&y, record.data + 20, 4);
  EXPECT_EQ(size, 100);
  // The record holds x and y in single precision. 1.5 and -2.0 are exact there, which allows the
  // plain comparison.
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_FALSE(point.IsItStresspoint());
  CString title(L"old");
  point.getStresssPointTitle(title);
  // "old" is gone: a record whose title bytes are empty clears the string passed in.
  EXPECT_TRUE(title.IsEmpty());
}

TEST_F(StandardSectionAndStressPoint, LabelNumberedThroughTheCompanion)
{
  addSystem();
  setSwitch(201);
  BridgeDouble bridge;
  const struct {
    Adesk::Int32 number;
    bool hidden;
    // Number 7 is added in brackets, number 0 leaves the bare title, and a null label stands for a
    // hidden point. The two blanks behind "S1" are dropped in both labels.
    const wchar_t* label;
  } cases[] = {{7, false, L"S1 (7)"}, {0, false, L"S1"}, {7, true, nullptr}};
  for (const auto& c : cases) {
    krv::Blob record = stressRecord(c.number, "S1  ");
    const AcDbObjectId id = append(
        new KRV_YqxstressPoint(record, AcGePoint3d(1, 1, 0), AcDbObjectId(), 0, 0, 0L, false, c.hidden));
    const plat::gi::DisplayList list = draw(id);
    const auto texts = all<plat::gi::Text>(list);
    if (!c.label) {
      // Hiding takes away the symbol as well as the text.
      EXPECT_TRUE(list.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, c.label);
    // The symbol next to the label consists of two polylines and one arc.
    EXPECT_EQ(all<plat::gi::Polyline>(list).size(), 2u);
    EXPECT_EQ(all<plat::gi::Arc>(list).size(), 1u);
  }
}

TEST_F(StandardSectionAndStressPoint, DiscWithoutTheSystem)
{
  // No system is added and the point has no record; a single filled disc is what remains.
  const AcDbObjectId id = append(new KRV_YqxstressPoint(AcGePoint3d(1, 1, 0), AcDbObjectId(), 0L));
  const plat::gi::DisplayList list = draw(id);
  const auto discs = all<plat::gi::Arc>(list);
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_NEAR(discs[0]->major.length(), 0.0625, 1e-12);
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
}

TEST_F(StandardSectionAndStressPoint, GeneratedPointIsFixed)
{
  krv::Blob none;
  // The first flag marks the point as generated, the second would hide it. An empty blob is
  // enough, as the refusals below need no record.
  KRV_YqxstressPoint point(none, AcGePoint3d(1, 1, 0), AcDbObjectId(), 0, 0, 0L, true, false);
  AcGeMatrix3d shift;
  shift.setToTranslation(AcGeVector3d(1, 0, 0));
  EXPECT_EQ(point.transformBy(shift), Acad::eNotApplicable);
  // The refused move must leave nothing half done: the position is compared as well as the status.
  EXPECT_TRUE(point.position().isEqualTo(AcGePoint3d(1, 1, 0)));
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(point.getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_EQ(grips.length(), 0);
  AcDbObject* clone = nullptr;
  AcDbIdMapping map;
  // Cloning differs from moving: it reports eOk but hands back no object, so a caller has to test
  // the pointer and not just the status.
  EXPECT_EQ(point.deepClone(&point, clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);

  point.setIsItGenerated(false);
  // Grip points are refused for a free point too, so this answer does not depend on the flag.
  EXPECT_EQ(point.getGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_EQ(point.transformBy(shift), Acad::eOk);
  // With the flag cleared the same shift takes effect, from x 1 to x 2.
  EXPECT_TRUE(point.position().isEqualTo(AcGePoint3d(2, 1, 0)));
}
