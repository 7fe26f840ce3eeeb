#include "dbextents.h"

#include "ge/gemat3d.h"

#include <algorithm>

namespace {
constexpr double kEmpty = 1e20;
}

AcDbExtents::AcDbExtents() : m_min(kEmpty, kEmpty, kEmpty), m_max(-kEmpty, -kEmpty, -kEmpty) {}

AcDbExtents::AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) : AcDbExtents()
{
  set(minPoint, maxPoint);
}

Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint)
{
  if (minPoint.x > maxPoint.x || minPoint.y > maxPoint.y || minPoint.z > maxPoint.z) return Acad::eInvalidExtents;
  m_min = minPoint;
  m_max = maxPoint;
  return Acad::eOk;
}

bool AcDbExtents::isEmpty() const { return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z; }

void AcDbExtents::addPoint(const AcGePoint3d& p)
{
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& other)
{
  if (other.isEmpty()) return;
  addPoint(other.m_min);
  addPoint(other.m_max);
}

void AcDbExtents::expandBy(const AcGeVector3d& v)
{
  if (isEmpty()) return;
  // Both corners are moved from the box as it was: adding the first may
  // already have moved the maximum.
  const AcGePoint3d lo = m_min + v;
  const AcGePoint3d hi = m_max + v;
  addPoint(lo);
  addPoint(hi);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& matrix)
{
  if (isEmpty()) return;
  const AcGePoint3d lo = m_min;
  const AcGePoint3d hi = m_max;
  *this = AcDbExtents();
  for (int corner = 0; corner < 8; ++corner) {
    AcGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    addPoint(p.transformBy(matrix));
  }
}
