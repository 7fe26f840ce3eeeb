#pragma once
// Access to the mesh field's members for the filing tests: a field with
// every member set, and the check that a read gave them back; a working
// drawing holding the mesh styles.
#include "KRV_CAcMeshField.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRowTestSupport.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The members of the field's record, which its editing sets.
struct KRV_CAcMeshFieldFileTestAccess {
  using F = KRV_CAcMeshField;
  static void fill(F& f, const AcDbObjectId& styleId, int stageId)
  {
    f.m_PtInsert.set(1.0, 2.0, 3.0);
    f.m_Angle = 0.5;
    f.m_Width = 4.0;
    f.m_Length = 6.0;
    f.m_Radius = 0.25;
    f.m_Mesh.m_Type = L"Q335A";
    f.m_MinLapLength[0] = 0.4;
    f.m_MinLapLength[1] = 0.3;
    f.m_Layout[0] = 2;
    f.m_Layout[1] = 11;
    f.m_Displace2nd = 2;
    f.m_MeshView = 1;
    f.m_SideView = 0;
    f.m_Rectangular = 0;
    f.m_MultArea = 7;
    f.m_nmCorrection = 2.5;
    f.m_MFDT = 2;
    f.m_NrMPOS = 3;
    f.m_BSdbr = 0.012;
    f.m_Arrows4MPOS = {KRV_CMPOSArrow{1.5, 0.25}, KRV_CMPOSArrow{2.5, 3.0}};
    BV3CutMark mark;
    mark.m_DrawCut = 1;
    mark.m_PtCut.set(7.0, 8.0, 0.0);
    f.m_CutMarks = {{}, {mark, BV3CutMark()}};
    f.m_LapLengthVecs = {AcGeVector3d(0.1, 0.0, 0.0)};
    f.m_MeshStyleId = styleId;
    f.m_DistBothSides = 0.35;
    f.m_ActualDistLabel = 0;
    f.m_SizeMBMPOS[0] = 0.6;
    f.m_SizeMBMPOS[1] = 0.45;
    f.m_IsAStirrup = 1;
    f.m_SoCId = stageId;
    f.m_UseTotalLength = true;
    f.m_pDrawingMesh = new KRV_CDrawingMesh(&f);
    f.m_DrawFrame = Adesk::kFalse;
    f.m_DrawZMDim = Adesk::kTrue;
    KRV_CPosZMDim dim;
    dim.m_DimLineDist = 0.75;
    dim.m_TextOffset.set(0.0, 0.5, 0.0);
    f.m_VecPosZMDim = {dim, KRV_CPosZMDim()};
    f.m_MPOSMeshlines = {styleId};
    f.m_MeshFieldData.get(AcDbObjectId::kNull).m_DistLabelMem[0] = 0.9;
    f.m_OldDistBothSides = 0.125;
    f.m_IsLocked = 1;
    f.m_MeshRowArray.assign(2, KRV_CMeshRow(&f));
    const std::unique_ptr<KRV_CMeshPlaced> mesh = meshrowtest::makeMesh(L"P1", 3.0, 2.0);
    f.m_MeshRowArray[0].deletePlacedArray();
    f.m_MeshRowArray[0].copyPlacedArray({mesh.get()});
  }

  static void expectFilled(const F& f, const AcDbObjectId& styleId, int stageId)
  {
    EXPECT_EQ(f.m_PtInsert, AcGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(f.m_Angle, 0.5);
    EXPECT_EQ(f.m_Width, 4.0);
    EXPECT_EQ(f.m_Length, 6.0);
    EXPECT_EQ(f.m_Radius, 0.25);
    EXPECT_EQ(f.m_Mesh.getType(), CString(L"Q335A"));
    EXPECT_EQ(f.m_MinLapLength[0], 0.4);
    EXPECT_EQ(f.m_MinLapLength[1], 0.3);
    EXPECT_EQ(f.m_Layout[0], 2);
    EXPECT_EQ(f.m_Layout[1], 11);
    EXPECT_EQ(f.m_Displace2nd, 2);
    EXPECT_EQ(f.m_MeshView, 1);
    EXPECT_EQ(f.m_SideView, 0);
    EXPECT_EQ(f.m_Rectangular, 0);
    EXPECT_EQ(f.m_MultArea, 1);  // recomputed: no multiplier area holds the point
    EXPECT_EQ(f.m_nmCorrection, 2.5);
    EXPECT_EQ(f.m_MFDT, 2);
    EXPECT_EQ(f.m_NrMPOS, 3);
    EXPECT_EQ(f.m_BSdbr, 0.012);
    ASSERT_EQ(f.m_Arrows4MPOS.size(), 2u);
    EXPECT_EQ(f.m_Arrows4MPOS[1].distance, 2.5);
    EXPECT_EQ(f.m_Arrows4MPOS[1].angle, 3.0);
    ASSERT_EQ(f.m_CutMarks.size(), 2u);
    EXPECT_TRUE(f.m_CutMarks[0].empty());
    ASSERT_EQ(f.m_CutMarks[1].size(), 2u);
    EXPECT_EQ(f.m_CutMarks[1][0].m_DrawCut, 1);
    EXPECT_EQ(f.m_CutMarks[1][0].m_PtCut, AcGePoint3d(7.0, 8.0, 0.0));
    EXPECT_EQ(f.m_LapLengthVecs, std::vector<AcGeVector3d>{AcGeVector3d(0.1, 0.0, 0.0)});
    EXPECT_EQ(f.m_MeshStyleId, styleId);
    EXPECT_EQ(f.m_DistBothSides, 0.35);
    EXPECT_EQ(f.m_ActualDistLabel, 0);
    EXPECT_EQ(f.m_SizeMBMPOS[0], 0.6);
    EXPECT_EQ(f.m_SizeMBMPOS[1], 0.45);
    ASSERT_EQ(f.m_MeshRowArray.size(), 2u);
    for (const KRV_CMeshRow& row : f.m_MeshRowArray) EXPECT_EQ(row.getMeshField(), &f);
    ASSERT_EQ(f.m_MeshRowArray[0].getSize(), 1u);
    EXPECT_EQ(f.m_MeshRowArray[0][0].getLabel(), CString(L"P1"));
    EXPECT_EQ(f.m_MeshRowArray[0][0].getMeshRow(), &f.m_MeshRowArray[0]);
    EXPECT_EQ(f.m_IsAStirrup, 1);
    EXPECT_EQ(f.m_pExtractAdds, nullptr);
    EXPECT_EQ(f.m_SoCId, stageId);
    EXPECT_TRUE(f.m_UseTotalLength);
    EXPECT_NE(f.m_pDrawingMesh, nullptr);
    EXPECT_EQ(f.m_DrawFrame, Adesk::kFalse);
    EXPECT_EQ(f.m_DrawZMDim, Adesk::kTrue);
    ASSERT_EQ(f.m_VecPosZMDim.size(), 2u);
    EXPECT_EQ(f.m_VecPosZMDim[0].m_DimLineDist, 0.75);
    EXPECT_EQ(f.m_VecPosZMDim[0].m_TextOffset, AcGeVector3d(0.0, 0.5, 0.0));
    EXPECT_EQ(f.m_MPOSMeshlines, std::vector<AcDbObjectId>{styleId});
    EXPECT_EQ(f.m_MeshFieldData.get(AcDbObjectId::kNull).m_DistLabelMem[0], 0.9);
    EXPECT_EQ(f.m_OldDistBothSides, 0.125);
    EXPECT_EQ(f.m_IsLocked, 1);
  }

  static void clearRows(F& f) { f.m_MeshRowArray.clear(); }
  // The first row holds one placed mesh of the given label and real sizes.
  static void setFirstMesh(F& f, const wchar_t* label, double length, double width)
  {
    const std::unique_ptr<KRV_CMeshPlaced> mesh = meshrowtest::makeMesh(label, length, width);
    f.m_MeshRowArray.at(0).deletePlacedArray();
    f.m_MeshRowArray.at(0).copyPlacedArray({mesh.get()});
  }
  static int& meshView(F& f) { return f.m_MeshView; }
  static CString& material(F& f) { return f.m_Mesh.m_Material; }
  static std::size_t arrowCount(const F& f) { return f.m_Arrows4MPOS.size(); }
  static KRV_CMeshFieldData& sharedData(F& f) { return f.m_MeshFieldData.get(AcDbObjectId::kNull); }
  static std::vector<AcGeVector3d>& lapLengthVecs(F& f) { return f.m_LapLengthVecs; }
  static KRV_CMeshFieldData& viewportData(F& f, const AcDbObjectId& id) { return f.m_MeshFieldData.get(id); }
  static const std::vector<KRV_CMeshRow>& rows(const F& f) { return f.m_MeshRowArray; }
  static const CString& styleName(const F& f) { return f.m_MeshStyleName; }
  static AcDbObjectId styleId(const F& f) { return f.m_MeshStyleId; }
  static int socId(const F& f) { return f.m_SoCId; }
  static int& socIdNc(F& f) { return f.m_SoCId; }
  static int displace2nd(const F& f) { return f.m_Displace2nd; }
  static int sideView(const F& f) { return f.m_SideView; }
  static double bsdbr(const F& f) { return f.m_BSdbr; }
  static double distBothSides(const F& f) { return f.m_DistBothSides; }
};

// A working drawing with the mesh styles of a new drawing, the field and
// style classes registered.
class MeshFieldStyleDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    KRV_CAcMeshField::rxInit();
    KRV_CMeshStyle::rxInit();
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    init_MeshStyle(db);
    ASSERT_FALSE(standardStyle().isNull());
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  AcDbObjectId standardStyle() { return get_MeshStyleObj(L"STANDARD", db, nullptr); }
  KRV_CSoCList& stages() { return *KRV_CRcParam::instanceNc(nullptr)->getSoCListNc(); }

  AcDbDatabase* db = nullptr;
};

namespace meshfieldfiletest {

// The items of an old field record that the reading tests vary.
struct OldRecord {
  Adesk::Int32 version = 22;
  const wchar_t* styleName = L"STANDARD";
  Adesk::Int32 arrows = 0;  // the stored count; no arrows follow
  Adesk::Int32 rows = 1;    // 0 or 1: the row holds one placed mesh "M1"
  // A stirrup field: its extract record follows the stirrup flag; in
  // version 25 the extract's geometry is followed by a placed mesh "X1".
  bool stirrup = false;
  Adesk::Int32 meshView = 0;
  double nmCorrection = 1.0;
  Adesk::Int32 shape = 3;  // of the extract record
};

// A placed mesh of records of versions 22 to 27.
inline void writeOldPlacedMesh(plat::MemoryDwgFiler& dwg, Adesk::Int32 version, const wchar_t* label, double length,
                               double width)
{
  dwg.writeDouble(0.0);
  dwg.writeDouble(length);
  dwg.writeDouble(width);
  dwg.writeString(label);
  dwg.writeInt32(1);
  dwg.writeString(L"");
  dwg.writeInt32(KRV_CNBEnums::kPosType);
  dwg.writeBoolean(0);
  dwg.writeDouble(0.5);
  dwg.writeDouble(1.0);
  if (version > 22) {
    dwg.writeDouble(45.0);  // shown angle in degrees
    dwg.writeInt16(1);      // one shown index
    dwg.writeInt16(0);
  }
  if (version > 23) dwg.writeDouble(1.25);  // shown length
  dwg.writeInt32(KRV_CMeshPlaced::kEndMarker);
}

// The record of an old field (versions 22 to 27): the polyline, then the
// field's data of that time; then next, and the filer is rewound.
inline void writeOldRecord(plat::MemoryDwgFiler& dwg, const OldRecord& r, Adesk::Int32 next)
{
  const Adesk::Int32 v = r.version;
  AcDbPolyline outline;
  outline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
  outline.addVertexAt(1, AcGePoint2d(4.0, 0.0));
  outline.dwgOutFields(&dwg);
  dwg.writeInt32(v);
  dwg.writePoint3d(AcGePoint3d(1.0, 1.0, 0.0));
  dwg.writeDouble(0.0);
  dwg.writeDouble(4.0);
  dwg.writeDouble(5.0);
  // The mesh type of its time: no kind, no chunk.
  dwg.writeString(L"Q257A");
  for (double d : {6.0, 2.3, 4.1, 2.57, 2.57, 0.5, 0.5}) dwg.writeDouble(d);
  dwg.writeBoolean(0);
  dwg.writeInt16(0);
  for (double d : {0.007, 0.007}) dwg.writeDouble(d);
  dwg.writeBoolean(0);
  for (double d : {0.15, 0.15}) dwg.writeDouble(d);
  dwg.writeInt16(0);
  dwg.writeInt16(0);
  for (double d : {0.0, 0.0, 0.0}) dwg.writeDouble(d);
  dwg.writeString(L"B500A");
  dwg.writeInt32(12345663);
  // Laps, layouts, then the displacement as a Boolean.
  dwg.writeDouble(0.5);
  dwg.writeDouble(0.5);
  dwg.writeInt32(2);
  dwg.writeInt32(2);
  dwg.writeBoolean(1);
  dwg.writeInt32(r.meshView);
  dwg.writeBoolean(0); // side view as a Boolean
  dwg.writeBoolean(1);
  dwg.writeInt16(9);
  dwg.writeDouble(r.nmCorrection);
  dwg.writeInt16(-1);
  dwg.writeInt16(0);
  dwg.writeInt32(r.arrows);
  dwg.writeString(r.styleName);
  dwg.writeDouble(0.11);
  dwg.writeDouble(0.22);
  if (v >= 23) dwg.writeDouble(0.0);  // distance of both sides
  dwg.writeInt16(1);
  dwg.writePoint2d(AcGePoint2d(0.3, 0.2));
  // The rows of their time: the old label record of three values, one
  // placed mesh, no chunk.
  dwg.writeInt32(r.rows);
  for (Adesk::Int32 i = 0; i < r.rows; ++i) {
    dwg.writeVector3d(AcGeVector3d(0.0, 0.0, 0.0));
    dwg.writeInt32(KRV_CNBEnums::kPosType);
    dwg.writeDouble(0.5);
    dwg.writeDouble(1.0);
    dwg.writeInt32(1);
    writeOldPlacedMesh(dwg, v, L"M1", 5.0, 2.0);
    dwg.writeInt32(KRV_CMeshRow::kEndMarker);
  }
  dwg.writeBoolean(r.stirrup ? 1 : 0);
  if (r.stirrup) {
    // The extract of its time: offsets and pairs in the extract part, the
    // long switch, the geometry (diameter, a value, the shape), then in
    // version 25 a placed mesh.
    dwg.writeVector3d(AcGeVector3d(1.0, 2.0, 0.0));
    dwg.writeInt16(1);
    dwg.writeVector3d(AcGeVector3d(0.1, 0.0, 0.0));
    dwg.writeInt16(0);
    dwg.writeBoolean(0);
    dwg.writeDouble(10.0);
    dwg.writeDouble(3.0);
    dwg.writeInt32(r.shape);
    if (v == 25) writeOldPlacedMesh(dwg, v, L"X1", 7.0, 3.0);
  }
  dwg.writeInt32(next);
  dwg.rewind();
}

}  // namespace meshfieldfiletest
