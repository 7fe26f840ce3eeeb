#pragma once
// The store of a drawing's mesh definitions that do not come from the
// steel-list catalogue alone: list meshes (by bar layout), drawing meshes
// (bar by bar), the standard mesh types the drawing uses, and the project
// data the companion application attaches. Filed inside the drawing's mesh
// parameters.
#include "tekoralb_export.h"

#include "KRV_CDrawingMesh.h"
#include "krvstli.h"

#include "acadstrc.h"
#include "win/cstring.h"
#include "win/cstringarray.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class KRV_CProjectData;

// One list mesh: its bar layout in both directions (metres).
class TEKORALB_EXPORT KRV_CLimaData {
public:
  enum LayoutFlags : Adesk::Int32 { kStaggered = 1, kDoubleBars = 2, kMixedDoubleBars = 4 };
  static constexpr Adesk::Int32 kEndMarker = 34566344;

  double m_LengthL = 0.0;
  double m_SpacingL = 0.0;
  double m_DiameterL = 0.0;
  double m_StartDistL = 0.0;
  double m_EndDistL = 0.0;
  double m_EdgeDiameterL = 0.0;
  Adesk::Int32 m_StartCountL = 0;
  Adesk::Int32 m_EndCountL = 0;
  Adesk::Int32 m_Flags = 0;
  double m_ShortStartDist = 0.0;
  double m_ShortEndDist = 0.0;
  double m_LengthQ = 0.0;
  double m_SpacingQ = 0.0;
  double m_DiameterQ = 0.0;
  double m_StartDistQ = 0.0;
  double m_EndDistQ = 0.0;
  double m_EdgeDiameterQ = 0.0;
  Adesk::Int32 m_StartCountQ = 0;
  Adesk::Int32 m_EndCountQ = 0;
  CString m_Name;
  bool m_FromCatalogue = false;
  CString m_Remark;

  bool getFromCatalogue() const { return m_FromCatalogue; }
  void setFromCatalogue(bool fromCatalogue) { m_FromCatalogue = fromCatalogue; }
  void setName(const CString& name) { m_Name = name; }
  void setRemark(const CString& remark) { m_Remark = remark; }
  void setEndCountQ(Adesk::Int32 count) { m_EndCountQ = count; }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
};

class TEKORALB_EXPORT KRV_CAllLima {
public:
  static constexpr Adesk::Int32 kEndMarker = 34566344;

  // Names ordered as CString::Compare orders them.
  using ListMeshes = std::map<CString, KRV_CLimaData>;
  using DrawingMeshes = std::map<CString, std::unique_ptr<KRV_CDrawingMesh>>;
  using Names = std::set<CString>;

  KRV_CAllLima();
  ~KRV_CAllLima();
  KRV_CAllLima(const KRV_CAllLima&) = delete;
  KRV_CAllLima& operator=(const KRV_CAllLima&) = delete;

  bool doesLimaExist(const CString& name) const;
  bool doesZeimaExist(const CString& name) const;
  int getLimaData(const CString& name, KRV_CLimaData& out) const;
  int getZeimaData(const CString& name, KRV_CDrawingMesh& out) const;
  void getLimaNames(CStringArray& names) const;
  void getZeimaNames(CStringArray& names) const;
  // Records a standard mesh type the drawing uses (a stirrup-mesh name by its
  // text before the first '-').
  void addUsedStdMesh(const CString& name);
  const Names& usedStdMeshes() const { return m_UsedStdMeshes; }
  // Attached by the companion's mesh-field extension on first request; may be null.
  KRV_CProjectData* getProjectData();

  // Where the companion application enters the meshes it defines.
  ListMeshes& listMeshes() { return m_ListMeshes; }
  DrawingMeshes& drawingMeshes() { return m_DrawingMeshes; }
  KRV_CProjectData*& projectData() { return m_pProjectData; }

  // version: that of the enclosing mesh-parameters record.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version, AcDbDatabase* db);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  // The entries a writer of that filer files: for a drawing file only those
  // some position of the working drawing uses, once there is a list mesh.
  void entriesToWrite(AcDb::FilerType type, ListMeshes& listMeshes,
                      std::vector<const KRV_CDrawingMesh*>& drawingMeshes) const;
  // The catalogue entries of the used standard meshes the catalogue knows.
  std::vector<const KRV_MeshInfo*> usedCatalogueEntries() const;

  ListMeshes m_ListMeshes;
  DrawingMeshes m_DrawingMeshes;
  KRV_CProjectData* m_pProjectData = nullptr;
  Names m_UsedStdMeshes;
};
