/*
 * Covers how KRV_CMesh is filed inside an owner's record, and how reading one from a drawing file
 * feeds the mesh catalogue. The owner passes its version to dwgInFields or dxfInFields, which
 * decides which rows are expected; the reader must stop exactly where the owner's next value
 * begins. A type enters KRV_CStliTab only from a file filer, only when the catalogue already holds
 * something, and only once per drawing. The fixture makes a fresh working database for each test,
 * on which those counts rest.
 */
#include "KRV_CMesh.h"

#include "KRV_CStliTab.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two entries of each pair differ, so swapped rows show up, and the negative values reveal a
// lost sign. writeOldDwg repeats these values by hand, so both must change together.
KRV_CMesh filled(const wchar_t* type = L"Q257A")
{
  KRV_CMesh mesh;
  mesh.m_Type = type;
  mesh.m_MaxLength = 6000.0;
  mesh.m_MaxWidth = 2300.0;
  mesh.m_Weight = 41.1;
  mesh.m_As[0] = 2.57;
  mesh.m_As[1] = -1.0;
  mesh.m_LapLength[0] = 400.0;
  mesh.m_LapLength[1] = 250.0;
  mesh.m_OnlyAsFullMesh = 1;
  mesh.m_KindOfMesh = KRV_MeshInfo::kDrawingMesh;
  mesh.m_Reserved = -12;
  mesh.m_Diameter[0] = 7.0;
  mesh.m_Diameter[1] = 6.0;
  mesh.m_DoubleBars = 1;
  mesh.m_Distance[0] = 150.0;
  mesh.m_Distance[1] = 200.0;
  mesh.m_EdgeBar[0] = 4;
  mesh.m_EdgeBar[1] = -2;
  mesh.m_EdgeBarDia = 5.5;
  mesh.m_Overhang[0] = 25.0;
  mesh.m_Overhang[1] = 125.0;
  mesh.m_Material = L"B500A";
  return mesh;
}

// Values are compared exactly, since filing must not round. The form argument only labels
// failures: a form or an owner version, followed by the index for paired values.
void expectSame(const KRV_CMesh& read, const KRV_CMesh& written, int form)
{
  EXPECT_EQ(read.getType(), written.getType()) << form;
  EXPECT_EQ(read.getMaxLength(), written.getMaxLength()) << form;
  EXPECT_EQ(read.getMaxWidth(), written.getMaxWidth()) << form;
  EXPECT_EQ(read.getWeigth(), written.getWeigth()) << form;
  EXPECT_EQ(read.onlyAsFullMesh(), written.onlyAsFullMesh()) << form;
  EXPECT_EQ(read.kindOfMesh(), written.kindOfMesh()) << form;
  EXPECT_EQ(read.m_Reserved, written.m_Reserved) << form;
  EXPECT_EQ(read.getDoubleBars(), written.getDoubleBars()) << form;
  EXPECT_EQ(read.getEdgeBarDia(), written.getEdgeBarDia()) << form;
  EXPECT_EQ(read.getMaterial(), written.getMaterial()) << form;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(read.getAs(i), written.getAs(i)) << form << i;
    EXPECT_EQ(read.getLapLength(i), written.getLapLength(i)) << form << i;
    EXPECT_EQ(read.getDiameter(i), written.getDiameter(i)) << form << i;
    EXPECT_EQ(read.getDistance()[i], written.getDistance()[i]) << form << i;
    EXPECT_EQ(read.getEdgeBar()[i], written.getEdgeBar()[i]) << form << i;
    EXPECT_EQ(read.getOverhang()[i], written.getOverhang()[i]) << form << i;
  }
}

// A record of an old owner in DWG, laid out as that owner's writer did.
// kind: nothing before 28, a list-mesh flag before 600, else the value.
void writeOldDwg(plat::MemoryDwgFiler& dwg, int version, int kind)
{
  const KRV_CMesh mesh = filled();
  dwg.writeString(L"Q257A");
  // Length, width, weight, then both m_As values and both lap lengths, in the order the reader
  // takes them.
  for (double d : {6000.0, 2300.0, 41.1, 2.57, -1.0, 400.0, 250.0}) dwg.writeDouble(d);
  dwg.writeBoolean(1);
  // The kind grew from nothing to a boolean to a 16-bit value. Only the last form can hold
  // kDrawingMesh, which is 2, or a negative number.
  if (version >= 600)
    dwg.writeInt16(static_cast<Adesk::Int16>(kind));
  else if (version > 27)
    dwg.writeBoolean(kind);
  dwg.writeInt16(-12);
  dwg.writeDouble(7.0);
  dwg.writeDouble(6.0);
  dwg.writeBoolean(1);
  dwg.writeDouble(150.0);
  dwg.writeDouble(200.0);
  dwg.writeInt16(4);
  dwg.writeInt16(-2);
  for (double d : {5.5, 25.0, 125.0}) dwg.writeDouble(d);
  dwg.writeString(L"B500A");
  // The one-byte chunk appears from version 100 on, whereas the marker after it is written for
  // each version in DWG.
  if (version >= 100) {
    unsigned char byte = 0;
    dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  }
  dwg.writeInt32(12345663);
  // A sentinel: a reader that takes one value too many or too few does not find 4711 next.
  dwg.writeInt32(4711);  // what the owner files next
  dwg.rewind();
}

class MeshFileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override { close(db); }
  // Takes the pointer by reference so that it ends up null. The notification is fired first, while
  // listeners can still use the database pointer.
  static void close(AcDbDatabase*& database)
  {
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }
  // A catalogue that holds mesh types, as the companion fills it.
  static void catalogueHolds(const wchar_t* type, double maxLength)
  {
    KRV_MeshInfo info;
    info.m_Type = type;
    info.m_MaxLength = maxLength;
    krvAddUniqueName(KRV_CStliTab::instance(), info);
  }
  // Counts matches instead of stopping at the first, so a duplicate entry would be noticed.
  static int catalogued(const wchar_t* type)
  {
    const KRV_CStliTab* table = KRV_CStliTab::instance();
    int count = 0;
    for (int i = 0; i < table->meshCount(); ++i)
      if (table->meshAt(i).m_Type == CString(type)) ++count;
    return count;
  }

  AcDbDatabase* db = nullptr;
};

}  // namespace

TEST_F(MeshFileTest, RoundTripsThroughDwgAndDxfWithEveryRow)
{
  const KRV_CMesh written = filled();
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);

  // One code for each of the 24 groups. Index 9 is the kind of mesh, and the last two are the
  // chunk and the marker; the tests for older records remove rows by these positions.
  const std::vector<int> codes = {1,  40, 40, 40, 40, 40, 40, 40, 90, 90, 70, 40,
                                  40, 90, 40, 40, 70, 70, 40, 40, 40, 1,  310, 90};
  ASSERT_EQ(dxf.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(dxf.items()[i].code, codes[i]) << i;
  EXPECT_EQ(dxf.items()[9].value.integer, KRV_MeshInfo::kDrawingMesh);
  EXPECT_EQ(dxf.items()[23].value.integer, 12345663);

  for (int form = 0; form < 2; ++form) {
    KRV_CMesh read;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk);
    expectSame(read, written, form);
  }
  // Nothing of the record is left behind for the owner.
  Adesk::Int32 next = 0;
  EXPECT_NE(dwg.readInt32(&next), Acad::eOk);
}

TEST_F(MeshFileTest, OlderDwgRecordsByOwnerVersion)
{
  struct Case {
    int version;
    int storedKind;
    KRV_MeshInfo::KindOfMesh expected;
  };
  const Case cases[] = {
      {27, 0, KRV_MeshInfo::kListMesh},  // no kind stored: the record keeps its own
      {28, 1, KRV_MeshInfo::kListMesh},
      {99, 0, KRV_MeshInfo::kStandardMesh},
      {100, 1, KRV_MeshInfo::kListMesh},
      {599, 1, KRV_MeshInfo::kListMesh},
      {600, 2, KRV_MeshInfo::kDrawingMesh},
      {600, -3, static_cast<KRV_MeshInfo::KindOfMesh>(-3)},  // widened with its sign
  };
  for (const Case& c : cases) {
    plat::MemoryDwgFiler dwg;
    writeOldDwg(dwg, c.version, c.storedKind);
    KRV_CMesh read;
    // Preset to a kind other than the default, so version 27 shows that the member is left alone,
    // while version 99 with a stored 0 shows that it is overwritten.
    read.m_KindOfMesh = KRV_MeshInfo::kListMesh;
    ASSERT_EQ(read.dwgInFields(&dwg, c.version), Acad::eOk) << c.version;
    EXPECT_EQ(read.kindOfMesh(), c.expected) << c.version;
    KRV_CMesh expected = filled();
    expected.m_KindOfMesh = c.expected;
    expectSame(read, expected, c.version);
    Adesk::Int32 next = 0;
    EXPECT_EQ(dwg.readInt32(&next), Acad::eOk);
    // Holds for each version only if the reader skips exactly the rows that version lacks.
    EXPECT_EQ(next, 4711) << c.version;
  }
}

TEST_F(MeshFileTest, OlderDxfRecordsByOwnerVersion)
{
  struct Case {
    int version;
    bool kind;
    bool chunkAndMarker;
  };
  const Case cases[] = {{27, false, false}, {28, true, false}, {99, true, false}, {100, true, true}};
  for (const Case& c : cases) {
    // The current writer's groups with the rows the old owner lacked taken out.
    plat::MemoryDxfFiler full;
    filled().dxfOutFields(&full);
    std::vector<plat::DxfItem> items = full.items();
    // In DXF the chunk and the marker are missing together before version 100, unlike DWG, where
    // the marker is there throughout. Version 27 thus keeps 24 - 2 - 1 = 21 groups.
    if (!c.chunkAndMarker) items.erase(items.end() - 2, items.end());
    if (!c.kind) items.erase(items.begin() + 9);
    plat::DxfItem next = items.front();
    next.code = 1;
    items.push_back(next);  // the owner's next group
    plat::MemoryDxfFiler dxf;
    dxf.setItems(items);

    KRV_CMesh read;
    ASSERT_EQ(read.dxfInFields(&dxf, c.version), Acad::eOk) << c.version;
    KRV_CMesh expected = filled();
    // The mesh read here was not preset, so without a stored kind it keeps its default,
    // kStandardMesh.
    if (!c.kind) expected.m_KindOfMesh = KRV_MeshInfo::kStandardMesh;
    expectSame(read, expected, c.version);
    // The owner's group must still be unread. For version 27 there are 22 items, so the position
    // has to be 21.
    EXPECT_EQ(dxf.position(), items.size() - 1) << c.version;
  }
}

TEST_F(MeshFileTest, ReadFromADrawingFileTheTypeEntersTheCatalogueOnce)
{
  // An empty catalogue takes no types from files, so one entry is needed before any adding can be
  // seen.
  catalogueHolds(L"R335A", 5000.0);
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  const KRV_CMesh written = filled(L"Q257A");
  // The stream holds Q257A twice and then R335A: a new type, its repetition, and one the catalogue
  // already knows.
  written.dwgOutFields(&dwg);
  written.dwgOutFields(&dwg);
  filled(L"R335A").dwgOutFields(&dwg);
  dwg.rewind();
  KRV_CMesh first, second, known;
  first.dwgInFields(&dwg, 1200);
  second.dwgInFields(&dwg, 1200);
  known.dwgInFields(&dwg, 1200);

  const KRV_CStliTab* table = KRV_CStliTab::instance();
  ASSERT_EQ(table->meshCount(), 2);
  EXPECT_EQ(catalogued(L"Q257A"), 1);
  // The file says 6000 for R335A, but the existing entry wins.
  EXPECT_EQ(table->meshAt(0).m_MaxLength, 5000.0);  // a known type keeps its values
  const KRV_MeshInfo& added = table->meshAt(1);
  EXPECT_EQ(added.m_MaxLength, 6000.0);
  EXPECT_EQ(added.m_MaxWidth, 2300.0);
  EXPECT_EQ(added.m_Weight, 41.1);
  EXPECT_EQ(added.m_As[1], -1.0);
  EXPECT_EQ(added.m_LapLength[0], 400.0);
  EXPECT_TRUE(added.m_OnlyAsFullMesh);
  EXPECT_EQ(added.m_Diameter[1], 6.0);
  EXPECT_TRUE(added.m_DoubleBars);
  EXPECT_EQ(added.m_Distance[1], 200.0);
  EXPECT_EQ(added.m_EdgeBar[0], 4);
  EXPECT_EQ(added.m_EdgeBar[1], -2);
  EXPECT_EQ(added.m_EdgeBarDia, 5.5);
  // The short bar distances are not among the values filled() sets, and the new entry has them at
  // zero.
  EXPECT_EQ(added.m_ShortBarDist[0], 0.0);
  EXPECT_EQ(added.m_ShortBarDist[1], 0.0);
  EXPECT_EQ(added.m_Overhang[1], 125.0);
  EXPECT_EQ(added.m_KindOfMesh, KRV_MeshInfo::kDrawingMesh);

  // DXF drawing files alike; a type once added is not added again to this
  // drawing even when the catalogue lost it.
  KRV_CStliTab::instance()->meshes().pop_back();
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  filled(L"Q257A").dxfOutFields(&dxf);
  filled(L"Q188A").dxfOutFields(&dxf);
  dxf.rewindFiler();
  KRV_CMesh again, other;
  again.dxfInFields(&dxf, 1200);
  other.dxfInFields(&dxf, 1200);
  // Q257A was the last entry and has been removed; reading it again does not restore it, because
  // this drawing has it marked as added. Q188A shows that adding as such still works.
  EXPECT_EQ(catalogued(L"Q257A"), 0);
  EXPECT_EQ(catalogued(L"Q188A"), 1);

  // Every drawing remembers its own types.
  AcDbDatabase* second_db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(second_db);
  // Needed again for the second drawing, so that the absence of an entry cannot be blamed on an
  // empty catalogue.
  catalogueHolds(L"R335A", 5000.0);
  dwg.rewind();
  KRV_CMesh inOther;
  inOther.dwgInFields(&dwg, 1200);
  EXPECT_EQ(catalogued(L"Q257A"), 1);
  close(second_db);
  // The closed drawing was the working one, so the fixture's drawing is made current again before
  // TearDown.
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

TEST_F(MeshFileTest, CopiesUndoClonesAndEmptyCataloguesAddNothing)
{
  const KRV_CMesh written = filled(L"Q257A");
  // The file filer is included on purpose: with an empty catalogue even a read from a file must
  // add nothing.
  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kDeepCloneFiler, AcDb::kFileFiler}) {
    plat::MemoryDwgFiler dwg(type);
    written.dwgOutFields(&dwg);
    plat::MemoryDxfFiler dxf(type);
    written.dxfOutFields(&dxf);
    dwg.rewind();
    dxf.rewindFiler();
    KRV_CMesh read;
    read.dwgInFields(&dwg, 1200);
    read.dxfInFields(&dxf, 1200);
  }
  // The catalogue was empty through all of it.
  EXPECT_EQ(KRV_CStliTab::instance()->meshCount(), 0);

  catalogueHolds(L"R335A", 5000.0);
  // Now the catalogue has an entry, so only the filer type can be what prevents adding.
  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kDeepCloneFiler, AcDb::kWblockCloneFiler}) {
    plat::MemoryDwgFiler dwg(type);
    written.dwgOutFields(&dwg);
    dwg.rewind();
    KRV_CMesh read;
    read.dwgInFields(&dwg, 1200);
    EXPECT_EQ(catalogued(L"Q257A"), 0) << type;
  }
  // Reading from the file before did not mark the type as added.
  plat::MemoryDwgFiler file(AcDb::kFileFiler);
  written.dwgOutFields(&file);
  file.rewind();
  KRV_CMesh read;
  read.dwgInFields(&file, 1200);
  // Would be 0 if the earlier file read, made while the catalogue was empty, had marked the type
  // as added to this drawing.
  EXPECT_EQ(catalogued(L"Q257A"), 1);
}
