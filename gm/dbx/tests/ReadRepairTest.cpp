// What a level mark lacks when its drawing is read: nothing is added to the
// drawing while the file is read; the emergency chain and the layer of
// damaged marks are made at the drawing load, or, in a drawing that gets no
// drawing-load message, as its reading ends.
#include "LevelMarkTestSupport.h"

#include "db/dbplat.h"
#include "filer/itemstream.h"
#include "io/drawingfile.h"
#include "win/messagebox.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

AcDbObjectId readId(AcDbDatabase* db, const AcDbObjectId& written)
{
  AcDbObjectId id;
  EXPECT_EQ(db->getAcDbObjectId(id, false, written.handle()), Acad::eOk);
  return id;
}

std::wstring layerName(AcDbObjectId layerId)
{
  AcDbLayerTableRecord* layer = nullptr;
  EXPECT_EQ(acdbOpenObject(layer, layerId, AcDb::kForRead), Acad::eOk);
  AcString name;
  if (layer) {
    layer->getName(name);
    layer->close();
  }
  return name.kwszPtr();
}

int damagedBoxes()
{
  int shown = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::MessageBox &&
        m.text == L"Besch\u00e4digte H\u00f6henkote entdeckt und auf Layer 'KRV_DAMAGED_LM' verschoben.")
      ++shown;
  return shown;
}

// Turns the item in front of each string item `text` of the records from
// the kind `from` into the kind `to`; the number turned.
int turnItemBefore(std::vector<std::uint8_t>& bytes, const std::u16string& text, plat::ItemTag from, plat::ItemTag to)
{
  std::vector<std::uint8_t> pattern{static_cast<std::uint8_t>(plat::ItemTag::String)};
  const auto count = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) pattern.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  for (char16_t unit : text) {
    pattern.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    pattern.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  constexpr std::ptrdiff_t kIdItem = 1 + 8;  // tag and word
  int turned = 0;
  for (auto at = bytes.begin();
       (at = std::search(at, bytes.end(), pattern.begin(), pattern.end())) != bytes.end(); ++at) {
    if (at - bytes.begin() < kIdItem || at[-kIdItem] != static_cast<std::uint8_t>(from)) continue;
    at[-kIdItem] = static_cast<std::uint8_t>(to);
    ++turned;
  }
  return turned;
}

// A file's filer whose read of one id fails while its own status stays OK,
// so that the record reads on.
class OneIdFails : public plat::MemoryDwgFiler {
public:
  OneIdFails(AcDbDatabase* db, AcDbObjectId failing) : plat::MemoryDwgFiler(AcDb::kFileFiler, db), m_failing(failing)
  {
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override
  {
    const Acad::ErrorStatus es = plat::MemoryDwgFiler::readHardPointerId(id);
    if (es != Acad::eOk || m_failing.isNull() || *id != m_failing) return es;
    *id = AcDbObjectId::kNull;
    return Acad::eInvalidInput;
  }

private:
  AcDbObjectId m_failing;
};

}  // namespace

// Marks of the test drawing read again through a file's filer, as a file
// read into the drawing while another is the working one reads them.
class ReadAside : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    block(L"KRV_LevelMark_Raw");
    dim = dimStyle(L"LM");
    chainId = chain();
    other = new AcDbDatabase(true, true);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(other);
    delete other;
    LevelMarkTest::TearDown();
  }

  // A mark, without its chain or with its dimension style unreadable.
  AcDbObjectId damaged(bool noChain, bool noDimStyle)
  {
    const AcDbObjectId id = mark(chainId, AcGePoint3d(static_cast<double>(++made), 0, 0), dim);
    if (noChain) {
      Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
      m->setKotenKette(AcDbObjectId::kNull);
    }
    toRead.emplace_back(id, noDimStyle);
    return id;
  }

  // Reads the marks; with the model space held open meanwhile, no mark's
  // emergency chain can be added to it.
  void readAside(bool holdModelSpace = false)
  {
    acdbHostApplicationServices()->setWorkingDatabase(other);
    plat::messageSink().clear();
    for (int i = 0; i < 4; ++i) plat::messageSink().scriptAnswer(IDOK);
    ASSERT_EQ(plat::setReadingFile(db, true), Acad::eOk);
    for (const auto& [id, noDimStyle] : toRead) {
      Open<KRV_CHoehenKote> m(id, AcDb::kForWrite);
      OneIdFails filer(db, noDimStyle ? dim : AcDbObjectId::kNull);
      ASSERT_EQ(m->dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      EXPECT_EQ(m->dwgInFields(&filer), Acad::eOk);
    }
    EXPECT_EQ(damagedBoxes(), 0) << "nothing is shown while the file is read";
    AcDbBlockTableRecord* space = nullptr;
    if (holdModelSpace) {
      ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    }
    ASSERT_EQ(plat::setReadingFile(db, false), Acad::eOk);
    if (space) space->close();
    EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), other);
  }

  void oneMessageForTwoMarks(bool chainFirst)
  {
    const AcDbObjectId first = damaged(chainFirst, !chainFirst);
    const AcDbObjectId second = damaged(!chainFirst, chainFirst);
    const AcDbObjectId lonely = chainFirst ? first : second;
    readAside();
    EXPECT_EQ(damagedBoxes(), 1);
    for (const AcDbObjectId& id : {first, second}) EXPECT_EQ(layerOf(id), L"KRV_DAMAGED_LM");
    const AcDbObjectId emergency = chainOf(lonely);
    ASSERT_TRUE(emergency.isValid());
    EXPECT_NE(emergency, chainId);
    EXPECT_EQ(markIds(emergency), std::vector<AcDbObjectId>({lonely}));
    EXPECT_EQ(chainOf(chainFirst ? second : first), chainId);
  }

  AcDbObjectId chainOf(AcDbObjectId id)
  {
    Open<KRV_CHoehenKote> m(id);
    return m->getKotenKettenId();
  }
  std::wstring layerOf(AcDbObjectId id)
  {
    Open<KRV_CHoehenKote> m(id);
    EXPECT_FALSE(m->isAProxy());
    return layerName(m->layerId());
  }

  AcDbObjectId dim, chainId;
  AcDbDatabase* other = nullptr;
  std::vector<std::pair<AcDbObjectId, bool>> toRead;
  int made = 0;
};

// One drawing, one message: the chain's repair shows it, and the other
// mark's repair none, whichever of the two comes first.
TEST_F(ReadAside, MarkWithoutChainFirstAndMarkWithoutDimensionStyleShowOneMessageAndGoToTheDamagedLayer)
{
  oneMessageForTwoMarks(true);
}

TEST_F(ReadAside, MarkWithoutDimensionStyleFirstAndMarkWithoutChainShowOneMessageAndGoToTheDamagedLayer)
{
  oneMessageForTwoMarks(false);
}

TEST_F(ReadAside, AMarkNeedingBothRepairsGetsBoth)
{
  const AcDbObjectId both = damaged(true, true);
  readAside();
  const AcDbObjectId emergency = chainOf(both);
  ASSERT_TRUE(emergency.isValid());
  EXPECT_EQ(markIds(emergency), std::vector<AcDbObjectId>({both}));
  EXPECT_EQ(layerOf(both), L"KRV_DAMAGED_LM");
  EXPECT_EQ(damagedBoxes(), 1);
  EXPECT_TRUE(KRV_CHoehenKote::ms_readRepairs.get(db).empty());
}

// The chain's repair moves the mark and shows the message itself; when no
// chain can be made, the other repair still does.
TEST_F(ReadAside, AMarkNeedingBothRepairsWhoseChainCannotBeMadeStillGoesToTheDamagedLayer)
{
  const AcDbObjectId both = damaged(true, true);
  readAside(true);
  EXPECT_TRUE(chainOf(both).isNull());
  EXPECT_EQ(std::count(gmtest::asserts().begin(), gmtest::asserts().end(),
                       "krv_AddToDatabaseDbx(neueKette, chainId, blockId()) == Adesk::kTrue"),
            1);
  EXPECT_EQ(layerOf(both), L"KRV_DAMAGED_LM");
  EXPECT_EQ(damagedBoxes(), 1);
}

// The test drawing filed with a mark that names no chain, a mark of its
// chain and a line after it.
class MarkWithoutChain : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    block(L"KRV_LevelMark_Raw");
    const AcDbObjectId dim = dimStyle(L"LM");
    chainId = chain();
    lonely = mark(chainId, AcGePoint3d(1, 0, 0), dim);
    {
      Open<KRV_CHoehenKote> m(lonely, AcDb::kForWrite);
      m->setKotenKette(AcDbObjectId::kNull);
    }
    // Objects after the mark hold the handles that follow it in the file.
    kept = mark(chainId, AcGePoint3d(2, 0, 0), dim);
    line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << plat::lastIoError().text();
  }

  AcDbObjectId chainId, lonely, kept, line;
  std::vector<std::uint8_t> bytes;
};

TEST_F(MarkWithoutChain, MarkOfADrawingReadAsideGetsItsEmergencyChainAsTheReadingEnds)
{
  // Read by a caller while this drawing stays the working one: no
  // drawing-load message comes.
  AcDbDatabase* aside = new AcDbDatabase(false, true);
  plat::messageSink().clear();
  plat::messageSink().scriptAnswer(IDOK);
  ASSERT_EQ(plat::readBinaryDrawing(aside, bytes, L"marks.bin"), Acad::eOk) << plat::lastIoError().text();
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
  EXPECT_FALSE(readId(aside, line).isNull());
  EXPECT_FALSE(readId(aside, kept).isNull());
  {
    Open<KRV_CHoehenKote> m(readId(aside, lonely));
    const AcDbObjectId emergency = m->getKotenKettenId();
    ASSERT_TRUE(emergency.isValid());
    EXPECT_EQ(emergency.database(), aside);
    EXPECT_EQ(markIds(emergency), std::vector<AcDbObjectId>({readId(aside, lonely)}));
    EXPECT_EQ(layerName(m->layerId()), L"KRV_DAMAGED_LM");
  }
  EXPECT_EQ(damagedBoxes(), 1);
  // The working drawing is left as it was.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(layers->has(L"KRV_DAMAGED_LM"));
  layers->close();
  plat::fireDatabaseToBeDestroyed(aside);
  delete aside;
}

TEST_F(LevelMarkTest, MarksWhoseDimensionStyleCannotBeReadEndOnTheDamagedLayerWithOneMessage)
{
  block(L"KRV_LevelMark_Raw");
  const AcDbObjectId dim = dimStyle(L"LM");
  const AcDbObjectId chainId = chain();
  std::vector<AcDbObjectId> written;
  for (double x : {1.0, 2.0}) {
    written.push_back(mark(chainId, AcGePoint3d(x, 0, 0), dim));
    Open<KRV_CHoehenKote> m(written.back(), AcDb::kForWrite);
    m->prefixText(L"DIM-FOLLOWS");  // the dimension style's id stands right before it
  }
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk) << plat::lastIoError().text();
  ASSERT_EQ(turnItemBefore(bytes, u"DIM-FOLLOWS", plat::ItemTag::HardPointerId, plat::ItemTag::SoftPointerId), 2);

  AcDbDatabase* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(read);
  plat::messageSink().clear();
  plat::messageSink().scriptAnswer(IDOK);
  plat::messageSink().scriptAnswer(IDOK);
  plat::readBinaryDrawing(read, bytes, L"marks.bin");
  EXPECT_EQ(damagedBoxes(), 0) << "nothing is shown while the file is read";
  ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  // The rest of such a record cannot be read: each mark is kept whole as a
  // proxy, on the damaged marks' layer.
  for (const AcDbObjectId& id : written) {
    Open<AcDbEntity> m(readId(read, id));
    ASSERT_TRUE(m.p);
    EXPECT_TRUE(m->isAProxy());
    EXPECT_EQ(layerName(m->layerId()), L"KRV_DAMAGED_LM");
  }
  EXPECT_EQ(damagedBoxes(), 1);
  plat::sendAppMessage(AcRx::kUnloadDwgMsg);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(read);
  delete read;
}

TEST_F(MarkWithoutChain, MarkReadWithoutChainGetsItsEmergencyChainAtTheDrawingLoad)
{
  AcDbDatabase* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(read);
  plat::messageSink().scriptAnswer(IDOK);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"marks.bin"), Acad::eOk) << plat::lastIoError().text();
  const AcDbObjectId markRead = readId(read, lonely);
  {
    Open<KRV_CHoehenKote> m(markRead);
    EXPECT_TRUE(m->getKotenKettenId().isNull());
  }
  EXPECT_FALSE(readId(read, line).isNull());
  EXPECT_FALSE(readId(read, kept).isNull());

  ASSERT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  {
    Open<KRV_CHoehenKote> m(markRead);
    const AcDbObjectId emergency = m->getKotenKettenId();
    ASSERT_TRUE(emergency.isValid());
    EXPECT_NE(emergency, readId(read, chainId));
    EXPECT_EQ(markIds(emergency), std::vector<AcDbObjectId>({markRead}));
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, m->layerId(), AcDb::kForRead), Acad::eOk);
    AcString name;
    layer->getName(name);
    layer->close();
    EXPECT_EQ(name, AcString(L"KRV_DAMAGED_LM"));
  }
  // The drawing so repaired saves and reads back.
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(read, again), Acad::eOk);
  AcDbDatabase* reread = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(reread);
  EXPECT_EQ(plat::readBinaryDrawing(reread, again, L"again.bin"), Acad::eOk) << plat::lastIoError().text();
  plat::sendAppMessage(AcRx::kUnloadDwgMsg);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  for (AcDbDatabase* gone : {read, reread}) {
    plat::fireDatabaseToBeDestroyed(gone);
    delete gone;
  }
}

// What opens, saves, and what is saved, opens: a mark's DXF record with any
// one of its items doubled either is refused or opens into a drawing whose
// binary save reads back.
TEST_F(LevelMarkTest, MarkRecordsWithAnItemDoubledOpenOnlyIntoDrawingsThatSaveAndReopen)
{
  block(L"KRV_LevelMark_Raw");
  const AcDbObjectId dim = dimStyle(L"LM");
  const AcDbObjectId chainId = chain();
  mark(chainId, AcGePoint3d(1, 0, 0), dim);
  mark(chainId, AcGePoint3d(2, 0, 0), dim);
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; at < dxf.size(); at = end + 1) {
    end = dxf.find('\n', at);
    if (end == std::string::npos) end = dxf.size();
    lines.push_back(dxf.substr(at, end - at));
  }
  // The items of the first mark's record: from its entity name to the next.
  std::size_t from = 0;
  while (from + 1 < lines.size() && !(lines[from] == "  0" && lines[from + 1] == "KRV_HOEHENKOTE")) from += 2;
  ASSERT_LT(from + 1, lines.size());
  std::size_t to = from + 2;
  while (to < lines.size() && lines[to] != "  0") to += 2;

  int opened = 0;
  for (std::size_t item = from + 2; item < to; item += 2) {
    std::string changed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      changed += lines[i] + "\n";
      if (i == item + 1) changed += lines[item] + "\n" + lines[item + 1] + "\n";
    }
    const std::string what = "item " + lines[item] + " at line " + std::to_string(item + 1);
    AcDbDatabase* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    if (plat::readDxf(read, changed, L"marks.dxf") == Acad::eOk) {
      ++opened;
      plat::sendAppMessage(AcRx::kLoadDwgMsg);
      std::vector<std::uint8_t> bytes;
      EXPECT_EQ(plat::writeBinaryDrawing(read, bytes), Acad::eOk) << what << ": " << plat::lastIoError().text();
      plat::sendAppMessage(AcRx::kUnloadDwgMsg);
      AcDbDatabase* again = new AcDbDatabase(false, true);
      acdbHostApplicationServices()->setWorkingDatabase(again);
      EXPECT_EQ(plat::readBinaryDrawing(again, bytes, L"marks.bin"), Acad::eOk)
          << what << ": " << plat::lastIoError().text();
      plat::fireDatabaseToBeDestroyed(again);
      delete again;
    }
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
  EXPECT_GT(opened, 0);
}

// A mark whose chain link names a handle the file lacks: its saves file the
// link as none, so the reading takes it as none and gives the mark its
// emergency chain, and a second binary trip keeps that chain.
TEST_F(ReadAside, AMarkWhoseChainTheFileLacksGetsItsChainAsOneWithoutAChainDoes)
{
  const AcDbObjectId lonely = mark(chainId, AcGePoint3d(1, 0, 0), dim);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  const auto link = [](Adesk::UInt64 handle) {
    std::vector<std::uint8_t> item{static_cast<std::uint8_t>(plat::ItemTag::HardPointerId)};
    for (int i = 0; i < 8; ++i) item.push_back(static_cast<std::uint8_t>(handle >> (8 * i)));
    return item;
  };
  const std::vector<std::uint8_t> from = link(chainId.handle().value());
  ASSERT_NE(std::search(bytes.begin(), bytes.end(), from.begin(), from.end()), bytes.end());
  const std::vector<std::uint8_t> to = link(0xFFFF0);
  for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end();)
    at = std::copy(to.begin(), to.end(), at);
  // The handle of the read mark's chain.
  const auto chainRead = [&](AcDbDatabase* in) {
    Open<KRV_CHoehenKote> m(readId(in, lonely));
    const AcDbObjectId chain = m->getKotenKettenId();
    EXPECT_TRUE(chain.isValid());
    return chain.handle().value();
  };
  AcDbDatabase* read = new AcDbDatabase(false, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  for (int i = 0; i < 4; ++i) plat::messageSink().scriptAnswer(IDOK);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"marks.krvdwg"), Acad::eOk) << plat::lastIoError().text();
  const Adesk::UInt64 first = chainRead(read);
  EXPECT_NE(first, chainId.handle().value());
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(plat::writeBinaryDrawing(read, saved), Acad::eOk);
  AcDbDatabase* again = new AcDbDatabase(false, true);
  ASSERT_EQ(plat::readBinaryDrawing(again, saved, L"marks.krvdwg"), Acad::eOk) << plat::lastIoError().text();
  EXPECT_EQ(chainRead(again), first);
  for (AcDbDatabase* drawing : {read, again}) {
    plat::fireDatabaseToBeDestroyed(drawing);
    delete drawing;
  }
}
