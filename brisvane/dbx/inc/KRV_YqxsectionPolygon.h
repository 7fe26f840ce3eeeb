#pragma once
// KRV_YqxsectionPolygon: one closed boundary of a cross section, an outline
// of a part or an opening in it. A structural area whose segments are the
// edges; it adds named vertices, construction stages, a sub-element index,
// a material number, an element type, a reinforcement flag and the record
// of the cross-section program. Its own record replaces the structural
// area's.
#include "KRV_YqxProtExt.h"
#include "beArea.h"
#include "brisvane_export.h"
#include "krv_blob.h"

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

class KRV_BRISVANE_EXPORT KRV_YqxsectionPolygon : public krv::be::KRV_BEArea {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxsectionPolygon);

  struct Vertex {
    std::wstring externalName;
    double value = 0.0;
    Adesk::Boolean flag = Adesk::kFalse;
    // Annotation of the edge that starts at this vertex.
    std::string edgeText;
  };

  KRV_YqxsectionPolygon();
  // Edges from the points, the bulge of vertex i the z of bulges[i];
  // bulges holds at least as many entries as points.
  KRV_YqxsectionPolygon(AcArray<AcGePoint2d>& points, const std::deque<Vertex>& vertices,
                        AcArray<AcGePoint3d>& bulges, const int& birth, const int& death, long subElemIndex);
  // Straight edges and arcs by the markers (see init).
  KRV_YqxsectionPolygon(AcArray<AcGePoint2d>& points, const std::deque<Vertex>& vertices,
                        std::vector<double>& arcMarkers, const int& birth, const int& death, long subElemIndex);
  // Straight edges, one vertex with a generated name per point.
  KRV_YqxsectionPolygon(AcArray<AcGePoint2d>& points, long subElemIndex);
  // The boundary of a curve entity, one vertex with a generated name per
  // segment; none for an object that is no curve.
  KRV_YqxsectionPolygon(AcDbObjectId& curveId, long subElemIndex);
  ~KRV_YqxsectionPolygon() override;

  // Replaces the vertices, sets index and stages and appends the boundary
  // of the markers: a run of points with the same non-zero marker lies on
  // one arc from the point before the run to the first point after it with
  // marker zero.
  void init(AcArray<AcGePoint2d>& points, const std::deque<Vertex>& vertices, std::vector<double>& arcMarkers,
            const int& birth, const int& death, long subElemIndex);

  void addExternalNameOfVertexI(const CString& name);
  CString getExternalNameOfVertexI(int i) const;
  void setExternalNameOfVertexI(int i, const CString& name);
  bool isNameUsedAsExternalName(const CString& name) const;
  int getVertexIndexByExternalName(const CString& name) const;
  bool getVertexPositionByExternalName(const CString& name, AcGePoint3d& point) const;
  // The first generated name, from the vertex count on, that no vertex has.
  void getNextFreeVertexName(CString& name) const;
  // A vertex with the next free name before vertex pos (1 to the count),
  // its other fields copied from vertex pos - 1.
  void insertVertexAtPos(size_t pos);
  CString eraseVertexAtPos(size_t pos);
  const std::deque<Vertex>& getVertices() const;
  void setVertices(const std::deque<Vertex>& vertices);
  void reverseVertexList();

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& blob);
  bool hasReinforcement() const;
  void setHasReinforcement(bool has);
  int getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(int index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(int stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(int stage);
  CString getElemType() const { return CString(m_elemType.c_str()); }
  void setElemType(const CString& type);
  unsigned long getSectionMaterial() const;
  void setSectionMaterial(unsigned long material);
  // Vertices drawn larger and labelled whatever the display switches say.
  std::set<std::uint64_t>& emphasisedVertices() { return m_emphasisedVertices; }
  void check() const {}

  static KRV_YqxsectionPolygon_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxsectionPolygon_2ARX* protExt) { ms_pProtExt = protExt; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;
  void onPostClone() override;

  bool isReversible() const override;
  bool canBeSplit() const override { return false; }
  bool canBeModified() const override { return true; }

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;

private:
  void appendCurves(std::deque<boost::shared_ptr<AcDbCurve>>& curves, unsigned int flags);
  void appendMarkedBoundary(AcArray<AcGePoint2d>& points, std::vector<double>& arcMarkers);

  krv::Blob m_blob;
  bool m_hasReinforcement = false;
  Adesk::Int32 m_subElemIndex = 0;
  Adesk::Int32 m_constructionStageBirth = 0;
  Adesk::Int32 m_constructionStageDeath = 0;
  std::wstring m_elemType;
  Adesk::UInt32 m_sectionMaterial = 0;
  std::deque<Vertex> m_vertices;
  std::set<std::uint64_t> m_emphasisedVertices;

  static KRV_YqxsectionPolygon_2ARX* ms_pProtExt;
};
