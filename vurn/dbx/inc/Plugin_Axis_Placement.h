#pragma once
// krv::Plugin_Axis_Placement: the placement of a structural point on a
// building-model axis: the axis, the station, the work plane there and the
// rotations that shape it. The work plane is computed by the axis's
// companion extension; the plugin stores it and keeps the point on its
// origin, draws the placement symbol and leaves the axis's list when the
// point is erased.
#include "base.h"
#include "krv_blob.h"
#include "krv_vurn_export.h"

#include "db/dbid.h"
#include "ge/gemat3d.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {

class KRV_VURN_EXPORT Plugin_Axis_Placement : public elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 5;
  static constexpr unsigned int kMagic = 0xaffe0071u;

  // Supplied by the companion application.
  class KRV_VURN_EXPORT PE {
  public:
    virtual ~PE();
    virtual void onGetGrips(const Plugin_Axis_Placement& placement, GripManager::ScopedCreator& creator) = 0;
  };
  static PE* s_pe;

  // The project-database placement record older placements were made
  // from; carried along unchanged.
  struct LegacyData {
    Blob data;
  };

  Plugin_Axis_Placement();
  ~Plugin_Axis_Placement() override;

  static const std::string& static_pluginId();
  const std::string& pluginId() const override;
  static boost::shared_ptr<elem::ElementBase::IPlugin> createPlugin();

  AcDbObjectId getAxis() const;
  void setAxis(const AcDbObjectId& id);
  double getS() const;
  // Also recomputes the work plane.
  void setS(double s);
  AcGeMatrix3d getWorkPlane() const;
  // Recomputes the work plane through the axis's extension, stores it and
  // moves the point onto its origin.
  AcGeMatrix3d recalcWorkPlane();
  double rotationAroundLocalX() const;
  double rotationAroundLocalY() const;
  double rotationAroundLocalZ() const;
  void setRotationAroundLocalX(double angle);
  void setRotationAroundLocalY(double angle);
  void setRotationAroundLocalZ(double angle);
  boost::optional<double> rotationAroundGravityDirection() const;
  void setRotationAroundGravityDirection(bool set, double angle);
  // The type code copied from a legacy placement record (0 without one).
  int legacyTypeCode() const;
  const LegacyData& legacyData() const;

  // A placed point is neither copied nor transformed on its own.
  bool canElementBeCloned(const elem::ElementCloneContext&) const override { return false; }
  bool canElementBeTransformed() const override { return false; }

protected:
  void onGetGrips(GripManager::ScopedCreator& creator) const override;
  void onViewportDraw(AcadViewportDraw& draw, System& system) override;
  void onErase(bool erasing) override;
  bool onSave(serialization::IOutArchive& ar) const override;
  bool onLoad(serialization::IInArchive& ar, unsigned int version) override;

private:
  bool loadLegacyValues();

  LegacyData m_legacy;
};

}  // namespace krv
