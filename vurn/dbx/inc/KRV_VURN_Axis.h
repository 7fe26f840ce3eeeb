#pragma once
// krv::KRV_VURN_Axis: the building-model axis, a structural line that also
// carries the project-database records it was made from, approximation
// points with stations, a type (primary or secondary axis), a geometry type
// and names. A primary axis owns the placements of the elements placed on
// it; a secondary axis is a letter hanging on a primary axis.
#include "beCurve.h"
#include "GripManager.h"
#include "geomCurve.h"
#include "krv_assoc_link_graph.h"
#include "krv_blob.h"
#include "krv_vurn_export.h"
#include "ztbaxis.h"

#include "db/dbid.h"
#include "ge/geplane.h"
#include "ge/gevec3d.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

class KRV_VUVTransactionManager;

namespace krv {
class ElementInfoContext;
class System;
class Plugin_Axis_Placement;

namespace geom {
class KRV_SegmentedCurve;
}

class KRV_VURN_EXPORT KRV_VURN_Axis : public be::KRV_BECurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_VURN_Axis);

  enum Type : Adesk::Int32 { T_UNKNOWN = 0, T_PRIMARY = 1, T_SECONDARY = 2 };
  // 1: the z axis follows the curve's normal; 2: the axis lies in the plane
  // z = 0; 3: every secondary axis. Types 2 and 3 may not be cloned.
  enum GeometryType : Adesk::Int32 { GT_FOLLOW_NORMAL = 1, GT_PLANE_Z0 = 2, GT_SECONDARY = 3 };
  // The module uses 0 and 1; other values are kept as they are.
  enum Parametrization : Adesk::Int32 { P_PLANE = 0, P_CURVE = 1 };

  static constexpr Adesk::UInt32 kVersion = 13;
  static constexpr Adesk::UInt32 kMagic = 0x1FE8A321;

  // Supplied by the companion application.
  class KRV_VURN_EXPORT PE {
  public:
    virtual ~PE();
    virtual void onGetGrips(const KRV_VURN_Axis& axis, GripManager::ScopedCreator& creator) = 0;
    virtual void onErase(KRV_VURN_Axis& axis, bool erasing) = 0;
    virtual void onMoved(KRV_VURN_Axis& axis) = 0;
    virtual AcDbObjectId createPlacement(KRV_VURN_Axis& axis, const std::string& first,
                                         const std::string& second) = 0;
    virtual Acad::ErrorStatus createSubCurve_3D(const KRV_VURN_Axis& axis, double from, double to,
                                                geom::KRV_SegmentedCurve& curve) = 0;
    virtual AcGeMatrix3d computeWorkPlane(const KRV_VURN_Axis& axis, const Plugin_Axis_Placement& placement) = 0;
    virtual void appendElementInfo(const KRV_VURN_Axis& axis, ElementInfoContext& ctx) = 0;
  };
  static PE* s_pe;

  struct CommonAxisData {
    std::deque<ztbaxis::GeomPoint> points;
    AcGeVector3d zAxis = AcGeVector3d::kZAxis;
  };

  struct PrimaryAxisData {
    std::string name;
    std::map<std::string, AcDbObjectId> placements;
    std::list<Blob> blobs;
    geom::KRV_GeomCurve curve;
  };

  struct SecondaryAxisData {
    char name = 0;
    AcDbObjectId primaryAxisId;
  };

  class KRV_VURN_EXPORT CommonDataAccess {
  public:
    CommonDataAccess(KRV_VURN_Axis& axis, CommonAxisData& data) : m_axis(axis), m_data(data) {}
    AcGeVector3d getZAxis() const;
    void setZAxis(const AcGeVector3d& v);

  private:
    KRV_VURN_Axis& m_axis;
    CommonAxisData& m_data;
  };

  KRV_VURN_Axis();
  ~KRV_VURN_Axis() override;

  CommonDataAccess& common() { return m_commonAccess; }
  const CommonDataAccess& common() const { return m_commonAccess; }

  // The type changes once, from T_UNKNOWN.
  void setType(Type t);
  Type getType() const;
  bool isPrimaryAxis() const;
  bool isSecondaryAxis() const;

  GeometryType getGeometryType() const;
  void setGeometryType(GeometryType g);
  void determineGeometryTypeFromBlobs();
  Parametrization getParametrizationType() const;
  void setParametrization(Parametrization p, const boost::optional<AcGePlane>& plane);
  const boost::optional<AcGePlane>& getPlane() const;

  // The approximation points with their stations.
  const std::deque<ztbaxis::GeomPoint>& getPoints() const;
  void setPoints(const std::deque<ztbaxis::GeomPoint>& points);

  // The curve through the approximation points (a line for two distinct
  // points, else a spline with the end tangents); the points are kept.
  void setApproximatedGeometry(const std::deque<ztbaxis::GeomPoint>& points, const AcGeVector3d& startTangent,
                               const AcGeVector3d& endTangent);
  // The normal of the first geometry record, in drawing axes.
  boost::optional<AcGeVector3d> getNormalFromBlobs() const;
  // Not provided: eNotImplementedYet.
  Acad::ErrorStatus createCurve_3D(double s1, double s2, AcDbCurve*& curve) const;
  // Through the companion's extension; 506 without it.
  Acad::ErrorStatus createSubCurve_3D(double s1, double s2, geom::KRV_SegmentedCurve& curve) const;
  void updateProjectedGeometry() {}
  // The start cross section of the structural line the network derives
  // from the axis around station s.
  boost::optional<int> getCrossSectionAt(double s) const;
  // Whether s lies within [lower, upper] or near one of them (absolute and
  // relative station tolerance); the bounds are ordered first.
  static bool stationWithin(double s, double lower, double upper);

  // Project-database records of a primary axis.
  const std::list<Blob>& getBlobs() const;
  void addBlob(const Blob& b);
  void setBlobs(const std::list<Blob>& blobs);
  void clearBlobs();
  static void _filterBlobs(std::list<Blob>& blobs);

  // Names.
  std::string fullyQualifiedAxisName() const;
  std::pair<std::string, std::string> fullyQualifiedAxisNameParts() const;
  boost::optional<std::string> primaryAxisName() const;
  void setPrimaryAxisName(const std::string& name);
  boost::optional<char> secondaryAxisName() const;
  boost::optional<int> secondaryAxisId() const;
  void setSecondaryAxisName(char name);

  // Primary and secondary axes.
  AcDbObjectId getPrimaryAxisId() const;
  void setPrimaryAxisId(const AcDbObjectId& id);
  KRV_VURN_Axis* openPrimaryAxis(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode);
  const KRV_VURN_Axis* openPrimaryAxis(KRV_VUVTransactionManager& tm) const;
  std::set<char> enumerateSecondaryAxisIds() const;
  bool removeSecondaryAxis(const AcDbObjectId& secondary, bool erase);

  // Placements, always those of the primary axis.
  AcDbObjectId createPlacement(const std::string& first, const std::string& second);
  std::map<std::string, AcDbObjectId> getPlacements() const;
  size_t getPlacementCount() const;
  std::set<AcDbObjectId> getPlacementIds() const;
  std::set<std::string> getPlacementNames() const;
  AcDbObjectId getPlacementByUID(const std::string& uid) const;
  AcDbObjectId getPlacementByName(const std::string& name) const;
  Acad::ErrorStatus getPlacementUID(const AcDbObjectId& id, std::string& uid) const;
  Acad::ErrorStatus getPlacementAtS(double s, AcDbObjectId& id) const;
  AcDbObjectId getPlacementAtS(double s) const;
  static Plugin_Axis_Placement* openPlacement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id,
                                              AcDb::OpenMode mode);
  Plugin_Axis_Placement* openPlacement(KRV_VUVTransactionManager& tm, const std::string& uid,
                                       AcDb::OpenMode mode) const;
  void for_each_placement(
      const boost::function<void(const Plugin_Axis_Placement&, const std::string&)>& handler) const;
  bool removePlacement(const AcDbObjectId& id, bool erase);

  // Links to the older associativity graph.
  AssocGraph& refGraph_DEPRECATED();
  AcDbObjectId refGraphId() const;
  void setRefGraphId(const AcDbObjectId& id);
  AssocGraph* openRefGraph_DEPRECATED(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode);
  bool ensurePersistentAssocReactor();
  static bool hasAssocGraphReactor(const AcDbEntity& entity);
  static AcDbObjectId getAssocParentAxisId(const AcDbObjectId& id);

  // Element hooks.
  void appendElementInfo(ElementInfoContext& ctx) const override;
  void onMoved() override;

  // The axis record: the structural line's, then the axis's own fields.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  // True while dwgInFields or dwgOutFields runs.
  bool inFiling() const { return m_inFiling; }

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  using be::KRV_BECurve::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using be::KRV_BECurve::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  void onGeometryChanged() override;

private:
  void _update2Dfrom3D() {}
  // The label drawn at the start of the axis: its name in a circle.
  void drawLabel(AcGiViewportDraw& vd, System& system);
  std::wstring labelText() const;

  // "can_be_cloned" of the element's properties from the geometry type.
  void applyCloningRule();
  Acad::ErrorStatus writeFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus readCurrentLayout(AcDbDwgFiler* filer);
  Acad::ErrorStatus readOlderLayout(AcDbDwgFiler* filer, Adesk::UInt32 version);
  // Once the record is read: the links name what they take.
  void takeLinks();
  Acad::ErrorStatus readGeometryAndPlane(AcDbDwgFiler* filer);
  // The placement map of the primary axis, opened through tm; null after
  // the assertion when there is none.
  const PrimaryAxisData* primaryDataFor(KRV_VUVTransactionManager& tm) const;

  AssocGraph m_refGraph_DEPRECATED;
  AcDbObjectId m_refGraphId_DEPRECATED;
  CommonAxisData m_common;
  std::shared_ptr<PrimaryAxisData> m_primary_axis_data;
  std::shared_ptr<SecondaryAxisData> m_secondary_axis_data;
  CommonDataAccess m_commonAccess;
  Type m_type = T_UNKNOWN;
  GeometryType m_geometryType = GT_FOLLOW_NORMAL;
  Parametrization m_parametrization = P_CURVE;
  boost::optional<AcGePlane> m_plane;
  mutable bool m_inFiling = false;
};

}  // namespace krv
