// The graphics a save makes for an entity: the bytes of what its saveAs
// draws, recorded into a display list and encoded, and the bytes saves
// wrote while they still went through a display list.
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbproxygraphics.h"
#include "db/dbsymtb.h"
#include "ge/gemat3d.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "gi/proxygraphics.h"
#include "TestDrawable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// An entity of the drawing whose saveAs the test gives.
class DrawnEntity : public AcDbEntity {
public:
  // An entity whose function was not set draws nothing; one test relies on that for its blank
  // entity.
  void saveAs(AcGiWorldDraw* wd, AcDb::SaveType) override
  {
    if (draw)
      draw(wd);
  }
  // Runs at each save, so whatever it captures by reference has to live as long as the entity may
  // still be saved.
  std::function<void(AcGiWorldDraw*)> draw;
};

// Opens the table through the base class, so one function serves layers and linetypes alike. The
// table takes the record over and both are closed here: callers go on with the id, not with the
// pointer they passed in.
AcDbObjectId addRecord(AcDbObjectId tableId, AcDbSymbolTableRecord* record, const ACHAR* name)
{
  // The name goes in before the record is added, since a table finds its records by name.
  record->setName(name);
  AcDbSymbolTable* table = nullptr;
  EXPECT_EQ(acdbOpenObject(table, tableId, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  table->close();
  return id;
}

// Leaves the entity open, so the caller can save it through its own pointer and must close it
// afterwards. A null id tells of failure, which the callers assert against.
AcDbObjectId addToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* space = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return id;
  space->appendAcDbEntity(id, entity);
  space->close();
  return id;
}

// Turns bytes into text so that a failed comparison prints something readable. The digits are
// upper case, two to a byte, to match the expected constant: 10 gives "0A".
std::string hex(const std::vector<std::uint8_t>& bytes)
{
  std::string out;
  // Two digits and the closing null that snprintf adds.
  char pair[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X", b);
    out += pair;
  }
  return out;
}

// One of each kind of primitive, with styles, fills, traits changing
// between them and transforms pushed and popped around them.
void drawEveryKind(AcGiWorldDraw* wd, AcDbObjectId bars, AcDbObjectId dashed)
{
  // The order of the calls below, and each number in them, is part of the expected bytes, so a
  // change here needs a new constant. Traits hold from the call that sets them until the next
  // change, which is why they are set between the primitives.
  const AcGePoint3d square[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  AcGiWorldGeometry& g = wd->geometry();
  AcGiSubEntityTraits& t = wd->subEntityTraits();
  // A count of 3 takes only the first three corners and leaves the square open.
  g.polyline(3, square);
  // The same square again, now with a normal passed along, which is an optional argument of
  // polyline.
  const AcGeVector3d up(0, 0, 1);
  g.polyline(4, square, &up);
  // Colour, layer and weight stay on for all that follows until they are set again, while the fill
  // is switched between the two polygons.
  t.setColor(3);
  t.setLayer(bars);
  t.setLineWeight(AcDb::kLnWt050);
  t.setFillType(kAcGiFillAlways);
  g.polygon(4, square);
  t.setFillType(kAcGiFillNever);
  g.polygon(3, square);
  // The scaling acts first and the turn second: the origin stays put under the scaling and is then
  // turned by 0.5 about (1, 1). The transform covers everything down to the two pops, so the
  // radius of 1.5 is recorded as 3.
  AcGeMatrix3d turn;
  turn.setToRotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0));
  g.pushModelTransform(turn * AcGeMatrix3d::scaling(2.0));
  // The normal is neither along an axis nor of length 1, so the circle's axes have to be worked
  // out from it.
  g.circle(AcGePoint3d(1, 2, 3), 1.5, AcGeVector3d(0, 1, 1));
  // Three points on the unit circle about the origin, so centre and radius are computed rather
  // than given.
  g.circle(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
  t.setLineType(dashed);
  t.setLineTypeScale(2.5);
  // The start vector gives only the direction; its length, the root of 2, does not count, since
  // the radius is passed as 2.0.
  g.circularArc(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 0), kPi / 3);
  // A negative sweep runs clockwise about the normal.
  g.circularArc(AcGePoint3d(5, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, -kPi / 2);
  // Filling is on for the sector alone; the chord after it is drawn with the fill off again.
  t.setFillType(kAcGiFillAlways);
  g.circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi, kAcGiArcSector);
  t.setFillType(kAcGiFillNever);
  g.circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0), kAcGiArcChord);
  // An elliptical arc is stored as points along it, so the expected bytes also fix how finely it
  // is divided.
  g.ellipticalArc(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 4.0, 2.0, 0.0, kPi / 2, 0.3);
  // A second transform on top of the first, which is why two pops follow the texts.
  g.pushPositionTransform(kAcGiWorldPosition, AcGePoint3d(0, 3, 0));
  AcGiTextStyle style(L"romans.shx", L"bigfont.shx", 0.25, 0.8, 0.2, 1.0, false, false, false, false, true);
  style.setFont(L"Sans", true, false, 1, 34);
  // A length of -1 reads up to the closing null. The last character lies beyond 16 bits and takes
  // two units in UTF-16, so a count of characters and a count of units differ here.
  g.text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"Ø 12 — Bügel 𝄞", -1, Adesk::kFalse,
         style);
  // The length of 4 cuts the text to "%%c8". With raw set, the %%c stays as it is instead of
  // becoming a diameter sign.
  g.text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 1, 0), L"%%c8 cut", 4, Adesk::kTrue, style);
  g.popModelTransform();
  g.popModelTransform();
  AcCmEntityColor rgb;
  rgb.setRGB(10, 20, 30);
  // An RGB colour in place of the colour index set before, so both forms of colour reach the
  // stream.
  t.setTrueColor(rgb);
  t.setThickness(0.5);
  t.setSelectionMarker(7);
  // This overload takes height, width factor and slant instead of a style. Both transforms are
  // popped by now, so the height of 0.5 stays 0.5.
  g.text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 0.5, 1.0, 0.0, L"plain");
  const AcGePoint3d v[8] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};
  // A face is a count followed by that many vertex numbers, and a negative count marks a hole. Two
  // loops of 1 + 4 numbers make the 10 passed below.
  const Adesk::Int32 faces[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
  g.shell(8, v, 10, faces);
  // Two rows of two take the corners in order: (0, 0) and (2, 0), then (2, 2) and (0, 2).
  g.mesh(2, 2, square);
  // 256 is the colour by layer. With the null layer it undoes the colour and layer set above; the
  // weight, the linetype and the others stay.
  t.setColor(256);
  t.setLayer(AcDbObjectId::kNull);
  g.xline(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  g.ray(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 5, 0));
  // Dots are stored one to a record, so these two make two records.
  g.polypoint(2, square);
  const AcGePoint3d fan[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // One triangle of 3 points placed at 2 positions, so two triangles are drawn, the second with
  // its first corner at (5, 5).
  const Adesk::UInt32 positions = 2, points = 3;
  const AcGePoint3d offsets[2] = {{0, 0, 0}, {5, 5, 0}};
  g.polyPolygon(1, &positions, offsets, &points, fan);
  // A nested drawable draws with its own traits, then the entity's return.
  TestDrawable inner;
  // Gives the nested drawable colour 5. The line drawn after it must be back at 256, so the change
  // has to end with the nested drawing.
  inner.attributes = [](AcGiDrawableTraits* traits) { traits->setColor(5); };
  inner.world = [&](AcGiWorldDraw* iwd) {
    iwd->geometry().polyline(2, square + 1);
    return true;
  };
  g.draw(&inner);
  g.polyline(2, square + 2);
}

// Written through a display list, for drawEveryKind in a
// drawing whose layers are "0", BARS and whose linetypes end with DASHED.
const char* const kEveryKindBytes =
    "100C0000290000000C0000000E000000000100000C00000010000000000000000C00000012000000010000000C00000017000000FFFFFFFF"
    "5400000006000000030000000000000000000000000000000000000000000000000000000000000000000040000000000000000000000000"
    "0000000000000000000000400000000000000040000000000000000084000000200000000400000000000000000000000000000000000000"
    "0000000000000000000000000000004000000000000000000000000000000000000000000000004000000000000000400000000000000000"
    "00000000000000000000000000000040000000000000000000000000000000000000000000000000000000000000F03F0C0000000E000000"
    "030000000C00000010000000010000000C00000017000000320000000C00000014000000010000006C000000070000000400000000000000"
    "0000000000000000000000000000000000000000000000000000004000000000000000000000000000000000000000000000004000000000"
    "0000004000000000000000000000000000000000000000000000004000000000000000005400000007000000030000000000000000000000"
    "0000000000000000000000000000000000000000000000400000000000000000000000000000000000000000000000400000000000000040"
    "00000000000000004000000002000000D0E8D5AF961DDC3F5DFFA689DD72104000000000000018400000000000000840D84D1C3C42B2D5BF"
    "0367E74E80DBE33FCC3B7F669EA0E63F4000000002000000A805CA334C42E33F9000028138D9D6BF00000000000000000000000000000040"
    "00000000000000000000000000000080000000000000F03F0C00000012000000030000001000000018000000000000000000044064000000"
    "04000000A805CA334C42E33F9000028138D9D6BF0000000000000000FFFFFFFFFFFF0F400000000000000000000000000000008000000000"
    "0000F03F2D80B261BE04D23FEF8DF56CA1B4EE3F000000000000000065732D3852C1F03F000000006400000004000000ACCE35C75DC12240"
    "ADC39EC0BDBF11400000000000000000000000000000004000000000000000800000000000000080000000000000F0BFF0054B74E8AEDEBF"
    "507D5B062815EC3F0000000000000000182D4454FB21F93F000000000C00000014000000010000006400000004000000A805CA334C42E33F"
    "9000028138D9D6BF0000000000000000000000000000004000000000000000000000000000000080000000000000F03F507D5B062815EC3F"
    "F0054B74E8AEDE3F0000000000000000182D4454FB210940010000006400000004000000A805CA334C42E33F9000028138D9D6BF00000000"
    "00000000000000000000004000000000000000000000000000000080000000000000F03F507D5B062815EC3FF0054B74E8AEDE3F00000000"
    "00000000182D4454FB21094002000000A40100000600000011000000B157F85722E31B406A0F6825143120400000000000000000C771AA05"
    "A6A71A403746354BC9AE204000000000000000000EDF92503C381940AF513766FC0E214000000000000000000407710C6F981740D6FC454A"
    "C05021400000000000000000861F8D593FCC15400DC4D6D372732140000000000000000096645AC51BD81340125ABA77BE76214000000000"
    "00000000F816515DD5C01140DE5703169B5A21400000000000000000EDCDE09D27170F4097210E0E4E1F21400000000000000000E34D5E64"
    "917B0A403B9E789369C520400000000000000000CB53613B44BA0540A26CAF45CB4D20400000000000000000CAF4A84BF9DE0040F27B121B"
    "34731F4000000000000000001E2C9DA453EBF73FBED8668C86141E400000000000000000BCBDB06EC629EC3F6AB3E070EE821C4000000000"
    "0000000070E67248894BD13FBAA9A8E149C21A4000000000000000005022A2A9810AD5BFBE2489F6EAD6184000000000000000000846211E"
    "0828EDBF448DF21E8DC5164000000000000000006A00659F4F8AF7BF3CEC4877499314400000000000000000F8000000260000005A873D81"
    "7B7F03C0ACCE35C75DC12240000000000000000000000000000000000000000000000080000000000000F03F507D5B062815EC3FF0054B74"
    "E8AEDE3F0000000000000000D8002000310032002000142020004200FC00670065006C00200034D81EDD00000E0000000000000000000000"
    "0000E03F9A9999999999E93F9A9999999999C93F000000000000F03F00000000000000000000000001000000000000000100000000000000"
    "0100000022000000530061006E0073000000000072006F006D0061006E0073002E007300680078000000000062006900670066006F006E00"
    "74002E007300680078000000E4000000260000005A873D817B7F03C0ACCE35C75DC122400000000000000000000000000000000000000000"
    "00000080000000000000F03F2D80B261BE04D23FEF8DF56CA1B4EE3F00000000000000002500250063003800000000000400000001000000"
    "FFFFFFFFFFFFDF3F9A9999999999E93F9A9999999999C93F000000000000F03F000000000000000000000000010000000000000001000000"
    "000000000100000022000000530061006E0073000000000072006F006D0061006E0073002E00730068007800000000006200690067006600"
    "6F006E0074002E0073006800780000000C000000160000001E140AC21000000019000000000000000000E03F0C0000001300000007000000"
    "B40000002600000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000F03F"
    "0000000000000000000000000000F03F000000000000000070006C00610069006E0000000500000000000000000000000000E03F00000000"
    "0000F03F0000000000000000000000000000F03F000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000401000009000000080000000000000000000000000000000000000000000000000000000000000000001040"
    "0000000000000000000000000000000000000000000010400000000000001040000000000000000000000000000000000000000000001040"
    "0000000000000000000000000000F03F000000000000F03F00000000000000000000000000000040000000000000F03F0000000000000000"
    "000000000000004000000000000000400000000000000000000000000000F03F000000000000004000000000000000000A00000004000000"
    "00000000010000000200000003000000FCFFFFFF040000000500000006000000070000000000000000000000000000007C00000008000000"
    "0200000002000000000000000000000000000000000000000000000000000000000000000000004000000000000000000000000000000000"
    "0000000000000040000000000000004000000000000000000000000000000000000000000000004000000000000000000000000000000000"
    "000000000C0000000E00000000010000380000000C000000000000000000000000000000000000000000000000000000000000000000F03F"
    "000000000000F03F0000000000000000380000000D000000000000000000F03F00000000000000000000000000000000000000000000F03F"
    "0000000000001440000000000000000024000000060000000100000000000000000000000000000000000000000000000000000024000000"
    "0600000001000000000000000000004000000000000000000000000000000000540000000700000003000000000000000000000000000000"
    "000000000000000000000000000000000000F03F000000000000000000000000000000000000000000000000000000000000F03F00000000"
    "0000000054000000070000000300000000000000000014400000000000001440000000000000000000000000000018400000000000001440"
    "00000000000000000000000000001440000000000000184000000000000000000C0000000E000000050000003C0000000600000002000000"
    "0000000000000040000000000000000000000000000000000000000000000040000000000000004000000000000000000C0000000E000000"
    "000100003C000000060000000200000000000000000000400000000000000040000000000000000000000000000000000000000000000040"
    "0000000000000000";

TEST(GiProxyGraphicsSave, AnEntitysGraphicsAreTheBytesOfItsRecordedDrawing)
{
  AcDbDatabase db(true, true);
  // The stream names layers and linetypes by their place in the tables, so adding records in
  // another order or number would change the expected bytes.
  const AcDbObjectId bars = addRecord(db.layerTableId(), new AcDbLayerTableRecord, L"BARS");
  const AcDbObjectId dashed = addRecord(db.linetypeTableId(), new AcDbLinetypeTableRecord, L"DASHED");
  auto* entity = new DrawnEntity;
  entity->draw = [&](AcGiWorldDraw* wd) { drawEveryKind(wd, bars, dashed); };
  ASSERT_FALSE(addToModelSpace(db, entity).isNull());

  plat::gi::RecorderOptions options;
  // Set as for a save, since an entity may draw differently depending on the kind of regeneration
  // it is asked for.
  options.regenType = kAcGiSaveWorldDrawForProxy;
  options.database = &db;
  plat::gi::Recorder recorder(options);
  recorder.saveAs(entity, AcDb::kR13Save);
  // The long way round: record a display list, then encode it. The next call goes from the entity
  // to bytes in one step, and both must agree.
  const std::vector<std::uint8_t> recorded = plat::gi::encodeProxyGraphics(recorder.displayList(), &db);
  const std::vector<std::uint8_t> saved = plat::gi::makeProxyGraphics(*entity, AcDb::kR13Save);
  EXPECT_EQ(hex(saved), hex(recorded));
  // The fixed bytes are needed besides the comparison above, which would still hold if both ways
  // changed together.
  EXPECT_EQ(hex(saved), kEveryKindBytes);
  // A second save of the same entity, its recorder reused, writes the same.
  EXPECT_EQ(plat::gi::makeProxyGraphics(*entity, AcDb::kR13Save), saved);
  entity->close();
}

// Drawing may add a layer to the drawing and draw on it: the stream names
// it by its place, as it names those there before.
TEST(GiProxyGraphicsSave, ALayerAddedWhileDrawingIsNamedByItsPlace)
{
  AcDbDatabase db(true, true);
  const AcDbObjectId bars = addRecord(db.layerTableId(), new AcDbLayerTableRecord, L"BARS");
  auto* entity = new DrawnEntity;
  // Null until the save has run the function below, so it is read only after that.
  AcDbObjectId added;
  entity->draw = [&](AcGiWorldDraw* wd) {
    const AcGePoint3d line[2] = {{0, 0, 0}, {1, 0, 0}};
    wd->subEntityTraits().setLayer(bars);
    wd->geometry().polyline(2, line);
    // Opens the layer table for writing in the middle of the save. A save that kept the table open
    // would make the check inside addRecord fail.
    added = addRecord(db.layerTableId(), new AcDbLayerTableRecord, L"ADDED");
    wd->subEntityTraits().setLayer(added);
    wd->geometry().polyline(2, line);
  };
  ASSERT_FALSE(addToModelSpace(db, entity).isNull());
  // Saved just once, because each save runs the function and would try to add ADDED again.
  const std::vector<std::uint8_t> bytes = plat::gi::makeProxyGraphics(*entity, AcDb::kR13Save);
  entity->close();

  TestDrawable replayed;
  // The drawing is passed in so that the places in the stream turn back into ids, which are then
  // compared with those of the two layers.
  replayed.world = [&](AcGiWorldDraw* wd) { return plat::gi::drawProxyGraphics(bytes.data(), bytes.size(), *wd, &db); };
  plat::gi::Recorder recorder;
  recorder.draw(&replayed);
  const plat::gi::DisplayList& drawn = recorder.displayList();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].traits.layer, bars);
  EXPECT_EQ(drawn[1].traits.layer, added);
}

// A stream is written after what the buffer held; an entity that draws
// nothing or throws adds nothing to it.
TEST(GiProxyGraphicsSave, AStreamGoesAfterTheBytesTheBufferHeld)
{
  AcDbDatabase db(true, true);
  auto* drawing = new DrawnEntity;
  drawing->draw = [](AcGiWorldDraw* wd) {
    const AcGePoint3d line[2] = {{0, 0, 0}, {1, 2, 0}};
    wd->geometry().polyline(2, line);
  };
  auto* blank = new DrawnEntity;
  auto* throwing = new DrawnEntity;
  // Draws a line before it throws, so there is something already recorded that must not reach the
  // buffer.
  throwing->draw = [](AcGiWorldDraw* wd) {
    const AcGePoint3d line[2] = {{0, 0, 0}, {3, 0, 0}};
    wd->geometry().polyline(2, line);
    throw std::runtime_error("drawing failed");
  };
  // The casts give the list one element type, which a braced list in a range loop needs.
  for (AcDbEntity* e : {static_cast<AcDbEntity*>(drawing), static_cast<AcDbEntity*>(blank),
                        static_cast<AcDbEntity*>(throwing)})
    ASSERT_FALSE(addToModelSpace(db, e).isNull());
  const std::vector<std::uint8_t> alone = plat::gi::makeProxyGraphics(*drawing, AcDb::kR13Save);
  // Were this empty, the comparisons at the end would hold without a stream having been written.
  ASSERT_FALSE(alone.empty());

  // Five bytes put the stream at an offset that is no multiple of four. Sizes inside the stream
  // must count from its own start, not from the buffer's, or it would differ from the one made
  // alone.
  const plat::db::ProxyGraphicsBuffer held = {1, 2, 3, 4, 5};
  plat::db::ProxyGraphicsBuffer buffer = held;
  plat::gi::appendProxyGraphics(*blank, AcDb::kR13Save, buffer);
  // The exception does not come out of this call; the entity simply adds nothing.
  plat::gi::appendProxyGraphics(*throwing, AcDb::kR13Save, buffer);
  // Compared after both calls, so the blank and the failing entity alike must leave size and
  // contents as they were.
  EXPECT_EQ(buffer, held);
  plat::gi::appendProxyGraphics(*drawing, AcDb::kR13Save, buffer);
  // Fatal on purpose: the comparisons below get no end for the buffer and would read past it if it
  // were shorter.
  ASSERT_EQ(buffer.size(), held.size() + alone.size());
  EXPECT_TRUE(std::equal(held.begin(), held.end(), buffer.begin()));
  EXPECT_TRUE(std::equal(alone.begin(), alone.end(), buffer.begin() + static_cast<std::ptrdiff_t>(held.size())));
  for (AcDbEntity* e : {static_cast<AcDbEntity*>(drawing), static_cast<AcDbEntity*>(blank),
                        static_cast<AcDbEntity*>(throwing)})
    e->close();
}

}  // namespace
