#pragma once
// A minimal entity that keeps its size on paper in every viewport: a circle
// of radius 1 about its position in the world draw and, in each viewport, a
// red circle of radius 1 divided by that viewport's annotation scale. Its
// position and scales are not filed.
#include "krvibase_export.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"

#include <set>

namespace krv {
namespace acad {
namespace annotative {

class KRVIBASE_EXPORT KRV_AnnoDemo : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_AnnoDemo);

  KRV_AnnoDemo();
  KRV_AnnoDemo(const KRV_AnnoDemo& other);
  KRV_AnnoDemo& operator=(const KRV_AnnoDemo& other);
  ~KRV_AnnoDemo() override;

  AcGePoint3d position() const;
  void setPosition(const AcGePoint3d& position);
  std::set<long long>& __scales() { return m_scales; }

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;

private:
  AcGePoint3d m_position;
  std::set<long long> m_scales;
};

}  // namespace annotative
}  // namespace acad
}  // namespace krv
