#pragma once
// The abstract receiver of a carpet's finite-element regions: holes,
// boundaries and areas with diameter, spacing and anchorage, and single
// bars as strips, with the carpet's materials, its upper or lower layer and
// its coordinate system.
#include "ombrix_export.h"

#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <array>
#include <vector>

class OMBRIX_EXPORT KRV_COMBRIX_FEA_Output {
public:
  KRV_COMBRIX_FEA_Output(const CString& steelMaterial, const CString& concreteMaterial, bool upperLayer,
                         const AcGeVector2d& barDirection, const AcGeMatrix3d& transform);
  virtual ~KRV_COMBRIX_FEA_Output() = default;

  // A closed polygon: bulge i belongs to the segment from point i to the
  // next, the last returning to the first.
  virtual void addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) = 0;
  virtual void addBoundary(double diameter, double spacing, double anchorageLength,
                           const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) = 0;
  virtual void addArea(double diameter, double spacing, double anchorageLength,
                       const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) = 0;
  // A bar standing for a strip of the width centred on it; direction is
  // the unit vector across the bar.
  virtual void addSingleBar(double diameter, double width, double anchorageLength, const AcGePoint2d& start,
                            const AcGePoint2d& end, const AcGeVector2d& direction) = 0;

  // The strip's corners: start + d, start - d, end - d, end + d with d half
  // the width across.
  static std::array<AcGePoint2d, 4> barCorners(double width, const AcGePoint2d& start, const AcGePoint2d& end,
                                                const AcGeVector2d& direction);

protected:
  const CString& steelMaterial() const { return m_steelMaterial; }
  const CString& concreteMaterial() const { return m_concreteMaterial; }
  bool isUpperLayer() const { return m_upperLayer; }
  const AcGeVector2d& barDirection() const { return m_barDirection; }
  const AcGeMatrix3d& transform() const { return m_transform; }
  AcGePoint3d to3D(const AcGePoint2d& point) const;
  AcGeVector3d to3D(const AcGeVector2d& vector) const;

private:
  CString m_steelMaterial;
  CString m_concreteMaterial;
  bool m_upperLayer;
  AcGeVector2d m_barDirection;
  AcGeMatrix3d m_transform;
};
