// What a mesh field does with its rows: the row of a new field, the check
// of the rows, the placed meshes leaving the position manager with the
// field, the drawn size of stirrup fields, the corners of the mesh being
// edited, the positions counted from detail frames, the placed mesh of old
// extract records, and the per-drawing slots of the class.
#include "KRV_CAcMeshField.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CBarMarkTestSupport.h"
#include "KRV_CCPRMTestSupport.h"
#include "KRV_CMeshPlacedTestSupport.h"

#include "AssertingDbTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CCPRMLaying.h"
#include "KRV_CPM.h"

#include "db/dbopen.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Placed = KRV_CMeshPlacedTestAccess;
using Filed = KRV_CAcMeshFieldFileTestAccess;
constexpr Adesk::Int32 kNext = 4711;

class MeshFieldRows : public AssertingDbTest {
protected:
  void TearDown() override
  {
    KRV_CMeshPlaced::destroyPM();
    AssertingDbTest::TearDown();
  }
};

}  // namespace

TEST_F(MeshFieldRows, ANewFieldHoldsOneRowOfOneDefaultMesh)
{
  KRV_CAcMeshField field;
  ASSERT_EQ(field.getNrOfRows(), 1u);
  const KRV_CMeshRow& row = field[0];
  EXPECT_EQ(row.getMeshField(), &field);
  ASSERT_EQ(row.getSize(), 1u);
  EXPECT_EQ(row[0].getMeshRow(), &row);
  EXPECT_EQ(row[0].getMeshField(), &field);
  EXPECT_TRUE(row[0].getLabel().IsEmpty());
  EXPECT_EQ(row.getDisplacement(), AcGeVector3d(0.0, 0.0, 0.0));
}

TEST_F(MeshFieldRows, TheCheckWantsRowsOnceTheFieldIsStoredAndChecksEachRow)
{
  // Without rows only a stored field fails; the rule follows the length's.
  KRV_CAcMeshField fresh;
  Filed::clearRows(fresh);
  fresh.check();
  for (const std::string& raised : assertingdb::asserts()) EXPECT_EQ(raised.find("m_MeshRowArray"), std::string::npos);

  KRV_CAcMeshField::rxInit();
  const AcDbObjectId id = appendEntity(db, new KRV_CAcMeshField());
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(opened, id, AcDb::kForWrite), Acad::eOk);
  KRV_CAcMeshField* const stored = KRV_CAcMeshField::cast(opened);
  ASSERT_NE(stored, nullptr);
  Filed::clearRows(*stored);
  assertingdb::asserts().clear();
  stored->check();
  ASSERT_FALSE(assertingdb::asserts().empty());
  EXPECT_EQ(assertingdb::asserts().front(), "isNewObject() || m_MeshRowArray.size()");

  // A row without placed meshes is reported after the mesh type's rules
  // (an unnamed type here) and before the field's last ones.
  Placed::makeRows(*stored, 2, 1);
  Placed::row(*stored, 1).deletePlacedArray();
  Placed::displace2nd(*stored) = 3;
  assertingdb::asserts().clear();
  stored->check();
  const std::vector<std::string>& raised = assertingdb::asserts();
  ASSERT_GE(raised.size(), 3u);
  EXPECT_EQ(raised.front(), "m_Type.GetLength() > 0");
  EXPECT_EQ(raised[raised.size() - 2], "m_MeshPlacedArray.size()");
  EXPECT_EQ(raised.back().rfind("m_Displace2nd == KRV_CNBEnums::kInX", 0), 0u);
  stored->close();
}

TEST_F(MeshFieldRows, TheFieldTakesItsPlacedMeshesOutOfTheWorkingDrawingsPositionManager)
{
  auto* field = new KRV_CAcMeshField();
  Placed::makeRows(*field, 2, 2);
  const wchar_t* labels[] = {L"M1", L"M2", L"M2", L"M3"};
  for (std::size_t i = 0; i < 4; ++i) {
    KRV_CMeshPlaced& mesh = Placed::mesh(*field, i / 2, i % 2);
    mesh.setLabel(labels[i]);
    if (i != 3) {
      ASSERT_TRUE(krv_getPM()->add(&mesh));
    }
  }
  // A mesh of another field under a label of this one.
  KRV_CMeshPlaced other;
  other.setLabel(L"M2");
  ASSERT_TRUE(krv_getPM()->add(&other));
  ASSERT_EQ(krv_getPM()->countOfLabel(L"M2"), 3);

  delete field;
  EXPECT_EQ(krv_getPM()->countOfLabel(L"M1"), -1);
  EXPECT_EQ(krv_getPM()->countOfLabel(L"M2"), 1);
  EXPECT_TRUE(krv_getPM()->contains(&other));
  EXPECT_EQ(krv_getPM()->countOfLabel(L"M3"), -1);
  krv_getPM()->remove(&other);
}

TEST_F(MeshFieldRows, AStirrupFieldShowsTheShownLengthOfItsFirstMesh)
{
  struct Case {
    const char* what;
    int stirrup;
    int view;
    const wchar_t* type;
    double length, width;  // of the field
    double drawnLength, drawnWidth;
  };
  const Case cases[] = {
      {"named type: the length", 1, 0, L"Q257-B", 6.0, 2.0, 1.5, 2.0},
      {"its sign stays", 1, 1, L"Q257-B", -6.0, 2.0, -1.5, 2.0},
      {"-BT type: the width", 1, 0, L"Q257-BT", 6.0, 2.0, 6.0, 1.5},
      {"unnamed type: the width", 1, 1, L"", 6.0, -2.0, 6.0, -1.5},
      {"side view: its own size", 1, 2, L"Q257-B", 6.0, 2.0, 6.0, 2.0},
      {"position view: its own size", 1, KRV_CNBEnums::kMPOS, L"Q257-B", 6.0, 2.0, 6.0, 2.0},
      {"no stirrup field", 0, 0, L"Q257-B", 6.0, 2.0, 6.0, 2.0},
  };
  for (const Case& c : cases) {
    KRV_CAcMeshField field;
    Placed::makeRows(field, 2, 2);
    Placed::isAStirrup(field) = c.stirrup;
    Placed::meshView(field) = c.view;
    Placed::meshType(field).m_Type = c.type;
    Placed::length(field) = c.length;
    Placed::width(field) = c.width;
    Placed::mesh(field, 0, 0).setShownLength(1.5);
    Placed::mesh(field, 0, 1).setShownLength(9.0);
    Placed::mesh(field, 1, 0).setShownLength(9.0);
    double length = 0.0, width = 0.0;
    field.getDrawnSize(length, width);
    EXPECT_EQ(length, c.drawnLength) << c.what;
    EXPECT_EQ(width, c.drawnWidth) << c.what;
  }
  // A stirrup field whose record left it without placed meshes keeps its
  // own size.
  KRV_CAcMeshField empty;
  Placed::isAStirrup(empty) = 1;
  Placed::length(empty) = 6.0;
  Filed::clearRows(empty);
  double length = 0.0, width = 0.0;
  empty.getDrawnSize(length, width);
  EXPECT_EQ(length, 6.0);
}

TEST_F(MeshFieldRows, TheCornersOfAPolygonalFieldStartAtTheMeshBeingEdited)
{
  KRV_CAcMeshField field;
  Placed::rectangular(field) = 0;
  Placed::ptInsert(field).set(1.0, 1.0, 0.0);
  Placed::length(field) = 6.0;
  Placed::width(field) = 5.0;
  KRV_CMeshPlaced& mesh = Placed::mesh(field, 0, 0);
  const AcGeVector2d displacement(2.0, 3.0);
  const double length = 4.0, width = 1.5;
  mesh.initGeoPL(&displacement, &length, &width, nullptr, nullptr, nullptr, nullptr);
  std::vector<AcGePoint3d> pts(4);
  field.getCornerPts(pts, 0, nullptr, 0);
  EXPECT_EQ(pts[0], AcGePoint3d(1.0, 1.0, 0.0));
  EXPECT_EQ(pts[2], AcGePoint3d(6.0, 7.0, 0.0));

  field.setMesh4Edit(&mesh);
  field.getCornerPts(pts, 0, nullptr, 0);
  const std::vector<AcGePoint3d> expected = {{3.0, 4.0, 0.0}, {4.5, 4.0, 0.0}, {4.5, 8.0, 0.0}, {3.0, 8.0, 0.0}};
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(pts[i].isEqualTo(expected[i])) << i << ": " << pts[i].x << "," << pts[i].y;
  // The old size and place come from the field, the start still from the
  // mesh.
  field.getCornerPts(pts, 0, nullptr, 1);
  EXPECT_TRUE(pts[0].isEqualTo(expected[0]));
  EXPECT_TRUE(pts[2].isEqualTo(expected[0]));
  field.setMesh4Edit(nullptr);
}

namespace {

// A stirrup field in the mesh-position view with one placed mesh "M1" at
// (1, 1), and its extract barmark with a mesh-bar length of 0.5.
class MeshFieldPositions : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    registerCPRMClasses();
    field = new KRV_CAcMeshField;
    Placed::meshType(*field).m_Type = L"Q257-B";
    Placed::isAStirrup(*field) = 1;
    Placed::meshView(*field) = KRV_CNBEnums::kMPOS;
    Placed::nrMPOS(*field) = 4;
    Placed::ptInsert(*field).set(1.0, 1.0, 0.0);
    Placed::mesh(*field, 0, 0).setLabel(L"M1");
    barMark = newBarMark();
    barMark->getLabelNc() = L"M1";
    barMark->setSMTypeDBX(L"Q257-B");
    barMark->setSMLength(0.5);
    ASSERT_TRUE(krv_getPM()->add(barMark));
  }
  void TearDown() override
  {
    krv_getPM()->remove(barMark);
    delete field;
    delete barMark;
    KRV_CMeshPlaced::destroyPM();
    BarMarkDbTest::TearDown();
  }

  // A frame of the rectangle holding straight layings of the lengths, in
  // the drawing's list of frames.
  void addFrame(double x0, double y0, double x1, double y1, std::initializer_list<double> lengths)
  {
    const AcDbObjectId id = append(new KRV_CCPRMFrame(rectangle(x0, y0, x1, y1), L"D1"));
    KRV_CCPRMFrame* frame = openForWrite<KRV_CCPRMFrame>(id);
    for (double length : lengths) {
      auto* laying = new KRV_CCPRMLaying(id, 0, 0.0);
      laying->addVertexAt(0, AcGePoint2d(0, 0));
      laying->addVertexAt(1, AcGePoint2d(length, 0));
      frame->getAddedCPRMLayingsNc().insert(append(laying));
    }
    KRV_CCPRMFrame::addToFrameList(frame);
    frame->close();
  }

  KRV_CAcMeshField* field = nullptr;
  KRV_CBarMark* barMark = nullptr;
};

}  // namespace

TEST_F(MeshFieldPositions, AFrameAroundTheFieldCountsItsPositionsFromItsLayings)
{
  // No frame in the drawing, or none around the field: the stored number.
  EXPECT_EQ(field->getNrMPOS4CPRM(), 4.0);
  addFrame(20, 20, 30, 30, {1.0});
  EXPECT_EQ(field->getNrMPOS4CPRM(), 4.0);
  addFrame(0, 0, 10, 10, {3.0, 2.25});
  EXPECT_DOUBLE_EQ(field->getNrMPOS4CPRM(), 10.5);
  EXPECT_EQ(field->getExtract(), barMark);

  // Another view, a field of plain meshes, or no extract barmark: the
  // stored number again.
  Placed::meshView(*field) = 0;
  EXPECT_EQ(field->getNrMPOS4CPRM(), 4.0);
  Placed::meshView(*field) = KRV_CNBEnums::kMPOS;
  Placed::isAStirrup(*field) = 0;
  EXPECT_EQ(field->getNrMPOS4CPRM(), 4.0);
  EXPECT_EQ(field->getExtract(), nullptr);
  Placed::isAStirrup(*field) = 1;
  Placed::mesh(*field, 0, 0).setLabel(L"M9");
  EXPECT_EQ(field->getNrMPOS4CPRM(), 4.0);
  Placed::mesh(*field, 0, 0).setLabel(L"M1");

  // A barmark without a mesh-bar length stands for no bars, not for
  // infinitely many.
  barMark->setSMLength(0.0);
  EXPECT_EQ(field->getNrMPOS4CPRM(), 0.0);
}

namespace {

using OldMeshFieldRecord = MeshFieldStyleDbTest;

// The rows a field holds: per row the labels of its placed meshes.
std::vector<std::vector<std::wstring>> rowLabels(const KRV_CAcMeshField& field)
{
  std::vector<std::vector<std::wstring>> rows;
  for (const KRV_CMeshRow& row : Filed::rows(field)) {
    rows.emplace_back();
    for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) rows.back().push_back(mesh->getLabel().GetString());
  }
  return rows;
}

}  // namespace

TEST_F(OldMeshFieldRecord, TheExtractsPlacedMeshOfVersion25IsReadAsAMeshOfTheFirstRowAndNotKept)
{
  using Rows = std::vector<std::vector<std::wstring>>;
  for (const Adesk::Int32 rows : {1, 0}) {
    meshfieldfiletest::OldRecord record;
    record.version = 25;
    record.rows = rows;
    record.stirrup = true;
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    meshfieldfiletest::writeOldRecord(dwg, record, kNext);
    KRV_CAcMeshField read;
    ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk) << rows;
    Adesk::Int32 next = 0;
    ASSERT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, kNext) << rows;
    ASSERT_NE(read.getExtractAdds(), nullptr);
    EXPECT_EQ(read.getExtractAdds()->getStDiam(), 10.0);
    EXPECT_EQ(read.getExtractAdds()->getTransVector(), AcGeVector3d(1.0, 2.0, 0.0));
    EXPECT_EQ(rowLabels(read), rows ? Rows{{L"M1"}} : Rows{}) << rows;
    EXPECT_EQ(read.getMesh4Edit(), nullptr);
    if (!rows) continue;
    EXPECT_EQ(read[0][0].getShownLength(), 1.25);

    // Written again in the current form and read back, through both forms:
    // the rows stay, the extract record is not written.
    plat::MemoryDwgFiler dwgOut(AcDb::kFileFiler, db);
    ASSERT_EQ(read.dwgOutFields(&dwgOut), Acad::eOk);
    dwgOut.rewind();
    KRV_CAcMeshField fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwgOut), Acad::eOk);
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    ASSERT_EQ(read.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewindFiler();
    KRV_CAcMeshField fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    for (const KRV_CAcMeshField* back : {&fromDwg, &fromDxf}) {
      EXPECT_EQ(rowLabels(*back), (Rows{{L"M1"}}));
      EXPECT_EQ((*back)[0].getMeshField(), back);
      EXPECT_EQ((*back)[0][0].getRealLength(), 5.0);
      EXPECT_TRUE(back->isAStirrup());
      EXPECT_EQ(back->getExtractAdds(), nullptr);
    }
  }
}

TEST_F(MeshFieldRows, ThePerDrawingSlotsAreTheClassStaticsTheAccessorsUse)
{
  struct IntSlot {
    const char* name;
    KRV_CDocData<int>& slot;
    void (*set)(int);
    int (*get)();
  };
  const IntSlot slots[] = {
      {"ms_BlockInsert", KRV_CAcMeshField::ms_BlockInsert, &KRV_CAcMeshField::setBlockInsert,
       &KRV_CAcMeshField::getBlockInsert},
      {"ms_checkStirrup", KRV_CAcMeshField::ms_checkStirrup, &KRV_CAcMeshField::setCheckStirrup,
       &KRV_CAcMeshField::getCheckStirrup},
      {"ms_ImportMS", KRV_CAcMeshField::ms_ImportMS, &KRV_CAcMeshField::setImportMS, nullptr},
      {"ms_BGFM", KRV_CAcMeshField::ms_BGFM, &KRV_CAcMeshField::setBGFM, &KRV_CAcMeshField::getBGFM},
      {"ms_DwgIsClosing", KRV_CAcMeshField::ms_DwgIsClosing, nullptr, &KRV_CAcMeshField::getDwgIsCloseing},
      {"ms_LoadComplete", KRV_CAcMeshField::ms_LoadComplete, &KRV_CAcMeshField::setLoadComplete,
       &KRV_CAcMeshField::getLoadComplete},
      {"ms_OnlyWorldDraw", KRV_CAcMeshField::ms_OnlyWorldDraw, &KRV_CAcMeshField::setOnlyWorldDraw,
       &KRV_CAcMeshField::getOnlyWorldDraw},
      {"ms_BEditActive", KRV_CAcMeshField::ms_BEditActive, &KRV_CAcMeshField::setBEditActive,
       &KRV_CAcMeshField::getBEditActive},
  };
  AcDbDatabase other(true, true);
  for (const IntSlot& s : slots) {
    EXPECT_EQ(s.slot.get(), 0) << s.name;
    if (s.set)
      s.set(1);
    else
      KRV_CAcMeshField::setDwgIsCloseing();
    EXPECT_EQ(s.slot.get(), 1) << s.name;
    EXPECT_EQ(s.slot.get(&other), 0) << s.name;
    s.slot.get() = 2;
    if (s.get) {
      EXPECT_EQ(s.get(), 2) << s.name;
    }
    s.slot.get() = 0;
  }
  plat::fireDatabaseToBeDestroyed(&other);

  KRV_CAcMeshField::addLabel2Change({CString(L"2"), CString(L"1")});
  EXPECT_EQ(KRV_CAcMeshField::ms_Labels2Change.get().size(), 1u);
  KRV_CAcMeshField::clearLabels2Change();
  KRV_CAcMeshField::ms_Tab2Ini.get() = {CString(L"stli.tab"), CString(L"din.ini")};
  EXPECT_EQ(KRV_CAcMeshField::getTab2IniStrs().first, CString(L"stli.tab"));
  KRV_CAcMeshField::ms_Tab2Ini.get() = {};
  KRV_CAcMeshField::ms_MeshCorrDim.get().push_back(nullptr);
  EXPECT_EQ(KRV_CAcMeshField::meshCorrDimLength(), 1u);
  KRV_CAcMeshField::ms_MeshCorrDim.get().clear();
  EXPECT_EQ(&KRV_CAcMeshField::ms_PolygonalsToReInit.get(), &KRV_CAcMeshField::getPolygonalsToReInit());
  EXPECT_EQ(&KRV_CAcMeshField::ms_Objects2Redraw.get(), &KRV_CAcMeshField::getOBjects2Redraw());
}
