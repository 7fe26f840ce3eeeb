// The position symbols' records (each form through both filers, older and
// newer versions, a DXF record without its version group), the outline
// measured from the label, audit, the list, binding and copying of styles,
// and what the symbols do without a companion extension.
#include "PositionSymbolTestSupport.h"

#include "DxfRecordDamage.h"

#include "db/dbaudit.h"
#include "db/dbcircle.h"
#include "db/dbpline.h"
#include "db/dbidmap.h"
#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <functional>
#include <memory>

namespace {

using Maker = std::function<std::unique_ptr<KRV_CPosSymbol>(AcDbObjectId)>;

// A symbol of the base with every field of its own away from its default.
void fillBase(KRV_CPosSymbol& s, AcDbObjectId style)
{
  s.put_PosDictId(style);
  s.put_Normal(AcGeVector3d(0, 0, -1));
  s.put_Position(AcGePoint3d(1, 2, 3));
  // A length of 2 makes the vector differ from a unit vector. What the symbol does with the length
  // is not checked by value, only that the record written after reading matches the first one.
  s.put_Xdir(AcGeVector3d(0, 2, 0));
  s.put_strLabel(L"12a");
  s.put_strSubLabel(L"b");
  s.put_strTxtTop(L"Decke");
  // The doubled backslash puts two characters, a backslash and an n, into the text. That pair is
  // what the symbol splits its lines at when drawing, so this is a text of two lines and holds no
  // newline character.
  s.put_strTxtDown(L"d=20\\nC30/37");
  s.put_vecLabel(AcGeVector3d(0.1, 0, 0));
  s.put_vecSubLabel(AcGeVector3d(0, 0.2, 0));
  s.put_vecTxtTop(AcGeVector3d(0.3, 0, 0));
  s.put_vecTxtDown(AcGeVector3d(0, 0.4, 0));
  s.put_TextAlignment(AcDb::kTextCenter);
  // Off is the value to keep here: one of the older-record cases ends with 1 where nothing in the
  // record or the preset says so, and that is only visible against a 0.
  s.setbCorrectText(0);
}

// The table drives the tests that must hold for the base and its three derived forms. A maker
// takes the style's id and returns a filled symbol that belongs to the caller and to no drawing. A
// new form needs one entry here, its own fields set away from their defaults so that a lost field
// shows in the comparison.
const std::pair<const char*, Maker> kForms[] = {
    {"symbol",
     [](AcDbObjectId style) {
       auto s = std::make_unique<KRV_CPosSymbol>();
       fillBase(*s, style);
       return std::unique_ptr<KRV_CPosSymbol>(std::move(s));
     }},
    {"single",
     [](AcDbObjectId style) {
       auto s = std::make_unique<KRV_CPosSingle>();
       fillBase(*s, style);
       // Three arrows at x = 0, 1 and 2 make the list long enough that a lost or swapped element
       // changes the record.
       for (int i = 0; i < 3; ++i) s->addArrow(AcGePoint3d(i, 10, 0));
       return std::unique_ptr<KRV_CPosSymbol>(std::move(s));
     }},
    {"line",
     [](AcDbObjectId style) {
       auto s = std::make_unique<KRV_CPosLine>();
       // The flag is on before fillBase puts the position, and the two ends and the other move
       // flag follow after it. Keep this order when adding fields; the area form below uses the
       // same one.
       s->put_moveSymbolFree(1);
       fillBase(*s, style);
       s->put_StartPoint(AcGePoint3d(-5, 0, 0));
       s->put_EndPoint(AcGePoint3d(5, 1, 0));
       s->put_moveSymbol(1);
       s->put_SymbolDist(2.5);
       s->put_bArrow(0);
       return std::unique_ptr<KRV_CPosSymbol>(std::move(s));
     }},
    {"area",
     [](AcDbObjectId style) {
       auto s = std::make_unique<KRV_CPosArea>();
       s->put_moveSymbolFree(1);
       fillBase(*s, style);
       s->put_StartPoint(AcGePoint3d(-5, 0, 0));
       s->put_EndPoint(AcGePoint3d(5, 1, 0));
       s->put_moveSymbol(1);
       s->put_SymbolDist(2.5);
       s->put_LoadXdir(AcGeVector3d(0, 1, 0));
       s->put_LoadYdir(AcGeVector3d(-1, 0, 0));
       s->put_Load_N(0);
       s->put_Load_E(0);
       return std::unique_ptr<KRV_CPosSymbol>(std::move(s));
     }},
};

// Makes a default object of the same runtime class through its class descriptor, so a loop over
// kForms can read a record back without naming the class. The caller owns the result.
std::unique_ptr<KRV_CPosSymbol> emptyLike(const KRV_CPosSymbol& s)
{
  return std::unique_ptr<KRV_CPosSymbol>(KRV_CPosSymbol::cast(s.isA()->create()));
}

// The group lines of the symbol's own records (the entity part left out).
std::vector<std::pair<int, std::string>> dxfLines(const std::vector<plat::DxfItem>& items)
{
  std::vector<std::pair<int, std::string>> lines;
  // Once the marker is met the flag stays on, so the parts of derived classes that follow are
  // included as well. If the marker never comes the result is empty.
  bool own = false;
  for (const plat::DxfItem& item : items) {
    own = own || (item.code == 100 && item.value.string == L"KRV_CPosSymbol");
    if (own)
      for (const auto& line : plat::dxfItemLines(item)) lines.push_back(line);
  }
  return lines;
}

// The position of every version item (unsigned 32-bit 101) in a DWG record.
std::vector<std::size_t> versionItems(const plat::ItemStream& stream)
{
  std::vector<std::size_t> at;
  // Works on a copy because seeking and reading move the stream's position, and the caller's
  // stream is const.
  plat::ItemStream s = stream;
  for (std::size_t i = 0; i < s.itemCount(); ++i) {
    s.seek(i);
    std::uint32_t v = 0;
    if (s.getUInt32(v) == plat::ItemError::None && v == 101) at.push_back(i);
  }
  return at;
}

// A stream of a single item, in the shape spliceDwg takes as a replacement for a range of items.
plat::ItemStream uint32Item(std::uint32_t v)
{
  plat::ItemStream s;
  s.putUInt32(v);
  return s;
}

}  // namespace

TEST_F(PositionSymbolTest, EveryFormGoesThroughBothFilersAndRefusesANewerRecord)
{
  const AcDbObjectId style = standard(2);
  for (const auto& [name, make] : kForms) {
    std::unique_ptr<KRV_CPosSymbol> s = make(style);
    plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
    ASSERT_EQ(s->dwgOutFields(&dwg), Acad::eOk) << name;
    // A copy taken before the filer is rewound and read; it serves as the reference for the
    // comparisons and as the source of the altered records further down.
    const plat::ItemStream written = dwg.stream();
    {
      // Every form has to end its record with this int32 marker, the derived ones included. It is
      // looked up by the item count, so fields added before it do not disturb the check.
      plat::ItemStream last = written;
      ASSERT_TRUE(last.seek(last.itemCount() - 1));
      std::int32_t marker = 0;
      last.getInt32(marker);
      EXPECT_EQ(marker, 64564564) << name;
    }
    dwg.rewind();
    std::unique_ptr<KRV_CPosSymbol> back = emptyLike(*s);
    ASSERT_EQ(back->dwgInFields(&dwg), Acad::eOk) << name;
    // The reader must stop exactly at the end. A field read too few or too many would otherwise go
    // unnoticed as long as the values before it are right.
    EXPECT_EQ(dwg.stream().position(), written.itemCount()) << name;
    plat::MemoryDwgFiler again(AcDb::kCopyFiler, db);
    back->dwgOutFields(&again);
    // Comparing bytes after a second write covers the fields that have no getter check below, such
    // as the arrows or the load directions.
    EXPECT_EQ(again.stream().bytes(), written.bytes()) << name;
    EXPECT_EQ(back->get_strTxtDown(), CString(L"d=20\\nC30/37")) << name;
    EXPECT_EQ(back->getbCorrectText(), 0) << name;
    EXPECT_EQ(back->get_TextAlignment(), AcDb::kTextCenter) << name;
    EXPECT_EQ(back->get_Shape(), 2) << name;  // the style copied in while reading

    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    ASSERT_EQ(s->dxfOutFields(&dxf), Acad::eOk) << name;
    std::vector<plat::DxfItem> items = dxf.takeItems();
    EXPECT_EQ(items.back().code, 90) << name;
    // takeItems hands the groups out of the filer, so they are put back before it can serve as the
    // reader's input.
    dxf.setItems(items);
    std::unique_ptr<KRV_CPosSymbol> fromDxf = emptyLike(*s);
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk) << name;
    plat::MemoryDxfFiler dxfAgain(AcDb::kBagFiler, db);
    fromDxf->dxfOutFields(&dxfAgain);
    // Only the part from the symbol's marker on is compared; the entity groups before it are not
    // under test here.
    EXPECT_EQ(dxfLines(dxfAgain.takeItems()), dxfLines(items)) << name;

    // Any group of the symbol's own parts left out or written twice refuses
    // the record: no field takes its neighbour's value.
    std::size_t own = 0;
    while (own < items.size() && !(items[own].code == 100 && items[own].value.string == L"KRV_CPosSymbol")) ++own;
    ASSERT_LT(own, items.size()) << name;
    for (std::size_t i = own; i < items.size(); ++i) {
      // Subclass markers are left alone: a record lacking the symbol's marker is no error but
      // reads as eOk, which the next test covers.
      if (items[i].code == 100) continue;
      std::vector<plat::DxfItem> left = items;
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      plat::MemoryDxfFiler gap(AcDb::kBagFiler, db);
      gap.setItems(left);
      // Each attempt gets a fresh object and its own filer, so a half-read record cannot influence
      // the next one. Any error will do; which one depends on the group that is missing.
      EXPECT_NE(emptyLike(*s)->dxfIn(&gap), Acad::eOk) << name << " without item " << i;
      std::vector<plat::DxfItem> twice = items;
      twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), items[i]);
      plat::MemoryDxfFiler doubled(AcDb::kBagFiler, db);
      doubled.setItems(twice);
      EXPECT_NE(emptyLike(*s)->dxfIn(&doubled), Acad::eOk) << name << " with item " << i << " twice";
    }

    // Version 102 in any record of the object is refused with 301.
    for (std::size_t at : versionItems(written)) {
      plat::MemoryDwgFiler newer(AcDb::kCopyFiler, db);
      // Replaces the one item in the range from at up to, not including, at + 1. One version is
      // raised at a time, so the check of each class level is reached with the levels before it
      // still valid.
      newer.stream() = gmtest::spliceDwg(written, at, at + 1, uint32Item(102));
      newer.rewind();
      EXPECT_EQ(emptyLike(*s)->dwgInFields(&newer), Acad::eMakeMeProxy) << name << " item " << at;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Code 90 also carries other integers, the alignment and the closing group among them, so
      // the value has to be 101 as well before the group counts as a version.
      if (items[i].code != 90 || items[i].value.integer != 101) continue;
      std::vector<plat::DxfItem> changed = items;
      changed[i].value.integer = 102;
      plat::MemoryDxfFiler newer(AcDb::kBagFiler, db);
      newer.setItems(changed);
      EXPECT_EQ(emptyLike(*s)->dxfInFields(&newer), Acad::eMakeMeProxy) << name << " item " << i;
    }
  }
}

// A record whose symbol marker is left out leaves the symbol as it was,
// and the drawing reader passes over its groups and reads on.
TEST_F(PositionSymbolTest, ARecordWithoutItsSymbolMarkerLeavesTheSymbolAndReadsOn)
{
  const AcDbObjectId style = standard(2);
  for (const auto& [name, make] : kForms) {
    std::unique_ptr<KRV_CPosSymbol> s = make(style);
    std::unique_ptr<KRV_CPosSymbol> back = emptyLike(*s);
    // Taken from the empty object, not from the filled one. Equality with it afterwards means that
    // none of the values of s came in.
    const dxfdamage::Items before = dxfdamage::written(*back, db);
    bool toEnd = false;
    EXPECT_EQ(dxfdamage::readWithoutMarker(*back, dxfdamage::written(*s, db), L"KRV_CPosSymbol", toEnd, db), Acad::eOk)
        << name;
    EXPECT_TRUE(toEnd) << name;
    EXPECT_TRUE(dxfdamage::sameGroups(dxfdamage::ownPart(dxfdamage::written(*back, db), L"KRV_CPosSymbol"),
                                       dxfdamage::ownPart(before, L"KRV_CPosSymbol")))
        << name;
  }
}

TEST_F(PositionSymbolTest, OlderBaseRecordsKeepWhatTheyLackAndOneByteChunksLeaveTheTextCorrection)
{
  KRV_CPosSymbol s;
  fillBase(s, standard(0));
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  s.dwgOutFields(&f);
  const plat::ItemStream record = f.stream();
  // The offsets below count from here: the alignment is at e + 13, the text-correction chunk at e
  // + 14, and the end marker is the last item. A field inserted in the base record shifts them,
  // here and in the alignment test at the end.
  const std::size_t e = gmtest::entityItems(s);  // the version item
  plat::ItemStream boolean;
  boolean.putBoolean(1);
  plat::ItemStream shortChunk;
  {
    plat::MemoryDwgFiler c;
    unsigned char one = 0;
    // The chunk holds the address of the byte and not a value of its own to begin with, so the
    // variable has to outlive the write.
    KRV_CBinaryChunk<unsigned char> chunk(&one);
    chunk.dwgOutFields(&c);
    shortChunk = c.stream();
  }
  // The cases for versions 100 and 50 are built from this shortened record, as they end without
  // the marker.
  const plat::ItemStream noMarker = gmtest::spliceDwg(record, record.itemCount() - 1, record.itemCount());
  struct Case {
    const char* what;
    plat::ItemStream stream;
    AcDb::TextHorzMode alignment;
    CString label;
    int correct;
  };
  // Nested splices work from the back to the front: the item at e + 13 is changed first, then the
  // version at e, so no index moves before it is used. Version 0 keeps nothing but the version
  // item. Version 100 has a boolean in place of the alignment, and true reads as centred. Version
  // 50 has no alignment item, so the preset stays. In the last case the preset and the byte in the
  // chunk are both 0, yet 1 is expected.
  const Case kCases[] = {
      {"version 0", gmtest::spliceDwg(record, e, record.itemCount(), uint32Item(0)), AcDb::kTextRight, L"", 0},
      {"version 100", gmtest::spliceDwg(gmtest::spliceDwg(noMarker, e + 13, e + 14, boolean), e, e + 1, uint32Item(100)),
       AcDb::kTextCenter, L"12a", 0},
      {"version 50", gmtest::spliceDwg(gmtest::spliceDwg(noMarker, e + 13, e + 14), e, e + 1, uint32Item(50)),
       AcDb::kTextRight, L"12a", 0},
      {"one-byte chunk", gmtest::spliceDwg(record, e + 14, e + 15, shortChunk), AcDb::kTextCenter, L"12a", 1},
  };
  for (const Case& c : kCases) {
    KRV_CPosSymbol back;
    // Right differs from the centred alignment in the record, so the result tells whether the
    // alignment was read or kept.
    back.put_TextAlignment(AcDb::kTextRight);
    back.setbCorrectText(0);
    plat::MemoryDwgFiler in(AcDb::kCopyFiler, db);
    in.stream() = c.stream;
    in.rewind();
    ASSERT_EQ(back.dwgInFields(&in), Acad::eOk) << c.what;
    EXPECT_EQ(back.get_TextAlignment(), c.alignment) << c.what;
    EXPECT_EQ(back.get_strLabel(), c.label) << c.what;
    EXPECT_EQ(back.getbCorrectText(), c.correct) << c.what;
    EXPECT_EQ(in.stream().position(), in.stream().itemCount()) << c.what;  // nothing left, nothing missing
  }
}

TEST_F(PositionSymbolTest, DxfRecordsWithoutTheirVersionGroupSetTheFilerError)
{
  for (const auto& [name, make] : kForms) {
    std::unique_ptr<KRV_CPosSymbol> s = make(standard(0));
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    s->dxfOutFields(&dxf);
    std::vector<plat::DxfItem> items = dxf.takeItems();
    // The last subclass marker's version group becomes another group.
    std::size_t marker = 0;
    // Each marker overwrites the one before, which leaves the last. In a form with several markers
    // the earlier parts stay intact and the error has to come from the final class level.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].code == 100) marker = i;
    // Only the code changes; the value and the number of groups stay, so the reader fails on the
    // code itself and not on a missing group.
    items[marker + 1].code = 91;
    dxf.setItems(items);
    std::unique_ptr<KRV_CPosSymbol> back = emptyLike(*s);
    EXPECT_EQ(back->dxfInFields(&dxf), Acad::eInvalidDxfCode) << name;
    EXPECT_EQ(std::wstring(dxf.errorMessage()), L"\nError: expected group code 90 (version #)") << name;
  }
}

TEST_F(PositionSymbolTest, OutlineGrowsWithTheLabelAndTakesTheShapeOfTheStyle)
{
  // Runs the two steps drawing needs in their order: the sizes are computed from label and style
  // first, then handed to getSymbEnt. The entity returned belongs to the caller, and the effective
  // shape can differ from the one in the style.
  const auto measure = [&](int shape, const wchar_t* label, int textLen = 4) {
    KRV_CPosSymbol s;
    s.put_PosDictId(standard(shape, textLen));
    s.put_strLabel(label);
    struct Out {
      double rad, width, height;
      int shape;
      AcDbEntity* ent;
    } out{};
    double angle = 0.0;
    s.getRadWidthHeight(out.rad, out.width, out.height, angle);
    KRVCPositioningStyle::Shape effective = KRVCPositioningStyle::kNoShape;
    s.getSymbEnt(AcGePoint3d(0, 0, 10), angle, out.rad, out.width, out.height, out.ent, effective);
    out.shape = effective;
    return out;
  };
  const auto one = measure(0, L"1"), three = measure(0, L"ABC"), four = measure(0, L"ABCD");
  // Labels of one to three characters share a width; growth starts at the fourth.
  EXPECT_DOUBLE_EQ(one.width, three.width);
  EXPECT_GT(four.width, three.width);
  const auto five = measure(0, L"ABCDE");
  EXPECT_EQ(four.shape, 0);
  // The style was made with a text length of 4. Four characters still fit shape 0, the fifth
  // exceeds the length and the outline changes to shape 1.
  EXPECT_EQ(five.shape, 1);
  ASSERT_TRUE(AcDbCircle::cast(four.ent));
  EXPECT_DOUBLE_EQ(AcDbCircle::cast(four.ent)->center().z, 10.0);  // the circle keeps the height
  const auto pentagon = measure(7, L"ABC");
  // The tolerance is relative to the width: the ratio of radius to width has to lie between 0.7264
  // and 0.7266, whatever the text height makes of the absolute size.
  EXPECT_NEAR(pentagon.rad, 0.7265 * pentagon.width, 1e-4 * pentagon.width);
  const auto square = measure(2, L"ABC");
  const auto* pl = AcDbPolyline::cast(square.ent);
  ASSERT_TRUE(pl);
  EXPECT_EQ(pl->numVerts(), 4u);
  EXPECT_DOUBLE_EQ(pl->elevation(), 0.0);  // polygons lie at elevation 0
  AcGePoint2d a, b;
  pl->getPointAt(0, a);
  pl->getPointAt(2, b);
  // Vertices 0 and 2 are opposite corners. For a square, rad is half the side and not the distance
  // to a corner: with rad = 1 the side is 2 and the diagonal 2.828.
  EXPECT_NEAR(a.distanceTo(b), 2.0 * std::sqrt(2.0) * square.rad, 1e-9);
  // The outlines were never added to a drawing, so nothing else frees them.
  for (const auto* m : {&one, &three, &four, &five, &pentagon, &square}) delete m->ent;
}

TEST_F(PositionSymbolTest, AuditBindsAStylelessSymbolAndRepairsAnUnknownShapeInItsStyle)
{
  auto* s = new KRV_CPosSymbol();
  const AcDbObjectId id = append(s);
  AcDbAuditInfo fixing(true);
  {
    Open<KRV_CPosSymbol> open(id, AcDb::kForWrite);
    // Without a style the symbol answers no shape; the audit below has to bind it before style
    // values such as the label height can be read.
    EXPECT_EQ(open->get_Shape(), KRVCPositioningStyle::kNoShape);
    open->audit(&fixing);
    EXPECT_EQ(open->get_PosDictId(), styleId());
    EXPECT_DOUBLE_EQ(open->get_ThLabel(), 2.5);
  }
  EXPECT_EQ(fixing.numErrors(), 1);  // the style; the standard style's circle needs no repair
  EXPECT_EQ(fixing.numFixes(), 1);

  // No shape (-1) is a shape of its own; an unknown one is set to the
  // circle in the style, where it lives, so the next audit finds nothing.
  for (const int shape : {-1, 11, -2}) {
    auto* other = new KRV_CPosSymbol();
    // The symbols share one style, and this call gives it the shape of the current round. That is
    // why the style can be read back through styleId() further down.
    other->put_PosDictId(standard(shape));
    const AcDbObjectId otherId = append(other);
    const bool unknown = shape != -1;
    // Three passes are needed: the first only reports and must leave the shape alone, the second
    // repairs, the third shows that the repair lasted.
    AcDbAuditInfo checking(false), repairing(true), again(false);
    Open<KRV_CPosSymbol> open(otherId, AcDb::kForWrite);
    open->audit(&checking);
    EXPECT_EQ(open->get_Shape(), shape);
    // Emptied after the checking pass, which may have printed a line too, so the text below comes
    // from the repair alone.
    plat::messageSink().clear();
    open->audit(&repairing);
    // The line names the style the repair changes.
    const std::wstring line = plat::messageSink().commandLineText();
    ACHAR handle[32] = {};
    styleId().handle().getIntoAsciiBuffer(handle);
    // The result of the search is compared with unknown, so the line has to appear for 11 and -2
    // and must not appear for -1.
    EXPECT_EQ(line.find(L"Shape " + std::to_wstring(shape) + L" of KRVCPositioningStyle(" + handle + L")") !=
                  std::wstring::npos,
              unknown)
        << plat::toUtf8(line);
    EXPECT_EQ(open->get_Shape(), unknown ? KRVCPositioningStyle::kCircle : KRVCPositioningStyle::kNoShape);
    EXPECT_EQ(Open<KRVCPositioningStyle>(styleId())->get_Shape(), open->get_Shape()) << shape;
    open->audit(&again);
    EXPECT_EQ(checking.numErrors(), unknown ? 1 : 0) << shape;
    EXPECT_EQ(checking.numFixes(), 0) << shape;
    EXPECT_EQ(repairing.numFixes(), unknown ? 1 : 0) << shape;
    EXPECT_EQ(again.numErrors(), 0) << shape;
  }
}

TEST_F(PositionSymbolTest, ListOfALineSymbolGivesItsStyleTextsAndEnds)
{
  auto* line = new KRV_CPosLine();
  line->put_PosDictId(styleId(L"KRVI25"));
  line->put_strLabel(L"7");
  line->put_StartPoint(AcGePoint3d(1, 2, 0));
  line->put_EndPoint(AcGePoint3d(4, 2, 0));
  const AcDbObjectId id = append(line);
  // Adding the symbol may have left text in the sink; only the output of list() is to be searched.
  plat::messageSink().clear();
  Open<KRV_CPosLine>(id)->list();
  const std::wstring text = plat::messageSink().commandLineText();
  // Each line is searched for on its own with its line end. Order and further lines are not
  // checked, but the column padding and the six decimals are.
  for (const wchar_t* part : {L"Positionstil    : KRVI25\n", L"Position        : 7\n",
                              L"Startpunkt      : X = 1.000000, Y = 2.000000, Z = 0.000000\n",
                              L"Endpunkt        : X = 4.000000, Y = 2.000000, Z = 0.000000\n"})
    EXPECT_NE(text.find(part), std::wstring::npos) << plat::toUtf8(part) << "\n" << plat::toUtf8(text);
}

TEST_F(PositionSymbolTest, CopyIntoAnotherDrawingBindsToItsSameNamedStyleOrClonesTheStyle)
{
  auto* s = new KRV_CPosSymbol();
  s->put_PosDictId(styleId(L"KRVI50"));
  const AcDbObjectId id = append(s);

  AcDbDatabase other(true, true);
  // init_PosiStyle takes no drawing and sets up its styles in the working one, so the working
  // database is switched for the call and put back right after it.
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  init_PosiStyle();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const AcDbObjectId otherStyle = styleId(L"KRVI50", &other);
  ASSERT_FALSE(otherStyle.isNull());

  // Clones the symbol alone into the model space of dest and returns the mapping entry of its
  // style. The value of the pair is the style the copy will use; isCloned tells a newly made style
  // from one found in dest.
  const auto copyInto = [&](AcDbDatabase* dest) {
    AcDbIdMapping idMap;
    idMap.setOrigDb(db);
    idMap.setDestDb(dest);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, dest->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObject* clone = nullptr;
    {
      Open<KRV_CPosSymbol> source(id);
      source->deepClone(space, clone, idMap, Adesk::kTrue);
    }
    // The space and the clone come back open and have to be closed here, otherwise later opens of
    // them would fail.
    space->close();
    AcDbIdPair pair(styleId(L"KRVI50"), AcDbObjectId::kNull, false);
    EXPECT_TRUE(idMap.compute(pair));
    if (clone) clone->close();
    return pair;
  };
  // Within the drawing the copy keeps the style.
  {
    AcDbIdMapping idMap;
    AcArray<AcDbObjectId> ids;
    ids.append(id);
    ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), idMap), Acad::eOk);
    AcDbIdPair copy(id, AcDbObjectId::kNull, false);
    ASSERT_TRUE(idMap.compute(copy));
    EXPECT_EQ(Open<KRV_CPosSymbol>(copy.value())->get_PosDictId(), styleId(L"KRVI50"));
  }
  // This drawing already has a style of that name: the mapping leads to it and nothing is cloned.
  const AcDbIdPair mapped = copyInto(&other);
  EXPECT_EQ(mapped.value(), otherStyle);
  EXPECT_FALSE(mapped.isCloned());

  AcDbDatabase bare(true, true);
  // This drawing was never given the styles, so the style itself has to come along and be found
  // there under its name.
  const AcDbIdPair cloned = copyInto(&bare);
  EXPECT_TRUE(cloned.isCloned());
  EXPECT_EQ(styleId(L"KRVI50", &bare), cloned.value());
  // Announced while both databases still exist; as locals they are destroyed when the test
  // returns.
  plat::fireDatabaseToBeDestroyed(&other);
  plat::fireDatabaseToBeDestroyed(&bare);
}

TEST_F(PositionSymbolTest, WithoutAnExtensionThereAreNoGripsNoExplodeAndTheScaleIsOne)
{
  for (const auto& [name, make] : kForms) {
    std::unique_ptr<KRV_CPosSymbol> s = make(standard(0));
    EXPECT_DOUBLE_EQ(s->scaleFactor(), 1.0) << name;
    AcDbGripDataPtrArray grips;
    // Having no grips is not an error: the call reports success and leaves the array empty.
    EXPECT_EQ(s->subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eOk) << name;
    EXPECT_EQ(grips.length(), 0) << name;
    AcDbVoidPtrArray pieces;
    const bool single = KRV_CPosSingle::cast(s.get()) != nullptr;
    // The forms differ here: the single-member symbol reports success with no pieces, the others
    // report that exploding is not available.
    EXPECT_EQ(s->subExplode(pieces), single ? Acad::eOk : Acad::eNotImplementedYet) << name;
    EXPECT_TRUE(pieces.isEmpty()) << name;
  }
  {
    ASSERT_EQ(krv_setDwgScaleToSetup(50.0, db), Acad::eOk);
    db->setInsunits(AcDb::kUnitsMillimeters);
    // Stands in for the extension until the end of this block, so the scale of 50 set above takes
    // effect only inside it.
    postest::ExtensionDouble extension;
    EXPECT_DOUBLE_EQ(KRV_CPosLine().scaleFactor(), 50.0);  // the plan scale of the extension's viewport
  }
  // Removed again: no grips from then on.
  KRV_CPosLine line;
  AcGePoint3dArray stretch;
  line.subGetStretchPoints(stretch);
  EXPECT_TRUE(stretch.isEmpty());
}

TEST_F(PositionSymbolTest, TextLinesStepDownReadableAndOnlyWhileTheStyleShowsThem)
{
  // Adds the symbol to the drawing, which owns it from then on, and returns the texts it draws in
  // drawing order. Each symbol can be passed only once.
  const auto texts = [&](KRV_CPosSymbol* s) {
    const AcDbObjectId id = append(s);
    Open<KRV_CPosSymbol> open(id);
    return postest::record(open.p, db).texts;
  };
  auto* three = new KRV_CPosSymbol();
  three->put_PosDictId(standard(0));
  three->put_strLabel(L"1");
  three->put_strTxtTop(L"oben");
  three->put_strTxtDown(L"a\\nbb\\nccc");
  const auto drawn = texts(three);
  ASSERT_EQ(drawn.size(), 5u);  // label, upper line, three lower lines
  EXPECT_EQ(drawn[0].text, L"1");
  // The distance from the upper line to the first lower one sets the step, and the two steps after
  // it must equal it.
  const AcGeVector3d step = drawn[2].position - drawn[1].position;
  EXPECT_LT(step.y, 0.0);
  EXPECT_TRUE((drawn[3].position - drawn[2].position).isEqualTo(step));
  EXPECT_TRUE((drawn[4].position - drawn[3].position).isEqualTo(step));

  auto* trailing = new KRV_CPosSymbol();
  trailing->put_PosDictId(standard(0));
  trailing->put_strLabel(L"1");
  trailing->put_strTxtDown(L"a\\n");
  // A separator at the end opens no empty line after it.
  EXPECT_EQ(texts(trailing).size(), 2u);  // label and one lower line

  {
    // The block closes the style before the next symbol is drawn; while open for write it could
    // not be opened for reading.
    Open<KRVCPositioningStyle> style(styleId(), AcDb::kForWrite);
    style->put_ShowText(0);
  }
  auto* hidden = new KRV_CPosSymbol();
  hidden->put_PosDictId(styleId());
  hidden->put_strLabel(L"1");
  hidden->put_strTxtTop(L"oben");
  EXPECT_EQ(texts(hidden).size(), 1u);  // the label only

  // Reading direction: a single-member symbol pointing left turns its texts;
  // other symbols keep it while the readable-text correction is off.
  for (bool single : {true, false}) {
    KRV_CPosSymbol* s = single ? static_cast<KRV_CPosSymbol*>(new KRV_CPosSingle()) : new KRV_CPosSymbol();
    s->put_PosDictId(standard(0));
    s->put_Xdir(-AcGeVector3d::kXAxis);
    s->setbCorrectText(0);
    s->put_strLabel(L"1");
    const auto label = texts(s);
    ASSERT_FALSE(label.empty());
    // Normalised, as only the direction counts. The symbol points to -X: the single-member form
    // has to turn the text to +X, the base leaves it at -X.
    EXPECT_TRUE(label[0].xAxis.normal().isEqualTo(single ? AcGeVector3d::kXAxis : -AcGeVector3d::kXAxis)) << single;
  }
}

TEST_F(PositionSymbolTest, ErasingTellsTheExtensionAndWblockTakesTheStylesAlong)
{
  postest::ExtensionDouble extension;
  auto* s = new KRV_CPosSymbol();
  s->put_PosDictId(styleId(L"KRVI70"));
  const AcDbObjectId id = append(s);
  {
    Open<KRV_CPosSymbol> open(id, AcDb::kForWrite);
    EXPECT_EQ(open->erase(), Acad::eOk);
    // Undoing the erasure counts as a second notice to the extension. It also brings the symbol
    // back, which the cloning below needs.
    EXPECT_EQ(open->erase(Adesk::kFalse), Acad::eOk);
  }
  EXPECT_EQ(extension.erasures, 2);

  AcDbDatabase dest(true, true);
  AcDbIdMapping idMap;
  AcArray<AcDbObjectId> ids;
  ids.append(id);
  ASSERT_EQ(db->wblockCloneObjects(ids, dest.modelSpaceId(), idMap, AcDb::kDrcIgnore), Acad::eOk);
  AcDbIdPair pair(id, AcDbObjectId::kNull, false);
  ASSERT_TRUE(idMap.compute(pair));
  const AcDbObjectId copied = styleId(L"KRVI70", &dest);
  ASSERT_FALSE(copied.isNull());
  Open<KRV_CPosSymbol> clone(pair.value());
  ASSERT_TRUE(clone.p);
  // The copy must point to the style in its own drawing; an id of the source drawing would be of
  // no use there.
  EXPECT_EQ(clone->get_PosDictId(), copied);
  plat::fireDatabaseToBeDestroyed(&dest);
}

// An alignment that is none of the six text modes is kept by both readers
// and written back as read; the symbol answers it as a mode that places no
// line by the longest.
TEST_F(PositionSymbolTest, ATextAlignmentThatIsNoTextModeIsKeptByBothReadersAndWrittenBack)
{
  const AcDbObjectId style = standard(0);
  for (const auto& [name, make] : kForms) {
    std::unique_ptr<KRV_CPosSymbol> s = make(style);
    plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
    ASSERT_EQ(s->dwgOutFields(&dwg), Acad::eOk) << name;
    // The same offset as in the older-record test, counted from the version item.
    const std::size_t alignment = gmtest::entityItems(*s) + 13;
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    ASSERT_EQ(s->dxfOutFields(&dxf), Acad::eOk) << name;
    const std::vector<plat::DxfItem> items = dxf.takeItems();
    std::size_t marker = 0;
    while (marker < items.size() && !(items[marker].code == 100 && items[marker].value.string == L"KRV_CPosSymbol"))
      ++marker;
    // In DXF the class marker comes before the version, so the alignment is one place further on,
    // at 14 instead of 13. The check of the code catches a shifted layout before the values are
    // changed.
    ASSERT_EQ(items.at(marker + 14).code, 90) << name;
    // 6 is the first value past the text modes 0 to 5. 256 has a low byte of 0 and would turn into
    // left alignment if cut to one byte; -1 and the two largest signed values of 16 and 32 bits
    // cover the sign and the range.
    for (std::int32_t stored : {256, -1, 6, 32767, 2147483647}) {
      SCOPED_TRACE(testing::Message() << name << " " << stored);
      plat::MemoryDwgFiler in(AcDb::kCopyFiler, db);
      in.stream() = gmtest::spliceDwg(dwg.stream(), alignment, alignment + 1, gmtest::int32Item(stored));
      in.rewind();
      std::unique_ptr<KRV_CPosSymbol> back = emptyLike(*s);
      ASSERT_EQ(back->dwgInFields(&in), Acad::eOk);
      // The getter gives a valid mode while the stored number stays as it was, which the byte
      // comparison below proves. Code that copies the alignment through getter and setter would
      // lose that number.
      EXPECT_EQ(back->get_TextAlignment(), AcDb::kTextAlign);
      plat::MemoryDwgFiler again(AcDb::kCopyFiler, db);
      ASSERT_EQ(back->dwgOutFields(&again), Acad::eOk);
      // Compared with the altered record, not with the one first written.
      EXPECT_EQ(again.stream().bytes(), in.stream().bytes());

      std::vector<plat::DxfItem> changed = items;
      changed[marker + 14].value.integer = stored;
      plat::MemoryDxfFiler fromItems(AcDb::kBagFiler, db);
      fromItems.setItems(changed);
      std::unique_ptr<KRV_CPosSymbol> fromDxf = emptyLike(*s);
      ASSERT_EQ(fromDxf->dxfInFields(&fromItems), Acad::eOk);
      EXPECT_EQ(fromDxf->get_TextAlignment(), AcDb::kTextAlign);
      plat::MemoryDxfFiler dxfAgain(AcDb::kBagFiler, db);
      ASSERT_EQ(fromDxf->dxfOutFields(&dxfAgain), Acad::eOk);
      const std::vector<plat::DxfItem> rewritten = dxfAgain.items();
      // The marker is searched again, since the entity part before it need not be as long as in
      // the first record.
      std::size_t at = 0;
      while (at < rewritten.size() &&
             !(rewritten[at].code == 100 && rewritten[at].value.string == L"KRV_CPosSymbol"))
        ++at;
      ASSERT_LT(at + 14, rewritten.size());
      EXPECT_EQ(rewritten[at + 14].code, 90);
      EXPECT_EQ(rewritten[at + 14].value.integer, stored);
    }
  }
}
