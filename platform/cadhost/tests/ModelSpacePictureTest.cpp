/*
 * Draws model space of drawings built in memory and checks both the picture and the way its
 * entries are handed on. One test writes an SVG through cadhost::writeDrawingSvg to a temporary
 * folder and compares it byte for byte with a fixed text. The other gives cadhost::drawModelSpace
 * a callback and records the size and content of each run it receives. Entities are made with the
 * drawing's defaults first and then appended, and the order of appending is the order expected in
 * the output.
 */
#include "drawingpicture.h"

#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbproxy.h"
#include "db/dbray.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A new entity with the drawing's defaults.
template <class T, class... Args>
T* made(AcDbDatabase* db, Args&&... args)
{
  // The caller owns the entity until append puts it into the drawing's block.
  T* entity = new T(std::forward<Args>(args)...);
  entity->setDatabaseDefaults(db);
  return entity;
}

void append(AcDbDatabase* db, AcDbEntity* entity)
{
  AcDbBlockTableRecord* block = nullptr;
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_EQ(acdbOpenObject(block, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  block->close();
}

AcDbRay* ray(AcDbDatabase* db, const AcGePoint3d& base, const AcGeVector3d& direction)
{
  auto* r = made<AcDbRay>(db);
  r->setBasePoint(base);
  // The direction is normalised here, so callers can pass any vector that is not zero, such as (1,
  // 1, 0).
  r->setUnitDir(direction.normal());
  return r;
}

std::string readAll(const std::string& path)
{
  // Binary, so the bytes compared are those written. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The picture of model space as the writer wrote it when it drew the whole
// list first: rays cut to the frame of everything drawn, also what comes
// after them, and written where they stand among the texts and lines.
const char* const kExpected = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" viewBox="-6 -9 18 12">
<g fill="none" stroke-linecap="round" stroke-linejoin="round" font-family="monospace">
<line x1="0" y1="0" x2="10" y2="0" stroke="#ff0000" stroke-width="0.25mm" vector-effect="non-scaling-stroke"/>
<line x1="2" y1="-1" x2="10" y2="-9" stroke="#000000" stroke-width="0.25mm" vector-effect="non-scaling-stroke"/>
<text transform="matrix(0.955336 -0.29552 0.29552 0.955336 1 -2)" font-size="2.5" textLength="9" lengthAdjust="spacingAndGlyphs" fill="#000000">A&lt;&amp;&gt;&quot;b</text>
<circle cx="4" cy="-4" r="1.5" stroke="#000000" stroke-width="0.5mm" vector-effect="non-scaling-stroke"/>
<line x1="3" y1="-3" x2="-6" y2="-5.25" stroke="#000000" stroke-width="0.25mm" vector-effect="non-scaling-stroke"/>
<text transform="matrix(1 0 0 1 -4 -8)" font-size="1" textLength="3.6" lengthAdjust="spacingAndGlyphs" fill="#000000">second</text>
<line x1="-6" y1="3" x2="12" y2="-9" stroke="#000000" stroke-width="0.25mm" vector-effect="non-scaling-stroke"/>
</g>
</svg>
)svg";

TEST(ModelSpacePicture, RaysAreCutToTheFrameOfEverythingDrawnAndStayInTheirPlace)
{
  auto db = std::make_unique<AcDbDatabase>();
  auto* red = made<AcDbLine>(db.get(), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // Colour index 1 is red, the #ff0000 of the expected text.
  red->setColorIndex(1);
  append(db.get(), red);
  // The frame ends at y = 9, the top of the last line. From (2, 1) the ray climbs 8 to reach it
  // and ends at (10, 9), written as (10, -9) since y points down in SVG.
  append(db.get(), ray(db.get(), AcGePoint3d(2, 1, 0), AcGeVector3d(1, 1, 0)));
  // The characters that XML reserves must come out escaped, yet each counts once in the length: 6
  // characters × 2.5 × 0.6 = 9.
  append(db.get(), made<AcDbText>(db.get(), AcGePoint3d(1, 2, 0), L"A<&>\"b", AcDbObjectId::kNull, 2.5, 0.3));
  auto* circle = made<AcDbCircle>(db.get(), AcGePoint3d(4, 4, 0), AcGeVector3d::kZAxis, 1.5);
  circle->setLineWeight(AcDb::kLnWt050);
  append(db.get(), circle);
  // This ray leaves on the left, at x = -6: 9 units back from 3, rising 9 × 0.25 = 2.25, so it
  // ends at (-6, 5.25).
  append(db.get(), ray(db.get(), AcGePoint3d(3, 3, 0), AcGeVector3d(-1, 0.25, 0)));
  append(db.get(), made<AcDbText>(db.get(), AcGePoint3d(-4, 8, 0), L"second", AcDbObjectId::kNull, 1.0, 0.0));
  // Drawn last, it still widens the frame the rays above are cut to.
  append(db.get(), made<AcDbLine>(db.get(), AcGePoint3d(-6, -3, 0), AcGePoint3d(12, 9, 0)));

  // An array and not a pointer to a literal, since mkdtemp writes the folder's name over the X's.
  char folder[] = "/tmp/modelspacepicture-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/picture.svg";
  std::string error, warning;
  ASSERT_TRUE(cadhost::writeDrawingSvg(db.get(), path, "", error, warning)) << error;
  EXPECT_EQ(warning, "");
  const std::string written = readAll(path);
  // The file goes first because rmdir takes only an empty folder; both are gone before the
  // comparison can fail.
  std::remove(path.c_str());
  rmdir(folder);
  EXPECT_EQ(written, kExpected);
}

// An entity whose graphics hold 10,000 circles is handed on a run at a time
// while it draws, in the order drawn: the picture never holds all its
// entries at once.
TEST(ModelSpacePicture, AnEntityOfManyPrimitivesIsHandedOnInRuns)
{
  constexpr std::uint32_t kCircles = 10000;
  std::vector<std::uint8_t> graphics;
  auto put = [&graphics](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    graphics.insert(graphics.end(), bytes, bytes + size);
  };
  // The head holds the size in bytes of the whole block, itself included, and the number of
  // records: 8 + 64 × 10,000 = 640,008.
  const std::uint32_t head[2] = {8 + 64 * kCircles, kCircles};
  put(head, sizeof head);
  for (std::uint32_t i = 0; i < kCircles; ++i) {
    // The record's size counts its own 8 bytes of head and the 7 doubles after it: 8 + 56 = 64.
    const std::uint32_t record[2] = {64, 2};  // a circle: centre, radius, normal
    // The centre's x is the index, so the order of drawing can be read from the centres
    // afterwards.
    const double circle[7] = {double(i), 0.0, 0.0, 0.5, 0.0, 0.0, 1.0};
    put(record, sizeof record);
    put(circle, sizeof circle);
  }
  auto db = std::make_unique<AcDbDatabase>();
  auto* proxy = new AcDbProxyEntity;
  proxy->proxyData().className = L"GoneCircles";
  proxy->proxyData().dxfName = L"GONE_CIRCLES";
  proxy->proxyData().graphics = std::move(graphics);
  proxy->setDatabaseDefaults(db.get());
  append(db.get(), proxy);

  std::vector<std::size_t> runs;
  std::vector<double> centres;
  int drawn = 0;
  // The flag comes with the run that completes the entity. The check stands before the count is
  // raised, so that last run passes and one after it would fail.
  cadhost::drawModelSpace(db.get(), [&](const plat::gi::DisplayList& entries, bool entityDrawn) {
    EXPECT_EQ(drawn, 0) << "entries after the entity was drawn";
    drawn += entityDrawn ? 1 : 0;
    runs.push_back(entries.size());
    for (const plat::gi::DisplayEntry& entry : entries)
      centres.push_back(std::get<plat::gi::Arc>(entry.primitive).center.x);
  });
  EXPECT_EQ(drawn, 1);
  // An ASSERT, because the loop below indexes by circle; it also makes sure there is a run for
  // max_element to find.
  ASSERT_EQ(centres.size(), kCircles);
  for (std::uint32_t i = 0; i < kCircles; ++i)
    ASSERT_EQ(centres[i], double(i)) << i;
  EXPECT_GT(runs.size(), 1u);
  // At no more than 4,096 entries a run, 10,000 circles take at least three runs.
  EXPECT_LE(*std::max_element(runs.begin(), runs.end()), 4096u);
}

}  // namespace
