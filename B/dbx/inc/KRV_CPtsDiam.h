#pragma once
// One straight bar: start, end, diameter (metres) and whether it stands for
// a pair of bars.
#include "krvtolerance.h"

#include "ge/gepnt3d.h"

#include <cfloat>

struct KRV_CPtsDiam {
  AcGePoint3d m_start;
  AcGePoint3d m_end;
  double m_diameter = -DBL_MAX;  // not set
  int m_doubleBar = 0;

  // Points and diameter equal within 0.0011920928955078125 (absolute, or
  // relative to this bar's value); the double-bar flag is not compared.
  bool operator==(const KRV_CPtsDiam& other) const
  {
    constexpr double kTol = 0.0011920928955078125;
    const double a[7] = {m_start.x, m_start.y, m_start.z, m_end.x, m_end.y, m_end.z, m_diameter};
    const double b[7] = {other.m_start.x, other.m_start.y, other.m_start.z, other.m_end.x,
                         other.m_end.y,   other.m_end.z,   other.m_diameter};
    for (int i = 0; i < 7; ++i)
      if (!krv::base::tolEqual(a[i], b[i], kTol)) return false;
    return true;
  }
};
