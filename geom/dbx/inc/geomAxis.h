#pragma once
// krv::geom::KRV_GeomAxis: an alignment axis: a 3D curve built from its
// geometry points, a station range measured in plan (along the projection
// of the curve onto the plane normal to zAxis), a name and the raw records
// that companion modules attach to it.
#include "geomCurve.h"

#include "KRV_CEntity.h"
#include "KRV_CMDIDataManager.h"
#include "krv_blob.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace krv {
namespace geom {

class KRVGEOM_EXPORT KRV_GeomAxis : public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_GeomAxis);

  static constexpr Adesk::Int32 kVersion = 2;
  static constexpr Adesk::Int32 kMagic = 0x173FA6B8;

  struct CommonData {
    double minS = 0.0;
    double maxS = 0.0;
    double arcLength = 0.0;
    AcGeVector3d zAxis{0.0, 0.0, 0.0};
    std::string name;
    int secondaryAxisId = 0;
  };

  // Reads and writes the common data of one axis.
  struct KRVGEOM_EXPORT CommonDataAccess {
    ~CommonDataAccess() = default;
    const std::string& getName() const;
    void setName(const std::string& name);
    double getMinS() const;
    double getMaxS() const;
    double getArcLength() const;
    AcGeVector3d getZAxis() const;
    int getSecondaryAxisId() const;
    void setSecondaryAxisId(int id);
    void setData(const std::string& name, double minS, double maxS, double arcLength, const AcGeVector3d& zAxis,
                 int secondaryAxisId);

  private:
    friend class KRV_GeomAxis;
    CommonDataAccess(KRV_GeomAxis& axis, CommonData& data) : m_axis(axis), m_data(data) {}
    KRV_GeomAxis& m_axis;
    CommonData& m_data;
  };

  struct GeomPoint {
    AcGePoint3d point;
    int code = 0;
    double value = 0.0;
  };

  struct WorkingPlane {
    double s = 0.0;
    AcGePlane plane;
  };

  // The active working plane of each drawing; empty by default.
  static KRV_CDocData<boost::optional<WorkingPlane>> s_activeWorkingPlane;
  static boost::function<void(KRV_GeomAxis&, bool)> s_subEraseFn;

  KRV_GeomAxis();
  ~KRV_GeomAxis() override;
  KRV_GeomAxis(const KRV_GeomAxis&) = delete;
  KRV_GeomAxis& operator=(const KRV_GeomAxis&) = delete;

  static std::unique_ptr<KRV_GeomAxis> create();

  CommonDataAccess& common();
  const CommonDataAccess& common() const;

  // Replaces the points and rebuilds the curve: a line through two
  // distinct positions, a spline through more; no curve through fewer.
  void setGeomPoints(const std::deque<GeomPoint>& points);
  std::deque<GeomPoint> getGeomPoints() const;
  // Appends a copy; an empty blob is ignored.
  void addBlob(const krv::Blob& blob);
  void clearBlobs();
  const std::deque<krv::Blob>& getBlobs() const;
  static void set_subErase(boost::function<void(KRV_GeomAxis&, bool)> fn);

  // Stations.
  Acad::ErrorStatus getPointAtStation(double s, AcGePoint3d& pt) const;
  Acad::ErrorStatus getStationAtPoint(const AcGePoint3d& pt, double& s) const;
  Acad::ErrorStatus getFirstDerivAtStation(double s, AcGeVector3d& deriv) const;
  // The cross-section plane at a station and its coordinate system.
  boost::optional<std::pair<AcGePlane, AcGeMatrix3d>> getWorkPlaneAt(double s) const;
  // The cross-section number valid at a station; 0 when none.
  int getCrossSectionAt(double s) const;
  // The piece of the axis between two stations (null when none results).
  Acad::ErrorStatus createCurve(double fromS, double toS, AcDbCurve*& curve) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
  // The axis curve projected onto the plan plane (owned by the caller).
  Acad::ErrorStatus projectToPlan(AcDbCurve*& projected) const;
  std::wstring label() const;

  CommonData m_common;
  CommonDataAccess m_access{*this, m_common};
  std::deque<GeomPoint> m_geomPoints;
  std::deque<krv::Blob> m_blobs;
  KRV_GeomCurve m_vis3d;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};
};

}  // namespace geom
}  // namespace krv
