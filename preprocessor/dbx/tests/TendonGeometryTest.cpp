// The tendon geometry: its positions, field positions, tendon data, DWG
// record, what it does with and without the companion extension, and
// clones.
#include "TendonTestSupport.h"

#include "db/dbidmap.h"
#include "filer/memorydwgfiler.h"
#include "ge/gemat3d.h"

#include "win/codepage.h"

#include "KRV_VUVTransactionManager.h"

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

using krv::KRV_TendonGeometry;
using Pos = KRV_TendonGeometry::PointOnGeometry;

namespace {

// A chain of lines along x with the given lengths.
std::deque<krv::segmentizer::CurveSegment> alongX(std::initializer_list<double> lengths)
{
  // Pieces are chained from x = 0, each starting where the one before it ended: {4, 6} gives 0 to
  // 4 and 4 to 10, so the distance along the curve equals x in these tests.
  std::deque<krv::segmentizer::CurveSegment> pieces;
  double x = 0;
  for (double l : lengths) {
    pieces.emplace_back(krv::segmentizer::Line, AcGePoint3d(x, 0, 0), AcGePoint3d(x + l, 0, 0), l,
                        AcGeVector3d::kZAxis);
    x += l;
  }
  return pieces;
}

// With the defaults this is a high point without the automatic flag. Fields not set here, such as
// alignment and value, keep what the default constructor gives them.
Pos position(double param, int type = KRV_TendonGeometry::PT_HIGH_POINT, int flags = 0)
{
  Pos p;
  p.m_param = param;
  p.m_type = type;
  p.m_flags = flags;
  return p;
}

// Keeps the stored order, so comparing the result with a list checks the sorting of the positions
// as well as their values.
std::vector<double> params(const KRV_TendonGeometry& t)
{
  std::vector<double> out;
  for (const Pos& p : t.positions())
    out.push_back(p.m_param);
  return out;
}

// Passes every flag word, 0 included.
struct EveryFlag : KRV_TendonGeometry::FlagFilterBase {
  bool test(Adesk::Int32) const override { return true; }
};
const EveryFlag kAnyFlag;

// Stands in for the companion extension: it notes the order in which the tendon reports its life
// cycle events, and writes the number through the inherited storeNumber.
class RecordingExtension : public krv::KRV_TendonGeometryArx {
public:
  Acad::ErrorStatus setNumber(KRV_TendonGeometry& entity, Adesk::Int32 number) override
  {
    storeNumber(entity, number);
    return Acad::eOk;
  }
  void onPostClone(KRV_TendonGeometry&) override { calls.push_back("postClone"); }
  void onErase(KRV_TendonGeometry&) override { calls.push_back("erase"); }
  void onUnerase(KRV_TendonGeometry&) override { calls.push_back("unerase"); }
  std::vector<std::string> calls;
};

// The extension is set on the class and not on one tendon, so it would carry over into the next
// test. It is cleared before the base teardown because the extensions are locals of the test
// bodies and are already gone by then.
class TendonGeometryTest : public TendonDbTest {
protected:
  void TearDown() override
  {
    KRV_TendonGeometry::setProtExt(nullptr);
    TendonDbTest::TearDown();
  }
};

}  // namespace

TEST_F(TendonGeometryTest, DefaultPositionsAtStartAndEnd)
{
  // Even without a curve there is one position, at 0; the end position appears once the curve has
  // a length.
  KRV_TendonGeometry tendon;
  EXPECT_EQ(params(tendon), std::vector<double>({0.0}));
  EXPECT_EQ(tendon.getNumber(), 0);
  EXPECT_TRUE(tendon.autoDetectPositions());

  // The joint at 4 gets no position: the defaults follow the ends of the whole curve, not its
  // segments.
  ASSERT_TRUE(tendon.fromSegments(alongX({4, 6})));
  EXPECT_EQ(params(tendon), std::vector<double>({0.0, 10.0}));
  for (const Pos& p : tendon.positions()) {
    EXPECT_EQ(p.m_type, KRV_TendonGeometry::PT_HIGH_POINT);
    EXPECT_EQ(p.m_alignment, 2);
    EXPECT_EQ(p.m_value, 0.0);
    EXPECT_EQ(p.m_flags, KRV_TendonGeometry::PF_AUTO);
  }
  EXPECT_TRUE(tendon.endPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
}

TEST_F(TendonGeometryTest, AddingAndRemovingPositions)
{
  KRV_TendonGeometry tendon;
  tendon.fromSegments(alongX({10}));
  tendon.addPositionAt(position(5));
  // Lies 0.00005 from the position at 5, close enough to count as the same place, so it replaces
  // that entry with its own parameter and type instead of adding another.
  tendon.addPositionAt(position(5.00005, KRV_TendonGeometry::PT_LOW_POINT));
  EXPECT_EQ(params(tendon), std::vector<double>({0.0, 5.00005, 10.0}));
  EXPECT_EQ(tendon.positions()[1].m_type, KRV_TendonGeometry::PT_LOW_POINT);
  // At 0.00015 from 5.00005 this is a position of its own, so the tolerance lies between those two
  // distances. The next one is added out of order and must still be sorted in before 5.
  tendon.addPositionAt(position(5.0002));
  tendon.addPositionAt(position(2, KRV_TendonGeometry::PT_FREE_POINT));
  EXPECT_EQ(params(tendon), std::vector<double>({0.0, 2.0, 5.00005, 5.0002, 10.0}));
  // Lookup uses a tolerance as well: 5.00008 is 0.00003 from 5.00005 and is found, while nothing
  // is near 7.
  EXPECT_TRUE(tendon.getPositionAt(5.00008).first);
  EXPECT_FALSE(tendon.getPositionAt(7).first);

  // Start and end always carry the automatic flag.
  tendon.addPositionAt(position(10, KRV_TendonGeometry::PT_LOW_POINT, 0));
  // The end position takes the new type, but the missing flag raises an assertion and is put back.
  // The end is a low point from here on, which the count of low points further down relies on.
  EXPECT_EQ(raised(L"thePt.m_flags & PF_AUTO"), 1);
  EXPECT_EQ(tendon.positions().back().m_flags, KRV_TendonGeometry::PF_AUTO);

  // Assertions pile up in a shared list, so it is emptied before the next ones are counted.
  AssertionRecorder::raised().clear();
  // Start and end cannot be removed; each try raises one assertion and leaves the position in
  // place.
  tendon.removePositionAt(0);
  tendon.removePositionAt(10);
  EXPECT_EQ(raised(L"!isStartOrEnd"), 2);
  // There is no position at 7, so nothing changes; 2.00002 is within the tolerance of 2 and
  // removes it.
  tendon.removePositionAt(7);
  tendon.removePositionAt(2.00002);
  EXPECT_EQ(params(tendon), std::vector<double>({0.0, 5.00005, 5.0002, 10.0}));

  KRV_TendonGeometry::Positions lows;
  // The two low points are the one at 5.00005 and the end, which was changed to a low point above.
  EXPECT_EQ(tendon.getPositions(lows, KRV_TendonGeometry::PT_LOW_POINT, kAnyFlag), 2u);
  // PT_LAST as the type matches positions of whatever type, here high and low points together.
  EXPECT_EQ(tendon.getPositionParams(KRV_TendonGeometry::PT_LAST, kAnyFlag).size(), 4u);

  // The partial match passes a flag word with any bit of the mask.
  const KRV_TendonGeometry::FlagFilter<KRV_TendonGeometry::PartialMatch> automatic(KRV_TendonGeometry::PF_AUTO);
  // The two inner positions were added with flags 0, so just the start and the end pass the
  // filter.
  EXPECT_EQ(tendon.getPositionParams(KRV_TendonGeometry::PT_LAST, automatic), std::vector<double>({0.0, 10.0}));

  // Even a filter that lets everything through leaves the start and the end.
  tendon.removePositions(KRV_TendonGeometry::PT_LAST, kAnyFlag);
  EXPECT_EQ(params(tendon), std::vector<double>({0.0, 10.0}));
}

TEST_F(TendonGeometryTest, InvertMirrorsThePositions)
{
  KRV_TendonGeometry tendon;
  tendon.fromSegments(alongX({4, 6}));
  tendon.addPositionAt(position(3, KRV_TendonGeometry::PT_LOW_POINT));
  // Positions are measured from the new start: 3 becomes 10 - 3 = 7 and keeps its type, while the
  // ends swap places and the list stays sorted.
  tendon.invert();
  EXPECT_EQ(params(tendon), std::vector<double>({0.0, 7.0, 10.0}));
  EXPECT_EQ(tendon.positions()[1].m_type, KRV_TendonGeometry::PT_LOW_POINT);
  EXPECT_TRUE(tendon.startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
}

TEST_F(TendonGeometryTest, FieldPositions)
{
  KRV_TendonGeometry tendon;
  tendon.fromSegments(alongX({4, 6}));
  struct Geo {
    double s, x;
  };
  // The whole part counts segments from 1 and the rest is the share of that segment's length: 2 is
  // half of the first 4, giving 1.5, and 7 is 3 of the 6 in the second, giving 2.5. The joint at 4
  // belongs to the second segment, and the curve's end gives 3. Both directions must agree.
  for (const Geo& g : {Geo{10, 3}, Geo{2, 1.5}, Geo{7, 2.5}, Geo{0, 1}, Geo{4, 2}}) {
    SCOPED_TRACE(g.s);
    EXPECT_DOUBLE_EQ(tendon.getGeometricalFieldPositionAt(g.s), g.x);
    EXPECT_DOUBLE_EQ(tendon.getPositionForGeometricalFieldPosition(g.x), g.s);
  }
  // Field positions start at 1, so 0.5 lies before the first segment: the answer is -1, with an
  // assertion.
  EXPECT_EQ(tendon.getPositionForGeometricalFieldPosition(0.5), -1);
  EXPECT_EQ(raised(L"seg >= 0 && seg <= curve_.size()"), 1);

  // High points at 0, 10 and 20, a low point between.
  KRV_TendonGeometry field;
  // Here fields run from high point to high point, although the curve is a single segment. The low
  // point at 5 opens no field of its own: 10 is still 2 and 20 is 3.
  field.fromSegments(alongX({20}));
  field.addPositionAt(position(10));
  field.addPositionAt(position(5, KRV_TendonGeometry::PT_LOW_POINT));
  struct Fs {
    double fs, s;
  };
  // Inside a field the value need not grow in proportion from its start: 1.25 lies at 7.5, not at
  // 2.5, in the field that holds the low point. In the second field, which has none, 2.5 is the
  // middle, 15.
  for (const Fs& f : {Fs{1, 0}, Fs{2, 10}, Fs{3, 20}, Fs{1.25, 7.5}, Fs{2.5, 15}}) {
    SCOPED_TRACE(f.fs);
    EXPECT_DOUBLE_EQ(field.getPositionForFieldPosition(f.fs), f.s);
    EXPECT_DOUBLE_EQ(field.getFieldPositionAt(f.s), f.fs);
  }
  // The last field ends at 3, so 4 has no place on the curve and gives -1.
  EXPECT_EQ(field.getPositionForFieldPosition(4), -1);
}

TEST_F(TendonGeometryTest, StressingTechniqueCarriesTheNumber)
{
  KRV_TendonGeometry tendon;
  RecordingExtension extension;
  KRV_TendonGeometry::setProtExt(&extension);
  // Setting the number works through the extension. The four bytes differ from one another, so the
  // byte order shows in the check below.
  ASSERT_EQ(tendon.setNumber(0x01020304), Acad::eOk);

  std::vector<unsigned char> bytes(16, 0xEE);
  // The filler 0xEE makes visible which bytes the tendon replaces.
  tendon.setStressingTechnique(krv::Blob(bytes.data(), bytes.size()));
  krv::Blob got = tendon.getStressingTechnique();
  ASSERT_EQ(got.len, 16u);
  // The number sits in bytes 8 to 11, lowest byte first, whatever the caller had stored there; the
  // bytes around it stay as they were.
  const std::vector<unsigned char> expected = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
                                               0x04, 0x03, 0x02, 0x01, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(std::vector<unsigned char>(got.data, got.data + got.len), expected);

  // A record with no room for the number comes back as stored.
  tendon.setStressingTechnique(krv::Blob(bytes.data(), 5));
  got = tendon.getStressingTechnique();
  EXPECT_EQ(std::vector<unsigned char>(got.data, got.data + got.len), std::vector<unsigned char>(5, 0xEE));

  // An empty technique stays empty; the number is not added to it.
  tendon.setStressingTechnique(krv::Blob());
  EXPECT_EQ(tendon.getStressingTechnique().len, 0u);

  // Without the extension a new number is refused and the old one stays readable.
  KRV_TendonGeometry::setProtExt(nullptr);
  EXPECT_EQ(tendon.setNumber(7), Acad::eNotImplementedYet);
  EXPECT_EQ(tendon.getNumber(), 0x01020304);
}

namespace {

// A record written field by field, valid as it stands.
struct TendonRecord {
  Adesk::Int32 version = 1;
  Adesk::Int32 count = 2;
  Adesk::Int32 positionVersion = 4;
  Adesk::Int32 positionMagic = KRV_TendonGeometry::kPositionMagic;
  Adesk::Int32 magic = KRV_TendonGeometry::kMagic;

  // The order of the writes is the record's layout and must follow what dwgInFields reads; a field
  // moved or left out shifts everything behind it.
  void write(plat::MemoryDwgFiler& filer) const
  {
    filer.writeInt32(version);
    // Supplies the curve part alone: the qualified call writes the base class's fields and none of
    // the tendon's own, which are written by hand below.
    KRV_TendonGeometry base;
    base.fromSegments(alongX({10}));
    base.SegmentedCurveEntity::dwgOutFields(&filer);
    // The tendon's number, which the reading test expects back from getNumber.
    filer.writeInt32(17);
    // The count is written as set, but the loop writes two positions regardless. A changed count
    // therefore makes the record disagree with its own content.
    filer.writeInt32(count);
    for (double param : {0.0, 10.0}) {
      filer.writeInt32(positionVersion);
      filer.writeDouble(param);
      filer.writeInt32(param == 0.0 ? 1 : 5);  // an unknown type is kept
      filer.writeInt32(0);
      filer.writeDouble(2.5);
      // Flags belong to a position from version 3 on, and the pointer id from version 4 on; older
      // versions go straight to the marker.
      if (positionVersion >= 3)
        filer.writeInt32(KRV_TendonGeometry::PF_HIDDEN);
      if (positionVersion >= 4)
        filer.writeSoftPointerId(AcDbSoftPointerId());
      // A marker closes each position, apart from the one that closes the whole record.
      filer.writeInt32(positionMagic);
    }
    filer.writeUInt32(0);
    filer.writeInt32(0);
    // One reserved byte stands between the tendon's data and the end marker.
    unsigned char reserved = 0;
    filer.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&reserved)});
    filer.writeInt32(magic);
  }
};

}  // namespace

TEST_F(TendonGeometryTest, RecordRoundTrip)
{
  KRV_TendonGeometry tendon;
  tendon.fromSegments(alongX({4, 6}));
  // The stored values differ from the defaults, here and for the detection switch below, so a
  // field that is not read back cannot pass unnoticed.
  tendon.addPositionAt(position(3, KRV_TendonGeometry::PT_FREE_POINT, KRV_TendonGeometry::PF_HIDDEN));
  const unsigned char bytes[12] = {1, 2, 3};
  tendon.setStressingTechnique(krv::Blob(bytes, sizeof bytes));
  tendon.setAutoDetectPositions(false);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(tendon.dwgOutFields(&filer), Acad::eOk);

  // Writing leaves the filer at the end of the data; reading has to start from the front again.
  filer.rewind();
  KRV_TendonGeometry back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  // Markers and types must all be accepted quietly, so a clean record raises nothing.
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  EXPECT_EQ(params(back), std::vector<double>({0.0, 3.0, 10.0}));
  EXPECT_EQ(back.positions()[1].m_type, KRV_TendonGeometry::PT_FREE_POINT);
  EXPECT_EQ(back.positions()[1].m_flags, KRV_TendonGeometry::PF_HIDDEN);
  EXPECT_EQ(back.getStressingTechnique().len, 12u);
  EXPECT_FALSE(back.autoDetectPositions());
  EXPECT_DOUBLE_EQ(back.getLength(), 10.0);
}

TEST_F(TendonGeometryTest, RecordsReadOrRefused)
{
  // A marker for the table, not a status to compare with: such a case passes with whatever status
  // other than eOk.
  const auto kAnyFailure = static_cast<Acad::ErrorStatus>(-1);
  struct Case {
    const char* what;
    TendonRecord record;
    Acad::ErrorStatus status;
    const wchar_t* assertion;
  };
  std::vector<Case> cases;
  // Starts from a fresh valid record and lets the case change one field, so the outcome can be put
  // down to that field.
  auto add = [&](const char* what, Acad::ErrorStatus status, const wchar_t* assertion, auto change) {
    TendonRecord r;
    change(r);
    cases.push_back({what, r, status, assertion});
  };
  // Even the unchanged record raises an assertion, because its second position has the type 5. The
  // type is reported but kept, and the record still reads.
  add("as written", Acad::eOk, L"type < PT_LAST", [](TendonRecord&) {});
  // Data newer than the class knows is refused with eMakeMeProxy, which lets the object live on as
  // a proxy instead of being read wrongly.
  add("newer tendon", Acad::eMakeMeProxy, nullptr, [](TendonRecord& r) { r.version = 2; });
  add("newer position", Acad::eMakeMeProxy, nullptr, [](TendonRecord& r) { r.positionVersion = 5; });
  add("negative count", Acad::eMakeMeProxy, L"count >= 0", [](TendonRecord& r) { r.count = -1; });
  // A million positions are announced and two are there, so reading must fail when the data does
  // not fit, without a particular status being promised.
  add("count beyond the record", kAnyFailure, nullptr, [](TendonRecord& r) { r.count = 1000000; });
  // A wrong end marker is reported but does not cost the tendon: the values read before it are
  // kept.
  add("end marker", Acad::eOk, L"magicNo == kMagic", [](TendonRecord& r) { r.magic = 1; });
  add("version 2 positions", Acad::eOk, nullptr, [](TendonRecord& r) { r.positionVersion = 2; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one list of assertions; without this an earlier case could satisfy a later
    // one.
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler filer;
    c.record.write(filer);
    filer.rewind();
    KRV_TendonGeometry tendon;
    const Acad::ErrorStatus es = tendon.dwgInFields(&filer);
    if (c.status == kAnyFailure) {
      EXPECT_NE(es, Acad::eOk);
      continue;
    }
    EXPECT_EQ(es, c.status);
    // At least one, since the same condition may be raised more than once while a record is read.
    if (c.assertion) {
      EXPECT_GE(raised(c.assertion), 1);
    }
    // After a refusal the content of the tendon is not looked at.
    if (c.status != Acad::eOk)
      continue;
    // The stored list as it was written, kinds and all.
    EXPECT_EQ(params(tendon), std::vector<double>({0.0, 10.0}));
    EXPECT_EQ(tendon.getNumber(), 17);
    EXPECT_EQ(tendon.positions()[1].m_type, 5);
    // Before version 3 the record holds no flags, and the position then counts as automatic. This
    // holds for the second position as well, whose type is unknown.
    EXPECT_EQ(tendon.positions()[1].m_flags,
              c.record.positionVersion >= 3 ? KRV_TendonGeometry::PF_HIDDEN : KRV_TendonGeometry::PF_AUTO);
  }
}

TEST_F(TendonGeometryTest, WithoutTheExtensionEditsDoNothing)
{
  auto* made = new KRV_TendonGeometry;
  made->setDatabaseDefaults(db);
  made->fromSegments(alongX({10}));
  made->addPositionAt(position(4, KRV_TendonGeometry::PT_LOW_POINT));
  const AcDbObjectId id = addToModelSpace(made);

  Opened<KRV_TendonGeometry> tendon(id, AcDb::kForWrite);
  // Reports success but moves nothing. The same goes for the grip move below, and the end point
  // still at (10, 0, 0) proves both.
  EXPECT_EQ(tendon->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))), Acad::eOk);
  AcDbIntArray indices;
  indices.append(1);
  EXPECT_EQ(tendon->moveGripPointsAt(indices, AcGeVector3d(5, 0, 0)), Acad::eOk);
  EXPECT_TRUE(tendon->endPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  AcGePoint3dArray grips;
  AcDbIntArray modes, geomIds;
  EXPECT_EQ(tendon->getGripPoints(grips, modes, geomIds), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  // Erasing is different: it is refused with a status, and the tendon stays.
  EXPECT_EQ(tendon->erase(), Acad::eNotApplicable);
  EXPECT_FALSE(tendon->isErased());
  // Filled beforehand, so that the unchanged 42 shows the call left the id alone although it
  // returned eOk.
  CLSID clsid{};
  clsid.Data1 = 42;
  EXPECT_EQ(tendon->getClassID(&clsid), Acad::eOk);
  EXPECT_EQ(clsid.Data1, 42u);
}

TEST_F(TendonGeometryTest, WithTheExtensionGripsMoveCurveAndPositions)
{
  RecordingExtension extension;
  KRV_TendonGeometry::setProtExt(&extension);
  auto* made = new KRV_TendonGeometry;
  made->setDatabaseDefaults(db);
  made->fromSegments(alongX({10}));
  made->addPositionAt(position(4, KRV_TendonGeometry::PT_LOW_POINT));
  made->addPositionAt(position(8, KRV_TendonGeometry::PT_FREE_POINT));
  const AcDbObjectId id = addToModelSpace(made);
  // Adding the tendon may already have listed it as moved; the list is emptied so that the check
  // below speaks for the grip move.
  clearMoved();

  Opened<KRV_TendonGeometry> tendon(id, AcDb::kForWrite);
  AcGePoint3dArray grips;
  AcDbIntArray modes, geomIds;
  ASSERT_EQ(tendon->getGripPoints(grips, modes, geomIds), Acad::eOk);
  // Grips 0 and 1 belong to the ends of the line, followed by the inner positions in their order:
  // 2 at x = 4 and 3 at x = 8.
  ASSERT_EQ(grips.length(), 4);
  EXPECT_TRUE(grips[2].isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(grips[3].isEqualTo(AcGePoint3d(8, 0, 0)));

  // Grip 2 is the low point: it slides along the curve to 5.
  AcDbIntArray lowGrip;
  lowGrip.append(2);
  ASSERT_EQ(tendon->moveGripPointsAt(lowGrip, AcGeVector3d(1, 0, 0)), Acad::eOk);
  // The low point goes from 4 to 5; the curve and the other positions stay.
  EXPECT_EQ(params(*tendon), std::vector<double>({0.0, 5.0, 8.0, 10.0}));
  EXPECT_TRUE(isMoved(id));

  // The end grip shortens the line to 6: the free point at 8 lies beyond.
  AcDbIntArray endGrip;
  endGrip.append(1);
  ASSERT_EQ(tendon->moveGripPointsAt(endGrip, AcGeVector3d(-4, 0, 0)), Acad::eOk);
  // 10 - 4 = 6 is the new end position. The low point at 5 still lies on the line and stays, while
  // 8 is dropped and not pulled back to the end.
  EXPECT_EQ(params(*tendon), std::vector<double>({0.0, 5.0, 6.0}));

  // With the extension erasing is allowed, and both directions are reported to it in turn. The
  // exact list below also shows that no clone was reported.
  EXPECT_EQ(tendon->erase(), Acad::eOk);
  EXPECT_EQ(tendon->erase(false), Acad::eOk);
  EXPECT_EQ(extension.calls, std::vector<std::string>({"erase", "unerase"}));
  CLSID clsid{};
  EXPECT_EQ(tendon->getClassID(&clsid), Acad::eOk);
  EXPECT_EQ(clsid.Data1, 0x0649713Bu);
}

namespace {

// Lifts every transform by one along z before the tendon applies it, and
// records the matrix it is told about afterwards.
class LiftingPlugin : public krv::elem::ElementBase::IPlugin {
public:
  const std::string& pluginId() const override
  {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string id("krv.test.lift");
    return id;
  }
  // Multiplied from the left, the lift takes effect after the tendon's own transform, so it goes
  // along z whatever rotation came in.
  void onPreTransform(AcGeMatrix3d& xform) override { xform = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1)) * xform; }
  void onPostTransform(const AcGeMatrix3d& xform) override { after.push_back(xform); }
  std::vector<AcGeMatrix3d> after;
};

}  // namespace

TEST_F(TendonGeometryTest, TransformWithTheExtensionAppliesThePluginsMatrixAndKeepsTheDistances)
{
  RecordingExtension extension;
  KRV_TendonGeometry::setProtExt(&extension);
  auto* made = new KRV_TendonGeometry;
  made->setDatabaseDefaults(db);
  made->fromSegments(alongX({4, 6}));
  made->addPositionAt(position(3, KRV_TendonGeometry::PT_LOW_POINT));
  made->addPositionAt(position(7, KRV_TendonGeometry::PT_FREE_POINT));
  // The pointer is kept so that the matrices recorded by the plugin can be read after the
  // transform.
  auto* plugin = new LiftingPlugin;
  made->addPlugin(plugin);
  const AcDbObjectId id = addToModelSpace(made);
  clearMoved();

  Opened<KRV_TendonGeometry> tendon(id, AcDb::kForWrite);
  // A quarter turn about z takes (10, 0, 0) to (0, 10, 0); the lift then adds 1 in z, which gives
  // the end point (0, 10, 1).
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  ASSERT_EQ(tendon->transformBy(turn), Acad::eOk);

  EXPECT_TRUE(isMoved(id));
  // Built in the same order as in the plugin. The plugin must be told once, and with the changed
  // matrix, not with the one passed to transformBy.
  const AcGeMatrix3d applied = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1)) * turn;
  ASSERT_EQ(plugin->after.size(), 1u);
  EXPECT_TRUE(plugin->after[0].isEqualTo(applied));
  EXPECT_TRUE(tendon->startPoint().isEqualTo(AcGePoint3d(0, 0, 1)));
  EXPECT_TRUE(tendon->endPoint().isEqualTo(AcGePoint3d(0, 10, 1)));
  // The positions stay distances along the moved curve.
  EXPECT_EQ(params(*tendon), std::vector<double>({0.0, 3.0, 7.0, 10.0}));
  EXPECT_NEAR(tendon->getLength(), 10.0, 1e-12);
  // The low point at distance 3 was at (3, 0, 0) and has followed the curve to (0, 3, 1).
  const std::pair<bool, AcGePoint3d> low = tendon->getPointForDist(3);
  ASSERT_TRUE(low.first);
  EXPECT_TRUE(low.second.isEqualTo(AcGePoint3d(0, 3, 1)));
}

TEST_F(TendonGeometryTest, TechniqueAndDetectionSwitchStayWhileAnUndoRuns)
{
  auto* made = new KRV_TendonGeometry;
  made->setDatabaseDefaults(db);
  made->fromSegments(alongX({10}));
  const unsigned char bytes[12] = {1, 2, 3};
  made->setStressingTechnique(krv::Blob(bytes, sizeof bytes));
  made->setAutoDetectPositions(false);
  const AcDbObjectId id = addToModelSpace(made);
  clearMoved();

  Opened<KRV_TendonGeometry> tendon(id, AcDb::kForWrite);
  const unsigned char other[16] = {9};
  // The flag is set on the transaction manager class, not on this tendon, so it has to be reset
  // with nullptr before normal edits work again.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  tendon->setStressingTechnique(krv::Blob(other, sizeof other));
  tendon->setAutoDetectPositions(true);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  // Both setters were ignored: the 12 bytes starting with 1 and the switched-off detection are
  // still there, and the tendon is not listed as moved.
  EXPECT_EQ(tendon->getStressingTechnique().len, 12u);
  EXPECT_EQ(tendon->getStressingTechnique().data[0], 1);
  EXPECT_FALSE(tendon->autoDetectPositions());
  EXPECT_FALSE(isMoved(id));

  // Outside an undo both change, and switching detection on marks the tendon moved.
  tendon->setStressingTechnique(krv::Blob(other, sizeof other));
  tendon->setAutoDetectPositions(true);
  EXPECT_EQ(tendon->getStressingTechnique().len, 16u);
  EXPECT_TRUE(tendon->autoDetectPositions());
  EXPECT_TRUE(isMoved(id));
}

TEST_F(TendonGeometryTest, DeepCloneDropsAutomaticHighPointsBetween)
{
  auto* made = new KRV_TendonGeometry;
  made->setDatabaseDefaults(db);
  made->fromSegments(alongX({10}));
  // Four inner positions, of which one is both automatic and a high point, the one at 2. The one
  // at 3 lacks the flag, and those at 5 and 7 have another type.
  made->addPositionAt(position(2, KRV_TendonGeometry::PT_HIGH_POINT, KRV_TendonGeometry::PF_AUTO));
  made->addPositionAt(position(3, KRV_TendonGeometry::PT_HIGH_POINT, 0));
  made->addPositionAt(position(5, KRV_TendonGeometry::PT_LOW_POINT, KRV_TendonGeometry::PF_AUTO));
  made->addPositionAt(position(7, KRV_TendonGeometry::PT_FREE_POINT, KRV_TendonGeometry::PF_AUTO));
  const unsigned char bytes[12] = {9};
  made->setStressingTechnique(krv::Blob(bytes, sizeof bytes));
  const AcDbObjectId id = addToModelSpace(made);
  clearMoved();

  AcArray<AcDbObjectId> ids;
  ids.append(id);
  AcDbIdMapping idMap;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), idMap), Acad::eOk);
  // The pair goes in with the source id as its key; compute looks it up and fills in the id of the
  // clone.
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  ASSERT_TRUE(idMap.compute(pair));
  ASSERT_FALSE(pair.value().isNull());
  Opened<KRV_TendonGeometry> clone(pair.value(), AcDb::kForRead);
  // Just 2 is gone. The ends are automatic high points too, but they always stay.
  EXPECT_EQ(params(*clone), std::vector<double>({0.0, 3.0, 5.0, 7.0, 10.0}));
  EXPECT_EQ(clone->getStressingTechnique().len, 12u);
  EXPECT_TRUE(isMoved(pair.value()));

  // A clone the mapping already holds is not made again.
  AcDbObject* again = nullptr;
  Opened<KRV_TendonGeometry> source(id, AcDb::kForRead);
  // The mapping from the first cloning is used again, so the call succeeds and leaves the pointer
  // null. A caller must not take eOk to mean that there is an object.
  EXPECT_EQ(source->deepClone(nullptr, again, idMap), Acad::eOk);
  EXPECT_EQ(again, nullptr);
}

TEST_F(TendonGeometryTest, BothClassesRegisteredWithTheirData)
{
  struct Row {
    AcRxClass* cls;
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* dxfName;
  };
  for (const Row& r : {Row{KRV_TendonGeometry::desc(), L"KRV_TendonGeometry", L"SegmentedCurveEntity",
                           L"KRV_TENDONGEOMETRY"},
                       Row{krv::KRV_TendonSupportLine::desc(), L"KRV_TendonSupportLine", L"AcDbCurve",
                           L"KRV_TENDONSUPPORTLINE"}}) {
    SCOPED_TRACE(plat::toUtf8(r.name));
    ASSERT_TRUE(r.cls);
    // Looking the class up by name must lead to the very same descriptor, not to a second
    // registration.
    EXPECT_EQ(plat::rxFindClass(r.name), r.cls);
    ASSERT_TRUE(r.cls->myParent());
    EXPECT_EQ(std::wstring(r.cls->myParent()->name()), r.parent);
    EXPECT_EQ(std::wstring(r.cls->dxfName()), r.dxfName);
    EXPECT_EQ(std::wstring(r.cls->appName()), L"KRV_OE_LOADER_201");
    EXPECT_EQ(r.cls->proxyFlags(), 0);
    int version = 0, release = 0;
    r.cls->getClassVersion(version, release);
    EXPECT_EQ(version, 31);
    EXPECT_EQ(release, 81);
    // create hands over a new object, so it is held in a unique_ptr. It must report the same
    // descriptor it was made from.
    std::unique_ptr<AcRxObject> made(r.cls->create());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->isA(), r.cls);
  }
  // Class tests follow the registered parents.
  KRV_TendonGeometry tendon;
  krv::SegmentedCurveEntity plain;
  krv::KRV_TendonSupportLine line;
  // The tendon is a segmented curve entity but not an AcDbCurve, so code that casts to AcDbCurve
  // gets null for it; the support line does pass that cast.
  EXPECT_TRUE(krv::SegmentedCurveEntity::cast(&tendon));
  EXPECT_FALSE(KRV_TendonGeometry::cast(&plain));
  EXPECT_TRUE(AcDbCurve::cast(&line));
  EXPECT_FALSE(AcDbCurve::cast(&tendon));
}
