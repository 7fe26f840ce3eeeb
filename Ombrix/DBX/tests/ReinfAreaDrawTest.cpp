// The reinforcement-area object drawn through the recorder and exploded:
// arrows from edge to edge, the exclusive hatch, the parameter texts with
// their masks and heights, the viewports that show it and its proxy
// graphics.
#include "ReinfAreaTestSupport.h"

#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "krv_setupaccess.h"

#include "ap/messagesink.h"
#include "db/dbline.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "rx/acutmem.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "gi/stepcount.h"
#include "gi/textmetric.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <variant>

namespace {

using Direction = KRV_CReinfAreaObject::Direction;
using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;
using Points = std::vector<AcGePoint3d>;
using reinfareatest::rectangle;

struct Drawn {
  std::vector<Points> lines;   // open pieces the object drew itself (no normal)
  std::vector<Points> masks;   // filled polygons
  std::vector<plat::gi::Text> texts;
  int outlines = 0;            // pieces of the outline polyline
};

Drawn summarise(const plat::gi::DisplayList& list)
{
  Drawn d;
  for (const plat::gi::DisplayEntry& e : list) {
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) {
      if (p->closed && e.traits.fill == kAcGiFillAlways)
        d.masks.push_back(p->points);
      else if (!p->normal.isZeroLength())
        ++d.outlines;
      else if (!p->closed)
        d.lines.push_back(p->points);
    } else if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) {
      d.texts.push_back(*t);
    }
  }
  return d;
}

bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

::testing::AssertionResult sameLine(const Points& drawn, const Points& expected)
{
  bool same = drawn.size() == expected.size();
  for (std::size_t i = 0; same && i < drawn.size(); ++i) same = near(drawn[i], expected[i]);
  if (same) return ::testing::AssertionSuccess();
  auto message = ::testing::AssertionFailure();
  for (const AcGePoint3d& p : drawn) message << "(" << p.x << ", " << p.y << ", " << p.z << ") ";
  return message;
}

class ReinfAreaDrawTest : public ReinfAreaTest {
protected:
  // The symbol size of the drawing.
  double size() const { return std::sqrt(2.0) * krv_getScaleFacFromSetup(db); }
  double textHeight() const { return KRV_COMBRIX_Properties::instance().boundaryTextHeight(); }

  // A paper-space viewport of the custom scale, with its display record.
  AcDbObjectId viewport(double scale, const Def& record = Def())
  {
    auto* vp = new AcDbViewport();
    vp->setWidth(80);
    vp->setHeight(50);
    vp->setViewDirection(AcGeVector3d::kZAxis);
    EXPECT_EQ(vp->setCustomScale(scale), Acad::eOk);
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paperSpace, id;
    table->getAt(ACDB_PAPER_SPACE, paperSpace);
    table->close();
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, paperSpace, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(space->appendAcDbEntity(id, vp), Acad::eOk);
    space->close();
    vp->close();
    KRV_COMBRIX_PaperSpaceDefinition::instance().addDefForId(id, record);
    return id;
  }

  // Drawn as a regeneration draws it, in one viewport.
  Drawn draw(KRV_CReinfAreaObject& object, AcDbObjectId viewportId = AcDbObjectId())
  {
    plat::gi::RecorderOptions options;
    options.database = object.database() ? object.database() : db;
    plat::gi::ViewportSpec spec;
    spec.objectId = viewportId;
    plat::gi::Recorder recorder(options, {spec});
    recorder.draw(&object);
    return summarise(recorder.displayList());
  }

  // Explodes and sorts the pieces into lines and texts, which the caller's
  // vectors then own.
  void explode(const KRV_CReinfAreaObject& object, std::vector<std::unique_ptr<AcDbLine>>& lines,
               std::vector<std::unique_ptr<AcDbMText>>& texts)
  {
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(object.explode(pieces), Acad::eOk);
    for (int i = 0; i < pieces.length(); ++i) {
      auto* entity = static_cast<AcDbEntity*>(pieces[i]);
      if (auto* line = AcDbLine::cast(entity))
        lines.emplace_back(line);
      else if (auto* text = AcDbMText::cast(entity))
        texts.emplace_back(text);
      else {
        ADD_FAILURE() << "unexpected piece";
        delete entity;
      }
    }
  }
};

TEST_F(ReinfAreaDrawTest, TheArrowRunsFromEdgeToEdgeWithBarbsBackIntoTheArea)
{
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  object.setDistDiam(false, true, 10.0, 0.15);
  const Drawn d = draw(object);
  EXPECT_EQ(d.outlines, 1);
  ASSERT_EQ(d.lines.size(), 3u);
  const double barb = 0.3 * size(), c = std::cos(M_PI / 6) * barb, s = std::sin(M_PI / 6) * barb;
  EXPECT_TRUE(sameLine(d.lines[0], {AcGePoint3d(0, 2, 0), AcGePoint3d(10, 2, 0)}));
  EXPECT_TRUE(sameLine(d.lines[1], {AcGePoint3d(c, 2 + s, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(c, 2 - s, 0)}));
  EXPECT_TRUE(
      sameLine(d.lines[2], {AcGePoint3d(10 - c, 2 - s, 0), AcGePoint3d(10, 2, 0), AcGePoint3d(10 - c, 2 + s, 0)}));
  // One text on its mask; the inactive eta direction draws nothing.
  EXPECT_EQ(d.masks.size(), 1u);
  EXPECT_FALSE(d.texts.empty());

  // A direction without display direction (as read from a version-1
  // record) draws neither arrow nor text.
  object.setBarDirection(true, AcGeVector3d::kZAxis);
  const Drawn none = draw(object);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(none.texts.empty());
  EXPECT_EQ(none.outlines, 1);
}

TEST_F(ReinfAreaDrawTest, AnAreaWhoseTextCannotBePlacedDrawsNoText)
{
  // The first area leaves the shared text at its own place; the second's
  // text point is not finite, and none of its text is drawn there.
  KRV_CReinfAreaObject placed(*rectangle(10, 4));
  placed.setDistDiam(false, true, 10.0, 0.15);
  ASSERT_FALSE(draw(placed).texts.empty());
  const double inf = std::numeric_limits<double>::infinity();
  for (const AcGePoint3d& point : {AcGePoint3d(inf, 2, 0), AcGePoint3d(5, std::nan(""), 0)}) {
    KRV_CReinfAreaObject lost(*rectangle(10, 4));
    lost.setDistDiam(false, true, 10.0, 0.15);
    AcGePoint3d at;
    AcGeVector3d along;
    lost.direction(true).parameterDisplay(at, along);
    const_cast<KRV_CReinfAreaObject::Direction&>(lost.direction(true)).setParameterDisplay(point, along);
    const Drawn d = draw(lost);
    EXPECT_TRUE(d.texts.empty());
    EXPECT_TRUE(d.masks.empty());
  }
}

// A display direction whose length overflows draws the label as its unit
// direction does; one with a component that is not finite draws none. Both
// formats file it as it is, and the copies draw alike; a reading refuses
// one that is not finite (the record is kept as read, and told).
TEST_F(ReinfAreaDrawTest, AFarDisplayDirectionDrawsTheLabelOfItsUnitAndBothFormatsDrawItAlike)
{
  const double inf = std::numeric_limits<double>::infinity();
  const AcGePoint3d at(6.0, 2.0, 0.0);
  auto make = [&](const AcGeVector3d& along) {
    auto object = std::make_unique<KRV_CReinfAreaObject>(*rectangle(10, 4));
    object->setDistDiam(false, true, 10.0, 0.15);
    const_cast<Direction&>(object->direction(true)).setParameterDisplay(at, along);
    return object;
  };
  const Drawn unit = draw(*make(AcGeVector3d::kXAxis));
  ASSERT_EQ(unit.texts.size(), 1u);
  auto expectSame = [](const Drawn& d, const Drawn& expected) {
    ASSERT_EQ(d.texts.size(), expected.texts.size());
    for (std::size_t i = 0; i < d.texts.size(); ++i) {
      EXPECT_TRUE(near(d.texts[i].position, expected.texts[i].position));
      EXPECT_TRUE(d.texts[i].xAxis.isEqualTo(expected.texts[i].xAxis));
    }
    ASSERT_EQ(d.masks.size(), expected.masks.size());
    for (std::size_t i = 0; i < d.masks.size(); ++i) EXPECT_TRUE(sameLine(d.masks[i], expected.masks[i]));
    ASSERT_EQ(d.lines.size(), expected.lines.size());
    for (std::size_t i = 0; i < d.lines.size(); ++i) EXPECT_TRUE(sameLine(d.lines[i], expected.lines[i]));
  };
  for (const AcGeVector3d& along : {AcGeVector3d(1e308, 0, 0), AcGeVector3d(inf, 0, 0), AcGeVector3d(1e308, inf, 0)}) {
    SCOPED_TRACE(testing::Message() << "(" << along.x << ", " << along.y << ", " << along.z << ")");
    const bool finite = std::isfinite(along.y) && std::isfinite(along.x);
    std::unique_ptr<KRV_CReinfAreaObject> far = make(along);
    const Drawn first = draw(*far);
    if (finite) {
      expectSame(first, unit);
    } else {
      EXPECT_TRUE(first.texts.empty());
      EXPECT_TRUE(first.masks.empty());
    }
    KRV_CReinfAreaObject* added = far.release();
    const AcDbHandle handle = addToModelSpace(added).handle();
    added->close();
    std::vector<std::uint8_t> bytes;
    std::string dxf;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    for (bool binary : {true, false}) {
      SCOPED_TRACE(binary ? "binary" : "DXF");
      auto* copy = new AcDbDatabase(false, true);
      acdbHostApplicationServices()->setWorkingDatabase(copy);
      ASSERT_EQ(binary ? plat::readBinaryDrawing(copy, bytes, L"far.krvdwg") : plat::readDxf(copy, dxf, L"far.dxf"),
                Acad::eOk);
      AcDbObjectId copyId;
      ASSERT_EQ(copy->getAcDbObjectId(copyId, false, handle), Acad::eOk);
      AcDbObject* obj = nullptr;
      ASSERT_EQ(acdbOpenAcDbObject(obj, copyId, AcDb::kForRead), Acad::eOk);
      if (finite) {
        auto* read = KRV_CReinfAreaObject::cast(obj);
        ASSERT_NE(read, nullptr);
        AcGePoint3d readAt;
        AcGeVector3d readAlong;
        read->direction(true).parameterDisplay(readAt, readAlong);
        EXPECT_EQ(std::memcmp(&readAlong, &along, sizeof along), 0) << readAlong.x << " " << readAlong.y;
        expectSame(draw(*read), first);
      } else {
        // Told with the others of the drawing that are not finite.
        EXPECT_TRUE(obj->isAProxy());
        ACHAR hex[AcDbHandle::kStrSiz];
        handle.getIntoAsciiBuffer(hex);
        const std::string named = " " + plat::toUtf8(hex) + (binary ? " (" : " was not read");
        const plat::IoError& told = plat::lastIoError();
        std::size_t lines = 0;
        for (std::size_t i = 0; i < told.kept.size(); ++i) {
          const std::string line = plat::toUtf8(told.keptText(i));
          lines += line.find(named) != std::string::npos &&
                   line.find("holds a coordinate that is not finite") != std::string::npos;
        }
        EXPECT_EQ(lines, 1u);
      }
      obj->close();
      acdbHostApplicationServices()->setWorkingDatabase(db);
      plat::fireDatabaseToBeDestroyed(copy);
      delete copy;
    }
  }
}

TEST_F(ReinfAreaDrawTest, AnArrowLineCrossingAnLFourTimesGivesOneShaft)
{
  carpettest::Bridge bridge;  // for the grip that moves the display point
  auto outline = reinfareatest::outline({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}});
  KRV_CReinfAreaObject object(*outline);
  object.setDistDiam(false, true, 10.0, 0.15);
  object.setBarDirection(true, AcGeVector3d(-1, -1, 0));  // the arrow along (-1, 1)
  AcDbIntArray grip;
  grip.append(0);
  ASSERT_EQ(object.moveGripPointsAt(grip, AcGeVector3d(4, -3.5, 0)), Acad::eOk);
  const Drawn d = draw(object);
  ASSERT_EQ(d.lines.size(), 3u);
  EXPECT_TRUE(sameLine(d.lines[0], {AcGePoint3d(10, 0.5, 0), AcGePoint3d(0.5, 10, 0)}));
  EXPECT_EQ(std::count_if(d.lines.begin(), d.lines.end(), [](const Points& p) { return p.size() == 2; }), 1);

  // A display point in the notch, outside the outline: the arrow still runs
  // between the crossings of its line, both behind the point.
  KRV_CReinfAreaObject notch(*outline);
  notch.setDistDiam(false, true, 10.0, 0.15);
  ASSERT_EQ(notch.moveGripPointsAt(grip, AcGeVector3d(2, 2, 0)), Acad::eOk);
  const Drawn outside = draw(notch);
  ASSERT_EQ(outside.lines.size(), 3u);
  EXPECT_TRUE(sameLine(outside.lines[0], {AcGePoint3d(0, 7, 0), AcGePoint3d(2, 7, 0)}));
}

// The 45-degree pieces of the exclusive hatch, as offsets of their lines
// across the area (sorted); each piece runs from edge to edge of the
// square of the given side.
std::vector<double> hatchOffsets(const Drawn& d, double side)
{
  std::vector<double> offsets;
  for (const Points& p : d.lines) {
    if (p.size() != 2) continue;
    const AcGeVector3d along = p[1] - p[0];
    if (std::fabs(std::fabs(along.x) - std::fabs(along.y)) > 1e-9 * side) continue;  // the arrow and its barbs
    EXPECT_GT(along.x * along.y, 0.0);
    for (const AcGePoint3d& end : p) {
      const double edge = std::min({end.x, end.y, side - end.x, side - end.y});
      EXPECT_NEAR(edge, 0.0, 1e-9 * side);  // both ends on the outline
    }
    offsets.push_back((p[0].y - p[0].x) / std::sqrt(2.0));
  }
  std::sort(offsets.begin(), offsets.end());
  return offsets;
}

// A square of a few symbols and one far greater than a drawing's slabs
// (some 12,000 lines across) are hatched corner to corner at the spacing,
// and nothing is said.
TEST_F(ReinfAreaDrawTest, TheExclusiveHatchRunsAt45DegreesAcrossTheWholeSquare)
{
  const double spacing = 0.15 * size();
  for (const double side : {3 * size(), 12000 * spacing / std::sqrt(2.0)}) {
    SCOPED_TRACE(side);
    plat::messageSink().clear();
    KRV_CReinfAreaObject object(*rectangle(side, side));
    object.setDiamCount(false, true, 12.0, 4);
    object.setFlags(true, true, false, true);
    const std::vector<double> offsets = hatchOffsets(draw(object), side);
    ASSERT_GT(offsets.size(), 20u);
    for (std::size_t i = 1; i < offsets.size(); ++i)
      ASSERT_NEAR(offsets[i] - offsets[i - 1], spacing, 1e-9 * side) << i;
    const double corner = side / std::sqrt(2.0);
    EXPECT_LT(offsets.front(), -corner + spacing * 1.01);
    EXPECT_GT(offsets.back(), corner - spacing * 1.01);
    EXPECT_TRUE(plat::messageSink().commandLineText().empty()) << plat::toUtf8(plat::messageSink().commandLineText());

    // Not exclusive: no hatch.
    object.setFlags(true, true, false, false);
    EXPECT_EQ(draw(object).lines.size(), 3u);
  }
}

// An outline reaching far (a point at 1e17, read from a file) would cross
// far more hatch lines than a drawing draws: the spacing is widened to give
// at most kMaxHatchLines, evenly across the area, and the object says so
// once however often it is drawn.
TEST_F(ReinfAreaDrawTest, AFarOutlineDrawsABoundedExclusiveHatchAndSaysSoOnce)
{
  struct Case {
    double far;
    bool hatched;  // beyond the reach of a drawing nothing is shown, nor said
  };
  constexpr std::size_t most = KRV_CReinfAreaObject::kMaxHatchLines;
  for (const Case c : {Case{1e17, true}, Case{1e300, false}}) {
    SCOPED_TRACE(c.far);
    plat::messageSink().clear();
    KRV_CReinfAreaObject object(*rectangle(c.far, 3 * size()));
    object.setDiamCount(false, true, 12.0, 4);
    object.setFlags(true, true, false, true);
    const Drawn d = draw(object);
    if (c.hatched) {
      EXPECT_GT(d.lines.size(), most / 4);
    }
    EXPECT_LE(d.lines.size(), most + 3);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options);
    recorder.saveAs(&object, AcDb::kR13Save);
    EXPECT_LE(summarise(recorder.displayList()).lines.size(), most + 3);
    const std::wstring said = plat::messageSink().commandLineText();
    const std::size_t first = said.find(L"drawn farther apart");
    EXPECT_EQ(first != std::wstring::npos, c.hatched) << plat::toUtf8(said);
    if (c.hatched) {
      EXPECT_EQ(said.find(L"drawn farther apart", first + 1), std::wstring::npos) << plat::toUtf8(said);
    }
  }
}

TEST_F(ReinfAreaDrawTest, ParameterTexts)
{
  const struct {
    KRV_CReinfAreaObject::ReinfTypes type;
    double reqAs, diameter, distance;
    int count;
    const wchar_t* shown;
    const wchar_t* measured;
  } cases[] = {
      {KRV_CReinfAreaObject::kReqAs, 3.5, 8, 0.15, 1, L"3.50cm{\\H0.7x;\\S2^;}/m", L"3.50cm2/m"},
      {KRV_CReinfAreaObject::kReqAs, 0.0, 8, 0.15, 1, L"0.00cm{\\H0.7x;\\S2^;}/m", L"0.00cm2/m"},
      {KRV_CReinfAreaObject::kDiamDist, 0, 10, 0.15, 1, L"%%c10mm, 15.00cm", L"010mm, 15.00cm"},
      {KRV_CReinfAreaObject::kDiamCount, 0, 12, 0.15, 4, L"4x%%c12mm", L"4x012mm"},
      {static_cast<KRV_CReinfAreaObject::ReinfTypes>(5), 1, 12, 0.15, 4, L"Undefined", L"Undefined"},
      {KRV_CReinfAreaObject::kReqAs, 1e15, 8, 0.15, 1, L"1000000000000000.00cm{\\H0.7x;\\S2^;}/m",
       L"1000000000000000.00cm2/m"},
      {KRV_CReinfAreaObject::kDiamDist, 0, 1e15, 0.15, 1, L"%%c1000000000000000mm, 15.00cm",
       L"01000000000000000mm, 15.00cm"},
  };
  for (const auto& c : cases) {
    Direction d;
    d.setAllParameters(c.reqAs, c.diameter, c.distance, c.count, c.type);
    const std::pair<CString, CString> texts = d.formatParameters();
    EXPECT_EQ(texts.first, CString(c.shown));
    EXPECT_EQ(texts.second, CString(c.measured));
  }
}

// A value that has no place in a label leaves the direction without text:
// its arrows are drawn, never "nan", "inf" or hundreds of digits.
TEST_F(ReinfAreaDrawTest, AParameterBeyondReachDrawsNoText)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {std::nan(""), inf, -inf, 1e308, -1e308, 1e21};
  for (double v : values) {
    for (int field = 0; field < 3; ++field) {
      Direction d;
      if (field == 0) d.setAllParameters(v, 8, 0.15, 1, KRV_CReinfAreaObject::kReqAs);
      if (field == 1) d.setAllParameters(0, v, 0.15, 1, KRV_CReinfAreaObject::kDiamDist);
      if (field == 2) d.setAllParameters(0, 10, v, 1, KRV_CReinfAreaObject::kDiamDist);
      const std::pair<CString, CString> texts = d.formatParameters();
      EXPECT_TRUE(texts.first.IsEmpty()) << v << " " << field << " " << texts.first.GetString();
      EXPECT_TRUE(texts.second.IsEmpty()) << v << " " << field;
    }
  }
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  object.setDistDiam(false, true, 10.0, std::nan(""));
  const Drawn d = draw(object);
  EXPECT_EQ(d.lines.size(), 3u);
  EXPECT_TRUE(d.texts.empty());
  EXPECT_TRUE(d.masks.empty());
}

TEST_F(ReinfAreaDrawTest, TextHeightFollowsTheViewportScaleAndTheMaskFitsTheMeasuredText)
{
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  object.setReqAs(false, 3.5, 0.0);
  object.setActive(false, false);
  const double height = 50 * textHeight();
  const Drawn d = draw(object, viewport(0.02));
  ASSERT_FALSE(d.texts.empty());
  EXPECT_NEAR(d.texts[0].style.textSize(), height, 1e-9);
  std::wstring drawn;
  for (const plat::gi::Text& t : d.texts) drawn += plat::gi::shownText(t.text.c_str(), -1, t.raw);
  EXPECT_EQ(drawn, L"3.50cm2/m");
  // The mask: as wide as the plain text, half a text height above the
  // display point (5, 2), closed on its first corner.
  ASSERT_EQ(d.masks.size(), 1u);
  const Points& mask = d.masks[0];
  ASSERT_EQ(mask.size(), 5u);
  AcGiTextStyle style;
  fromAcDbTextStyle(style, KRV_COMBRIX_Properties::instance().boundaryTextStyle());
  style.setTextSize(height);
  const AcGePoint2d measured = style.extents(L"3.50cm2/m", Adesk::kTrue, -1, Adesk::kFalse);
  EXPECT_NEAR(mask[1].x - mask[0].x, measured.x, 1e-9);
  EXPECT_NEAR(mask[0].y, 2 + height / 2, 1e-9);
  EXPECT_NEAR(mask[2].y - mask[1].y, measured.y, 1e-9);
  EXPECT_NEAR((mask[0].x + mask[1].x) / 2, 5.0, 1e-9);
  EXPECT_TRUE(near(mask[4], mask[0]));

  // Proxy graphics are drawn at the fixed scale 20.
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options);
  recorder.saveAs(&object, AcDb::kR13Save);
  const Drawn proxy = summarise(recorder.displayList());
  ASSERT_FALSE(proxy.texts.empty());
  EXPECT_NEAR(proxy.texts[0].style.textSize(), textHeight() / 20, 1e-9);
  EXPECT_EQ(proxy.lines.size(), 3u);
}

TEST_F(ReinfAreaDrawTest, ViewportsShowTheObjectByItsLayerAndActiveDirections)
{
  const struct {
    bool upper, xsi, eta;        // the object
    int showUpper, showLower, showXsi, showEta;  // the record
    bool shown;
  } cases[] = {
      {true, false, true, 1, 0, 1, 0, false}, {true, false, true, 1, 0, 0, 1, true},
      {true, true, true, 0, 1, 1, 1, false},  {false, true, false, 0, 1, 1, 0, true},
      {false, false, false, 1, 1, 1, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.upper << c.xsi << c.eta << c.showUpper << c.showLower << c.showXsi
                                      << c.showEta);
    KRV_CReinfAreaObject object(*rectangle(10, 4));
    object.setReqAs(c.upper, 1.0, 2.0);
    object.setActive(true, c.xsi);
    object.setActive(false, c.eta);
    Def record;
    record.m_upperLayer = c.showUpper;
    record.m_lowerLayer = c.showLower;
    record.m_xsiDirection = c.showXsi;
    record.m_etaDirection = c.showEta;
    const Drawn d = draw(object, viewport(1.0, record));
    EXPECT_EQ(d.outlines, c.shown ? 1 : 0);
  }
}

TEST_F(ReinfAreaDrawTest, ExplodeGivesOutlineArrowLinesAndTexts)
{
  KRV_CReinfAreaObject object(*rectangle(10, 4));
  object.setColorIndex(3);
  object.setReqAs(false, 3.5, 0.0);
  object.setDistDiam(false, false, 10.0, 0.15);
  std::vector<std::unique_ptr<AcDbLine>> lines;
  std::vector<std::unique_ptr<AcDbMText>> texts;
  explode(object, lines, texts);
  EXPECT_EQ(lines.size() + texts.size(), 16u);
  ASSERT_EQ(lines.size(), 14u);
  ASSERT_EQ(texts.size(), 2u);
  for (std::size_t i = 4; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]->colorIndex(), 3);
    EXPECT_EQ(lines[i]->lineWeight(), AcDb::kLnWt000);
  }
  // The xsi shaft after the outline's four edges.
  EXPECT_TRUE(near(lines[4]->startPoint(), AcGePoint3d(0, 2, 0)));
  EXPECT_TRUE(near(lines[4]->endPoint(), AcGePoint3d(10, 2, 0)));
  const auto contents = [](const AcDbMText& text) {
    ACHAR* raw = text.contents();
    const std::wstring value(raw);
    acutDelBuffer(raw);
    return value;
  };
  EXPECT_EQ(contents(*texts[0]), L"3.50cm{\\H0.7x;\\S2^;}/m");
  EXPECT_EQ(contents(*texts[1]), L"%%c10mm, 15.00cm");
  // Without the carpet application the scale is 20.
  EXPECT_NEAR(texts[0]->textHeight(), textHeight() / 20, 1e-9);

  // With it, the scale of its current viewport; an eta direction without
  // display direction gives nothing.
  carpettest::Bridge bridge;
  bridge.viewport = viewport(0.02);
  object.setBarDirection(false, AcGeVector3d::kZAxis);
  lines.clear();
  texts.clear();
  explode(object, lines, texts);
  EXPECT_EQ(lines.size(), 9u);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0]->textHeight(), 50 * textHeight(), 1e-9);
}

}  // namespace
