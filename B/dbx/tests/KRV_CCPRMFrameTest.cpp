// Detail frames: construction, their DWG and DXF records, the frame list of
// each drawing, and frames in drawing files.
#include "KRV_CCPRMFrame.h"

#include "KRV_CCPRMTestSupport.h"
#include "RcParamTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The member open remembers the one frame a test holds open, so that TearDown can close it even
// after a failed ASSERT. A test that closes the frame itself must set open to null, or it would be
// closed twice.
class CPRMFrameTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    registerCPRMClasses();
    // Saved without proxy graphics: drawing a frame asks for the module's
    // parameters, whose classes these tests have not registered.
    db->setSaveproxygraphics(0);
    // Two ids to serve as layings in the records. The tests that use them compare ids only, so the
    // objects behind them need not be layings.
    a = addPoint();
    b = addPoint();
  }
  void TearDown() override
  {
    if (open) open->close();
    RcBaseDbTest::TearDown();
  }

  // A frame appended to the block (model space by default) and open for write.
  KRV_CCPRMFrame* addFrame(const wchar_t* detail, const AcDbPolyline& outline = rectangle(0, 0, 4, 3),
                           AcDbObjectId block = AcDbObjectId::kNull)
  {
    const AcDbObjectId id = append(new KRV_CCPRMFrame(outline, detail), block);
    // Only one frame is remembered: a test has to close the previous one before it calls this
    // again, or TearDown would no longer reach it.
    open = openForWrite<KRV_CCPRMFrame>(id);
    return open;
  }
  // A closed frame appended to model space and listed.
  AcDbObjectId listFrame(const wchar_t* detail, const AcDbPolyline& outline)
  {
    const AcDbObjectId id = append(new KRV_CCPRMFrame(outline, detail));
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    // Appending a frame does not list it; that takes this call or a reader. The list then holds
    // the plain pointer.
    KRV_CCPRMFrame::addToFrameList(KRV_CCPRMFrame::cast(obj));
    obj->close();
    return id;
  }
  // The pointer is returned after the object has been closed. The tests use it mainly for its
  // identity, to compare with what the list and the lookups return.
  static KRV_CCPRMFrame* frameOf(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    obj->close();
    return KRV_CCPRMFrame::cast(obj);
  }
  bool listed(const KRV_CCPRMFrame* frame) const
  {
    // Looks in the list kept for db, whichever drawing is the working one. The cast is needed
    // because the list is keyed by non-const pointers; nothing is changed through it.
    return KRV_CCPRMFrame::ms_AllCPRMFramesMDI.get(db).count(const_cast<KRV_CCPRMFrame*>(frame)) == 1;
  }
  // Numbers are compared exactly, without a tolerance. That works for values such as the angle
  // 0.75 and the height 2.5, which a double holds without rounding.
  static void expectRecord(const KRV_CCPRMFrame& frame, const FrameRecord& r)
  {
    EXPECT_EQ(frame.getStrDetail(), CString(r.detail));
    EXPECT_EQ(frame.getAddedCPRMLayings(), KRV_CCPRMFrame::LayingIds(r.layings.begin(), r.layings.end()));
    EXPECT_EQ(frame.getVecToBlock(), r.vecToBlock);
    EXPECT_EQ(frame.getAngle4Block(), r.angle);
    EXPECT_EQ(frame.getStyleText().m_Height, r.textHeight);
  }

  AcDbObjectId a, b;
  KRV_CCPRMFrame* open = nullptr;
};

}  // namespace

TEST_F(CPRMFrameTest, ConstructionClosesACopyOfTheOutline)
{
  const AcDbPolyline& outline = rectangle(1, 2, 5, 4);
  KRV_CCPRMFrame frame(outline, L"Detail A");
  EXPECT_TRUE(frame.isClosed());
  ASSERT_EQ(frame.numVerts(), 4u);
  AcGePoint3d p;
  // Vertex 2 is the corner opposite the first: the rectangle from (1, 2) to (5, 4) has it at (5,
  // 4).
  ASSERT_EQ(frame.getPointAt(2, p), Acad::eOk);
  EXPECT_EQ(p, AcGePoint3d(5, 4, 0));
  EXPECT_EQ(frame.getStrDetail(), CString(L"Detail A"));
  EXPECT_TRUE(frame.getAddedCPRMLayings().empty());
  // The vector of a new frame is not zero, so a test for zero length would not recognise a frame
  // that has none yet.
  EXPECT_EQ(frame.getVecToBlock(), AcGeVector3d(-3.4028234663852886e38, -3.4028234663852886e38, -3.4028234663852886e38));
  EXPECT_EQ(frame.getAngle4Block(), 0.0);
  EXPECT_EQ(frame.isInABlock(), 0);
  EXPECT_EQ(frame.getStyleText().m_Color, 2);
  EXPECT_EQ(frame.getStyleText().m_Height, 3.5);
  // Not in a drawing: nothing to list.
  KRV_CCPRMFrame::addToFrameList(&frame);
  // The frame lives on the stack, so a pointer to it kept in the list would dangle once this test
  // returns.
  EXPECT_TRUE(KRV_CCPRMFrame::getAllCPRMFrames().empty());
}

TEST_F(CPRMFrameTest, DwgRecordReadsAndWritesEveryField)
{
  KRV_CCPRMFrame* frame = addFrame(L"old");
  FrameRecord r;
  // One id twice and possibly out of order, to show that the frame keeps a set: three ids go in,
  // two are expected back.
  r.layings = {b, a, b};
  plat::MemoryDwgFiler in;
  writeDwg(in, *frame, r);
  ASSERT_EQ(frame->dwgInFields(&in), Acad::eOk);
  r.layings = {a, b};
  expectRecord(*frame, r);

  plat::MemoryDwgFiler out;
  ASSERT_EQ(frame->dwgOutFields(&out), Acad::eOk);
  plat::MemoryDwgFiler polylinePart;
  // The frame writes its polyline part first and its own fields after it. Writing that part alone
  // gives its length, and the seek below then lands on the frame's first own field.
  frame->AcDbPolyline::dwgOutFields(&polylinePart);
  out.seek(polylinePart.tell(), AcDb::kSeekFromStart);
  Adesk::Int32 version = 0, marker = 0;
  AcString detail;
  Adesk::Int16 count = 0;
  AcDbSoftPointerId first, second;
  // From here the order of the reads is the order of the record; one read too many or too few
  // would shift all that follow.
  out.readInt32(&version);
  out.readString(detail);
  out.readInt16(&count);
  out.readSoftPointerId(&first);
  out.readSoftPointerId(&second);
  KRV_CStyleText style;
  CString missing;
  int repeats = 0;
  // The text style reads its own fields from the same filer and has to be told the record's
  // version, 1200.
  ASSERT_EQ(style.dwgInFields(&out, 1200, nullptr, CString(), missing, repeats), Acad::eOk);
  AcGeVector3d vec;
  double angle = 0.0;
  out.readVector3d(&vec);
  out.readDouble(&angle);
  ads_binary chunk{0, nullptr};
  // The filer allocates the buffer of the chunk, so it is given back with acdbFree below.
  ASSERT_EQ(out.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  EXPECT_EQ(chunk.buf[0], 0);
  acdbFree(chunk.buf);
  ASSERT_EQ(out.readInt32(&marker), Acad::eOk);
  EXPECT_EQ(version, 1200);
  EXPECT_EQ(std::wstring(detail.kwszPtr()), L"D7");
  EXPECT_EQ(count, 2);
  // The ids are written in ascending order, whichever of the two points got the smaller id.
  EXPECT_EQ((std::vector<AcDbObjectId>{first, second}), (std::vector<AcDbObjectId>{std::min(a, b), std::max(a, b)}));
  EXPECT_EQ(style.m_Height, 2.5);
  EXPECT_EQ(vec, r.vecToBlock);
  EXPECT_EQ(angle, 0.75);
  // The marker is the last field, so finding it intact also shows that the reads before it took up
  // exactly the record.
  EXPECT_EQ(marker, 48664173);

  // A record without layings empties the set.
  r.layings.clear();
  plat::MemoryDwgFiler none;
  writeDwg(none, *frame, r);
  // The frame still holds a and b at this point; an empty set afterwards means that reading
  // replaces the layings and does not add to them.
  ASSERT_EQ(frame->dwgInFields(&none), Acad::eOk);
  EXPECT_TRUE(frame->getAddedCPRMLayings().empty());
}

TEST_F(CPRMFrameTest, DxfRecordWritesItsGroupsInOrderAndReadsThemBack)
{
  KRV_CCPRMFrame* frame = addFrame(L"old");
  FrameRecord r;
  r.layings = {a, b};
  plat::MemoryDxfFiler in;
  writeDxf(in, *frame, r, L"KRV_CCPRMFrame");
  ASSERT_EQ(frame->dxfInFields(&in), Acad::eOk);
  expectRecord(*frame, r);

  plat::MemoryDxfFiler out;
  ASSERT_EQ(frame->dxfOutFields(&out), Acad::eOk);
  plat::MemoryDxfFiler polylinePart;
  frame->AcDbPolyline::dxfOutFields(&polylinePart);
  // Skips the items of the polyline part, which come first, so that index 0 is the frame's own
  // class marker.
  const std::vector<plat::DxfItem> items(out.items().begin() + static_cast<long>(polylinePart.items().size()),
                                         out.items().end());
  // In order: class marker, version, detail, number of layings, one 330 for each of the two
  // layings, five groups of the text style, the vector as 210, the angle, one byte as 310 and the
  // closing marker.
  const std::vector<int> codes{100, 90, 1, 70, 330, 330, 1, 40, 70, 40, 70, 210, 40, 310, 90};
  // Has to be an ASSERT: the loop and the checks below index items up to 14 without looking at its
  // size again.
  ASSERT_EQ(items.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.string, L"KRV_CCPRMFrame");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[2].value.string, L"D7");
  EXPECT_EQ(items[3].value.integer, 2);
  EXPECT_EQ(items[13].value.binary.size(), 1u);
  EXPECT_EQ(items[14].value.integer, 48664173);

  // Read back into a frame made for reading.
  auto* copy = new KRV_CCPRMFrame(AcDbPolyline(), CString());
  const AcDbObjectId copyId = append(copy);
  KRV_CCPRMFrame* reread = openForWrite<KRV_CCPRMFrame>(copyId);
  // The filer stands behind its last item after writing; reading starts again with the polyline
  // part, which brings the four vertices and the closed flag.
  out.rewindFiler();
  ASSERT_EQ(reread->dxfInFields(&out), Acad::eOk);
  expectRecord(*reread, r);
  EXPECT_EQ(reread->numVerts(), 4u);
  EXPECT_TRUE(reread->isClosed());
  reread->close();
}

TEST_F(CPRMFrameTest, NewerRecordsAreRefusedAndOlderOnesRead)
{
  KRV_CCPRMFrame* frame = addFrame(L"kept");
  FrameRecord r;
  r.layings = {a};
  // One above the 1200 the frame writes itself, the smallest version it must refuse.
  r.version = 1201;
  plat::MemoryDwgFiler dwg;
  writeDwg(dwg, *frame, r);
  EXPECT_EQ(frame->dwgInFields(&dwg), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler dxf;
  writeDxf(dxf, *frame, r, L"KRV_CCPRMFrame");
  EXPECT_EQ(frame->dxfInFields(&dxf), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler unmarked;
  r.version = 1200;
  // With nullptr for the class name the record lacks its marker, which is a different failure from
  // a newer version and has its own status.
  writeDxf(unmarked, *frame, r, nullptr);
  EXPECT_EQ(frame->dxfInFields(&unmarked), Acad::eBadDxfSequence);
  // The three refused records carried another detail and one laying. None of it reached the frame,
  // so a refusal comes before the fields are stored.
  EXPECT_EQ(frame->getStrDetail(), CString(L"kept"));
  EXPECT_TRUE(frame->getAddedCPRMLayings().empty());
  EXPECT_TRUE(raised().empty());

  r.version = 300;
  plat::MemoryDwgFiler old;
  writeDwg(old, *frame, r);
  ASSERT_EQ(frame->dwgInFields(&old), Acad::eOk);
  expectRecord(*frame, r);
}

TEST_F(CPRMFrameTest, OldDxfReleaseGetsOnlyTheObjectPart)
{
  KRV_CCPRMFrame* frame = addFrame(L"D1");
  plat::MemoryDxfFiler dxf;
  // For this release the frame writes neither its own fields nor the polyline part. The count is
  // compared with what AcDbObject alone writes to an equal filer, and no class marker may appear.
  dxf.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  ASSERT_EQ(frame->dxfOutFields(&dxf), Acad::eOk);
  plat::MemoryDxfFiler host;
  host.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  frame->AcDbObject::dxfOutFields(&host);
  EXPECT_EQ(dxf.items().size(), host.items().size());
  for (const plat::DxfItem& item : dxf.items()) EXPECT_NE(item.code, 100);
}

TEST_F(CPRMFrameTest, ReadersListFramesOfModelSpaceOnly)
{
  FrameRecord r;
  struct Case {
    AcDb::FilerType type;
    bool listed;
  };
  // The DWG reader decides by the filer's type: reading from a file or for a copy lists the frame,
  // while undo, id translation and wblock cloning leave the list alone.
  for (const Case c : {Case{AcDb::kFileFiler, true}, Case{AcDb::kCopyFiler, true}, Case{AcDb::kUndoFiler, false},
                       Case{AcDb::kIdXlateFiler, false}, Case{AcDb::kWblockCloneFiler, false}}) {
    KRV_CCPRMFrame* frame = addFrame(L"D1");
    plat::MemoryDwgFiler f(c.type, db);
    writeDwg(f, *frame, r);
    ASSERT_EQ(frame->dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(listed(frame), c.listed) << c.type;
    // Runs in all five cases, so it also shows that removing a frame that was never listed does no
    // harm. It keeps the count at the end of the test right as well.
    KRV_CCPRMFrame::deleteFromFrameList(frame);
    EXPECT_FALSE(listed(frame));
    frame->close();
    open = nullptr;
  }

  // The DXF reader lists whatever filer reads it.
  KRV_CCPRMFrame* frame = addFrame(L"D2");
  // The undo filer is chosen because the DWG reader did not list for it above.
  plat::MemoryDxfFiler undo(AcDb::kUndoFiler, db);
  writeDxf(undo, *frame, r, L"KRV_CCPRMFrame");
  ASSERT_EQ(frame->dxfInFields(&undo), Acad::eOk);
  EXPECT_TRUE(listed(frame));
  frame->close();
  open = nullptr;

  // Frames of a block definition stay out.
  KRV_CCPRMFrame* inBlock = addFrame(L"D3", rectangle(0, 0, 1, 1), addBlock(L"DETAILS"));
  EXPECT_EQ(inBlock->calcIsInABlock(), 1);
  plat::MemoryDwgFiler f(AcDb::kFileFiler, db);
  writeDwg(f, *inBlock, r);
  ASSERT_EQ(inBlock->dwgInFields(&f), Acad::eOk);
  EXPECT_FALSE(listed(inBlock));
  // The rule also holds for a direct call and not just for the reader: addToFrameList leaves out a
  // frame that lies in a block.
  KRV_CCPRMFrame::addToFrameList(inBlock);
  EXPECT_FALSE(listed(inBlock));
  // Only D2 remains: the five frames of the loop were removed again and D3 was never taken in.
  EXPECT_EQ(KRV_CCPRMFrame::getAllCPRMFrames().size(), 1u);
}

TEST_F(CPRMFrameTest, InABlockFollowsTheOwnersName)
{
  struct Case {
    const wchar_t* block;
    int inABlock;
  };
  // Paper space is recognised by its whole name. The name with a 0 appended counts as a block like
  // any other, so a comparison of the beginning would give a wrong answer here.
  for (const Case c : {Case{nullptr, 0}, Case{L"*Paper_Space", 0}, Case{L"*Paper_Space0", 1}, Case{L"Details", 1}}) {
    AcDbObjectId block;
    if (c.block) {
      AcDbBlockTable* table = nullptr;
      ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
      // A block the drawing already has is used as it is; only a missing one is added.
      if (table->getAt(c.block, block) != Acad::eOk) block = AcDbObjectId::kNull;
      table->close();
      if (block.isNull()) block = addBlock(c.block);
    }
    KRV_CCPRMFrame* frame = addFrame(L"D", rectangle(0, 0, 1, 1), block);
    // A value that no case expects, so the result must have been worked out and stored by
    // calcIsInABlock.
    frame->setIsInABlock(7);
    EXPECT_EQ(frame->calcIsInABlock(), c.inABlock) << (c.block ? c.block : L"model space");
    EXPECT_EQ(frame->isInABlock(), c.inABlock);
    frame->close();
    open = nullptr;
  }
  KRV_CCPRMFrame loose(rectangle(0, 0, 1, 1), L"D");
  // Without an owner there is no name to judge by, and the value set before is kept.
  loose.setIsInABlock(1);
  EXPECT_EQ(loose.calcIsInABlock(), 1);
}

TEST_F(CPRMFrameTest, SameDetailComparesLetterCase)
{
  const AcDbObjectId first = listFrame(L"Detail", rectangle(0, 0, 1, 1));
  KRV_CCPRMFrame* same = frameOf(first);
  // The search does not skip the frame it is asked about: a listed frame finds at least itself, so
  // a result that is not null does not yet mean a second frame.
  EXPECT_EQ(KRV_CCPRMFrame::existFrameWithSameDetail(same), same);

  const AcDbObjectId otherId = append(new KRV_CCPRMFrame(rectangle(5, 5, 6, 6), L"DETAIL"));
  EXPECT_EQ(KRV_CCPRMFrame::existFrameWithSameDetail(frameOf(otherId)), nullptr);
  // Appended but not listed, so the answer is the listed frame with the same detail and not the
  // twin itself.
  const AcDbObjectId twin = append(new KRV_CCPRMFrame(rectangle(5, 5, 6, 6), L"Detail"));
  EXPECT_EQ(KRV_CCPRMFrame::existFrameWithSameDetail(frameOf(twin)), same);
  EXPECT_EQ(KRV_CCPRMFrame::existFrameWithSameDetail(nullptr), nullptr);
}

TEST_F(CPRMFrameTest, OverlapNeedsAVertexInsideTheOther)
{
  const AcDbObjectId base = listFrame(L"A", rectangle(0, 0, 10, 10));
  struct Case {
    const char* what;
    Rect outline;
    bool overlaps;
  };
  // Only a vertex strictly inside counts; one on the outline does not. The check goes both ways:
  // the frame from -1 to 11 has no vertex inside the base, but the base has all of its own inside
  // that frame. The plus sign shares area, yet neither outline has a vertex within the other, so
  // it is no overlap.
  const Case cases[] = {
      {"sharing an edge", {10, 0, 20, 10}, false},
      {"touching at a corner", {10, 10, 12, 12}, false},
      {"one vertex inside", {8, 8, 12, 12}, true},
      {"holding the other whole", {-1, -1, 11, 11}, true},
      {"crossing like a plus sign", {-2, 4, 12, 6}, false},
      {"apart", {20, 20, 30, 30}, false},
  };
  for (const Case& c : cases) {
    KRV_CCPRMFrame probe(*outlineOf(c.outline), L"B");
    EXPECT_EQ(KRV_CCPRMFrame::frameOverlaps(&probe), c.overlaps) << c.what;
  }
  // A frame never overlaps itself.
  EXPECT_FALSE(KRV_CCPRMFrame::frameOverlaps(frameOf(base)));
}

TEST_F(CPRMFrameTest, APointFindsTheFirstListedFrameThatHoldsIt)
{
  // A row of frames 10 apart, each 4 by 3.
  std::vector<AcDbObjectId> row;
  for (int i = 0; i < 40; ++i) row.push_back(listFrame(L"D", rectangle(10.0 * i, 0, 10.0 * i + 4, 3)));
  // The first frame, one in the middle and the last. For i = 17 the frame spans x from 170 to 174,
  // so 172 is inside, 177 is in the gap and 170 lies on its edge.
  for (int i : {0, 17, 39}) {
    EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(10.0 * i + 2, 1.5, 0)), frameOf(row[i])) << i;
    EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(10.0 * i + 7, 1.5, 0)), nullptr) << i;  // between frames
    EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(10.0 * i, 1.5, 0)), nullptr) << i;      // on the outline
  }
  // Of two frames that hold the point the first of the list.
  const AcDbObjectId over = listFrame(L"E", rectangle(1, 1, 3, 2));
  // Both frames hold (2, 1.5). The list is ordered by pointer, so the frame at the lower address
  // is the answer, not the one listed earlier or the smaller one.
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(2, 1.5, 0)), std::min(frameOf(row[0]), frameOf(over)));

  // A frame open for write is found where it is now, before and after it
  // is closed; its old place is empty.
  KRV_CCPRMFrame* moved = openForWrite<KRV_CCPRMFrame>(row[5]);
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(52, 1.5, 0)), moved);
  for (unsigned int v = 0; v < moved->numVerts(); ++v) {
    AcGePoint2d p;
    ASSERT_EQ(moved->getPointAt(v, p), Acad::eOk);
    ASSERT_EQ(moved->setPointAt(v, p + AcGeVector2d(0, 100)), Acad::eOk);
  }
  // Asked while the frame is still open, so the lookup may not rely on a box taken before the
  // frame was opened or wait for the close to renew it.
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(52, 101.5, 0)), moved);
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(52, 1.5, 0)), nullptr);
  moved->close();
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(52, 101.5, 0)), moved);
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(52, 1.5, 0)), nullptr);

  // Leaving the list leaves the lookup.
  KRV_CCPRMFrame::deleteFromFrameList(frameOf(row[17]));
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(172, 1.5, 0)), nullptr);
}

TEST_F(CPRMFrameTest, AFrameWithAVertexThatIsNotFiniteStaysOutOfTheIndex)
{
  // A file may give a frame's outline a vertex that is not finite (its
  // readers keep what they read); such a frame has no box the index takes.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Infinity in both directions and a value that is not a number in either coordinate. Comparisons
  // with NaN are false, so a box built by minimum and maximum could pass unnoticed.
  const AcGePoint3d bad[] = {{inf, 0, 0}, {-inf, 3, 0}, {nan, 0, 0}, {20, nan, 0}};
  for (const AcGePoint3d& vertex : bad) {
    SCOPED_TRACE(testing::Message() << vertex.x << " " << vertex.y);
    const AcDbObjectId good = listFrame(L"G", rectangle(0, 0, 4, 3));
    const AcDbObjectId damaged = listFrame(L"H", rectangle(20, 0, 24, 3));
    KRV_CCPRMFrame* frame = openForWrite<KRV_CCPRMFrame>(damaged);
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(frame->dxfOutFields(&filer), Acad::eOk);
    std::vector<plat::DxfItem> items = filer.items();
    // The frame's own output is reused and only its first vertex, the first group 10, is replaced.
    // The rest of the record stays valid, which is why the reader answers eOk.
    const auto first = std::find_if(items.begin(), items.end(), [](const plat::DxfItem& i) { return i.code == 10; });
    ASSERT_NE(first, items.end());
    first->value = plat::DxfValue::ofPoint(vertex.x, vertex.y, 0.0, 2);
    filer.setItems(items);
    ASSERT_EQ(frame->dxfInFields(&filer), Acad::eOk);
    frame->close();
    // The damaged frame must not spoil the lookup for its neighbours.
    EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(2, 1.5, 0)), frameOf(good));
    // The result is left open on purpose of the check: inside the damaged outline the lookup only
    // has to return.
    KRV_CCPRMFrame::frameAt(AcGePoint3d(22, 1.5, 0));
    EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(nan, 1.5, 0)), nullptr);
    EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(inf, inf, 0)), nullptr);
    // Both frames go before the next round. Otherwise the good frames of several rounds would lie
    // on the same spot and the first of the list could be an older one.
    KRV_CCPRMFrame::deleteFromFrameList(frameOf(good));
    KRV_CCPRMFrame::deleteFromFrameList(frameOf(damaged));
  }
}

TEST_F(CPRMFrameTest, FindingAPointsFrameDoesNotTestEveryFrame)
{
  // The shortest of a few timings of a lookup beside each of the first 20
  // frames of the row (the cheapest answer a frame can give).
  const auto lookups = [] {
    double best = 1e9;
    // The shortest of five rounds is taken, since other work on the machine can only make a round
    // longer.
    for (int round = 0; round < 5; ++round) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < 20; ++i) EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(10.0 * i + 7, 1.5, 0)), nullptr);
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  for (int i = 0; i < 20; ++i) listFrame(L"D", rectangle(10.0 * i, 0, 10.0 * i + 4, 3));
  const double few = lookups();
  // Continues the row from 20 to 1000 frames; the points looked up stay the same, so only the
  // number of listed frames differs between the two timings.
  for (int i = 20; i < 1000; ++i) listFrame(L"D", rectangle(10.0 * i, 0, 10.0 * i + 4, 3));
  const double many = lookups();
  // Fifty times the frames: testing each would take some fifty times as long.
  EXPECT_LT(many, 5.0 * few + 0.002) << few << " s with 20 frames, " << many << " s with 1000";
}

TEST_F(CPRMFrameTest, DestroyedFramesLeaveTheList)
{
  KRV_CCPRMFrame* frame = addFrame(L"D1");
  plat::MemoryDxfFiler f(AcDb::kFileFiler, db);
  writeDxf(f, *frame, FrameRecord(), L"KRV_CCPRMFrame");
  ASSERT_EQ(frame->dxfInFields(&f), Acad::eOk);
  ASSERT_TRUE(listed(frame));
  // Without the companion application the frame cannot be erased; the list
  // is left alone either way. Destroying the drawing takes it away.
  EXPECT_EQ(frame->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(frame->isErased());
  frame->close();
  open = nullptr;
  EXPECT_EQ(KRV_CCPRMFrame::getAllCPRMFrames().size(), 1u);
  // The drawing is taken out of use before it is destroyed, so that the host never has a destroyed
  // working database. The new one then takes its place in db for the rest of the fixture.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  destroyDatabase(db);
  db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_TRUE(KRV_CCPRMFrame::getAllCPRMFrames().empty());
}

TEST_F(CPRMFrameTest, DrawingFilesKeepTheFrameAndListIt)
{
  KRV_CCPRMFrame* frame = addFrame(L"old", rectangle(0, 0, 7, 2));
  // The layings a drawing file keeps listed are layings of the frame.
  const AcDbObjectId first = append(new KRV_CCPRMLaying(frame->objectId(), 1, 0.0));
  const AcDbObjectId second = append(new KRV_CCPRMLaying(frame->objectId(), 2, 0.0));
  FrameRecord r;
  r.layings = {first, second};
  plat::MemoryDwgFiler in;
  writeDwg(in, *frame, r);
  ASSERT_EQ(frame->dwgInFields(&in), Acad::eOk);
  // Ids belong to one open drawing, but handles are stored in the file, so the handle is what
  // finds the frame again in the drawing read back.
  const AcDbHandle handle = frame->objectId().handle();
  frame->close();
  open = nullptr;

  std::vector<std::uint8_t> bytes;
  std::string dxf;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  // Round 0 reads the binary drawing and round 1 the DXF text; both were written from the same db
  // and must give the same frame.
  for (int format = 0; format < 2; ++format) {
    // Made without the default contents, since the file brings its own tables and blocks.
    auto* read = new AcDbDatabase(false, true);
    ASSERT_EQ(format == 0 ? plat::readBinaryDrawing(read, bytes, L"frame.bin") : plat::readDxf(read, dxf, L"frame.dxf"),
              Acad::eOk)
        << plat::lastIoError().text().c_str();
    const auto idOf = [&](const AcDbObjectId& original) {
      AcDbObjectId id;
      EXPECT_EQ(read->getAcDbObjectId(id, false, original.handle()), Acad::eOk);
      return id;
    };
    AcDbObjectId readId;
    ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
    const KRV_CCPRMFrame* copy = KRV_CCPRMFrame::cast(obj);
    ASSERT_NE(copy, nullptr) << format;
    FrameRecord expected = r;
    // The record names layings by ids of db; the copy must refer to the objects with the same
    // handles in its own drawing.
    expected.layings = {idOf(first), idOf(second)};
    expectRecord(*copy, expected);
    EXPECT_EQ(copy->numVerts(), 4u);
    EXPECT_TRUE(copy->isClosed());
    EXPECT_EQ(KRV_CCPRMFrame::ms_AllCPRMFramesMDI.get(read).count(const_cast<KRV_CCPRMFrame*>(copy)), 1u) << format;
    obj->close();
    // Makes sure db is the working database before the drawing just read is destroyed.
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
  EXPECT_TRUE(raised().empty());
}

TEST_F(CPRMFrameTest, AFrameReadHalfWayAndReplacedByAProxyLeavesTheList)
{
  addFrame(L"D1", rectangle(0, 0, 4, 3));
  open->close();
  open = nullptr;
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  // The frame's record version, an Int32 item of 1200, becomes a Boolean
  // item of the same size: the frame reads on past it and its record fails.
  const std::vector<std::uint8_t> version = {5, 0xB0, 0x04, 0, 0};
  const auto at = std::search(bytes.begin(), bytes.end(), version.begin(), version.end());
  ASSERT_NE(at, bytes.end());
  // The pattern must occur only once, or the changed byte might belong to some other item than the
  // frame's version.
  ASSERT_EQ(std::search(at + 1, bytes.end(), version.begin(), version.end()), bytes.end());
  *at = 10;

  auto* read = new AcDbDatabase(false, true);
  // The record is kept as read, as a proxy.
  EXPECT_EQ(plat::readBinaryDrawing(read, bytes, L"frame.bin"), Acad::eOk);
  EXPECT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_TRUE(KRV_CCPRMFrame::ms_AllCPRMFramesMDI.get(read).empty());
  // The lookup takes no database as an argument, so the drawing just read is made the working one
  // for it. The point (2, 1.5) lies inside the outline the frame had.
  acdbHostApplicationServices()->setWorkingDatabase(read);
  EXPECT_EQ(KRV_CCPRMFrame::frameAt(AcGePoint3d(2, 1.5, 0)), nullptr);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

TEST_F(CPRMFrameTest, NewerFrameInADrawingStaysAProxy)
{
  KRV_CCPRMFrame* frame = addFrame(L"D9");
  const AcDbHandle handle = frame->objectId().handle();
  frame->close();
  open = nullptr;
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  // Raises the version in the text to 1201, which the frame's reader refuses, so the drawing
  // itself is still read with eOk and only this object becomes a proxy.
  ASSERT_TRUE(makeDxfRecordNewer(dxf, "KRV_CCPRMFrame"));

  auto* read = new AcDbDatabase(false, true);
  ASSERT_EQ(plat::readDxf(read, dxf, L"newer.dxf"), Acad::eOk);
  AcDbObjectId readId;
  ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(obj->isAProxy());
  obj->close();
  EXPECT_TRUE(KRV_CCPRMFrame::ms_AllCPRMFramesMDI.get(read).empty());
  std::string again;
  ASSERT_EQ(plat::writeDxf(read, again), Acad::eOk);
  // The proxy writes its data back unchanged: group 90 after the class marker still says 1201 and
  // not the 1200 this class would write.
  EXPECT_NE(again.find("KRV_CCPRMFrame\n 90\n1201\n"), std::string::npos);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}
