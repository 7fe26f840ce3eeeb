#pragma once
// A mesh field with rows of placed meshes for the numbering, geometry and
// drawing tests of placed meshes, with the field's values set directly.
#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"

#include <memory>
#include <vector>

struct KRV_CMeshPlacedTestAccess {
  using F = KRV_CAcMeshField;
  // rows rows of `perRow` default placed meshes each.
  static void makeRows(F& f, std::size_t rows, std::size_t perRow)
  {
    f.m_MeshRowArray.assign(rows, KRV_CMeshRow(&f));
    for (KRV_CMeshRow& row : f.m_MeshRowArray) row.resize(perRow);
  }
  static KRV_CMeshRow& row(F& f, std::size_t i) { return f.m_MeshRowArray.at(i); }
  static KRV_CMeshPlaced& mesh(F& f, std::size_t row, std::size_t i)
  {
    return *f.m_MeshRowArray.at(row).getMeshPlacedArray().at(i);
  }
  static KRV_CMesh& meshType(F& f) { return f.m_Mesh; }
  static AcGePoint3d& ptInsert(F& f) { return f.m_PtInsert; }
  static double& angle(F& f) { return f.m_Angle; }
  static double& width(F& f) { return f.m_Width; }
  static double& length(F& f) { return f.m_Length; }
  static double& radius(F& f) { return f.m_Radius; }
  static double& nm(F& f) { return f.m_nmCorrection; }
  static double* minLap(F& f) { return f.m_MinLapLength; }
  static int& meshView(F& f) { return f.m_MeshView; }
  static int& sideView(F& f) { return f.m_SideView; }
  static int& rectangular(F& f) { return f.m_Rectangular; }
  static int& displace2nd(F& f) { return f.m_Displace2nd; }
  static int& isAStirrup(F& f) { return f.m_IsAStirrup; }
  static int& isLocked(F& f) { return f.m_IsLocked; }
  static int& soc(F& f) { return f.m_SoCId; }
  static short& nrMPOS(F& f) { return f.m_NrMPOS; }
  static int& kindOfBlock(F& f) { return f.m_KindOfBlock; }
  static int& draw4PolymeshDlg(F& f) { return f.m_Draw4PolymeshDlg; }
  static std::vector<KRV_CMPOSArrow>& arrows(F& f) { return f.m_Arrows4MPOS; }
  static AcGeVector3d& rowDisplacement(KRV_CMeshRow& row) { return row.m_Displacement; }
  static AcGePoint2d& minimalSize(F& f) { return f.m_PolyMeshData.m_MinimalSize; }
  static Adesk::Boolean& drawExcess(F& f) { return f.m_PolyMeshData.m_DrawExcess; }
  static short& mfdt(F& f) { return f.m_MFDT; }
  static Adesk::Boolean& drawFrame(F& f) { return f.m_DrawFrame; }
  static Adesk::Boolean& drawZMDim(F& f) { return f.m_DrawZMDim; }
  static Adesk::Int32& drawBars(KRV_CMeshPlaced& m) { return m.m_DrawBars; }
  static Adesk::Int32& multi(KRV_CMeshPlaced& m) { return m.m_Multiplicator; }
  static CString& text(KRV_CMeshPlaced& m) { return m.m_Text; }
  static KRV_CDrawingMesh*& drawingMesh(F& f) { return f.m_pDrawingMesh; }
};
