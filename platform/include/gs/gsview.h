#pragma once
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

// The host's graphics-system view of one window, reduced to its camera:
// where it looks from, what it looks at and which way is up on the screen.
// The platform draws no views of its own; a test builds one and hands it
// out through the host program's pseudo-module (win/modules.h).
class AcGsView {
public:
  AcGsView() = default;
  AcGsView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector)
      : m_position(position), m_target(target), m_upVector(upVector)
  {
  }

  void setView(const AcGePoint3d& position, const AcGePoint3d& target, const AcGeVector3d& upVector)
  {
    m_position = position;
    m_target = target;
    m_upVector = upVector;
  }

  AcGePoint3d position() const { return m_position; }
  AcGePoint3d target() const { return m_target; }
  AcGeVector3d upVector() const { return m_upVector; }

private:
  AcGePoint3d m_position = AcGePoint3d(0.0, 0.0, 1.0);
  AcGePoint3d m_target;
  AcGeVector3d m_upVector = AcGeVector3d::kYAxis;
};
