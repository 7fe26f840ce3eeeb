#pragma once
#include "acadstrc.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcGeMatrix3d;

// An axis-aligned box in world coordinates. A new box is empty: its minimum
// point lies at +1e20 and its maximum at -1e20 in every coordinate, so the
// first point added makes it that point.
class AcDbExtents {
public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

  const AcGePoint3d& minPoint() const { return m_min; }
  const AcGePoint3d& maxPoint() const { return m_max; }
  // eInvalidExtents (box unchanged) when minPoint exceeds maxPoint in a coordinate.
  Acad::ErrorStatus set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

  void addPoint(const AcGePoint3d& point);
  void addExt(const AcDbExtents& other);
  // Sweeps the box along the vector: the result holds the box and the box
  // moved by the vector.
  void expandBy(const AcGeVector3d& vector);
  // The box around the transformed corners; an empty box stays empty.
  void transformBy(const AcGeMatrix3d& matrix);

private:
  bool isEmpty() const;

  AcGePoint3d m_min;
  AcGePoint3d m_max;
};
