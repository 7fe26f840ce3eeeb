#pragma once
// The writer that receives a carpet's reinforcement for a finite-element
// program: holes, boundaries and areas with diameter and distance, and single
// bars as strips.
#include "ombrix_export.h"

#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

#include <vector>

class OMBRIX_EXPORT KRV_COMBRIX_FEA_Output {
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
