// Drawing the tendon geometry and the support line on a structural system,
// and both in binary and DXF drawings.
#include "TendonTestSupport.h"

#include "KRV_CCSysPar.h"
#include "ztbrec.h"
#include "ztbrec_old.h"
#include "structuralsystem.h"
#include "usesystem.h"
#include "system.h"

#include "db/dbline.h"
#include "gi/girecorder.h"
#include "io/drawingfile.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using krv::KRV_TendonGeometry;
using krv::KRV_TendonSupportLine;

namespace {

// Fixture for tests that draw entities or save and read them back. An entity finds its structural
// system, and with it the drawing unit, through its layer, so entities go in through add(), which
// sets that layer, before unit() or draw() is asked about them.
class TendonDrawingTest : public TendonDbTest {
protected:
  static void SetUpTestSuite()
  {
    // This static function hides the one of the base class, so the base setup has to be called by
    // hand. The record classes are registered here because SetUp of each test fills a database
    // with the structural system's records.
    TendonDbTest::SetUpTestSuite();
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
  }

  // The sample drawings' structural system, named by the entities' layer.
  void SetUp() override
  {
    TendonDbTest::SetUp();
    // The dictionary id returned here is needed by the next call, so the order is fixed.
    const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
    addLayer(kLayer, false);
  }

  AcDbObjectId add(AcDbEntity* entity)
  {
    // The defaults come first because they also set the layer to the database's current one; the
    // other way round kLayer would be lost.
    entity->setDatabaseDefaults(db);
    entity->setLayer(kLayer);
    return addToModelSpace(entity);
  }

  // The drawing unit of one database length, as the system gives it.
  double unit(const AcDbObjectId& id)
  {
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    krv::UseSystem system(&*entity);
    EXPECT_TRUE(system);
    // Without a system the expectation has already failed, and the 0.0 lets the test run on
    // without using the converter.
    return system ? system->converter().fromZtb(1.0) : 0.0;
  }

  plat::gi::DisplayList draw(const AcDbObjectId& id)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    // One viewport with default settings; the display list is returned by value and outlives the
    // recorder and the opened entity.
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Opened<AcDbEntity> entity(id, AcDb::kForRead);
    recorder.draw(&*entity);
    return recorder.displayList();
  }

  // Ends in the system name that SetUp gives to makeDatabase; the two have to match for the system
  // to be found.
  static constexpr const wchar_t* kLayer = L"X___0001_VAVAZ";
};

// One straight segment along x from the origin, so a position's parameter is also its x
// coordinate: parameter 5 lies at (5, 0, 0).
std::deque<krv::segmentizer::CurveSegment> lineOf10()
{
  return {krv::segmentizer::CurveSegment(krv::segmentizer::Line, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 10,
                                         AcGeVector3d::kZAxis)};
}

KRV_TendonGeometry::PointOnGeometry position(double param, int type, int flags)
{
  KRV_TendonGeometry::PointOnGeometry p;
  p.m_param = param;
  p.m_type = type;
  p.m_flags = flags;
  return p;
}

// Collects the primitives of one type in drawing order. The pointers lead into the list, so the
// list must be kept in a variable for as long as the result is used.
template <class T>
std::vector<const T*> all(const plat::gi::DisplayList& list)
{
  std::vector<const T*> found;
  for (const auto& entry : list)
    if (const T* p = std::get_if<T>(&entry.primitive))
      found.push_back(p);
  return found;
}

}  // namespace

TEST_F(TendonDrawingTest, TendonSymbolsDirectionMarkAndNumber)
{
  auto* tendon = new KRV_TendonGeometry;
  // Gives the tendon its start and end positions at 0 and 10; the calls below add to these.
  tendon->fromSegments(lineOf10());
  tendon->addPositionAt(position(5, KRV_TendonGeometry::PT_LOW_POINT, 0));
  tendon->addPositionAt(position(7, KRV_TendonGeometry::PT_FREE_POINT, KRV_TendonGeometry::PF_HIDDEN));
  // Stored start and end kinds do not change the start and end symbols.
  tendon->addPositionAt(position(10, KRV_TendonGeometry::PT_FREE_POINT, KRV_TendonGeometry::PF_AUTO));
  const AcDbObjectId id = add(tendon);
  const double u = unit(id);

  const plat::gi::DisplayList list = draw(id);
  std::vector<const plat::gi::DisplayEntry*> filled;
  for (const auto& entry : list) {
    EXPECT_EQ(entry.traits.color.red(), 0);
    EXPECT_EQ(entry.traits.color.green(), 200);
    EXPECT_EQ(entry.traits.color.blue(), 100);
    const auto* polygon = std::get_if<plat::gi::Polyline>(&entry.primitive);
    // Only closed polylines with the fill always on count as symbol triangles, which leaves the
    // curve itself and the text out.
    if (polygon && polygon->closed && entry.traits.fill == kAcGiFillAlways)
      filled.push_back(&entry);
  }
  // Two triangles each at start, low point and end, the hidden free point
  // none, one for the direction mark.
  ASSERT_EQ(filled.size(), 7u);
  // Entries 0 and 1 are the start symbol, 2 and 3 the low point, 4 and 5 the end, 6 the direction
  // mark. The first point of each symbol triangle is its tip. The size is asserted before, so
  // these indices exist.
  const auto tip = [&](std::size_t i) { return std::get<plat::gi::Polyline>(filled[i]->primitive).points[0]; };
  EXPECT_TRUE(tip(0).isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(tip(2).isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(tip(4).isEqualTo(AcGePoint3d(10, 0, 0)));
  // The end symbol is a high point's, tips meeting on the curve.
  const auto& endTriangle = std::get<plat::gi::Polyline>(filled[4]->primitive);
  // The symbol's size grows with the drawing unit: for u = 2 this corner would lie at (10.3, 0.4,
  // 0). Its y above the curve tells the high point's symbol from others, although the position
  // stored at 10 is a free point.
  EXPECT_TRUE(endTriangle.points[1].isEqualTo(AcGePoint3d(10 + 0.15 * u, 0.2 * u, 0)));

  const auto texts = all<plat::gi::Text>(list);
  ASSERT_EQ(texts.size(), 1u);
  // The only text is the tendon's number, which was never set here and shows as 0.
  EXPECT_EQ(texts[0]->text, L"0");
}

TEST_F(TendonDrawingTest, SelectionMarkersCountThePositionsInListOrder)
{
  auto* tendon = new KRV_TendonGeometry;
  tendon->fromSegments(lineOf10());
  tendon->addPositionAt(position(3, KRV_TendonGeometry::PT_LOW_POINT, 0));
  tendon->addPositionAt(position(5, KRV_TendonGeometry::PT_FREE_POINT, KRV_TendonGeometry::PF_HIDDEN));
  tendon->addPositionAt(position(7, KRV_TendonGeometry::PT_HIGH_POINT, 0));
  const AcDbObjectId id = add(tendon);

  // The list is 0, 3, 5, 7, 10: the curve under 0, the start symbol under
  // 2, each interior position under the counter after the one before it
  // (the hidden one drawing nothing under 6), the end symbol under c + 1
  // and the direction mark under c + 2, where c = 10 after the list.
  std::vector<Adesk::GsMarker> markers;
  // Neighbouring entries with the same marker are folded into one, since a symbol draws several
  // primitives under one marker.
  for (const auto& entry : draw(id))
    if (markers.empty() || markers.back() != entry.traits.marker)
      markers.push_back(entry.traits.marker);
  // The counter goes up by two for each position: 3 gets 4, 5 gets 6, 7 gets 8, and c = 10 leads
  // to 11 and 12. The hidden position uses up its 6 without drawing, so the markers after it do
  // not shift when a position is hidden.
  EXPECT_EQ(markers, std::vector<Adesk::GsMarker>({0, 2, 4, 8, 11, 12}));
}

TEST_F(TendonDrawingTest, SupportLineShowsItsTwoValues)
{
  auto* line = new KRV_TendonSupportLine;
  line->replaceCurve(std::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  line->setDistribution(KRV_TendonSupportLine::DDT_Linear);
  // Only the second value is set; the first keeps its default of 0.1, which the first label is
  // checked against.
  line->setValue2(0.25);
  const AcDbObjectId id = add(line);
  const double u = unit(id);

  const plat::gi::DisplayList list = draw(id);
  std::vector<std::pair<std::wstring, AcGePoint3d>> labels;
  for (const auto& entry : list)
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
      labels.emplace_back(text->text, text->position);
      EXPECT_EQ(entry.traits.color.colorIndex(), 6);
      EXPECT_DOUBLE_EQ(text->style.textSize(), 0.15 * u);
    }
  char first[32], second[32];
  // The labels show the value times the drawing unit with two decimals, so the expected text is
  // built with the same format: 0.1 at a unit of 1 would read "0.10".
  std::snprintf(first, sizeof first, "%4.2f", 0.1 * u);
  std::snprintf(second, sizeof second, "%4.2f", 0.25 * u);
  ASSERT_EQ(labels.size(), 2u);
  // The characters are widened one by one, which is enough for digits, sign and point.
  EXPECT_EQ(labels[0].first, std::wstring(first, first + std::strlen(first)));
  EXPECT_TRUE(labels[0].second.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(labels[1].first, std::wstring(second, second + std::strlen(second)));
  EXPECT_TRUE(labels[1].second.isEqualTo(AcGePoint3d(10, 0, 0)));
}

TEST_F(TendonDrawingTest, ASupportLineValueThatIsNotANumberHasNoLabel)
{
  const double inf = std::numeric_limits<double>::infinity();
  // 1e308 is a finite double, yet written with two decimals it has 309 digits before the point. It
  // has to stay without a label just like NaN and the infinities.
  for (double value : {std::nan(""), inf, -inf, 1e308}) {
    SCOPED_TRACE(value);
    auto* line = new KRV_TendonSupportLine;
    line->replaceCurve(std::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    line->setDistribution(KRV_TendonSupportLine::DDT_Linear);
    line->setValue1(value);
    // The second value is an ordinary one, so its label shows that a bad value suppresses its own
    // label only. Each pass adds another line to the same database, but draw() records just the
    // one asked for.
    line->setValue2(0.25);
    const AcDbObjectId id = add(line);
    std::vector<std::wstring> labels;
    for (const auto& entry : draw(id))
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) labels.push_back(text->text);
    ASSERT_EQ(labels.size(), 1u);  // the second end's only
    EXPECT_EQ(labels[0].find(L"nan"), std::wstring::npos);
    EXPECT_EQ(labels[0].find(L"inf"), std::wstring::npos);
  }
}

TEST_F(TendonDrawingTest, BinaryDrawingsKeepBothRecordsAndDxfTheHostPart)
{
  auto* tendon = new KRV_TendonGeometry;
  tendon->fromSegments(lineOf10());
  tendon->addPositionAt(position(4, KRV_TendonGeometry::PT_LOW_POINT, 0));
  add(tendon);
  auto* line = new KRV_TendonSupportLine;
  line->replaceCurve(std::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(6, 0, 0)));
  line->setValue1(0.4);
  add(line);

  // The random part of the name keeps test runs that overlap from writing to the same files.
  const boost::filesystem::path dir =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("krv-tendon-%%%%%%%%");
  boost::filesystem::create_directories(dir);
  const std::wstring dwg = (dir / "tendon.dwg").wstring(), dxf = (dir / "tendon.dxf").wstring();
  ASSERT_EQ(db->saveAs(dwg.c_str()), Acad::eOk);
  ASSERT_EQ(db->dxfOut(dxf.c_str()), Acad::eOk);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    // False creates the database without its default contents, as reading a drawing into it
    // requires. It is destroyed at the end of each pass, before the directory is removed.
    AcDbDatabase read(false);
    ASSERT_EQ(binary ? read.readDwgFile(dwg.c_str()) : read.dxfIn(dxf.c_str()), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int seen = 0;
    for (; !it->done(); it->step()) {
      AcDbEntity* found = nullptr;
      ASSERT_EQ(it->getEntity(found, AcDb::kForRead), Acad::eOk);
      // The caller owns the string that layer() returns. The deleter is a lambda because
      // acutDelBuffer takes the pointer by reference in order to clear it.
      std::unique_ptr<wchar_t, void (*)(wchar_t*)> layer(found->layer(), [](wchar_t* p) { acutDelBuffer(p); });
      EXPECT_EQ(std::wstring(layer.get()), kLayer);
      if (auto* t = KRV_TendonGeometry::cast(found)) {
        ++seen;
        // Start, the added position and end make 3 in the binary drawing. DXF keeps the entity's
        // class and layer but not its own data, so the tendon returns with a single position and
        // no length, and the support line below with the default value 0.1.
        EXPECT_EQ(t->positions().size(), binary ? 3u : 1u);
        EXPECT_DOUBLE_EQ(t->getLength(), binary ? 10.0 : 0.0);
      } else if (auto* l = KRV_TendonSupportLine::cast(found)) {
        ++seen;
        EXPECT_DOUBLE_EQ(l->getLength(), binary ? 6.0 : 0.0);
        EXPECT_DOUBLE_EQ(l->getValue1(), binary ? 0.4 : 0.1);
      }
      found->close();
    }
    // Without this count the loop would also pass if neither cast had matched.
    EXPECT_EQ(seen, 2);
    // The iterator belongs to the caller and goes before the block it walks is closed.
    delete it;
    space->close();
  }
  boost::filesystem::remove_all(dir);
}

namespace {

// The bytes of an Int32 item followed by a Double item.
std::vector<std::uint8_t> int32ThenDouble(Adesk::Int32 value, double next)
{
  // Each item is one leading byte followed by its value, 1 + 4 + 1 + 8 = 14 bytes in all. The
  // integer goes in low byte first, so 2 becomes 2, 0, 0, 0, while the double is taken as it lies
  // in memory.
  std::vector<std::uint8_t> bytes{5};
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
  bytes.push_back(11);
  std::uint8_t raw[8];
  std::memcpy(raw, &next, sizeof raw);
  bytes.insert(bytes.end(), raw, raw + 8);
  return bytes;
}

// Raises the Int32 item before the double to `to`; false when not found once.
bool raiseVersion(std::vector<std::uint8_t>& drawing, Adesk::Int32 from, double next, Adesk::Int32 to)
{
  // An integer alone would match in many places; the double right after it singles out the record.
  const std::vector<std::uint8_t> pattern = int32ThenDouble(from, next);
  const auto at = std::search(drawing.begin(), drawing.end(), pattern.begin(), pattern.end());
  // The second search starts one byte after the first match, so a further match is found even if
  // it overlaps. With more than one the drawing is left unchanged.
  if (at == drawing.end() || std::search(at + 1, drawing.end(), pattern.begin(), pattern.end()) != drawing.end())
    return false;
  const std::vector<std::uint8_t> raised = int32ThenDouble(to, next);
  // Old and new bytes have the same length, so they are overwritten in place and nothing behind
  // them moves.
  std::copy(raised.begin(), raised.end(), at);
  return true;
}

}  // namespace

TEST_F(TendonDrawingTest, NewerRecordsStayAsProxiesWithTheirData)
{
  // A position and a distribution carrying values found nowhere else.
  auto* tendon = new KRV_TendonGeometry;
  tendon->fromSegments(lineOf10());
  tendon->addPositionAt(position(4.321987, KRV_TendonGeometry::PT_LOW_POINT, 0));
  add(tendon);
  auto* line = new KRV_TendonSupportLine;
  line->replaceCurve(std::make_shared<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(6, 0, 0)));
  line->setValue1(0.123987);
  add(line);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  // The version is stored directly before the position's parameter, and likewise before the
  // support line's first value below. Raising it makes the record newer than the class can read.
  ASSERT_TRUE(raiseVersion(bytes, KRV_TendonGeometry::kPositionVersion, 4.321987, 5));
  ASSERT_TRUE(raiseVersion(bytes, 1, 0.123987, 2));

  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"newer.krvdwg"), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, read.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  int proxies = 0;
  for (; !it->done(); it->step()) {
    AcDbEntity* found = nullptr;
    ASSERT_EQ(it->getEntity(found, AcDb::kForRead), Acad::eOk);
    // Both records are refused by their classes, and the reader keeps each entity as a proxy
    // instead of dropping it.
    EXPECT_TRUE(found->isAProxy());
    proxies += found->isAProxy() ? 1 : 0;
    found->close();
  }
  delete it;
  space->close();
  EXPECT_EQ(proxies, 2);

  // Saved again, the records are the ones read, the newer versions included.
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, again, 1), Acad::eOk);
  // With equal old and new versions the call changes nothing and serves as a search: true means
  // that version 5 followed by 4.321987 occurs exactly once in the bytes written from the proxies.
  EXPECT_TRUE(raiseVersion(again, 5, 4.321987, 5));
  EXPECT_TRUE(raiseVersion(again, 2, 0.123987, 2));
}
