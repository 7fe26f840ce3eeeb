#pragma once
// Mesh fields as their editing sets them, for the tests of drawing, editing,
// listing and conversion: access to the members, an outline with holes, and
// a companion application that records what the field hands it.
#include "KRV_CAcMeshField.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRowTestSupport.h"
#include "krvb_companion.h"

#include "filer/memorydwgfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct KRV_CAcMeshFieldDrawTestAccess {
  using F = KRV_CAcMeshField;
  static int& meshView(F& f) { return f.m_MeshView; }
  static int& sideView(F& f) { return f.m_SideView; }
  static int& rectangular(F& f) { return f.m_Rectangular; }
  static double& width(F& f) { return f.m_Width; }
  static double& length(F& f) { return f.m_Length; }
  static double& angle(F& f) { return f.m_Angle; }
  static double& nm(F& f) { return f.m_nmCorrection; }
  static double& bsdbr(F& f) { return f.m_BSdbr; }
  static AcGePoint3d& ptInsert(F& f) { return f.m_PtInsert; }
  static double& distBothSides(F& f) { return f.m_DistBothSides; }
  static KRV_CMesh& mesh(F& f) { return f.m_Mesh; }
  static std::vector<KRV_CMPOSArrow>& arrows(F& f) { return f.m_Arrows4MPOS; }
  static std::vector<AcGeVector3d>& lapLengthVecs(F& f) { return f.m_LapLengthVecs; }
  static std::vector<KRV_CMeshRow>& rows(F& f) { return f.m_MeshRowArray; }
  static AcDbObjectId& styleId(F& f) { return f.m_MeshStyleId; }
  static CString& styleName(F& f) { return f.m_MeshStyleName; }
  static int& drawExcessSeparatly(F& f) { return f.m_DrawExcessSeparatly; }
  static int& sizeChanged(F& f) { return f.m_SizeChanged; }
  static int& draw4PolymeshDlg(F& f) { return f.m_Draw4PolymeshDlg; }
  static int& drawOnlyFrame(F& f) { return f.m_DrawOnlyFrame; }
  static short& actualDistLabel(F& f) { return f.m_ActualDistLabel; }
  static int& worldDrawActive(F& f) { return f.m_WorldDrawActive; }
  static Adesk::Boolean& drawZMDim(F& f) { return f.m_DrawZMDim; }
  static const AcDbPolyline& purePolyMesh(const F& f) { return f.m_PurePolyMesh; }
  static KRV_CMeshFieldData& fieldData(F& f, const AcDbObjectId& id) { return f.m_MeshFieldData.get(id); }
  static std::size_t fieldDataCount(const F& f) { return f.m_MeshFieldData.size(); }
  static void setExtract(F& f, KRV_CExtractAdds* extract)
  {
    f.m_pReadExtractAdds.reset(extract);
    f.setExtractAdds(extract);
  }
  static Acad::ErrorStatus osnapEnd(const F& f, AcGePoint3dArray& pts) { return f.osnapEnd(pts); }
  static Acad::ErrorStatus osnapNode(const F& f, AcGePoint3dArray& pts) { return f.osnapNode(pts); }
  static Acad::ErrorStatus osnapPerp(const F& f, const AcGePoint3d& p, AcGePoint3dArray& pts)
  {
    return f.osnapPerp(p, pts);
  }

  // The outline record: whether parts outside the field are drawn, and the
  // holes.
  static void setPolyMesh(F& f, bool drawExcess, const std::vector<const AcDbPolyline*>& holes)
  {
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
    dwg.writeBoolean(drawExcess ? Adesk::kTrue : Adesk::kFalse);
    dwg.writeInt32(static_cast<Adesk::Int32>(holes.size()));
    for (const AcDbPolyline* hole : holes) hole->dwgOutFields(&dwg);
    dwg.writePoint2d(AcGePoint2d(0.0, 0.0));
    dwg.writeInt16(-1);
    unsigned char byte = 0;
    dwg.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
    dwg.writeInt32(12345663);
    dwg.rewind();
    ASSERT_EQ(f.m_PolyMeshData.dwgInFields(&dwg, 1200), Acad::eOk);
  }

  // Rows of placed meshes: one row per inner list, each mesh with its label
  // and real length and width.
  struct PlacedValues {
    const wchar_t* label;
    double length;
    double width;
  };
  static void setRows(F& f, const std::vector<std::vector<PlacedValues>>& rows)
  {
    f.m_MeshRowArray.assign(rows.size(), KRV_CMeshRow(&f));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::vector<std::unique_ptr<KRV_CMeshPlaced>> owned;
      std::vector<KRV_CMeshPlaced*> meshes;
      for (const PlacedValues& values : rows[r]) {
        owned.push_back(meshrowtest::makeMesh(values.label, values.length, values.width));
        meshes.push_back(owned.back().get());
      }
      f.m_MeshRowArray[r].deletePlacedArray();
      f.m_MeshRowArray[r].copyPlacedArray(meshes);
    }
  }
};

// A closed polyline through the points (z = 0).
inline std::unique_ptr<AcDbPolyline> closedPolyline(const std::vector<AcGePoint2d>& pts)
{
  auto poly = std::make_unique<AcDbPolyline>();
  for (unsigned i = 0; i < pts.size(); ++i) poly->addVertexAt(i, pts[i]);
  poly->setClosed(Adesk::kTrue);
  return poly;
}

// The companion's mesh-field interface: counts what it is handed and
// answers with the statuses set.
struct RecordingMeshFieldExt : KRV_CMeshField2ARX {
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}

  Acad::ErrorStatus subErase(KRV_CAcMeshField*, Adesk::Boolean erasing) override
  {
    calls.push_back(erasing ? "erase" : "unerase");
    return eraseStatus;
  }
  Acad::ErrorStatus subExplode(const KRV_CAcMeshField*, AcDbVoidPtrArray& entities) override
  {
    calls.push_back("explode");
    entities.append(nullptr);
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus subGetOsnapPoints(const KRV_CAcMeshField*, AcDb::OsnapMode, Adesk::Int32 marker,
                                      const AcGePoint3d&, const AcGePoint3d&, const AcGeMatrix3d&,
                                      AcGePoint3dArray& points, AcDbIntArray&) override
  {
    calls.push_back("osnap " + std::to_string(marker));
    points.append(AcGePoint3d(9, 9, 9));
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus subTransformBy(KRV_CAcMeshField*, const AcGeMatrix3d&) override
  {
    calls.push_back("transform");
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus subGetGripPoints(const KRV_CAcMeshField*, AcDbGripDataPtrArray& grips, double, int,
                                     const AcGeVector3d&, int) override
  {
    calls.push_back("grips");
    for (const AcGePoint3d& p : gripPoints) {
      AcDbGripData* grip = new AcDbGripData();
      grip->setGripPoint(p);
      grips.append(grip);
    }
    return Acad::eOk;
  }
  Acad::ErrorStatus subMoveGripPointsAt(KRV_CAcMeshField*, const AcDbIntArray& indices, const AcGeVector3d&,
                                        int bitflags, const AcDbVoidPtrArray& appData) override
  {
    std::string text = "move";
    for (int i : indices) text += " " + std::to_string(i);
    text += " flags " + std::to_string(bitflags) + " items " + std::to_string(appData.length());
    calls.push_back(text);
    return Acad::eInvalidInput;
  }
  void onDragging(KRV_CAcMeshField*, AcGiCommonDraw*) override { calls.push_back("dragging"); }
  void onSizeChanged(KRV_CAcMeshField*) override { calls.push_back("size changed"); }

  std::vector<std::string> calls;
  std::vector<AcGePoint3d> gripPoints;
  Acad::ErrorStatus eraseStatus = Acad::eOk;
};

// Registers the extension for the lifetime of the scope.
struct MeshFieldExtScope {
  explicit MeshFieldExtScope(KRV_CMeshField2ARX* ext) { KRV_CAcMeshField::setProtExt(ext); }
  ~MeshFieldExtScope() { KRV_CAcMeshField::setProtExt(nullptr); }
  MeshFieldExtScope(const MeshFieldExtScope&) = delete;
  MeshFieldExtScope& operator=(const MeshFieldExtScope&) = delete;
};
