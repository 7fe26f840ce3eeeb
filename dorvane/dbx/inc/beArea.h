#pragma once
// krv::be::KRV_BEArea: the structural area, a structural segmented curve
// (its closed outline) carrying the element state of the structural
// elements, a local coordinate system and the data of the surface it stands
// for (plane, patch, polygon mesh, loop on a NURBS surface, external
// surface), with the mesh generator's sub-division mesh.
#include "ElementLog.h"
#include "beBase.h"
#include "beSegmentedCurve.h"
#include "krvidorvane_export.h"

#include "acarray.h"
#include "db/dbid.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/guid.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

class AcDbAuditInfo;
class AcDbFullSubentPath;
class AcDbPolygonMesh;
class AcDbSubDMesh;
class AcGeNurbSurface;

namespace krv {
class AcadWorldDraw;
class System;
namespace geom {
class CoordinateSystem;
}
namespace settings {
struct Settings;
}

namespace be {

class KRV_BEArea;
struct SlabInput;

// Implemented and registered by the companion application. Its presence
// also decides whether an area may be erased, cloned, transformed and
// edited by grips.
class KRVIDORVANE_EXPORT BEAreaPE {
public:
  virtual ~BEAreaPE();
  // The text describing the entries of an element log.
  virtual std::wstring logText(const krv::ElementLog& log) = 0;
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  // The class id of one of the area's sub-entities.
  virtual Acad::ErrorStatus getSubentClassId(const KRV_BEArea* area, const AcDbFullSubentPath& path,
                                             CLSID* clsId) = 0;
  virtual Acad::ErrorStatus audit(KRV_BEArea* area, AcDbAuditInfo* auditInfo) = 0;
  // The application's own grips of the area.
  virtual void appendGrips(const KRV_BEArea* area, krv::GripManager::ScopedCreator& scope) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEArea : public KRV_BESegmentedCurve, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEArea);

  // The record: the outline's record first, then version, element part and
  // the area's fields, end marker last.
  static constexpr Adesk::Int32 kVersion = 8;
  static constexpr Adesk::Int32 kMagic = static_cast<Adesk::Int32>(0xAFFE6325u);

  enum SurfaceType : unsigned int {
    ST_PLANAR = 0,
    ST_QUADRILATERAL_PATCH = 1,
    ST_POLYMESH = 2,
    ST_LOOP_ON_NURB_SURFACE = 3,
    ST_KIND_4 = 4,
    ST_EXTERNAL_SURFACE = 5,
    ST_KIND_6 = 6
  };

  // Element properties of an area.
  enum PropId : unsigned int {
    PropId_SurfaceType = 20001,       // unsigned int; absent means ST_PLANAR
    PropId_LocalXReference = 20110,   // AcDbObjectId
    PropId_LocalXRotation = 20111     // double, radians
  };

  // Warnings of the geometry check in the element log (flag word 1).
  enum CheckMessage : unsigned long long {
    kMsgEmpty = 100,
    kMsgNotClosed = 101,
    kMsgSelfIntersection = 102,  // the crossing points
    kMsgNotPlanar = 103          // each point off the plane and its distance
  };

  // The data of the mesh, NURBS and external surface kinds.
  struct CurvedSurface {
    Adesk::UInt32 meshType = 0;  // the host's mesh type the points came from
    std::size_t mSize = 0;       // rows of points
    std::size_t nSize = 0;       // columns of points
    AcGePoint3dArray points{0, 8};  // row by row: (i, j) is i * nSize + j
    boost::shared_ptr<AcGeNurbSurface> nurbSurface;
    AcDbObjectId externalGeometry;
  };

  KRV_BEArea();
  ~KRV_BEArea() override;

  // Surface kind, an element property.
  SurfaceType getSurfaceType() const;
  void setSurfaceType(SurfaceType kind);

  // A polygon mesh: kind ST_POLYMESH, its simple vertices row by row and
  // the outline along its border.
  bool setGeometry(const AcDbPolygonMesh& mesh);
  // Kind ST_LOOP_ON_NURB_SURFACE with a copy of the surface; the outline
  // stays.
  bool setGeometry(const AcGeNurbSurface& surface);
  // Kind ST_EXTERNAL_SURFACE; false for a null id.
  bool setExternalGeometry(const AcDbObjectId& id);
  // Throws krv::Exception when the area holds no NURBS surface.
  const AcGeNurbSurface& getNurbSurface() const;
  bool hasNurbSurface() const;
  std::size_t getSurfaceMeshM() const;
  std::size_t getSurfaceMeshN() const;
  const AcGePoint3dArray& getSurfaceMeshPoints() const;
  Adesk::UInt32 getSurfaceMeshType() const;
  AcDbObjectId getExternalGeometry() const;
  // The mesh generator's mesh, or null.
  const AcDbSubDMesh* getZendrix() const;
  // The area takes ownership; null releases the held mesh.
  void setZendrix(AcDbSubDMesh* mesh);

  // Openings, held at run time only; an empty loop is refused.
  void addInnerLoop(const boost::shared_ptr<KRV_BEArea>& loop);
  // Null for an index out of range.
  const KRV_BEArea* getInnerLoop(std::size_t idx) const;
  std::size_t numInnerLoops() const;

  // Local coordinate system: its axes only, origin at the world origin.
  const AcGeMatrix3d& getXform() const;
  AcGeVector3d localX() const;
  AcGeVector3d localY() const;
  AcGeVector3d normal() const;
  // Each keeps the system orthonormal (see krv::geom::CoordinateSystem).
  void setLocalX(const AcGeVector3d& v);
  void setLocalY(const AcGeVector3d& v);
  void setNormal(const AcGeVector3d& v);
  void setLocalXZ(const AcGeVector3d& x, const AcGeVector3d& z);
  // The outline's own system turned to the structural system's axes and
  // gravity; false, nothing changed, when the outline gives none.
  bool recalcNormalFromSegments();
  // The outline's centre plus the general data's text offset.
  boost::optional<AcGePoint3d> getCSOrigin() const;
  // The displayed system; its x axis points to the reference object when
  // the origin is offset from the centre. False without origin or system.
  bool getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, double& size) const;

  // Refreshes the warnings of the element log; true when none remains.
  bool checkGeometry();
  // Whether every segment's ends and middle lie in the plane through the
  // start point with the local (or the segments') normal; the points off it
  // and their distances go to the entry when there is one.
  bool _isPlanar(krv::ElementLog::Entry* entry, bool normalFromSegments) const;
  // Result of the last geometry check.
  bool isGeometryValid() const;

  // Set by the companion application, never deleted here.
  static BEAreaPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEAreaPE* pe) { ms_protExt = pe; }

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

  // "Structural Area " with number, name, thickness and the log, then the
  // plugins' texts.
  void appendElementInfo(krv::ElementInfoContext& ctx) const override;

  // Null when the area refuses to be cloned.
  AcRxObject* clone() const override;

  Acad::ErrorStatus audit(AcDbAuditInfo* auditInfo) override;
  // Every filer call is checked and the first status other than eOk ends
  // the filing; an exception is reported once and answered with
  // eNotApplicable.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  bool isReversible() const override { return false; }

  // The host's notice; nothing follows from it.
  void modified(const AcDbObject* object) override;

protected:
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  // True when the drawing is complete or stopped, false when the viewport
  // draw is to follow.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  void onWorldDrawForSegment(AcGiWorldDraw* wd, size_t index, const krv::geom::KRV_GeomCurve& segment) override;

  // Editing; without the companion application grips, transforms, clones
  // and erasing are refused with eNotImplementedYet.
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;
  // One path for any marker: the area with the marker as class sub-entity.
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                AcDbObjectId* entAndInsertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                AcGsMarkerArray& gsMarkers) const override;
  // Index 2 + k: a copy of segment k; n + 2 + k: a new structural curve
  // along it. The caller owns the result.
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
  Acad::ErrorStatus subGetSubentClassId(const AcDbFullSubentPath& path, CLSID* clsId) const override;
  Acad::ErrorStatus subGetSubentPathGeomExtents(const AcDbFullSubentPath& path, AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath, AcDbGripDataPtrArray& grips,
                                                 const double curViewUnitSize, const int gripSize,
                                                 const AcGeVector3d& curViewDir, const int bitflags) const override;
  // Moves the grips of the segments among the paths, re-checks the
  // geometry and answers eInvalidInput.
  Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                   const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int bitflags) override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  void onClear() override;
  void onGeometryCopied(const KRV_SegmentedCurve* source) override;
  void onGeometryChanged() override;

private:
  void _checkPlanar();
  void _checkSelfIntersection();
  void changeLocalSystem(const std::function<void(krv::geom::CoordinateSystem&)>& change);
  bool hasPlugin(const char* id) const;
  bool drawWorld(AcGiWorldDraw& wd);
  // True when the host asked to stop.
  bool drawLogMarkers(krv::AcadWorldDraw& draw, const krv::settings::Settings& settings,
                      const std::pair<bool, AcGePoint3d>& centre) const;
  bool isHighlightedInTree() const;
  bool isDisplayCS() const;
  // What the planar slab is drawn with: the area data's thickness and
  // alignment and the edges' thicknesses, scaled to the drawing.
  SlabInput slabInput(double lengthFactor) const;
  bool _worlddraw_Planar(AcGiWorldDraw& wd, krv::System& system, const AcDbObjectId& material, double deviation,
                         bool solid);
  bool _worlddraw_quadrilateralPatch(AcGiWorldDraw& wd, const AcDbObjectId& material);
  bool _worlddraw_PolyMesh(AcGiWorldDraw& wd, const AcDbObjectId& material);
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeFields(AcDbDwgFiler* filer) const;
  // Fields 7 to 9 of the old records: the attached loads and the lines at
  // the edges, which the plugins now file themselves.
  Acad::ErrorStatus readLegacyLists(AcDbDwgFiler* filer, Adesk::Int32 version);
  Acad::ErrorStatus readMesh(AcDbDwgFiler* filer, Adesk::Int32 version);
  // The outline becomes four splines through the mesh's border rows and
  // columns; a mesh whose points do not fill its rows and columns leaves
  // the outline as it is.
  void rebuildOutlineFromMesh();
  // The rows of the mesh that its points fill.
  std::size_t completeMeshRows() const;

  void onPreMoveGrips(AcGeVector3d& offset) override;
  void onPreTransform(AcGeMatrix3d& xform) override;
  void onGetGripPoints(GripManager::ScopedCreator& scope) const override;
  bool canBeModified() const override;
  bool canBeCloned(AcDbIdMapping* idMap) const override;
  // A surface grip's move: ignored below a tenth of the point size.
  void moveSurfacePoint(std::size_t index, const AcGeVector3d& offset);

  bool m_geometryValid = false;
  AcGeMatrix3d m_localXform;
  CurvedSurface m_curvedSurface;
  // Openings, held at run time only.
  std::deque<boost::shared_ptr<KRV_BEArea>> m_innerLoops;
  boost::shared_ptr<AcDbSubDMesh> m_zendrixMesh;
  // Filed in every record; nothing reads or changes it.
  unsigned char m_reservedByte = 0;

  static BEAreaPE* ms_protExt;
};

// Points the area's local x axis towards the centre of its reference
// object's extents, turned by the stored rotation.
KRVIDORVANE_EXPORT void updateBEAreaCoordinateSystem(KRV_BEArea& area);

// The support conditions of a fixity mask ("PX, PXX", short "X, X"): the
// texts of the set bits of 0x1fff in a fixed order, "none" when none is set.
KRVIDORVANE_EXPORT std::wstring SAR_IBC_toString(unsigned flags, bool shortForm);

}  // namespace be
}  // namespace krv
