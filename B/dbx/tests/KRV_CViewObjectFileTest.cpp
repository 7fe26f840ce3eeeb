/*
 * Checks how a view object stores its block in DWG and DXF filers and in whole drawing files, and
 * how it reads the block back. Some tests let a view write itself and take the stream apart;
 * others build a block by hand, with Block and writeDwg or item by item, and read it into a view.
 * DWG data has no tags, so writer and reader must agree on the order and presence of fields by
 * version, filer type and class. The view's own field comes last, so its right value shows that
 * what precedes it was consumed to its exact length. The values in fill and expectFilled belong
 * together and must change together.
 */
#include "KRV_CViewObjectTestSupport.h"

#include "KRV_CBarMark.h"

#include "db/dblinks.h"
#include "db/dbplat.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using VO = KRV_CViewObject;

// A view-object block as a file may hold it, with the view's own field.
struct Block {
  // The highest version these tests expect to be read; 1201 is refused.
  Adesk::Int32 version = 1200;
  AcGePoint3d insert{1, 2, 0};
  double angle = 0.5;
  double anglePoly = 0.25;
  Adesk::Int32 type = VO::kOrig_SL;
  double nm = 2.0;
  // Both old ids go into the stream only for versions below 200.
  AcDbObjectId oldBarMark;
  AcDbObjectId oldStyle;
  std::vector<AcDbObjectId> adds;
  AcDbObjectId origin;  // copy filers only
  Adesk::Int32 kind = 0;
  // Set it only for view classes that carry end markers, with version 900 or later. The stream
  // does not announce the vectors, so a wrong choice shifts what follows.
  bool endMarker = false;  // a marker at the bar's end
  // Differs from the 42 of fill and the 5 of the end-marker test, so a check can tell which source
  // the value came from.
  Adesk::Int32 own = 77;
};

const AcGeVector3d kOffset(4, 5, 6);

// The block after the polyline part of `pline`, in DWG.
void writeDwg(plat::MemoryDwgFiler& f, const AcDbPolyline& pline, const Block& b)
{
  // The qualified call bypasses the virtual override. It writes the polyline part alone, even when
  // the caller passes a complete view.
  pline.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(b.version);
  f.writePoint3d(b.insert);
  f.writeDouble(b.angle);
  f.writeDouble(b.anglePoly);
  if (b.version < 200) f.writeSoftPointerId(b.oldBarMark);
  f.writeInt32(b.type);
  f.writeDouble(b.nm);
  if (b.version < 800) {
    // One text-block record of the old layout: no normal, five texts
    // before 400, offsets of placed texts only up to 601.
    for (int i = 0; i < (b.version < 400 ? 5 : 6); ++i) {
      f.writeBoolean(i == 0);
      if (i == 0 || b.version > 601) f.writeVector3d(i == 0 ? kOffset : AcGeVector3d());
    }
  } else {
    // One entry keyed by the null id. The tests find its record again through
    // getTextBlockVecs(nullptr).
    f.writeInt32(1);
    f.writeSoftPointerId(AcDbObjectId::kNull);
    KRV_CTextBlockVecs record;
    record.setNeeded(0, 1);
    record.setVector(0, kOffset);
    record.dwgOutFields(&f);
  }
  if (b.version < 200) f.writeHardPointerId(b.oldStyle);
  // Null ids are counted and written here, which the view's own writer does not do, so the tests
  // can show what the reader makes of them.
  f.writeInt32(static_cast<Adesk::Int32>(b.adds.size()));
  for (const AcDbObjectId& id : b.adds) f.writeSoftPointerId(id);
  if (f.filerType() == AcDb::kCopyFiler) f.writeSoftPointerId(b.origin);
  if (b.version >= 800 && f.filerType() != AcDb::kDeepCloneFiler) f.writeInt32(b.kind);
  if (b.version >= 900 && b.endMarker) {
    // No marker at the first end, one at the second. Two vectors follow for the marker that exists
    // and none for the other.
    f.writeBoolean(0);
    f.writeBoolean(1);
    f.writeVector3d(kOffset);
    f.writeVector3d(-kOffset);
  }
  char reserved = 9;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
  f.writeInt32(b.own);
  // Leaves the filer at its start, ready for dwgInFields.
  f.rewind();
}

std::vector<AcDbObjectId> ids(const AcArray<AcDbObjectId>& list) { return {list.begin(), list.end()}; }

class ViewObjectFileTest : public ViewDbTest {
protected:
  void SetUp() override
  {
    ViewDbTest::SetUp();
    // The polylines a and b are valid additions. The point x is not one, and also serves as the
    // style id of the oldest blocks.
    a = addPolyline();
    b = addPolyline();
    x = addPoint();
  }

  // A view with every member of the block away from its default.
  template <class T = TestView>
  void fill(T& view)
  {
    // The doubles here are exact in binary, so expectFilled can compare them with EXPECT_EQ after
    // a round trip.
    view.setInsert(AcGePoint3d(10, 20, 0));
    view.setAngles(1.25, 2.5);
    view.setViewType(VO::kVE_BM);
    view.setNmCorrect(0.5);
    KRV_CTextBlockVecs& record = view.getTextBlockVecsNc(nullptr);
    // Uses part 2 and not part 0, so a record whose parts were shifted would be noticed.
    record.setNeeded(2, 1);
    record.setVector(2, kOffset);
    // The null between two valid ids shows whether a writer skips it and lowers the count to
    // match.
    view.getAdditionsIdListNc() = idList({a, AcDbObjectId::kNull, b});
    view.setKindOfBlock(KRV_CNBEnums::kStdBlock);
    view.setReserved(5);
    view.own = 42;
  }

  // A view with other values everywhere.
  static void scramble(TestView& view)
  {
    // Put on a view before reading, these values make sure that a later match with expectFilled
    // comes from the reader and not from leftovers.
    view.setInsert(AcGePoint3d(-1, -1, -1));
    view.setAngles(0.0, 0.0);
    view.setViewType(VO::kUndefined);
    view.setNmCorrect(1.0);
    view.getTextBlockVecsNc(nullptr) = KRV_CTextBlockVecs();
    view.getAdditionsIdListNc() = idList({AcDbObjectId::kNull});
    view.setKindOfBlock(KRV_CNBEnums::kNoBlock);
    view.own = 0;
  }

  // The expected additions are passed in because a list read back lacks the null that fill puts
  // into the original.
  void expectFilled(const TestView& view, const std::vector<AcDbObjectId>& adds)
  {
    EXPECT_EQ(view.getPtInsert(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(view.getAngle(), 1.25);
    EXPECT_EQ(view.getAnglePoly(), 2.5);
    EXPECT_EQ(view.getViewType(), VO::kVE_BM);
    EXPECT_EQ(view.getNmCorrect(), 0.5);
    EXPECT_EQ(view.getTextBlockVecs(nullptr).getNeeded(2), 1);
    EXPECT_EQ(view.getTextBlockVecs(nullptr).getVector(2), kOffset);
    EXPECT_EQ(ids(view.getAdditionsIdList()), adds);
    EXPECT_EQ(view.kindOfBlock(), KRV_CNBEnums::kStdBlock);
    EXPECT_EQ(view.versionRead, 1200);
    EXPECT_EQ(view.own, 42);
  }

  AcDbObjectId a, b, x;
};

}  // namespace

TEST_F(ViewObjectFileTest, DwgBlockLayoutAndRoundTrip)
{
  TestView view;
  fill(view);
  // Set on the source only; the copy read at the end must still have a thickness of 0.0.
  view.setThickness(3.0);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view.dwgOutFields(&f), Acad::eOk);

  plat::MemoryDwgFiler plinePart(AcDb::kFileFiler);
  // Writing the polyline part alone gives its length. Seeking to that offset skips it without
  // knowing its format, provided the view writes this part first.
  view.AcDbPolyline::dwgOutFields(&plinePart);
  f.seek(plinePart.tell(), AcDb::kSeekFromStart);
  Adesk::Int32 version = 0, type = 0, count = 0, kind = 0, marker = 0, own = 0;
  AcGePoint3d insert;
  double angle = 0, anglePoly = 0, nm = 0;
  f.readInt32(&version);
  f.readPoint3d(&insert);
  f.readDouble(&angle);
  f.readDouble(&anglePoly);
  f.readInt32(&type);
  f.readDouble(&nm);
  KRV_CVpDepData<KRV_CTextBlockVecs> map;
  // The map reads its own count and keys, which leaves the filer exactly at the count of
  // additions.
  ASSERT_EQ(map.dwgInFields(&f, 1200), Acad::eOk);
  EXPECT_EQ(map.get(AcDbObjectId::kNull).getVector(2), kOffset);
  f.readInt32(&count);
  std::vector<AcDbObjectId> written;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    f.readSoftPointerId(&id);
    written.push_back(id);
  }
  f.readInt32(&kind);
  // The null buffer lets the filer allocate the memory. It then belongs to the caller and is
  // released with acdbFree below.
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(f.readBChunk(&chunk), Acad::eOk);
  ASSERT_EQ(chunk.clen, 1);
  EXPECT_EQ(chunk.buf[0], 5);
  acdbFree(chunk.buf);
  f.readInt32(&marker);
  f.readInt32(&own);
  // The single reads above go unchecked; this status stands for them.
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(version, 1200);
  EXPECT_EQ(insert, AcGePoint3d(10, 20, 0));
  EXPECT_EQ(angle, 1.25);
  EXPECT_EQ(anglePoly, 2.5);
  EXPECT_EQ(type, VO::kVE_BM);
  EXPECT_EQ(nm, 0.5);
  // The null addition is left out (the view's list as it stands).
  EXPECT_EQ(written, (std::vector<AcDbObjectId>{a, b}));
  EXPECT_EQ(ids(view.getAdditionsIdList()), (std::vector<AcDbObjectId>{a, AcDbObjectId::kNull, b}));
  // The standard block is written as 1, though a stored 2 reads as the same kind in the older
  // blocks.
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(marker, 48664173);
  EXPECT_EQ(own, 42);

  // The reserved byte is never read.
  TestView copy;
  // Reading by hand moved the position to the end, so the same bytes need a rewind before the view
  // reads them.
  f.rewind();
  ASSERT_EQ(copy.dwgInFields(&f), Acad::eOk);
  expectFilled(copy, {a, b});
  EXPECT_EQ(copy.reserved(), 0);
  EXPECT_EQ(copy.thickness(), 0.0);
  // A file filer carries no source id; copy filers do.
  EXPECT_TRUE(copy.origViewId().isNull());
}

TEST_F(ViewObjectFileTest, DxfBlockLayoutAndRoundTrip)
{
  TestView view;
  fill(view);
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view.dxfOutFields(&f), Acad::eOk);
  plat::MemoryDxfFiler plinePart(AcDb::kFileFiler);
  view.AcDbPolyline::dxfOutFields(&plinePart);
  plat::MemoryDxfFiler mapPart(AcDb::kFileFiler);
  KRV_CVpDepData<KRV_CTextBlockVecs> map;
  // Only the number of items this map writes is used below, so it need not match the view's record
  // in full.
  map.get(AcDbObjectId::kNull).setVector(2, kOffset);
  map.dxfOutFields(&mapPart);

  // Drops the leading polyline items, so that index 0 is the subclass marker of the view's own
  // block.
  const std::vector<plat::DxfItem> items(f.items().begin() + static_cast<long>(plinePart.items().size()),
                                         f.items().end());
  const std::size_t m = mapPart.items().size();
  // Seven items before the map, its m items, then seven after: the count, two ids, the kind, the
  // binary chunk, the marker number and the own field.
  ASSERT_EQ(items.size(), 7 + m + 7);
  const std::vector<int> head{100, 90, 10, 50, 50, 90, 40};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(items[i].code, head[i]) << i;
  // The null addition is left out, as the binary writer leaves it.
  const std::vector<int> tail{90, 330, 330, 70, 310, 90, 90};
  for (std::size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(items[7 + m + i].code, tail[i]) << i;
  EXPECT_EQ(items[0].value.string, L"TestView");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[2].value.coords[0], 10.0);
  EXPECT_EQ(items[3].value.coords[0], 1.25);
  EXPECT_EQ(items[4].value.coords[0], 2.5);
  EXPECT_EQ(items[5].value.integer, VO::kVE_BM);
  EXPECT_EQ(items[6].value.coords[0], 0.5);
  EXPECT_EQ(items[7 + m].value.integer, 2);
  // Offset 3 after the map, since the count and the ids of a and b take offsets 0 to 2.
  EXPECT_EQ(items[7 + m + 3].value.integer, 1);
  EXPECT_EQ(items[7 + m + 4].value.binary, std::vector<std::uint8_t>{5});
  EXPECT_EQ(items[7 + m + 5].value.integer, 48664173);

  TestView copy;
  scramble(copy);
  f.rewindFiler();
  ASSERT_EQ(copy.dxfInFields(&f), Acad::eOk);
  expectFilled(copy, {a, b});
  // No item may be left over, nor may the reader stop short of the own field.
  EXPECT_EQ(f.position(), f.items().size());
}

TEST_F(ViewObjectFileTest, NewerOrForeignBlocksAreRefused)
{
  TestView view;
  fill(view);
  // A refused block must leave the view as fill made it, with the derived part not reached. The
  // version is the exception: versionRead takes the refused number, as checked apart from this.
  const auto expectUnchanged = [&](const TestView& v) {
    EXPECT_EQ(v.getPtInsert(), AcGePoint3d(10, 20, 0));
    EXPECT_EQ(v.getViewType(), VO::kVE_BM);
    EXPECT_EQ(v.getNmCorrect(), 0.5);
    EXPECT_EQ(ids(v.getAdditionsIdList()), (std::vector<AcDbObjectId>{a, AcDbObjectId::kNull, b}));
    EXPECT_FALSE(v.ownRead);
  };

  Block newer;
  newer.version = 1201;
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  writeDwg(dwg, view, newer);
  // eMakeMeProxy asks the database to keep the object as a proxy, so the data of a newer version
  // is not lost.
  EXPECT_EQ(view.dwgInFields(&dwg), Acad::eMakeMeProxy);
  EXPECT_EQ(view.versionRead, 1201);
  expectUnchanged(view);

  // DXF has a lower limit too: 199 is refused, although the DWG reader still takes version 150.
  for (Adesk::Int32 version : {1201, 199}) {
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
    view.AcDbPolyline::dxfOutFields(&dxf);
    dxf.writeString(AcDb::kDxfSubclass, L"TestView");
    dxf.writeInt32(AcDb::kDxfInt32, version);
    // This point would show up as the insert if the reader went on past a refused version.
    dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(7, 7, 7));
    dxf.rewindFiler();
    EXPECT_EQ(view.dxfInFields(&dxf), Acad::eMakeMeProxy) << version;
    EXPECT_EQ(view.versionRead, version);
    expectUnchanged(view);
  }

  // Another subclass marker.
  plat::MemoryDxfFiler other(AcDb::kFileFiler);
  view.AcDbPolyline::dxfOutFields(&other);
  // The version is valid, so the name alone causes the refusal, and the result is a sequence error
  // instead of a proxy.
  other.writeString(AcDb::kDxfSubclass, L"KRV_CRcSLView");
  other.writeInt32(AcDb::kDxfInt32, 1200);
  other.rewindFiler();
  EXPECT_EQ(view.dxfInFields(&other), Acad::eBadDxfSequence);
  expectUnchanged(view);
}

TEST_F(ViewObjectFileTest, OlderDwgBlocks)
{
  AcDbPolyline far;
  // A vertex far out of range. Blocks of 150 and 650 must have it moved to the origin, while 700
  // and 800 keep it as stored.
  far.addVertexAt(0, AcGePoint2d(1e39, 0));
  far.addVertexAt(1, AcGePoint2d(3, 4));

  struct Case {
    Adesk::Int32 version;
    bool vertexReset;
    bool kindRead;
  };
  for (const Case& c : {Case{650, true, false}, Case{700, false, false}, Case{800, false, true},
                        Case{150, true, false}}) {
    Block block;
    block.version = c.version;
    // Reaches the stream from version 800 on. For 150, 650 and 700 the view must keep its default,
    // kNoBlock.
    block.kind = 2;
    block.adds = {a, AcDbObjectId::kNull, b};
    block.oldStyle = x;
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeDwg(f, far, block);
    TestView view;
    ASSERT_EQ(view.dwgInFields(&f), Acad::eOk) << c.version;
    EXPECT_EQ(view.versionRead, c.version);
    EXPECT_EQ(view.own, 77) << c.version;
    AcGePoint3d first;
    ASSERT_EQ(view.getPointAt(0, first), Acad::eOk);
    EXPECT_EQ(first, c.vertexReset ? AcGePoint3d::kOrigin : AcGePoint3d(1e39, 0, 0)) << c.version;
    EXPECT_EQ(view.getTextBlockVecs(nullptr).getVector(0), kOffset) << c.version;
    // The DWG reader drops the stored null and closes the gap, so three stored ids become two.
    EXPECT_EQ(ids(view.getAdditionsIdList()), (std::vector<AcDbObjectId>{a, b}));
    // A stored 2 is a view in a block.
    EXPECT_EQ(view.kindOfBlock(), c.kindRead ? KRV_CNBEnums::kStdBlock : KRV_CNBEnums::kNoBlock) << c.version;
    // A plain view drops the style id of the oldest blocks.
    EXPECT_EQ(view.styleIdSet, 0);
  }

  // The laying-line view of the oldest blocks takes it over.
  const NamedViewClass slClass(L"KRV_CRcSLView");
  Block oldest;
  oldest.version = 150;
  oldest.oldStyle = x;
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  writeDwg(f, far, oldest);
  NamedView sl;
  ASSERT_EQ(sl.dwgInFields(&f), Acad::eOk);
  // The id must be handed over exactly once, not merely end up with the right value.
  EXPECT_EQ(sl.styleIdSet, 1);
  EXPECT_EQ(sl.styleId, x);
}

TEST_F(ViewObjectFileTest, OlderDxfBlocks)
{
  // Before 800 one text-block record without a normal and no kind of
  // block; before 900 no end markers.
  const NamedViewClass bmClass(L"KRV_CRcBMView");
  for (Adesk::Int32 version : {700, 800, 899}) {
    NamedView view;
    // Preset because a block of 700 has no kind: the value must survive the reading.
    view.setKindOfBlock(KRV_CNBEnums::kStdBlock);
    plat::MemoryDxfFiler f(AcDb::kFileFiler);
    view.AcDbPolyline::dxfOutFields(&f);
    f.writeString(AcDb::kDxfSubclass, L"TestView");
    f.writeInt32(AcDb::kDxfInt32, version);
    f.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(1, 2, 0));
    f.writeDouble(AcDb::kDxfAngle, 0.5);
    f.writeDouble(AcDb::kDxfAngle, 0.25);
    f.writeInt32(AcDb::kDxfInt32, VO::kCopy_BM);
    f.writeDouble(AcDb::kDxfReal, 2.0);
    if (version < 800) {
      // Version 700 lies above 601, so each of the six flags has its vector, also for parts that
      // are not placed.
      for (int i = 0; i < 6; ++i) {
        f.writeBoolean(AcDb::kDxfInt32, i == 0 ? 1 : 0);
        f.writeVector3d(AcDb::kDxfNormalX, i == 0 ? kOffset : AcGeVector3d());
      }
    } else {
      KRV_CVpDepData<KRV_CTextBlockVecs> map;
      map.get(AcDbObjectId::kNull).setVector(0, kOffset);
      map.dxfOutFields(&f);
    }
    f.writeInt32(AcDb::kDxfInt32, 2);
    f.writeObjectId(AcDb::kDxfSoftPointerId, AcDbObjectId::kNull);
    f.writeObjectId(AcDb::kDxfSoftPointerId, a);
    if (version >= 800) f.writeInt16(AcDb::kDxfInt16, 2);
    char reserved = 0;
    f.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, &reserved});
    f.writeInt32(AcDb::kDxfInt32, 48664173);
    f.writeInt32(AcDb::kDxfInt32, 77);
    f.rewindFiler();
    ASSERT_EQ(view.dxfInFields(&f), Acad::eOk) << version;
    EXPECT_EQ(view.versionRead, version);
    EXPECT_EQ(view.getPtInsert(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(view.getViewType(), VO::kCopy_BM);
    EXPECT_EQ(view.getTextBlockVecs(nullptr).getVector(0), kOffset) << version;
    // Unlike the DWG reader, the DXF reader keeps a stored null in its place.
    EXPECT_EQ(ids(view.getAdditionsIdList()), (std::vector<AcDbObjectId>{AcDbObjectId::kNull, a}));
    // Before 800 the kind stays; a stored 2 is a view in a block.
    EXPECT_EQ(view.kindOfBlock(), KRV_CNBEnums::kStdBlock) << version;
    EXPECT_EQ(view.own, 77) << version;
  }
}

TEST_F(ViewObjectFileTest, CopyAndDeepCloneFilers)
{
  // The source must be in the database, as its object id is what the copy has to name as its
  // origin.
  const AcDbObjectId sourceId = append(new TestView());
  TestView* source = openView(sourceId);
  fill(*source);

  plat::MemoryDwgFiler copyFiler(AcDb::kCopyFiler);
  ASSERT_EQ(source->dwgOutFields(&copyFiler), Acad::eOk);
  TestView copy;
  copyFiler.rewind();
  ASSERT_EQ(copy.dwgInFields(&copyFiler), Acad::eOk);
  EXPECT_EQ(copy.origViewId(), sourceId);
  expectFilled(copy, {a, b});

  // A deep clone keeps the kind of block it was made with.
  plat::MemoryDwgFiler cloneFiler(AcDb::kDeepCloneFiler);
  ASSERT_EQ(source->dwgOutFields(&cloneFiler), Acad::eOk);
  TestView clone;
  cloneFiler.rewind();
  ASSERT_EQ(clone.dwgInFields(&cloneFiler), Acad::eOk);
  // The kind is not written to this filer, so the clone keeps the default of a new view. The own
  // field still matches, so the reader skips the kind as well.
  EXPECT_EQ(clone.kindOfBlock(), KRV_CNBEnums::kNoBlock);
  EXPECT_TRUE(clone.origViewId().isNull());
  EXPECT_EQ(clone.own, 42);

  // DXF copy filers carry the view's own source id.
  TestView dxfSource;
  // This copy was never added to a database and has no id of its own. What it passes on is the
  // source id it got from the DWG copy filer.
  plat::MemoryDxfFiler dxfCopy(AcDb::kCopyFiler);
  ASSERT_EQ(copy.dxfOutFields(&dxfCopy), Acad::eOk);
  dxfCopy.rewindFiler();
  ASSERT_EQ(dxfSource.dxfInFields(&dxfCopy), Acad::eOk);
  EXPECT_EQ(dxfSource.origViewId(), sourceId);
  EXPECT_EQ(dxfSource.own, 42);
  source->close();
}

TEST_F(ViewObjectFileTest, EndMarkersOnlyInBendingShapeAndSingleBarViews)
{
  for (const wchar_t* name : {L"KRV_CRcBMView", L"KRV_CRcSBView", L"KRV_CRcSLView"}) {
    const NamedViewClass kind(name);
    const bool files = std::wstring(name) != L"KRV_CRcSLView";
    NamedView view;
    view.getEndMarkerNc().setEndMarkerExist(1, 1);
    view.getEndMarkerNc().setVecEndMarker(1, 0, kOffset);
    view.getEndMarkerNc().setVecEndMarker(1, 1, -kOffset);
    view.own = 5;

    plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
    ASSERT_EQ(view.dxfOutFields(&dxf), Acad::eOk);
    int vectors = 0;
    // Group code 210 marks the marker vectors here. The 0 expected for the laying-line view shows
    // that nothing else in these items uses it.
    for (const plat::DxfItem& item : dxf.items()) vectors += item.code == 210 ? 1 : 0;
    EXPECT_EQ(vectors, files ? 2 : 0) << name;

    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    ASSERT_EQ(view.dwgOutFields(&dwg), Acad::eOk);
    // Format 0 is DWG and 1 is DXF. Both filers are rewound in each round, though one is read.
    for (int format = 0; format < 2; ++format) {
      NamedView copy;
      dwg.rewind();
      dxf.rewindFiler();
      ASSERT_EQ(format == 0 ? copy.dwgInFields(&dwg) : copy.dxfInFields(&dxf), Acad::eOk);
      EXPECT_EQ(copy.own, 5) << name;
      EXPECT_EQ(copy.getEndMarker().getEndMarkerExist(1), files ? 1 : 0) << name;
      EXPECT_EQ(copy.getEndMarker().getVecEndMarker(1, 1), files ? -kOffset : AcGeVector3d()) << name;
    }

    // Blocks before 900 keep them elsewhere.
    Block old;
    // The last version before end markers joined the block, paired below with 900, the first one
    // that has them.
    old.version = 899;
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeDwg(f, view, old);
    NamedView older;
    ASSERT_EQ(older.dwgInFields(&f), Acad::eOk) << name;
    EXPECT_EQ(older.own, 77) << name;
    Block newer;
    newer.version = 900;
    // Follows the class, because the reader expects the vectors by class. Writing them for the
    // laying-line view would make it take marker data for the reserved chunk.
    newer.endMarker = files;
    plat::MemoryDwgFiler g(AcDb::kFileFiler);
    writeDwg(g, view, newer);
    NamedView read;
    ASSERT_EQ(read.dwgInFields(&g), Acad::eOk) << name;
    EXPECT_EQ(read.own, 77) << name;
    EXPECT_EQ(read.getEndMarker().getVecEndMarker(1, 0), files ? kOffset : AcGeVector3d()) << name;
  }
}

TEST_F(ViewObjectFileTest, FadedOutViewsReadFromFilesAreNoted)
{
  struct Case {
    AcDb::Visibility visibility;
    AcDb::FilerType type;
    bool noted;
  };
  for (const Case& c : {Case{AcDb::kInvisible, AcDb::kFileFiler, true}, Case{AcDb::kVisible, AcDb::kFileFiler, false},
                        Case{AcDb::kInvisible, AcDb::kCopyFiler, false}}) {
    TestView view;
    view.setVisibility(c.visibility);
    for (int format = 0; format < 2; ++format) {
      // The note is kept per database, so it is cleared before each read; otherwise an earlier
      // round could satisfy the check.
      KRV_CBarMark::setFadedOutObjtsExist(false, db);
      TestView read;
      if (format == 0) {
        plat::MemoryDwgFiler f(c.type);
        ASSERT_EQ(view.dwgOutFields(&f), Acad::eOk);
        f.rewind();
        ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
      } else {
        plat::MemoryDxfFiler f(c.type);
        ASSERT_EQ(view.dxfOutFields(&f), Acad::eOk);
        f.rewindFiler();
        ASSERT_EQ(read.dxfInFields(&f), Acad::eOk);
      }
      EXPECT_EQ(KRV_CBarMark::getFadedOutObjtsExist(db), c.noted) << format << " " << c.type;
    }
  }
  KRV_CBarMark::setFadedOutObjtsExist(false, db);
}

TEST_F(ViewObjectFileTest, DamagedAdditionCountsEndWithTheRecord)
{
  AcDbPolyline pline;
  // The counts claim two billion ids.
  TestView view;
  plat::MemoryDwgFiler damaged(AcDb::kFileFiler);
  {
    pline.AcDbPolyline::dwgOutFields(&damaged);
    damaged.writeInt32(1200);
    damaged.writePoint3d(AcGePoint3d::kOrigin);
    damaged.writeDouble(0.0);
    damaged.writeDouble(0.0);
    damaged.writeInt32(VO::kOrig_SL);
    damaged.writeDouble(1.0);
    // An empty text-block map: zero entries, so the count of additions follows directly.
    damaged.writeInt32(0);
    damaged.writeInt32(2000000000);
    // The data ends after this one id, far short of the count.
    damaged.writeSoftPointerId(a);
    damaged.rewind();
  }
  // The reader must stop at the end of the data and report it. Sizing the list by the count first
  // would ask for about 16 GB at 8 bytes an id.
  EXPECT_NE(view.dwgInFields(&damaged), Acad::eOk);
  // The id read before the data ran out stays in the list.
  EXPECT_EQ(ids(view.getAdditionsIdList()), (std::vector<AcDbObjectId>{a}));

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  pline.AcDbPolyline::dxfOutFields(&dxf);
  dxf.writeString(AcDb::kDxfSubclass, L"TestView");
  dxf.writeInt32(AcDb::kDxfInt32, 1200);
  dxf.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
  dxf.writeDouble(AcDb::kDxfAngle, 0.0);
  dxf.writeDouble(AcDb::kDxfAngle, 0.0);
  dxf.writeInt32(AcDb::kDxfInt32, VO::kOrig_SL);
  dxf.writeDouble(AcDb::kDxfReal, 1.0);
  dxf.writeInt32(AcDb::kDxfInt32, 0);
  dxf.writeInt32(AcDb::kDxfInt32, 2000000000);
  dxf.writeObjectId(AcDb::kDxfSoftPointerId, b);
  dxf.rewindFiler();
  TestView fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(ids(fromDxf.getAdditionsIdList()), (std::vector<AcDbObjectId>{b}));
}

// An addition naming what an addition is not is left null in its place
// once the file is read, though the list grew meanwhile (its storage moved).
TEST_F(ViewObjectFileTest, AnAdditionNamingAnotherKindIsLeftNullInAListThatGrewWhileReading)
{
  TestView* view = openView(append(new TestView()));
  Block block;
  block.adds = {x, a};
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  writeDwg(f, *view, block);
  // While the database counts as reading a file, the check of the additions' kind waits for
  // mendReadLinks, since a named object might not be loaded yet.
  ASSERT_EQ(plat::setReadingFile(db, true), Acad::eOk);
  ASSERT_EQ(view->dwgInFields(&f), Acad::eOk);
  // Growing from 2 to 1002 entries moves the storage. Whatever is remembered for the later check
  // must therefore not be the address of an element.
  for (int i = 0; i < 1000; ++i) view->getAdditionsIdListNc().append(b);
  plat::mendReadLinks(db);
  ASSERT_EQ(plat::setReadingFile(db, false), Acad::eOk);
  const AcArray<AcDbObjectId>& adds = view->getAdditionsIdList();
  ASSERT_EQ(adds.length(), 1002);
  // The entry for the point x becomes null but is not removed, so a stays at index 1.
  EXPECT_TRUE(adds[0].isNull());
  EXPECT_EQ(adds[1], a);
  EXPECT_EQ(adds[2], b);
  view->close();
}

TEST_F(ViewObjectFileTest, DrawingFilesKeepTheBlock)
{
  const AcDbObjectId viewId = append(new TestView());
  TestView* view = openView(viewId);
  fill(*view);
  view->getAdditionsIdListNc() = idList({a, b});
  // Object ids hold for one open database, while handles are stored in the file. The handle
  // therefore finds the view again after reading.
  const AcDbHandle handle = view->objectId().handle();
  view->close();

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  for (int format = 0; format < 2; ++format) {
    // Built without default contents, as a database that is to be filled from a file should be.
    AcDbDatabase* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"views.bin") : plat::readDxf(read, dxf, L"views.dxf"),
              Acad::eOk);
    // Translates an id of the original drawing into the one read, by its handle. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    const auto idOf = [&](const AcDbObjectId& original) {
      AcDbObjectId id;
      EXPECT_EQ(read->getAcDbObjectId(id, false, original.handle()), Acad::eOk);
      return id;
    };
    AcDbObjectId readId;
    ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
    // The cast also fails if the view came back as a proxy, so it proves that the real class was
    // restored.
    const auto* copy = dynamic_cast<TestView*>(obj);
    ASSERT_NE(copy, nullptr) << format;
    expectFilled(*copy, {idOf(a), idOf(b)});
    // The object must be closed before its database is destroyed.
    obj->close();
    destroyDatabase(read);
  }
}
