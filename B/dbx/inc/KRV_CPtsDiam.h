#pragma once
// One straight bar: start, end, diameter (metres) and whether it stands for
// a pair of bars.
#include "ge/gepnt3d.h"

struct KRV_CPtsDiam {
  AcGePoint3d m_start;
  AcGePoint3d m_end;
  double m_diameter = 0.0;
  int m_doubleBar = 0;

  bool operator==(const KRV_CPtsDiam& other) const
  {
    return m_start == other.m_start && m_end == other.m_end && m_diameter == other.m_diameter &&
           (m_doubleBar != 0) == (other.m_doubleBar != 0);
  }
};
