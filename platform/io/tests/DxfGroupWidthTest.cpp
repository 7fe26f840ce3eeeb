// A table's count is written as its 16-bit group holds it, and a larger
// count is read as told: the records are read as they stand. A value
// beyond its group, or a coordinate that is not finite, refuses its record,
// which is kept as read.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbarc.h"
#include "db/dbblkref.h"
#include "db/dbcircle.h"
#include "db/dbhatch.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "filer/dxfitem.h"
#include "filer/itemstream.h"
#include "../filefiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// A layer table of more records than a 16-bit group counts is saved with
// a count the group holds, and reads back whole, as a drawing of another
// writer that counts it whole does.
TEST_F(IoTest, ALayerTableOfMoreRecordsThanItsCountGroupHoldsSavesAndReadsWhole)
{
  constexpr int kLayers = 32772;
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  for (int i = 0; i < kLayers; ++i) {
    auto* layer = new AcDbLayerTableRecord;
    layer->setName((L"L" + std::to_wstring(i)).c_str());
    ASSERT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
  }
  layers->close();

  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  const std::size_t table = text.find("\nLAYER\n");
  ASSERT_NE(table, std::string::npos);
  const std::size_t code = text.find(" 70\n", table);
  ASSERT_NE(code, std::string::npos);
  const std::size_t count = code + 4;
  EXPECT_EQ(text.substr(count, text.find('\n', count) - count), "32767");

  const std::string whole = text.substr(0, count) + "32773" + text.substr(text.find('\n', count));
  // A count below what the group holds is no more taken.
  const std::string below = text.substr(0, count) + "-40000" + text.substr(text.find('\n', count));
  for (const std::string* copy : {static_cast<const std::string*>(&text), &whole, &below}) {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, *copy, L"layers.dxf"), Acad::eOk) << errorText();
    AcDbLayerTable* readLayers = nullptr;
    ASSERT_EQ(read.getLayerTable(readLayers, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(readLayers->recordIds().size(), static_cast<std::size_t>(kLayers + 1));
    EXPECT_TRUE(readLayers->has(L"L32771"));
    readLayers->close();
  }
}

namespace {

// The text of a saved drawing from its first group of `code` after `after`
// to the line's end.
std::string valueAfter(const std::string& text, const std::string& after, const std::string& code)
{
  const std::size_t from = text.find(after);
  if (from == std::string::npos)
    return "";
  const std::size_t group = text.find("\n" + std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + code + "\n", from);
  if (group == std::string::npos)
    return "";
  const std::size_t value = text.find('\n', group + 1) + 1;
  return text.substr(value, text.find('\n', value) - value);
}

// The drawings `text` reads to: the one read, and its binary save read
// again; none where a step fails.
std::vector<std::unique_ptr<AcDbDatabase>> readingsOf(const std::string& text)
{
  std::vector<std::unique_ptr<AcDbDatabase>> readings;
  readings.push_back(std::make_unique<AcDbDatabase>(false));
  std::vector<std::uint8_t> binary;
  if (plat::readDxf(readings[0].get(), text, L"counts.dxf") != Acad::eOk ||
      plat::writeBinaryDrawing(readings[0].get(), binary) != Acad::eOk)
    return {};
  readings.push_back(std::make_unique<AcDbDatabase>(false));
  if (plat::readBinaryDrawing(readings[1].get(), binary, L"counts.krvdwg") != Acad::eOk)
    return {};
  return readings;
}

// The object of the handle in a drawing, open for read (closed by the
// caller), or null.
template <typename T>
T* openedIn(AcDbDatabase* db, const AcDbHandle& handle)
{
  AcDbObjectId id;
  T* object = nullptr;
  if (db->getAcDbObjectId(id, false, handle) != Acad::eOk || acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
    return nullptr;
  return object;
}

}  // namespace

// A spline or a linetype of more items than a 16-bit group counts is saved
// with the largest count the group holds, and every copy reads it whole.
TEST_F(IoTest, ItemsBeyondTheirSixteenBitCountSaveWithTheLargestCountAndReadWhole)
{
  constexpr int kItems = 70000;  // 4464 where the count wraps
  AcGePoint3dArray points;
  AcGeDoubleArray knots;
  knots.append(0.0);
  for (int i = 0; i < kItems; ++i) {
    points.append(AcGePoint3d(i, (i % 7) * 0.5, 0.0));
    knots.append(i);
  }
  knots.append(kItems - 1);
  auto* spline = new AcDbSpline(1, false, false, false, points, knots, AcGeDoubleArray());
  ASSERT_EQ(spline->numControlPoints(), kItems);
  const AcDbObjectId splineId = addToModelSpace(spline);
  AcDbLinetypeTable* linetypes = nullptr;
  ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
  auto* linetype = new AcDbLinetypeTableRecord;
  linetype->setName(L"MANY");
  ASSERT_EQ(linetype->setNumDashes(kItems), Acad::eOk);
  for (int i = 0; i < kItems; ++i)
    linetype->setDashLengthAt(i, i % 2 == 0 ? 0.5 : -0.25);
  ASSERT_EQ(linetypes->add(linetype), Acad::eOk);
  linetype->close();
  linetypes->close();

  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  EXPECT_EQ(valueAfter(text, "\nSPLINE\n", "72"), "32767");
  EXPECT_EQ(valueAfter(text, "\nSPLINE\n", "73"), "32767");
  EXPECT_EQ(valueAfter(text, "\nMANY\n", "73"), "32767");

  const auto readings = readingsOf(text);
  ASSERT_EQ(readings.size(), 2u) << errorText();
  for (const auto& each : readings) {
    AcDbSpline* readSpline = openedIn<AcDbSpline>(each.get(), splineId.handle());
    ASSERT_NE(readSpline, nullptr) << "the spline is kept as read";
    EXPECT_EQ(readSpline->numControlPoints(), kItems);
    AcGePoint3d last;
    readSpline->getControlPointAt(kItems - 1, last);
    EXPECT_EQ(last, points[kItems - 1]);
    readSpline->close();
    AcDbLinetypeTable* readTable = nullptr;
    ASSERT_EQ(each->getLinetypeTable(readTable, AcDb::kForRead), Acad::eOk);
    AcDbLinetypeTableRecord* readLinetype = nullptr;
    ASSERT_EQ(readTable->getAt(L"MANY", readLinetype, AcDb::kForRead), Acad::eOk);
    readTable->close();
    EXPECT_EQ(readLinetype->numDashes(), kItems);
    EXPECT_EQ(readLinetype->dashLengthAt(kItems - 1), -0.25);
    readLinetype->close();
  }
}

// A layout's tab order is 32-bit in the binary record: one beyond its
// 16-bit group stands whole under the group's twin, and every copy keeps it.
TEST_F(IoTest, ALayoutTabOrderBeyondItsSixteenBitGroupStandsWholeUnderItsTwin)
{
  for (const int order : {2, 40000, -40000}) {
    SCOPED_TRACE(order);
    AcDbDatabase made(true);
    AcDbBlockTableRecord* paper = nullptr;
    ASSERT_EQ(acdbOpenObject(paper, made.paperSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectId layoutId = paper->getLayoutId();
    paper->close();
    AcDbLayout* layout = nullptr;
    ASSERT_EQ(acdbOpenObject(layout, layoutId, AcDb::kForWrite), Acad::eOk);
    layout->setTabOrder(order);
    layout->close();
    std::string text;
    ASSERT_EQ(plat::writeDxf(&made, text), Acad::eOk) << errorText();
    const bool fits = order == 2;
    char record[32];
    std::snprintf(record, sizeof record, "LAYOUT\n  5\n%llX\n", static_cast<unsigned long long>(layoutId.handle().value()));
    EXPECT_EQ(valueAfter(text, record, fits ? "71" : "91"), std::to_string(order));
    const auto readings = readingsOf(text);
    ASSERT_EQ(readings.size(), 2u) << errorText();
    for (const auto& each : readings) {
      AcDbLayout* readLayout = openedIn<AcDbLayout>(each.get(), layoutId.handle());
      ASSERT_NE(readLayout, nullptr);
      EXPECT_EQ(readLayout->getTabOrder(), order);
      readLayout->close();
    }
  }
}

// A hatch's pattern counts its lines and each line's dashes under 16-bit
// groups; the largest count they hold is read as at least as many, the
// lines and dashes as they stand, and the hatch saves back as read.
TEST_F(IoTest, AHatchPatternBeyondItsSixteenBitCountsReadsWholeAndSavesAsRead)
{
  auto* hatch = new AcDbHatch;
  ASSERT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31"), Acad::eOk);
  AcGePoint2dArray corners;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(1, 1), AcGePoint2d(0, 1)})
    corners.append(p);
  ASSERT_EQ(hatch->appendLoop(AcDbHatch::kExternal, corners, AcGeDoubleArray()), Acad::eOk);
  const AcDbObjectId hatchId = addToModelSpace(hatch);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  // ANSI31's one line, with no dashes, becomes 32,768 lines, the first of
  // 32,770 dashes.
  const std::size_t lines = text.find(" 78\n", text.find("\nHATCH\n"));
  ASSERT_NE(lines, std::string::npos);
  const std::size_t line = text.find(" 53\n", lines);
  const std::size_t dashes = text.find(" 79\n", line);
  const std::size_t after = text.find('\n', dashes + 4) + 1;
  const std::string body = text.substr(line, dashes - line);
  std::string first = body + " 79\n32767\n";
  for (int k = 0; k < 32770; ++k)
    first += k % 2 == 0 ? " 49\n0.5\n" : " 49\n-0.25\n";
  std::string rest;
  for (int i = 1; i < 32768; ++i)
    rest += body + " 79\n0\n";
  const std::string wide = text.substr(0, lines) + " 78\n32767\n" + first + rest + text.substr(after);

  const auto readings = readingsOf(wide);
  ASSERT_EQ(readings.size(), 2u) << errorText();
  std::vector<std::string> saved;
  for (const auto& each : readings) {
    AcDbHatch* readHatch = openedIn<AcDbHatch>(each.get(), hatchId.handle());
    ASSERT_NE(readHatch, nullptr) << "the hatch is kept as read";
    EXPECT_EQ(readHatch->numPatternDefinitions(), 32768);
    double angle, baseX, baseY, offsetX, offsetY;
    AcGeDoubleArray readDashes;
    readHatch->getPatternDefinitionAt(0, angle, baseX, baseY, offsetX, offsetY, readDashes);
    EXPECT_EQ(readDashes.length(), 32770);
    EXPECT_EQ(readDashes.last(), -0.25);
    readHatch->close();
    saved.emplace_back();
    ASSERT_EQ(plat::writeDxf(each.get(), saved.back()), Acad::eOk) << errorText();
    EXPECT_EQ(valueAfter(saved.back(), "\nHATCH\n", "78"), "32767");
    EXPECT_EQ(valueAfter(saved.back(), "\nHATCH\n", "79"), "32767");
  }
  EXPECT_EQ(saved[0], saved[1]);
}

// A value beyond a 16-bit group of a host record is refused with its line,
// never read wrapped, and costs its record alone: the record is kept as
// read beside the drawing's other objects, and both formats save it back
// with the value as the file held it.
TEST_F(IoTest, AValueBeyondItsSixteenBitGroupKeepsItsRecordAsRead)
{
  const std::string entities = "0\nSECTION\n2\nENTITIES\n";
  const std::string other = "0\nLINE\n5\n30\n100\nAcDbEntity\n8\nOther\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n";
  const std::string end = "0\nENDSEC\n0\nEOF\n";
  struct Case {
    const char* what;
    std::string text;
    std::string group;  // the group beyond its width, as the file holds it
  };
  const std::string polyline = "0\nPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDb3dPolyline\n66\n1\n70\n8\n";
  const std::string face = "0\nPOLYLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyFaceMesh\n66\n1\n70\n64\n";
  const std::string line = "0\nLINE\n5\n20\n100\nAcDbEntity\n8\n0\n";
  const std::string ends = "100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n2.0\n21\n0.0\n31\n0.0\n";
  const Case cases[] = {
      {"LINE 62", entities + line + "62\n40000\n" + ends + other + end, "62\n40000\n"},
      {"LINE 370", entities + line + "370\n-32769\n" + ends + other + end, "370\n-32769\n"},
      {"TEXT 72", entities + "0\nTEXT\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n1\nA\n72\n40000\n" + other + end, "72\n40000\n"},
      {"INSERT 70", entities + "0\nINSERT\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\n*Model_Space\n10\n0.0\n20\n0.0\n30\n0.0\n70\n-32769\n" + other + end, "70\n-32769\n"},
      {"HATCH 75", entities + "0\nHATCH\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0.0\n20\n0.0\n30\n0.0\n2\nSOLID\n70\n1\n71\n0\n91\n0\n75\n65535\n" + other + end, "75\n65535\n"},
      {"VERTEX 70", entities + polyline + "0\nVERTEX\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n10\n0.0\n20\n0.0\n30\n0.0\n70\n40000\n0\nSEQEND\n5\n22\n8\n0\n" + other + end, "70\n40000\n"},
      {"polyface VERTEX 71", entities + face + "0\nVERTEX\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbFaceRecord\n10\n0.0\n20\n0.0\n30\n0.0\n70\n128\n71\n32770\n0\nSEQEND\n5\n22\n8\n0\n" + other + end, "71\n32770\n"},
      {"LAYER 370", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nL\n70\n0\n370\n40000\n0\nENDTAB\n0\nENDSEC\n" + entities + other + end, "370\n40000\n"},
  };
  // A table's own record that cannot be read is kept as read too; its
  // records join the table made instead.
  AcDbDatabase table(false);
  ASSERT_EQ(plat::readDxf(&table,
                          "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\nq1\n0\nLAYER\n5\n10\n100\n"
                          "AcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nL\n70\n0\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
                          L"wide.dxf"),
            Acad::eOk)
      << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("line 11: TABLE 2 was not read: group 70 expects an integer"),
            std::string::npos)
      << plat::toUtf8(plat::lastIoError().keptText(0));
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(table.getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(layers->has(L"L"));
  layers->close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t line = std::count(c.text.begin(), c.text.begin() + c.text.find("\n" + c.group) + 1, '\n') + 1;
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, c.text, L"wide.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
    const std::string code = c.group.substr(0, c.group.find('\n'));
    EXPECT_NE(said.find("wide.dxf: line " + std::to_string(line) + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("group " + code + " expects an integer in its range"), std::string::npos) << said;
    AcDbObjectId otherId;
    EXPECT_EQ(read.getAcDbObjectId(otherId, false, AcDbHandle(0x30)), Acad::eOk);
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk) << errorText();
    const std::string padded = std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + c.group;
    EXPECT_NE(saved.find("\n" + padded), std::string::npos);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"wide.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("group " + code + " expects an integer in its range"),
              std::string::npos);
    std::string savedAgain;
    ASSERT_EQ(plat::writeDxf(&fromBinary, savedAgain), Acad::eOk);
    EXPECT_EQ(savedAgain, saved);
  }
}

// A point whose coordinate is not finite is no place an entity can take:
// both readers refuse its record, which the drawing keeps as read (its
// groups or its items as they stand) and tells with the group or item, and
// every copy saved of it reopens to the same kept record. The host's
// entities and a module's refuse alike, whichever coordinate it is.
TEST_F(IoTest, ACoordinateThatIsNotFiniteRefusesItsRecordInBothFormats)
{
  struct Case {
    const char* name;       // the DXF name
    const char* className;  // as the binary reader names the object
    std::function<AcDbEntity*(const AcGePoint3d&)> make;
  };
  const Case cases[] = {
      {"CIRCLE", "AcDbCircle", [](const AcGePoint3d& at) { return new AcDbCircle(at, AcGeVector3d::kZAxis, 2.0); }},
      {"ARC", "AcDbArc", [](const AcGePoint3d& at) { return new AcDbArc(at, 2.0, 0.0, 1.0); }},
      {"TEXT", "AcDbText", [](const AcGePoint3d& at) {
         auto* text = new AcDbText;
         text->setPosition(at);
         text->setHeight(2.0);
         text->setTextString(L"T");
         return text;
       }},
      {"KRV_IOMARK", "KrvIoMark", [](const AcGePoint3d& at) {
         auto* mark = new KrvIoMark;
         mark->position = at;
         mark->label = L"M";
         return mark;
       }},
  };
  // Each entity's point has a y of its own, which no other value of the
  // drawing holds.
  std::vector<AcDbObjectId> ids;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    ids.push_back(addToModelSpace(cases[i].make(AcGePoint3d(1.5, 2.25 + static_cast<double>(i), 3.5))));
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();

  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } bads[] = {{"nan", std::numeric_limits<double>::quiet_NaN()}, {"inf", inf}, {"-inf", -inf}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const AcGePoint3d at(1.5, 2.25 + static_cast<double>(i), 3.5);
    const std::string handle = hexHandle(ids[i]);
    const std::size_t record = text.find("\n" + std::string(c.name) + "\n  5\n" + handle + "\n");
    ASSERT_NE(record, std::string::npos) << c.name;
    const std::string y = "\n 20\n" + plat::dxfRealText(at.y) + "\n";
    const std::size_t yAt = text.find(y, record);
    ASSERT_NE(yAt, std::string::npos);
    std::uint8_t pattern[25] = {static_cast<std::uint8_t>(plat::ItemTag::Point3d)};
    std::memcpy(pattern + 1, &at.x, 8);
    std::memcpy(pattern + 9, &at.y, 8);
    std::memcpy(pattern + 17, &at.z, 8);
    const auto item = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(item, bytes.end());
    for (const auto& bad : bads) {
      for (const bool dxf : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + " " + bad.text + (dxf ? " DXF" : " binary"));
        std::string damagedText = text;
        damagedText.replace(yAt + 5, y.size() - 6, bad.text);
        std::vector<std::uint8_t> damaged = bytes;
        std::memcpy(&damaged[static_cast<std::size_t>(item - bytes.begin()) + 9], &bad.value, 8);
        const std::string fault = dxf ? std::string("group 20 holds a coordinate that is not finite (\"") + bad.text + "\")"
                                      : std::string(" (Point3d) holds a coordinate that is not finite: its y is ") + bad.text;
        AcDbDatabase read(false);
        ASSERT_EQ(readEither(&read, dxf, damagedText, damaged), Acad::eOk) << errorText();
        ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
        const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
        EXPECT_NE(said.find(dxf ? std::string(c.name) + " " + handle + " was not read: "
                                : "object " + handle + " (" + c.className + ") was not read: item "),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(fault), std::string::npos) << said;
        if (dxf) {
          const std::size_t line = std::count(damagedText.begin(), damagedText.begin() + yAt + 1, '\n') + 1;
          EXPECT_NE(said.find("read.dxf: line " + std::to_string(line) + ": "), std::string::npos) << said;
        }
        for (std::size_t j = 0; j < ids.size(); ++j) {
          AcDbObject* object = nullptr;
          ASSERT_EQ(acdbOpenObject(object, idOf(&read, ids[j].handle().value()), AcDb::kForRead), Acad::eOk);
          EXPECT_EQ(object->isAProxy(), j == i);
          object->close();
        }

        // Saved as read, in either format: no save tells of a coordinate
        // made in the session, and each copy reopens to the kept record.
        std::string saved;
        ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk) << errorText();
        EXPECT_TRUE(plat::lastIoError().warning.empty()) << plat::toUtf8(plat::lastIoError().warning);
        if (dxf) {
          EXPECT_NE(saved.find("\n 20\n" + std::string(bad.text) + "\n"), std::string::npos);
        }
        std::vector<std::uint8_t> binary;
        ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
        for (const bool again : {true, false}) {
          AcDbDatabase reopened(false);
          ASSERT_EQ(readEither(&reopened, again, saved, binary), Acad::eOk) << errorText();
          ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
          EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(fault), std::string::npos)
              << plat::toUtf8(plat::lastIoError().keptText(0));
          std::string savedAgain;
          ASSERT_EQ(plat::writeDxf(&reopened, savedAgain), Acad::eOk) << errorText();
          EXPECT_EQ(savedAgain, saved);
        }
      }
    }
  }
}

// A point or vector read from a drawing's record with a coordinate that is
// not finite refuses the record at its read: the read answers the refusal,
// leaves the value as it was and tells the item and the coordinate, and
// every later read fails with it. A finite coordinate, however large, reads.
TEST_F(IoTest, AFileFilerRefusesAPointOrVectorThatIsNotFinite)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(plat::io::FileDwgFiler&, const double*)> write;
    std::function<Acad::ErrorStatus(plat::io::FileDwgFiler&, double*)> read;
    int coordinates;
  };
  const Case cases[] = {
      {"Point2d", [](auto& f, const double* v) { f.writePoint2d(AcGePoint2d(v[0], v[1])); },
       [](auto& f, double* v) {
         AcGePoint2d p(v[0], v[1]);
         const Acad::ErrorStatus es = f.readPoint2d(&p);
         v[0] = p.x, v[1] = p.y;
         return es;
       }, 2},
      {"Point3d", [](auto& f, const double* v) { f.writePoint3d(AcGePoint3d(v[0], v[1], v[2])); },
       [](auto& f, double* v) {
         AcGePoint3d p(v[0], v[1], v[2]);
         const Acad::ErrorStatus es = f.readPoint3d(&p);
         v[0] = p.x, v[1] = p.y, v[2] = p.z;
         return es;
       }, 3},
      {"Vector2d", [](auto& f, const double* v) { f.writeVector2d(AcGeVector2d(v[0], v[1])); },
       [](auto& f, double* v) {
         AcGeVector2d p(v[0], v[1]);
         const Acad::ErrorStatus es = f.readVector2d(&p);
         v[0] = p.x, v[1] = p.y;
         return es;
       }, 2},
      {"Vector3d", [](auto& f, const double* v) { f.writeVector3d(AcGeVector3d(v[0], v[1], v[2])); },
       [](auto& f, double* v) {
         AcGeVector3d p(v[0], v[1], v[2]);
         const Acad::ErrorStatus es = f.readVector3d(&p);
         v[0] = p.x, v[1] = p.y, v[2] = p.z;
         return es;
       }, 3},
  };
  const char* const names[] = {"x", "y", "z"};
  for (const Case& c : cases) {
    for (int k = -1; k < c.coordinates; ++k) {
      for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(std::string(c.what) + " " + (k < 0 ? "finite" : names[k]) + " " + std::to_string(bad));
        double written[3] = {1e308, -0.0, -1e-300};
        if (k >= 0)
          written[k] = bad;
        plat::io::FileDwgFiler out(db);
        out.writeInt32(7);
        c.write(out, written);
        out.writeInt32(8);
        plat::io::FileDwgFiler in(db);
        in.stream() = plat::ItemStream(out.stream().bytes());
        Adesk::Int32 before = 0, after = 0;
        ASSERT_EQ(in.readInt32(&before), Acad::eOk);
        double read[3] = {4.0, 5.0, 6.0};
        const Acad::ErrorStatus es = c.read(in, read);
        const Acad::ErrorStatus next = in.readInt32(&after);
        if (k < 0) {
          EXPECT_EQ(es, Acad::eOk);
          EXPECT_EQ(next, Acad::eOk);
          EXPECT_EQ(after, 8);
          EXPECT_EQ(std::memcmp(read, written, sizeof(double) * static_cast<std::size_t>(c.coordinates)), 0);
          EXPECT_TRUE(in.valueFault().empty());
          break;
        }
        EXPECT_EQ(es, Acad::eDwgObjectImproperlyRead);
        EXPECT_EQ(in.filerStatus(), Acad::eDwgObjectImproperlyRead);
        EXPECT_NE(next, Acad::eOk);
        EXPECT_EQ(read[0], 4.0);
        EXPECT_EQ(read[1], 5.0);
        EXPECT_EQ(in.valueFaultItem(), 1u);
        EXPECT_EQ(in.valueFault(), std::string("item 1 (") + c.what + ") holds a coordinate that is not finite: its " +
                                           names[k] + " is " + plat::dxfRealText(bad));
        in.resetFilerStatus();
        EXPECT_TRUE(in.valueFault().empty());
      }
    }
  }
}

// A coordinate that is not finite made in the session (a reading refuses
// every one it meets) is saved as it is, and the DXF save tells the object
// and the group holding the first one; a drawing of finite coordinates
// saves without a warning.
TEST_F(IoTest, ASaveTellsACoordinateThatIsNotFiniteMadeInTheSessionInBothFormats)
{
  for (const double x : {1.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(x);
    auto* mark = new KrvIoMark;
    mark->position.set(x, 0.0, 0.0);
    const AcDbObjectId id = addToModelSpace(mark);
    std::string text;
    ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
    std::string said = plat::toUtf8(plat::lastIoError().warning);
    if (std::isfinite(x))
      EXPECT_TRUE(said.empty()) << said;
    else
      EXPECT_NE(said.find("object " + hexHandle(id) +
                          ": group 10 holds a coordinate that is not finite, made in this session"),
                std::string::npos)
          << said;
    // The binary save names the item its reading then refuses.
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << errorText();
    said = plat::toUtf8(plat::lastIoError().warning);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"mark.krvdwg"), Acad::eOk) << errorText();
    if (std::isfinite(x)) {
      EXPECT_TRUE(said.empty()) << said;
      EXPECT_TRUE(plat::lastIoError().kept.empty());
    } else {
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
      const std::size_t item = kept.find("item ");
      ASSERT_NE(item, std::string::npos) << kept;
      const std::string named = kept.substr(item, kept.find(')', item) + 1 - item);
      EXPECT_NE(said.find("object " + hexHandle(id) + ": " + named +
                          " holds a coordinate that is not finite, made in this session"),
                std::string::npos)
          << said << " / " << kept;
    }
    // An erased object is saved in the binary format too: the mark is put
    // back at a place instead.
    KrvIoMark* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
    object->position.set(0.0, 0.0, 0.0);
    object->close();
  }
}

// A block whose base point is not finite is read with the coordinates that
// are not taken as 0, told once, in both formats: the drawing opens with
// the block's entities and the reference inserting it, and its copies read
// back the mended point without a word.
TEST_F(IoTest, ABlockWhoseBasePointIsNotFiniteIsReadWithThoseCoordinatesAsZeroInBothFormats)
{
  auto* mark = new KrvIoMark;
  mark->position.set(2.0, 3.0, 0.0);
  AcDbObjectId markId;
  const AcDbObjectId blockId = addBlock(L"B", AcGePoint3d(1.5, 7.25, 3.5), mark, &markId);
  const AcDbObjectId insertId = addToModelSpace(new AcDbBlockReference(AcGePoint3d(10.0, 0.0, 0.0), blockId));
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();
  const std::size_t y = text.find("\n 20\n7.25\n");
  ASSERT_NE(y, std::string::npos);
  const double at[3] = {1.5, 7.25, 3.5};
  std::uint8_t pattern[25] = {static_cast<std::uint8_t>(plat::ItemTag::Point3d)};
  std::memcpy(pattern + 1, at, sizeof at);
  const auto item = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(item, bytes.end());
  const auto expectMended = [&](AcDbDatabase* read) {
    AcDbBlockTableRecord* mended = nullptr;
    ASSERT_EQ(acdbOpenObject(mended, idOf(read, blockId.handle().value()), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(mended->origin(), AcGePoint3d(1.5, 0.0, 3.5));
    EXPECT_EQ(mended->entityIds().size(), 1u);
    mended->close();
    EXPECT_TRUE(idOf(read, markId.handle().value()).isValid());
    EXPECT_TRUE(idOf(read, insertId.handle().value()).isValid());
  };
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    std::string damagedText = text;
    damagedText.replace(y + 5, 4, "-inf");
    std::vector<std::uint8_t> damaged = bytes;
    const double minusInf = -std::numeric_limits<double>::infinity();
    std::memcpy(&damaged[static_cast<std::size_t>(item - bytes.begin()) + 9], &minusInf, 8);
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, dxf, damagedText, damaged), Acad::eOk) << errorText();
    EXPECT_EQ(readingTold(), "Reading: 1 block's base point held coordinates that are not finite, taken as 0 (the "
                             "first: block " +
                                 hexHandle(blockId) + " (AcDbBlockTableRecord), at (1.5, -inf, 3.5))\n");
    expectMended(&read);
    expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) {
      EXPECT_EQ(readingTold(), "");
      expectMended(copy);
    });
  }
}

// A record a binary copy holds as the DXF groups a DXF reading kept (here
// of a class not loaded) takes a point whose coordinate is not finite as
// the DXF reader takes it: as the texts of its groups, which every copy
// saves as they stand, without telling of a coordinate made in the session.
TEST_F(IoTest, AGroupPointOfABinaryCopyThatIsNotFiniteIsKeptAsTheDxfReaderKeepsIt)
{
  const std::string drawing =
      "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nA\n330\n0\n100\nAcDbDictionary\n280\n0\n3\nKRV_P\n350\nB\n"
      "0\nKRV_POINTS\n5\nB\n330\nA\n100\nKrvPoints\n10\n1.5\n20\n6.25\n30\n3.5\n0\nENDSEC\n0\nEOF\n";
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, drawing, L"points.dxf"), Acad::eOk) << errorText();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, bytes, 1), Acad::eOk) << errorText();
  const double at[3] = {1.5, 6.25, 3.5};
  std::uint8_t pattern[25] = {static_cast<std::uint8_t>(plat::ItemTag::Point3d)};
  std::memcpy(pattern + 1, at, sizeof at);
  const auto item = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(item, bytes.end());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(&*(item + 9), &nan, sizeof nan);
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, bytes, L"points.krvdwg"), Acad::eOk) << errorText();
  std::string text;
  ASSERT_EQ(plat::writeDxf(&fromBinary, text), Acad::eOk) << errorText();
  EXPECT_TRUE(plat::lastIoError().warning.empty()) << plat::toUtf8(plat::lastIoError().warning);
  EXPECT_NE(text.find("\n 10\n1.5\n 20\nnan\n 30\n3.5\n"), std::string::npos);
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&fromBinary, binary), Acad::eOk) << errorText();
  for (const bool dxf : {true, false}) {
    AcDbDatabase reopened(false);
    ASSERT_EQ(readEither(&reopened, dxf, text, binary), Acad::eOk) << errorText();
    std::string again;
    ASSERT_EQ(plat::writeDxf(&reopened, again), Acad::eOk) << errorText();
    EXPECT_EQ(again, text);
  }
}
