// The line reinforcement: its record through the binary filer (older and
// newer forms, damaged counts), titles, vertex names, the viewport drawing
// with its sizes, highlighting, erasing and the clone mark.
#include "PartsTestSupport.h"

#include "KRV_YqxlineReinforcement.h"

#include "MovedElements.h"

#include <gtest/gtest.h>

using namespace partstest;

namespace {

class LineReinforcementTest : public PartsDbTest {};

// The record of an older drawing: the fields up to the generated flag, then
// the given marker (and what follows it).
void writeOlderRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 marker)
{
  KRV_YqxlineReinforcement line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 4);
  // Only the curve's part, by the qualified call. A failed assertion here leaves just this helper,
  // and the calling test goes on.
  ASSERT_EQ(line.krv::geom::KRV_SegmentedCurve::dwgOutFields(&filer), Acad::eOk);
  namedRecord("OLD ").dwgOut(&filer);
  // In filing order: sub-element index 4, construction stages 1 and 2, then the number of vertex
  // names. That is 0, so the generated flag follows directly without any strings.
  filer.writeInt32(4);
  filer.writeInt32(1);
  filer.writeInt32(2);
  filer.writeInt32(0);
  filer.writeBool(true);
  filer.writeInt32(marker);
}

}  // namespace

TEST_F(LineReinforcementTest, RecordRoundTripKeepsEveryFieldAndTheNames)
{
  krv::Blob record = namedRecord("L1  ");
  // The constructor takes the stages 2 and 5 before the index 7, while the filed record puts the
  // index first; the checks below cover both orders.
  KRV_YqxlineReinforcement line(record, AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), 2, 5, 7);
  CString a(L"0701"), b(L"0702");
  line.setExternalNameOfVertexI(0, a);
  line.setExternalNameOfVertexI(1, b);
  line.setIsItGeneratedReinforcement(true);
  const AcDbObjectId polygon = mainFrame(1.0);
  line.setIdSectionPolygon(polygon);

  // Saved and loaded twice: still the same two names.
  KRV_YqxlineReinforcement once, twice;
  plat::MemoryDwgFiler f1, f2;
  ASSERT_EQ(roundTrip(line, once, f1), Acad::eOk);
  ASSERT_EQ(roundTrip(once, twice, f2), Acad::eOk);
  EXPECT_EQ(bytesOf(twice.getBlob()), bytesOf(record));
  EXPECT_EQ(twice.getSubElemIndex(), 7);
  EXPECT_EQ(twice.getConstructionStageBirth(), 2);
  EXPECT_EQ(twice.getConstructionStageDeath(), 5);
  EXPECT_TRUE(twice.getIsItGeneratedReinforcement());
  EXPECT_EQ(twice.getIdSectionPolygon(), polygon);
  EXPECT_EQ(twice.getVertexIndexByExternalName(L"0701"), 0);
  EXPECT_EQ(twice.getVertexIndexByExternalName(L"0702"), 1);
  EXPECT_EQ(twice.endPoint(), AcGePoint3d(3, 4, 0));
  AcGePoint3d p;
  EXPECT_TRUE(twice.getVertexPositionByExternalName(L"0702", p));
  EXPECT_EQ(p, AcGePoint3d(3, 4, 0));

  // The items after the curve's record, in their order.
  f1.rewind();
  KRV_YqxlineReinforcement probe;
  // Reading the curve's part by the qualified call moves the filer to the first item of the
  // reinforcement, from where the test reads by hand.
  ASSERT_EQ(probe.krv::geom::KRV_SegmentedCurve::dwgInFields(&f1), Acad::eOk);
  Adesk::UInt32 n = 0;
  f1.readUInt32(&n);
  EXPECT_EQ(n, 72u);
  std::string bytes(72, '\0');
  f1.readBytes(bytes.data(), 72);
  Adesk::Int32 index = 0, birth = 0, death = 0, k = 0, marker = 0, version = 0;
  f1.readInt32(&index);
  f1.readInt32(&birth);
  f1.readInt32(&death);
  f1.readInt32(&k);
  // The fourth number is the count of names, and exactly that many strings have to be read before
  // the flag. A wrong number of reads would shift everything behind it.
  EXPECT_EQ(std::vector<int>({index, birth, death, k}), std::vector<int>({7, 2, 5, 2}));
  AcString s1, s2;
  f1.readString(s1);
  f1.readString(s2);
  bool generated = false;
  f1.readBool(&generated);
  f1.readInt32(&marker);
  f1.readInt32(&version);
  // This marker says that a version follows, and the polygon's id comes after that as the last
  // item checked.
  EXPECT_EQ(marker, 123456788);
  EXPECT_EQ(version, 110);
  AcDbSoftPointerId id;
  EXPECT_EQ(f1.readSoftPointerId(&id), Acad::eOk);
}

TEST_F(LineReinforcementTest, OlderNewerAndUnknownRecordForms)
{
  const AcDbObjectId kept = mainFrame(1.0);
  struct Case {
    const char* what;
    Adesk::Int32 marker;
    Adesk::Int32 version;  // written after a versioned marker
    const wchar_t* assertion;
    // Tells whether the polygon's id is taken from the record. The record holds a null id and the
    // line starts with a valid one, so the id turns null exactly when it was read.
    bool polygonRead;
  };
  // Version 103 fails the check but is read on to the polygon's id, whereas the unknown marker 42
  // raises its assertion and leaves the id as it was. Both still return success.
  const Case cases[] = {
      {"older record without version", 123456789, 0, nullptr, false},
      {"newer version loads", 123456788, 111, nullptr, true},
      {"too old a version", 123456788, 103, L"ver > 103", true},
      {"unknown marker", 42, 0, L"0", false},
  };
  for (const Case& c : cases) {
    AssertionRecorder::raised().clear();
    plat::MemoryDwgFiler filer;
    writeOlderRecord(filer, c.marker);
    if (c.marker == 123456788) {
      filer.writeInt32(c.version);
      filer.writeSoftPointerId(AcDbSoftPointerId());
    }
    filer.rewind();
    KRV_YqxlineReinforcement line;
    line.setIdSectionPolygon(kept);
    EXPECT_EQ(line.dwgInFields(&filer), Acad::eOk) << c.what;
    EXPECT_EQ(bytesOf(line.getBlob()), bytesOf(namedRecord("OLD "))) << c.what;
    EXPECT_TRUE(line.getIsItGeneratedReinforcement()) << c.what;
    EXPECT_EQ(line.getIdSectionPolygon().isNull(), c.polygonRead) << c.what;
    // The sum shows that neither of the two assertions comes up where none is expected, and that
    // they never come together.
    EXPECT_EQ(raised(L"0") + raised(L"ver > 103"), c.assertion ? 1 : 0) << c.what;
    if (c.assertion) {
      EXPECT_EQ(raised(c.assertion), 1) << c.what;
    }
  }
}

TEST_F(LineReinforcementTest, DamagedCountsFailTheRead)
{
  // A negative name count, and a count far beyond the names the record holds.
  for (Adesk::Int32 count : {-1, 2000000000}) {
    plat::MemoryDwgFiler filer;
    KRV_YqxlineReinforcement line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 4);
    ASSERT_EQ(line.krv::geom::KRV_SegmentedCurve::dwgOutFields(&filer), Acad::eOk);
    krv::Blob().dwgOut(&filer);
    // The last number is the count of names, but a single string follows. Both -1 and 2000000000
    // have to end in an error.
    for (Adesk::Int32 v : {1, 2, 3, count}) filer.writeInt32(v);
    filer.writeString(L"only");
    filer.rewind();
    KRV_YqxlineReinforcement read;
    EXPECT_NE(read.dwgInFields(&filer), Acad::eOk) << count;
  }
  // A record byte count the block does not hold.
  plat::MemoryDwgFiler filer;
  KRV_YqxlineReinforcement line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 4);
  ASSERT_EQ(line.krv::geom::KRV_SegmentedCurve::dwgOutFields(&filer), Acad::eOk);
  // Announces 1000 bytes and supplies 3. The read has to fail and leave the record empty, not
  // partly filled.
  filer.writeUInt32(1000);
  filer.writeBytes("abc", 3);
  filer.rewind();
  KRV_YqxlineReinforcement read;
  EXPECT_EQ(read.dwgInFields(&filer), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(read.getBlob().len, 0u);
}

TEST_F(LineReinforcementTest, TitlesAndVertexLookups)
{
  struct Case {
    // Four characters and the terminating zero. The second case has a zero within the name, so the
    // title ends there and becomes A; the blanks padding the first case are cut off.
    const char name[5];
    const wchar_t* title;
  };
  const Case cases[] = {{"AB  ", L"AB"}, {{'A', 0, 'B', 'C', 0}, L"A"}, {"WXYZ", L"WXYZ"}};
  for (const Case& c : cases) {
    krv::Blob record = namedRecord(c.name);
    KRV_YqxlineReinforcement line(record, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0, 0, 1);
    CString title(L"old");
    line.getLineReinforcementTitle(title);
    EXPECT_EQ(title, CString(c.title));
  }
  // Without a record, or with one too short for the name, the title stays.
  KRV_YqxlineReinforcement line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 1);
  CString title(L"old");
  line.getLineReinforcementTitle(title);
  // Eight bytes do not reach the end of the name, so the title keeps its old text just as it does
  // without a record.
  krv::Blob shortRecord("abcdefgh", 8);
  line.setBlob(shortRecord);
  line.getLineReinforcementTitle(title);
  EXPECT_EQ(title, CString(L"old"));

  // A third name has no vertex: found, position unchanged; an unknown name: false.
  CString a(L"A");
  line.setExternalNameOfVertexI(0, a);
  AcGePoint3d p(9, 9, 9);
  EXPECT_TRUE(line.getVertexPositionByExternalName(L"A", p));
  EXPECT_EQ(p, AcGePoint3d(0, 0, 0));
  // The lookup before has overwritten the point, so it is set again to show that a failed lookup
  // leaves it untouched.
  p.set(9, 9, 9);
  EXPECT_FALSE(line.getVertexPositionByExternalName(L"B", p));
  EXPECT_EQ(p, AcGePoint3d(9, 9, 9));
  // Names are compared with regard to case, and -1 stands for not found.
  EXPECT_EQ(line.getVertexIndexByExternalName(L"a"), -1);
}

TEST_F(LineReinforcementTest, ViewportDrawSizesTitleAndArrow)
{
  Companion companion;
  companion.frameId = mainFrame(20.0);  // symbol size 1
  show({208, 210});
  struct Case {
    AcGePoint3d from, to;
    // The expected size is a quarter of the line's length up to a limit of 0.5 at symbol size 1:
    // length 1 gives 0.25, length 2 gives 0.5, and lengths 4 and 10 stay at 0.5.
    double arrow;
    // The middle of the line, but at z = 0 even for the line drawn at z = 5.
    AcGePoint3d anchor;
  };
  const Case cases[] = {
      {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 0.25, AcGePoint3d(0.5, 0, 0)},
      {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), 0.5, AcGePoint3d(1, 0, 0)},
      {AcGePoint3d(0, 0, 5), AcGePoint3d(4, 0, 5), 0.5, AcGePoint3d(2, 0, 0)},
      {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0.5, AcGePoint3d(5, 0, 0)},
  };
  for (const Case& c : cases) {
    krv::Blob record = namedRecord("AB  ");
    const AcDbObjectId id = append(new KRV_YqxlineReinforcement(record, c.from, c.to, 0, 0, 1));
    const auto list = draw(id);
    const auto texts = primitives<plat::gi::Text>(list, true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"AB");
    EXPECT_EQ(texts[0].position, c.anchor);
    // The text is half as high as the arrow is long, 0.125 for the shortest line.
    EXPECT_DOUBLE_EQ(texts[0].style.textSize(), c.arrow * 0.5);
    // The arrow head: based at the anchor, its tip the arrow size along the line.
    const auto heads = primitives<plat::gi::Shell>(list, true);
    ASSERT_EQ(heads.size(), 1u);
    // Relies on the tip being the last vertex of the shell and on every case running along
    // positive x.
    EXPECT_TRUE(heads[0].vertices.back().isEqualTo(c.anchor + AcGeVector3d(c.arrow, 0, 0)));
  }
}

TEST_F(LineReinforcementTest, ViewportDrawNeedsSystemCompanionFrameAndRecord)
{
  show({208, 210});
  krv::Blob record = namedRecord("AB  ");
  const AcDbObjectId withRecord =
      append(new KRV_YqxlineReinforcement(record, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0, 0, 1));
  const AcDbObjectId without = append(new KRV_YqxlineReinforcement(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 1));
  // Without the companion: only the world drawing's line.
  EXPECT_TRUE(primitives<plat::gi::Text>(draw(withRecord), true).empty());
  // The world drawing does not depend on the companion and gives one polyline for the line itself.
  EXPECT_EQ(primitives<plat::gi::Polyline>(draw(withRecord)).size(), 1u);
  Companion companion;
  EXPECT_TRUE(primitives<plat::gi::Text>(draw(withRecord), true).empty());  // no main frame
  companion.frameId = mainFrame(0.0);  // distance 0: symbol size 1
  EXPECT_EQ(primitives<plat::gi::Text>(draw(withRecord), true).size(), 1u);
  // Companion and frame are in place by now, so it is the absent record alone that suppresses the
  // arrow.
  EXPECT_TRUE(primitives<plat::gi::Shell>(draw(without), true).empty());
}

TEST_F(LineReinforcementTest, HighlightDrawsTheArrowWhileTheSwitchIsOff)
{
  Companion companion;
  companion.frameId = mainFrame(20.0);
  // The earlier drawing tests also show 210. Without it no arrow head appears until the line is
  // highlighted.
  show({208});
  krv::Blob record = namedRecord("AB  ");
  const AcDbObjectId id =
      append(new KRV_YqxlineReinforcement(record, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 0, 0, 1));
  EXPECT_TRUE(primitives<plat::gi::Shell>(draw(id), true).empty());
  {
    Opened<KRV_YqxlineReinforcement> line(id, AcDb::kForRead);
    // The block ends the life of the opened line before the entity is opened again for drawing.
    line->highlight();
  }
  EXPECT_FALSE(primitives<plat::gi::Shell>(draw(id), true).empty());
  {
    Opened<KRV_YqxlineReinforcement> line(id, AcDb::kForRead);
    line->unhighlight();
  }
  EXPECT_TRUE(primitives<plat::gi::Shell>(draw(id), true).empty());
}

TEST_F(LineReinforcementTest, EraseNotifiesUnlessUndoRuns)
{
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // template parameters. The expected pair is one notification for a plain erase and none while
  // undo runs.
  EXPECT_EQ((erasesNotified<KRV_YqxlineReinforcement, KRV_YqxlineReinforcement_2ARX>(
                [] { return new KRV_YqxlineReinforcement(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), 1); })),
            std::make_pair(1, 0));
}

TEST_F(LineReinforcementTest, SplitPiecesCarryTheCloneMark)
{
  Companion companion;
  const AcDbObjectId id = append(new KRV_YqxlineReinforcement(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), 1));
  Opened<KRV_YqxlineReinforcement> line(id, AcDb::kForRead);
  AcGeDoubleArray params;
  // Parameter 2 lies in the middle of the line of length 4, so the split yields two pieces.
  params.append(2.0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(line->getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<KRV_YqxlineReinforcement*>(pieces[i]);
    // The default of false makes a piece without the mark fail the check.
    EXPECT_TRUE(piece->getProperties().getValue<bool>(1010, false));
    // The pieces belong to no database and come back as plain pointers, so the caller has to
    // delete them.
    delete piece;
  }
  EXPECT_TRUE(krv::MovedElements::instance(db).isPostCloneProcessingQueued());
}
