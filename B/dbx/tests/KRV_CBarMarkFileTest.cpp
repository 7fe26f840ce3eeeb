// The barmark's DWG and DXF records: round trips, newer records refused,
// and older records read into the current members.
#include "KRV_CBarMarkRecord.h"
#include "KRV_CBarMarkTestSupport.h"
#include "CountedListTestSupport.h"

#include "KRV_CButtBarEnd.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CSpiralData.h"
#include "KRV_CouplerData.h"

#include "krvrxuti_dbx.h"

#include "ap/messagesink.h"
#include "filer/dxfitem.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

namespace {

// The float limit is exact as a double, so tests may compare with it by equality; it marks a
// length that has no value.
constexpr double kUnset = -static_cast<double>(FLT_MAX);

using namespace barmarkrecord;

// One filer item can give several DXF lines, so group codes and texts are compared on this flat
// list and not on the items.
std::vector<std::pair<int, std::string>> lines(const plat::MemoryDxfFiler& f)
{
  std::vector<std::pair<int, std::string>> all;
  for (const plat::DxfItem& item : f.items())
    for (const auto& line : plat::dxfItemLines(item)) all.push_back(line);
  return all;
}

// A bridge that counts label notices and may throw from them.
class UndoBridge : public BarMarkBridge {
public:
  int labelNotices = 0;
  bool throwOnNotice = false;
  // The notice is counted before the throw, so a notice that ends in an exception still shows in
  // the count. The two numbers are the same for each label notice.
  void labelChangedByUndo(KRV_CBarMark*, int a, int b) override
  {
    ++labelNotices;
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    if (throwOnNotice) throw std::runtime_error("notice");
  }
};

// Tests fill a Record, have it written into a memory filer and let the barmark read it from there.
// Because the test side writes the record, it can also give old versions and odd values that the
// barmark's own writer would not produce.
class BarMarkFileTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    view = addPoint();
    // The stage is entered before any record is read, so that a record naming it finds an existing
    // id instead of adding a stage.
    KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
    wall = stages->add(L"Wall", 1);
  }
  void TearDown() override
  {
    // A barmark that is still open has to be closed before the base class takes the drawing down;
    // tests that closed it themselves set the pointer to null.
    if (target) target->close();
    BarMarkDbTest::TearDown();
  }

  // A barmark in model space, open for write, to read records into.
  KRV_CBarMark* openTarget()
  {
    KRV_CBarMark* barMark = newBarMark();
    barMark->getViewIdsNc() = idList({view});
    targetId = append(barMark);
    // The pointer is kept, so later reads go into this same barmark until a test closes it and
    // sets target to null.
    target = openForWrite<KRV_CBarMark>(targetId);
    return target;
  }

  // Reading into an open target overlays the values of the previous read, which some tests use on
  // purpose. A test that needs default values in fields the record lacks must start with target at
  // null.
  Acad::ErrorStatus readDwg(const Record& r, AcDb::FilerType type = AcDb::kCopyFiler)
  {
    KRV_CBarMark* barMark = target ? target : openTarget();
    plat::MemoryDwgFiler f(type, db);
    // The qualified call writes just the entity part, which the reader expects ahead of the
    // barmark's own fields; an unqualified call would add a complete current record in front of
    // the one under test.
    barMark->AcDbEntity::dwgOutFields(&f);
    DwgOut out{f};
    // The last argument tells the writer which of the two layouts to use: true for DWG, false for
    // DXF.
    writeFields(out, r, true);
    f.rewind();
    return barMark->dwgInFields(&f);
  }
  Acad::ErrorStatus readDxf(const Record& r, AcDb::FilerType type = AcDb::kCopyFiler)
  {
    KRV_CBarMark* barMark = target ? target : openTarget();
    plat::MemoryDxfFiler f(type, db);
    barMark->AcDbEntity::dxfOutFields(&f);
    // The hand-written record needs its own subclass marker, since the entity part written above
    // ends without one for the barmark.
    f.writeString(AcDb::kDxfSubclass, L"KRV_CBarMark");
    DxfOut out{f};
    writeFields(out, r, false);
    f.rewindFiler();
    return barMark->dxfInFields(&f);
  }
  Acad::ErrorStatus read(bool dwg, const Record& r, AcDb::FilerType type = AcDb::kCopyFiler)
  {
    return dwg ? readDwg(r, type) : readDxf(r, type);
  }

  AcDbObjectId view;
  AcDbObjectId targetId;
  int wall = -1;
  // The drawing owns the barmark; this is only the open pointer to it, and null makes the next
  // read create another one.
  KRV_CBarMark* target = nullptr;
};

// Every member that the record holds, as text, for whole comparisons.
std::wstring fieldsOf(const KRV_CBarMark& b)
{
  // Numbers are turned into text with six decimals, so smaller differences do not show. Of the
  // spiral data only its presence goes in, and bar ends and the table id are left out; the round
  // trip compares those separately.
  std::wstring s = std::wstring(b.getLabel().GetString()) + L"|" + b.getAddLabelText().GetString() + L"|" +
                   b.getMaterial().GetString() + L"|" + b.getComment().GetString() + L"|" +
                   b.getSMType().GetString() + L"|" + b.getSMText().GetString();
  for (double d : {b.getDiameter(), b.getBendAngle(), b.getVE_LL(), b.getBendingRadius(), b.getBendingRadiusHook(),
                   b.getSMLength(), b.get3DBarRotationX(), b.get3DBarRotationY()})
    s += L"|" + std::to_wstring(d);
  for (long i : {long(b.getShape()), long(b.getDisplayComment()), long(b.getShowInBendinglist()),
                 long(b.getAddNumber()), long(b.getSoCId()), long(b.getSMLong()), long(b.isLocked()),
                 long(b.getSpiralData() != nullptr)})
    s += L"|" + std::to_wstring(i);
  return s;
}

}  // namespace


// The hand-written record is first checked member by member, then the barmark writes itself and a
// second barmark reads that. The first half ties the reader to the known layout, the second ties
// the writer to the reader.
TEST_F(BarMarkFileTest, CurrentRecordRoundTripsThroughBothFilers)
{
  for (const bool dwg : {true, false}) {
    // Shape 40 keeps the 3D rotation of the record, shape 0 does not: the same 0.5 comes back as
    // 0.5 for the one and as 0.0 for the other.
    for (const Adesk::Int32 shape : {0, 40}) {
      SCOPED_TRACE(std::string(dwg ? "DWG " : "DXF ") + std::to_string(shape));
      Record r;
      r.shape = shape;
      r.spiral = true;
      r.table = view;
      r.ends.setStart(std::make_unique<KRV_CStandardHookBarEnd>(KRV_CBarEnd::kRight, 0.3));
      r.ends.setEnd(std::make_unique<KRV_CThreadBarEnd>(L"G", L"16", L"x", true, L"B"));
      ASSERT_EQ(read(dwg, r), Acad::eOk);
      KRV_CBarMark* a = target;
      EXPECT_EQ(a->getLabel(), L"7");
      EXPECT_EQ(a->getAddLabelText(), L"a");
      EXPECT_EQ(a->getShape(), shape);
      EXPECT_EQ(a->getStVarId(), view);
      EXPECT_EQ(a->getDisplayComment(), 1);
      EXPECT_EQ(a->getShowInBendinglist(), 0);
      EXPECT_EQ(a->getAddNumber(), 3);
      EXPECT_DOUBLE_EQ(a->getBendAngle(), 0.7);
      EXPECT_DOUBLE_EQ(a->getBendingRadiusHook(), 0.07);
      EXPECT_EQ(a->getSoCId(), wall);
      EXPECT_EQ(a->getSMType(), L"Q188");
      EXPECT_DOUBLE_EQ(a->getSMLength(), 1.5);
      EXPECT_DOUBLE_EQ(a->get3DBarRotationY(), shape == 40 ? 0.5 : 0.0);
      // All four bytes of this value differ, so a lost or swapped byte would show. Other tests
      // check it again to prove that the reader was still in step this far into the record.
      EXPECT_EQ(a->isLocked(), 0x01020304);
      ASSERT_NE(a->getSpiralData(), nullptr);
      EXPECT_DOUBLE_EQ(a->getSpiralData()->getDist(0), 0.75);
      EXPECT_TRUE(a->barEndDef() == r.ends);

      // What the barmark writes, read into another one.
      KRV_CBarMark* b = newBarMark();
      const AcDbObjectId bId = append(b);
      b = openForWrite<KRV_CBarMark>(bId);
      if (dwg) {
        plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
        ASSERT_EQ(a->dwgOutFields(&f), Acad::eOk);
        f.rewind();
        EXPECT_EQ(b->dwgInFields(&f), Acad::eOk);
        // The reader must stop exactly where the writer stopped; a field written but not read
        // would leave items behind even if all members agreed.
        EXPECT_EQ(f.stream().position(), f.stream().itemCount());
      } else {
        plat::MemoryDxfFiler f(AcDb::kCopyFiler, db);
        ASSERT_EQ(a->dxfOutFields(&f), Acad::eOk);
        f.rewindFiler();
        EXPECT_EQ(b->dxfInFields(&f), Acad::eOk);
        EXPECT_TRUE(f.atEOF());
      }
      EXPECT_EQ(fieldsOf(*b), fieldsOf(*a));
      EXPECT_EQ(b->getStVarId(), view);
      EXPECT_TRUE(b->barEndDef() == a->barEndDef());
      ASSERT_NE(b->getSpiralData(), nullptr);
      EXPECT_TRUE(*b->getSpiralData() == *a->getSpiralData());
      b->close();
      // Closing and clearing the target gives the next combination a new barmark, so no value of
      // this pass can make that one succeed.
      target->close();
      target = nullptr;
    }
  }
}

// Flags a binary record holds beyond 16 bits: the DXF record files them whole
// under 90, where group 70 would have filed 65536 as 0, and reads them back.
TEST_F(BarMarkFileTest, FlagsBeyondSixteenBitsReadAlikeFromBothFormats)
{
  // Both values need more than 16 bits: 65536 has only zeros in its lower 16 bits, and 70000 would
  // be cut to 4464.
  Record r;
  r.display = 70000;
  r.show = 65536;
  ASSERT_EQ(readDwg(r), Acad::eOk);
  EXPECT_EQ(target->getDisplayComment(), 70000);
  EXPECT_EQ(target->getShowInBendinglist(), 65536);
  plat::MemoryDxfFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(target->dxfOutFields(&f), Acad::eOk);
  for (const Adesk::Int32 value : {70000, 65536})
    EXPECT_EQ(std::count_if(f.items().begin(), f.items().end(),
                            [&](const plat::DxfItem& item) { return item.code == 90 && item.value.integer == value; }),
              1)
        << value;

  // An ordinary record is read in between, so the large values below can come only from the DXF
  // items and not from the earlier read.
  ASSERT_EQ(readDwg(Record()), Acad::eOk);
  EXPECT_EQ(target->getDisplayComment(), 1);
  f.rewindFiler();
  ASSERT_EQ(target->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(target->getDisplayComment(), 70000);
  EXPECT_EQ(target->getShowInBendinglist(), 65536);
}

// A view count above the ids the record holds: DXF took the groups after
// the list for ids (the grade "B500B" among them); both readers refuse it.
TEST_F(BarMarkFileTest, AViewCountAboveItsIdsIsRefusedByBothReaders)
{
  ASSERT_EQ(read(false, Record()), Acad::eOk);
  ASSERT_EQ(target->getMaterial(), L"B500B");
  // The default record has no views, so the list is set after the read; its single id is why the
  // stored count is 1.
  target->getViewIdsNc() = idList({view});
  for (const int more : {1, 4}) {
    SCOPED_TRACE(more);
    KRV_CBarMark* back = newBarMark();
    const AcDbObjectId backId = append(back);
    back = openForWrite<KRV_CBarMark>(backId);

    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    ASSERT_EQ(target->dxfOutFields(&dxf), Acad::eOk);
    // The version, the child list's length and count (no ids), then the views.
    const std::size_t version = countedlists::nthDxf(dxf.items(), AcDb::kDxfInt32, 1200);
    // This proves that the item three places after the version really is the view count before it
    // is raised; a changed layout stops the test here instead of spoiling another field.
    ASSERT_EQ(dxf.items().at(version + 3).value.integer, 1);
    countedlists::raiseDxf(dxf, version + 3, more);
    EXPECT_TRUE(countedlists::refusedForItsCount(back->dxfInFields(&dxf), dxf)) << dxf.errorMessage();

    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    ASSERT_EQ(target->dwgOutFields(&dwg), Acad::eOk);
    const std::size_t dwgVersion = countedlists::nthDwg(dwg.stream(), 1200);
    countedlists::raiseDwg(dwg, dwgVersion + 3, more);
    // For DWG any failure status will do, while the DXF reader must also give the count as its
    // reason.
    EXPECT_NE(back->dwgInFields(&dwg), Acad::eOk);
    back->close();
  }
}

TEST_F(BarMarkFileTest, DxfGroupCodesOfTheRecord)
{
  Record r;
  r.shape = 40;
  ASSERT_EQ(readDxf(r), Acad::eOk);
  plat::MemoryDxfFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(target->dxfOutFields(&f), Acad::eOk);
  const auto all = lines(f);
  // The list starts with the marker's own 100, which is the first of the seven groups skipped
  // below.
  std::vector<int> codes;
  bool after = false;
  for (const auto& line : all) {
    if (line.first == 100 && line.second == "KRV_CBarMark") after = true;
    if (after) codes.push_back(line.first);
  }
  // From the label to the stage name (no views, no dimensions, no spiral
  // data): the base part holds seven groups from its subclass marker on.
  const std::vector<int> expected{1, 1, 40, 70, 310, 90, 70, 70, 310, 90, 330, 1, 1, 70, 70, 70,
                                  40, 40, 40, 40, 40, 40, 70, 1, 1, 1, 290, 40, 40, 40};
  // The size is checked first because the comparison builds iterators up to this position; a
  // shorter record would send them past the end.
  ASSERT_GT(codes.size(), 7 + expected.size());
  EXPECT_EQ(std::vector<int>(codes.begin() + 7, codes.begin() + 7 + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(codes[codes.size() - 2], 310);
  EXPECT_EQ(all.back(), std::make_pair(90, std::string("48664173")));
}

TEST_F(BarMarkFileTest, AnIntegerFiledUnderAnotherGroupRefusesTheRecord)
{
  Record before;
  before.addNumber = 9;
  ASSERT_EQ(readDxf(before), Acad::eOk);
  KRV_CBarMark* barMark = target;
  // The filer is filled here and not through readDxf, because an item has to be exchanged between
  // writing and reading.
  plat::MemoryDxfFiler f(AcDb::kCopyFiler, db);
  barMark->AcDbEntity::dxfOutFields(&f);
  f.writeString(AcDb::kDxfSubclass, L"KRV_CBarMark");
  DxfOut out{f};
  Record r;
  writeFields(out, r, false);
  // The add number (3) becomes a text.
  std::vector<plat::DxfItem> items = f.items();
  const auto number = std::find_if(items.begin(), items.end(), [&](const plat::DxfItem& item) {
    return item.code == 70 && item.value.integer == r.addNumber;
  });
  ASSERT_NE(number, items.end());
  *number = plat::makeDxfItem(1, plat::DxfValue::ofString(L"a text"));
  f.setItems(items);
  // The reader may not take the text for a number or skip it; the message names the group found
  // and then the one expected.
  EXPECT_EQ(barMark->dxfInFields(&f), Acad::eDxfReadFailed);
  EXPECT_STREQ(f.errorMessage(), L"group 1 where group 70 belongs");
}

// 1201 is one above the version the barmark writes. The proxy status makes the drawing keep the
// record as raw data, and the label has to stay empty because the fields behind the version may
// mean something else.
TEST_F(BarMarkFileTest, NewerRecordsAreRefusedBeforeAnyBarmarkField)
{
  for (const bool dwg : {true, false}) {
    Record r;
    r.v = 1201;
    r.label = L"new";
    EXPECT_EQ(read(dwg, r), Acad::eMakeMeProxy);
    EXPECT_EQ(target->getLabel(), L"");
  }
  // The DXF reader has a lower limit too: version 199 is turned away in the same way as one that
  // is too new.
  Record old;
  old.v = 199;
  old.label = L"old";
  EXPECT_EQ(readDxf(old), Acad::eMakeMeProxy);
  EXPECT_EQ(target->getLabel(), L"");
}

TEST_F(BarMarkFileTest, OlderVersionsLeaveOutTheFieldsTheyLack)
{
  struct Case {
    long v;
    bool addText, displayComment, stirrupMesh;
  };
  for (const bool dwg : {true, false}) {
    // The additional text is missing in 1100 and 1103 though 1099 has it, so a single "from
    // version x on" test in the reader would be wrong. 699 still lacks the stirrup mesh, and 399
    // lacks all three.
    for (const Case c : {Case{1100, false, true, true}, Case{1103, false, true, true}, Case{1099, true, true, true},
                         Case{699, true, true, false}, Case{399, false, false, false}}) {
      SCOPED_TRACE(std::string(dwg ? "DWG " : "DXF ") + std::to_string(c.v));
      Record r;
      r.v = c.v;
      r.shapeText = L"C1";
      r.shape = 3;
      // The target is new in each pass, so a field the record lacks shows the barmark's default,
      // such as an empty text or 0.
      ASSERT_EQ(read(dwg, r), Acad::eOk);
      EXPECT_EQ(target->getAddLabelText(), c.addText ? L"a" : L"");
      EXPECT_EQ(target->getDisplayComment(), c.displayComment ? 1 : 0);
      EXPECT_EQ(target->getSMType(), c.stirrupMesh ? L"Q188" : L"");
      // Everything after the left-out fields is read where it stands.
      EXPECT_EQ(target->isLocked(), 0x01020304);
      EXPECT_EQ(target->getSoCId(), wall);
      // Below 901 the hook radius is the bending radius.
      EXPECT_DOUBLE_EQ(target->getBendingRadiusHook(), c.v >= 901 ? 0.07 : 0.05);
      target->close();
      target = nullptr;
    }
  }
}

// These records hold several angles, and the shape text decides which one counts: B2 gives 1.3, B4
// 1.5 and C1 0.5. The other angles must still be read past, which the lock value at the end
// confirms.
TEST_F(BarMarkFileTest, OldBendingAnglesComeFromTheShapesPlaceInTheOldList)
{
  struct Case {
    const wchar_t* shapeText;
    double angle;
  };
  for (const Case c : {Case{L"B2", 1.3}, Case{L"B4", 1.5}, Case{L"C1", 0.5}}) {
    SCOPED_TRACE(std::string(c.shapeText, c.shapeText + 2));
    Record r;
    r.v = 106;
    r.shapeText = c.shapeText;
    ASSERT_EQ(readDwg(r), Acad::eOk);
    EXPECT_DOUBLE_EQ(target->getBendAngle(), c.angle);
    EXPECT_EQ(target->isLocked(), 0x01020304);
    target->close();
    target = nullptr;
  }
}

TEST_F(BarMarkFileTest, OnlyRecordsBefore106JoinTheStirrupCorrection)
{
  // The set is static and holds plain pointers. It is emptied first to drop entries of earlier
  // tests, and again at the end so that it keeps no pointer to this test's barmark.
  std::set<KRV_CBarMark*>& collected = KRV_CBarMark::getstaticSetOfStirrup105();
  collected.clear();
  Record r;
  r.v = 106;
  ASSERT_EQ(readDwg(r), Acad::eOk);
  EXPECT_TRUE(collected.empty());
  r.v = 105;
  ASSERT_EQ(readDwg(r), Acad::eOk);
  // 105 is the last version that joins the set; the read with 106 just before left it empty.
  EXPECT_EQ(collected.count(target), 1u);
  EXPECT_DOUBLE_EQ(target->getBendingRadius(), 0.05);
  r.v = 104;  // no bending radius yet: the one the barmark has stays
  // The different radius shows that 104 does not carry it: 0.05 from the previous read stays, and
  // 0.09 never arrives.
  r.radius = 0.09;
  ASSERT_EQ(readDwg(r), Acad::eOk);
  EXPECT_DOUBLE_EQ(target->getBendingRadius(), 0.05);
  collected.clear();
}

TEST_F(BarMarkFileTest, OldShapeTextReplacesTheShapeExceptD3InDwg)
{
  struct Case {
    bool dwg;
    const wchar_t* text;
    int shape;
  };
  // The number in the record is 3 each time. In DWG, B2 overrides it with 1 but D3 leaves it at 3;
  // in DXF the same D3 overrides it with 15.
  for (const Case c : {Case{true, L"D3", 3}, Case{true, L"B2", 1}, Case{true, L"Q", 10}, Case{false, L"D3", 15},
                       Case{false, L"B4", 14}}) {
    SCOPED_TRACE(std::string(c.dwg ? "DWG " : "DXF ") + std::string(c.text, c.text + wcslen(c.text)));
    Record r;
    r.v = 600;
    r.shape = 3;
    r.shapeText = c.text;
    ASSERT_EQ(read(c.dwg, r), Acad::eOk);
    EXPECT_EQ(target->getShape(), c.shape);
    target->close();
    target = nullptr;
  }
}

TEST_F(BarMarkFileTest, UnknownStageIsAddedExceptInDwgForALengthNotComputed)
{
  struct Case {
    bool dwg;
    double ve;
    bool added;
  };
  // Only DWG together with the unset length keeps the stage out of the list. A length of 0.0
  // counts as computed, and DXF adds the stage even when the length is unset.
  for (const Case c : {Case{true, kUnset, false}, Case{true, 0.0, true}, Case{false, kUnset, true}}) {
    KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
    // An earlier pass may have added Roof, which would hide whether this read adds it.
    stages->deleteSoC(stages->getId(L"Roof"));
    Record r;
    r.stage = L"Roof";
    r.ve = c.ve;
    ASSERT_EQ(read(c.dwg, r), Acad::eOk);
    const int before = KRV_CRcParam::instance(nullptr)->getSoCList()->getCurrentSoCId();
    EXPECT_EQ(stages->doesNameExist(L"Roof"), c.added);
    // When the stage is not added, the barmark falls back to the current stage of the list.
    EXPECT_EQ(target->getSoCId(), c.added ? stages->getId(L"Roof") : before);
    target->close();
    target = nullptr;
  }
}

// The writers file a barmark without a stage under an empty name: both
// readers take a name the list refuses as no stage, whatever the length.
TEST_F(BarMarkFileTest, StageNameTheListRefusesGivesNoStageInBothReaders)
{
  for (const bool dwg : {true, false}) {
    for (const double ve : {kUnset, 0.0}) {
      // An empty name and one with a colon are both refused by the list. The result is -1 even for
      // DWG with an unset length, where an acceptable unknown name would have given the current
      // stage.
      for (const wchar_t* name : {L"", L"Roof:2"}) {
        Record r;
        r.stage = name;
        r.ve = ve;
        ASSERT_EQ(read(dwg, r), Acad::eOk);
        EXPECT_EQ(target->getSoCId(), -1) << dwg << " " << ve << " '" << name << "'";
        target->close();
        target = nullptr;
      }
    }
  }
}

// Both readers: a length read as 0.0 from DXF would be saved in the binary
// format and read back unset.
TEST_F(BarMarkFileTest, ZeroOrNegativeStirrupMeshLengthBecomesUnsetFromBothFormats)
{
  for (const bool dwg : {true, false}) {
    // 0.0 is the limit itself and counts as no length, just like a negative value.
    for (const double length : {0.0, -2.5}) {
      Record r;
      r.smLength = length;
      ASSERT_EQ(read(dwg, r), Acad::eOk);
      EXPECT_EQ(target->getSMLength(), kUnset) << dwg << " " << length;
      target->close();
      target = nullptr;
    }
  }
  // The unset value written to DXF comes back exactly.
  Record r;
  r.smLength = kUnset;
  ASSERT_EQ(readDxf(r), Acad::eOk);
  EXPECT_EQ(target->getSMLength(), kUnset);
}

// Version 1101 still stores hooks as type, direction and length for each end, and the reader has
// to build bar end objects from them.
TEST_F(BarMarkFileTest, HookValuesOfOldRecordsBecomeBarEnds)
{
  for (const bool dwg : {true, false}) {
    Record r;
    r.v = 1101;
    r.hooks.m_HookTypeStart = 1;
    r.hooks.m_HookDirStart = 0;
    r.hooks.m_HookLengthStart = 0.2;
    r.hooks.m_HookTypeEnd = 4;
    // The direction switch is mirrored between the ends: 0 at the start and 1 at the end both mean
    // right, as the two checks below expect.
    r.hooks.m_HookDirEnd = 1;
    r.hooks.m_HookLengthEnd = 0.3;
    ASSERT_EQ(read(dwg, r), Acad::eOk);
    KRV_CBarEnd::HookType startType, endType;
    KRV_CBarEnd::HookDir startDir, endDir;
    double startLength = 0.0, endLength = 0.0;
    target->barEndDef().hookParameters(startType, startDir, startLength, endType, endDir, endLength);
    EXPECT_EQ(startType, KRV_CBarEnd::kStandardHook);
    EXPECT_EQ(startDir, KRV_CBarEnd::kRight);
    EXPECT_DOUBLE_EQ(startLength, 0.2);
    EXPECT_EQ(endType, KRV_CBarEnd::k180Hook);
    EXPECT_EQ(endDir, KRV_CBarEnd::kRight);
    EXPECT_DOUBLE_EQ(endLength, 0.3);
    EXPECT_EQ(target->isLocked(), 0x01020304);
    target->close();
    target = nullptr;
  }
}

TEST_F(BarMarkFileTest, SetHookValuesChoosesTheBarEndByHookKind)
{
  // This barmark never enters a drawing, so the test owns and deletes it.
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark());
  struct Case {
    Adesk::Int32 type;
    std::string start;
  };
  for (const Case& c : {Case{0, "KRV_CButtBarEnd"}, Case{1, "KRV_CStandardHookBarEnd"},
                       Case{2, "KRV_CAngleHookBarEnd"}, Case{3, "KRV_CParallelHookBarEnd"},
                       Case{4, "KRV_C180HookBarEnd"}, Case{9, "KRV_CButtBarEnd"}}) {
    KRV_CHookValues hv;
    hv.m_HookTypeStart = c.type;
    hv.m_HookDirStart = 1;
    hv.m_HookLengthStart = 0.1;
    hv.m_HookTypeEnd = 4;
    // At the end an unset switch turns the hook left, the reverse of the start.
    hv.m_HookDirEnd = 0;
    hv.m_HookLengthEnd = 0.3;
    barMark->setHookValues(hv);
    EXPECT_EQ(barMark->barEndDef().getStart().classname(), c.start);
    KRV_CBarEnd::HookDir dir = KRV_CBarEnd::kRight;
    double length = 0.0;
    barMark->barEndDef().getEnd().hookParameters(dir, length);
    EXPECT_EQ(barMark->barEndDef().getEnd().hookType(), KRV_CBarEnd::k180Hook);
    EXPECT_EQ(dir, KRV_CBarEnd::kLeft);
    EXPECT_DOUBLE_EQ(length, 0.3);
    // Kinds 0 and 9 give butt ends, which have no hook direction or length to compare.
    if (c.type != 0 && c.type != 9) {
      barMark->barEndDef().getStart().hookParameters(dir, length);
      EXPECT_EQ(dir, KRV_CBarEnd::kLeft);  // a set start switch turns the hook left
      EXPECT_DOUBLE_EQ(length, 0.1);
    }
  }
}

TEST_F(BarMarkFileTest, CouplersOfCurrentDwgRecordsJoinTheCatalogue)
{
  struct Case {
    bool dwg;
    long v;
    bool registered;
  };
  // Both conditions are needed: version 1199 in DWG and version 1200 in DXF each leave the
  // catalogue as it was, although the bar end itself is read in all three cases.
  for (const Case c : {Case{true, 1199, false}, Case{false, 1200, false}, Case{true, 1200, true}}) {
    Record r;
    r.v = c.v;
    // Each case gets its own description (Left1199w, Left1200x, Left1200w), so an entry made by
    // one cannot answer for another.
    const std::wstring left = L"Left" + std::to_wstring(c.v) + (c.dwg ? L"w" : L"x");
    r.ends.setStart(std::make_unique<KRV_CThreadBarEnd>(left, L"16", L"", false, L"B"));
    ASSERT_EQ(read(c.dwg, r), Acad::eOk);
    const CouplerData data = KRV_CBarEndDefAcad::getCouplerData(target->barEndDef(), true);
    EXPECT_EQ(data.descriptionLeft, left);
    EXPECT_EQ(KRV_CouplerData::instance(nullptr)->descriptionExists(data), c.registered);
    target->close();
    target = nullptr;
  }
}

// The notices on old E2 tables among the messages so far.
int e2Notices()
{
  int notices = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    notices += m.text.find(L"recreate all STVAR tables") != std::wstring::npos ||
               m.text.find(L"STVAR-Tabellen") != std::wstring::npos;
  return notices;
}

TEST_F(BarMarkFileTest, AMissingBarEndRegistersNoCouplerAndDoesNotStopTheReader)
{
  Record r;
  // The start names the base class, which gives no usable bar end, while the end names a real one.
  r.endNames = {L"KRV_CBarEnd", L"KRV_CButtBarEnd"};
  ASSERT_EQ(readDwg(r), Acad::eOk);
  // The missing start is reported once, and the checks after it show that the reader went on in
  // step with the rest of the record.
  EXPECT_EQ(raisedCount(L"0 == 1"), 1);
  EXPECT_EQ(target->barEndDef().getEnd().classname(), "KRV_CButtBarEnd");
  EXPECT_EQ(target->isLocked(), 0x01020304);
}

TEST_F(BarMarkFileTest, E2NoticeOnceForOldTablesReadFromFile)
{
  plat::messageSink().clear();
  Record r;
  r.v = 711;
  r.shape = 7;
  r.table = view;
  // Copying brings no notice, even with an old version, this shape and a table; only reading from
  // a file does. This must be checked before the file reads, which use the notice up.
  ASSERT_EQ(readDwg(r, AcDb::kCopyFiler), Acad::eOk);
  EXPECT_EQ(e2Notices(), 0);
  // Each reader sees the old record twice, four file reads in all, yet the count below is 2.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(readDwg(r, AcDb::kFileFiler), Acad::eOk);
    ASSERT_EQ(readDxf(r, AcDb::kFileFiler), Acad::eOk);
  }
  // Once by each reader.
  EXPECT_EQ(e2Notices(), 2);
  plat::messageSink().clear();
  // Records from 712 bring no notice.
  r.v = 712;
  ASSERT_EQ(readDwg(r, AcDb::kFileFiler), Acad::eOk);
  EXPECT_EQ(e2Notices(), 0);
}

TEST_F(BarMarkFileTest, FileReadingRecordsTheSteelGrade)
{
  // The set is shared by the whole process, so entries of earlier reads have to go first.
  KRV_CRcBase::getMissingDBR().clear();
  Record r;
  r.material = L"S1";
  ASSERT_EQ(readDwg(r), Acad::eOk);
  EXPECT_TRUE(KRV_CRcBase::getMissingDBR().empty());
  ASSERT_EQ(readDwg(r, AcDb::kFileFiler), Acad::eOk);
  ASSERT_EQ(readDxf(r, AcDb::kFileFiler), Acad::eOk);
  // Both readers enter the same pair of 16.0 and S1, and the set keeps it once. The copy read
  // before them entered nothing.
  EXPECT_EQ(KRV_CRcBase::getMissingDBR(), (std::set<KRV_CDblStr>{KRV_CDblStr(16.0, L"S1")}));
}

// A notice needs both an undo filer and a label that differs. The first read changes "" to 7 and
// gives one; the next two find 7 already there. The copy read changes it to 8 silently, so the
// last undo read finds no difference.
TEST_F(BarMarkFileTest, UndoNoticeOnlyForAChangedLabel)
{
  UndoBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  Record r;
  ASSERT_EQ(readDwg(r, AcDb::kUndoFiler), Acad::eOk);  // "" becomes "7"
  ASSERT_EQ(readDwg(r, AcDb::kUndoFiler), Acad::eOk);
  ASSERT_EQ(readDxf(r, AcDb::kUndoFiler), Acad::eOk);
  r.label = L"8";
  ASSERT_EQ(readDwg(r, AcDb::kCopyFiler), Acad::eOk);
  ASSERT_EQ(readDxf(r, AcDb::kUndoFiler), Acad::eOk);
  EXPECT_EQ(bridge.labelNotices, 1);
}

TEST_F(BarMarkFileTest, ExceptionsEndTheFilersWithTheirStatusAndOneMessageEach)
{
  UndoBridge bridge;
  // The bridge throws out of the reader's own call, which is how the test gets an exception into
  // the middle of a read.
  bridge.throwOnNotice = true;
  KRV_CBarMark::setProtExt(&bridge);
  plat::messageSink().clear();
  const auto criticalMessages = [] {
    int n = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      n += m.text.find(L"Kritischer Fehler in Tekoral") != std::wstring::npos;
    return n;
  };
  Record r;
  r.label = L"L1";
  EXPECT_EQ(readDwg(r, AcDb::kUndoFiler), Acad::eDwgObjectImproperlyRead);
  const int first = criticalMessages();
  EXPECT_LE(first, 1);  // none when an earlier test in this process had the reader's message
  // The label must change again, or the reader would give no notice and nothing would be thrown.
  r.label = L"L2";
  EXPECT_EQ(readDwg(r, AcDb::kUndoFiler), Acad::eDwgObjectImproperlyRead);
  // The second failure returns the same status but adds no message, so repeated failures do not
  // flood the user.
  EXPECT_EQ(criticalMessages(), first);
}

TEST_F(BarMarkFileTest, OldDxfFormatGetsNoBarmarkData)
{
  Record r;
  // The barmark gets full data first, so the missing record below is due to the old format and not
  // to an empty barmark.
  ASSERT_EQ(readDwg(r), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  dxf.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  // Leaving the data out is no error: the writer returns eOk so that saving the rest of the
  // drawing goes on.
  EXPECT_EQ(target->dxfOutFields(&dxf), Acad::eOk);
  for (const auto& line : lines(dxf)) EXPECT_NE(line.second, "KRV_CBarMark");
}

TEST_F(BarMarkFileTest, ABarmarkWithoutViewsReadFromFileIsErasedThroughTheBridge)
{
  BarMarkBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  Record r;  // no views
  // Neither reading without views for undo nor reading from a DXF file may erase the barmark; only
  // the DWG file read further down does.
  ASSERT_EQ(readDwg(r, AcDb::kUndoFiler), Acad::eOk);
  ASSERT_EQ(readDxf(r, AcDb::kFileFiler), Acad::eOk);
  target->close();
  target = nullptr;
  EXPECT_FALSE(isErased(targetId));
  // The same barmark is reopened by its id; with target at null the next read would create a new
  // one and change targetId.
  target = openForWrite<KRV_CBarMark>(targetId);
  ASSERT_EQ(readDwg(r, AcDb::kFileFiler), Acad::eOk);
  target->close();
  target = nullptr;
  EXPECT_TRUE(isErased(targetId));
}
