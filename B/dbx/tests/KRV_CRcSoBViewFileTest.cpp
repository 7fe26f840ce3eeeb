/*
 * Checks what a set-of-bars view writes to binary and DXF records and what reading gives back. The
 * fixture's fill() moves a view's fields off their defaults and expectFilled() is its mirror, so
 * the two have to change together; between them a view goes through a filer in memory or through a
 * whole drawing. Records of older versions are written field by field with writeOld() or cut out
 * of a current DXF record. The remaining tests raise or break list counts and expect the readers
 * to refuse. A binary filer has one position for writing and reading, so it is rewound in between.
 */
#include "KRV_CRcSoBViewTestSupport.h"
#include "CountedListTestSupport.h"

#include "io/drawingfile.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using layingtest::SoBProbe;
using VO = KRV_CViewObject;
using Marks = std::vector<BV3CutMark>;

// The y is fixed at 1, which is why the expected points below read (6, 1, 0) or (9, 1, 0) for
// marks made with 6 or 9.
BV3CutMark mark(int draw, double x) { return BV3CutMark{draw, AcGePoint3d(x, 1, 0)}; }

// The helpers that fill, check and write records are static and touch only what they are given;
// just readDrawingInEachFormat uses the database of the fixture.
class SoBViewFileTest : public LayingViewDbTest {
protected:
  // A view with every filed member away from its default.
  static void fill(KRV_CRcSoBView& view, AcDbObjectId parent)
  {
    setVertices(view, {AcGePoint3d(1, 2, 0), AcGePoint3d(9, 2, 0)});
    view.setParentIdDBX(parent);
    // An index of -1 appends. Each arrow brings its own list of cut marks, so both arrows must be
    // added before the lists 0 and 1 are filled below.
    view.addArrow(AcGeVector3d(0, 3, 0), -1);
    view.addArrow(AcGeVector3d(2, 0, 0), -1);
    // The lists differ in length, and one mark is switched off, so that mixed-up lists or a lost
    // flag would be noticed.
    view.getBV3CutMarksNc()[0] = {mark(1, 4), mark(0, 5)};
    view.getBV3CutMarksNc()[1] = {mark(1, 6)};
    view.setDistToFirstBar(0.125);
    view.setDrawBaseLine(0);
    // The null viewport id addresses the record shared by viewports without one of their own.
    view.getSLSoBDataIdNc(AcDbObjectId::kNull).setAngle4Block(0.75);
    const double length = 4.5;
    view.initGeoSoB(&length);
    view.setMaxDistOfBars(0.2);
    view.setPosMiddleBars(0.25);
    view.setTBConnection(KRV_CRcEnums::kEnd);
    view.setNewTextPosBlckAtArc();
    // A negative value shows that the sign survives the raw bytes in which this field is filed.
    view.setLL2LLOffset(-7);
  }
  // Holds for a view made by newView() and then filled: the shown length 3.5 and the flags for all
  // bars, cut display and filling come from that constructor call. Doubles are compared exactly
  // because filing stores them without arithmetic.
  static void expectFilled(const KRV_CRcSoBView& view, AcDbObjectId parent)
  {
    EXPECT_EQ(view.getParentId(), parent);
    ASSERT_EQ(view.getNrOfArrows(), 2);
    EXPECT_TRUE(view.getArrowsRaw()[1].isEqualTo(AcGeVector3d(2, 0, 0)));
    ASSERT_EQ(view.getBV3CutMarks().size(), 2u);
    EXPECT_EQ(view.getBV3CutMarks()[0].size(), 2u);
    EXPECT_EQ(view.getBV3CutMarks()[0][1].m_DrawCut, 0);
    EXPECT_EQ(view.getBV3CutMarks()[1][0].m_PtCut, AcGePoint3d(6, 1, 0));
    EXPECT_EQ(view.getShownLength(), 3.5);
    EXPECT_EQ(view.distTo1stBarDBX(), 0.125);
    EXPECT_EQ(view.getDrawAllBars(), 0);
    EXPECT_EQ(view.getDrawCutDisplay(), 1);
    EXPECT_EQ(view.getDrawFilled(), 0);
    EXPECT_EQ(view.getDrawBaseLine(), 0);
    EXPECT_EQ(view.getSLSoBDataId(AcDbObjectId::kNull).getAngle4Block(), 0.75);
    EXPECT_EQ(view.getLength(), 4.5);
    EXPECT_EQ(view.getMaxDistOfBarsRaw(), 0.2);
    EXPECT_EQ(view.getPosMiddleBars(), 0.25);
    EXPECT_EQ(view.getTBConnection(), KRV_CRcEnums::kEnd);
    EXPECT_EQ(view.getNewTextPosBlckAtArc(), 1);
    EXPECT_EQ(view.getLL2LLOffset(), -7);
  }
  // The drawing written in binary and as DXF, read back in each format and
  // as a DXF whose set-of-bars record is newer (readInEachFormat).
  template <class Check>
  void readDrawingInEachFormat(const std::wstring& name, AcDbHandle handle, Check check)
  {
    // The same drawing is turned into three inputs. The check is called for each with the number
    // of the format, and 2 stands for the DXF whose record claims a newer version, which the tests
    // must treat apart.
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
    std::string dxf;
    ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
    std::string newer = dxf;
    ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcSoBView"));
    readInEachFormat(db, bytes, dxf, newer, name, handle, check);
  }
  static SoBProbe* newView()
  {
    // The 3.5 is the shown length, and the flags 0, 1, 0 after the null pointer come back as all
    // bars off, cut display on and filling off.
    return new SoBProbe(VO::kOrig_SoB, AcGePoint3d(1, 2, 0), 0.0, 3.5, nullptr, 0, 1, 0, 1);
  }

  // The head of a record of that version and its own fields as that
  // version holds them; connection and chunk as given.
  static void writeOld(plat::MemoryDwgFiler& f, Adesk::Int32 version, VO::ViewType type, AcDbObjectId parent,
                       Adesk::Int16 connection = 0, short chunkLength = 12)
  {
    // The order of writes below is the record's layout and each version test marks the version a
    // field came in with. Readers go by position, so moving or dropping one write shifts all that
    // follow it.
    AcDbPolyline pline;
    setVertices(pline, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)});
    layingtest::writeOldHead(f, pline, version, type, false, parent);
    f.writeInt32(1);
    f.writeVector3d(AcGeVector3d(0, 1, 0));
    // A spiral record goes straight from the arrow to the shown length, without a count of cut
    // marks.
    if (type != VO::kSpiral) {
      f.writeInt32(1);
      f.writeBoolean(1);
      f.writePoint3d(AcGePoint3d(3, 3, 0));
    }
    f.writeDouble(2.0);
    if (version >= 400) f.writeDouble(0.5);
    for (int i = 0; i < 3; ++i) f.writeInt32(i);
    f.writeBoolean(0);
    // The second of the six flags, for drawing no bars, came with version 600, as did the last
    // one. An older record therefore has four flags, and a reader that expected six would take
    // bytes of the angle for them.
    if (version >= 600) f.writeBoolean(1);
    for (int i = 0; i < 3; ++i) f.writeBoolean(0);
    if (version >= 600) f.writeBoolean(0);
    // From 800 on the block angle stands in a map by viewport; before that there is one double at
    // the same place. Both branches file 1.5, so one expectation serves old and new records.
    if (version >= 800) {
      KRV_CVpDepData<KRV_CSLSoBData> map;
      map.get(AcDbObjectId::kNull).setAngle4Block(1.5);
      map.dwgOutFields(&f, nullptr);
    } else {
      f.writeDouble(1.5);
    }
    f.writeInt32(0);
    // The last fields joined at different versions, and not in the order of their place: the
    // laying angle of 700 stands after the middle position of 1000. A record of 800 thus has the
    // angle 0.6 but no 0.3.
    if (version >= 200) {
      f.writeDouble(10.0);
      f.writeDouble(0.15);
    }
    if (version >= 1000) f.writeDouble(0.3);
    if (version >= 700) f.writeDouble(0.6);
    if (version >= 400) f.writeInt16(connection);
    // The chunk holds three 32-bit values in 12 bytes: the text position flag, a reserved value
    // and the offset between laying lines. A shorter chunkLength files only the leading bytes.
    const Adesk::Int32 values[3] = {11, 12, 13};
    char bytes[12];
    std::memcpy(bytes, values, 12);
    f.writeBChunk(ads_binary{chunkLength, bytes});
    // The closing value ends the fields of this class, so reading it correctly shows that the
    // reader consumed exactly the fields of that version.
    f.writeInt32(48664173);
    f.rewind();
  }
};

}  // namespace

TEST_F(SoBViewFileTest, DwgRecordLayoutAndRoundTrip)
{
  // The view files its parent as a plain link, so a point serves as well as a line view here.
  const AcDbObjectId parent = addPoint();
  std::unique_ptr<SoBProbe> view(newView());
  fill(*view, parent);
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dwgOutFields(&f), Acad::eOk);

  // The fields of the base classes come first; their size is worked out from the view, so the
  // reads below start at the arrow count.
  f.seek(static_cast<Adesk::Int64>(layingtest::dwgHeadSize(*view)), AcDb::kSeekFromStart);
  // Counts that are expected to be 0 start at -1, so that a failed read cannot pass for a correct
  // one.
  Adesk::Int32 n = 0, count0 = 0, count1 = 0, shown[3] = {}, lapTexts = -1, closing = 0;
  AcGeVector3d arrow;
  AcGePoint3d pt;
  Adesk::Boolean drawCut = 0, flags[6] = {};
  double shownLength = 0, dist = 0, length = 0, maxDist = 0, posMiddle = 0, angle = 0;
  f.readInt32(&n);
  f.readVector3d(&arrow);
  f.readInt32(&count0);
  for (int i = 0; i < 2; ++i) {
    f.readBoolean(&drawCut);
    f.readPoint3d(&pt);
  }
  f.readVector3d(&arrow);
  f.readInt32(&count1);
  f.readBoolean(&drawCut);
  f.readPoint3d(&pt);
  f.readDouble(&shownLength);
  f.readDouble(&dist);
  for (Adesk::Int32& s : shown) f.readInt32(&s);
  for (Adesk::Boolean& flag : flags) f.readBoolean(&flag);
  KRV_CVpDepData<KRV_CSLSoBData> map;
  // The map reads its own layout by version, so it must be told the version of the record it
  // stands in.
  map.dwgInFields(&f, 1200);
  f.readInt32(&lapTexts);
  f.readDouble(&length);
  f.readDouble(&maxDist);
  f.readDouble(&posMiddle);
  f.readDouble(&angle);
  Adesk::Int16 connection = -1;
  f.readInt16(&connection);
  ads_binary chunk{0, nullptr};
  // The filer allocates the buffer and the caller owns it, hence the acdbFree once the values are
  // copied out.
  f.readBChunk(&chunk);
  f.readInt32(&closing);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(count0, 2);
  EXPECT_EQ(count1, 1);
  // The point variable is reused for each mark, so it now holds the last one read, the only mark
  // of the second arrow.
  EXPECT_EQ(pt, AcGePoint3d(6, 1, 0));
  EXPECT_EQ(shownLength, 3.5);
  EXPECT_EQ(dist, 0.125);
  EXPECT_EQ(flags[0], 0);  // all bars
  EXPECT_EQ(flags[2], 1);  // cut display
  EXPECT_EQ(flags[4], 0);  // base line
  EXPECT_EQ(flags[5], 1);  // linear distance
  EXPECT_EQ(map.get(AcDbObjectId::kNull).getAngle4Block(), 0.75);
  EXPECT_EQ(lapTexts, 0);
  EXPECT_EQ(length, 4.5);
  EXPECT_EQ(posMiddle, 0.25);
  // Nothing has set the laying angle, and the record files the unset value as it is, without
  // putting a usable angle in its place.
  EXPECT_EQ(angle, KRV_CRcSoBView::kUnsetDouble);
  EXPECT_EQ(connection, 2);
  ASSERT_EQ(chunk.clen, 12);
  Adesk::Int32 values[3] = {};
  std::memcpy(values, chunk.buf, 12);
  acdbFree(chunk.buf);
  // The chunk in memory order: the text position flag set by fill(), the reserved value, and the
  // offset of -7.
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(values[2], -7);
  EXPECT_EQ(closing, 48664173);

  f.rewind();
  // The target is a fresh view with defaults, so whatever expectFilled() finds must have come from
  // the record.
  KRV_CRcSoBView back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  expectFilled(back, parent);
}

TEST_F(SoBViewFileTest, DxfRecordGroupsAndRoundTrip)
{
  const AcDbObjectId parent = addPoint();
  std::unique_ptr<SoBProbe> view(newView());
  fill(*view, parent);
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  const std::vector<plat::DxfItem>& items = f.items();
  // Index of the first group after the view's own marker and version. The codes below are compared
  // from there, so changes to the base classes do not disturb them.
  const std::size_t own = layingtest::dxfHeadItems(*view, L"KRV_CRcSoBView");
  // In order: arrow count; vector, mark count 2 and two flag and point pairs; vector, mark count 1
  // and its pair; two lengths; three integers; six flags; the viewport map as count, id and angle;
  // label text count; four reals; connection; chunk; closing value. That makes 33 groups.
  const std::vector<int> codes = {90, 10, 90, 70, 10, 70, 10, 10, 90, 70, 10, 40, 40, 90, 90, 90, 70, 70, 70, 70,
                                  70, 70, 90, 330, 40, 90, 40, 40, 40, 40, 70, 310, 90};
  ASSERT_EQ(items.size(), own + codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(items[own + i].code, codes[i]) << i;

  KRV_CRcSoBView back;
  ASSERT_EQ(back.dxfInFields(&f), Acad::eOk);
  expectFilled(back, parent);

  // A release before R2000 gets no group of the view.
  plat::MemoryDxfFiler old(AcDb::kFileFiler);
  // With the older release set, the writer still succeeds but leaves the part of this class out,
  // which the loop tells by the absence of its subclass marker.
  old.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(view->dxfOutFields(&old), Acad::eOk);
  for (const plat::DxfItem& item : old.items())
    EXPECT_FALSE(item.code == 100 && item.value.string == L"KRV_CRcSoBView");
}

// A cut mark's flag and the drawing flags a binary record holds beyond 16
// bits: DXF files them whole under 90, its reader takes them (a cut mark's
// list begins with either group), and both formats keep them.
TEST_F(SoBViewFileTest, FlagsBeyondSixteenBitsStandWholeUnder90)
{
  const AcDbObjectId parent = addPoint();
  std::unique_ptr<SoBProbe> view(newView());
  fill(*view, parent);
  // Group 70 holds 16 bits, at most 32767 with a sign, so the writer must change to group 90 for
  // this flag alone; the other marks stay under 70.
  view->getBV3CutMarksNc()[0][0].m_DrawCut = 70000;
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  const std::size_t own = layingtest::dxfHeadItems(*view, L"KRV_CRcSoBView");
  EXPECT_EQ(f.items()[own + 3].code, 90);
  std::vector<plat::DxfItem> items = f.items();
  // Of the groups of this class, 16 is the all-bars flag and 19 the filled flag. 65536 has only
  // zeros in its low 16 bits and would be cut to 0, and 70000 would become 4464, so a narrowed
  // value cannot pass.
  for (const auto& [at, value] : {std::make_pair(own + 16, 65536), std::make_pair(own + 19, 70000)}) {
    ASSERT_EQ(items[at].code, 70) << at;
    items[at] = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, value));
  }
  plat::MemoryDxfFiler in(AcDb::kFileFiler);
  in.setItems(items);
  KRV_CRcSoBView fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&in), Acad::eOk);
  // The view read from DXF is filed again in binary, so the same wide values go through both
  // readers and the binary writer.
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(fromDxf.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CRcSoBView fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  for (const KRV_CRcSoBView* read : {&fromDxf, &fromDwg}) {
    EXPECT_EQ(read->getBV3CutMarks()[0][0].m_DrawCut, 70000);
    EXPECT_EQ(read->getDrawAllBars(), 65536);
    EXPECT_EQ(read->getDrawFilled(), 70000);
  }
}

TEST_F(SoBViewFileTest, OlderDwgRecordsByVersion)
{
  struct Case {
    Adesk::Int32 version;
    KRV_CRcEnums::LayingType type;
    KRV_CRcEnums::TBConnection connection;  // expected
    double angle4Laying;                    // expected
    double posMiddle;                       // expected
  };
  // Fields missing from a record fall back: the middle position is 0.5 below 1000, the laying
  // angle comes from the parent below 700, and below 400 the connection follows the parent's
  // laying type, kEnd for a harp and kMid for BV2.
  const Case cases[] = {
      {1200, KRV_CRcEnums::kLT_Harp, KRV_CRcEnums::kFront, 0.6, 0.3},
      {800, KRV_CRcEnums::kLT_BV1, KRV_CRcEnums::kFront, 0.6, 0.5},
      {650, KRV_CRcEnums::kLT_BV1, KRV_CRcEnums::kFront, 0.0, 0.5},  // the parent's old laying angle
      {399, KRV_CRcEnums::kLT_Harp, KRV_CRcEnums::kEnd, 0.0, 0.5},
      {399, KRV_CRcEnums::kLT_BV2, KRV_CRcEnums::kMid, 0.0, 0.5},
  };
  for (const Case& c : cases) {
    const AcDbObjectId parent = addLineView(c.type);
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeOld(f, c.version, VO::kOrig_SoB, parent);
    auto* view = new KRV_CRcSoBView();
    // For old records the reader asks the parent for its laying type and angle, so the view is
    // linked and stands in the same database before it reads.
    view->setParentIdDBX(parent);
    const AcDbObjectId id = append(view);
    view = openView<KRV_CRcSoBView>(id);
    ASSERT_EQ(view->dwgInFields(&f), Acad::eOk) << c.version;
    // Records from 400 on hold connection 0 and give kFront, whatever the laying type says; only
    // the two of version 399 derive it.
    EXPECT_EQ(view->getTBConnection(), c.connection) << c.version;
    EXPECT_EQ(view->getAngle4Laying(), c.angle4Laying) << c.version;
    EXPECT_EQ(view->getPosMiddleBars(), c.posMiddle) << c.version;
    // The unset distance is compared with the float constant, not the double one used for the
    // laying angle; the two kinds of field have different unset values.
    EXPECT_EQ(view->distTo1stBarDBX(), c.version >= 400 ? 0.5 : KRV_CRcSoBView::kUnsetFloat) << c.version;
    EXPECT_EQ(view->getDrawNoBars(), c.version >= 600 ? 1 : 0) << c.version;
    EXPECT_EQ(view->getLength(), 10.0) << c.version;
    // Before the per-viewport records the one angle goes to the shared record.
    EXPECT_EQ(view->getSLSoBDataId(AcDbObjectId::kNull).getAngle4Block(), 1.5) << c.version;
    ASSERT_EQ(view->getBV3CutMarks().size(), 1u);
    EXPECT_EQ(view->getBV3CutMarks()[0].size(), 1u);
    // The chunk is read alike in each of these versions, and 13 is its third value.
    EXPECT_EQ(view->getLL2LLOffset(), 13);
    view->close();
  }
}

TEST_F(SoBViewFileTest, ChunkLengthsConnectionsAndSpiralLists)
{
  const AcDbObjectId parent = addLineView(KRV_CRcEnums::kLT_BV1);
  struct Case {
    short chunkLength;
    Adesk::Int16 connection;
    int newTextPos, reserved, ll2ll;  // expected
  };
  // Values are taken only as far as they are whole in the chunk: 8 bytes carry two integers, 11
  // and 12, and the offset keeps its default of 0.
  const Case cases[] = {
      {1, 0, 0, 0, 0},      // one byte: nothing taken
      {8, 1, 11, 12, 0},    // only the first two values
      {12, 3, 11, 12, 13},  // a connection out of range is checked and kept
  };
  for (const Case& c : cases) {
    // The list of raised checks outlives a case, so it is emptied to count this case alone.
    raised().clear();
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    writeOld(f, 1200, VO::kOrig_SoB, parent, c.connection, c.chunkLength);
    KRV_CRcSoBView view;
    ASSERT_EQ(view.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(view.getNewTextPosBlckAtArc(), c.newTextPos) << c.chunkLength;
    EXPECT_EQ(view.getLL2LLOffset(), c.ll2ll) << c.chunkLength;
    EXPECT_EQ(static_cast<int>(view.getTBConnection()), c.connection);
    // The count goes by the text of the checked condition, so this string has to match the
    // condition in the reader word for word. Connection 3 raises it once, and the value is still
    // kept.
    EXPECT_EQ(raisedCount(L"m_TBConnection == KRV_CRcEnums::kFront || m_TBConnection == KRV_CRcEnums::kMid || "
                          L"m_TBConnection == KRV_CRcEnums::kEnd"),
              c.connection > 2 ? 1 : 0);
  }

  // A spiral view files no cut-mark counts; its lists are sized but empty.
  plat::MemoryDwgFiler f(AcDb::kFileFiler);
  writeOld(f, 1200, VO::kSpiral, parent);
  KRV_CRcSoBView spiral;
  ASSERT_EQ(spiral.dwgInFields(&f), Acad::eOk);
  // One arrow was filed, and the reader gives it a list although the record has no count for one,
  // so code that indexes the lists by arrow can rely on it.
  ASSERT_EQ(spiral.getBV3CutMarks().size(), 1u);
  EXPECT_TRUE(spiral.getBV3CutMarks()[0].empty());
  EXPECT_EQ(spiral.getShownLength(), 2.0);
  // A mark set in memory shows that the writer leaves spiral marks out: it is gone after the round
  // trip, and the shown length behind it is still read from the right place.
  spiral.getBV3CutMarksNc()[0] = {mark(1, 1)};
  plat::MemoryDwgFiler out(AcDb::kFileFiler);
  ASSERT_EQ(spiral.dwgOutFields(&out), Acad::eOk);
  out.rewind();
  KRV_CRcSoBView back;
  ASSERT_EQ(back.dwgInFields(&out), Acad::eOk);
  EXPECT_TRUE(back.getBV3CutMarks()[0].empty());
  EXPECT_EQ(back.getShownLength(), 2.0);
}

TEST_F(SoBViewFileTest, APointerViewFilesTheSpecialPointersListAndItsChildrenUpToTheFirstGap)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV3);
  const AcDbObjectId a = addPoint(), b = addPoint();
  auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(1, 1, 0));
  setVertices(*view, {AcGePoint3d(1, 1, 0), AcGePoint3d(5, 5, 0)});
  view->setParentIdDBX(line);
  // A null between two ids tests how children are filed: the count of three is kept, but the
  // entries stop at the gap.
  view->getChildIdListNc() = idList({a, AcDbObjectId::kNull, b});
  const AcDbObjectId id = append(view);
  view = openView<KRV_CRcSoBView>(id);
  // The view must count as a special pointer before the lists are built, since only then does it
  // have one list more than arrows.
  ASSERT_TRUE(view->hasABV3PtrSpecial());
  view->addArrow(AcGeVector3d(1, 0, 0), -1);
  view->getBV3CutMarksNc().emplace_back(Marks{mark(1, 9)});  // the pointer's list
  // The new arrow's list goes in at index 1, in front of the pointer's list, which has to stay
  // last: one list per arrow first, the pointer's own at the end.
  view->addArrow(AcGeVector3d(0, 1, 0), -1);                 // goes before it
  ASSERT_EQ(view->getBV3CutMarks().size(), 3u);
  EXPECT_TRUE(view->getBV3CutMarks()[1].empty());
  EXPECT_EQ(view->getBV3CutMarks()[2].size(), 1u);

  for (int dxf = 0; dxf < 2; ++dxf) {
    plat::MemoryDwgFiler dwgFiler(AcDb::kFileFiler);
    plat::MemoryDxfFiler dxfFiler(AcDb::kFileFiler);
    ASSERT_EQ(dxf ? view->dxfOutFields(&dxfFiler) : view->dwgOutFields(&dwgFiler), Acad::eOk);
    dwgFiler.rewind();
    dxfFiler.rewindFiler();
    auto* back = new KRV_CRcSoBView();
    // The new view gets the same parent and vertices before reading, so that it is a pointer of
    // the same kind as the one filed.
    back->setParentIdDBX(line);
    setVertices(*back, {AcGePoint3d(1, 1, 0), AcGePoint3d(5, 5, 0)});
    const AcDbObjectId backId = append(back);
    back = openView<KRV_CRcSoBView>(backId);
    ASSERT_EQ(dxf ? back->dxfInFields(&dxfFiler) : back->dwgInFields(&dwgFiler), Acad::eOk);
    EXPECT_EQ(back->getNrOfArrows(), 2) << dxf;
    ASSERT_EQ(back->getBV3CutMarks().size(), 3u) << dxf;
    EXPECT_EQ(back->getBV3CutMarks()[2][0].m_PtCut, AcGePoint3d(9, 1, 0)) << dxf;
    const AcArray<AcDbObjectId>& children = back->getChildIdList();
    ASSERT_EQ(children.length(), 3) << dxf;
    EXPECT_EQ(children[0], a);
    EXPECT_TRUE(children[1].isNull());
    // The second id after the gap was not filed, so its slot is there but null: the length is
    // known and the link is lost.
    EXPECT_TRUE(children[2].isNull()) << dxf;
    back->close();
  }

  // deleteArrow(-1) clears every list, the pointer's too.
  view->deleteArrow(-1);
  EXPECT_EQ(view->getNrOfArrows(), 0);
  EXPECT_TRUE(view->getBV3CutMarks().empty());
  view->close();
}

TEST_F(SoBViewFileTest, TheDrawingKeepsTheViewInEachFormatAndANewerRecordAsAProxy)
{
  const AcDbObjectId parent = addPoint();
  SoBProbe* view = newView();
  fill(*view, parent);
  const AcDbObjectId id = append(view);
  readDrawingInEachFormat(L"sobview", id.handle(), [&](AcDbObject* obj, AcDbDatabase* read, int format) {
    // The record with a raised version cannot be read by the class, so the drawing holds it as a
    // proxy and there are no fields to compare.
    if (format == 2) {
      EXPECT_TRUE(obj->isAProxy());
      return;
    }
    const KRV_CRcSoBView* back = KRV_CRcSoBView::cast(obj);
    ASSERT_NE(back, nullptr) << format;
    // Object ids differ from one database to another, but handles are kept in the file, so the
    // expected parent is looked up by handle in the drawing just read.
    AcDbObjectId readParent;
    ASSERT_EQ(read->getAcDbObjectId(readParent, false, parent.handle()), Acad::eOk);
    expectFilled(*back, readParent);
  });
}

TEST_F(SoBViewFileTest, AnOldDxfRecordLeavesTheLayingAngleUnsetWhereDwgAsksTheParent)
{
  // A current record made into one of version 650: the block with the
  // five-plus-one text vectors of old records and no kind of block, the
  // own fields without the laying angle and the middle position, and one
  // block angle in place of the per-viewport records.
  std::unique_ptr<SoBProbe> view(newView());
  plat::MemoryDxfFiler f(AcDb::kFileFiler);
  ASSERT_EQ(view->dxfOutFields(&f), Acad::eOk);
  std::vector<plat::DxfItem> items = f.items();
  std::size_t marker = 0;
  while (marker < items.size() && !(items[marker].code == 100 && items[marker].value.string == L"KRV_CRcSoBView"))
    ++marker;
  ASSERT_LT(marker, items.size());
  // The group after the subclass marker is the record's version; from here on the items are
  // reshaped until they match what that version held.
  items[marker + 1].value.integer = 650;
  const std::size_t mapCount = marker + 7;
  ASSERT_EQ(items[mapCount].code, 90);
  const std::size_t entries = static_cast<std::size_t>(items[mapCount].value.integer);
  // Removes the count and its entries of 14 groups each; with two entries that would be 1 + 14 * 2
  // = 29 items.
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(mapCount),
              items.begin() + static_cast<std::ptrdiff_t>(mapCount + 1 + 14 * entries));
  std::vector<plat::DxfItem> texts;
  for (int i = 0; i < 6; ++i) {
    texts.push_back(plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 0)));
    texts.push_back(plat::makeDxfItem(210, plat::DxfValue::ofPoint(0, 0, 0, 3)));
  }
  // Six pairs of a number and a vector take the place of the map: twelve items. The additions
  // count follows at offset 12 and the kind of block at 13, which is the one erased next.
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(mapCount), texts.begin(), texts.end());
  // 90 additions, then the kind of block that version lacks.
  ASSERT_EQ(items[mapCount + 13].code, 70);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(mapCount + 13));

  // Found again after the edits, because erasing and inserting above has moved the fields of this
  // class.
  const std::size_t own = layingtest::ownItemsStart(items);
  // 90 arrows (none), 40, 40, 3 x 90, 6 x 70, then the per-viewport records.
  const std::size_t map = own + 12;
  ASSERT_EQ(items[map].code, 90);
  const std::size_t vpEntries = static_cast<std::size_t>(items[map].value.integer);
  // An entry of this map is two groups, a viewport id and an angle, so the count and twice the
  // entries go and a single real takes their place.
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(map),
              items.begin() + static_cast<std::ptrdiff_t>(map + 1 + 2 * vpEntries));
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(map), plat::makeDxfItem(40, plat::DxfValue::ofReal(1.25)));
  // 90 lap texts (none), 40 length, 40 distance, 40 middle, 40 laying angle.
  ASSERT_EQ(items[map + 4].code, 40);
  // After the angle come the label text count at 1, the length at 2 and the distance at 3; the
  // middle position and the laying angle at 4 and 5 are the fields this version lacked.
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(map + 4), items.begin() + static_cast<std::ptrdiff_t>(map + 6));
  f.setItems(items);

  const AcDbObjectId parent = addLineView(KRV_CRcEnums::kLT_BV1);
  auto* back = new KRV_CRcSoBView();
  back->setParentIdDBX(parent);
  const AcDbObjectId id = append(back);
  back = openView<KRV_CRcSoBView>(id);
  ASSERT_EQ(back->dxfInFields(&f), Acad::eOk);
  // The view has a parent that could be asked, as for the binary record of 650, but the DXF reader
  // leaves the angle unset.
  EXPECT_EQ(back->getAngle4Laying(), KRV_CRcSoBView::kUnsetDouble);
  EXPECT_EQ(back->getSLSoBDataId(AcDbObjectId::kNull).getAngle4Block(), 1.25);
  // The middle position was taken out of the record, so this is the default.
  EXPECT_EQ(back->getPosMiddleBars(), 0.5);
  EXPECT_EQ(back->getTBConnection(), KRV_CRcEnums::kMid);
  EXPECT_EQ(back->getShownLength(), 3.5);
  back->close();
}

TEST_F(SoBViewFileTest, DamagedArrowCountsStopTheReaderInsteadOfSizingHugeLists)
{
  std::unique_ptr<SoBProbe> view(newView());
  for (Adesk::Int32 count : {-1, 100000}) {
    plat::MemoryDwgFiler f(AcDb::kFileFiler);
    // Only the part of the base class is written, followed by a count with no entries behind it.
    // The reader must reject the count itself, before it sizes a list by it or reads on.
    view->dwgOutFieldsRc(&f);
    f.writeInt32(count);
    f.rewind();
    KRV_CRcSoBView back;
    EXPECT_EQ(back.dwgInFields(&f), Acad::eDwgObjectImproperlyRead) << count;
    // The failed read must not leave a view with half-built lists.
    EXPECT_EQ(back.getNrOfArrows(), 0);

    plat::MemoryDxfFiler g(AcDb::kFileFiler);
    view->dxfOutFieldsRc(&g, L"KRV_CRcSoBView");
    g.writeInt32(AcDb::kDxfInt32, count);
    g.rewindFiler();
    KRV_CRcSoBView dxfBack;
    EXPECT_EQ(dxfBack.dxfInFields(&g), Acad::eDwgObjectImproperlyRead) << count;
    EXPECT_EQ(dxfBack.getNrOfArrows(), 0);
  }
}

// A pointer view filed before the laying-line view it links reopens from
// the binary format with the pointer's list: the record tells it, not the
// line not yet read.
TEST_F(SoBViewFileTest, APointerViewFiledBeforeItsLineReopensWithThePointersList)
{
  auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(1, 1, 0));
  setVertices(*view, {AcGePoint3d(1, 1, 0), AcGePoint3d(5, 5, 0)});
  const AcDbObjectId id = append(view);
  // The line is added after the view and so gets the higher handle; the check below makes sure of
  // it, because the test depends on the view being filed first.
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV3);
  ASSERT_LT(id.handle().value(), line.handle().value());
  addChild(line, id);
  view = openView<KRV_CRcSoBView>(id);
  view->setParentIdDBX(line);
  ASSERT_TRUE(view->hasABV3PtrSpecial());
  view->addArrow(AcGeVector3d(1, 0, 0), -1);
  // One arrow and two lists: the second belongs to the pointer and is the one that would get lost
  // if the reader went by the arrow count alone.
  view->getBV3CutMarksNc().emplace_back(Marks{mark(1, 9)});
  view->close();

  readDrawingInEachFormat(L"pointer", id.handle(), [&](AcDbObject* obj, AcDbDatabase*, int format) {
    if (format == 2) return;
    const KRV_CRcSoBView* back = KRV_CRcSoBView::cast(obj);
    ASSERT_NE(back, nullptr) << format;
    EXPECT_EQ(back->getNrOfArrows(), 1) << format;
    // While the view is read its line may not exist yet and cannot say that it is a BV3 laying, so
    // the extra list has to be recognised from the record.
    ASSERT_EQ(back->getBV3CutMarks().size(), 2u) << format;
    EXPECT_TRUE(back->getBV3CutMarks()[0].empty()) << format;
    ASSERT_EQ(back->getBV3CutMarks()[1].size(), 1u) << format;
    EXPECT_EQ(back->getBV3CutMarks()[1][0].m_PtCut, AcGePoint3d(9, 1, 0)) << format;
  });
}

// A count above the entries of a list of a laying view: DXF took the
// fields after the list for entries (the view's link among them); both
// readers refuse the record.
TEST_F(SoBViewFileTest, ACountAboveItsListIsRefusedByBothReaders)
{
  const AcDbObjectId child = addPoint();
  const AcDbObjectId parent = addPoint();
  SoBProbe* view = newView();
  fill(*view, parent);
  // Exactly one child, so the count in the text is 1 and can be found and raised below.
  view->getChildIdListNc() = idList({child});
  const AcDbObjectId sobId = append(view);
  const AcDbObjectId lineId = addLineView(KRV_CRcEnums::kLT_BV1);
  addChild(lineId, child);

  // In a drawing file the record is refused at its line, and kept as read.
  std::string drawing;
  ASSERT_EQ(plat::writeDxf(db, drawing), Acad::eOk);
  const std::size_t marker = drawing.find("KRV_CRcSoBView\n 90\n");
  ASSERT_NE(marker, std::string::npos);
  // The closing value occurs twice in the record, first for the laying base and then for this
  // class or the reverse is of no matter here: the inner search finds the first, the outer one
  // starts a character later and finds the second.
  const std::size_t lastClosing = drawing.find("\n 90\n48664173\n", drawing.find("\n 90\n48664173\n", marker) + 1);
  // Searching backwards from there finds the nearest group 90 with the value 1, which is the count
  // of children.
  const std::size_t children = drawing.rfind("\n 90\n1\n", lastClosing);
  ASSERT_GT(children, marker);
  // The new text has the same seven characters in length, so nothing else in the drawing moves;
  // the count now claims three entries where one follows.
  drawing.replace(children, 7, "\n 90\n3\n");
  AcDbDatabase* read = new AcDbDatabase(false, true);
  // The drawing as a whole still reads without error; the refused record is reported in the list
  // of kept ones, with its line and the reason.
  EXPECT_EQ(plat::readDxf(read, drawing, L"counts.dxf"), Acad::eOk) << plat::lastIoError().text();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_EQ(plat::lastIoError().kept[0].place.rfind(L"line ", 0), 0u) << plat::lastIoError().keptText(0);
  EXPECT_NE(plat::lastIoError().kept[0].message.find(L"a count of 3 runs past its list of 1 entries"),
            std::wstring::npos)
      << plat::lastIoError().keptText(0);
  // The fixture's database is made current again before the one just read is announced as going
  // and deleted, so that the working database does not point to a deleted object.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(read);
  delete read;

  // Where the count lies from the laying base's closing value (the second
  // of the record), in DXF and in the binary items.
  struct Case {
    const char* list;
    AcDbObjectId view;
    int dxfFromClosing, dwgFromClosing;
  };
  // Back from the closing value stand the view's link, the single child and then the count, hence
  // -3. Forward stand the arrow count, the first vector and then its count of cut marks, hence 3.
  const Case cases[] = {
      {"set of bars: children", sobId, -3, -3},
      {"set of bars: first arrow's cut marks", sobId, 3, 3},
      {"set list: children", lineId, -3, -3},
  };
  for (const Case& c : cases)
    for (const int more : {1, 3}) {
      SCOPED_TRACE(std::string(c.list) + " +" + std::to_string(more));
      KRV_CLayingBase* written = openView<KRV_CLayingBase>(c.view, AcDb::kForRead);
      plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
      ASSERT_EQ(written->dxfOutFields(&dxf), Acad::eOk);
      plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
      ASSERT_EQ(written->dwgOutFields(&dwg), Acad::eOk);
      written->close();

      // The offsets in the table are counted from the second closing value, so both formats are
      // searched for that occurrence before the count is raised.
      const std::size_t closing = countedlists::nthDxf(dxf.items(), AcDb::kDxfInt32, 48664173, 2);
      countedlists::raiseDxf(dxf, closing + c.dxfFromClosing, more);
      const std::size_t dwgClosing = countedlists::nthDwg(dwg.stream(), 48664173, 2);
      countedlists::raiseDwg(dwg, dwgClosing + c.dwgFromClosing, more);
      for (int format = 0; format < 2; ++format) {
        // The new object must be of the class that wrote the record: the set list is read by a
        // line view, the other two cases by a set-of-bars view.
        AcDbObject* back = c.view == sobId ? static_cast<AcDbObject*>(new KRV_CRcSoBView())
                                           : static_cast<AcDbObject*>(new KRV_CRcSLView());
        const AcDbObjectId backId = append(static_cast<AcDbEntity*>(back));
        ASSERT_EQ(acdbOpenAcDbObject(back, backId, AcDb::kForWrite), Acad::eOk);
        if (format == 0)
          EXPECT_TRUE(countedlists::refusedForItsCount(back->dxfInFields(&dxf), dxf)) << dxf.errorMessage();
        else
          EXPECT_NE(back->dwgInFields(&dwg), Acad::eOk);
        back->close();
      }
    }
}
