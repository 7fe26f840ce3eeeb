#pragma once
// The receiver of a carpet's finite-element export: holes, boundaries and
// areas as point lists with bulges, and single bars as strips. Diameters in
// millimetres, distances, widths and lengths in metres.
#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

#include <vector>

class KRV_COMBRIX_FEA_Output {
public:
  virtual ~KRV_COMBRIX_FEA_Output() = default;
  virtual void addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) = 0;
  virtual void addBoundary(double diameter, double distance, double anchorageLength,
                           const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges) = 0;
  virtual void addArea(double diameter, double distance, double anchorageLength, const std::vector<AcGePoint2d>& points,
                       const std::vector<double>& bulges) = 0;
  virtual void addSingleBar(double diameter, double width, double anchorageLength, const AcGePoint2d& start,
                            const AcGePoint2d& end, const AcGeVector2d& direction) = 0;
};
