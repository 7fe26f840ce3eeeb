// The cross-fall band: its DWG and DXF records by version with bounded
// counts, the sides drawn over the zero line, the table below them, and the
// explode in its order.
#include "AlignmentTestSupport.h"
#include "KRV_CVQnb.h"
#include "krvvutil_dbx.h"

#include "db/dbidmap.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbpoly2d.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "gi/girecorder.h"

#include "ap/messagesink.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

namespace {

void add(KRV_CVQnb::PointMap& side, double crossFall, double station)
{
  // The band owns its points: one at a station already held replaces it.
  KRV_CVQnbPoint*& at = side[krvv_station_real2sword(station)];
  delete at;
  at = new KRV_CVQnbPoint(crossFall, station);
}

std::unique_ptr<KRV_CVQnb> sampleBand()
{
  auto band = std::make_unique<KRV_CVQnb>();
  band->setQnbName(L"QNB 1");
  band->setStartPoint(AcGePoint3d(0, 100, 0));
  band->setSuperelevation(10);
  for (int i = 0; i < 3; ++i) {
    add(band->getPointMapLeft(), 2.5, i * 0.05);
    add(band->getPointMapRight(), -3.0 + i, i * 0.05);
  }
  return band;
}

struct Drawn {
  std::vector<std::vector<AcGePoint3d>> polylines;
  std::vector<std::wstring> texts;
};

Drawn draw(KRV_CVQnb& band)
{
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(&band);
  Drawn out;
  for (const auto& entry : recorder.displayList()) {
    if (const auto* pl = std::get_if<plat::gi::Polyline>(&entry.primitive)) out.polylines.push_back(pl->points);
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) out.texts.push_back(t->text);
  }
  return out;
}

// Appends the band to model space; it stays open for write.
AcDbObjectId inModelSpace(AcDbDatabase* db, KRV_CVQnb* band)
{
  AcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  if (ms) {
    EXPECT_EQ(ms->appendAcDbEntity(id, band), Acad::eOk);
    ms->close();
  }
  return id;
}

void expectSamePoints(KRV_CVQnb::PointMap& a, KRV_CVQnb::PointMap& b)
{
  ASSERT_EQ(a.size(), b.size());
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
    EXPECT_EQ(ia->first, ib->first);
    EXPECT_EQ(ia->second->getCrossFall(), ib->second->getCrossFall());
    EXPECT_EQ(ia->second->getStation(), ib->second->getStation());
  }
}

}  // namespace

using CrossFallBandTest = AlignmentTest;

TEST_F(CrossFallBandTest, BothRecordsBringTheBandBackAndOlderVersionsGiveTheirDefaults)
{
  auto written = sampleBand();
  written->setTextSizeMM(5);
  written->setNmRelation(2);
  alvtest::expectEachFieldFromItsOwnGroup(*written, L"KRV_CVQnb", db, [] { return std::make_unique<KRV_CVQnb>(); },
                                          {AcDb::kDxfNormalX});
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "DWG");
    KRV_CVQnb read;
    add(read.getPointMapLeft(), 9, 9);  // replaced
    if (dxf) {
      plat::MemoryDxfFiler filer(AcDb::kBagFiler, db);
      filer.setIncludesDefaultValues(false);
      ASSERT_EQ(written->dxfOutFields(&filer), Acad::eOk);
      bool own = false;  // the default normal is left out of the band's own groups
      for (const auto& item : filer.items()) {
        own = own || (item.code == 100 && item.value.string == L"KRV_CVQnb");
        if (own) {
          EXPECT_NE(item.code, 210);
        }
      }
      filer.rewindFiler();
      ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
      EXPECT_TRUE(filer.atEOF());
    } else {
      plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
      ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
      EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
    }
    expectSamePoints(read.getPointMapLeft(), written->getPointMapLeft());
    expectSamePoints(read.getPointMapRight(), written->getPointMapRight());
    EXPECT_EQ(read.getQnbName(), CString(L"QNB 1"));
    EXPECT_EQ(read.getSuperelevation(), 10.0);
    EXPECT_EQ(read.nmRelation(), 2.0);
    EXPECT_NEAR(read.getTextSizeMM(), 5.0, 1e-12);
  }

  // Versions 1 to 3: the nm relation from 2, the text size from 3, no end marker.
  for (int version : {1, 2, 3}) {
    SCOPED_TRACE(version);
    KRV_CVQnb blank;
    plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
    blank.AcDbEntity::dwgOutFields(&filer);
    filer.writeInt32(version);
    filer.writeVector3d(AcGeVector3d::kZAxis);
    filer.writeInt32(2);  // two left points in one millimetre
    filer.writeInt32(0);
    filer.writeString(L"alt");
    filer.writeDouble(1);
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writePoint3d(AcGePoint3d());
    if (version > 1) filer.writeDouble(4);
    if (version > 2) filer.writeDouble(2.5);
    filer.writeDouble(1.5);
    filer.writeDouble(0.2);
    filer.writeDouble(7.5);
    filer.writeDouble(0.2000004);
    filer.rewind();
    KRV_CVQnb read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.stream().itemCount()));
    EXPECT_EQ(read.nmRelation(), version > 1 ? 4.0 : 1.0);
    EXPECT_NEAR(read.getTextSizeMM(), version > 2 ? 2.5 : 3.5, 1e-12);
    ASSERT_EQ(read.getPointMapLeft().size(), 1u);
    EXPECT_EQ(read.getPointMapLeft().begin()->second->getCrossFall(), 1.5);
  }
}

TEST_F(CrossFallBandTest, NewerRecordsAreRefusedAndCountsAreBoundedButFortyThousandPointsRead)
{
  KRV_CVQnb blank;
  plat::MemoryDxfFiler newer(AcDb::kBagFiler, db);
  blank.AcDbEntity::dxfOutFields(&newer);
  newer.writeString(AcDb::kDxfSubclass, L"KRV_CVQnb");
  newer.writeInt32(AcDb::kDxfInt16, 106);
  newer.writeInt32(AcDb::kDxfInt32, 5);
  newer.rewindFiler();
  KRV_CVQnb read;
  read.setQnbName(L"kept");
  EXPECT_EQ(read.dxfInFields(&newer), Acad::eMakeMeProxy);
  plat::MemoryDwgFiler newerDwg(AcDb::kCopyFiler, db);
  blank.AcDbEntity::dwgOutFields(&newerDwg);
  newerDwg.writeInt32(106);
  newerDwg.rewind();
  EXPECT_EQ(read.dwgInFields(&newerDwg), Acad::eMakeMeProxy);
  EXPECT_EQ(read.getQnbName(), CString(L"kept"));

  plat::MemoryDwgFiler huge(AcDb::kCopyFiler, db);
  blank.AcDbEntity::dwgOutFields(&huge);
  huge.writeInt32(105);
  huge.writeVector3d(AcGeVector3d::kZAxis);
  huge.writeInt32(1 << 29);
  huge.writeInt32(-4);
  huge.writeString(L"");
  huge.writeDouble(1);
  huge.writeSoftPointerId(AcDbSoftPointerId());
  huge.writePoint3d(AcGePoint3d());
  huge.writeDouble(1);
  huge.writeDouble(3.5);
  huge.writeDouble(1);
  huge.rewind();
  EXPECT_NE(read.dwgInFields(&huge), Acad::eOk);
  EXPECT_TRUE(read.getPointMapLeft().empty());

  KRV_CVQnb many;
  for (int i = 0; i < 40000; ++i) add(many.getPointMapRight(), i % 5, i * 0.001);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(many.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(read.getPointMapRight().size(), 40000u);
}

TEST_F(CrossFallBandTest, SidesStandAtTheirExaggeratedCrossFallOverTheZeroLine)
{
  auto band = sampleBand();
  Drawn drawn = draw(*band);
  ASSERT_GE(drawn.polylines.size(), 3u);
  ASSERT_EQ(drawn.polylines[0].size(), 3u);  // left
  EXPECT_DOUBLE_EQ(drawn.polylines[0][0].y, 125.0);
  ASSERT_EQ(drawn.polylines[1].size(), 3u);  // right: -3 x 10 below the zero line
  EXPECT_DOUBLE_EQ(drawn.polylines[1][0].y, 70.0);
  EXPECT_DOUBLE_EQ(drawn.polylines[1][2].x, 100.0);
  ASSERT_EQ(drawn.polylines[2].size(), 2u);  // the zero line to the last right vertex
  EXPECT_EQ(drawn.polylines[2][1], AcGePoint3d(100, 100, 0));
  for (const wchar_t* t : {L"links", L"rechts", L"0,0000", L"QNB 1", L"0+50.0000"}) {
    EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), t), drawn.texts.end()) << plat::toUtf8(t);
  }

  band->setBoolDIN(1);
  drawn = draw(*band);
  EXPECT_DOUBLE_EQ(drawn.polylines[0][0].y, 75.0);
  EXPECT_DOUBLE_EQ(drawn.polylines[1][0].y, 70.0);
  EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), L"-2.5000"), drawn.texts.end());
}

TEST_F(CrossFallBandTest, ACrossFallOrStationThatIsNotANumberHasNoLabel)
{
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double crossFall, station;
  } cases[] = {{std::nan(""), 0.1}, {inf, 0.1}, {-inf, 0.1}, {1e308, 0.1}, {2.0, -inf}, {2.0, std::nan("")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crossFall);
    SCOPED_TRACE(c.station);
    auto band = sampleBand();
    add(band->getPointMapLeft(), c.crossFall, c.station);
    for (const std::wstring& text : draw(*band).texts) {
      EXPECT_EQ(text.find(L"nan"), std::wstring::npos) << plat::toUtf8(text);
      EXPECT_EQ(text.find(L"inf"), std::wstring::npos) << plat::toUtf8(text);
      EXPECT_LT(text.size(), 40u) << plat::toUtf8(text);
    }
  }
}

TEST_F(CrossFallBandTest, LongSidesAndAShortRightSideDrawWithoutOverrunAndEmptySidesDrawNothing)
{
  KRV_CVQnb band;
  for (int i = 0; i < 150; ++i) add(band.getPointMapLeft(), i % 3, i * 0.02);
  add(band.getPointMapRight(), 1, 0.0);
  Drawn drawn = draw(band);
  ASSERT_FALSE(drawn.polylines.empty());
  EXPECT_EQ(drawn.polylines[0].size(), 150u);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(band.explode(parts), Acad::eOk);
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);

  KRV_CVQnb empty;
  drawn = draw(empty);
  EXPECT_TRUE(drawn.texts.empty());
  AcDbVoidPtrArray none;
  ASSERT_EQ(empty.explode(none), Acad::eOk);
  EXPECT_EQ(none.length(), 0);
  EXPECT_TRUE(drawn.polylines.empty());
  for (int i = 0; i < none.length(); ++i) delete static_cast<AcDbEntity*>(none[i]);
}

TEST_F(CrossFallBandTest, ExplodeAppendsItsEntitiesInOrderOnItsLayer)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"T__QNB_COPY");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();

  auto band = sampleBand();
  AcDbVoidPtrArray parts;
  ASSERT_EQ(band->explode(parts), Acad::eOk);
  std::vector<std::string> kinds;
  for (int i = 0; i < parts.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(parts[i]);
    EXPECT_EQ(e->layerId(), layerId);
    kinds.push_back(AcDbText::cast(e) ? "text" : AcDb2dPolyline::cast(e) ? "pline" : AcDbLine::cast(e) ? "line" : "?");
  }
  std::vector<std::string> expected = {"pline", "pline", "pline"};
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), {"text", "text", "text"});
  expected.insert(expected.end(), {"pline", "pline", "pline", "pline", "pline", "line", "text", "text", "text", "text",
                                   "text", "line", "text", "line"});
  EXPECT_EQ(kinds, expected);
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
}

TEST_F(CrossFallBandTest, ADeepCloneNeverCopiesABand)
{
  auto* band = sampleBand().release();
  const AcDbObjectId id = inModelSpace(db, band);
  ASSERT_FALSE(id.isNull());
  band->close();
  AcDbIdMapping map;
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  db->deepCloneObjects(ids, db->modelSpaceId(), map);
  AcDbIdPair pair(id, AcDbObjectId(), false);
  EXPECT_TRUE(!map.compute(pair) || pair.value().isNull() || pair.value() == id);
}

TEST_F(CrossFallBandTest, ATransformMovesOnlyTheStartPointAndTakesItsRelationAnew)
{
  auto band = sampleBand();
  band->setNmRelation(2);
  const AcGeMatrix3d moves[] = {AcGeMatrix3d::translation(AcGeVector3d(5, -3, 0)),
                                AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0))};
  for (const AcGeMatrix3d& move : moves) {
    const AcGePoint3d start = band->getStartPoint();
    band->setNmRelation(2);
    ASSERT_EQ(band->transformBy(move), Acad::eOk);
    EXPECT_TRUE(band->getStartPoint().isEqualTo(move * start));
    EXPECT_EQ(band->nmRelation(), krvv_GetNmForPoint(band->getStartPoint()));
    EXPECT_EQ(band->nmRelation(), 1.0);  // no area of another relation here
    EXPECT_EQ(band->getSuperelevation(), 10.0);
    const auto reference = sampleBand();
    expectSamePoints(band->getPointMapLeft(), reference->getPointMapLeft());
    expectSamePoints(band->getPointMapRight(), reference->getPointMapRight());
  }
}

TEST_F(CrossFallBandTest, EraseAndListReachAnInstalledCompanion)
{
  struct Companion : KRV_CVQnb2ARX {
    void list(const KRV_CVQnb* band) override { calls.push_back(band == seen ? L"list" : L"list other"); }
    void onErase(KRV_CVQnb* band, Adesk::Boolean erasing) override
    {
      calls.push_back(band == seen ? (erasing ? L"erase" : L"unerase") : L"erase other");
    }
    const KRV_CVQnb* seen = nullptr;
    std::vector<std::wstring> calls;
  } companion;
  KRV_CVQnb* band = sampleBand().release();
  ASSERT_FALSE(inModelSpace(db, band).isNull());
  companion.seen = band;

  // Without a companion the host's part alone.
  ASSERT_EQ(KRV_CVQnb::getProtExt(), nullptr);
  band->list();
  EXPECT_FALSE(plat::messageSink().commandLineText().empty());
  ASSERT_EQ(band->erase(true), Acad::eOk);
  ASSERT_EQ(band->erase(false), Acad::eOk);

  KRV_CVQnb::setProtExt(&companion);
  plat::messageSink().clear();
  band->list();
  EXPECT_FALSE(plat::messageSink().commandLineText().empty());  // the host's part first
  EXPECT_EQ(band->erase(true), Acad::eOk);
  // Erasing an erased band stops in the host's part: the companion is not told.
  EXPECT_EQ(band->erase(true), Acad::eWasErased);
  EXPECT_EQ(band->erase(false), Acad::eOk);
  KRV_CVQnb::setProtExt(nullptr);
  EXPECT_EQ(companion.calls, (std::vector<std::wstring>{L"list", L"erase", L"unerase"}));
  band->close();
}

TEST_F(CrossFallBandTest, TheTableRulesItsRowsPushesCloseStationsApartAndDrawsEachLineInItsLinetype)
{
  // The band's three linetypes, by their names in the drawing.
  std::map<std::wstring, AcDbObjectId> linetypes;
  AcDbLinetypeTable* table = nullptr;
  ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
  for (const wchar_t* name : {L"AUSGEZOGEN", L"VERDECKT", L"STRICHPUNKT"}) {
    auto* record = new AcDbLinetypeTableRecord();
    record->setName(name);
    ASSERT_EQ(table->add(linetypes[name], record), Acad::eOk);
    record->close();
  }
  table->close();

  // Three stations 1 mm apart, closer than a text height.
  KRV_CVQnb band;
  band.setStartPoint(AcGePoint3d(10, 50, 0));
  for (int i = 0; i < 3; ++i) {
    add(band.getPointMapLeft(), 1.0 + i, 0.000001 * i);
    add(band.getPointMapRight(), -1.0, 0.000001 * i);
  }
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  recorder.draw(&band);
  const double h = band.getTextStyle().textSize();
  ASSERT_GT(h, 0.002);
  std::vector<const plat::gi::DisplayEntry*> lines;
  std::vector<double> columns;
  for (const auto& entry : recorder.displayList()) {
    if (std::get_if<plat::gi::Polyline>(&entry.primitive)) lines.push_back(&entry);
    if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive))
      if (t->text.rfind(L"0+", 0) == 0) columns.push_back(t->position.x);
  }
  // Each column one text height right of the one before.
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_DOUBLE_EQ(columns[0], 10.0);
  EXPECT_DOUBLE_EQ(columns[1], 10.0 + h);
  EXPECT_DOUBLE_EQ(columns[2], 10.0 + 2 * h);

  // Left, right, zero line; the four row lines to the last column, the
  // join of the sides' first vertices and the table's start; the two
  // legend samples.
  ASSERT_EQ(lines.size(), 11u);
  const auto points = [&](std::size_t k) { return std::get<plat::gi::Polyline>(lines[k]->primitive).points; };
  std::vector<double> rows;
  for (std::size_t k = 3; k < 7; ++k) {
    ASSERT_EQ(points(k).size(), 2u);
    EXPECT_DOUBLE_EQ(points(k)[0].x, 10.0);
    EXPECT_DOUBLE_EQ(points(k)[1].x, 10.0 + 2 * h);
    EXPECT_DOUBLE_EQ(points(k)[0].y, points(k)[1].y);
    rows.push_back(points(k)[0].y);
  }
  // Below the lowest vertex (50 - 1), downward, the station row the
  // highest and the two value rows alike.
  EXPECT_LT(rows[0], 49.0);
  EXPECT_TRUE(std::is_sorted(rows.rbegin(), rows.rend()));
  EXPECT_NEAR(rows[1] - rows[2], rows[2] - rows[3], 1e-9);
  EXPECT_EQ(points(7), (std::vector<AcGePoint3d>{{10, 51, 0}, {10, 49, 0}}));
  EXPECT_EQ(points(8), (std::vector<AcGePoint3d>{{10, rows[0], 0}, {10, rows[3], 0}}));
  const std::wstring kinds[] = {L"AUSGEZOGEN", L"VERDECKT",   L"STRICHPUNKT", L"AUSGEZOGEN",
                                L"AUSGEZOGEN", L"AUSGEZOGEN", L"AUSGEZOGEN",  L"AUSGEZOGEN",
                                L"AUSGEZOGEN", L"AUSGEZOGEN", L"VERDECKT"};
  for (std::size_t k = 0; k < lines.size(); ++k)
    EXPECT_EQ(lines[k]->traits.linetype, linetypes[kinds[k]]) << "line " << k;
}
