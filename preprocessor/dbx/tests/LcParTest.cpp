// The load-case parameter object: its DWG and DXF records, older and newer
// record versions, the name limit and the range check.
#include "KRV_CLcPar.h"

#include "BaseTestSupport.h"

#include "ap/messagesink.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// The ten floating-point fields all differ, so two fields swapped in writing or reading show up in
// the comparison. iNb and dZFac lie exactly on limits that check() still accepts.
LC filledRecord()
{
  LC r{};
  r.iNb = 10000;
  r.dExtra = 0.5;
  r.dPsi0 = 0.7;
  r.dPsi1 = 0.6;
  r.dPsi2 = 0.3;
  r.dXFac = -1.5;
  r.dYFac = 2.5;
  r.dZFac = -10000.;
  r.dFavourFac = 1.0;
  r.dUnfavourFac = 1.35;
  KRV_CLcPar::storeName(r, L"Eigengewicht");
  r.sCode = -7;
  r.bFlag = Adesk::kTrue;
  r.dPsi12 = 0.9;
  // 70000 does not fit into 16 bits, so it survives just where iCode is filed as a 32-bit value
  // and is not taken from sCode.
  r.iCode = 70000;
  r.iCode2 = -3;
  return r;
}

// Compares field by field and exactly, since filing must not change a value. Names are compared up
// to their terminating zero, so whatever lies behind it in the buffer does not count.
void expectSame(const LC& a, const LC& b)
{
  EXPECT_EQ(a.iNb, b.iNb);
  for (auto field : {&LC::dExtra, &LC::dPsi0, &LC::dPsi1, &LC::dPsi2, &LC::dXFac, &LC::dYFac, &LC::dZFac,
                     &LC::dFavourFac, &LC::dUnfavourFac, &LC::dPsi12})
    EXPECT_EQ(a.*field, b.*field);
  EXPECT_EQ(std::wstring(a.szName), std::wstring(b.szName));
  EXPECT_EQ(a.sCode, b.sCode);
  EXPECT_EQ(a.bFlag, b.bFlag);
  EXPECT_EQ(a.iCode, b.iCode);
  EXPECT_EQ(a.iCode2, b.iCode2);
}

LC dataOf(const KRV_CLcPar& p)
{
  // The record is left uninitialised on purpose of no caller: getData has to fill all the fields
  // that are compared afterwards.
  LC r;
  p.getData(r);
  return r;
}

class LcParTest : public BaseDbTest {
protected:
  // The base sets up first, then the class is registered. The message sink is shared between
  // tests, so it is emptied before each one.
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CLcPar::rxInit();
    plat::messageSink().clear();
  }
  // The loop relies on each posted dialog using up one waiting answer, so that none is left for
  // the next test. Clearing comes after it and so removes the dialogs posted here too.
  void TearDown() override
  {
    while (plat::messageSink().pendingAnswers() > 0) plat::messageSink().post(plat::MessageKind::Dialog, L"");
    plat::messageSink().clear();
    BaseDbTest::TearDown();
  }

  // A DWG record written by hand after the host object's own fields.
  struct DwgRecord {
    // The defaults describe a valid record of version 4; a test changes just the field it is
    // about.
    int version = 4;
    std::wstring name = L"LF 1";
    Adesk::Int16 sCode = 0;
  };
  void writeRecord(plat::MemoryDwgFiler& f, const DwgRecord& rec)
  {
    KRV_CLcPar host;
    // The reader starts with the host object's own fields, so these must come first or it would
    // take the version from the wrong place.
    host.AcDbObject::dwgOutFields(&f);
    f.writeInt32(rec.version);
    f.writeInt32(12);
    f.writeString(rec.name.c_str());
    f.writeInt16(rec.sCode);
    // The eight factors get the values 1 to 8 in filing order, so dUnfavourFac, the last, reads
    // back as 8.
    for (int i = 1; i <= 8; ++i) f.writeDouble(i);
    f.writeBoolean(Adesk::kTrue);
    // Versions grow by appending: 2 adds dExtra, 3 adds dPsi12, and 4 adds iCode and iCode2. The
    // flag stays ahead of them and the end marker behind them in all versions.
    if (rec.version >= 2) f.writeDouble(20.);
    if (rec.version >= 3) f.writeDouble(30.);
    if (rec.version >= 4) {
      f.writeInt32(40);
      f.writeInt32(41);
    }
    f.writeInt32(KRV_CLcPar::kEndMarker);
    // Rewinding puts the filer at the start, ready for dwgInFields.
    f.rewind();
  }
};

}  // namespace

TEST_F(LcParTest, ANewRecordIsZeroed)
{
  // Made where other data was, so that nothing but the constructor clears it.
  alignas(KRV_CLcPar) unsigned char storage[sizeof(KRV_CLcPar)];
  // The storage is filled with a nonzero pattern first, so a field the constructor forgets shows
  // up as garbage and not as a zero left there by chance.
  std::memset(storage, 0xAB, sizeof(storage));
  auto* p = new (storage) KRV_CLcPar();
  const LC r = dataOf(*p);
  // An object built by placement new needs its destructor called by hand; the data has been copied
  // out before.
  p->~KRV_CLcPar();
  expectSame(r, LC{});
  EXPECT_EQ(r.szName[0], L'\0');
}

TEST_F(LcParTest, DwgRecordHasTheFieldsInOrderAndReadsBackWhole)
{
  const KRV_CLcPar written(filledRecord());
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  ASSERT_EQ(written.dwgOutFields(&f), Acad::eOk);

  f.rewind();
  KRV_CLcPar skip;
  // Reading the host object's part moves the filer on to the first field of the class itself, the
  // version.
  ASSERT_EQ(skip.AcDbObject::dwgInFields(&f), Acad::eOk);
  Adesk::Int32 i = 0;
  Adesk::Int16 s = 0;
  double d = 0;
  AcString name;
  f.readInt32(&i);
  EXPECT_EQ(i, 4);
  f.readInt32(&i);
  EXPECT_EQ(i, 10000);
  f.readString(name);
  EXPECT_EQ(std::wstring(name.kwszPtr()), L"Eigengewicht");
  f.readInt16(&s);
  EXPECT_EQ(s, -7);
  // In this order: dPsi0, dPsi1, dPsi2, the x, y and z factors, then dFavourFac and dUnfavourFac.
  for (double expected : {0.7, 0.6, 0.3, -1.5, 2.5, -10000., 1.0, 1.35}) {
    f.readDouble(&d);
    EXPECT_EQ(d, expected);
  }
  Adesk::Boolean b = 0;
  f.readBoolean(&b);
  EXPECT_EQ(b, Adesk::kTrue);
  // dExtra and dPsi12 stand behind the flag, not beside the other factors, because later versions
  // appended them.
  for (double expected : {0.5, 0.9}) {
    f.readDouble(&d);
    EXPECT_EQ(d, expected);
  }
  // iCode and iCode2, then the end marker that closes the record.
  for (Adesk::Int32 expected : {70000, -3, 30071996}) {
    f.readInt32(&i);
    EXPECT_EQ(i, expected);
  }
  EXPECT_EQ(f.filerStatus(), Acad::eOk);

  // The same stream is now read by the class itself. The pass above fixes the order of the fields,
  // which a matching mistake in writer and reader would hide from this one.
  f.rewind();
  KRV_CLcPar read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  expectSame(dataOf(read), filledRecord());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(LcParTest, OlderDwgVersionsTakeTheCodeFromTheShortCode)
{
  // A field the version does not have must read as zero, and iCode then comes from sCode: version
  // 3 with sCode -5 gives iCode -5 and iCode2 0. Version 4 has its own codes, so 40 and 41 win
  // over the -5.
  const struct {
    int version;
    Adesk::Int16 sCode;
    double dExtra, dPsi12;
    Adesk::Int32 iCode, iCode2;
  } cases[] = {
      {1, 9, 0., 0., 9, 0},
      {2, 9, 20., 0., 9, 0},
      {3, -5, 20., 30., -5, 0},
      {4, -5, 20., 30., 40, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    DwgRecord rec;
    rec.version = c.version;
    rec.sCode = c.sCode;
    writeRecord(f, rec);
    KRV_CLcPar read;
    ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
    const LC r = dataOf(read);
    EXPECT_EQ(r.iNb, 12);
    EXPECT_EQ(r.dUnfavourFac, 8.);
    EXPECT_EQ(r.dExtra, c.dExtra);
    EXPECT_EQ(r.dPsi12, c.dPsi12);
    EXPECT_EQ(r.iCode, c.iCode);
    EXPECT_EQ(r.iCode2, c.iCode2);
    // The whole record was read, the end marker included.
    EXPECT_EQ(f.stream().position(), f.stream().itemCount());
  }
}

// A name of at most 32 characters is kept whole; a longer one keeps its
// first 31. Both readers and setData keep a name alike, so that a record
// set by a caller reads back as it was set.
TEST_F(LcParTest, NamesLongerThanThirtyTwoKeepThirtyOneCharactersInBothReadersAndSetData)
{
  // 32 and 33 lie on either side of the limit: 32 characters stay whole, but one more cuts the
  // name to 31, not to 32.
  const struct {
    std::size_t length, kept;
  } cases[] = {{0, 0}, {32, 32}, {33, 31}, {43, 31}, {200, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    std::wstring name;
    // The letters run through the alphabet, so the comparison shows that the beginning of the name
    // was kept.
    for (std::size_t i = 0; i < c.length; ++i) name += static_cast<wchar_t>(L'A' + i % 26);
    const std::wstring kept = name.substr(0, c.kept);

    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    DwgRecord rec;
    rec.name = name;
    writeRecord(f, rec);
    KRV_CLcPar read;
    ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(std::wstring(dataOf(read).szName), kept);
    // The long name must be taken from the stream whole even when it is cut in memory, or the
    // fields after it would be read out of place.
    EXPECT_EQ(f.stream().position(), f.stream().itemCount());

    const KRV_CLcPar written(filledRecord());
    plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
    ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
    std::vector<plat::DxfItem> items = dxf.items();
    // A valid DXF record is written first and then just its name is replaced, so the other groups
    // stay as the writer made them.
    for (plat::DxfItem& item : items)
      if (item.code == 1) item.value.string = name;
    dxf.setItems(items);
    KRV_CLcPar fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(std::wstring(dataOf(fromDxf).szName), kept);

    // A name of 43 characters takes 44 places with its terminating zero. The name of 200 would
    // overrun the fixed buffer of the record, so it goes through the two readers alone.
    if (c.length < 44) {
      LC given = filledRecord();
      std::wmemcpy(given.szName, name.c_str(), name.size() + 1);
      KRV_CLcPar set;
      set.setData(given);
      EXPECT_EQ(std::wstring(dataOf(set).szName), kept);
    }
  }
  // A caller's buffer filled to its end without a terminating zero.
  LC given = filledRecord();
  // Without a terminating zero the copy has to stop at the end of the buffer. The name then counts
  // as longer than 32 and is cut to 31.
  std::wmemset(given.szName, L'x', sizeof(given.szName) / sizeof(wchar_t));
  KRV_CLcPar set;
  set.setData(given);
  EXPECT_EQ(std::wstring(dataOf(set).szName), std::wstring(31, L'x'));
}

TEST_F(LcParTest, ANewerVersionIsRefusedWithoutAMessage)
{
  plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
  DwgRecord rec;
  // Version 5 is written with the same fields as version 4, so the number alone is the reason for
  // the refusal.
  rec.version = 5;
  writeRecord(f, rec);
  // The object already holds data, to show that a refused read leaves it as it was.
  KRV_CLcPar read(filledRecord());
  EXPECT_EQ(read.dwgInFields(&f), Acad::eMakeMeProxy);
  expectSame(dataOf(read), filledRecord());
  EXPECT_TRUE(plat::messageSink().messages().empty());

  const KRV_CLcPar written(filledRecord());
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  // The version is the item right after the subclass marker. The loop stops one short of the end
  // because it writes to item i + 1.
  for (std::size_t i = 0; i + 1 < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == L"KRV_CLCPAr") items[i + 1].value.integer = 5;
  dxf.setItems(items);
  KRV_CLcPar fromDxf;
  EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(LcParTest, DxfRecordHasItsGroupsAndReadsBackWhole)
{
  const KRV_CLcPar written(filledRecord());
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);

  std::vector<int> codes;
  bool mine = false;
  // Groups ahead of the subclass marker belong to the host object and are not compared.
  for (const plat::DxfItem& item : dxf.items()) {
    if (item.code == 100 && item.value.string == L"KRV_CLCPAr") mine = true;
    if (mine) codes.push_back(item.code);
  }
  // Marker, version, iNb, name, the short code in a 32-bit group, eight factors, the flag, the two
  // appended factors, the two codes and the end marker: the sequence of the DWG record.
  const std::vector<int> expected = {100, 90, 90, 1, 90, 40, 40, 40, 40, 40, 40, 40, 40, 290, 40, 40, 90, 90, 90};
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(dxf.items().back().value.integer, 30071996);

  dxf.rewindFiler();
  KRV_CLcPar read;
  ASSERT_EQ(read.dxfInFields(&dxf), Acad::eOk);
  const LC r = dataOf(read);
  expectSame(r, filledRecord());
  EXPECT_EQ(r.iNb, 10000);
  EXPECT_EQ(r.iCode, 70000);
}

TEST_F(LcParTest, DxfReadRefusesAnotherSubclassAndItemsOfAnotherKind)
{
  const KRV_CLcPar written(filledRecord());
  // This filer holds the host object's part alone, so the reader does not find its own subclass
  // marker and reports a bad sequence.
  plat::MemoryDxfFiler bare(AcDb::kBagFiler, db);
  written.AcDbObject::dxfOutFields(&bare);
  bare.rewindFiler();
  KRV_CLcPar read;
  EXPECT_EQ(read.dxfInFields(&bare), Acad::eBadDxfSequence);

  // The name's group holding a number.
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  written.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.items();
  // The string item of the name becomes an integer item of group 90. The read must fail on the
  // kind of item and leave the name empty.
  for (plat::DxfItem& item : items)
    if (item.code == 1) item = plat::makeDxfItem(90, plat::DxfValue::ofInteger(plat::DxfValueType::Int32, 3));
  dxf.setItems(items);
  KRV_CLcPar wrong;
  EXPECT_NE(wrong.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(dataOf(wrong).szName[0], L'\0');
}

TEST_F(LcParTest, CheckAssertsEachFieldOutOfItsRange)
{
  const struct {
    const char* what;
    // Each change is a lambda without captures, so it converts to a plain function pointer. An
    // expected place of 0 marks the case that must raise nothing; there both limits, -10000 and
    // 10000, count as inside the range.
    void (*change)(LC&);
    std::wstring expression;
    int line;
  } cases[] = {
      {"bounds", [](LC& r) { r.dXFac = -10000.; r.dPsi0 = 10000.; }, L"", 0},
      {"iNb", [](LC& r) { r.iNb = -1; }, L"m_lcPar.iNb >= 0 && m_lcPar.iNb <= 10000", 58},
      {"dPsi0", [](LC& r) { r.dPsi0 = -0.001; }, L"m_lcPar.dPsi0 >= 0. && m_lcPar.dPsi0 <= 10000.", 59},
      {"dZFac", [](LC& r) { r.dZFac = 10000.5; }, L"m_lcPar.dZFac >= -10000. && m_lcPar.dZFac <= 10000.", 64},
      {"dPsi12", [](LC& r) { r.dPsi12 = std::numeric_limits<double>::quiet_NaN(); }, L"m_lcPar.dPsi12 >= 0. && m_lcPar.dPsi12 <= 10000.", 67},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AssertionRecorder::raised().clear();
    // Each case starts from a valid record, so exactly one assertion can be due to the changed
    // field. NaN is caught as well, because both comparisons with it are false.
    LC r = filledRecord();
    c.change(r);
    const KRV_CLcPar p(r);
    p.check();
    if (c.line == 0) {
      EXPECT_TRUE(AssertionRecorder::raised().empty());
      continue;
    }
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    const RecordedAssertion& a = AssertionRecorder::raised().front();
    EXPECT_EQ(a.expression, c.expression);
    EXPECT_EQ(a.file, "krvglast");
    EXPECT_EQ(a.line, c.line);
  }
}

namespace {

// Both overrides throw on 32-bit integers, which the record of the class contains in either
// direction; the other calls work as in the memory filer.
struct ThrowingDwgFiler : plat::MemoryDwgFiler {
  using plat::MemoryDwgFiler::MemoryDwgFiler;
  Acad::ErrorStatus readInt32(Adesk::Int32*) override { throw std::runtime_error("read"); }
  Acad::ErrorStatus writeInt32(Adesk::Int32) override { throw std::runtime_error("write"); }
};

// In DXF the reader fetches its items through readResBuf, so that is where reading fails, while
// writing fails at a 32-bit integer.
struct ThrowingDxfFiler : plat::MemoryDxfFiler {
  using plat::MemoryDxfFiler::MemoryDxfFiler;
  Acad::ErrorStatus readResBuf(resbuf*) override { throw std::runtime_error("read"); }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode, Adesk::Int32) override { throw std::runtime_error("write"); }
};

}  // namespace

TEST_F(LcParTest, AnExceptionWhileFilingIsToldOncePerFunctionAndAnsweredWithTwo)
{
  KRV_CLcPar p(filledRecord());
  // Two rounds over four functions make eight failures. All of them return the error status, but
  // the message must appear four times, once for each function.
  for (int round = 0; round < 2; ++round) {
    ThrowingDwgFiler dwg(AcDb::kCopyFiler, db);
    EXPECT_EQ(p.dwgOutFields(&dwg), Acad::eNotApplicable);
    EXPECT_EQ(p.dwgInFields(&dwg), Acad::eNotApplicable);
    ThrowingDxfFiler dxf(AcDb::kBagFiler, db);
    EXPECT_EQ(p.dxfOutFields(&dxf), Acad::eNotApplicable);
    EXPECT_EQ(p.dxfInFields(&dxf), Acad::eNotApplicable);
  }
  const std::wstring told = plat::messageSink().commandLineText();
  std::size_t count = 0;
  // The search goes on one character behind the last hit, so repeated messages are counted one by
  // one.
  for (std::size_t at = told.find(L"Kritischer Fehler in Tekoral"); at != std::wstring::npos;
       at = told.find(L"Kritischer Fehler in Tekoral", at + 1))
    ++count;
  EXPECT_EQ(count, 4u);
}
