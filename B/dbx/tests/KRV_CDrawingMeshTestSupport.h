/*
 * Gives tests direct references to the field's data, so that they can set up a state and look at
 * what drawing stores. Writing through one changes the field at once, with no check and no update
 * of values that depend on it. The references end with the field.
 */
#pragma once
// A mesh field set up for drawing its rows and drawing meshes: the members
// its editing would set, reached through the field's test access.
#include "KRV_CAcMeshField.h"

#include "KRV_CDrawingMesh.h"
#include "KRV_CMeshPlaced.h"

#include <vector>

struct KRV_CMeshDrawTestAccess {
  using F = KRV_CAcMeshField;
  static AcGePoint3d& ptInsert(F& f) { return f.m_PtInsert; }
  static double& angle(F& f) { return f.m_Angle; }
  static double& width(F& f) { return f.m_Width; }
  static double& length(F& f) { return f.m_Length; }
  static double& radius(F& f) { return f.m_Radius; }
  static double& nm(F& f) { return f.m_nmCorrection; }
  static KRV_CMesh& mesh(F& f) { return f.m_Mesh; }
  // A bare pointer without a count, so the caller has to keep its index within the data.
  static double* minLap(F& f) { return f.m_MinLapLength; }
  static int& displace2nd(F& f) { return f.m_Displace2nd; }
  static int& meshView(F& f) { return f.m_MeshView; }
  static int& sideView(F& f) { return f.m_SideView; }
  static int& rectangular(F& f) { return f.m_Rectangular; }
  static int& isAStirrup(F& f) { return f.m_IsAStirrup; }
  static Adesk::Boolean& drawFrame(F& f) { return f.m_DrawFrame; }
  static Adesk::Boolean& drawZMDim(F& f) { return f.m_DrawZMDim; }
  static std::vector<KRV_CPosZMDim>& dims(F& f) { return f.m_VecPosZMDim; }
  // Assigning here replaces the pointer only and does not delete the mesh it held before.
  static KRV_CDrawingMesh*& drawingMesh(F& f) { return f.m_pDrawingMesh; }
  static std::vector<KRV_CMeshRow>& rows(F& f) { return f.m_MeshRowArray; }
  static AcDbObjectId& styleId(F& f) { return f.m_MeshStyleId; }
};
