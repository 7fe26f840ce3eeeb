#pragma once
// Doubles of the companion application's extensions: the axis extension
// computes the work plane as a translation to the point at the station
// along the x axis, the point extension lets structural points be erased.
// Each is installed for one test and removed again.
#include "CompanionLines.h"
#include "KRV_VURN_Axis.h"
#include "Plugin_Axis_Placement.h"

#include "bePoint.h"

#include <string>
#include <vector>

namespace vurntest {

// The same application brings the structural lines' extension too: an axis
// is a structural line.
class AxisExtension : public krv::KRV_VURN_Axis::PE {
public:
  AxisExtension()
  {
    krv::KRV_VURN_Axis::s_pe = this;
    krv::be::KRV_BECurve::setProtExt(&lines);
  }
  ~AxisExtension() override
  {
    krv::be::KRV_BECurve::setProtExt(nullptr);
    krv::KRV_VURN_Axis::s_pe = nullptr;
  }
  CompanionLines lines;

  void onGetGrips(const krv::KRV_VURN_Axis&, krv::GripManager::ScopedCreator&) override { ++grips; }
  void onErase(krv::KRV_VURN_Axis&, bool) override { ++erases; }
  void onMoved(krv::KRV_VURN_Axis&) override {}
  AcDbObjectId createPlacement(krv::KRV_VURN_Axis&, const std::string& first, const std::string& second) override
  {
    created.push_back(first + "|" + second);
    return AcDbObjectId::kNull;
  }
  Acad::ErrorStatus createSubCurve_3D(const krv::KRV_VURN_Axis&, double, double,
                                      krv::geom::KRV_SegmentedCurve&) override
  {
    return Acad::eOk;
  }
  AcGeMatrix3d computeWorkPlane(const krv::KRV_VURN_Axis&, const krv::Plugin_Axis_Placement& placement) override
  {
    return AcGeMatrix3d::translation(AcGeVector3d(placement.getS(), 0.0, 0.0));
  }
  void appendElementInfo(const krv::KRV_VURN_Axis&, krv::ElementInfoContext&) override {}

  int grips = 0;
  int erases = 0;
  std::vector<std::string> created;
};

class PointExtension : public krv::be::BEPointPE {
public:
  PointExtension() { krv::be::KRV_BEPoint::setProtExt(this); }
  ~PointExtension() override { krv::be::KRV_BEPoint::setProtExt(nullptr); }
  Acad::ErrorStatus getClassID(GUID*) override { return Acad::eOk; }
  Acad::ErrorStatus audit(krv::be::KRV_BEPoint*, AcDbAuditInfo*) override { return Acad::eOk; }
};

}  // namespace vurntest
