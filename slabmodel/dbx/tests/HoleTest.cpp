// Structural holes: their records with the boundary block, defaults, the
// forwarding without extensions and the listing.
#include "EdgeTestSupport.h"

#include "dbextents.h"
#include "db/dbsimple.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/acutmem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Hole : public EdgeDbTest {
protected:
  // contents() hands out a buffer that the caller frees. The text is copied into the string first,
  // and a null buffer reads as an empty text.
  std::wstring contentsOf(const KRV_CStructHole& hole)
  {
    ACHAR* raw = hole.contents();
    std::wstring text = raw ? raw : L"";
    acutDelBuffer(raw);
    return text;
  }
};

// A hole record of the given version as its writer filed it.
void writeHoleRecord(plat::MemoryDwgFiler& filer, Adesk::Int32 version, Adesk::Int32 count,
                     const std::vector<AcDbObjectId>& edges, Adesk::UInt32 storedCount, Adesk::Int32 parent)
{
  AcDbEntity* entityPart = new AcDbPoint();
  // The qualified call bypasses virtual dispatch, so only the common entity fields are filed and
  // none of the point's own. The point is just a concrete object to call it on, since AcDbEntity
  // itself is abstract.
  entityPart->AcDbEntity::dwgOutFields(&filer);
  delete entityPart;
  filer.writeInt32(version);
  filer.writeInt32(count);
  // The stored count is passed apart from the list, so a record can claim more edges than it
  // holds.
  filer.writeUInt32(storedCount);
  for (const AcDbObjectId& id : edges) filer.writeHardPointerId(id);
  // The parent number is filed as the four raw bytes of the integer, and only from version 2 on.
  if (version > 1) filer.writeBChunk(ads_binary{4, reinterpret_cast<char*>(&parent)});
  filer.rewind();
}

class RenamingHoleRx : public KRV_CStructHoleRx {
public:
  std::wstring defaultName(const KRV_CStructHole*) override { return L"Shaft"; }
};

}  // namespace

TEST_F(Hole, DwgRoundTripKeepsEdgesCountAndParent)
{
  const AcDbObjectId edge = addStraightEdge();
  AcArray<AcDbObjectId> ids;
  ids.append(edge);
  // A null id between two equal ones: the null is dropped on the way through the record, the
  // duplicate is kept, so three entries come back as two.
  ids.append(AcDbObjectId::kNull);
  ids.append(edge);
  KRV_CStructHole hole(ids);
  hole.CountSet(3);
  hole.SetParentEntityNr(12);
  hole.setContents(L"renamed");
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(hole.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CStructHole back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  // The reader has taken exactly the items the writer filed; a leftover item would mean that the
  // two disagree on the layout.
  EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
  AcArray<AcDbObjectId> read;
  back.getEdgeIdArray(read);
  ASSERT_EQ(read.length(), 2);
  EXPECT_EQ(read[0], edge);
  EXPECT_EQ(back.GetCount(), 3);
  EXPECT_EQ(back.GetParentEntityNr(), 12);
  // The changed text does not come back; the hole that was read still shows its default name.
  EXPECT_EQ(contentsOf(back), L"Opening");
}

TEST_F(Hole, DwgVersionsAndCounts)
{
  const AcDbObjectId edge = addStraightEdge();
  {
    SCOPED_TRACE("version 1 has no parent chunk");
    plat::MemoryDwgFiler filer;
    // The parent argument of 0 is not filed for version 1, so the reader must not ask for a chunk.
    writeHoleRecord(filer, 1, 2, {edge}, 1, 0);
    KRV_CStructHole hole;
    EXPECT_EQ(hole.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(hole.GetParentEntityNr(), 0);
    EXPECT_EQ(hole.GetCount(), 2);
  }
  {
    SCOPED_TRACE("version 129 is refused");
    plat::MemoryDwgFiler filer;
    writeHoleRecord(filer, 129, 2, {edge}, 1, 5);
    KRV_CStructHole hole;
    EXPECT_EQ(hole.dwgInFields(&filer), Acad::eMakeMeProxy);
    // The record carries a count of 2. The 0 shows that the refusal left the element's count
    // alone.
    EXPECT_EQ(hole.GetCount(), 0);
    EXPECT_EQ(shownToUser(), 0);
  }
  {
    SCOPED_TRACE("an edge count beyond the record");
    plat::MemoryDwgFiler filer;
    // The record claims 1000 edges but holds one id, and the parent chunk follows where a second
    // id would be expected.
    writeHoleRecord(filer, 128, 2, {edge}, 1000, 5);
    AcArray<AcDbObjectId> ids;
    ids.append(edge);
    // Starts with one edge, so the empty list after the read shows that the earlier boundary was
    // cleared and no partly read one was kept.
    KRV_CStructHole hole(ids);
    EXPECT_EQ(hole.dwgInFields(&filer), Acad::eMakeMeProxy);
    AcArray<AcDbObjectId> read;
    hole.getEdgeIdArray(read);
    EXPECT_EQ(read.length(), 0);
  }
}

TEST_F(Hole, DxfRoundTripAndItsChunk)
{
  const AcDbObjectId edge = addStraightEdge();
  AcArray<AcDbObjectId> ids;
  ids.append(edge);
  KRV_CStructHole hole(ids);
  hole.CountSet(3);
  hole.SetParentEntityNr(12);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  ASSERT_EQ(hole.dxfOutFields(&filer), Acad::eOk);
  // A copy of the items is kept, so that the cases below can alter single values and load them
  // into fresh filers.
  std::vector<plat::DxfItem> items = filer.items();
  filer.rewindFiler();
  KRV_CStructHole back;
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  AcArray<AcDbObjectId> read;
  back.getEdgeIdArray(read);
  ASSERT_EQ(read.length(), 1);
  EXPECT_EQ(read[0], edge);
  EXPECT_EQ(back.GetParentEntityNr(), 12);
  // The count of 3 set above is not carried by the DXF record, unlike the DWG one, and stays at
  // its default.
  EXPECT_EQ(back.GetCount(), 0);

  // A chunk of one byte is empty; of eight bytes its first four count.
  for (const std::size_t bytes : {std::size_t(1), std::size_t(8)}) {
    std::vector<plat::DxfItem> changed = items;
    for (plat::DxfItem& item : changed)
      if (item.code == 310) item.value = plat::DxfValue::ofBinary(std::vector<std::uint8_t>(bytes, 0x01));
    plat::MemoryDxfFiler again(AcDb::kFileFiler, db);
    again.setItems(changed);
    KRV_CStructHole chunked;
    // A value set beforehand shows whether the chunk was used. One byte is too short and leaves
    // the 7, while of eight bytes of 0x01 the first four form 0x01010101.
    chunked.SetParentEntityNr(7);
    ASSERT_EQ(chunked.dxfInFields(&again), Acad::eOk);
    EXPECT_EQ(chunked.GetParentEntityNr(), bytes == 1 ? 7 : 0x01010101) << bytes;
  }
  // Version 129 is refused.
  for (plat::DxfItem& item : items)
    if (item.code == 70) item.value.integer = 129;
  // Group 70 holds the record version here; the loop above has raised it to 129 and left the other
  // items as written.
  plat::MemoryDxfFiler newer(AcDb::kFileFiler, db);
  newer.setItems(items);
  KRV_CStructHole refused;
  EXPECT_EQ(refused.dxfInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(shownToUser(), 0);
}

TEST_F(Hole, EmptyBoundaryInDwgAndDxf)
{
  KRV_CStructHole hole;
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(hole.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KRV_CStructHole back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  AcArray<AcDbObjectId> read;
  back.getEdgeIdArray(read);
  EXPECT_EQ(read.length(), 0);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  ASSERT_EQ(hole.dxfOutFields(&dxf), Acad::eOk);
  // Writing the empty boundary to DXF raises the condition on the list length but still succeeds,
  // and no group 340 item, the hard pointer code, is filed.
  EXPECT_EQ(raised(L"m_edgeIdArr.length()"), 1);
  for (const plat::DxfItem& item : dxf.items()) EXPECT_NE(item.code, 340);
}

TEST_F(Hole, DefaultNameAndForwardingWithoutExtensions)
{
  {
    KRV_CStructHole hole;
    EXPECT_EQ(contentsOf(hole), L"Opening");
  }
  RenamingHoleRx rx;
  KRV_CStructHole::setProtExt(&rx);
  // The name is asked for in the constructor. The extension is gone again before the text is read,
  // and the hole still shows "Shaft".
  KRV_CStructHole named;
  KRV_CStructHole::setProtExt(nullptr);
  EXPECT_EQ(contentsOf(named), L"Shaft");

  auto* hole = new KRV_CStructHole();
  hole->setDatabaseDefaults(db);
  // Opened for write because erase() below needs it. The destructor also closes the object once it
  // is erased.
  Opened<KRV_CStructHole> opened(append(hole), AcDb::kForWrite);
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(opened->explode(pieces), Acad::eNotApplicable);
  EXPECT_EQ(opened->audit(nullptr), Acad::eAuditFailed);
  AcDbExtents extents;
  EXPECT_EQ(opened->getGeomExtents(extents), Acad::eNotApplicable);
  EXPECT_EQ(opened->erase(true), Acad::eOk);
}

TEST_F(Hole, ListingNamesEveryEdge)
{
  AcArray<AcDbObjectId> ids;
  // The listing keeps the order of the list and does not sort by number, hence 3, 12, 7.
  for (const long number : {3L, 12L, 7L}) ids.append(addStraightEdge([&](KRV_CStructEdge& e) { e.SetNr(number); }));
  auto* hole = new KRV_CStructHole(ids);
  hole->setDatabaseDefaults(db);
  const AcDbObjectId holeId = append(hole);
  {
    Opened<KRV_CStructHole> opened(holeId, AcDb::kForRead);
    opened->InfoList(0);
  }
  // Each number is padded to five characters: "3" gets four blanks, "12" three. The label with its
  // indent takes 18.
  EXPECT_EQ(plat::messageSink().commandLineText(), L"\nOpening\n      Edges       3    12   7    \n");

  // Far more edges than a line of 136 characters holds: every number is listed.
  for (long number = 1000; number < 1040; ++number)
    ids.append(addStraightEdge([&](KRV_CStructEdge& e) { e.SetNr(number); }));
  {
    Opened<KRV_CStructHole> opened(holeId, AcDb::kForWrite);
    opened->setEdgeIdArray(ids);
  }
  // Removes the first listing, so the text read below belongs to the second call alone.
  plat::messageSink().clear();
  {
    Opened<KRV_CStructHole> opened(holeId, AcDb::kForRead);
    opened->InfoList(1);
  }
  const std::wstring listed = plat::messageSink().commandLineText();
  // The last edge is numbered 1039, and its padding to five characters leaves one blank before the
  // line end.
  EXPECT_NE(listed.find(L"1039 \n"), std::wstring::npos);
  // The list now has 3 + 40 = 43 edges. At five characters each, after a label of 18, that is 233
  // characters, and the line breaks and title come on top.
  EXPECT_GT(listed.size(), 18u + 43u * 5u);
}
