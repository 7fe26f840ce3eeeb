/*
 * Checks how a placed mesh is read and written as DWG and DXF, from the present record back to
 * versions 600, 99 and 25, and how it is copied and assigned. Old records are written by hand,
 * value by value, because the DWG form carries no field names and the reader depends on order and
 * type alone. The number 4711 behind a record stands for the owner's next value: if it is read
 * back intact, the reader has taken exactly its own record. Drawing databases and the message sink
 * are shared with the platform and are set up afresh for each test.
 */
#include "KRV_CMeshPlaced.h"

#include "KRV_CExtractAdds.h"
#include "KRV_CMesh.h"
#include "krvb_companion.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MeshPlacedFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The sink is shared by the tests, so notices of an earlier one would spoil the counts.
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // Sent while the database still exists, so that whoever keeps data for it can let go before it
    // is deleted.
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};

// A current record as the writer lays it out, with an own mesh of the
// given kind; what the owner files next follows it.
void writeCurrentDwg(plat::MemoryDwgFiler& dwg, bool ownMesh, KRV_MeshInfo::KindOfMesh kind, bool editMark)
{
  // The values differ from one another so that two swapped fields of the same type show up in
  // expectCurrentValues.
  dwg.writeVector2d(AcGeVector2d(120.0, -35.5));
  dwg.writeDouble(4800.0);
  dwg.writeDouble(2150.0);
  dwg.writeString(L"M12");
  dwg.writeInt32(3);
  dwg.writeString(L"upper layer");
  dwg.writeBoolean(1);
  dwg.writeDouble(1.25);
  dwg.writeInt16(2);
  dwg.writeDouble(900.0);
  // Tells the reader whether a mesh record follows. If the switch and the record disagreed, the
  // values behind them would be read from the wrong place.
  dwg.writeBoolean(ownMesh ? 1 : 0);
  if (ownMesh) {
    KRV_CMesh mesh;
    mesh.m_Type = L"Q257A";
    mesh.m_Material = L"B500A";
    mesh.m_KindOfMesh = kind;
    mesh.dwgOutFields(&dwg);
  }
  // Label placement map: one shared entry.
  dwg.writeInt32(1);
  // The entry filed under the null id is the one the tests read back through getPlDataIdNc()
  // without an argument.
  dwg.writeSoftPointerId(AcDbSoftPointerId());
  KRV_CMeshRwPlData placement;
  placement.setMBView(KRV_CNBEnums::kOnlyPos);
  placement.setLocationMB(0.25);
  placement.setLocationDist(12.0);
  placement.setLocationAngle(1.0);
  placement.setDistLabel(40.0);
  placement.dwgOutFields(&dwg);
  // Text-block map: empty.
  dwg.writeInt32(0);
  unsigned char byte = 0;
  dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  // The mark stands between the binary chunk and the end marker. The caller must ask for it
  // exactly when the filer type carries it, or the reader loses its place.
  if (editMark) dwg.writeBoolean(0);
  dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
  dwg.writeInt32(4711);
  // Puts the filer back to its start, so the caller can read at once.
  dwg.rewind();
}

// The counterpart of writeCurrentDwg: its numbers must change together with those written there.
// The form names the failing case in the output.
void expectCurrentValues(const KRV_CMeshPlaced& mesh, const char* form)
{
  // The numbers are stored and read without conversion, so exact comparison is right here.
  EXPECT_EQ(mesh.getDisplacement(), AcGeVector2d(120.0, -35.5)) << form;
  EXPECT_EQ(mesh.getRealLength(), 4800.0) << form;
  EXPECT_EQ(mesh.getRealWidth(), 2150.0) << form;
  EXPECT_EQ(mesh.getLabel(), CString(L"M12")) << form;
  EXPECT_EQ(mesh.getMulti(), 3) << form;
  EXPECT_EQ(mesh.getText(), CString(L"upper layer")) << form;
  EXPECT_EQ(mesh.getDrawBars(), 1) << form;
  EXPECT_EQ(mesh.getShownAngle(), 1.25) << form;
  EXPECT_EQ(mesh.getShownIndex(), 2) << form;
  EXPECT_EQ(mesh.getShownLength(), 900.0) << form;
}

}  // namespace

TEST_F(MeshPlacedFile, CurrentRecordRoundTripsThroughDwgAndDxf)
{
  plat::MemoryDwgFiler source(AcDb::kFileFiler);
  writeCurrentDwg(source, true, KRV_MeshInfo::kStandardMesh, false);
  KRV_CMeshPlaced written;
  long version = 1200;
  ASSERT_EQ(written.dwgInFields(&source, nullptr, version), Acad::eOk);
  Adesk::Int32 next = 0;
  // Reads behind the record: anything but 4711 means the reader stopped too early or too late.
  ASSERT_EQ(source.readInt32(&next), Acad::eOk);
  EXPECT_EQ(next, 4711);
  expectCurrentValues(written, "hand-written");
  ASSERT_NE(written.getMesh(), nullptr);
  EXPECT_EQ(written.getMeshType(), CString(L"Q257A"));

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  dwg.writeInt32(4711);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);

  // The codes follow the order of the DWG record: 210 displacement, 40 and 40 the sizes, 1 label,
  // 90 multiplier, 1 text, 90 the bars switch, 40 angle, 70 index, 40 shown length, 90 the switch
  // for an own mesh.
  const std::vector<int> head = {210, 40, 40, 1, 90, 1, 90, 40, 70, 40, 90};
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(dxf.items()[i].code, head[i]) << i;
  EXPECT_EQ(dxf.items().back().code, 90);
  EXPECT_EQ(dxf.items().back().value.integer, KRV_CMeshPlaced::kEndMarker);
  // The binary chunk comes directly before the end marker, so no mark for being edited lies
  // between them in this form.
  EXPECT_EQ(dxf.items()[dxf.items().size() - 2].code, 310);

  for (int form = 0; form < 2; ++form) {
    KRV_CMeshPlaced read;
    // Both filers still stand at the end of what was written and must be rewound before the record
    // is read.
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, nullptr, version) : read.dxfInFields(&dxf, nullptr, version),
              Acad::eOk);
    expectCurrentValues(read, form == 0 ? "dwg" : "dxf");
    if (form == 0) {
      // The DWG record leaves nothing behind for the owner.
      next = 0;
      ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
      EXPECT_EQ(next, 4711);
    }
    ASSERT_NE(read.getMesh(), nullptr);
    EXPECT_EQ(read.getMesh()->getMaterial(), CString(L"B500A"));
    // The placement went through its own map in both forms, so these values show that the entry is
    // found again under its id.
    const KRV_CMeshRwPlData& shared = read.getPlDataIdNc();
    EXPECT_EQ(shared.getMBView(), KRV_CNBEnums::kOnlyPos);
    EXPECT_EQ(shared.getLocationMB(), 0.25);
    EXPECT_EQ(shared.getLocationDist(), 12.0);
    EXPECT_EQ(shared.getLocationAngle(), 1.0);
    EXPECT_EQ(shared.getDistLabel(), 40.0);
  }
}

TEST_F(MeshPlacedFile, RecordWithoutOwnMeshFreesAMeshReadBefore)
{
  plat::MemoryDwgFiler withMesh(AcDb::kFileFiler), without(AcDb::kFileFiler);
  writeCurrentDwg(withMesh, true, KRV_MeshInfo::kStandardMesh, false);
  writeCurrentDwg(without, false, KRV_MeshInfo::kStandardMesh, false);
  KRV_CMeshPlaced mesh;
  long version = 1200;
  ASSERT_EQ(mesh.dwgInFields(&withMesh, nullptr, version), Acad::eOk);
  ASSERT_NE(mesh.getMesh(), nullptr);
  // Reads into the same object a second time. The mesh from the first record has to go, or the
  // object would show a type that its record does not have.
  ASSERT_EQ(mesh.dwgInFields(&without, nullptr, version), Acad::eOk);
  EXPECT_EQ(mesh.getMesh(), nullptr);
  EXPECT_EQ(mesh.getMeshType(), CString());
}

TEST_F(MeshPlacedFile, OnlyCopyAndUndoFilersCarryTheBeingEditedMark)
{
  // Pairs a filer type with whether its record holds the mark, so the hand-written source fits
  // what the reader of that type expects.
  struct Case {
    AcDb::FilerType type;
    bool mark;
  };
  for (const Case c : {Case{AcDb::kFileFiler, false}, Case{AcDb::kCopyFiler, true}, Case{AcDb::kUndoFiler, true}}) {
    plat::MemoryDwgFiler source(c.type);
    writeCurrentDwg(source, false, KRV_MeshInfo::kStandardMesh, c.mark);
    KRV_CMeshPlaced mesh;
    long version = 1200;
    ASSERT_EQ(mesh.dwgInFields(&source, nullptr, version), Acad::eOk) << c.type;
    Adesk::Int32 next = 0;
    // A mark read from a file record, or missed in a copy or undo record, would shift what follows
    // and 4711 would not come back.
    ASSERT_EQ(source.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 4711) << c.type;

    // Written back by the same kind of filer, the record ends where the
    // reader expects.
    plat::MemoryDwgFiler again(c.type);
    ASSERT_EQ(mesh.dwgOutFields(&again), Acad::eOk);
    again.writeInt32(4711);
    again.rewind();
    KRV_CMeshPlaced read;
    ASSERT_EQ(read.dwgInFields(&again, nullptr, version), Acad::eOk) << c.type;
    next = 0;
    ASSERT_EQ(again.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 4711) << c.type;
  }
}

// Two records stand one behind the other in the same filer, so the second mesh gets the right
// values only if the first was read to its exact end. They differ in the angle alone.
TEST_F(MeshPlacedFile, Version600RecordTakesOldLabelDataAndDegrees)
{
  for (int form = 0; form < 2; ++form) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    plat::MemoryDxfFiler dxf;
    const double angles[2] = {90.0, -1.0};
    KRV_CMeshPlaced meshes[2];
    for (int k = 0; k < 2; ++k) {
      if (form == 0) {
        // This version files a single number as displacement in DWG, which becomes (75, 0).
        dwg.writeDouble(75.0);
        dwg.writeDouble(3000.0);
        dwg.writeDouble(2000.0);
        dwg.writeString(L"M3");
        // The second string has to be read to keep the place, but its text ends up in no checked
        // field: the label stays M3 and the text is t.
        dwg.writeString(L"dropped");
        dwg.writeInt32(2);
        dwg.writeString(L"t");
        dwg.writeInt32(KRV_CNBEnums::kPosType);
        dwg.writeBoolean(0);
        // In this order the four numbers are the label's location, its offset, its angle and the
        // label distance, as the checks below show.
        for (double d : {0.3, 5.0, 0.5, 17.0}) dwg.writeDouble(d);
        dwg.writeDouble(angles[k]);
        // A count of three with its indices. All must be consumed, yet the shown index comes out
        // as 0, while the list of one in the version 99 record gives its own value, 7.
        dwg.writeInt16(3);
        for (Adesk::Int16 i : {Adesk::Int16(-5), Adesk::Int16(4), Adesk::Int16(6)}) dwg.writeInt16(i);
        dwg.writeDouble(650.0);
        dwg.writeBoolean(0);
        // A text-block record of its time: six texts, an offset only for a
        // placed one, no normal.
        for (int i = 0; i < 6; ++i) {
          dwg.writeBoolean(i == 2 ? 1 : 0);
          if (i == 2) dwg.writeVector3d(AcGeVector3d(1.0, 2.0, 0.0));
        }
        unsigned char byte = 0;
        dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
        dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
      } else {
        // DXF files the displacement as a vector. Its y of 9.0 must be ignored, so that both forms
        // arrive at (75, 0).
        dxf.writeVector3d(AcDb::kDxfNormalX, AcGeVector3d(75.0, 9.0, 0.0));
        dxf.writeDouble(AcDb::kDxfReal, 3000.0);
        dxf.writeDouble(AcDb::kDxfReal, 2000.0);
        dxf.writeString(AcDb::kDxfText, L"M3");
        dxf.writeString(AcDb::kDxfText, L"dropped");
        dxf.writeInt32(AcDb::kDxfInt32, 2);
        dxf.writeString(AcDb::kDxfText, L"t");
        dxf.writeInt32(AcDb::kDxfInt32, KRV_CNBEnums::kPosType);
        dxf.writeInt32(AcDb::kDxfInt32, 0);
        for (double d : {0.3, 5.0, 0.5, 17.0}) dxf.writeDouble(AcDb::kDxfReal, d);
        dxf.writeDouble(AcDb::kDxfReal, angles[k]);
        dxf.writeInt16(AcDb::kDxfInt16, 3);
        for (Adesk::Int16 i : {Adesk::Int16(-5), Adesk::Int16(4), Adesk::Int16(6)}) dxf.writeInt16(AcDb::kDxfInt16, i);
        dxf.writeDouble(AcDb::kDxfReal, 650.0);
        dxf.writeInt32(AcDb::kDxfInt32, 0);
        for (int i = 0; i < 6; ++i) {
          dxf.writeBoolean(AcDb::kDxfInt32, i == 2 ? 1 : 0);
          // Unlike DWG, the DXF record has a vector for every one of the six texts, a zero one
          // where the text is not placed.
          dxf.writeVector3d(AcDb::kDxfNormalX, i == 2 ? AcGeVector3d(1.0, 2.0, 0.0) : AcGeVector3d());
        }
        unsigned char byte = 0;
        dxf.writeBChunk(AcDb::kDxfBinaryChunk, ads_binary{1, reinterpret_cast<char*>(&byte)});
        dxf.writeInt32(AcDb::kDxfInt32, KRV_CMeshPlaced::kEndMarker);
      }
    }
    dwg.rewind();
    dxf.rewindFiler();
    // The meshes are read in the order of writing, as the filer moves on from record to record.
    for (int k = 0; k < 2; ++k) {
      KRV_CMeshPlaced& mesh = meshes[k];
      long version = 600;
      ASSERT_EQ(form == 0 ? mesh.dwgInFields(&dwg, nullptr, version) : mesh.dxfInFields(&dxf, nullptr, version),
                Acad::eOk)
          << form;
      EXPECT_EQ(mesh.getDisplacement(), AcGeVector2d(75.0, 0.0)) << form;
      EXPECT_EQ(mesh.getLabel(), CString(L"M3")) << form;
      EXPECT_EQ(mesh.getMulti(), 2) << form;
      EXPECT_EQ(mesh.getText(), CString(L"t")) << form;
      const KRV_CMeshRwPlData& shared = mesh.getPlDataIdNc();
      EXPECT_EQ(shared.getMBView(), KRV_CNBEnums::kPosType) << form;
      EXPECT_EQ(shared.getLocationMB(), 0.3) << form;
      EXPECT_EQ(shared.getLocationDist(), 5.0) << form;
      EXPECT_EQ(shared.getLocationAngle(), 0.5) << form;
      EXPECT_EQ(shared.getDistLabel(), 17.0) << form;
      EXPECT_EQ(mesh.getShownIndex(), 0) << form;
      EXPECT_EQ(mesh.getShownLength(), 650.0) << form;
      // Text 2 is the one written as placed, so its switch and its offset must arrive at the same
      // index.
      EXPECT_EQ(mesh.getTextBlockVecsNc(nullptr).getNeeded(2), 1) << form;
      EXPECT_EQ(mesh.getTextBlockVecsNc(nullptr).getVector(2), AcGeVector3d(1.0, 2.0, 0.0)) << form;
    }
    // The old record holds degrees and the mesh holds radians: 90 becomes pi / 2. The value -1 is
    // kept as it is and must not be converted, or it would turn into about -0.017.
    EXPECT_DOUBLE_EQ(meshes[0].getShownAngle(), 1.5707963267948966) << form;
    EXPECT_EQ(meshes[1].getShownAngle(), -1.0) << form;
  }
}

// DWG and DXF are written side by side with the same values and then read in turn. The record
// holds no switch for an own mesh and no text blocks, so the mesh must come out without a type of
// its own.
TEST_F(MeshPlacedFile, Version99RecordEndsAfterTheShownLength)
{
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  plat::MemoryDxfFiler dxf;
  dwg.writeDouble(10.0);
  dxf.writeDouble(AcDb::kDxfReal, 10.0);
  for (double d : {100.0, 50.0}) {
    dwg.writeDouble(d);
    dxf.writeDouble(AcDb::kDxfReal, d);
  }
  dwg.writeString(L"A");
  dxf.writeString(AcDb::kDxfText, L"A");
  dwg.writeInt32(1);
  dxf.writeInt32(AcDb::kDxfInt32, 1);
  dwg.writeString(L"");
  dxf.writeString(AcDb::kDxfText, L"");
  dwg.writeInt32(0);
  dxf.writeInt32(AcDb::kDxfInt32, 0);
  dwg.writeBoolean(1);
  dxf.writeInt32(AcDb::kDxfInt32, 1);
  // An old label record without offset and angle.
  for (double d : {0.4, 8.0}) {
    dwg.writeDouble(d);
    dxf.writeDouble(AcDb::kDxfReal, d);
  }
  dwg.writeDouble(-1.0);
  dxf.writeDouble(AcDb::kDxfReal, -1.0);
  dwg.writeInt16(1);
  dxf.writeInt16(AcDb::kDxfInt16, 1);
  // The list holds one index, and that one is taken as the shown index.
  dwg.writeInt16(7);
  dxf.writeInt16(AcDb::kDxfInt16, 7);
  dwg.writeDouble(300.0);
  dxf.writeDouble(AcDb::kDxfReal, 300.0);
  // Written for DWG alone. The DXF record goes straight on to the owner's 4711.
  dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
  dwg.writeInt32(4711);
  dxf.writeInt32(AcDb::kDxfInt32, 4711);
  dwg.rewind();
  dxf.rewindFiler();
  for (int form = 0; form < 2; ++form) {
    KRV_CMeshPlaced mesh;
    long version = 99;
    ASSERT_EQ(form == 0 ? mesh.dwgInFields(&dwg, nullptr, version) : mesh.dxfInFields(&dxf, nullptr, version),
              Acad::eOk);
    EXPECT_EQ(mesh.getShownIndex(), 7) << form;
    EXPECT_EQ(mesh.getShownLength(), 300.0) << form;
    EXPECT_EQ(mesh.getPlDataIdNc().getLocationMB(), 0.4) << form;
    // The record has just two label numbers, 0.4 and 8.0. The second is the label distance, and
    // the offset missing from the record reads as 0.
    EXPECT_EQ(mesh.getPlDataIdNc().getLocationDist(), 0.0) << form;
    EXPECT_EQ(mesh.getPlDataIdNc().getDistLabel(), 8.0) << form;
    EXPECT_EQ(mesh.getMesh(), nullptr) << form;
    resbuf rb{};
    Adesk::Int32 next = 0;
    if (form == 0) {
      ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    } else {
      // The owner's value is fetched as a raw result buffer, which shows that the DXF reader did
      // not take it for a part of the mesh.
      ASSERT_EQ(dxf.readResBuf(&rb), Acad::eOk);
      next = rb.resval.rlong;
    }
    // DWG reads the end marker, DXF has none before 100.
    EXPECT_EQ(next, 4711) << form;
  }
}

TEST_F(MeshPlacedFile, ListMeshNoticeOncePerDrawingAndFormOnlyForFilesWithoutCompanion)
{
  plat::MemoryDwgFiler source(AcDb::kFileFiler);
  writeCurrentDwg(source, true, KRV_MeshInfo::kListMesh, false);
  KRV_CMeshPlaced mesh;
  long version = 1200;
  ASSERT_EQ(mesh.dwgInFields(&source, nullptr, version), Acad::eOk);
  // Counts the notices in the sink so far, whether they are worded in German or in English. The
  // number adds up through the test and is not reset between the steps.
  const auto notices = [] {
    int count = 0;
    for (const plat::Message& m : plat::messageSink().messages())
      count += m.text.find(L"Listenmatten") != std::wstring::npos || m.text.find(L"list meshes") != std::wstring::npos;
    return count;
  };
  // What reading the source may have reported is dropped, so the counts below speak for writing
  // alone.
  plat::messageSink().clear();
  // Copying within the program is not saving to a file and gives no notice.
  plat::MemoryDwgFiler copy(AcDb::kCopyFiler);
  mesh.dwgOutFields(&copy);
  EXPECT_EQ(notices(), 0);
  // Two saves of the same drawing in the same form give one notice between them.
  for (int i = 0; i < 2; ++i) {
    plat::MemoryDwgFiler file(AcDb::kFileFiler);
    EXPECT_EQ(mesh.dwgOutFields(&file), Acad::eOk);
  }
  EXPECT_EQ(notices(), 1);
  // DXF is counted apart from DWG, so the same drawing is told a second time.
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  mesh.dxfOutFields(&dxf);
  EXPECT_EQ(notices(), 2);
  // With the reinforcement application there is nothing to tell.
  struct Companion : KRV_CMeshField2ARX {
    void createProjectData(KRV_CAllLima*) override {}
    void releaseProjectData(void**) override {}
    int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
    void reportUnlistedDiameter(double, double) override {}
    double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
    void fillStliTab(KRV_CStliTab*) override {}
    int getWipeOutMode() override { return 0; }
    void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  } companion;
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // The mesh belongs to no drawing here, so switching the working database is what makes this
  // count as another drawing.
  acdbHostApplicationServices()->setWorkingDatabase(other);
  krv::reinf::CompanionExtensions::meshField = &companion;
  plat::MemoryDwgFiler withCompanion(AcDb::kFileFiler);
  mesh.dwgOutFields(&withCompanion);
  // The pointer is global and the companion a local object, so it is taken out as soon as the
  // write is done.
  krv::reinf::CompanionExtensions::meshField = nullptr;
  EXPECT_EQ(notices(), 2);
  // Another drawing is told once more.
  plat::MemoryDwgFiler otherDrawing(AcDb::kFileFiler);
  mesh.dwgOutFields(&otherDrawing);
  // The silent save with the companion has not used up this drawing's notice, so the count goes
  // from 2 to 3.
  EXPECT_EQ(notices(), 3);
  // The first database becomes the working one again before the other is deleted, so that the host
  // is not left pointing to a deleted drawing.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  plat::fireDatabaseToBeDestroyed(other);
  delete other;
  // The record is written in full all the same.
  dxf.rewindFiler();
  KRV_CMeshPlaced read;
  ASSERT_EQ(read.dxfInFields(&dxf, nullptr, version), Acad::eOk);
  ASSERT_NE(read.getMesh(), nullptr);
  // The list mesh is read back as such: the notice goes with the save and does not stop or change
  // it.
  EXPECT_EQ(read.getMesh()->kindOfMesh(), KRV_MeshInfo::kListMesh);
}

// A placed mesh owns its KRV_CMesh, so copying must make a second one. Two objects sharing one
// pointer would both free it.
TEST_F(MeshPlacedFile, CopiesAndAssignmentsOwnTheirMeshAndPlacement)
{
  plat::MemoryDwgFiler source(AcDb::kFileFiler);
  writeCurrentDwg(source, true, KRV_MeshInfo::kStandardMesh, false);
  KRV_CMeshPlaced original;
  long version = 1200;
  ASSERT_EQ(original.dwgInFields(&source, nullptr, version), Acad::eOk);
  // The marker is not part of the expected values, so it is set to something recognisable and
  // checked by itself.
  original.setGSMarker(17);

  KRV_CMeshPlaced copy(original);
  expectCurrentValues(copy, "copy");
  EXPECT_EQ(copy.getGSMarker(), 17);
  ASSERT_NE(copy.getMesh(), nullptr);
  // The address must differ while the type stays the same, which is the sign of a real copy.
  EXPECT_NE(copy.getMesh(), original.getMesh());
  EXPECT_EQ(copy.getMeshType(), CString(L"Q257A"));
  EXPECT_EQ(copy.getPlDataIdNc().getLocationMB(), 0.25);

  KRV_CMeshPlaced assigned;
  assigned = original;
  expectCurrentValues(assigned, "assigned");
  ASSERT_NE(assigned.getMesh(), nullptr);
  EXPECT_NE(assigned.getMesh(), original.getMesh());
  EXPECT_EQ(assigned.getPlDataIdNc().getMBView(), KRV_CNBEnums::kOnlyPos);

  // A mesh without its own type frees the target's.
  assigned = KRV_CMeshPlaced();
  EXPECT_EQ(assigned.getMesh(), nullptr);
  EXPECT_EQ(assigned.getMulti(), 1);

  // Assigned to itself the mesh keeps its values and its own type.
  const KRV_CMesh* const own = original.getMesh();
  KRV_CMeshPlaced& self = original;
  original = self;
  expectCurrentValues(original, "self");
  EXPECT_EQ(original.getMesh(), own);
  EXPECT_EQ(original.getMeshType(), CString(L"Q257A"));

  // Equal sizes are taken over alone.
  KRV_CMeshPlaced sized;
  // Label and own mesh of the target stay empty although the source has both.
  sized.makeEqual(original);
  EXPECT_EQ(sized.getRealLength(), 4800.0);
  EXPECT_EQ(sized.getRealWidth(), 2150.0);
  EXPECT_EQ(sized.getLabel(), CString());
  EXPECT_EQ(sized.getMesh(), nullptr);
}

// An extract of this version carries a placed mesh behind its own data. The extract has to read it
// through to its end marker, or the owner would go on in the middle of it.
TEST_F(MeshPlacedFile, Version25ExtractConsumesItsPlacedMesh)
{
  // Shape 0 has two more values than shape 3 before the mesh begins, so both ways through the
  // record are covered.
  for (int shape : {3, 0}) {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    // The extract of its time: offsets and pairs in the extract part, the
    // long switch, the geometry (diameter, a value, the shape) and, for
    // shape 0, a dropped switch and value.
    dwg.writeVector3d(AcGeVector3d(1.0, 2.0, 0.0));
    // A count of one with one offset, then a count of zero with nothing behind it.
    dwg.writeInt16(1);
    dwg.writeVector3d(AcGeVector3d(0.1, 0.0, 0.0));
    dwg.writeInt16(0);
    dwg.writeBoolean(0);
    dwg.writeDouble(10.0);
    dwg.writeDouble(3.0);
    dwg.writeInt32(shape);
    if (shape == 0) {
      dwg.writeBoolean(1);
      dwg.writeDouble(4.0);
    }
    // The placed mesh of that version.
    dwg.writeDouble(50.0);
    dwg.writeDouble(1000.0);
    dwg.writeDouble(500.0);
    dwg.writeString(L"M1");
    dwg.writeInt32(1);
    dwg.writeString(L"");
    dwg.writeInt32(0);
    dwg.writeBoolean(0);
    dwg.writeDouble(0.5);
    dwg.writeDouble(2.0);
    // The mesh's part is in the layout of the version 99 record: two label numbers, the angle, a
    // list with one index, the shown length and the end marker.
    dwg.writeDouble(45.0);
    dwg.writeInt16(1);
    dwg.writeInt16(0);
    dwg.writeDouble(-1.0);
    dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
    dwg.writeInt32(4711);
    dwg.rewind();

    KRV_CExtractAdds extract;
    ASSERT_EQ(extract.dwgInFields(&dwg, nullptr, 25), Acad::eOk) << shape;
    EXPECT_EQ(extract.getStDiam(), 10.0);
    EXPECT_EQ(extract.getShape(), shape);
    Adesk::Int32 next = 0;
    // With either shape the next value must be the owner's, so neither the extra switch and value
    // nor the mesh may be left unread.
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 4711) << shape;
  }
}
