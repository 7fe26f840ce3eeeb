// The barmark grid's record: DWG and DXF round trips, the version window,
// records of older versions, stage names and drawing files.
#include "KRV_CBMGridRecord.h"
#include "KRV_CBMGridTestSupport.h"

#include "KRV_CSoCList.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/acutmem.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Grids are written to memory filers, the record is read item by item or altered, and it is then
// read into another grid that is compared with the first. makeGrid supplies values of its own so
// that a field lost on the way shows, and ownItems cuts off the entity part so that positions
// count within the grid's own record. readOld feeds records of earlier versions through the same
// readers. A record names its stage while the grid keeps an id, so reading also involves the
// drawing's stage list. The last test repeats the comparison through complete drawing files.
const AcGeVector3d kUnsetVector(krv::reinf::kUnsetValue, krv::reinf::kUnsetValue, krv::reinf::kUnsetValue);

class BMGridFileTest : public BMGridDbTest {
protected:
  // A mesh grid of stage "EG" with three cells per row and values of its own.
  KRV_CBMGrid* makeGrid()
  {
    stage = addStage(L"EG");
    auto* grid = new KRV_CBMGrid(KRV_CBMGrid::kGridSM, stage, AcGePoint3d(1, 2, 3), 1);
    // Constructing the grid has registered it. The map is emptied so that a test can later show
    // that reading adds no entry.
    KRV_CBMGrid::getAllBMGridsSMNc().clear();
    KRV_CStyleText text;
    text.m_TextStyle = L"Standard";
    text.m_Height = 2.5;
    text.m_Color = 5;
    text.m_LineWeight = AcDb::kLnWt035;
    grid->setStyleText(text);
    grid->setVecToBlock(AcGeVector3d(0.5, 1, 0));
    grid->setBMGridCell(AcGePoint2d(6, 2));
    // The X direction is deliberately given length 2; the record is expected to hold it as (0, 1,
    // 0).
    grid->setXYDir(AcGeVector3d(0, 2, 0), AcGeVector3d(-1, 0, 0));
    return grid;
  }

  static void expectSame(const KRV_CBMGrid& read, const KRV_CBMGrid& written)
  {
    EXPECT_EQ(read.getPtInsert(), written.getPtInsert());
    EXPECT_EQ(read.getNrInOneRow(), written.getNrInOneRow());
    EXPECT_EQ(read.getGridType(), written.getGridType());
    // The ids match only where both grids' stage lists give the name the same id.
    EXPECT_EQ(read.getSoCId(), written.getSoCId());
    EXPECT_EQ(read.getStyleText().m_TextStyle, written.getStyleText().m_TextStyle);
    EXPECT_EQ(read.getStyleText().m_Height, written.getStyleText().m_Height);
    EXPECT_EQ(read.getStyleText().m_Color, written.getStyleText().m_Color);
    EXPECT_EQ(read.getStyleText().m_LineWeight, written.getStyleText().m_LineWeight);
    EXPECT_EQ(read.getVecToBlock(), written.getVecToBlock());
    EXPECT_EQ(read.getBMGridCell(), written.getBMGridCell());
    EXPECT_EQ(read.getXDir(), written.getXDir());
    EXPECT_EQ(read.getYDir(), written.getYDir());
  }

  // The record's items after the entity part.
  static std::vector<plat::DxfItem> ownItems(const plat::MemoryDxfFiler& f, const KRV_CBMGrid& grid)
  {
    plat::MemoryDxfFiler entityPart;
    // The qualified call bypasses the grid's own override, so this filer receives just the base
    // class items, and their number is the length of the prefix to skip.
    grid.AcDbEntity::dxfOutFields(&entityPart);
    return {f.items().begin() + static_cast<long>(entityPart.items().size()), f.items().end()};
  }

  // A record of an older version, in DWG or DXF, read into `grid`.
  static Acad::ErrorStatus readOld(KRV_CBMGrid& grid, Adesk::Int32 version, bool dxf)
  {
    if (dxf) {
      plat::MemoryDxfFiler f;
      writeOldGrid(f, grid, version);
      // Writing leaves the filer at its end, so it has to go back to the start before the record
      // can be read.
      f.rewindFiler();
      return grid.dxfInFields(&f);
    }
    plat::MemoryDwgFiler f;
    writeOldGrid(f, grid, version);
    f.rewind();
    return grid.dwgInFields(&f);
  }

  int stage = -1;
};

}  // namespace

TEST_F(BMGridFileTest, DwgRecordInOrderAndBack)
{
  KRV_CBMGrid* grid = makeGrid();
  append(grid);
  KRV_CBMGrid* written = open(grid->objectId(), AcDb::kForRead);
  plat::MemoryDwgFiler f;
  ASSERT_EQ(written->dwgOutFields(&f), Acad::eOk);

  plat::MemoryDwgFiler entityPart;
  written->AcDbEntity::dwgOutFields(&entityPart);
  // The length of the entity part, measured in a filer of its own, is the offset at which the
  // grid's data begins.
  f.seek(entityPart.tell(), AcDb::kSeekFromStart);
  Adesk::Int32 version = 0, marker = 0;
  AcGePoint3d insert;
  Adesk::Int16 perRow = 0, type = 0;
  AcString name;
  KRV_CStyleText text;
  AcGeVector3d toBlock, xDir, yDir;
  AcGePoint2d cell;
  // The reads follow the record's order. The format carries no field names, so one read too many
  // or of the wrong type would shift everything after it.
  f.readInt32(&version);
  f.readPoint3d(&insert);
  f.readInt16(&perRow);
  f.readInt16(&type);
  f.readString(name);
  CString missing;
  int count = 0;
  // The text entry reads itself and takes the record's version to know its layout.
  text.dwgInFields(&f, 1200, nullptr, CString(), missing, count);
  f.readVector3d(&toBlock);
  f.readPoint2d(&cell);
  f.readVector3d(&xDir);
  f.readVector3d(&yDir);
  ads_binary chunk{0, nullptr};
  ASSERT_EQ(f.readBChunk(&chunk), Acad::eOk);
  EXPECT_EQ(chunk.clen, 1);
  EXPECT_EQ(chunk.buf[0], 0);
  // readBChunk allocates the buffer and leaves it to the caller to free.
  acdbFree(chunk.buf);
  f.readInt32(&marker);
  EXPECT_EQ(version, 1200);
  EXPECT_EQ(insert, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(perRow, 3);
  EXPECT_EQ(type, 1);
  // The stage is stored by name, not by the id the grid holds in memory.
  EXPECT_EQ(std::wstring(name.kwszPtr()), L"EG");
  EXPECT_EQ(text.m_Height, 2.5);
  EXPECT_EQ(toBlock, AcGeVector3d(0.5, 1, 0));
  EXPECT_EQ(cell, AcGePoint2d(6, 2));
  EXPECT_EQ(xDir, AcGeVector3d(0, 1, 0));
  EXPECT_EQ(yDir, AcGeVector3d(-1, 0, 0));
  // The closing number comes out right only if all the reads before it used the right sizes.
  EXPECT_EQ(marker, 48664173);

  // Back to the very start, since the grid's reader takes the entity part as well.
  f.rewind();
  KRV_CBMGrid read;
  ASSERT_EQ(read.dwgInFields(&f), Acad::eOk);
  expectSame(read, *written);
  EXPECT_EQ(read.getSoCId(), stage);
  // This version stores the directions, so the grid does not have to wait for them to be
  // calculated.
  EXPECT_TRUE(KRV_CBMGrid::getGridsWithoutCalculatedDirs().empty());
  // Reading registers nothing.
  EXPECT_TRUE(KRV_CBMGrid::getAllBMGridsSM().empty());
  written->close();
}

TEST_F(BMGridFileTest, DxfRecordInOrderAndBack)
{
  // This grid is not appended to the database, so the test owns it and must free it.
  std::unique_ptr<KRV_CBMGrid> grid(makeGrid());
  plat::MemoryDxfFiler f;
  ASSERT_EQ(grid->dxfOutFields(&f), Acad::eOk);
  const std::vector<plat::DxfItem> items = ownItems(f, *grid);
  // Counted from 0, item 1 is the version, 5 the stage name, 6 to 10 the text entry, 11 the
  // caption offset, 12 and 13 the cell size, 14 and 15 the directions, 16 the chunk and 17 the
  // closing number. Other tests alter items by these positions.
  const std::vector<int> codes{100, 90, 10, 70, 70, 1, 1, 40, 70, 40, 70, 210, 40, 40, 10, 10, 310, 90};
  ASSERT_EQ(items.size(), codes.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].code, codes[i]) << i;
  EXPECT_EQ(items[0].value.string, L"KRV_CBMGridGrid");
  EXPECT_EQ(items[1].value.integer, 1200);
  EXPECT_EQ(items[5].value.string, L"EG");
  EXPECT_EQ(items[12].value.coords[0], 6.0);
  EXPECT_EQ(items[13].value.coords[0], 2.0);
  EXPECT_EQ(items[16].value.binary, std::vector<std::uint8_t>{0});
  EXPECT_EQ(items[17].value.integer, 48664173);

  f.rewindFiler();
  KRV_CBMGrid read;
  ASSERT_EQ(read.dxfInFields(&f), Acad::eOk);
  expectSame(read, *grid);

  // A cell coordinate that is not finite refuses the record, as the binary
  // reader refuses such a point.
  const std::size_t own = f.items().size() - items.size();
  for (const std::size_t k : {std::size_t{12}, std::size_t{13}}) {
    // Each pass starts from the intact items, so one coordinate at a time is wrong.
    std::vector<plat::DxfItem> wrong = f.items();
    wrong[own + k] = plat::makeDxfItem(40, plat::DxfValue::ofReal(std::numeric_limits<double>::infinity()));
    plat::MemoryDxfFiler wrongFiler;
    wrongFiler.setItems(wrong);
    KRV_CBMGrid notFinite;
    EXPECT_EQ(notFinite.dxfInFields(&wrongFiler), Acad::eDxfReadFailed) << k;
  }

  // Old DXF formats get the entity part only.
  plat::MemoryDxfFiler old;
  old.setDwgVersion(static_cast<AcDb::AcDbDwgVersion>(19), AcDb::kMReleaseCurrent);
  ASSERT_EQ(grid->dxfOutFields(&old), Acad::eOk);
  plat::MemoryDxfFiler objectPart;
  grid->AcDbObject::dxfOutFields(&objectPart);
  // The write still reports success, and its item count is held against what AcDbObject alone
  // writes.
  EXPECT_EQ(old.items().size(), objectPart.items().size());
}

TEST_F(BMGridFileTest, StoredStageNamesBecomeStagesOfTheDrawing)
{
  std::unique_ptr<KRV_CBMGrid> grid(makeGrid());
  const int other = addStage(L"OG");
  KRV_CSoCList* stages = params()->getSoCListNc();
  const struct {
    const wchar_t* name;
    bool added;
  } cases[] = {{L"OG", false}, {L"NEU", true}, {L"", false}};
  // A known name finds its stage, an unknown one is added to the list, and an empty one adds
  // nothing and leaves the id at -1.
  for (const auto& c : cases) {
    plat::MemoryDxfFiler f;
    ASSERT_EQ(grid->dxfOutFields(&f), Acad::eOk);
    std::vector<plat::DxfItem> items = f.items();
    // Five items after the start of the grid's own part comes the stage name.
    const std::size_t at = items.size() - ownItems(f, *grid).size() + 5;
    items[at].value.string = c.name;
    f.setItems(items);
    const std::size_t before = stages->getList().size();
    KRV_CBMGrid read;
    ASSERT_EQ(read.dxfInFields(&f), Acad::eOk);
    EXPECT_EQ(stages->getList().size(), before + (c.added ? 1 : 0)) << c.name;
    EXPECT_EQ(read.getSoCId(), *c.name ? stages->getId(c.name) : -1) << c.name;
  }
  // Adding a stage during a read must not change the ids of those already in the list.
  EXPECT_EQ(stages->getId(L"OG"), other);
}

TEST_F(BMGridFileTest, NewerRecordsAreRefusedAndTheMarkerIsRequired)
{
  std::unique_ptr<KRV_CBMGrid> grid(makeGrid());
  // The target differs from the written grid in type, stage and position, so a refused read that
  // had already changed one of these would show at the end.
  KRV_CBMGrid target(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(9, 9, 9));

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(grid->dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDwgFiler entityPart;
  grid->AcDbEntity::dwgOutFields(&entityPart);
  dwg.seek(entityPart.tell(), AcDb::kSeekFromStart);
  // Overwrites the version in place with one above the current 1200; the data after it stays as
  // written.
  dwg.writeInt32(1201);
  dwg.rewind();
  EXPECT_EQ(target.dwgInFields(&dwg), Acad::eMakeMeProxy);

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(grid->dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.items();
  const std::size_t own = items.size() - ownItems(dxf, *grid).size();
  items[own + 1].value.integer = 1201;
  dxf.setItems(items);
  EXPECT_EQ(target.dxfInFields(&dxf), Acad::eMakeMeProxy);

  // The version is made valid again so that the wrong marker alone causes the next refusal.
  items[own + 1].value.integer = 1200;
  items[own].value.string = L"KRV_CBMGrid";
  dxf.setItems(items);
  EXPECT_EQ(target.dxfInFields(&dxf), Acad::eBadDxfSequence);

  EXPECT_EQ(target.getPtInsert(), AcGePoint3d(9, 9, 9));
  EXPECT_EQ(target.getGridType(), KRV_CBMGrid::kGridRC);
  EXPECT_EQ(target.getSoCId(), -1);
}

TEST_F(BMGridFileTest, OlderRecordsKeepWhatTheyDoNotHold)
{
  AcGePoint2d cell(5.0, 2.5);
  params()->setBMGridCell(cell);
  // A UCS turned by 90 degrees makes calculated directions differ from the axes the grid is given
  // below.
  ASSERT_EQ(db->setUcs(AcGePoint3d(), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  for (const bool dxf : {false, true}) {
    // Without directions the grid waits for the end of the load.
    KRV_CBMGrid waiting;
    // Known directions beforehand show that the read leaves them alone and merely lists the grid
    // as waiting.
    waiting.setXYDir(AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    ASSERT_EQ(readOld(waiting, 1101, dxf), Acad::eOk);
    EXPECT_EQ(waiting.getPtInsert(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(waiting.getNrInOneRow(), 7);
    EXPECT_EQ(waiting.getSoCId(), params()->getSoCList()->getId(L"OLD"));
    EXPECT_EQ(waiting.getBMGridCell(), AcGePoint2d(8, 9));
    EXPECT_EQ(waiting.getXDir(), AcGeVector3d::kXAxis);
    EXPECT_EQ(KRV_CBMGrid::getGridsWithoutCalculatedDirs().count(&waiting), 1u);
    // Takes the directions from the current UCS for the waiting grids and empties the set.
    KRV_CBMGrid::calculateGridsWithoutDirs();
    EXPECT_TRUE(KRV_CBMGrid::getGridsWithoutCalculatedDirs().empty());
    EXPECT_EQ(waiting.getXDir(), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(waiting.getYDir(), AcGeVector3d(-1, 0, 0));

    // Before stages: no stage, the default caption style, no caption
    // offset and the drawing's cell; before types: the constructed type.
    for (const Adesk::Int32 version : {800, 600}) {
      KRV_CBMGrid old(KRV_CBMGrid::kGridSM, 5, AcGePoint3d());
      ASSERT_EQ(readOld(old, version, dxf), Acad::eOk) << version;
      // Without a stage name in the record, the id 5 given to the constructor survives the read.
      EXPECT_EQ(old.getSoCId(), 5) << version;
      // The type is stored from version 700 on: the record of 800 replaces the constructed type,
      // the one of 600 leaves it.
      EXPECT_EQ(old.getGridType(), version >= 700 ? KRV_CBMGrid::kGridRC : KRV_CBMGrid::kGridSM) << version;
      EXPECT_EQ(old.getStyleText().m_Height, 3.5);
      EXPECT_EQ(old.getVecToBlock(), kUnsetVector);
      EXPECT_EQ(old.getBMGridCell(), cell);
      EXPECT_EQ(old.getNrInOneRow(), 7);
    }
    // The static set holds pointers to grids local to this loop, so it is emptied before the next
    // pass.
    KRV_CBMGrid::getGridsWithoutCalculatedDirs().clear();
  }
}

// A record too old to hold a text entry leaves the grid's default entry,
// unnamed; its copy read back takes the drawing's text style, and a copy of
// that copy reads back as it was read.
TEST_F(BMGridFileTest, AnOlderRecordsTextEntrySettlesOnItsFirstTripThroughTheBinaryFormat)
{
  const auto trip = [](const KRV_CBMGrid& from, KRV_CBMGrid& to) {
    plat::MemoryDwgFiler f;
    ASSERT_EQ(from.dwgOutFields(&f), Acad::eOk);
    f.rewind();
    ASSERT_EQ(to.dwgInFields(&f), Acad::eOk);
  };
  for (const Adesk::Int32 version : {800, 600}) {
    // Adds the version to failure messages, including those raised inside the lambda.
    SCOPED_TRACE(version);
    KRV_CBMGrid old(KRV_CBMGrid::kGridSM, 5, AcGePoint3d());
    ASSERT_EQ(readOld(old, version, false), Acad::eOk);
    EXPECT_TRUE(old.getStyleText().m_TextStyle.IsEmpty());
    KRV_CBMGrid once, twice;
    trip(old, once);
    // The empty name is resolved while reading, not while writing, so it takes one full trip
    // before the name is there.
    EXPECT_EQ(once.getStyleText().m_TextStyle, CString(L"Standard"));
    trip(once, twice);
    // From here on the name is stable, because the record now holds one the drawing knows.
    EXPECT_EQ(twice.getStyleText().m_TextStyle, once.getStyleText().m_TextStyle);
  }
  KRV_CBMGrid::getGridsWithoutCalculatedDirs().clear();
}

TEST_F(BMGridFileTest, DrawingFilesKeepTheGridAndNewerGridsStayProxies)
{
  KRV_CBMGrid* grid = makeGrid();
  const AcDbObjectId id = append(grid);
  // Object ids belong to one open database, whereas the handle is stored in the file and finds the
  // same grid again in the drawing read back.
  const AcDbHandle handle = id.handle();
  std::vector<std::uint8_t> bytes;
  std::string dxf;
  // Without proxy graphics: making them draws the grid, which asks for the
  // module's parameters, whose classes this test has not registered.
  db->setSaveproxygraphics(0);
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  KRV_CBMGrid* written = open(id, AcDb::kForRead);

  std::string newer = dxf;
  // Only this copy of the text is changed, so the unaltered DXF can still be read in the same run.
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CBMGridGrid"));

  readInEachFormat(db, bytes, dxf, newer, L"grid", handle, [&](AcDbObject* obj, AcDbDatabase* read, int format) {
    // Format 2 is the altered text: its grid must survive as a proxy, while the other formats must
    // give a real grid.
    if (format == 2) {
      EXPECT_TRUE(obj->isAProxy());
    } else {
      const KRV_CBMGrid* copy = KRV_CBMGrid::cast(obj);
      ASSERT_NE(copy, nullptr) << format;
      expectSame(*copy, *written);
      // The drawing read back has a stage list of its own, so the stored name is looked up there.
      EXPECT_EQ(copy->getSoCId(), KRV_CRcParam::instance(read)->getSoCList()->getId(L"EG"));
    }
  });
  written->close();
}
