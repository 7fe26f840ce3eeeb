#pragma once
// KRV_CFreeLoadPoints<Load>: what the free line and area loads keep alike,
// their load points with the count stored beside them, the uniform and
// polygon flags and the hatch distance, and the accessors of these. Load
// is the load class itself, whose open state the accessors check.
#include "KRV_CFreeLoad.h"
#include "krv_basecheck.h"

template <class Load>
class KRV_CFreeLoadPoints {
public:
  // An index outside the points raises an assertion and reads or changes
  // nothing (the origin and 0.0 are answered).
  AcGePoint3d getLoadPnt(int index) const
  {
    load().assertReadEnabled();
    return inside(index) ? m_loadPnts[index].point : AcGePoint3d::kOrigin;
  }
  double getLoadValue(int index) const
  {
    load().assertReadEnabled();
    return inside(index) ? m_loadPnts[index].m_dLoadValue : 0.0;
  }
  void setLoadValue(int index, double value)
  {
    load().assertWriteEnabled();
    if (inside(index)) m_loadPnts[index].m_dLoadValue = value;
  }
  int getLoadPntNb() const
  {
    load().assertReadEnabled();
    return m_iLoadPntNb;
  }
  // Plain values, set and read without the open-state checks: the stored
  // number alone (the points stay) and the polygon flag as given.
  void setLoadPntNb(int number) { m_iLoadPntNb = number; }
  int getLoadIsPolygon() const { return m_bLoadIsPolygon; }
  void setLoadIsPolygon(int isPolygon) { m_bLoadIsPolygon = isPolygon; }
  void setLineDistance4Hatch(double distance)
  {
    load().assertWriteEnabled();
    m_dLineDist4Hatch = distance;
  }
  void setColor(int colorIndex) { load().setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true); }

protected:
  KRV_CFreeLoadPoints() = default;

  Adesk::Int32 m_iLoadPntNb = 0;
  KRV_CLoadPntVec m_loadPnts;
  Adesk::Int32 m_bIsUDL = 0;
  Adesk::Int32 m_bLoadIsPolygon = 0;
  double m_dLineDist4Hatch = 0.0;

private:
  const Load& load() const { return static_cast<const Load&>(*this); }
  Load& load() { return static_cast<Load&>(*this); }
  bool inside(int index) const
  {
    const bool in = index >= 0 && static_cast<std::size_t>(index) < m_loadPnts.size();
    KRV_BASE_CHECK(in, "index >= 0 && index < size", "KRV_CFreeLoadPoints", __LINE__);
    return in;
  }
};
