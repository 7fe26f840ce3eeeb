// The gradient band: points and inclines, its DWG and DXF records by
// version, the vertical curves as drawn, the explode, and the host's edits
// with and without the companion application's interface.
#include "AlignmentTestSupport.h"
#include "KRV_CVGrad.h"
#include "krvvutil_dbx.h"

#include "db/dbcircle.h"
#include "db/dbidmap.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbpoly2d.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "gi/girecorder.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Stands for "undefined", for a radius as well as an incline. The tests compare it with exact
// equality, so it has to pass through both records unchanged.
constexpr double kU = std::numeric_limits<double>::lowest();

// Height is in metres and station in kilometres. The map key is the station in whole millimetres,
// so 0.1 gives 100000. Two stations that fall on one key share an entry, and the later call
// replaces the pointer of the earlier one.
void addPoint(KRV_CVGrad& band, double height, double station, double radius)
{
  band.getPointMap()[krvv_station_real2sword(station)] = new KRV_CVGradPoint(height, station, radius);
}

// Stations 0, 0.1 and 0.3 km at heights 100, 102 and 101; the middle one
// rounded with the radius given.
std::unique_ptr<KRV_CVGrad> threePointBand(double middleRadius = kU)
{
  auto band = std::make_unique<KRV_CVGrad>();
  addPoint(*band, 100, 0.0, kU);
  addPoint(*band, 102, 0.1, middleRadius);
  addPoint(*band, 101, 0.3, kU);
  band->setGradName(L"Gradiente A");
  band->setStartPoint(AcGePoint3d(10, 20, 0));
  band->setSuperelevation(10);
  // Inclines come from neighbouring points, so this has to follow the last addPoint. Here (102 -
  // 100) m over 100 m gives 2 %, and (101 - 102) m over 200 m gives -0.5 %.
  band->deriveInclines();
  return band;
}

// Follows the order of the map, so index 0 is the point at the lowest station. The pointers are
// borrowed from the band and hold only while its map keeps these points.
std::vector<const KRV_CVGradPoint*> points(KRV_CVGrad& band)
{
  std::vector<const KRV_CVGradPoint*> out;
  for (const auto& e : band.getPointMap()) out.push_back(e.second);
  return out;
}

// Holds for the stations and heights of threePointBand, whatever the radius. The outer sides of
// the first and last point have no neighbour and stay undefined. The middle point rises at 2 % and
// falls at -0.5 %, which makes it a dome, while an end point with one undefined side is none.
void expectInclines(KRV_CVGrad& band)
{
  const auto p = points(band);
  // A failed ASSERT leaves this helper alone, not the test that called it. It still keeps the
  // indexing below within the vector.
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0]->getInclinePrev(), kU);
  EXPECT_NEAR(p[0]->getInclineFollow(), 2.0, 1e-12);
  EXPECT_NEAR(p[1]->getInclinePrev(), 2.0, 1e-12);
  EXPECT_NEAR(p[1]->getInclineFollow(), -0.5, 1e-12);
  EXPECT_NEAR(p[2]->getInclinePrev(), -0.5, 1e-12);
  EXPECT_EQ(p[2]->getInclineFollow(), kU);
  EXPECT_EQ(p[1]->isItADome(), 1);
  EXPECT_EQ(p[0]->isItADome(), 0);
}

// Draws the band into a recorder and keeps the text primitives in drawing order. The draw also
// reaches the companion interface when one is set, which the transform test uses while ignoring
// the result.
std::vector<std::wstring> drawnTexts(KRV_CVGrad& band)
{
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(&band);
  std::vector<std::wstring> texts;
  for (const auto& entry : recorder.displayList())
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(t->text);
  return texts;
}

bool contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

using GradientBandTest = AlignmentTest;

TEST_F(GradientBandTest, ANewBandAndItsPointsHoldTheirDefaults)
{
  KRV_CVGrad band;
  EXPECT_TRUE(band.getPointMap().empty());
  EXPECT_EQ(band.getTextSizeMM(), 3.5);
  EXPECT_EQ(band.getSuperelevation(), 1.0);
  EXPECT_EQ(band.getNmRelation(), 1.0);
  EXPECT_EQ(band.getShowRadius(), 1);
  EXPECT_TRUE(band.drawAxisStations() && band.drawUserStations());
  EXPECT_EQ(band.getBClone(), 0);
  EXPECT_EQ(band.krviMachEnabled(), 1);
  // A radius is stored without its sign; crest or sag follows from the inclines instead.
  EXPECT_EQ(KRV_CVGradPoint(1, 0, -500).getRootRadius(), 500.0);
  EXPECT_EQ(KRV_CVGradPoint(1, 0, kU).getRootRadius(), kU);
  // A value a few rounding steps away from the lowest double still counts as undefined. Otherwise
  // dropping the sign would turn it into an enormous positive radius.
  EXPECT_EQ(KRV_CVGradPoint(1, 0, kU * (1 - 1e-15)).getRootRadius(), kU);
  KRV_CVGradPoint p(1, 0, 0);
  p.setRootRadius(-25);
  EXPECT_EQ(p.getRootRadius(), 25.0);
  // Not a number must not pass for a rising side, so the point is no dome.
  p.setInclinePrev(std::nan(""));
  EXPECT_EQ(p.isItADome(), 0);
  EXPECT_EQ(p.getOffset(), AcGeVector3d(0, 5, 0));
}

TEST_F(GradientBandTest, BothRecordsBringTheBandBackWithItsInclinesDerived)
{
  // The values set here differ from the defaults the first test lists, such as 2.5 against a text
  // size of 3.5, so a field the reader skips shows up as its default.
  auto written = threePointBand(5000);
  written->setTextSizeMM(2.5);
  written->setShowRadius(0);
  written->setNmRelation(0.5);
  written->setBdrawUserStations(false);
  written->getPointMap().begin()->second->setOffset(AcGeVector3d(1, 2, 3));
  ORDINATE_VALUE station;
  station.stationText = L"1+234.567";
  station.point = AcGePoint3d(1234.567, 0, 0);
  station.height = 99.5;
  // The key is again in millimetres: 1234.567 m becomes 1234567.
  written->axisStations()[1234567] = station;
  alvtest::expectEachFieldFromItsOwnGroup(*written, L"KRV_CVGrad", db, [] { return std::make_unique<KRV_CVGrad>(); },
                                          {AcDb::kDxfNormalX});
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    KRV_CVGrad read;
    // Its key would be 5000000, behind the three points read. expectInclines wants exactly three
    // points, so a reader that adds to the old map instead of clearing it fails there.
    addPoint(read, 1, 5.0, kU);  // replaced by what is read
    if (dxf) {
      plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
      ASSERT_EQ(written->dxfOutFields(&filer), Acad::eOk);
      filer.rewindFiler();
      ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
      EXPECT_TRUE(filer.atEOF());
    } else {
      plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
      ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
      // The reader has to stop exactly behind the last item. A field read too few or too many
      // would shift whatever follows it in the stream.
      EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
    }
    // The inclines are not part of the record, so these values show that the reader derives them
    // once the points are in.
    expectInclines(read);
    EXPECT_EQ(read.getGradName(), CString(L"Gradiente A"));
    EXPECT_EQ(read.getStartPoint(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(read.getSuperelevation(), 10.0);
    EXPECT_EQ(read.getShowRadius(), 0);
    EXPECT_EQ(read.getNmRelation(), 0.5);
    EXPECT_NEAR(read.getTextSizeMM(), 2.5, 1e-12);
    EXPECT_EQ(points(read)[1]->getRootRadius(), 5000.0);
    EXPECT_EQ(points(read)[0]->getRootRadius(), kU);
    EXPECT_EQ(points(read)[0]->getOffset(), AcGeVector3d(1, 2, 3));
    ASSERT_EQ(read.axisStations().count(1234567), 1u);
    EXPECT_EQ(read.axisStations()[1234567].stationText, CString(L"1+234.567"));
    EXPECT_EQ(read.axisStations()[1234567].point, station.point);
    EXPECT_TRUE(read.drawAxisStations());
    EXPECT_FALSE(read.drawUserStations());
  }
}

TEST_F(GradientBandTest, AVersionOneRecordGivesTheDefaultsAndNewerRecordsAreRefused)
{
  KRV_CVGrad blank;
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
  // The qualified call writes the entity part alone. The class part then follows by hand, which
  // lets the test produce a version that the band's own writer would not.
  blank.AcDbEntity::dwgOutFields(&filer);
  filer.writeInt32(1);
  filer.writeVector3d(AcGeVector3d(0, 0, 1));
  filer.writeInt32(2);
  filer.writeString(L"alt");
  filer.writeDouble(5);
  filer.writeBoolean(1);
  filer.writeSoftPointerId(AcDbSoftPointerId());
  filer.writePoint3d(AcGePoint3d(1, 1, 0));
  // A point of version 1 is height, station and radius, with no offset behind them. The record
  // also ends here, without the scale relation, text size, additional stations and switches that
  // version 105 carries.
  for (double s : {0.0, 0.2}) {
    filer.writeDouble(50 + s);
    filer.writeDouble(s);
    filer.writeDouble(kU);
  }
  filer.rewind();
  KRV_CVGrad read;
  // Both members are moved off their defaults first. Reading an old record has to reset what it
  // does not contain, not leave the band's former state standing.
  read.axisStations()[5] = ORDINATE_VALUE();
  read.setBdrawAxisStations(false);
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
  EXPECT_EQ(read.getNmRelation(), 1.0);
  EXPECT_EQ(read.getTextSizeMM(), 3.5);
  EXPECT_EQ(points(read)[1]->getOffset(), AcGeVector3d(0, 5, 0));
  EXPECT_TRUE(read.axisStations().empty());
  EXPECT_TRUE(read.drawAxisStations());

  plat::MemoryDwgFiler newer(AcDb::kCopyFiler, db);
  blank.AcDbEntity::dwgOutFields(&newer);
  // One above 105, the newest version these tests write. The normal that follows differs from the
  // band's present one, so the check below shows that the refusal comes before that member is
  // changed.
  newer.writeInt32(106);
  newer.writeVector3d(AcGeVector3d(1, 0, 0));
  newer.rewind();
  EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getGradNormal(), AcGeVector3d(0, 0, 1));
  plat::MemoryDxfFiler newerDxf(AcDb::kBagFiler, db);
  blank.AcDbEntity::dxfOutFields(&newerDxf);
  newerDxf.writeString(AcDb::kDxfSubclass, L"KRV_CVGrad");
  newerDxf.writeInt32(AcDb::kDxfInt16, 106);
  newerDxf.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&newerDxf), Acad::eMakeMeProxy);
  // The name from the version 1 record survives the refused DXF read too, so a proxy result leaves
  // it untouched.
  EXPECT_EQ(read.getGradName(), CString(L"alt"));
}

namespace {

// Plain numbers in a vector, because the band's map could not hold two points of one millimetre,
// and its point class would already alter a negative radius before it is written.
struct RawPoint {
  double height, station, radius;
};

// A version-105 record of these points, no additional stations and both
// switches holding `switches`.
void writeRaw(AcDbDwgFiler* f, const std::vector<RawPoint>& pts, Adesk::Int32 switches)
{
  KRV_CVGrad blank;
  blank.AcDbEntity::dwgOutFields(f);
  f->writeInt32(105);
  f->writeVector3d(AcGeVector3d::kZAxis);
  // The count stands ahead of the name and the other band fields, well before the points it
  // announces. Item order is the format here: the reader takes values by position.
  f->writeInt32(static_cast<Adesk::Int32>(pts.size()));
  f->writeString(L"");
  f->writeDouble(1);
  f->writeBoolean(1);
  f->writeSoftPointerId(AcDbSoftPointerId());
  f->writePoint3d(AcGePoint3d());
  f->writeDouble(1);
  f->writeDouble(3.5);
  for (const RawPoint& p : pts) {
    f->writeDouble(p.height);
    f->writeDouble(p.station);
    f->writeDouble(p.radius);
    f->writeVector3d(AcGeVector3d(0, 5, 0));
  }
  // Two lists of additional stations, axis first and then user, each as a count followed by its
  // switch. A count of 0 means that the switch comes directly after it.
  for (int i = 0; i < 2; ++i) {
    f->writeInt32(0);
    f->writeBoolean(switches);
  }
  const char reserved = 0;
  f->writeBChunk(ads_binary{1, const_cast<char*>(&reserved)});
  f->writeUInt32(0xFAED01A3u);
}

// The same record as groups. It differs from the DWG form in the subclass marker, in the switches
// written as 32-bit integers, and in the normal, which is left out unless `normal` is set. That
// normal is (0, 1, 0), so it can be told from the default z axis.
void writeRaw(AcDbDxfFiler* f, const std::vector<RawPoint>& pts, Adesk::Int32 switches, bool normal)
{
  KRV_CVGrad blank;
  blank.AcDbEntity::dxfOutFields(f);
  f->writeString(AcDb::kDxfSubclass, L"KRV_CVGrad");
  f->writeInt32(AcDb::kDxfInt16, 105);
  if (normal) f->writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 1, 0));
  f->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(pts.size()));
  f->writeString(AcDb::kDxfText, L"");
  f->writeDouble(AcDb::kDxfReal, 1);
  f->writeInt32(AcDb::kDxfInt32, 1);
  f->writeObjectId(AcDb::kDxfSoftPointerId, AcDbObjectId());
  f->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d());
  f->writeDouble(AcDb::kDxfReal, 1);
  f->writeDouble(AcDb::kDxfReal, 3.5);
  for (const RawPoint& p : pts) {
    f->writeDouble(AcDb::kDxfReal, p.height);
    f->writeDouble(AcDb::kDxfReal, p.station);
    f->writeDouble(AcDb::kDxfReal, p.radius);
    f->writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(0, 5, 0));
  }
  for (int i = 0; i < 2; ++i) {
    f->writeInt32(AcDb::kDxfInt32, 0);
    f->writeInt32(AcDb::kDxfInt32, switches);
  }
  const char reserved = 0;
  f->writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, const_cast<char*>(&reserved)});
  f->writeUInt32(AcDb::kDxfInt32, 0xFAED01A3u);
}

}  // namespace

TEST_F(GradientBandTest, TheReadersDifferOnPurposeInOneMillimetreAndInTheirSwitches)
{
  // Two points of one millimetre: DWG keeps the later, DXF the earlier.
  const std::vector<RawPoint> pts = {{100, 0.0, kU}, {102, 0.1, kU}, {101, 0.1000004, kU}};
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  // The switches hold 2, a value neither writer of a plain yes or no would give, because that is
  // where the two readers part.
  writeRaw(&dwg, pts, 2);
  dwg.rewind();
  KRV_CVGrad fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  // 0.1000004 km is 100000.4 mm and falls on key 100000 like 0.1 km, so three written points leave
  // two entries.
  ASSERT_EQ(fromDwg.getPointMap().size(), 2u);
  EXPECT_EQ(fromDwg.getPointMap()[100000]->getHeight(), 101.0);
  EXPECT_FALSE(fromDwg.drawAxisStations());  // only 1 is on in DWG
  EXPECT_FALSE(fromDwg.drawUserStations());

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  writeRaw(&dxf, pts, 2, false);
  dxf.rewindFiler();
  KRV_CVGrad fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  ASSERT_EQ(fromDxf.getPointMap().size(), 2u);
  EXPECT_EQ(fromDxf.getPointMap()[100000]->getHeight(), 102.0);
  EXPECT_TRUE(fromDxf.drawAxisStations());  // any non-zero value is on in DXF
  EXPECT_EQ(fromDxf.getGradNormal(), AcGeVector3d(0, 0, 1));

  // A normal group is optional; radii below the lowest float are undefined.
  plat::MemoryDxfFiler radii(AcDb::kBagFiler, db);
  // The lowest float is about -3.4e38. A radius of -1e39 lies below it and becomes undefined,
  // while -1e38 lies above it and is kept as 1e38 without its sign.
  writeRaw(&radii, {{100, 0.0, -1e39}, {101, 0.1, -1e38}}, 1, true);
  radii.rewindFiler();
  KRV_CVGrad fromRadii;
  ASSERT_EQ(fromRadii.dxfInFields(&radii), Acad::eOk);
  EXPECT_EQ(fromRadii.getGradNormal(), AcGeVector3d(0, 1, 0));
  EXPECT_EQ(points(fromRadii)[0]->getRootRadius(), kU);
  EXPECT_EQ(points(fromRadii)[1]->getRootRadius(), 1e38);
}

TEST_F(GradientBandTest, BadCountsFailTheReadsAndFortyThousandPointsStillRead)
{
  plat::MemoryDwgFiler huge(AcDb::kCopyFiler, db);
  writeRaw(&huge, {{1, 0, kU}}, 1);
  // The count item: after the entity part, the version and the normal.
  KRV_CVGrad blank;
  plat::MemoryDwgFiler head(AcDb::kCopyFiler, db);
  blank.AcDbEntity::dwgOutFields(&head);
  // Items count from 0. With n items in the entity part, n is the version, n + 1 the normal and n
  // + 2 the point count.
  const std::size_t countItem = head.stream().itemCount() + 2;
  // One count is negative, the other is 268435456 in a record that holds a single point.
  for (Adesk::Int32 bad : {-1, 1 << 28}) {
    plat::ItemStream replaced(huge.stream().bytes());
    // The record is cut at item boundaries and rejoined: the bytes before the count, a freshly
    // encoded count, then the bytes from the next item on. Looking up the offsets avoids assuming
    // how many bytes an item takes.
    std::vector<std::uint8_t> bytes(replaced.bytes().begin(), replaced.bytes().begin() + static_cast<std::ptrdiff_t>(replaced.byteOffset(countItem)));
    plat::ItemStream item;
    item.putInt32(bad);
    bytes.insert(bytes.end(), item.bytes().begin(), item.bytes().end());
    bytes.insert(bytes.end(), replaced.bytes().begin() + static_cast<std::ptrdiff_t>(replaced.byteOffset(countItem + 1)), replaced.bytes().end());
    plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
    filer.stream() = plat::ItemStream(std::move(bytes));
    KRV_CVGrad read;
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk) << bad;
    // A failed read must not leave the band with part of its points.
    EXPECT_TRUE(read.getPointMap().empty());
  }
  std::vector<RawPoint> many;
  // Stations lie 10 m apart, 10000 in key units, so no two points share a key and the map must end
  // up with the full 40000. That number also exceeds what a signed 16-bit count can hold.
  for (int i = 0; i < 40000; ++i) many.push_back({100.0 + (i % 7), i * 0.01, kU});
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  writeRaw(&dxf, many, 1, false);
  dxf.rewindFiler();
  KRV_CVGrad read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getPointMap().size(), 40000u);
}

TEST_F(GradientBandTest, ACrestIsRoundedWithItsTangentRiseAndSummit)
{
  // Three decimals for lengths, which the label texts at the end of this test rely on.
  db->setLuprec(3);
  KRV_CVGradPoint crest(100, 1.0, 5000);
  crest.setInclinePrev(3);
  crest.setInclineFollow(-1);
  // The tangent is radius times half the change of incline: 5000 * (3 + 1) / 100 / 2 = 100 m. The
  // rise is the tangent squared over twice the radius, 10000 / 10000 = 1 m, negative because the
  // arc of a crest runs below the vertex.
  EXPECT_DOUBLE_EQ(crest.getTangent(), 100.0);
  EXPECT_DOUBLE_EQ(crest.getStich(), -1.0);
  KRV_ORDINATE_MAP ordinates;
  AcGePoint3d a, e, d;
  AcGePoint2d sh;
  // This call must come first: it yields the start `a` and end `e` of the arc, which
  // getDomeOrSagPoint takes as input. Both enter their ordinates in the same map.
  crest.getRoundingOffPoints(1, 1, AcGePoint3d(1000, 100, 0), ordinates, a, e, sh);
  crest.getDomeOrSagPoint(1, 1, a, e, 1.0, 100, ordinates, d, sh);
  // The summit lies where the incline reaches zero, 5000 * 3 % = 150 m behind the start of the arc
  // at 900 m, hence at 1050 m.
  EXPECT_NEAR(d.x - a.x, 150.0, 1e-9);
  ASSERT_EQ(ordinates.size(), 3u);
  // The start is 100 m before the vertex at 3 %, so 100 - 3 = 97. The summit adds 150 * 3 % / 2 =
  // 2.25 to that, and the end lies 100 m down at 1 %, so 100 - 1 = 99.
  EXPECT_NEAR(ordinates[900000].height, 97.0, 1e-9);
  EXPECT_NEAR(ordinates[1050000].height, 99.25, 1e-9);
  EXPECT_NEAR(ordinates[1100000].height, 99.0, 1e-9);

  // Kept sign: no summit, the middle point of the arc below the vertex.
  KRV_CVGradPoint flat(100, 1.0, 5000);
  flat.setInclinePrev(3);
  flat.setInclineFollow(1);
  KRV_ORDINATE_MAP two;
  // A superelevation of 2 stretches heights in the drawing. The inclines 3 and 1 give a tangent of
  // 50 m and a rise of -0.25 m, so the middle point is drawn at 100 - 0.25 * 2 = 99.5.
  flat.getRoundingOffPoints(2, 1, AcGePoint3d(1000, 100, 0), two, a, e, sh);
  flat.getDomeOrSagPoint(2, 1, a, e, 1.0, 100, two, d, sh);
  // Start and end of the arc. Without a change of sign there is no summit to add as a third
  // ordinate.
  EXPECT_EQ(two.size(), 2u);
  EXPECT_NEAR(d.x, 1000.0, 1e-9);
  EXPECT_NEAR(d.y, 100.0 + flat.getStich() * 2, 1e-9);

  // Drawn: the text block with the signed radius and the rise unsigned.
  KRV_CVGrad band;
  // The neighbours are 100 m away and 3 m and 1 m lower, which gives the crest above its 3 % and
  // -1 % again, this time through deriveInclines.
  addPoint(band, 97, 0.9, kU);
  addPoint(band, 100, 1.0, 5000);
  addPoint(band, 99, 1.1, kU);
  band.deriveInclines();
  const auto texts = drawnTexts(band);
  for (const wchar_t* t : {L"H = -5000.000m", L"t = 100.000m", L"f = 1.000m", L"s = 3.000%", L"s = -1.000%"})
    EXPECT_TRUE(contains(texts, t)) << plat::toUtf8(t);
}

TEST_F(GradientBandTest, ValuesThatAreNotNumbersAreLeftOutOfTheLabels)
{
  // Besides infinities and not-a-number, the cases hold 1e308, which is finite itself but can
  // overflow once it is multiplied or squared.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double height, station, radius;
  } cases[] = {{std::nan(""), 1.0, 5000}, {inf, 1.0, 5000}, {-inf, 1.0, kU}, {1e308, 1.0, 5000},
               {100, 1.0, 1e308}, {100, 1.0, inf}, {100, -inf, 5000}, {100, 1e308, kU}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    SCOPED_TRACE(c.station);
    SCOPED_TRACE(c.radius);
    KRV_CVGrad band;
    addPoint(band, 97, 0.9, kU);
    addPoint(band, c.height, c.station, c.radius);
    addPoint(band, 99, 1.1, kU);
    band.deriveInclines();
    for (const std::wstring& text : drawnTexts(band)) {
      EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << plat::toUtf8(text);
      EXPECT_EQ(text.find(L"inf"), std::wstring::npos) << plat::toUtf8(text);
      // Catches finite values as well: 1e308 written out with fixed decimals has more than 300
      // digits.
      EXPECT_LT(text.size(), 40u) << plat::toUtf8(text);
    }
  }
}

TEST_F(GradientBandTest, ABandWithoutPointsDrawsAndExplodesNothing)
{
  KRV_CVGrad band;
  EXPECT_TRUE(drawnTexts(band).empty());
  AcDbVoidPtrArray parts;
  EXPECT_EQ(band.explode(parts), Acad::eOk);
  EXPECT_EQ(parts.length(), 0);
}

TEST_F(GradientBandTest, ExplodeGivesTheBlockTheMarkTheProfileAndTheBandInOrderOnItsLayer)
{
  // The layer exists before the explode, so the parts can be compared with its id.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"T__GRAD_COPY");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();

  auto band = threePointBand(5000);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(band->explode(parts), Acad::eOk);
  std::vector<std::string> kinds;
  for (int i = 0; i < parts.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(parts[i]);
    EXPECT_EQ(e->layerId(), layerId);
    // An entity of another class becomes "?" and shows as a mismatch at its place in the list.
    kinds.push_back(AcDbText::cast(e) ? "text" : AcDb2dPolyline::cast(e) ? "pline" : AcDbCircle::cast(e) ? "circle" : "?");
  }
  // With inclines of 2 % and -0.5 % and radius 5000 the tangent is 62.5 m. The arc runs from 37.5
  // m to 162.5 m with its summit at 137.5 m, so none of the three falls on a point at 0, 100 or
  // 300 m.
  const std::size_t ordinates = 6;  // the three points, the rounding start and end, the summit
  std::vector<std::string> expected = {"text", "text", "text", "text", "pline", "text", "pline", "circle", "pline"};
  for (std::size_t i = 0; i < ordinates; ++i) expected.insert(expected.end(), {"text", "text"});
  expected.insert(expected.end(), {"pline", "pline", "pline", "pline", "text", "text", "text"});
  EXPECT_EQ(kinds, expected);

  // Index 8 is the "pline" right after the circle in the expected list. A change in the order of
  // the parts moves this index too.
  auto* profile = AcDb2dPolyline::cast(static_cast<AcDbEntity*>(parts[8]));
  ASSERT_TRUE(profile);
  std::vector<AcGePoint3d> vertices;
  std::vector<double> bulges;
  std::unique_ptr<AcDbObjectIterator> it(profile->vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    auto* v = AcDb2dVertex::cast(it->entity());
    vertices.push_back(v->position());
    bulges.push_back(v->bulge());
  }
  // First point, start of the arc, its end twice, last point. The bulge of vertex 1 bends the
  // segment from vertex 1 to vertex 2.
  ASSERT_EQ(vertices.size(), 5u);
  EXPECT_EQ(vertices[0], AcGePoint3d(10, 20, 0));
  EXPECT_LT(bulges[1], 0.0);  // a crest turns clockwise
  EXPECT_EQ(vertices[2], vertices[3]);
  // 300 m behind the start at x = 10, and 1 m above the first point times the superelevation of 10
  // on top of y = 20.
  EXPECT_NEAR(vertices[4].x, 310.0, 1e-9);
  EXPECT_NEAR(vertices[4].y, 30.0, 1e-9);
  // Exploded entities belong to the caller and are in no database, so they are deleted here.
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
}

namespace {

// Stands in for the companion application: it counts or records the calls, and its answers differ
// from what a band does by itself, so a result shows who gave it.
class GradExtension : public KRV_CVGrad2ARX {
public:
  Acad::ErrorStatus getGripPoints(KRV_CVGrad*, AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) override
  {
    g.append(AcGePoint3d());
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(KRV_CVGrad*, const AcDbIntArray&, const AcGeVector3d&) override
  {
    // An error on purpose. It has to come back unchanged from the band's moveGripPointsAt.
    return Acad::eInvalidInput;
  }
  void list(const KRV_CVGrad*) override { ++listed; }
  void onDeepClone() override {}
  void onErase(KRV_CVGrad*, Adesk::Boolean erasing) override { erased.push_back(erasing); }
  void onDraw(KRV_CVGrad*) override { ++drawn; }
  int listed = 0, drawn = 0;
  std::vector<int> erased;
};

}  // namespace

TEST_F(GradientBandTest, TransformMovesTheStartOnlyAndEditsGoToTheInterface)
{
  auto band = threePointBand();
  band->setStartPoint(AcGePoint3d(10, 0, 0));
  // A quarter turn about the origin takes (10, 0) to (0, 10). Heights, inclines and the scale
  // relation are no coordinates and stay as they were.
  ASSERT_EQ(band->transformBy(AcGeMatrix3d::rotation(1.5707963267948966, AcGeVector3d::kZAxis, AcGePoint3d())),
            Acad::eOk);
  const AcGePoint3d moved = band->getStartPoint();
  EXPECT_NEAR(moved.x, 0.0, 1e-12);
  EXPECT_NEAR(moved.y, 10.0, 1e-12);
  EXPECT_EQ(band->getNmRelation(), 1.0);
  EXPECT_NEAR(points(*band)[1]->getInclinePrev(), 2.0, 1e-12);

  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  // Without an interface the band offers no grips, and a move succeeds without doing anything.
  EXPECT_EQ(band->getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 0);
  EXPECT_EQ(band->moveGripPointsAt(ids, AcGeVector3d(1, 0, 0)), Acad::eOk);

  GradExtension ext;
  // The pointer is static and serves the class, not this one band. `ext` is a local object, so the
  // pointer is cleared at the end of the test.
  KRV_CVGrad::setProtExt(&ext);
  EXPECT_EQ(band->getGripPoints(grips, modes, ids), Acad::eOk);
  EXPECT_EQ(grips.length(), 1);
  EXPECT_EQ(band->moveGripPointsAt(ids, AcGeVector3d(1, 0, 0)), Acad::eInvalidInput);
  band->list();
  drawnTexts(*band);
  EXPECT_EQ(ext.listed, 1);
  EXPECT_EQ(ext.drawn, 1);

  // From the append on the database owns the band, so the unique_ptr has to let go of it first.
  auto* owned = band.release();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, owned), Acad::eOk);
  ms->close();
  EXPECT_EQ(owned->erase(true), Acad::eOk);
  EXPECT_EQ(owned->erase(false), Acad::eOk);
  // Erasing reports 1 and bringing back reports 0, in the order of the two calls.
  EXPECT_EQ(ext.erased, (std::vector<int>{1, 0}));
  owned->close();
  KRV_CVGrad::setProtExt(nullptr);
}

TEST_F(GradientBandTest, ADeepClonedBandCarriesTheCloneFlagWhichIsNotFiled)
{
  auto* band = threePointBand().release();
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(ms->appendAcDbEntity(id, band), Acad::eOk);
  ms->close();
  // Cloning opens the source by its id, so neither the band nor model space may still be open for
  // write.
  band->close();
  AcDbIdMapping map;
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map),
            Acad::eOk);
  // Only the key is filled in; compute looks it up and supplies the id of the copy.
  AcDbIdPair pair(id, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  ASSERT_TRUE(pair.isCloned());
  KRV_CVGrad* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copy->getBClone(), 1);
  EXPECT_EQ(copy->getPointMap().size(), 3u);
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
  copy->dwgOutFields(&filer);
  copy->close();
  filer.rewind();
  KRV_CVGrad read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  // The copy has flag 1, yet a band read from its record has 0. The flag thus tells of the cloning
  // itself and does not travel with the data.
  EXPECT_EQ(read.getBClone(), 0);
}
