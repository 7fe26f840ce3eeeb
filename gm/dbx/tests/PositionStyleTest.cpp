// The position style: its values of construction, its DWG and DXF records
// (older versions, refusal of newer ones, the fill flag), its name, and the
// managing functions of a drawing's styles.
#include "LevelMarkTestSupport.h"

#include "KRVCPositioningStyle.h"
#include "KRV_CPosSymbol2ARX.h"

#include "db/dbdict.h"
#include "db/dbproxy.h"
#include "filer/memorydxffiler.h"

#include <map>

namespace {

// A companion extension that records the new styles it is given.
class ExtensionDouble : public KRV_CPosSymbol2ARX {
public:
  // The double registers itself for as long as it lives and leaves no extension installed when it
  // goes out of scope, so a test decides by its scope which styles are filled.
  ExtensionDouble() { install(this); }
  ~ExtensionDouble() override { install(nullptr); }
  Acad::ErrorStatus explodeSymbol(KRV_CPosSymbol*, AcDbVoidPtrArray&, KRV_CPosSymbol*) override { return Acad::eOk; }
  void fillNewStyle(KRVCPositioningStyle* style, int type) override
  {
    // The type is recorded and the label height set to 3.5, which differs from the 2.5 of
    // construction, so a test can tell that this function ran and that its value was kept.
    types.push_back(type);
    style->put_ThLabel(3.5);
  }
  Acad::ErrorStatus getGripStretchPoints(KRV_CPosSymbol*, AcGePoint3dArray&, int) override { return Acad::eOk; }
  Acad::ErrorStatus getSymbolGripPoints(KRV_CPosSymbol*, AcDbGripDataPtrArray&, double, int, const AcGeVector3d&,
                                        int) override
  {
    return Acad::eOk;
  }
  AcDbObjectId getScaleViewportId() override { return AcDbObjectId::kNull; }
  void onSymbolErased(bool) override {}
  std::vector<int> types;
};

// Every field away from its value of construction.
void fill(KRVCPositioningStyle& s, AcDbDatabase* db)
{
  s.put_ThLabel(3.0);
  s.put_ColIndexLabel(2);
  s.put_ThSubLabel(1.8);
  s.put_ColIndexSubLabel(3);
  // The number is cast without regard to the enumerators, and the tests expect it back unchanged.
  s.put_Shape(static_cast<KRVCPositioningStyle::Shape>(7));
  s.put_ThTextLine(2.0);
  s.put_ColTextLine(4);
  // Block table record ids stand in for text styles here. The three ids all differ, so a record
  // that mixed up two of these fields would be noticed.
  s.put_LabelTextStyleId(db->modelSpaceId());
  s.put_SubLabelTextStyleId(db->paperSpaceId());
  s.put_TextLineTextStyleId(db->textstyle());
  s.put_TextLenToEllipse(6);
  s.put_ShowText(0);
  s.put_FillBackground(true);
  s.put_ColSymbol(5);
  s.put_SymbolLinetype(db->continuousLinetype());
  s.put_SymbolLineweight(AcDb::kLnWt050);
  s.put_isActual(1);
}

void expectFilled(const KRVCPositioningStyle& s, AcDbDatabase* db)
{
  // The counterpart of fill: a value changed there has to be changed here too.
  EXPECT_DOUBLE_EQ(s.get_ThLabel(), 3.0);
  EXPECT_EQ(s.get_ColIndexLabel(), 2);
  EXPECT_DOUBLE_EQ(s.get_ThSubLabel(), 1.8);
  EXPECT_EQ(s.get_ColIndexSubLabel(), 3);
  EXPECT_EQ(s.get_Shape(), 7);
  EXPECT_DOUBLE_EQ(s.get_ThTextLine(), 2.0);
  EXPECT_EQ(s.get_ColTextLine(), 4);
  EXPECT_EQ(s.get_LabelTextStyleId(), db->modelSpaceId());
  EXPECT_EQ(s.get_SubLabelTextStyleId(), db->paperSpaceId());
  EXPECT_EQ(s.get_TextLineTextStyleId(), db->textstyle());
  EXPECT_EQ(s.get_TextLenToEllipse(), 6);
  EXPECT_EQ(s.get_ShowText(), 0);
  EXPECT_TRUE(s.get_FillBackground());
  EXPECT_EQ(s.get_ColSymbol(), 5);
  EXPECT_EQ(s.get_SymbolLinetype(), db->continuousLinetype());
  EXPECT_EQ(s.get_SymbolLineweight(), AcDb::kLnWt050);
  EXPECT_EQ(s.get_isActual(), 1);
}

// A DWG record of an older version as that version wrote it.
plat::ItemStream olderRecord(const KRVCPositioningStyle& base, Adesk::UInt32 version, AcDbDatabase* db)
{
  // The values are written as literals in the order of the record. The style passed in supplies no
  // more than the record of its base class.
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  // The qualified call bypasses the style's own override, which would write the current version
  // and its fields.
  base.AcDbObject::dwgOutFields(&f);
  f.writeUInt32(version);
  // A version 0 record ends with its number, so the reader has to keep all values of construction.
  if (version == 0) return f.stream();
  f.writeDouble(3.0);
  f.writeUInt16(2);
  f.writeDouble(1.8);
  f.writeUInt16(3);
  // Version 1 held the shape as a flag, so true must read as shape 1. Later versions hold an 8-bit
  // number, here 2.
  if (version == 1)
    f.writeBool(true);
  else
    f.writeInt8(2);
  f.writeDouble(2.0);
  f.writeInt16(4);
  for (int i = 0; i < 3; ++i) f.writeHardPointerId(db->textstyle());
  f.writeInt16(5);
  f.writeHardPointerId(db->continuousLinetype());
  f.writeInt32(AcDb::kLnWt050);
  f.writeBool(true);
  // Text length came with version 3 and the show-text flag with version 4. A reader that expects
  // them too early would take the fill chunk for these fields.
  if (version >= 3) f.writeInt16(9);
  if (version >= 4) f.writeBool(false);
  bool fill = true;
  KRV_CBinaryChunk<bool> chunk(&fill);
  chunk.dwgOutFields(&f);
  // The closing marker is written from version 2 on. Number 5 gets the layout of version 4, which
  // is enough for the test that refuses it.
  if (version >= 2) f.writeInt32(KRVCPositioningStyle::ms_dUzurOvede);
  return f.stream();
}

std::map<std::wstring, AcDbObjectId> styleEntries(AcDbDatabase* db)
{
  // Collects names and ids of the drawing's styles. Without the style dictionary the map is empty,
  // which is a valid answer and not an error.
  std::map<std::wstring, AcDbObjectId> entries;
  AcDbDictionary* nod = nullptr;
  db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  // Starts as null and stays so when the key is missing; both the cast and the close below rely on
  // that.
  AcDbObject* obj = nullptr;
  nod->getAt(L"KRV_POSITIONING", obj, AcDb::kForRead);
  nod->close();
  if (AcDbDictionary* dict = obj ? AcDbDictionary::cast(obj) : nullptr) {
    AcDbDictionaryIterator* it = dict->newIterator();
    for (; !it->done(); it->next()) entries[it->name()] = it->objectId();
    // newIterator hands the iterator to its caller, who has to delete it.
    delete it;
  }
  // Closed through the object pointer, so an entry that is not a dictionary is released as well.
  if (obj) obj->close();
  return entries;
}

}  // namespace

class PositionStyleTest : public LevelMarkTest {
protected:
  // Opens the style for the length of the call and returns what f returns. The style is open for
  // reading, so f must not call its setters although the reference is not const.
  template <class F>
  auto withStyle(AcDbObjectId id, F&& f)
  {
    Open<KRVCPositioningStyle> s(id, AcDb::kForRead);
    return f(*s.p);
  }
  int actual(AcDbObjectId id) { return withStyle(id, [](KRVCPositioningStyle& s) { return s.get_isActual(); }); }
};

TEST_F(PositionStyleTest, NewStyleTakesTheDrawingsCurrentsAndTheExtensionsValues)
{
  KRVCPositioningStyle s;
  EXPECT_DOUBLE_EQ(s.get_ThLabel(), 2.5);
  EXPECT_DOUBLE_EQ(s.get_ThSubLabel(), 2.5);
  EXPECT_DOUBLE_EQ(s.get_ThTextLine(), 2.5);
  EXPECT_EQ(s.get_ColIndexLabel(), 1);
  EXPECT_EQ(s.get_ColIndexSubLabel(), 1);
  EXPECT_EQ(s.get_ColTextLine(), 1);
  EXPECT_EQ(s.get_ColSymbol(), 1);
  EXPECT_EQ(s.get_Shape(), KRVCPositioningStyle::kCircle);
  EXPECT_EQ(s.get_TextLenToEllipse(), 4);
  EXPECT_EQ(s.get_ShowText(), 1);
  EXPECT_FALSE(s.get_FillBackground());
  EXPECT_EQ(s.get_SymbolLineweight(), AcDb::kLnWtByLayer);
  EXPECT_EQ(s.get_isActual(), 0);
  // The ids come from the drawing's current settings and are no fixed values: the text style for
  // the three texts, the current linetype for the symbol.
  EXPECT_EQ(s.get_LabelTextStyleId(), db->textstyle());
  EXPECT_EQ(s.get_SubLabelTextStyleId(), db->textstyle());
  EXPECT_EQ(s.get_TextLineTextStyleId(), db->textstyle());
  EXPECT_EQ(s.get_SymbolLinetype(), db->celtype());

  // Installed after the first style was made, so that one shows plain values of construction and
  // does not appear in types.
  ExtensionDouble extension;
  // Constructing with a style type passes the new style to the extension, whose 3.5 replaces the
  // 2.5 set before.
  KRVCPositioningStyle filled(static_cast<KRVCPositioningStyle::StyleType>(5));
  EXPECT_EQ(extension.types, std::vector<int>({5}));
  EXPECT_DOUBLE_EQ(filled.get_ThLabel(), 3.5);
}

TEST_F(PositionStyleTest, RecordGoesThroughBothFilersWithTheFillFlag)
{
  KRVCPositioningStyle s;
  fill(s, db);
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(s.dwgOutFields(&dwg), Acad::eOk);
  // A copy of the stream, so that looking at the last item does not move the filer's own position.
  plat::ItemStream written = dwg.stream();
  ASSERT_TRUE(written.seek(written.itemCount() - 1));
  std::int32_t marker = 0;
  written.getInt32(marker);
  EXPECT_EQ(marker, -441895444);
  // The same 32 bits read without a sign: 4294967296 - 441895444 = 3853071852, which is
  // 0xE5A935EC.
  EXPECT_EQ(static_cast<std::uint32_t>(marker), 0xE5A935ECu);
  // Writing left the filer at the end of the record; reading has to begin at the start.
  dwg.rewind();
  KRVCPositioningStyle back;
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  expectFilled(back, db);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(s.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  ASSERT_FALSE(items.empty());
  // In DXF the record closes with the binary chunk of the fill flag, whereas the DWG record has
  // its marker last.
  EXPECT_EQ(items.back().code, 310);
  dxf.setItems(items);
  KRVCPositioningStyle fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  expectFilled(fromDxf, db);
  // A field under another group than its writer's refuses the record.
  for (plat::DxfItem& item : items)
    if (item.code == 70) item.code = 71;
  dxf.setItems(items);
  KRVCPositioningStyle moved;
  EXPECT_EQ(moved.dxfInFields(&dxf), Acad::eDxfReadFailed);
  // The message names the group found and the one expected, which shows that the reader checks the
  // codes in order and does not search for them.
  EXPECT_STREQ(dxf.errorMessage(), L"group 71 where group 70 belongs");
}

// The shape reads from DXF as the binary record holds it, in 8 bits, so
// that a binary trip keeps what the DXF reader gave.
TEST_F(PositionStyleTest, AShapeReadsFromDxfAsTheBinaryRecordKeepsIt)
{
  // The low 8 bits are kept and read with a sign: 128 is 0x80 and gives -128, 255 is 0xFF and
  // gives -1, 32767 is 0x7FFF and gives -1, and -32768 has a low byte of 0.
  const struct {
    std::int64_t stored;
    int shape;
  } cases[] = {{0, 0}, {1, 1}, {-1, -1}, {127, 127}, {128, -128}, {255, -1}, {32767, -1}, {-32768, 0}};
  KRVCPositioningStyle s;
  fill(s, db);
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(s.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  // The third group 70 of the record is the shape.
  std::size_t shape = 0;
  // The count goes up for groups 70 alone, because the comparison on the left is evaluated first.
  // If there is no third one, shape ends at items.size() and the assertion below stops the test.
  for (int seen = 0; shape < items.size(); ++shape)
    if (items[shape].code == 70 && ++seen == 3) break;
  ASSERT_LT(shape, items.size());
  for (const auto& c : cases) {
    items[shape].value.integer = c.stored;
    dxf.setItems(items);
    KRVCPositioningStyle fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << c.stored;
    EXPECT_EQ(static_cast<int>(fromDxf.get_Shape()), c.shape) << c.stored;
    // The value is already cut to 8 bits by the DXF reader, so writing and reading it in binary
    // must not change it again.
    plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
    ASSERT_EQ(fromDxf.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    KRVCPositioningStyle fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk) << c.stored;
    EXPECT_EQ(fromDwg.get_Shape(), fromDxf.get_Shape()) << c.stored;
  }
}

TEST_F(PositionStyleTest, OlderRecordsKeepTheirMissingFieldsAndNewerAreRefused)
{
  struct Case {
    Adesk::UInt32 version;
    int shape, textLen, showText;
    double label;
  };
  // Each row adds what its version brought: nothing for 0, the shape as a flag and the label
  // height for 1, the numeric shape for 2, the text length 9 for 3 and the hidden text for 4.
  // Fields a version lacks keep 4 and 1 from construction.
  const Case kCases[] = {{0, 0, 4, 1, 2.5}, {1, 1, 4, 1, 3.0}, {2, 2, 4, 1, 3.0}, {3, 2, 9, 1, 3.0}, {4, 2, 9, 0, 3.0}};
  for (const Case& c : kCases) {
    KRVCPositioningStyle s;
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    f.stream() = olderRecord(s, c.version, db);
    f.rewind();
    ASSERT_EQ(s.dwgInFields(&f), Acad::eOk) << c.version;
    EXPECT_EQ(s.get_Shape(), c.shape) << c.version;
    EXPECT_EQ(s.get_TextLenToEllipse(), c.textLen) << c.version;
    EXPECT_EQ(s.get_ShowText(), c.showText) << c.version;
    EXPECT_DOUBLE_EQ(s.get_ThLabel(), c.label) << c.version;
    // The chunk written by olderRecord holds true, so the flag is set for all versions that have a
    // body; version 0 keeps false.
    EXPECT_EQ(s.get_FillBackground(), c.version > 0) << c.version;
    EXPECT_EQ(f.stream().position(), f.stream().itemCount()) << c.version;  // the whole record, marker included
  }
  KRVCPositioningStyle newer;
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  f.stream() = olderRecord(newer, 5, db);
  f.rewind();
  // A newer record is answered with eMakeMeProxy, which asks the database to keep the object as a
  // proxy.
  EXPECT_EQ(newer.dwgInFields(&f), Acad::eMakeMeProxy);
  // The record holds 3.0 for this field, so the unchanged 2.5 shows that reading stopped before
  // the fields.
  EXPECT_DOUBLE_EQ(newer.get_ThLabel(), 2.5);

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  KRVCPositioningStyle().dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  // The version is the group 90 of the record; raising it to 5 makes an otherwise valid DXF record
  // newer than the reader.
  for (plat::DxfItem& item : items)
    if (item.code == 90) item.value = plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 5);
  dxf.setItems(items);
  EXPECT_EQ(newer.dxfInFields(&dxf), Acad::eMakeMeProxy);
}

TEST_F(PositionStyleTest, DxfReaderAnswersAMissingSubclassAndAFailedRead)
{
  // Without the subclass marker nothing is read and the filer's status answers.
  KRVCPositioningStyle s;
  // The record of the base class followed by a loose group 40, which would be a plausible height
  // if the reader took it without its subclass marker.
  plat::MemoryDxfFiler bare(AcDb::kBagFiler, db);
  s.AcDbObject::dxfOutFields(&bare);
  bare.writeDouble(static_cast<AcDb::DxfCode>(40), 7.0);
  bare.rewindFiler();
  EXPECT_EQ(s.dxfInFields(&bare), bare.filerStatus());
  EXPECT_DOUBLE_EQ(s.get_ThLabel(), 2.5);
  // The drawing reader passes over the record's groups and reads on.
  bare.rewindFiler();
  // Unlike dxfInFields, dxfIn reads to the end of the data, so the group left over is consumed and
  // does not count as an error.
  EXPECT_EQ(s.dxfIn(&bare), Acad::eOk) << bare.errorMessage();
  EXPECT_TRUE(bare.atEOF());
  EXPECT_DOUBLE_EQ(s.get_ThLabel(), 2.5);

  // A record cut short fails its last reads: the status says so.
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  s.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  // Three items are taken from the end, so the beginning still reads well and the failure appears
  // late in the record.
  items.resize(items.size() - 3);
  dxf.setItems(items);
  KRVCPositioningStyle cut;
  EXPECT_NE(cut.dxfInFields(&dxf), Acad::eOk);
}

TEST_F(PositionStyleTest, ManagingFunctionsCopyTheirFieldsAndSwitchTheCurrentStyle)
{
  EXPECT_EQ(GetDefaultPOSIName(), CString(L"Standard"));
  // The null id is accepted, and the call does not create the dictionary.
  EXPECT_TRUE(setPosiStyleActual(AcDbObjectId::kNull));  // no dictionary yet: nothing to do
  KRVCPositioningStyle pattern;
  // The pattern differs from the defaults in the fields checked below, except for the text line's
  // text style, so copied fields can be told from those left at construction.
  fill(pattern, db);
  ASSERT_TRUE(createNewPosiStyle(L"A", pattern));
  ASSERT_TRUE(createNewPosiStyle(L"B", pattern));
  ASSERT_TRUE(createNewPosiStyle(L"C", pattern));
  const auto entries = styleEntries(db);
  ASSERT_EQ(entries.size(), 3u);
  withStyle(entries.at(L"A"), [&](KRVCPositioningStyle& a) {
    EXPECT_EQ(a.get_Shape(), 7);
    EXPECT_EQ(a.get_ColSymbol(), 5);
    EXPECT_EQ(a.get_ColIndexLabel(), 2);
    EXPECT_EQ(a.get_ColTextLine(), 4);
    EXPECT_DOUBLE_EQ(a.get_ThLabel(), 3.0);
    EXPECT_DOUBLE_EQ(a.get_ThTextLine(), 2.0);
    EXPECT_EQ(a.get_LabelTextStyleId(), db->modelSpaceId());
    EXPECT_EQ(a.get_TextLineTextStyleId(), db->textstyle());
    EXPECT_TRUE(a.get_FillBackground());
    EXPECT_EQ(a.get_ShowText(), 0);
    // Not taken from the template:
    EXPECT_EQ(a.get_TextLenToEllipse(), 4);
    EXPECT_DOUBLE_EQ(a.get_ThSubLabel(), 2.5);
    EXPECT_EQ(a.get_ColIndexSubLabel(), 1);
    EXPECT_EQ(a.get_SubLabelTextStyleId(), db->textstyle());
    EXPECT_EQ(a.get_SymbolLinetype(), db->celtype());
    EXPECT_EQ(a.get_SymbolLineweight(), AcDb::kLnWtByLayer);
    // The pattern is flagged current, but a style made from it is not; switching is left to
    // setPosiStyleActual.
    EXPECT_EQ(a.get_isActual(), 0);
    EXPECT_EQ(a.getStyleName(), CString(L"A"));
  });

  // Changing a style takes over another set of fields than creating one: the text length is copied
  // here, the height of the sublabel still is not.
  KRVCPositioningStyle other;
  other.put_TextLenToEllipse(7);
  other.put_ThSubLabel(9.0);
  ASSERT_TRUE(changePosiStyle(entries.at(L"B"), other));
  withStyle(entries.at(L"B"), [&](KRVCPositioningStyle& b) {
    EXPECT_EQ(b.get_TextLenToEllipse(), 7);
    // B held 3.0 from the pattern. The 2.5 is the value of other, so the label height was copied
    // and not merely left alone.
    EXPECT_DOUBLE_EQ(b.get_ThLabel(), 2.5);
    EXPECT_DOUBLE_EQ(b.get_ThSubLabel(), 2.5);
    EXPECT_EQ(b.get_SymbolLineweight(), AcDb::kLnWtByLayer);
  });

  ASSERT_TRUE(setPosiStyleActual(entries.at(L"B")));
  EXPECT_EQ(actual(entries.at(L"A")), 0);
  EXPECT_EQ(actual(entries.at(L"B")), 1);
  EXPECT_EQ(actual(entries.at(L"C")), 0);
  // An id that is no style of the dictionary still succeeds, but it clears the flag everywhere and
  // leaves the drawing without a current style.
  ASSERT_TRUE(setPosiStyleActual(db->modelSpaceId()));
  for (const auto& e : entries) EXPECT_EQ(actual(e.second), 0);
  EXPECT_TRUE(gmtest::asserts().empty());
}

TEST_F(PositionStyleTest, StyleNameIsItsKeyAndEmptyWithoutTheDictionary)
{
  // A style in another dictionary: no "KRV_POSITIONING" yet.
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* loose = new KRVCPositioningStyle();
  AcDbObjectId looseId;
  // setAt leaves the new object open, so loose can be asked for its name until it is closed below.
  ASSERT_EQ(nod->setAt(L"ELSEWHERE", loose, looseId), Acad::eOk);
  nod->close();
  EXPECT_EQ(loose->getStyleName(), CString());
  EXPECT_TRUE(gmtest::asserts().empty());
  // Creates the style dictionary, which has no entry for loose. The name is still empty, but the
  // failed lookup now raises an assert, where the missing dictionary raised none.
  init_PosiStyle();
  EXPECT_EQ(loose->getStyleName(), CString());
  EXPECT_EQ(gmtest::asserts(), std::vector<std::string>({"bPos == Adesk::kTrue"}));
  loose->close();
  const AcDbObjectId standard = styleEntries(db).at(L"Standard");
  withStyle(standard, [](KRVCPositioningStyle& s) { EXPECT_EQ(s.getStyleName(), CString(L"Standard")); });
  CString name;
  EXPECT_TRUE(getPosStyleName(standard, name));
  EXPECT_EQ(name, CString(L"Standard"));
  // Asked by id, a style outside the dictionary is reported by the return value false.
  EXPECT_FALSE(getPosStyleName(looseId, name));
}

TEST_F(PositionStyleTest, ANewDrawingGetsTheSixDefaultStylesWithStandardCurrent)
{
  init_PosiStyle();
  auto entries = styleEntries(db);
  const std::vector<std::wstring> kNames = {L"KRVI18", L"KRVI25", L"KRVI35", L"KRVI50", L"KRVI70", L"Standard"};
  // The size is checked as well as the names, so a seventh style would be noticed.
  ASSERT_EQ(entries.size(), kNames.size());
  for (const std::wstring& n : kNames) EXPECT_EQ(actual(entries.at(n)), n == L"Standard" ? 1 : 0) << n;
  AcDbObjectId current;
  ASSERT_EQ(get_actualPosiStyle(current), Acad::eOk);
  EXPECT_EQ(current, entries.at(L"Standard"));
  // Two flagged current: the first in dictionary order answers.
  ASSERT_TRUE(setPosiStyleActual(entries.at(L"KRVI35")));
  { Open<KRVCPositioningStyle> s(entries.at(L"KRVI70"), AcDb::kForWrite); s->put_isActual(1); }
  // KRVI70 was flagged directly, because setPosiStyleActual would have cleared KRVI35. KRVI35
  // comes first in the dictionary and therefore wins, although its flag was set earlier.
  ASSERT_EQ(get_actualPosiStyle(current), Acad::eOk);
  EXPECT_EQ(current, entries.at(L"KRVI35"));
}

TEST_F(PositionStyleTest, ADrawingWithoutTheDefaultStyleGetsItAdded)
{
  KRVCPositioningStyle pattern;
  ASSERT_TRUE(createNewPosiStyle(L"KRVI25", pattern));
  init_PosiStyle();
  auto entries = styleEntries(db);
  // Just the missing Standard is added, not the whole set of six, and the style already there
  // stays.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(actual(entries.at(L"Standard")), 1);
  EXPECT_EQ(actual(entries.at(L"KRVI25")), 0);
}

TEST_F(PositionStyleTest, AProxyDefaultStyleGivesWayToTheSixDefaultsOnTheFirstCheckOnly)
{
  const auto addProxy = [&](const wchar_t* name) {
    // Creating "Keep" makes sure the dictionary exists and puts a real style beside the proxy,
    // which shows whether other entries survive the check.
    KRVCPositioningStyle pattern;
    createNewPosiStyle(L"Keep", pattern);
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    AcDbDictionary* dict = nullptr;
    AcDbObject* obj = nullptr;
    nod->getAt(L"KRV_POSITIONING", obj, AcDb::kForWrite);
    nod->close();
    dict = AcDbDictionary::cast(obj);
    AcDbObjectId id;
    auto* proxy = new AcDbProxyObject();
    EXPECT_EQ(dict->setAt(name, proxy, id), Acad::eOk);
    // Like any object added with setAt, the proxy is still open and must be closed before the
    // styles are examined.
    proxy->close();
    dict->close();
  };
  addProxy(L"Standard");
  // The proxy under the default name causes the whole content to be replaced: "Keep" goes too, and
  // exactly the six defaults remain.
  init_PosiStyle();
  auto entries = styleEntries(db);
  EXPECT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries.count(L"Keep"), 0u);
  EXPECT_EQ(actual(entries.at(L"Standard")), 1);
  // The drawing was checked: a proxy default now stays.
  {
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    AcDbObject* obj = nullptr;
    nod->getAt(L"KRV_POSITIONING", obj, AcDb::kForWrite);
    nod->close();
    // The key is freed before the proxy is put there. Five defaults remain.
    AcDbDictionary::cast(obj)->remove(L"Standard");
    obj->close();
  }
  addProxy(L"Standard");
  init_PosiStyle();
  entries = styleEntries(db);
  // The five remaining defaults, "Keep" and the proxy make seven. A second replacement would have
  // brought the count back to six and removed "Keep".
  EXPECT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries.count(L"Keep"), 1u);
}
