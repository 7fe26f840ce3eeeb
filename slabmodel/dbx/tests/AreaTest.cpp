// Structural areas: their records and versions, the edge-property block,
// the name from the text, listing, forwarding, transform and edge drawing.
#include "EdgeTestSupport.h"

#include "dbextents.h"
#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "ge/gemat3d.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <variant>

namespace {

// Checks structural areas against in-memory DWG and DXF filers: an area is filled and filed, the
// filer rewound or its items altered, and a second area reads the result. OldAreaRecord writes
// records by hand, item by item, so that older versions and damaged counts can be fed to the
// reader. The fixture supplies edges and matching edge properties. Further tests cover the name,
// the listing, transforms, forwarded calls and the drawing of loops. Messages to the user are
// counted in several tests, since a read may succeed and still report something.
class Area : public EdgeDbTest {
protected:
  AcArray<AcDbObjectId> edges(int n)
  {
    AcArray<AcDbObjectId> ids;
    for (int i = 0; i < n; ++i) ids.append(addStraightEdge([&](KRV_CStructEdge& e) { e.SetNr(i + 1); }));
    return ids;
  }

  static AcArray<tagDWG_GAR_BOUN> props(int n)
  {
    AcArray<tagDWG_GAR_BOUN> records;
    for (int i = 0; i < n; ++i) {
      tagDWG_GAR_BOUN record;
      record.code = i + 1;
      // Index 4 varies with the record, so a mixed-up order shows: the third record has code 3 and
      // value 1.0.
      record.values[4] = 0.5 * i;
      records.append(record);
    }
    return records;
  }
};

// An area record of the given version as its writer filed it.
struct OldAreaRecord {
  Adesk::Int32 version = 128;
  Adesk::Int32 number = 5;
  std::vector<AcDbObjectId> edges;
  // The count filed and the number of records filed are separate, so a record can announce 1000
  // properties and hold one.
  Adesk::Int32 propCount = 0;
  int propRecords = 0;
  std::vector<std::uint8_t> chunk = {1, 2, 3, 4};

  // Files the items in the order the area reader takes them, the later blocks only from the
  // version that has them. The text part comes first, through the text class's own writer, and the
  // filer is left rewound for reading.
  void write(plat::MemoryDwgFiler& filer) const
  {
    AcDbMText text;
    text.setContents(L"Slab 1\\Psecond line");
    text.dwgOutFields(&filer);
    const int v = version;
    for (const Adesk::Int32 x : {version, 0, number, 64, 3, 4, 5, 6}) filer.writeInt32(x);
    for (int i = 0; i < 7; ++i) filer.writeDouble(0.25);
    // The 1 here comes back as DeadLc and the 6.0 below as LiveTemp in the test of older records.
    filer.writeInt32(1);
    filer.writeDouble(2.0);
    filer.writeDouble(3.0);
    filer.writeInt32(4);
    filer.writeDouble(5.0);
    filer.writeDouble(6.0);
    filer.writeUInt32(static_cast<Adesk::UInt32>(edges.size()));
    for (const AcDbObjectId& id : edges) filer.writeHardPointerId(id);
    if (v >= 3) filer.writeSoftPointerId(AcDbObjectId::kNull);
    // The chunk is filed with its own length, which lets a test make it shorter or longer than
    // four bytes.
    if (v >= 2) filer.writeBChunk(ads_binary{static_cast<short>(chunk.size()), reinterpret_cast<char*>(const_cast<std::uint8_t*>(chunk.data()))});
    if (v >= 4) {
      filer.writeInt32(propCount);
      for (int i = 0; i < propRecords; ++i) {
        filer.writeInt32(i);
        for (int k = 0; k < 5; ++k) filer.writeDouble(k);
      }
    }
    if (v >= 104) {
      filer.writeBoolean(1);
      filer.writeInt32(9);
    }
    if (v >= 127) filer.writeInt32(0);
    if (v >= 4) filer.writeInt32(KRV_CStructArea::kEndValue);
    filer.rewind();
  }
};

// The record with its item `at` replaced by the vector `v`, rewound.
void replaceVector(plat::MemoryDwgFiler& filer, std::size_t at, const AcGeVector3d& v)
{
  const plat::ItemStream& stream = filer.stream();
  // The record is one run of bytes, so the new one is put together from three pieces: the bytes
  // before the item, the newly encoded vector, and the bytes from item at + 1 on.
  std::vector<std::uint8_t> bytes(stream.data(), stream.data() + stream.byteOffset(at));
  plat::ItemStream item;
  const double xyz[3] = {v.x, v.y, v.z};
  item.putReals(plat::ItemTag::Vector3d, xyz, 3);
  bytes.insert(bytes.end(), item.bytes().begin(), item.bytes().end());
  bytes.insert(bytes.end(), stream.data() + stream.byteOffset(at + 1), stream.data() + stream.size());
  filer.stream() = plat::ItemStream(std::move(bytes));
  filer.rewind();
}

Acad::ErrorStatus readInto(KRV_CStructArea& area, const OldAreaRecord& record)
{
  plat::MemoryDwgFiler filer;
  record.write(filer);
  return area.dwgInFields(&filer);
}

}  // namespace

TEST_F(Area, DwgRoundTripKeepsFieldsEdgesAndProperties)
{
  const AcDbObjectId surface = addPoint();
  KRV_CStructArea area;
  // SetName is not called: the name Slab 1 expected below comes from the text up to the paragraph
  // break.
  area.setContents(L"Slab 1\\Psecond line");
  area.SetNr(5);
  area.CountSet(2);
  area.SetFix(3);
  area.SetThickness(0.3);
  area.SetITP(8);
  area.SetNOM(9);
  area.SetNOR(10);
  area.SetCB(-2);
  area.SetCQ(1.5);
  area.SetCoon(1);
  area.setExtSurfaceId(surface);
  area.setEdgeIdArray(edges(3));
  area.setEdgeProps(props(3));
  area.getElementLoadsRef().insert(surface);
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(area.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CStructArea back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  // The reader has to stop exactly behind the last item. A field left unread at the end would pass
  // the value checks below but fail here.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  EXPECT_EQ(back.GetName(), L"Slab 1");
  EXPECT_EQ(back.GetNr(), 5);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.getIBC(), 3);
  EXPECT_EQ(back.GetThickness(), 0.3);
  EXPECT_EQ(back.thicknessD(), 0.3);
  EXPECT_EQ(back.GetITP(), 8);
  EXPECT_EQ(back.GetNOM(), 9);
  EXPECT_EQ(back.GetNOR(), 10);
  EXPECT_EQ(back.GetCB(), -2);
  EXPECT_EQ(back.GetCQ(), 1.5);
  EXPECT_EQ(back.IsCoon(), 1);
  EXPECT_EQ(back.idExtSurface(), surface);
  EXPECT_EQ(back.edgePropState(), 0);
  ASSERT_EQ(back.edgeProps().length(), 3);
  EXPECT_EQ(back.edgeProps()[2].code, 3);
  EXPECT_EQ(back.edgeProps()[2].values[4], 1.0);
  EXPECT_EQ(back.getElementLoadsRef().count(surface), 1u);
  EXPECT_EQ(shownToUser(), 0);
}

TEST_F(Area, MismatchedEdgePropertiesAreDroppedWithOneMessage)
{
  // Written by an area whose two records do not match its three edges.
  KRV_CStructArea area;
  area.SetNr(5);
  area.setEdgeIdArray(edges(3));
  area.setEdgeProps(props(2));
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(area.dwgOutFields(&filer), Acad::eOk);
  // The writer answers the mismatch of 2 records to 3 edges with one raised message but still
  // files the record, which gives the reader a bad one to work on.
  EXPECT_EQ(raised(L"len == 0 || len==m_edgeIdArr.length()"), 1);
  filer.rewind();
  KRV_CStructArea back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  AcArray<AcDbObjectId> ids;
  back.getEdgeIdArray(ids);
  EXPECT_EQ(ids.length(), 3);
  // All property records go, not just the unmatched part, while the three edges stay and the state
  // turns to -1.
  EXPECT_EQ(back.edgeProps().length(), 0);
  EXPECT_EQ(back.edgePropState(), -1);
  ASSERT_EQ(shownToUser(), 1);
  EXPECT_EQ(plat::messageSink().messages().back().text,
            L"Properties of edges in area 5 are corrupted and will be deleted totally.\nPlease redefine them.");

  // State -1 with records left over writes a count of 0.
  plat::MemoryDwgFiler again;
  ASSERT_EQ(back.dwgOutFields(&again), Acad::eOk);
  again.rewind();
  KRV_CStructArea third;
  ASSERT_EQ(third.dwgInFields(&again), Acad::eOk);
  // The number stays at 1: the third area found a count of 0 and had nothing to report.
  EXPECT_EQ(shownToUser(), 1);
}

TEST_F(Area, OlderAndDamagedRecords)
{
  const AcArray<AcDbObjectId> three = edges(3);
  const std::vector<AcDbObjectId> ids = {three[0], three[1], three[2]};
  struct Case {
    const char* what;
    OldAreaRecord record;
    Acad::ErrorStatus status;
    Adesk::Int32 chunk;
    Adesk::Int32 state;
  };
  OldAreaRecord v3;
  v3.version = 3;
  OldAreaRecord v1;
  v1.version = 1;
  OldAreaRecord shortChunk;
  // One byte is too short for the 32-bit value, so the area is expected to keep its 77.
  shortChunk.chunk = {9};
  OldAreaRecord longChunk;
  // The first four bytes, low byte first, make 1; in the same way the default 1, 2, 3, 4 makes
  // 0x04030201.
  longChunk.chunk = {1, 0, 0, 0, 7, 7};
  OldAreaRecord zeroProps;
  OldAreaRecord negative;
  negative.propCount = -1;
  OldAreaRecord beyond;
  beyond.propCount = 1000;
  beyond.propRecords = 1;
  OldAreaRecord newer;
  newer.version = 129;
  const Case cases[] = {
      {"version 3: no properties, Coon values, loads nor end value", v3, Acad::eOk, 0x04030201, 0},
      {"version 1: neither surface nor chunk", v1, Acad::eOk, 77, 0},
      {"a one-byte chunk is empty", shortChunk, Acad::eOk, 77, 0},
      {"six bytes: the first four count", longChunk, Acad::eOk, 1, 0},
      {"no property records leave the state", zeroProps, Acad::eOk, 0x04030201, 0},
      {"a negative property count", negative, Acad::eMakeMeProxy, 0x04030201, 0},
      {"a property count beyond the record", beyond, Acad::eMakeMeProxy, 0x04030201, 0},
      {"version 129", newer, Acad::eMakeMeProxy, 77, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OldAreaRecord record = c.record;
    record.edges = ids;
    // An area that has properties and a chunk value before the read.
    KRV_CStructArea area;
    area.setEdgeIdArray(three);
    area.setEdgeProps(props(3));
    plat::MemoryDwgFiler seed;
    ASSERT_EQ(area.dwgOutFields(&seed), Acad::eOk);
    seed.rewind();
    ASSERT_EQ(area.dwgInFields(&seed), Acad::eOk);
    // 77 is planted through DXF group 310, so that a chunk value left untouched can be told from
    // one that was read. It is expected where the record has no usable chunk.
    std::vector<std::uint8_t> bytes = {77, 0, 0, 0};
    plat::MemoryDxfFiler chunkSetter(AcDb::kFileFiler, db);
    ASSERT_EQ(area.dxfOutFields(&chunkSetter), Acad::eOk);
    std::vector<plat::DxfItem> items = chunkSetter.items();
    for (plat::DxfItem& item : items)
      if (item.code == 310) item.value = plat::DxfValue::ofBinary(bytes);
    chunkSetter.setItems(items);
    ASSERT_EQ(area.dxfInFields(&chunkSetter), Acad::eOk);

    const int shownBefore = shownToUser();
    EXPECT_EQ(readInto(area, record), c.status);
    EXPECT_EQ(area.edgePropState(), c.state);
    // After a refusal only the status and the property state are compared, not the chunk column:
    // fields ahead of the refused item may already have been overwritten.
    if (c.status == Acad::eOk) {
      EXPECT_EQ(area.chunkValue(), c.chunk);
      EXPECT_EQ(area.GetNr(), 5);
      EXPECT_EQ(area.GetName(), L"Slab 1");
      EXPECT_EQ(area.DeadLc(), 1);
      EXPECT_EQ(area.LiveTemp(), 6.0);
    }
    if (c.status == Acad::eOk && record.version < 104) {
      EXPECT_EQ(area.coonInteger(), 0);
    }
    // Only the notice of an older version, once per drawing, may show.
    if (record.version >= 128) {
      EXPECT_EQ(shownToUser(), shownBefore);
    }
  }
}

TEST_F(Area, DxfRoundTripAndItsGroups)
{
  KRV_CStructArea area;
  area.setContents(L"Deck");
  area.SetNr(6);
  area.SetFix(5);
  area.SetThickness(0.3);
  area.SetNOM(9);
  area.SetCB(4);
  area.SetCQ(-1);
  area.setEdgeIdArray(edges(2));
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(area.dxfOutFields(&filer), Acad::eOk);
  std::vector<plat::DxfItem> items = filer.items();
  // A sixth group 40 is ignored.
  items.push_back(plat::makeDxfItem(40, plat::DxfValue::ofReal(9.0)));
  filer.setItems(items);
  KRV_CStructArea back;
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.GetName(), L"Deck");
  EXPECT_EQ(back.GetNr(), 6);
  EXPECT_EQ(back.getIBC(), 5);
  // Still 0.3, although the added group 40 with 9.0 was the last one in the record.
  EXPECT_EQ(back.GetThickness(), 0.3);
  EXPECT_EQ(back.thicknessD(), 0.3);
  EXPECT_EQ(back.GetNOM(), 9);
  // NOR and ITP were not set above, so 2 and 7 are the values of a new area.
  EXPECT_EQ(back.GetNOR(), 2);
  EXPECT_EQ(back.GetITP(), 7);
  EXPECT_EQ(back.GetCB(), 4);
  EXPECT_EQ(back.GetCQ(), -1);
  AcArray<AcDbObjectId> ids;
  back.getEdgeIdArray(ids);
  EXPECT_EQ(ids.length(), 2);

  // Group 70 is the version. Raising it to 129 must get the record refused, and without a message
  // to the user.
  for (plat::DxfItem& item : items)
    if (item.code == 70) item.value.integer = 129;
  plat::MemoryDxfFiler newer(AcDb::kFileFiler, db);
  newer.setItems(items);
  KRV_CStructArea refused;
  EXPECT_EQ(refused.dxfInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(shownToUser(), 0);
}

namespace {

// The lengths of the boundary's edge list after reading the element's own
// DXF record, after a binary copy of what was read, and after a binary copy
// of that copy; and whether the DXF copy kept the edges around the null one
// in their order.
template <class Element>
std::tuple<int, int, int, bool> edgesReadBack(const AcArray<AcDbObjectId>& ids, AcDbDatabase* db)
{
  Element stored;
  stored.setEdgeIdArray(ids);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  EXPECT_EQ(stored.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  Element fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  const auto binaryCopy = [](const Element& from, Element& to) {
    plat::MemoryDwgFiler dwg;
    EXPECT_EQ(from.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    EXPECT_EQ(to.dwgInFields(&dwg), Acad::eOk);
  };
  // The second copy checks that one pass settles the list: fromDwg and again must hold equal
  // edges.
  Element fromDwg, again;
  binaryCopy(fromDxf, fromDwg);
  binaryCopy(fromDwg, again);
  AcArray<AcDbObjectId> a, b, c;
  fromDxf.getEdgeIdArray(a);
  fromDwg.getEdgeIdArray(b);
  again.getEdgeIdArray(c);
  for (int i = 0; i < b.length(); ++i) EXPECT_FALSE(b[i].isNull());
  EXPECT_TRUE(b == c);
  // In the source list the null stands at index 1, so the second edge kept must be ids[2].
  return {a.length(), b.length(), c.length(), a.length() == 2 && a[0] == ids[0] && a[1] == ids[2]};
}

}  // namespace

// Both readers drop a null edge, so a DXF copy and its binary copies list
// the same edges.
TEST_F(Area, ANullEdgeIsDroppedByBothReadersOfAreasAndHoles)
{
  AcArray<AcDbObjectId> ids = edges(2);
  // Gives edge, null, edge; each of the three readings is expected to list 2.
  ids.insertAt(1, AcDbObjectId::kNull);
  EXPECT_EQ(edgesReadBack<KRV_CStructArea>(ids, db), std::make_tuple(2, 2, 2, true));
  EXPECT_EQ(edgesReadBack<KRV_CStructHole>(ids, db), std::make_tuple(2, 2, 2, true));
}

TEST_F(Area, ALabelTextWithoutAUnitNormalOrDirectionRefusesTheAreaInBothReaders)
{
  // The label text's normal (group 210, the third item of its binary part)
  // or direction (group 11, the fourth) set to a vector: refused by both
  // readers when no unit vector comes of it, else kept by both with the
  // text, its place and its height.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    bool normal;
    AcGeVector3d v;
    bool kept;
  };
  // The last two vectors are finite, but the square of 1e308 overflows a double. They still have a
  // clear direction, so they are expected to be kept, unlike those with an infinite or undefined
  // component.
  const Case cases[] = {{true, {0, 0, inf}, false},     {true, {nan, 0, 1}, false},
                        {false, {inf, 0, 0}, false},    {false, {0, nan, 0}, false},
                        {true, {0, 0, 1e308}, true},    {false, {1e308, 1e308, 0}, true}};
  KRV_CStructArea area;
  area.setContents(L"Deck");
  area.setLocation(AcGePoint3d(3, 4, 0));
  area.setTextHeight(0.7);
  area.SetNr(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.normal ? "normal " : "direction ") << c.v.x << " " << c.v.y << " " << c.v.z);
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    ASSERT_EQ(area.dxfOutFields(&dxf), Acad::eOk);
    std::vector<plat::DxfItem> items = dxf.items();
    for (plat::DxfItem& item : items)
      if (item.code == (c.normal ? 210 : 11)) {
        // Only the first group of that code is changed; the break leaves a later one of the same
        // code as filed.
        item.value = plat::DxfValue::ofPoint(c.v.x, c.v.y, c.v.z, 3);
        break;
      }
    dxf.setItems(items);
    KRV_CStructArea fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(&dxf) == Acad::eOk, c.kept);

    if (!c.kept) {
      plat::MemoryDwgFiler entityPart;
      // The qualified call files only the AcDbEntity part. Its item count is where the text's own
      // items begin, so adding 2 reaches the third of them and adding 3 the fourth.
      area.AcDbEntity::dwgOutFields(&entityPart);
      plat::MemoryDwgFiler dwg;
      ASSERT_EQ(area.dwgOutFields(&dwg), Acad::eOk);
      replaceVector(dwg, static_cast<std::size_t>(entityPart.tell()) + (c.normal ? 2 : 3), c.v);
      KRV_CStructArea fromDwg;
      EXPECT_NE(fromDwg.dwgInFields(&dwg), Acad::eOk);
      continue;
    }
    // What DXF kept goes through the binary format whole.
    plat::MemoryDwgFiler copy;
    ASSERT_EQ(fromDxf.dwgOutFields(&copy), Acad::eOk);
    copy.rewind();
    KRV_CStructArea again;
    ASSERT_EQ(again.dwgInFields(&copy), Acad::eOk);
    EXPECT_EQ(again.GetName(), L"Deck");
    EXPECT_EQ(again.location(), AcGePoint3d(3, 4, 0));
    EXPECT_EQ(again.textHeight(), 0.7);
    EXPECT_EQ(again.GetNr(), 6);
  }
}

TEST_F(Area, NameComesFromTheText)
{
  const struct {
    std::wstring text;
    std::wstring name;
  } cases[] = {
      {L"Slab A\\Pmore", L"Slab A"},
      {std::wstring(40, L'x'), std::wstring(32, L'x')},
      {L"", L"kept"},
  };
  for (const auto& c : cases) {
    KRV_CStructArea area;
    // Gives the empty text a name to leave in place. Of the other two, the first is cut at the
    // paragraph break and the 40 letters are cut to 32.
    area.SetName(L"kept");
    area.setContents(c.text.c_str());
    area.SetName(area.GetName1());
    EXPECT_EQ(area.GetName(), c.name) << std::string(c.text.begin(), c.text.end());
  }
}

TEST_F(Area, ListingShowsBeddingAsMaterialFactor)
{
  auto* area = new KRV_CStructArea();
  area->setDatabaseDefaults(db);
  area->SetName(L"A1");
  area->SetNr(5);
  // A negative value is listed as a factor on the material's bedding: -2 shows as 2*(as Material).
  // CQ is not set, and no tangential line may appear.
  area->SetCB(-2);
  // Sixteen edges make the list wrap: the first stands on the line with the label, the other
  // fifteen on the next.
  area->setEdgeIdArray(edges(16));
  Opened<KRV_CStructArea> opened(append(area), AcDb::kForRead);
  opened->InfoList(0);
  const std::wstring listed = plat::messageSink().commandLineText();
  EXPECT_NE(listed.find(L"vertical bedding    2*(as Material)\n"), std::wstring::npos);
  EXPECT_EQ(listed.find(L"tangential bedding"), std::wstring::npos);
  // One empty line before the outer bounds, then the first edge with its
  // label, fifteen edges, and an empty line.
  const std::wstring tail = L"\nouter bounds\n      Edges       1    \n"
                            L"2    3    4    5    6    7    8    9    10   11   12   13   14   15   16   \n\n";
  // Stops the test before the substr below: with a shorter listing the unsigned difference would
  // wrap to a huge start and substr would throw.
  ASSERT_GE(listed.size(), tail.size());
  EXPECT_EQ(listed.substr(listed.size() - tail.size()), tail);
  EXPECT_NE(listed.find(L"Slab width          0.2  TX 0.2  TY 0.2  TXY 0.2  TD 0.2\n"), std::wstring::npos);
  EXPECT_NE(listed.find(L"2*(as Material)\n\nouter bounds\n"), std::wstring::npos);
}

TEST_F(Area, ForwardingWithoutExtensions)
{
  // Created before the area, so that it is there to count the notice which the erase sends.
  LoadsNotices probe;
  auto* area = new KRV_CStructArea();
  area->setDatabaseDefaults(db);
  Opened<KRV_CStructArea> opened(append(area), AcDb::kForWrite);
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(opened->explode(pieces), Acad::eNotApplicable);
  EXPECT_TRUE(pieces.isEmpty());
  EXPECT_EQ(opened->audit(nullptr), Acad::eAuditFailed);
  AcDbExtents extents;
  EXPECT_EQ(opened->getGeomExtents(extents), Acad::eNotApplicable);
  EXPECT_EQ(opened->erase(true), Acad::eOk);
  EXPECT_EQ(probe.erased, 1);
  // 64 is the value of an area on which SetFix was never called.
  EXPECT_EQ(opened->getIBC(), 64);
}

TEST_F(Area, TransformCarriesFlaggedEdgesOnly)
{
  AcArray<AcDbObjectId> ids = edges(3);
  {
    // The inner blocks let go of the edges before the area is transformed, since transformBy has
    // to open them itself.
    Opened<KRV_CStructEdge> flagged(ids[0], AcDb::kForWrite);
    flagged->setHasToBeTransformed(true);
  }
  {
    Opened<KRV_CStructEdge> flaggedErased(ids[2], AcDb::kForWrite);
    flaggedErased->setHasToBeTransformed(true);
    // Flagged but erased: such an edge must neither move nor lose its flag.
    flaggedErased->erase();
  }
  auto* area = new KRV_CStructArea();
  area->setDatabaseDefaults(db);
  area->setEdgeIdArray(ids);
  const AcDbObjectId areaId = append(area);
  {
    Opened<KRV_CStructArea> opened(areaId, AcDb::kForWrite);
    EXPECT_EQ(opened->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))), Acad::eOk);
  }
  const auto firstY = [&](const AcDbObjectId& id) {
    // The last argument lets an erased edge be opened too; without it ids[2] could not be looked
    // at.
    Opened<KRV_CStructEdge> edge(id, AcDb::kForRead, true);
    AcGePoint3d p;
    edge->getPointAt(0, p);
    return std::make_pair(p.y, edge->getHasToBeTransformed());
  };
  // The flag is used up by the move: the edge goes from y = 0 to 5 and is no longer flagged.
  EXPECT_EQ(firstY(ids[0]), std::make_pair(5.0, false));
  EXPECT_EQ(firstY(ids[1]), std::make_pair(0.0, false));
  EXPECT_EQ(firstY(ids[2]), std::make_pair(0.0, true));
}

TEST_F(Area, WorldDrawEdgesClosesEachLoop)
{
  plat::gi::Recorder recorder;
  AcArray<AcGePoint3d> points;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(0, 1, 0)})
    points.append(p);
  AcArray<int> loops;
  // loops holds offsets into points, and a loop runs from one entry to the next. A single 0 bounds
  // no loop, so the first call adds nothing to the display list.
  loops.append(0);
  EXPECT_FALSE(KRV_CStructArea::worldDrawEdges(&recorder.worldDraw(), points, loops));
  loops.append(4);
  EXPECT_FALSE(KRV_CStructArea::worldDrawEdges(&recorder.worldDraw(), points, loops));
  ASSERT_EQ(recorder.displayList().size(), 1u);
  const auto* line = std::get_if<plat::gi::Polyline>(&recorder.displayList()[0].primitive);
  ASSERT_TRUE(line);
  // Four points and the first one again, which closes the loop.
  ASSERT_EQ(line->points.size(), 5u);
  EXPECT_TRUE(line->points[4].isEqualTo(points[0]));
  // Loops past the points or running backwards draw nothing.
  recorder.clear();
  AcArray<int> bad;
  // Three bad loops: 0 to 9 goes past the four points, 9 to 2 and 2 to 1 run backwards.
  for (const int start : {0, 9, 2, 1}) bad.append(start);
  KRV_CStructArea::worldDrawEdges(&recorder.worldDraw(), points, bad);
  ASSERT_EQ(recorder.displayList().size(), 0u);
}
