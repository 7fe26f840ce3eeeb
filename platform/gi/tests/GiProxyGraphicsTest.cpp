// Proxy graphics: what is drawn comes back from the stream as it was drawn,
// streams of other writers are read, and damaged ones stop where they fail.
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ge/gemat3d.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "gi/proxygraphics.h"
#include "TestDrawable.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

using plat::gi::DisplayList;
using plat::gi::ProxyRecord;
using plat::gi::Recorder;

namespace {

constexpr double kPi = 3.141592653589793;
using Draw = std::function<void(AcGiWorldDraw*)>;

// Wraps a function in a drawable and returns what the recorder took down. Both sides of a
// comparison go through here, the original drawing and the replayed stream.
DisplayList record(const Draw& draw)
{
  TestDrawable drawable;
  drawable.world = [&](AcGiWorldDraw* wd) {
    draw(wd);
    // True says that drawing is done and nothing is left to be drawn for each viewport.
    return true;
  };
  Recorder recorder;
  recorder.draw(&drawable);
  return recorder.displayList();
}

// Reads a stream and records what it draws. Without a database, places of layers and linetypes
// cannot be turned into ids. The answer of the reader goes to sound if the caller asks for it.
DisplayList replay(const std::vector<std::uint8_t>& bytes, AcDbDatabase* db = nullptr, bool* sound = nullptr)
{
  // The function runs before record returns, so the captured references still hold and sound is
  // set by the time the caller looks.
  return record([&](AcGiWorldDraw* wd) {
    const bool ok = plat::gi::drawProxyGraphics(bytes.data(), bytes.size(), *wd, db);
    if (sound != nullptr)
      *sound = ok;
  });
}

// An entity whose graphics are two lines from its start; between them it
// can have another entity's graphics made, or fail.
class SketchEntity : public AcDbEntity {
public:
  void saveAs(AcGiWorldDraw* wd, AcDb::SaveType type) override
  {
    AcGePoint3d points[2] = {start, start + AcGeVector3d(1, 0, 0)};
    wd->geometry().polyline(2, points);
    // Makes a second entity's graphics while this one's are still being recorded, so the two
    // recordings overlap.
    if (inner != nullptr)
      innerBytes = plat::gi::makeProxyGraphics(*inner, type);
    // Thrown after the first line, so a failed entity leaves a half-made recording behind.
    if (fails)
      throw std::runtime_error("the entity failed to draw");
    // The same line again: a whole drawing has two entries, and an entry lost or added by the
    // inner save changes that count.
    wd->geometry().polyline(2, points);
  }

  AcGePoint3d start;
  // Not owned; the test keeps the entity alive.
  SketchEntity* inner = nullptr;
  std::vector<std::uint8_t> innerBytes;
  bool fails = false;
};

// Distances from NaN compare false, so a point that is not finite fails here instead of passing.
bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }
bool near(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < 1e-9; }

// Two entries draw the same: points on the same places, arcs through the
// same points, texts of the same look, the same traits.
void expectSameEntry(const plat::gi::DisplayEntry& a, const plat::gi::DisplayEntry& b)
{
  // Fatal, because each branch takes the second primitive with std::get, which throws if it holds
  // another kind.
  ASSERT_EQ(a.primitive.index(), b.primitive.index());
  EXPECT_EQ(a.traits.color.color(), b.traits.color.color());
  EXPECT_EQ(a.traits.layer, b.traits.layer);
  EXPECT_EQ(a.traits.linetype, b.traits.linetype);
  EXPECT_EQ(a.traits.lineWeight, b.traits.lineWeight);
  // Compared exactly, since a value stored as it is has no rounding to allow for.
  EXPECT_EQ(a.traits.linetypeScale, b.traits.linetypeScale);
  EXPECT_EQ(a.traits.thickness, b.traits.thickness);
  EXPECT_EQ(a.traits.marker, b.traits.marker);
  EXPECT_EQ(a.traits.fill, b.traits.fill);
  if (const auto* p = std::get_if<plat::gi::Polyline>(&a.primitive)) {
    const auto& q = std::get<plat::gi::Polyline>(b.primitive);
    ASSERT_EQ(p->points.size(), q.points.size());
    for (std::size_t i = 0; i < p->points.size(); ++i)
      EXPECT_TRUE(near(p->points[i], q.points[i])) << i;
    EXPECT_EQ(p->closed, q.closed);
    EXPECT_TRUE(near(p->normal, q.normal));
  } else if (const auto* p = std::get_if<plat::gi::Arc>(&a.primitive)) {
    const auto& q = std::get<plat::gi::Arc>(b.primitive);
    EXPECT_TRUE(near(p->center, q.center));
    // Only the length of the axis is compared: the same arc can be described from other axes with
    // another start.
    EXPECT_NEAR(p->major.length(), q.major.length(), 1e-9);
    // The sign may differ, since a clockwise arc is the same as one counter-clockwise about the
    // opposite normal.
    EXPECT_NEAR(std::fabs(p->sweep), std::fabs(q.sweep), 1e-9);
    EXPECT_EQ(p->type, q.type);
    // The ends alone would not tell the two halves of a circle apart, and the point at 0.3 does.
    // It also shows an arc run through backwards.
    for (double f : {0.0, 0.3, 1.0})
      EXPECT_TRUE(near(p->pointAt(p->start + f * p->sweep), q.pointAt(q.start + f * q.sweep))) << f;
  } else if (const auto* p = std::get_if<plat::gi::Text>(&a.primitive)) {
    const auto& q = std::get<plat::gi::Text>(b.primitive);
    EXPECT_TRUE(near(p->position, q.position));
    EXPECT_EQ(p->text, q.text);
    EXPECT_EQ(p->raw, q.raw);
    // Just the direction, as the length of the axis carries scale and is checked below together
    // with the style.
    EXPECT_TRUE(near(p->xAxis.normal(), q.xAxis.normal()));
    EXPECT_TRUE(near(p->normal, q.normal));
    // The height may sit in the style or in the axis, so the product is compared: size 0.25 on an
    // axis of length 2 looks the same as 0.5 on one of length 1.
    EXPECT_NEAR(p->style.textSize() * p->yAxis.length(), q.style.textSize() * q.yAxis.length(), 1e-9);
    // Likewise for the width, here relative to the height: 0.8 with both axes 2 long gives 0.8, as
    // it does with both 1 long.
    EXPECT_NEAR(p->style.xScale() * p->xAxis.length() / p->yAxis.length(),
                q.style.xScale() * q.xAxis.length() / q.yAxis.length(), 1e-9);
    EXPECT_EQ(p->style.obliquingAngle(), q.style.obliquingAngle());
    EXPECT_EQ(std::wstring(p->style.fileName()), q.style.fileName());
    EXPECT_EQ(p->style.isUnderlined(), q.style.isUnderlined());
  } else if (const auto* p = std::get_if<plat::gi::Shell>(&a.primitive)) {
    const auto& q = std::get<plat::gi::Shell>(b.primitive);
    EXPECT_EQ(p->vertices, q.vertices);
    ASSERT_EQ(p->loops.size(), q.loops.size());
    for (std::size_t i = 0; i < p->loops.size(); ++i) {
      EXPECT_EQ(p->loops[i].hole, q.loops[i].hole);
      EXPECT_EQ(p->loops[i].indices, q.loops[i].indices);
    }
  } else if (const auto* p = std::get_if<plat::gi::Mesh>(&a.primitive)) {
    const auto& q = std::get<plat::gi::Mesh>(b.primitive);
    EXPECT_EQ(p->rows, q.rows);
    EXPECT_EQ(p->columns, q.columns);
    EXPECT_EQ(p->vertices, q.vertices);
  } else if (const auto* p = std::get_if<plat::gi::InfiniteLine>(&a.primitive)) {
    const auto& q = std::get<plat::gi::InfiniteLine>(b.primitive);
    EXPECT_TRUE(near(p->base, q.base));
    EXPECT_TRUE(near(p->direction, q.direction));
    EXPECT_EQ(p->bothWays, q.bothWays);
  } else if (const auto* p = std::get_if<plat::gi::Points>(&a.primitive)) {
    EXPECT_EQ(p->points, std::get<plat::gi::Points>(b.primitive).points);
  }
}

void expectSameList(const DisplayList& a, const DisplayList& b)
{
  // Fatal, so that no index below goes past the shorter list. A fatal failure inside
  // expectSameEntry leaves only that entry, and the remaining ones are still compared.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    expectSameEntry(a[i], b[i]);
  }
}

// Builds a stream by hand. It starts with two numbers, the size of the whole and the count of
// records; each record starts with its own size, these 8 bytes included, and its type. One record
// holding a single u32 is 12 bytes long and makes a stream of 20. A record is written between
// begin and end and cannot contain another, since only one start is kept.
struct Stream {
  // Room for the two leading numbers, filled in by end.
  std::vector<std::uint8_t> bytes{0, 0, 0, 0, 0, 0, 0, 0};
  std::uint32_t records = 0;
  std::size_t start = 0;

  void begin(ProxyRecord type)
  {
    // Kept as an index because the vector may move its bytes as it grows.
    start = bytes.size();
    // The size is not known yet; end writes it over this zero.
    u32(0);
    u32(static_cast<std::uint32_t>(type));
  }
  void end()
  {
    set(start, static_cast<std::uint32_t>(bytes.size() - start));
    // The leading numbers are brought up to date with each record, so the stream is complete after
    // any end.
    ++records;
    set(0, static_cast<std::uint32_t>(bytes.size()));
    set(4, records);
  }
  void u32(std::uint32_t v)
  {
    // Lowest byte first whatever the machine: 12 becomes 0C 00 00 00.
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void real(double v)
  {
    std::uint64_t bits;
    // Copies the bit pattern unchanged; reading the double through an integer pointer would break
    // the aliasing rules.
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
      bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void point(double x, double y, double z)
  {
    real(x);
    real(y);
    real(z);
  }
  // Overwrites four bytes that have to exist already. One fault case uses it to give a finished
  // record a wrong size.
  void set(std::size_t at, std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
};

}  // namespace

TEST(GiProxyGraphics, EveryPrimitiveAndAttributeComesBackAsDrawn)
{
  const AcGePoint3d square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  struct Case {
    const char* name;
    Draw draw;
  };
  const Case cases[] = {
      {"polyline", [&](AcGiWorldDraw* wd) { wd->geometry().polyline(3, square); }},
      {"polyline with normal",
       [&](AcGiWorldDraw* wd) {
         const AcGeVector3d n(0, 0, 1);
         wd->geometry().polyline(4, square, &n);
       }},
      {"filled polygon, then one not filled",
       [&](AcGiWorldDraw* wd) {
         wd->subEntityTraits().setFillType(kAcGiFillAlways);
         wd->geometry().polygon(4, square);
         // The second polygon must come back unfilled, so the fill of the first may not carry over
         // to it.
         wd->subEntityTraits().setFillType(kAcGiFillNever);
         wd->geometry().polygon(3, square);
       }},
      {"circle", [&](AcGiWorldDraw* wd) { wd->geometry().circle(AcGePoint3d(1, 2, 3), 1.5, AcGeVector3d(0, 1, 1)); }},
      {"circle through three points",
       [&](AcGiWorldDraw* wd) { wd->geometry().circle(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0)); }},
      {"arcs both ways and closed",
       [&](AcGiWorldDraw* wd) {
         AcGiWorldGeometry& g = wd->geometry();
         g.circularArc(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 0), kPi / 3);
         // Clockwise, so it may come back with the opposite normal, which the comparison of
         // entries allows.
         g.circularArc(AcGePoint3d(5, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, -kPi / 2);
         g.circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi, kAcGiArcSector);
         g.circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0), kAcGiArcChord);
       }},
      {"texts in a model transform",
       [&](AcGiWorldDraw* wd) {
         AcGeMatrix3d m;
         m.setToRotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0));
         // The list holds the texts already transformed, so the height of 0.25 must come back as
         // 0.5 in the drawing.
         wd->geometry().pushModelTransform(m * AcGeMatrix3d::scaling(2.0));
         AcGiTextStyle style(L"romans.shx", L"", 0.25, 0.8, 0.2, 1.0, false, false, false, false, true);
         wd->geometry().text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"Ø 12 — Bügel 𝄞", -1,
                             Adesk::kFalse, style);
         wd->geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 0.5, 1.0, 0.0, L"%%c8");
         wd->geometry().popModelTransform();
       }},
      {"shell with a hole and a mesh",
       [&](AcGiWorldDraw* wd) {
         const AcGePoint3d v[8] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
         // The -4 starts a hole made of vertices 4 to 7 inside the face made of 0 to 3.
         const Adesk::Int32 faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
         wd->geometry().shell(8, v, 10, faces);
         wd->geometry().mesh(2, 2, square);
       }},
      {"infinite lines and dots",
       [&](AcGiWorldDraw* wd) {
         wd->geometry().xline(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
         wd->geometry().ray(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 5, 0));
         // Two dots in one call would be one entry when drawn and two when replayed, which the
         // count of entries would not accept.
         wd->geometry().polypoint(1, square);  // one record a dot
       }},
      {"attributes",
       [&](AcGiWorldDraw* wd) {
         AcGiSubEntityTraits& t = wd->subEntityTraits();
         t.setColor(3);
         t.setLineWeight(AcDb::kLnWt050);
         t.setLineTypeScale(2.5);
         t.setThickness(0.5);
         t.setSelectionMarker(7);
         wd->geometry().polyline(2, square);
         AcCmEntityColor rgb;
         rgb.setRGB(10, 20, 30);
         t.setTrueColor(rgb);
         t.setLineWeight(AcDb::kLnWtByBlock);
         wd->geometry().polyline(2, square + 1);
         // Everything goes back to its default here, so the stream has to say so. If only values
         // other than the default were written, the replayed line would keep the thickness of 0.5
         // and the marker of 7.
         t.setColor(0);
         t.setLineWeight(AcDb::kLnWtByLwDefault);
         t.setLineTypeScale(1.0);
         t.setThickness(0.0);
         t.setSelectionMarker(0);
         wd->geometry().polyline(2, square + 2);
         // 256 is by layer, after 0 for by block, so both special colours make the trip.
         t.setColor(256);
         wd->geometry().polyline(2, square + 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DisplayList drawn = record(c.draw);
    // No case sets a layer or a linetype, so no drawing is needed to find their places.
    const std::vector<std::uint8_t> bytes = plat::gi::encodeProxyGraphics(drawn, nullptr);
    ASSERT_FALSE(bytes.empty());
    // Starts as false, so a replay that never reported back would fail.
    bool sound = false;
    expectSameList(replay(bytes, nullptr, &sound), drawn);
    EXPECT_TRUE(sound);
  }
  // An empty list gives no bytes at all, not even the leading size and count.
  EXPECT_TRUE(plat::gi::encodeProxyGraphics({}, nullptr).empty());
}

// An ellipse has no record of its own: points along it.
TEST(GiProxyGraphics, EllipsesGoAsPointsAlongThem)
{
  const DisplayList drawn = record([](AcGiWorldDraw* wd) {
    wd->geometry().ellipticalArc(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 4.0, 2.0, 0.0, kPi, 0.0);
  });
  const DisplayList back = replay(plat::gi::encodeProxyGraphics(drawn, nullptr));
  ASSERT_EQ(back.size(), 1u);
  const auto& pl = std::get<plat::gi::Polyline>(back[0].primitive);
  // 32 steps for half a turn, and one point more to close the last step.
  ASSERT_EQ(pl.points.size(), 33u);
  const auto& arc = std::get<plat::gi::Arc>(drawn[0].primitive);
  // The points are spaced evenly in the arc's parameter, not in length. Number 16 of 32 lies at a
  // quarter turn, the top of the ellipse at (1, 3).
  for (std::size_t i = 0; i < pl.points.size(); ++i)
    EXPECT_TRUE(near(pl.points[i], arc.pointAt(arc.start + arc.sweep * double(i) / 32))) << i;
}

// An arc that is not finite has no picture; one of more than a turn is the
// whole ellipse, in as many points as one turn.
TEST(GiProxyGraphics, ArcsThatAreNotFiniteAreLeftOutAndLongOnesTakeOneTurn)
{
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Either the end angle or the centre is not finite, so both the sweep and the position have to
  // be looked at before points are made.
  const struct {
    AcGePoint3d center;
    double end;
  } leftOut[] = {{AcGePoint3d(1, 1, 0), nan}, {AcGePoint3d(1, 1, 0), inf}, {AcGePoint3d(inf, 1, 0), kPi}};
  for (const auto& c : leftOut) {
    const DisplayList drawn = record([&c](AcGiWorldDraw* wd) {
      wd->geometry().ellipticalArc(c.center, AcGeVector3d::kZAxis, 4.0, 2.0, 0.0, c.end, 0.0);
    });
    // The angle is printed because the cases have no names; for the third it is the usual half
    // turn.
    EXPECT_TRUE(replay(plat::gi::encodeProxyGraphics(drawn, nullptr)).empty()) << c.end;
  }
  const DisplayList drawn = record([](AcGiWorldDraw* wd) {
    // About 1.6e11 turns. At the 64 steps of one turn each, that would be some 1e13 points, so the
    // sweep must be cut before the steps are counted.
    wd->geometry().ellipticalArc(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 4.0, 2.0, 0.0, 1e12, 0.0);
  });
  const DisplayList back = replay(plat::gi::encodeProxyGraphics(drawn, nullptr));
  ASSERT_EQ(back.size(), 1u);
  // 64 steps and the closing point, twice the 32 steps of a half turn.
  EXPECT_EQ(std::get<plat::gi::Polyline>(back[0].primitive).points.size(), 65u);
}

// Layers and linetypes go by their place in the drawing's tables.
TEST(GiProxyGraphics, LayersAndLinetypesGoByTheirPlaceInTheTables)
{
  AcDbDatabase db(true, true);
  auto add = [&](AcDbObjectId tableId, AcDbSymbolTableRecord* record, const ACHAR* name) {
    record->setName(name);
    AcDbSymbolTable* table = nullptr;
    EXPECT_EQ(acdbOpenObject(table, tableId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  };
  // Added before BARS and erased below, so the place of BARS depends on whether erased records
  // count.
  const AcDbObjectId gone = add(db.layerTableId(), new AcDbLayerTableRecord, L"GONE");
  const AcDbObjectId bars = add(db.layerTableId(), new AcDbLayerTableRecord, L"BARS");
  const AcDbObjectId dashed = add(db.linetypeTableId(), new AcDbLinetypeTableRecord, L"DASHED");
  AcDbObject* erased = nullptr;
  ASSERT_EQ(acdbOpenObject(erased, gone, AcDb::kForWrite), Acad::eOk);
  erased->erase();
  erased->close();

  const DisplayList drawn = record([&](AcGiWorldDraw* wd) {
    wd->subEntityTraits().setLayer(bars);
    wd->subEntityTraits().setLineType(dashed);
    wd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
  });
  const std::vector<std::uint8_t> bytes = plat::gi::encodeProxyGraphics(drawn, &db);
  // "0" then BARS (the erased GONE not counted); ByBlock, ByLayer,
  // Continuous, then DASHED.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(acdbOpenObject(layers, db.layerTableId(), AcDb::kForRead), Acad::eOk);
  std::uint32_t layerPlace = 0;
  for (const AcDbObjectId& id : layers->recordIds()) {
    if (id == bars)
      break;
    // Counts the layers before BARS that are not erased: "0" adds one and GONE nothing, so the
    // place is 1.
    layerPlace += id.isErased() ? 0 : 1;
  }
  layers->close();
  Stream expected;
  expected.begin(ProxyRecord::Layer);
  expected.u32(layerPlace);
  expected.end();
  // Drops the leading 8 bytes of the stream and keeps the bare record of size, type and place.
  const auto layerRecord = std::vector<std::uint8_t>(expected.bytes.begin() + 8, expected.bytes.end());
  // Searched for anywhere in the stream, so the test does not depend on the order in which the
  // traits are written.
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), layerRecord.begin(), layerRecord.end()), bytes.end());
  const DisplayList back = replay(bytes, &db);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].traits.layer, bars);
  EXPECT_EQ(back[0].traits.linetype, dashed);
  // Without the tables the places name nothing: the traits stay.
  EXPECT_TRUE(replay(bytes, nullptr)[0].traits.layer.isNull());
}

// Records of other writers: model transforms, the plain text records, the
// fill that holds for one primitive, kinds passed over.
TEST(GiProxyGraphics, ReadsTransformsAndRecordsOtherWritersUse)
{
  Stream s;
  s.begin(ProxyRecord::PushMatrix);
  // Sixteen numbers row by row, with the move in the last column: x becomes 10 - y and y becomes
  // x.
  const double m[16] = {0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // a quarter turn, then 10 along x
  for (double v : m)
    s.real(v);
  s.end();
  // No record takes this fill back, yet it must reach only the polygon right after it.
  s.begin(ProxyRecord::Fill);
  s.u32(1);
  s.end();
  s.begin(ProxyRecord::Polygon);
  s.u32(3);
  s.point(1, 0, 0);
  s.point(1, 1, 0);
  s.point(0, 1, 0);
  s.end();
  s.begin(ProxyRecord::Extents);  // passed over
  s.point(0, 0, 0);
  s.point(1, 1, 0);
  s.end();
  // A kind with no meaning to the reader can still be passed over, because the size at its start
  // tells where the next record begins.
  s.begin(static_cast<ProxyRecord>(77));  // unknown: passed over
  s.end();
  s.begin(ProxyRecord::Polygon);
  s.u32(3);
  s.point(1, 0, 0);
  s.point(1, 1, 0);
  s.point(0, 1, 0);
  s.end();
  s.begin(ProxyRecord::PopMatrix);
  s.end();
  // Written after the pop, so the text must stay at (1, 2) as given.
  s.begin(ProxyRecord::UnicodeText);
  s.point(1, 2, 0);
  s.point(0, 0, 1);
  s.point(1, 0, 0);
  s.real(0.5);
  s.real(1.0);
  s.real(0.0);
  for (char c : std::string("Ab"))
    s.bytes.insert(s.bytes.end(), {static_cast<std::uint8_t>(c), 0});
  // Two bytes end the string and two more fill it up: 4 bytes of text and 2 of ending make 6,
  // padded to 8.
  s.bytes.insert(s.bytes.end(), {0, 0, 0, 0});  // the end, padded
  s.end();
  s.begin(ProxyRecord::PushMatrix);  // left pushed: popped at the end
  for (double v : m)
    s.real(v);
  s.end();

  bool sound = false;
  const DisplayList list = replay(s.bytes, nullptr, &sound);
  EXPECT_TRUE(sound);
  // The two polygons and the text. The extents and the unknown record leave no entry, and the
  // matrix left pushed does not make the stream unsound.
  ASSERT_EQ(list.size(), 3u);
  const auto& filled = std::get<plat::gi::Polyline>(list[0].primitive);
  // Point (1, 0) lands on (10, 1), and (1, 1) on (9, 1).
  EXPECT_TRUE(near(filled.points[0], AcGePoint3d(10, 1, 0)));
  EXPECT_TRUE(near(filled.points[1], AcGePoint3d(9, 1, 0)));
  EXPECT_EQ(list[0].traits.fill, kAcGiFillAlways);
  EXPECT_EQ(list[1].traits.fill, kAcGiFillNever);
  const auto& text = std::get<plat::gi::Text>(list[2].primitive);
  EXPECT_TRUE(near(text.position, AcGePoint3d(1, 2, 0)));
  EXPECT_EQ(text.text, L"Ab");
  EXPECT_EQ(text.style.textSize(), 0.5);
}

// A damaged stream draws what came before the fault and answers false;
// nothing is read outside the bytes.
TEST(GiProxyGraphics, DamagedStreamsStopAtTheFault)
{
  const DisplayList drawn = record([](AcGiWorldDraw* wd) {
    const AcGePoint3d v[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const Adesk::Int32 faces[] = {3, 0, 1, 2};
    wd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
    wd->geometry().shell(3, v, 4, faces);
    wd->geometry().text(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 0.0, L"text");
  });
  const std::vector<std::uint8_t> bytes = plat::gi::encodeProxyGraphics(drawn, nullptr);
  // Tries each length short of the whole, the empty stream included. A cut just between two
  // records must be noticed too, although every record before it is complete.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    // Starts as true, so the reader has to report the fault itself.
    bool sound = true;
    EXPECT_LE(replay(cut, nullptr, &sound).size(), 3u);
    EXPECT_FALSE(sound);
  }
  struct Fault {
    const char* name;
    // Adds one broken record to a stream that already holds a good one.
    std::function<void(Stream&)> make;
  };
  // The numbers are picked for their arithmetic. 0x10000 rows by 0x10000 columns is 2 to the 32nd,
  // which wraps to 0 in 32 bits and would then seem to fit. 0x80000000 read as a signed count is
  // the lowest value, which has no positive counterpart. A record size of 4 is less than the 8
  // bytes of its own head, and a reader that stepped on by it would land inside the record.
  const Fault faults[] = {
      {"a count beyond the record", [](Stream& s) { s.begin(ProxyRecord::Polyline); s.u32(1000000); s.point(0, 0, 0); s.end(); }},
      {"a face index beyond the vertices",
       [](Stream& s) { s.begin(ProxyRecord::Shell); s.u32(1); s.point(0, 0, 0); s.u32(2); s.u32(1); s.u32(5); s.end(); }},
      {"a face longer than its list",
       [](Stream& s) { s.begin(ProxyRecord::Shell); s.u32(1); s.point(0, 0, 0); s.u32(2); s.u32(0x80000000u); s.u32(0); s.end(); }},
      {"a mesh larger than its record",
       [](Stream& s) { s.begin(ProxyRecord::Mesh); s.u32(0x10000); s.u32(0x10000); s.end(); }},
      {"a string without its end", [](Stream& s) { s.begin(ProxyRecord::UnicodeText2); s.point(0, 0, 0); s.point(0, 0, 1); s.point(1, 0, 0); s.u32(0x00410041); s.end(); }},
      {"a record shorter than its head", [](Stream& s) { s.begin(ProxyRecord::Polyline); s.end(); s.set(s.start, 4); }},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    Stream s;
    // A sound circle goes first, so the test can tell stopping at the fault from refusing the
    // whole stream.
    s.begin(ProxyRecord::Circle);
    s.point(0, 0, 0);
    s.real(1.0);
    s.point(0, 0, 1);
    s.end();
    f.make(s);
    bool sound = true;
    // Exactly the circle: the broken record must not leave a partial primitive behind.
    EXPECT_EQ(replay(s.bytes, nullptr, &sound).size(), 1u);
    EXPECT_FALSE(sound);
  }
}

// Every entity saved gets graphics of its own: nothing stays from one that
// failed, and one saved while another's graphics are made is recorded apart.
TEST(GiProxyGraphics, EachEntitySavedGetsGraphicsOfItsOwn)
{
  SketchEntity outer, inner, failing;
  // Five units away from the outer entity, which stays at the origin, so a line recorded in the
  // wrong place can be recognised.
  inner.start = AcGePoint3d(5, 0, 0);
  failing.fails = true;
  // Made before anything fails or nests, as the measure for the later saves.
  const std::vector<std::uint8_t> alone = plat::gi::makeProxyGraphics(inner, AcDb::kR13Save);
  ASSERT_EQ(replay(alone).size(), 2u);

  // Empty although one line was drawn before the failure: half a picture is not kept.
  EXPECT_TRUE(plat::gi::makeProxyGraphics(failing, AcDb::kR13Save).empty());
  // The next save after a failure must not contain the line left from it.
  EXPECT_EQ(plat::gi::makeProxyGraphics(inner, AcDb::kR13Save), alone);

  outer.inner = &inner;
  const DisplayList drawn = replay(plat::gi::makeProxyGraphics(outer, AcDb::kR13Save));
  EXPECT_EQ(outer.innerBytes, alone);
  // Only the outer entity's two lines: the inner ones went to innerBytes, and the line drawn
  // before the inner save was not lost.
  ASSERT_EQ(drawn.size(), 2u);
  for (const plat::gi::DisplayEntry& entry : drawn) {
    const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(near(line->points.front(), AcGePoint3d::kOrigin));
  }
}
